#pragma once

#include "TodoEdits.h"
#include "model/VemoItem.h"

#include <QString>

#include <libical/ical.h>

#include <functional>

// Rewrites a to-do's own properties where the item differs from what the server's text of it
// says, or writes all of them into a new to-do, and keeps what it changed for the server's text.
class CTodoWriter
{
public:
    // server is the item as the server's text reads, null for a new to-do.
    CTodoWriter(icalcomponent* todo, const CVemoItem& item, const CVemoItem* server, qint32 now);

    void Write(const QString& uid);
    const CTodoEdits& Edits() const { return m_edits; }

private:
    void RemoveAll(icalproperty_kind kind);
    void RemoveX(const char* name);
    void Add(icalproperty* property);
    void Replace(icalproperty_kind kind, icalproperty* property);

    template <typename Field>
    bool Changed(Field field) const
    {
        return !m_server || std::invoke(field, *m_server) != std::invoke(field, m_item);
    }

    void WriteCreated();
    void WriteTexts();
    void WriteText(icalproperty_kind kind, icalproperty* (*make)(const char*), const char* copyName,
                   const QString& text, QString (*read)(const QString&));
    void WritePriority();
    bool StartsAfter(qint32 doBy) const;
    void WriteDue();
    void WriteCompleted();
    void WriteReminder();
    // ruleKept: the to-do keeps another client's RRULE, which says the repeat already.
    void WriteSwitchedOff(bool ruleKept);
    bool AlarmUnchanged() const;
    bool CountsBackFromDue(icalcomponent* alarm) const;
    void WriteAlarm();
    void WriteVemoProperties();
    void WriteSnooze();

    icalcomponent* m_todo;
    CTodoEdits m_edits;
    const CVemoItem& m_item;
    const CVemoItem* m_server;
    qint32 m_now;
};
