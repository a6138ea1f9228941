/*
 * Extends the toolkit's accessible application object with the visible top-level menus that have
 * no menu bar or menu as parent. These menus are numbered after the toolkit's own children in
 * childCount, indexOfChild and child. Install registers this factory and the notes' and the
 * tree's, and Create answers only for qApp.
 */
#include "AccessibleApplication.h"

#include "stickies/StickyAccessible.h"
#include "views/TreeAccessible.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

int CAccessibleApplication::childCount() const
{
    return QAccessibleApplication::childCount() + int(MenusOnTheirOwn().size());
}

int CAccessibleApplication::indexOfChild(const QAccessibleInterface* child) const
{
    // A child that is no such menu, including one that is no menu at all and casts to null, gets
    // -1 here and keeps the toolkit's index.
    const int menu = int(MenusOnTheirOwn().indexOf(qobject_cast<QMenu*>(child->object())));
    return menu < 0 ? QAccessibleApplication::indexOfChild(child)
                    : QAccessibleApplication::childCount() + menu;
}

QAccessibleInterface* CAccessibleApplication::child(int index) const
{
    // An index past the windows maps into the menu list: with 3 windows, index 4 is the second
    // menu, and an index past the last menu gives null. The list is built again on every call, so
    // a menu that closes between calls shifts the numbering.
    const int windows = QAccessibleApplication::childCount();
    if (index < windows)
        return QAccessibleApplication::child(index);
    const QList<QMenu*> menus = MenusOnTheirOwn();
    return index - windows < menus.size()
               ? QAccessible::queryAccessibleInterface(menus[index - windows])
               : nullptr;
}

// A menu of a menu bar or of another menu is reached through them.
QList<QMenu*> CAccessibleApplication::MenusOnTheirOwn()
{
    QList<QMenu*> menus;
    for (QWidget* window : QApplication::topLevelWidgets())
    {
        auto* menu = qobject_cast<QMenu*>(window);
        const QWidget* parent = menu ? menu->parentWidget() : nullptr;
        if (menu && menu->isVisible() && !qobject_cast<const QMenuBar*>(parent) &&
            !qobject_cast<const QMenu*>(parent))
            menus.append(menu);
    }
    return menus;
}

void CAccessibleApplication::Install()
{
    // The function-local static runs the lambda only once, so a second call installs nothing
    // again.
    [[maybe_unused]] static const bool installed = []
    {
        QAccessible::installFactory(&CAccessibleApplication::Create);
        QAccessible::installFactory(&CStickyAccessible::Create);
        QAccessible::installFactory(&CTreeAccessible::Create);
        return true;
    }();
}

QAccessibleInterface* CAccessibleApplication::Create(const QString& className, QObject* object)
{
    // Any other object or class name gets null, which leaves it to the other factories or the
    // toolkit.
    if (object != qApp || className != QLatin1String("QApplication"))
        return nullptr;
    return new CAccessibleApplication;
}
