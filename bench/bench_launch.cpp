// Times starting Vemo with an empty account until its window has shown, beside starting a
// minimal Qt Widgets program until its window has shown, the two taking turns. Each start is a
// fresh process spawned from this program in a mode of its own, so the toolkit's plugins and the
// program's icons are loaded each time, as a user's start loads them. The starts run offscreen
// and, when DISPLAY is set, on that X server too. Then compares the peak memory of starting with
// a large account to that of the empty start, per byte of the account on disk.
// Run: build/bench_launch [rounds] [groups] [items per group]
// On a virtual X server with a window manager: bench/launch-on-x.sh build/bench_launch [...]

#include "BenchAccount.h"
#include "BenchRounds.h"
#include "model/AccountFile.h"
#include "shell/MainFrame.h"
#include "shell/VemoApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>

#include <cstring>
#include <vector>

using namespace BenchAccount;
using namespace BenchRounds;

namespace
{
constexpr double GoalRatio = 1.5;
// What a large account may add to the program's peak memory, per byte of its files.
constexpr double MemoryGoal = 3.0;
constexpr double MiB = 1024.0 * 1024.0;
// The modes a start is spawned in: PROGRAM MODE PLATFORM [ACCOUNT].
constexpr char VemoMode[] = "--start-vemo";
constexpr char MinimalMode[] = "--start-minimal";

void ShowAndWait(QWidget& window)
{
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents();
    QApplication::processEvents();
}

int RunVemo(int argc, char* argv[], const QString& account)
{
    QApplication app(argc, argv);
    NameAsTheProgram();
    CVemoApp vemo;
    vemo.Start(account);
    ShowAndWait(vemo.GetMainFrame());
    return 0;
}

// The smallest program that shows what every program shows: a window with some text in it.
int RunMinimal(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Hello"), &window));
    window.resize(200, 300);
    ShowAndWait(window);
    return 0;
}

// Runs the start a mode asks for; -1 when the program was not started in one.
int StartIfAsked(int argc, char* argv[])
{
    const bool vemo = argc >= 4 && std::strcmp(argv[1], VemoMode) == 0;
    const bool minimal = argc >= 3 && std::strcmp(argv[1], MinimalMode) == 0;
    if (!vemo && !minimal)
        return -1;
    qputenv("QT_QPA_PLATFORM", argv[2]);
    return vemo ? RunVemo(argc, argv, QString::fromLocal8Bit(argv[3])) : RunMinimal(argc, argv);
}

QStringList StartVemo(const QString& platform, const QString& account)
{
    return {QCoreApplication::applicationFilePath(), QString::fromLatin1(VemoMode), platform,
            account};
}

QStringList StartMinimal(const QString& platform)
{
    return {QCoreApplication::applicationFilePath(), QString::fromLatin1(MinimalMode), platform};
}

QString MakeAccountFolder(const QTemporaryDir& home, const QString& name, int groupCount,
                          int itemCount)
{
    QVector<CVemoGroup> groups = MakeAccount(groupCount, itemCount);
    return WriteAccount(home.filePath(QStringLiteral("vemo/") + name), groups);
}

bool AllStarted(const std::vector<std::vector<CChildRun>>& runs)
{
    for (const std::vector<CChildRun>& command : runs)
        for (const CChildRun& run : command)
            if (run.m_nExitCode != 0)
                return false;
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    if (const int measured = MeasureIfAsked(argc, argv); measured >= 0)
        return measured;
    if (const int started = StartIfAsked(argc, argv); started >= 0)
        return started;
    QTemporaryDir home;
    UseScratchHome(home);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = args.value(1, QStringLiteral("9")).toInt();
    const int groupCount = args.value(2, QStringLiteral("100")).toInt();
    const int itemCount = args.value(3, QStringLiteral("1000")).toInt();
    const QString account = MakeAccountFolder(home, QStringLiteral("Empty"), 0, 0);
    // This program's memory counts in no start: each is measured from a small process of its own.
    const QString large = MakeAccountFolder(home, QStringLiteral("Large"), groupCount, itemCount);

    QStringList platforms{QStringLiteral("offscreen")};
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        platforms.append(QStringLiteral("xcb"));
    std::vector<QStringList> commands;
    for (const QString& platform : platforms)
    {
        commands.push_back(StartVemo(platform, account));
        commands.push_back(StartMinimal(platform));
    }
    const std::vector<std::vector<CChildRun>> runs = InterleaveChildren(rounds, commands);
    const CChildRun emptyStart = SpawnMeasured(StartVemo(platforms[0], account));
    const CChildRun largeStart = SpawnMeasured(StartVemo(platforms[0], large));
    const qint64 largeBytes = FolderBytes(large);
    const double emptyPeak = emptyStart.m_nPeakKiB * 1024.0;
    const double largePeak = largeStart.m_nPeakKiB * 1024.0;

    QTextStream out(stdout);
    out << Qt::fixed << qSetRealNumberPrecision(2) << rounds
        << " starts of each, taking turns, each a fresh process\n";
    for (qsizetype p = 0; p < platforms.size(); ++p)
    {
        const CTimes vemo = TimesOf(runs[size_t(2 * p)]);
        const CTimes minimal = TimesOf(runs[size_t(2 * p + 1)]);
        out << platforms[p] << ":\n"
            << "  Vemo with an empty account    " << MinMedian(vemo) << "\n"
            << "  a minimal window with a label " << MinMedian(minimal) << "\n"
            << "  ratio " << Ratio(vemo, minimal) << " (goal: at most " << GoalRatio << " x)\n";
    }
    if (platforms.size() == 1)
        out << "no DISPLAY: no starts on an X server (bench/launch-on-x.sh runs them on one)\n";
    out << "peak memory offscreen: empty account " << emptyPeak / MiB << " MiB, " << groupCount
        << " x " << itemCount << " items (" << largeBytes / MiB << " MiB on disk) "
        << largePeak / MiB << " MiB: " << (largePeak - emptyPeak) / double(largeBytes)
        << " bytes per byte on disk (goal: at most " << MemoryGoal << ")\n";
    const bool ok = AllStarted(runs) && emptyStart.m_nExitCode == 0 && largeStart.m_nExitCode == 0;
    if (!ok)
        out << "some start failed: the figures above do not count\n";
    return ok ? 0 : 1;
}
