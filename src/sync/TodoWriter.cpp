#include "TodoWriter.h"

#include "ItemIcal.h"
#include "VemoProperties.h"
#include "base/LocalTime.h"

namespace
{
void Remove(icalcomponent* component, icalproperty* property)
{
    icalcomponent_remove_property(component, property);
    icalproperty_free(property);
}
} // namespace

CTodoWriter::CTodoWriter(icalcomponent* todo, const CVemoItem& item, const CVemoItem* server,
                         qint32 now)
    : m_todo(todo)
    , m_item(item)
    , m_server(server)
    , m_now(now)
{
}

void CTodoWriter::Write(const QString& uid)
{
    if (CItemIcal::Text(m_todo, ICAL_UID_PROPERTY) != uid)
        Replace(ICAL_UID_PROPERTY, icalproperty_new_uid(uid.toUtf8().constData()));
    Replace(ICAL_DTSTAMP_PROPERTY, icalproperty_new_dtstamp(CItemIcal::UtcTime(m_now)));
    WriteCreated();
    Replace(ICAL_LASTMODIFIED_PROPERTY, icalproperty_new_lastmodified(CItemIcal::UtcTime(m_now)));
    WriteTexts();
    WritePriority();
    WriteDue();
    WriteCompleted();
    WriteReminder();
    WriteVemoProperties();
    WriteSnooze();
}

void CTodoWriter::RemoveAll(icalproperty_kind kind)
{
    while (icalproperty* property = icalcomponent_get_first_property(m_todo, kind))
        Remove(m_todo, property);
    m_edits.Remove(icalproperty_kind_to_string(kind));
}

void CTodoWriter::RemoveX(const char* name)
{
    while (icalproperty* property = CItemIcal::XProperty(m_todo, name))
        Remove(m_todo, property);
    m_edits.Remove(name);
}

void CTodoWriter::Add(icalproperty* property)
{
    icalcomponent_add_property(m_todo, property);
    m_edits.Add(property);
}

void CTodoWriter::Replace(icalproperty_kind kind, icalproperty* property)
{
    RemoveAll(kind);
    Add(property);
}

// A to-do without CREATED is read as made when it was stamped, which is about to change.
void CTodoWriter::WriteCreated()
{
    if (Changed(&CVemoItem::m_timeCreated) ||
        !icalcomponent_get_first_property(m_todo, ICAL_CREATED_PROPERTY))
        Replace(ICAL_CREATED_PROPERTY,
                icalproperty_new_created(CItemIcal::UtcTime(m_item.m_timeCreated)));
}

void CTodoWriter::WriteTexts()
{
    if (Changed(&CVemoItem::m_strTitle))
        WriteText(ICAL_SUMMARY_PROPERTY, icalproperty_new_summary, CVemoProperties::TitleName,
                  m_item.m_strTitle, CItemIcal::ReadTitle);
    if (Changed(&CVemoItem::m_strMessage))
        WriteText(ICAL_DESCRIPTION_PROPERTY, icalproperty_new_description,
                  CVemoProperties::MessageName, m_item.m_strMessage, CItemIcal::ReadMessage);
}

void CTodoWriter::WriteText(icalproperty_kind kind, icalproperty* (*make)(const char*),
                            const char* copyName, const QString& text,
                            QString (*read)(const QString&))
{
    RemoveAll(kind);
    RemoveX(copyName);
    if (icalproperty* property = CItemIcal::NewText(make, text))
        Add(property);
    if (read(text) != text)
        Add(CItemIcal::NewX(copyName, CVemoProperties::CopyOf(text).constData()));
}

void CTodoWriter::WritePriority()
{
    if (!Changed(&CVemoItem::m_nPriority))
        return;
    RemoveAll(ICAL_PRIORITY_PROPERTY);
    if (const int priority = CItemIcal::IcalPriority(m_item.m_nPriority); priority != 0)
        Add(icalproperty_new_priority(priority));
}

// A to-do must be due after it starts.
bool CTodoWriter::StartsAfter(qint32 doBy) const
{
    icalproperty* start = icalcomponent_get_first_property(m_todo, ICAL_DTSTART_PROPERTY);
    if (!start)
        return false;
    CItemIcal reader;
    const qint32 startsAt = reader.StoredTime(start, m_todo);
    return reader.IsOk() && startsAt > doBy;
}

// A Do By with a time of day goes in UTC, so that every zone sees the same moment.
void CTodoWriter::WriteDue()
{
    const qint32 doBy = m_item.m_reminder.m_timeDoBy;
    if (m_server && m_server->m_reminder.m_timeDoBy == doBy)
        return;
    RemoveAll(ICAL_DURATION_PROPERTY);
    if (StartsAfter(doBy))
        RemoveAll(ICAL_DTSTART_PROPERTY);
    Replace(ICAL_DUE_PROPERTY,
            icalproperty_new_due(IsLocalMidnight(doBy) ? CItemIcal::DueTime(doBy)
                                                       : CItemIcal::UtcTime(doBy)));
}

// The server's time of completion stays for as long as the item stays completed. A percentage
// left from before would contradict the new state.
void CTodoWriter::WriteCompleted()
{
    if (!Changed(&CVemoItem::m_bCompleted))
        return;
    RemoveAll(ICAL_COMPLETED_PROPERTY);
    RemoveAll(ICAL_PERCENTCOMPLETE_PROPERTY);
    if (m_item.m_bCompleted)
    {
        Replace(ICAL_STATUS_PROPERTY, icalproperty_new_status(ICAL_STATUS_COMPLETED));
        Add(icalproperty_new_completed(CItemIcal::UtcTime(m_now)));
        return;
    }
    Replace(ICAL_STATUS_PROPERTY, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
}

// An enabled reminder is the first alarm and the RRULE; switched off here, an item neither repeats
// nor reminds, so its repeat and lead go where calendars ignore them. A rule that says more than
// Vemo holds (an interval, a count) stays while its frequency does, and so does another client's
// rule on a to-do without an alarm.
void CTodoWriter::WriteReminder()
{
    const CReminderSpec& reminder = m_item.m_reminder;
    const bool unchanged =
        m_server && m_server->m_reminder.m_bEnabled == reminder.m_bEnabled &&
        m_server->m_reminder.m_nRepeat == reminder.m_nRepeat &&
        (reminder.m_bEnabled ? AlarmUnchanged()
                             : m_server->m_reminder.m_nLeadSeconds == reminder.m_nLeadSeconds);
    if (unchanged)
        return;
    RemoveX(CVemoProperties::LeadName);
    RemoveX(CItemIcal::KeptRepeatName);
    const bool switchedOff = !reminder.m_bEnabled && (!m_server || m_server->m_reminder.m_bEnabled);
    icalproperty* rule = icalcomponent_get_first_property(m_todo, ICAL_RRULE_PROPERTY);
    if (rule && (switchedOff || CItemIcal::RuleRepeat(rule) != reminder.m_nRepeat))
    {
        RemoveAll(ICAL_RRULE_PROPERTY);
        rule = nullptr;
    }
    if (!reminder.m_bEnabled)
    {
        WriteSwitchedOff(rule != nullptr);
        return;
    }
    if (icalproperty* repeat = rule ? nullptr : CItemIcal::NewRepeatRule(reminder.m_nRepeat))
        Add(repeat);
    WriteAlarm();
}

void CTodoWriter::WriteSwitchedOff(bool ruleKept)
{
    while (icalcomponent* alarm = icalcomponent_get_first_component(m_todo, ICAL_VALARM_COMPONENT))
    {
        icalcomponent_remove_component(m_todo, alarm);
        icalcomponent_free(alarm);
    }
    m_edits.RemoveAlarms();
    icalproperty* kept = ruleKept ? nullptr : CItemIcal::NewKeptRepeat(m_item.m_reminder.m_nRepeat);
    if (kept)
        Add(kept);
    if (m_item.m_reminder.m_nLeadSeconds != 0)
        Add(CItemIcal::NewX(CVemoProperties::LeadName,
                            QByteArray::number(m_item.m_reminder.m_nLeadSeconds).constData()));
}

// The reminder counts back from the Do By, so a moved Do By moves an alarm that another client
// related to the start or to a fixed time.
bool CTodoWriter::AlarmUnchanged() const
{
    const CReminderSpec& reminder = m_item.m_reminder;
    return m_server && m_server->m_reminder.m_bEnabled && reminder.m_bEnabled &&
           m_server->m_reminder.m_nLeadSeconds == reminder.m_nLeadSeconds &&
           m_server->m_reminder.m_timeDoBy == reminder.m_timeDoBy;
}

bool CTodoWriter::CountsBackFromDue(icalcomponent* alarm) const
{
    icalproperty* property = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!property)
        return false;
    const icaltriggertype trigger = icalproperty_get_trigger(property);
    icalparameter* related = icalproperty_get_first_parameter(property, ICAL_RELATED_PARAMETER);
    return icaltime_is_null_time(trigger.time) && related &&
           icalparameter_get_related(related) == ICAL_RELATED_END &&
           -CItemIcal::DurationSeconds(trigger.duration) == m_item.m_reminder.m_nLeadSeconds;
}

// Another client's first alarm keeps all but its trigger, and that too when it already counts
// the lead back from the due time.
void CTodoWriter::WriteAlarm()
{
    if (AlarmUnchanged())
        return;
    icalcomponent* alarm = icalcomponent_get_first_component(m_todo, ICAL_VALARM_COMPONENT);
    if (!alarm)
    {
        alarm = CItemIcal::NewAlarm(m_item);
        icalcomponent_add_component(m_todo, alarm);
        m_edits.AddAlarm(alarm);
        return;
    }
    if (CountsBackFromDue(alarm))
        return;
    while (icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY))
        Remove(alarm, trigger);
    icalproperty* trigger = CItemIcal::NewTrigger(m_item.m_reminder.m_nLeadSeconds);
    icalcomponent_add_property(alarm, trigger);
    m_edits.SetFirstTrigger(trigger);
}

void CTodoWriter::WriteSnooze()
{
    if (!Changed(&CVemoItem::m_timeSnooze))
        return;
    RemoveX(CVemoProperties::SnoozeName);
    if (m_item.m_timeSnooze != 0)
        Add(CItemIcal::NewX(CVemoProperties::SnoozeName,
                            CVemoProperties::SnoozeText(m_item.m_timeSnooze).constData()));
}

void CTodoWriter::WriteVemoProperties()
{
    const QList<QPair<const char*, QByteArray>> values = CVemoProperties::Values(m_item);
    const QList<QPair<const char*, QByteArray>> serverValues =
        m_server ? CVemoProperties::Values(*m_server) : QList<QPair<const char*, QByteArray>>();
    for (qsizetype i = 0; i < values.size(); ++i)
    {
        const auto& [name, value] = values[i];
        if (m_server && serverValues[i].second == value)
            continue;
        RemoveX(name);
        Add(CItemIcal::NewX(name, value.constData()));
    }
}
