#pragma once

#include "model/AccountFakes.h"
#include "sync/CalDavClient.h"
#include "sync/ItemHash.h"
#include "sync/SnoozeDatabase.h"
#include "sync/SyncEngine.h"
#include "sync/SyncState.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(CSyncOutcome)

// Long enough for a sync against radicale under the sanitizers on a loaded machine.
inline constexpr int WaitForSync = 60000;
// 2026-12-13 12:00 UTC.
inline constexpr qint32 Noon = 1797163200;

// One machine's account, with what it keeps of the server between syncs.
class CSyncMachine
{
public:
    // The server's address is asked at each sync: a server started again has a new port. The
    // machine talks through the network given, or through one of its own.
    CSyncMachine(const QString& name, const std::function<QUrl()>& address,
                 const QString& user = QStringLiteral("alice"),
                 const QString& password = QStringLiteral("secret"),
                 QNetworkAccessManager* network = nullptr)
        : m_address(address)
        , m_strUser(user)
        , m_strPassword(password)
        , m_pNetwork(network ? network : &m_ownNetwork)
    {
        StartFixture();
        m_pFixture->m_prompts.m_newAccountNames = {name};
        m_bReady = Account().NewAccount();
        // A new account starts with a group of its own; these start empty.
        while (m_bReady && !Account().GetGroups().isEmpty())
            Account().RemoveGroup(Account().GetGroups().first().GetName());
        m_bReady = m_bReady && m_pState->Open(Account().GetPath());
        StartEngine();
    }

    bool IsReady() const { return m_bReady; }
    int ItemCount() const { return int(Items().size()); }
    CVemoAccount& Account() { return m_pFixture->m_account; }
    const CVemoAccount& Account() const { return m_pFixture->m_account; }
    CSyncState& State() { return *m_pState; }
    CSyncEngine& Engine() { return *m_pEngine; }
    CFakeAnnouncer& Announcer() { return m_pFixture->m_announcer; }

    // Ends the machine as a crash would, in the middle of whatever it did: what was only in
    // memory is lost. It starts again on its account's folder and sync state.
    void Crash()
    {
        const QString path = Account().GetPath();
        m_pEngine.reset();
        m_pClient.reset();
        m_pState.reset();
        m_pFixture.reset();
        StartFixture();
        m_bReady = Account().OpenAccount(path) && m_pState->Open(path);
        StartEngine();
    }

    CSyncOutcome Sync(bool force = false)
    {
        g_pAccount = &Account();
        QSignalSpy finished(m_pEngine.get(), &CSyncEngine::Finished);
        m_pEngine->SetForce(force);
        m_pEngine->Start(m_address());
        if (!finished.wait(WaitForSync) || finished.size() != 1)
            return {CSyncOutcome::Failed, QStringLiteral("no end"), 0, 0, 0, 0};
        return finished.takeFirst().at(0).value<CSyncOutcome>();
    }

    // Starts a sync and stops it, as closing the account does, at the event loop's first turn
    // after the sync reports the step.
    void SyncStoppedAt(int step)
    {
        g_pAccount = &Account();
        QEventLoop loop;
        const QMetaObject::Connection progress =
            QObject::connect(m_pEngine.get(), &CSyncEngine::Progress, &loop,
                             [&loop, step](const QString&, int done, int)
                             {
                                 if (done == step)
                                     loop.quit();
                             });
        QObject::connect(m_pEngine.get(), &CSyncEngine::Finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(WaitForSync, &loop, &QEventLoop::quit);
        m_pEngine->Start(m_address());
        loop.exec();
        QObject::disconnect(progress);
        m_pEngine.reset();
        StartEngine();
    }

    // Runs with the count of each step the sync reports.
    void OnProgress(const std::function<void(int done)>& onProgress)
    {
        QObject::disconnect(m_progress);
        if (onProgress)
            m_progress =
                QObject::connect(m_pEngine.get(), &CSyncEngine::Progress,
                                 [onProgress](const QString&, int done, int) { onProgress(done); });
    }

    // Changes the account as the program would, with its notes answering to it.
    void Change(const std::function<void(CVemoAccount& account)>& change)
    {
        g_pAccount = &Account();
        change(Account());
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

    QStringList Titles() const
    {
        QStringList titles;
        for (const CVemoGroup& group : Account().GetGroups())
        {
            for (const CVemoItem& item : group.GetItems())
                titles.append(item.m_strTitle);
        }
        titles.sort();
        return titles;
    }

    // Each item as "group: title" and its hash, sorted, so two machines compare whole.
    QStringList Items() const
    {
        QStringList items;
        for (const CVemoGroup& group : Account().GetGroups())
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
    void StartFixture()
    {
        m_pSnoozes = std::make_unique<CSnoozeDatabase>();
        m_pFixture = std::make_unique<CAccountFixture>(m_pSnoozes.get());
        m_pState = std::make_unique<CSyncState>();
    }

    void StartEngine()
    {
        m_pClient = std::make_unique<CCalDavClient>(m_pNetwork, m_strUser, m_strPassword);
        m_pEngine = std::make_unique<CSyncEngine>(Account(), *m_pState, *m_pClient);
    }

    std::function<QUrl()> m_address;
    QString m_strUser;
    QString m_strPassword;
    QNetworkAccessManager m_ownNetwork;
    QNetworkAccessManager* m_pNetwork;
    // The account's fixture goes before the snoozes it writes to.
    std::unique_ptr<CSnoozeDatabase> m_pSnoozes;
    std::unique_ptr<CAccountFixture> m_pFixture;
    std::unique_ptr<CSyncState> m_pState;
    std::unique_ptr<CCalDavClient> m_pClient;
    std::unique_ptr<CSyncEngine> m_pEngine;
    QMetaObject::Connection m_progress;
    bool m_bReady = false;
};
