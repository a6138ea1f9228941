// Times the tree's filter as a user meets it: typing a word letter by letter into the find field
// over a large account in the real window (offscreen), each keystroke until the tree has laid out
// and painted what it shows, against the 50 ms goal; beside it, taking turns round by round, a
// plain search of every title and message ignoring case, what any filter has to do at the least.
// Run: build/bench_filter [groups] [items per group] [rounds] [word]

#include "BenchAccount.h"
#include "BenchPrompts.h"
#include "BenchRounds.h"
#include "base/ProgramFolder.h"
#include "model/CommandIds.h"
#include "model/VemoAccount.h"
#include "shell/CommandActions.h"
#include "shell/MainFrame.h"
#include "shell/VemoApp.h"
#include "views/GroupView.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>

using namespace BenchAccount;
using namespace BenchRounds;

namespace
{
constexpr double KeystrokeGoalMs = 50.0;

// The resident memory of this process in MB, as the system counts it.
double ResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
    {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Each letter as the field gets it from the keyboard, then everything the window does about it.
std::vector<double> TypeWord(QLineEdit& field, const QString& word)
{
    std::vector<double> times;
    for (QChar letter : word)
    {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(&field, &press);
        QApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return times;
}

// Esc empties and hides the field, and every row comes back; Ctrl+F brings the field again.
void StartOver(CVemoApp& vemo, QLineEdit& field)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&field, &escape);
    vemo.GetActions().Execute(ID_EDIT_FIND);
    QApplication::processEvents();
}

// The same prefixes searched for in the document's own texts, ignoring case; found is how many
// items hold the whole word.
std::vector<double> SearchWord(const QVector<CVemoGroup>& groups, const QString& word,
                               qsizetype& found)
{
    std::vector<double> times;
    for (qsizetype length = 1; length <= word.size(); ++length)
    {
        const QString prefix = word.left(length);
        QElapsedTimer timer;
        timer.start();
        found = 0;
        for (const CVemoGroup& group : groups)
        {
            for (const CVemoItem& item : group.GetItems())
                found += item.m_strTitle.contains(prefix, Qt::CaseInsensitive) ||
                         item.m_strMessage.contains(prefix, Qt::CaseInsensitive);
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return times;
}

double Mean(const std::vector<double>& times)
{
    double sum = 0;
    for (double time : times)
        sum += time;
    return sum / double(times.size());
}

double Slowest(const std::vector<double>& times)
{
    return *std::max_element(times.begin(), times.end());
}

// A round of a side: the mean keystroke of the word, its slowest added to the slowest.
std::function<double()> MeanKeystroke(const std::function<std::vector<double>()>& word,
                                      CTimes& slowest)
{
    return [word, &slowest]
    {
        const std::vector<double> times = word();
        slowest.m_ms.push_back(Slowest(times));
        return Mean(times);
    };
}
} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    UseScratchHome(home);
    QApplication app(argc, argv);
    NameAsTheProgram();
    const QStringList args = app.arguments();
    const auto [groupCount, itemCount, rounds] =
        SizeFromArguments(args, {100, 1000, MinimumRounds});
    const QString word = args.value(4, QStringLiteral("Group 42"));
    QString folder;
    {
        QVector<CVemoGroup> groups = MakeAccount(groupCount, itemCount);
        folder = WriteAccount(GetProgramFolder() + QStringLiteral("Bench"), groups);
    }

    CBenchPrompts prompts;
    auto vemo = std::make_unique<CVemoApp>(&prompts);
    vemo->Start(folder);
    CMainFrame& frame = vemo->GetMainFrame();
    frame.resize(800, 600);
    QApplication::processEvents();
    vemo->GetActions().Execute(ID_EDIT_FIND);
    auto* field = frame.findChild<QLineEdit*>(QStringLiteral("filterEdit"));
    QApplication::processEvents();

    // The first word ever typed also folds the titles and messages its letters look at, once.
    const double before = ResidentMb();
    const double coldSlowest = Slowest(TypeWord(*field, word));
    const double foldedMb = ResidentMb() - before;
    StartOver(*vemo, *field);

    CTimes slowestTyped;
    CTimes slowestSearched;
    qsizetype found = 0;
    const std::vector<CTimes> means = InterleaveMeasured(
        rounds, {MeanKeystroke(
                     [&]
                     {
                         const std::vector<double> typed = TypeWord(*field, word);
                         StartOver(*vemo, *field);
                         return typed;
                     },
                     slowestTyped),
                 MeanKeystroke([&] { return SearchWord(g_pAccount->GetGroups(), word, found); },
                               slowestSearched)});
    frame.close();

    QTextStream out(stdout);
    out << Qt::fixed << qSetRealNumberPrecision(2) << groupCount << " groups x " << itemCount
        << " items, typing \"" << word << "\" letter by letter (" << found << " items hold it), "
        << rounds << " rounds taking turns with the plain search\n"
        << "keystroke, mean of a word      " << MinMedian(means[0]) << "; plain search "
        << MinMedian(means[1]) << ": " << Ratio(means[0], means[1]) << "\n"
        << "slowest keystroke of a word    " << MinMedian(slowestTyped) << "; plain search "
        << MinMedian(slowestSearched) << ": " << Ratio(slowestTyped, slowestSearched)
        << " (goal: at most " << KeystrokeGoalMs << " ms, the median "
        << slowestTyped.Median() / KeystrokeGoalMs << " of it)\n"
        << "slowest keystroke of the first word, folding the texts it looks at " << coldSlowest
        << " ms, " << foldedMb << " MB kept\n";
    return 0;
}
