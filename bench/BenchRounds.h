#pragma once

// Rounds that take turns, so every side of a ratio sees the same machine, and child processes
// measured from a fresh start.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace BenchRounds
{
inline constexpr int MinimumRounds = 7;

// One side's times over the rounds, in milliseconds.
struct CTimes
{
    std::vector<double> m_ms;

    double Min() const { return *std::min_element(m_ms.begin(), m_ms.end()); }
    double Median() const
    {
        std::vector<double> sorted = m_ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

inline double TimeMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Runs every side once per round, the first side moving on by one each round, so no side always
// runs first on a cold cache or last on a warm one. A side's setup and cleanup belong outside the
// timed work: pass them as `prepare` and `finish`, which run untimed around each side.
struct CSide
{
    std::function<void()> m_work;
    std::function<void()> m_prepare = [] {
    };
    std::function<void()> m_finish = [] {
    };
};

// Takes turns as Interleave does, where each side times itself and returns its milliseconds: a
// child process's own time, or the part of a side's work that is the figure.
inline std::vector<CTimes> InterleaveMeasured(int rounds,
                                              const std::vector<std::function<double()>>& sides)
{
    std::vector<CTimes> times(sides.size());
    for (int r = 0; r < std::max(rounds, 1); ++r)
        for (size_t i = 0; i < sides.size(); ++i)
        {
            const size_t s = (i + size_t(r)) % sides.size();
            times[s].m_ms.push_back(sides[s]());
        }
    return times;
}

inline std::vector<CTimes> Interleave(int rounds, const std::vector<CSide>& sides)
{
    std::vector<std::function<double()>> measured;
    for (const CSide& side : sides)
        measured.push_back(
            [&side]
            {
                side.m_prepare();
                const double ms = TimeMs(side.m_work);
                side.m_finish();
                return ms;
            });
    return InterleaveMeasured(rounds, measured);
}

// "min 1.2 / median 1.4 ms"
// The machine is shared: the figures are read beside its load.
inline QString LoadText()
{
    double load[3] = {};
    getloadavg(load, 3);
    return QStringLiteral("load average %1, %2, %3").arg(load[0]).arg(load[1]).arg(load[2]);
}

inline QString MinMedian(const CTimes& times)
{
    return QStringLiteral("min %1 / median %2 ms")
        .arg(times.Min(), 0, 'f', 2)
        .arg(times.Median(), 0, 'f', 2);
}

// "1.23 x at the min, 1.31 x at the median"
inline QString Ratio(const CTimes& ours, const CTimes& reference)
{
    return QStringLiteral("%1 x at the min, %2 x at the median")
        .arg(ours.Min() / reference.Min(), 0, 'f', 2)
        .arg(ours.Median() / reference.Median(), 0, 'f', 2);
}

// "load  min 90.00 / median 95.00 ms, raw read  min 45.00 / median 50.00 ms: 2.00 x at the min,
// 1.90 x at the median"
inline QString Compared(const QString& ours, const CTimes& ourTimes, const QString& reference,
                        const CTimes& referenceTimes)
{
    return QStringLiteral("%1 %2, %3 %4: %5")
        .arg(ours, MinMedian(ourTimes), reference, MinMedian(referenceTimes),
             Ratio(ourTimes, referenceTimes));
}

struct CChildRun
{
    double m_dMs = 0;
    long m_nPeakKiB = 0;
    int m_nExitCode = -1;
};

inline constexpr char MeasureFlag[] = "--bench-measure";

// The measuring end of SpawnMeasured, run by the benchmark's own program started afresh:
//     PROGRAM --bench-measure STDIN STDOUT COMMAND [ARG...]
// Linux hands a process the peak of the memory it replaced at exec, so a child spawned straight
// from a benchmark holding a large account would count that account. This small process spawns
// the command instead, and prints "ms peak-KiB exit-code". The peak is then at least this small
// process's own (a few MiB: compare with a run of `true`), never the benchmark's. Call it first
// thing in main(); it returns -1 when the program was not started to measure.
inline int MeasureIfAsked(int argc, char* argv[])
{
    if (argc < 5 || std::strcmp(argv[1], MeasureFlag) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, argv[2], O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, argv[3], O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[4], &actions, nullptr, argv + 4, environ) != 0)
        return 127;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::printf("%f %ld %d\n", timer.nsecsElapsed() / 1e6, usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}

// Runs the command as a fresh process and returns its time, its own peak memory and its exit
// code. The benchmark's main() must call MeasureIfAsked first.
inline CChildRun SpawnMeasured(const QStringList& command, const QString& input = "/dev/null",
                               const QString& output = "/dev/null")
{
    QProcess measurer;
    measurer.start(QCoreApplication::applicationFilePath(),
                   QStringList{MeasureFlag, input, output} + command);
    measurer.waitForFinished(-1);
    const QStringList fields = QString::fromLatin1(measurer.readAllStandardOutput()).split(' ');
    if (fields.size() != 3)
        return {};
    return {fields[0].toDouble(), fields[1].toLong(), fields[2].trimmed().toInt()};
}

// Takes turns between the commands, each run a fresh process, and returns each command's runs.
// afterEach, given the command's index, undoes what a run left behind (an imported folder, say)
// before the next one, untimed.
inline std::vector<std::vector<CChildRun>>
InterleaveChildren(int rounds, const std::vector<QStringList>& commands,
                   const std::function<void(size_t)>& afterEach = {})
{
    std::vector<std::vector<CChildRun>> runs(commands.size());
    for (int r = 0; r < std::max(rounds, 1); ++r)
        for (size_t i = 0; i < commands.size(); ++i)
        {
            const size_t c = (i + size_t(r)) % commands.size();
            runs[c].push_back(SpawnMeasured(commands[c]));
            if (afterEach)
                afterEach(c);
        }
    return runs;
}

inline CTimes TimesOf(const std::vector<CChildRun>& runs)
{
    CTimes times;
    for (const CChildRun& run : runs)
        times.m_ms.push_back(run.m_dMs);
    return times;
}

inline long PeakKiBOf(const std::vector<CChildRun>& runs)
{
    long peak = 0;
    for (const CChildRun& run : runs)
        peak = std::max(peak, run.m_nPeakKiB);
    return peak;
}
} // namespace BenchRounds
