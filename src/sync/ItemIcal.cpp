#include "ItemIcal.h"

#include "base/Clock.h"
#include "base/LineBreaks.h"
#include "base/LocalTime.h"
#include "model/VemoAccount.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <memory>

namespace
{

struct CRepeatFrequency
{
    qint32 repeat;
    icalrecurrencetype_frequency frequency;
};

constexpr std::array<CRepeatFrequency, 4> RepeatFrequencies{{
    {CReminderSpec::RepeatDay, ICAL_DAILY_RECURRENCE},
    {CReminderSpec::RepeatWeek, ICAL_WEEKLY_RECURRENCE},
    {CReminderSpec::RepeatMonth, ICAL_MONTHLY_RECURRENCE},
    {CReminderSpec::RepeatYear, ICAL_YEARLY_RECURRENCE},
}};

struct CIcalBufferFree
{
    void operator()(char* buffer) const { icalmemory_free_buffer(buffer); }
};

// The property as the file has it, unfolded, for a reason that names it.
QString PropertyText(icalproperty* property)
{
    const std::unique_ptr<char, CIcalBufferFree> text(icalproperty_as_ical_string_r(property));
    return QString::fromUtf8(text.get()).remove(QStringLiteral("\r\n ")).trimmed();
}

qint32 ItemPriority(int priority)
{
    if (priority >= 1 && priority <= 4)
        return CVemoItem::PriorityHigh;
    if (priority == 5)
        return CVemoItem::PriorityNormal;
    if (priority >= 6 && priority <= 9)
        return CVemoItem::PriorityLow;
    return CVemoItem::PriorityNone;
}

qint32 RepeatOf(icalrecurrencetype_frequency frequency)
{
    for (const CRepeatFrequency& entry : RepeatFrequencies)
    {
        if (entry.frequency == frequency)
            return entry.repeat;
    }
    return CReminderSpec::RepeatNone;
}

// The rule counts from DTSTART, which therefore starts at the Do By as well.
void AddRepeat(icalcomponent* todo, qint32 repeat, const icaltimetype& due)
{
    if (icalproperty* rule = CItemIcal::NewRepeatRule(repeat))
    {
        icalcomponent_add_property(todo, icalproperty_new_dtstart(due));
        icalcomponent_add_property(todo, rule);
    }
}

void AddKeptRepeat(icalcomponent* todo, qint32 repeat)
{
    if (icalproperty* kept = CItemIcal::NewKeptRepeat(repeat))
        icalcomponent_add_property(todo, kept);
}

qint32 KeptRepeat(icalcomponent* todo)
{
    icalproperty* kept = CItemIcal::XProperty(todo, CItemIcal::KeptRepeatName);
    return kept ? RepeatOf(icalrecur_string_to_freq(icalproperty_get_x(kept)))
                : CReminderSpec::RepeatNone;
}

// A text without the controls iCalendar forbids, nor the blanks and tabs at its ends that libical
// drops from a value, so that it reads back the same once exported.
QString CleanText(const QString& text)
{
    const QString clean = QString::fromUtf8(CItemIcal::IcalText(text));
    const auto isBlank = [](QChar ch)
    {
        return ch == u' ' || ch == u'\t';
    };
    qsizetype start = 0;
    qsizetype end = clean.size();
    while (start < end && isBlank(clean[start]))
        ++start;
    while (end > start && isBlank(clean[end - 1]))
        --end;
    return clean.mid(start, end - start);
}

// A cancelled to-do is no longer open: it reads as completed, so an update leaves its status, and,
// as for a completed one without a COMPLETED time, adds none while it stays so. Only completing
// the item here stamps a time.
bool IsCompleted(icalcomponent* todo)
{
    const icalproperty_status status = icalcomponent_get_status(todo);
    return status == ICAL_STATUS_COMPLETED || status == ICAL_STATUS_CANCELLED ||
           icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY) != nullptr;
}

// Vemo repeats forever, once a period; a rule that says more than that is not one of its repeats.
bool IsPlainRule(const icalrecurrencetype& rule)
{
    const std::array<const short*, 9> byParts{rule.by_second,  rule.by_minute,    rule.by_hour,
                                              rule.by_day,     rule.by_month_day, rule.by_year_day,
                                              rule.by_week_no, rule.by_month,     rule.by_set_pos};
    for (const short* part : byParts)
    {
        if (part[0] != ICAL_RECURRENCE_ARRAY_MAX)
            return false;
    }
    return rule.interval <= 1 && rule.count == 0 && icaltime_is_null_time(rule.until) &&
           rule.rscale == nullptr;
}

// The title that a message names a to-do by, or its UID when it has none.
QString TodoName(icalcomponent* todo)
{
    const QString title = CItemIcal::Text(todo, ICAL_SUMMARY_PROPERTY);
    return QStringLiteral("\"%1\"").arg(title.isEmpty() ? CItemIcal::Text(todo, ICAL_UID_PROPERTY)
                                                        : title);
}

QString RepeatWarning(qint32 repeat, const QString& todo, const QString& rule)
{
    const icalrecurrencetype_frequency frequency = CItemIcal::Frequency(repeat);
    //: %1 names the to-do, %2 is its repeat rule.
    if (frequency == ICAL_NO_RECURRENCE)
        return QCoreApplication::translate("CItemIcal", "%1: %2 is imported without a repeat")
            .arg(todo, rule);
    //: %1 names the to-do, %2 is its repeat rule, %3 the rule's frequency, such as "daily".
    return QCoreApplication::translate("CItemIcal", "%1: %2 is imported as a plain %3 repeat")
        .arg(todo, rule, QString::fromLatin1(icalrecur_freq_to_string(frequency)).toLower());
}

// A zone named by a TZID that the file does not define: a zone the system's zone data lists, by
// its IANA or its Windows name, as mail programs write them; invalid for any other name. A name is
// never taken for a path: libical's own zone lookup opens any file it names.
QTimeZone SystemZone(const QByteArray& name)
{
    static const QList<QByteArray> known = QTimeZone::availableTimeZoneIds();
    if (known.contains(name))
        return QTimeZone(name);
    const QByteArray ianaName = QTimeZone::windowsIdToDefaultIanaId(name);
    return ianaName.isEmpty() ? QTimeZone() : QTimeZone(ianaName);
}

// The file's own VTIMEZONE of that TZID, from the to-do's calendar outwards.
icaltimezone* FileZone(icalcomponent* todo, const char* tzid)
{
    for (icalcomponent* component = todo; component;
         component = icalcomponent_get_parent(component))
    {
        if (icaltimezone* zone = icalcomponent_get_timezone(component, tzid))
            return zone;
    }
    return nullptr;
}

void AddText(icalcomponent* todo, icalproperty* (*make)(const char*), const QString& text)
{
    if (icalproperty* property = CItemIcal::NewText(make, text))
        icalcomponent_add_property(todo, property);
}

bool FitsTime32(qint64 seconds, qint32& stored)
{
    stored = ClampTime32(seconds);
    return stored == seconds;
}
} // namespace

icaltimetype CItemIcal::UtcTime(qint32 time)
{
    return icaltime_from_timet_with_zone(time, 0, icaltimezone_get_utc_timezone());
}

// A Do By at local midnight is a date without a time of day. The others go as floating local
// times, so that a calendar shows them, and steps their repeats, at the wall-clock time Vemo does.
icaltimetype CItemIcal::DueTime(qint32 doBy)
{
    QDate date;
    QTime timeOfDay;
    SplitLocalTime(doBy, date, timeOfDay);
    icaltimetype due = icaltime_null_time();
    due.year = date.year();
    due.month = date.month();
    due.day = date.day();
    due.is_date = IsLocalMidnight(doBy) ? 1 : 0;
    if (!due.is_date)
    {
        due.hour = timeOfDay.hour();
        due.minute = timeOfDay.minute();
        due.second = timeOfDay.second();
    }
    return due;
}

// iCalendar ranks 1 highest and 9 lowest; 0 is no priority.
int CItemIcal::IcalPriority(qint32 priority)
{
    switch (priority)
    {
    case CVemoItem::PriorityHigh:
        return 1;
    case CVemoItem::PriorityNormal:
        return 5;
    case CVemoItem::PriorityLow:
        return 9;
    default:
        return 0;
    }
}

// libical adds the parts of a duration in an int, which wraps past 68 years.
qint64 CItemIcal::DurationSeconds(const icaldurationtype& duration)
{
    const qint64 seconds =
        ((qint64(duration.weeks) * 7 + duration.days) * 24 + duration.hours) * 3600 +
        qint64(duration.minutes) * 60 + duration.seconds;
    return duration.is_neg ? -seconds : seconds;
}

icalrecurrencetype_frequency CItemIcal::Frequency(qint32 repeat)
{
    for (const CRepeatFrequency& entry : RepeatFrequencies)
    {
        if (entry.repeat == repeat)
            return entry.frequency;
    }
    return ICAL_NO_RECURRENCE;
}

icalproperty* CItemIcal::NewRepeatRule(qint32 repeat)
{
    icalrecurrencetype rule;
    icalrecurrencetype_clear(&rule);
    rule.freq = Frequency(repeat);
    return rule.freq == ICAL_NO_RECURRENCE ? nullptr : icalproperty_new_rrule(rule);
}

qint32 CItemIcal::RuleRepeat(icalproperty* rule)
{
    return RepeatOf(icalproperty_get_rrule(rule).freq);
}

icalproperty* CItemIcal::NewKeptRepeat(qint32 repeat)
{
    const icalrecurrencetype_frequency frequency = Frequency(repeat);
    return frequency == ICAL_NO_RECURRENCE
               ? nullptr
               : NewX(KeptRepeatName, icalrecur_freq_to_string(frequency));
}

icalproperty* CItemIcal::NewX(const char* name, const char* value)
{
    icalproperty* property = icalproperty_new_x(value);
    icalproperty_set_x_name(property, name);
    return property;
}

icalproperty* CItemIcal::XProperty(icalcomponent* component, const char* name)
{
    for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_X_PROPERTY);
         property; property = icalcomponent_get_next_property(component, ICAL_X_PROPERTY))
    {
        if (qstrcmp(icalproperty_get_x_name(property), name) == 0)
            return property;
    }
    return nullptr;
}

icalcomponent* CItemIcal::NewAlarm(const CVemoItem& item)
{
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(
        alarm, icalproperty_new_description(AlarmText(IcalText(item.m_strTitle)).constData()));
    icalcomponent_add_property(alarm, NewTrigger(item.m_reminder.m_nLeadSeconds));
    return alarm;
}

// A display alarm must say something, and an empty DESCRIPTION does not read back.
QByteArray CItemIcal::AlarmText(const QByteArray& title)
{
    return title.isEmpty() ? QByteArrayLiteral("Reminder") : title;
}

icalproperty* CItemIcal::NewTrigger(qint32 leadSeconds)
{
    icalproperty* trigger = icalproperty_new_trigger(icaltriggertype_from_int(-leadSeconds));
    icalproperty_add_parameter(trigger, icalparameter_new_related(ICAL_RELATED_END));
    return trigger;
}

// A text that is empty once cleaned is left out: an empty value does not read back.
icalproperty* CItemIcal::NewText(icalproperty* (*make)(const char*), const QString& text)
{
    const QByteArray clean = IcalText(text);
    return clean.isEmpty() ? nullptr : make(clean.constData());
}

QString CItemIcal::Text(icalcomponent* todo, icalproperty_kind kind)
{
    icalproperty* property = icalcomponent_get_first_property(todo, kind);
    return property ? QString::fromUtf8(icalvalue_get_text(icalproperty_get_value(property)))
                    : QString();
}

// A title is one line, with no control iCalendar forbids; the listing escapes the C1 characters it
// keeps before a terminal sees them.
QString CItemIcal::ReadTitle(const QString& summary)
{
    return CleanText(QString(summary).replace(u'\n', u' ').replace(u'\t', u' '));
}

QString CItemIcal::ReadMessage(const QString& description)
{
    return ToStoredLineBreaks(CleanText(description));
}

icalcomponent* CItemIcal::ToTodo(const CVemoItem& item, const QByteArray& uid,
                                 const QString& groupName, qint32 now)
{
    icalcomponent* todo = icalcomponent_new_vtodo();
    icalcomponent_add_property(todo, icalproperty_new_uid(uid.constData()));
    icalcomponent_add_property(todo, icalproperty_new_dtstamp(UtcTime(now)));
    icalcomponent_add_property(todo, icalproperty_new_created(UtcTime(item.m_timeCreated)));
    AddText(todo, icalproperty_new_summary, item.m_strTitle);
    AddText(todo, icalproperty_new_description, item.m_strMessage);
    if (const int priority = IcalPriority(item.m_nPriority); priority != 0)
        icalcomponent_add_property(todo, icalproperty_new_priority(priority));
    const icaltimetype due = DueTime(item.m_reminder.m_timeDoBy);
    icalcomponent_add_property(todo, icalproperty_new_due(due));
    icalcomponent_add_property(todo, icalproperty_new_status(item.m_bCompleted
                                                                 ? ICAL_STATUS_COMPLETED
                                                                 : ICAL_STATUS_NEEDSACTION));
    // Vemo keeps no time of completion; the export is the latest it can have happened.
    if (item.m_bCompleted)
        icalcomponent_add_property(todo, icalproperty_new_completed(UtcTime(now)));
    AddText(todo, icalproperty_new_categories, groupName);
    // Without its reminder an item neither repeats nor reminds.
    if (item.m_reminder.m_bEnabled)
    {
        AddRepeat(todo, item.m_reminder.m_nRepeat, due);
        icalcomponent_add_component(todo, NewAlarm(item));
    }
    else
    {
        AddKeptRepeat(todo, item.m_reminder.m_nRepeat);
    }
    return todo;
}

QString CItemIcal::GroupName(icalcomponent* todo)
{
    const QString category = Text(todo, ICAL_CATEGORIES_PROPERTY);
    return category.isEmpty() ? CVemoAccount::DefaultGroupName : category;
}

// A CR goes, alone or before a LF, so that line breaks become newlines; the other C0 controls and
// DEL go because iCalendar forbids them. C1 characters are allowed and stay: an account file holds
// five of them for the bytes Windows-1252 leaves undefined. A text without controls is not copied
// before it is encoded.
QByteArray CItemIcal::IcalText(const QString& text)
{
    QString clean = text;
    clean.removeIf(
        [](QChar ch)
        {
            const bool control = ch.unicode() < u' ' || ch.unicode() == u'\x7F';
            return control && ch != u'\n' && ch != u'\t';
        });
    return clean.toUtf8();
}

// The controls iCalendar forbids are dropped, as the export drops them. A new item's
// sticky look comes from the preferences, as for an item added in the program.
CVemoItem CItemIcal::FromTodo(icalcomponent* todo)
{
    CVemoItem item;
    item.m_strTitle = ReadTitle(Text(todo, ICAL_SUMMARY_PROPERTY));
    item.m_strMessage = ReadMessage(Text(todo, ICAL_DESCRIPTION_PROPERTY));
    if (icalproperty* priority = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY))
        item.m_nPriority = ItemPriority(icalproperty_get_priority(priority));
    item.m_timeCreated = CreatedTime(todo);
    item.m_reminder.m_timeDoBy = DoBy(todo, item.m_timeCreated);
    item.m_bCompleted = IsCompleted(todo) ? 1 : 0;
    item.m_reminder.m_nRepeat = ReadRepeat(todo);
    ReadAlarm(todo, item.m_reminder);
    return item;
}

void CItemIcal::Fail(const QString& reason)
{
    if (m_strError.isEmpty())
        m_strError = reason;
}

// The file's own VTIMEZONE first, then the system's zone of that name; a zone that neither knows
// leaves the time floating.
qint32 CItemIcal::StoredTime(icalproperty* property, icalcomponent* todo)
{
    icaltimetype time = icalvalue_get_datetime(icalproperty_get_value(property));
    QTimeZone systemZone;
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (tzid && !icaltime_is_utc(time))
    {
        const char* name = icalparameter_get_tzid(tzid);
        if (icaltimezone* zone = name ? FileZone(todo, name) : nullptr)
            time = icaltime_set_timezone(&time, zone);
        else
            systemZone = SystemZone(name);
    }
    qint32 stored = 0;
    ToStored(time, property, stored, systemZone);
    return stored;
}

// Zoned and UTC times are instants; dates and floating times are read in local time, as the
// program reads what the user enters.
bool CItemIcal::ToStored(const icaltimetype& time, icalproperty* property, qint32& stored,
                         const QTimeZone& systemZone)
{
    const QDate date(time.year, time.month, time.day);
    const QTime timeOfDay(time.hour, time.minute, time.second);
    bool fits = false;
    if (time.zone && !time.is_date)
        fits = FitsTime32(icaltime_as_timet_with_zone(time, time.zone), stored);
    else if (date.isValid() && timeOfDay.isValid() && systemZone.isValid() && !time.is_date)
        fits = FitsTime32(QDateTime(date, timeOfDay, systemZone).toSecsSinceEpoch(), stored);
    else if (date.isValid() && timeOfDay.isValid())
        fits = MakeLocalTime(date, time.is_date ? QTime(0, 0) : timeOfDay, stored);
    if (!fits)
        Fail(QCoreApplication::translate("CItemIcal", "%1 is not a time Vemo can hold")
                 .arg(PropertyText(property)));
    return fits;
}

qint32 CItemIcal::CreatedTime(icalcomponent* todo)
{
    for (const icalproperty_kind kind : {ICAL_CREATED_PROPERTY, ICAL_DTSTAMP_PROPERTY})
    {
        if (icalproperty* property = icalcomponent_get_first_property(todo, kind))
            return StoredTime(property, todo);
    }
    return GetClock().Now();
}

// A to-do is due at its DUE, or its start and DURATION. One without a due time is done by the day
// it starts, or else by the day it was made, with no time of day that could already be past.
qint32 CItemIcal::DoBy(icalcomponent* todo, qint32 created)
{
    if (icalproperty* due = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY))
        return StoredTime(due, todo);
    icalproperty* start = icalcomponent_get_first_property(todo, ICAL_DTSTART_PROPERTY);
    const qint32 from = start ? StoredTime(start, todo) : created;
    qint32 doBy = 0;
    if (start && icalcomponent_get_first_property(todo, ICAL_DURATION_PROPERTY))
    {
        icalproperty* duration = icalcomponent_get_first_property(todo, ICAL_DURATION_PROPERTY);
        if (!FitsTime32(from + DurationSeconds(icalproperty_get_duration(duration)), doBy))
            Fail(QCoreApplication::translate("CItemIcal", "%1 is not a time Vemo can hold")
                     .arg(PropertyText(duration)));
        return doBy;
    }
    QDate day;
    QTime timeOfDay;
    SplitLocalTime(from, day, timeOfDay);
    if (!MakeLocalTime(day, QTime(0, 0), doBy))
        Fail(QCoreApplication::translate("CItemIcal", "the day of %1 is not a time Vemo can hold")
                 .arg(TodoName(todo)));
    return doBy;
}

// Vemo repeats forever, once a period: a rule that says more is cut to its frequency, one that
// repeats more often than daily is left out, and either is reported.
qint32 CItemIcal::ReadRepeat(icalcomponent* todo)
{
    icalproperty* property = icalcomponent_get_first_property(todo, ICAL_RRULE_PROPERTY);
    if (!property)
    {
        const bool reminds = icalcomponent_get_first_component(todo, ICAL_VALARM_COMPONENT);
        return reminds ? CReminderSpec::RepeatNone : KeptRepeat(todo);
    }
    const icalrecurrencetype rule = icalproperty_get_rrule(property);
    const qint32 repeat = RepeatOf(rule.freq);
    if (repeat == CReminderSpec::RepeatNone || !IsPlainRule(rule))
    {
        m_warnings.append(RepeatWarning(repeat, TodoName(todo), PropertyText(property)));
    }
    return repeat;
}

// Vemo has one reminder a to-do: the first alarm, at whole minutes before the Do By.
void CItemIcal::ReadAlarm(icalcomponent* todo, CReminderSpec& reminder)
{
    icalcomponent* alarm = icalcomponent_get_first_component(todo, ICAL_VALARM_COMPONENT);
    if (!alarm)
        return;
    reminder.m_bEnabled = 1;
    icalproperty* property = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!property)
        return;
    const icaltriggertype trigger = icalproperty_get_trigger(property);
    qint64 leadSeconds = 0;
    if (!icaltime_is_null_time(trigger.time))
    {
        qint32 at = 0;
        if (ToStored(trigger.time, property, at))
            leadSeconds = qint64(reminder.m_timeDoBy) - at;
    }
    else
    {
        // An alarm related to the start counts from DTSTART, or from the due time when the
        // to-do has no start, as calendars read it then.
        leadSeconds = -DurationSeconds(trigger.duration);
        icalparameter* related = icalproperty_get_first_parameter(property, ICAL_RELATED_PARAMETER);
        icalproperty* start = icalcomponent_get_first_property(todo, ICAL_DTSTART_PROPERTY);
        if (start && !(related && icalparameter_get_related(related) == ICAL_RELATED_END))
            leadSeconds += qint64(reminder.m_timeDoBy) - StoredTime(start, todo);
    }
    reminder.m_nLeadSeconds = CReminderSpec::LeadSecondsFromMinutes(leadSeconds / 60);
}
