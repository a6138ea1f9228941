// Times Vemo's sync of a large account with a local Radicale beside vdirsyncer syncing the same
// collections to a folder, counts the requests each sends, and measures the memory a first sync
// adds against the account's size on disk.
// Run: build-rel/bench_sync [groups] [items per group] [rounds]

#include "BenchAccount.h"
#include "RadicaleServer.h"
#include "model/AccountFakes.h"
#include "sync/CalDavClient.h"
#include "sync/SyncEngine.h"
#include "sync/SyncState.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace BenchAccount;

namespace
{
// Runs a command and prints its time and its peak size, so that neither counts this process.
const char* const Launcher =
    "import resource, subprocess, sys, time\n"
    "start = time.monotonic()\n"
    "code = subprocess.call(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,\n"
    "                       stderr=subprocess.DEVNULL)\n"
    "print((time.monotonic() - start) * 1000, "
    "resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, code)\n";

struct CRunResult
{
    double m_dMs = 0;
    int m_nRequests = 0;
    // What radicale saw, the password challenges included.
    int m_nServerRequests = 0;
    qint64 m_nPeakKiB = 0;
    bool m_bOk = false;
};

// Counts the requests the client makes; Qt's retries with the password are not among them.
class CCountingNetwork : public QNetworkAccessManager
{
public:
    int m_nRequests = 0;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* data) override
    {
        ++m_nRequests;
        return QNetworkAccessManager::createRequest(operation, request, data);
    }
};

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
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

int ServerRequests(const CRadicaleServer& server)
{
    return int(server.Log().count(" request for "));
}

// One machine's account with its sync state, as vemo-cli sync holds them.
class CMachine
{
public:
    CMachine(const QString& folder, const CRadicaleServer& server)
        : m_server(server)
        , m_client(&m_network, server.User(), server.Password())
        , m_engine(m_fixture.m_account, m_state, m_client)
    {
        m_bReady = m_fixture.m_account.OpenAccount(folder) && m_state.Open(folder);
    }

    CVemoAccount& Account() { return m_fixture.m_account; }

    CRunResult Sync()
    {
        g_pAccount = &Account();
        const int requestsBefore = m_network.m_nRequests;
        const int serverBefore = ServerRequests(m_server);
        const qint64 sizeBefore = StatusKiB("VmRSS:");
        ResetPeak();
        CSyncOutcome outcome{CSyncOutcome::Failed, QString(), 0, 0, 0, 0};
        QEventLoop loop;
        QObject::connect(&m_engine, &CSyncEngine::Finished, &loop,
                         [&](const CSyncOutcome& finished)
                         {
                             outcome = finished;
                             loop.quit();
                         });
        QElapsedTimer timer;
        timer.start();
        m_engine.Start(m_server.BaseUrl());
        loop.exec();
        CRunResult run;
        run.m_dMs = timer.nsecsElapsed() / 1e6;
        run.m_nPeakKiB = StatusKiB("VmHWM:") - sizeBefore;
        run.m_nRequests = m_network.m_nRequests - requestsBefore;
        run.m_nServerRequests = ServerRequests(m_server) - serverBefore;
        run.m_bOk = m_bReady && outcome.m_result == CSyncOutcome::Synced;
        if (!run.m_bOk)
            QTextStream(stderr) << "Vemo's sync failed: " << outcome.m_strError << '\n';
        return run;
    }

private:
    const CRadicaleServer& m_server;
    CAccountFixture m_fixture;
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
        discover.write(QByteArray("y\n").repeated(10000));
        discover.closeWriteChannel();
        return m_bReady && discover.waitForFinished(-1) && discover.exitCode() == 0;
    }

    CRunResult Sync()
    {
        const int serverBefore = ServerRequests(m_server);
        QProcess launcher;
        launcher.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"), QString::fromLatin1(Launcher),
                        QStringLiteral("vdirsyncer"), QStringLiteral("-c"), m_strConfig,
                        QStringLiteral("sync")});
        launcher.waitForFinished(-1);
        const QList<QByteArray> fields = launcher.readAllStandardOutput().trimmed().split(' ');
        CRunResult run;
        run.m_dMs = fields.value(0).toDouble();
        run.m_nPeakKiB = fields.value(1).toLongLong();
        run.m_nServerRequests = ServerRequests(m_server) - serverBefore;
        run.m_bOk = fields.size() == 3 && fields[2] == "0";
        if (!run.m_bOk)
            QTextStream(stderr) << "vdirsyncer's sync failed\n";
        return run;
    }

private:
    const CRadicaleServer& m_server;
    QString m_strConfig;
    bool m_bReady = false;
};

// The median run by time.
CRunResult MedianRun(int rounds, const std::function<CRunResult()>& run)
{
    std::vector<CRunResult> runs;
    for (int r = 0; r < rounds; ++r)
        runs.push_back(run());
    std::sort(runs.begin(), runs.end(),
              [](const CRunResult& a, const CRunResult& b) { return a.m_dMs < b.m_dMs; });
    return runs[runs.size() / 2];
}

qint64 FolderBytes(const QString& folder)
{
    qint64 bytes = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        bytes += file.size();
    return bytes;
}

QString Requests(const CRunResult& run)
{
    return QStringLiteral("%1 requests (%2 at the server)")
        .arg(run.m_nRequests)
        .arg(run.m_nServerRequests);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const CBenchSize size = SizeFromArguments(app.arguments(), {10, 1000, 3});
    QTemporaryDir home;
    UseScratchHome(home);

    CRadicaleServer server;
    server.LogRequests();
    if (!server.Start())
    {
        QTextStream(stderr) << server.Error() << '\n';
        return 1;
    }
    QString sending;
    {
        QVector<CVemoGroup> groups = MakeAccount(size.m_nGroups, size.m_nItems);
        sending = WriteAccount(home.filePath(QStringLiteral("vemo/Sending")), groups);
    }
    QVector<CVemoGroup> none;
    const QString receiving = WriteAccount(home.filePath(QStringLiteral("vemo/Receiving")), none);
    const qint64 accountBytes = FolderBytes(sending);
    QDir().mkpath(home.filePath(QStringLiteral("vdirsyncer")));

    CMachine first(sending, server);
    const CRunResult upload = first.Sync();
    CMachine second(receiving, server);
    const CRunResult download = second.Sync();
    CVdirsyncer vdirsyncer(home.filePath(QStringLiteral("vdirsyncer")), server);
    if (!vdirsyncer.Discover())
    {
        QTextStream(stderr) << "vdirsyncer found no collections\n";
        return 1;
    }
    const CRunResult theirFirst = vdirsyncer.Sync();

    const CRunResult unchanged = MedianRun(size.m_nRounds, [&] { return first.Sync(); });
    const CRunResult theirUnchanged = MedianRun(size.m_nRounds, [&] { return vdirsyncer.Sync(); });
    int round = 0;
    const CRunResult oneChange =
        MedianRun(size.m_nRounds,
                  [&]
                  {
                      first.Account().SetItemTitle(first.Account().GetGroups()[0].GetName(), 1,
                                                   QStringLiteral("Changed %1").arg(++round));
                      return first.Sync();
                  });
    const CRunResult theirOneChange =
        MedianRun(size.m_nRounds,
                  [&]
                  {
                      first.Account().SetItemTitle(first.Account().GetGroups()[0].GetName(), 1,
                                                   QStringLiteral("Changed %1").arg(++round));
                      first.Sync();
                      return vdirsyncer.Sync();
                  });

    const bool ok = upload.m_bOk && download.m_bOk && theirFirst.m_bOk && unchanged.m_bOk &&
                    theirUnchanged.m_bOk && oneChange.m_bOk && theirOneChange.m_bOk;
    const double accountMiB = accountBytes / 1048576.0;
    QTextStream out(stdout);
    out << Qt::fixed << qSetRealNumberPrecision(1) << size.m_nGroups << " groups x "
        << size.m_nItems << " items, " << accountMiB << " MiB on disk, against radicale on "
        << "127.0.0.1; median of " << size.m_nRounds << " runs where repeated\n"
        << "first sync, receiving    Vemo " << download.m_dMs << " ms, vdirsyncer "
        << theirFirst.m_dMs << " ms: " << download.m_dMs / theirFirst.m_dMs
        << " x (goal: at most 1 x); " << Requests(download) << " beside "
        << theirFirst.m_nServerRequests << "\n"
        << "first sync, sending      Vemo " << upload.m_dMs
        << " ms: " << upload.m_dMs / theirFirst.m_dMs << " x vdirsyncer's receiving; "
        << Requests(upload) << "\n"
        << "nothing changed          Vemo " << unchanged.m_dMs << " ms, vdirsyncer "
        << theirUnchanged.m_dMs << " ms: " << unchanged.m_dMs / theirUnchanged.m_dMs
        << " x (goal: at most 0.5 x); " << Requests(unchanged) << " beside "
        << theirUnchanged.m_nServerRequests << " (goal: at most " << 2 * size.m_nGroups
        << ", 2 a collection)\n"
        << "one item changed         Vemo " << oneChange.m_dMs << " ms, vdirsyncer "
        << theirOneChange.m_dMs << " ms: " << oneChange.m_dMs / theirOneChange.m_dMs << " x; "
        << Requests(oneChange) << ", " << oneChange.m_nRequests - unchanged.m_nRequests
        << " more than with nothing changed, beside " << theirOneChange.m_nServerRequests
        << " (goal: at most 4)\n"
        << "memory                   sending added " << upload.m_nPeakKiB / 1024.0
        << " MiB, receiving " << download.m_nPeakKiB / 1024.0 << " MiB (goal: at most "
        << 2 * accountMiB << " MiB, twice the account); vdirsyncer's peak "
        << theirFirst.m_nPeakKiB / 1024.0 << " MiB\n";
    if (!ok)
        out << "some sync failed: the figures above do not count\n";
    return ok ? 0 : 1;
}
