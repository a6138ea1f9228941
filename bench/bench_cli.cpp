// Times vemo-cli's commands on a large account, every run a fresh process, beside cat of the same
// files, and measures each command's peak memory beside the account's size on disk.
// Run: build-rel/bench_cli [groups] [items per group] [rounds] [vemo-cli to measure]

#include "BenchAccount.h"
#include "BenchRounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

using namespace BenchAccount;
using namespace BenchRounds;

namespace
{
// Goals appear only in the printed report and decide nothing: a fixed cap for each export's peak,
// the iCalendar export's time as a multiple of the JSON export's, and an import's peak as a
// multiple of the account on disk.
constexpr double ExportPeakGoalMiB = 64;
constexpr double IcalTimeGoal = 3;
constexpr double ImportPeakGoal = 2;
// Groups times items at or above this selects the shorter round floor; 100 x 1000 = 100,000 stays
// below it.
constexpr qint64 LargeAccountItems = 1000000;
// A run at a million items takes minutes, so three rounds are enough there.
constexpr int LargeAccountRounds = 3;

// The account is written a group at a time, so the benchmark never holds it whole.
qint64 WriteLargeAccount(const QString& folder, int groupCount, int itemCount)
{
    QDir().mkpath(folder);
    CAccountFile::Write(folder);
    for (int g = 0; g < groupCount; ++g)
    {
        // MakeAccount names its single group "Group 0", so each group is renamed before saving,
        // and only one group's items are in memory at a time.
        QVector<CVemoGroup> one = MakeAccount(1, itemCount);
        one[0].SetName(QStringLiteral("Group %1").arg(g));
        one[0].SaveToFile(folder);
    }
    // Counts every file in the folder, the account file with the group files.
    qint64 bytes = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        bytes += file.size();
    return bytes;
}

double MiB(double bytes)
{
    return bytes / 1048576.0;
}

QString PeakText(const std::vector<CChildRun>& runs)
{
    return QStringLiteral("%1 MiB").arg(PeakKiBOf(runs) / 1024.0, 0, 'f', 1);
}

QString Line(const QString& name, const std::vector<CChildRun>& runs)
{
    // Names are padded to 22 columns so the figures line up.
    return QStringLiteral("%1 %2, peak %3")
        .arg(name.leftJustified(22), MinMedian(TimesOf(runs)), PeakText(runs));
}

bool AllSucceeded(const std::vector<CChildRun>& runs)
{
    // A run that SpawnMeasured could not read keeps the default exit code of -1, so it fails too.
    return std::all_of(runs.begin(), runs.end(),
                       [](const CChildRun& run) { return run.m_nExitCode == 0; });
}
} // namespace

int main(int argc, char* argv[])
{
    // Must come before QCoreApplication: the measuring process is this same program started again
    // with the measure flag.
    if (const int measured = MeasureIfAsked(argc, argv); measured >= 0)
        return measured;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const CBenchSize size = SizeFromArguments(args, {100, 1000, MinimumRounds});
    const bool large = qint64(size.m_nGroups) * size.m_nItems >= LargeAccountItems;
    // The round count is raised to a floor, never lowered: "100 1000 2" gives 7 rounds, and one
    // million items or more give at least 3.
    const int rounds = std::max(size.m_nRounds, large ? LargeAccountRounds : MinimumRounds);
    const QString cli = args.value(4, QStringLiteral(VEMO_CLI_PATH));

    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("Bench"));
    const qint64 accountBytes = WriteLargeAccount(folder, size.m_nGroups, size.m_nItems);
    // cat reads every file in the folder, the account file included, as the reference for raw
    // reading.
    QStringList cat{QStringLiteral("cat")};
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        cat.append(file.filePath());
    const QString json = tmp.filePath(QStringLiteral("export.json"));
    const QString ical = tmp.filePath(QStringLiteral("export.ics"));
    // These untimed exports write the files that the imports read and whose sizes the header
    // prints; the measuring process points the child's standard output at the file.
    SpawnMeasured({cli, QStringLiteral("export"), folder}, QStringLiteral("/dev/null"), json);
    SpawnMeasured(
        {cli, QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("ical"), folder},
        QStringLiteral("/dev/null"), ical);

    QTextStream out(stdout);
    out << Qt::fixed << qSetRealNumberPrecision(2) << size.m_nGroups << " groups x "
        << size.m_nItems << " items, " << MiB(accountBytes) << " MiB on disk (JSON "
        << MiB(QFileInfo(json).size()) << " MiB, iCalendar " << MiB(QFileInfo(ical).size())
        << " MiB), " << rounds << " interleaved rounds, each run a fresh process; " << cli << "\n"
        << LoadText() << " at the start\n"
        << Qt::flush;

    const std::vector<QStringList> reads{
        cat,
        {cli, QStringLiteral("export"), folder},
        {cli, QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("ical"), folder},
        {cli, QStringLiteral("list"), folder},
        {cli, QStringLiteral("--help")},
    };
    // The order of reads fixes the indexes below: 0 cat, 1 JSON export, 2 iCalendar export, 3
    // list, 4 help.
    const auto readRuns = InterleaveChildren(rounds, reads);
    const auto& catRuns = readRuns[0];
    const auto& jsonRuns = readRuns[1];
    const auto& icalRuns = readRuns[2];
    // JSON export and list are compared with cat, the iCalendar export with the JSON export.
    out << Line(QStringLiteral("cat of the files"), catRuns) << " (reference)\n"
        << Line(QStringLiteral("export (JSON)"), jsonRuns) << "; "
        << Ratio(TimesOf(jsonRuns), TimesOf(catRuns)) << " cat (goal: at most 25 x)\n"
        << Line(QStringLiteral("export --format=ical"), icalRuns) << "; "
        << Ratio(TimesOf(icalRuns), TimesOf(jsonRuns)) << " the JSON export (goal: at most "
        << IcalTimeGoal << " x)\n"
        << Line(QStringLiteral("list"), readRuns[3]) << "; "
        << Ratio(TimesOf(readRuns[3]), TimesOf(catRuns)) << " cat (goal: at most 8 x)\n"
        << Line(QStringLiteral("--help (empty run)"), readRuns[4]) << "\n"
        << "export peaks: JSON " << PeakText(jsonRuns) << ", iCalendar " << PeakText(icalRuns)
        << " (goal: each at most " << ExportPeakGoalMiB << " MiB)\n"
        << Qt::flush;

    // Each import makes the same folder, gone again before the next run.
    const QString imported = tmp.filePath(QStringLiteral("Imported/Bench"));
    const std::vector<QStringList> imports{
        {cli, QStringLiteral("import"), json, imported},
        {cli, QStringLiteral("import"), QStringLiteral("--format"), QStringLiteral("ical"), ical,
         imported},
    };
    const auto importRuns = InterleaveChildren(
        rounds, imports, [&tmp](size_t) { QDir(tmp.filePath("Imported")).removeRecursively(); });
    // A 40 MiB account with a goal of 2 gives 80 MiB.
    const double goalMiB = ImportPeakGoal * MiB(accountBytes);
    const char* const names[] = {"import (JSON)", "import --format=ical"};
    for (size_t i = 0; i < imports.size(); ++i)
    {
        // The peak in KiB over 1024 gives MiB, and dividing by the account's MiB gives the
        // multiple that the goal is measured in.
        out << Line(QString::fromLatin1(names[i]), importRuns[i]) << " = "
            << PeakKiBOf(importRuns[i]) / 1024.0 / MiB(accountBytes)
            << " x the account on disk (goal: at most " << ImportPeakGoal << " x, " << goalMiB
            << " MiB)" << (AllSucceeded(importRuns[i]) ? "" : "; REFUSED, exit code not 0") << "\n";
    }
    out << LoadText() << " at the end\n";
    return 0;
}
