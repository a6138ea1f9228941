#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QSet>

#include <libical/ical.h>

class CIcalLines;

// What an update changes in a to-do, made to the server's own text line by line, so that every
// line it leaves alone stays as the other client wrote it. libical would rewrite some of them on
// the way through (it splits CATEGORIES:a,b in two, for one).
class CTodoEdits
{
public:
    // Takes out the to-do's own properties of that name.
    void Remove(const QByteArray& name) { m_removed.insert(name.toUpper()); }
    void Add(icalproperty* property);
    void RemoveAlarms() { m_bAlarmsRemoved = true; }
    // Gives the first alarm this trigger in place of its own.
    void SetFirstTrigger(icalproperty* trigger);
    void AddAlarm(icalcomponent* alarm);

    // The text with the edits made to its to-do number todoIndex (from 0) of those directly in
    // the calendar.
    QByteArray Apply(const QByteArray& text, int todoIndex) const;

private:
    // Where the walk through the text is: the open components, and within the to-do being edited,
    // which of its alarms it is in.
    struct CWalk
    {
        void Enter(const CIcalLines& line);
        void Leave();
        bool TodoLevel() const { return m_bInTodo && m_nDepth == 2; }
        bool ChildLevel() const { return m_bInTodo && m_nDepth == 3; }
        bool InFirstAlarm() const { return m_bInAlarm && m_nAlarms == 0; }

        int m_nTodoIndex = 0;
        QByteArray m_name;
        bool m_bBegins = false;
        bool m_bEnds = false;
        int m_nDepth = 0;
        int m_nTodos = 0;
        bool m_bInTodo = false;
        int m_nAlarms = 0;
        bool m_bInAlarm = false;
        bool m_bPropertiesAdded = false;
        bool m_bTriggerWritten = false;
    };

    // What goes into the text before the line the walk is at.
    QByteArray Insertions(CWalk& walk) const;
    bool NewTrigger(const CWalk& walk) const;
    bool Dropped(const CWalk& walk) const;

    QSet<QByteArray> m_removed;
    QByteArray m_added;
    bool m_bAlarmsRemoved = false;
    QByteArray m_trigger;
    QByteArray m_alarm;
};
