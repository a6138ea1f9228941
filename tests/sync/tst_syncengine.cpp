#include "FakeClock.h"
#include "RadicaleServer.h"
#include "TestHome.h"
#include "model/AccountFakes.h"
#include "sync/CalDavClient.h"
#include "sync/ItemHash.h"
#include "sync/SyncEngine.h"
#include "sync/SyncState.h"

#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(CSyncOutcome)

namespace
{
// Long enough for a sync against radicale under the sanitizers on a loaded machine.
constexpr int WaitForSync = 60000;
// 2026-12-13 12:00 UTC.
constexpr qint32 Noon = 1797163200;

// One machine's account, with what it keeps of the server between syncs.
class CMachine
{
public:
    CMachine(const QString& name, const CRadicaleServer& server)
        : m_server(server)
    {
        m_fixture.m_prompts.m_newAccountNames = {name};
        m_bReady = m_fixture.m_account.NewAccount();
        // A new account starts with a group of its own; these start empty.
        while (m_bReady && !Account().GetGroups().isEmpty())
            Account().RemoveGroup(Account().GetGroups().first().GetName());
        m_bReady = m_bReady && m_state.Open(Account().GetPath());
        m_pClient = std::make_unique<CCalDavClient>(&m_network, server.User(), server.Password());
        m_pEngine = std::make_unique<CSyncEngine>(Account(), m_state, *m_pClient);
    }

    bool IsReady() const { return m_bReady; }
    CVemoAccount& Account() { return m_fixture.m_account; }

    CSyncOutcome Sync(bool force = false)
    {
        g_pAccount = &Account();
        QSignalSpy finished(m_pEngine.get(), &CSyncEngine::Finished);
        m_pEngine->SetForce(force);
        m_pEngine->Start(m_server.BaseUrl());
        if (!finished.wait(WaitForSync) || finished.size() != 1)
            return {CSyncOutcome::Failed, QStringLiteral("no end"), 0, 0, 0, 0};
        return finished.takeFirst().at(0).value<CSyncOutcome>();
    }

    quint32 Add(const QString& group, const QString& title)
    {
        if (Account().FindGroup(group) < 0)
        {
            CVemoGroup added;
            added.SetName(group);
            Account().AddGroup(added);
        }
        CVemoItem item(Noon, Noon + 3600, CVemoItem::PriorityNormal);
        item.m_strTitle = title;
        return Account().AddItemToGroup(group, item);
    }

    // Each item as "group: title" and its hash, sorted, so two machines compare whole.
    QStringList Items() const
    {
        QStringList items;
        for (const CVemoGroup& group : m_fixture.m_account.GetGroups())
        {
            for (const CVemoItem& item : group.GetItems())
                items.append(QStringLiteral("%1: %2 %3")
                                 .arg(group.GetName(), item.m_strTitle,
                                      QString::fromLatin1(CItemHash::Of(item).toHex().left(8))));
        }
        items.sort();
        return items;
    }

private:
    const CRadicaleServer& m_server;
    CAccountFixture m_fixture;
    CSyncState m_state;
    QNetworkAccessManager m_network;
    std::unique_ptr<CCalDavClient> m_pClient;
    std::unique_ptr<CSyncEngine> m_pEngine;
    bool m_bReady = false;
};

// The to-dos radicale keeps, one file each.
int ToDosOnServer(const CRadicaleServer& server)
{
    int count = 0;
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

private:
    CTestHome m_home;
    CFakeClock m_clock{Noon};
    std::unique_ptr<CRadicaleServer> m_pServer;
};

void TestSyncEngine::initTestCase()
{
    qRegisterMetaType<CSyncOutcome>();
    qputenv("TZ", "UTC0");
    tzset();
}

void TestSyncEngine::init()
{
    m_pServer = std::make_unique<CRadicaleServer>();
    QVERIFY2(m_pServer->Start(), m_pServer->Error());
}

void TestSyncEngine::cleanup()
{
    m_pServer.reset();
    QDir(qEnvironmentVariable("VEMO_HOME")).removeRecursively();
}

void TestSyncEngine::firstSyncUploadsAndSecondAccountDownloads()
{
    CMachine desk(QStringLiteral("Desk"), *m_pServer);
    QVERIFY(desk.IsReady());
    desk.Add(QStringLiteral("Work"), QStringLiteral("Report"));
    desk.Add(QStringLiteral("Work"), QStringLiteral("Budget"));
    desk.Add(QStringLiteral("Home"), QStringLiteral("Paint the fence"));
    CSyncOutcome outcome = desk.Sync();
    QCOMPARE(outcome.m_strError, QString());
    QCOMPARE(outcome.m_nSent, 3);
    QCOMPARE(ToDosOnServer(*m_pServer), 3);

    CMachine laptop(QStringLiteral("Laptop"), *m_pServer);
    QVERIFY(laptop.IsReady());
    outcome = laptop.Sync();
    QCOMPARE(outcome.m_strError, QString());
    QCOMPARE(outcome.m_nReceived, 3);
    QCOMPARE(laptop.Items(), desk.Items());

    outcome = desk.Sync();
    QCOMPARE(outcome.m_nSent + outcome.m_nReceived + outcome.m_nDeleted, 0);
    QCOMPARE(ToDosOnServer(*m_pServer), 3);
}

QTEST_GUILESS_MAIN(TestSyncEngine)
#include "tst_syncengine.moc"
