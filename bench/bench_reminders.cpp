// Times opening a large account whose reminders all lie ahead, and one minute tick with nothing
// due, each beside the same account with no reminder enabled, the two taking turns round by round.
// Run: build/bench_reminders [groups] [items per group] [rounds] [reminder counts...]

#include "BenchAccount.h"
#include "BenchGroupTree.h"
#include "BenchRounds.h"
#include "base/Clock.h"
#include "model/AccountFakes.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace BenchAccount;
using namespace BenchRounds;

namespace
{
constexpr qint32 Day = 86400;
constexpr qint32 Minute = 60;
// A prime, so the reminders' times come in no particular order.
constexpr qint64 TimeScatter = 7919;
// A tick with nothing due takes well under a microsecond: a batch is timed, and divided.
constexpr int TickBatch = 1000;

using CBenchFixture = CAccountFixtureWith<CBenchGroupTree>;

// Every step-th item reminds, on a minute of the coming weeks; returns how many do.
qint64 EnableReminders(QVector<CVemoGroup>& groups, qint64 step)
{
    const qint32 firstDay = GetClock().Now() + Day;
    const qint64 total = qint64(groups.size()) * groups.value(0).GetItems().size();
    qint64 index = 0;
    qint64 enabled = 0;
    for (CVemoGroup& group : groups)
    {
        for (CVemoItem item : group.GetItems())
        {
            item.m_reminder.m_bEnabled = step > 0 && index % step == 0;
            item.m_reminder.m_timeDoBy = qint32(firstDay + index * TimeScatter % total * Minute);
            group.SetItem(item.m_dwKey, item);
            enabled += item.m_reminder.m_bEnabled;
            ++index;
        }
    }
    return enabled;
}

// One round of a side: a document of its own opens the account, then ticks a batch of minutes
// with nothing due; the document, and the account with it, goes before the next round. Returns
// the opening's time and adds a tick's time to the ticks.
std::function<double()> OpenAndTick(const QString& folder, CTimes& ticks)
{
    return [folder, &ticks]
    {
        CBenchFixture fixture;
        const double openMs = TimeMs([&] { fixture.m_account.OpenAccount(folder); });
        CReminderManager& scheduler = fixture.m_account.GetReminderScheduler();
        const double batchMs = TimeMs(
            [&]
            {
                for (int tick = 0; tick < TickBatch; ++tick)
                    scheduler.OnTick();
            });
        ticks.m_ms.push_back(batchMs / TickBatch);
        return openMs;
    };
}

// A tick takes microseconds, which the shared millisecond figures would round away.
QString MinMedianUs(const CTimes& times)
{
    return QStringLiteral("min %1 / median %2 us")
        .arg(times.Min() * 1000, 0, 'f', 3)
        .arg(times.Median() * 1000, 0, 'f', 3);
}
} // namespace

int main(int argc, char* argv[])
{
    // Opening by path reads no setting; should it ever write one, it lands here, not in the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto [groupCount, itemCount, rounds] =
        SizeFromArguments(args, {100, 1000, MinimumRounds});
    QStringList counts = args.mid(4);
    if (counts.isEmpty())
        counts = {QStringLiteral("1000"), QStringLiteral("10000"), QStringLiteral("100000")};

    const qint64 total = qint64(groupCount) * itemCount;
    QVector<CVemoGroup> groups = MakeAccount(groupCount, itemCount);
    EnableReminders(groups, 0);
    const QString none = WriteAccount(home.filePath(QStringLiteral("None")), groups);

    QTextStream out(stdout);
    out << groupCount << " groups x " << itemCount << " items, reminders all ahead, " << rounds
        << " rounds with the two accounts taking turns, each opened afresh into a tree that only "
        << "hashes its nodes\n";
    for (const QString& count : counts)
    {
        const qint64 step = total / std::clamp(count.toLongLong(), qint64(1), total);
        const qint64 enabled = EnableReminders(groups, step);
        const QString folder = WriteAccount(home.filePath(count), groups);
        CTimes ticks;
        CTimes noneTicks;
        const std::vector<CTimes> opens =
            InterleaveMeasured(rounds, {OpenAndTick(folder, ticks), OpenAndTick(none, noneTicks)});
        out << enabled << " reminders\n"
            << "  open  " << MinMedian(opens[0]) << ", none " << MinMedian(opens[1]) << ": "
            << Ratio(opens[0], opens[1]) << "\n"
            << "  tick  " << MinMedianUs(ticks) << ", none " << MinMedianUs(noneTicks) << "\n";
        out.flush();
        QDir(folder).removeRecursively();
    }
    out << "goals at 100000 reminders: open at most 1.20 x none, tick under 1000 us\n";
    return 0;
}
