/*
 * Tests the sync state store through its public calls. Each test gets a fresh temporary folder
 * from init, opens a CSyncState there through OpenState, and writes server, collection, item,
 * pending-delete and snooze records before reading them back, sometimes through a second
 * connection or after reopening. The transaction tests check that CSyncTransaction scopes roll
 * back unless committed, and that a nested commit only lands with the outermost one. Other tests
 * write files by hand through Qt's SQLite driver to check migration from an older schema and
 * refusal of newer, damaged or foreign files, and account fixtures check that snoozes outlive
 * closing an account. The last tests check that item hashes, direct and cached, change with every
 * synced field but not with the key.
 */
#include "FakeClock.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "base/PathUtils.h"
#include "model/AccountFakes.h"
#include "model/VemoGroup.h"
#include "model/VemoItem.h"
#include "sync/ItemHash.h"
#include "sync/ItemHashCache.h"
#include "sync/SnoozeDatabase.h"
#include "sync/SyncState.h"
#include "sync/SyncTransaction.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using ItemChange = std::function<void(CVemoItem&)>;
// Registers the std::function alias as a metatype so the data-driven hash tests can carry one
// change per row through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(ItemChange)

namespace
{
// A bound collection with every field set; collectionRoundTrip changes only its sync token, and
// ItemRecord places every record under its href whatever group the record names.
const CSyncCollection Work{QStringLiteral("/dav/anna/work/"),
                           QStringLiteral("Work"),
                           QStringLiteral("Work"),
                           QStringLiteral("Work"),
                           QStringLiteral("http://radicale/sync/17"),
                           true};
// Differs from Work in every field: an escaped space in the href, a colon in one name, an empty
// token and the opposite flag, so a mix-up between the two or a lossy column shows up in
// comparisons.
const CSyncCollection Home{QStringLiteral("/dav/anna/home%20list/"),
                           QStringLiteral("Home"),
                           QStringLiteral("Home"),
                           QStringLiteral("Home: list"),
                           QString(),
                           false};

// Builds a complete record under Work's href whose address and ETag derive from the uid: uid-1
// gives Work's href followed by uid-1.ics, and the ETag W/"uid-1-etag". The text carries a
// non-ASCII letter and CRLF line ends, so storage must keep them exactly. Group and key are taken
// as given, so a record can name a group other than its collection's.
CSyncItemRecord ItemRecord(const QString& group, quint32 key, const QString& uid)
{
    return {Work.m_strHref,
            uid,
            group,
            key,
            QStringLiteral("/dav/anna/work/%1.ics").arg(uid),
            QStringLiteral("W/\"%1-etag\"").arg(uid),
            QStringLiteral("BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:%1\r\nSUMMARY:Ä\r\nEND:VTODO\r\n"
                           "END:VCALENDAR\r\n")
                .arg(uid),
            QByteArray::fromHex("00ff10")};
}

// A snooze of an alert with sound, put off from a daily reminder.
CSnooze Snooze(const QString& group, quint32 key, qint64 until)
{
    // The fired spec is filled after construction, so equality after a round trip also covers the
    // sound, enabled, do-by, lead and repeat values.
    CSnooze snooze{group, key, {}, until};
    snooze.m_firedSpec.m_bSound = 1;
    snooze.m_firedSpec.m_bEnabled = 1;
    snooze.m_firedSpec.m_timeDoBy = 1799999000;
    snooze.m_firedSpec.m_nLeadSeconds = 600;
    snooze.m_firedSpec.m_nRepeat = CReminderSpec::RepeatDay;
    return snooze;
}

const CSyncPendingDelete LeftBehind{QStringLiteral("/dav/anna/work/uid-1.ics"),
                                    QStringLiteral("\"7\""), QStringLiteral("uid-1"),
                                    QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n")};

// Reads all collections and copies out the first whose group equals the name exactly. It returns
// false both when reading fails and when no collection is bound to that group.
bool FindCollection(const CSyncState& state, const QString& group, CSyncCollection& found)
{
    QVector<CSyncCollection> collections;
    if (!state.GetCollections(collections))
        return false;
    for (const CSyncCollection& collection : collections)
    {
        if (collection.m_strGroup == group)
        {
            found = collection;
            return true;
        }
    }
    return false;
}

// Keeps only the pending deletes of a full snapshot, or returns an empty vector when the snapshot
// cannot be read.
QVector<CSyncPendingDelete> PendingDeletes(const CSyncState& state)
{
    CSyncStateSnapshot snapshot;
    return state.GetSnapshot(snapshot) ? snapshot.m_pendingDeletes : QVector<CSyncPendingDelete>{};
}

// A blank item with a value in every field, so each change below really changes something.
CVemoItem FilledItem()
{
    CVemoItem item(Qt::Uninitialized);
    // Key 4 is what hashIgnoresKey replaces with 17 while still expecting the same hash.
    item.m_dwKey = 4;
    item.m_timeCreated = 946684800;
    item.m_nPriority = CVemoItem::PriorityNormal;
    item.m_strTitle = QStringLiteral("Call Anna");
    item.m_strMessage = QStringLiteral("About the\r\nroof");
    item.m_rectSticky = {10, 20, 210, 220};
    item.m_lfStickyFont.lfHeight = -11;
    item.m_lfStickyFont.lfWeight = 400;
    item.m_lfStickyFont.SetFaceName(QStringLiteral("Arial"));
    item.m_reminder.m_timeDoBy = 946771200;
    item.m_reminder.m_nLeadSeconds = 900;
    return item;
}

// A state whose first page, with the header and the schema, is whole, and whose tables are not.
QByteArray DamagedTables()
{
    // The folder lives only for this call; the bytes are read out before it is removed.
    QTemporaryDir folder;
    {
        // Scoped so the state is destroyed, closing its file, before the bytes are read.
        CSyncState state;
        if (!state.Open(folder.path()) ||
            !state.RecordItem(ItemRecord(QStringLiteral("Work"), 1, QStringLiteral("uid-1"))))
            return {};
    }
    QByteArray bytes = ReadFile(folder.filePath(CSyncState::FileName));
    constexpr int PageSize = 4096;
    // Everything past the first 4096-byte page is overwritten with the same number of 'Z' bytes,
    // so the file keeps its size and first page but no later page is readable. A file of one page
    // or less comes back unchanged, which refusesFile_data checks for.
    if (bytes.size() > PageSize)
        bytes.replace(PageSize, bytes.size() - PageSize, QByteArray(bytes.size() - PageSize, 'Z'));
    return bytes;
}

// Writes the raw header field a newer or damaged state would carry.
bool SetUserVersion(const QString& path, int version)
{
    // Uses its own connection name so it does not collide with any other connection. The inner
    // scope ends the QSqlDatabase handle before removeDatabase, which Qt needs before the
    // connection can be removed without a warning.
    bool done = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        done = db.open() &&
               QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return done;
}
} // namespace

// QtTest runs each private slot as a test in declaration order, with init before each one; the
// _data slots feed their same-named tests row by row.
class TestSyncState : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void serverRoundTrip();
    void collectionRoundTrip();
    void groupBelongsToOneCollection();
    void itemRoundTrip();
    void itemKeyBelongsToOneUid();
    void removingCollectionDropsItsItems();
    void moveKeepsUid();
    void renameGroupRekeysEverything();
    void uncommittedTransactionLeavesNothing();
    void innerCommitWaitsForOuter();
    void reopenKeepsEverything();
    void pendingDeleteStaysUntilFinished();
    void highestKeysCountTombstones();
    void deletedRecordsGoWhenTheAccountOpens();
    void snoozeRoundTrip();
    void olderStateKeepsWhatItHeld();
    void snoozeOutlivesTheAccountClosing();
    void accountWithoutSnoozesMakesNoDatabase();
    void refusesFile_data();
    void refusesFile();
    void stateIsNoGroupAndGoesWithAccount();
    void hashFollowsSyncedFields_data();
    void hashFollowsSyncedFields();
    void hashIgnoresKey();
    void keptHashFollowsSyncedFields_data();
    void keptHashFollowsSyncedFields();
    void keptHashesFollowItemsThatMove();

private:
    // Returns a state opened on this test's folder, or null when Open fails, so callers check it
    // with QVERIFY.
    std::unique_ptr<CSyncState> OpenState();
    QString StatePath() const { return m_folder->filePath(CSyncState::FileName); }

    CTestHome m_home;
    // Replaced by init before every test, so each test starts with an empty folder and no state
    // file; the old QTemporaryDir is destroyed, and so removed, as the pointer is replaced.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestSyncState::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

std::unique_ptr<CSyncState> TestSyncState::OpenState()
{
    auto state = std::make_unique<CSyncState>();
    return state->Open(m_folder->path()) ? std::move(state) : nullptr;
}

void TestSyncState::serverRoundTrip()
{
    auto state = OpenState();
    QVERIFY(state);
    QString url, user;
    // Before any server is set, reading it fails rather than returning empty strings.
    QVERIFY(!state->GetServer(url, user));
    QVERIFY(state->SetServer(QStringLiteral("https://dav.example/"), QStringLiteral("anna")));
    // The second call replaces the first pair, and the non-ASCII user name checks that text
    // survives storage unchanged.
    QVERIFY(state->SetServer(QStringLiteral("http://127.0.0.1:5232/"), QStringLiteral("önne")));
    QVERIFY(state->GetServer(url, user));
    QCOMPARE(url, QStringLiteral("http://127.0.0.1:5232/"));
    QCOMPARE(user, QStringLiteral("önne"));
}

void TestSyncState::collectionRoundTrip()
{
    auto state = OpenState();
    QVERIFY(state);
    CSyncCollection found;
    // Nothing is bound to the group before the first record.
    QVERIFY(!FindCollection(*state, Work.m_strGroup, found));
    QVERIFY(state->RecordCollection(Work));
    QVERIFY(state->RecordCollection(Home));
    CSyncCollection newToken = Work;
    newToken.m_strSyncToken = QStringLiteral("http://radicale/sync/18");
    // Recording Work again with a new token replaces the earlier row rather than adding one: the
    // list holds two collections, not three.
    QVERIFY(state->RecordCollection(newToken));

    QVERIFY(FindCollection(*state, Work.m_strGroup, found));
    QCOMPARE(found, newToken);
    QVector<CSyncCollection> all;
    QVERIFY(state->GetCollections(all));
    // The list comes back with Home before Work, though Work was recorded first.
    QCOMPARE(all, (QVector<CSyncCollection>{Home, newToken}));
}

// A group is bound to one collection; a collection whose group was deleted here binds none.
void TestSyncState::groupBelongsToOneCollection()
{
    auto state = OpenState();
    QVERIFY(state);
    QVERIFY(state->RecordCollection(Work));
    CSyncCollection sameGroup = Home;
    sameGroup.m_strGroup = Work.m_strGroup;
    // A second href bound to a group that already has a collection is refused.
    QVERIFY(!state->RecordCollection(sameGroup));
    CSyncCollection unbound = Home;
    unbound.m_strGroup.clear();
    // An empty group binds nothing, so two different hrefs can both be recorded unbound.
    QVERIFY(state->RecordCollection(unbound));
    unbound.m_strHref = QStringLiteral("/dav/anna/other/");
    QVERIFY(state->RecordCollection(unbound));
    // Home's href was last recorded unbound; removing both unbound collections leaves only Work.
    QVERIFY(state->RemoveCollection(Home.m_strHref));
    QVERIFY(state->RemoveCollection(unbound.m_strHref));
    QVector<CSyncCollection> all;
    QVERIFY(state->GetCollections(all));
    QCOMPARE(all, QVector<CSyncCollection>{Work});
}

void TestSyncState::itemRoundTrip()
{
    auto state = OpenState();
    QVERIFY(state);
    const CSyncItemRecord first = ItemRecord(QStringLiteral("Work"), 1, QStringLiteral("uid-1"));
    // Recorded before its first upload: no address, ETag, text or hash yet.
    CSyncItemRecord unsent;
    unsent.m_strCollection = Work.m_strHref;
    unsent.m_strGroup = QStringLiteral("Work");
    unsent.m_dwKey = 2;
    unsent.m_strUid = QStringLiteral("uid-2");
    unsent.m_strSentText = QStringLiteral("BEGIN:VCALENDAR");
    unsent.m_sentHash = QByteArray::fromHex("01");
    unsent.m_refusedHash = QByteArray::fromHex("02");
    // The arriving flag and the refused hash must round trip as well as the other fields.
    unsent.m_bArriving = true;
    QVERIFY(state->RecordItem(first));
    QVERIFY(state->RecordItem(unsent));
    // Keys are unsigned 32 bits; SQLite's integers are signed.
    const CSyncItemRecord highKey =
        ItemRecord(QStringLiteral("Home"), 0xFFFFFFFF, QStringLiteral("uid-3"));
    QVERIFY(state->RecordItem(highKey));

    CSyncItemRecord found;
    // Records are found both by group and key and by collection href and uid, and each lookup
    // returns every stored field.
    QVERIFY(state->FindItem(QStringLiteral("Work"), 1, found));
    QCOMPARE(found, first);
    QVERIFY(state->FindItem(Work.m_strHref, QStringLiteral("uid-2"), found));
    QCOMPARE(found, unsent);
    QVERIFY(state->FindItem(QStringLiteral("Home"), 0xFFFFFFFF, found));
    QCOMPARE(found, highKey);
    QVector<CSyncItemRecord> items;
    QVERIFY(state->GetGroupItems(QStringLiteral("Work"), items));
    // Only records of the named group come back; highKey, under Home, is left out.
    QCOMPARE(items, (QVector<CSyncItemRecord>{first, unsent}));

    CSyncItemRecord sent = ItemRecord(QStringLiteral("Work"), 2, QStringLiteral("uid-2"));
    // Recording uid-2 again in the same collection replaces its unsent fields with the uploaded
    // ones instead of adding a row.
    QVERIFY(state->RecordItem(sent));
    QVERIFY(state->FindItem(QStringLiteral("Work"), 2, found));
    QCOMPARE(found, sent);

    QVERIFY(state->RemoveItem(Work.m_strHref, QStringLiteral("uid-1")));
    // Removing a record that is already gone reports failure.
    QVERIFY(!state->RemoveItem(Work.m_strHref, QStringLiteral("uid-1")));
    QVERIFY(!state->FindItem(Work.m_strHref, QStringLiteral("uid-1"), found));
    QVERIFY(!state->FindItem(QStringLiteral("Work"), 1, found));
}

void TestSyncState::itemKeyBelongsToOneUid()
{
    auto state = OpenState();
    QVERIFY(state);
    const CSyncItemRecord first = ItemRecord(QStringLiteral("Work"), 1, QStringLiteral("uid-1"));
    QVERIFY(state->RecordItem(first));
    // A second uid at a group and key already taken is refused, and the first record stays as it
    // was.
    QVERIFY(!state->RecordItem(ItemRecord(QStringLiteral("Work"), 1, QStringLiteral("uid-2"))));
    CSyncItemRecord found;
    QVERIFY(state->FindItem(QStringLiteral("Work"), 1, found));
    QCOMPARE(found, first);
}

void TestSyncState::removingCollectionDropsItsItems()
{
    auto state = OpenState();
    QVERIFY(state);
    QVERIFY(state->RecordCollection(Work));
    QVERIFY(state->RecordCollection(Home));
    QVERIFY(state->RecordItem(ItemRecord(QStringLiteral("Work"), 1, QStringLiteral("uid-1"))));
    // The same uid under another collection's href is a separate record.
    CSyncItemRecord atHome = ItemRecord(QStringLiteral("Home"), 1, QStringLiteral("uid-1"));
    atHome.m_strCollection = Home.m_strHref;
    QVERIFY(state->RecordItem(atHome));

    // Dropping Work removes its items too, while the Home record with the same uid stays; a second
    // removal of the same href fails.
    QVERIFY(state->RemoveCollection(Work.m_strHref));
    QVERIFY(!state->RemoveCollection(Work.m_strHref));
    CSyncCollection collection;
    QVERIFY(!FindCollection(*state, QStringLiteral("Work"), collection));
    CSyncItemRecord found;
    QVERIFY(!state->FindItem(Work.m_strHref, QStringLiteral("uid-1"), found));
    QVERIFY(state->FindItem(Home.m_strHref, QStringLiteral("uid-1"), found));
}

void TestSyncState::moveKeepsUid()
{
    auto state = OpenState();
    QVERIFY(state);
    const CSyncItemRecord item = ItemRecord(QStringLiteral("Work"), 3, QStringLiteral("uid-1"));
    QVERIFY(state->RecordItem(item));

    // The record keeps its uid, href, ETag, text and hash and takes only the new group and key.
    QVERIFY(state->MoveItem(QStringLiteral("Work"), 3, QStringLiteral("Home"), 8));
    // An item never synced has no record to move.
    QVERIFY(state->MoveItem(QStringLiteral("Work"), 3, QStringLiteral("Home"), 9));
    CSyncItemRecord moved = item;
    moved.m_strGroup = QStringLiteral("Home");
    moved.m_dwKey = 8;
    CSyncItemRecord found;
    QVERIFY(state->FindItem(QStringLiteral("Home"), 8, found));
    QCOMPARE(found, moved);
    // The old group and key no longer find it.
    QVERIFY(!state->FindItem(QStringLiteral("Work"), 3, found));
}

void TestSyncState::renameGroupRekeysEverything()
{
    auto state = OpenState();
    QVERIFY(state);
    QVERIFY(state->RecordCollection(Home));
    QVERIFY(state->RecordItem(ItemRecord(QStringLiteral("Home"), 1, QStringLiteral("uid-2"))));
    // The snooze names the group in capitals, yet the rename still takes it and stores it under
    // the new name.
    QVERIFY(state->RecordSnooze(Snooze(QStringLiteral("HOME"), 1, 1800000000)));

    // One call moves the collection binding, the item records and the snoozes to the new group.
    QVERIFY(state->RenameGroup(QStringLiteral("Home"), QStringLiteral("House")));
    CSyncCollection collection;
    QVERIFY(FindCollection(*state, QStringLiteral("House"), collection));
    QCOMPARE(collection.m_strHref, Home.m_strHref);
    QVERIFY(!FindCollection(*state, QStringLiteral("Home"), collection));
    CSyncItemRecord item;
    QVERIFY(state->FindItem(QStringLiteral("House"), 1, item));
    QCOMPARE(item.m_strUid, QStringLiteral("uid-2"));
    // Renaming leaves the collection's synced name as it was.
    QCOMPARE(collection.m_strSyncedName, QStringLiteral("Home"));
    QVector<CSnooze> snoozes;
    QVERIFY(state->GetSnoozes(snoozes));
    QCOMPARE(snoozes, QVector<CSnooze>{Snooze(QStringLiteral("House"), 1, 1800000000)});
    QVERIFY(FindCollection(*state, QStringLiteral("House"), collection));
}

void TestSyncState::uncommittedTransactionLeavesNothing()
{
    auto state = OpenState();
    QVERIFY(state);
    QVERIFY(state->RecordItem(ItemRecord(QStringLiteral("Work"), 1, QStringLiteral("uid-1"))));
    {
        // The transaction is destroyed at the end of this scope without Commit, which undoes every
        // change made through the state inside it, the move and rename included.
        CSyncTransaction transaction(*state);
        QVERIFY(transaction.IsActive());
        QVERIFY(state->SetServer(QStringLiteral("https://dav.example/"), QStringLiteral("anna")));
        QVERIFY(state->RecordCollection(Work));
        QVERIFY(state->RecordItem(ItemRecord(QStringLiteral("Work"), 2, QStringLiteral("uid-2"))));
        QVERIFY(state->MoveItem(QStringLiteral("Work"), 1, QStringLiteral("Home"), 1));
        QVERIFY(state->AddPendingDelete(LeftBehind));
        QVERIFY(state->RenameGroup(QStringLiteral("Home"), QStringLiteral("House")));
    }
    QString url, user;
    // Each kind of record is back to where it stood before the transaction: no server, no
    // collections, only the record written earlier, and no pending delete.
    QVERIFY(!state->GetServer(url, user));
    QVector<CSyncCollection> collections;
    QVERIFY(state->GetCollections(collections));
    QVERIFY(collections.isEmpty());
    QVector<CSyncItemRecord> items;
    QVERIFY(state->GetGroupItems(QStringLiteral("Work"), items));
    QCOMPARE(items, QVector<CSyncItemRecord>{
                        ItemRecord(QStringLiteral("Work"), 1, QStringLiteral("uid-1"))});
    QVERIFY(PendingDeletes(*state).isEmpty());
}

void TestSyncState::innerCommitWaitsForOuter()
{
    auto state = OpenState();
    QVERIFY(state);
    {
        // The outer transaction starts before the inner one and outlives it.
        CSyncTransaction outer(*state);
        QVERIFY(state->RecordCollection(Work));
        {
            CSyncTransaction inner(*state);
            QVERIFY(state->RecordCollection(Home));
            // Commit on a nested transaction succeeds but leaves its change inside the outer one.
            QVERIFY(inner.Commit());
        }
        // Another connection, as a second process would, sees none of it yet.
        auto other = OpenState();
        QVERIFY(other);
        CSyncCollection found;
        QVERIFY(!FindCollection(*other, QStringLiteral("Home"), found));
        {
            // This nested transaction is dropped without Commit, so only its removal of Work is
            // undone; Home and Work both remain for the outer commit.
            CSyncTransaction dropped(*state);
            QVERIFY(state->RemoveCollection(Work.m_strHref));
        }
        // Only the outermost commit makes the changes lasting and visible to other connections.
        QVERIFY(outer.Commit());
    }
    QVector<CSyncCollection> all;
    QVERIFY(state->GetCollections(all));
    QCOMPARE(all, (QVector<CSyncCollection>{Home, Work}));
}

void TestSyncState::reopenKeepsEverything()
{
    const CSyncItemRecord item = ItemRecord(QStringLiteral("Work"), 1, QStringLiteral("uid-1"));
    {
        auto state = OpenState();
        QVERIFY(state);
        // Everything is written in one committed transaction, and this state is destroyed at the
        // end of the scope before a new one opens the same file.
        CSyncTransaction transaction(*state);
        QVERIFY(state->SetServer(QStringLiteral("https://dav.example/"), QStringLiteral("anna")));
        QVERIFY(state->RecordCollection(Work));
        QVERIFY(state->RecordItem(item));
        QVERIFY(state->AddPendingDelete(LeftBehind));
        QVERIFY(transaction.Commit());
    }
    auto state = OpenState();
    QVERIFY(state);
    QString url, user;
    QVERIFY(state->GetServer(url, user));
    QCOMPARE(url, QStringLiteral("https://dav.example/"));
    QCOMPARE(user, QStringLiteral("anna"));
    CSyncCollection collection;
    QVERIFY(FindCollection(*state, QStringLiteral("Work"), collection));
    QCOMPARE(collection, Work);
    CSyncItemRecord found;
    QVERIFY(state->FindItem(Work.m_strHref, QStringLiteral("uid-1"), found));
    QCOMPARE(found, item);
    QCOMPARE(PendingDeletes(*state), QVector<CSyncPendingDelete>{LeftBehind});
}

void TestSyncState::pendingDeleteStaysUntilFinished()
{
    // A second pending delete that differs only in href, since pending deletes are removed by
    // href.
    CSyncPendingDelete second = LeftBehind;
    second.m_strHref = QStringLiteral("/dav/anna/work/uid-2.ics");
    {
        auto state = OpenState();
        QVERIFY(state);
        QVERIFY(state->AddPendingDelete(LeftBehind));
        QVERIFY(state->AddPendingDelete(second));
    }
    {
        auto state = OpenState();
        QVERIFY(state);
        QCOMPARE(PendingDeletes(*state), (QVector<CSyncPendingDelete>{LeftBehind, second}));
        // Removal by href takes out only that entry and, like the adds, lasts past closing.
        QVERIFY(state->RemovePendingDelete(LeftBehind.m_strHref));
    }
    auto state = OpenState();
    QVERIFY(state);
    QCOMPARE(PendingDeletes(*state), QVector<CSyncPendingDelete>{second});
}

// A deleted item's record stays until its deletion reaches the server, and its key with it.
void TestSyncState::highestKeysCountTombstones()
{
    auto state = OpenState();
    QVERIFY(state);
    QVERIFY(state->RecordItem(ItemRecord(QStringLiteral("Work"), 7, QStringLiteral("uid-1"))));
    QVERIFY(state->RecordItem(ItemRecord(QStringLiteral("Work"), 3, QStringLiteral("uid-2"))));
    QVERIFY(
        state->RecordItem(ItemRecord(QStringLiteral("Home"), 0xFFFFFFF0, QStringLiteral("uid-3"))));
    QHash<QString, quint32> keys;
    // The highest key per group: 7 for Work though 3 was recorded after it, and Home's high key
    // read back unsigned.
    QVERIFY(state->GetHighestKeys(keys));
    QCOMPARE(keys, (QHash<QString, quint32>{{QStringLiteral("Work"), 7},
                                            {QStringLiteral("Home"), 0xFFFFFFF0}}));
}

// An undo may bring back an item whose to-do was deleted on the server while the program runs;
// an account opened anew has no undo history, and those records go, with the keys they held.
void TestSyncState::deletedRecordsGoWhenTheAccountOpens()
{
    {
        auto state = OpenState();
        QVERIFY(state);
        QVERIFY(state->RecordItem(ItemRecord(QStringLiteral("Work"), 1, QStringLiteral("uid-1"))));
        // Marked deleted, this record holds key 2 while this state is open.
        QVERIFY(state->RecordItem(
            ItemRecord(QStringLiteral("Work"), 2, QStringLiteral("uid-2")).Deleted(true)));
    }
    CSnoozeDatabase snoozes;
    // Opening the snooze database on the same folder and loading snoozes stands for the account
    // opening. Afterwards the remembered key for Work is 1, not 2, and the item records no longer
    // include the deleted one.
    QVERIFY(snoozes.Open(m_folder->path()));
    QVector<CSnooze> loaded;
    QVERIFY(snoozes.LoadSnoozes(loaded));
    QHash<QString, quint32> keys;
    QVERIFY(snoozes.GetRememberedKeys(keys));
    QCOMPARE(keys, (QHash<QString, quint32>{{QStringLiteral("Work"), 1}}));
    CSyncStateSnapshot snapshot;
    auto state = OpenState();
    QVERIFY(state && state->GetSnapshot(snapshot));
    QCOMPARE(snapshot.m_items, QVector<CSyncItemRecord>{
                                   ItemRecord(QStringLiteral("Work"), 1, QStringLiteral("uid-1"))});
}

// One snooze an item; the group's name in another letter case names the same group.
void TestSyncState::snoozeRoundTrip()
{
    auto state = OpenState();
    QVERIFY(state);
    // Work's key 1 is snoozed twice, the second time spelt WORK and ending earlier. The later call
    // replaces the first, so two snoozes remain, and the stored group takes the latest spelling.
    QVERIFY(state->RecordSnooze(Snooze(QStringLiteral("Work"), 1, 1800000600)));
    QVERIFY(state->RecordSnooze(Snooze(QStringLiteral("Work"), 2, 1800000300)));
    QVERIFY(state->RecordSnooze(Snooze(QStringLiteral("WORK"), 1, 1800000000)));
    QVector<CSnooze> snoozes;
    QVERIFY(state->GetSnoozes(snoozes));
    QCOMPARE(snoozes, (QVector<CSnooze>{Snooze(QStringLiteral("WORK"), 1, 1800000000),
                                        Snooze(QStringLiteral("Work"), 2, 1800000300)}));
    // Removal matches the group in any case, and removing a snooze that is already gone still
    // reports success.
    QVERIFY(state->RemoveSnooze(QStringLiteral("work"), 1));
    QVERIFY(state->RemoveSnooze(QStringLiteral("work"), 1));
    QVERIFY(state->GetSnoozes(snoozes));
    QCOMPARE(snoozes.size(), 1);
}

// A state written by an older Vemo opens with what it held: collections bound by their group,
// records under their collection, moves cut short as to-dos to delete.
void TestSyncState::olderStateKeepsWhatItHeld()
{
    {
        // A separate named connection writes the version-1 schema and rows directly; the scope and
        // the removeDatabase afterwards release it before CSyncState opens the file.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        db.setDatabaseName(StatePath());
        QVERIFY(db.open());
        // The unsent item has an empty href, ETag and text, and a move is left half done in
        // pending_moves.
        for (const char* statement :
             {"CREATE TABLE server (id INTEGER PRIMARY KEY CHECK (id = 1), url TEXT NOT NULL, "
              "user_name TEXT NOT NULL)",
              "CREATE TABLE collections (group_name TEXT PRIMARY KEY, href TEXT NOT NULL UNIQUE, "
              "display_name TEXT NOT NULL, sync_token TEXT NOT NULL)",
              "CREATE TABLE items (uid TEXT PRIMARY KEY, group_name TEXT NOT NULL, "
              "item_key INTEGER NOT NULL, href TEXT NOT NULL, etag TEXT NOT NULL, "
              "server_text TEXT NOT NULL, item_hash BLOB NOT NULL, "
              "UNIQUE (group_name, item_key))",
              "CREATE INDEX items_by_href ON items (href)",
              "CREATE TABLE pending_moves (uid TEXT PRIMARY KEY, from_href TEXT NOT NULL, "
              "from_etag TEXT NOT NULL, to_group TEXT NOT NULL)",
              "INSERT INTO server VALUES (1, 'https://dav.example.org/', 'anna')",
              "INSERT INTO collections VALUES ('Work', '/dav/anna/work/', 'Work', 't7')",
              "INSERT INTO items VALUES ('uid-1', 'Work', 1, '/dav/anna/work/uid-1.ics', '\"1\"', "
              "'BEGIN:VCALENDAR', x'00ff')",
              "INSERT INTO items VALUES ('uid-2', 'Work', 2, '', '', '', x'01')",
              "INSERT INTO pending_moves VALUES ('uid-3', '/dav/anna/home/uid-3.ics', '\"4\"', "
              "'Work')",
              "PRAGMA user_version = 1"})
            QVERIFY2(QSqlQuery(db).exec(QString::fromLatin1(statement)), statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));

    // Opening migrates the file: the collection keeps its group, href, names and token with its
    // flag false, items go under their collection's href, and the pending move becomes a pending
    // delete of its source.
    auto state = OpenState();
    QVERIFY(state);
    CSyncStateSnapshot snapshot;
    QVERIFY(state->GetSnapshot(snapshot));
    const CSyncCollection work{QStringLiteral("/dav/anna/work/"),
                               QStringLiteral("Work"),
                               QStringLiteral("Work"),
                               QStringLiteral("Work"),
                               QStringLiteral("t7"),
                               false};
    QCOMPARE(snapshot.m_collections, QVector<CSyncCollection>{work});
    const CSyncItemRecord stored{work.m_strHref,
                                 QStringLiteral("uid-1"),
                                 QStringLiteral("Work"),
                                 1,
                                 QStringLiteral("/dav/anna/work/uid-1.ics"),
                                 QStringLiteral("\"1\""),
                                 QStringLiteral("BEGIN:VCALENDAR"),
                                 QByteArray::fromHex("00ff")};
    // The unsent item's empty href is filled from the collection href and the uid, giving Work's
    // href followed by uid-2.ics.
    const CSyncItemRecord unsent{work.m_strHref,
                                 QStringLiteral("uid-2"),
                                 QStringLiteral("Work"),
                                 2,
                                 QStringLiteral("/dav/anna/work/uid-2.ics"),
                                 QString(),
                                 QString(),
                                 QByteArray::fromHex("01")};
    QCOMPARE(snapshot.m_items, (QVector<CSyncItemRecord>{stored, unsent}));
    // The move's from_href, from_etag and uid become the pending delete, with no text.
    QCOMPARE(snapshot.m_pendingDeletes,
             (QVector<CSyncPendingDelete>{{QStringLiteral("/dav/anna/home/uid-3.ics"),
                                           QStringLiteral("\"4\""), QStringLiteral("uid-3"),
                                           QString()}}));
    // The migrated file also accepts snoozes, which the version-1 schema had no table for.
    QVERIFY(state->RecordSnooze(Snooze(QStringLiteral("Work"), 1, 1800000000)));
}

// Closed before it rang, and opened again after its time: it rings as the account opens, with
// whatever else fell due meanwhile, and is over.
void TestSyncState::snoozeOutlivesTheAccountClosing()
{
    // Time starts at 1800000000, so the snooze ending at 1800000600 is ten minutes ahead when the
    // account closes.
    CFakeClock clock(1800000000);
    CSnoozeDatabase snoozes;
    CAccountFixture fixture(&snoozes);
    CVemoAccount& account = fixture.m_account;
    fixture.m_prompts.m_newAccountNames = {QStringLiteral("Anna")};
    QVERIFY(account.NewAccount());
    const QString group = account.GetGroups()[0].GetName();
    const CSnooze snooze = Snooze(group, 1, 1800000600);
    // Snoozing goes through the account, which stores it in the snooze database handed to the
    // fixture.
    QVERIFY(account.SnoozeReminder(group, 1, snooze.m_firedSpec, snooze.m_timeUntil));
    const QString folder = account.GetPath();
    account.CloseAccount();

    // An hour after the start, the snooze is fifty minutes overdue when the account opens again.
    clock.Set(1800003600);
    QVERIFY(account.OpenAccount(folder));
    // Opening rings it once, a sound and an alert for the group's item 1, and clears the item's
    // snooze time.
    const QStringList rung = {QStringLiteral("sound"), QStringLiteral("alert %1 1").arg(group)};
    QCOMPARE(fixture.m_announcer.m_calls, rung);
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(account.GetItemCopy(group, 1, item));
    QCOMPARE(item.m_timeSnooze, 0);
    // A scheduler tick afterwards rings nothing more, so the snooze did not stay scheduled.
    account.GetReminderScheduler().OnTick();
    QCOMPARE(fixture.m_announcer.m_calls, rung);
    account.CloseAccount();

    // A second reopening finds no snooze left in the database and the item still unsnoozed.
    QVERIFY(account.OpenAccount(folder));
    QVERIFY(account.GetItemCopy(group, 1, item));
    QCOMPARE(item.m_timeSnooze, 0);
    QVector<CSnooze> left;
    QVERIFY(snoozes.LoadSnoozes(left));
    QVERIFY(left.isEmpty());
}

// Opening stays as cheap as before for the accounts that neither sync nor snooze.
void TestSyncState::accountWithoutSnoozesMakesNoDatabase()
{
    CSnoozeDatabase snoozes;
    CAccountFixture fixture(&snoozes);
    fixture.m_prompts.m_newAccountNames = {QStringLiteral("Ben")};
    QVERIFY(fixture.m_account.NewAccount());
    const QString folder = fixture.m_account.GetPath();
    fixture.m_account.CloseAccount();
    QVERIFY(fixture.m_account.OpenAccount(folder));
    // Removing an item is a change, yet the state file is still not created.
    QVERIFY(fixture.m_account.RemoveItem(fixture.m_account.GetGroups()[0].GetName(), 1));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(CSyncState::FileName)));
}

void TestSyncState::refusesFile_data()
{
    // Each row either sets a user version on a valid state file, when the bytes are empty, or
    // writes the given bytes as the file, leaving the version unused.
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("bytes");
    // One above the schema version the state supports.
    QTest::newRow("newer version") << CSyncState::SchemaVersion + 1 << QByteArray();
    QTest::newRow("negative version") << -1 << QByteArray();
    // A full 4096-byte page of one repeated byte, with no header.
    QTest::newRow("garbage") << 0 << QByteArray(4096, '\x5a');
    QTest::newRow("short garbage") << 0 << QByteArray("not a database");
    // Starts with SQLite's header string but stops long before the full 100-byte header.
    QTest::newRow("cut-short header") << 0 << QByteArray("SQLite format 3\0\x10\0", 19);
    const QByteArray damaged = DamagedTables();
    // The file must reach past its first page, or DamagedTables damaged nothing.
    QVERIFY(damaged.size() > 4096);
    QTest::newRow("damaged tables") << 0 << damaged;
}

void TestSyncState::refusesFile()
{
    QFETCH(int, version);
    QFETCH(QByteArray, bytes);
    // Empty bytes mean a real state file is made first and only its user version is changed.
    if (bytes.isEmpty())
    {
        QVERIFY(OpenState());
        QVERIFY(SetUserVersion(StatePath(), version));
    }
    else
    {
        QVERIFY(WriteFile(StatePath(), bytes));
    }
    // The bytes before the failed open, to prove the open neither migrated nor rewrote the file.
    const QByteArray before = ReadFile(StatePath());

    CSyncState state;
    // A refused file leaves the state closed, and later calls on it fail without touching the
    // file.
    QVERIFY(!state.Open(m_folder->path()));
    QVERIFY(!state.IsOpen());
    CSyncItemRecord item;
    QVERIFY(!state.RecordItem(ItemRecord(QStringLiteral("Work"), 1, QStringLiteral("uid-1"))));
    QVERIFY(!state.FindItem(Work.m_strHref, QStringLiteral("uid-1"), item));
    QCOMPARE(ReadFile(StatePath()), before);
    // No journal or other side file is left beside the state file, hidden ones included.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{CSyncState::FileName});
}

void TestSyncState::stateIsNoGroupAndGoesWithAccount()
{
    const QString account = m_folder->filePath(QStringLiteral("Anna"));
    QVERIFY(QDir().mkpath(account));
    {
        CSyncState state;
        QVERIFY(state.Open(account));
        QVERIFY(state.RecordCollection(Work));
        // Group and others must have no read permission on the state file.
        const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther;
        QCOMPARE(QFile::permissions(QDir(account).filePath(CSyncState::FileName)) & others,
                 QFile::Permissions());
        // The state file is not listed among the account's group files.
        QVERIFY(CVemoGroup::ListGroupFiles(account).isEmpty());
    }
    // The state is closed when its scope ends, so deleting the account folder removes the state
    // file with it.
    QVERIFY(DeleteFolderTree(account));
    QVERIFY(!QFileInfo::exists(account));
}

void TestSyncState::hashFollowsSyncedFields_data()
{
    QTest::addColumn<ItemChange>("change");
    // Adds one row named for the field its lambda changes.
    const auto row = [](const char* name, ItemChange change)
    {
        QTest::newRow(name) << change;
    };
    row("created", [](CVemoItem& item) { ++item.m_timeCreated; });
    row("priority", [](CVemoItem& item) { item.m_nPriority = CVemoItem::PriorityHigh; });
    row("title", [](CVemoItem& item) { item.m_strTitle = QStringLiteral("Call anna"); });
    // A letter outside Latin-1, so hashing must cover text beyond one byte per character.
    row("title to wide text",
        [](CVemoItem& item) { item.m_strTitle = QStringLiteral("Call Ānna"); });
    row("message", [](CVemoItem& item) { item.m_strMessage.append(u'.'); });
    row("quick-listed", [](CVemoItem& item) { item.m_bQuickListed = 1; });
    row("has sticky", [](CVemoItem& item) { item.m_bHasSticky = 1; });
    row("sticky left", [](CVemoItem& item) { ++item.m_rectSticky.left; });
    row("sticky top", [](CVemoItem& item) { ++item.m_rectSticky.top; });
    row("sticky right", [](CVemoItem& item) { ++item.m_rectSticky.right; });
    row("sticky bottom", [](CVemoItem& item) { ++item.m_rectSticky.bottom; });
    row("sticky back", [](CVemoItem& item) { item.m_crStickyBack = 0x00FFFFFF; });
    row("sticky text", [](CVemoItem& item) { item.m_crStickyText = 0x000000FF; });
    row("font height", [](CVemoItem& item) { item.m_lfStickyFont.lfHeight = -12; });
    row("font weight", [](CVemoItem& item) { item.m_lfStickyFont.lfWeight = 700; });
    row("font italic", [](CVemoItem& item) { item.m_lfStickyFont.lfItalic = 1; });
    row("font face", [](CVemoItem& item)
        { item.m_lfStickyFont.SetFaceName(QStringLiteral("Liberation Sans")); });
    row("completed", [](CVemoItem& item) { item.m_bCompleted = 1; });
    row("do by", [](CVemoItem& item) { item.m_reminder.m_timeDoBy += 60; });
    row("lead", [](CVemoItem& item) { item.m_reminder.m_nLeadSeconds = 0; });
    row("alert", [](CVemoItem& item) { item.m_reminder.m_bMessageBox = 0; });
    row("sound", [](CVemoItem& item) { item.m_reminder.m_bSound = 1; });
    row("mail", [](CVemoItem& item) { item.m_reminder.m_bMail = 1; });
    row("reminder enabled", [](CVemoItem& item) { item.m_reminder.m_bEnabled = 1; });
    row("repeat", [](CVemoItem& item) { item.m_reminder.m_nRepeat = CReminderSpec::RepeatYear; });
    // The snooze time counts too, so snoozing an item changes its hash.
    row("snooze", [](CVemoItem& item) { item.m_timeSnooze = 1800000000; });
}

void TestSyncState::hashFollowsSyncedFields()
{
    QFETCH(ItemChange, change);
    const CVemoItem item = FilledItem();
    CVemoItem changed = item;
    change(changed);
    // Guards against a row whose change leaves the item equal, which would make the hash check
    // prove nothing.
    QVERIFY(changed != item);
    // The hash is 32 bytes, and two separately built items hash alike, so it depends only on the
    // item's values.
    QCOMPARE(CItemHash::Of(item).size(), 32);
    QCOMPARE(CItemHash::Of(item), CItemHash::Of(FilledItem()));
    QVERIFY(CItemHash::Of(changed) != CItemHash::Of(item));
}

// The key names the item in its group only, and a move gives it another.
void TestSyncState::hashIgnoresKey()
{
    CVemoItem moved = FilledItem();
    // Key 4 from FilledItem becomes 17, yet the hash stays the same.
    moved.m_dwKey = 17;
    QCOMPARE(CItemHash::Of(moved), CItemHash::Of(FilledItem()));
}

void TestSyncState::keptHashFollowsSyncedFields_data()
{
    // Reuses the same rows, since the cached hash must follow the same fields.
    hashFollowsSyncedFields_data();
}

// An item changed where it is since its hash was kept, in any field, is hashed afresh.
void TestSyncState::keptHashFollowsSyncedFields()
{
    QFETCH(ItemChange, change);
    CVemoItem item = FilledItem();
    CItemHashCache hashes;
    // The first lookup must match a direct hash; ForgetUnused then runs between rounds of lookups.
    QCOMPARE(hashes.Of(item), CItemHash::Of(item));
    hashes.ForgetUnused();
    // The same object is changed in place, and the next lookup must still give the fresh hash, not
    // the one kept for it.
    change(item);
    QCOMPARE(hashes.Of(item), CItemHash::Of(item));
}

// An item that another one's removal moves up takes that one's place, and the items are asked
// for in another order than before.
void TestSyncState::keptHashesFollowItemsThatMove()
{
    QVector<CVemoItem> items;
    // Three items that differ only by title.
    for (const char* title : {"Report", "Call Anna", "Pay rent"})
    {
        items.append(FilledItem());
        items.last().m_strTitle = QString::fromLatin1(title);
    }
    CItemHashCache hashes;
    for (const CVemoItem& item : std::as_const(items))
        hashes.Of(item);
    hashes.ForgetUnused();
    // Removing the middle item moves the third into its position in the vector.
    items.remove(1);
    for (const CVemoItem& item : std::as_const(items))
        QCOMPARE(hashes.Of(item), CItemHash::Of(item));
    hashes.ForgetUnused();
    // A fresh FilledItem, the same as the removed one, is appended, and all items are looked up
    // from last to first.
    items.append(FilledItem());
    for (qsizetype index = items.size() - 1; index >= 0; --index)
        QCOMPARE(hashes.Of(items[index]), CItemHash::Of(items[index]));
}

// Runs the tests without a GUI application; the moc include supplies the meta-object code for the
// test class declared in this file.
QTEST_GUILESS_MAIN(TestSyncState)
#include "tst_syncstate.moc"
