#pragma once

#include <QAccessibleWidget>

class CStickyWnd;

// What an assistive tool is told of a note: a window named after its item's title as it is now,
// so a renamed item's note is announced by its new name.
class CStickyAccessible : public QAccessibleWidget
{
public:
    explicit CStickyAccessible(CStickyWnd* note);

    QString text(QAccessible::Text t) const override;

    // The toolkit's factory: an interface for a note, none for anything else.
    static QAccessibleInterface* Create(const QString& className, QObject* object);
};
