/*
 * Tests the help and About surfaces. They cover how a version string becomes display text, that
 * the About dialog shows the build's version, and that OpenHelp reports a message when a page is
 * missing or the opener exits with a failure. They also check where FindHelpContents looks,
 * including the per-language folder, and that every relative link in the shipped pages points to
 * an existing file. Message checks record output between RecordMessages and
 * SetVemoMessageHandler(nullptr).
 */
#include "FindWidget.h"
#include "RecordMessages.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "VemoVersion.h"
#include "base/UrlOpener.h"
#include "shell/AboutDlg.h"
#include "shell/HelpPages.h"
#include "shell/VemoMessageBox.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void versionText_data();
    void versionText();
    void aboutShowsTheBuildsVersion();
    void missingHelpSaysSo();
    void helpNoProgramCanShowSaysSo_data();
    void helpNoProgramCanShowSaysSo();
    void helpIsFoundBesideTheProgram();
    void helpFollowsTheLanguage_data();
    void helpFollowsTheLanguage();
    void everyHelpLinkResolves();
};

void TestHelp::versionText_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("text");

    // A three-part version gains a trailing ".0". An empty string, a non-number, five parts or a
    // part of 70000 all give "Undetermined".
    QTest::newRow("four parts") << "1.5.0.2"
                                << "Version 1.5.0.2";
    QTest::newRow("three parts") << "1.2.3"
                                 << "Version 1.2.3.0";
    QTest::newRow("missing") << ""
                             << "Undetermined";
    QTest::newRow("not a number") << "1.x"
                                  << "Undetermined";
    QTest::newRow("too many parts") << "1.2.3.4.5"
                                    << "Undetermined";
    QTest::newRow("part too large") << "1.70000"
                                    << "Undetermined";
}

void TestHelp::versionText()
{
    QFETCH(QString, version);
    QFETCH(QString, text);
    QCOMPARE(CAboutDlg::VersionText(version), text);
}

void TestHelp::aboutShowsTheBuildsVersion()
{
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Vemo"));
    // The label must match VersionText of the build's own version and also start with "Version ",
    // so the build's version is one that VersionText accepts rather than "Undetermined".
    QCOMPARE(Find<QLabel>(about, "versionLabel").text(),
             CAboutDlg::VersionText(QStringLiteral(VEMO_VERSION_STRING)));
    QVERIFY(Find<QLabel>(about, "versionLabel").text().startsWith(QLatin1String("Version ")));
}

void TestHelp::missingHelpSaysSo()
{
    const auto messages = RecordMessages();
    CTestHome home;
    CUrlOpener opener;
    // A path in a fresh test home where no file was written, then an empty path; each call must
    // report once, with the same text.
    OpenHelp(nullptr, home.Path(QStringLiteral("help/contents.html")), opener);
    OpenHelp(nullptr, QString(), opener);
    // The handler is cleared before the checks, so the list holds only what the two calls
    // reported.
    SetVemoMessageHandler(nullptr);
    QCOMPARE(messages->size(), 2);
    QVERIFY(messages->at(0).startsWith(QLatin1String("Vemo was not able to open the help file.")));
    QCOMPARE(messages->at(1), messages->at(0));
}

void TestHelp::helpNoProgramCanShowSaysSo_data()
{
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<bool>("said");
    // Exit status 0 must produce no message; exit status 3 must produce exactly one.
    QTest::newRow("browser found") << QByteArray("exit 0\n") << false;
    QTest::newRow("no method available") << QByteArray("exit 3\n") << true;
}

// The opener starts either way; only how it ends tells whether a browser shows the page.
void TestHelp::helpNoProgramCanShowSaysSo()
{
    QFETCH(QByteArray, opener);
    QFETCH(bool, said);
    CTestHome home;
    const QString script = home.Path(QStringLiteral("opener"));
    // The script writes its arguments, joined with no separator, to a file named after itself plus
    // ".args", then runs the row's exit line.
    QVERIFY(WriteScript(script, "printf '%s' \"$@\" > \"$0.args\"\n" + opener));
    qputenv("VEMO_URL_OPENER", QFile::encodeName(script));
    const auto messages = RecordMessages();
    CUrlOpener urlOpener;

    OpenHelp(nullptr, FindHelpContents(), urlOpener);

    // Polls until the opener holds no QProcess children, so the script has ended and its exit has
    // been handled before the messages are counted.
    QTRY_VERIFY(urlOpener.findChildren<QProcess*>().isEmpty());
    SetVemoMessageHandler(nullptr);
    qunsetenv("VEMO_URL_OPENER");
    // The opener must have received exactly the encoded file URL of the contents page.
    QCOMPARE(ReadFile(script + QStringLiteral(".args")),
             QUrl::fromLocalFile(FindHelpContents()).toEncoded());
    QCOMPARE(messages->size(), said ? 1 : 0);
    if (said)
        QVERIFY(
            messages->at(0).startsWith(QLatin1String("Vemo was not able to open the help file.")));
}

// The build puts the pages beside the program, where it looks first.
void TestHelp::helpIsFoundBesideTheProgram()
{
    const QString contents = FindHelpContents();
    QCOMPARE(QFileInfo(contents).fileName(), QStringLiteral("contents.html"));
    QCOMPARE(QFileInfo(contents).dir().dirName(), QStringLiteral("help"));
}

void TestHelp::helpFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("folder");
    QTest::newRow("translated") << "de_DE"
                                << "de";
    QTest::newRow("translated for the language") << "de_AT"
                                                 << "de";
    QTest::newRow("not translated") << "fr_FR"
                                    << "help";
    QTest::newRow("English") << "en_US"
                             << "help";
}

// A translated page sits in a folder named after its language; other languages read English.
void TestHelp::helpFollowsTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, folder);
    const QDir german(QCoreApplication::applicationDirPath() + QStringLiteral("/help/de"));
    QVERIFY(german.mkpath(QStringLiteral(".")));
    // The guard removes the folder even when a QVERIFY returns early, so later rows and tests
    // never see a stray German folder.
    const auto removeGerman = qScopeGuard([german] { QDir(german).removeRecursively(); });
    QVERIFY(WriteFile(german.filePath(QStringLiteral("contents.html")), "<html></html>\n"));

    // de_AT has no folder of its own and resolves to "de". fr_FR gets the plain "help" folder
    // because only "de" is created here.
    QCOMPARE(QFileInfo(FindHelpContents(QLocale(locale))).dir().dirName(), folder);
}

void TestHelp::everyHelpLinkResolves()
{
    const QDir help(QStringLiteral(VEMO_HELP_DIR));
    QVERIFY(help.exists(QStringLiteral("contents.html")));
    // Captures the quoted href or src value up to any '#'. For example, href="a.html#top" yields
    // "a.html".
    const QRegularExpression reference(QStringLiteral(R"((?:href|src)\s*=\s*"([^"#]*)(#[^"]*)?")"));
    QDirIterator pages(help.path(), {QStringLiteral("*.html"), QStringLiteral("*.css")},
                       QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (pages.hasNext())
    {
        QFile page(pages.next());
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        for (const QRegularExpressionMatch& match : reference.globalMatch(text))
        {
            const QString target = match.captured(1);
            // A pure "#anchor" captures as empty, and a ':' marks a scheme such as http: or
            // mailto:. Neither names a local file, so both are skipped.
            if (target.isEmpty() || target.contains(QLatin1Char(':')))
                continue;
            // Resolves against the folder of the page that holds the link, so pages in subfolders
            // are checked relative to themselves.
            const QString resolved = QFileInfo(page).dir().filePath(target);
            QVERIFY2(QFileInfo::exists(resolved), qPrintable(page.fileName() + " -> " + target));
            ++checked;
        }
    }
    // Fails if the pattern matched nothing, so a folder of pages with no links cannot pass.
    QVERIFY(checked > 0);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
