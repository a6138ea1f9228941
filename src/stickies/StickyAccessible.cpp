#include "StickyAccessible.h"

#include "StickyWnd.h"
#include "model/VemoAccount.h"

CStickyAccessible::CStickyAccessible(CStickyWnd* note)
    : QAccessibleWidget(note, QAccessible::Window)
{
}

// A note has no caption of its own; its item's title is what the user knows it by.
QString CStickyAccessible::text(QAccessible::Text t) const
{
    const auto* note = static_cast<const CStickyWnd*>(widget());
    CVemoItem item(Qt::Uninitialized);
    if (t == QAccessible::Name && g_pAccount &&
        g_pAccount->GetItemCopy(note->GetGroup(), note->GetKey(), item) &&
        !item.m_strTitle.isEmpty())
        return item.m_strTitle;
    return QAccessibleWidget::text(t);
}

QAccessibleInterface* CStickyAccessible::Create(const QString& className, QObject* object)
{
    auto* note = qobject_cast<CStickyWnd*>(object);
    if (className != QLatin1String("CStickyWnd") || !note)
        return nullptr;
    return new CStickyAccessible(note);
}
