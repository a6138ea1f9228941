/*
 * Builds task items and names their priorities in the user's language. A new item takes its sticky
 * colours and font from the settings and a Do By of the clock's now. Serialize reads or writes an
 * item's whole record, field by field through an archive, with one method serving both directions.
 */
#include "VemoItem.h"

#include "FontEx.h"
#include "base/Archive.h"
#include "base/Clock.h"
#include "base/DefaultFont.h"
#include "base/Settings.h"

#include <QCoreApplication>

#include <array>

CVemoItem::CVemoItem()
{
    CSettings& settings = GetSettings();
    settings.GetStickyColors(m_crStickyBack, m_crStickyText);
    // The default font is set before the stored one is read, so a stored font, when the settings
    // give one, is what the item keeps.
    GetDefaultFont(m_lfStickyFont);
    settings.GetStickyFont(m_lfStickyFont);
    m_reminder.m_timeDoBy = GetClock().Now();
}

// The default constructor runs first, so the preferences are read and then the given Do By
// replaces now.
CVemoItem::CVemoItem(qint32 created, qint32 doBy, qint32 priority)
    : CVemoItem()
{
    m_timeCreated = created;
    m_reminder.m_timeDoBy = doBy;
    m_nPriority = priority;
}

CVemoItem::CVemoItem(Qt::Initialization) {}

QString CVemoItem::GetPriorityText() const
{
    return PriorityText(m_nPriority);
}

QString CVemoItem::PriorityText(qint32 priority)
{
    static constexpr std::array<const char*, 4> texts = {
        QT_TRANSLATE_NOOP("CVemoItem", "None"), QT_TRANSLATE_NOOP("CVemoItem", "Low"),
        QT_TRANSLATE_NOOP("CVemoItem", "Normal"), QT_TRANSLATE_NOOP("CVemoItem", "High")};
    //: A priority the program does not know, from a newer or damaged file.
    const char* text = QT_TRANSLATE_NOOP("CVemoItem", "Unknown");
    // A priority outside 0 to 3, such as 7 or -1, keeps "Unknown" and never indexes past the
    // table.
    if (priority >= PriorityNone && priority <= PriorityHigh)
        text = texts[size_t(priority)];
    return QCoreApplication::translate("CVemoItem", text);
}

void CVemoItem::Serialize(CArchive& ar)
{
    // The order of these exchanges is the record format: reading and writing share it, and
    // MinStoredSize counts its fixed bytes.
    ar.Exchange(m_dwKey);
    ar.Exchange(m_timeCreated);
    ar.Exchange(m_nPriority);
    ar.Exchange(m_strTitle);
    ar.Exchange(m_strMessage);
    ar.Exchange(m_bQuickListed);
    ar.Exchange(m_bHasSticky);
    ar.Exchange(m_rectSticky.left);
    ar.Exchange(m_rectSticky.top);
    ar.Exchange(m_rectSticky.right);
    ar.Exchange(m_rectSticky.bottom);
    // Only on loading are the four sides just read passed through CRect32::Bounded, and the result
    // replaces the rectangle.
    if (!ar.IsStoring())
        m_rectSticky = CRect32::Bounded(m_rectSticky.left, m_rectSticky.top, m_rectSticky.right,
                                        m_rectSticky.bottom);
    ar.Exchange(m_crStickyBack);
    ar.Exchange(m_crStickyText);
    CFontEx(m_lfStickyFont).Serialize(ar);
    ar.Exchange(m_bCompleted);
    m_reminder.Serialize(ar);
}
