#include "SyncPlanner.h"

#include "ItemHash.h"
#include "ItemTodo.h"
#include "SyncMerge.h"
#include "model/GroupName.h"
#include "model/VemoGroup.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

const QString CSyncPlanner::ConflictSuffix = QStringLiteral(" (changed elsewhere)");

namespace
{
QString Why(const char* text)
{
    return QCoreApplication::translate("CSyncPlanner", text);
}

const char* const NewHere = QT_TRANSLATE_NOOP("CSyncPlanner", "new here");
const char* const NewThere = QT_TRANSLATE_NOOP("CSyncPlanner", "new on the server");
const char* const ChangedHere = QT_TRANSLATE_NOOP("CSyncPlanner", "changed here");
const char* const ChangedThere = QT_TRANSLATE_NOOP("CSyncPlanner", "changed on the server");
const char* const ChangedBoth = QT_TRANSLATE_NOOP("CSyncPlanner", "changed on both sides");
const char* const DeletedHere = QT_TRANSLATE_NOOP("CSyncPlanner", "deleted here");
const char* const DeletedThere = QT_TRANSLATE_NOOP("CSyncPlanner", "deleted on the server");
const char* const EditBeatsDelete =
    QT_TRANSLATE_NOOP("CSyncPlanner", "deleted here, changed on the server: the change is kept");
const char* const ChangedHereDeletedThere =
    QT_TRANSLATE_NOOP("CSyncPlanner", "changed here, deleted on the server: the change is kept");
const char* const MovedHere = QT_TRANSLATE_NOOP("CSyncPlanner", "moved here");
const char* const MovedThere = QT_TRANSLATE_NOOP("CSyncPlanner", "moved on the server");
const char* const Equal = QT_TRANSLATE_NOOP("CSyncPlanner", "the same on both sides");
const char* const Landed =
    QT_TRANSLATE_NOOP("CSyncPlanner", "an upload whose answer was lost reached the server");
const char* const Unanswered =
    QT_TRANSLATE_NOOP("CSyncPlanner", "an upload whose answer was lost may have reached it");
const char* const OnlyTagMoved =
    QT_TRANSLATE_NOOP("CSyncPlanner", "only what Vemo does not show changed on the server");
const char* const CutShort =
    QT_TRANSLATE_NOOP("CSyncPlanner", "an earlier sync stopped while adding it");
const char* const GroupWithoutList = QT_TRANSLATE_NOOP("CSyncPlanner", "a group with no list");
const char* const ListWithoutGroup = QT_TRANSLATE_NOOP("CSyncPlanner", "a list with no group");
const char* const SameName = QT_TRANSLATE_NOOP("CSyncPlanner", "the same name");
const char* const RenamedHere = QT_TRANSLATE_NOOP("CSyncPlanner", "renamed here");
const char* const RenamedThere = QT_TRANSLATE_NOOP("CSyncPlanner", "renamed on the server");
const char* const NameFreed =
    QT_TRANSLATE_NOOP("CSyncPlanner", "its list's name, which another group had until now");
const char* const ListDeletedThere =
    QT_TRANSLATE_NOOP("CSyncPlanner", "its list was deleted on the server");
const char* const ListDeletedThereChangedHere = QT_TRANSLATE_NOOP(
    "CSyncPlanner", "its list was deleted on the server, but the group changed here");
const char* const GroupDeletedHere =
    QT_TRANSLATE_NOOP("CSyncPlanner", "its group was deleted here");
const char* const ComesBack = QT_TRANSLATE_NOOP(
    "CSyncPlanner", "its group was deleted here, but the list holds what others added or changed");
const char* const ListRead = QT_TRANSLATE_NOOP("CSyncPlanner", "its changes are all read");
//: %1 is the group's name here, %2 the name the server's task list was given.
const char* const RenamedBoth = QT_TRANSLATE_NOOP(
    "CSyncPlanner", "\"%1\" was renamed on the server too, to \"%2\"; it keeps its name here.");

// Some servers send a display name back escaped once more than it was sent; no one names a list
// with an XML entity in it, so one is read as that escape.
QString Unescaped(const QString& displayName)
{
    QString unescaped = displayName;
    return unescaped.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

bool SameDisplayName(const QString& listed, const QString& recorded)
{
    return listed == recorded || Unescaped(listed) == recorded;
}

bool IsStored(const CSyncItemRecord& record)
{
    return !record.m_strServerText.isEmpty();
}

bool HoldsTodos(const CCalDavCollection& collection)
{
    return collection.m_components.contains(QLatin1String("VTODO"), Qt::CaseInsensitive);
}
} // namespace

CSyncPlanner::CSyncPlanner(const CInput& input)
    : m_in(input)
{
}

bool CSyncPlanner::SameText(const QString& a, const QString& b)
{
    return QString(a).remove(QLatin1Char('\r')) == QString(b).remove(QLatin1Char('\r'));
}

QStringList CSyncPlanner::ToFetch(const CSyncStateSnapshot& state, const CSyncListing& listing)
{
    // A listing since a token mostly names nothing, and then no record need be looked at.
    if (listing.m_members.isEmpty())
        return {};
    const QString& href = listing.m_collection.m_strHref;
    bool bound = false;
    for (const CSyncCollection& collection : state.m_collections)
        bound = bound || collection.m_strHref == href;
    QHash<QString, QString> etags;
    for (const CSyncItemRecord& record : state.m_items)
    {
        if (record.m_strCollection == href && IsStored(record) && record.m_strSentText.isEmpty())
            etags.insert(record.m_strHref, record.m_strEtag);
    }
    for (const CSyncPendingDelete& pending : state.m_pendingDeletes)
        etags.insert(pending.m_strHref, pending.m_strEtag);
    QStringList hrefs;
    for (const CCalDavMember& member : listing.m_members)
    {
        const auto found = etags.constFind(member.m_strHref);
        if (!bound || found == etags.constEnd() || member.m_strETag.isEmpty() ||
            *found != member.m_strETag)
            hrefs.append(member.m_strHref);
    }
    return hrefs;
}

CSyncPlan CSyncPlanner::Plan()
{
    IndexAccount();
    IndexState();
    PlanCollections();
    // Moved, not copied: a first sync's plan holds an action for each of the server's to-dos.
    QVector<CSyncAction>* const phases[] = {&m_collectionActions, &m_incoming, &m_outgoing,
                                            &m_finishing};
    qsizetype count = 0;
    for (const QVector<CSyncAction>* phase : phases)
        count += phase->size();
    m_plan.m_actions.reserve(count);
    for (QVector<CSyncAction>* phase : phases)
    {
        std::move(phase->begin(), phase->end(), std::back_inserter(m_plan.m_actions));
        phase->clear();
    }
    return std::move(m_plan);
}

void CSyncPlanner::IndexAccount()
{
    m_items.resize(m_in.m_groups.size());
    for (int index = 0; index < m_in.m_groups.size(); ++index)
    {
        const CVemoGroup& group = m_in.m_groups[index];
        m_groupIndex.insert(NameKey(group.GetName()), index);
        for (const CVemoItem& item : group.GetItems())
            m_items[index].insert(item.m_dwKey, &item);
        m_plan.m_nItemsHere += int(group.GetItems().size());
    }
}

void CSyncPlanner::IndexState()
{
    for (const CSyncItemRecord& record : m_in.m_state.m_items)
    {
        if (record.IsDeleted())
        {
            m_deletedAt[NameKey(record.m_strGroup)].insert(record.m_dwKey, &record);
            m_deletedOf[record.m_strCollection].insert(record.m_strUid, &record);
            continue;
        }
        m_recordsOf[record.m_strCollection].append(&record);
        m_recordAt[NameKey(record.m_strGroup)].insert(record.m_dwKey, &record);
        m_plan.m_nToDosThere += IsStored(record) ? 1 : 0;
    }
    for (const CSyncCollection& collection : m_in.m_state.m_collections)
    {
        if (!collection.m_strGroup.isEmpty())
            m_collectionOfGroup.insert(NameKey(collection.m_strGroup), collection.m_strHref);
    }
    for (const CSyncPendingDelete& pending : m_in.m_state.m_pendingDeletes)
    {
        m_pendingHrefs.insert(pending.m_strHref);
        m_movedRecordOf.insert(pending.m_strUid, nullptr);
    }
    for (const CSyncItemRecord& record : m_in.m_state.m_items)
    {
        if (m_movedRecordOf.contains(record.m_strUid) && !m_pendingHrefs.contains(record.m_strHref))
            m_movedRecordOf.insert(record.m_strUid, &record);
    }
}

void CSyncPlanner::PlanCollections()
{
    QHash<QString, const CSyncListing*> listed;
    for (const CSyncListing& listing : m_in.m_listings)
        listed.insert(listing.m_collection.m_strHref, &listing);
    for (const CSyncCollection& recorded : m_in.m_state.m_collections)
    {
        const CSyncListing* listing = listed.take(recorded.m_strHref);
        if (listing || m_in.m_bAllListed)
            PlanRecorded(recorded, listing);
    }
    for (const CSyncListing& listing : m_in.m_listings)
    {
        if (listed.contains(listing.m_collection.m_strHref))
            PlanListed(listing);
    }
    if (m_in.m_bAllListed)
        PlanUnboundGroups();
    FindMovesThere();
    for (CCollectionPlan& collection : m_collections)
        PlanItems(collection);
    PlanPendingDeletes();
    PlanTokens();
}

void CSyncPlanner::PlanRecorded(const CSyncCollection& recorded, const CSyncListing* listing)
{
    const QString group =
        recorded.m_strGroup.isEmpty() ? QString() : GroupNamed(recorded.m_strGroup);
    if (!listing && group.isEmpty() && HoldsItemsHere(recorded))
        return ForgetAtTheEnd(recorded);
    if (!listing && group.isEmpty())
        return Add(m_collectionActions, CSyncAction::ForgetCollection, Why(ListDeletedThere),
                   recorded.m_strHref, recorded.m_strGroup);
    if (!listing && recorded.m_bMadeHere && recorded.m_strDisplayName.isEmpty())
        return PlanUnmade(recorded, group);
    if (!listing)
        return PlanDeletedThere(recorded, group);
    if (recorded.m_strGroup.isEmpty() && BindByName(*listing, &recorded))
        return;
    if (group.isEmpty())
        return AddCollectionPlan(recorded.m_strHref, QString(), listing, &recorded, false);
    PlanBound(recorded, group, *listing);
}

// A list deleted there keeps the records of what changed here in it until that has gone on to
// another list: a sync cut short before then still knows each item's UID.
void CSyncPlanner::ForgetAtTheEnd(const CSyncCollection& recorded)
{
    m_forgotten.insert(recorded.m_strHref, &recorded);
    Add(m_finishing, CSyncAction::ForgetCollection, Why(ListDeletedThere), recorded.m_strHref,
        recorded.m_strGroup);
}

bool CSyncPlanner::HoldsItemsHere(const CSyncCollection& recorded) const
{
    return std::ranges::any_of(m_recordsOf.value(recorded.m_strHref),
                               [this](const CSyncItemRecord* record)
                               { return ItemHere(record->m_strGroup, record->m_dwKey); });
}

// A list whose making was not answered, and is not there: made again, unless another machine
// made one of the group's name meanwhile, which the group then takes.
void CSyncPlanner::PlanUnmade(const CSyncCollection& recorded, const QString& group)
{
    const auto stored = [](const CSyncItemRecord* record)
    {
        return IsStored(*record);
    };
    if (!ListedUnbound(group) || std::ranges::any_of(m_recordsOf.value(recorded.m_strHref), stored))
        return MakeCollectionFor(group, Why(GroupWithoutList), recorded.m_strHref);
    m_forgotten.insert(recorded.m_strHref, &recorded);
    Add(m_collectionActions, CSyncAction::ForgetCollection, Why(GroupWithoutList),
        recorded.m_strHref, group);
    m_collectionOfGroup.remove(NameKey(group));
}

bool CSyncPlanner::ListedUnbound(const QString& group) const
{
    return std::ranges::any_of(
        m_in.m_listings,
        [this, &group](const CSyncListing& listing)
        {
            const QString& href = listing.m_collection.m_strHref;
            const auto boundHere = [&href](const CSyncCollection& recorded)
            {
                return recorded.m_strHref == href;
            };
            return IsTaskList(listing) &&
                   SameGroupName(Unescaped(listing.m_collection.m_strDisplayName), group) &&
                   std::ranges::none_of(m_in.m_state.m_collections, boundHere);
        });
}

void CSyncPlanner::PlanBound(const CSyncCollection& recorded, const QString& group,
                             const CSyncListing& listing)
{
    const QString& displayName = listing.m_collection.m_strDisplayName;
    const bool renamedHere = group != recorded.m_strSyncedName;
    const bool renamedThere = !SameDisplayName(displayName, recorded.m_strDisplayName);
    if (renamedHere)
    {
        Add(m_collectionActions, CSyncAction::RenameThere, Why(RenamedHere), recorded.m_strHref,
            group);
        m_collectionActions.last().m_strName = group;
        if (renamedThere)
            m_plan.m_notices.append(Why(RenamedBoth).arg(group, displayName));
    }
    else if (renamedThere && !displayName.isEmpty())
    {
        const QString name = NewGroupName(displayName, group);
        if (name != group)
        {
            Add(m_collectionActions, CSyncAction::RenameHere, Why(RenamedThere), recorded.m_strHref,
                group);
            m_collectionActions.last().m_strName = name;
            m_renamedAway.insert(NameKey(group));
        }
    }
    const bool first =
        recorded.m_strSyncToken.isEmpty() && m_recordsOf[recorded.m_strHref].isEmpty();
    AddCollectionPlan(recorded.m_strHref, group, &listing, &recorded, first);
}

// A group whose collection went on the server goes too, unless it changed here since: then it
// goes on with what changed, uploaded afresh to a list of its name (one another machine made
// again already, or a new one), while what did not change goes as every item deleted there does.
void CSyncPlanner::PlanDeletedThere(const CSyncCollection& recorded, const QString& group)
{
    const int index = m_groupIndex.value(NameKey(group));
    bool unchanged = true;
    for (const CVemoItem* item : std::as_const(m_items[index]))
    {
        const CSyncItemRecord* record = RecordAt(group, item->m_dwKey);
        unchanged = unchanged && record && record->m_strCollection == recorded.m_strHref &&
                    IsStored(*record) && Hash(*item) == record->m_hash;
    }
    m_forgotten.insert(recorded.m_strHref, &recorded);
    if (unchanged)
    {
        Add(m_collectionActions, CSyncAction::RemoveGroup, Why(ListDeletedThere),
            recorded.m_strHref, group);
        m_plan.m_nRemovedHere += int(m_items[index].size());
        m_removedGroups.insert(NameKey(group));
        return;
    }
    // What did not change goes before the records do: a sync cut short in between decides the
    // rest again next time, rather than taking it for new here.
    for (const CSyncItemRecord* record : m_recordsOf.value(recorded.m_strHref))
    {
        // An item moved here to another group is a change, and goes on there. One deleted here too
        // is kept as deleted, for an undo that brings it back.
        const CVemoItem* item = ItemHere(record->m_strGroup, record->m_dwKey);
        if (!item && IsStored(*record))
            AddItemAction(m_collectionActions, CSyncAction::Record, Why(DeletedThere),
                          record->Deleted(true), nullptr);
        if (!item || !IsStored(*record) || Hash(*item) != record->m_hash ||
            NameKey(record->m_strGroup) != NameKey(group))
            continue;
        AddItemAction(m_collectionActions, CSyncAction::RemoveHere, Why(DeletedThere), *record,
                      item);
        m_collectionActions.last().m_hashHere = Hash(*item);
        m_handled[NameKey(record->m_strGroup)].insert(record->m_dwKey);
        ++m_plan.m_nRemovedHere;
    }
    Add(m_collectionActions, CSyncAction::ReleaseCollection, Why(ListDeletedThereChangedHere),
        recorded.m_strHref, group);
    ForgetAtTheEnd(recorded);
    m_collectionOfGroup.remove(NameKey(group));
}

// A group here of the list's name, bound to no list, is that list's: a list made elsewhere, or
// one whose group was deleted here and is back, by an undo or made again.
bool CSyncPlanner::BindByName(const CSyncListing& listing, const CSyncCollection* recorded)
{
    const QString named = GroupNamed(Unescaped(listing.m_collection.m_strDisplayName));
    if (named.isEmpty() || m_collectionOfGroup.contains(NameKey(named)))
        return false;
    Bind(listing, named, recorded);
    return true;
}

// A list new here under the name a list deleted there had, holding one of its to-dos, is the one
// another machine made again for what changed in it: it goes on as the list of that list's
// group, which was renamed here, and takes the group's name.
bool CSyncPlanner::BindRemade(const CSyncListing& listing)
{
    for (auto forgotten = m_forgotten.cbegin(); forgotten != m_forgotten.cend(); ++forgotten)
    {
        const CSyncCollection& recorded = **forgotten;
        const QString group = GroupNamed(recorded.m_strGroup);
        if (group.isEmpty() || m_collectionOfGroup.contains(NameKey(group)) ||
            !SameDisplayName(listing.m_collection.m_strDisplayName, recorded.m_strDisplayName) ||
            !HoldsToDoOf(listing, forgotten.key()))
            continue;
        Bind(listing, group, nullptr);
        Add(m_collectionActions, CSyncAction::RenameThere, Why(RenamedHere),
            listing.m_collection.m_strHref, group);
        m_collectionActions.last().m_strName = group;
        return true;
    }
    return false;
}

bool CSyncPlanner::HoldsToDoOf(const CSyncListing& listing, const QString& collection) const
{
    QSet<QString> uids;
    for (const CSyncItemRecord* record : m_recordsOf.value(collection))
        uids.insert(record->m_strUid);
    return std::ranges::any_of(listing.m_members, [this, &uids](const CCalDavMember& member)
                               { return uids.contains(MemberOf(member).m_strUid); });
}

void CSyncPlanner::Bind(const CSyncListing& listing, const QString& group,
                        const CSyncCollection* recorded)
{
    const CCalDavCollection& collection = listing.m_collection;
    Add(m_collectionActions, CSyncAction::BindCollection, Why(SameName), collection.m_strHref,
        group);
    m_collectionActions.last().m_strName = collection.m_strDisplayName;
    m_collectionOfGroup.insert(NameKey(group), collection.m_strHref);
    AddCollectionPlan(collection.m_strHref, group, &listing, recorded, true);
}

void CSyncPlanner::PlanListed(const CSyncListing& listing)
{
    const CCalDavCollection& collection = listing.m_collection;
    // An empty calendar that declares no component set may be the list another machine made for
    // a group of its name, and emptied since.
    const bool empty = collection.m_components.isEmpty() && listing.m_members.isEmpty();
    if (!empty && !IsTaskList(listing))
        return;
    if (BindByName(listing, nullptr) || !IsTaskList(listing) || BindRemade(listing))
        return;
    const QString name = NewGroupName(collection.m_strDisplayName);
    Add(m_collectionActions, CSyncAction::AddGroup, Why(ListWithoutGroup), collection.m_strHref,
        name);
    m_collectionActions.last().m_strName = collection.m_strDisplayName;
    m_collectionOfGroup.insert(NameKey(name), collection.m_strHref);
    AddCollectionPlan(collection.m_strHref, name, &listing, nullptr, true);
    m_collections.last().m_bNewGroup = true;
    TakeNameOnceFree(collection, name);
}

// The plan speaks of a group by the name it has when the sync starts, so a group renamed this
// sync hands its old name to a new list only at the end.
void CSyncPlanner::TakeNameOnceFree(const CCalDavCollection& collection, const QString& name)
{
    const QString wanted = CleanGroupName(Unescaped(collection.m_strDisplayName), {});
    if (NameKey(wanted) == NameKey(name) || !m_renamedAway.contains(NameKey(wanted)))
        return;
    Add(m_finishing, CSyncAction::RenameHere, Why(NameFreed), collection.m_strHref, name);
    m_finishing.last().m_strName = wanted;
}

// A collection that declares no component set is a task list only when it holds a to-do: a
// calendar of events alone is never a group. Nor is one that declares events beside to-dos and
// holds only events, as a server declares all of them for a calendar made with no set.
bool CSyncPlanner::IsTaskList(const CSyncListing& listing) const
{
    const QStringList& components = listing.m_collection.m_components;
    if (!HoldsTodos(listing.m_collection))
        return components.isEmpty() && HasToDo(listing);
    return components.size() == 1 || listing.m_members.isEmpty() || HasToDo(listing);
}

bool CSyncPlanner::HasToDo(const CSyncListing& listing) const
{
    for (const CCalDavMember& listed : listing.m_members)
    {
        if (MemberOf(listed).m_bRead)
            return true;
    }
    return false;
}

void CSyncPlanner::PlanUnboundGroups()
{
    for (const CVemoGroup& group : m_in.m_groups)
    {
        const QString key = NameKey(group.GetName());
        if (!m_collectionOfGroup.contains(key) && !m_removedGroups.contains(key))
            MakeCollectionFor(group.GetName(), Why(GroupWithoutList));
    }
}

void CSyncPlanner::MakeCollectionFor(const QString& group, const QString& reason,
                                     const QString& madeBefore)
{
    const QString href =
        madeBefore.isEmpty() ? m_in.m_strHomePath + m_in.m_newUid() + QLatin1Char('/') : madeBefore;
    Add(m_collectionActions, CSyncAction::MakeCollection, reason, href, group);
    m_collectionActions.last().m_strName = group;
    m_collectionOfGroup.insert(NameKey(group), href);
    AddCollectionPlan(href, group, nullptr, nullptr, false);
}

void CSyncPlanner::AddCollectionPlan(const QString& href, const QString& group,
                                     const CSyncListing* listing, const CSyncCollection* recorded,
                                     bool first)
{
    CCollectionPlan collection;
    collection.m_pRecorded = recorded;
    collection.m_pListing = listing;
    collection.m_strHref = href;
    collection.m_strGroup = group;
    collection.m_bFirst = first;
    for (const CSyncItemRecord* record : m_recordsOf.value(href))
        collection.m_recordByHref.insert(record->m_strHref, record);
    if (listing)
    {
        QSet<QString> listed;
        for (const CCalDavMember& member : listing->m_members)
        {
            collection.m_members.append(MemberOf(member));
            listed.insert(member.m_strHref);
        }
        for (const QString& removed : listing->m_removed)
            collection.m_gone.insert(removed);
        if (listing->m_bComplete)
        {
            for (const CSyncItemRecord* record : m_recordsOf.value(href))
            {
                if (IsStored(*record) && !listed.contains(record->m_strHref))
                    collection.m_gone.insert(record->m_strHref);
            }
            for (const CSyncPendingDelete& pending : m_in.m_state.m_pendingDeletes)
            {
                if (pending.m_strHref.startsWith(href) && !listed.contains(pending.m_strHref))
                    collection.m_gone.insert(pending.m_strHref);
            }
        }
    }
    m_collections.append(collection);
}

// A to-do another client moved is gone from one collection and new in another with its UID; the
// item follows it here rather than being deleted and added again.
void CSyncPlanner::FindMovesThere()
{
    QHash<QString, const CSyncItemRecord*> goneByUid;
    for (const CCollectionPlan& collection : std::as_const(m_collections))
    {
        for (const QString& href : collection.m_gone)
        {
            const CSyncItemRecord* record = collection.m_recordByHref.value(href);
            if (record && IsStored(*record) && ItemHere(record->m_strGroup, record->m_dwKey))
                goneByUid.insert(record->m_strUid, record);
        }
    }
    QHash<QString, const CSyncItemRecord*> leftByUid = LeftInDeletedLists();
    for (CCollectionPlan& collection : m_collections)
    {
        // A list whose group was deleted here comes back with what is moved into it.
        if (collection.m_strGroup.isEmpty() && !collection.m_pRecorded)
            continue;
        for (CMember& member : collection.m_members)
        {
            if (!member.m_bRead || collection.m_recordByHref.contains(member.m_strHref))
                continue;
            const CSyncItemRecord* from = goneByUid.take(member.m_strUid);
            if (!from)
                from = leftByUid.value(member.m_strUid);
            if (!from || from->m_strCollection == collection.m_strHref)
                continue;
            if (collection.m_strGroup.isEmpty())
                BringGroupBack(collection);
            leftByUid.remove(member.m_strUid);
            m_handled[NameKey(from->m_strGroup)].insert(from->m_dwKey);
            member.m_pMovedFrom = from;
            m_movedThere.insert(from);
        }
    }
}

// What changed here in a list deleted there goes on under its UID, in the list of its group's
// name that another machine may have made again already.
QHash<QString, const CSyncItemRecord*> CSyncPlanner::LeftInDeletedLists() const
{
    QHash<QString, const CSyncItemRecord*> left;
    for (const CSyncCollection* forgotten : m_forgotten)
    {
        for (const CSyncItemRecord* record : m_recordsOf.value(forgotten->m_strHref))
        {
            const QString group = NameKey(record->m_strGroup);
            if (IsStored(*record) && ItemHere(record->m_strGroup, record->m_dwKey) &&
                !m_removedGroups.contains(group) &&
                !m_handled.value(group).contains(record->m_dwKey))
                left.insert(record->m_strUid, record);
        }
    }
    return left;
}

void CSyncPlanner::PlanItems(CCollectionPlan& collection)
{
    QSet<const CSyncItemRecord*> decided;
    for (const CMember& member : std::as_const(collection.m_members))
        PlanMember(collection, member, decided);
    for (const QString& href : std::as_const(collection.m_gone))
    {
        const CSyncItemRecord* record = collection.m_recordByHref.value(href);
        if (record && !decided.contains(record) && !m_movedThere.contains(record))
        {
            decided.insert(record);
            PlanGoneThere(collection, *record);
        }
    }
    if (!m_forgotten.contains(collection.m_strHref))
    {
        for (const CSyncItemRecord* record : m_recordsOf.value(collection.m_strHref))
        {
            if (!decided.contains(record) && !m_movedThere.contains(record))
                PlanRecordHere(collection, *record);
        }
    }
    if (!collection.m_strGroup.isEmpty() && !collection.m_bNewGroup)
        PlanUnrecordedItems(collection);
    if (collection.m_strGroup.isEmpty() && collection.m_pRecorded)
        PlanGroupGone(collection);
}

void CSyncPlanner::PlanMember(CCollectionPlan& collection, const CMember& member,
                              QSet<const CSyncItemRecord*>& decided)
{
    const CSyncItemRecord* record = collection.m_recordByHref.value(member.m_strHref);
    if (!record)
    {
        if (m_pendingHrefs.contains(member.m_strHref))
            return;
        return PlanNewThere(collection, member);
    }
    const bool unchanged = !member.m_strEtag.isEmpty() && member.m_strEtag == record->m_strEtag &&
                           IsStored(*record) && record->m_strSentText.isEmpty();
    if (unchanged || !member.m_bText)
        return;
    decided.insert(record);
    PlanChangedThere(collection, *record, member, ItemHere(record->m_strGroup, record->m_dwKey));
}

void CSyncPlanner::PlanChangedThere(CCollectionPlan& collection, const CSyncItemRecord& record,
                                    const CMember& member, const CVemoItem* here)
{
    CSyncItemRecord fresh = record;
    fresh.m_strHref = member.m_strHref;
    fresh.m_strEtag = member.m_strEtag;
    fresh.m_strServerText = member.m_strText;
    fresh.m_strSentText.clear();
    fresh.m_sentHash.clear();
    if (!record.m_strSentText.isEmpty() && SameText(member.m_strText, record.m_strSentText))
    {
        fresh.m_hash = record.m_sentHash;
        AddItemAction(m_incoming, CSyncAction::Record, Why(Landed), fresh, here);
        return here ? PlanOutgoing(fresh, here) : PlanRecordHere(collection, fresh);
    }
    if (IsStored(record) && SameText(member.m_strText, record.m_strServerText))
    {
        // Deleted here meanwhile, it goes there too.
        AddItemAction(m_incoming, CSyncAction::Record, Why(OnlyTagMoved), fresh, here);
        return here ? PlanOutgoing(fresh, here) : PlanRecordHere(collection, fresh);
    }
    if (!member.m_bRead)
        return;
    fresh.m_hash = member.m_hash;
    // A to-do written there again with every field Vemo shows as it was is no edit the user
    // could have seen, and the delete goes on, against its new tag.
    if (!here && !record.m_bArriving && IsStored(record) && member.m_hash == record.m_hash)
    {
        AddItemAction(m_incoming, CSyncAction::Record, Why(OnlyTagMoved), fresh, nullptr);
        return PlanRecordHere(collection, fresh);
    }
    if (!here)
    {
        fresh.m_bArriving = true;
        AddItemAction(m_incoming, CSyncAction::AddHere,
                      record.m_bArriving ? Why(CutShort) : Why(EditBeatsDelete), fresh,
                      &member.m_item);
        ++collection.m_nComingBack;
        return;
    }
    fresh.m_bArriving = false;
    if (IsStored(record) && Hash(*here) == record.m_hash)
    {
        AddChangeHere(Why(ChangedThere), fresh, member.m_item, *here);
        return PlanOutgoing(fresh, &member.m_item);
    }
    const QString& base = IsStored(record) ? record.m_strServerText : record.m_strSentText;
    const CVemoItem merged = Merge(collection.m_strHref, fresh, base, *here, member.m_item);
    PlanOutgoing(fresh, &merged);
}

// A field changed on one side takes that side's value; one changed on both keeps this side's,
// and the server's version stays beside the item as a copy, so nothing either side typed is
// lost. A last synced version that cannot be read leaves nothing to merge against.
CVemoItem CSyncPlanner::Merge(const QString& collection, const CSyncItemRecord& fresh,
                              const QString& baseText, const CVemoItem& here,
                              const CVemoItem& serverItem)
{
    CVemoItem base(Qt::Uninitialized);
    QString uid;
    QString error;
    CVemoItem merged = here;
    const bool clash = CItemTodo::FromText(baseText.toUtf8(), base, uid, error)
                           ? CSyncMerge::Merge(base, here, serverItem, merged)
                           : CItemHash::Of(here) != CItemHash::Of(serverItem);
    merged.m_dwKey = here.m_dwKey;
    if (merged == here)
        AddItemAction(m_incoming, CSyncAction::Record, Why(ChangedBoth), fresh, &here);
    else
        AddChangeHere(Why(ChangedBoth), fresh, merged, here);
    if (clash)
        AddConflictCopy(collection, fresh.m_strGroup, serverItem);
    return merged;
}

void CSyncPlanner::AddConflictCopy(const QString& collection, const QString& group,
                                   const CVemoItem& serverItem)
{
    CVemoItem copy = serverItem;
    copy.m_strTitle += ConflictSuffix;
    m_plan.m_conflictCopies.append(copy.m_strTitle);
    const QString uid = m_in.m_newUid();
    const CSyncItemRecord record{
        collection,         uid, group, 0, collection + uid + QStringLiteral(".ics"), {}, {},
        CItemHash::Of(copy)};
    AddItemAction(m_incoming, CSyncAction::AddHere, Why(ChangedBoth), record, &copy);
}

void CSyncPlanner::AddChangeHere(const QString& reason, const CSyncItemRecord& fresh,
                                 const CVemoItem& item, const CVemoItem& here)
{
    AddItemAction(m_incoming, CSyncAction::ChangeHere, reason, fresh, &item);
    m_incoming.last().m_hashHere = Hash(here);
    m_incoming.last().m_item.m_dwKey = here.m_dwKey;
}

// What this side sends of an item once the server's side of it is decided: the item moved here
// goes to its group's collection, one never stored or changed since is uploaded.
void CSyncPlanner::PlanOutgoing(const CSyncItemRecord& record, const CVemoItem* item)
{
    if (!item)
        return;
    const QString target = CollectionOfGroup(record.m_strGroup);
    if (!target.isEmpty() && target != record.m_strCollection)
        return PlanMove(record, *item, target);
    const QByteArray hash = Hash(*item);
    if (!IsStored(record) && hash != record.m_refusedHash)
        AddItemAction(m_outgoing, CSyncAction::Upload, Why(NewHere), record, item);
    else if (IsStored(record) && hash != record.m_hash && hash != record.m_refusedHash)
        AddItemAction(m_outgoing, CSyncAction::Upload, Why(ChangedHere), record, item);
}

// The to-do is stored in its new collection under a new href before the old one is deleted, and
// the old one is recorded as left behind before either request.
void CSyncPlanner::PlanMove(const CSyncItemRecord& record, const CVemoItem& item,
                            const QString& target)
{
    CSyncItemRecord moved = record;
    moved.m_strCollection = target;
    // A collection holds a UID once, and another client may have used this one there.
    if (UidTaken(target, record.m_strUid))
        moved.m_strUid = m_in.m_newUid();
    moved.m_strHref = target + m_in.m_newUid() + QStringLiteral(".ics");
    moved.m_strEtag.clear();
    moved.m_strServerText.clear();
    moved.m_strSentText.clear();
    moved.m_sentHash.clear();
    moved.m_refusedHash.clear();
    moved.m_bArriving = false;
    AddItemAction(m_outgoing, CSyncAction::Move, Why(MovedHere), moved, &item);
    m_outgoing.last().m_strFromCollection = record.m_strCollection;
    m_outgoing.last().m_leftBehind = {record.m_strHref, record.m_strEtag, record.m_strUid,
                                      record.m_strServerText};
}

void CSyncPlanner::PlanGoneThere(CCollectionPlan& collection, const CSyncItemRecord& record)
{
    if (!IsStored(record) && record.m_strSentText.isEmpty())
        return PlanRecordHere(collection, record);
    const CVemoItem* here = ItemHere(record.m_strGroup, record.m_dwKey);
    // Kept with the item's hash: an undo that brings the item back unchanged finds it deleted.
    if (!here)
        return AddItemAction(m_incoming, CSyncAction::Record, Why(DeletedThere),
                             record.Deleted(true), nullptr);
    const QByteArray& synced = IsStored(record) ? record.m_hash : record.m_sentHash;
    const QString target = CollectionOfGroup(record.m_strGroup);
    if (Hash(*here) == synced && (target.isEmpty() || target == record.m_strCollection))
    {
        AddItemAction(m_incoming, CSyncAction::RemoveHere, Why(DeletedThere), record, here);
        m_incoming.last().m_hashHere = Hash(*here);
        ++m_plan.m_nRemovedHere;
        return;
    }
    CSyncItemRecord fresh = record;
    fresh.m_strEtag.clear();
    fresh.m_strServerText.clear();
    fresh.m_strSentText.clear();
    fresh.m_sentHash.clear();
    fresh.m_bArriving = false;
    AddItemAction(m_incoming, CSyncAction::Record, Why(ChangedHereDeletedThere), fresh, here);
    PlanOutgoing(fresh, here);
}

void CSyncPlanner::PlanNewThere(CCollectionPlan& collection, const CMember& member)
{
    if (!member.m_bRead)
        return;
    if (member.m_pMovedFrom)
    {
        CSyncItemRecord moved = *member.m_pMovedFrom;
        const CVemoItem* here = ItemHere(moved.m_strGroup, moved.m_dwKey);
        // A list new here under the name of a list deleted there is one another machine made
        // again for what changed in it: the to-do was not moved, and the item stays where it is.
        const auto forgotten = m_forgotten.constFind(moved.m_strCollection);
        if (forgotten == m_forgotten.constEnd() || collection.m_pRecorded ||
            NameKey((*forgotten)->m_strGroup) != NameKey(collection.m_strGroup))
        {
            AddItemAction(m_incoming, CSyncAction::MoveHere, Why(MovedThere), moved, here);
            m_incoming.last().m_strCollection = collection.m_strHref;
            m_incoming.last().m_strGroup = collection.m_strGroup;
            moved.m_strGroup = collection.m_strGroup;
        }
        else
            AddItemAction(m_incoming, CSyncAction::Forget, Why(ListDeletedThere), moved, nullptr);
        moved.m_strCollection = collection.m_strHref;
        return PlanChangedThere(collection, moved, member, here);
    }
    // A to-do deleted there and written again by another client, while an undo brought the item
    // back here: one item, merged against the to-do as it was deleted.
    const CSyncItemRecord* deleted = m_deletedOf.value(collection.m_strHref).value(member.m_strUid);
    if (const CVemoItem* here = deleted ? ItemHere(deleted->m_strGroup, deleted->m_dwKey) : nullptr)
    {
        m_handled[NameKey(deleted->m_strGroup)].insert(deleted->m_dwKey);
        return PlanChangedThere(collection, *deleted, member, here);
    }
    CSyncItemRecord fresh{
        collection.m_strHref, member.m_strUid,  collection.m_strGroup, 0,
        member.m_strHref,     member.m_strEtag, member.m_strText,      member.m_hash};
    if (collection.m_bFirst && !collection.m_bNewGroup && PairWithItemHere(collection, fresh))
        return AddItemAction(m_incoming, CSyncAction::Record, Why(Equal), fresh,
                             ItemHere(fresh.m_strGroup, fresh.m_dwKey));
    fresh.m_bArriving = true;
    AddItemAction(m_incoming, CSyncAction::AddHere, Why(NewThere), fresh, &member.m_item);
    ++collection.m_nComingBack;
}

// In a collection's first sync, an item not synced yet that is equal to the to-do in every
// field is that to-do, as when two copies of one account first meet.
bool CSyncPlanner::PairWithItemHere(CCollectionPlan& collection, CSyncItemRecord& fresh)
{
    if (!collection.m_bIndexedUnsynced)
    {
        collection.m_bIndexedUnsynced = true;
        const int index = m_groupIndex.value(NameKey(collection.m_strGroup), -1);
        const QSet<quint32> handled = m_handled.value(NameKey(collection.m_strGroup));
        for (const CVemoItem* item :
             index < 0 ? QList<const CVemoItem*>() : m_items[index].values())
        {
            if (!RecordAt(collection.m_strGroup, item->m_dwKey) && !handled.contains(item->m_dwKey))
                collection.m_unsynced.insert(Hash(*item), item->m_dwKey);
        }
    }
    const auto found = collection.m_unsynced.find(fresh.m_hash);
    if (found == collection.m_unsynced.end())
        return false;
    fresh.m_dwKey = found.value();
    m_handled[NameKey(collection.m_strGroup)].insert(fresh.m_dwKey);
    collection.m_unsynced.erase(found);
    return true;
}

void CSyncPlanner::PlanRecordHere(CCollectionPlan& collection, const CSyncItemRecord& record)
{
    const CVemoItem* here = ItemHere(record.m_strGroup, record.m_dwKey);
    if (here && record.m_bArriving)
    {
        CSyncItemRecord landed = record;
        landed.m_bArriving = false;
        AddItemAction(m_incoming, CSyncAction::Record, Why(CutShort), landed, here);
        return PlanOutgoing(landed, here);
    }
    if (here)
        return PlanOutgoing(record, here);
    if (record.m_bArriving)
    {
        CMember member = MemberOf({{}, record.m_strHref, record.m_strEtag, record.m_strServerText});
        if (!member.m_bRead)
            return;
        AddItemAction(m_incoming, CSyncAction::AddHere, Why(CutShort), record, &member.m_item);
        ++collection.m_nComingBack;
        return;
    }
    if (!record.m_refusedHash.isEmpty())
        return;
    if (!IsStored(record) && record.m_strSentText.isEmpty())
        return AddItemAction(m_incoming, CSyncAction::Forget, Why(DeletedHere), record, nullptr);
    // The item is gone here; the plan names it as the server last had it.
    const CMember last = MemberOf({{}, record.m_strHref, record.m_strEtag, record.m_strServerText});
    AddItemAction(m_outgoing, CSyncAction::DeleteThere, Why(DeletedHere), record,
                  last.m_bRead ? &last.m_item : nullptr);
    m_plan.m_nDeletedThere += IsStored(record) ? 1 : 0;
}

void CSyncPlanner::PlanUnrecordedItems(CCollectionPlan& collection)
{
    const QString key = NameKey(collection.m_strGroup);
    const int index = m_groupIndex.value(key, -1);
    if (index < 0)
        return;
    const QSet<quint32> handled = m_handled.value(key);
    for (const CVemoItem& item : m_in.m_groups[index].GetItems())
    {
        if (RecordAt(collection.m_strGroup, item.m_dwKey) || handled.contains(item.m_dwKey))
            continue;
        const CSyncItemRecord* deleted = DeletedAt(collection.m_strGroup, item.m_dwKey);
        if (deleted && deleted->m_hash == Hash(item))
        {
            AddItemAction(m_incoming, CSyncAction::RemoveHere, Why(DeletedThere), *deleted, &item);
            m_incoming.last().m_hashHere = Hash(item);
            ++m_plan.m_nRemovedHere;
            continue;
        }
        const QString name = m_in.m_newUid();
        // An item of a list deleted there, or one an undo brought back, goes on under its UID,
        // so that another machine that changed it too finds it the same to-do.
        const CSyncItemRecord* left =
            deleted ? deleted : ForgottenRecordAt(collection.m_strGroup, item.m_dwKey);
        const QString uid =
            left && !UidTaken(collection.m_strHref, left->m_strUid) ? left->m_strUid : name;
        const CSyncItemRecord record{collection.m_strHref,
                                     uid,
                                     collection.m_strGroup,
                                     item.m_dwKey,
                                     collection.m_strHref + name + QStringLiteral(".ics"),
                                     {},
                                     {},
                                     Hash(item)};
        AddItemAction(m_outgoing, CSyncAction::Upload, Why(NewHere), record, &item);
        if (left)
        {
            m_outgoing.last().m_strFromCollection = left->m_strCollection;
            m_outgoing.last().m_leftBehind.m_strUid = left->m_strUid;
        }
    }
}

// A group deleted here takes from its collection only what Vemo synced and nobody changed since;
// what others added or changed there comes back in a group of the collection's name. The
// collection itself goes only when Vemo made it and it holds nothing else.
void CSyncPlanner::PlanGroupGone(CCollectionPlan& collection)
{
    const CSyncCollection& recorded = *collection.m_pRecorded;
    if (collection.m_nComingBack > 0)
        return BringGroupBack(collection);
    if (recorded.m_bMadeHere)
        return Add(m_finishing, CSyncAction::DeleteCollection, Why(GroupDeletedHere),
                   collection.m_strHref, recorded.m_strGroup);
    if (!recorded.m_strGroup.isEmpty())
        Add(m_finishing, CSyncAction::UnbindCollection, Why(GroupDeletedHere), collection.m_strHref,
            recorded.m_strGroup);
}

void CSyncPlanner::BringGroupBack(CCollectionPlan& collection)
{
    // A list fetched again for one to-do comes without its name.
    const QString& listed = collection.m_pListing->m_collection.m_strDisplayName;
    const QString& displayName =
        listed.isEmpty() ? collection.m_pRecorded->m_strDisplayName : listed;
    collection.m_strGroup = NewGroupName(displayName);
    collection.m_bNewGroup = true;
    Add(m_collectionActions, CSyncAction::AddGroup, Why(ComesBack), collection.m_strHref,
        collection.m_strGroup);
    m_collectionActions.last().m_strName = displayName;
    for (CSyncAction& action : m_incoming)
    {
        if (action.m_strCollection == collection.m_strHref && action.m_strGroup.isEmpty())
            action.m_strGroup = collection.m_strGroup;
    }
}

// A to-do a move left behind goes once the move is stored; changed there meanwhile, its change
// is merged into the moved item first, against its last text.
void CSyncPlanner::PlanPendingDeletes()
{
    for (const CSyncPendingDelete& pending : m_in.m_state.m_pendingDeletes)
    {
        const CSyncItemRecord* moved = m_movedRecordOf.value(pending.m_strUid);
        CSyncAction action;
        action.m_kind = CSyncAction::FinishMove;
        action.m_strReason = Why(MovedHere);
        action.m_strCollection =
            pending.m_strHref.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/');
        action.m_leftBehind = pending;
        const CMember* member = ListedMember(pending.m_strHref);
        if (member && member->m_bRead && member->m_strEtag != pending.m_strEtag && moved)
            MergeLeftBehind(pending, *moved, *member);
        if (member)
            action.m_leftBehind.m_strEtag = member->m_strEtag;
        if (moved)
        {
            action.m_record = *moved;
            if (const CVemoItem* here = ItemHere(moved->m_strGroup, moved->m_dwKey))
                action.m_item = *here;
        }
        m_finishing.append(action);
    }
}

void CSyncPlanner::MergeLeftBehind(const CSyncPendingDelete& pending, const CSyncItemRecord& moved,
                                   const CMember& member)
{
    const CVemoItem* here = ItemHere(moved.m_strGroup, moved.m_dwKey);
    if (!here)
        return;
    const CVemoItem merged =
        Merge(moved.m_strCollection, moved, pending.m_strServerText, *here, member.m_item);
    PlanOutgoing(moved, &merged);
}

void CSyncPlanner::PlanTokens()
{
    for (const CCollectionPlan& collection : std::as_const(m_collections))
    {
        if (!collection.m_pListing)
            continue;
        Add(m_finishing, CSyncAction::RecordToken, Why(ListRead), collection.m_strHref,
            collection.m_strGroup);
        m_finishing.last().m_strName = collection.m_pListing->m_collection.m_strDisplayName;
        m_finishing.last().m_strToken = collection.m_pListing->m_strToken;
    }
}

CSyncPlanner::CMember CSyncPlanner::MemberOf(const CCalDavMember& listed) const
{
    CMember member;
    member.m_strHref = listed.m_strHref;
    member.m_strEtag = listed.m_strETag;
    member.m_strText = listed.m_strCalendarData;
    member.m_bText = !member.m_strText.isEmpty();
    QString error;
    member.m_bRead = member.m_bText && CItemTodo::FromText(member.m_strText.toUtf8(), member.m_item,
                                                           member.m_strUid, error);
    if (member.m_bRead)
        member.m_hash = CItemHash::Of(member.m_item);
    return member;
}

bool CSyncPlanner::UidTaken(const QString& collection, const QString& uid) const
{
    const auto uidIs = [&uid](const auto& entry)
    {
        return entry.m_strUid == uid;
    };
    const QVector<const CSyncItemRecord*> records = m_recordsOf.value(collection);
    if (std::ranges::any_of(records,
                            [&uidIs](const CSyncItemRecord* record) { return uidIs(*record); }))
        return true;
    for (const CCollectionPlan& plan : m_collections)
    {
        if (plan.m_strHref == collection)
            return std::ranges::any_of(plan.m_members, uidIs);
    }
    return false;
}

const CSyncPlanner::CMember* CSyncPlanner::ListedMember(const QString& href) const
{
    for (const CCollectionPlan& collection : m_collections)
    {
        if (!href.startsWith(collection.m_strHref))
            continue;
        for (const CMember& member : collection.m_members)
        {
            if (member.m_strHref == href)
                return &member;
        }
    }
    return nullptr;
}

const CVemoItem* CSyncPlanner::ItemHere(const QString& group, quint32 key) const
{
    const int index = m_groupIndex.value(NameKey(group), -1);
    return index < 0 ? nullptr : m_items[index].value(key);
}

const CSyncItemRecord* CSyncPlanner::RecordAt(const QString& group, quint32 key) const
{
    const CSyncItemRecord* record = AnyRecordAt(group, key);
    return record && !m_forgotten.contains(record->m_strCollection) ? record : nullptr;
}

// The record an item had in a list deleted there, which this sync forgets.
const CSyncItemRecord* CSyncPlanner::ForgottenRecordAt(const QString& group, quint32 key) const
{
    const CSyncItemRecord* record = AnyRecordAt(group, key);
    return record && m_forgotten.contains(record->m_strCollection) ? record : nullptr;
}

const CSyncItemRecord* CSyncPlanner::DeletedAt(const QString& group, quint32 key) const
{
    const auto deleted = m_deletedAt.constFind(NameKey(group));
    return deleted == m_deletedAt.constEnd() ? nullptr : deleted->value(key);
}

const CSyncItemRecord* CSyncPlanner::AnyRecordAt(const QString& group, quint32 key) const
{
    const auto records = m_recordAt.constFind(NameKey(group));
    return records == m_recordAt.constEnd() ? nullptr : records->value(key);
}

QByteArray CSyncPlanner::Hash(const CVemoItem& item)
{
    return (m_in.m_pHashes ? *m_in.m_pHashes : m_ownHashes).Of(item);
}

QString CSyncPlanner::NameKey(const QString& name) const
{
    auto found = m_nameKeys.constFind(name);
    if (found == m_nameKeys.constEnd())
        found = m_nameKeys.insert(name, GroupNameKey(name));
    return *found;
}

QString CSyncPlanner::GroupNamed(const QString& name) const
{
    const int index = m_groupIndex.value(NameKey(name), -1);
    return index < 0 ? QString() : m_in.m_groups[index].GetName();
}

QString CSyncPlanner::CollectionOfGroup(const QString& group) const
{
    const QString key = NameKey(group);
    return m_removedGroups.contains(key) ? QString() : m_collectionOfGroup.value(key);
}

QString CSyncPlanner::NewGroupName(const QString& displayName, const QString& except)
{
    QStringList taken = m_newGroupNames;
    for (const CVemoGroup& group : m_in.m_groups)
        taken.append(group.GetName());
    taken += m_in.m_takenNames;
    // A group this sync removes leaves its name to a list that took it there.
    taken.removeIf([this](const QString& name) { return m_removedGroups.contains(NameKey(name)); });
    if (!except.isEmpty())
        taken.removeIf([&except](const QString& name) { return SameGroupName(name, except); });
    const QString name = CleanGroupName(Unescaped(displayName), taken);
    m_newGroupNames.append(name);
    return name;
}

void CSyncPlanner::Add(QVector<CSyncAction>& phase, CSyncAction::Kind kind, const QString& reason,
                       const QString& collection, const QString& group)
{
    CSyncAction action;
    action.m_kind = kind;
    action.m_strReason = reason;
    action.m_strCollection = collection;
    action.m_strGroup = group;
    phase.append(action);
}

void CSyncPlanner::AddItemAction(QVector<CSyncAction>& phase, CSyncAction::Kind kind,
                                 const QString& reason, const CSyncItemRecord& record,
                                 const CVemoItem* item)
{
    Add(phase, kind, reason, record.m_strCollection, record.m_strGroup);
    phase.last().m_record = record;
    if (item)
        phase.last().m_item = *item;
}
