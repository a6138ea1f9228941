// Times what a user waits for with a large account: starting Vemo until the window shows the
// tree, beside loading the same account without windows; starting with the tree sorted by Do By,
// and with sticky notes shown (and until the last note is up), beside the start in title order
// without notes; all of these take turns round by round. Then, on an account just started, adding
// an item to a full group, sorting the tree by Do By with a click on its header, and closing
// (notes stored, account saved).
// Run: build/bench_startup [groups] [items per group] [rounds] [notes]

#include "BenchAccount.h"
#include "BenchPrompts.h"
#include "BenchRounds.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/CommandIds.h"
#include "model/VemoItem.h"
#include "shell/CommandActions.h"
#include "shell/MainFrame.h"
#include "shell/VemoApp.h"
#include "views/GroupView.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>

using namespace BenchAccount;
using namespace BenchRounds;

namespace
{
// Confirms every question and names every new item, as a user clicking OK would.
class CNamingPrompts : public CBenchPrompts
{
public:
    bool EditItem(const QString&, CVemoItem& item) override
    {
        item.m_strTitle = QStringLiteral("Added while timing");
        return true;
    }
};

// The size the program gives a new note.
constexpr int NoteSide = 200;
constexpr int NoteColumns = 20;
// The window with its tree may take twice as long to come up as loading the account alone, and
// no more than 0.7 s with a million items.
constexpr double TreeRatioGoal = 2.0;
constexpr double TreeGoalMs = 700;
constexpr int TreeGoalItems = 1000000;
// Sorted by Do By, the tree may take a quarter longer to come up than in title order, and sorting
// it on a click no longer than the whole start in title order.
constexpr double SortedStartGoal = 1.25;
constexpr double ResortGoal = 1.0;
// A start with the notes may take twice as long as one without them, no more.
constexpr double NoteRatioGoal = 2.0;

// Where the index-th note sits: a grid of overlapping notes spread over the screen, so that no two
// share a rectangle and none is moved back to the screen's corner as it opens.
CRect32 NotePlace(int index, int noteCount)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int rows = (noteCount + NoteColumns - 1) / NoteColumns;
    const int stepX = qMax(1, (screen.width() - NoteSide) / NoteColumns);
    const int stepY = qMax(1, (screen.height() - NoteSide) / qMax(1, rows));
    const int left = screen.left() + index % NoteColumns * stepX;
    const int top = screen.top() + index / NoteColumns * stepY;
    return {left, top, left + NoteSide, top + NoteSide};
}

// Do Bys in an order unrelated to the titles', a tenth of the items without one, so that sorting
// by Do By moves nearly every row.
void SpreadDoBys(QVector<CVemoGroup>& groups)
{
    constexpr qint32 FirstDoBy = 1796817600;
    constexpr quint32 Spread = 100003;
    constexpr qint32 Step = 600;
    for (CVemoGroup& group : groups)
    {
        for (CVemoItem item : group.GetItems())
        {
            const quint32 key = item.m_dwKey;
            item.m_reminder.m_timeDoBy =
                key % 10 == 0 ? 0 : FirstDoBy + qint32(key * 7919u % Spread) * Step;
            group.SetItem(key, item);
        }
    }
}

// Shows a note for items spread evenly over the whole account.
void ShowNotes(QVector<CVemoGroup>& groups, int noteCount)
{
    const qint64 total = qint64(groups.size()) * groups.value(0).GetItems().size();
    const qint64 step = qMax<qint64>(1, total / qMax(1, noteCount));
    qint64 index = 0;
    int shown = 0;
    for (CVemoGroup& group : groups)
    {
        for (CVemoItem item : group.GetItems())
        {
            if (index++ % step != 0 || shown == noteCount)
                continue;
            item.m_bHasSticky = 1;
            item.m_rectSticky = NotePlace(shown++, noteCount);
            group.SetItem(item.m_dwKey, item);
        }
    }
}

// The notes that are up, or with up false, those still waiting to come up.
int CountNotes(bool up)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.begin(), windows.end(),
                             [up](const QWidget* window) {
                                 return window->objectName() == "stickyWnd" &&
                                        window->isVisible() == up;
                             }));
}

std::unique_ptr<CVemoApp> Start(IUserPrompts& prompts, const QString& folder)
{
    auto vemo = std::make_unique<CVemoApp>(&prompts);
    vemo->Start(folder);
    QApplication::processEvents();
    return vemo;
}

void Close(std::unique_ptr<CVemoApp>& vemo)
{
    vemo->GetMainFrame().close();
    vemo.reset();
}

void SortTree(quint32 column)
{
    GetSettings().SetTreeSort(column, false);
}
} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    UseScratchHome(home);
    QApplication app(argc, argv);
    NameAsTheProgram();
    const QStringList args = app.arguments();
    const auto [groupCount, itemCount, askedRounds] =
        SizeFromArguments(args, {100, 1000, MinimumRounds});
    const int rounds = std::max(askedRounds, MinimumRounds);
    const int noteCount = args.value(4, QStringLiteral("200")).toInt();

    QString folder, notesFolder;
    {
        QVector<CVemoGroup> groups = MakeAccount(groupCount, itemCount);
        SpreadDoBys(groups);
        folder = WriteAccount(GetProgramFolder() + QStringLiteral("Bench"), groups);
        ShowNotes(groups, noteCount);
        notesFolder = WriteAccount(GetProgramFolder() + QStringLiteral("Bench Notes"), groups);
    }

    CNamingPrompts prompts;
    std::unique_ptr<CVemoApp> vemo;
    // What the start is measured against: every group of the account read into memory, kept as
    // the program keeps it, without windows.
    QVector<CVemoGroup> loaded;
    const CSide coreLoad{[&] { LoadGroups(folder, loaded); }, [] {},
                         [&]
                         {
                             loaded = {};
                         }};
    const CSide start{[&] { vemo = Start(prompts, folder); }, [] {},
                      [&]
                      {
                          Close(vemo);
                      }};
    const CSide sortedStart{[&] { vemo = Start(prompts, folder); },
                            [] { SortTree(CGroupTreeModel::DoByColumn); },
                            [&]
                            {
                                Close(vemo);
                                SortTree(CGroupTreeModel::TitleColumn);
                            }};
    QElapsedTimer notesTimer;
    CTimes notesUpTimes;
    int notesUpCount = 0;
    const CSide notesStart{[&] { vemo = Start(prompts, notesFolder); }, [&] { notesTimer.start(); },
                           [&]
                           {
                               while (CountNotes(false) > 0)
                                   QApplication::processEvents();
                               notesUpTimes.m_ms.push_back(notesTimer.nsecsElapsed() / 1e6);
                               notesUpCount = CountNotes(true);
                               Close(vemo);
                           }};
    const std::vector<CTimes> starts =
        Interleave(rounds, {coreLoad, start, sortedStart, notesStart});

    CTimes addTimes, resortTimes, closeTimes;
    for (int r = 0; r < rounds; ++r)
    {
        vemo = Start(prompts, folder);
        CGroupView* tree = vemo->GetMainFrame().GetView();
        tree->setCurrentIndex(tree->model()->index(0, 0));
        addTimes.m_ms.push_back(TimeMs(
            [&]
            {
                vemo->GetActions().Execute(ID_ITEM_ADD);
                QApplication::processEvents();
            }));
        resortTimes.m_ms.push_back(TimeMs(
            [&]
            {
                tree->header()->setSortIndicator(CGroupTreeModel::DoByColumn, Qt::AscendingOrder);
                QApplication::processEvents();
            }));
        closeTimes.m_ms.push_back(TimeMs([&] { Close(vemo); }));
        SortTree(CGroupTreeModel::TitleColumn);
    }

    const CTimes& titleStart = starts[1];
    QTextStream out(stdout);
    out << groupCount << " groups x " << itemCount << " items, " << rounds
        << " rounds taking turns\n"
        << Compared("start until the tree shows", titleStart, "core load", starts[0])
        << QStringLiteral(" (goal: at most %1 x, and %2 ms at %3 items)\n")
               .arg(TreeRatioGoal)
               .arg(TreeGoalMs)
               .arg(TreeGoalItems)
        << Compared("start sorted by Do By", starts[2], "start in title order", titleStart)
        << QStringLiteral(" (goal: at most %1 x)\n").arg(SortedStartGoal)
        << Compared("start with " + QString::number(noteCount) + " notes shown", starts[3],
                    "start without", titleStart)
        << QStringLiteral(" (goal: at most %1 x)\n").arg(NoteRatioGoal) << "until all "
        << notesUpCount << " notes are up " << MinMedian(notesUpTimes) << "\n"
        << "on a started account:\n"
        << Compared("sort by Do By on a click", resortTimes, "start in title order", titleStart)
        << QStringLiteral(" (goal: at most %1 x)\n").arg(ResortGoal)
        << "add an item to a full group " << MinMedian(addTimes) << "\n"
        << "close (saves the account) " << MinMedian(closeTimes) << "\n";
    return 0;
}
