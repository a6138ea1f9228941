#include "SnoozeDatabase.h"

#include <QDir>
#include <QFileInfo>

bool CSnoozeDatabase::Open(const QString& accountFolder)
{
    Close();
    m_strFolder = accountFolder;
    return true;
}

void CSnoozeDatabase::Close()
{
    m_pState.reset();
    m_strFolder.clear();
}

// No database is no snooze; one that cannot be read is a failure. An account opened anew has no
// undo history, so the records kept of to-dos deleted on the server go.
bool CSnoozeDatabase::LoadSnoozes(QVector<CSnooze>& snoozes)
{
    snoozes.clear();
    if (CSyncState* state = State(false))
        return state->ForgetDeletedRecords() && state->GetSnoozes(snoozes);
    return !QFileInfo::exists(QDir(m_strFolder).filePath(CSyncState::FileName));
}

bool CSnoozeDatabase::SaveSnooze(const CSnooze& snooze)
{
    CSyncState* state = State(true);
    return state && state->RecordSnooze(snooze);
}

bool CSnoozeDatabase::RemoveSnooze(const QString& group, quint32 key)
{
    CSyncState* state = State(false);
    return !state || state->RemoveSnooze(group, key);
}

bool CSnoozeDatabase::RenameGroup(const QString& oldName, const QString& newName)
{
    CSyncState* state = State(false);
    return !state || state->RenameGroup(oldName, newName);
}

bool CSnoozeDatabase::ItemMoved(const QString& from, quint32 key, const QString& to, quint32 toKey)
{
    CSyncState* state = State(false);
    return !state || state->MoveItem(from, key, to, toKey);
}

bool CSnoozeDatabase::GetRememberedKeys(QHash<QString, quint32>& keys)
{
    keys.clear();
    CSyncState* state = State(false);
    return state ? state->GetHighestKeys(keys)
                 : !QFileInfo::exists(QDir(m_strFolder).filePath(CSyncState::FileName));
}

// A database that failed to open is tried again next time: the folder may have been unreadable
// for a moment.
CSyncState* CSnoozeDatabase::State(bool make)
{
    if (m_strFolder.isEmpty())
        return nullptr;
    if (m_pState && m_pState->IsOpen())
        return m_pState.get();
    m_pState = std::make_unique<CSyncState>();
    const bool opened = make ? m_pState->Open(m_strFolder) : m_pState->OpenExisting(m_strFolder);
    if (!opened)
        m_pState.reset();
    return m_pState.get();
}
