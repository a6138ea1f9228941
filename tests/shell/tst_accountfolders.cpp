/*
 * Tests deleting and renaming account folders through CAccountFolders, passing each call a
 * CFakePrompts whose messages are read back instead of shown. MakeAccount builds an account folder
 * holding its account file and a group file of known bytes. That lets a test check, after a rename
 * or a refused call, that the tree either moved whole or was left untouched. Each refusal is
 * checked for its exact message text and for an unchanged disk.
 */
#include "TestFiles.h"
#include "TestHome.h"
#include "base/PathUtils.h"
#include "base/ProgramFolder.h"
#include "model/AccountFakes.h"
#include "model/AccountFile.h"
#include "model/AccountLock.h"
#include "shell/AccountFolders.h"

#include <QDir>
#include <QTest>

namespace
{
// Known content, compared after a rename or a refusal to show the group file was kept byte for
// byte.
const QByteArray GroupBytes("group file bytes");

QString Folder(const QString& name)
{
    return GetProgramFolder() + name;
}

// An account folder with its account file and one group file.
bool MakeAccount(const QString& name)
{
    // Each step runs only if the one before it succeeded, so a false result can come from any of
    // the three.
    return QDir().mkpath(Folder(name)) && CAccountFile::Write(Folder(name)) &&
           WriteFile(Folder(name) + QStringLiteral("/Work.grp"), GroupBytes);
}
} // namespace

class TestAccountFolders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void deleteRemovesWholeTree();
    void deleteMissingAccountReports();
    void openAccountIsRefused_data();
    void openAccountIsRefused();
    void renameMovesFolderAndAccountFile();
    void renameRefusesNames_data();
    void renameRefusesNames();

private:
    CTestHome m_home;
};

void TestAccountFolders::init()
{
    QDir(GetProgramFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(GetProgramFolder()));
}

void TestAccountFolders::deleteRemovesWholeTree()
{
    QVERIFY(MakeAccount(QStringLiteral("Home")));
    // A nested folder and file show that delete removes the whole tree and not just the top level.
    QVERIFY(QDir().mkpath(Folder(QStringLiteral("Home/sub/deeper"))));
    QVERIFY(WriteFile(Folder(QStringLiteral("Home/sub/deeper/notes.txt")), "x"));
    CFakePrompts prompts;

    QVERIFY(CAccountFolders::DeleteAccount(QStringLiteral("Home"), prompts));
    QVERIFY(!PathExists(Folder(QStringLiteral("Home"))));
    // A successful delete shows no message at all.
    QVERIFY(prompts.m_messages.isEmpty());
}

void TestAccountFolders::deleteMissingAccountReports()
{
    CFakePrompts prompts;
    // A missing account fails with a single exclamation message.
    QVERIFY(!CAccountFolders::DeleteAccount(QStringLiteral("Nobody"), prompts));
    QCOMPARE(prompts.MessageTexts(), QStringList{QStringLiteral("This account does not exist.")});
    QCOMPARE(prompts.m_messages[0].m_icon, IUserPrompts::Exclamation);
}

void TestAccountFolders::openAccountIsRefused_data()
{
    const QString deleting = QStringLiteral("This account is currently open.  First close the "
                                            "account,\nthen try deleting it.");
    const QString renaming = QStringLiteral("This account is currently open.  First close the "
                                            "account,\nthen try renaming it.");
    // rename chooses rename over delete; elsewhere holds the folder with a CAccountLock instead of
    // opening it as the account of this program.
    QTest::addColumn<bool>("rename");
    QTest::addColumn<bool>("elsewhere");
    QTest::addColumn<QString>("message");
    QTest::newRow("delete") << false << false << deleting;
    QTest::newRow("rename") << true << false << renaming;
    QTest::newRow("delete one another program holds") << false << true << deleting;
    QTest::newRow("rename one another program holds") << true << true << renaming;
}

// Open here, or held by another program such as vemo-cli syncing it.
void TestAccountFolders::openAccountIsRefused()
{
    QFETCH(bool, rename);
    QFETCH(bool, elsewhere);
    QFETCH(QString, message);
    // Declared before the branch so that whichever one holds the account keeps holding it through
    // the call below, until the test ends.
    CAccountFixture fixture;
    CAccountLock lock;
    if (elsewhere)
    {
        QVERIFY(MakeAccount(QStringLiteral("Home")));
        QVERIFY(lock.Lock(Folder(QStringLiteral("Home"))));
    }
    else
    {
        // The fixture's new account takes its name from this list, so it is created as Home.
        fixture.m_prompts.m_newAccountNames = {QStringLiteral("Home")};
        QVERIFY(fixture.m_account.NewAccount());
    }
    CFakePrompts prompts;

    // Account names are compared ignoring case.
    const QString name = elsewhere ? QStringLiteral("Home") : QStringLiteral("HOME");
    QVERIFY(rename ? !CAccountFolders::RenameAccount(name, QStringLiteral("Office"), prompts)
                   : !CAccountFolders::DeleteAccount(name, prompts));
    QCOMPARE(prompts.MessageTexts(), QStringList{message});
    QCOMPARE(prompts.m_messages[0].m_icon, IUserPrompts::Exclamation);
    // A refused call leaves the account folder valid and creates no Office folder.
    QVERIFY(CAccountFile::CheckFolder(Folder(QStringLiteral("Home"))));
    QVERIFY(!PathExists(Folder(QStringLiteral("Office"))));
}

void TestAccountFolders::renameMovesFolderAndAccountFile()
{
    QVERIFY(MakeAccount(QStringLiteral("Home")));
    CFakePrompts prompts;

    QVERIFY(
        CAccountFolders::RenameAccount(QStringLiteral("Home"), QStringLiteral("Office"), prompts));
    const QString office = Folder(QStringLiteral("Office"));
    QVERIFY(!PathExists(Folder(QStringLiteral("Home"))));
    QString storedPath;
    // The renamed account file, Office.acf, records the new folder's path.
    QVERIFY(CAccountFile::Read(office + QStringLiteral("/Office.acf"), storedPath));
    QCOMPARE(storedPath, office);
    // The old account file does not stay beside the new one.
    QVERIFY(!PathExists(office + QStringLiteral("/Home.acf")));
    QCOMPARE(ReadFile(office + QStringLiteral("/Work.grp")), GroupBytes);
    QVERIFY(prompts.m_messages.isEmpty());
}

void TestAccountFolders::renameRefusesNames_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("message");
    const QString failed = QStringLiteral("Failed to rename the account.");
    const auto row =
        [&](const char* title, const char* oldName, const char* newName, const QString& message)
    {
        QTest::newRow(title) << QString::fromUtf8(oldName) << QString::fromUtf8(newName) << message;
    };
    // Any other account's name fails whatever its case, and so does a change of case alone, as do
    // a missing account and ".." as the old name. These all get the generic failure, while an
    // empty name, a separator, ".." as the new name and a device name each get their own reason.
    row("another account", "Home", "Work", failed);
    row("another account in other case", "Home", "WORK", failed);
    row("case only", "Home", "HOME", failed);
    row("missing account", "Nobody", "Office", failed);
    row("parent folder as the old name", "..", "Office", failed);
    row("empty", "Home", "", QStringLiteral("You must enter an account name."));
    row("separator", "Home", "a/b",
        QStringLiteral(
            "You must use an account name without any of the characters \\ / : * ? \" < > |."));
    row("parent folder", "Home", "..",
        QStringLiteral("You must use an account name that doesn't end with a period or a space."));
    row("device", "Home", "COM1",
        QStringLiteral("You must use another account name: \"COM1\" is the name of a device on "
                       "Windows."));
}

void TestAccountFolders::renameRefusesNames()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(QString, message);
    QVERIFY(MakeAccount(QStringLiteral("Home")));
    QVERIFY(MakeAccount(QStringLiteral("Work")));
    const QStringList before = CAccountFile::ListAccounts(GetProgramFolder());
    CFakePrompts prompts;

    QVERIFY(!CAccountFolders::RenameAccount(oldName, newName, prompts));
    // Both the account listing and the raw folder entries must stay as they were, so a failed
    // rename leaves no new or half-moved folder behind.
    QCOMPARE(CAccountFile::ListAccounts(GetProgramFolder()), before);
    QCOMPARE(QDir(GetProgramFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(PathExists(Folder(QStringLiteral("Home/Home.acf"))));
    QCOMPARE(ReadFile(Folder(QStringLiteral("Work/Work.grp"))), GroupBytes);
    // Each refusal shows exactly one message.
    QCOMPARE(prompts.MessageTexts(), QStringList{message});
}

QTEST_GUILESS_MAIN(TestAccountFolders)
#include "tst_accountfolders.moc"
