#pragma once

#include "CalDavClient.h"
#include "SyncState.h"
#include "model/VemoItem.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class CVemoGroup;

// One change the server's side brings to a group: what the document does, and what the sync
// state records once the account's files hold it.
struct CInboundChange
{
    enum Kind
    {
        Add,    // a new item here; recorded under its new key unless the record has no UID
        Change, // the item with the record's key takes the new version
        Remove, // the item goes here, and its record with it
        Record, // nothing changes here; the record does
        Forget, // the record goes
    };

    Kind m_kind = Record;
    CSyncItemRecord m_record;
    CVemoItem m_item{Qt::Uninitialized};
    // The hash of the item here that a change or removal was decided on: an item the user changed
    // since is left for the next sync to decide again.
    QByteArray m_hashHere;
};

// A fetched to-do read into an item, with its hash: the costly part of taking a change in, which
// touches no document and so can be done a few at a time before anything is decided.
struct CServerToDo
{
    CCalDavMember m_member;
    CVemoItem m_item{Qt::Uninitialized};
    QString m_strUid;
    QByteArray m_hash;
};

// Decides, for one group, what the to-dos the server changed or removed since the last sync do
// here, three-way against the state's records: an edit beats a delete, a field changed on both
// sides keeps this side's value beside a copy of the server's, and a to-do equal to an item
// not yet synced is paired with it rather than doubled.
class CSyncInbound
{
public:
    static const QString ConflictSuffix;

    CSyncInbound(const CVemoGroup& group, const QVector<CSyncItemRecord>& records,
                 const QString& collectionHref);

    // A member with its text; false for a text that reads as no to-do, which is left alone.
    static bool Read(CCalDavMember member, CServerToDo& toDo);
    void Changed(const QVector<CServerToDo>& toDos);
    void Removed(const QStringList& hrefs);

    const QVector<CInboundChange>& Changes() const { return m_changes; }
    int Conflicts() const { return int(m_conflictCopies.size()); }
    // The titles of the copies that keep the server's side of a clash.
    const QStringList& ConflictCopies() const { return m_conflictCopies; }
    // Items this deletes here.
    int RemovedHere() const;

    // Where a to-do the server has not taken yet will be.
    static QString HrefOf(const CSyncItemRecord& record, const QString& collectionHref);
    static bool SameText(const QString& a, const QString& b);
    // Whether two items are the same task: the same title, message and Do By.
    static bool SameTask(const CVemoItem& a, const CVemoItem& b);

private:
    void ChangedOne(const CServerToDo& toDo);
    // The record is the server's new version; the last text, what both sides started from.
    void ChangedHere(const CSyncItemRecord& record, const QString& lastText, const CVemoItem& here,
                     const CVemoItem& serverItem);
    // Adds the item here, unless an item not synced yet is that task already.
    void Bring(const CVemoItem& item, const CSyncItemRecord& record);
    void Add(CInboundChange::Kind kind, const CSyncItemRecord& record, const CVemoItem& item);
    const CVemoItem* ItemHere(quint32 key) const;

    const CVemoGroup& m_group;
    QString m_strCollectionHref;
    // The records by where their to-dos are, or will be.
    QHash<QString, CSyncItemRecord> m_records;
    QHash<quint32, qsizetype> m_itemIndex;
    // The items no record names and no change has paired yet, by title.
    QMultiHash<QString, quint32> m_unsynced;
    QVector<CInboundChange> m_changes;
    QStringList m_conflictCopies;
};
