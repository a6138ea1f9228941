#pragma once

#include "ReminderSpec.h"

#include <QString>
#include <QVector>

// A reminder put off until a later time: it rings then as the occurrence that was put off asked.
struct CSnooze
{
    QString m_strGroup;
    quint32 m_dwKey = 0;
    CReminderSpec m_firedSpec;
    qint64 m_timeUntil = 0;

    friend bool operator==(const CSnooze&, const CSnooze&) = default;
};

// Where the open account keeps its snoozes, which its files cannot hold. The account opens it
// with the account's lock held and closes it before letting the lock go.
class ISnoozeStore
{
public:
    virtual ~ISnoozeStore() = default;

    // False when the folder's store cannot be read; an account without one has no snoozes.
    virtual bool Open(const QString& accountFolder) = 0;
    virtual void Close() = 0;
    virtual bool LoadSnoozes(QVector<CSnooze>& snoozes) = 0;
    // Replaces the item's earlier snooze.
    virtual bool SaveSnooze(const CSnooze& snooze) = 0;
    virtual bool RemoveSnooze(const QString& group, quint32 key) = 0;
    virtual bool RenameGroup(const QString& oldName, const QString& newName) = 0;
};
