// Times saving and loading a large account against writing and reading the same bytes raw, and
// saving one changed group against writing its bytes the same atomic way. The two sides of each
// comparison take turns round by round, and what a round read is dropped before the next. The
// load and the raw read each run in a fresh process of their own, timed from within: in one
// process, what the allocator learnt from the rounds before sped one side up and slowed the
// other.
// Run: build/bench_storage [groups] [items per group] [rounds]

#include "BenchAccount.h"
#include "BenchRounds.h"
#include "base/FileIO.h"
#include "model/AccountFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using namespace BenchAccount;
using namespace BenchRounds;

namespace
{
constexpr double LoadGoal = 2.0;
constexpr double SaveOneGoal = 2.0;

const QString LoadFlag = QStringLiteral("--time-load");
const QString ReadFlag = QStringLiteral("--time-read");

QString RawPath(const QString& rawFolder, int index)
{
    return rawFolder + QStringLiteral("/%1.raw").arg(index);
}

void ReadRaw(const QString& rawFolder, QVector<QByteArray>& read)
{
    const QStringList names = QDir(rawFolder).entryList({QStringLiteral("*.raw")}, QDir::Files);
    for (const QString& name : names)
    {
        QFile file(rawFolder + u'/' + name);
        file.open(QIODevice::ReadOnly);
        read.append(file.readAll());
    }
}

// The child's side: times one load or one raw read of the folder and prints the milliseconds.
int TimeInChild(const QString& flag, const QString& folder)
{
    // What was read is let go of after the timing, on both sides.
    QVector<CVemoGroup> loaded;
    QVector<QByteArray> read;
    const double ms = TimeMs(
        [&]
        {
            if (flag == LoadFlag)
                LoadGroups(folder, loaded);
            else
                ReadRaw(folder, read);
        });
    QTextStream(stdout) << ms << Qt::endl;
    return 0;
}

double ChildMs(const QString& flag, const QString& folder)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {flag, folder});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toDouble();
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && (args[1] == LoadFlag || args[1] == ReadFlag))
        return TimeInChild(args[1], args[2]);
    const auto [groupCount, itemCount, askedRounds] =
        SizeFromArguments(args, {100, 1000, MinimumRounds});
    const int rounds = std::max(askedRounds, MinimumRounds);

    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("Bench"));
    const QString rawFolder = tmp.filePath(QStringLiteral("Raw"));
    QDir().mkpath(folder);
    QDir().mkpath(rawFolder);
    QVector<CVemoGroup> groups = MakeAccount(groupCount, itemCount);
    WriteAccount(folder, groups);

    QVector<QByteArray> bytes;
    qint64 totalBytes = 0;
    for (const QString& path : GroupFilePaths(folder))
    {
        QByteArray& read = bytes.emplace_back();
        ReadFileBytes(path, read);
        totalBytes += read.size();
    }

    const CSide save{[&]
                     {
                         CAccountFile::Write(folder);
                         for (CVemoGroup& group : groups)
                         {
                             group.SetName(group.GetName());
                             group.SaveToFile(folder);
                         }
                     }};
    const CSide rawWrite{[&]
                         {
                             for (int i = 0; i < bytes.size(); ++i)
                             {
                                 QFile file(RawPath(rawFolder, i));
                                 file.open(QIODevice::WriteOnly);
                                 file.write(bytes[i]);
                             }
                         }};
    const std::vector<CTimes> writes = Interleave(rounds, {save, rawWrite});

    const std::vector<CTimes> reads =
        InterleaveMeasured(rounds, {[&] { return ChildMs(LoadFlag, folder); },
                                    [&]
                                    {
                                        return ChildMs(ReadFlag, rawFolder);
                                    }});

    QVector<CVemoGroup> loaded;
    const CSide encode{[&]
                       {
                           for (CVemoGroup& group : groups)
                               group.SaveToBytes();
                       }};
    const CSide decode{[&]
                       {
                           for (const QByteArray& groupBytes : bytes)
                               loaded.emplace_back().LoadFromBytes(groupBytes);
                       },
                       [] {},
                       [&]
                       {
                           loaded = {};
                       }};
    const std::vector<CTimes> codes = Interleave(rounds, {encode, decode});

    // What an edit costs: a save writes the account file and the one group that changed, as
    // the account's save does.
    const QByteArray firstBytes = groups.front().SaveToBytes();
    const QString atomicPath = rawFolder + QStringLiteral("/one.grp");
    const CSide saveOne{[&]
                        {
                            CAccountFile::Write(folder);
                            groups.front().SaveToFile(folder);
                        }};
    const CSide atomicOne{[&]
                          {
                              WriteFileAtomically(atomicPath, firstBytes);
                          }};
    const std::vector<CTimes> ones = Interleave(rounds, {saveOne, atomicOne});

    QTextStream out(stdout);
    out << groupCount << " groups x " << itemCount << " items, " << totalBytes / 1024 << " KiB, "
        << rounds << " rounds taking turns\n"
        << Compared("save account ", writes[0], "raw write", writes[1]) << "\n"
        << Compared("load account ", reads[0], "raw read ", reads[1])
        << QStringLiteral(" (goal: at most %1 x)\n").arg(LoadGoal) << "in memory: encode "
        << MinMedian(codes[0]) << ", decode " << MinMedian(codes[1]) << "\n"
        << Compared("save one group", ones[0], "atomic write of its bytes", ones[1])
        << QStringLiteral(" (goal: at most %1 x)\n").arg(SaveOneGoal);
    return 0;
}
