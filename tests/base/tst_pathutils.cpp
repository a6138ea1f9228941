/*
 * Tests the path helpers: finding a separator in either direction with slash and backslash both
 * counting, splitting a path into folder and name, taking a title without its extension, adding a
 * trailing separator, checking that a path exists, deleting a whole folder tree or only the files
 * in it, and judging whether a name is a plain file name. The deletion tests build the same small
 * tree with MakeTree inside a QTemporaryDir, delete through DeleteWith, and then compare
 * EntriesBelow's sorted, relative listing with what should be left, such as TreeFolders. Each slot
 * ending in _data supplies the rows that QTest feeds, one at a time, to the slot of the same name.
 */
#include "TestFiles.h"
#include "base/PathUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// Hidden files, system entries and links all count in a listing, while "." and ".." are left out
// so that they never show up as leftovers.
constexpr auto EveryEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// Creates or truncates the file and writes a single byte, so that each file has content to delete.
// It is true only when the open and the one-byte write both succeed, and the file is closed when
// the QFile goes out of scope.
bool MakeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// Files at every level, a hidden one among them, nested folders and an empty one.
bool MakeTree(const QString& root)
{
    // The && chain stops at the first failure. "sub" is never made on its own: mkpath creates it
    // along with "sub/deeper".
    return QDir().mkpath(root + "/sub/deeper") && QDir().mkpath(root + "/empty") &&
           MakeFile(root + "/Work.grp") && MakeFile(root + "/.hidden") &&
           MakeFile(root + "/sub/notes.txt") && MakeFile(root + "/sub/deeper/more.txt");
}

// Lists every entry under root, at any depth, as a path relative to root. The list is sorted so
// that comparisons do not depend on the order in which the iterator walks.
QStringList EntriesBelow(const QString& root)
{
    QStringList entries;
    // Without QDirIterator::FollowSymlinks the walk does not descend into folders reached through
    // a link, so a link shows up as one entry and its target's contents are not listed.
    QDirIterator it(root, EveryEntry, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// The three folders that MakeTree creates, in sorted order: what must remain once every file has
// been removed and every folder kept.
const QStringList TreeFolders = {"empty", "sub", "sub/deeper"};

// Lets a single data-driven test run against both deleting functions, with a bool row picking
// which one.
bool DeleteWith(bool deleteTree, const QString& path)
{
    return deleteTree ? DeleteFolderTree(path) : DeleteFolderContents(path);
}
} // namespace

// QTest runs every private slot as a test. A slot named with a _data suffix fills the table of
// rows for the slot of the same name.
class TestPathUtils : public QObject
{
    Q_OBJECT

private slots:
    void findPathSeparator_data();
    void findPathSeparator();
    void splitPath_data();
    void splitPath();
    void getPathTitle_data();
    void getPathTitle();
    void addTrailingBackslash_data();
    void addTrailingBackslash();
    void pathExists();
    void deleteFolderTreeRemovesEverything();
    void deleteFolderTreeNeedsFolder();
    void deleteFolderContentsKeepsFolders();
    void linksAreRemovedNotFollowed_data();
    void linksAreRemovedNotFollowed();
    void linkedRootIsNotEntered_data();
    void linkedRootIsNotEntered();
    void reportsWhatCouldNotBeDeleted_data();
    void reportsWhatCouldNotBeDeleted();
    void isPlainFileName_data();
    void isPlainFileName();
};

// In "a/b\\c" the slash is at index 1 and the backslash, one character, is at index 3. Searching
// from the front with start 2 passes index 1 and finds 3. A negative start acts as 0, and a start
// of 4 or past the end finds nothing (-1). Searching from the back with start -1 or past the end
// covers the whole text and finds 3. Start 2 looks at 2 and below and finds 1, while a start that
// sits on a separator returns that index.
void TestPathUtils::findPathSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fromFront");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("expected");

    const QString path = QStringLiteral("a/b\\c");
    QTest::newRow("front, from start") << path << true << qsizetype(0) << qsizetype(1);
    QTest::newRow("front, at separator") << path << true << qsizetype(1) << qsizetype(1);
    QTest::newRow("front, after first") << path << true << qsizetype(2) << qsizetype(3);
    QTest::newRow("front, negative start") << path << true << qsizetype(-5) << qsizetype(1);
    QTest::newRow("front, none after") << path << true << qsizetype(4) << qsizetype(-1);
    QTest::newRow("front, past end") << path << true << qsizetype(9) << qsizetype(-1);
    QTest::newRow("back, whole text") << path << false << qsizetype(-1) << qsizetype(3);
    QTest::newRow("back, past end") << path << false << qsizetype(9) << qsizetype(3);
    QTest::newRow("back, at separator") << path << false << qsizetype(1) << qsizetype(1);
    QTest::newRow("back, before second") << path << false << qsizetype(2) << qsizetype(1);
    QTest::newRow("back, none before") << path << false << qsizetype(0) << qsizetype(-1);
    QTest::newRow("no separator") << "abc" << false << qsizetype(-1) << qsizetype(-1);
    QTest::newRow("empty") << "" << true << qsizetype(0) << qsizetype(-1);
}

void TestPathUtils::findPathSeparator()
{
    QFETCH(QString, text);
    QFETCH(bool, fromFront);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, expected);

    QCOMPARE(FindPathSeparator(text, fromFront, start), expected);
}

// The last separator of either kind splits the path, and the folder part keeps that separator. A
// path ending in a separator therefore has an empty name.
void TestPathUtils::splitPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");

    QTest::newRow("no separator") << "Work.grp"
                                  << ""
                                  << "Work.grp";
    QTest::newRow("backslash last") << "a/b\\Work.grp"
                                    << "a/b\\"
                                    << "Work.grp";
    QTest::newRow("slash last") << "a\\b/Work.grp"
                                << "a\\b/"
                                << "Work.grp";
    QTest::newRow("folder only") << "a/b/"
                                 << "a/b/"
                                 << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

// Each call passes nullptr for one of the two outputs, so both SplitPath outputs must be optional.
void TestPathUtils::splitPath()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, name);

    QString folderOnly;
    SplitPath(path, &folderOnly, nullptr);
    QCOMPARE(folderOnly, folder);

    QString nameOnly;
    SplitPath(path, nullptr, &nameOnly);
    QCOMPARE(nameOnly, name);
}

// Only the last extension of the name part is removed: "My.List.grp" keeps "My.List". A dot in the
// folder part is never taken for an extension, and ".grp" leaves an empty title.
void TestPathUtils::getPathTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("dots in name") << "My.List.grp"
                                  << "My.List";
    QTest::newRow("dot in folder") << "C:\\acc.d/Work.grp"
                                   << "Work";
    QTest::newRow("no extension") << "acc.d/Work"
                                  << "Work";
    QTest::newRow("extension only") << ".grp"
                                    << "";
}

void TestPathUtils::getPathTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);

    QCOMPARE(GetPathTitle(path), title);
}

// QDir::separator() is added only when the text does not already end in a slash or a backslash.
// Empty text becomes the separator alone.
void TestPathUtils::addTrailingBackslash_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("added");

    const QString separator = QDir::separator();
    QTest::newRow("empty") << "" << separator << true;
    QTest::newRow("folder") << "accounts"
                            << "accounts" + separator << true;
    QTest::newRow("ends in slash") << "accounts/"
                                   << "accounts/" << false;
    QTest::newRow("ends in backslash") << "accounts\\"
                                       << "accounts\\" << false;
}

// AddTrailingBackslash changes its argument in place and returns whether it appended, so both
// results are checked.
void TestPathUtils::addTrailingBackslash()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, added);

    QCOMPARE(AddTrailingBackslash(text), added);
    QCOMPARE(text, expected);
}

// A dangling link counts as existing: the check looks at the link itself, not at its target. An
// empty path never exists.
void TestPathUtils::pathExists()
{
    QTemporaryDir temp;
    QVERIFY(MakeFile(temp.filePath("file")));
    // QFile::link(target, linkName) creates "broken" pointing at "missing", which is never
    // created.
    QVERIFY(QFile::link(temp.filePath("missing"), temp.filePath("broken")));

    QVERIFY(PathExists(temp.path()));
    QVERIFY(PathExists(temp.filePath("file")));
    QVERIFY(PathExists(temp.filePath("broken")));
    QVERIFY(!PathExists(temp.filePath("missing")));
    QVERIFY(!PathExists(QString()));
}

void TestPathUtils::deleteFolderTreeRemovesEverything()
{
    QTemporaryDir temp;
    const QString root = temp.filePath("tree");
    QVERIFY(MakeTree(root));
    // Named on an older system in its code page, so the name is not UTF-8.
    QVERIFY(!RenameToNativeName(root + "/sub/notes.txt", "Caf\xe9.grp").isEmpty());

    // The root itself, the hidden file, the empty folder and the renamed file must all be gone.
    QVERIFY(DeleteFolderTree(root));
    QVERIFY(!QFileInfo::exists(root));
}

// DeleteFolderTree fails on a missing path and on a path that is a file, and it leaves the file in
// place.
void TestPathUtils::deleteFolderTreeNeedsFolder()
{
    QTemporaryDir temp;
    const QString file = temp.filePath("Work.grp");
    QVERIFY(MakeFile(file));

    QVERIFY(!DeleteFolderTree(temp.filePath("missing")));
    QVERIFY(!DeleteFolderTree(file));
    QVERIFY(QFileInfo::exists(file));
}

// Every file goes, the hidden one and the nested ones included, while every folder stays, the root
// among them.
void TestPathUtils::deleteFolderContentsKeepsFolders()
{
    QTemporaryDir temp;
    const QString root = temp.filePath("tree");
    QVERIFY(MakeTree(root));

    QVERIFY(DeleteFolderContents(root));
    QCOMPARE(EntriesBelow(root), TreeFolders);
}

void TestPathUtils::linksAreRemovedNotFollowed_data()
{
    QTest::addColumn<bool>("deleteTree");
    QTest::newRow("tree") << true;
    QTest::newRow("contents") << false;
}

// The tree holds a link to an outside folder, a link to an outside file and a dangling link. Both
// deleting functions must remove the links themselves and leave the outside folder's listing
// exactly as it was.
void TestPathUtils::linksAreRemovedNotFollowed()
{
    QFETCH(bool, deleteTree);

    QTemporaryDir temp;
    const QString outside = temp.filePath("outside");
    const QString root = temp.filePath("tree");
    QVERIFY(QDir().mkpath(outside + "/inner"));
    QVERIFY(MakeFile(outside + "/keep.txt"));
    QVERIFY(MakeFile(outside + "/inner/keep.txt"));
    QVERIFY(MakeTree(root));
    QVERIFY(QFile::link(outside, root + "/toFolder"));
    QVERIFY(QFile::link(outside + "/keep.txt", root + "/sub/toFile"));
    QVERIFY(QFile::link(temp.filePath("missing"), root + "/broken"));

    QVERIFY(DeleteWith(deleteTree, root));

    QCOMPARE(EntriesBelow(outside), QStringList({"inner", "inner/keep.txt", "keep.txt"}));
    if (deleteTree)
        QVERIFY(!QFileInfo::exists(root));
    else
        QCOMPARE(EntriesBelow(root), TreeFolders);
}

void TestPathUtils::linkedRootIsNotEntered_data()
{
    QTest::addColumn<bool>("deleteTree");
    QTest::addColumn<bool>("linkGone");
    // Removing the link is removing the folder the caller named; emptying it would reach outside.
    QTest::newRow("tree") << true << true;
    QTest::newRow("contents") << false << false;
}

// When the named folder is itself a link, tree deletion removes only the link and reports success.
// Contents deletion reports failure and leaves the link in place. Either way the target's listing
// matches the snapshot taken before.
void TestPathUtils::linkedRootIsNotEntered()
{
    QFETCH(bool, deleteTree);
    QFETCH(bool, linkGone);

    QTemporaryDir temp;
    const QString target = temp.filePath("target");
    const QString link = temp.filePath("link");
    QVERIFY(MakeTree(target));
    const QStringList before = EntriesBelow(target);
    QVERIFY(QFile::link(target, link));

    QCOMPARE(DeleteWith(deleteTree, link), linkGone);
    QCOMPARE(QFileInfo(link).isSymLink(), !linkGone);
    QCOMPARE(EntriesBelow(target), before);
}

void TestPathUtils::reportsWhatCouldNotBeDeleted_data()
{
    QTest::addColumn<bool>("deleteTree");
    QTest::addColumn<QStringList>("remaining");
    QTest::newRow("tree") << true << QStringList({"locked", "locked/stuck.txt"});
    QTest::newRow("contents") << false
                              << QStringList(
                                     {"empty", "locked", "locked/stuck.txt", "sub", "sub/deeper"});
}

// The "locked" folder is left readable and searchable but not writable, so the entries inside it
// cannot be removed. Everything else is still deleted and the call returns false. Tree deletion
// leaves only the locked folder and its file, while contents deletion also keeps every folder, as
// usual.
void TestPathUtils::reportsWhatCouldNotBeDeleted()
{
    QFETCH(bool, deleteTree);
    QFETCH(QStringList, remaining);

    QTemporaryDir temp;
    const QString root = temp.filePath("tree");
    const QString locked = root + "/locked";
    QVERIFY(MakeTree(root));
    QVERIFY(QDir().mkpath(locked));
    QVERIFY(MakeFile(locked + "/stuck.txt"));
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    // Write permission is given back when the test leaves, even through a failed check, so that
    // QTemporaryDir can remove the folder.
    const auto unlock = qScopeGuard(
        [&]
        { QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    // If a file can still be created in the read-only folder, this user's rights override folder
    // permissions and no failure can be provoked, so the test is skipped.
    if (MakeFile(locked + "/probe"))
        QSKIP("This user may change a read-only folder");

    QVERIFY(!DeleteWith(deleteTree, root));
    QCOMPARE(EntriesBelow(root), remaining);
}

// Length is counted in UTF-8 bytes, with 244 as the limit. 244 'a' pass and 245 fail, while 122
// 'é' (244 bytes) pass and 123 (246 bytes) fail. Rejected: empty names, "." and "..", names with a
// trailing dot or blank, the nine reserved characters, C0 controls and DEL, C1 controls and
// bidirectional formatting characters. Reserved device names are rejected in any case and with any
// extension, even after a blank, while "console" and "COM10" pass.
void TestPathUtils::isPlainFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");

    QTest::newRow("word") << "Work" << true;
    QTest::newRow("blank inside") << "My List" << true;
    QTest::newRow("dots inside") << "v1.2 plans" << true;
    QTest::newRow("leading dot") << ".hidden" << true;
    QTest::newRow("accented") << QStringLiteral("Ébauches") << true;
    QTest::newRow("device name inside word") << "console" << true;
    QTest::newRow("not a device number") << "COM10" << true;
    QTest::newRow("longest") << QString(244, u'a') << true;
    QTest::newRow("longest two-byte") << QString(122, QChar(0xE9)) << true;

    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("trailing dot") << "Work." << false;
    QTest::newRow("trailing blank") << "Work " << false;
    QTest::newRow("too long") << QString(245, u'a') << false;
    QTest::newRow("too long two-byte") << QString(123, QChar(0xE9)) << false;
    // Range-for visits the nine characters of the literal, each placed between two letters.
    for (const QChar ch : QStringLiteral("/\\:*?\"<>|"))
        QTest::addRow("has %c", ch.toLatin1()) << QString("a") + ch + "b" << false;
    for (const char16_t control : {u'\x01', u'\t', u'\x1F', u'\x7F'})
        QTest::addRow("control %#x", unsigned(control)) << QString("a") + QChar(control) << false;
    QTest::newRow("next-line control") << QStringLiteral("a\u0085b") << false;
    QTest::newRow("last C1 control") << QStringLiteral("a\u009Fb") << false;
    QTest::newRow("right-to-left override") << QStringLiteral("a\u202Eb") << false;
    QTest::newRow("left-to-right embedding") << QStringLiteral("a\u202Ab") << false;
    QTest::newRow("first isolate") << QStringLiteral("a\u2066b") << false;
    QTest::newRow("pop isolate") << QStringLiteral("a\u2069b") << false;
    QTest::newRow("non-breaking space inside") << QStringLiteral("a\u00A0b") << true;
    QTest::newRow("device") << "CON" << false;
    QTest::newRow("device, lower case") << "nul" << false;
    QTest::newRow("device with extension") << "Con.txt" << false;
    QTest::newRow("device with blank and extension") << "aux .grp" << false;
    QTest::newRow("numbered device") << "lpt9" << false;
    QTest::newRow("numbered device with extension") << "COM1.tar.gz" << false;
}

void TestPathUtils::isPlainFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);

    QCOMPARE(IsPlainFileName(name), plain);
}

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestPathUtils)
#include "tst_pathutils.moc"
