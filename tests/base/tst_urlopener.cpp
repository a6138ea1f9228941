/*
 * Tests how CUrlOpener reports through its callback whether a page was opened, with a shell script
 * standing in as the opener. Each test writes the script with UseOpener, which points
 * VEMO_URL_OPENER at it, then calls Open with a lambda that collects the answers. Exit status 0
 * counts as opened; any other status, a kill or a missing program does not. A script still running
 * once the timeout passes counts as opened, and destroying the opener before it answers gives no
 * answer at all.
 */
#include "TestFiles.h"
#include "base/UrlOpener.h"

#include <QElapsedTimer>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace
{
// Only passed on to the opener; none of the scripts here reads its arguments, so the file need not
// exist.
const QUrl Page = QUrl::fromLocalFile(QStringLiteral("/tmp/page.html"));
// Short enough for a test, long enough for a shell to start under the sanitizers.
constexpr int ShortTimeout = 500;
} // namespace

class TestUrlOpener : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void exitStatusTellsWhetherOpened_data();
    void exitStatusTellsWhetherOpened();
    void openerStillRunningHasOpened();
    void openerGoneTellsNothing();

private:
    // Writes the commands as a script at the same path in the temporary directory on every call
    // and points VEMO_URL_OPENER at that path.
    void UseOpener(const QByteArray& commands);

    QTemporaryDir m_dir;
};

void TestUrlOpener::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestUrlOpener::cleanupTestCase()
{
    // Keeps the variable set by the last test from staying in this process after the tests.
    qunsetenv("VEMO_URL_OPENER");
}

void TestUrlOpener::UseOpener(const QByteArray& commands)
{
    const QString script = m_dir.filePath(QStringLiteral("opener"));
    QVERIFY(WriteScript(script, commands));
    qputenv("VEMO_URL_OPENER", QFile::encodeName(script));
}

void TestUrlOpener::exitStatusTellsWhetherOpened_data()
{
    QTest::addColumn<QByteArray>("commands");
    QTest::addColumn<bool>("opened");
    QTest::newRow("exits with 0") << QByteArray("exit 0\n") << true;
    QTest::newRow("no method available") << QByteArray("exit 3\n") << false;
    // $$ is the shell's own process, so the script ends by a signal rather than with any exit
    // status.
    QTest::newRow("killed") << QByteArray("kill -9 $$\n") << false;
    QTest::newRow("missing") << QByteArray() << false;
}

void TestUrlOpener::exitStatusTellsWhetherOpened()
{
    QFETCH(QByteArray, commands);
    QFETCH(bool, opened);
    UseOpener(commands);
    // For the empty row the variable is pointed at a file named "gone" that is never created.
    if (commands.isEmpty())
        qputenv("VEMO_URL_OPENER", QFile::encodeName(m_dir.filePath(QStringLiteral("gone"))));
    CUrlOpener opener;
    QList<bool> answers;

    opener.Open(Page, [&answers](bool answer) { answers.append(answer); });

    // QTRY_COMPARE runs the event loop until the list matches or it gives up; the one-element list
    // also fails if two answers have arrived by then.
    QTRY_COMPARE(answers, QList<bool>{opened});
}

// As xdg-open waits for a browser it had to start: the browser is there, so the page is open.
void TestUrlOpener::openerStillRunningHasOpened()
{
    UseOpener("exec sleep 60\n");
    auto opener = std::make_unique<CUrlOpener>();
    // The script sleeps for 60 s, far past 500 ms, so the answer can only come from the timeout.
    opener->SetTimeout(ShortTimeout);
    QList<bool> answers;

    opener->Open(Page, [&answers](bool answer) { answers.append(answer); });

    QTRY_COMPARE(answers, QList<bool>{true});
    QElapsedTimer ending;
    ending.start();
    // Destroying the opener must not wait for the sleeping script: it has to finish in under half
    // the default timeout, and no second answer may follow.
    opener.reset();
    QVERIFY(ending.elapsed() < CUrlOpener::DefaultTimeout / 2);
    QCOMPARE(answers, QList<bool>{true});
}

// Its owner may be gone too, so nothing is told once the opener is destroyed.
void TestUrlOpener::openerGoneTellsNothing()
{
    UseOpener("exec sleep 60\n");
    auto opener = std::make_unique<CUrlOpener>();
    bool told = false;
    opener->Open(Page, [&told](bool) { told = true; });

    opener.reset();
    // Runs any events already queued, so an answer posted before destruction would be delivered
    // and caught by the check below.
    QCoreApplication::processEvents();

    QVERIFY(!told);
}

QTEST_GUILESS_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
