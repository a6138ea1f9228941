/*
 * Tests the store that keeps the sync password. Read and Write answer through a callback tied to a
 * context object, and ReadBack and WriteAndWait spin the event loop until that callback runs or
 * KeyringWaitMs passes. init clears VEMO_SYNC_PASSWORD before each case, so one case's script
 * password never reaches the next. The cases cover the environment standing in for the keyring,
 * memory-only keeping when no keyring exists, answers dropped for a destroyed context, reads
 * during a pending write, and a keyring that keeps the password between stores, which runs only
 * when VEMO_TEST_KEYRING is set.
 */
#include "sync/SyncPassword.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace
{
const QString Server = QStringLiteral("https://dav.example.com/");
const QString User = QStringLiteral("jane");
constexpr int KeyringWaitMs = 20000;

// What one Read answered, once it has.
struct CReadAnswer
{
    // Tells "not answered yet" from "answered, not found"; after a timeout ReadBack returns it
    // false, with m_bFound false as well.
    bool m_bAnswered = false;
    bool m_bFound = false;
    QString m_strPassword;
};

CReadAnswer ReadBack(CSyncPassword& store, const QString& server, const QString& user)
{
    // The context dies when the helper returns, so an answer arriving after a timeout is dropped
    // rather than written into the gone local answer.
    QObject context;
    CReadAnswer answer;
    store.Read(server, user, &context,
               [&answer](bool found, const QString& password) {
                   answer = {true, found, password};
               });
    if (!QTest::qWaitFor([&answer] { return answer.m_bAnswered; }, KeyringWaitMs))
        qWarning("no answer from the password store");
    return answer;
}

// False both when the wait times out and when the store answers that the write failed.
bool WriteAndWait(CSyncPassword& store, const QString& password)
{
    QObject context;
    bool answered = false;
    bool stored = false;
    store.Write(Server, User, password, &context,
                [&](bool ok)
                {
                    answered = true;
                    stored = ok;
                });
    return QTest::qWaitFor([&answered] { return answered; }, KeyringWaitMs) && stored;
}
} // namespace

class TestSyncPassword : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void environmentStandsInForTheKeyring();
    void withoutKeyringPasswordLastsForThisRun();
    void answerToAGoneCallerIsDropped();
    void passwordBeingWrittenIsReadBack();
    void keyringKeepsThePasswordAcrossRuns();
};

void TestSyncPassword::init()
{
    qunsetenv("VEMO_SYNC_PASSWORD");
}

void TestSyncPassword::environmentStandsInForTheKeyring()
{
    qputenv("VEMO_SYNC_PASSWORD", "from the script");
    CSyncPassword store;
    const CReadAnswer answer = ReadBack(store, Server, User);
    QVERIFY(answer.m_bFound);
    QCOMPARE(answer.m_strPassword, QStringLiteral("from the script"));

    // Typed in this run, it is kept in memory only: a script leaves the user's keyring alone.
    QVERIFY(WriteAndWait(store, QStringLiteral("typed")));
    QCOMPARE(ReadBack(store, Server, User).m_strPassword, QStringLiteral("typed"));
    // A password from the environment does not count as a missing keyring.
    QVERIFY(!store.IsKeyringMissing());
}

void TestSyncPassword::withoutKeyringPasswordLastsForThisRun()
{
    if (qEnvironmentVariableIsSet("VEMO_TEST_KEYRING"))
        QSKIP("this run has a keyring");
    CSyncPassword store;
    QVERIFY(!ReadBack(store, Server, User).m_bFound);
    QVERIFY(store.IsKeyringMissing());

    QVERIFY(WriteAndWait(store, QStringLiteral("s3cret")));
    const CReadAnswer answer = ReadBack(store, Server, User);
    QVERIFY(answer.m_bFound);
    QCOMPARE(answer.m_strPassword, QStringLiteral("s3cret"));
    // The memory copy is kept per user as well as per server.
    QVERIFY(!ReadBack(store, Server, QStringLiteral("joe")).m_bFound);

    CSyncPassword nextRun;
    QVERIFY(!ReadBack(nextRun, Server, User).m_bFound);
}

void TestSyncPassword::answerToAGoneCallerIsDropped()
{
    qputenv("VEMO_SYNC_PASSWORD", "from the script");
    CSyncPassword store;
    bool answered = false;
    auto context = std::make_unique<QObject>();
    store.Read(Server, User, context.get(), [&answered](bool, const QString&) { answered = true; });
    store.Write(Server, User, QStringLiteral("typed"), context.get(),
                [&answered](bool) { answered = true; });
    // Both requests are queued before their context dies: neither callback may run, yet the write
    // still takes effect, as the read below shows.
    context.reset();
    QCoreApplication::processEvents();
    QVERIFY(!answered);
    QCOMPARE(ReadBack(store, Server, User).m_strPassword, QStringLiteral("typed"));
}

// A sync set up a moment ago must not miss the password, or ask for it, while the keyring or
// its absence has not answered the write yet.
void TestSyncPassword::passwordBeingWrittenIsReadBack()
{
    CSyncPassword store;
    QObject context;
    // No wait here: the read is issued while the write is still pending.
    store.Write(Server, User, QStringLiteral("s3cret"), &context, [](bool) {});
    const CReadAnswer answer = ReadBack(store, Server, User);
    QVERIFY(answer.m_bFound);
    QCOMPARE(answer.m_strPassword, QStringLiteral("s3cret"));
}

// Run by the keyring's own test, in a private D-Bus session with gnome-keyring-daemon.
void TestSyncPassword::keyringKeepsThePasswordAcrossRuns()
{
    if (!qEnvironmentVariableIsSet("VEMO_TEST_KEYRING"))
        QSKIP("needs the private keyring session that tests/sync/keyring-session.sh starts");
    {
        CSyncPassword store;
        QVERIFY(!ReadBack(store, Server, User).m_bFound);
        QVERIFY(WriteAndWait(store, QStringLiteral("kept in the keyring")));
        QVERIFY(!store.IsKeyringMissing());
    }
    CSyncPassword nextRun;
    const CReadAnswer answer = ReadBack(nextRun, Server, User);
    QVERIFY(answer.m_bFound);
    QCOMPARE(answer.m_strPassword, QStringLiteral("kept in the keyring"));
    // The keyring entry is kept per server as well as per user.
    QVERIFY(!ReadBack(nextRun, QStringLiteral("https://other.example.com/"), User).m_bFound);
    QVERIFY(!nextRun.IsKeyringMissing());
}

QTEST_GUILESS_MAIN(TestSyncPassword)
#include "tst_syncpassword.moc"
