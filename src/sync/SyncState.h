#pragma once

#include "model/SnoozeStore.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

class QSqlQuery;

// A calendar collection on the server, bound by its address to the group it holds, and how far
// its changes have been read. The binding follows the group's renames here the moment they are
// made, so a rename is never mistaken for a group deleted and another made.
struct CSyncCollection
{
    QString m_strHref;
    // Empty once the group was deleted here while the collection stays on the server.
    QString m_strGroup;
    // The group's name when it last agreed with the server; a group named otherwise now was
    // renamed here.
    QString m_strSyncedName;
    // The server's display name when last synced; another one now was given there.
    QString m_strDisplayName;
    QString m_strSyncToken;
    // Vemo made it, so Vemo may delete it once it holds nothing.
    bool m_bMadeHere = false;

    friend bool operator==(const CSyncCollection&, const CSyncCollection&) = default;
};

// One item as last synced, bound to its to-do by the collection and UID: where the to-do is, the
// server's text and ETag of it, and the item's hash. The server's text stays empty until the
// server has taken the to-do at its href in this collection. A record whose item is gone here is
// a tombstone: it stays until the deletion has reached the server, so its key is never handed out
// again meanwhile.
struct CSyncItemRecord
{
    QString m_strCollection;
    QString m_strUid;
    QString m_strGroup;
    quint32 m_dwKey = 0;
    QString m_strHref;
    QString m_strEtag;
    QString m_strServerText;
    QByteArray m_hash;
    // An upload whose answer is not in yet: what was sent, and the hash of the item sent. A sync
    // cut short settles it by comparing the server's text with it.
    QString m_strSentText = {};
    QByteArray m_sentHash = {};
    // The item's hash when the server refused it (403): not sent again until it changes again.
    QByteArray m_refusedHash = {};
    // The to-do is being added here: until the account's files hold the item, a missing item
    // means the item is to be added again, not that it was deleted here.
    bool m_bArriving = false;

    // A record whose to-do is deleted on the server is kept, with no href, while an undo may
    // bring its item back: the item then goes on under its UID. With the hash of the item as it
    // was, an item back unchanged is deleted there by another and goes again.
    CSyncItemRecord Deleted(bool keepHash) const;
    bool IsDeleted() const { return m_strHref.isEmpty(); }

    friend bool operator==(const CSyncItemRecord&, const CSyncItemRecord&) = default;
};

// A to-do left behind by a move to another collection, to delete once the move is stored: it is
// recorded before the move's upload, so a sync cut short between the two deletes it next time
// instead of leaving the item on the server twice. Its last text is what a change there meanwhile
// is merged against.
struct CSyncPendingDelete
{
    QString m_strHref;
    QString m_strEtag;
    QString m_strUid;
    QString m_strServerText;

    friend bool operator==(const CSyncPendingDelete&, const CSyncPendingDelete&) = default;
};

// Everything the state holds for a sync, read at once, for planning.
struct CSyncStateSnapshot
{
    QVector<CSyncCollection> m_collections;
    QVector<CSyncItemRecord> m_items;
    QVector<CSyncPendingDelete> m_pendingDeletes;
};

// The account's own database, `.vemo.sqlite` in the account folder: what the sync knows of the
// server, and the snoozes, that the account's files cannot hold. Never a password. Each change is
// one SQLite transaction, or part of a CSyncTransaction, so a sync killed at any moment leaves the
// state of the last answer recorded.
class CSyncState
{
public:
    static constexpr int SchemaVersion = 3;
    static const QString FileName;

    CSyncState();
    ~CSyncState();
    CSyncState(const CSyncState&) = delete;
    CSyncState& operator=(const CSyncState&) = delete;

    // Opens the folder's state, making it when there is none. False for a file that is no
    // database of ours, is damaged or was written by a newer Vemo; such a file is left as it is.
    bool Open(const QString& accountFolder);
    // The same for an account that has synced before; false, and no file made, for one that has
    // not.
    bool OpenExisting(const QString& accountFolder);
    bool IsOpen() const { return m_bOpen; }

    bool SetServer(const QString& url, const QString& userName);
    // False when no server was recorded yet.
    bool GetServer(QString& url, QString& userName) const;

    bool GetSnapshot(CSyncStateSnapshot& snapshot) const;

    // Adds or replaces the collection with the href.
    bool RecordCollection(const CSyncCollection& collection);
    bool GetCollections(QVector<CSyncCollection>& collections) const;
    // False when there is none at the href, or the state cannot be read.
    bool FindCollection(const QString& href, CSyncCollection& collection) const;
    // Drops the collection and its items' records with it.
    bool RemoveCollection(const QString& href);
    // The records kept of to-dos deleted on the server, once no undo can bring their items back.
    bool ForgetDeletedRecords();
    // The group's collection, its records and snoozes follow a rename made here.
    bool RenameGroup(const QString& oldName, const QString& newName);

    // Adds or replaces the record with the item's collection and UID.
    bool RecordItem(const CSyncItemRecord& item);
    bool FindItem(const QString& group, quint32 key, CSyncItemRecord& item) const;
    bool FindItem(const QString& collection, const QString& uid, CSyncItemRecord& item) const;
    bool GetGroupItems(const QString& group, QVector<CSyncItemRecord>& items) const;
    bool RemoveItem(const QString& collection, const QString& uid);
    // The item keeps its UID, to-do and hash under its new group and key, as moved here; true
    // also when there is no record of it.
    bool MoveItem(const QString& group, quint32 key, const QString& toGroup, quint32 toKey);
    // The highest key each group's records hold, tombstones too.
    bool GetHighestKeys(QHash<QString, quint32>& keys) const;

    bool AddPendingDelete(const CSyncPendingDelete& pending);
    bool RemovePendingDelete(const QString& href);

    // Adds or replaces the item's snooze. Group names compare without regard to ASCII case.
    bool RecordSnooze(const CSnooze& snooze);
    bool GetSnoozes(QVector<CSnooze>& snoozes) const;
    // True also when the item had none.
    bool RemoveSnooze(const QString& group, quint32 key);

private:
    friend class CSyncTransaction;

    bool BringToSchema();
    bool KeepLog();
    bool IsWhole() const;
    bool Migrate(int version);
    // Runs one statement with its values bound in order; false when it fails.
    bool Run(const QString& sql, const QVariantList& values = {});
    // Runs a statement that changes a row and checks that it did.
    bool RunOnOneRow(const QString& sql, const QVariantList& values);
    bool Select(QSqlQuery& query, const QString& sql, const QVariantList& values) const;
    // Every row the statement yields, made into records; false when reading any of them fails.
    template <typename Record>
    bool SelectRows(const QString& sql, const QVariantList& values,
                    Record (*rowFrom)(const QSqlQuery&), QVector<Record>& records) const;
    bool FindItemWhere(const QString& condition, const QVariantList& values,
                       CSyncItemRecord& item) const;
    static CSyncCollection CollectionFrom(const QSqlQuery& query);
    static CSyncItemRecord ItemFrom(const QSqlQuery& query);
    static CSyncPendingDelete PendingDeleteFrom(const QSqlQuery& query);
    static CSnooze SnoozeFrom(const QSqlQuery& query);

    QString m_strConnection;
    QSqlDatabase m_db;
    bool m_bOpen = false;
};
