#pragma once

#include "SyncState.h"
#include "model/SnoozeStore.h"

#include <QString>

#include <memory>

// Keeps the open account's snoozes and sync bindings in its own database, the sync state. An
// account that has neither synced nor snoozed gets no database file until its first snooze, and
// opening one costs nothing until it is read or written.
class CSnoozeDatabase : public ISnoozeStore
{
public:
    bool Open(const QString& accountFolder) override;
    void Close() override;
    bool LoadSnoozes(QVector<CSnooze>& snoozes) override;
    bool SaveSnooze(const CSnooze& snooze) override;
    bool RemoveSnooze(const QString& group, quint32 key) override;
    bool RenameGroup(const QString& oldName, const QString& newName) override;
    bool ItemMoved(const QString& from, quint32 key, const QString& to, quint32 toKey) override;
    bool GetRememberedKeys(QHash<QString, quint32>& keys) override;

private:
    // Null when there is no database yet and make is false, or it cannot be read.
    CSyncState* State(bool make);

    QString m_strFolder;
    std::unique_ptr<CSyncState> m_pState;
};
