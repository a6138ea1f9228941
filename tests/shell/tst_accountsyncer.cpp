#include "FakeClock.h"
#include "RadicaleServer.h"
#include "TestHome.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/AccountFakes.h"
#include "model/CommandIds.h"
#include "model/VemoAccount.h"
#include "model/VemoGroup.h"
#include "shell/AccountSyncer.h"
#include "shell/CommandActions.h"
#include "shell/MainFrame.h"
#include "shell/VemoApp.h"
#include "shell/VemoMessageBox.h"
#include "sync/CalDavClient.h"
#include "sync/SyncEngine.h"
#include "sync/SyncState.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <memory>

Q_DECLARE_METATYPE(CSyncOutcome)

namespace
{
// Long enough for a sync against radicale under the sanitizers on a loaded machine.
constexpr int WaitForSync = 60000;
constexpr qint32 Noon = 1797163200; // 2026-12-13 12:00 UTC
const QString Work = QStringLiteral("Work");
const QString Todo = QStringLiteral("Things To Do");
const QString Plants = QStringLiteral("Water the plants");
const QString Plumber = QStringLiteral("Call the plumber");

// Another machine's account, synced to the server once, before the program starts.
bool SyncFromLaptop(const CRadicaleServer& server, int items)
{
    CAccountFixture laptop;
    laptop.m_prompts.m_newAccountNames = {QStringLiteral("Laptop")};
    if (!laptop.m_account.NewAccount())
        return false;
    CVemoGroup group;
    group.SetName(Work);
    laptop.m_account.AddGroup(group);
    for (int i = 0; i < items; ++i)
    {
        CVemoItem item(Noon, Noon + 60, CVemoItem::PriorityNormal);
        item.m_strTitle = i == 0 ? Plants : QStringLiteral("Item %1").arg(i);
        item.m_bHasSticky = i == 0;
        item.m_bQuickListed = i == 0;
        item.m_reminder.m_bEnabled = i == 0;
        laptop.m_account.AddItemToGroup(Work, item);
    }
    CSyncState state;
    QNetworkAccessManager network;
    CCalDavClient client(&network, server.User(), server.Password());
    CSyncEngine engine(laptop.m_account, state, client);
    QSignalSpy finished(&engine, &CSyncEngine::Finished);
    if (!state.Open(laptop.m_account.GetPath()))
        return false;
    engine.Start(server.BaseUrl());
    return finished.wait(WaitForSync) &&
           finished.first().at(0).value<CSyncOutcome>().m_result == CSyncOutcome::Synced;
}

const CVemoItem* FindItem(const QString& title)
{
    for (const CVemoGroup& group : g_pAccount->GetGroups())
    {
        for (const CVemoItem& item : group.GetItems())
        {
            if (item.m_strTitle == title)
                return &item;
        }
    }
    return nullptr;
}
} // namespace

class TestAccountSyncer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void syncNowBringsAnItemFromAnotherMachine();
    void failuresAreToldOncePerEpisode();
    void massDeletionAsksFirst();
    void syncsAgainOnceTheIntervalHasPassed();
    void conflictsAreToldOncePerSync();
    void closingDuringASyncLosesNothing();
    void closingWhileItemsAreTakenInLosesNothing();

private:
    void StartApp();
    void SetServer(const QUrl& url);
    QLabel* SyncStatus() const;
    int ToDosOnServer() const;
    QAction* SyncNowEntry() const;
    void SyncAndWait();
    void CloseDuringSync(int laptopItems, const QString& status, QStringList& titles);

    CTestHome m_home;
    CFakeClock m_clock{Noon};
    CFakePrompts m_prompts;
    std::unique_ptr<CRadicaleServer> m_pServer;
    std::unique_ptr<CVemoApp> m_app;
};

void TestAccountSyncer::initTestCase()
{
    qputenv("TZ", "UTC0");
    tzset();
    qputenv("VEMO_SYNC_PASSWORD", "secret");
    // Times and counts as a user in Britain sees them.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TestAccountSyncer::init()
{
    QDir(GetProgramFolder()).removeRecursively();
    GetSettings().SetDefaultAccount(QString());
    m_prompts = CFakePrompts();
    m_clock.Set(Noon);
    m_pServer = std::make_unique<CRadicaleServer>();
    QVERIFY2(m_pServer->Start(), m_pServer->Error());
}

void TestAccountSyncer::cleanup()
{
    m_app.reset();
    m_pServer.reset();
}

void TestAccountSyncer::StartApp()
{
    m_app = std::make_unique<CVemoApp>(&m_prompts);
    m_app->Start();
    m_prompts.m_newAccountNames = {QStringLiteral("Home")};
    m_app->GetActions().Execute(ID_FILE_NEW);
}

void TestAccountSyncer::SetServer(const QUrl& url)
{
    CSyncState state;
    QVERIFY(state.Open(g_pAccount->GetPath()));
    QVERIFY(state.SetServer(url.toString(), m_pServer->User()));
    QVERIFY(GetSettings().SetSyncEnabled(g_pAccount->GetPath(), true));
    // As the Sync page does when Preferences closes.
    m_app->GetSyncer().ForgetSetUp();
}

QLabel* TestAccountSyncer::SyncStatus() const
{
    return m_app->GetMainFrame().findChild<QLabel*>(QStringLiteral("syncStatus"));
}

// The Account menu's entry, as it is when the menu opens.
QAction* TestAccountSyncer::SyncNowEntry() const
{
    QMenu* menu = m_app->GetMainFrame().menuBar()->actions().constFirst()->menu();
    m_app->GetActions().UpdateMenu(menu);
    for (QAction* action : menu->actions())
    {
        if (action->text() == QLatin1String("S&ync Now\tF5"))
            return action;
    }
    return nullptr;
}

// Sync Now, as the user syncs, and the sync's end: its line says when it synced, or goes on
// failure.
void TestAccountSyncer::SyncAndWait()
{
    QAction* syncNow = SyncNowEntry();
    QVERIFY(syncNow && syncNow->isEnabled());
    syncNow->trigger();
    QVERIFY(SyncStatus()->text().startsWith(QLatin1String("Syncing Home: ")));
    QTRY_VERIFY_WITH_TIMEOUT(!SyncStatus()->text().startsWith(QLatin1String("Syncing")),
                             WaitForSync);
}

void TestAccountSyncer::syncNowBringsAnItemFromAnotherMachine()
{
    QVERIFY(SyncFromLaptop(*m_pServer, 1));
    StartApp();
    QVERIFY(!SyncNowEntry()->isEnabled());
    SetServer(m_pServer->BaseUrl());
    SyncAndWait();
    QCOMPARE(SyncStatus()->text(), QStringLiteral("Synced at 12:00"));
    const CVemoItem* item = FindItem(Plants);
    QVERIFY(item);
    QVERIFY(item->m_bQuickListed);
    QVERIFY(item->m_bHasSticky);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::any_of(windows.begin(), windows.end(),
                        [](const QWidget* window)
                        { return window->isVisible() && window->objectName() == "stickyWnd"; }));
    QVERIFY(m_prompts.m_messages.isEmpty());

    // Its reminder is the program's own now: it fires when it is due.
    QString alerted;
    QTimer::singleShot(0,
                       [&alerted]
                       {
                           for (QWidget* window : QApplication::topLevelWidgets())
                           {
                               if (window->objectName() == QLatin1String("reminderAlert"))
                               {
                                   alerted = window->windowTitle();
                                   window->close();
                               }
                           }
                       });
    m_clock.Set(Noon + 120);
    g_pAccount->GetReminderScheduler().OnTick();
    QVERIFY2(alerted.contains(Plants), qPrintable(alerted));
}

void TestAccountSyncer::failuresAreToldOncePerEpisode()
{
    StartApp();
    SetServer(m_pServer->BaseUrl());
    m_pServer->Stop();
    SyncAndWait();
    SyncAndWait();
    QCOMPARE(m_prompts.m_messages.size(), 1);
    QVERIFY(m_prompts.m_messages[0].m_strText.startsWith(
        QLatin1String("Vemo could not sync this account with its server: ")));
    QCOMPARE(SyncStatus()->text(), QString());

    QVERIFY2(m_pServer->Start(), m_pServer->Error());
    SetServer(m_pServer->BaseUrl());
    SyncAndWait();
    QVERIFY(SyncStatus()->text().startsWith(QLatin1String("Synced at ")));
    QCOMPARE(m_prompts.m_messages.size(), 1);

    m_pServer->Stop();
    SyncAndWait();
    QCOMPARE(m_prompts.m_messages.size(), 2);
}

int TestAccountSyncer::ToDosOnServer() const
{
    return int(QJsonDocument::fromJson(m_pServer->OtherClient({QStringLiteral("list"), Work}))
                   .array()
                   .size());
}

void TestAccountSyncer::massDeletionAsksFirst()
{
    QVERIFY(SyncFromLaptop(*m_pServer, 10));
    StartApp();
    SetServer(m_pServer->BaseUrl());
    SyncAndWait();
    QList<quint32> keys;
    for (const CVemoItem& item : g_pAccount->GetGroups().at(g_pAccount->FindGroup(Work)).GetItems())
        keys.append(item.m_dwKey);
    QCOMPARE(keys.size(), 10);
    for (quint32 key : std::as_const(keys))
        QVERIFY(g_pAccount->RemoveItem(Work, key));

    m_prompts.m_answers = {IUserPrompts::No};
    SyncAndWait();
    QCOMPARE(m_prompts.m_messages.size(), 1);
    QCOMPARE(m_prompts.m_messages[0].m_icon, IUserPrompts::Question);
    QVERIFY(m_prompts.m_messages[0].m_strText.contains(QLatin1String("delete 10 items")));
    QCOMPARE(ToDosOnServer(), 10);

    m_prompts.m_answers = {IUserPrompts::Yes};
    SyncAndWait();
    QCOMPARE(m_prompts.m_messages.size(), 2);
    QVERIFY(SyncStatus()->text().startsWith(QLatin1String("Synced at ")));
    QCOMPARE(ToDosOnServer(), 0);
}

void TestAccountSyncer::syncsAgainOnceTheIntervalHasPassed()
{
    StartApp();
    SetServer(m_pServer->BaseUrl());
    QVERIFY(GetSettings().SetSyncMinutes(g_pAccount->GetPath(), 15));
    SyncAndWait();
    QCOMPARE(SyncStatus()->text(), QStringLiteral("Synced at 12:00"));
    CVemoItem seeds(Noon, Noon + 3600, CVemoItem::PriorityNormal);
    seeds.m_strTitle = QStringLiteral("Buy seeds");
    g_pAccount->AddItemToGroup(g_pAccount->GetGroups().constFirst().GetName(), seeds);

    m_clock.Set(Noon + 14 * 60);
    m_app->GetSyncer().OnTick();
    QVERIFY(!m_app->GetSyncer().IsSyncing());
    m_clock.Set(Noon + 15 * 60);
    m_app->GetSyncer().OnTick();
    QVERIFY(m_app->GetSyncer().IsSyncing());
    QTRY_COMPARE_WITH_TIMEOUT(SyncStatus()->text(), QStringLiteral("Synced at 12:15"), WaitForSync);
    QVERIFY(m_pServer->OtherClient({QStringLiteral("list"), Todo}).contains("Buy seeds"));
}

void TestAccountSyncer::conflictsAreToldOncePerSync()
{
    QVERIFY(SyncFromLaptop(*m_pServer, 1));
    StartApp();
    SetServer(m_pServer->BaseUrl());
    SyncAndWait();
    const QJsonArray listed =
        QJsonDocument::fromJson(m_pServer->OtherClient({QStringLiteral("list"), Work})).array();
    QCOMPARE(listed.size(), 1);
    const QString uid = listed.first().toObject().value(QStringLiteral("uid")).toString();
    QVERIFY(!m_pServer
                 ->OtherClient(
                     {QStringLiteral("edit"), Work, uid, QStringLiteral("SUMMARY:Water the roses")})
                 .startsWith("failed"));
    QVERIFY(g_pAccount->SetItemTitle(Work, FindItem(Plants)->m_dwKey,
                                     QStringLiteral("Water the ferns")));

    SyncAndWait();
    QCOMPARE(m_prompts.m_messages.size(), 1);
    QCOMPARE(m_prompts.m_messages[0].m_icon, IUserPrompts::Information);
    QVERIFY2(m_prompts.m_messages[0].m_strText.contains(
                 QLatin1String("Water the roses (changed elsewhere)")),
             qPrintable(m_prompts.m_messages[0].m_strText));
    SyncAndWait();
    QCOMPARE(m_prompts.m_messages.size(), 1);
}

// Brings the laptop's items to the server, adds an item here, syncs, and closes the program once
// the status bar shows the status; the titles are the account's as it was stored.
void TestAccountSyncer::CloseDuringSync(int laptopItems, const QString& status, QStringList& titles)
{
    QVERIFY(SyncFromLaptop(*m_pServer, laptopItems));
    StartApp();
    SetServer(m_pServer->BaseUrl());
    const QString folder = g_pAccount->GetPath();
    CVemoItem plumber(Noon, Noon + 3600, CVemoItem::PriorityNormal);
    plumber.m_strTitle = Plumber;
    g_pAccount->AddItemToGroup(g_pAccount->GetGroups().constFirst().GetName(), plumber);
    SyncNowEntry()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(SyncStatus()->text().startsWith(status), WaitForSync);
    QVERIFY(m_app->GetMainFrame().close());
    m_app.reset();
    QVERIFY(m_prompts.m_messages.isEmpty());

    CAccountFixture reopened;
    QVERIFY(reopened.m_account.OpenAccount(folder));
    for (const CVemoGroup& group : reopened.m_account.GetGroups())
    {
        for (const CVemoItem& item : group.GetItems())
            titles.append(item.m_strTitle);
    }
}

void TestAccountSyncer::closingDuringASyncLosesNothing()
{
    QStringList titles;
    CloseDuringSync(1, QStringLiteral("Syncing"), titles);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(titles.count(Plumber), 1);
    QCOMPARE(titles.count(Plants), 1);
}

// Many items are taken in a few at a time, with the window answering in between; what was taken
// in when the program closes is stored once.
void TestAccountSyncer::closingWhileItemsAreTakenInLosesNothing()
{
    QStringList titles;
    CloseDuringSync(250, QStringLiteral("Syncing Work: "), titles);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(titles.count(Plumber), 1);
    QCOMPARE(titles.removeDuplicates(), 0);
}

QTEST_MAIN(TestAccountSyncer)
#include "tst_accountsyncer.moc"
