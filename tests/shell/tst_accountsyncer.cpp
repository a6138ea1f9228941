#include "FakeClock.h"
#include "FindWidget.h"
#include "RadicaleServer.h"
#include "TestHome.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/AccountFakes.h"
#include "model/CommandIds.h"
#include "model/StickyHost.h"
#include "model/VemoAccount.h"
#include "model/VemoGroup.h"
#include "preferences/PreferencesSheet.h"
#include "shell/AccountSyncer.h"
#include "shell/CommandActions.h"
#include "shell/MainFrame.h"
#include "shell/VemoApp.h"
#include "shell/VemoMessageBox.h"
#include "stickies/StickyWnd.h"
#include "sync/CalDavClient.h"
#include "sync/SyncEngine.h"
#include "sync/SyncPassword.h"
#include "sync/SyncState.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <memory>

Q_DECLARE_METATYPE(CSyncOutcome)
Q_DECLARE_METATYPE(CRect32)

namespace
{
// Long enough for a sync against radicale under the sanitizers on a loaded machine.
constexpr int WaitForSync = 60000;
constexpr qint32 Noon = 1797163200; // 2026-12-13 12:00 UTC
const QString Work = QStringLiteral("Work");
const QString Todo = QStringLiteral("Things To Do");
const QString Plants = QStringLiteral("Water the plants");
const QString Roses = QStringLiteral("Water the roses");
const QString Ferns = QStringLiteral("Water the ferns");
const QString Seeds = QStringLiteral("Buy seeds");
const QString RosesCopy = QStringLiteral("Water the roses (changed elsewhere)");
const QString Plumber = QStringLiteral("Call the plumber");

// Another machine's account, synced to the server once, before the program starts. Its first
// item's note sits where the laptop put it.
bool SyncFromLaptop(const CRadicaleServer& server, int items,
                    const CRect32& noteRect = CRect32{0, 0, 200, 200})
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
        const quint32 key = laptop.m_account.AddItemToGroup(Work, item);
        if (i == 0)
            laptop.m_account.SetStickyRect(Work, key, noteRect);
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
    void setUpByTheCommandLineIsTheProgramsToo();
    void withoutKeyringThePasswordIsAskedOncePerRun();
    void cancelledPasswordQuestionWaitsForSyncNow();
    void syncReadsThePasswordTheSyncPageKeptInTheKeyring();
    void settingUpInPreferencesSyncsAtOnce();
    void aChangeIsSentOnceTheUserPauses();
    void aChangeDuringASyncIsSentByTheNext();
    void anOpenItemDialogHoldsARunningSync();
    void aSyncDueWhileAddingAnItemWaitsForTheDialog();
    void closingDoesNotWaitForASyncHeldByTheItemDialog();
    void trayTipTellsTheSyncStatus();
    void f5Syncs();
    void closingWhileItemsAreTakenInLosesNothing();
    void aChangeMadeJustBeforeClosingIsSent();
    void aNoteThatCameInIsNotSentBack_data();
    void aNoteThatCameInIsNotSentBack();
    void aNoteMovedElsewhereMovesHere();

private:
    void StartApp();
    void StoreServer(const QUrl& url);
    void SetServer(const QUrl& url);
    void WithoutKeyring();
    bool KeyringHoldsPassword() const;
    QLabel* SyncStatus() const;
    QString TrayTip() const;
    QStringList TitlesOnServer(const QString& list) const;
    QString UidOnServer(const QString& title) const;
    QByteArray ToDoOnServer(const QString& title) const;
    void EditOnServer(const QString& title, const QString& line);
    void RetitleOnServer(const QString& from, const QString& to);
    QAction* SyncNowEntry() const;
    void SyncAndWait();
    void SyncOnceFromLaptop();
    void SetUpInPreferences();
    void EditInDialog(int command, const std::function<bool(CVemoItem&)>& whileOpen);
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
    // Without a session bus no keyring answers, so no test here reaches the user's keyring; the
    // keyring's own run brings a keyring of its own.
    if (!qEnvironmentVariableIsSet("VEMO_TEST_KEYRING"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    // Times and counts as a user in Britain sees them.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TestAccountSyncer::init()
{
    QDir(GetProgramFolder()).removeRecursively();
    GetSettings().SetDefaultAccount(QString());
    qputenv("VEMO_SYNC_PASSWORD", "secret");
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
    // What closing sends is checked, not how long a user would wait for it.
    m_app->GetSyncer().SetClosingWait(WaitForSync);
    m_prompts.m_newAccountNames = {QStringLiteral("Home")};
    m_app->GetActions().Execute(ID_FILE_NEW);
}

// As vemo-cli sync keeps it: in the account's sync state alone.
void TestAccountSyncer::StoreServer(const QUrl& url)
{
    CSyncState state;
    QVERIFY(state.Open(g_pAccount->GetPath()));
    QVERIFY(state.SetServer(url.toString(), m_pServer->User()));
}

void TestAccountSyncer::SetServer(const QUrl& url)
{
    StoreServer(url);
    QVERIFY(GetSettings().SetSyncEnabled(g_pAccount->GetPath(), true));
    // As the Sync page does when Preferences closes.
    m_app->GetSyncer().ForgetSetUp();
}

// The password is then the user's to give, in each run.
void TestAccountSyncer::WithoutKeyring()
{
    qunsetenv("VEMO_SYNC_PASSWORD");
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
    QCOMPARE(SyncStatus()->text(), QStringLiteral("Syncing Home..."));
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
    QCOMPARE(m_prompts.m_messages[0].m_strText.section(QStringLiteral("\n\n"), 0, 0),
             QStringLiteral("Vemo could not sync this account with its server.  The server could "
                            "not be reached."));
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

QStringList TestAccountSyncer::TitlesOnServer(const QString& list) const
{
    QStringList titles;
    for (const QJsonValue& toDo :
         QJsonDocument::fromJson(m_pServer->OtherClient({QStringLiteral("list"), list})).array())
        titles.append(toDo.toObject().value(QStringLiteral("summary")).toString());
    return titles;
}

// The Work list's to-do with that title, as another client names it.
QString TestAccountSyncer::UidOnServer(const QString& title) const
{
    for (const QJsonValue& toDo :
         QJsonDocument::fromJson(m_pServer->OtherClient({QStringLiteral("list"), Work})).array())
    {
        if (toDo.toObject().value(QStringLiteral("summary")).toString() == title)
            return toDo.toObject().value(QStringLiteral("uid")).toString();
    }
    return QString();
}

// That to-do as another client reads it, its stamps included.
QByteArray TestAccountSyncer::ToDoOnServer(const QString& title) const
{
    const QString uid = UidOnServer(title);
    return uid.isEmpty() ? QByteArray()
                         : m_pServer->OtherClient({QStringLiteral("show"), Work, uid});
}

// Another client replaces a property of that to-do with the line.
void TestAccountSyncer::EditOnServer(const QString& title, const QString& line)
{
    const QString uid = UidOnServer(title);
    QVERIFY2(!uid.isEmpty(), qPrintable(title));
    QVERIFY(
        !m_pServer->OtherClient({QStringLiteral("edit"), Work, uid, line}).startsWith("failed"));
}

void TestAccountSyncer::RetitleOnServer(const QString& from, const QString& to)
{
    EditOnServer(from, QStringLiteral("SUMMARY:") + to);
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
    QCOMPARE(TitlesOnServer(Work).size(), 10);

    m_prompts.m_answers = {IUserPrompts::Yes};
    SyncAndWait();
    QCOMPARE(m_prompts.m_messages.size(), 2);
    QVERIFY(SyncStatus()->text().startsWith(QLatin1String("Synced at ")));
    QCOMPARE(TitlesOnServer(Work).size(), 0);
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
    SyncOnceFromLaptop();
    RetitleOnServer(Plants, Roses);
    QVERIFY(g_pAccount->SetItemTitle(Work, FindItem(Plants)->m_dwKey, Ferns));

    SyncAndWait();
    QCOMPARE(m_prompts.m_messages.size(), 1);
    QCOMPARE(m_prompts.m_messages[0].m_icon, IUserPrompts::Information);
    QVERIFY2(m_prompts.m_messages[0].m_strText.contains(RosesCopy),
             qPrintable(m_prompts.m_messages[0].m_strText));
    SyncAndWait();
    QCOMPARE(m_prompts.m_messages.size(), 1);

    // The same clash again makes a second copy of the same title, which is told as the first.
    RetitleOnServer(Ferns, Roses);
    QVERIFY(g_pAccount->SetItemTitle(Work, FindItem(Ferns)->m_dwKey,
                                     QStringLiteral("Water the lilies")));
    SyncAndWait();
    QCOMPARE(m_prompts.m_messages.size(), 2);
    QVERIFY2(m_prompts.m_messages[1].m_strText.contains(RosesCopy),
             qPrintable(m_prompts.m_messages[1].m_strText));
    QCOMPARE(TitlesOnServer(Work).count(RosesCopy), 2);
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

void TestAccountSyncer::setUpByTheCommandLineIsTheProgramsToo()
{
    QVERIFY(SyncFromLaptop(*m_pServer, 1));
    StartApp();
    StoreServer(m_pServer->BaseUrl());
    // As when the account opens.
    m_app->GetSyncer().ForgetSetUp();
    SyncAndWait();
    QCOMPARE(SyncStatus()->text(), QStringLiteral("Synced at 12:00"));
    QVERIFY(FindItem(Plants));
    m_clock.Set(Noon + 15 * 60);
    m_app->GetSyncer().OnTick();
    QVERIFY(m_app->GetSyncer().IsSyncing());
    QTRY_COMPARE_WITH_TIMEOUT(SyncStatus()->text(), QStringLiteral("Synced at 12:15"), WaitForSync);

    // Turned off in Preferences, it stays off.
    QVERIFY(GetSettings().SetSyncEnabled(g_pAccount->GetPath(), false));
    m_app->GetSyncer().ForgetSetUp();
    QVERIFY(!SyncNowEntry()->isEnabled());
}

void TestAccountSyncer::withoutKeyringThePasswordIsAskedOncePerRun()
{
    WithoutKeyring();
    StartApp();
    SetServer(m_pServer->BaseUrl());
    m_prompts.m_passwords = {QStringLiteral("wrong"), m_pServer->Password()};
    // A sync that falls due while the question is open waits for the answer.
    m_prompts.m_whilePasswordAsked = [this]
    {
        m_app->GetSyncer().SyncNow();
    };

    SyncAndWait();
    QCOMPARE(m_prompts.m_passwordQuestions,
             QStringList{m_pServer->User() + " at " + m_pServer->BaseUrl().toString()});
    QCOMPARE(m_prompts.m_messages.size(), 2);
    QCOMPARE(m_prompts.m_messages[0].m_strText, CSyncPassword::KeyringMissingText());
    QVERIFY(m_prompts.m_messages[1].m_strText.contains(
        CCalDavClient::FailureText(CCalDavClient::Failure::Unauthorized, 401)));

    // The refused password is asked for again; the right one is kept for the rest of the run.
    SyncAndWait();
    QCOMPARE(SyncStatus()->text(), QStringLiteral("Synced at 12:00"));
    QCOMPARE(m_prompts.m_passwordQuestions.size(), 2);
    SyncAndWait();
    QCOMPARE(SyncStatus()->text(), QStringLiteral("Synced at 12:00"));
    QCOMPARE(m_prompts.m_passwordQuestions.size(), 2);
    QCOMPARE(m_prompts.m_messages.size(), 2);
}

void TestAccountSyncer::cancelledPasswordQuestionWaitsForSyncNow()
{
    WithoutKeyring();
    StartApp();
    SetServer(m_pServer->BaseUrl());
    SyncAndWait();
    QCOMPARE(m_prompts.m_passwordQuestions.size(), 1);
    QCOMPARE(m_prompts.m_messages.size(), 2);
    QCOMPARE(m_prompts.m_messages[1].m_strText.section(QStringLiteral("\n\n"), 0, 0),
             QStringLiteral("Vemo could not sync this account with its server.  No password was "
                            "entered for the server."));
    QCOMPARE(SyncStatus()->text(), QString());

    // The interval's sync does not ask again, nor tell again.
    m_clock.Set(Noon + 15 * 60);
    m_app->GetSyncer().OnTick();
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetSyncer().IsSyncing(), WaitForSync);
    QCOMPARE(m_prompts.m_passwordQuestions.size(), 1);
    QCOMPARE(m_prompts.m_messages.size(), 2);

    m_prompts.m_passwords = {m_pServer->Password()};
    SyncAndWait();
    QCOMPARE(m_prompts.m_passwordQuestions.size(), 2);
    QCOMPARE(SyncStatus()->text(), QStringLiteral("Synced at 12:15"));
    QCOMPARE(m_prompts.m_messages.size(), 2);
}

// The keyring takes a password in its own time; a store of a later run reads it from there.
bool TestAccountSyncer::KeyringHoldsPassword() const
{
    CSyncPassword nextRun;
    QObject context;
    bool answered = false;
    bool found = false;
    nextRun.Read(m_pServer->BaseUrl().toString(), m_pServer->User(), &context,
                 [&](bool isFound, const QString& password)
                 {
                     answered = true;
                     found = isFound && password == m_pServer->Password();
                 });
    return QTest::qWaitFor([&answered] { return answered; }, WaitForSync) && found;
}

// Run by the keyring's own test, in a private D-Bus session with gnome-keyring-daemon.
void TestAccountSyncer::syncReadsThePasswordTheSyncPageKeptInTheKeyring()
{
    if (!qEnvironmentVariableIsSet("VEMO_TEST_KEYRING"))
        QSKIP("needs the private keyring session that tests/sync/keyring-session.sh starts");
    qunsetenv("VEMO_SYNC_PASSWORD");
    QVERIFY(SyncFromLaptop(*m_pServer, 1));
    StartApp();
    SetUpInPreferences();
    QVERIFY(SyncNowEntry()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(KeyringHoldsPassword(), WaitForSync);

    // The next run opens the account and syncs with the keyring's password, asking nothing.
    QVERIFY(m_app->GetMainFrame().close());
    m_app.reset();
    m_app = std::make_unique<CVemoApp>(&m_prompts);
    m_app->Start();
    QTRY_COMPARE_WITH_TIMEOUT(SyncStatus()->text(), QStringLiteral("Synced at 12:00"), WaitForSync);
    QVERIFY(FindItem(Plants));
    QVERIFY(m_prompts.m_passwordQuestions.isEmpty());
    QVERIFY(m_prompts.m_messages.isEmpty());
}

void TestAccountSyncer::settingUpInPreferencesSyncsAtOnce()
{
    QVERIFY(SyncFromLaptop(*m_pServer, 1));
    StartApp();
    SetUpInPreferences();
    QVERIFY(m_app->GetSyncer().IsSyncing());
    QTRY_COMPARE_WITH_TIMEOUT(SyncStatus()->text(), QStringLiteral("Synced at 12:00"), WaitForSync);
    QVERIFY(FindItem(Plants));

    // Preferences closed again with the same server starts nothing; the interval runs on.
    WhenModalShown<CPreferencesSheet>(
        [](CPreferencesSheet& sheet)
        {
            QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
    m_app->GetActions().Execute(ID_PREFERENCES);
    QVERIFY(!m_app->GetSyncer().IsSyncing());
    m_clock.Set(Noon + 15 * 60);
    m_app->GetSyncer().OnTick();
    QVERIFY(m_app->GetSyncer().IsSyncing());
}

// Turns sync on in Preferences with the server and its password, as the user does, and OK.
void TestAccountSyncer::SetUpInPreferences()
{
    WhenModalShown<CPreferencesSheet>(
        [this](CPreferencesSheet& sheet)
        {
            QTabBar* tabs = sheet.findChild<QTabBar*>();
            for (int i = 0; i < tabs->count(); ++i)
            {
                if (tabs->tabText(i) == QLatin1String("Sync"))
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            }
            // The settings store outlives each test's account of the same name.
            auto& enabled = Find<QCheckBox>(sheet, "syncCheck");
            enabled.setFocus();
            if (!enabled.isChecked())
                QTest::keyClick(&enabled, Qt::Key_Space);
            QTest::keyClicks(&Find<QLineEdit>(sheet, "serverEdit"),
                             m_pServer->BaseUrl().toString());
            QTest::keyClicks(&Find<QLineEdit>(sheet, "userEdit"), m_pServer->User());
            QTest::keyClicks(&Find<QLineEdit>(sheet, "passwordEdit"), m_pServer->Password());
            QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
    m_app->GetActions().Execute(ID_PREFERENCES);
}

// The laptop's item, brought here by a first sync.
void TestAccountSyncer::SyncOnceFromLaptop()
{
    QVERIFY(SyncFromLaptop(*m_pServer, 1));
    StartApp();
    SetServer(m_pServer->BaseUrl());
    SyncAndWait();
    QVERIFY(FindItem(Plants));
}

// Add Item or Properties on the laptop's item, as chosen in the tree; the dialog stays open
// while whileOpen runs, and its answer is the dialog's.
void TestAccountSyncer::EditInDialog(int command, const std::function<bool(CVemoItem&)>& whileOpen)
{
    QVERIFY(g_pAccount->GetPorts().m_pTree->SelectItemNode(Work, FindItem(Plants)->m_dwKey));
    m_prompts.m_editItem = whileOpen;
    QVERIFY(m_app->GetActions().IsEnabled(command));
    m_app->GetActions().Execute(command);
    m_prompts.m_editItem = {};
}

void TestAccountSyncer::aChangeIsSentOnceTheUserPauses()
{
    QVERIFY(SyncFromLaptop(*m_pServer, 1));
    StartApp();
    CAccountSyncer& syncer = m_app->GetSyncer();
    CVemoItem early(Noon, Noon + 3600, CVemoItem::PriorityNormal);
    early.m_strTitle = QStringLiteral("Before sync was set up");
    g_pAccount->AddItemToGroup(Todo, early);
    QVERIFY(!syncer.IsWaitingForIdle());
    SetServer(m_pServer->BaseUrl());
    SyncAndWait();
    // What the sync brought is the server's already: it starts no sync of its own.
    QVERIFY(FindItem(Plants));
    QVERIFY(!syncer.IsWaitingForIdle());

    EditInDialog(ID_ITEM_ADD,
                 [](CVemoItem& item)
                 {
                     item.m_strTitle = Seeds;
                     return true;
                 });
    QVERIFY(FindItem(Seeds));
    QVERIFY(syncer.IsWaitingForIdle());
    QVERIFY(!syncer.IsSyncing());
    syncer.OnIdle();
    QVERIFY(syncer.IsSyncing());
    QTRY_VERIFY_WITH_TIMEOUT(!syncer.IsSyncing(), WaitForSync);
    QVERIFY(TitlesOnServer(Work).contains(Seeds));
    QVERIFY(!syncer.IsWaitingForIdle());
}

void TestAccountSyncer::aChangeDuringASyncIsSentByTheNext()
{
    StartApp();
    SetServer(m_pServer->BaseUrl());
    SyncAndWait();
    CAccountSyncer& syncer = m_app->GetSyncer();
    QSignalSpy statuses(&syncer, &CAccountSyncer::StatusChanged);
    SyncNowEntry()->trigger();
    CVemoItem seeds(Noon, Noon + 3600, CVemoItem::PriorityNormal);
    seeds.m_strTitle = Seeds;
    g_pAccount->AddItemToGroup(Todo, seeds);
    QVERIFY(syncer.IsWaitingForIdle());
    syncer.OnIdle();

    const auto synced = [&statuses]
    {
        return std::count_if(statuses.begin(), statuses.end(),
                             [](const QList<QVariant>& status)
                             { return status.at(0).toString().startsWith("Synced at "); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(synced() == 2 && !syncer.IsSyncing(), WaitForSync);
    QVERIFY(TitlesOnServer(Todo).contains(Seeds));
}

// The server's change waits until the user's edit is stored; the edit overtook it, so the next
// sync meets it as a change made on both sides: the user's title stays, and the server's comes
// beside it.
void TestAccountSyncer::anOpenItemDialogHoldsARunningSync()
{
    SyncOnceFromLaptop();
    RetitleOnServer(Plants, Roses);
    CAccountSyncer& syncer = m_app->GetSyncer();
    const quint32 key = FindItem(Plants)->m_dwKey;
    SyncNowEntry()->trigger();
    QVERIFY(syncer.IsSyncing());

    bool held = false;
    CVemoItem whileOpen(Qt::Uninitialized);
    EditInDialog(ID_ITEM_PROPERTIES,
                 [&](CVemoItem& item)
                 {
                     held = QTest::qWaitFor(
                         [&syncer] { return syncer.IsWaitingForItemEdit() || !syncer.IsSyncing(); },
                         WaitForSync);
                     g_pAccount->GetItemCopy(Work, key, whileOpen);
                     item.m_strTitle = Ferns;
                     return true;
                 });
    QVERIFY(held);
    QCOMPARE(whileOpen.m_strTitle, Plants);

    QTRY_VERIFY_WITH_TIMEOUT(!syncer.IsSyncing(), WaitForSync);
    QVERIFY2(SyncStatus()->text().startsWith(QLatin1String("Synced at ")),
             qPrintable(SyncStatus()->text()));
    QVERIFY(FindItem(Ferns));
    SyncAndWait();
    QVERIFY(FindItem(RosesCopy));
    QCOMPARE(m_prompts.m_messages.size(), 1);
    QVERIFY(m_prompts.m_messages[0].m_strText.contains(RosesCopy));
    const QStringList there = TitlesOnServer(Work);
    QVERIFY2(there.contains(Ferns) && there.contains(RosesCopy), qPrintable(there.join(u',')));
}

void TestAccountSyncer::aSyncDueWhileAddingAnItemWaitsForTheDialog()
{
    SyncOnceFromLaptop();
    CAccountSyncer& syncer = m_app->GetSyncer();
    QVERIFY(GetSettings().SetSyncMinutes(g_pAccount->GetPath(), 15));
    SyncAndWait();

    bool startedWhileOpen = true;
    EditInDialog(ID_ITEM_ADD,
                 [&](CVemoItem& item)
                 {
                     m_clock.Set(Noon + 15 * 60);
                     syncer.OnTick();
                     startedWhileOpen = syncer.IsSyncing();
                     item.m_strTitle = Seeds;
                     return true;
                 });
    QVERIFY(!startedWhileOpen);
    QVERIFY(syncer.IsSyncing());
    QTRY_COMPARE_WITH_TIMEOUT(SyncStatus()->text(), QStringLiteral("Synced at 12:15"), WaitForSync);
    QVERIFY(TitlesOnServer(Work).contains(Seeds));
}

// Closing from the tray while the dialog is open: the held sync is dropped at once, as it could
// not end before the dialog does.
void TestAccountSyncer::closingDoesNotWaitForASyncHeldByTheItemDialog()
{
    SyncOnceFromLaptop();
    CAccountSyncer& syncer = m_app->GetSyncer();
    SyncNowEntry()->trigger();
    bool held = false;
    bool waitedToClose = false;
    const QObject probe;
    EditInDialog(ID_ITEM_PROPERTIES,
                 [&](CVemoItem&)
                 {
                     held = QTest::qWaitFor([&syncer] { return syncer.IsWaitingForItemEdit(); },
                                            WaitForSync);
                     // Runs only if the close turns the event loop.
                     QTimer::singleShot(0, &probe, [&waitedToClose] { waitedToClose = true; });
                     m_app->GetMainFrame().close();
                     return false;
                 });
    QVERIFY(held);
    QVERIFY(!waitedToClose);
    QVERIFY(!syncer.IsSyncing());
    QVERIFY(m_prompts.m_messages.isEmpty());
}

void TestAccountSyncer::trayTipTellsTheSyncStatus()
{
    StartApp();
    SetServer(m_pServer->BaseUrl());
    SyncNowEntry()->trigger();
    QVERIFY2(TrayTip().endsWith(QLatin1String("\nSyncing Home...")), qPrintable(TrayTip()));
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetSyncer().IsSyncing(), WaitForSync);
    QVERIFY2(TrayTip().endsWith(QLatin1String("\nSynced at 12:00")), qPrintable(TrayTip()));
}

QString TestAccountSyncer::TrayTip() const
{
    return m_app->GetMainFrame().findChild<QSystemTrayIcon*>(QStringLiteral("trayIcon"))->toolTip();
}

void TestAccountSyncer::f5Syncs()
{
    StartApp();
    SetServer(m_pServer->BaseUrl());
    CMainFrame& frame = m_app->GetMainFrame();
    // The welcome item's note comes up on its own turn, and takes the activation as it does.
    QVERIFY(QTest::qWaitFor(AllNotesUp));
    QApplication::setActiveWindow(&frame);
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F5);
    QVERIFY(SyncStatus()->text().startsWith(QLatin1String("Syncing Home")));
    QTRY_COMPARE_WITH_TIMEOUT(SyncStatus()->text(), QStringLiteral("Synced at 12:00"), WaitForSync);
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
    // Each machine's own first item stays: the two differ in their notes' places, and only
    // items equal in every field are taken for one.
    QCOMPARE(titles.removeAll(QStringLiteral("My First Vemo Item")), 2);
    QCOMPARE(titles.removeDuplicates(), 0);
}

// Closing the laptop right after adding an item: the item is on the server for the desktop.
void TestAccountSyncer::aChangeMadeJustBeforeClosingIsSent()
{
    StartApp();
    SetServer(m_pServer->BaseUrl());
    SyncAndWait();
    CVemoItem seeds(Noon, Noon + 3600, CVemoItem::PriorityNormal);
    seeds.m_strTitle = Seeds;
    QVERIFY(g_pAccount->AddItemToGroup(Todo, seeds) != 0);
    QVERIFY(m_app->GetSyncer().IsWaitingForIdle());
    QVERIFY(m_app->GetMainFrame().close());
    QVERIFY(m_pServer->OtherClient({QStringLiteral("list"), Todo}).contains(Seeds.toUtf8()));
    QVERIFY(m_prompts.m_messages.isEmpty());
}

// Showing the note of an item that came by sync is no change of the item: the next sync sends
// nothing back, so other machines see no change that nobody made.
void TestAccountSyncer::aNoteThatCameInIsNotSentBack_data()
{
    QTest::addColumn<CRect32>("noteRect");
    QTest::newRow("placed") << CRect32{300, 200, 500, 400};
    QTest::newRow("never placed") << CRect32{};
    QTest::newRow("off every screen") << CRect32{-5000, -5000, -4800, -4800};
}

void TestAccountSyncer::aNoteThatCameInIsNotSentBack()
{
    QFETCH(CRect32, noteRect);
    QVERIFY(SyncFromLaptop(*m_pServer, 1, noteRect));
    const QByteArray sent = ToDoOnServer(Plants);
    QVERIFY(!sent.isEmpty());
    StartApp();
    SetServer(m_pServer->BaseUrl());
    SyncAndWait();
    QVERIFY(FindItem(Plants));
    QVERIFY(QTest::qWaitFor(AllNotesUp));
    QVERIFY(!m_app->GetSyncer().IsWaitingForIdle());
    SyncAndWait();
    QCOMPARE(SyncStatus()->text(), QStringLiteral("Synced at 12:00"));
    QCOMPARE(ToDoOnServer(Plants), sent);
}

// The open note follows its item to the place it got on the other machine, and keeps that place
// when it closes instead of storing its old one back, which the next sync would send.
void TestAccountSyncer::aNoteMovedElsewhereMovesHere()
{
    SyncOnceFromLaptop();
    QVERIFY(QTest::qWaitFor(AllNotesUp));
    const quint32 key = FindItem(Plants)->m_dwKey;
    EditOnServer(Plants, QStringLiteral("X-VEMO-STICKY-RECT:300 200 550 350"));
    SyncAndWait();
    QCOMPARE(SyncStatus()->text(), QStringLiteral("Synced at 12:00"));
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto note =
        std::find_if(windows.begin(), windows.end(),
                     [key](const QWidget* window)
                     {
                         const auto* sticky = qobject_cast<const CStickyWnd*>(window);
                         return sticky && sticky->GetGroup() == Work && sticky->GetKey() == key;
                     });
    QVERIFY(note != windows.end());
    QCOMPARE((*note)->geometry(), QRect(300, 200, 250, 150));
    const CRect32 moved{300, 200, 550, 350};
    g_pAccount->GetPorts().m_pStickies->CloseAllStickies();
    QCOMPARE(FindItem(Plants)->m_rectSticky, moved);
}

QTEST_MAIN(TestAccountSyncer)
#include "tst_accountsyncer.moc"
