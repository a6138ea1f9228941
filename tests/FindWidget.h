#pragma once

#include <QApplication>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

// The child a GUI test drives, by object name; a missing one ends the test at once.
template <typename Widget>
Widget& Find(QWidget& parent, const char* name)
{
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return *widget;
}

// Runs the step on the window that find returns once it is of that class, looking again at every
// turn of the event loop until then: a window opened through a queued call is not up at once.
template <typename Window>
void WhenShown(QWidget* (*find)(), std::function<void(Window&)> step)
{
    QTimer::singleShot(0,
                       [find, step = std::move(step)]() mutable
                       {
                           if (auto* window = qobject_cast<Window*>(find()))
                               step(*window);
                           else
                               WhenShown<Window>(find, std::move(step));
                       });
}

template <typename Dialog>
void WhenModalShown(std::function<void(Dialog&)> step)
{
    WhenShown<Dialog>(&QApplication::activeModalWidget, std::move(step));
}

// A menu run to its end blocks whoever opened it, so the step is set up before it opens.
template <typename Menu>
void WhenPopupShown(std::function<void(Menu&)> step)
{
    WhenShown<Menu>(&QApplication::activePopupWidget, std::move(step));
}

// The name and place of a menu as it showed.
struct CShownMenu
{
    QString m_strName;
    QPoint m_pos;
};

// Notes the next menu's name and place, then runs the step on it.
template <typename Menu>
void WhenMenuShown(CShownMenu& shown, std::function<void(Menu&)> step)
{
    WhenPopupShown<Menu>(
        [&shown, step = std::move(step)](Menu& menu)
        {
            shown = {menu.objectName(), menu.pos()};
            step(menu);
        });
}

// Every sticky note has come up: notes show on later turns of the event loop, after the window,
// and the offscreen platform hands each the activation as it does.
inline bool AllNotesUp()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(),
                        [](const QWidget* window)
                        { return window->objectName() == "stickyWnd" && !window->isVisible(); });
}
