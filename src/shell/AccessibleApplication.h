#pragma once

#include <QAccessibleApplication>
#include <QList>

class QMenu;

// The program as an assistive tool sees it: its windows, and the menus shown on their own, from
// the tray icon or a note, which the toolkit leaves out as popups that belong to no window.
class CAccessibleApplication : public QAccessibleApplication
{
public:
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* child(int index) const override;

    // The program's own interfaces, this, the notes' and the tree's, before the first question
    // about the application, or the toolkit keeps its own answer.
    static void Install();

private:
    static QList<QMenu*> MenusOnTheirOwn();
    static QAccessibleInterface* Create(const QString& className, QObject* object);
};
