// Times what one change costs the tree of the real window (offscreen) in a large account beside a
// small one: each change made through the account as the commands make it, until the tree has
// laid out and painted it. The program holds one account at a time, so each size runs in a worker
// process of its own, started once; the two take turns round by round.
// Run: build-rel/bench_tree [groups] [items per group] [rounds]
//      (the reference is always 10 groups of 1,000 items)

#include "BenchAccount.h"
#include "BenchPrompts.h"
#include "BenchRounds.h"
#include "base/ProgramFolder.h"
#include "model/VemoAccount.h"
#include "shell/MainFrame.h"
#include "shell/VemoApp.h"
#include "views/GroupView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <array>
#include <memory>

using namespace BenchAccount;
using namespace BenchRounds;

namespace
{
const char WorkerFlag[] = "--tree-worker";
constexpr int ReferenceGroups = 10;
constexpr int ReferenceItems = 1000;
constexpr double AddGoalMs = 2.0;
constexpr double AddGoalRatio = 1.5;
constexpr double RemoveGroupGoalMs = 10.0;
// A change that paints nothing would otherwise keep a round waiting for ever.
constexpr int PaintWaitLimitMs = 5000;
// The item completed and retitled, one the tree shows.
constexpr int KeptRow = 5;

constexpr int ChangeCount = 6;

// What each round changes, in the order it changes them.
const std::array<const char*, ChangeCount> ChangeNames = {
    "add one item to a 1,000-item group",
    "complete or reopen one item",
    "change one item's title",
    "remove one item",
    "remove a 1,000-item group",
    "undo that removal",
};

// Counts the paints of the tree's rows.
class CPaintCounter : public QObject
{
public:
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_nPaints += event->type() == QEvent::Paint;
        return false;
    }
};

// One account of the given size in the real window, changing the first group, which the tree
// shows at the top, so every change is laid out and painted.
class CWorker
{
public:
    CWorker(int groupCount, int itemCount)
    {
        {
            QVector<CVemoGroup> groups = MakeAccount(groupCount, itemCount);
            WriteAccount(m_strFolder, groups);
        }
        m_vemo->Start(m_strFolder);
        CMainFrame& frame = m_vemo->GetMainFrame();
        frame.resize(800, 600);
        m_pTree = frame.findChild<CGroupView*>(QStringLiteral("groupTree"));
        m_pTree->viewport()->installEventFilter(&m_paints);
        QApplication::processEvents();
        m_strGroup = CGroupTreeModel::Label(m_pTree->model()->index(0, 0));
    }

    // The time of each change, in milliseconds, in the order of ChangeNames.
    std::array<double, ChangeCount> Round()
    {
        // Undoing the removal leaves the tree where the removal had scrolled it, and sorts the
        // retitled item to another place.
        m_pTree->scrollToTop();
        QApplication::processEvents();
        const QModelIndex keptNode =
            m_pTree->model()->index(KeptRow, 0, m_pTree->model()->index(0, 0));
        const quint32 kept = CGroupTreeModel::Key(keptNode);
        const bool completed = keptNode.data(Qt::CheckStateRole).toInt() != Qt::Checked;
        CVemoAccount& account = *g_pAccount;
        CVemoItem item(Qt::Uninitialized);
        item.m_strTitle = QStringLiteral("Item added by the benchmark");
        quint32 added = 0;
        m_bTitleFirst = !m_bTitleFirst;
        const QString title =
            m_bTitleFirst ? QStringLiteral("A first title") : QStringLiteral("Z last title");
        return {Painted([&] { added = account.AddItemToGroup(m_strGroup, item); }),
                Painted([&] { account.SetCompleted(m_strGroup, kept, completed, true); }),
                Painted([&] { account.SetItemTitle(m_strGroup, kept, title); }),
                Painted([&] { account.RemoveItem(m_strGroup, added); }),
                Painted([&] { account.RemoveGroup(m_strGroup); }),
                Painted([&] { account.Undo(); })};
    }

private:
    double Painted(const std::function<void()>& change)
    {
        return TimeMs(
            [&]
            {
                const int before = m_paints.m_nPaints;
                change();
                QElapsedTimer waited;
                waited.start();
                while (m_paints.m_nPaints == before && waited.elapsed() < PaintWaitLimitMs)
                    QApplication::processEvents();
            });
    }

    const QString m_strFolder = GetProgramFolder() + QStringLiteral("Bench");
    CBenchPrompts m_prompts;
    std::unique_ptr<CVemoApp> m_vemo = std::make_unique<CVemoApp>(&m_prompts);
    CGroupView* m_pTree = nullptr;
    CPaintCounter m_paints;
    QString m_strGroup;
    bool m_bTitleFirst = false;
};

// Answers each line on standard input with a round's times, until the input ends.
int RunWorker(int groupCount, int itemCount)
{
    CWorker worker(groupCount, itemCount);
    QTextStream out(stdout);
    out << "ready" << Qt::endl;
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    while (!input.readLine().isEmpty())
    {
        for (double ms : worker.Round())
            out << ms << ' ';
        out << Qt::endl;
    }
    return 0;
}

// A worker process and the times of its rounds, by change.
struct CWorkerSide
{
    std::unique_ptr<QProcess> m_process = std::make_unique<QProcess>();
    std::array<CTimes, ChangeCount> m_times;

    void Start(int groupCount, int itemCount)
    {
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(QCoreApplication::applicationFilePath(),
                         {WorkerFlag, QString::number(groupCount), QString::number(itemCount)});
        ReadLine();
    }

    void Round()
    {
        m_process->write("round\n");
        const QStringList fields = ReadLine().split(' ', Qt::SkipEmptyParts);
        for (int change = 0; change < ChangeCount && change < fields.size(); ++change)
            m_times[size_t(change)].m_ms.push_back(fields[change].toDouble());
    }

    QString ReadLine()
    {
        while (!m_process->canReadLine())
        {
            if (!m_process->waitForReadyRead(-1))
                return {};
        }
        return QString::fromLatin1(m_process->readLine()).trimmed();
    }

    ~CWorkerSide()
    {
        m_process->closeWriteChannel();
        m_process->waitForFinished(-1);
    }
};

QString Count(int count)
{
    return QLocale(QLocale::English).toString(count);
}
} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    UseScratchHome(home);
    QApplication app(argc, argv);
    NameAsTheProgram();
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String(WorkerFlag))
        return RunWorker(args.value(2).toInt(), args.value(3).toInt());
    const auto [groupCount, itemCount, rounds] = SizeFromArguments(args, {1000, 1000, 7});

    std::array<CWorkerSide, 2> sides;
    sides[0].Start(groupCount, itemCount);
    sides[1].Start(ReferenceGroups, ReferenceItems);
    Interleave(std::max(rounds, MinimumRounds), {{[&]
                                                  {
                                                      sides[0].Round();
                                                  }},
                                                 {[&]
                                                  {
                                                      sides[1].Round();
                                                  }}});

    QTextStream out(stdout);
    const QString ours = Count(groupCount * itemCount);
    const QString reference = Count(ReferenceGroups * ReferenceItems);
    out << "Each change until the tree has painted it, " << ours << " items (" << groupCount
        << " x " << itemCount << ") beside " << reference << ", " << sides[0].m_times[0].m_ms.size()
        << " rounds\n";
    for (int change = 0; change < ChangeCount; ++change)
    {
        const CTimes& big = sides[0].m_times[size_t(change)];
        const CTimes& small = sides[1].m_times[size_t(change)];
        out << ChangeNames[size_t(change)] << "\n  " << ours << ": " << MinMedian(big) << "; "
            << reference << ": " << MinMedian(small) << "; " << Ratio(big, small) << "\n";
    }
    out << "goals: add at most " << AddGoalMs << " ms and within " << AddGoalRatio
        << " x of the add at " << reference << "; remove a 1,000-item group at most "
        << RemoveGroupGoalMs << " ms\n";
    return 0;
}
