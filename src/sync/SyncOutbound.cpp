/*
 * Plans what this side sends to the server for a group, and finds items moved from one group to
 * another. Plan pairs each of the state's records with the item holding its key, through StepFor,
 * and gives every item without a record a new UID to upload. FindMoves matches items that left one
 * group with unrecorded items of equal hash in another, returning both the move to make on the
 * server and the record rewritten for its new place. Both return false when the state cannot give
 * a group's records.
 */
#include "SyncOutbound.h"

#include "ItemHash.h"
#include "model/VemoAccount.h"

#include <QHash>
#include <QSet>
#include <QUuid>

namespace
{
QSet<quint32> RecordedKeys(const QVector<CSyncItemRecord>& records)
{
    QSet<quint32> keys;
    for (const CSyncItemRecord& record : records)
        keys.insert(record.m_dwKey);
    return keys;
}
} // namespace

QHash<quint32, const CVemoItem*> CSyncOutbound::ItemsByKey(const CVemoGroup& group)
{
    QHash<quint32, const CVemoItem*> items;
    for (const CVemoItem& item : group.GetItems())
        items.insert(item.m_dwKey, &item);
    return items;
}

QString CSyncOutbound::NewUid()
{
    // Random UUID text in lowercase without braces; it also names the to-do's file through HrefOf.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

bool CSyncOutbound::Plan(const CVemoGroup& group, const CSyncState& state,
                         QVector<COutboundStep>& steps)
{
    QVector<CSyncItemRecord> records;
    if (!state.GetGroupItems(group.GetName(), records))
        return false;
    const QHash<quint32, const CVemoItem*> items = ItemsByKey(group);
    for (const CSyncItemRecord& record : records)
    {
        COutboundStep step;
        // A record whose key no item holds gets a null pointer from value(), which StepFor turns
        // into a delete.
        if (StepFor(items.value(record.m_dwKey), record, step))
            steps.append(step);
    }
    const QSet<quint32> recorded = RecordedKeys(records);
    for (const CVemoItem& item : group.GetItems())
    {
        // Each unrecorded item gets a fresh UID and no href, ETag or text, so it goes up as a new
        // to-do.
        if (!recorded.contains(item.m_dwKey))
            steps.append(
                {COutboundStep::Put,
                 {group.GetName(), item.m_dwKey, NewUid(), {}, {}, {}, CItemHash::Of(item)}});
    }
    return true;
}

// A record whose to-do was never seen taken may still have landed, so its delete names where
// it would be, with no ETag to match.
bool CSyncOutbound::StepFor(const CVemoItem* item, const CSyncItemRecord& record,
                            COutboundStep& step)
{
    // For example, with an href set, an item hashing to the recorded hash needs no step, while any
    // edit to it makes a Put.
    if (!item)
        step = {COutboundStep::Delete, record};
    else if (record.m_strHref.isEmpty() || CItemHash::Of(*item) != record.m_hash)
        step = {COutboundStep::Put, record};
    else
        return false;
    return true;
}

bool CSyncOutbound::FindMoves(const CVemoAccount& account, const CSyncState& state,
                              QVector<CSyncPendingMove>& moves, QVector<CSyncItemRecord>& moved)
{
    QMultiHash<QByteArray, CSyncItemRecord> gone;
    QHash<QString, QSet<quint32>> recorded;
    for (const CVemoGroup& group : account.GetGroups())
    {
        QVector<CSyncItemRecord> records;
        if (!state.GetGroupItems(group.GetName(), records))
            return false;
        recorded.insert(group.GetName(), RecordedKeys(records));
        const QHash<quint32, const CVemoItem*> items = ItemsByKey(group);
        for (const CSyncItemRecord& record : records)
        {
            // Only records the server has taken can be moved there; one with no href is left to
            // Plan.
            if (!items.contains(record.m_dwKey) && !record.m_strHref.isEmpty())
                gone.insert(record.m_hash, record);
        }
    }
    for (const CVemoGroup& group : account.GetGroups())
    {
        for (const CVemoItem& item : group.GetItems())
        {
            // An item already recorded in its own group is not a move.
            if (gone.isEmpty() || recorded[group.GetName()].contains(item.m_dwKey))
                continue;
            const auto found = gone.find(CItemHash::Of(item));
            // Only one record with that hash is looked at; if it belongs to this same group, the
            // item is not taken as a move.
            if (found == gone.end() || found->m_strGroup == group.GetName())
                continue;
            // For example, key 7 deleted from "Work" with hash H and an unrecorded key 12 in
            // "Home" with hash H make a move to "Home", recorded under key 12.
            CSyncItemRecord record = *found;
            gone.erase(found);
            moves.append({record.m_strUid, record.m_strHref, record.m_strEtag, group.GetName()});
            record.m_strGroup = group.GetName();
            record.m_dwKey = item.m_dwKey;
            // Cleared so Plan puts the to-do again in its new collection, while the pending move
            // keeps its old href and ETag.
            record.m_strHref.clear();
            record.m_strEtag.clear();
            moved.append(record);
        }
    }
    return true;
}
