#pragma once

#include "ReminderSpec.h"

#include <QHash>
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

// Where the open account keeps what its files cannot hold: its snoozes, and what binds its items
// and groups to their to-dos on a server, which follows each rename and move the moment it is
// made. The account opens it with the account's lock held and closes it before letting the lock go.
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
    virtual bool ItemMoved(const QString& from, quint32 key, const QString& to, quint32 toKey) = 0;
    // The highest key the store remembers for each group, so none is handed out again while it
    // names an item that is gone here but not yet on the server.
    virtual bool GetRememberedKeys(QHash<QString, quint32>& keys) = 0;
};
