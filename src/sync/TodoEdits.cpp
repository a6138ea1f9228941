/*
 * Records an update's edits as text and replays them over the server's calendar text in one pass.
 * Apply feeds each line to a CWalk, which tracks the depth and whether the line lies in the chosen
 * to-do or its first alarm. It then writes whatever Insertions puts before that line, and the line
 * itself unless Dropped takes it out. Lines outside the chosen to-do are copied as read, each
 * ended with CRLF.
 */
#include "TodoEdits.h"

#include "IcalCalendar.h"
#include "IcalLines.h"

void CTodoEdits::Add(icalproperty* property)
{
    // Added properties pile up in call order and are all written at one spot.
    m_added += CIcalCalendar::Text(property);
}

void CTodoEdits::SetFirstTrigger(icalproperty* trigger)
{
    m_trigger = CIcalCalendar::Text(trigger);
}

void CTodoEdits::AddAlarm(icalcomponent* alarm)
{
    // A later call replaces the earlier alarm, so at most one new alarm is written, just before
    // END:VTODO.
    m_alarm = CIcalCalendar::Text(alarm);
}

void CTodoEdits::CWalk::Enter(const CIcalLines& line)
{
    m_name = line.Name();
    m_bBegins = m_name == "BEGIN";
    m_bEnds = m_name == "END";
    if (!m_bBegins)
        return;
    ++m_nDepth;
    // libical takes a component by the start of its name.
    const icalcomponent_kind kind = icalcomponent_string_to_kind(line.Value().constData());
    if (kind == ICAL_VTODO_COMPONENT && m_nDepth == 2)
        m_bInTodo = m_nTodos++ == m_nTodoIndex;
    if (ChildLevel())
        m_bInAlarm = kind == ICAL_VALARM_COMPONENT;
}

void CTodoEdits::CWalk::Leave()
{
    if (m_bEnds && ChildLevel() && m_bInAlarm)
    {
        m_bInAlarm = false;
        ++m_nAlarms;
    }
    if (m_bEnds && TodoLevel())
        m_bInTodo = false;
    // Depth drops only after the END line has been handled. So END:VTODO is still seen at depth 2
    // and END:VALARM at depth 3, which is where Insertions and Dropped test for them.
    m_nDepth -= m_bEnds ? 1 : 0;
}

// A to-do's properties come before its alarms, so new ones go before its first component; the new
// trigger takes the place of the old one, or goes last when there was none.
QByteArray CTodoEdits::Insertions(CWalk& walk) const
{
    QByteArray inserted;
    if (((walk.m_bBegins && walk.ChildLevel()) || (walk.m_bEnds && walk.TodoLevel())) &&
        !walk.m_bPropertiesAdded)
    {
        inserted += m_added;
        walk.m_bPropertiesAdded = true;
    }
    if (NewTrigger(walk) && !walk.m_bTriggerWritten && (walk.m_name == "TRIGGER" || walk.m_bEnds))
    {
        inserted += m_trigger;
        walk.m_bTriggerWritten = true;
    }
    if (walk.m_bEnds && walk.TodoLevel())
        inserted += m_alarm;
    return inserted;
}

bool CTodoEdits::NewTrigger(const CWalk& walk) const
{
    return walk.ChildLevel() && walk.InFirstAlarm() && !m_trigger.isEmpty();
}

bool CTodoEdits::Dropped(const CWalk& walk) const
{
    // With alarms removed, BEGIN:VALARM and END:VALARM are dropped too, since m_bInAlarm is
    // already set on the first and still set on the second.
    return (walk.TodoLevel() && !walk.m_bBegins && !walk.m_bEnds &&
            m_removed.contains(walk.m_name)) ||
           (walk.m_bInAlarm && walk.m_nDepth >= 3 && m_bAlarmsRemoved) ||
           (NewTrigger(walk) && walk.m_name == "TRIGGER");
}

QByteArray CTodoEdits::Apply(const QByteArray& text, int todoIndex) const
{
    QByteArray edited;
    CWalk walk;
    walk.m_nTodoIndex = todoIndex;
    CIcalLines lines(text);
    while (lines.Next())
    {
        walk.Enter(lines);
        edited += Insertions(walk);
        if (!Dropped(walk))
            edited += lines.Raw() + "\r\n";
        walk.Leave();
    }
    return edited;
}
