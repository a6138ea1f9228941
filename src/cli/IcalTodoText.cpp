#include "IcalTodoText.h"

#include "sync/ItemIcal.h"

#include <QDateTime>

#include <algorithm>

namespace
{
// libical's limit, the CRLF counted, and the first line one octet shorter than the others.
constexpr qsizetype FoldOctets = 75;

void AppendNumber(QByteArray& text, int number, int digits)
{
    char buffer[8];
    for (int i = digits - 1; i >= 0; --i, number /= 10)
        buffer[i] = char('0' + number % 10);
    text.append(buffer, digits);
}

void AppendDate(QByteArray& text, int year, int month, int day)
{
    AppendNumber(text, year, 4);
    AppendNumber(text, month, 2);
    AppendNumber(text, day, 2);
}

void AppendTimeOfDay(QByteArray& text, int hour, int minute, int second)
{
    text += 'T';
    AppendNumber(text, hour, 2);
    AppendNumber(text, minute, 2);
    AppendNumber(text, second, 2);
}

void AppendUtc(QByteArray& text, qint32 time)
{
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(time, Qt::UTC);
    const QDate date = utc.date();
    const QTime timeOfDay = utc.time();
    AppendDate(text, date.year(), date.month(), date.day());
    AppendTimeOfDay(text, timeOfDay.hour(), timeOfDay.minute(), timeOfDay.second());
    text += 'Z';
}

// What follows DUE or DTSTART: a date says so in a parameter, as it is not the default type.
QByteArray DueText(qint32 doBy)
{
    const icaltimetype due = CItemIcal::DueTime(doBy);
    QByteArray text(due.is_date ? ";VALUE=DATE:" : ":");
    AppendDate(text, due.year, due.month, due.day);
    if (!due.is_date)
        AppendTimeOfDay(text, due.hour, due.minute, due.second);
    return text;
}

QByteArray TriggerText(qint32 leadSeconds)
{
    char* text = icaldurationtype_as_ical_string_r(icaldurationtype_from_int(-leadSeconds));
    const QByteArray trigger(text);
    icalmemory_free_buffer(text);
    return trigger;
}

// IcalText leaves no control but the newline and the tab, which libical keeps.
void AppendEscaped(QByteArray& line, const QByteArray& text, bool separators)
{
    const auto isSpecial = [separators](char ch)
    {
        return ch == '\n' || ch == '\\' || (separators && (ch == ',' || ch == ';'));
    };
    auto from = text.cbegin();
    for (auto special = std::find_if(from, text.cend(), isSpecial); special != text.cend();
         special = std::find_if(from, text.cend(), isSpecial))
    {
        line.append(from, special - from);
        line += '\\';
        line += *special == '\n' ? 'n' : *special;
        from = special + 1;
    }
    line.append(from, text.cend() - from);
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
    for (qsizetype start = 0; start < line.size();)
    {
        const qsizetype end = FoldAt(line, start);
        if (start > 0)
            out += "\r\n ";
        out += line.sliced(start, end - start);
        start = end;
    }
}
} // namespace

CIcalTodoText::CIcalTodoText(qint32 now)
{
    AppendUtc(m_now, now);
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
    QByteArray created;
    AppendUtc(created, item.m_timeCreated);
    AddLine(out, "CREATED:", created);
    AddText(out, "SUMMARY:", title);
    AddText(out, "DESCRIPTION:", CItemIcal::IcalText(item.m_strMessage));
    if (const int priority = CItemIcal::IcalPriority(item.m_nPriority); priority != 0)
        AddLine(out, "PRIORITY:", QByteArray::number(priority));
    const QByteArray due = DueText(reminder.m_timeDoBy);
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
    m_line.resize(0);
    m_line += name;
    m_line += value;
    m_line += "\r\n";
    AppendFolded(out, m_line);
}

// An empty text is left out, as ToTodo leaves it out.
void CIcalTodoText::AddText(QByteArray& out, QByteArrayView name, const QByteArray& text,
                            bool separators)
{
    if (text.isEmpty())
        return;
    m_line.resize(0);
    m_line += name;
    AppendEscaped(m_line, text, separators);
    m_line += "\r\n";
    AppendFolded(out, m_line);
}

void CIcalTodoText::AddAlarm(QByteArray& out, const QByteArray& title, qint32 leadSeconds)
{
    out += "BEGIN:VALARM\r\nACTION:DISPLAY\r\n";
    AddText(out, "DESCRIPTION:", CItemIcal::AlarmText(title));
    AddLine(out, "TRIGGER;RELATED=END:", TriggerText(leadSeconds));
    out += "END:VALARM\r\n";
}
