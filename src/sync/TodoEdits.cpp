#include "TodoEdits.h"

#include "IcalCalendar.h"
#include "IcalLines.h"

namespace
{
QByteArray PropertyText(icalproperty* property)
{
    char* text = icalproperty_as_ical_string_r(property);
    const QByteArray ical(text);
    icalmemory_free_buffer(text);
    return ical;
}

// Where the walk through the text is: the open components, and within the to-do being edited,
// which of its alarms it is in.
struct CTodoWalk
{
    int m_nDepth = 0;
    int m_nTodos = 0;
    bool m_bInTodo = false;
    int m_nAlarms = 0;
    bool m_bInAlarm = false;
    bool m_bPropertiesAdded = false;
    bool m_bTriggerWritten = false;
};
} // namespace

void CTodoEdits::Add(icalproperty* property)
{
    m_added += PropertyText(property);
}

void CTodoEdits::SetFirstTrigger(icalproperty* trigger)
{
    m_trigger = PropertyText(trigger);
}

void CTodoEdits::AddAlarm(icalcomponent* alarm)
{
    m_alarm = CIcalCalendar::Text(alarm);
}

// A to-do's properties come before its alarms, so new ones go before its first component.
QByteArray CTodoEdits::Apply(const QByteArray& text, int todoIndex) const
{
    QByteArray edited;
    CTodoWalk walk;
    CIcalLines lines(text);
    while (lines.Next())
    {
        const QByteArray name = lines.Name();
        const bool begins = name == "BEGIN";
        const bool ends = name == "END";
        walk.m_nDepth += begins ? 1 : 0;
        const icalcomponent_kind kind =
            begins ? icalcomponent_string_to_kind(lines.Value().constData()) : ICAL_NO_COMPONENT;
        if (kind == ICAL_VTODO_COMPONENT && walk.m_nDepth == 2)
            walk.m_bInTodo = walk.m_nTodos++ == todoIndex;
        const bool todoLevel = walk.m_bInTodo && walk.m_nDepth == 2;
        const bool childLevel = walk.m_bInTodo && walk.m_nDepth == 3;
        if (((begins && childLevel) || (ends && todoLevel)) && !walk.m_bPropertiesAdded)
        {
            edited += m_added;
            walk.m_bPropertiesAdded = true;
        }
        if (begins && childLevel)
            walk.m_bInAlarm = kind == ICAL_VALARM_COMPONENT;
        const bool inFirstAlarm = walk.m_bInAlarm && walk.m_nAlarms == 0;
        const bool newTrigger = childLevel && inFirstAlarm && !m_trigger.isEmpty();
        // The new trigger takes the place of the old one, or goes last when there was none.
        if (newTrigger && !walk.m_bTriggerWritten && (name == "TRIGGER" || ends))
        {
            edited += m_trigger;
            walk.m_bTriggerWritten = true;
        }
        if (ends && todoLevel)
            edited += m_alarm;
        const bool dropped = (todoLevel && !begins && !ends && m_removed.contains(name)) ||
                             (walk.m_bInAlarm && walk.m_nDepth >= 3 && m_bAlarmsRemoved) ||
                             (newTrigger && name == "TRIGGER");
        if (!dropped)
            edited += lines.Raw() + "\r\n";
        if (ends && childLevel && walk.m_bInAlarm)
        {
            walk.m_bInAlarm = false;
            ++walk.m_nAlarms;
        }
        if (ends && todoLevel)
            walk.m_bInTodo = false;
        walk.m_nDepth -= ends ? 1 : 0;
    }
    return edited;
}
