// Times a whole-account print to a PDF file through the real print job (offscreen, no printer
// dialog): until the progress window first shows a page count, and until the file is written.
// Beside it, taking turns with it, the same texts written to a PDF with plain drawText, one line
// per row: what any program pays for the PDF itself.
// Run: build/bench_print [items] [rounds] [file to keep the last print in]

#include "BenchAccount.h"
#include "BenchRounds.h"
#include "FindWidget.h"
#include "base/LocalTime.h"
#include "base/ProgramFolder.h"
#include "model/AccountFakes.h"
#include "model/VemoAccount.h"
#include "printing/ItemPrintJob.h"
#include "printing/PrintOptionsDlg.h"
#include "printing/PrintProgressDlg.h"
#include "shell/MainFrame.h"
#include "shell/VemoApp.h"
#include "views/GroupView.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>

using namespace BenchAccount;
using namespace BenchRounds;

namespace
{
constexpr int ItemsPerGroup = 1000;
constexpr double FirstShownGoalMs = 300.0;
constexpr double TotalGoalMs = 8000.0;
// Now and then a message longer than a page, which the print splits between pages.
constexpr int LongMessageEvery = 997;
constexpr int LongMessageLines = 400;

// Prints to the file in place of the printer dialog, and counts the pages it draws.
class CBenchPrintJob : public CItemPrintJob
{
public:
    CBenchPrintJob(const CVemoAccount& account, const IGroupTree& tree, QWidget* parent,
                   const QString& output)
        : CItemPrintJob(account, tree, parent)
        , m_strOutput(output)
    {
    }

    int m_nPages = 0;

protected:
    bool RunPrinterDialog(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_strOutput);
        return true;
    }

    void PrintPage(QPainter& painter, int page) override
    {
        CItemPrintJob::PrintPage(painter, page);
        ++m_nPages;
    }

private:
    QString m_strOutput;
};

// Notes when the progress window first paints its page line with a page count in it.
class CFirstShown : public QObject
{
public:
    QElapsedTimer m_clock;
    double m_dMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_dMs < 0 && event->type() == QEvent::Paint &&
            watched->objectName() == QLatin1String("pageLine") &&
            qobject_cast<CPrintProgressDlg*>(watched->parent()) &&
            !static_cast<QLabel*>(watched)->text().isEmpty())
            m_dMs = m_clock.nsecsElapsed() / 1e6;
        return false;
    }
};

// Words of every length, wrapped wherever a line ends, in paragraphs of differing lengths.
QString VariedMessage(int i)
{
    static const QStringList words =
        QStringLiteral(
            "call the plumber about kitchen sink before Friday and ask whether parts are in stock "
            "Wednesday's meeting moved to room 4.12 bring printed agenda notes (draft v3) + budget")
            .split(QLatin1Char(' '));
    if (i % LongMessageEvery == LongMessageEvery - 1)
    {
        QStringList lines;
        for (int line = 1; line <= LongMessageLines; ++line)
            lines.append(QStringLiteral("Step %1 done").arg(line));
        return lines.join(QStringLiteral("\r\n"));
    }
    QStringList paragraphs;
    for (int p = 0; p <= i % 3; ++p)
    {
        QStringList paragraph;
        for (int w = 0; w < 5 + (i * 7 + p * 11) % 40; ++w)
            paragraph.append(words[(i * 13 + p * 5 + w * 3) % words.size()]);
        paragraphs.append(paragraph.join(QLatin1Char(' ')));
    }
    return paragraphs.join(QStringLiteral("\r\n"));
}

void VaryMessages(QVector<CVemoGroup>& groups)
{
    int i = 0;
    for (CVemoGroup& group : groups)
    {
        for (CVemoItem item : group.GetItems())
        {
            item.m_strMessage = VariedMessage(i++);
            group.SetItem(item.m_dwKey, item);
        }
    }
}

// Answers the options dialog with "Print all" as a user would, and starts the clock there.
// Returns the number of pages printed.
int PrintAll(CVemoApp& vemo, const QString& output, CFirstShown& shown)
{
    CMainFrame& frame = vemo.GetMainFrame();
    CBenchPrintJob job(*g_pAccount, *frame.GetView(), &frame, output);
    WhenModalShown<CPrintOptionsDlg>(
        [&shown](CPrintOptionsDlg& dialog)
        {
            shown.m_dMs = -1;
            shown.m_clock.start();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &enter);
        });
    job.Print();
    return job.m_nPages;
}

// The rows as plain lines: the title, Do By and priority on one, then each line of the message.
void DrawPlainLines(const QString& output)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    printer.setResolution(600);
    QPainter painter(&printer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().height();
    const int bottom = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = lineHeight;
    const auto drawLine = [&](const QString& text)
    {
        if (y > bottom)
        {
            printer.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, text);
        y += lineHeight;
    };
    for (const CVemoGroup& group : g_pAccount->GetGroups())
    {
        for (const CVemoItem& item : group.GetItems())
        {
            drawLine(item.m_strTitle + QLatin1Char(' ') +
                     FormatLocalDateTime(item.m_reminder.m_timeDoBy) + QLatin1Char(' ') +
                     item.GetPriorityText());
            for (const QString& line : item.m_strMessage.split(QStringLiteral("\r\n")))
                drawLine(line);
        }
    }
}
} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    UseScratchHome(home);
    QApplication app(argc, argv);
    NameAsTheProgram();
    const QStringList args = app.arguments();
    const int itemCount = args.value(1, QStringLiteral("100000")).toInt();
    const int rounds = args.value(2, QString::number(MinimumRounds)).toInt();
    {
        QVector<CVemoGroup> groups =
            MakeAccount(qMax(1, itemCount / ItemsPerGroup), qMin(itemCount, ItemsPerGroup));
        VaryMessages(groups);
        WriteAccount(GetProgramFolder() + QStringLiteral("Bench"), groups);
    }

    CFakePrompts prompts;
    auto vemo = std::make_unique<CVemoApp>(&prompts);
    vemo->Start(GetProgramFolder() + QStringLiteral("Bench"));
    vemo->GetMainFrame().resize(800, 600);
    QApplication::processEvents();

    CFirstShown shown;
    app.installEventFilter(&shown);
    CTimes firstShown;
    const QString ours = home.filePath(QStringLiteral("ours.pdf"));
    const QString plain = home.filePath(QStringLiteral("plain.pdf"));
    const QString kept = args.value(3);
    int pages = 0;
    const auto removeBoth = [&]
    {
        QFile::remove(ours);
        QFile::remove(plain);
    };
    const CSide printSide{[&] { pages = PrintAll(*vemo, ours, shown); }, removeBoth,
                          [&]
                          {
                              firstShown.m_ms.push_back(shown.m_dMs);
                              if (!kept.isEmpty())
                              {
                                  QFile::remove(kept);
                                  QFile::copy(ours, kept);
                              }
                          }};
    const CSide plainSide{[&] { DrawPlainLines(plain); }, removeBoth,
                          [] {
                          }};
    const std::vector<CTimes> times = Interleave(rounds, {printSide, plainSide});
    removeBoth();
    vemo->GetMainFrame().close();

    QTextStream out(stdout);
    out << itemCount << " items, " << pages << " pages, " << rounds << " rounds; " << LoadText()
        << "\nfirst progress shown  " << MinMedian(firstShown) << " (goal: at most "
        << FirstShownGoalMs << " ms, " << firstShown.Median() / FirstShownGoalMs << " of it)"
        << "\nwhole print           " << MinMedian(times[0]) << " (goal: at most " << TotalGoalMs
        << " ms, " << times[0].Median() / TotalGoalMs << " of it)"
        << "\nplain lines to a PDF  " << MinMedian(times[1]) << "\nprint / plain lines   "
        << Ratio(times[0], times[1]) << "\n";
    return 0;
}
