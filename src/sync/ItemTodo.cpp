#include "ItemTodo.h"

#include "IcalCalendar.h"
#include "ItemIcal.h"
#include "base/LocalTime.h"

#include <array>
#include <functional>
#include <limits>

namespace
{
// The exact title and message, beside the standard property, when libical cannot carry them as
// they are (blanks at the ends, controls, a lone line feed).
const char* const TitleName = "X-VEMO-TITLE";
const char* const MessageName = "X-VEMO-MESSAGE";
// A switched-off reminder's lead, which no alarm holds.
const char* const LeadName = "X-VEMO-LEAD";

QByteArray Numbers(std::initializer_list<qint64> numbers)
{
    QByteArrayList parts;
    for (const qint64 number : numbers)
        parts.append(QByteArray::number(number));
    return parts.join(',');
}

constexpr qint64 Least32 = std::numeric_limits<qint32>::min();
constexpr qint64 Most32 = std::numeric_limits<qint32>::max();

// The numbers of a list, each within [low, high].
bool ReadNumbers(const QByteArrayList& parts, qint64 low, qint64 high, QList<qint64>& numbers)
{
    for (const QByteArray& part : parts)
    {
        bool ok = false;
        numbers.append(part.toLongLong(&ok));
        if (!ok || numbers.last() < low || numbers.last() > high)
            return false;
    }
    return true;
}

void ReadNumber(const QByteArray& text, qint32& number)
{
    QList<qint64> numbers;
    if (ReadNumbers({text}, Least32, Most32, numbers))
        number = static_cast<qint32>(numbers[0]);
}

QByteArray ColorText(quint32 color)
{
    return QByteArray::number(color, 16).rightJustified(8, '0').toUpper();
}

void ReadColor(const QByteArray& text, quint32& color)
{
    bool ok = false;
    const quint32 read = text.toUInt(&ok, 16);
    if (ok)
        color = read;
}

QByteArray RectText(const CRect32& rect)
{
    return Numbers({rect.left, rect.top, rect.right, rect.bottom});
}

void ReadRect(const QByteArray& text, CRect32& rect)
{
    const QByteArrayList parts = text.split(',');
    QList<qint64> edges;
    if (parts.size() == 4 && ReadNumbers(parts, Least32, Most32, edges))
        rect = CRect32::Bounded(edges[0], edges[1], edges[2], edges[3]);
}

// Every field of the font, the face name last and percent-encoded, so that it holds no comma and
// no blank at its ends.
QByteArray FontText(const CLogFont& font)
{
    return Numbers({font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation,
                    font.lfWeight, font.lfItalic, font.lfUnderline, font.lfStrikeOut,
                    font.lfCharSet, font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,
                    font.lfPitchAndFamily}) +
           ',' + font.lfFaceName.toUtf8().toPercentEncoding();
}

void ReadFont(const QByteArray& text, CLogFont& font)
{
    const QByteArrayList parts = text.split(',');
    QList<qint64> sizes;
    QList<qint64> flags;
    if (parts.size() != 14 || !ReadNumbers(parts.mid(0, 5), Least32, Most32, sizes) ||
        !ReadNumbers(parts.mid(5, 8), 0, 255, flags))
        return;
    font.lfHeight = static_cast<qint32>(sizes[0]);
    font.lfWidth = static_cast<qint32>(sizes[1]);
    font.lfEscapement = static_cast<qint32>(sizes[2]);
    font.lfOrientation = static_cast<qint32>(sizes[3]);
    font.lfWeight = static_cast<qint32>(sizes[4]);
    const std::array<quint8*, 8> bytes{
        &font.lfItalic,       &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
        &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
    for (qsizetype i = 0; i < flags.size(); ++i)
        *bytes[i] = static_cast<quint8>(flags[i]);
    font.BoundHeight();
    font.SetFaceName(QString::fromUtf8(QByteArray::fromPercentEncoding(parts[13])));
}

// A field that no standard property holds, as the value of an X-VEMO property.
struct CVemoProperty
{
    const char* m_name;
    QByteArray (*m_write)(const CVemoItem& item);
    void (*m_read)(const QByteArray& value, CVemoItem& item);
};

const std::array<CVemoProperty, 9> VemoProperties{{
    {"X-VEMO-ALERT",
     [](const CVemoItem& item) { return QByteArray::number(item.m_reminder.m_bMessageBox); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadNumber(value, item.m_reminder.m_bMessageBox);
     }},
    {"X-VEMO-SOUND",
     [](const CVemoItem& item) { return QByteArray::number(item.m_reminder.m_bSound); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadNumber(value, item.m_reminder.m_bSound);
     }},
    {"X-VEMO-MAIL",
     [](const CVemoItem& item) { return QByteArray::number(item.m_reminder.m_bMail); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadNumber(value, item.m_reminder.m_bMail);
     }},
    {"X-VEMO-QUICK-LIST",
     [](const CVemoItem& item) { return QByteArray::number(item.m_bQuickListed); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadNumber(value, item.m_bQuickListed);
     }},
    {"X-VEMO-STICKY", [](const CVemoItem& item) { return QByteArray::number(item.m_bHasSticky); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadNumber(value, item.m_bHasSticky);
     }},
    {"X-VEMO-STICKY-RECT", [](const CVemoItem& item) { return RectText(item.m_rectSticky); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadRect(value, item.m_rectSticky);
     }},
    {"X-VEMO-STICKY-BACK", [](const CVemoItem& item) { return ColorText(item.m_crStickyBack); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadColor(value, item.m_crStickyBack);
     }},
    {"X-VEMO-STICKY-TEXT", [](const CVemoItem& item) { return ColorText(item.m_crStickyText); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadColor(value, item.m_crStickyText);
     }},
    {"X-VEMO-STICKY-FONT", [](const CVemoItem& item) { return FontText(item.m_lfStickyFont); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadFont(value, item.m_lfStickyFont);
     }},
}};

QByteArray XValue(icalproperty* property)
{
    const char* value = icalproperty_get_x(property);
    return value ? QByteArray(value) : QByteArray();
}

// The exact text from its X-VEMO copy, as long as the standard property still says what the copy
// reads as: a client that rewrote the title leaves a copy that no longer counts.
void ReadExactText(icalcomponent* todo, const char* name, QString& text,
                   QString (*read)(const QString&))
{
    icalproperty* copy = CItemIcal::XProperty(todo, name);
    if (!copy)
        return;
    const QString exact = QString::fromUtf8(QByteArray::fromPercentEncoding(XValue(copy)));
    if (read(exact) == text)
        text = exact;
}

// A calendar object resource holds one to-do, and the overrides of its occurrences beside it.
icalcomponent* MainTodo(icalcomponent* calendar)
{
    for (icalcomponent* todo = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT);
         todo; todo = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT))
    {
        if (!icalcomponent_get_first_property(todo, ICAL_RECURRENCEID_PROPERTY))
            return todo;
    }
    return nullptr;
}

bool ReadTodo(const QByteArray& text, CIcalCalendar& calendar, icalcomponent*& todo, QString& error)
{
    if (!calendar.Parse(text, error))
        return false;
    if (icalcomponent_isa(calendar.Root()) != ICAL_VCALENDAR_COMPONENT)
        error = QStringLiteral("no VCALENDAR");
    else if (calendar.Check(error) && !(todo = MainTodo(calendar.Root())))
        error = QStringLiteral("no VTODO without a RECURRENCE-ID");
    return error.isEmpty();
}

bool ReadItem(icalcomponent* todo, CVemoItem& item, QString& uid, QString& error)
{
    CItemIcal reader;
    item = reader.FromTodo(todo);
    if (!reader.IsOk())
    {
        error = reader.Error();
        return false;
    }
    ReadExactText(todo, TitleName, item.m_strTitle, CItemIcal::ReadTitle);
    ReadExactText(todo, MessageName, item.m_strMessage, CItemIcal::ReadMessage);
    for (const CVemoProperty& property : VemoProperties)
    {
        if (icalproperty* value = CItemIcal::XProperty(todo, property.m_name))
            property.m_read(XValue(value), item);
    }
    icalproperty* lead = CItemIcal::XProperty(todo, LeadName);
    if (lead && !item.m_reminder.m_bEnabled)
        ReadNumber(XValue(lead), item.m_reminder.m_nLeadSeconds);
    item.m_dwKey = 0;
    uid = CItemIcal::Text(todo, ICAL_UID_PROPERTY);
    return true;
}

void Remove(icalcomponent* todo, icalproperty* property)
{
    icalcomponent_remove_property(todo, property);
    icalproperty_free(property);
}

void RemoveAll(icalcomponent* todo, icalproperty_kind kind)
{
    while (icalproperty* property = icalcomponent_get_first_property(todo, kind))
        Remove(todo, property);
}

void RemoveX(icalcomponent* todo, const char* name)
{
    while (icalproperty* property = CItemIcal::XProperty(todo, name))
        Remove(todo, property);
}

void Replace(icalcomponent* todo, icalproperty_kind kind, icalproperty* property)
{
    RemoveAll(todo, kind);
    icalcomponent_add_property(todo, property);
}

// A to-do's own parts rewritten where the item differs from what the server's text says, or all of
// them for a new to-do.
class CTodoWriter
{
public:
    CTodoWriter(icalcomponent* todo, const CVemoItem& item, const CVemoItem* server, qint32 now)
        : m_todo(todo)
        , m_item(item)
        , m_server(server)
        , m_now(now)
    {
    }

    void Write(const QString& uid)
    {
        if (CItemIcal::Text(m_todo, ICAL_UID_PROPERTY) != uid)
            Replace(m_todo, ICAL_UID_PROPERTY, icalproperty_new_uid(uid.toUtf8().constData()));
        Replace(m_todo, ICAL_DTSTAMP_PROPERTY, icalproperty_new_dtstamp(CItemIcal::UtcTime(m_now)));
        WriteCreated();
        Replace(m_todo, ICAL_LASTMODIFIED_PROPERTY,
                icalproperty_new_lastmodified(CItemIcal::UtcTime(m_now)));
        WriteTexts();
        WritePriority();
        WriteDue();
        WriteCompleted();
        WriteReminder();
        WriteVemoProperties();
    }

private:
    template <typename Field>
    bool Changed(Field field) const
    {
        return !m_server || std::invoke(field, *m_server) != std::invoke(field, m_item);
    }

    // A to-do without CREATED is read as made when it was stamped, which is about to change.
    void WriteCreated()
    {
        if (Changed(&CVemoItem::m_timeCreated) ||
            !icalcomponent_get_first_property(m_todo, ICAL_CREATED_PROPERTY))
            Replace(m_todo, ICAL_CREATED_PROPERTY,
                    icalproperty_new_created(CItemIcal::UtcTime(m_item.m_timeCreated)));
    }

    void WriteTexts()
    {
        if (Changed(&CVemoItem::m_strTitle))
            WriteText(ICAL_SUMMARY_PROPERTY, icalproperty_new_summary, TitleName, m_item.m_strTitle,
                      CItemIcal::ReadTitle);
        if (Changed(&CVemoItem::m_strMessage))
            WriteText(ICAL_DESCRIPTION_PROPERTY, icalproperty_new_description, MessageName,
                      m_item.m_strMessage, CItemIcal::ReadMessage);
    }

    void WriteText(icalproperty_kind kind, icalproperty* (*make)(const char*), const char* copyName,
                   const QString& text, QString (*read)(const QString&))
    {
        RemoveAll(m_todo, kind);
        RemoveX(m_todo, copyName);
        CItemIcal::AddText(m_todo, make, text);
        if (read(text) != text)
            icalcomponent_add_property(
                m_todo, CItemIcal::NewX(copyName, text.toUtf8().toPercentEncoding().constData()));
    }

    void WritePriority()
    {
        if (!Changed(&CVemoItem::m_nPriority))
            return;
        RemoveAll(m_todo, ICAL_PRIORITY_PROPERTY);
        if (const int priority = CItemIcal::IcalPriority(m_item.m_nPriority); priority != 0)
            icalcomponent_add_property(m_todo, icalproperty_new_priority(priority));
    }

    // A Do By with a time of day goes in UTC, so that every zone sees the same moment.
    void WriteDue()
    {
        const qint32 doBy = m_item.m_reminder.m_timeDoBy;
        if (m_server && m_server->m_reminder.m_timeDoBy == doBy)
            return;
        RemoveAll(m_todo, ICAL_DURATION_PROPERTY);
        Replace(m_todo, ICAL_DUE_PROPERTY,
                icalproperty_new_due(IsLocalMidnight(doBy) ? CItemIcal::DueTime(doBy)
                                                           : CItemIcal::UtcTime(doBy)));
    }

    // The server's time of completion stays for as long as the item stays completed.
    void WriteCompleted()
    {
        if (!Changed(&CVemoItem::m_bCompleted))
            return;
        RemoveAll(m_todo, ICAL_COMPLETED_PROPERTY);
        if (m_item.m_bCompleted)
        {
            Replace(m_todo, ICAL_STATUS_PROPERTY, icalproperty_new_status(ICAL_STATUS_COMPLETED));
            icalcomponent_add_property(m_todo,
                                       icalproperty_new_completed(CItemIcal::UtcTime(m_now)));
            return;
        }
        Replace(m_todo, ICAL_STATUS_PROPERTY, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
        RemoveAll(m_todo, ICAL_PERCENTCOMPLETE_PROPERTY);
    }

    // An enabled reminder is the first alarm and the RRULE; without it an item neither repeats nor
    // reminds, so its repeat and lead go where calendars ignore them. A rule that says more than
    // Vemo holds (an interval, a count) stays while its frequency does.
    void WriteReminder()
    {
        const CReminderSpec& reminder = m_item.m_reminder;
        if (m_server && m_server->m_reminder.m_bEnabled == reminder.m_bEnabled &&
            m_server->m_reminder.m_nLeadSeconds == reminder.m_nLeadSeconds &&
            m_server->m_reminder.m_nRepeat == reminder.m_nRepeat)
            return;
        RemoveX(m_todo, LeadName);
        RemoveX(m_todo, CItemIcal::KeptRepeatName);
        icalproperty* rule = icalcomponent_get_first_property(m_todo, ICAL_RRULE_PROPERTY);
        if (rule && (!reminder.m_bEnabled || CItemIcal::RuleRepeat(rule) != reminder.m_nRepeat))
        {
            RemoveAll(m_todo, ICAL_RRULE_PROPERTY);
            rule = nullptr;
        }
        if (!reminder.m_bEnabled)
        {
            WriteSwitchedOff();
            return;
        }
        if (icalproperty* repeat = rule ? nullptr : CItemIcal::NewRepeatRule(reminder.m_nRepeat))
            icalcomponent_add_property(m_todo, repeat);
        WriteAlarm();
    }

    void WriteSwitchedOff()
    {
        while (icalcomponent* alarm =
                   icalcomponent_get_first_component(m_todo, ICAL_VALARM_COMPONENT))
        {
            icalcomponent_remove_component(m_todo, alarm);
            icalcomponent_free(alarm);
        }
        if (icalproperty* kept = CItemIcal::NewKeptRepeat(m_item.m_reminder.m_nRepeat))
            icalcomponent_add_property(m_todo, kept);
        if (m_item.m_reminder.m_nLeadSeconds != 0)
            icalcomponent_add_property(
                m_todo,
                CItemIcal::NewX(LeadName,
                                QByteArray::number(m_item.m_reminder.m_nLeadSeconds).constData()));
    }

    // Another client's first alarm keeps all but its trigger.
    void WriteAlarm()
    {
        const bool sameAlarm =
            m_server && m_server->m_reminder.m_bEnabled &&
            m_server->m_reminder.m_nLeadSeconds == m_item.m_reminder.m_nLeadSeconds;
        if (sameAlarm)
            return;
        icalcomponent* alarm = icalcomponent_get_first_component(m_todo, ICAL_VALARM_COMPONENT);
        if (!alarm)
        {
            icalcomponent_add_component(m_todo, CItemIcal::NewAlarm(m_item));
            return;
        }
        Replace(alarm, ICAL_TRIGGER_PROPERTY,
                CItemIcal::NewTrigger(m_item.m_reminder.m_nLeadSeconds));
    }

    void WriteVemoProperties()
    {
        for (const CVemoProperty& property : VemoProperties)
        {
            const QByteArray value = property.m_write(m_item);
            if (m_server && property.m_write(*m_server) == value)
                continue;
            RemoveX(m_todo, property.m_name);
            icalcomponent_add_property(m_todo, CItemIcal::NewX(property.m_name, value.constData()));
        }
    }

    icalcomponent* m_todo;
    const CVemoItem& m_item;
    const CVemoItem* m_server;
    qint32 m_now;
};
} // namespace

QByteArray CItemTodo::ToText(const CVemoItem& item, const QString& uid,
                             const QByteArray& serverText, qint32 now)
{
    CIcalCalendar server;
    icalcomponent* todo = nullptr;
    CVemoItem serverItem(Qt::Uninitialized);
    QString serverUid;
    QString error;
    const bool update = !serverText.isEmpty() && ReadTodo(serverText, server, todo, error) &&
                        ReadItem(todo, serverItem, serverUid, error);
    const CIcalComponentPtr fresh(update ? nullptr : CIcalCalendar::NewCalendar());
    if (!update)
    {
        todo = icalcomponent_new_vtodo();
        icalcomponent_add_component(fresh.get(), todo);
    }
    CTodoWriter(todo, item, update ? &serverItem : nullptr, now).Write(uid);
    return CIcalCalendar::Text(update ? server.Root() : fresh.get());
}

bool CItemTodo::FromText(const QByteArray& text, CVemoItem& item, QString& uid, QString& error)
{
    CIcalCalendar calendar;
    icalcomponent* todo = nullptr;
    return ReadTodo(text, calendar, todo, error) && ReadItem(todo, item, uid, error);
}
