#pragma once

#include "model/SnoozeStore.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

class QSqlQuery;

// A group's calendar collection on the server, and how far its changes have been read.
struct CSyncCollection
{
    QString m_strGroup;
    QString m_strHref;
    QString m_strDisplayName;
    QString m_strSyncToken;

    friend bool operator==(const CSyncCollection&, const CSyncCollection&) = default;
};

// One item as last synced: where its to-do is, the server's text and ETag of it, and the item's
// hash. The href and ETag stay empty until the server has taken the to-do.
struct CSyncItemRecord
{
    QString m_strGroup;
    quint32 m_dwKey = 0;
    QString m_strUid;
    QString m_strHref;
    QString m_strEtag;
    QString m_strServerText;
    QByteArray m_hash;

    friend bool operator==(const CSyncItemRecord&, const CSyncItemRecord&) = default;
};

// A move to another collection takes a PUT there and a DELETE here. It is recorded before the
// first, so a sync cut short between the two deletes the old to-do next time instead of leaving
// the item on the server twice.
struct CSyncPendingMove
{
    QString m_strUid;
    QString m_strFromHref;
    QString m_strFromEtag;
    QString m_strToGroup;

    friend bool operator==(const CSyncPendingMove&, const CSyncPendingMove&) = default;
};

// The account's own database, `.vemo.sqlite` in the account folder: what the sync knows of the
// server, and the snoozes, that the account's files cannot hold. Never a password. Each change is
// one SQLite transaction, or part of a CSyncTransaction, so a sync killed at any moment leaves the
// state of the last answer recorded.
class CSyncState
{
public:
    static constexpr int SchemaVersion = 2;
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

    bool RecordCollection(const CSyncCollection& collection);
    bool FindCollection(const QString& group, CSyncCollection& collection) const;
    bool GetCollections(QVector<CSyncCollection>& collections) const;
    // Drops the group's collection and its items' records with it.
    bool RemoveCollection(const QString& group);
    // Re-keys the group's collection, items and pending moves to its new name. Not its snoozes:
    // the account re-keys those the moment the group is renamed, while the sync learns of the
    // rename later by finding the collection still under the old name.
    bool RenameGroup(const QString& oldName, const QString& newName);

    // Adds or replaces the record with the item's UID.
    bool RecordItem(const CSyncItemRecord& item);
    bool FindItem(const QString& group, quint32 key, CSyncItemRecord& item) const;
    bool FindItemByUid(const QString& uid, CSyncItemRecord& item) const;
    bool FindItemByHref(const QString& href, CSyncItemRecord& item) const;
    bool GetGroupItems(const QString& group, QVector<CSyncItemRecord>& items) const;
    bool RemoveItem(const QString& uid);
    // The item keeps its UID, to-do and hash under its new group and key; false when there is no
    // record of it.
    bool MoveItem(const QString& group, quint32 key, const QString& toGroup, quint32 toKey);

    // Adds or replaces the move of the item with this UID.
    bool AddPendingMove(const CSyncPendingMove& move);
    bool GetPendingMoves(QVector<CSyncPendingMove>& moves) const;
    bool FinishPendingMove(const QString& uid);

    // Adds or replaces the item's snooze. Group names compare without regard to ASCII case.
    bool RecordSnooze(const CSnooze& snooze);
    bool GetSnoozes(QVector<CSnooze>& snoozes) const;
    // True also when the item had none.
    bool RemoveSnooze(const QString& group, quint32 key);
    bool RenameSnoozeGroup(const QString& oldName, const QString& newName);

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
    static CSyncPendingMove PendingMoveFrom(const QSqlQuery& query);
    static CSnooze SnoozeFrom(const QSqlQuery& query);

    QString m_strConnection;
    QSqlDatabase m_db;
    bool m_bOpen = false;
};
