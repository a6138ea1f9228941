#include "RadicaleServer.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "cli/CliRun.h"
#include "model/AccountEdits.h"
#include "model/AccountFakes.h"
#include "model/AccountFile.h"
#include "sync/SnoozeDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(AccountChange)

namespace
{
// 2027-01-05 00:00 UTC.
constexpr qint32 January5 = 1799107200;

const QString Work = QStringLiteral("Work");
const QString Home = QStringLiteral("Home");

// Adds the items, each as the user makes one, and the group first when it has none.
AccountChange Add(const QString& group, const QStringList& titles)
{
    return [group, titles](CVemoAccount& account)
    {
        if (account.FindGroup(group) < 0)
        {
            CVemoGroup added;
            added.SetName(group);
            account.AddGroup(added);
        }
        for (const QString& title : titles)
        {
            CVemoItem item(January5, January5 + 86400, CVemoItem::PriorityNormal);
            item.m_strTitle = title;
            QVERIFY(account.AddItemToGroup(group, item) != 0);
        }
    };
}

AccountChange Retitle(const QString& group, const QString& title, const QString& newTitle)
{
    return Edit(
        title, [newTitle](CVemoItem& item) { item.m_strTitle = newTitle; }, group);
}

AccountChange Move(const QString& from, const QString& title, const QString& to)
{
    return [from, title, to](CVemoAccount& account)
    {
        QVERIFY(account.MoveItem(from, KeyOf(account, from, title), to) != 0);
    };
}

AccountChange Rename(const QString& from, const QString& to)
{
    return [from, to](CVemoAccount& account)
    {
        QVERIFY(account.RenameGroup(from, to));
    };
}

AccountChange RemoveGroup(const QString& group)
{
    return [group](CVemoAccount& account)
    {
        QVERIFY(account.RemoveGroup(group));
    };
}

AccountChange Both(const AccountChange& first, const AccountChange& second)
{
    return [first, second](CVemoAccount& account)
    {
        first(account);
        second(account);
    };
}

// One line an item or a to-do, alike on both sides: "List: Title", then " !" when its priority
// is high, " [done]" when completed, and " / message" when it has one.
QString Line(const QString& list, const QString& title, bool high, bool done,
             const QString& message)
{
    return QStringLiteral("%1: %2%3%4%5")
        .arg(list, title, high ? QStringLiteral(" !") : QString(),
             done ? QStringLiteral(" [done]") : QString(),
             message.isEmpty() ? QString() : QStringLiteral(" / ") + message);
}

QStringList Sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

QProcessEnvironment WithPassword(const CRadicaleServer& server)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("VEMO_SYNC_PASSWORD"), server.Password());
    return environment;
}
} // namespace

// Two machines and a phone share the task lists of one server account, through vemo-cli and
// another CalDAV client, in the ordinary sequences of a user's day: whatever either side did,
// nothing is lost, nothing doubled, and nothing outside the task lists is touched.
class TestSyncPeers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void deletedItemKeepsItsToDo_data();
    void deletedItemKeepsItsToDo();
    void renamedGroupRenamesItsList_data();
    void renamedGroupRenamesItsList();
    void deletedGroupTakesOnlyWhatVemoSynced_data();
    void deletedGroupTakesOnlyWhatVemoSynced();
    void calendarsOfEventsStayOutside();
    void lostAnswerKeepsPhoneEdit_data();
    void lostAnswerKeepsPhoneEdit();
    void copiesOfOneAccountPairOnlyAtFirstMeeting();
    void movedItemKeepsOtherSidesEdit_data();
    void movedItemKeepsOtherSidesEdit();
    void sameUidInTwoListsStaysTwoItems();
    void readOnlyListIsToldOnce_data();
    void readOnlyListIsToldOnce();

private:
    QString NewAccount(const QString& name);
    // Desk's account with what the change gives it, synced once.
    QString SyncedDesk(const AccountChange& change);
    // A new account, synced once with the server, which fills it.
    QString SyncedLaptop();
    // Opens the account as the program does, with its sync state, makes the change and saves.
    void Change(const QString& folder, const AccountChange& change);
    QStringList SyncArgs(const QString& folder) const;
    CRun Sync(const QString& folder);
    // Syncs and checks that the sync went through.
    void Synced(const QString& folder);
    // Starts a sync that radicale kills right after the first change it stores, before its
    // answer leaves.
    void SyncKilledAfterFirstChange(const QString& folder);
    // Each item as a Line, and each empty group as its name and a colon.
    QStringList Items(const QString& folder);
    // The phone's run of the other client; fails the test when the client fails.
    QByteArray Phone(const QStringList& args);
    QJsonArray Calendars();
    QStringList ServerItems();
    // Checks that the server and each account hold the expected items and no others.
    void CheckEverywhere(const QStringList& expected, const QStringList& folders);
    QString UidOf(const QString& list, const QString& summary);
    QString UrlOf(const QString& list);
    // Radicale's files of events, by path, to show they are never touched.
    QMap<QString, QByteArray> EventFiles() const;

    CTestHome m_home;
    std::unique_ptr<CRadicaleServer> m_pServer;
    int m_nAccounts = 0;
};

void TestSyncPeers::initTestCase()
{
    qputenv("TZ", "UTC0");
}

// A server of its own for each case, so no case sees another's lists.
void TestSyncPeers::init()
{
    m_pServer = std::make_unique<CRadicaleServer>();
    m_pServer->KeepRightsInFile();
    const QString pidFile = m_home.Path(QStringLiteral("kill-after-change"));
    m_pServer->RunAfterEachChange(
        QStringLiteral("test -f '%1' && kill -KILL \"$(cat '%1')\" && rm -f '%1'").arg(pidFile));
    QVERIFY2(m_pServer->Start(), m_pServer->Error());
}

void TestSyncPeers::cleanup()
{
    m_pServer.reset();
}

QString TestSyncPeers::NewAccount(const QString& name)
{
    const QString folder = m_home.Path(QStringLiteral("acc%1/").arg(++m_nAccounts) + name);
    if (!QDir().mkpath(folder) || !CAccountFile::Write(folder))
        qFatal("cannot make an account");
    return folder;
}

QString TestSyncPeers::SyncedDesk(const AccountChange& change)
{
    const QString desk = NewAccount(QStringLiteral("Desk"));
    Change(desk, change);
    Synced(desk);
    return desk;
}

QString TestSyncPeers::SyncedLaptop()
{
    const QString laptop = NewAccount(QStringLiteral("Laptop"));
    Synced(laptop);
    return laptop;
}

void TestSyncPeers::Change(const QString& folder, const AccountChange& change)
{
    CSnoozeDatabase snoozes;
    CAccountFixture fixture(&snoozes);
    QVERIFY(fixture.m_account.OpenAccount(folder));
    change(fixture.m_account);
    QVERIFY(fixture.m_account.SaveAccount());
    fixture.m_account.CloseAccount();
}

QStringList TestSyncPeers::SyncArgs(const QString& folder) const
{
    return {QStringLiteral("sync"),   folder,
            QStringLiteral("--url"),  m_pServer->BaseUrl().toString(),
            QStringLiteral("--user"), m_pServer->User()};
}

CRun TestSyncPeers::Sync(const QString& folder)
{
    return RunCli(SyncArgs(folder), {}, WithPassword(*m_pServer));
}

void TestSyncPeers::Synced(const QString& folder)
{
    const CRun run = Sync(folder);
    QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.err.constData());
}

void TestSyncPeers::SyncKilledAfterFirstChange(const QString& folder)
{
    QProcess sync;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(WithPassword(*m_pServer));
    sync.setProcessEnvironment(environment);
    sync.start(QStringLiteral(VEMO_CLI_PATH), SyncArgs(folder));
    QVERIFY(sync.waitForStarted());
    QVERIFY(WriteFile(m_home.Path(QStringLiteral("kill-after-change")),
                      QByteArray::number(sync.processId())));
    QVERIFY(sync.waitForFinished());
    QCOMPARE(sync.exitStatus(), QProcess::CrashExit);
}

QStringList TestSyncPeers::Items(const QString& folder)
{
    const CRun exported = RunCli({QStringLiteral("export"), folder});
    QStringList lines;
    for (const QJsonValue group :
         QJsonDocument::fromJson(exported.out).object().value(QStringLiteral("groups")).toArray())
    {
        const QJsonArray items = group.toObject().value(QStringLiteral("items")).toArray();
        if (items.isEmpty())
            lines.append(group.toObject().value(QStringLiteral("name")).toString() + u':');
        for (const QJsonValue value : items)
        {
            const QJsonObject item = value.toObject();
            lines.append(
                Line(group.toObject().value(QStringLiteral("name")).toString(),
                     item.value(QStringLiteral("title")).toString(),
                     item.value(QStringLiteral("priority")).toInt() == CVemoItem::PriorityHigh,
                     item.value(QStringLiteral("completed")).toBool(),
                     item.value(QStringLiteral("message")).toString()));
        }
    }
    return Sorted(lines);
}

QByteArray TestSyncPeers::Phone(const QStringList& args)
{
    const QByteArray out = m_pServer->OtherClient(args);
    const bool failed = out.startsWith("failed: ");
    QTest::qVerify(!failed, "the phone's client", out.constData(), __FILE__, __LINE__);
    return failed ? QByteArray() : out.trimmed();
}

QJsonArray TestSyncPeers::Calendars()
{
    return QJsonDocument::fromJson(Phone({QStringLiteral("dump")})).array();
}

QStringList TestSyncPeers::ServerItems()
{
    QStringList lines;
    for (const QJsonValue calendar : Calendars())
    {
        for (const QJsonValue value : calendar.toObject().value(QStringLiteral("todos")).toArray())
        {
            const QJsonObject toDo = value.toObject();
            const int priority = toDo.value(QStringLiteral("PRIORITY")).toString().toInt();
            lines.append(Line(
                calendar.toObject().value(QStringLiteral("name")).toString(),
                toDo.value(QStringLiteral("SUMMARY")).toString(), priority >= 1 && priority <= 4,
                toDo.value(QStringLiteral("STATUS")).toString() == QLatin1String("COMPLETED"),
                toDo.value(QStringLiteral("DESCRIPTION")).toString()));
        }
    }
    return Sorted(lines);
}

void TestSyncPeers::CheckEverywhere(const QStringList& expected, const QStringList& folders)
{
    QCOMPARE(ServerItems(), expected);
    for (const QString& folder : folders)
        QCOMPARE(Items(folder), expected);
}

QString TestSyncPeers::UidOf(const QString& list, const QString& summary)
{
    for (const QJsonValue calendar : Calendars())
    {
        if (calendar.toObject().value(QStringLiteral("name")).toString() != list)
            continue;
        for (const QJsonValue toDo : calendar.toObject().value(QStringLiteral("todos")).toArray())
        {
            if (toDo.toObject().value(QStringLiteral("SUMMARY")).toString() == summary)
                return toDo.toObject().value(QStringLiteral("UID")).toString();
        }
    }
    return QString();
}

QString TestSyncPeers::UrlOf(const QString& list)
{
    for (const QJsonValue calendar : Calendars())
    {
        if (calendar.toObject().value(QStringLiteral("name")).toString() == list)
            return calendar.toObject().value(QStringLiteral("url")).toString();
    }
    return QString();
}

QMap<QString, QByteArray> TestSyncPeers::EventFiles() const
{
    QMap<QString, QByteArray> files;
    QDirIterator found(m_pServer->StorageFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
    {
        const QString path = found.next();
        const QByteArray bytes = ReadFile(path);
        if (!found.fileName().startsWith(u'.') && bytes.contains("BEGIN:VEVENT"))
            files.insert(path, bytes);
    }
    return files;
}

void TestSyncPeers::deletedItemKeepsItsToDo_data()
{
    QTest::addColumn<bool>("phoneCompletesIt");
    QTest::newRow("phone leaves it") << false;
    QTest::newRow("phone completes it") << true;
}

// Desk deletes the item with the group's highest key; Vemo runs again and the user adds an item
// there, which an account opened afresh would give the same key. Meanwhile the phone may complete
// the deleted to-do, and adds one of its own. The new item is a to-do of its own, the deleted one
// comes back completed as itself when the phone completed it, and the laptop ends up the same.
void TestSyncPeers::deletedItemKeepsItsToDo()
{
    QFETCH(bool, phoneCompletesIt);
    const QString desk =
        SyncedDesk(Add(Work, {QStringLiteral("Report"), QStringLiteral("Call Anna")}));
    const QString laptop = SyncedLaptop();
    const QString uid = UidOf(Work, QStringLiteral("Call Anna"));

    Change(desk, Delete(QStringLiteral("Call Anna"), Work));
    Change(desk, Add(Work, {QStringLiteral("Pay rent")}));
    if (phoneCompletesIt)
        Phone({"edit", Work, uid, "STATUS:COMPLETED"});
    QVERIFY(!Phone({"add", Work, "Buy milk"}).isEmpty());
    Synced(desk);
    Synced(laptop);

    QStringList expected{"Work: Buy milk", "Work: Pay rent", "Work: Report"};
    if (phoneCompletesIt)
        expected.append(QStringLiteral("Work: Call Anna [done]"));
    expected.sort();
    CheckEverywhere(expected, {desk, laptop});
    QCOMPARE(UidOf(Work, QStringLiteral("Call Anna")), phoneCompletesIt ? uid : QString());
    QVERIFY(UidOf(Work, QStringLiteral("Pay rent")) != uid);
}

void TestSyncPeers::renamedGroupRenamesItsList_data()
{
    QTest::addColumn<AccountChange>("change");
    QTest::addColumn<QStringList>("expected");
    const QString office = QStringLiteral("Office");
    const QString call = QStringLiteral("Call Anna");
    const AccountChange rename = Rename(Work, office);
    const QStringList others{"Home: Bins out", "Office: Buy milk", "Office: Draft",
                             "Office: Report [done]"};
    const QStringList edited = Sorted(others + QStringList{"Office: Call Anna at 5"});
    const QStringList moved = Sorted(others + QStringList{"Home: Call Anna"});
    QTest::newRow("an item edited, then the group renamed")
        << Both(Retitle(Work, call, QStringLiteral("Call Anna at 5")), rename) << edited;
    QTest::newRow("the group renamed, then an item edited")
        << Both(rename, Retitle(office, call, QStringLiteral("Call Anna at 5"))) << edited;
    QTest::newRow("an item moved, then the group renamed")
        << Both(Move(Work, call, Home), rename) << moved;
    QTest::newRow("the group renamed, then an item moved")
        << Both(rename, Move(office, call, Home)) << moved;
    QTest::newRow("an item deleted, then the group renamed")
        << Both(Delete(call, Work), rename) << others;
    QTest::newRow("the group renamed, then an item deleted")
        << Both(rename, Delete(call, office)) << others;
}

// Desk renames Work to Office and changes one of its items; meanwhile the phone completed
// another and added one. The list is renamed where it is, and keeps the phone's work.
void TestSyncPeers::renamedGroupRenamesItsList()
{
    QFETCH(AccountChange, change);
    QFETCH(QStringList, expected);
    const QString desk =
        SyncedDesk(Both(Add(Work, {"Report", "Call Anna", "Draft"}), Add(Home, {"Bins out"})));
    const QString laptop = SyncedLaptop();
    const QString workUrl = UrlOf(Work);

    Phone({"edit", Work, UidOf(Work, QStringLiteral("Report")), "STATUS:COMPLETED"});
    Phone({"add", Work, "Buy milk"});
    Change(desk, change);
    Synced(desk);
    Synced(laptop);

    QCOMPARE(UrlOf(QStringLiteral("Office")), workUrl);
    CheckEverywhere(expected, {desk, laptop});
}

void TestSyncPeers::deletedGroupTakesOnlyWhatVemoSynced_data()
{
    QTest::addColumn<QStringList>("phoneAdds");
    QTest::addColumn<QString>("phoneRetitlesDraft");
    QTest::addColumn<bool>("phoneAddsEvent");
    QTest::addColumn<QStringList>("expected");
    // The laptop keeps the group of a list that stays.
    QTest::addColumn<QStringList>("onLaptop");
    const QStringList homeOnly{"Home: Bins out"};
    const QStringList cameBack{"Home: Bins out", "Work: Buy milk", "Work: Draft v2"};
    QTest::newRow("list unchanged") << QStringList() << QString() << false << homeOnly << homeOnly;
    QTest::newRow("phone added and edited")
        << QStringList{"Buy milk"} << QStringLiteral("Draft v2") << false << cameBack << cameBack;
    QTest::newRow("list holds an event")
        << QStringList() << QString() << true << homeOnly << QStringList{"Home: Bins out", "Work:"};
}

// Desk deletes the group Work, which the phone may have added to, edited or put an event in
// meanwhile. What Vemo synced and nobody changed goes; the rest comes back in a group Work; the
// list goes only when nothing else is left in it, and an event in it stays as it was.
void TestSyncPeers::deletedGroupTakesOnlyWhatVemoSynced()
{
    QFETCH(QStringList, phoneAdds);
    QFETCH(QString, phoneRetitlesDraft);
    QFETCH(bool, phoneAddsEvent);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, onLaptop);
    const QString desk =
        SyncedDesk(Both(Add(Work, {"Report", "Call Anna", "Draft"}), Add(Home, {"Bins out"})));
    const QString laptop = SyncedLaptop();

    for (const QString& title : phoneAdds)
        Phone({"add", Work, title});
    if (!phoneRetitlesDraft.isEmpty())
        Phone(
            {"edit", Work, UidOf(Work, QStringLiteral("Draft")), "SUMMARY:" + phoneRetitlesDraft});
    if (phoneAddsEvent)
        QVERIFY(!Phone({"event", Work, "Standup"}).isEmpty());
    const QMap<QString, QByteArray> events = EventFiles();
    Change(desk, RemoveGroup(Work));
    Synced(desk);
    Synced(laptop);
    Synced(desk);

    QCOMPARE(Items(desk), expected);
    QCOMPARE(ServerItems(), expected);
    QCOMPARE(Items(laptop), onLaptop);
    QCOMPARE(EventFiles(), events);
    QCOMPARE(UrlOf(Work).isEmpty(), expected.size() == 1 && !phoneAddsEvent);
}

// The phone keeps its meetings in a calendar that declares no component set and in one of events
// only: neither becomes a group on either machine, and their events stay byte for byte.
void TestSyncPeers::calendarsOfEventsStayOutside()
{
    const QString desk = SyncedDesk(Add(Work, {"Report"}));
    Phone({"make", "Holidays"});
    Phone({"make", "Meetings", "--component", "VEVENT"});
    QVERIFY(!Phone({"event", "Holidays", "New Year"}).isEmpty());
    QVERIFY(!Phone({"event", "Meetings", "Standup"}).isEmpty());
    const QMap<QString, QByteArray> events = EventFiles();
    QCOMPARE(events.size(), 2);

    Synced(desk);
    const QString laptop = SyncedLaptop();
    Synced(desk);

    const QStringList expected{"Work: Report"};
    QCOMPARE(Items(desk), expected);
    QCOMPARE(Items(laptop), expected);
    QCOMPARE(ServerItems(), expected);
    QCOMPARE(EventFiles(), events);
}

void TestSyncPeers::lostAnswerKeepsPhoneEdit_data()
{
    QTest::addColumn<QString>("phoneLine");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("phone edits another field")
        << QStringLiteral("DESCRIPTION:Figures from the phone")
        << QStringList{"Work: Call Anna", "Work: Report v2 / Figures from the phone"};
    QTest::newRow("phone completes it") << QStringLiteral("STATUS:COMPLETED")
                                        << QStringList{"Work: Call Anna", "Work: Report v2 [done]"};
    // Both changed the title, as far as the next sync can tell: the phone's stays beside.
    QTest::newRow("phone retitles it")
        << QStringLiteral("SUMMARY:Report (phone)")
        << QStringList{"Work: Call Anna", "Work: Report (phone) (changed elsewhere)",
                       "Work: Report v2"};
}

// Desk retitles Report; its sync is killed once the server stored the upload, before the answer
// came. The phone then edits the to-do Desk sent. The next sync keeps the phone's edit.
void TestSyncPeers::lostAnswerKeepsPhoneEdit()
{
    QFETCH(QString, phoneLine);
    QFETCH(QStringList, expected);
    const QString desk = SyncedDesk(Add(Work, {"Report", "Call Anna"}));
    const QString uid = UidOf(Work, QStringLiteral("Report"));

    Change(desk, Retitle(Work, QStringLiteral("Report"), QStringLiteral("Report v2")));
    SyncKilledAfterFirstChange(desk);
    QCOMPARE(UidOf(Work, QStringLiteral("Report v2")), uid);
    Phone({"edit", Work, uid, phoneLine});
    Synced(desk);
    const QString laptop = SyncedLaptop();

    CheckEverywhere(expected, {desk, laptop});
}

// Laptop starts as a copy of Desk, in which the user then raised one item's priority. Their first
// meeting on the server pairs the equal items and keeps both versions of the other; an item both
// add later, equal in every field, is two items all the same.
void TestSyncPeers::copiesOfOneAccountPairOnlyAtFirstMeeting()
{
    const QString desk = NewAccount(QStringLiteral("Desk"));
    Change(desk, Add(Work, {"Report", "Call Anna", "Draft"}));
    const QString laptop = m_home.Path(QStringLiteral("acc%1/Laptop").arg(++m_nAccounts));
    const CRun exported = RunCli({QStringLiteral("export"), desk});
    QCOMPARE(RunCli({QStringLiteral("import"), QStringLiteral("-"), laptop}, exported.out).exitCode,
             0);
    Change(laptop, Edit(
                       QStringLiteral("Draft"),
                       [](CVemoItem& item) { item.m_nPriority = CVemoItem::PriorityHigh; }, Work));

    Synced(desk);
    const CRun met = Sync(laptop);
    QCOMPARE(met.out, QByteArray("sent 1, received 1, deleted 0, conflicts 0\n"));
    Synced(desk);
    const QStringList paired{"Work: Call Anna", "Work: Draft", "Work: Draft !", "Work: Report"};
    QCOMPARE(Items(desk), paired);
    QCOMPARE(Items(laptop), paired);
    QCOMPARE(ServerItems(), paired);

    Change(desk, Add(Work, {"Pay rent"}));
    Change(laptop, Add(Work, {"Pay rent"}));
    Synced(desk);
    Synced(laptop);
    Synced(desk);
    const QStringList expected = Sorted(paired + QStringList{"Work: Pay rent", "Work: Pay rent"});
    QCOMPARE(Items(desk), expected);
    QCOMPARE(Items(laptop), expected);
    QCOMPARE(ServerItems(), expected);
}

void TestSyncPeers::movedItemKeepsOtherSidesEdit_data()
{
    QTest::addColumn<AccountChange>("deskChange");
    // The phone's command and its last argument, run on Report's to-do in Work.
    QTest::addColumn<QString>("phoneCommand");
    QTest::addColumn<QString>("phoneArgument");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("moved");
    const QString report = QStringLiteral("Report");
    const QString edit = QStringLiteral("edit");
    const AccountChange move = Move(Work, report, Home);
    QTest::newRow("desk moves it, the phone completes it")
        << move << edit << QStringLiteral("STATUS:COMPLETED") << report
        << QStringLiteral("Home: Report [done]");
    QTest::newRow("desk moves it, the phone retitles it")
        << move << edit << QStringLiteral("SUMMARY:Report for Friday")
        << QStringLiteral("Report for Friday") << QStringLiteral("Home: Report for Friday");
    QTest::newRow("desk moves it, the phone describes it")
        << move << edit << QStringLiteral("DESCRIPTION:Two pages") << report
        << QStringLiteral("Home: Report / Two pages");
    QTest::newRow("the phone moves it, desk retitles it")
        << Retitle(Work, report, QStringLiteral("Report v2")) << QStringLiteral("move") << Home
        << QStringLiteral("Report v2") << QStringLiteral("Home: Report v2");
    QTest::newRow("the phone moves it, desk completes it")
        << Edit(
               report, [](CVemoItem& item) { item.m_bCompleted = 1; }, Work)
        << QStringLiteral("move") << Home << report << QStringLiteral("Home: Report [done]");
}

// One side moves Report from Work to Home, keeping its UID, while the other edits it in Work: one
// to-do, with its UID, in Home, with the edit, on every side.
void TestSyncPeers::movedItemKeepsOtherSidesEdit()
{
    QFETCH(AccountChange, deskChange);
    QFETCH(QString, phoneCommand);
    QFETCH(QString, phoneArgument);
    QFETCH(QString, title);
    QFETCH(QString, moved);
    const QString desk =
        SyncedDesk(Both(Add(Work, {"Report", "Call Anna"}), Add(Home, {"Bins out"})));
    const QString laptop = SyncedLaptop();
    const QString uid = UidOf(Work, QStringLiteral("Report"));

    Phone({phoneCommand, Work, uid, phoneArgument});
    Change(desk, deskChange);
    Synced(desk);
    Synced(laptop);

    const QStringList expected = Sorted({"Home: Bins out", moved, "Work: Call Anna"});
    CheckEverywhere(expected, {desk, laptop});
    QCOMPARE(UidOf(Home, title), uid);
}

// The phone adds a to-do to Home with the UID of Work's Report, then edits each: two items on
// both machines, and the edits never make a third.
void TestSyncPeers::sameUidInTwoListsStaysTwoItems()
{
    const QString desk = SyncedDesk(Both(Add(Work, {"Report"}), Add(Home, {"Bins out"})));
    const QString laptop = SyncedLaptop();
    const QString uid = UidOf(Work, QStringLiteral("Report"));

    Phone({"add", Home, "Report at home", "--uid", uid});
    Synced(desk);
    QCOMPARE(Items(desk), (QStringList{"Home: Bins out", "Home: Report at home", "Work: Report"}));
    Phone({"edit", Work, uid, "STATUS:COMPLETED"});
    Phone({"edit", Home, uid, "SUMMARY:Report at home v2"});
    Synced(desk);
    Synced(laptop);
    const CRun idle = Sync(desk);
    QCOMPARE(idle.out, QByteArray("sent 0, received 0, deleted 0, conflicts 0\n"));

    const QStringList expected{"Home: Bins out", "Home: Report at home v2", "Work: Report [done]"};
    CheckEverywhere(expected, {desk, laptop});
}

void TestSyncPeers::readOnlyListIsToldOnce_data()
{
    QTest::addColumn<AccountChange>("change");
    QTest::addColumn<AccountChange>("changeAgain");
    QTest::addColumn<QStringList>("sharedHere");
    const QString shared = QStringLiteral("Shared");
    QTest::newRow("an item edited")
        << Retitle(shared, QStringLiteral("Menu"), QStringLiteral("Menu v2"))
        << Retitle(shared, QStringLiteral("Menu v2"), QStringLiteral("Menu v3"))
        << QStringList{"Shared: Menu v3"};
    QTest::newRow("an item added")
        << Add(shared, {"Wine"})
        << Retitle(shared, QStringLiteral("Wine"), QStringLiteral("Red wine"))
        << QStringList{"Shared: Menu", "Shared: Red wine"};
    QTest::newRow("an item deleted")
        << Delete(QStringLiteral("Menu"), shared) << AccountChange() << QStringList{"Shared:"};
}

// Shared is a list the user may only read. Desk changes it and Work; the phone adds to Work. The
// sync goes through and says once that Shared is read-only; the next sync leaves the change here
// without a word, until it changes again.
void TestSyncPeers::readOnlyListIsToldOnce()
{
    QFETCH(AccountChange, change);
    QFETCH(AccountChange, changeAgain);
    QFETCH(QStringList, sharedHere);
    const QString desk =
        SyncedDesk(Both(Add(Work, {"Report"}), Add(QStringLiteral("Shared"), {"Menu"})));
    QVERIFY(m_pServer->SetReadOnly(QUrl(UrlOf(QStringLiteral("Shared"))).path()));

    Change(desk,
           Both(change, Retitle(Work, QStringLiteral("Report"), QStringLiteral("Report v2"))));
    Phone({"add", Work, "Buy milk"});
    const CRun refused = Sync(desk);
    QCOMPARE(refused.exitCode, 0);
    QCOMPARE(refused.err.count("read-only"), 1);
    QVERIFY2(refused.err.contains("Shared is read-only on the server"), refused.err.constData());
    const CRun quiet = Sync(desk);
    QCOMPARE(quiet.exitCode, 0);
    QCOMPARE(quiet.err, QByteArray());
    QCOMPARE(quiet.out, QByteArray("sent 0, received 0, deleted 0, conflicts 0\n"));
    if (changeAgain)
    {
        Change(desk, changeAgain);
        const CRun again = Sync(desk);
        QCOMPARE(again.err.count("read-only"), 1);
    }

    const QStringList work{"Work: Buy milk", "Work: Report v2"};
    QCOMPARE(Items(desk), Sorted(work + sharedHere));
    QCOMPARE(ServerItems(), Sorted(work + QStringList{"Shared: Menu"}));
}

QTEST_GUILESS_MAIN(TestSyncPeers)
#include "tst_syncpeers.moc"
