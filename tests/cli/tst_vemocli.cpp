#include "CliRun.h"
#include "RadicaleServer.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "VemoVersion.h"
#include "base/Windows1252.h"
#include "cli/JsonGroupStream.h"
#include "model/AccountFile.h"
#include "model/AccountLock.h"
#include "model/VemoGroup.h"
#include "sync/SyncState.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{
// Passes the 256 byte values through DecodeWindows1252, so a message made from it carries control
// bytes and the upper half of the table through export and import.
QString AllByteValues()
{
    QByteArray bytes;
    // The loop runs from 0 to 255 inclusive. static_cast<char> turns values above 127 into
    // negative chars that keep the same bit pattern, so every byte is appended exactly once.
    for (int byte = 0; byte < 256; ++byte)
        bytes.append(static_cast<char>(byte));
    return DecodeWindows1252(bytes);
}

// Nothing listens there, so a sync fails at once, after everything before it was checked.
const QString Unreachable = QStringLiteral("http://127.0.0.1:1/");

// Holds only VEMO_SYNC_PASSWORD. The default "secret" serves tests that never reach a server; the
// Radicale tests pass the server's own password instead.
QProcessEnvironment WithPassword(const QString& password = QStringLiteral("secret"))
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("VEMO_SYNC_PASSWORD"), password);
    return environment;
}

// Builds "sync FOLDER --url URL --user USER". Callers append --insecure, --dry-run or --force
// after it.
QStringList SyncArgs(const QString& folder, const QString& url, const QString& user)
{
    return {QStringLiteral("sync"),   folder, QStringLiteral("--url"), url,
            QStringLiteral("--user"), user};
}

// 2027-01-05 00:00 UTC; the tests run in UTC.
constexpr qint32 January5 = 1799107200;

// An item as the program makes one, with the note's colours and font from the settings.
CVemoItem Item(const QString& title, const QString& message, qint32 priority, qint32 doBy,
               bool completed)
{
    // Default-constructed rather than Qt::Uninitialized, so fields not set below keep the values a
    // new item gets.
    CVemoItem item;
    // One day before January5, so 1799020800, which is 2027-01-04 00:00 UTC.
    item.m_timeCreated = January5 - 86400;
    item.m_strTitle = title;
    item.m_strMessage = message;
    item.m_nPriority = priority;
    item.m_reminder.m_timeDoBy = doBy;
    // The flag is stored as an integer, 1 or 0.
    item.m_bCompleted = completed ? 1 : 0;
    return item;
}

// An export with what only this account has left out: its name and path, and the keys, which
// each account hands out in the order its items came; items in order of title.
QJsonObject SharedPart(const QByteArray& exported)
{
    // If the bytes are not a JSON object, fromJson gives an empty object, and the result is only
    // an empty "groups" array.
    QJsonObject root = QJsonDocument::fromJson(exported).object();
    root.remove(QStringLiteral("account"));
    root.remove(QStringLiteral("stored_path"));
    QJsonArray groups;
    // Every group is rebuilt with its item keys removed and its items sorted by title, so two
    // accounts that received the same items in different orders compare equal.
    for (const QJsonValue group : root.value(QStringLiteral("groups")).toArray())
    {
        QList<QJsonObject> items;
        for (const QJsonValue item : group.toObject().value(QStringLiteral("items")).toArray())
        {
            QJsonObject shared = item.toObject();
            shared.remove(QStringLiteral("key"));
            items.append(shared);
        }
        // Ordered by title alone, because the keys that would otherwise tell items apart have just
        // been removed.
        std::sort(items.begin(), items.end(),
                  [](const QJsonObject& a, const QJsonObject& b)
                  { return a.value("title").toString() < b.value("title").toString(); });
        // A copy of the whole group object, so its name and other fields still take part in the
        // comparison; only "items" is replaced.
        QJsonObject shared = group.toObject();
        QJsonArray sharedItems;
        for (const QJsonObject& item : std::as_const(items))
            sharedItems.append(item);
        shared.insert(QStringLiteral("items"), sharedItems);
        groups.append(shared);
    }
    root.insert(QStringLiteral("groups"), groups);
    return root;
}

// Without the times an export was made at, which two exports need not share.
QByteArray WithoutTimestamps(const QByteArray& exported)
{
    // Matches a whole line made of an upper-case property name, a colon and a UTC timestamp, such
    // as "DTSTAMP:20270105T000000Z\r\n", which is removed together with its CR LF. MultilineOption
    // makes ^ match at the start of every line, not only at the start of the export.
    static const QRegularExpression timestamp(QStringLiteral("^[A-Z-]+:\\d{8}T\\d{6}Z\r\n"),
                                              QRegularExpression::MultilineOption);
    return QString::fromUtf8(exported).remove(timestamp).toUtf8();
}

// vdirsyncer copies the server's task lists into a folder, with their names, for todoman to read.
class CTodoman
{
public:
    explicit CTodoman(const CRadicaleServer& server)
    {
        const QString config = QStringLiteral(
            "[general]\nstatus_path = \"%1/status/\"\n"
            "[pair tasks]\na = \"local\"\nb = \"server\"\ncollections = [\"from b\"]\n"
            "metadata = [\"displayname\"]\n"
            "[storage local]\ntype = \"filesystem\"\npath = \"%1/lists/\"\n"
            "fileext = \".ics\"\n"
            "[storage server]\ntype = \"caldav\"\nurl = \"%2\"\nusername = \"%3\"\n"
            "password = \"%4\"\nitem_types = [\"VTODO\"]\n");
        // The server's address, user and password are written into the config in the temporary
        // folder, because vdirsyncer reads them from there.
        WriteFile(
            m_dir.filePath(QStringLiteral("vdirsyncer")),
            config.arg(m_dir.path(), server.BaseUrl().toString(), server.User(), server.Password())
                .toUtf8());
        WriteFile(m_dir.filePath(QStringLiteral("todoman.py")),
                  QStringLiteral("path = \"%1/lists/*\"\ndate_format = \"%Y-%m-%d\"\n"
                                 "time_format = \"%H:%M\"\n")
                      .arg(m_dir.path())
                      .toUtf8());
    }

    // Brings both sides up to date, making a folder for each list new on the server.
    bool Sync()
    {
        const QStringList config{QStringLiteral("-c"),
                                 m_dir.filePath(QStringLiteral("vdirsyncer"))};
        // discover may ask for confirmation, so ten "y" answers are supplied as its input. The &&
        // chain stops at the first step that fails, so a failed discover skips sync and metasync.
        // metasync brings the display names across.
        return RunProgram("vdirsyncer", config + QStringList{"discover"},
                          QByteArray("y\n").repeated(10))
                       .exitCode == 0 &&
               RunProgram("vdirsyncer", config + QStringList{"sync"}).exitCode == 0 &&
               RunProgram("vdirsyncer", config + QStringList{"metasync"}).exitCode == 0;
    }
    CRun Todoman(const QStringList& args)
    {
        return RunProgram("todoman",
                          QStringList{"--config", m_dir.filePath(QStringLiteral("todoman.py"))} +
                              args);
    }

private:
    // Owns both configs and the status and lists folders; QTemporaryDir removes all of them when
    // the object is destroyed.
    QTemporaryDir m_dir;
};

// An item as the export writes it, with every field.
QByteArray ItemJson()
{
    // Every field is zero or empty except key 1, because an import refuses a key of 0. The import
    // tests edit single fields of this text with replace() to produce exactly one fault.
    return R"({"key": 1, "created": 0, "priority": 0, "title": "", "message": "",
        "quick_listed": false, "has_sticky": false, "sticky_rect": [0, 0, 0, 0],
        "sticky_back": 0, "sticky_text": 0, "sticky_font": {"height": 0, "width": 0,
        "escapement": 0, "orientation": 0, "weight": 0, "italic": 0, "underline": 0,
        "strike_out": 0, "char_set": 0, "out_precision": 0, "clip_precision": 0, "quality": 0,
        "pitch_and_family": 0, "face_name": ""}, "completed": false, "reminder": {"do_by": 0,
        "lead_seconds": 0, "message_box": true, "sound": false, "mail": false, "enabled": false,
        "repeat": 0}})";
}

// The group "Later", whose items of these titles are all due at that time.
CVemoGroup LaterGroup(qint32 doBy, const QStringList& titles)
{
    // A single item is reused, with only its title changed before each AddItem. Each title
    // therefore adds one item sharing the same Do By, and every other field is left as
    // Qt::Uninitialized leaves it.
    CVemoGroup later;
    later.SetName(QStringLiteral("Later"));
    CVemoItem item(Qt::Uninitialized);
    item.m_reminder.m_timeDoBy = doBy;
    for (const QString& title : titles)
    {
        item.m_strTitle = title;
        later.AddItem(item);
    }
    return later;
}
} // namespace

// Each private slot is a Qt Test case, run in declaration order. A slot ending in _data supplies
// the rows for the test of the same name, and QFETCH reads them back.
class TestVemoCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportThenImportGivesIdenticalFiles();
    void exportIsLaidOutAsOneIndentedDocument();
    void listShowsItemsReadably();
    void unreadableAccountFails_data();
    void unreadableAccountFails();
    void fullOutputFails_data();
    void fullOutputFails();
    void importRefusesBadInput_data();
    void importRefusesBadInput();
    void importReadsAGroupAtATime();
    void importRefusesExistingFolder_data();
    void importRefusesExistingFolder();
    void syncFilesAreNoGroups();
    void errorsStayOneLine();
    void wrongUsageExitsWithTwo_data();
    void wrongUsageExitsWithTwo();
    void answersWithoutAccount_data();
    void answersWithoutAccount();
    void formatTakesEitherForm_data();
    void formatTakesEitherForm();
    void firstSyncNeedsServer_data();
    void firstSyncNeedsServer();
    void syncNeedsPassword();
    void passwordIsTypedWithoutEcho();
    void listOnTerminalShowsLocalDates();
    void plainHttpNeedsInsecure_data();
    void plainHttpNeedsInsecure();
    void syncRefusesAccountOpenInVemo();
    void syncHoldsAccountWhileItRuns();
    void syncRemembersServer();
    void syncedAccountRefusesAnotherServer_data();
    void syncedAccountRefusesAnotherServer();
    void failedSyncLeavesAccountAndSettingsAlone();
    void syncedAccountShowsInOtherClients();
    void otherClientsPropertiesSurviveEdit();
    void massDeletionNeedsForce();

private:
    // Creates a fresh account under a new numbered folder and returns its path. It holds group
    // files chosen to stress export, import and listing.
    QString MakeAccount(const QString& name);
    // Creates a "Desk" account with four ordinary items spread over three groups, used by the sync
    // tests against Radicale.
    QString MakeThreeGroupAccount();
    // Syncs the folder with the running Radicale server, using its address, user and password.
    static CRun SyncTo(const CRadicaleServer& server, const QString& folder);
    // Runs tests/sync/caldav_client.py as the server's user.
    static CRun OtherClient(const CRadicaleServer& server, const QStringList& args);

    // Every folder and settings file these tests create is placed under this home.
    CTestHome m_home;
    // Increased before each new account, so folders come out as acc1, acc2 and so on, and never
    // collide across tests or data rows.
    int m_nAccounts = 0;
};

void TestVemoCli::initTestCase()
{
    // Makes local time UTC for this process and for whatever inherits its environment, so Do By
    // values print as the UTC literals the tests expect.
    qputenv("TZ", "UTC0");
    // Removed so that a password set in the caller's shell cannot satisfy the tests that expect
    // none.
    qunsetenv("VEMO_SYNC_PASSWORD");
}

QString TestVemoCli::MakeAccount(const QString& name)
{
    // The first call with "Home" gives ".../acc1/Home". The last path component is the account's
    // name, which export reports as "account" and which names Home.acf.
    const QString folder = m_home.Path(QStringLiteral("acc%1/").arg(++m_nAccounts) + name);
    QDir().mkpath(folder);
    // Writes the account file that marks the folder as an account; its result is not checked here.
    CAccountFile::Write(folder);

    CVemoGroup chores;
    chores.SetName(QStringLiteral("Chores"));
    CVemoItem item(Qt::Uninitialized);
    // One day before the epoch, so a negative time must survive the round trip.
    item.m_timeCreated = -86400;
    item.m_nPriority = 3;
    // The title holds a CJK character, which Windows-1252 cannot represent.
    item.m_strTitle = QStringLiteral("Pay rent \u4E2D");
    // Every byte value followed by a CR LF, so the message tests line endings as well as the whole
    // single-byte range.
    item.m_strMessage = AllByteValues() + QStringLiteral("\r\nend");
    item.m_bQuickListed = 1;
    item.m_bCompleted = 1;
    item.m_rectSticky = {-10, 20, 300, 400};
    item.m_crStickyBack = 0x00FFFFFF;
    // Every field is set to a value other than the default, so a field that export or import drops
    // or swaps changes the group file's bytes.
    item.m_lfStickyFont = {-13, 1, 2, 3, 700, 1, 0, 1, 204, 3, 2, 1, 34, QStringLiteral("Arial")};
    item.m_reminder = {1, 0, 1, 1, 951782400, 900, 3};
    chores.AddItem(item);
    // A blank item is added and then key 1 is removed, which leaves the blank item under key 2 and
    // the copy of the rent item under key 3. The keys therefore have a gap, and the export test
    // reads key 3 at index 1.
    chores.AddItem(CVemoItem(Qt::Uninitialized));
    chores.RemoveItem(1);
    chores.AddItem(item);
    chores.SaveToFile(folder);

    // A hidden one, and two that only Unicode letter case would take for one.
    for (const QString& name : {QStringLiteral("Empty"), QStringLiteral(".Secret"),
                                QStringLiteral("\u00C9mile"), QStringLiteral("\u00E9mile")})
    {
        // With Chores, these four make the five group files the export test counts. ".Secret" is
        // hidden by its leading dot, and "Émile" and "émile" differ only in Unicode letter case.
        CVemoGroup empty;
        empty.SetName(name);
        empty.SaveToFile(folder);
    }
    return folder;
}

void TestVemoCli::exportThenImportGivesIdenticalFiles()
{
    const QString source = MakeAccount(QStringLiteral("Home"));
    const CRun exported = RunCli({QStringLiteral("export"), source});
    QCOMPARE(exported.exitCode, 0);
    // A successful export writes nothing on standard error.
    QVERIFY(exported.err.isEmpty());

    const QJsonObject root = QJsonDocument::fromJson(exported.out).object();
    QCOMPARE(root.value("format").toString(), QStringLiteral("vemo-account"));
    QCOMPARE(root.value("account").toString(), QStringLiteral("Home"));
    QCOMPARE(root.value("stored_path").toString(), source);
    // Sorted by name as the program shows them; the hidden group comes first.
    const QJsonArray groups = root.value("groups").toArray();
    // "." sorts before any letter, so ".Secret" comes ahead of "Chores".
    QCOMPARE(groups[0].toObject().value("name").toString(), QStringLiteral(".Secret"));
    const QJsonObject chores = groups[1].toObject();
    QCOMPARE(chores.value("name").toString(), QStringLiteral("Chores"));
    // Index 1 holds the rent item, whose key stays 3 and is not renumbered.
    const QJsonObject item = chores.value("items").toArray()[1].toObject();
    QCOMPARE(item.value("key").toInt(), 3);
    QCOMPARE(item.value("sticky_font").toObject().value("char_set").toInt(), 204);
    QCOMPARE(item.value("reminder").toObject().value("repeat").toInt(), 3);

    const QString jsonFile = m_home.Path(QStringLiteral("export.json"));
    // The first import reads from a file path; the second one, further down, reads the same bytes
    // from standard input.
    QVERIFY(WriteFile(jsonFile, exported.out));
    const QString target = m_home.Path(QStringLiteral("restored/Home"));
    const CRun imported = RunCli({QStringLiteral("import"), jsonFile, target});
    QCOMPARE(imported.exitCode, 0);
    // QVERIFY2 prints the error text if the import complained.
    QVERIFY2(imported.err.isEmpty(), imported.err.constData());

    // The same file names in the same order, followed by a byte-for-byte comparison of each file,
    // show that nothing was lost or reordered.
    const QStringList groupFiles = CVemoGroup::ListGroupFiles(source);
    QCOMPARE(groupFiles.size(), 5);
    QCOMPARE(CVemoGroup::ListGroupFiles(target), groupFiles);
    for (const QString& name : groupFiles)
        QCOMPARE(ReadFile(target + QLatin1Char('/') + name),
                 ReadFile(source + QLatin1Char('/') + name));
    // Built aside and renamed into place, leaving nothing else beside it.
    QCOMPARE(QDir(m_home.Path(QStringLiteral("restored")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Home")});
    QString storedPath;
    // The stored path in the new account file names the import target, not the folder the export
    // came from.
    QVERIFY(CAccountFile::Read(target + QStringLiteral("/Home.acf"), storedPath));
    QCOMPARE(storedPath, target);

    const QString piped = m_home.Path(QStringLiteral("piped/Home"));
    // "-" as the input name means standard input; RunCli's second argument is fed to it.
    QCOMPARE(RunCli({QStringLiteral("import"), QStringLiteral("-"), piped}, exported.out).exitCode,
             0);
    QCOMPARE(ReadFile(piped + QStringLiteral("/Chores.grp")),
             ReadFile(source + QStringLiteral("/Chores.grp")));
}

// Written a group at a time, the export still reads byte for byte as the whole document would.
void TestVemoCli::exportIsLaidOutAsOneIndentedDocument()
{
    // An account with no groups at all, exported alongside the others.
    const QString noGroups = m_home.Path(QStringLiteral("bare/Bare"));
    QDir().mkpath(noGroups);
    QVERIFY(CAccountFile::Write(noGroups));
    // Text that UTF-8 carries in four bytes, and a lone surrogate that it cannot carry at all.
    const QString odd = m_home.Path(QStringLiteral("odd/Odd"));
    QDir().mkpath(odd);
    QVERIFY(CAccountFile::Write(odd));
    CVemoGroup group;
    group.SetName(QStringLiteral("\U0001F600 faces"));
    CVemoItem item(Qt::Uninitialized);
    item.m_strTitle = QStringLiteral("a\U0001F600b") + QChar(0xD800) + QStringLiteral("\x7f\t\"");
    item.m_strMessage = QString(QChar(0xDC00)) + QStringLiteral("\u00e9\u20ac\\/");
    group.AddItem(item);
    QVERIFY(group.SaveToFile(odd));
    // Each export must equal Qt's own re-serialisation of itself: same indentation, same escapes,
    // same handling of the lone surrogates. If the export were not valid JSON, fromJson would give
    // an empty document, and its toJson would not match.
    for (const QString& folder : {MakeAccount(QStringLiteral("Home")), noGroups, odd})
    {
        const CRun exported = RunCli({QStringLiteral("export"), folder});
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.out,
                 QJsonDocument::fromJson(exported.out).toJson(QJsonDocument::Indented));
    }
}

void TestVemoCli::listShowsItemsReadably()
{
    const QString folder = MakeAccount(QStringLiteral("Home"));
    // 951782400 plus 9 h 5 min is 2000-02-29 09:05 UTC, as the expected line shows. The second
    // title is made of terminal control sequences.
    CVemoGroup later = LaterGroup(
        951782400 + 9 * 3600 + 5 * 60,
        {QStringLiteral("Dentist"), QStringLiteral("\x1B]0;owned\x07\x1B[2JBoom\u009B1m")});
    QVERIFY(later.SaveToFile(folder));
    // Named by an older system in its code page, so the name is not UTF-8.
    QVERIFY(!RenameToNativeName(later.GetFilePath(folder), "L\xe4ter.grp").isEmpty());
    QProcessEnvironment utc;
    utc.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    // The arguments are followed by empty input and an environment that contains only TZ.
    const CRun listed = RunCli({QStringLiteral("list"), folder}, {}, utc);
    QCOMPARE(listed.exitCode, 0);
    const QString text = QString::fromUtf8(listed.out);
    // A Do By at midnight is a day; any other time shows its hour and minute.
    QVERIFY2(text.contains(
                 QStringLiteral("L\u00E4ter\n  [ ] Dentist  (Do By 2000-02-29 09:05, None)\n")),
             qPrintable(text));
    const CRun exported = RunCli({QStringLiteral("export"), folder});
    QCOMPARE(exported.exitCode, 0);
    QVERIFY(QString::fromUtf8(exported.out).contains(QStringLiteral("\"L\u00E4ter\"")));
    // The rent item's Do By is exactly midnight, so only the date is shown; its priority 3 is
    // shown as "High".
    QVERIFY2(text.contains(QStringLiteral("\n  [x] Pay rent \u4E2D  (Do By 2000-02-29, High)\n")),
             qPrintable(text));
    // The blank item has an empty title, so two spaces separate its box from the Do By, and its
    // time of 0 shows as 1970-01-01.
    QVERIFY(text.contains(QStringLiteral("Chores\n  [ ]   (Do By 1970-01-01, None)\n")));
    QVERIFY(text.indexOf(QStringLiteral("Chores")) < text.indexOf(QStringLiteral("Empty")));
    // No title can act on the terminal that lists it.
    QVERIFY(text.contains(QStringLiteral(
        "\n  [ ] \\u001b]0;owned\\u0007\\u001b[2JBoom\\u009b1m  (Do By 2000-02-29 09:05")));
}

void TestVemoCli::unreadableAccountFails_data()
{
    QTest::addColumn<QString>("damage");
    // Home.acf is only removed, never rewritten, because the halving step below applies to .grp
    // files only.
    QTest::newRow("no account file") << "Home.acf";
    QTest::newRow("group file cut short") << "Chores.grp";
    QTest::newRow("hidden group file cut short") << ".Secret.grp";
    // Gone.grp does not exist in the account, so it becomes a link to a path that does not exist.
    QTest::newRow("group file a broken link") << "Gone.grp";
}

void TestVemoCli::unreadableAccountFails()
{
    QFETCH(QString, damage);
    const QString folder = MakeAccount(QStringLiteral("Home"));
    const QString path = folder + QLatin1Char('/') + damage;
    // Read before the damage, so a group file can be rewritten below with its first half. For
    // Gone.grp this gives empty bytes.
    const QByteArray bytes = ReadFile(path);
    // QFile::link makes a symbolic link; because "nowhere" is never created, the link is left
    // dangling.
    if (damage == QLatin1String("Gone.grp"))
        QVERIFY(QFile::link(m_home.Path(QStringLiteral("nowhere")), path));
    else
        QVERIFY(QFile::remove(path));
    // Truncates to half its length, rounded down: for example, a 101-byte file keeps its first 50
    // bytes. Files that read as empty are only removed or linked.
    if (damage.endsWith(QLatin1String(".grp")) && !bytes.isEmpty())
        QVERIFY(WriteFile(path, bytes.left(bytes.size() / 2)));

    // Both commands must fail the same way: exit code 1, nothing on standard output, and exactly
    // one line on standard error.
    for (const QString& command : {QStringLiteral("list"), QStringLiteral("export")})
    {
        const CRun run = RunCli({command, folder});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err.count('\n'), 1);
    }
}

void TestVemoCli::fullOutputFails_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::newRow("list") << QStringList{QStringLiteral("list")};
    QTest::newRow("export json") << QStringList{QStringLiteral("export")};
    QTest::newRow("export ical") << QStringList{QStringLiteral("export"),
                                                QStringLiteral("--format"), QStringLiteral("ical")};
}

// A listing or export that could not be written is no success.
void TestVemoCli::fullOutputFails()
{
    QFETCH(QStringList, command);
    QProcess process;
    // On Linux, every write to /dev/full fails with "no space left on device", so the program's
    // output cannot be written.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    // The << operator appends the new account's folder to the command's arguments.
    process.start(QStringLiteral(VEMO_CLI_PATH), command << MakeAccount(QStringLiteral("Home")));
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 1);
    // The whole of standard error is compared, so it must be this single line and nothing else.
    QCOMPARE(process.readAllStandardError(),
             QByteArray("vemo-cli: standard output cannot be written\n"));
}

void TestVemoCli::importRefusesBadInput_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("reason");
    const QByteArray item = ItemJson();
    // Wraps the given group objects in an export header that is otherwise valid.
    const auto account = [](const QByteArray& groups)
    {
        return R"({"format": "vemo-account", "version": 1, "groups": [)" + groups + "]}";
    };
    const QByteArray slash = R"({"name": "a/b", "items": []})";
    const QByteArray good = R"({"name": "A", "items": [)" + item + "]}";
    // Each row pairs an input with the exact reason the error line must give after "vemo-cli: -:
    // ".
    QTest::newRow("not JSON") << QByteArray("{")
                              << QByteArray("not a JSON object: unterminated object");
    QTest::newRow("wrong format") << QByteArray(
                                         R"({"format": "other", "version": 1, "groups": []})")
                                  << QByteArray("not a version 1 Vemo account export");
    QTest::newRow("group name with a slash")
        << account(slash) << QByteArray("\"a/b\" cannot be a group name");
    // "A" and "a" name the same group because letter case is ignored, and the error quotes the
    // second name.
    QTest::newRow("same group twice")
        << account(R"({"name": "A", "items": []}, {"name": "a", "items": []})")
        << QByteArray("group \"a\" appears twice");
    QTest::newRow("key used twice")
        << account(R"({"name": "A", "items": [)" + item + "," + item + "]}")
        << QByteArray("group \"A\": key 1 is 0 or used twice");
    // 256 is one beyond the byte range 0 to 255 that this field can hold.
    QTest::newRow("byte out of range")
        << account(R"({"name": "A", "items": [)" +
                   QByteArray(item).replace(R"("italic": 0)", R"("italic": 256)") + "]}")
        << QByteArray("\"italic\" is out of range");
    // A JSON number is refused where a boolean is required, even though 0 would mean false.
    QTest::newRow("flag as a number")
        << account(R"({"name": "A", "items": [)" +
                   QByteArray(item).replace(R"("completed": false)", R"("completed": 0)") + "]}")
        << QByteArray("\"completed\" is missing or not of the right type");
    QTest::newRow("missing field")
        << account(R"({"name": "A", "items": [)" +
                   QByteArray(item).replace(R"("priority": 0,)", "") + "]}")
        << QByteArray("\"priority\" is missing or not of the right type");
    // Read a group at a time, the document is still judged as a whole: its first syntax error,
    // then the account's own fields, then the first group at fault.
    QTest::newRow("cut short in a group") << account(good + "," + good).chopped(40)
                                          << QByteArray("not a JSON object: unterminated string");
    // The first group is invalid, but the missing comma between the later groups is reported
    // instead, because syntax errors rank first.
    QTest::newRow("syntax error after a bad group")
        << account(slash + "," + good + " " + good)
        << QByteArray("not a JSON object: missing value separator");
    // "version" comes after a bad group, yet its value 2 is reported ahead of that group's fault.
    QTest::newRow("bad version after a bad group")
        << QByteArray(R"({"format": "vemo-account", "groups": [)" + slash + R"(], "version": 2})")
        << QByteArray("\"version\" is out of range");
    // When "groups" appears twice, the last one is the one used, so it is the slash in the second
    // array that is reported.
    QTest::newRow("groups given twice, the last bad")
        << QByteArray(R"({"format": "vemo-account", "version": 1, "groups": [)" + good +
                      R"(], "groups": [)" + slash + "]}")
        << QByteArray("\"a/b\" cannot be a group name");
}

void TestVemoCli::importRefusesBadInput()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, reason);
    const QString target = m_home.Path(QStringLiteral("bad/Home"));
    const CRun run = RunCli({QStringLiteral("import"), QStringLiteral("-"), target}, json);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    // The error names the input "-" and gives the reason on a single line.
    QCOMPARE(run.err, "vemo-cli: -: " + reason + "\n");
    // Neither the target nor its parent "bad" is created, so nothing is written to disk until the
    // whole input has been accepted.
    QVERIFY(!QFile::exists(target));
    QVERIFY(!QFile::exists(m_home.Path(QStringLiteral("bad"))));
}

// The groups come out of the input one at a time, each before the input is read much further,
// and what is kept of the rest of the document stays small.
void TestVemoCli::importReadsAGroupAtATime()
{
    // Each item carries a 200000-byte message, which makes the 20 groups about 4 MB in all.
    const QByteArray message(200000, 'm');
    const QByteArray item =
        ItemJson().replace(R"("message": "")", R"("message": ")" + message + '"');
    QByteArrayList groups;
    for (int g = 0; g < 20; ++g)
        groups.append(R"({"name": "G)" + QByteArray::number(g) + R"(", "items": [)" + item + "]}");
    QByteArray json =
        R"({"format": "vemo-account", "version": 1, "groups": [)" + groups.join(',') + "]}";
    QBuffer in(&json);
    QVERIFY(in.open(QIODevice::ReadOnly));
    CJsonGroupStream stream(in);
    QJsonValue group;
    // The first step reports the start of the "groups" array; after that, each step yields exactly
    // one group.
    QCOMPARE(stream.Next(group), CJsonGroupStream::Step::GroupsBegin);
    for (int g = 0; g < 20; ++g)
    {
        QCOMPARE(stream.Next(group), CJsonGroupStream::Step::Group);
        QCOMPARE(group[QLatin1String("name")].toString(), QStringLiteral("G%1").arg(g));
        // 2 << 20 is 2097152. After group g, the stream may have read only up to g+1 items' worth
        // of input plus 2 MiB. For g = 0 that is roughly 2.3 MB of the 4 MB document.
        QVERIFY(in.pos() < (g + 1) * item.size() + (2 << 20));
    }
    QCOMPARE(stream.Next(group), CJsonGroupStream::Step::End);
    // What the stream keeps of the document outside the groups, after the end has been reached,
    // stays under 200 bytes.
    QVERIFY(stream.Rest().size() < 200);
}

void TestVemoCli::importRefusesExistingFolder_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QByteArray>("reason");
    // In each row the account "Home" already exists beside the target, and the reason follows the
    // target path in the error.
    QTest::newRow("same name") << "Home" << false << QByteArray(": already exists\n");
    QTest::newRow("other letter case") << "HOME" << false << QByteArray(": already exists\n");
    QTest::newRow("open in Vemo") << "Home" << true
                                  << QByteArray(": is open in Vemo or in use by vemo-cli; try "
                                                "again once it is closed\n");
}

// Names that differ only in letter case name one account; one that Vemo holds says so.
void TestVemoCli::importRefusesExistingFolder()
{
    QFETCH(QString, target);
    QFETCH(bool, held);
    QFETCH(QByteArray, reason);
    const QString folder = MakeAccount(QStringLiteral("Home"));
    // Locked only in the "open in Vemo" row, standing for the program having the account open.
    CAccountLock lock;
    if (held)
        QVERIFY(lock.Lock(folder));
    const QByteArray before = ReadFile(folder + QStringLiteral("/Chores.grp"));
    const CRun exported = RunCli({QStringLiteral("export"), folder});
    // The target sits beside the existing account, in the same numbered folder.
    const QString targetFolder = QFileInfo(folder).path() + QLatin1Char('/') + target;
    const CRun run =
        RunCli({QStringLiteral("import"), QStringLiteral("-"), targetFolder}, exported.out);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "vemo-cli: " + targetFolder.toUtf8() + reason);
    // The existing account's group file is unchanged, and no second entry, such as a HOME folder
    // or a half-built one, appears beside it.
    QCOMPARE(ReadFile(folder + QStringLiteral("/Chores.grp")), before);
    QCOMPARE(QDir(QFileInfo(folder).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Home")});
}

// What the program and the sync keep beside the account's files is no group of it.
void TestVemoCli::syncFilesAreNoGroups()
{
    const QString folder = MakeAccount(QStringLiteral("Home"));
    // Taken before the lock and the database files exist, so the second export must equal it
    // exactly.
    const CRun before = RunCli({QStringLiteral("export"), folder});
    CAccountLock lock;
    // The lock and the two files written below sit in the account folder, as a running program and
    // sync would leave them.
    QVERIFY(lock.Lock(folder));
    QVERIFY(WriteFile(folder + QStringLiteral("/.vemo.sqlite"), "SQLite format 3"));
    QVERIFY(WriteFile(folder + QStringLiteral("/.vemo.sqlite-journal"), "journal"));

    const CRun after = RunCli({QStringLiteral("export"), folder});
    QCOMPARE(after.exitCode, 0);
    QCOMPARE(after.out, before.out);
    // No name beginning with ".vemo" shows up as a group in the listing.
    QVERIFY(!RunCli({QStringLiteral("list"), folder}).out.contains(".vemo"));
}

// A name or path quoted in an error holds what it holds; the error stays one line.
void TestVemoCli::errorsStayOneLine()
{
    // The folder's name holds a newline and U+2028 LINE SEPARATOR; the folder does not exist, so
    // listing it fails.
    const QString folder = m_home.Path(QStringLiteral("two\nlines\u2028here"));
    const CRun run = RunCli({QStringLiteral("list"), folder});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains("two\\u000alines\\u2028here"), run.err.constData());
}

void TestVemoCli::wrongUsageExitsWithTwo_data()
{
    // Each row is a command line that must be refused as wrong usage, before any account is read;
    // "F" and "G" need not exist.
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList{QStringLiteral("remove"), QStringLiteral("x")};
    QTest::newRow("missing folder") << QStringList{QStringLiteral("import"), QStringLiteral("f")};
    QTest::newRow("unknown format") << QStringList{"export", "--format", "xml", "F"};
    QTest::newRow("format without a name") << QStringList{"export", "F", "--format"};
    QTest::newRow("format twice") << QStringList{"export",   "--format", "json",
                                                 "--format", "ical",     "F"};
    QTest::newRow("import with a format but no folder")
        << QStringList{"import", "--format", "ical", "F"};
    QTest::newRow("list has no format") << QStringList{"list", "--format", "ical", "F"};
    QTest::newRow("sync without a folder") << QStringList{"sync"};
    QTest::newRow("sync with two folders") << QStringList{"sync", "F", "G"};
    QTest::newRow("sync with an unknown option") << QStringList{"sync", "F", "--fast"};
    QTest::newRow("sync url without a value") << QStringList{"sync", "F", "--url"};
    QTest::newRow("sync url twice")
        << QStringList{"sync", "F", "--url", "https://a/", "--url", "https://b/"};
    QTest::newRow("sync force twice") << QStringList{"sync", "F", "--force", "--force"};
    QTest::newRow("unknown option") << QStringList{"export", "--fast", "F"};
    // --force belongs to sync, so export refuses it like an unknown option.
    QTest::newRow("option of another command") << QStringList{"export", "--force", "F"};
    QTest::newRow("unknown format after =") << QStringList{"export", "--format=xml", "F"};
    QTest::newRow("empty format after =") << QStringList{"export", "--format=", "F"};
    // An empty value after "=" is refused even though "--user=anna" in the same form is accepted.
    QTest::newRow("empty url after =") << QStringList{"sync", "F", "--url=", "--user=anna"};
    // --help is answered only when it stands alone.
    QTest::newRow("help with a command") << QStringList{"--help", "list", "F"};
    QTest::newRow("version twice") << QStringList{"--version", "--version"};
}

void TestVemoCli::answersWithoutAccount_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("answer");
    // startsWith is used, so only the first line of the help text is checked.
    const QByteArray usage("usage: vemo-cli list FOLDER\n");
    QTest::newRow("--help") << "--help" << usage;
    QTest::newRow("-h") << "-h" << usage;
    // The version string is glued into the literal by the preprocessor from VEMO_VERSION_STRING.
    QTest::newRow("--version") << "--version" << QByteArray("vemo-cli " VEMO_VERSION_STRING "\n");
}

void TestVemoCli::answersWithoutAccount()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, answer);
    const CRun run = RunCli({option});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QVERIFY2(run.out.startsWith(answer), run.out.constData());
}

void TestVemoCli::formatTakesEitherForm_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("json") << "json" << QByteArray("{");
    QTest::newRow("ical") << "ical" << QByteArray("BEGIN:VCALENDAR");
}

void TestVemoCli::formatTakesEitherForm()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, start);
    const QString folder = MakeAccount(QStringLiteral("Home"));
    const CRun apart =
        RunCli({QStringLiteral("export"), QStringLiteral("--format"), format, folder});
    // "--format=json" and "--format json" must give the same output.
    const CRun joined = RunCli({QStringLiteral("export"), "--format=" + format, folder});
    QCOMPARE(apart.exitCode, 0);
    QCOMPARE(joined.exitCode, 0);
    QVERIFY(joined.out.startsWith(start));
    // The ical export stamps lines with the time it was made, so those lines are removed before
    // comparing; the JSON export has no lines of that shape.
    QCOMPARE(WithoutTimestamps(joined.out), WithoutTimestamps(apart.out));
}

void TestVemoCli::wrongUsageExitsWithTwo()
{
    QFETCH(QStringList, args);
    const CRun run = RunCli(args);
    // Exit code 2 means wrong usage, as against 1 for a failure while running.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
}

void TestVemoCli::firstSyncNeedsServer_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("neither") << QStringList();
    // A new account has no stored server, so both --url and --user are needed.
    QTest::newRow("no user") << QStringList{"--url", Unreachable};
    QTest::newRow("no address") << QStringList{"--user", "anna"};
    QTest::newRow("not a web address")
        << QStringList{"--url", "ftp://127.0.0.1/", "--user", "anna"};
    QTest::newRow("no host") << QStringList{"--url", "https:///anna/", "--user", "anna"};
}

void TestVemoCli::firstSyncNeedsServer()
{
    QFETCH(QStringList, args);
    // The password is supplied, so the only thing missing is the server, which must be reported
    // with the usage text after the message.
    const CRun run =
        RunCli(QStringList{"sync", MakeAccount(QStringLiteral("Home"))} + args, {}, WithPassword());
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("\nusage:"), run.err.constData());
}

// Never an argument, which anyone on the machine can read: the variable, or a question on the
// terminal, and with neither the sync does not start.
void TestVemoCli::syncNeedsPassword()
{
    // The address is unreachable, so a failure from the server would also exit with 1; checking
    // the message tells the two failures apart.
    const CRun run = RunCli(SyncArgs(MakeAccount(QStringLiteral("Home")), Unreachable, "anna"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains("VEMO_SYNC_PASSWORD"), run.err.constData());
}

namespace
{
// What the program wrote on the terminal so far, waiting up to a few seconds for more.
// A pseudo-terminal: the program opens its user side, the test reads and types on the other.
class CTerminal
{
public:
    // Opens the controlling side of a new pseudo-terminal, then grants and unlocks it. If any step
    // fails, m_nHeldOpen stays -1, so IsOpen() reports false.
    CTerminal()
        : m_nTerminal(posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (m_nTerminal < 0 || grantpt(m_nTerminal) != 0 || unlockpt(m_nTerminal) != 0)
            return;
        // The path of the user side, which the child process opens.
        m_userSide = ptsname(m_nTerminal);
        // Held open here too, so that the terminal does not hang up before the program opens it.
        m_nHeldOpen = open(m_userSide.constData(), O_RDWR | O_NOCTTY);
    }
    // Closes both ends, each only if it was opened.
    ~CTerminal()
    {
        if (m_nHeldOpen >= 0)
            close(m_nHeldOpen);
        if (m_nTerminal >= 0)
            close(m_nTerminal);
    }
    // No copy or move exists, so each descriptor is closed exactly once.
    Q_DISABLE_COPY_MOVE(CTerminal)

    bool IsOpen() const { return m_nHeldOpen >= 0; }
    int Handle() const { return m_nTerminal; }
    const QByteArray& UserSide() const { return m_userSide; }

private:
    // The controlling side, which the test reads from and types into; negative if posix_openpt
    // failed.
    int m_nTerminal;
    int m_nHeldOpen = -1;
    QByteArray m_userSide;
};

QByteArray ReadTerminal(int terminal)
{
    QByteArray shown;
    pollfd ready{terminal, POLLIN, 0};
    char buffer[256];
    // Continues only while poll reports exactly one ready descriptor with data to read; a hang-up
    // without data ends the loop.
    while (poll(&ready, 1, 5000) == 1 && (ready.revents & POLLIN))
    {
        const ssize_t count = read(terminal, buffer, sizeof buffer);
        if (count <= 0)
            break;
        shown.append(buffer, count);
        if (shown.endsWith(": ") || shown.endsWith('\n'))
            break;
    }
    return shown;
}
} // namespace

// Asked on the terminal that runs the sync, not on its standard input, and not shown as typed.
void TestVemoCli::passwordIsTypedWithoutEcho()
{
    const CTerminal pty;
    QVERIFY(pty.IsOpen());
    const int terminal = pty.Handle();
    const QByteArray& userSide = pty.UserSide();
    QProcess process;
    // A session of its own, whose first terminal opened becomes its controlling one.
    process.setChildProcessModifier(
        [&userSide]
        {
            setsid();
            close(open(userSide.constData(), O_RDWR));
        });
    process.start(QStringLiteral(VEMO_CLI_PATH),
                  SyncArgs(MakeAccount(QStringLiteral("Home")), Unreachable, "anna"));
    // The prompt names the user and the host taken from --url.
    QCOMPARE(ReadTerminal(terminal), QByteArray("Password for anna at 127.0.0.1: "));
    // Seven bytes: the password and the Enter key.
    QCOMPARE(write(terminal, "secret\n", 7), ssize_t(7));
    const QByteArray afterTyping = ReadTerminal(terminal);
    QVERIFY(process.waitForFinished());
    // Only a line break follows, and "secret" never appears, so the typing was not echoed; the
    // terminal shows the line break as CR LF.
    QCOMPARE(afterTyping, QByteArray("\r\n"));
    // It went on to the server with the password, instead of failing for the want of one.
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(!process.readAllStandardError().contains("VEMO_SYNC_PASSWORD"));
}

// A person reading the listing sees dates as their locale writes them, in their language; a pipe
// keeps ISO dates.
void TestVemoCli::listOnTerminalShowsLocalDates()
{
    const QString folder = MakeAccount(QStringLiteral("Home"));
    // 23:45 on 2000-02-29, in UTC.
    QVERIFY(LaterGroup(951782400 + 23 * 3600 + 45 * 60, {QStringLiteral("Dentist")})
                .SaveToFile(folder));
    const CTerminal pty;
    QVERIFY(pty.IsOpen());
    const int terminal = pty.Handle();
    const QByteArray& userSide = pty.UserSide();
    QProcess process;
    // Starts from the whole system environment, then sets TZ and a German locale for the dates.
    QProcessEnvironment german = QProcessEnvironment::systemEnvironment();
    german.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    german.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    process.setProcessEnvironment(german);
    // Only standard output goes to the terminal, opened with O_NOCTTY, so the program must decide
    // from its output alone whether a person is reading.
    process.setChildProcessModifier(
        [&userSide]
        {
            const int shown = open(userSide.constData(), O_WRONLY | O_NOCTTY);
            dup2(shown, STDOUT_FILENO);
            close(shown);
        });
    process.start(QStringLiteral(VEMO_CLI_PATH), {QStringLiteral("list"), folder});
    QVERIFY(process.waitForFinished());
    const QByteArray expected =
        "  [ ] Dentist  (fällig am Dienstag, 29. Februar 2000 23:45, Keine)\r\n";
    QByteArray shown;
    QByteArray part;
    // Reads line by line until the expected line is seen, or a read brings nothing within five
    // seconds.
    do
    {
        part = ReadTerminal(terminal);
        shown += part;
    } while (!part.isEmpty() && !shown.contains(expected));
    QVERIFY2(shown.contains(expected), shown.constData());
}

void TestVemoCli::plainHttpNeedsInsecure_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("insecure");
    QTest::addColumn<bool>("refused");
    // Names under ".invalid" never resolve, so no request can leave the machine in any row.
    QTest::newRow("another machine") << "http://vemo.invalid/" << false << true;
    QTest::newRow("another machine, insecure") << "http://vemo.invalid/" << true << false;
    QTest::newRow("https") << "https://vemo.invalid/" << false << false;
    // Loopback addresses and "localhost" may use plain http without --insecure.
    QTest::newRow("loopback") << "http://127.0.0.1:1/" << false << false;
    QTest::newRow("localhost") << "http://localhost:1/" << false << false;
    QTest::newRow("IPv6 loopback") << "http://[::1]:1/" << false << false;
}

// Without a password the sync stops right after the address is accepted, so nothing goes out.
void TestVemoCli::plainHttpNeedsInsecure()
{
    QFETCH(QString, url);
    QFETCH(bool, insecure);
    QFETCH(bool, refused);
    QStringList args = SyncArgs(MakeAccount(QStringLiteral("Home")), url, "anna");
    if (insecure)
        args.append(QStringLiteral("--insecure"));
    // No password is given, so every accepted address ends at the password check.
    const CRun run = RunCli(args);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.count('\n'), 1);
    // Refused rows mention --insecure; accepted rows reach the password message instead, and the
    // two never appear together.
    QCOMPARE(run.err.contains("--insecure"), refused);
    QCOMPARE(run.err.contains("VEMO_SYNC_PASSWORD"), !refused);
}

void TestVemoCli::syncRefusesAccountOpenInVemo()
{
    const QString folder = MakeAccount(QStringLiteral("Home"));
    CAccountLock lock;
    // Held as the program holds an open account.
    QVERIFY(lock.Lock(folder));
    const CRun refused = RunCli(SyncArgs(folder, Unreachable, "anna"), {}, WithPassword());
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.err.count('\n'), 1);
    QVERIFY2(refused.err.contains("open in Vemo"), refused.err.constData());
    // Once released, the same sync gets past the lock check and fails at the unreachable server
    // instead.
    lock.Unlock();
    const CRun run = RunCli(SyncArgs(folder, Unreachable, "anna"), {}, WithPassword());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(!run.err.contains("open in Vemo"), run.err.constData());
}

// A server that takes the connection and says nothing keeps the sync waiting, and the program
// cannot open the account meanwhile.
void TestVemoCli::syncHoldsAccountWhileItRuns()
{
    const QString folder = MakeAccount(QStringLiteral("Home"));
    // Listens on a free port of the local host and never answers a connection.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // The process is started directly rather than through RunCli, so the password is added to the
    // full system environment here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(WithPassword());
    QProcess process;
    process.setProcessEnvironment(environment);
    // A session of its own, detached from the test's terminal.
    process.setChildProcessModifier([] { setsid(); });
    process.start(
        QStringLiteral(VEMO_CLI_PATH),
        SyncArgs(folder, QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()), "anna"));
    // A connection shows the sync has gone past opening the account, and the lock must be held
    // while it waits.
    QVERIFY(silent.waitForNewConnection(30000));
    QVERIFY(CAccountLock::IsHeld(folder));
    // Aborting the connection makes the waiting sync fail, and the lock must be released once it
    // exits.
    silent.nextPendingConnection()->abort();
    silent.close();
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(!CAccountLock::IsHeld(folder));
}

void TestVemoCli::syncRemembersServer()
{
    const QString folder = MakeAccount(QStringLiteral("Home"));
    // Fails at the unreachable server, but only after recording the server and the user.
    const CRun first = RunCli(SyncArgs(folder, Unreachable, "anna"), {}, WithPassword());
    QCOMPARE(first.exitCode, 1);
    {
        CSyncState state;
        QVERIFY(state.Open(folder));
        QString url;
        QString user;
        QVERIFY(state.GetServer(url, user));
        QCOMPARE(url, Unreachable);
        QCOMPARE(user, QStringLiteral("anna"));
    }
    // Without --url or --user, the stored server is used, which gives the same error as the first
    // run.
    const CRun again = RunCli({QStringLiteral("sync"), folder}, {}, WithPassword());
    QCOMPARE(again.exitCode, 1);
    QCOMPARE(again.err, first.err);
}

void TestVemoCli::syncedAccountRefusesAnotherServer_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("refused");
    QTest::newRow("same") << Unreachable << "anna" << false;
    // Upper-case scheme and a "." path segment name the same server, so this row is accepted.
    QTest::newRow("written another way") << "HTTP://127.0.0.1:1/./"
                                         << "anna" << false;
    QTest::newRow("another port") << "http://127.0.0.1:2/"
                                  << "anna" << true;
    QTest::newRow("another path") << "http://127.0.0.1:1/dav/"
                                  << "anna" << true;
    QTest::newRow("another user") << Unreachable << "bob" << true;
}

// Once its groups are paired with the server's collections, an account keeps its server: another
// would pair nothing, and every item would end up twice.
void TestVemoCli::syncedAccountRefusesAnotherServer()
{
    QFETCH(QString, url);
    QFETCH(QString, user);
    QFETCH(bool, refused);
    const QString folder = MakeAccount(QStringLiteral("Home"));
    {
        // Stores the server and one recorded collection, which makes the account count as already
        // synced.
        CSyncState state;
        QVERIFY(state.Open(folder));
        QVERIFY(state.SetServer(Unreachable, QStringLiteral("anna")));
        QVERIFY(state.RecordCollection({QStringLiteral("/anna/chores/"), QStringLiteral("Chores"),
                                        QStringLiteral("Chores"), QStringLiteral("Chores"),
                                        QString(), false}));
    }
    const CRun run = RunCli(SyncArgs(folder, url, user), {}, WithPassword());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.count('\n'), 1);
    // Refused rows name the stored server and user; accepted rows fail at the unreachable server
    // instead.
    QVERIFY2(run.err.contains("syncs with http://127.0.0.1:1/ as anna") == refused,
             run.err.constData());
}

// The account opens as the program's document, but no window, reminder or mail comes of it, and
// the user's settings stay as they are: "DefaultAccount" still names the account Vemo opens.
void TestVemoCli::failedSyncLeavesAccountAndSettingsAlone()
{
    const QString folder = MakeAccount(QStringLiteral("Home"));
    // The settings file inside the test home, written beforehand so any change to it would show.
    const QString settingsFile = m_home.Path(QStringLiteral("config/Quorvex/Vemo.conf"));
    QDir().mkpath(QFileInfo(settingsFile).path());
    const QByteArray settings = "[General]\nDefaultAccount=/elsewhere/Work\n";
    QVERIFY(WriteFile(settingsFile, settings));
    const QByteArray chores = ReadFile(folder + QStringLiteral("/Chores.grp"));
    const QByteArray account = ReadFile(folder + QStringLiteral("/Home.acf"));
    // Exits with 1 at the server; none of the three files may change, and nothing is printed on
    // standard output.
    const CRun run = RunCli(SyncArgs(folder, Unreachable, "anna"), {}, WithPassword());
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(ReadFile(settingsFile), settings);
    QCOMPARE(ReadFile(folder + QStringLiteral("/Chores.grp")), chores);
    QCOMPARE(ReadFile(folder + QStringLiteral("/Home.acf")), account);
}

QString TestVemoCli::MakeThreeGroupAccount()
{
    // The account name is "Desk", in the next numbered folder.
    const QString folder = m_home.Path(QStringLiteral("acc%1/Desk").arg(++m_nAccounts));
    QDir().mkpath(folder);
    CAccountFile::Write(folder);
    // Work gets two items and Home and Errands one each. The Do By times run from 2027-01-05 08:00
    // to 2027-01-07 00:00 UTC.
    const QList<QPair<QString, CVemoItem>> items{
        {"Work", Item("Send the report", "Figures\r\nfrom March", CVemoItem::PriorityHigh,
                      January5 + 14 * 3600 + 30 * 60, false)},
        {"Work", Item("Book the hall", "", CVemoItem::PriorityLow, January5 + 86400, true)},
        {"Home", Item("Water the plants", "Not the cactus", CVemoItem::PriorityNormal,
                      January5 + 2 * 86400, false)},
        {"Errands", Item("Buy stamps", "Ten", CVemoItem::PriorityNone, January5 + 8 * 3600, false)},
    };
    // Each group takes the listed items whose group name matches, in the list's order, and is then
    // saved.
    for (const QString name : {"Work", "Home", "Errands"})
    {
        CVemoGroup group;
        group.SetName(name);
        for (const auto& [groupName, item] : items)
        {
            if (groupName == name)
                group.AddItem(item);
        }
        group.SaveToFile(folder);
    }
    return folder;
}

CRun TestVemoCli::SyncTo(const CRadicaleServer& server, const QString& folder)
{
    return RunCli(SyncArgs(folder, server.BaseUrl().toString(), server.User()), {},
                  WithPassword(server.Password()));
}

CRun TestVemoCli::OtherClient(const CRadicaleServer& server, const QStringList& args)
{
    // The Python client gets the server's address and user as arguments and its password in the
    // environment.
    return RunProgram(QStringLiteral("/usr/bin/python3"),
                      QStringList{QStringLiteral(VEMO_CALDAV_CLIENT), QStringLiteral("--url"),
                                  server.BaseUrl().toString(), QStringLiteral("--user"),
                                  server.User()} +
                          args,
                      {}, WithPassword(server.Password()));
}

// Tried as a new user would: the groups show up as task lists in todoman, through vdirsyncer,
// with every field a task list shows; a to-do added there comes back into its group; and another
// account synced with the same server ends up holding what the first one holds.
void TestVemoCli::syncedAccountShowsInOtherClients()
{
    CRadicaleServer server;
    QVERIFY2(server.Start(), server.Error());
    const QString desk = MakeThreeGroupAccount();
    // Read before the first sync, so the end of the test can show that syncing left the settings
    // untouched.
    const QString settingsFile = m_home.Path(QStringLiteral("config/Quorvex/Vemo.conf"));
    const QByteArray settings = ReadFile(settingsFile);
    const CRun first = SyncTo(server, desk);
    QVERIFY2(first.exitCode == 0, first.err.constData());
    // All four items went to the server, and nothing came back.
    QCOMPARE(first.out, QByteArray("sent 4, received 0, deleted 0, conflicts 0\n"));

    CTodoman todoman(server);
    QVERIFY(todoman.Sync());
    // --porcelain gives JSON, and "--status ANY" includes the completed item.
    const CRun listed = todoman.Todoman({"--porcelain", "list", "--status", "ANY"});
    QVERIFY2(listed.exitCode == 0, listed.err.constData());
    QMap<QString, QJsonObject> toDos;
    // Keyed by summary, since the four titles are distinct.
    for (const QJsonValue toDo : QJsonDocument::fromJson(listed.out).array())
        toDos.insert(toDo.toObject().value("summary").toString(), toDo.toObject());
    QCOMPARE(toDos.size(), 4);
    const auto check = [&](const QString& title, const QString& list, const QString& description,
                           int priority, qint64 due, bool completed)
    {
        const QJsonObject toDo = toDos.value(title);
        QCOMPARE(toDo.value("list").toString(), list);
        QCOMPARE(toDo.value("description").toString(), description);
        QCOMPARE(toDo.value("priority").toInt(), priority);
        QCOMPARE(toDo.value("due").toInteger(), due);
        QCOMPARE(toDo.value("completed").toBool(), completed);
    };
    check("Send the report", "Work", "Figures\nfrom March", 1, January5 + 14 * 3600 + 30 * 60,
          false);
    check("Book the hall", "Work", "", 9, January5 + 86400, true);
    check("Water the plants", "Home", "Not the cactus", 5, January5 + 2 * 86400, false);
    check("Buy stamps", "Errands", "Ten", 0, January5 + 8 * 3600, false);

    // With TZ set to UTC, "2027-01-09 10:00" is January5 plus 4 days and 10 hours, which is
    // 1799488800.
    const CRun added = todoman.Todoman(
        {"new", "--list", "Home", "--due", "2027-01-09 10:00", "--priority", "high", "Call Sam"});
    QVERIFY2(added.exitCode == 0, added.err.constData());
    // Pushes the new to-do to the server.
    QVERIFY(todoman.Sync());
    // A dry run tells what the sync will do, and does none of it.
    const QByteArray before = ReadFile(desk + QStringLiteral("/Home.grp"));
    QStringList dryRun = SyncArgs(desk, server.BaseUrl().toString(), server.User());
    dryRun.append(QStringLiteral("--dry-run"));
    // The dry run prints one planned step and leaves Home.grp byte for byte as it was.
    const CRun planned = RunCli(dryRun, {}, WithPassword(server.Password()));
    QVERIFY2(planned.exitCode == 0, planned.err.constData());
    QCOMPARE(planned.out, QByteArray("add \"Call Sam\" to Home (new on the server)\n"));
    QCOMPARE(ReadFile(desk + QStringLiteral("/Home.grp")), before);
    const CRun second = SyncTo(server, desk);
    QVERIFY2(second.exitCode == 0, second.err.constData());
    QCOMPARE(second.out, QByteArray("sent 0, received 1, deleted 0, conflicts 0\n"));
    CVemoGroup home;
    QVERIFY(home.LoadFromFile(desk + QStringLiteral("/Home.grp")));
    // The new to-do is appended after "Water the plants" as Home's second item.
    QCOMPARE(home.GetItems().size(), 2);
    const CVemoItem arrived = home.GetItems().last();
    QCOMPARE(arrived.m_strTitle, QStringLiteral("Call Sam"));
    QCOMPARE(arrived.m_nPriority, CVemoItem::PriorityHigh);
    QCOMPARE(arrived.m_reminder.m_timeDoBy, January5 + 4 * 86400 + 10 * 3600);

    // A new, empty account synced with the same server.
    const QString laptop = m_home.Path(QStringLiteral("acc%1/Laptop").arg(++m_nAccounts));
    QVERIFY(QDir().mkpath(laptop));
    QVERIFY(CAccountFile::Write(laptop));
    const CRun copied = SyncTo(server, laptop);
    QVERIFY2(copied.exitCode == 0, copied.err.constData());
    // The four original items plus "Call Sam" make five.
    QCOMPARE(copied.out, QByteArray("sent 0, received 5, deleted 0, conflicts 0\n"));
    const CRun deskExport = RunCli({QStringLiteral("export"), desk});
    const CRun laptopExport = RunCli({QStringLiteral("export"), laptop});
    // Compared without account name, path, keys or item order, the two accounts must hold the same
    // groups and items.
    QCOMPARE(SharedPart(laptopExport.out), SharedPart(deskExport.out));
    // The program still opens the account it opened last, not one vemo-cli synced.
    QCOMPARE(ReadFile(settingsFile), settings);
}

// Vemo rewrites only what it changed: what the other client wrote, and Vemo cannot hold, stays.
void TestVemoCli::otherClientsPropertiesSurviveEdit()
{
    CRadicaleServer server;
    QVERIFY2(server.Start(), server.Error());
    const QString desk = MakeThreeGroupAccount();
    QCOMPARE(SyncTo(server, desk).exitCode, 0);
    // Adds a to-do with a known UID and a DUE line. CATEGORIES, LOCATION, RELATED-TO and the X-
    // property checked at the end are not in these arguments, so they come from the other client's
    // own writing.
    const CRun added = OtherClient(server, {"add", "Work", "Fix the fence", "--uid", "other-1",
                                            "--line", "DUE:20270110T090000Z"});
    QVERIFY2(added.exitCode == 0, added.err.constData());
    // The next sync brings the to-do into Work.
    QCOMPARE(SyncTo(server, desk).out, QByteArray("sent 0, received 1, deleted 0, conflicts 0\n"));

    CVemoGroup work;
    QVERIFY(work.LoadFromFile(desk + QStringLiteral("/Work.grp")));
    // The received to-do is Work's last item.
    CVemoItem fence = work.GetItems().last();
    QCOMPARE(fence.m_strTitle, QStringLiteral("Fix the fence"));
    fence.m_strTitle = QStringLiteral("Fix the fence today");
    fence.m_nPriority = CVemoItem::PriorityHigh;
    // The item is replaced by its key, then the group is saved as the program would save it.
    QVERIFY(work.SetItem(fence.m_dwKey, fence));
    QVERIFY(work.SaveToFile(desk));
    // Only the changed to-do goes out.
    QCOMPARE(SyncTo(server, desk).out, QByteArray("sent 1, received 0, deleted 0, conflicts 0\n"));

    const CRun shown = OtherClient(server, {"show", "Work", "other-1"});
    QVERIFY2(shown.exitCode == 0, shown.err.constData());
    const QJsonObject toDo = QJsonDocument::fromJson(shown.out).object();
    QCOMPARE(toDo.value("SUMMARY").toString(), QStringLiteral("Fix the fence today"));
    // High is written as PRIORITY 1. DUE and the other client's properties must be as that client
    // wrote them.
    QCOMPARE(toDo.value("PRIORITY").toString(), QStringLiteral("1"));
    QCOMPARE(toDo.value("DUE").toString(), QStringLiteral("20270110T090000Z"));
    QCOMPARE(toDo.value("CATEGORIES").toString(), QStringLiteral("Errands,Garden"));
    QCOMPARE(toDo.value("LOCATION").toString(), QStringLiteral("Market square, north side"));
    QCOMPARE(toDo.value("RELATED-TO").toString(), QStringLiteral("parent-of-the-other-client"));
    QCOMPARE(toDo.value("X-OTHER-CLIENT-COLOUR").toString(), QStringLiteral("teal"));
}

// Emptying a group by mistake must not empty the task list on every other machine as well.
void TestVemoCli::massDeletionNeedsForce()
{
    CRadicaleServer server;
    QVERIFY2(server.Start(), server.Error());
    // Built by hand, holding a single group of twelve items.
    const QString folder = m_home.Path(QStringLiteral("acc%1/Desk").arg(++m_nAccounts));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(CAccountFile::Write(folder));
    CVemoGroup work;
    work.SetName(QStringLiteral("Work"));
    for (int number = 1; number <= 12; ++number)
        work.AddItem(Item(QStringLiteral("Task %1").arg(number), {}, 0, January5, false));
    QVERIFY(work.SaveToFile(folder));
    // The first sync puts all twelve on the server.
    QCOMPARE(SyncTo(server, folder).exitCode, 0);
    work.RemoveAllItems();
    QVERIFY(work.SaveToFile(folder));

    // Removing all twelve locally is refused: exit code 1, nothing on standard output, and a
    // single error line that gives the count and points to --force.
    const CRun refused = SyncTo(server, folder);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(refused.out.isEmpty());
    QCOMPARE(refused.err.count('\n'), 1);
    QVERIFY2(refused.err.contains("delete 12 ") && refused.err.contains("--force"),
             refused.err.constData());
    // The same sync with --force deletes all twelve from the server.
    const CRun forced = RunCli(SyncArgs(folder, server.BaseUrl().toString(), server.User()) +
                                   QStringList{QStringLiteral("--force")},
                               {}, WithPassword(server.Password()));
    QCOMPARE(forced.out, QByteArray("sent 0, received 0, deleted 12, conflicts 0\n"));
}

// Provides main() with a QCoreApplication, with no GUI, and runs every test slot.
QTEST_GUILESS_MAIN(TestVemoCli)
#include "tst_vemocli.moc"
