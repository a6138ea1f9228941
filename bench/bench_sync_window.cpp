// Measures how long the program's window stops answering while it syncs a large account for the
// first time: a local Radicale holds the to-dos, and the program (offscreen, with its tree, notes
// and quick list) syncs them into an empty account as Sync Now does. A timer records the gaps
// between turns of the event loop; the longest is set against the goal, and the longest few name
// what ran in them. Each round syncs into a fresh account in a fresh window, both gone before the
// next round.
// Run: build-rel/bench_sync_window [groups] [items per group] [rounds] [stalls shown]

#include "BenchAccount.h"
#include "BenchPrompts.h"
#include "BenchRounds.h"
#include "RadicaleServer.h"
#include "base/Clock.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/VemoAccount.h"
#include "model/VemoItem.h"
#include "shell/AccountSyncer.h"
#include "shell/VemoApp.h"
#include "sync/CalDavClient.h"
#include "sync/ItemTodo.h"
#include "sync/SyncState.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTextStream>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <vector>

using namespace BenchAccount;
using namespace BenchRounds;

namespace
{
constexpr double StallGoalMs = 100;
// Events shorter than this are left out of what ran in a stall; the longest few are named.
constexpr double MinEventMs = 1;
constexpr size_t EventsShown = 3;
constexpr int StallsShown = 8;
// Radicale reads a to-do for the first time in tens of milliseconds, so filling it with larger
// accounts takes hours and shows nothing new.
constexpr qint64 SensibleItems = 100000;
// Fine enough to see a stall of a few milliseconds, coarse enough to leave the machine to the
// server.
constexpr int TurnMs = 5;
// One item in this many has a note, one a quick-list mark and one a reminder ahead, so the
// windows the program shows for them come up during the sync too.
constexpr int MarkedEvery = 100;
// The reminders are due from a day ahead on, so none fires while the sync is timed.
constexpr qint32 Day = 24 * 60 * 60;

// Goes ahead as CBenchPrompts does, and shows what the program would have told the user.
class CTellingPrompts : public CBenchPrompts
{
public:
    Answer MessageBox(const QString& text, Icon icon) override
    {
        QTextStream(stderr) << "message: " << text << '\n';
        return CBenchPrompts::MessageBox(text, icon);
    }
};

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// The to-dos as another machine would have stored them, written straight into Radicale's
// storage: a collection per group, a file per to-do.
bool FillServer(const CRadicaleServer& server, int groupCount, int itemCount)
{
    const QString message =
        QString(MessageLength, QLatin1Char('m')).replace(80, 2, QStringLiteral("\r\n"));
    const qint32 now = GetClock().Now();
    for (int g = 0; g < groupCount; ++g)
    {
        const QString folder = QStringLiteral("%1/collection-root/%2/group-%3")
                                   .arg(server.StorageFolder(), server.User())
                                   .arg(g);
        if (!QDir().mkpath(folder) ||
            !WriteFile(folder + QStringLiteral("/.Radicale.props"),
                       QStringLiteral("{\"C:supported-calendar-component-set\": \"VTODO\", "
                                      "\"D:displayname\": \"Group %1\", \"tag\": \"VCALENDAR\"}")
                           .arg(g)
                           .toUtf8()))
            return false;
        for (int i = 0; i < itemCount; ++i)
        {
            const bool marked = i % MarkedEvery == 0;
            CVemoItem item(now, now + Day + i * 60, CVemoItem::PriorityNormal);
            item.m_strTitle = QStringLiteral("Item %1 of group %2").arg(i).arg(g);
            item.m_strMessage = message;
            item.m_bHasSticky = marked;
            item.m_bQuickListed = marked;
            item.m_reminder.m_bEnabled = marked;
            const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
            if (!WriteFile(folder + QLatin1Char('/') + uid + QStringLiteral(".ics"),
                           CItemTodo::ToText(item, uid, QByteArray(), now)))
                return false;
        }
    }
    return true;
}

// Asks for every collection's changes once, so Radicale reads and caches its files before the
// timed sync, as a server in use has.
bool WarmServer(const CRadicaleServer& server)
{
    QNetworkAccessManager network;
    CCalDavClient client(&network, server.User(), server.Password());
    // Reading thousands of files for the first time takes Radicale longer than any later answer.
    client.SetTimeout(std::chrono::minutes(10));
    QEventLoop loop;
    bool ok = false;
    int left = 0;
    QObject::connect(&client, &CCalDavClient::Failed, &loop, &QEventLoop::quit);
    QObject::connect(&client, &CCalDavClient::Discovered, &loop,
                     [&](const QUrl& home) { client.ListTaskCollections(home); });
    QObject::connect(&client, &CCalDavClient::TaskCollectionsListed, &loop,
                     [&](const QVector<CCalDavCollection>& collections)
                     {
                         left = int(collections.size());
                         for (const CCalDavCollection& collection : collections)
                             client.SyncCollection(collection.m_url, QString());
                         if (left == 0)
                             loop.quit();
                     });
    QObject::connect(&client, &CCalDavClient::CollectionChanged, &loop,
                     [&](const CCalDavChanges&)
                     {
                         ok = --left == 0;
                         if (ok)
                             loop.quit();
                     });
    client.Discover(server.BaseUrl());
    loop.exec();
    return ok;
}

struct CStall
{
    // The whole gap between two turns, the timer's own interval in it.
    double m_dMs = 0;
    // When it began, from the start of the sync.
    double m_dAtMs = 0;
    // What ran longest in it, and the status line before and after.
    QString m_strRan;
    QString m_strStatusBefore;
    QString m_strStatusAfter;
    int m_nRound = 0;
};

// Records the gaps between turns of the event loop and, for each, the event that took longest
// in it: an application-wide filter sees each event as its delivery begins.
class CStallMeter : public QObject
{
public:
    explicit CStallMeter(const QString& status)
        : m_strStatus(status)
    {
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(TurnMs);
        connect(&m_timer, &QTimer::timeout, this, &CStallMeter::OnTurn);
        qApp->installEventFilter(this);
        m_timer.start();
        m_dLastTurn = Now();
        m_dEventStart = m_dLastTurn;
    }

    ~CStallMeter() override { qApp->removeEventFilter(this); }

    void SetStatus(const QString& status) { m_strStatus = status; }
    double Now() const { return m_clock.nsecsElapsed() / 1e6; }
    std::vector<CStall> Stalls() const { return m_stalls; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        EndEvent();
        m_strEvent = QStringLiteral("%1 (event %2)")
                         .arg(QString::fromLatin1(receiver->metaObject()->className()))
                         .arg(int(event->type()));
        return false;
    }

private:
    // The event that began last ends as the next begins, or as the turn is timed.
    void EndEvent()
    {
        const double now = Now();
        if (now - m_dEventStart >= MinEventMs)
            m_events.push_back({now - m_dEventStart, m_strEvent});
        m_dEventStart = now;
    }

    void OnTurn()
    {
        EndEvent();
        std::sort(m_events.begin(), m_events.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        QStringList ran;
        for (size_t i = 0; i < m_events.size() && i < EventsShown; ++i)
            ran.append(QStringLiteral("%1 %2 ms")
                           .arg(m_events[i].second)
                           .arg(m_events[i].first, 0, 'f', 1));
        const double now = Now();
        m_stalls.push_back({now - m_dLastTurn, m_dLastTurn, ran.join(QStringLiteral(", ")),
                            m_strStatusAtTurn, m_strStatus});
        m_dLastTurn = now;
        m_strStatusAtTurn = m_strStatus;
        m_events.clear();
    }

    QElapsedTimer m_clock;
    QTimer m_timer;
    QString m_strStatus;
    QString m_strStatusAtTurn;
    double m_dLastTurn = 0;
    double m_dEventStart = 0;
    QString m_strEvent;
    std::vector<std::pair<double, QString>> m_events;
    std::vector<CStall> m_stalls;
};

int CountItems(const CVemoAccount& account)
{
    int items = 0;
    for (const CVemoGroup& group : account.GetGroups())
        items += int(group.GetItems().size());
    return items;
}

// A round: the syncing window's stalls, longest first, and how the sync ended.
struct CSyncRound
{
    std::vector<CStall> m_stalls;
    double m_dSyncMs = 0;
    int m_nReceived = 0;
    QString m_strStatus;
};

// An empty account that syncs with the server, in a folder of its own; empty when it cannot be
// set up.
QString SyncingAccount(const CRadicaleServer& server, int round)
{
    QVector<CVemoGroup> none;
    const QString folder =
        WriteAccount(GetProgramFolder() + QStringLiteral("Home %1").arg(round), none);
    CSyncState state;
    if (!state.Open(folder) || !state.SetServer(server.BaseUrl().toString(), server.User()) ||
        !GetSettings().SetSyncEnabled(folder, true))
        return QString();
    return folder;
}

// The program opens the account offscreen and syncs it as Sync Now does, the meter timing the
// turns of its event loop.
CSyncRound SyncWindow(const QString& folder, int round)
{
    CTellingPrompts prompts;
    CVemoApp vemo(&prompts);
    vemo.Start(folder);
    QApplication::processEvents();

    CAccountSyncer& syncer = vemo.GetSyncer();
    CSyncRound result;
    QEventLoop loop;
    CStallMeter meter(result.m_strStatus);
    QObject::connect(&syncer, &CAccountSyncer::StatusChanged, &loop,
                     [&](const QString& line)
                     {
                         result.m_strStatus = line;
                         meter.SetStatus(line);
                         if (!line.startsWith(QLatin1String("Syncing")))
                             loop.quit();
                     });
    const double startMs = meter.Now();
    syncer.SyncNow();
    loop.exec();
    result.m_dSyncMs = meter.Now() - startMs;
    result.m_stalls = meter.Stalls();
    for (CStall& stall : result.m_stalls)
        stall.m_nRound = round;
    std::sort(result.m_stalls.begin(), result.m_stalls.end(),
              [](const CStall& a, const CStall& b) { return a.m_dMs > b.m_dMs; });
    result.m_nReceived = CountItems(*g_pAccount);
    return result;
}
} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    UseScratchHome(home);
    qputenv("VEMO_SYNC_PASSWORD", "secret");
    QApplication app(argc, argv);
    NameAsTheProgram();
    const QStringList args = app.arguments();
    const CBenchSize size = SizeFromArguments(args, {1, 10000, MinimumRounds});
    const int shown = args.value(4, QString::number(StallsShown)).toInt();
    if (qint64(size.m_nGroups) * size.m_nItems > SensibleItems)
        QTextStream(stdout) << "more than " << SensibleItems
                            << " items: radicale takes tens of milliseconds to read each to-do "
                               "the first time, so this runs long and its figures say no "
                               "more than at "
                            << SensibleItems << "\n";

    CRadicaleServer server;
    if (!server.Start())
    {
        QTextStream(stderr) << server.Error() << '\n';
        return 1;
    }
    QElapsedTimer setup;
    setup.start();
    if (!FillServer(server, size.m_nGroups, size.m_nItems) || !WarmServer(server))
    {
        QTextStream(stderr) << "the server could not be filled\n";
        return 1;
    }
    const double setupMs = setup.nsecsElapsed() / 1e6;

    std::vector<CStall> longest;
    CTimes syncTimes;
    bool ok = true;
    int round = 0;
    const std::vector<CTimes> stallTimes = InterleaveMeasured(
        size.m_nRounds, {[&]
                         {
                             const QString folder = SyncingAccount(server, ++round);
                             if (folder.isEmpty())
                             {
                                 QTextStream(stderr)
                                     << "the account could not be set up for sync\n";
                                 ok = false;
                                 return 0.0;
                             }
                             const CSyncRound synced = SyncWindow(folder, round);
                             QDir(folder).removeRecursively();
                             ok = ok && synced.m_strStatus.startsWith(QLatin1String("Synced")) &&
                                  synced.m_nReceived == size.m_nGroups * size.m_nItems;
                             syncTimes.m_ms.push_back(synced.m_dSyncMs);
                             longest.insert(longest.end(), synced.m_stalls.begin(),
                                            synced.m_stalls.begin() +
                                                std::min<qsizetype>(shown, synced.m_stalls.size()));
                             return synced.m_stalls.empty() ? 0.0 : synced.m_stalls.front().m_dMs;
                         }});
    std::sort(longest.begin(), longest.end(),
              [](const CStall& a, const CStall& b) { return a.m_dMs > b.m_dMs; });
    const CTimes& stalls = stallTimes[0];

    QTextStream out(stdout);
    out << Qt::fixed << qSetRealNumberPrecision(1) << "first sync of " << size.m_nGroups
        << " groups x " << size.m_nItems << " items into the program's empty account, from "
        << "radicale on 127.0.0.1 (filled and warmed in " << setupMs / 1000 << " s, not timed), "
        << size.m_nRounds << " rounds, each a fresh account and window\n"
        << "longest stall of the event loop  " << MinMedian(stalls) << " against " << StallGoalMs
        << " ms: " << qSetRealNumberPrecision(2) << stalls.Min() / StallGoalMs << " x at the min, "
        << stalls.Median() / StallGoalMs << " x at the median (goal: under 1 x)\n"
        << "whole sync                       " << MinMedian(syncTimes) << "\n"
        << qSetRealNumberPrecision(1)
        << "longest stalls of all rounds (ms, round, when, the longest events in it, status "
        << "before -> after):\n";
    for (int i = 0; i < shown && i < int(longest.size()); ++i)
    {
        const CStall& stall = longest[size_t(i)];
        out << "  " << stall.m_dMs << " ms in round " << stall.m_nRound << " at "
            << stall.m_dAtMs / 1000
            << " s: " << (stall.m_strRan.isEmpty() ? QStringLiteral("-") : stall.m_strRan) << ", \""
            << stall.m_strStatusBefore << "\" -> \"" << stall.m_strStatusAfter << "\"\n";
    }
    if (!ok)
        out << "some sync did not bring every item: the figures above do not count\n";
    return ok ? 0 : 1;
}
