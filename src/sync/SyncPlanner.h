#pragma once

#include "CalDavClient.h"
#include "ItemHashCache.h"
#include "SyncPlan.h"
#include "SyncState.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class CVemoGroup;

// What the server holds of one collection in this sync: the members changed since the recorded
// token, or every member, with the texts of those the planner reads.
struct CSyncListing
{
    CCalDavCollection m_collection;
    // Every member, not only the changed ones: a recorded to-do missing from it is gone.
    bool m_bComplete = false;
    QVector<CCalDavMember> m_members;
    QStringList m_removed;
    // The token the listing came with; empty for a server that cannot tell changes.
    QString m_strToken;
};

// Decides a whole sync before anything is done: a pure function of the account's groups as they
// are, the state and the server's listings, with no I/O and no clock. Identities are never
// guessed: a group is its collection's by the state's binding, an item its to-do's by the record
// of its collection and UID, and an item and a to-do are paired only in a collection's first
// sync, and only when they are equal in every field that syncs.
class CSyncPlanner
{
public:
    static const QString ConflictSuffix;

    struct CInput
    {
        const QVector<CVemoGroup>& m_groups;
        const CSyncStateSnapshot& m_state;
        const QVector<CSyncListing>& m_listings;
        // The calendar home's path, below which new collections are made.
        QString m_strHomePath;
        // Names a new group may not take beside the groups': the folder's other group files.
        QStringList m_takenNames;
        std::function<QString()> m_newUid;
        // Every collection of the home was listed, so a recorded one not listed is gone; false
        // when deciding again on a few listings alone.
        bool m_bAllListed = true;
        // The hashes of the last sync, so that what did not change since is not hashed again.
        CItemHashCache* m_pHashes = nullptr;
    };

    explicit CSyncPlanner(const CInput& input);
    CSyncPlan Plan();

    // The members whose text the plan needs: new, changed, listed without an ETag, left behind
    // by a move, and every member of a collection not bound yet.
    static QStringList ToFetch(const CSyncStateSnapshot& state, const CSyncListing& listing);
    // XML readers turn the line breaks of a fetched text into bare line feeds.
    static bool SameText(const QString& a, const QString& b);

private:
    struct CMember
    {
        QString m_strHref;
        QString m_strEtag;
        QString m_strText;
        // The text was fetched, and it reads as a to-do.
        bool m_bText = false;
        bool m_bRead = false;
        QString m_strUid;
        CVemoItem m_item{Qt::Uninitialized};
        QByteArray m_hash;
        // The record of the to-do's place before another client moved it here.
        const CSyncItemRecord* m_pMovedFrom = nullptr;
    };

    struct CCollectionPlan
    {
        const CSyncCollection* m_pRecorded = nullptr;
        const CSyncListing* m_pListing = nullptr;
        QString m_strHref;
        // Empty when the group was deleted here.
        QString m_strGroup;
        // The first sync of a bound pair: equal items pair up.
        bool m_bFirst = false;
        // The group is made by this sync: an item here in a group of that name is another's.
        bool m_bNewGroup = false;
        QVector<CMember> m_members;
        QSet<QString> m_gone;
        QHash<QString, const CSyncItemRecord*> m_recordByHref;
        // To-dos that come to a group here, which brings back a group deleted here.
        int m_nComingBack = 0;
        // The group's items no record names, by hash, for pairing.
        bool m_bIndexedUnsynced = false;
        QMultiHash<QByteArray, quint32> m_unsynced;
    };

    void IndexAccount();
    void IndexState();
    void PlanCollections();
    void PlanRecorded(const CSyncCollection& recorded, const CSyncListing* listing);
    void PlanBound(const CSyncCollection& recorded, const QString& group,
                   const CSyncListing& listing);
    void PlanDeletedThere(const CSyncCollection& recorded, const QString& group);
    void PlanListed(const CSyncListing& listing);
    bool BindByName(const CSyncListing& listing, const CSyncCollection* recorded);
    bool BindRemade(const CSyncListing& listing);
    bool HoldsToDoOf(const CSyncListing& listing, const QString& collection) const;
    void Bind(const CSyncListing& listing, const QString& group, const CSyncCollection* recorded);
    bool IsTaskList(const CSyncListing& listing) const;
    bool HasToDo(const CSyncListing& listing) const;
    void PlanUnboundGroups();
    void MakeCollectionFor(const QString& group, const QString& reason,
                           const QString& madeBefore = QString());
    void AddCollectionPlan(const QString& href, const QString& group, const CSyncListing* listing,
                           const CSyncCollection* recorded, bool first);
    void FindMovesThere();
    QHash<QString, const CSyncItemRecord*> LeftInDeletedLists() const;
    void PlanItems(CCollectionPlan& collection);
    void PlanMember(CCollectionPlan& collection, const CMember& member,
                    QSet<const CSyncItemRecord*>& decided);
    // here is the record's item where it is now, before any move this sync makes.
    void PlanChangedThere(CCollectionPlan& collection, const CSyncItemRecord& record,
                          const CMember& member, const CVemoItem* here);
    CVemoItem Merge(const QString& collection, const CSyncItemRecord& fresh,
                    const QString& baseText, const CVemoItem& here, const CVemoItem& serverItem);
    void AddConflictCopy(const QString& collection, const QString& group,
                         const CVemoItem& serverItem);
    void AddChangeHere(const QString& reason, const CSyncItemRecord& fresh, const CVemoItem& item,
                       const CVemoItem& here);
    void PlanOutgoing(const CSyncItemRecord& record, const CVemoItem* item);
    void PlanMove(const CSyncItemRecord& record, const CVemoItem& item, const QString& target);
    void PlanGoneThere(CCollectionPlan& collection, const CSyncItemRecord& record);
    void PlanNewThere(CCollectionPlan& collection, const CMember& member);
    bool PairWithItemHere(CCollectionPlan& collection, CSyncItemRecord& fresh);
    void PlanRecordHere(CCollectionPlan& collection, const CSyncItemRecord& record);
    void PlanUnrecordedItems(CCollectionPlan& collection);
    void PlanGroupGone(CCollectionPlan& collection);
    // The group of a list deleted here is made again, for what others added or moved there.
    void BringGroupBack(CCollectionPlan& collection);
    void ForgetAtTheEnd(const CSyncCollection& recorded);
    bool HoldsItemsHere(const CSyncCollection& recorded) const;
    void PlanUnmade(const CSyncCollection& recorded, const QString& group);
    bool ListedUnbound(const QString& group) const;
    void TakeNameOnceFree(const CCalDavCollection& collection, const QString& name);
    void PlanPendingDeletes();
    void MergeLeftBehind(const CSyncPendingDelete& pending, const CSyncItemRecord& moved,
                         const CMember& member);
    void PlanTokens();

    CMember MemberOf(const CCalDavMember& listed) const;
    bool UidTaken(const QString& collection, const QString& uid) const;
    const CMember* ListedMember(const QString& href) const;
    const CVemoItem* ItemHere(const QString& group, quint32 key) const;
    // The record of the item with the key in the group, unless its collection is forgotten.
    const CSyncItemRecord* RecordAt(const QString& group, quint32 key) const;
    const CSyncItemRecord* ForgottenRecordAt(const QString& group, quint32 key) const;
    const CSyncItemRecord* DeletedAt(const QString& group, quint32 key) const;
    const CSyncItemRecord* AnyRecordAt(const QString& group, quint32 key) const;
    QByteArray Hash(const CVemoItem& item);
    // GroupNameKey, worked out once a name, as every record and item asks it.
    QString NameKey(const QString& name) const;
    // The account's spelling of a group's name; empty when there is no such group.
    QString GroupNamed(const QString& name) const;
    QString CollectionOfGroup(const QString& group) const;
    QString NewGroupName(const QString& displayName, const QString& except = QString());
    void Add(QVector<CSyncAction>& phase, CSyncAction::Kind kind, const QString& reason,
             const QString& collection, const QString& group);
    void AddItemAction(QVector<CSyncAction>& phase, CSyncAction::Kind kind, const QString& reason,
                       const CSyncItemRecord& record, const CVemoItem* item);

    const CInput& m_in;
    CSyncPlan m_plan;
    // The plan's phases: collections and groups first, then the server's changes here, this
    // side's there, and what waits for all of them.
    QVector<CSyncAction> m_collectionActions;
    QVector<CSyncAction> m_incoming;
    QVector<CSyncAction> m_outgoing;
    QVector<CSyncAction> m_finishing;

    mutable QHash<QString, QString> m_nameKeys;
    // The account's groups by compared name, and their items by key.
    QHash<QString, int> m_groupIndex;
    QVector<QHash<quint32, const CVemoItem*>> m_items;
    // The hashes of this plan alone, when none were kept for it.
    CItemHashCache m_ownHashes;
    QStringList m_newGroupNames;
    // Compared names that groups renamed this sync leave behind.
    QSet<QString> m_renamedAway;
    // The state's records by collection, and by compared group name and key.
    QHash<QString, QVector<const CSyncItemRecord*>> m_recordsOf;
    QHash<QString, QHash<quint32, const CSyncItemRecord*>> m_recordAt;
    // Records of to-dos deleted on the server, by compared group name and key, and by collection
    // and UID.
    QHash<QString, QHash<quint32, const CSyncItemRecord*>> m_deletedAt;
    QHash<QString, QHash<QString, const CSyncItemRecord*>> m_deletedOf;
    // Collections by the compared name of their group, as bound after this sync.
    QHash<QString, QString> m_collectionOfGroup;
    QSet<QString> m_pendingHrefs;
    // The record a left-behind to-do's item now has, by UID.
    QHash<QString, const CSyncItemRecord*> m_movedRecordOf;
    QVector<CCollectionPlan> m_collections;
    // Lists deleted there whose records no longer count, and groups that go here.
    QHash<QString, const CSyncCollection*> m_forgotten;
    QSet<QString> m_removedGroups;
    QSet<const CSyncItemRecord*> m_movedThere;
    // Items of each group paired this sync, which need no upload of their own.
    QHash<QString, QSet<quint32>> m_handled;
};
