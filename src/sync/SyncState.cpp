/*
 * Keeps one account's sync state in an SQLite file in the account folder: the server, the
 * collections bound to groups, a record per synced to-do, deletes still owed to the server, and
 * snoozes. Open makes the file private, opens it, checks it, brings an older schema up step by
 * step inside one transaction, and turns on the write-ahead log. Every other method runs one
 * statement, or a few inside a CSyncTransaction, through Select, which binds values by position
 * after NotNull. Reads fill plain records through CollectionFrom, ItemFrom, PendingDeleteFrom and
 * SnoozeFrom, which take columns by index in the order of the column lists below.
 */
#include "SyncState.h"

#include "SyncTransaction.h"
#include "base/FileIO.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

// Open and OpenExisting look for this name inside the account folder.
const QString CSyncState::FileName = QStringLiteral(".vemo.sqlite");

namespace
{
// CollectionFrom reads these six columns by position and RecordCollection binds its six values in
// the same order, so a new column goes into all three at the same place.
const QString CollectionColumns =
    QStringLiteral("href, group_name, synced_name, display_name, sync_token, made_here");
// ItemFrom reads these twelve columns by position and RecordItem binds twelve values in this
// order; GetSnapshot, GetGroupItems and FindItemWhere all select through this list.
const QString ItemColumns =
    QStringLiteral("collection, uid, group_name, item_key, href, etag, server_text, item_hash, "
                   "sent_text, sent_hash, refused_hash, arriving");
// PendingDeleteFrom and AddPendingDelete depend on this order of four columns.
const QString PendingDeleteColumns = QStringLiteral("href, etag, uid, server_text");

// Each step brings a state of the version before it to its own version.
const QVector<QStringList> SchemaSteps = {
    {
        QStringLiteral("CREATE TABLE server (id INTEGER PRIMARY KEY CHECK (id = 1), "
                       "url TEXT NOT NULL, user_name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE collections (group_name TEXT PRIMARY KEY, "
                       "href TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL, "
                       "sync_token TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE items (uid TEXT PRIMARY KEY, group_name TEXT NOT NULL, "
                       "item_key INTEGER NOT NULL, href TEXT NOT NULL, etag TEXT NOT NULL, "
                       "server_text TEXT NOT NULL, item_hash BLOB NOT NULL, "
                       "UNIQUE (group_name, item_key))"),
        QStringLiteral("CREATE INDEX items_by_href ON items (href)"),
        QStringLiteral("CREATE TABLE pending_moves (uid TEXT PRIMARY KEY, "
                       "from_href TEXT NOT NULL, from_etag TEXT NOT NULL, "
                       "to_group TEXT NOT NULL)"),
    },
    {
        QStringLiteral("CREATE TABLE snoozes (group_name TEXT NOT NULL COLLATE NOCASE, "
                       "item_key INTEGER NOT NULL, until INTEGER NOT NULL, "
                       "alert INTEGER NOT NULL, sound INTEGER NOT NULL, mail INTEGER NOT NULL, "
                       "enabled INTEGER NOT NULL, do_by INTEGER NOT NULL, "
                       "lead_seconds INTEGER NOT NULL, repeat INTEGER NOT NULL, "
                       "PRIMARY KEY (group_name, item_key))"),
    },
    // Collections are bound by their address, and may outlive their group; items are bound to
    // their collection and UID, since one UID may stand in two collections.
    {
        QStringLiteral("CREATE TABLE collections_3 (href TEXT PRIMARY KEY, "
                       "group_name TEXT NOT NULL, synced_name TEXT NOT NULL, "
                       "display_name TEXT NOT NULL, sync_token TEXT NOT NULL, "
                       "made_here INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO collections_3 SELECT href, group_name, group_name, "
                       "display_name, sync_token, 0 FROM collections"),
        QStringLiteral("CREATE TABLE items_3 (collection TEXT NOT NULL, uid TEXT NOT NULL, "
                       "group_name TEXT NOT NULL, item_key INTEGER NOT NULL, href TEXT NOT NULL, "
                       "etag TEXT NOT NULL, server_text TEXT NOT NULL, item_hash BLOB NOT NULL, "
                       "sent_text TEXT NOT NULL, sent_hash BLOB NOT NULL, "
                       "refused_hash BLOB NOT NULL, arriving INTEGER NOT NULL, "
                       "PRIMARY KEY (collection, uid), UNIQUE (group_name, item_key))"),
        QStringLiteral(
            "INSERT INTO items_3 SELECT c.href, i.uid, i.group_name, i.item_key, "
            "CASE i.href WHEN '' THEN c.href || i.uid || '.ics' ELSE i.href END, i.etag, "
            "CASE i.href WHEN '' THEN '' ELSE i.server_text END, i.item_hash, '', "
            "x'', x'', 0 "
            "FROM items i JOIN collections c ON c.group_name = i.group_name"),
        QStringLiteral("CREATE TABLE pending_deletes (href TEXT PRIMARY KEY, "
                       "etag TEXT NOT NULL, uid TEXT NOT NULL, server_text TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO pending_deletes SELECT from_href, from_etag, uid, '' "
                       "FROM pending_moves"),
        QStringLiteral("DROP TABLE pending_moves"),
        QStringLiteral("DROP TABLE items"),
        QStringLiteral("DROP TABLE collections"),
        QStringLiteral("ALTER TABLE collections_3 RENAME TO collections"),
        QStringLiteral("ALTER TABLE items_3 RENAME TO items"),
        QStringLiteral("CREATE UNIQUE INDEX collections_by_group ON collections (group_name) "
                       "WHERE group_name <> ''"),
        QStringLiteral("CREATE INDEX items_by_href ON items (href)"),
    },
};
// Migrate runs SchemaSteps[version] up to SchemaSteps[SchemaVersion - 1], so with three steps a
// state at version 1 runs steps 1 and 2; this checks only the version, not how many steps the
// table holds.
static_assert(CSyncState::SchemaVersion == 3, "a new version needs its step in SchemaSteps");

// SnoozeFrom reads these ten columns by index and RecordSnooze binds its ten values in this order.
const QString SnoozeColumns = QStringLiteral("group_name, item_key, until, alert, sound, mail, "
                                             "enabled, do_by, lead_seconds, repeat");

// Qt names database connections for the whole process, so each CSyncState takes its own name,
// vemo-sync-state-0, then -1 and so on; removing one state's connection in the destructor never
// touches another's.
QString NewConnectionName()
{
    // Atomic so that states made on several threads at once still draw distinct numbers; the
    // post-increment hands out 0 first.
    static std::atomic<int> count = 0;
    return QStringLiteral("vemo-sync-state-%1").arg(count++);
}

// Qt binds a null string or byte array as NULL, which the columns refuse; empty is what is meant.
QVariant NotNull(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    if (value.typeId() == QMetaType::QByteArray && value.toByteArray().isNull())
        return QByteArray("");
    // Other types, and strings or byte arrays that are empty but not null, pass through unchanged.
    return value;
}
} // namespace

// Keeps collection, UID, group, key and server text, and clears what ties the record to a live
// resource; an empty href is how the state marks a to-do deleted on the server, which
// ForgetDeletedRecords and RemoveCollection select by. keepHash decides whether the item hash
// survives as well.
CSyncItemRecord CSyncItemRecord::Deleted(bool keepHash) const
{
    CSyncItemRecord deleted = *this;
    deleted.m_strHref.clear();
    deleted.m_strEtag.clear();
    deleted.m_strSentText.clear();
    deleted.m_sentHash.clear();
    deleted.m_refusedHash.clear();
    deleted.m_bArriving = false;
    if (!keepHash)
        deleted.m_hash.clear();
    return deleted;
}

// The connection name is fixed for the object's life; no database is added until Open.
CSyncState::CSyncState()
    : m_strConnection(NewConnectionName())
{
}

// A state that was never opened added no connection, so there is nothing to close or remove.
CSyncState::~CSyncState()
{
    if (!m_db.isValid())
        return;
    m_db.close();
    // Qt removes a connection only when no handle to it is left.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_strConnection);
}

// The existence check comes first because SQLite creates a missing file when it opens one; without
// the file this returns false and adds no connection.
bool CSyncState::OpenExisting(const QString& accountFolder)
{
    return QFileInfo::exists(QDir(accountFolder).filePath(FileName)) && Open(accountFolder);
}

// Open may run again on the same object: the connection is added once, closed, and pointed at the
// new folder's file. On any failure the database is closed and m_bOpen stays false, so every later
// Select fails at its isOpen check.
bool CSyncState::Open(const QString& accountFolder)
{
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_strConnection);
    m_db.close();
    const QString path = QDir(accountFolder).filePath(FileName);
    // Server addresses, user names and tasks are nobody else's business.
    MakePrivateFile(path);
    m_db.setDatabaseName(path);
    m_bOpen = m_db.open() && BringToSchema() && KeepLog();
    if (!m_bOpen)
        m_db.close();
    return m_bOpen;
}

// A write-ahead log commits a sync step without waiting for the disk each time, and still loses
// no committed step when the process is killed; a power cut at worst takes the state back a
// few answers, which the next sync finds again.
bool CSyncState::KeepLog()
{
    QSqlQuery query(m_db);
    return Select(query, QStringLiteral("PRAGMA journal_mode = WAL"), {}) && query.next() &&
           query.value(0).toString() == u"wal" &&
           Run(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

bool CSyncState::BringToSchema()
{
    // A file that is no SQLite database fails this first read, before anything is written.
    int version = 0;
    {
        QSqlQuery query(m_db);
        // SQLite reports user_version 0 for a new, empty file, so a new state runs every step of
        // SchemaSteps, building the tables from nothing.
        if (!Select(query, QStringLiteral("PRAGMA user_version"), {}) || !query.next())
            return false;
        version = query.value(0).toInt();
    }
    // A negative version is no version of ours: the file is damaged.
    if (version < 0 || version > SchemaVersion || !IsWhole())
        return false;
    // At SchemaVersion nothing is written; otherwise Migrate starts from the stored version.
    return version == SchemaVersion || Migrate(version);
}

// Damage found now stops the sync before it starts, rather than halfway through.
bool CSyncState::IsWhole() const
{
    QSqlQuery query(m_db);
    // quick_check answers a single row reading ok when it finds nothing wrong; any other first row
    // describes damage, and the open fails.
    return Select(query, QStringLiteral("PRAGMA quick_check"), {}) && query.next() &&
           query.value(0).toString() == u"ok";
}

bool CSyncState::Migrate(int version)
{
    // The steps and the new version number share one transaction, committed only after the last
    // statement has succeeded; a failing statement returns before Commit.
    CSyncTransaction transaction(*this);
    // Step index equals the version it starts from: step i brings version i to version i + 1.
    for (int step = version; step < SchemaVersion; ++step)
    {
        for (const QString& statement : SchemaSteps[step])
        {
            if (!Run(statement))
                return false;
        }
    }
    // The version is written last, inside the same transaction as the tables it describes.
    return Run(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion)) &&
           transaction.Commit();
}

bool CSyncState::SetServer(const QString& url, const QString& userName)
{
    // The table's CHECK allows only id 1, so there is at most one server row, and each call
    // replaces its address and user name.
    return Run(
        QStringLiteral("INSERT OR REPLACE INTO server (id, url, user_name) VALUES (1, ?, ?)"),
        {url, userName});
}

bool CSyncState::GetServer(QString& url, QString& userName) const
{
    QSqlQuery query(m_db);
    // False when no server has been recorded yet, leaving both outputs as they were.
    if (!Select(query, QStringLiteral("SELECT url, user_name FROM server"), {}) || !query.next())
        return false;
    url = query.value(0).toString();
    userName = query.value(1).toString();
    return true;
}

bool CSyncState::GetSnapshot(CSyncStateSnapshot& snapshot) const
{
    // Each list is read in a fixed order, so the same state always gives the same snapshot; the
    // first failing read stops the rest, and the lists not yet read keep their old contents.
    return GetCollections(snapshot.m_collections) &&
           SelectRows(
               QStringLiteral("SELECT %1 FROM items ORDER BY collection, uid").arg(ItemColumns), {},
               ItemFrom, snapshot.m_items) &&
           SelectRows(QStringLiteral("SELECT %1 FROM pending_deletes ORDER BY href")
                          .arg(PendingDeleteColumns),
                      {}, PendingDeleteFrom, snapshot.m_pendingDeletes);
}

// It also fails when another collection's row already holds the group, through the unique index
// collections_by_group; that index skips empty group names, so several collections may have no
// group at once.
bool CSyncState::RecordCollection(const CSyncCollection& collection)
{
    // An upsert, not a replace: a replace would silently drop another collection's row that is
    // bound to the same group, where this should fail.
    return Run(QStringLiteral("INSERT INTO collections (%1) VALUES (?, ?, ?, ?, ?, ?) "
                              "ON CONFLICT (href) DO UPDATE SET group_name = excluded.group_name, "
                              "synced_name = excluded.synced_name, "
                              "display_name = excluded.display_name, "
                              "sync_token = excluded.sync_token, made_here = excluded.made_here")
                   .arg(CollectionColumns),
               {collection.m_strHref, collection.m_strGroup, collection.m_strSyncedName,
                collection.m_strDisplayName, collection.m_strSyncToken,
                int(collection.m_bMadeHere)});
}

bool CSyncState::GetCollections(QVector<CSyncCollection>& collections) const
{
    return SelectRows(
        QStringLiteral("SELECT %1 FROM collections ORDER BY href").arg(CollectionColumns), {},
        CollectionFrom, collections);
}

bool CSyncState::FindCollection(const QString& href, CSyncCollection& collection) const
{
    QSqlQuery query(m_db);
    // False when no row has the href or the query fails; collection is then left unchanged.
    if (!Select(query,
                QStringLiteral("SELECT %1 FROM collections WHERE href = ?").arg(CollectionColumns),
                {href}) ||
        !query.next())
        return false;
    collection = CollectionFrom(query);
    return true;
}

bool CSyncState::RemoveCollection(const QString& href)
{
    // RunOnOneRow makes removing an unknown href a failure, and then the item deletes before it
    // are not committed either.
    CSyncTransaction transaction(*this);
    // What is kept of to-dos deleted on the server stays for an undo.
    return Run(QStringLiteral("DELETE FROM items WHERE collection = ? AND href <> ''"), {href}) &&
           RunOnOneRow(QStringLiteral("DELETE FROM collections WHERE href = ?"), {href}) &&
           transaction.Commit();
}

bool CSyncState::ForgetDeletedRecords()
{
    // Drops, across all collections, the records Deleted made, those with an empty href, including
    // any that RemoveCollection kept.
    return Run(QStringLiteral("DELETE FROM items WHERE href = ''"), {});
}

bool CSyncState::RenameGroup(const QString& oldName, const QString& newName)
{
    // All three tables change in one transaction. Collections and items match the old name
    // exactly, while snoozes compare without case, so renaming Work also moves a snooze stored
    // under work.
    CSyncTransaction transaction(*this);
    return Run(QStringLiteral("UPDATE collections SET group_name = ? WHERE group_name = ?"),
               {newName, oldName}) &&
           Run(QStringLiteral("UPDATE items SET group_name = ? WHERE group_name = ?"),
               {newName, oldName}) &&
           Run(QStringLiteral("UPDATE snoozes SET group_name = ? WHERE group_name = ?"),
               {newName, oldName}) &&
           transaction.Commit();
}

bool CSyncState::RecordItem(const CSyncItemRecord& item)
{
    // Replaced by collection and UID only: a record that holds the item's group and key under
    // another UID makes this fail rather than vanish.
    return Run(QStringLiteral("INSERT INTO items (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                              "ON CONFLICT (collection, uid) DO UPDATE SET "
                              "group_name = excluded.group_name, item_key = excluded.item_key, "
                              "href = excluded.href, etag = excluded.etag, "
                              "server_text = excluded.server_text, "
                              "item_hash = excluded.item_hash, sent_text = excluded.sent_text, "
                              "sent_hash = excluded.sent_hash, "
                              "refused_hash = excluded.refused_hash, arriving = excluded.arriving")
                   .arg(ItemColumns),
               {item.m_strCollection, item.m_strUid, item.m_strGroup, item.m_dwKey, item.m_strHref,
                item.m_strEtag, item.m_strServerText, item.m_hash, item.m_strSentText,
                item.m_sentHash, item.m_refusedHash, int(item.m_bArriving)});
}

bool CSyncState::FindItem(const QString& group, quint32 key, CSyncItemRecord& item) const
{
    // Group and key are unique in the items table, so at most one row matches; false when none
    // does.
    return FindItemWhere(QStringLiteral("group_name = ? AND item_key = ?"), {group, key}, item);
}

bool CSyncState::FindItem(const QString& collection, const QString& uid,
                          CSyncItemRecord& item) const
{
    // Collection and UID form the primary key, so this finds at most one record.
    return FindItemWhere(QStringLiteral("collection = ? AND uid = ?"), {collection, uid}, item);
}

bool CSyncState::GetGroupItems(const QString& group, QVector<CSyncItemRecord>& items) const
{
    // No filter on href, so records of to-dos deleted on the server come back along with live
    // ones.
    return SelectRows(QStringLiteral("SELECT %1 FROM items WHERE group_name = ? ORDER BY item_key")
                          .arg(ItemColumns),
                      {group}, ItemFrom, items);
}

bool CSyncState::RemoveItem(const QString& collection, const QString& uid)
{
    // Fails when no record has this collection and UID.
    return RunOnOneRow(QStringLiteral("DELETE FROM items WHERE collection = ? AND uid = ?"),
                       {collection, uid});
}

bool CSyncState::MoveItem(const QString& group, quint32 key, const QString& toGroup, quint32 toKey)
{
    // Moves at most one record, as group and key are unique; it fails when the target group and
    // key are already taken, and succeeds when no record was at the source.
    return Run(QStringLiteral("UPDATE items SET group_name = ?, item_key = ? "
                              "WHERE group_name = ? AND item_key = ?"),
               {toGroup, toKey, group, key});
}

bool CSyncState::GetHighestKeys(QHash<QString, quint32>& keys) const
{
    QSqlQuery query(m_db);
    // Deleted records count too. keys is cleared only once the query has run, and an error while
    // stepping returns false with the rows read so far.
    if (!Select(query,
                QStringLiteral("SELECT group_name, MAX(item_key) FROM items GROUP BY group_name"),
                {}))
        return false;
    keys.clear();
    while (query.next())
        keys.insert(query.value(0).toString(), query.value(1).toUInt());
    return query.lastError().type() == QSqlError::NoError;
}

bool CSyncState::AddPendingDelete(const CSyncPendingDelete& pending)
{
    // A pending delete for the same href is replaced rather than added twice.
    return Run(QStringLiteral("INSERT OR REPLACE INTO pending_deletes (%1) VALUES (?, ?, ?, ?)")
                   .arg(PendingDeleteColumns),
               {pending.m_strHref, pending.m_strEtag, pending.m_strUid, pending.m_strServerText});
}

bool CSyncState::RemovePendingDelete(const QString& href)
{
    // Unlike RemoveItem, a missing row is no failure here.
    return Run(QStringLiteral("DELETE FROM pending_deletes WHERE href = ?"), {href});
}

bool CSyncState::RecordSnooze(const CSnooze& snooze)
{
    const CReminderSpec& fired = snooze.m_firedSpec;
    // Group and key are the primary key, so a new snooze for an item replaces its earlier one.
    return Run(QStringLiteral("INSERT OR REPLACE INTO snoozes (%1) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(SnoozeColumns),
               {snooze.m_strGroup, snooze.m_dwKey, snooze.m_timeUntil, fired.m_bMessageBox,
                fired.m_bSound, fired.m_bMail, fired.m_bEnabled, fired.m_timeDoBy,
                fired.m_nLeadSeconds, fired.m_nRepeat});
}

bool CSyncState::GetSnoozes(QVector<CSnooze>& snoozes) const
{
    // The earliest snooze comes first.
    return SelectRows(QStringLiteral("SELECT %1 FROM snoozes ORDER BY until").arg(SnoozeColumns),
                      {}, SnoozeFrom, snoozes);
}

bool CSyncState::RemoveSnooze(const QString& group, quint32 key)
{
    return Run(QStringLiteral("DELETE FROM snoozes WHERE group_name = ? AND item_key = ?"),
               {group, key});
}

bool CSyncState::Run(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_db);
    // For statements whose rows nobody reads; the query ends when this returns.
    return Select(query, sql, values);
}

bool CSyncState::RunOnOneRow(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_db);
    // numRowsAffected tells an update or delete that matched nothing apart from one that matched
    // exactly one row; both more and fewer count as failure.
    return Select(query, sql, values) && query.numRowsAffected() == 1;
}

bool CSyncState::Select(QSqlQuery& query, const QString& sql, const QVariantList& values) const
{
    // A closed database fails here before anything is prepared, which is what leaves a state whose
    // Open failed harmless.
    if (!m_db.isOpen() || !query.prepare(sql))
        return false;
    // Values bind in order to the statement's question marks, so each call's list must follow its
    // SQL.
    for (const QVariant& value : values)
        query.addBindValue(NotNull(value));
    return query.exec();
}

template <typename Record>
bool CSyncState::SelectRows(const QString& sql, const QVariantList& values,
                            Record (*rowFrom)(const QSqlQuery&), QVector<Record>& records) const
{
    QSqlQuery query(m_db);
    if (!Select(query, sql, values))
        return false;
    // records is cleared only after the statement ran; the error check after the loop tells the
    // end of the rows apart from a read that broke off.
    records.clear();
    while (query.next())
        records.append(rowFrom(query));
    return query.lastError().type() == QSqlError::NoError;
}

bool CSyncState::FindItemWhere(const QString& condition, const QVariantList& values,
                               CSyncItemRecord& item) const
{
    QSqlQuery query(m_db);
    // The condition is pasted into the text while its values are bound; only the first row is
    // taken.
    if (!Select(query, QStringLiteral("SELECT %1 FROM items WHERE %2").arg(ItemColumns, condition),
                values) ||
        !query.next())
        return false;
    item = ItemFrom(query);
    return true;
}

CSyncCollection CSyncState::CollectionFrom(const QSqlQuery& query)
{
    // Positions follow CollectionColumns: href, group, synced name, display name, token, made
    // here.
    return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString(), query.value(4).toString(), query.value(5).toBool()};
}

CSyncItemRecord CSyncState::ItemFrom(const QSqlQuery& query)
{
    // Positions follow ItemColumns; the key is read unsigned, like the quint32 keys elsewhere.
    return {query.value(0).toString(),    query.value(1).toString(),     query.value(2).toString(),
            query.value(3).toUInt(),      query.value(4).toString(),     query.value(5).toString(),
            query.value(6).toString(),    query.value(7).toByteArray(),  query.value(8).toString(),
            query.value(9).toByteArray(), query.value(10).toByteArray(), query.value(11).toBool()};
}

CSyncPendingDelete CSyncState::PendingDeleteFrom(const QSqlQuery& query)
{
    return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString()};
}

CSnooze CSyncState::SnoozeFrom(const QSqlQuery& query)
{
    // The brace list fills group, key, an empty fired spec and the time until; the spec's fields
    // are then read from columns 3 to 9 in SnoozeColumns order.
    CSnooze snooze{
        query.value(0).toString(), query.value(1).toUInt(), {}, query.value(2).toLongLong()};
    CReminderSpec& fired = snooze.m_firedSpec;
    fired.m_bMessageBox = query.value(3).toInt();
    fired.m_bSound = query.value(4).toInt();
    fired.m_bMail = query.value(5).toInt();
    fired.m_bEnabled = query.value(6).toInt();
    fired.m_timeDoBy = query.value(7).toInt();
    fired.m_nLeadSeconds = query.value(8).toInt();
    fired.m_nRepeat = query.value(9).toInt();
    return snooze;
}
