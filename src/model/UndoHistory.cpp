/*
 * Keeps the account's undo steps in a vector whose first m_nDone entries are done. Begin and End
 * bracket a user change, counting depth so that only the outermost pair opens and closes a step.
 * Undo and Redo run with m_bApplying set, so the account operations they call neither open nor
 * record another step.
 */
#include "UndoHistory.h"

void CUndoHistory::Begin(const QString& what)
{
    if (m_bApplying)
        return;
    if (m_nDepth++ == 0)
        m_open.emplace(what);
}

void CUndoHistory::End(const CVemoAccount& account)
{
    // While applying, the depth is left alone, since Begin did not count either.
    if (m_bApplying || --m_nDepth > 0)
        return;
    CUndoStep step = std::move(*m_open);
    m_open.reset();
    if (!step.Finish(account))
        return;
    // Every undone step after m_nDone goes before the new one is added. With 100 kept, the 101st
    // push erases the oldest, which leaves m_nDone at 100.
    m_steps.erase(m_steps.begin() + m_nDone, m_steps.end());
    m_steps.push_back(std::move(step));
    if (m_steps.size() > std::size_t(MaxSteps))
        m_steps.erase(m_steps.begin());
    m_nDone = int(m_steps.size());
}

CUndoStep* CUndoHistory::Recording()
{
    return m_open && !m_bApplying ? &*m_open : nullptr;
}

QString CUndoHistory::UndoText() const
{
    return CanUndo() ? m_steps[std::size_t(m_nDone - 1)].GetWhat() : QString();
}

QString CUndoHistory::RedoText() const
{
    return CanRedo() ? m_steps[std::size_t(m_nDone)].GetWhat() : QString();
}

// The account's operations that take a step back would record it as a new one.
void CUndoHistory::Undo(CVemoAccount& account)
{
    if (!CanUndo() || m_open)
        return;
    m_bApplying = true;
    m_steps[std::size_t(--m_nDone)].Undo(account);
    m_bApplying = false;
}

void CUndoHistory::Redo(CVemoAccount& account)
{
    if (!CanRedo() || m_open)
        return;
    m_bApplying = true;
    m_steps[std::size_t(m_nDone++)].Redo(account);
    m_bApplying = false;
}

void CUndoHistory::Clear()
{
    m_steps.clear();
    m_nDone = 0;
}

void CUndoHistory::FollowMove(const QString& from, quint32 key, const QString& to, quint32 movedKey)
{
    for (CUndoStep& step : m_steps)
        step.FollowMove(from, key, to, movedKey);
}

void CUndoHistory::FollowRename(const QString& oldName, const QString& newName)
{
    for (CUndoStep& step : m_steps)
        step.FollowRename(oldName, newName);
}
