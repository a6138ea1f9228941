/*
 * Checks CAccountFile, the account file inside each account folder that is named after the folder
 * plus .acf. It checks the file's byte layout, which folders CheckFolder accepts, how ListAccounts
 * picks and sorts folders, and that Write leaves an unchanged file in place. init gives each test
 * function its own new program folder under the test home, so files one test leaves never reach
 * the next. It also runs once per data row, so each checkFolder row writes into a fresh folder.
 */
#include "TestFiles.h"
#include "TestHome.h"
#include "base/FileIO.h"
#include "model/AccountFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace
{
// Compared as exact bytes, so letter case counts: the otherCase row differs only in case and is
// refused.
const QByteArray SignatureBytes = "{3305BA81-99A6-11d2-BCF4-0008C7C9955E}";
} // namespace

class TestAccountFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void layoutIsSignatureThenPath();
    void checkFolder_data();
    void checkFolder();
    void listsFoldersWithValidAccountFile();
    void unchangedAccountFileIsNotRewritten();

private:
    QString MakeFolder(const QString& name);

    CTestHome m_home;
    QString m_programFolder;
};

void TestAccountFile::init()
{
    // Static, so the number keeps growing across test functions and data rows, giving program1,
    // program2 and so on; no run reuses a folder an earlier one filled.
    static int run = 0;
    m_programFolder = m_home.Path(QStringLiteral("program%1").arg(++run));
    QVERIFY(QDir().mkpath(m_programFolder));
}

QString TestAccountFile::MakeFolder(const QString& name)
{
    // The mkpath result is not checked. It also succeeds on a folder that already exists, which
    // listsFoldersWithValidAccountFile relies on when it asks for Empty a second time.
    const QString folder = m_programFolder + QLatin1Char('/') + name;
    QDir().mkpath(folder);
    return folder;
}

void TestAccountFile::layoutIsSignatureThenPath()
{
    const QString folder = MakeFolder(QStringLiteral("Home"));
    QVERIFY(CAccountFile::Write(folder));
    // The file takes the folder's last name: folder Home gives Home.acf.
    QCOMPARE(CAccountFile::FilePath(folder), folder + QStringLiteral("/Home.acf"));

    const QByteArray path = folder.toLatin1();
    // Each string is led by its length in one byte. 0x26 is 38, the signature's character count,
    // and char(path.size()) leads the path.
    const QByteArray expected = "\x26" + SignatureBytes + char(path.size()) + path;
    QCOMPARE(ReadFile(folder + QStringLiteral("/Home.acf")), expected);
    // No other file, such as a temporary one, is left beside the account file.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Home.acf")});

    QString stored;
    QVERIFY(CAccountFile::Read(folder + QStringLiteral("/Home.acf"), stored));
    QCOMPARE(stored, folder);
}

void TestAccountFile::checkFolder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("valid");
    // ToBytes gives the same layout Write produces, here with a path that is not this folder's, so
    // only the layout is judged.
    const QByteArray good = CAccountFile::ToBytes(QStringLiteral("/old/place/Home"));
    QTest::newRow("stored path elsewhere still opens") << good << qint64(good.size()) << true;
    const QByteArray otherCase = CAccountFile::ToBytes(QStringLiteral("x")).replace("11d2", "11D2");
    QTest::newRow("signature in other case") << otherCase << qint64(otherCase.size()) << false;
    QTest::newRow("another first string")
        << QByteArray::fromHex("0378797a00") << qint64(5) << false;
    QTest::newRow("path cut short")
        << good.left(good.size() - 1) << qint64(good.size() - 1) << false;
    // 39 bytes are the length byte and the 38 signature characters, with no path length or path
    // after them.
    QTest::newRow("signature only") << good.left(39) << qint64(39) << false;
    QTest::newRow("empty") << QByteArray() << qint64(0) << false;
    // Sparse: the size costs no disk.
    QTest::newRow("larger than any account") << good << MaxStoredFileBytes + 1 << false;
}

void TestAccountFile::checkFolder()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(bool, valid);
    const QString folder = MakeFolder(QStringLiteral("Home"));
    const QString path = folder + QStringLiteral("/Home.acf");
    QVERIFY(WriteFile(path, bytes));
    // For every row but the last, size equals the bytes' length and the resize changes nothing.
    // The last row grows the file past MaxStoredFileBytes with zeros.
    QVERIFY(QFile::resize(path, size));
    QCOMPARE(CAccountFile::CheckFolder(folder), valid);
}

// The folders that would open, hidden ones too; a folder holding another folder's account file
// (renamed by hand, or an import being built) would not open and is not offered.
void TestAccountFile::listsFoldersWithValidAccountFile()
{
    QVERIFY(CAccountFile::Write(MakeFolder(QStringLiteral("Work"))));
    QVERIFY(CAccountFile::Write(MakeFolder(QStringLiteral("Home"))));
    QVERIFY(CAccountFile::Write(MakeFolder(QStringLiteral(".Secret"))));
    QVERIFY(CAccountFile::Write(MakeFolder(QStringLiteral("apple"))));
    QVERIFY(CAccountFile::Write(MakeFolder(QStringLiteral("Übungen"))));
    const QString renamed = MakeFolder(QStringLiteral("Renamed"));
    // Other.acf does not match its folder's name, so Renamed is not listed. Junk's file holds bad
    // bytes, and Empty has no file at all.
    QVERIFY(WriteFile(renamed + QStringLiteral("/Other.acf"),
                      CAccountFile::ToBytes(QStringLiteral("/gone"))));
    QVERIFY(WriteFile(MakeFolder(QStringLiteral("Junk")) + QStringLiteral("/Junk.acf"), "junk"));
    MakeFolder(QStringLiteral("Empty"));
    // A file at the program folder's top, not a folder, so it is never listed.
    QVERIFY(WriteFile(m_programFolder + QStringLiteral("/Stray.acf"),
                      CAccountFile::ToBytes(QStringLiteral("/x"))));

    // Sorted as a user reads them, whatever the letter case, in the user's alphabet.
    const QStringList expected{QStringLiteral(".Secret"), QStringLiteral("apple"),
                               QStringLiteral("Home"), QStringLiteral("Übungen"),
                               QStringLiteral("Work")};
    QCOMPARE(CAccountFile::ListAccounts(m_programFolder), expected);
    // A folder without subfolders lists nothing.
    QVERIFY(CAccountFile::ListAccounts(MakeFolder(QStringLiteral("Empty"))).isEmpty());
}

// A save rewrites the file only when its bytes change: a moved account gets its new path.
void TestAccountFile::unchangedAccountFileIsNotRewritten()
{
    const QString folder = MakeFolder(QStringLiteral("Home"));
    QVERIFY(CAccountFile::Write(folder));
    const QString path = folder + QStringLiteral("/Home.acf");
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    QVERIFY(CAccountFile::Write(folder));
    struct stat again = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &again), 0);
    // The same inode shows the second Write did not put a new file in place of the old one.
    QCOMPARE(again.st_ino, before.st_ino);

    const QString moved = m_programFolder + QStringLiteral("/Moved");
    QVERIFY(QDir().rename(folder, moved));
    QVERIFY(
        QFile::rename(moved + QStringLiteral("/Home.acf"), moved + QStringLiteral("/Moved.acf")));
    QVERIFY(CAccountFile::Write(moved));
    QString stored;
    QFile file(moved + QStringLiteral("/Moved.acf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(CAccountFile::FromBytes(file.readAll(), stored));
    QCOMPARE(stored, moved);
}

// No application object is made; nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestAccountFile)
#include "tst_accountfile.moc"
