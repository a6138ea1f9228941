#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QSet>

#include <libical/ical.h>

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
    QSet<QByteArray> m_removed;
    QByteArray m_added;
    bool m_bAlarmsRemoved = false;
    QByteArray m_trigger;
    QByteArray m_alarm;
};
