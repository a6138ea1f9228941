#include "UndoStep.h"

#include "GroupName.h"
#include "VemoAccount.h"
#include "VemoGroup.h"

#include <algorithm>
#include <limits>

namespace
{
// Only the fields the step changed go back, so what the sync or a reminder changed in the others
// since stays. Every stored field but the key is named here.
template <auto... Fields>
void TakeFields(CVemoItem& current, const CVemoItem& from, const CVemoItem& to)
{
    ((from.*Fields != to.*Fields ? void(current.*Fields = to.*Fields) : void()), ...);
}

void TakeChanges(CVemoItem& current, const CVemoItem& from, const CVemoItem& to)
{
    TakeFields<&CVemoItem::m_timeCreated, &CVemoItem::m_nPriority, &CVemoItem::m_strMessage,
               &CVemoItem::m_strTitle, &CVemoItem::m_bQuickListed, &CVemoItem::m_bHasSticky,
               &CVemoItem::m_rectSticky, &CVemoItem::m_crStickyBack, &CVemoItem::m_crStickyText,
               &CVemoItem::m_lfStickyFont, &CVemoItem::m_bCompleted, &CVemoItem::m_reminder>(
        current, from, to);
}
} // namespace

CUndoStep::CUndoStep(const QString& what)
    : m_strWhat(what)
{
}

void CUndoStep::ItemChanging(const QString& group, quint32 key, const CVemoItem* before, int index)
{
    const QPair<QString, quint32> touch(group, key);
    if (m_touched.contains(touch))
        return;
    m_touched.insert(touch, int(m_items.size()));
    CItemChange change{group, key, index, std::nullopt, std::nullopt};
    if (before)
        change.m_before = *before;
    m_items.append(std::move(change));
}

// As if they went one by one from the front: put back in the reverse order, each at the front,
// they stand in their old order again.
void CUndoStep::AllItemsRemoving(const CVemoGroup& group)
{
    for (const CVemoItem& item : group.GetItems())
        ItemChanging(group.GetName(), item.m_dwKey, &item, 0);
}

void CUndoStep::GroupAdded(const CVemoGroup& group, int index)
{
    m_groups.append({QString(), group.GetName(), group.GetLastKey(), index});
    const QVector<CVemoItem>& items = group.GetItems();
    for (int i = 0; i < items.size(); ++i)
        ItemChanging(group.GetName(), items[i].m_dwKey, nullptr, i);
}

void CUndoStep::GroupRenamed(const QString& oldName, const QString& newName)
{
    m_groups.append({oldName, newName, 0, 0});
}

void CUndoStep::GroupRemoving(const CVemoGroup& group, int index)
{
    m_groups.append({group.GetName(), QString(), group.GetLastKey(), index});
    const QVector<CVemoItem>& items = group.GetItems();
    for (int i = 0; i < items.size(); ++i)
        ItemChanging(group.GetName(), items[i].m_dwKey, &items[i], i);
}

void CUndoStep::ItemMoved(const QString& from, quint32 key, const QString& to, quint32 movedKey)
{
    m_moves.append(CMove{{from, key}, {to, movedKey}});
}

void CUndoStep::FollowMove(const QString& from, quint32 key, const QString& to, quint32 movedKey)
{
    MovePlaces(from, key, to, movedKey);
    for (CItemChange& change : m_items)
    {
        if (change.m_dwKey == key && SameGroupName(change.m_strGroup, from))
        {
            change.m_strGroup = to;
            SetKey(change, movedKey);
        }
    }
}

void CUndoStep::FollowRename(const QString& oldName, const QString& newName)
{
    for (CItemChange& change : m_items)
    {
        if (SameGroupName(change.m_strGroup, oldName))
            change.m_strGroup = newName;
    }
    for (CMove& move : m_moves)
    {
        for (CPlace* place : {&move.m_from, &move.m_to})
        {
            if (SameGroupName(place->m_strGroup, oldName))
                place->m_strGroup = newName;
        }
    }
    for (CGroupChange& change : m_groups)
    {
        for (QString* name : {&change.m_strBefore, &change.m_strAfter})
        {
            if (!name->isEmpty() && SameGroupName(*name, oldName))
                *name = newName;
        }
    }
}

void CUndoStep::MovePlaces(const QString& group, quint32 key, const QString& newGroup,
                           quint32 newKey)
{
    for (CMove& move : m_moves)
    {
        for (CPlace* place : {&move.m_from, &move.m_to})
        {
            if (place->m_dwKey == key && SameGroupName(place->m_strGroup, group))
                *place = {newGroup, newKey};
        }
    }
}

// The store keeps the item's to-do with it as it goes back or forth, as the move did.
void CUndoStep::TellMoves(CVemoAccount& account, bool undo) const
{
    for (const CMove& move : m_moves)
    {
        const CPlace& from = undo ? move.m_to : move.m_from;
        const CPlace& to = undo ? move.m_from : move.m_to;
        account.TellItemMoved(from.m_strGroup, from.m_dwKey, to.m_strGroup, to.m_dwKey);
    }
}

void CUndoStep::Rekey(CItemChange& change, quint32 key)
{
    MovePlaces(change.m_strGroup, change.m_dwKey, change.m_strGroup, key);
    SetKey(change, key);
}

void CUndoStep::SetKey(CItemChange& change, quint32 key)
{
    change.m_dwKey = key;
    for (std::optional<CVemoItem>* side : {&change.m_before, &change.m_after})
    {
        if (*side)
            (*side)->m_dwKey = key;
    }
}

bool CUndoStep::Finish(const CVemoAccount& account)
{
    m_touched.clear();
    for (CItemChange& change : m_items)
    {
        CVemoItem item(Qt::Uninitialized);
        if (account.GetItemCopy(change.m_strGroup, change.m_dwKey, item))
            change.m_after = item;
    }
    m_items.removeIf([](const CItemChange& change) { return change.m_before == change.m_after; });
    return !m_items.isEmpty() || !m_groups.isEmpty();
}

// Groups that come back come whole, with their items; the items of groups that go, go with them.
void CUndoStep::Apply(CVemoAccount& account, bool undo)
{
    for (const CGroupChange& change : std::as_const(m_groups))
    {
        const QString& from = undo ? change.m_strAfter : change.m_strBefore;
        const QString& to = undo ? change.m_strBefore : change.m_strAfter;
        if (from.isEmpty())
            BringGroupBack(account, change, undo);
        else if (!to.isEmpty() && account.IsGroupNameFree(to, from))
            account.RenameGroup(from, to);
    }
    const qsizetype count = m_items.size();
    for (qsizetype i = 0; i < count; ++i)
    {
        CItemChange& change = m_items[undo ? count - 1 - i : i];
        if (!GoesWithGroup(change, undo))
            BringItemBack(account, change, undo);
    }
    for (const CGroupChange& change : std::as_const(m_groups))
    {
        if ((undo ? change.m_strBefore : change.m_strAfter).isEmpty())
            account.RemoveGroup(undo ? change.m_strAfter : change.m_strBefore);
    }
    TellMoves(account, undo);
}

void CUndoStep::BringGroupBack(CVemoAccount& account, const CGroupChange& change, bool undo)
{
    const QString& name = undo ? change.m_strBefore : change.m_strAfter;
    CVemoGroup group;
    group.SetName(name);
    group.KeepKeysAbove(change.m_dwLastKey);
    for (const CItemChange& item : std::as_const(m_items))
    {
        const std::optional<CVemoItem>& to = undo ? item.m_before : item.m_after;
        if (to && SameGroupName(item.m_strGroup, name))
            group.RestoreItem(*to, std::numeric_limits<int>::max());
    }
    account.RestoreGroup(group, change.m_nIndex);
}

// A group added or removed as a whole has its items handled with it.
bool CUndoStep::GoesWithGroup(const CItemChange& change, bool undo) const
{
    return std::ranges::any_of(
        m_groups,
        [&](const CGroupChange& group)
        {
            const QString& from = undo ? group.m_strAfter : group.m_strBefore;
            const QString& to = undo ? group.m_strBefore : group.m_strAfter;
            if (!from.isEmpty() && !to.isEmpty())
                return false;
            return SameGroupName(change.m_strGroup, from.isEmpty() ? to : from);
        });
}

// An item the sync has removed since comes back as the step knew it; a key taken meanwhile
// gives it a new one, which the step keeps for the next time.
void CUndoStep::BringItemBack(CVemoAccount& account, CItemChange& change, bool undo)
{
    const std::optional<CVemoItem>& from = undo ? change.m_after : change.m_before;
    const std::optional<CVemoItem>& to = undo ? change.m_before : change.m_after;
    CVemoItem current(Qt::Uninitialized);
    const bool present = account.GetItemCopy(change.m_strGroup, change.m_dwKey, current);
    if (!to)
    {
        if (present)
            account.RemoveItem(change.m_strGroup, change.m_dwKey);
        return;
    }
    if (present && from)
    {
        TakeChanges(current, *from, *to);
        account.UpdateItem(change.m_strGroup, change.m_dwKey, current);
        return;
    }
    // Keys are not handed out again, so an item at the key is this one, which the sync brought
    // back with what was changed elsewhere.
    if (present)
        return;
    const quint32 key = account.RestoreItem(change.m_strGroup, *to, change.m_nIndex);
    if (key != 0)
        Rekey(change, key);
}
