/*
 * Tests printing the account's item list to PDF. Before each test, init starts a fresh app with a
 * new account named "Home" and adds two groups. The test then adds items and answers the print
 * options dialog through WhenModalShown. It runs a CTestPrintJob whose printer dialog is replaced
 * by a PDF output path. The file is read back with the poppler tools pdftotext, pdfinfo and
 * pdftoppm, which must be on the path. CTestPrintJob can also press the progress window's Cancel
 * at set points and records what that window showed. cleanup destroys the app and puts the default
 * locale back to C.
 */
#include "FakeClock.h"
#include "FindWidget.h"
#include "RecordMessages.h"
#include "TestHome.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/AccountFakes.h"
#include "model/CommandIds.h"
#include "model/VemoAccount.h"
#include "printing/ItemPrintJob.h"
#include "printing/PrintOptionsDlg.h"
#include "printing/PrintProgressDlg.h"
#include "shell/CommandActions.h"
#include "shell/MainFrame.h"
#include "shell/VemoApp.h"
#include "shell/VemoMessageBox.h"
#include "views/GroupView.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include <ctime>
#include <memory>

namespace
{
// Fixed time used for the fake clock and for every item's dates, so printed dates are the same on
// each run.
constexpr qint32 Noon = 1796817600; // 2026-12-09 12:00 UTC
// Group names added in init. The account itself is named "Home", which is why the whole-account
// header reads "Vemo List - Home" while this group prints as Kitchen.
const QString Home = QStringLiteral("Kitchen");
const QString Work = QStringLiteral("Work");

// Runs a poppler tool with the PDF and "-" so that it writes to standard output. An empty string
// comes back when the tool does not end within 30 seconds or exits non-zero, so later contains()
// checks fail instead of hanging.
QString RunPoppler(const QString& program, const QString& pdf)
{
    QProcess process;
    process.start(program, {pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& pdf)
{
    return RunPoppler(QStringLiteral("pdftotext"), pdf);
}

// Extracts a single page by passing the same number to -f and -l. Empty lines are dropped, so
// entry 0 is the first printed line, which is the header in pagesBreakWhereTheyAlwaysHave.
QStringList PdfPageLines(const QString& pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                   QString::number(page), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Scans the top-level widgets for a visible progress window; if several are visible, the last one
// found wins. It uses qFatal rather than QVERIFY because QVERIFY can only return from a void
// function.
CPrintProgressDlg& ShownProgress()
{
    CPrintProgressDlg* progress = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
    {
        if (auto* found = qobject_cast<CPrintProgressDlg*>(window); found && found->isVisible())
            progress = found;
    }
    if (!progress)
        qFatal("no progress window");
    return *progress;
}

// Reads the "Pages:" line of pdfinfo. Skipping the six label characters and trimming leaves the
// number, e.g. "Pages:          8" gives 8. Returns -1 when no such line appears, as with a
// missing file.
int PdfPages(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : info.split(QLatin1Char('\n')))
    {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Prints to a PDF file in place of the printer dialog, optionally with a page range, and can
// press the progress window's Cancel once the first page is drawn, or while the pages are laid
// out, as a user would. Notes what the progress window says as the first page is drawn.
class CTestPrintJob : public CItemPrintJob
{
public:
    using CItemPrintJob::CItemPrintJob;

    // Where the PDF is written; MakeJob sets it to Output().
    QString m_strOutput;
    // Range handed to QPrinter::setFromTo. The 0 and 0 that most tests keep print the whole
    // document.
    int m_nFrom = 0;
    int m_nTo = 0;
    // When set, Cancel is clicked after each drawn page, so the job should stop after page one.
    bool m_bCancelAfterFirstPage = false;
    // When set, Cancel is clicked at the start of every layout stretch, before the base class lays
    // it out.
    bool m_bCancelWhileLayingOut = false;
    // Counted after the base class draws a page, so it can be compared with pdfinfo's page count
    // or checked for 1 or 0 after a cancel.
    int m_nPagesDrawn = 0;
    // Number of LayOutMore calls; the layout cancel test expects exactly one.
    int m_nStretches = 0;
    // The progress window's pageLine text as it stood when layout was cancelled.
    QString m_strLayoutPageLine;
    // The pageLine text read just before the first page is drawn.
    QString m_strFirstPageLine;

protected:
    // Accepts at once instead of showing a dialog. PDF output to m_strOutput needs no printer
    // device, and the range lets tests print part of the document.
    bool RunPrinterDialog(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_strOutput);
        printer.setFromTo(m_nFrom, m_nTo);
        return true;
    }

    // The label is read and Cancel clicked before calling the base class, so the base sees the
    // cancel within the stretch it is about to lay out.
    bool LayOutMore(int& pageCount) override
    {
        ++m_nStretches;
        if (m_bCancelWhileLayingOut)
        {
            CPrintProgressDlg& progress = ShownProgress();
            m_strLayoutPageLine = Find<QLabel>(progress, "pageLine").text();
            QTest::mouseClick(&Find<QPushButton>(progress, "cancelButton"), Qt::LeftButton);
        }
        return CItemPrintJob::LayOutMore(pageCount);
    }

    // The label is read before drawing page one, so it shows what the window says as printing
    // starts. The count rises only after the base has drawn, and the cancel click follows it.
    void PrintPage(QPainter& painter, int page) override
    {
        if (m_nPagesDrawn == 0)
            m_strFirstPageLine = Find<QLabel>(ShownProgress(), "pageLine").text();
        CItemPrintJob::PrintPage(painter, page);
        ++m_nPagesDrawn;
        if (m_bCancelAfterFirstPage)
            QTest::mouseClick(&Find<QPushButton>(ShownProgress(), "cancelButton"), Qt::LeftButton);
    }
};
} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void scopesPrintTheirItems_data();
    void scopesPrintTheirItems();
    void messageLongerThanAPageIsPrintedWhole();
    void everyItemIsPrintedOnTheCountedPages();
    void emptyGroupPrintsHeaderAndTitles();
    void doByIsPrintedAsTheLocaleWritesIt();
    void pageRangePrintsThosePages();
    void cancelAfterFirstPageLeavesNoNewFile();
    void cancelWhileLayingOutDrawsNothing();
    void pagesBreakWhereTheyAlwaysHave_data();
    void pagesBreakWhereTheyAlwaysHave();
    void withoutATemporaryFolderPagesLookTheSame_data();
    void withoutATemporaryFolderPagesLookTheSame();
    void unwritableFileSaysTheJobCouldNotStart();
    void optionsDialogOffersTheSelection();
    void timeLeftText_data();
    void timeLeftText();

private:
    // Both dates are Noon and there is no priority; returns the id AddItemToGroup gives, which
    // tests use to select the item.
    quint32 AddItem(const QString& group, const QString& title, const QString& message = {});
    // Runs the job, answering the options dialog with the scope and header given.
    void Print(CTestPrintJob& job, const char* scopeRadio, const QString& header = {});
    // The job takes the account, the main frame's current view and the frame as parent, and writes
    // to Output().
    std::unique_ptr<CTestPrintJob> MakeJob();
    // A PDF in the test home; init removes it so each test starts without one.
    QString Output() const { return m_home.Path(QStringLiteral("out.pdf")); }

    CTestHome m_home;
    // Fixed at Noon so anything reading the clock sees the same time in each test.
    CFakeClock m_clock{Noon};
    // Answers the app's prompts, such as names for a new account or group; init replaces it before
    // each test.
    CFakePrompts m_prompts;
    // Built anew in each init and destroyed in cleanup, so no account or window outlives a test.
    std::unique_ptr<CVemoApp> m_app;
};

void TestPrinting::initTestCase()
{
    // Runs the process and the C time functions in UTC, so Noon plus 11 hours 45 minutes prints as
    // 23:45 in doByIsPrintedAsTheLocaleWritesIt.
    qputenv("TZ", "UTC0");
    tzset();
}

void TestPrinting::init()
{
    // Removing the program folder and the default account keeps settings and accounts from an
    // earlier test out of this one. Removing the output means checks for a missing or unchanged
    // file start from nothing.
    QDir(GetProgramFolder()).removeRecursively();
    QFile::remove(Output());
    GetSettings().SetDefaultAccount(QString());
    m_prompts = CFakePrompts();
    m_app = std::make_unique<CVemoApp>(&m_prompts);
    m_app->Start();
    m_prompts.m_newAccountNames = {QStringLiteral("Home")};
    m_app->GetActions().Execute(ID_FILE_NEW);
    // Empties the new account's first group, so only the items a test adds get printed.
    QVERIFY(g_pAccount->RemoveAllItems(g_pAccount->GetGroups().front().GetName()));
    for (const QString& group : {Home, Work})
    {
        // Each ID_GROUP_ADD takes its name from m_newGroupNames, so the name is set just before
        // each command.
        m_prompts.m_newGroupNames = {group};
        m_app->GetActions().Execute(ID_GROUP_ADD);
    }
}

void TestPrinting::cleanup()
{
    // Drops any message handler a test installed, then destroys the app before the next init makes
    // another.
    SetVemoMessageHandler(nullptr);
    m_app.reset();
    // Undoes the German locale set by doByIsPrintedAsTheLocaleWritesIt so later tests see C
    // formatting.
    QLocale::setDefault(QLocale::c());
}

quint32 TestPrinting::AddItem(const QString& group, const QString& title, const QString& message)
{
    CVemoItem item(Noon, Noon, CVemoItem::PriorityNone);
    item.m_strTitle = title;
    item.m_strMessage = message;
    return g_pAccount->AddItemToGroup(group, item);
}

std::unique_ptr<CTestPrintJob> TestPrinting::MakeJob()
{
    CMainFrame& frame = m_app->GetMainFrame();
    auto job = std::make_unique<CTestPrintJob>(*g_pAccount, *frame.GetView(), &frame);
    job->m_strOutput = Output();
    return job;
}

void TestPrinting::Print(CTestPrintJob& job, const char* scopeRadio, const QString& header)
{
    // The handler is registered before job.Print because the options dialog is modal and opens
    // inside it. Typing an empty header leaves the edit's default, and Return accepts the dialog.
    WhenModalShown<CPrintOptionsDlg>(
        [scopeRadio, header](CPrintOptionsDlg& dialog)
        {
            // On the button's circle: a radio button takes clicks on its circle and text only.
            auto& radio = Find<QRadioButton>(dialog, scopeRadio);
            QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(6, radio.height() / 2));
            QTest::keyClicks(&Find<QLineEdit>(dialog, "headerEdit"), header);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
    job.Print();
}

// The expected header is "Vemo List - " plus the selected item's title, the current group's name
// or the account's name. A typed header replaces it entirely. "left" lists titles that must not
// appear.
void TestPrinting::scopesPrintTheirItems_data()
{
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("expectedHeader");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("item") << "itemRadio" << QString() << "Vemo List - Milk" << QStringList{"Milk"}
                          << QStringList{"Eggs", "Report"};
    QTest::newRow("group") << "groupRadio" << QString() << "Vemo List - Kitchen"
                           << QStringList{"Eggs", "Milk"} << QStringList{"Report"};
    QTest::newRow("all") << "allRadio" << QString() << "Vemo List - Home"
                         << QStringList{"Eggs", "Milk", "Report"} << QStringList();
    QTest::newRow("own header") << "allRadio"
                                << "Shopping for Sunday"
                                << "Shopping for Sunday" << QStringList{"Eggs", "Milk", "Report"}
                                << QStringList();
}

void TestPrinting::scopesPrintTheirItems()
{
    QFETCH(QString, scope);
    QFETCH(QString, header);
    QFETCH(QString, expectedHeader);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, left);
    // Milk is selected in Kitchen, so item scope prints only Milk and group scope prints Eggs and
    // Milk. Report sits alone in Work and shows only for the whole account.
    AddItem(Home, QStringLiteral("Eggs"), QStringLiteral("A dozen, free range"));
    const quint32 milk = AddItem(Home, QStringLiteral("Milk"));
    AddItem(Work, QStringLiteral("Report"));
    QVERIFY(m_app->GetMainFrame().GetView()->SelectItemNode(Home, milk));

    auto job = MakeJob();
    Print(*job, scope.toLatin1().constData(), header);
    const QString text = PdfText(Output());
    QVERIFY2(text.contains(expectedHeader), qPrintable(text));
    // Page number and column titles are printed whatever the scope.
    for (const char* fixed : {"1 of 1", "Status", "Title", "Do By", "Priority"})
        QVERIFY2(text.contains(QLatin1String(fixed)), fixed);
    for (const QString& title : printed)
        QVERIFY2(text.contains(title), qPrintable(title));
    for (const QString& title : left)
        QVERIFY2(!text.contains(title), qPrintable(title));
    // The message of Eggs prints exactly when Eggs itself does.
    QCOMPARE(text.contains(QLatin1String("A dozen, free range")), printed.contains("Eggs"));
    QCOMPARE(PdfPages(Output()), 1);
}

void TestPrinting::messageLongerThanAPageIsPrintedWhole()
{
    QStringList lines;
    // Three hundred CRLF-joined lines are enough to run one message over more than one page.
    for (int i = 1; i <= 300; ++i)
        lines.append(QStringLiteral("Step %1 done").arg(i));
    AddItem(Home, QStringLiteral("Long"), lines.join(QStringLiteral("\r\n")));
    AddItem(Home, QStringLiteral("After"));
    auto job = MakeJob();
    Print(*job, "allRadio");

    const QString text = PdfText(Output());
    const int pages = PdfPages(Output());
    QVERIFY(pages > 1);
    QVERIFY(text.contains(QStringLiteral("1 of %1").arg(pages)));
    int from = 0;
    for (const QString& line : lines)
    {
        // Each search starts where the last match was found, so the lines must appear in order.
        // The appended newline requires each line to end where the message line ended.
        from = text.indexOf(line + QLatin1Char('\n'), from);
        QVERIFY2(from >= 0, qPrintable(line));
    }
    QVERIFY(text.contains(QLatin1String("After")));
}

void TestPrinting::everyItemIsPrintedOnTheCountedPages()
{
    // Odd numbers go to Kitchen and even ones to Work. Messages repeat 1 to 7 times, so item
    // heights vary and page breaks fall in different places.
    for (int i = 0; i < 150; ++i)
        AddItem(i % 2 ? Home : Work, QStringLiteral("Task %1 end").arg(i),
                QStringLiteral("Some words to wrap %1").arg(i).repeated(1 + i % 7));
    auto job = MakeJob();
    Print(*job, "allRadio");

    const QString text = PdfText(Output());
    const int pages = PdfPages(Output());
    // Every page the job counted is in the file, and each carries its own "n of N".
    QCOMPARE(job->m_nPagesDrawn, pages);
    for (int page = 1; page <= pages; ++page)
        QVERIFY(text.contains(QStringLiteral("%1 of %2").arg(page).arg(pages)));
    for (int i = 0; i < 150; ++i)
        QVERIFY2(text.contains(QStringLiteral("Task %1 end").arg(i)),
                 qPrintable(QString::number(i)));
}

void TestPrinting::emptyGroupPrintsHeaderAndTitles()
{
    AddItem(Home, QStringLiteral("Eggs"));
    CGroupView* view = m_app->GetMainFrame().GetView();
    // The test expects row 2 of the view's model to be the Work group, which holds no items.
    view->setCurrentIndex(view->model()->index(2, 0));
    auto job = MakeJob();
    Print(*job, "groupRadio");
    const QString text = PdfText(Output());
    QVERIFY(text.contains(QLatin1String("Vemo List - Work")));
    QVERIFY(text.contains(QLatin1String("1 of 1")));
    QVERIFY(text.contains(QLatin1String("Priority")));
    QVERIFY(!text.contains(QLatin1String("Eggs")));
}

void TestPrinting::doByIsPrintedAsTheLocaleWritesIt()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // 12:00 plus 11 h 45 min gives 23:45 UTC. The German locale writes this in 24-hour form, with
    // no PM.
    const qint32 evening = Noon + 11 * 3600 + 45 * 60;
    CVemoItem item(evening, evening, CVemoItem::PriorityNone);
    item.m_strTitle = QStringLiteral("Eggs");
    g_pAccount->AddItemToGroup(Home, item);
    auto job = MakeJob();
    Print(*job, "allRadio");
    const QString text = PdfText(Output());
    QVERIFY2(text.contains(QLatin1String("23:45")), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("PM")), qPrintable(text));
}

void TestPrinting::pageRangePrintsThosePages()
{
    // Enough items for more than three pages, so pages 2 and 3 both exist.
    for (int i = 0; i < 120; ++i)
        AddItem(Home, QStringLiteral("Task %1").arg(i));
    auto job = MakeJob();
    job->m_nFrom = 2;
    job->m_nTo = 3;
    Print(*job, "allRadio");
    const QString text = PdfText(Output());
    // From 2 to 3 gives a two-page file. \b stops "11 of" matching as "1 of", and [3-9] requires a
    // total of at least three pages.
    QCOMPARE(PdfPages(Output()), 2);
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\b1 of \\d"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b2 of [3-9]"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b3 of [3-9]"))));
}

void TestPrinting::cancelAfterFirstPageLeavesNoNewFile()
{
    for (int i = 0; i < 120; ++i)
        AddItem(Home, QStringLiteral("Task %1").arg(i));
    {
        // An earlier out.pdf must survive a cancelled job with its content intact.
        QFile old(Output());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the earlier file");
    }
    auto job = MakeJob();
    job->m_bCancelAfterFirstPage = true;
    Print(*job, "allRadio");
    QCOMPARE(job->m_nPagesDrawn, 1);
    QFile old(Output());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the earlier file"));
    // No other out.pdf* file remains next to it after the cancel.
    QCOMPARE(QDir(m_home.Path(QString())).entryList({QStringLiteral("out.pdf*")}, QDir::Files),
             QStringList{QStringLiteral("out.pdf")});
    // The main frame is enabled again once the job ends.
    QVERIFY(m_app->GetMainFrame().isEnabled());
}

// The progress window is up, with a page count, before the pages are laid out, and its Cancel
// stops the layout at the stretch it is in.
void TestPrinting::cancelWhileLayingOutDrawsNothing()
{
    // Six hundred items make layout take more than one stretch, so stopping after one shows the
    // cancel took effect at once.
    for (int i = 0; i < 600; ++i)
        AddItem(Home, QStringLiteral("Task %1").arg(i));
    auto job = MakeJob();
    job->m_bCancelWhileLayingOut = true;
    Print(*job, "allRadio");
    QCOMPARE(job->m_nStretches, 1);
    QVERIFY2(job->m_strLayoutPageLine.startsWith(QLatin1String("Page 1 of ")),
             qPrintable(job->m_strLayoutPageLine));
    QCOMPARE(job->m_nPagesDrawn, 0);
    // The cancelled job creates no file at all.
    QCOMPARE(QDir(m_home.Path(QString())).entryList({QStringLiteral("out.pdf*")}, QDir::Files),
             QStringList());
    QVERIFY(m_app->GetMainFrame().isEnabled());
}

// Items that move whole to the next page, a message that runs over several pages, and the
// header and page number on each: the items and message lines each page begins and ends with.
void TestPrinting::pagesBreakWhereTheyAlwaysHave_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("1") << 1 << "Task 0"
                       << "Item 2 line 34 ";
    QTest::newRow("2") << 2 << "Task 3"
                       << "Item 3 line 48 ";
    QTest::newRow("3") << 3 << "Task 4"
                       << "Item 4 line 62 ";
    QTest::newRow("4 starts a message longer than a page") << 4 << "Task 5"
                                                           << "Item 5 line 73 ";
    QTest::newRow("5 ends it") << 5 << "Item 5 line 74 "
                               << "Item 5 line 76 ";
    QTest::newRow("6") << 6 << "Long"
                       << "Step 81 done";
    QTest::newRow("7") << 7 << "Step 82 done"
                       << "Step 163 done";
    QTest::newRow("8") << 8 << "Step 164 done"
                       << "After";
}

void TestPrinting::pagesBreakWhereTheyAlwaysHave()
{
    QFETCH(int, page);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // Task i has 6 + 14*i message lines: 6, 20, 34, 48, 62 and 76. Each line is padded by line % 9
    // repeats, so some wrap and some do not.
    for (int i = 0; i < 6; ++i)
    {
        QStringList lines;
        for (int line = 1; line <= 6 + 14 * i; ++line)
            lines.append(QStringLiteral("Item %1 line %2 %3")
                             .arg(i)
                             .arg(line)
                             .arg(QStringLiteral("and more words ").repeated(line % 9)));
        AddItem(Home, QStringLiteral("Task %1").arg(i), lines.join(QStringLiteral("\r\n")));
    }
    QStringList steps;
    for (int i = 1; i <= 200; ++i)
        steps.append(QStringLiteral("Step %1 done").arg(i));
    // Work holds a 200-line message that spans pages, then one short item after it.
    AddItem(Work, QStringLiteral("Long"), steps.join(QStringLiteral("\r\n")));
    AddItem(Work, QStringLiteral("After"), QStringLiteral("The end"));
    auto job = MakeJob();
    Print(*job, "allRadio", QStringLiteral("Plan"));

    // The page count is fixed, so any change to layout or spacing shows up as a failure here.
    const int pages = 8;
    QCOMPARE(PdfPages(Output()), pages);
    // The progress window shows the full count before page one is drawn.
    QVERIFY2(job->m_strFirstPageLine.startsWith(QStringLiteral("Page 1 of %1,").arg(pages)),
             qPrintable(job->m_strFirstPageLine));
    const QStringList lines = PdfPageLines(Output(), page);
    // The header typed into the options dialog is the first line of every page.
    QCOMPARE(lines.value(0), QStringLiteral("Plan"));
    QVERIFY(lines.contains(QStringLiteral("%1 of %2").arg(page).arg(pages)));
    // Keeps only lines that start an item or a message line, so the header, page numbers and
    // column titles are left out of the first and last marks.
    const QStringList marks = lines.filter(QRegularExpression(
        QStringLiteral("^(Task \\d+|Long|After|Item \\d+ line \\d+|Step \\d+ done)")));
    QVERIFY2(marks.value(0).startsWith(first), qPrintable(marks.value(0)));
    QVERIFY2(marks.value(marks.size() - 1).startsWith(last),
             qPrintable(marks.value(marks.size() - 1)));
}

// The shaped lines kept from the layout pass draw what laying the text out again draws: a
// message in scripts of either direction and fallback fonts, and one broken across pages.
void TestPrinting::withoutATemporaryFolderPagesLookTheSame_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    const QString scripts = QStringLiteral("ffi AV To Wa \u05e9\u05dc\u05d5\u05dd "
                                           "\u0645\u0631\u062d\u0628\u0627 \u6f22\u5b57 "
                                           "e\u0301 \U0001f600\tat a tab\r\n");
    QStringList steps;
    for (int i = 1; i <= 200; ++i)
        steps.append(QStringLiteral("Step %1 done").arg(i));
    // The script line repeated 40 times gives a message long enough to run over pages.
    QTest::newRow("scripts") << scripts.repeated(40) << 0 << 0;
    QTest::newRow("over pages") << steps.join(QStringLiteral("\r\n")) << 0 << 0;
    QTest::newRow("over pages backwards") << steps.join(QStringLiteral("\r\n")) << 4 << 2;
}

void TestPrinting::withoutATemporaryFolderPagesLookTheSame()
{
    QFETCH(QString, message);
    QFETCH(int, from);
    QFETCH(int, to);
    AddItem(Home, QStringLiteral("Before"), QStringLiteral("A dozen, free range"));
    AddItem(Home, QStringLiteral("Shaped"), message);
    AddItem(Work, QStringLiteral("After"));
    // Puts TMPDIR back however the test ends, including an early return from a failed QVERIFY.
    const auto restoreTemp = qScopeGuard([temp = qgetenv("TMPDIR")] { qputenv("TMPDIR", temp); });
    const QString notAFolder = m_home.Path(QStringLiteral("not a folder"));
    // Creates a plain file where the folder will be pointed.
    QVERIFY(QFile(notAFolder).open(QIODevice::WriteOnly));
    QByteArray pages[2];
    for (QByteArray& pixels : pages)
    {
        auto job = MakeJob();
        job->m_nFrom = from;
        job->m_nTo = to;
        Print(*job, "allRadio");
        QProcess process;
        // Renders every page at 150 dpi to standard output, so the two runs can be compared pixel
        // for pixel.
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("150"), Output()});
        QVERIFY(process.waitForFinished(30000) && process.exitCode() == 0);
        pixels = process.readAllStandardOutput();
        // A file where the folder should be, which stops even a superuser making files in it.
        qputenv("TMPDIR", notAFolder.toLocal8Bit());
    }
    // Rules out a match between two empty outputs.
    QVERIFY(!pages[0].isEmpty());
    QVERIFY(pages[0] == pages[1]);
}

void TestPrinting::unwritableFileSaysTheJobCouldNotStart()
{
    const auto messages = RecordMessages();
    auto job = MakeJob();
    // The folder does not exist, so the PDF cannot be opened.
    job->m_strOutput = m_home.Path(QStringLiteral("no such folder/out.pdf"));
    Print(*job, "allRadio");
    // Exactly one message box text, recorded in place of showing it.
    QCOMPARE(*messages, QStringList{QStringLiteral("Could not start print job.")});
    QVERIFY(m_app->GetMainFrame().isEnabled());
}

void TestPrinting::optionsDialogOffersTheSelection()
{
    const quint32 eggs = AddItem(Home, QStringLiteral("Eggs"));
    // Built directly rather than through a print job. With no item and false, the item choice is
    // disabled, the whole account is the default, and the group label has empty parentheses.
    CPrintOptionsDlg none(QString(), false, QString());
    QVERIFY(!Find<QRadioButton>(none, "itemRadio").isEnabled());
    QVERIFY(Find<QRadioButton>(none, "allRadio").isChecked());
    QCOMPARE(Find<QRadioButton>(none, "groupRadio").text(),
             QStringLiteral("Print current group ()"));

    QVERIFY(m_app->GetMainFrame().GetView()->SelectItemNode(Home, eggs));
    // With an item title, true and a group, the item choice is enabled and both labels carry their
    // names.
    CPrintOptionsDlg selected(QStringLiteral("Eggs"), true, Home);
    QVERIFY(Find<QRadioButton>(selected, "itemRadio").isEnabled());
    QCOMPARE(Find<QRadioButton>(selected, "itemRadio").text(),
             QStringLiteral("Print current item (Eggs)"));
    QCOMPARE(Find<QRadioButton>(selected, "groupRadio").text(),
             QStringLiteral("Print current group (Kitchen)"));
}

// The columns are the average milliseconds per page, pages left, page count and the expected text;
// "before" is passed as the previous text.
void TestPrinting::timeLeftText_data()
{
    QTest::addColumn<qint64>("averageMs");
    QTest::addColumn<int>("pagesLeft");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QString>("expected");

    // 30000 ms × 5 pages = 150000 ms, which is 2 minutes 30 seconds; 10000 ms × 3 = 30 seconds.
    QTest::newRow("minutes") << qint64(30000) << 5 << 9 << "\"2 minutes, 30 seconds\"";
    QTest::newRow("seconds") << qint64(10000) << 3 << 5 << "30 seconds";
    // An average of 0 gives an empty text.
    QTest::newRow("first page") << qint64(0) << 5 << 5 << "";
    // A single page keeps the previous text.
    QTest::newRow("single page keeps") << qint64(20000) << 1 << 1 << "before";
}

void TestPrinting::timeLeftText()
{
    QFETCH(qint64, averageMs);
    QFETCH(int, pagesLeft);
    QFETCH(int, pageCount);
    QFETCH(QString, expected);
    QCOMPARE(
        CPrintProgressDlg::TimeLeftText(averageMs, pagesLeft, pageCount, QStringLiteral("before")),
        expected);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
