#pragma once

#include "UndoStep.h"

#include <QString>

#include <optional>
#include <vector>

class CVemoAccount;

// The user's changes to the open account, oldest first, for Undo and Redo. A change made of
// others (a move is an add and a delete) is one step. It keeps the last MaxSteps; a new change
// after an undo drops what could have been redone.
class CUndoHistory
{
public:
    static constexpr int MaxSteps = 100;

    // Opens a step, or joins the one already open, which then names the whole.
    void Begin(const QString& what);
    // Closes the step the first Begin opened, keeping it when it changed anything.
    void End(const CVemoAccount& account);
    // The open step, which records the changes; null while none is open or an undo runs.
    CUndoStep* Recording();

    bool CanUndo() const { return m_nDone > 0; }
    bool CanRedo() const { return m_nDone < int(m_steps.size()); }
    // What the next Undo or Redo would take back or make again; empty when nothing.
    QString UndoText() const;
    QString RedoText() const;
    void Undo(CVemoAccount& account);
    void Redo(CVemoAccount& account);
    void Clear();
    // What the sync moves or renames, every step, done or undone, names where it is now.
    void FollowMove(const QString& from, quint32 key, const QString& to, quint32 movedKey);
    void FollowRename(const QString& oldName, const QString& newName);

private:
    std::vector<CUndoStep> m_steps;
    // The steps below it are done, the rest undone.
    int m_nDone = 0;
    std::optional<CUndoStep> m_open;
    int m_nDepth = 0;
    bool m_bApplying = false;
};
