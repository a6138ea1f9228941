/*
 * Turns the to-dos the server changed or removed for one group into a list of changes, each judged
 * against the state's record of the last sync and the item the group holds now. The constructor
 * indexes records by the href their to-do has or will have, items by key, and unrecorded items by
 * title. ChangedOne and Removed decide through these indexes and pass every decision to Add, while
 * Bring first tries to pair a server to-do with an unrecorded item. Read runs apart from any
 * group, and Changed is then given its results. ItemHere hands out pointers into the group's item
 * vector, so the group must stay unchanged while this object is used.
 */
#include "SyncInbound.h"

#include "CalDavClient.h"
#include "ItemHash.h"
#include "ItemTodo.h"
#include "SyncMerge.h"
#include "model/VemoGroup.h"

#include <QSet>

const QString CSyncInbound::ConflictSuffix = QStringLiteral(" (changed elsewhere)");

CSyncInbound::CSyncInbound(const CVemoGroup& group, const QVector<CSyncItemRecord>& records,
                           const QString& collectionHref)
    : m_group(group)
    , m_strCollectionHref(collectionHref)
{
    // Items whose key no record holds are the ones Bring may pair a server to-do with.
    QSet<quint32> recorded;
    for (const CSyncItemRecord& record : records)
    {
        // A record whose upload was never answered has no href, so it is filed under the href it
        // will get; a fetched member at that href then finds it.
        m_records.insert(HrefOf(record, collectionHref), record);
        recorded.insert(record.m_dwKey);
    }
    const QVector<CVemoItem>& items = group.GetItems();
    for (qsizetype index = 0; index < items.size(); ++index)
    {
        m_itemIndex.insert(items[index].m_dwKey, index);
        if (!recorded.contains(items[index].m_dwKey))
            m_unsynced.insert(items[index].m_strTitle, items[index].m_dwKey);
    }
}

QString CSyncInbound::HrefOf(const CSyncItemRecord& record, const QString& collectionHref)
{
    if (!record.m_strHref.isEmpty())
        return record.m_strHref;
    // For example, collection "/cal/work/" and UID "abc" give "/cal/work/abc.ics".
    return collectionHref + record.m_strUid + QStringLiteral(".ics");
}

// XML readers turn the line breaks of a fetched text into bare line feeds.
bool CSyncInbound::SameText(const QString& a, const QString& b)
{
    return QString(a).remove(QLatin1Char('\r')) == QString(b).remove(QLatin1Char('\r'));
}

bool CSyncInbound::SameTask(const CVemoItem& a, const CVemoItem& b)
{
    return a.m_strTitle == b.m_strTitle && a.m_strMessage == b.m_strMessage &&
           a.m_reminder.m_timeDoBy == b.m_reminder.m_timeDoBy;
}

int CSyncInbound::RemovedHere() const
{
    return int(std::count_if(m_changes.begin(), m_changes.end(),
                             [](const CInboundChange& change)
                             { return change.m_kind == CInboundChange::Remove; }));
}

bool CSyncInbound::Read(CCalDavMember member, CServerToDo& toDo)
{
    QString error;
    if (!CItemTodo::FromText(member.m_strCalendarData.toUtf8(), toDo.m_item, toDo.m_strUid, error))
        return false;
    toDo.m_member = std::move(member);
    toDo.m_hash = CItemHash::Of(toDo.m_item);
    return true;
}

void CSyncInbound::Changed(const QVector<CServerToDo>& toDos)
{
    for (const CServerToDo& toDo : toDos)
        ChangedOne(toDo);
}

void CSyncInbound::ChangedOne(const CServerToDo& toDo)
{
    const CCalDavMember& member = toDo.m_member;
    const CVemoItem& serverItem = toDo.m_item;
    // The fresh record carries the server's href, ETag, text and hash, with key 0 until it is tied
    // to an item here.
    CSyncItemRecord fresh{
        m_group.GetName(),        0,          toDo.m_strUid, member.m_strHref, member.m_strETag,
        member.m_strCalendarData, toDo.m_hash};
    const auto found = m_records.constFind(member.m_strHref);
    // No record knows this href, so the to-do is new to this side.
    if (found == m_records.constEnd())
        return Bring(serverItem, fresh);
    const CSyncItemRecord record = *found;
    // Taking the record's UID and key keeps the item here as the one the to-do belongs to.
    fresh.m_strUid = record.m_strUid;
    fresh.m_dwKey = record.m_dwKey;
    const CVemoItem* here = ItemHere(record.m_dwKey);
    // An upload an earlier run did not see answered: the server holds what was sent.
    if (record.m_strHref.isEmpty())
        return Add(CInboundChange::Record, fresh, serverItem);
    // Only the ETag moved, or what changed is nothing an item holds, such as another client's
    // own property: the new text is what the next update starts from.
    if (SameText(member.m_strCalendarData, record.m_strServerText) ||
        (here && CItemHash::Of(*here) == record.m_hash && toDo.m_hash == record.m_hash))
    {
        CSyncItemRecord moved = fresh;
        // Keeping the recorded hash leaves any edit made here still counted as an edit, so the
        // outbound plan uploads it.
        moved.m_hash = record.m_hash;
        return Add(CInboundChange::Record, moved, serverItem);
    }
    // Deleted here but changed there: the server's version comes back, paired with an unsynced
    // item if one is already that task.
    if (!here)
        return Bring(serverItem, fresh);
    // Unchanged here since the last sync, so the server's version simply replaces it.
    if (CItemHash::Of(*here) == record.m_hash)
        return Add(CInboundChange::Change, fresh, serverItem);
    ChangedHere(fresh, record.m_strServerText, *here, serverItem);
}

// The server's version of a clashing field is kept in a copy beside the item, so nothing either
// side typed is lost. A last synced version that cannot be read leaves nothing to merge against.
void CSyncInbound::ChangedHere(const CSyncItemRecord& record, const QString& lastText,
                               const CVemoItem& here, const CVemoItem& serverItem)
{
    CVemoItem base(Qt::Uninitialized);
    QString uid;
    QString error;
    CVemoItem merged = here;
    // Merge finds clashes field by field; with no readable base, any difference between the two
    // versions counts as one.
    const bool clash = CItemTodo::FromText(lastText.toUtf8(), base, uid, error)
                           ? CSyncMerge::Merge(base, here, serverItem, merged)
                           : CItemHash::Of(here) != CItemHash::Of(serverItem);
    // The record becomes the server's new version either way; the item here changes only when the
    // merge took some field from the server.
    Add(merged == here ? CInboundChange::Record : CInboundChange::Change, record, merged);
    if (!clash)
        return;
    CVemoItem copy = serverItem;
    copy.m_strTitle += ConflictSuffix;
    m_conflictCopies.append(copy.m_strTitle);
    // An empty record means the copy gets no UID: if an unsynced item already is that copy,
    // nothing is added; otherwise it is added unrecorded.
    Bring(copy, {});
}

void CSyncInbound::Removed(const QStringList& hrefs)
{
    for (const QString& href : hrefs)
    {
        const auto found = m_records.constFind(href);
        // Hrefs no record holds, and records whose upload was never answered, bring no change.
        if (found == m_records.constEnd() || found->m_strHref.isEmpty())
            continue;
        CSyncItemRecord record = *found;
        // Dropped from the index so a later ChangedOne in the same run cannot find the record of a
        // deleted to-do.
        m_records.remove(href);
        const CVemoItem* here = ItemHere(record.m_dwKey);
        // Already gone here too, so only the record is left to drop.
        if (!here)
            Add(CInboundChange::Forget, record, CVemoItem(Qt::Uninitialized));
        else if (CItemHash::Of(*here) == record.m_hash)
            Add(CInboundChange::Remove, record, *here);
        else
        {
            // Changed here: the edit beats the delete, and the item is uploaded again.
            record.m_strHref.clear();
            // With no href the outbound plan puts the item again, at the href HrefOf makes from
            // its UID.
            record.m_strEtag.clear();
            Add(CInboundChange::Record, record, *here);
        }
    }
}

void CSyncInbound::Bring(const CVemoItem& item, const CSyncItemRecord& record)
{
    // find gives the first entry for the title; the loop walks that title's other entries,
    // checking message and Do By as well.
    for (auto it = m_unsynced.find(item.m_strTitle);
         it != m_unsynced.end() && it.key() == item.m_strTitle; ++it)
    {
        const quint32 key = it.value();
        // Keys in m_unsynced come from the group's own items, so ItemHere always finds them.
        if (!SameTask(*ItemHere(key), item))
            continue;
        // Erased so no second server to-do pairs with the same item; the loop is left right after,
        // as the iterator is no longer valid.
        m_unsynced.erase(it);
        // Only a clash copy arrives with no UID; the matching item here already holds that copy,
        // so nothing is added.
        if (record.m_strUid.isEmpty())
            return;
        CSyncItemRecord paired = record;
        paired.m_dwKey = key;
        // The item here takes the server's record, so it is neither doubled here nor uploaded
        // again.
        return Add(CInboundChange::Record, paired, item);
    }
    Add(CInboundChange::Add, record, item);
}

void CSyncInbound::Add(CInboundChange::Kind kind, const CSyncItemRecord& record,
                       const CVemoItem& item)
{
    CInboundChange change{kind, record, item, {}};
    // For a to-do new here the record's key, and so the item's, is 0.
    change.m_item.m_dwKey = record.m_dwKey;
    const CVemoItem* here = ItemHere(record.m_dwKey);
    if (here && (kind == CInboundChange::Change || kind == CInboundChange::Remove))
        change.m_hashHere = CItemHash::Of(*here);
    m_changes.append(change);
}

const CVemoItem* CSyncInbound::ItemHere(quint32 key) const
{
    const auto found = m_itemIndex.constFind(key);
    // The pointer stays valid only while the group's items are not changed.
    return found == m_itemIndex.constEnd() ? nullptr : &m_group.GetItems()[*found];
}
