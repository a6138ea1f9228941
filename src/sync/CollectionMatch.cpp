/*
 * Pairs groups with collections in three passes: first the state's recorded collections, matched
 * by href, then the listed collections still unclaimed, matched by display name, then the groups
 * still unpaired, each of which goes to m_newCollections. m_matchedGroups and m_matchedHrefs carry
 * what each pass claimed into the next, so Run must keep this order. Item records and their hashes
 * decide two cases: whether a group missing here was renamed, and whether a group whose collection
 * vanished was edited since the last sync.
 */
#include "CollectionMatch.h"

#include "ItemHash.h"
#include "model/GroupName.h"
#include "model/VemoAccount.h"

CCollectionMatch::CCollectionMatch(const CVemoAccount& account, const CSyncState& state,
                                   const QVector<CCalDavCollection>& collections)
    : m_account(account)
    , m_state(state)
    , m_listed(collections)
{
}

bool CCollectionMatch::Run()
{
    QVector<CSyncCollection> recorded;
    if (!m_state.GetCollections(recorded))
        return false;
    // Every group a record still names is claimed before any matching, so neither a listed
    // collection of the same display name nor a rename search can take it.
    for (const CSyncCollection& collection : recorded)
    {
        if (!GroupNamed(collection.m_strGroup).isEmpty())
            m_matchedGroups.append(GroupNamed(collection.m_strGroup));
    }
    for (const CSyncCollection& collection : recorded)
        MatchRecorded(collection);
    for (const CCalDavCollection& collection : m_listed)
        MatchListed(collection);
    for (const CVemoGroup& group : m_account.GetGroups())
    {
        if (!m_matchedGroups.contains(group.GetName()))
            m_newCollections.append(group.GetName());
    }
    return true;
}

void CCollectionMatch::MatchRecorded(const CSyncCollection& recorded)
{
    const CCalDavCollection* listed = Listed(recorded.m_strHref);
    const QString group = GroupNamed(recorded.m_strGroup);
    const bool hasGroup = !group.isEmpty();
    if (listed)
        m_matchedHrefs.append(listed->m_strHref);
    if (listed && hasGroup)
        return m_recorded.append({recorded.m_strGroup, *listed});
    if (!listed)
    {
        // A group changed here since goes on in a collection of its own: the edit beats the
        // delete.
        if (hasGroup && !ChangedSince(recorded.m_strGroup))
            return m_deletedThere.append(recorded.m_strGroup);
        // Example: the record of "Work" holds 3 items and the account now has 4, so ChangedSince
        // is true and the record is forgotten; removing "Work" from the claimed groups lets Run's
        // last loop give it a new collection. A record whose group no longer exists also ends
        // here.
        m_forgotten.append(recorded.m_strGroup);
        m_matchedGroups.removeAll(group);
        return;
    }
    // The recorded group is gone from the account but its collection remains: an unclaimed group
    // holding the same items under another name counts as renamed here, otherwise the deletion
    // goes to the server.
    const QString renamed = UnrecordedGroupLike(recorded.m_strGroup);
    if (renamed.isEmpty())
        return m_deletedHere.append(recorded);
    m_matchedGroups.append(renamed);
    m_renamedHere.append({renamed, *listed});
    m_renamedHereFrom.append(recorded.m_strGroup);
}

void CCollectionMatch::MatchListed(const CCalDavCollection& collection)
{
    if (m_matchedHrefs.contains(collection.m_strHref))
        return;
    m_matchedHrefs.append(collection.m_strHref);
    const QString group = GroupNamed(collection.m_strDisplayName);
    // A display name that names no group, or names a group already paired, yields a new group
    // instead.
    if (group.isEmpty() || m_matchedGroups.contains(group))
        return m_newGroups.append(collection);
    m_matchedGroups.append(group);
    m_named.append({group, collection});
}

// The account's own spelling of a group name, which may differ from a recorded one in letter case
// alone; empty when there is no such group.
QString CCollectionMatch::GroupNamed(const QString& name) const
{
    const int index = m_account.FindGroup(name);
    return index < 0 ? QString() : m_account.GetGroups()[index].GetName();
}

const CCalDavCollection* CCollectionMatch::Listed(const QString& href) const
{
    for (const CCalDavCollection& collection : m_listed)
    {
        if (collection.m_strHref == href)
            return &collection;
    }
    return nullptr;
}

// A group renamed here is the group no record names that holds every item of the recorded
// group's records, by key and as last synced.
QString CCollectionMatch::UnrecordedGroupLike(const QString& recordedGroup) const
{
    QVector<CSyncItemRecord> records;
    if (!m_state.GetGroupItems(recordedGroup, records))
        return QString();
    // A group with no records has nothing to compare, so it is never taken as renamed.
    if (records.isEmpty())
        return QString();
    for (const CVemoGroup& group : m_account.GetGroups())
    {
        CSyncCollection own;
        if (!m_matchedGroups.contains(group.GetName()) &&
            !m_state.FindCollection(group.GetName(), own) && Matches(group.GetName(), records))
            return group.GetName();
    }
    return QString();
}

bool CCollectionMatch::Matches(const QString& group, const QVector<CSyncItemRecord>& records) const
{
    CVemoItem item(Qt::Uninitialized);
    return std::all_of(records.begin(), records.end(),
                       [&](const CSyncItemRecord& record)
                       {
                           return m_account.GetItemCopy(group, record.m_dwKey, item) &&
                                  CItemHash::Of(item) == record.m_hash;
                       });
}

bool CCollectionMatch::ChangedSince(const QString& group) const
{
    QVector<CSyncItemRecord> records;
    QVector<CVemoItem> items;
    // Failing to read either side counts as changed, which keeps the group rather than deleting
    // it.
    if (!m_state.GetGroupItems(group, records) || !m_account.CollectItems(1, group, items))
        return true;
    // Matches only checks the recorded items, so without the count check an item added here would
    // go unnoticed.
    return records.size() != items.size() || !Matches(group, records);
}
