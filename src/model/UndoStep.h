#pragma once

#include "VemoItem.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

class CVemoAccount;
class CVemoGroup;

// One change the user made, as Undo and Redo need it: the items it touched as they were before
// and after, and the groups it added, renamed or removed. Taking it back or making it again goes
// through the account's operations, so the tree, notes, quick list and reminders follow.
class CUndoStep
{
public:
    explicit CUndoStep(const QString& what);

    // What the menu names: "Delete Item", "Rename Group" ...
    const QString& GetWhat() const { return m_strWhat; }

    // Only the first call for an item counts: the step keeps the item as it found it. Null for
    // an item the step adds. Groups are named as stored.
    void ItemChanging(const QString& group, quint32 key, const CVemoItem* before, int index);
    // The items of a group about to lose them all.
    void AllItemsRemoving(const CVemoGroup& group);
    void GroupAdded(const CVemoGroup& group, int index);
    void GroupRenamed(const QString& oldName, const QString& newName);
    void GroupRemoving(const CVemoGroup& group, int index);

    // The user moved an item, which the account's store is told of again when the move is
    // undone or redone.
    void ItemMoved(const QString& from, quint32 key, const QString& to, quint32 movedKey);
    // Something other than the user (the sync) moved an item or renamed a group: the step names
    // them where they are now.
    void FollowMove(const QString& from, quint32 key, const QString& to, quint32 movedKey);
    void FollowRename(const QString& oldName, const QString& newName);

    // Takes the items as the change left them; false when it changed nothing.
    bool Finish(const CVemoAccount& account);
    void Undo(CVemoAccount& account) { Apply(account, true); }
    void Redo(CVemoAccount& account) { Apply(account, false); }

private:
    struct CItemChange
    {
        QString m_strGroup;
        quint32 m_dwKey = 0;
        // Where the item stood in its group when it went, so it comes back there.
        int m_nIndex = 0;
        std::optional<CVemoItem> m_before;
        std::optional<CVemoItem> m_after;
    };
    // An empty name: no such group on that side.
    struct CGroupChange
    {
        QString m_strBefore;
        QString m_strAfter;
        quint32 m_dwLastKey = 0;
        int m_nIndex = 0;
    };

    struct CPlace
    {
        QString m_strGroup;
        quint32 m_dwKey = 0;
    };
    struct CMove
    {
        CPlace m_from;
        CPlace m_to;
    };

    // The item came back under another key: the change and the moves name that key.
    void Rekey(CItemChange& change, quint32 key);
    static void SetKey(CItemChange& change, quint32 key);
    // Every move that names the old place names the new one.
    void MovePlaces(const QString& group, quint32 key, const QString& newGroup, quint32 newKey);
    void TellMoves(CVemoAccount& account, bool undo) const;
    void Apply(CVemoAccount& account, bool undo);
    void BringGroupBack(CVemoAccount& account, const CGroupChange& change, bool undo);
    void BringItemBack(CVemoAccount& account, CItemChange& change, bool undo);
    bool GoesWithGroup(const CItemChange& change, bool undo) const;

    QString m_strWhat;
    QVector<CItemChange> m_items;
    // Where each (group, key) stands in m_items, so a group of thousands is recorded in one pass.
    QHash<QPair<QString, quint32>, int> m_touched;
    QVector<CGroupChange> m_groups;
    QVector<CMove> m_moves;
};
