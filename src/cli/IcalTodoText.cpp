#include "IcalTodoText.h"

#include "sync/ItemIcal.h"

#include <QDate>

#include <cstring>

namespace
{
// libical's limit, the CRLF counted, and the first line one octet shorter than the others.
constexpr qsizetype FoldOctets = 75;
constexpr QByteArrayView LineEnd("\r\n");
constexpr QByteArrayView Fold("\r\n ");
// Room for a date-time such as "19700101T000000Z", or for a date with its VALUE parameter.
constexpr int TimeOctets = 32;

// The lines are written with plain copies into room made first, which is most of their speed.
char* Room(QByteArray& out, qsizetype octets)
{
    const qsizetype start = out.size();
    out.resize(start + octets);
    return out.data() + start;
}

char* Copy(char* at, QByteArrayView text)
{
    std::memcpy(at, text.data(), size_t(text.size()));
    return at + text.size();
}

char* WriteNumber(char* at, int number, int digits)
{
    for (int i = digits - 1; i >= 0; --i, number /= 10)
        at[i] = char('0' + number % 10);
    return at + digits;
}

char* WriteDate(char* at, int year, int month, int day)
{
    at = WriteNumber(at, year, 4);
    at = WriteNumber(at, month, 2);
    return WriteNumber(at, day, 2);
}

char* WriteTimeOfDay(char* at, int hour, int minute, int second)
{
    *at++ = 'T';
    at = WriteNumber(at, hour, 2);
    at = WriteNumber(at, minute, 2);
    return WriteNumber(at, second, 2);
}

char* WriteUtc(char* at, qint32 time)
{
    constexpr qint64 DaySeconds = 86400;
    constexpr qint64 EpochJulianDay = 2440588;
    const int secondOfDay = int((time % DaySeconds + DaySeconds) % DaySeconds);
    int year = 0;
    int month = 0;
    int day = 0;
    QDate::fromJulianDay(EpochJulianDay + (qint64(time) - secondOfDay) / DaySeconds)
        .getDate(&year, &month, &day);
    at = WriteDate(at, year, month, day);
    at = WriteTimeOfDay(at, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    *at++ = 'Z';
    return at;
}

// What follows DUE or DTSTART: a date says so in a parameter, as it is not the default type.
char* WriteDue(char* at, qint32 doBy)
{
    const icaltimetype due = CItemIcal::DueTime(doBy);
    at = Copy(at, due.is_date ? QByteArrayView(";VALUE=DATE:") : QByteArrayView(":"));
    at = WriteDate(at, due.year, due.month, due.day);
    return due.is_date ? at : WriteTimeOfDay(at, due.hour, due.minute, due.second);
}

QByteArray TriggerText(qint32 leadSeconds)
{
    char* text = icaldurationtype_as_ical_string_r(icaldurationtype_from_int(-leadSeconds));
    const QByteArray trigger(text);
    icalmemory_free_buffer(text);
    return trigger;
}

// IcalText leaves no C0 control but the newline and the tab; the tab and C1 characters go as they
// are, as libical writes them.
char* WriteEscaped(char* at, QByteArrayView text, bool separators)
{
    for (const char ch : text)
    {
        if (ch == '\n' || ch == '\\' || (separators && (ch == ',' || ch == ';')))
        {
            *at++ = '\\';
            *at++ = ch == '\n' ? 'n' : ch;
        }
        else
        {
            *at++ = ch;
        }
    }
    return at;
}

// Where libical ends a physical line: after the last blank, colon or semicolon that leaves it at
// most 74 octets, else before the last character that starts within 75, so no UTF-8 sequence is
// split.
qsizetype FoldAt(QByteArrayView line, qsizetype start)
{
    if (line.size() - start < FoldOctets)
        return line.size();
    for (qsizetype at = start + FoldOctets - 2; at > start; --at)
    {
        if (line[at] == ';' || line[at] == ':' || line[at] == ' ')
            return at + 1;
    }
    for (qsizetype at = start + FoldOctets - 1; at > start; --at)
    {
        if ((line[at] & 0x80) == 0 || (line[at] & 0xC0) == 0xC0)
            return at;
    }
    return start + FoldOctets - 1;
}

// libical folds the line with its CRLF, so a line just under the limit can have its CR or its
// LF carried to a line of its own; the bytes stay those it writes.
void AppendFolded(QByteArray& out, QByteArrayView line)
{
    for (qsizetype from = 0; from < line.size();)
    {
        const qsizetype end = FoldAt(line, from);
        char* at = Room(out, (from > 0 ? Fold.size() : 0) + end - from);
        Copy(from > 0 ? Copy(at, Fold) : at, line.sliced(from, end - from));
        from = end;
    }
}
} // namespace

CIcalTodoText::CIcalTodoText(qint32 now)
{
    char* at = Room(m_now, TimeOctets);
    m_now.resize(WriteUtc(at, now) - m_now.constData());
}

// The properties in the order ToTodo adds them.
void CIcalTodoText::Append(QByteArray& out, const CVemoItem& item, const QByteArray& uid,
                           const QString& groupName)
{
    const CReminderSpec& reminder = item.m_reminder;
    const QByteArray title = CItemIcal::IcalText(item.m_strTitle);
    out += "BEGIN:VTODO\r\n";
    AddText(out, "UID:", uid);
    AddLine(out, "DTSTAMP:", m_now);
    char created[TimeOctets];
    AddLine(out, "CREATED:", QByteArrayView(created, WriteUtc(created, item.m_timeCreated)));
    AddText(out, "SUMMARY:", title);
    AddText(out, "DESCRIPTION:", CItemIcal::IcalText(item.m_strMessage));
    if (const int priority = CItemIcal::IcalPriority(item.m_nPriority); priority != 0)
    {
        const char digit = char('0' + priority);
        AddLine(out, "PRIORITY:", QByteArrayView(&digit, 1));
    }
    char dueBuffer[TimeOctets];
    const QByteArrayView due(dueBuffer, WriteDue(dueBuffer, reminder.m_timeDoBy));
    AddLine(out, "DUE", due);
    AddLine(out, "STATUS:", item.m_bCompleted ? "COMPLETED" : "NEEDS-ACTION");
    if (item.m_bCompleted)
        AddLine(out, "COMPLETED:", m_now);
    AddText(out, "CATEGORIES:", CItemIcal::IcalText(groupName), false);
    const icalrecurrencetype_frequency frequency = CItemIcal::Frequency(reminder.m_nRepeat);
    const bool repeats = frequency != ICAL_NO_RECURRENCE;
    if (reminder.m_bEnabled)
    {
        if (repeats)
        {
            AddLine(out, "DTSTART", due);
            AddLine(out, "RRULE:FREQ=", icalrecur_freq_to_string(frequency));
        }
        AddAlarm(out, title, reminder.m_nLeadSeconds);
    }
    else if (repeats)
    {
        AddLine(out, CItemIcal::KeptRepeatName + QByteArrayLiteral(":"),
                icalrecur_freq_to_string(frequency));
    }
    out += "END:VTODO\r\n";
}

void CIcalTodoText::AddLine(QByteArray& out, QByteArrayView name, QByteArrayView value)
{
    const qsizetype octets = name.size() + value.size() + LineEnd.size();
    char* at = Room(octets < FoldOctets ? out : m_line, octets);
    Copy(Copy(Copy(at, name), value), LineEnd);
    if (octets >= FoldOctets)
        AppendFolded(out, m_line);
    m_line.resize(0);
}

// An empty text is left out, as ToTodo leaves it out.
void CIcalTodoText::AddText(QByteArray& out, QByteArrayView name, const QByteArray& text,
                            bool separators)
{
    if (text.isEmpty())
        return;
    char* at = Room(m_line, name.size() + 2 * text.size() + LineEnd.size());
    at = Copy(WriteEscaped(Copy(at, name), text, separators), LineEnd);
    m_line.resize(at - m_line.constData());
    AppendFolded(out, m_line);
    m_line.resize(0);
}

void CIcalTodoText::AddAlarm(QByteArray& out, const QByteArray& title, qint32 leadSeconds)
{
    out += "BEGIN:VALARM\r\nACTION:DISPLAY\r\n";
    AddText(out, "DESCRIPTION:", CItemIcal::AlarmText(title));
    AddLine(out, "TRIGGER;RELATED=END:", TriggerText(leadSeconds));
    out += "END:VALARM\r\n";
}
