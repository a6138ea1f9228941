/*
 * End-to-end tests of the sync engine, driven through CSyncMachine, which holds an account and its
 * sync state and syncs them with a server address given as a function. Most tests run two
 * machines, desk and laptop, against a Radicale server that init starts fresh for each test. They
 * compare the machines' items and the count of to-do files in the server's storage. The tests
 * listed in init instead script each HTTP answer on a CStandInServer and check the requests the
 * engine sent, in order. Changes are passed as AccountChange and ItemChange functions, so a data
 * row can say what happens on one machine, and the clock is held at Noon with the time zone at
 * UTC.
 */
#include "FakeClock.h"
#include "RadicaleServer.h"
#include "StandInServer.h"
#include "SyncMachine.h"
#include "TestHome.h"
#include "model/AccountEdits.h"
#include "model/AccountFakes.h"
#include "sync/CalDavClient.h"
#include "sync/ItemHash.h"
#include "sync/ItemTodo.h"
#include "sync/SnoozeDatabase.h"
#include "sync/SyncEngine.h"
#include "sync/SyncState.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(AccountChange)

namespace
{
// The message of the Work item with that title.
QString MessageOf(const CVemoAccount& account, const QString& title)
{
    CVemoItem item(Qt::Uninitialized);
    account.GetItemCopy(QStringLiteral("Work"), KeyOf(account, QStringLiteral("Work"), title),
                        item);
    return item.m_strMessage;
}

// Returns the change instead of making it, so a data row can hold it and a machine can apply it
// later. A key of 0 counts as failure.
AccountChange Add(const QString& title, const QString& group = QStringLiteral("Work"))
{
    return [group, title](CVemoAccount& account)
    {
        CVemoItem item(Noon, Noon, CVemoItem::PriorityLow);
        item.m_strTitle = title;
        QVERIFY(account.AddItemToGroup(group, item) != 0);
    };
}

// Snoozes the item's reminder as its alert would.
AccountChange Snooze(const QString& title, qint64 until)
{
    // until is an absolute time; Noon + 300 is five minutes after the fixed clock.
    return [title, until](CVemoAccount& account)
    {
        const QString group = QStringLiteral("Work");
        CVemoItem item(Qt::Uninitialized);
        QVERIFY(account.GetItemCopy(group, KeyOf(account, group, title), item));
        QVERIFY(account.SnoozeReminder(group, item.m_dwKey, item.m_reminder, until));
    };
}

ItemChange Title(const QString& title)
{
    return [title](CVemoItem& item)
    {
        item.m_strTitle = title;
    };
}

// Captures the server by reference, so the server has to outlive every call of the function. The
// URL is built each time the function is called.
std::function<QUrl()> AddressOf(const CStandInServer& server,
                                const QString& path = QStringLiteral("/cal/"))
{
    return [&server, path]
    {
        return server.Url(path);
    };
}

// The properties a listing gives for /cal/work/: a calendar named Work that holds only VTODO.
const QByteArray WorkCollection =
    "<d:displayname>Work</d:displayname><d:resourcetype><d:collection/>"
    "<c:calendar/></d:resourcetype><c:supported-calendar-component-set>"
    "<c:comp name=\"VTODO\"/></c:supported-calendar-component-set>";

QByteArray ToDoAnswer(const QByteArray& href, const QByteArray& etag, const QByteArray& text)
{
    // The text is HTML-escaped before it goes into calendar-data, so a < or & in it stays text
    // instead of breaking the XML.
    return PropAnswer(href, "<d:getetag>" + etag + "</d:getetag><c:calendar-data>" +
                                QString::fromUtf8(text).toHtmlEscaped().toUtf8() +
                                "</c:calendar-data>");
}

// The stand-in's /cal/work/ as the state binds it to the group Work.
CSyncCollection WorkBound(const QString& token)
{
    const QString work = QStringLiteral("Work");
    // Binds /cal/work/ to the group Work with the given token; the trailing false and the repeated
    // names are the record's remaining fields.
    return {QStringLiteral("/cal/work/"), work, work, work, token, false};
}

CSyncItemRecord RecordOf(CSyncMachine& machine, const QString& uid)
{
    // FindItem's result is not checked, so a uid with no record gives a default record with empty
    // fields.
    CSyncItemRecord record;
    machine.State().FindItem(QStringLiteral("/cal/work/"), uid, record);
    return record;
}

// A machine whose group Work holds Report, synced before with the stand-in's /cal/work/ as
// u1.ics at ETag "e1"; the text the server has of it.
QByteArray SyncedBefore(CSyncMachine& machine)
{
    const quint32 key = machine.Add(QStringLiteral("Work"), QStringLiteral("Report"));
    CVemoItem item(Qt::Uninitialized);
    machine.Account().GetItemCopy(QStringLiteral("Work"), key, item);
    // The text as the engine would have made it at Noon with no earlier text, so a later sync
    // finds nothing new in it.
    const QByteArray text = CItemTodo::ToText(item, QStringLiteral("u1"), {}, Noon);
    machine.State().RecordCollection(WorkBound(QStringLiteral("old")));
    // Records that the server holds u1.ics at "e1" with exactly this text and the item's current
    // hash, so a sync sees no local change until the item is edited.
    machine.State().RecordItem({QStringLiteral("/cal/work/"), QStringLiteral("u1"),
                                QStringLiteral("Work"), key, QStringLiteral("/cal/work/u1.ics"),
                                QStringLiteral("\"e1\""), QString::fromUtf8(text),
                                CItemHash::Of(item)});
    return text;
}

// The desk puts its items, each "group: title", on the server, and the laptop takes them down.
bool Share(CSyncMachine& desk, CSyncMachine& laptop, const QStringList& items)
{
    for (const QString& item : items)
        desk.Add(item.section(QStringLiteral(": "), 0, 0), item.section(QStringLiteral(": "), 1));
    // The desk syncs first, so its items are on the server when the laptop syncs. && stops at the
    // first step that fails, and false means one of the four failed.
    return desk.IsReady() && laptop.IsReady() && desk.Sync().m_strError.isEmpty() &&
           laptop.Sync().m_strError.isEmpty();
}

// The to-dos radicale keeps, one file each.
int ToDosOnServer(const CRadicaleServer& server)
{
    int count = 0;
    // Counts .ics files anywhere in the storage folder, skipping any path with /.Radicale in it,
    // which is not a to-do of a collection.
    QDirIterator files(server.StorageFolder(), {QStringLiteral("*.ics")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        count += files.next().contains(QStringLiteral("/.Radicale")) ? 0 : 1;
    return count;
}
} // namespace

class TestSyncEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstSyncUploadsAndSecondAccountDownloads();
    void twoMachinesAgree_data();
    void twoMachinesAgree();
    void threeWay_data();
    void threeWay();
    void pairsCopiesOfOneAccount();
    void receivesManyToDos_data();
    void receivesManyToDos();
    void keepsOtherClientsProperties();
    void collectionsFromElsewhereBecomeGroups();
    void groupChangedHereOutlivesItsCollection();
    void massDeletionStopsUnlessForced();
    void failureMidSyncLosesNothing_data();
    void failureMidSyncLosesNothing();
    void failsWithReason_data();
    void failsWithReason();
    void finishesMoveCutShort();
    void listsWhereTokenIsRefused();
    void decidesAgainAfterServerChangedMeanwhile();
    void pairsUploadAnEarlierSyncLanded();
    void keepsHrefsAsSent();
    void keepsAnEditMadeWhileChangesAreApplied();
    void stoppedBetweenStepsLosesNothing();
    void snoozeTravelsWithItsItem();
    void deletedItemsKeyIsNotHandedOutAgain();
    void killedAfterUploadKeepsWhatWasSent();
    void undoneMoveKeepsItsToDo_data();
    void undoneMoveKeepsItsToDo();

private:
    // Reads m_pServer each time it is called, so it follows the server that init made for the
    // current test.
    std::function<QUrl()> Radicale() const
    {
        return [this]
        {
            return m_pServer->BaseUrl();
        };
    }

    CTestHome m_home;
    // Reset to Noon in init; snoozeTravelsWithItsItem moves it forward to make a snooze ring.
    CFakeClock m_clock{Noon};
    // Left null in the tests that make a scripted server of their own.
    std::unique_ptr<CRadicaleServer> m_pServer;
};

void TestSyncEngine::initTestCase()
{
    // Lets CSyncOutcome be held in a QVariant.
    qRegisterMetaType<CSyncOutcome>();
    // UTC0 makes local time equal UTC, so times written into to-do text do not depend on the
    // machine's zone. tzset makes the C library read TZ again.
    qputenv("TZ", "UTC0");
    tzset();
}

void TestSyncEngine::init()
{
    m_clock.Set(Noon);
    // These play what radicale does not do on a stand-in server of their own.
    static const QList<QByteArray> standInTests = {"failsWithReason", "listsWhereTokenIsRefused",
                                                   "decidesAgainAfterServerChangedMeanwhile"};
    // These tests build a CStandInServer with scripted answers, so no Radicale is started for them
    // and m_pServer stays null.
    if (standInTests.contains(QTest::currentTestFunction()))
        return;
    m_pServer = std::make_unique<CRadicaleServer>();
    QVERIFY2(m_pServer->Start(), m_pServer->Error());
}

void TestSyncEngine::cleanup()
{
    // Stopping the server and deleting the VEMO_HOME folder leaves the next test nothing of this
    // one's accounts.
    m_pServer.reset();
    QDir(qEnvironmentVariable("VEMO_HOME")).removeRecursively();
}

void TestSyncEngine::firstSyncUploadsAndSecondAccountDownloads()
{
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    QVERIFY(desk.IsReady());
    desk.Add(QStringLiteral("Work"), QStringLiteral("Report"));
    desk.Add(QStringLiteral("Work"), QStringLiteral("Budget"));
    desk.Add(QStringLiteral("Home"), QStringLiteral("Paint the fence"));
    CSyncOutcome outcome = desk.Sync();
    QCOMPARE(outcome.m_strError, QString());
    // All three items are new, so all three are sent, one file each.
    QCOMPARE(outcome.m_nSent, 3);
    QCOMPARE(ToDosOnServer(*m_pServer), 3);

    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(laptop.IsReady());
    outcome = laptop.Sync();
    QCOMPARE(outcome.m_strError, QString());
    // The laptop starts with no items and receives all three.
    QCOMPARE(outcome.m_nReceived, 3);
    QCOMPARE(laptop.Items(), desk.Items());

    outcome = desk.Sync();
    // A repeat sync with nothing changed must neither send, receive nor delete anything.
    QCOMPARE(outcome.m_nSent + outcome.m_nReceived + outcome.m_nDeleted, 0);
    QCOMPARE(ToDosOnServer(*m_pServer), 3);
}

void TestSyncEngine::twoMachinesAgree_data()
{
    // Each row changes the laptop's copy of the shared account in one way.
    QTest::addColumn<AccountChange>("change");

    const QString report = QStringLiteral("Report");
    QTest::newRow("add") << Add(QStringLiteral("Call Anna"), QStringLiteral("Home"));
    QTest::newRow("title") << Edit(report, Title(QStringLiteral("Report, second draft")));
    QTest::newRow("message") << Edit(report, [](CVemoItem& item)
                                     { item.m_strMessage = QStringLiteral("Figures\r\nCharts"); });
    QTest::newRow("priority") << Edit(report, [](CVemoItem& item)
                                      { item.m_nPriority = CVemoItem::PriorityHigh; });
    // Noon + 43200 is twelve hours later.
    QTest::newRow("do by, a day") << Edit(report, [](CVemoItem& item)
                                          { item.m_reminder.m_timeDoBy = Noon + 43200; });
    // 5400 seconds is an hour and a half after Noon.
    QTest::newRow("do by, a time")
        << Edit(report, [](CVemoItem& item) { item.m_reminder.m_timeDoBy = Noon + 5400; });
    QTest::newRow("completed") << Edit(report, [](CVemoItem& item) { item.m_bCompleted = 1; });
    QTest::newRow("reminder") << Edit(report,
                                      [](CVemoItem& item)
                                      {
                                          item.m_reminder.m_bEnabled = 1;
                                          item.m_reminder.m_bSound = 1;
                                          // A lead of 900 seconds is fifteen minutes before the
                                          // do-by time.
                                          item.m_reminder.m_nLeadSeconds = 900;
                                          item.m_reminder.m_nRepeat = CReminderSpec::RepeatWeek;
                                      });
    QTest::newRow("note") << Edit(report,
                                  [](CVemoItem& item)
                                  {
                                      item.m_bHasSticky = 1;
                                      item.m_crStickyBack = 0x00C0FFC0;
                                  });
    QTest::newRow("note's place and font") << Edit(report,
                                                   [](CVemoItem& item)
                                                   {
                                                       item.m_rectSticky = {10, 20, 210, 220};
                                                       item.m_lfStickyFont.lfHeight = -16;
                                                   });
    QTest::newRow("quick list") << Edit(report, [](CVemoItem& item) { item.m_bQuickListed = 1; });
    // A move done as a remove from Work and an add to Home, not through MoveItem.
    QTest::newRow("move to another group") << AccountChange(
        [](CVemoAccount& account)
        {
            const QString from = QStringLiteral("Work");
            CVemoItem item(Qt::Uninitialized);
            QVERIFY(
                account.GetItemCopy(from, KeyOf(account, from, QStringLiteral("Report")), item));
            QVERIFY(account.RemoveItem(from, item.m_dwKey));
            QVERIFY(account.AddItemToGroup(QStringLiteral("Home"), item) != 0);
        });
    QTest::newRow("rename a group") << AccountChange(
        [](CVemoAccount& account)
        { QVERIFY(account.RenameGroup(QStringLiteral("Work"), QStringLiteral("Office"))); });
    // The new name differs from the old only in letter case.
    QTest::newRow("rename a group, letter case") << AccountChange(
        [](CVemoAccount& account)
        { QVERIFY(account.RenameGroup(QStringLiteral("Work"), QStringLiteral("WORK"))); });
    QTest::newRow("delete an item") << Delete(report);
    // Removing Home also removes the item in it.
    QTest::newRow("delete a group") << AccountChange(
        [](CVemoAccount& account) { QVERIFY(account.RemoveGroup(QStringLiteral("Home"))); });
}

// A change on the machine that took the account from the server reaches the one that put it
// there, and the server holds each item once.
void TestSyncEngine::twoMachinesAgree()
{
    QFETCH(AccountChange, change);

    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(Share(desk, laptop, {"Work: Report", "Work: Budget", "Home: Paint the fence"}));

    const QStringList before = laptop.Items();
    laptop.Change(change);
    // A row whose change does nothing would pass without testing anything, so the change must show
    // in the items.
    QVERIFY(laptop.Items() != before);
    QCOMPARE(laptop.Sync().m_strError, QString());
    QCOMPARE(desk.Sync().m_strError, QString());
    QCOMPARE(desk.Items(), laptop.Items());
    const CSyncOutcome again = laptop.Sync();
    // The desk's sync has already brought it the laptop's change, so another laptop sync finds
    // nothing to do.
    QCOMPARE(again.m_nSent + again.m_nReceived + again.m_nDeleted, 0);
    // One file per item: a move, rename or delete must leave no stray copy on the server.
    QCOMPARE(ToDosOnServer(*m_pServer), laptop.ItemCount());
}

void TestSyncEngine::threeWay_data()
{
    QTest::addColumn<AccountChange>("here");
    QTest::addColumn<AccountChange>("there");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("conflicts");

    // Does nothing, for the side of a row that stays as synced.
    const AccountChange none = [](CVemoAccount&) {
    };
    const QString report = QStringLiteral("Report");
    const ItemChange high = [](CVemoItem& item)
    {
        item.m_nPriority = CVemoItem::PriorityHigh;
    };
    const ItemChange noted = [](CVemoItem& item)
    {
        item.m_strMessage = QStringLiteral("Charts");
    };

    QTest::newRow("new here") << Add(QStringLiteral("Call Anna")) << none
                              << QStringList{"Budget", "Call Anna", report} << 0;
    QTest::newRow("new there") << none << Add(QStringLiteral("Call Anna"))
                               << QStringList{"Budget", "Call Anna", report} << 0;
    QTest::newRow("changed here") << Edit(report, Title("Report 2")) << none
                                  << QStringList{"Budget", "Report 2"} << 0;
    QTest::newRow("changed there")
        << none << Edit(report, Title("Report 2")) << QStringList{"Budget", "Report 2"} << 0;
    QTest::newRow("changed both, other fields")
        << Edit(report, high) << Edit(report, noted) << QStringList{"Budget", report} << 0;
    // The same field changed on both sides is one conflict. The desk's title wins, and the
    // laptop's version is kept as a second item with " (changed elsewhere)" added to its title.
    QTest::newRow("changed both, one field")
        << Edit(report, Title("Report here")) << Edit(report, Title("Report there"))
        << QStringList{"Budget", "Report here", "Report there (changed elsewhere)"} << 1;
    // Both machines rang and were snoozed: the snooze synced last holds on both.
    QTest::newRow("snoozed both") << Snooze(report, Noon + 300) << Snooze(report, Noon + 900)
                                  << QStringList{"Budget", report} << 0;
    // A snooze on one side merges with an edit on the other, with no conflict.
    QTest::newRow("changed here, snoozed there")
        << Edit(report, high) << Snooze(report, Noon + 900) << QStringList{"Budget", report} << 0;
    // The same change on both sides merges with no conflict.
    QTest::newRow("changed both alike")
        << Edit(report, high) << Edit(report, high) << QStringList{"Budget", report} << 0;
    QTest::newRow("deleted here") << Delete(report) << none << QStringList{"Budget"} << 0;
    QTest::newRow("deleted there") << none << Delete(report) << QStringList{"Budget"} << 0;
    QTest::newRow("deleted both") << Delete(report) << Delete(report) << QStringList{"Budget"} << 0;
    // An edit beats a delete, whichever machine made which.
    QTest::newRow("deleted here, changed there")
        << Delete(report) << Edit(report, Title("Report 2")) << QStringList{"Budget", "Report 2"}
        << 0;
    QTest::newRow("changed here, deleted there")
        << Edit(report, Title("Report 2")) << Delete(report) << QStringList{"Budget", "Report 2"}
        << 0;
}

// Each side against the last sync: the other machine changes the server first, then this one
// syncs, and both end alike.
void TestSyncEngine::threeWay()
{
    QFETCH(AccountChange, here);
    QFETCH(AccountChange, there);
    QFETCH(QStringList, titles);
    QFETCH(int, conflicts);

    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(Share(desk, laptop, {"Work: Report", "Work: Budget"}));

    // The laptop reaches the server first, so the desk's sync is the three-way merge under test.
    // The laptop's last sync then brings the result back to it.
    laptop.Change(there);
    QCOMPARE(laptop.Sync().m_strError, QString());
    desk.Change(here);
    const CSyncOutcome outcome = desk.Sync();
    QCOMPARE(outcome.m_strError, QString());
    QCOMPARE(outcome.m_nConflicts, conflicts);
    QCOMPARE(laptop.Sync().m_strError, QString());
    QCOMPARE(desk.Titles(), titles);
    QCOMPARE(laptop.Items(), desk.Items());
    CVemoItem merged(Qt::Uninitialized);
    // This row also checks that both edited fields survived the merge, not just the title.
    if (QTest::currentDataTag() == QLatin1String("changed both, other fields"))
    {
        const quint32 key = KeyOf(desk.Account(), QStringLiteral("Work"), QStringLiteral("Report"));
        QVERIFY(desk.Account().GetItemCopy(QStringLiteral("Work"), key, merged));
        QCOMPARE(merged.m_nPriority, CVemoItem::PriorityHigh);
        QCOMPARE(merged.m_strMessage, QStringLiteral("Charts"));
    }
    const QList<QByteArray> snoozed{"snoozed both", "changed here, snoozed there"};
    if (const qsizetype row = snoozed.indexOf(QTest::currentDataTag()); row >= 0)
    {
        const quint32 key = KeyOf(desk.Account(), QStringLiteral("Work"), QStringLiteral("Report"));
        QVERIFY(desk.Account().GetItemCopy(QStringLiteral("Work"), key, merged));
        // Row 0 is "snoozed both": the desk synced last, so its Noon + 300 holds. Row 1: only the
        // laptop snoozed, at Noon + 900.
        QCOMPARE(merged.m_timeSnooze, qint64(row == 0 ? Noon + 300 : Noon + 900));
    }
    QCOMPARE(ToDosOnServer(*m_pServer), desk.ItemCount());
}

// Two copies of one account meet on the server: each item once, nothing sent again.
void TestSyncEngine::pairsCopiesOfOneAccount()
{
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(desk.IsReady() && laptop.IsReady());
    for (CSyncMachine* machine : {&desk, &laptop})
    {
        machine->Add(QStringLiteral("Work"), QStringLiteral("Report"));
        machine->Add(QStringLiteral("Work"), QStringLiteral("Budget"));
    }
    // The desk sends both items first.
    QCOMPARE(desk.Sync().m_nSent, 2);
    const CSyncOutcome outcome = laptop.Sync();
    QCOMPARE(outcome.m_strError, QString());
    // The laptop's matching items are paired with the to-dos already there, neither sent nor
    // received again.
    QCOMPARE(outcome.m_nSent + outcome.m_nReceived, 0);
    QCOMPARE(laptop.Items(), desk.Items());
    QCOMPARE(ToDosOnServer(*m_pServer), 2);
}

void TestSyncEngine::receivesManyToDos_data()
{
    QTest::addColumn<bool>("sameItemsHere");
    QTest::addColumn<int>("stopAt");

    QTest::newRow("into a new group") << false << 0;
    QTest::newRow("into a group with the same items") << true << 0;
    // The server stops when progress reaches 120 of the 250.
    QTest::newRow("stopped between batches") << false << 120;
}

// A first sync takes a list too long to fetch at once whole, each to-do once, pairs it with a
// copy of the same account, and finishes what a failure cut short.
void TestSyncEngine::receivesManyToDos()
{
    QFETCH(bool, sameItemsHere);
    QFETCH(int, stopAt);

    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(desk.IsReady() && laptop.IsReady());
    constexpr int Count = 250;
    for (int number = 1; number <= Count; ++number)
    {
        desk.Add(QStringLiteral("Work"), QStringLiteral("Task %1").arg(number));
        if (sameItemsHere)
            laptop.Add(QStringLiteral("Work"), QStringLiteral("Task %1").arg(number));
    }
    QCOMPARE(desk.Sync().m_nSent, Count);
    // Called with the amount done so far. At stopAt the server stops, so the sync fails partway
    // through the download.
    laptop.OnProgress(
        [this, stopAt](int done)
        {
            if (done == stopAt)
                m_pServer->Stop();
        });
    CSyncOutcome outcome = laptop.Sync();
    // Cleared so the rerun below cannot stop the server again.
    laptop.OnProgress({});
    if (stopAt > 0)
    {
        QCOMPARE(outcome.m_result, CSyncOutcome::Failed);
        QVERIFY2(m_pServer->Start(), m_pServer->Error());
        // Some of the to-dos, but not all, arrived before the stop.
        QVERIFY(laptop.ItemCount() < Count);
        outcome = laptop.Sync();
    }
    QCOMPARE(outcome.m_strError, QString());
    // Nothing is sent even in the row where the laptop held copies of all 250: they must be
    // paired, not uploaded.
    QCOMPARE(outcome.m_nSent, 0);
    QCOMPARE(laptop.Items(), desk.Items());
    // Still 250 files, so no to-do was uploaded twice.
    QCOMPARE(ToDosOnServer(*m_pServer), Count);
    outcome = laptop.Sync();
    QCOMPARE(outcome.m_nSent + outcome.m_nReceived + outcome.m_nDeleted, 0);
}

// A to-do another client wrote arrives here; an edit here reaches it with that client's own
// properties as they were.
void TestSyncEngine::keepsOtherClientsProperties()
{
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    QVERIFY(desk.IsReady());
    desk.Add(QStringLiteral("Work"), QStringLiteral("Report"));
    QCOMPARE(desk.Sync().m_strError, QString());
    // The other client's add writes a to-do with properties of its own into Work, and prints its
    // uid.
    QCOMPARE(m_pServer->OtherClient({"add", "Work", "Buy seeds", "--uid", "other-1"}),
             QByteArray("other-1\n"));

    QCOMPARE(desk.Sync().m_nReceived, 1);
    QCOMPARE(desk.Titles(), (QStringList{"Buy seeds", "Report"}));
    desk.Change(Edit(QStringLiteral("Buy seeds"), Title(QStringLiteral("Buy tomato seeds"))));
    // Only the edited to-do is sent.
    QCOMPARE(desk.Sync().m_nSent, 1);

    const QJsonObject shown =
        QJsonDocument::fromJson(m_pServer->OtherClient({"show", "Work", "other-1"})).object();
    QCOMPARE(shown.value("SUMMARY").toString(), QStringLiteral("Buy tomato seeds"));
    // CATEGORIES, LOCATION, RELATED-TO and the X- property come from the other client's add. The
    // desk's upload has to carry them through unchanged.
    QCOMPARE(shown.value("CATEGORIES").toString(), QStringLiteral("Errands,Garden"));
    QCOMPARE(shown.value("LOCATION").toString(), QStringLiteral("Market square, north side"));
    QCOMPARE(shown.value("RELATED-TO").toString(), QStringLiteral("parent-of-the-other-client"));
    QCOMPARE(shown.value("X-OTHER-CLIENT-COLOUR").toString(), QStringLiteral("teal"));
}

// Task lists made by other clients become groups, their names made into names a group can have.
void TestSyncEngine::collectionsFromElsewhereBecomeGroups()
{
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    QVERIFY(desk.IsReady());
    desk.Add(QStringLiteral("Work"), QStringLiteral("Report"));
    QCOMPARE(desk.Sync().m_strError, QString());
    QNetworkAccessManager network;
    CCalDavClient client(&network, m_pServer->User(), m_pServer->Password());
    // Two collections made elsewhere: one whose name holds a slash, and a second one named Work
    // beside the desk's own.
    for (const auto& [segment, name] : {std::pair{"garden/", "Home/Garden"}, {"work/", "Work"}})
    {
        QSignalSpy made(&client, &CCalDavClient::CalendarMade);
        client.MakeCalendar(m_pServer->BaseUrl().resolved(QUrl("/alice/" + QString(segment))),
                            QString::fromUtf8(name));
        // Each collection is waited for before the next, so both exist when the desk syncs.
        QVERIFY(made.wait(WaitForSync));
    }

    QCOMPARE(desk.Sync().m_strError, QString());
    QStringList groups;
    for (const CVemoGroup& group : desk.Account().GetGroups())
        groups.append(group.GetName());
    groups.sort();
    // The slash becomes an underscore, and the second Work gets " 2" so that group names stay
    // unique.
    QCOMPARE(groups, (QStringList{"Home_Garden", "Work", "Work 2"}));
    // The new groups are bound to their collections, so the next sync has nothing to do.
    const CSyncOutcome again = desk.Sync();
    QCOMPARE(again.m_nSent + again.m_nReceived + again.m_nDeleted, 0);
}

// A group deleted on one machine while its item was edited on the other comes back with the
// edit: the edit beats the delete.
void TestSyncEngine::groupChangedHereOutlivesItsCollection()
{
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(Share(desk, laptop, {"Work: Report"}));
    // The laptop deletes the whole group, and its sync removes it from the server.
    laptop.Change([](CVemoAccount& account)
                  { QVERIFY(account.RemoveGroup(QStringLiteral("Work"))); });
    QCOMPARE(laptop.Sync().m_strError, QString());
    desk.Change(Edit(QStringLiteral("Report"), Title(QStringLiteral("Report 2"))));

    QCOMPARE(desk.Sync().m_strError, QString());
    // The desk's edit brings Report back instead of losing it to the delete.
    QCOMPARE(desk.Titles(), QStringList{"Report 2"});
    QCOMPARE(laptop.Sync().m_strError, QString());
    QCOMPARE(laptop.Items(), desk.Items());
    QCOMPARE(ToDosOnServer(*m_pServer), 1);
}

// Eleven of twelve items deleted on one machine: its sync deletes nothing on the server, nor the
// other machine's sync anything here, until told to go on.
void TestSyncEngine::massDeletionStopsUnlessForced()
{
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QStringList tasks;
    for (int number = 1; number <= 12; ++number)
        tasks.append(QStringLiteral("Work: Task %1").arg(number));
    QVERIFY(Share(desk, laptop, tasks));
    // Eleven of the twelve deleted on the laptop.
    for (int number = 1; number <= 11; ++number)
        laptop.Change(Delete(QStringLiteral("Task %1").arg(number)));

    CSyncOutcome outcome = laptop.Sync();
    // The sync stops before deleting anything on the server and reports the eleven it would have
    // deleted, with a message for the user.
    QCOMPARE(outcome.m_result, CSyncOutcome::TooManyDeletions);
    QCOMPARE(outcome.m_nDeleted, 11);
    QVERIFY(!outcome.m_strError.isEmpty());
    QCOMPARE(ToDosOnServer(*m_pServer), 12);
    // Sync(true) goes on with the deletions, leaving one to-do on the server.
    QCOMPARE(laptop.Sync(true).m_result, CSyncOutcome::Synced);
    QCOMPARE(ToDosOnServer(*m_pServer), 1);

    outcome = desk.Sync();
    // The desk now sees eleven removals from the server and holds back in the same way, keeping
    // all twelve items.
    QCOMPARE(outcome.m_result, CSyncOutcome::TooManyDeletions);
    QCOMPARE(desk.ItemCount(), 12);
    outcome = desk.Sync(true);
    QCOMPARE(outcome.m_result, CSyncOutcome::Synced);
    // Forced, the desk deletes the eleven items locally as well.
    QCOMPARE(outcome.m_nDeleted, 11);
    QCOMPARE(desk.Items(), laptop.Items());
}

void TestSyncEngine::failureMidSyncLosesNothing_data()
{
    QTest::addColumn<int>("stopAt");

    // Progress counts at which the server stops: after the first of six uploads, halfway, and at
    // the last.
    QTest::newRow("first upload") << 1;
    QTest::newRow("halfway") << 3;
    QTest::newRow("last upload") << 6;
}

// The server goes away while the first sync uploads; the next sync finishes the work, and a
// second machine finds every item once.
void TestSyncEngine::failureMidSyncLosesNothing()
{
    QFETCH(int, stopAt);

    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    QVERIFY(desk.IsReady());
    for (int number = 1; number <= 6; ++number)
        desk.Add(QStringLiteral("Work"), QStringLiteral("Task %1").arg(number));
    desk.OnProgress(
        [this, stopAt](int done)
        {
            if (done == stopAt)
                m_pServer->Stop();
        });
    const CSyncOutcome outcome = desk.Sync();
    QCOMPARE(outcome.m_result, CSyncOutcome::Failed);
    // The message for a server that cannot be reached, whichever upload was cut short.
    QCOMPARE(outcome.m_strError, QStringLiteral("The server could not be reached."));
    desk.OnProgress({});
    QVERIFY2(m_pServer->Start(), m_pServer->Error());

    // The rerun uploads what was left without doubling what arrived before the stop, so there are
    // exactly six files.
    QCOMPARE(desk.Sync().m_strError, QString());
    QCOMPARE(ToDosOnServer(*m_pServer), 6);
    // A new machine that syncs afterwards must find the same six items, each once.
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(laptop.IsReady());
    QCOMPARE(laptop.Sync().m_strError, QString());
    QCOMPARE(laptop.Items(), desk.Items());
}

// A move cut short between recording it and storing the to-do in its new collection is finished
// by the next sync: the item is on the server once, in its new task list.
void TestSyncEngine::finishesMoveCutShort()
{
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(desk.IsReady() && laptop.IsReady());
    desk.Add(QStringLiteral("Work"), QStringLiteral("Report"));
    desk.Add(QStringLiteral("Home"), QStringLiteral("Paint the fence"));
    QCOMPARE(desk.Sync().m_strError, QString());
    desk.Change(
        [](CVemoAccount& account)
        {
            CVemoItem item(Qt::Uninitialized);
            const QString work = QStringLiteral("Work");
            QVERIFY(
                account.GetItemCopy(work, KeyOf(account, work, QStringLiteral("Report")), item));
            // MoveItem moves in one step, unlike the remove-and-add row in twoMachinesAgree.
            QVERIFY(account.MoveItem(work, item.m_dwKey, QStringLiteral("Home")) != 0);
        });
    // Stops the server at the first progress report, after the move is recorded but before the
    // to-do is stored in Home.
    desk.OnProgress([this](int) { m_pServer->Stop(); });
    QCOMPARE(desk.Sync().m_result, CSyncOutcome::Failed);
    CSyncStateSnapshot snapshot;
    QVERIFY(desk.State().GetSnapshot(snapshot));
    // The to-do still in Work's collection waits in the state as the one pending delete.
    QCOMPARE(snapshot.m_pendingDeletes.size(), 1);
    desk.OnProgress({});
    QVERIFY2(m_pServer->Start(), m_pServer->Error());

    QCOMPARE(desk.Sync().m_strError, QString());
    QVERIFY(desk.State().GetSnapshot(snapshot));
    // The rerun deleted the old to-do, so nothing is pending and the server holds two files.
    QVERIFY(snapshot.m_pendingDeletes.isEmpty());
    QCOMPARE(ToDosOnServer(*m_pServer), 2);
    QCOMPARE(laptop.Sync().m_strError, QString());
    QCOMPARE(laptop.Items(), desk.Items());
}

void TestSyncEngine::failsWithReason_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QString>("error");

    const QString cal = QStringLiteral("/cal/");
    // The answers the scripted server gives, in order, one per request.
    QTest::newRow("wrong password") << cal << false << QList<QByteArray>{Answer(401)}
                                    << "The server did not accept the user name and password.";
    QTest::newRow("forbidden") << cal << false << QList<QByteArray>{Answer(403)}
                               << "The server refused access to the task lists.";
    // At the root path both tries meet a 404, so the engine gives up with this message.
    QTest::newRow("no CalDAV there")
        << QStringLiteral("/") << false << QList<QByteArray>{Answer(404), Answer(404)}
        << "There is no CalDAV server at that address.";
    // TLS with no answers: the certificate is refused before any request is answered.
    QTest::newRow("certificate not trusted")
        << cal << true << QList<QByteArray>{} << "The server's certificate is not trusted.";
    // An unclosed response inside a 207 body.
    QTest::newRow("malformed answer")
        << cal << false << QList<QByteArray>{Answer(207, Multistatus("<d:response>"))}
        << "The server's answer could not be read.";
    // A home answer and an empty 207 pass, and the next request gets 500.
    QTest::newRow("server error") << cal << false
                                  << QList<QByteArray>{HomeAnswer("/cal/", "/cal/"),
                                                       Answer(207, Multistatus("")), Answer(500)}
                                  << "The server failed with status 500.";
}

// Every way a sync can fail ends it once, with a line that says what failed.
void TestSyncEngine::failsWithReason()
{
    QFETCH(QString, path);
    QFETCH(bool, tls);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QString, error);

    CStandInServer server(answers, tls);
    CSyncMachine desk(QStringLiteral("Desk"), AddressOf(server, path));
    QVERIFY(desk.IsReady());
    desk.Add(QStringLiteral("Work"), QStringLiteral("Report"));
    const CSyncOutcome outcome = desk.Sync();
    QCOMPARE(outcome.m_result, CSyncOutcome::Failed);
    QCOMPARE(outcome.m_strError, error);
    // The local item survives every failure.
    QCOMPARE(desk.ItemCount(), 1);
}

// A server that no longer knows the sync token is asked for its members; one whose ETag moved,
// weak now, with the same text is no change, only a new ETag.
void TestSyncEngine::listsWhereTokenIsRefused()
{
    CStandInServer server({});
    CSyncMachine desk(QStringLiteral("Desk"), AddressOf(server));
    QVERIFY(desk.IsReady());
    const QByteArray text = SyncedBefore(desk);
    const QStringList before = desk.Items();
    // In order: home, the Work collection's properties, a 403 with valid-sync-token refusing the
    // old token, a listing of ETags in which u1 is now weak "e2", and u1's text unchanged.
    server.Script({HomeAnswer("/cal/", "/cal/"), PropAnswer("/cal/work/", WorkCollection),
                   Answer(403, R"(<d:error xmlns:d="DAV:"><d:valid-sync-token/></d:error>)"),
                   Answer(207, Multistatus(EtagResponse("/cal/work/", "\"c2\"") +
                                           EtagResponse("/cal/work/u1.ics", "W/\"e2\""))),
                   ToDoAnswer("/cal/work/u1.ics", "W/\"e2\"", text)});

    const CSyncOutcome outcome = desk.Sync();
    QCOMPARE(outcome.m_strError, QString());
    // Same text under a new ETag is no change: nothing is sent, received or deleted.
    QCOMPARE(outcome.m_nSent + outcome.m_nReceived + outcome.m_nDeleted, 0);
    QCOMPARE(desk.Items(), before);
    QCOMPARE(server.m_requests.size(), 5);
    // The fourth request is the member listing asked for after the token was refused.
    QCOMPARE(server.m_requests[3].m_verb, QByteArray("PROPFIND"));
    // The record takes the new weak ETag, so the next upload is made over the version the server
    // now has.
    QCOMPARE(RecordOf(desk, QStringLiteral("u1")).m_strEtag, QStringLiteral("W/\"e2\""));
    QVector<CSyncCollection> collections;
    QVERIFY(desk.State().GetCollections(collections));
    // The refused token is not kept; the collection's token is left empty.
    QCOMPARE(collections.value(0).m_strSyncToken, QString());
}

// An update refused because the to-do changed meanwhile fetches it, merges, and stores the
// merged item over the version just fetched.
void TestSyncEngine::decidesAgainAfterServerChangedMeanwhile()
{
    CStandInServer server({});
    CSyncMachine desk(QStringLiteral("Desk"), AddressOf(server));
    QVERIFY(desk.IsReady());
    const QByteArray text = SyncedBefore(desk);
    // The local side changes priority.
    desk.Change(Edit(QStringLiteral("Report"),
                     [](CVemoItem& item) { item.m_nPriority = CVemoItem::PriorityHigh; }));
    CVemoItem elsewhere(Qt::Uninitialized);
    QString uid;
    QString error;
    QVERIFY(CItemTodo::FromText(text, elsewhere, uid, error));
    // The server's side changes a different field, the message, so the two merge without a
    // conflict.
    elsewhere.m_strMessage = QStringLiteral("Charts");
    // The sync finds no changes, then the PUT gets 412. The engine fetches u1 at "e3", merges, and
    // puts again, which gets "e4". A final sync from t2 to t3 learns of its own upload.
    server.Script(
        {HomeAnswer("/cal/", "/cal/"), PropAnswer("/cal/work/", WorkCollection),
         SyncAnswer(QByteArray(), "t2"), Answer(412),
         ToDoAnswer("/cal/work/u1.ics", "\"e3\"", CItemTodo::ToText(elsewhere, uid, text, Noon)),
         Answer(201, QByteArray(), "ETag: \"e4\"\r\n"),
         SyncAnswer(EtagResponse("/cal/work/u1.ics", "\"e4\""), "t3")});

    const CSyncOutcome outcome = desk.Sync();
    QCOMPARE(outcome.m_strError, QString());
    QCOMPARE(outcome.m_nSent, 1);
    QCOMPARE(outcome.m_nConflicts, 0);
    QCOMPARE(server.m_requests.size(), 7);
    const CHttpRequest& put = server.m_requests[5];
    QCOMPARE(put.m_verb, QByteArray("PUT"));
    // The second PUT is made over the version just fetched, not over the "e1" in the record.
    QCOMPARE(put.m_headers.value("if-match"), QByteArray("\"e3\""));
    QVERIFY(put.m_body.contains("Charts"));
    // PRIORITY:1, iCalendar's highest, is the local edit; Charts is the server's. The body carries
    // both.
    QVERIFY(put.m_body.contains("PRIORITY:1"));
    QCOMPARE(RecordOf(desk, QStringLiteral("u1")).m_strEtag, QStringLiteral("\"e4\""));
    // The token after the sync's own upload, which is all that changed.
    QVector<CSyncCollection> collections;
    QVERIFY(desk.State().GetCollections(collections));
    QCOMPARE(collections.value(0).m_strSyncToken, QStringLiteral("t3"));
}

// A sync cut short after its upload reached the server but before the answer: the next one's
// upload is refused as the to-do is there already, fetches it and pairs it with the item.
void TestSyncEngine::pairsUploadAnEarlierSyncLanded()
{
    CStandInServer server({});
    CSyncMachine desk(QStringLiteral("Desk"), AddressOf(server));
    QVERIFY(desk.IsReady());
    const quint32 key = desk.Add(QStringLiteral("Work"), QStringLiteral("Report"));
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(desk.Account().GetItemCopy(QStringLiteral("Work"), key, item));
    QVERIFY(desk.State().RecordCollection(WorkBound(QStringLiteral("t1"))));
    const QByteArray sent = CItemTodo::ToText(item, QStringLiteral("u1"), {}, Noon);
    // A record with an href, sent text and hash but no ETag: what a sync leaves when it is killed
    // after sending but before hearing the answer.
    QVERIFY(desk.State().RecordItem({QStringLiteral("/cal/work/"),
                                     QStringLiteral("u1"),
                                     QStringLiteral("Work"),
                                     key,
                                     QStringLiteral("/cal/work/u1.ics"),
                                     {},
                                     {},
                                     {},
                                     QString::fromUtf8(sent),
                                     CItemHash::Of(item)}));
    // The PUT with If-None-Match * gets 412 because the to-do is already there, and fetching it
    // finds the same text that was sent.
    server.Script({HomeAnswer("/cal/", "/cal/"), PropAnswer("/cal/work/", WorkCollection),
                   SyncAnswer(QByteArray(), "t2"), Answer(412),
                   ToDoAnswer("/cal/work/u1.ics", "\"e1\"",
                              CItemTodo::ToText(item, QStringLiteral("u1"), {}, Noon))});

    const CSyncOutcome outcome = desk.Sync();
    QCOMPARE(outcome.m_strError, QString());
    // Pairing is neither a send nor a receive.
    QCOMPARE(outcome.m_nSent + outcome.m_nReceived, 0);
    QCOMPARE(server.m_requests.size(), 5);
    QCOMPARE(server.m_requests[3].m_headers.value("if-none-match"), QByteArray("*"));
    QCOMPARE(server.m_requests[3].m_path, QByteArray("/cal/work/u1.ics"));
    const CSyncItemRecord record = RecordOf(desk, QStringLiteral("u1"));
    QCOMPARE(record.m_strHref, QStringLiteral("/cal/work/u1.ics"));
    // Sent text is cleared once the to-do is paired and has its ETag.
    QCOMPARE(record.m_strSentText, QString());
    QCOMPARE(record.m_strEtag, QStringLiteral("\"e1\""));
    QCOMPARE(desk.ItemCount(), 1);
}

// A to-do another client named with an escaped character is known by its href as sent: a sync
// that lists it unchanged fetches nothing, and an update goes to that very address.
void TestSyncEngine::keepsHrefsAsSent()
{
    CStandInServer server({});
    CSyncMachine desk(QStringLiteral("Desk"), AddressOf(server));
    QVERIFY(desk.IsReady());
    // Work is made directly, so the desk has the group but no items.
    CVemoGroup work;
    work.SetName(QStringLiteral("Work"));
    desk.Account().AddGroup(work);
    QVERIFY(desk.State().RecordCollection(WorkBound(QStringLiteral("t1"))));
    CVemoItem elsewhere(Noon, Noon, CVemoItem::PriorityNone);
    elsewhere.m_strTitle = QStringLiteral("Buy seeds");
    // %20 is an escaped space. The engine must keep the href as the server sent it, not decode it.
    const QByteArray href = "/cal/work/Buy%20seeds.ics";
    const QList<QByteArray> start = {HomeAnswer("/cal/", "/cal/"),
                                     PropAnswer("/cal/work/", WorkCollection)};
    server.Script(start +
                  QList<QByteArray>{SyncAnswer(EtagResponse(href, "\"e1\""), "t2"),
                                    ToDoAnswer(href, "\"e1\"",
                                               CItemTodo::ToText(elsewhere, "other-1", {}, Noon))});
    QCOMPARE(desk.Sync().m_nReceived, 1);

    desk.Change(Edit(QStringLiteral("Buy seeds"), Title(QStringLiteral("Buy tomato seeds"))));
    server.Script(start + QList<QByteArray>{SyncAnswer(EtagResponse(href, "\"e1\""), "t3"),
                                            Answer(204, QByteArray(), "ETag: \"e2\"\r\n"),
                                            SyncAnswer(EtagResponse(href, "\"e2\""), "t4")});
    // Forgets the first sync's requests, so indices count from the second sync.
    server.m_requests.clear();
    const CSyncOutcome outcome = desk.Sync();
    QCOMPARE(outcome.m_strError, QString());
    QCOMPARE(outcome.m_nSent, 1);
    QCOMPARE(server.m_requests.size(), 5);
    // The PUT goes to the escaped href exactly, over the ETag the listing gave.
    QCOMPARE(server.m_requests[3].m_path, href);
    QCOMPARE(server.m_requests[3].m_headers.value("if-match"), QByteArray("\"e1\""));
}

// The server's changes are applied a few at a time, with the program answering in between: an
// item the user edits before its change is applied is not overwritten, and the next sync decides
// it again, merging the two, as the collection's token stayed where it was.
void TestSyncEngine::keepsAnEditMadeWhileChangesAreApplied()
{
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(Share(desk, laptop, {QStringLiteral("Work: Report"), QStringLiteral("Work: Budget")}));
    desk.Change(Edit(QStringLiteral("Report"), Title(QStringLiteral("Report v2"))));
    desk.Change(Edit(QStringLiteral("Budget"), Title(QStringLiteral("Budget v2"))));
    QCOMPARE(desk.Sync().m_strError, QString());

    QString edited;
    // On the first progress report, the laptop edits whichever item still has its old title, whose
    // change has not been applied yet.
    laptop.OnProgress(
        [&laptop, &edited](int)
        {
            if (!edited.isEmpty())
                return;
            // Whichever change is still to come.
            edited = laptop.Titles().contains(QStringLiteral("Report")) ? QStringLiteral("Report")
                                                                        : QStringLiteral("Budget");
            laptop.Change(Edit(edited, [](CVemoItem& item)
                               { item.m_strMessage = QStringLiteral("Typed meanwhile"); }));
        });
    const CSyncOutcome outcome = laptop.Sync();
    laptop.OnProgress({});
    QCOMPARE(outcome.m_strError, QString());
    // The edit was kept instead of being overwritten, and that item keeps its old title for now.
    QCOMPARE(outcome.m_nConflicts, 0);
    QCOMPARE(laptop.Titles().size(), 2);
    QVERIFY(laptop.Titles().contains(edited));
    // The token stayed behind, so the next sync decides the item again and merges the server's
    // title with the local message.
    QCOMPARE(laptop.Sync().m_nConflicts, 0);
    QCOMPARE(laptop.Titles(),
             (QStringList{QStringLiteral("Budget v2"), QStringLiteral("Report v2")}));
    const QString title = edited + QStringLiteral(" v2");
    QCOMPARE(MessageOf(laptop.Account(), title), QStringLiteral("Typed meanwhile"));

    QCOMPARE(desk.Sync().m_strError, QString());
    // The merged item reaches the desk with the message typed on the laptop.
    QCOMPARE(MessageOf(desk.Account(), title), QStringLiteral("Typed meanwhile"));
    QCOMPARE(laptop.Items(), desk.Items());
}

// A sync stopped between any two of its steps, as closing the account stops it, leaves both
// sides so that the next one ends with every item once on each.
void TestSyncEngine::stoppedBetweenStepsLosesNothing()
{
    constexpr int Items = 250;
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    QVERIFY(desk.IsReady());
    for (int i = 0; i < Items; ++i)
        desk.Add(QStringLiteral("Work"), QStringLiteral("Item %1").arg(i));
    QCOMPARE(desk.Sync().m_strError, QString());

    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(laptop.IsReady());
    // Calls SyncStoppedAt with 1, 125 and 250 in turn, and each partial state is the starting
    // point of the next.
    for (int step : {1, Items / 2, Items})
        laptop.SyncStoppedAt(step);
    QCOMPARE(laptop.Sync().m_strError, QString());
    // The full sync that follows ends with all 250 items, none doubled, on both sides.
    QCOMPARE(laptop.ItemCount(), Items);
    QCOMPARE(laptop.Items(), desk.Items());
    QCOMPARE(ToDosOnServer(*m_pServer), Items);
}

// The laptop hears of the desk's snooze and rings at its time, not before; the snooze that has
// rung is over on both.
void TestSyncEngine::snoozeTravelsWithItsItem()
{
    const QString work = QStringLiteral("Work");
    const QString report = QStringLiteral("Report");
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(Share(desk, laptop, {QStringLiteral("Work: Report")}));
    CReminderSpec fired;
    // The reminder that rang was due at Noon and is snoozed to ten minutes later.
    fired.m_timeDoBy = Noon;
    desk.Change(
        [&](CVemoAccount& account) {
            QVERIFY(account.SnoozeReminder(work, KeyOf(account, work, report), fired, Noon + 600));
        });
    QCOMPARE(desk.Sync().m_nSent, 1);
    QCOMPARE(laptop.Sync().m_nReceived, 1);
    QCOMPARE(laptop.Items(), desk.Items());

    const quint32 key = KeyOf(laptop.Account(), work, report);
    CReminderManager& scheduler = laptop.Account().GetReminderScheduler();
    CReminderSpec spec;
    qint64 until = 0;
    // The received snooze reaches the laptop's scheduler with its time.
    QVERIFY(scheduler.GetSnooze(work, key, spec, until));
    QCOMPARE(until, qint64(Noon + 600));
    QVector<CSnooze> stored;
    CSnoozeDatabase reopened;
    // It is also written to the snooze database in the account folder, so reopening the account
    // keeps it.
    QVERIFY(reopened.Open(laptop.Account().GetPath()) && reopened.LoadSnoozes(stored));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].m_timeUntil, qint64(Noon + 600));
    // One second before the snooze ends, the tick must not ring.
    m_clock.Set(Noon + 599);
    scheduler.OnTick();
    QVERIFY(laptop.Announcer().m_calls.isEmpty());
    m_clock.Set(Noon + 600);
    scheduler.OnTick();
    // At Noon + 600 the alert names the group and the item's key.
    QCOMPARE(laptop.Announcer().m_calls, QStringList{QStringLiteral("alert Work %1").arg(key)});

    // Ringing ends the snooze, which is a change the laptop sends, and the desk's snooze ends with
    // it.
    QCOMPARE(laptop.Sync().m_nSent, 1);
    QCOMPARE(desk.Sync().m_nReceived, 1);
    QVERIFY(!desk.Account().GetReminderScheduler().GetSnooze(
        work, KeyOf(desk.Account(), work, report), spec, until));
    QCOMPARE(laptop.Items(), desk.Items());
}

// The newest item deleted and the account opened again: a new item must not take the deleted
// one's key, which the state still binds to its to-do, or it would be uploaded over it, and take
// the other machine's completion of it.
void TestSyncEngine::deletedItemsKeyIsNotHandedOutAgain()
{
    const QString work = QStringLiteral("Work");
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(Share(desk, laptop, {QStringLiteral("Work: Report"), QStringLiteral("Work: Budget")}));
    const quint32 deletedKey = KeyOf(desk.Account(), work, QStringLiteral("Budget"));
    desk.Change(Delete(QStringLiteral("Budget")));
    // Saving, closing and reopening reloads the account from disk, so the next key is not taken
    // from memory.
    QVERIFY(desk.Account().SaveAccount());
    const QString folder = desk.Account().GetPath();
    desk.Account().CloseAccount();
    QVERIFY(desk.Account().OpenAccount(folder));
    desk.Change(Add(QStringLiteral("Pay rent")));
    // The new item's key is above the deleted one, so the key still bound to Budget's to-do is not
    // reused.
    QVERIFY(KeyOf(desk.Account(), work, QStringLiteral("Pay rent")) > deletedKey);
    // The laptop completes Budget, which the desk deleted. The edit beats the delete and brings it
    // back.
    laptop.Change(Edit(QStringLiteral("Budget"), [](CVemoItem& item) { item.m_bCompleted = 1; }));
    QCOMPARE(laptop.Sync().m_strError, QString());

    QCOMPARE(desk.Sync().m_strError, QString());
    QCOMPARE(laptop.Sync().m_strError, QString());
    QCOMPARE(desk.Titles(), (QStringList{QStringLiteral("Budget"), QStringLiteral("Pay rent"),
                                         QStringLiteral("Report")}));
    QCOMPARE(laptop.Items(), desk.Items());
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(desk.Account().GetItemCopy(work, KeyOf(desk.Account(), work, QStringLiteral("Budget")),
                                       item));
    QVERIFY(item.m_bCompleted);
    QVERIFY(desk.Account().GetItemCopy(
        work, KeyOf(desk.Account(), work, QStringLiteral("Pay rent")), item));
    QVERIFY(!item.m_bCompleted);
    // Three files: Budget, Report and Pay rent, with none uploaded over another.
    QCOMPARE(ToDosOnServer(*m_pServer), 3);
}

// The program killed after a sync, before its own save: what the sync sent is on disk, so the
// next start neither deletes the new item everywhere nor sends the edit back as it was.
void TestSyncEngine::killedAfterUploadKeepsWhatWasSent()
{
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(Share(desk, laptop, {QStringLiteral("Work: Report")}));
    desk.Change(Add(QStringLiteral("Pay rent")));
    desk.Change(Edit(QStringLiteral("Report"),
                     [](CVemoItem& item) { item.m_strTitle = QStringLiteral("Report 2"); }));
    QCOMPARE(desk.Sync().m_strError, QString());

    // Drops what the account had not saved, so only what the sync wrote to disk remains.
    desk.Crash();
    // The item added before the crash is neither deleted everywhere nor sent again, and the edit
    // is not undone.
    QCOMPARE(desk.Sync().m_strError, QString());
    QCOMPARE(laptop.Sync().m_strError, QString());
    const QStringList both{QStringLiteral("Pay rent"), QStringLiteral("Report 2")};
    QCOMPARE(desk.Titles(), both);
    QCOMPARE(laptop.Titles(), both);
}

// A move undone, synced or not, leaves the item with its to-do, so an edit there reaches it and
// no second copy is sent.
void TestSyncEngine::undoneMoveKeepsItsToDo_data()
{
    QTest::addColumn<bool>("syncedBetween");
    QTest::newRow("undone before a sync") << false;
    QTest::newRow("undone after a sync") << true;
}

void TestSyncEngine::undoneMoveKeepsItsToDo()
{
    QFETCH(bool, syncedBetween);
    const QString work = QStringLiteral("Work");
    const QString home = QStringLiteral("Home");
    CSyncMachine desk(QStringLiteral("Desk"), Radicale());
    CSyncMachine laptop(QStringLiteral("Laptop"), Radicale());
    QVERIFY(Share(desk, laptop, {QStringLiteral("Work: Report"), QStringLiteral("Home: Bins")}));
    // Report moves to Home. When syncedBetween is set, the move reaches the server before Undo
    // puts the item back in Work.
    desk.Change([&](CVemoAccount& account)
                { account.MoveItem(work, KeyOf(account, work, QStringLiteral("Report")), home); });
    if (syncedBetween)
        QCOMPARE(desk.Sync().m_strError, QString());
    desk.Account().Undo();
    // The laptop completes Report in Work, which has to reach the desk's item after the undo.
    laptop.Change(Edit(QStringLiteral("Report"), [](CVemoItem& item) { item.m_bCompleted = 1; }));
    QCOMPARE(laptop.Sync().m_strError, QString());

    QCOMPARE(desk.Sync().m_strError, QString());
    QCOMPARE(laptop.Sync().m_strError, QString());
    QCOMPARE(desk.Titles(), (QStringList{QStringLiteral("Bins"), QStringLiteral("Report")}));
    QCOMPARE(laptop.Items(), desk.Items());
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(desk.Account().GetItemCopy(work, KeyOf(desk.Account(), work, QStringLiteral("Report")),
                                       item));
    QVERIFY(item.m_bCompleted);
    // Two files: no copy of Report is left in Home's collection.
    QCOMPARE(ToDosOnServer(*m_pServer), 2);
}

// Makes a core application for the event loop, without a GUI.
QTEST_GUILESS_MAIN(TestSyncEngine)
#include "tst_syncengine.moc"
