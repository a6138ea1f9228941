/*
 * Tests the command-line tool's iCalendar export and import by running it with RunCli on account
 * folders kept in a test home. Free helpers build items, account folders and raw calendar bytes,
 * and check exported text for folding and content lines. Export tests write an account with
 * MakeAccount and inspect the output lines; import tests feed a calendar to "import -" on stdin
 * through Import and compare the groups LoadGroups reads back. initTestCase sets TZ to
 * Europe/Berlin before any data function runs, so every expected instant built with Local is a
 * Berlin wall time. Each NewFolder call gives a new numbered folder, so no two runs share output.
 */
#include "CliRun.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "VemoVersion.h"
#include "base/LocalTime.h"
#include "model/AccountFile.h"
#include "model/VemoGroup.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

#include <ctime>
#include <limits>

#include <sys/stat.h>

// Needed so CVemoItem can be a QTest data column and be read back with QFETCH in the round-trip
// test.
Q_DECLARE_METATYPE(CVemoItem)

namespace
{
using CGroupItems = QList<QPair<QString, QVector<CVemoItem>>>;

// Turns a Berlin wall time (TZ is fixed in initTestCase) into the 32-bit seconds the model stores,
// aborting the whole run if MakeLocalTime fails, so a bad expectation never passes silently.
// Example: Local(2024, 3, 1, 9, 0) is 08:00 UTC in winter time, 1709280000, the created time
// importsACalendarClientsExport expects.
qint32 Local(int year, int month, int day, int hour, int minute)
{
    qint32 time = 0;
    if (!MakeLocalTime(QDate(year, month, day), QTime(hour, minute), time))
        qFatal("local time out of range");
    return time;
}

// Every item made here shares the created time of 1 March 2024 09:00, so the export's CREATED line
// is 20240301T080000Z for each one. Only the fields set below are given values here; the
// reminder's switch, repeat, lead and the completion flag are left to the other helpers.
CVemoItem Todo(const QString& title, qint32 doBy, qint32 priority = CVemoItem::PriorityNone,
               const QString& message = {})
{
    CVemoItem item(Qt::Uninitialized);
    item.m_timeCreated = Local(2024, 3, 1, 9, 0);
    item.m_strTitle = title;
    item.m_strMessage = message;
    item.m_nPriority = priority;
    item.m_reminder.m_timeDoBy = doBy;
    return item;
}

// Switches the reminder on and turns minutes into seconds; a negative count puts the reminder
// after the Do By. Example: 15 gives 900 seconds, exported as TRIGGER;RELATED=END:-PT15M, while
// -10 exports as PT10M.
CVemoItem Reminding(CVemoItem item, qint32 repeat, qint32 leadMinutes)
{
    item.m_reminder.m_bEnabled = 1;
    item.m_reminder.m_nRepeat = repeat;
    item.m_reminder.m_nLeadSeconds = leadMinutes * 60;
    return item;
}

// Sets a repeat without touching m_bEnabled, which the round-trip test expects to appear as
// X-VEMO-REPEAT rather than RRULE.
CVemoItem SwitchedOff(CVemoItem item, qint32 repeat)
{
    item.m_reminder.m_nRepeat = repeat;
    return item;
}

// Marks an item completed; the round-trip test then expects one COMPLETED line and
// STATUS:COMPLETED.
CVemoItem Done(CVemoItem item)
{
    item.m_bCompleted = 1;
    return item;
}

// The first physical line that is not at most 75 octets of whole UTF-8 characters ended by CRLF;
// empty when there is none.
QByteArray FoldingProblem(const QByteArray& ical)
{
    qsizetype start = 0;
    while (start < ical.size())
    {
        // Each physical line must end in CRLF; the search starts after the previous terminator, so
        // lines are checked in order.
        const qsizetype end = ical.indexOf("\r\n", start);
        if (end < 0)
            return "no CRLF after: " + ical.mid(start);
        const QByteArray line = ical.mid(start, end - start);
        // A fresh decoder for each line keeps an error from one line from being reported against
        // the next.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(line);
        // A '\n' inside the line means a bare LF ending, and a '\r' means a CR not followed by LF;
        // the 75 counts bytes, not characters.
        if (line.size() > 75 || line.contains('\n') || line.contains('\r') || utf8.hasError())
            return "bad line: " + line;
        start = end + 2;
    }
    return {};
}

// The content lines, folded ones joined again.
QList<QByteArray> ContentLines(const QByteArray& ical)
{
    // Unfolds by removing each CRLF followed by a space, then splits on LF and drops the CR each
    // line ends with. Example: "DESCRIPTION:ab\r\n cd\r\n" gives "DESCRIPTION:abcd" and, from the
    // final terminator, an empty last element.
    QList<QByteArray> lines = QByteArray(ical).replace("\r\n ", "").split('\n');
    for (QByteArray& line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

// Keeps the lines in their original order, so the results can be both counted and compared as
// ordered lists, as the UID check does.
QList<QByteArray> LinesStartingWith(const QList<QByteArray>& lines, const QByteArray& start)
{
    QList<QByteArray> found;
    for (const QByteArray& line : lines)
    {
        if (line.startsWith(start))
            found.append(line);
    }
    return found;
}

// Reads every group file that ListGroupFiles names in the folder, in that order; the callers index
// the result by position. Any unreadable file aborts the run.
QVector<CVemoGroup> LoadGroups(const QString& folder)
{
    QVector<CVemoGroup> groups;
    for (const QString& fileName : CVemoGroup::ListGroupFiles(folder))
    {
        CVemoGroup group;
        if (!group.LoadFromFile(QDir(folder).filePath(fileName)))
            qFatal("group file cannot be read");
        groups.append(group);
    }
    return groups;
}

// A calendar with a to-do for each entry, made on 1 March 2024 at 09:00 Berlin time.
QByteArray Calendar(const QByteArrayList& todos)
{
    // UIDs count from 1 in entry order, and the fixed DTSTAMP of 08:00Z is 09:00 in Berlin winter
    // time. Each entry must bring its own CRLF endings, since it is pasted between the DTSTAMP
    // line and END:VTODO unchanged.
    QByteArray ical = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n";
    for (qsizetype i = 0; i < todos.size(); ++i)
    {
        ical += "BEGIN:VTODO\r\nUID:" + QByteArray::number(i + 1) +
                "\r\nDTSTAMP:20240301T080000Z\r\n" + todos[i] + "END:VTODO\r\n";
    }
    return ical + "END:VCALENDAR\r\n";
}

// Even an empty QByteArray makes one to-do with only UID and DTSTAMP, which several tests use as a
// plain to-do.
QByteArray Calendar(const QByteArray& todoLines)
{
    return Calendar(QByteArrayList{todoLines});
}

QByteArray Alarm(const QByteArray& trigger)
{
    // The trigger is passed without its CRLF, which is added here.
    return "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\n" + trigger + "\r\nEND:VALARM\r\n";
}

// A calendar with a to-do due in a zone of the file's own that changes by the rule.
QByteArray ZoneCalendar(const QByteArray& rule)
{
    // The zone "Fast" has one STANDARD rule from 2000 whose RRULE is the argument, moving from
    // +0100 to +0000; the to-do is due at 09:30 in that zone. importRefusesBadInput expects
    // calendars whose rule changes very often to be refused.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n"
           "BEGIN:VTIMEZONE\r\nTZID:Fast\r\nBEGIN:STANDARD\r\nDTSTART:20000101T000000\r\n"
           "RRULE:" +
           rule +
           "\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0000\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
           "BEGIN:VTODO\r\nUID:1\r\nDTSTAMP:20240301T080000Z\r\n"
           "DUE;TZID=Fast:20240715T093000\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

// Gives the numbers 0 to count-1 joined by commas; NumberList(3) is "0,1,2". With 24 hours and 60
// minutes it names every minute of a day, 1440 changes.
QByteArray NumberList(int count)
{
    QByteArrayList numbers;
    for (int number = 0; number < count; ++number)
        numbers.append(QByteArray::number(number));
    return numbers.join(',');
}

QStringList IcalArgs(const QStringList& args)
{
    // Puts "--format ical" right after the command name, so args must not be empty. Example:
    // {"export", folder} becomes {"export", "--format", "ical", folder}.
    return QStringList{args[0], QStringLiteral("--format"), QStringLiteral("ical")} + args.mid(1);
}
} // namespace

class TestVemoIcal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTripKeepsWhatACalendarHolds_data();
    void roundTripKeepsWhatACalendarHolds();
    void exportOfControlsReadsBack_data();
    void exportOfControlsReadsBack();
    void exportGivesEveryItemAStableUid();
    void exportKeepsItsKnownText();
    void importsACalendarClientsExport();
    void importCleansCategoriesIntoGroupNames_data();
    void importCleansCategoriesIntoGroupNames();
    void importReadsZonesTheFileDoesNotDefine_data();
    void importReadsZonesTheFileDoesNotDefine();
    void importWarnsOfEverySimplifiedRule_data();
    void importWarnsOfEverySimplifiedRule();
    void importGivesATodoWithoutDueADay_data();
    void importGivesATodoWithoutDueADay();
    void importRefusesBadInput_data();
    void importRefusesBadInput();
    void importReadsAlarmLeadsWithoutWrapping_data();
    void importReadsAlarmLeadsWithoutWrapping();
    void importDropsControls();
    void importSaysWhatTodosItSkipped_data();
    void importSaysWhatTodosItSkipped();
    void jsonStaysTheDefault();

private:
    // Runs the import from stdin into a new folder, leaves the result in run, and returns an empty
    // list when the tool failed, so callers check the exit code before indexing.
    QVector<CVemoGroup> Import(const QByteArray& ical, CRun& run);
    QString MakeAccount(const QString& name, const CGroupItems& groups);
    QString NewFolder(const QString& name = QStringLiteral("Home"));

    CTestHome m_home;
    // Only ever increases, so every NewFolder call across all rows and tests gets its own f<N>
    // folder.
    int m_nFolders = 0;
};

void TestVemoIcal::initTestCase()
{
    // tzset makes this process's C library re-read TZ, so the local-time conversions behind Local
    // give Berlin times from here on.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

QString TestVemoIcal::NewFolder(const QString& name)
{
    // Example: the first call with the default name gives f1/Home inside the test home. The folder
    // is not created here; import targets are left for the tool to create, and
    // importRefusesBadInput checks that they stay absent.
    return m_home.Path(QStringLiteral("f%1/").arg(++m_nFolders) + name);
}

QString TestVemoIcal::MakeAccount(const QString& name, const CGroupItems& groups)
{
    const QString folder = NewFolder(name);
    // The folder must exist before the account file and group files are written into it.
    QDir().mkpath(folder);
    CAccountFile::Write(folder);
    for (const auto& [groupName, items] : groups)
    {
        CVemoGroup group;
        group.SetName(groupName);
        for (const CVemoItem& item : items)
            group.AddItem(item);
        // Each group is written to the folder after all its items are added, one file per group.
        group.SaveToFile(folder);
    }
    return folder;
}

QVector<CVemoGroup> TestVemoIcal::Import(const QByteArray& ical, CRun& run)
{
    const QString target = NewFolder();
    run = RunCli(IcalArgs({QStringLiteral("import"), QStringLiteral("-"), target}), ical);
    // An empty list on failure keeps LoadGroups from aborting the run over a folder the tool never
    // wrote.
    return run.exitCode == 0 ? LoadGroups(target) : QVector<CVemoGroup>();
}

void TestVemoIcal::roundTripKeepsWhatACalendarHolds_data()
{
    // Each row gives the group to export into, the one item in it, and lines that must appear
    // among the unfolded content lines.
    QTest::addColumn<QString>("group");
    QTest::addColumn<CVemoItem>("item");
    QTest::addColumn<QByteArrayList>("lines");

    // The message checks escaping: comma, semicolon and backslash get a backslash, and the CRLF
    // becomes \n. The Do By is written as floating local time, 09:00 with no zone, and high
    // priority maps to 1.
    QTest::newRow("daily, high, with a lead")
        << "Chores"
        << Reminding(Todo(QStringLiteral("Water the plants"), Local(2024, 3, 5, 9, 0),
                          CVemoItem::PriorityHigh,
                          QStringLiteral("Kitchen, hall; and \\ the study\r\nthen the garden")),
                     CReminderSpec::RepeatDay, 15)
        << QByteArrayList{"DUE:20240305T090000",
                          "DTSTART:20240305T090000",
                          "RRULE:FREQ=DAILY",
                          "ACTION:DISPLAY",
                          "TRIGGER;RELATED=END:-PT15M",
                          "PRIORITY:1",
                          "STATUS:NEEDS-ACTION",
                          "CATEGORIES:Chores",
                          "SUMMARY:Water the plants",
                          "DESCRIPTION:Kitchen\\, hall\\; and \\\\ the study\\nthen the garden"};
    // A July Do By is in summer time yet still written as 18:30 local; a zero lead becomes PT0S
    // and normal priority 5.
    QTest::newRow("weekly in summer time, normal")
        << "Chores"
        << Reminding(Todo(QStringLiteral("Team report"), Local(2024, 7, 2, 18, 30),
                          CVemoItem::PriorityNormal),
                     CReminderSpec::RepeatWeek, 0)
        << QByteArrayList{"DUE:20240702T183000", "RRULE:FREQ=WEEKLY", "TRIGGER;RELATED=END:PT0S",
                          "PRIORITY:5"};
    // A 60-minute lead is written as -PT1H; the item repeats monthly from the 31st.
    QTest::newRow("monthly from the 31st")
        << "Bills"
        << Reminding(Todo(QStringLiteral("Rent"), Local(2024, 1, 31, 8, 0)),
                     CReminderSpec::RepeatMonth, 60)
        << QByteArrayList{"DUE:20240131T080000", "RRULE:FREQ=MONTHLY", "TRIGGER;RELATED=END:-PT1H"};
    // A 1440-minute lead is written as -P1D, low priority as 9.
    QTest::newRow("yearly, low") << "Bills"
                                 << Reminding(Todo(QStringLiteral("Leap day"),
                                                   Local(2024, 2, 29, 12, 0),
                                                   CVemoItem::PriorityLow),
                                              CReminderSpec::RepeatYear, 1440)
                                 << QByteArrayList{"RRULE:FREQ=YEARLY", "TRIGGER;RELATED=END:-P1D",
                                                   "PRIORITY:9"};
    QTest::newRow("reminder after the Do By")
        << "Bills"
        << Reminding(Todo(QStringLiteral("Late"), Local(2024, 3, 5, 10, 15)),
                     CReminderSpec::RepeatNone, -10)
        << QByteArrayList{"DUE:20240305T101500", "TRIGGER;RELATED=END:PT10M"};
    // A Do By at midnight with no reminder is written as a DATE value without a time.
    QTest::newRow("date only") << "Chores"
                               << Todo(QStringLiteral("Some day"), Local(2024, 3, 10, 0, 0))
                               << QByteArrayList{"DUE;VALUE=DATE:20240310"};
    QTest::newRow("reminder off, weekly")
        << "Chores"
        << SwitchedOff(Todo(QStringLiteral("Bins out"), Local(2024, 3, 5, 19, 0)),
                       CReminderSpec::RepeatWeek)
        << QByteArrayList{"X-VEMO-REPEAT:WEEKLY"};
    QTest::newRow("reminder off, yearly")
        << "Chores"
        << SwitchedOff(Todo(QStringLiteral("Birthday"), Local(2024, 3, 6, 0, 0)),
                       CReminderSpec::RepeatYear)
        << QByteArrayList{"X-VEMO-REPEAT:YEARLY"};
    QTest::newRow("done") << "Chores"
                          << Done(Todo(QStringLiteral("Paid"), Local(2024, 3, 4, 17, 0)))
                          << QByteArrayList{"STATUS:COMPLETED"};
    QTest::newRow("Greek") << QStringLiteral("Λογαριασμοί")
                           << Todo(QStringLiteral("Πληρωμή ενοικίου"), Local(2024, 3, 8, 12, 0),
                                   CVemoItem::PriorityHigh,
                                   QStringLiteral("Μέχρι την Παρασκευή\r\nστο γραφείο"))
                           << QByteArrayList{"CATEGORIES:Λογαριασμοί"};
    QTest::newRow("CJK and emoji")
        << QStringLiteral("買い物")
        << Todo(QStringLiteral("买牛奶 🥛"), Local(2024, 3, 9, 7, 45), CVemoItem::PriorityNone,
                QStringLiteral("🎂 生日快乐"))
        << QByteArrayList{"SUMMARY:买牛奶 🥛"};
    // The title goes to the account file as Windows-1252's undefined bytes; the message, with two
    // other C1 characters, in the wide form.
    QTest::newRow("C1 characters")
        << "Chores"
        << Todo(QStringLiteral("\u0090Tax\u009D return\u0081"), Local(2024, 3, 13, 9, 0),
                CVemoItem::PriorityNone,
                QStringLiteral("\u0085one\u0081\r\n\u008Dtwo\u008F\r\n\u0090three\u009B\u009D"))
        << QByteArrayList{
               QStringLiteral("SUMMARY:\u0090Tax\u009D return\u0081").toUtf8(),
               QStringLiteral(
                   "DESCRIPTION:\u0085one\u0081\\n\u008Dtwo\u008F\\n\u0090three\u009B\u009D")
                   .toUtf8()};
    // Each copy of the pattern is 16 bytes of UTF-8 (three 2-byte, two 3-byte and one 4-byte
    // character), so 20 copies make 320 bytes and the DESCRIPTION must fold across several
    // physical lines, each of which FoldingProblem requires to be whole UTF-8.
    const QString longLine = QStringLiteral("αβγ中文😀").repeated(20);
    QTest::newRow("no title, with a reminder")
        << "Chores"
        << Reminding(Todo(QString(), Local(2024, 3, 12, 9, 0)), CReminderSpec::RepeatNone, 5)
        << QByteArrayList{"TRIGGER;RELATED=END:-PT5M"};
    QTest::newRow("long line folded")
        << "Chores"
        << Todo(QStringLiteral("Long"), Local(2024, 3, 11, 9, 0), CVemoItem::PriorityNone,
                longLine + QStringLiteral("\r\nend"))
        << QByteArrayList{"DESCRIPTION:" + longLine.toUtf8() + "\\nend"};
}

void TestVemoIcal::roundTripKeepsWhatACalendarHolds()
{
    QFETCH(QString, group);
    QFETCH(CVemoItem, item);
    QFETCH(QByteArrayList, lines);
    const QString source = MakeAccount(QStringLiteral("Home"), {{group, {item}}});
    // The export goes to stdout; the same bytes are fed back to the import below, so the round
    // trip covers both directions.
    const CRun exported = RunCli(IcalArgs({QStringLiteral("export"), source}));
    QCOMPARE(exported.exitCode, 0);
    QVERIFY2(exported.err.isEmpty(), exported.err.constData());
    const QByteArray problem = FoldingProblem(exported.out);
    QVERIFY2(problem.isEmpty(), problem.constData());
    const QList<QByteArray> content = ContentLines(exported.out);
    for (const QByteArray& line : lines)
        QVERIFY2(content.contains(line), line.constData());
    // m_bCompleted is compared as a count, so a completed item must carry exactly one COMPLETED
    // line and an open one none.
    QCOMPARE(LinesStartingWith(content, "COMPLETED:").size(), item.m_bCompleted);
    // Only an enabled reminder repeats in a calendar.
    const bool repeats =
        item.m_reminder.m_bEnabled && item.m_reminder.m_nRepeat != CReminderSpec::RepeatNone;
    QCOMPARE(LinesStartingWith(content, "RRULE:").size(), repeats ? 1 : 0);
    // A repeat on a switched-off reminder survives in the tool's own X- property instead of an
    // RRULE.
    QCOMPARE(LinesStartingWith(content, "X-VEMO-REPEAT:").size(),
             !item.m_reminder.m_bEnabled && item.m_reminder.m_nRepeat != CReminderSpec::RepeatNone
                 ? 1
                 : 0);

    const QString target = NewFolder();
    const CRun imported =
        RunCli(IcalArgs({QStringLiteral("import"), QStringLiteral("-"), target}), exported.out);
    QCOMPARE(imported.exitCode, 0);
    QVERIFY2(imported.err.isEmpty(), imported.err.constData());
    // The import must have made a folder the account check accepts, not just group files.
    QVERIFY(CAccountFile::CheckFolder(target));
    const QVector<CVemoGroup> groups = LoadGroups(target);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].GetName(), group);
    QCOMPARE(groups[0].GetItems().size(), 1);
    const CVemoItem& back = groups[0].GetItems()[0];
    QCOMPARE(back.m_strTitle, item.m_strTitle);
    QCOMPARE(back.m_strMessage, item.m_strMessage);
    QCOMPARE(back.m_nPriority, item.m_nPriority);
    // The created time must survive too, through the CREATED line the export writes.
    QCOMPARE(back.m_timeCreated, item.m_timeCreated);
    QCOMPARE(back.m_reminder.m_timeDoBy, item.m_reminder.m_timeDoBy);
    QCOMPARE(back.m_bCompleted, item.m_bCompleted);
    QCOMPARE(back.m_reminder.m_bEnabled, item.m_reminder.m_bEnabled);
    QCOMPARE(back.m_reminder.m_nLeadSeconds, item.m_reminder.m_nLeadSeconds);
    QCOMPARE(back.m_reminder.m_nRepeat, item.m_reminder.m_nRepeat);
}

// A text of controls alone is empty in a calendar, and still reads back.
void TestVemoIcal::exportOfControlsReadsBack_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("titleBack");
    QTest::addColumn<QString>("messageBack");
    // A title of ESC and BEL alone comes back empty while the message is kept; the second row does
    // the reverse with ESC and CR.
    QTest::newRow("title") << QStringLiteral("\x1B\x07") << QStringLiteral("Note") << QString()
                           << QStringLiteral("Note");
    QTest::newRow("message") << QStringLiteral("Call") << QStringLiteral("\x1B\r")
                             << QStringLiteral("Call") << QString();
}

void TestVemoIcal::exportOfControlsReadsBack()
{
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, titleBack);
    QFETCH(QString, messageBack);
    const CVemoItem item =
        Reminding(Todo(title, Local(2024, 3, 12, 9, 0), CVemoItem::PriorityNone, message),
                  CReminderSpec::RepeatNone, 5);
    const QString source =
        MakeAccount(QStringLiteral("Home"), {{QStringLiteral("Chores"), {item}}});
    const CRun exported = RunCli(IcalArgs({QStringLiteral("export"), source}));
    CRun imported;
    // The import reads exactly the bytes the export wrote.
    const QVector<CVemoGroup> groups = Import(exported.out, imported);
    QVERIFY2(imported.exitCode == 0, imported.err.constData());
    QCOMPARE(groups[0].GetItems()[0].m_strTitle, titleBack);
    QCOMPARE(groups[0].GetItems()[0].m_strMessage, messageBack);
}

// A calendar that imports the file again updates its to-dos instead of doubling them.
void TestVemoIcal::exportGivesEveryItemAStableUid()
{
    // The two "One" items are the same apart from their group, so any UID built only from item
    // fields would collide.
    const CGroupItems groups{
        {QStringLiteral("Chores"),
         {Todo(QStringLiteral("One"), Local(2024, 3, 5, 9, 0)),
          Todo(QStringLiteral("Two"), Local(2024, 3, 6, 9, 0))}},
        {QStringLiteral("Work"), {Todo(QStringLiteral("One"), Local(2024, 3, 5, 9, 0))}}};
    const QString home = MakeAccount(QStringLiteral("Home"), groups);
    // Two exports of the same account must give the same UIDs in the same order; a third account
    // with the same groups must share none.
    const QList<QByteArray> first =
        ContentLines(RunCli(IcalArgs({QStringLiteral("export"), home})).out);
    const QList<QByteArray> again =
        ContentLines(RunCli(IcalArgs({QStringLiteral("export"), home})).out);
    const QList<QByteArray> other = ContentLines(
        RunCli(IcalArgs({QStringLiteral("export"), MakeAccount(QStringLiteral("Work"), groups)}))
            .out);

    const QList<QByteArray> uids = LinesStartingWith(first, "UID:");
    QCOMPARE(uids.size(), 3);
    // Three distinct UIDs for three items, including the two look-alikes.
    QCOMPARE(QSet<QByteArray>(uids.cbegin(), uids.cend()).size(), 3);
    QCOMPARE(LinesStartingWith(again, "UID:"), uids);
    for (const QByteArray& uid : LinesStartingWith(other, "UID:"))
        QVERIFY(!uids.contains(uid));

    QCOMPARE(first.first(), QByteArray("BEGIN:VCALENDAR"));
    QVERIFY(first.contains("VERSION:2.0"));
    QCOMPARE(LinesStartingWith(first, "PRODID:").size(), 1);
    QCOMPARE(LinesStartingWith(first, "DTSTAMP:").size(), 3);
    QCOMPARE(LinesStartingWith(first, "CREATED:20240301T080000Z").size(), 3);
}

// Written a to-do at a time, the calendar is the one the whole calendar gave, byte for byte, apart
// from the times of the export and the program's version.
void TestVemoIcal::exportKeepsItsKnownText()
{
    const QString folder = MakeAccount(
        QStringLiteral("Home"),
        {{QStringLiteral("Bills"),
          {Reminding(Todo(QStringLiteral("Rent"), Local(2024, 1, 31, 8, 0)),
                     CReminderSpec::RepeatMonth, 60),
           Reminding(
               Todo(QStringLiteral("Leap day"), Local(2024, 2, 29, 12, 0), CVemoItem::PriorityLow),
               CReminderSpec::RepeatYear, 1440)}},
         {QStringLiteral("Chores"),
          {Reminding(Todo(QStringLiteral("Water the plants"), Local(2024, 3, 5, 9, 0),
                          CVemoItem::PriorityHigh,
                          QStringLiteral("Kitchen, hall; and \\ the study\r\nthen the garden")),
                     CReminderSpec::RepeatDay, 15),
           Done(Todo(QStringLiteral("Paid"), Local(2024, 3, 4, 17, 0))),
           SwitchedOff(Todo(QStringLiteral("Bins out"), Local(2024, 3, 5, 19, 0)),
                       CReminderSpec::RepeatWeek),
           Todo(QStringLiteral("Long"), Local(2024, 3, 11, 0, 0), CVemoItem::PriorityNormal,
                QStringLiteral("αβγ中文😀").repeated(20))}},
         {QStringLiteral("Λογαριασμοί"),
          {Reminding(Todo(QString(), Local(2024, 3, 12, 9, 0)), CReminderSpec::RepeatNone, 5)}}});
    // With MultilineOption, ^ and $ match at each line; the \r comes before $ because lines end in
    // CRLF and $ matches before the LF. The replacement keeps the property name through \1.
    static const QRegularExpression now(QStringLiteral("^(DTSTAMP|COMPLETED):\\d{8}T\\d{6}Z\r$"),
                                        QRegularExpression::MultilineOption);
    const CRun exported = RunCli(IcalArgs({QStringLiteral("export"), folder}));
    QCOMPARE(exported.exitCode, 0);
    const QString text =
        QString::fromUtf8(exported.out)
            .replace(now, QStringLiteral("\\1:NOW\r"))
            .replace(QStringLiteral(VEMO_VERSION_STRING), QStringLiteral("VERSION"));
    QCOMPARE(text.toUtf8(), ReadFile(QFINDTESTDATA("export-home.ics")));
}

void TestVemoIcal::importsACalendarClientsExport()
{
    const QString target = NewFolder();
    QProcessEnvironment elsewhere;
    // The tool gets an environment whose TZ is Asia/Tokyo, unlike the rest of the tests.
    elsewhere.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Tokyo"));
    const CRun run =
        RunCli(IcalArgs({QStringLiteral("import"), QFINDTESTDATA("client-tasks.ics"), target}), {},
               elsewhere);
    QCOMPARE(run.exitCode, 0);
    // Events and journals in the file are skipped with a single count on stderr, and the exit code
    // stays 0.
    QCOMPARE(run.err, QByteArray("vemo-cli: 2 events and journals were skipped\n"));

    const QVector<CVemoGroup> groups = LoadGroups(target);
    // The file's categories give three groups; the to-do with no category goes to "Things To Do".
    QCOMPARE(groups.size(), 3);
    QCOMPARE(groups[0].GetName(), QStringLiteral("Finance"));
    QCOMPARE(groups[1].GetName(), QStringLiteral("Things To Do"));
    QCOMPARE(groups[2].GetName(), QStringLiteral("Work"));
    QCOMPARE(groups[0].GetItems().size(), 2);
    QCOMPARE(groups[1].GetItems().size(), 1);
    QCOMPARE(groups[2].GetItems().size(), 2);

    // Instants as the file's own zone, the system's zone database, UTC and Tokyo's midnight
    // make them.
    const CVemoItem& tax = groups[0].GetItems()[0];
    QCOMPARE(tax.m_strTitle, QStringLiteral("Submit tax return"));
    QCOMPARE(tax.m_strMessage, QStringLiteral("Forms are in the top drawer of the desk in the "
                                              "study, next to the old receipts."));
    QCOMPARE(tax.m_nPriority, CVemoItem::PriorityHigh);
    QCOMPARE(tax.m_timeCreated, 1709280000);
    QCOMPARE(tax.m_reminder.m_timeDoBy, 1721028600);
    QCOMPARE(tax.m_reminder.m_bEnabled, 1);
    QCOMPARE(tax.m_reminder.m_nLeadSeconds, 1800);
    QCOMPARE(tax.m_reminder.m_nRepeat, CReminderSpec::RepeatNone);
    QCOMPARE(tax.m_bCompleted, 0);

    const CVemoItem& bank = groups[0].GetItems()[1];
    QCOMPARE(bank.m_strTitle, QStringLiteral("Call the bank"));
    QCOMPARE(bank.m_nPriority, CVemoItem::PriorityNormal);
    QCOMPARE(bank.m_reminder.m_timeDoBy, 1718006400);
    QCOMPARE(bank.m_bCompleted, 1);
    QCOMPARE(bank.m_reminder.m_bEnabled, 0);

    const CVemoItem& passport = groups[1].GetItems()[0];
    QCOMPARE(passport.m_strTitle, QStringLiteral("Renew passport"));
    QCOMPARE(passport.m_strMessage, QStringLiteral("Bring photos\r\nand the old passport"));
    QCOMPARE(passport.m_nPriority, CVemoItem::PriorityLow);
    QCOMPARE(passport.m_reminder.m_timeDoBy, 1722438000);

    const CVemoItem& meeting = groups[2].GetItems()[0];
    QCOMPARE(meeting.m_strTitle, QStringLiteral("Winter meeting prep"));
    QCOMPARE(meeting.m_nPriority, CVemoItem::PriorityNone);
    QCOMPARE(meeting.m_reminder.m_timeDoBy, 1733835600);
    QCOMPARE(meeting.m_reminder.m_nRepeat, CReminderSpec::RepeatWeek);
    // The alarm counts from the start, an hour before the Do By.
    QCOMPARE(meeting.m_reminder.m_bEnabled, 1);
    // 75 minutes is the hour between the start and the Do By plus the alarm's own offset before
    // the start.
    QCOMPARE(meeting.m_reminder.m_nLeadSeconds, 75 * 60);

    const CVemoItem& newYork = groups[2].GetItems()[1];
    QCOMPARE(newYork.m_strTitle, QStringLiteral("Call the New York office"));
    QCOMPARE(newYork.m_reminder.m_timeDoBy, 1721050200);
    QCOMPARE(newYork.m_reminder.m_bEnabled, 1);
    QCOMPARE(newYork.m_reminder.m_nLeadSeconds, 1800);
}

// Categories that name one group in any letter case go to one group; different categories never
// share one.
void TestVemoIcal::importCleansCategoriesIntoGroupNames_data()
{
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("groups");

    // 300 letters are cut to 244; a second name cut the same way takes " 2" after 242 letters, so
    // it is also 244 long.
    const QString longName = QStringLiteral("x").repeated(300);
    const QString longest = QStringLiteral("x").repeated(244);
    QTest::newRow("trailing dot") << QStringList{"Misc."} << QStringList{"Misc"};
    QTest::newRow("separator") << QStringList{"Work/Projects"} << QStringList{"Work_Projects"};
    QTest::newRow("colon") << QStringList{"Urgent: today"} << QStringList{"Urgent_ today"};
    // Device names such as Con and aux, even before a dot, get an underscore after the name part.
    QTest::newRow("device name") << QStringList{"Con"} << QStringList{"Con_"};
    QTest::newRow("device name with a dot") << QStringList{"aux.old"} << QStringList{"aux_.old"};
    // The C++ literal holds one backslash; blanks are trimmed at both ends and the backslash
    // becomes an underscore, giving "Home _".
    QTest::newRow("blanks and a trailing blank")
        << QStringList{"  Home \\ "} << QStringList{"Home _"};
    QTest::newRow("control") << QStringList{"Tab\there"} << QStringList{"Tab_here"};
    // "Misc." loses its dot and collides with "Misc", so one of the two becomes "Misc 2"; "Misc?"
    // turns its question mark into an underscore.
    QTest::newRow("taken by another category")
        << QStringList{"Misc.", "Misc", "Misc?"} << QStringList{"Misc", "Misc 2", "Misc_"};
    QTest::newRow("one category in two cases")
        << QStringList{"Work/Projects", "WORK/projects"} << QStringList{"Work_Projects"};
    QTest::newRow("too long") << QStringList{longName} << QStringList{longest};
    QTest::newRow("too long and taken")
        << QStringList{longName + u'.', longName}
        << QStringList{longest, longest.left(242) + QStringLiteral(" 2")};
    // An empty category adds no CATEGORIES line; ". ." is left with nothing once dots and blanks
    // go, so both fall back to "Things To Do" and the second is numbered.
    QTest::newRow("nothing left") << QStringList{QString(), QStringLiteral(". .")}
                                  << QStringList{"Things To Do", "Things To Do 2"};
}

void TestVemoIcal::importCleansCategoriesIntoGroupNames()
{
    QFETCH(QStringList, categories);
    QFETCH(QStringList, groups);
    QByteArrayList todos;
    for (const QString& category : categories)
    {
        // Backslash is doubled because it is the iCalendar escape character; an empty category
        // means a to-do with no CATEGORIES line at all.
        todos.append(category.isEmpty()
                         ? QByteArray()
                         : "CATEGORIES:" + QByteArray(category.toUtf8()).replace("\\", "\\\\") +
                               "\r\n");
    }
    CRun run;
    const QVector<CVemoGroup> imported = Import(Calendar(todos), run);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QStringList names;
    qsizetype items = 0;
    for (const CVemoGroup& group : imported)
    {
        names.append(group.GetName());
        items += group.GetItems().size();
    }
    // Both lists are sorted because group order and which duplicate is numbered do not matter,
    // only the set of names.
    names.sort();
    groups.sort();
    QCOMPARE(names, groups);
    // Every to-do must land in some group, none lost or doubled.
    QCOMPARE(items, categories.size());
}

// Mail programs name zones without defining them; the system knows the zone, or else the time is
// read as written, in local time.
void TestVemoIcal::importReadsZonesTheFileDoesNotDefine_data()
{
    QTest::addColumn<QByteArray>("due");
    QTest::addColumn<qint32>("doBy");
    // 09:30 in Tokyo (UTC+9) is 00:30 UTC, which is 02:30 in Berlin summer time (UTC+2); the
    // Windows zone name must resolve to the same instant.
    QTest::newRow("IANA name") << QByteArray("DUE;TZID=Asia/Tokyo:20240715T093000")
                               << Local(2024, 7, 15, 2, 30);
    QTest::newRow("Windows name") << QByteArray("DUE;TZID=Tokyo Standard Time:20240715T093000")
                                  << Local(2024, 7, 15, 2, 30);
    // A name the system does not know, a path, a FIFO and a display name are all read as written,
    // 09:30 local.
    QTest::newRow("unknown name") << QByteArray("DUE;TZID=Mars/Olympus:20240715T093000")
                                  << Local(2024, 7, 15, 9, 30);
    QTest::newRow("path to a zone file")
        << QByteArray("DUE;TZID=../../../../usr/share/zoneinfo/Asia/Tokyo:20240715T093000")
        << Local(2024, 7, 15, 9, 30);
    const QString fifo = m_home.Path(QStringLiteral("zone-fifo"));
    // The named pipe is made once in the test home and kept, hence the exists check when the data
    // function runs again.
    if (!QFile::exists(fifo) && mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        qFatal("cannot make a FIFO");
    QTest::newRow("path to a FIFO")
        << "DUE;TZID=../../../../../../../.." + QFile::encodeName(fifo) + ":20240715T093000"
        << Local(2024, 7, 15, 9, 30);
    QTest::newRow("display name")
        << QByteArray("DUE;TZID=\"(UTC+09:00) Osaka, Sapporo, Tokyo\":20240715T093000")
        << Local(2024, 7, 15, 9, 30);
}

void TestVemoIcal::importReadsZonesTheFileDoesNotDefine()
{
    QFETCH(QByteArray, due);
    QFETCH(qint32, doBy);
    CRun run;
    const QVector<CVemoGroup> groups = Import(Calendar(due + "\r\n"), run);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].GetItems()[0].m_reminder.m_timeDoBy, doBy);
}

// Vemo repeats forever, once a period: a rule that says more keeps its frequency, and the user
// hears of every one, while the import goes on.
void TestVemoIcal::importWarnsOfEverySimplifiedRule_data()
{
    QTest::addColumn<QByteArray>("rule");
    QTest::addColumn<qint32>("repeat");
    QTest::addColumn<QByteArray>("imported");
    QTest::newRow("plain") << QByteArray("FREQ=DAILY") << qint32(CReminderSpec::RepeatDay)
                           << QByteArray();
    QTest::newRow("interval") << QByteArray("FREQ=WEEKLY;INTERVAL=2")
                              << qint32(CReminderSpec::RepeatWeek)
                              << QByteArray("as a plain weekly repeat");
    QTest::newRow("count") << QByteArray("FREQ=DAILY;COUNT=5") << qint32(CReminderSpec::RepeatDay)
                           << QByteArray("as a plain daily repeat");
    QTest::newRow("weekdays") << QByteArray("FREQ=MONTHLY;BYDAY=1MO")
                              << qint32(CReminderSpec::RepeatMonth)
                              << QByteArray("as a plain monthly repeat");
    QTest::newRow("until") << QByteArray("FREQ=YEARLY;UNTIL=20300101T000000Z")
                           << qint32(CReminderSpec::RepeatYear)
                           << QByteArray("as a plain yearly repeat");
    // An hourly rule has no frequency Vemo holds, so the item gets no repeat and the warning says
    // so.
    QTest::newRow("hourly") << QByteArray("FREQ=HOURLY") << qint32(CReminderSpec::RepeatNone)
                            << QByteArray("without a repeat");
}

void TestVemoIcal::importWarnsOfEverySimplifiedRule()
{
    QFETCH(QByteArray, rule);
    QFETCH(qint32, repeat);
    QFETCH(QByteArray, imported);
    // The leading CRLF ends the SUMMARY line it is appended to; both to-dos share the rule, so one
    // warning per to-do is expected, in file order.
    const QByteArray rest = "\r\nDUE:20240715T093000\r\nRRULE:" + rule + "\r\n";
    CRun run;
    const QVector<CVemoGroup> groups =
        Import(Calendar({"SUMMARY:Team report" + rest, "SUMMARY:Stand-up" + rest}), run);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].GetItems().size(), 2);
    for (const CVemoItem& item : groups[0].GetItems())
        QCOMPARE(item.m_reminder.m_nRepeat, repeat);
    const QByteArray warnings = imported.isEmpty()
                                    ? QByteArray()
                                    : "vemo-cli: \"Team report\": RRULE:" + rule + " is imported " +
                                          imported + "\nvemo-cli: \"Stand-up\": RRULE:" + rule +
                                          " is imported " + imported + "\n";
    QCOMPARE(run.err, warnings);
}

// A to-do without a due time is due on a day, never at a time of day that is already past.
void TestVemoIcal::importGivesATodoWithoutDueADay_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<qint32>("doBy");
    // The creation day's local midnight becomes the Do By; with no CREATED, the DTSTAMP from
    // Calendar, 09:00 Berlin on 1 March, gives 1 March at 00:00.
    QTest::newRow("created") << QByteArray("CREATED:20240302T101523Z\r\n")
                             << Local(2024, 3, 2, 0, 0);
    QTest::newRow("stamped only") << QByteArray() << Local(2024, 3, 1, 0, 0);
    QTest::newRow("start") << QByteArray("DTSTART:20240715T093000\r\n") << Local(2024, 7, 15, 0, 0);
    QTest::newRow("start date") << QByteArray("DTSTART;VALUE=DATE:20240715\r\n")
                                << Local(2024, 7, 15, 0, 0);
    // 20:30 in New York summer time (UTC-4) is 00:30 UTC on 16 July, 02:30 in Berlin, so the day
    // taken is 16 July.
    QTest::newRow("start on another day here")
        << QByteArray("DTSTART;TZID=America/New_York:20240715T203000\r\n")
        << Local(2024, 7, 16, 0, 0);
    // With a duration the Do By keeps its time: 09:30 plus one hour is 10:30.
    QTest::newRow("start and duration")
        << QByteArray("DTSTART:20240715T093000\r\nDURATION:PT1H\r\n") << Local(2024, 7, 15, 10, 30);
}

void TestVemoIcal::importGivesATodoWithoutDueADay()
{
    QFETCH(QByteArray, lines);
    QFETCH(qint32, doBy);
    CRun run;
    const QVector<CVemoGroup> groups = Import(Calendar(lines), run);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].GetItems()[0].m_reminder.m_timeDoBy, doBy);
}

void TestVemoIcal::importRefusesBadInput_data()
{
    QTest::addColumn<QByteArray>("ical");
    QTest::newRow("garbage") << QByteArray("this is not a calendar\n");
    QTest::newRow("empty") << QByteArray();
    // Each row must be refused as a whole: exit code 1, nothing on stdout, exactly one line on
    // stderr, and no target folder or leftover beside it.
    QTest::newRow("broken property") << Calendar("SUMMARY:x\r\nDUE:tomorrow\r\n");
    QTest::newRow("no VCALENDAR") << QByteArray("BEGIN:VTODO\r\nSUMMARY:x\r\nEND:VTODO\r\n");
    // The last 30 bytes are both END lines (26 bytes) plus ":x\r\n", so the file stops inside the
    // SUMMARY line.
    QTest::newRow("cut short") << Calendar("SUMMARY:x\r\n").chopped(30);
    // 2040 lies beyond the signed 32-bit seconds the model stores.
    QTest::newRow("after 2038") << Calendar("DUE:20400101T000000Z\r\n");
    // 0xE9 on its own is not a valid UTF-8 sequence.
    QTest::newRow("not UTF-8") << Calendar("SUMMARY:caf\xE9\r\n");
    QTest::newRow("zone changing every minute") << ZoneCalendar("FREQ=MINUTELY");
    QTest::newRow("zone changing every second") << ZoneCalendar("FREQ=SECONDLY;BYMONTH=2");
    QTest::newRow("zone changing every minute of a day")
        << ZoneCalendar("FREQ=YEARLY;BYHOUR=" + NumberList(24) + ";BYMINUTE=" + NumberList(60));
    const int deep = 100000;
    // 100001 nested X-A components, all closed.
    QTest::newRow("nested too deep")
        << Calendar("BEGIN:X-A\r\n" + QByteArray("BEGIN:X-A\r\n").repeated(deep) +
                    QByteArray("END:X-A\r\n").repeated(deep + 1));
    QTest::newRow("END without a BEGIN") << "END:VTODO\r\n" + Calendar(QByteArray());
    QTest::newRow("too many unreadable properties")
        << Calendar(QByteArray("DUE:x\r\n").repeated(100000));
    QTest::newRow("too many lines")
        << Calendar(QByteArray()) + QByteArray("\r\n").repeated(4000000);
    QTest::newRow("line too long") << Calendar("SUMMARY:" + QByteArray(1 << 20, 'x') + "\r\n");
    // Each physical line is short, but 16645 pieces of 63 bytes unfold to 1048635 bytes, past 1 <<
    // 20.
    QTest::newRow("folded line too long") << Calendar(
        "SUMMARY:" + (QByteArray(63, 'x') + "\r\n ").repeated((1 << 20) / 63 + 1) + "\r\n");
    // Each padding line is 1012 bytes, and one more than fits in 64 MiB is added, so the file is
    // just over 64 MiB.
    const QByteArray padding = "X-PADDING:" + QByteArray(1000, 'x') + "\r\n";
    QByteArray huge = Calendar(padding.repeated((64 << 20) / padding.size() + 1));
    QTest::newRow("file too large") << huge;
    QTest::newRow("duration past 2038")
        << Calendar("DTSTART:20240715T093000\r\nDURATION:P99999999W\r\n");
    // 4294967296 seconds is 2^32, and the trigger below is 2^32 - 1, both ten digits; nine digits
    // are accepted in importReadsAlarmLeadsWithoutWrapping.
    QTest::newRow("duration of ten digits")
        << Calendar("DTSTART:20240715T093000\r\nDURATION:PT4294967296S\r\n");
    QTest::newRow("trigger of ten digits")
        << Calendar("DUE:20240715T093000\r\n" + Alarm("TRIGGER:-PT4294967295S"));
}

void TestVemoIcal::importRefusesBadInput()
{
    QFETCH(QByteArray, ical);
    const QString target = NewFolder();
    const CRun run =
        RunCli(IcalArgs({QStringLiteral("import"), QStringLiteral("-"), target}), ical);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    // Exactly one newline means a single error line, not a stream of warnings.
    QVERIFY2(run.err.count('\n') == 1, run.err.constData());
    QVERIFY(!QFile::exists(target));
    // The parent f<N> must hold nothing, so a failed import leaves no temporary files.
    QCOMPARE(QDir(target + QStringLiteral("/.."))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// A lead beyond the longest one Vemo holds is the longest, before or after the Do By.
void TestVemoIcal::importReadsAlarmLeadsWithoutWrapping_data()
{
    QTest::addColumn<QByteArray>("trigger");
    QTest::addColumn<qint32>("leadSeconds");
    // The longest lead is what LeadSecondsFromMinutes gives for the largest 32-bit minute count;
    // P99999W before or after is clamped to it, the sign kept.
    const qint32 longest =
        CReminderSpec::LeadSecondsFromMinutes(std::numeric_limits<qint32>::max());
    QTest::newRow("a day before") << QByteArray("TRIGGER:-P1D") << 86400;
    QTest::newRow("weeks before") << QByteArray("TRIGGER:-P99999W") << longest;
    QTest::newRow("weeks after") << QByteArray("TRIGGER:P99999W") << -longest;
    // 999999999 seconds comes back as 999999960, the whole 16666666 minutes in it.
    QTest::newRow("nine digits of seconds") << QByteArray("TRIGGER:-PT999999999S") << 999999960;
}

void TestVemoIcal::importReadsAlarmLeadsWithoutWrapping()
{
    QFETCH(QByteArray, trigger);
    QFETCH(qint32, leadSeconds);
    CRun run;
    const QVector<CVemoGroup> groups =
        Import(Calendar("DUE:20240715T093000\r\n" + Alarm(trigger)), run);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].GetItems()[0].m_reminder.m_nLeadSeconds, leadSeconds);
}

// A title keeps none of the controls iCalendar forbids; a message keeps its line breaks and tabs.
// C1 characters, which iCalendar allows, stay, and the listing escapes them for a terminal. Neither
// keeps blanks at its ends, which the file would not keep once exported again.
void TestVemoIcal::importDropsControls()
{
    CRun run;
    const QVector<CVemoGroup> groups =
        Import(Calendar("SUMMARY:\x07 \x1B]0;owned\x07\x1B[2JPay\\nrent\tnow\xC2\x9B\r\n"
                        "DESCRIPTION:\x07\tLine\x1B[2J\\nnext\tcolumn \x7F\r\n"),
               run);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const CVemoItem& item = groups[0].GetItems()[0];
    QCOMPARE(item.m_strTitle, QStringLiteral("]0;owned[2JPay rent now\u009B"));
    // In the message the \n becomes CRLF and the inner tab stays, while the leading tab and the
    // trailing blank left after DEL is dropped are trimmed.
    QCOMPARE(item.m_strMessage, QStringLiteral("Line[2J\r\nnext\tcolumn"));
}

// To-dos nested in other components, or after the calendar, are not read, and the user hears
// how many; the rest is imported.
void TestVemoIcal::importSaysWhatTodosItSkipped_data()
{
    QTest::addColumn<QByteArray>("ical");
    QTest::addColumn<QByteArray>("err");
    // A complete to-do with its own UID, placed where the import must not read it.
    const QByteArray inner = "BEGIN:VTODO\r\nUID:9\r\nSUMMARY:Inner\r\nEND:VTODO\r\n";
    // The singular wording here is checked exactly; three skipped to-dos use the plural.
    const QByteArray one = "vemo-cli: 1 to-do not directly inside a VCALENDAR was skipped\n";
    QTest::newRow("in a to-do") << Calendar(inner) << one;
    QTest::newRow("in an X- component")
        << Calendar(QByteArray())
               .replace("END:VCALENDAR",
                        "BEGIN:X-GROUP\r\n" + inner + "END:X-GROUP\r\nEND:VCALENDAR")
        << one;
    QTest::newRow("after the calendar") << Calendar(QByteArray()) + inner << one;
    // The inner to-do nested in the outer one, one in an X-GROUP before END:VCALENDAR, and one
    // after the calendar, each counted once.
    QTest::newRow("all three")
        << Calendar(inner).replace("END:VCALENDAR",
                                   "BEGIN:X-GROUP\r\n" + inner + "END:X-GROUP\r\nEND:VCALENDAR") +
               inner
        << QByteArray("vemo-cli: 3 to-dos not directly inside a VCALENDAR were skipped\n");
}

void TestVemoIcal::importSaysWhatTodosItSkipped()
{
    QFETCH(QByteArray, ical);
    QFETCH(QByteArray, err);
    CRun run;
    const QVector<CVemoGroup> groups = Import(ical, run);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, err);
    QCOMPARE(groups.size(), 1);
    // Only the outer to-do from Calendar is imported.
    QCOMPARE(groups[0].GetItems().size(), 1);
}

void TestVemoIcal::jsonStaysTheDefault()
{
    const QString folder = MakeAccount(
        QStringLiteral("Home"),
        {{QStringLiteral("Chores"), {Todo(QStringLiteral("One"), Local(2024, 3, 5, 9, 0))}}});
    // Without --format the export must produce exactly what --format json does, and that output is
    // a JSON object.
    const CRun plain = RunCli({QStringLiteral("export"), folder});
    const CRun json = RunCli(
        {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("json"), folder});
    QCOMPARE(json.exitCode, 0);
    QVERIFY(plain.out.startsWith('{'));
    QCOMPARE(json.out, plain.out);
}

// Runs the tests with a core application only, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestVemoIcal)
#include "tst_vemoical.moc"
