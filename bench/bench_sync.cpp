// Times Vemo's sync of a large account with a local Radicale beside vdirsyncer syncing the same
// collections to a folder, the two taking turns round by round, counts the requests each sends,
// and measures the memory a first sync adds against the account's size on disk. Every first sync
// receives into a fresh folder, and a round's folder goes before the next round.
// Run: build-rel/bench_sync [groups] [items per group] [rounds]

#include "BenchAccount.h"
#include "BenchGroupTree.h"
#include "BenchRounds.h"
#include "RadicaleServer.h"
#include "model/AccountFakes.h"
#include "sync/CalDavClient.h"
#include "sync/ItemHash.h"
#include "sync/ItemHashCache.h"
#include "sync/ItemTodo.h"
#include "sync/SyncEngine.h"
#include "sync/SyncPlanner.h"
#include "sync/SyncState.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace BenchAccount;
using namespace BenchRounds;

namespace
{
// Radicale stores a to-do sent in tens of milliseconds, so larger accounts take long to send and
// show nothing new.
constexpr qint64 SensibleItems = 10000;
// The planner alone plans an account this large, every item synced and nothing changed.
constexpr int PlannedGroups = 100;
constexpr int PlannedItems = 1000;

// Holds one sync's figures. m_bOk starts false, so a default-made run, such as the one returned
// when vdirsyncer's discovery fails, counts as a failed run.
struct CRunResult
{
    // Wall-clock time of the whole sync in milliseconds, taken as nsecsElapsed() / 1e6.
    double m_dMs = 0;
    // Requests made through CCountingNetwork. This stays 0 for vdirsyncer, whose requests are only
    // counted at the server.
    int m_nRequests = 0;
    // What radicale saw, the password challenges included.
    int m_nServerRequests = 0;
    // For Vemo, the rise of the peak resident size over the size just before the sync. For
    // vdirsyncer, the child's peak as SpawnMeasured reports it.
    qint64 m_nPeakKiB = 0;
    bool m_bOk = false;
};

// Counts the requests the client makes; Qt's retries with the password are not among them.
class CCountingNetwork : public QNetworkAccessManager
{
public:
    // Running total over every sync the owning machine makes; Sync takes the difference across one
    // run.
    int m_nRequests = 0;

protected:
    // Every request made through this manager is created here, so counting here catches each one
    // the client sends.
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* data) override
    {
        ++m_nRequests;
        return QNetworkAccessManager::createRequest(operation, request, data);
    }
};

// Reads a line of /proc/self/status that starts with field and returns its first number. For
// example, "VmRSS:   123456 kB" gives "123456 kB" after the field and trimming, then 123456.
// Returns 0 when the file cannot be opened or no line matches.
qint64 StatusKiB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
    {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Starts a new peak at the present size, so the next peak is what the work in between added.
void ResetPeak()
{
    // If clear_refs cannot be opened, nothing is written and the peak keeps whatever it held
    // before.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// The log is cumulative for the whole server, so callers take the count before and after a sync
// and use the difference. This only counts anything because main calls server.LogRequests().
int ServerRequests(const CRadicaleServer& server)
{
    return int(server.Log().count(" request for "));
}

// One machine's account with its sync state, as vemo-cli sync holds them.
class CMachine
{
public:
    // Members are built in declaration order: m_network exists before m_client takes its address,
    // and the fixture, state and client exist before the engine binds them. A failed open only
    // clears m_bReady; Sync still runs but reports failure.
    CMachine(const QString& folder, const CRadicaleServer& server)
        : m_server(server)
        , m_client(&m_network, server.User(), server.Password())
        , m_engine(m_fixture.m_account, m_state, m_client)
    {
        m_bReady = m_fixture.m_account.OpenAccount(folder) && m_state.Open(folder);
    }

    CVemoAccount& Account() { return m_fixture.m_account; }

    // Points the global g_pAccount at this machine's account, since several CMachine objects exist
    // over a run and only the one syncing should be current.
    CRunResult Sync()
    {
        g_pAccount = &Account();
        const int requestsBefore = m_network.m_nRequests;
        const int serverBefore = ServerRequests(m_server);
        // Read before ResetPeak, so that VmHWM afterwards minus this value is the memory the sync
        // itself added.
        const qint64 sizeBefore = StatusKiB("VmRSS:");
        ResetPeak();
        // Starts as Failed, so the run counts as failed unless Finished reports Synced.
        CSyncOutcome outcome{CSyncOutcome::Failed, QString(), 0, 0, 0, 0};
        QEventLoop loop;
        // The loop is the connection's context, so the connection dies with the loop at the end of
        // Sync. Repeated syncs on the same engine therefore never call a lambda whose locals are
        // gone.
        QObject::connect(&m_engine, &CSyncEngine::Finished, &loop,
                         [&](const CSyncOutcome& finished)
                         {
                             outcome = finished;
                             loop.quit();
                         });
        QElapsedTimer timer;
        timer.start();
        m_engine.Start(m_server.BaseUrl());
        // Blocks until the engine emits Finished; the network replies are handled inside this
        // loop.
        loop.exec();
        CRunResult run;
        run.m_dMs = timer.nsecsElapsed() / 1e6;
        run.m_nPeakKiB = StatusKiB("VmHWM:") - sizeBefore;
        run.m_nRequests = m_network.m_nRequests - requestsBefore;
        run.m_nServerRequests = ServerRequests(m_server) - serverBefore;
        // Both the account and state must have opened and the engine must report Synced.
        run.m_bOk = m_bReady && outcome.m_result == CSyncOutcome::Synced;
        if (!run.m_bOk)
            QTextStream(stderr) << "Vemo's sync failed: " << outcome.m_strError << '\n';
        return run;
    }

private:
    // Held by reference, so the server must outlive the machine, as it does in main.
    const CRadicaleServer& m_server;
    CAccountFixtureWith<CBenchGroupTree> m_fixture;
    CSyncState m_state;
    CCountingNetwork m_network;
    CCalDavClient m_client;
    CSyncEngine m_engine;
    bool m_bReady = false;
};

// vdirsyncer with every collection of the user paired with a folder of its own.
class CVdirsyncer
{
public:
    // Writes a config that pairs every collection on the server with a local folder. Status is
    // kept under folder/status, files under folder/local with .ics, and the server's side wins
    // conflicts. m_bReady is true only if the file opened and a non-empty write went through.
    CVdirsyncer(const QString& folder, const CRadicaleServer& server)
        : m_server(server)
        , m_strConfig(folder + QStringLiteral("/config"))
    {
        QFile config(m_strConfig);
        m_bReady = config.open(QIODevice::WriteOnly) &&
                   config.write(QStringLiteral("[general]\nstatus_path = \"%1/status/\"\n\n"
                                               "[pair bench]\na = \"bench_local\"\n"
                                               "b = \"bench_remote\"\ncollections = [\"from b\"]\n"
                                               "conflict_resolution = \"b wins\"\n\n"
                                               "[storage bench_local]\ntype = \"filesystem\"\n"
                                               "path = \"%1/local/\"\nfileext = \".ics\"\n\n"
                                               "[storage bench_remote]\ntype = \"caldav\"\n"
                                               "url = \"%2\"\nusername = \"%3\"\n"
                                               "password = \"%4\"\n")
                                    .arg(folder, server.BaseUrl().toString(), server.User(),
                                         server.Password())
                                    .toUtf8()) > 0;
    }

    // Finds the collections and agrees to make a folder for each.
    bool Discover()
    {
        QProcess discover;
        discover.start(QStringLiteral("vdirsyncer"),
                       {QStringLiteral("-c"), m_strConfig, QStringLiteral("discover")});
        // Queues 10000 yes answers for the prompts discover asks before making a folder per
        // collection. Closing the write channel then lets the process see the end of its input.
        discover.write(QByteArray("y\n").repeated(10000));
        discover.closeWriteChannel();
        // Waits with no time limit. Discovery runs even when the config was not written, but then
        // returns false.
        return m_bReady && discover.waitForFinished(-1) && discover.exitCode() == 0;
    }

    CRunResult Sync()
    {
        const int serverBefore = ServerRequests(m_server);
        // -v ERROR keeps vdirsyncer's own logging out of the timed run.
        const CChildRun child = SpawnMeasured({QStringLiteral("vdirsyncer"), QStringLiteral("-v"),
                                               QStringLiteral("ERROR"), QStringLiteral("-c"),
                                               m_strConfig, QStringLiteral("sync")});
        CRunResult run;
        run.m_dMs = child.m_dMs;
        run.m_nPeakKiB = child.m_nPeakKiB;
        run.m_nServerRequests = ServerRequests(m_server) - serverBefore;
        run.m_bOk = child.m_nExitCode == 0;
        if (!run.m_bOk)
            QTextStream(stderr) << "vdirsyncer's sync failed\n";
        return run;
    }

private:
    const CRadicaleServer& m_server;
    QString m_strConfig;
    bool m_bReady = false;
};

// The runs of a side in its rounds, and its times as the rounds take them.
struct CSideRuns
{
    // One result per call, in the order the rounds made them.
    std::vector<CRunResult> m_runs;

    // Wraps a run so that its full result is kept while InterleaveMeasured gets only the time. The
    // returned function holds this, so the CSideRuns must outlive it, as the locals in main do.
    std::function<double()> Recording(const std::function<CRunResult()>& run)
    {
        return [this, run]
        {
            m_runs.push_back(run());
            return m_runs.back().m_dMs;
        };
    }
    bool Ok() const
    {
        // An empty list counts as ok.
        return std::all_of(m_runs.begin(), m_runs.end(),
                           [](const CRunResult& run) { return run.m_bOk; });
    }
    // The median run by time, whose requests are shown.
    CRunResult Median() const
    {
        // Sorts a copy so m_runs keeps round order. Index size / 2 picks the middle: 5 runs give
        // index 2, and 4 runs give index 2, the upper of the two middle runs.
        std::vector<CRunResult> runs = m_runs;
        std::sort(runs.begin(), runs.end(),
                  [](const CRunResult& a, const CRunResult& b) { return a.m_dMs < b.m_dMs; });
        return runs[runs.size() / 2];
    }
    qint64 PeakKiB() const
    {
        // Starts at 0, so with no runs, or only negative rises, the result is 0.
        qint64 peak = 0;
        for (const CRunResult& run : m_runs)
            peak = std::max(peak, run.m_nPeakKiB);
        return peak;
    }
};

// A round's folder of its own, the one before it removed first.
QString NextFolder(const QString& previous, const QString& base, int round)
{
    // Removing the previous folder first keeps only one round's data on disk at a time.
    if (!previous.isEmpty())
        QDir(previous).removeRecursively();
    // For example, base ".../vemo/Receiving" and round 3 give ".../vemo/Receiving-3".
    const QString folder = QStringLiteral("%1-%2").arg(base).arg(round);
    QDir().mkpath(folder);
    return folder;
}

// A synced account and its state in memory, each item recorded with its to-do's text, the
// server's listings of collections where nothing changed since their tokens, and the hashes a
// sync keeps for the next one.
struct CPlannerInput
{
    // Built by the member initializer before the constructor body runs: 100 groups of 1000 items
    // each.
    QVector<CVemoGroup> m_groups = MakeAccount(PlannedGroups, PlannedItems);
    CSyncStateSnapshot m_state;
    QVector<CSyncListing> m_listings;
    CItemHashCache m_hashes;

    // Each group becomes a collection at /dav/anna/<name>/, recorded with token "t1" in the state
    // and "t2" in its listing. Each item gets the uid "<group>-<key>", so group "G" with key 7
    // gives the href "/dav/anna/G/G-7.ics", with etag "1", its to-do text and its hash.
    CPlannerInput()
    {
        for (const CVemoGroup& group : std::as_const(m_groups))
        {
            const QString href = QStringLiteral("/dav/anna/%1/").arg(group.GetName());
            m_state.m_collections.append({href, group.GetName(), group.GetName(), group.GetName(),
                                          QStringLiteral("t1"), true});
            CSyncListing listing;
            listing.m_collection.m_strHref = href;
            listing.m_collection.m_strDisplayName = group.GetName();
            listing.m_collection.m_components = {QStringLiteral("VTODO")};
            listing.m_strToken = QStringLiteral("t2");
            m_listings.append(listing);
            for (const CVemoItem& item : group.GetItems())
            {
                const QString uid = QStringLiteral("%1-%2").arg(group.GetName()).arg(item.m_dwKey);
                m_state.m_items.append(
                    {href, uid, group.GetName(), item.m_dwKey, href + uid + QStringLiteral(".ics"),
                     QStringLiteral("\"1\""),
                     QString::fromUtf8(CItemTodo::ToText(item, uid, QByteArray(), 1797163200)),
                     CItemHash::Of(item)});
            }
        }
        // The sync before kept them.
        PlanMs();
    }

    // Only Plan() is timed; building the planner and ForgetUnused fall outside the measurement.
    // The constructor calls this once, so every timed call finds the hashes the previous plan
    // kept.
    double PlanMs()
    {
        // Reset on each call, so the generated uids run "1", "2", … afresh every plan.
        int uids = 0;
        const CSyncPlanner::CInput input{m_groups,   m_state,
                                         m_listings, QStringLiteral("/dav/anna/"),
                                         {},         [&uids] {
                                             return QString::number(++uids); },
                                         true,       &m_hashes};
        CSyncPlanner planner(input);
        const double ms = TimeMs([&planner] { planner.Plan(); });
        m_hashes.ForgetUnused();
        return ms;
    }
};

// For example, 23 and 30 give "23 requests (30 at the server)".
QString Requests(const CRunResult& run)
{
    return QStringLiteral("%1 requests (%2 at the server)")
        .arg(run.m_nRequests)
        .arg(run.m_nServerRequests);
}
} // namespace

int main(int argc, char* argv[])
{
    // When MeasureIfAsked returns 0 or more, main returns that value at once, before any
    // application object is made.
    if (const int measured = MeasureIfAsked(argc, argv); measured >= 0)
        return measured;
    QCoreApplication app(argc, argv);
    // Defaults are 10 groups, 1000 items and MinimumRounds rounds.
    const CBenchSize size = SizeFromArguments(app.arguments(), {10, 1000, MinimumRounds});
    // The product is taken in qint64 so a large groups-times-items count cannot overflow int. Too
    // large a size only prints a warning and the run goes on.
    if (qint64(size.m_nGroups) * size.m_nItems > SensibleItems)
        QTextStream(stdout) << "more than " << SensibleItems
                            << " items: radicale takes tens of milliseconds to store each to-do "
                               "sent, so this runs long and its figures say no more than at "
                            << SensibleItems << "\n";
    // The scratch home is removed when main returns, together with every account and folder made
    // under it.
    QTemporaryDir home;
    UseScratchHome(home);

    CRadicaleServer server;
    // Without request logging, ServerRequests would count nothing.
    server.LogRequests();
    if (!server.Start())
    {
        QTextStream(stderr) << server.Error() << '\n';
        return 1;
    }
    QString sending;
    {
        // Scoped so the generated groups are released once written, before any sync's memory is
        // measured.
        QVector<CVemoGroup> groups = MakeAccount(size.m_nGroups, size.m_nItems);
        sending = WriteAccount(home.filePath(QStringLiteral("vemo/Sending")), groups);
    }
    // Size of the written account on disk, the basis of the memory goal of twice the account.
    const qint64 accountBytes = FolderBytes(sending);

    // Sending fills the server, so it runs once.
    CMachine first(sending, server);
    // The only sync that sends; every later sync of first works against the filled server.
    const CRunResult upload = first.Sync();

    CSideRuns receiving;
    CSideRuns theirReceiving;
    QString receivingFolder;
    QString theirFolder;
    std::unique_ptr<CVdirsyncer> vdirsyncer;
    // Separate counters give each side's rounds their own numbered folders.
    int receivingRound = 0;
    int theirRound = 0;
    // Runs the two sides by turns for the given rounds. Element 0 holds Vemo's times and element 1
    // vdirsyncer's, in the order the functions are listed.
    const std::vector<CTimes> firstSyncs = InterleaveMeasured(
        size.m_nRounds,
        {receiving.Recording(
             [&]
             {
                 receivingFolder =
                     NextFolder(receivingFolder, home.filePath(QStringLiteral("vemo/Receiving")),
                                ++receivingRound);
                 QVector<CVemoGroup> none;
                 // Writing no groups leaves an empty account for the new machine to open and fill.
                 WriteAccount(receivingFolder, none);
                 // The machine is a temporary, so its engine, client and state are gone before the
                 // next round.
                 return CMachine(receivingFolder, server).Sync();
             }),
         theirReceiving.Recording(
             [&]
             {
                 // The previous CVdirsyncer goes before NextFolder removes the folder its config
                 // lives in.
                 vdirsyncer.reset();
                 theirFolder = NextFolder(theirFolder, home.filePath(QStringLiteral("vdirsyncer")),
                                          ++theirRound);
                 vdirsyncer = std::make_unique<CVdirsyncer>(theirFolder, server);
                 if (!vdirsyncer->Discover())
                 {
                     QTextStream(stderr) << "vdirsyncer found no collections\n";
                     // A default result has m_bOk false, so theirReceiving.Ok() reports the
                     // failure.
                     return CRunResult();
                 }
                 return vdirsyncer->Sync();
             })});
    // Only Vemo's last folder is removed; vdirsyncer's stays for the rounds below.
    QDir(receivingFolder).removeRecursively();

    // vdirsyncer's last folder stays, synced, for the rounds that follow.
    CSideRuns unchanged;
    CSideRuns theirUnchanged;
    // Both sides sync again with nothing new on the server: Vemo through first, vdirsyncer through
    // its last synced folder.
    const std::vector<CTimes> unchangedSyncs = InterleaveMeasured(
        size.m_nRounds, {unchanged.Recording([&] { return first.Sync(); }),
                         theirUnchanged.Recording([&] { return vdirsyncer->Sync(); })});
    int change = 0;
    // Retitles the item keyed 1 in the first group. The counter makes each call's title new, so
    // every round has a real change to sync.
    const auto changeOne = [&]
    {
        first.Account().SetItemTitle(first.Account().GetGroups()[0].GetName(), 1,
                                     QStringLiteral("Changed %1").arg(++change));
    };
    CSideRuns oneChange;
    CSideRuns theirOneChange;
    const std::vector<CTimes> oneChangeSyncs =
        InterleaveMeasured(size.m_nRounds, {oneChange.Recording(
                                                [&]
                                                {
                                                    changeOne();
                                                    return first.Sync();
                                                }),
                                            theirOneChange.Recording(
                                                [&]
                                                {
                                                    // vdirsyncer's turn pushes a fresh change through
                                                    // first, untimed and unrecorded, so the server holds
                                                    // exactly one changed item for vdirsyncer to
                                                    // receive.
                                                    changeOne();
                                                    first.Sync();
                                                    return vdirsyncer->Sync();
                                                })});

    std::vector<double> planned;
    {
        // Scoped so the planner's account and hashes are freed before the report.
        CPlannerInput input;
        for (int round = 0; round < size.m_nRounds; ++round)
            planned.push_back(input.PlanMs());
    }
    const CTimes planning{planned};

    // A failure on either side, in any round, marks the whole run.
    const bool ok = upload.m_bOk && receiving.Ok() && theirReceiving.Ok() && unchanged.Ok() &&
                    theirUnchanged.Ok() && oneChange.Ok() && theirOneChange.Ok();
    // 1048576 bytes = 1024 × 1024, one MiB.
    const double accountMiB = accountBytes / 1048576.0;
    // The median run by time supplies the request counts shown.
    const CRunResult download = receiving.Median();
    const CRunResult unchangedRun = unchanged.Median();
    const CRunResult oneChangeRun = oneChange.Median();
    QTextStream out(stdout);
    // The extra requests for one change are the one-change median's count minus the unchanged
    // median's, e.g. 25 − 20 gives 5. The nothing-changed goal is 2 per group, e.g. 20 for 10
    // groups.
    out << Qt::fixed << qSetRealNumberPrecision(1) << size.m_nGroups << " groups x "
        << size.m_nItems << " items, " << accountMiB << " MiB on disk, against radicale on "
        << "127.0.0.1; " << size.m_nRounds << " rounds taking turns with vdirsyncer\n"
        << "first sync, receiving\n  Vemo " << MinMedian(firstSyncs[0]) << ", vdirsyncer "
        << MinMedian(firstSyncs[1]) << ": " << Ratio(firstSyncs[0], firstSyncs[1])
        << " (goal: at most 1 x)\n  " << Requests(download) << " beside "
        << theirReceiving.Median().m_nServerRequests << "\n"
        << "first sync, sending, once, as it fills the server\n  Vemo " << upload.m_dMs << " ms; "
        << Requests(upload) << "\n"
        << "nothing changed\n  Vemo " << MinMedian(unchangedSyncs[0]) << ", vdirsyncer "
        << MinMedian(unchangedSyncs[1]) << ": " << Ratio(unchangedSyncs[0], unchangedSyncs[1])
        << " (goal: at most 0.5 x)\n  " << Requests(unchangedRun) << " beside "
        << theirUnchanged.Median().m_nServerRequests << " (goal: at most " << 2 * size.m_nGroups
        << ", 2 a collection)\n"
        << "one item changed\n  Vemo " << MinMedian(oneChangeSyncs[0]) << ", vdirsyncer "
        << MinMedian(oneChangeSyncs[1]) << ": " << Ratio(oneChangeSyncs[0], oneChangeSyncs[1])
        << "\n  " << Requests(oneChangeRun) << ", "
        << oneChangeRun.m_nRequests - unchangedRun.m_nRequests
        << " more than with nothing changed, beside " << theirOneChange.Median().m_nServerRequests
        << " (goal: at most 4)\n"
        << "memory\n  sending added " << upload.m_nPeakKiB / 1024.0 << " MiB, receiving at most "
        << receiving.PeakKiB() / 1024.0 << " MiB (goal: at most " << 2 * accountMiB
        << " MiB, twice the account); vdirsyncer's peak " << theirReceiving.PeakKiB() / 1024.0
        << " MiB\n"
        << "planning alone, " << PlannedGroups << " groups x " << PlannedItems
        << " items, nothing changed, with the hashes the sync before kept\n  "
        << MinMedian(planning) << " (goal: under 100 ms)\n";
    // The figures are still printed, but the exit code is 1.
    if (!ok)
        out << "some sync failed: the figures above do not count\n";
    return ok ? 0 : 1;
}
