/*
 * Tests how CItemTodo turns Vemo items into iCalendar VTODO text and back, both for a new to-do
 * and as an update written over text a server already holds. Builders make items, a rich to-do
 * from another client and a minimal calendar. ContentLines unfolds text and tags each line with
 * the components around it, so tests can compare lines however they were folded. Most tests write
 * with ToText, read back with FromText and compare the fields one by one. initTestCase must set
 * the Berlin time zone before anything else, because Local and every expected Do By are local
 * wall-clock times, and the fixed Now makes the stamps predictable.
 */
#include "TestFiles.h"
#include "TestHome.h"
#include "base/LocalTime.h"
#include "base/Settings.h"
#include "model/VemoItem.h"
#include "sync/ItemTodo.h"

#include <QDateTime>
#include <QTest>

#include <ctime>
#include <functional>

// Lets QTest data columns carry whole items and the change lambdas that
// updateKeepsWhatAnotherClientWrote applies.
Q_DECLARE_METATYPE(CVemoItem)
Q_DECLARE_METATYPE(std::function<void(CVemoItem&)>)

namespace
{
// Every text written through Text carries this UID; itemSurvivesTheRoundTrip checks that FromText
// hands it back.
const QString Uid = QStringLiteral("6f1c2b9e-0d4a-4c4e-9a51-3f0f8e2b7c11");
// 2025-01-10 08:00:00 UTC
constexpr qint32 Now = 1736496000;

// Turns a wall-clock time in the process time zone into epoch seconds through MakeLocalTime. After
// initTestCase that zone is Europe/Berlin, so Local(2025, 1, 4) is 2025-01-03 23:00 UTC. A time
// that cannot be made aborts the whole run, because every expected value built from it would be
// wrong.
qint32 Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    qint32 time = 0;
    // qFatal does not return, so the zero start value never reaches a caller.
    if (!MakeLocalTime(QDate(year, month, day), QTime(hour, minute, second), time))
        qFatal("local time out of range");
    return time;
}

// Every field but the key, by name, so that a failure says which field differs.
QStringList Fields(const CVemoItem& item)
{
    const CLogFont& font = item.m_lfStickyFont;
    const CReminderSpec& reminder = item.m_reminder;
    // Widening every number to qint64 lets signed sizes and unsigned colours print the same way.
    // The fixed order means the index of the first differing entry names the field, so a new item
    // field must be added here as well.
    const QList<qint64> numbers{item.m_timeCreated,      item.m_nPriority,
                                item.m_bQuickListed,     item.m_bHasSticky,
                                item.m_rectSticky.left,  item.m_rectSticky.top,
                                item.m_rectSticky.right, item.m_rectSticky.bottom,
                                item.m_crStickyBack,     item.m_crStickyText,
                                font.lfHeight,           font.lfWidth,
                                font.lfEscapement,       font.lfOrientation,
                                font.lfWeight,           font.lfItalic,
                                font.lfUnderline,        font.lfStrikeOut,
                                font.lfCharSet,          font.lfOutPrecision,
                                font.lfClipPrecision,    font.lfQuality,
                                font.lfPitchAndFamily,   item.m_bCompleted,
                                reminder.m_bMessageBox,  reminder.m_bSound,
                                reminder.m_bMail,        reminder.m_bEnabled,
                                reminder.m_timeDoBy,     reminder.m_nLeadSeconds,
                                reminder.m_nRepeat,      item.m_dwKey,
                                item.m_timeSnooze};
    QStringList fields{item.m_strTitle, item.m_strMessage, font.lfFaceName};
    for (const qint64 number : numbers)
        fields.append(QString::number(number));
    return fields;
}

// The base most rows start from: a creation time with seconds in it, a title and a Do By at local
// midnight, with everything else as the default constructor leaves it.
CVemoItem Plain()
{
    CVemoItem item;
    item.m_timeCreated = Local(2024, 11, 2, 17, 4, 31);
    item.m_strTitle = QStringLiteral("Renew the passport");
    item.m_reminder.m_timeDoBy = Local(2025, 2, 14);
    return item;
}

// The lead is given in minutes and stored in seconds, so Reminding(RepeatYear, -30) gives -1800, a
// reminder after the Do By. Passing enabled = 0 gives a switched-off reminder that still carries
// its repeat and lead, which a round trip must keep.
CVemoItem Reminding(qint32 repeat, qint32 leadMinutes, qint32 enabled = 1)
{
    CVemoItem item = Plain();
    item.m_reminder.m_bEnabled = enabled;
    item.m_reminder.m_nRepeat = repeat;
    item.m_reminder.m_nLeadSeconds = leadMinutes * 60;
    return item;
}

// Sets every sticky field away from its default so that a lost or swapped field shows in Fields.
// The face name has outer blanks, a comma and a percent sign, which exercise the escaping that
// vemoValuesAreSingleValues checks.
CVemoItem Sticky()
{
    CVemoItem item = Plain();
    item.m_bHasSticky = 1;
    item.m_rectSticky = {-1200, 40, -980, 260};
    item.m_crStickyBack = 0x00C0FFEE;
    item.m_crStickyText = 0x00102030;
    CLogFont& font = item.m_lfStickyFont;
    // The values follow the member order of CLogFont; the face name is set on its own through
    // SetFaceName.
    font = {-15, 7, 900, 900, 700, 1, 1, 1, 238, 3, 2, 5, 34, {}};
    font.SetFaceName(QStringLiteral(" Noto Sans, Mono %20 "));
    return item;
}

// An empty serverText writes a new to-do; any other text is the server's copy that the result
// updates. Now fixes DTSTAMP, LAST-MODIFIED and a new COMPLETED at 20250110T080000Z.
QByteArray Text(const CVemoItem& item, const QByteArray& serverText = {})
{
    return CItemTodo::ToText(item, Uid, serverText, Now);
}

// A to-do as another client writes it, with much that Vemo cannot hold.
QByteArray ForeignTodo()
{
    // Carries a VTIMEZONE with its own DTSTART lines, local DUE and DTSTART, categories, a parent
    // relation, a rule with an interval, vendor X- properties and two alarms, one relative to the
    // end and one at a fixed time. The update tests check that every such line comes back
    // unchanged unless the item's change touched it.
    const QByteArrayList lines{
        "BEGIN:VCALENDAR",
        "PRODID:-//Mozilla.org/NONSGML Mozilla Calendar V1.1//EN",
        "VERSION:2.0",
        "BEGIN:VTIMEZONE",
        "TZID:Europe/Berlin",
        "BEGIN:DAYLIGHT",
        "TZOFFSETFROM:+0100",
        "TZOFFSETTO:+0200",
        "TZNAME:CEST",
        "DTSTART:19700329T020000",
        "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3",
        "END:DAYLIGHT",
        "BEGIN:STANDARD",
        "TZOFFSETFROM:+0200",
        "TZOFFSETTO:+0100",
        "TZNAME:CET",
        "DTSTART:19701025T030000",
        "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10",
        "END:STANDARD",
        "END:VTIMEZONE",
        "BEGIN:VTODO",
        "CREATED:20250105T091500Z",
        "LAST-MODIFIED:20250106T120000Z",
        "DTSTAMP:20250106T120000Z",
        "UID:b6e2e4a2-5c1f-4d7e-8f0a-9d3c2b1a0e4f",
        "SUMMARY:Take the bins out",
        "DESCRIPTION:Green bin on even weeks\\nBlue bin on odd weeks",
        "CATEGORIES:Errands,Family",
        "RELATED-TO;RELTYPE=PARENT:0b7e1c7d-2f3a-4b5c-9d8e-7f6a5b4c3d2e",
        "LOCATION:Back yard",
        "PRIORITY:5",
        "STATUS:NEEDS-ACTION",
        "PERCENT-COMPLETE:0",
        "SEQUENCE:2",
        "DTSTART;TZID=Europe/Berlin:20250303T180000",
        "DUE;TZID=Europe/Berlin:20250303T200000",
        "RRULE:FREQ=WEEKLY;INTERVAL=2",
        "X-MOZ-GENERATION:3",
        "X-VENDOR-COLOR;X-VENDOR-SCHEME=rgb:#3a7bd5",
        "BEGIN:VALARM",
        "ACTION:DISPLAY",
        "DESCRIPTION:Bins tonight",
        "TRIGGER;RELATED=END:-PT30M",
        "X-MOZ-LASTACK:20250217T190000Z",
        "END:VALARM",
        "BEGIN:VALARM",
        "ACTION:AUDIO",
        "TRIGGER;VALUE=DATE-TIME:20250303T160000Z",
        "ATTACH;FMTTYPE=audio/basic:http://example.com/pub/audio-files/ssbanner.aud",
        "END:VALARM",
        "END:VTODO",
        "END:VCALENDAR",
    };
    // Lines end in CRLF, the last one too, as iCalendar writes them.
    return lines.join("\r\n") + "\r\n";
}

// The content lines, unfolded, each with the components it sits in, leaving out those named.
QByteArrayList ContentLines(const QByteArray& text, const QByteArrayList& leftOut)
{
    QByteArrayList lines;
    QByteArrayList open;
    // Only CRLF followed by one space is unfolded here, and a text with bare line feeds still
    // splits on '\n'. The empty piece after the final line break is dropped by the isEmpty check
    // below.
    for (const QByteArray& line : QByteArray(text).replace("\r\n ", "").split('\n'))
    {
        // Splitting on '\n' leaves the '\r' of each CRLF on the line, so it is cut off before the
        // name is taken.
        const QByteArray content = line.endsWith('\r') ? line.chopped(1) : line;
        // The name is what comes before the first ':' and the first ';'. For
        // "DTSTART;TZID=Europe/Berlin:20250303T180000" that is DTSTART; a line without ':' gives
        // the whole line, because left(-1) returns everything.
        const QByteArray name = content.left(content.indexOf(':')).split(';').first();
        // A BEGIN line is pushed before it is recorded and an END line is popped after, so both
        // carry their own component in the path. A SUMMARY in the to-do reads
        // "BEGIN:VCALENDAR/BEGIN:VTODO SUMMARY:...". Components still open and close when their
        // BEGIN or END is left out.
        if (name == "BEGIN")
            open.append(content);
        if (!content.isEmpty() && !leftOut.contains(name))
            lines.append(open.join('/') + ' ' + content);
        // The emptiness check keeps a stray END without its BEGIN from popping an empty list.
        if (name == "END" && !open.isEmpty())
            open.removeLast();
    }
    return lines;
}

// The lines of the properties named, wherever they are.
QByteArrayList PropertyLines(const QByteArray& text, const QByteArrayList& names)
{
    QByteArrayList lines;
    for (const QByteArray& line : ContentLines(text, {}))
    {
        // The path never holds a space, so the content starts after the first one. Matches come in
        // document order, which the expected lists in the tests rely on.
        const QByteArray content = line.mid(line.indexOf(' ') + 1);
        if (names.contains(content.left(content.indexOf(':')).split(';').first()))
            lines.append(content);
    }
    return lines;
}

// A calendar of one to-do with these lines beside its UID.
QByteArray Calendar(const QByteArrayList& todoLines)
{
    // The given lines go right after a fixed UID, inside the one VTODO. The calendar has no stamps
    // and no VTIMEZONE, so tests can add just the properties they need.
    const QByteArrayList lines =
        QByteArrayList{"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Example//Tasks 4.2//EN",
                       "BEGIN:VTODO", "UID:other-client-17"} +
        todoLines + QByteArrayList{"END:VTODO", "END:VCALENDAR"};
    return lines.join("\r\n") + "\r\n";
}

CVemoItem Read(const QByteArray& text)
{
    // A refusal is only logged, and the item is returned anyway; the callers' comparisons then
    // show what went wrong.
    CVemoItem item(Qt::Uninitialized);
    QString uid;
    QString error;
    if (!CItemTodo::FromText(text, item, uid, error))
        qWarning("%s", qPrintable(error));
    return item;
}
} // namespace

// QTest runs each slot in the order declared, and each _data function feeds the rows of the test
// of the same name.
class TestItemTodo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void itemSurvivesTheRoundTrip_data();
    void itemSurvivesTheRoundTrip();
    void vemoValuesAreSingleValues();
    void snoozeIsAUtcDateTime_data();
    void snoozeIsAUtcDateTime();
    void updateRewritesOnlyWhatChanged_data();
    void updateRewritesOnlyWhatChanged();
    void updateKeepsWhatAnotherClientWrote_data();
    void updateKeepsWhatAnotherClientWrote();
    void oddServerTextTakesTheUpdate_data();
    void oddServerTextTakesTheUpdate();
    void completedTimeStaysWhileCompleted_data();
    void completedTimeStaysWhileCompleted();
    void todoWithoutDueIsDoneByItsDay_data();
    void todoWithoutDueIsDoneByItsDay();
    void doByBeforeTheStartDropsTheStart_data();
    void doByBeforeTheStartDropsTheStart();
    void alarmFollowsTheDoBy_data();
    void alarmFollowsTheDoBy();
    void ruleWithoutAlarmStays();
    void priorities_data();
    void priorities();
    void todoFromAnotherClientGetsThePreferredLook();
    void changedTitleOutranksItsCopy();
    void overridesOfOccurrencesAreSkippedAndKept();
    void unreadableTextIsRefused_data();
    void unreadableTextIsRefused();

private:
    CTestHome m_home;
};

void TestItemTodo::initTestCase()
{
    // Setting TZ and calling tzset makes C library local time Europe/Berlin for the rest of the
    // run, both in Local and in the code under test. Rows such as "do by the day of the change"
    // rely on it: 30 March 2025 is the day Berlin moves to summer time.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void TestItemTodo::itemSurvivesTheRoundTrip_data()
{
    QTest::addColumn<CVemoItem>("item");

    QTest::newRow("plain") << Plain();
    // The message rows hold CRLF pairs, lone line feeds and returns, a control character and
    // blanks at the ends, which plain iCalendar text values do not carry unchanged.
    CVemoItem item = Plain();
    item.m_strMessage =
        QStringLiteral("Photos first\r\nthen the form\r\n\r\n\tsigned, twice; \\ done");
    QTest::newRow("lines in the message") << item;
    item.m_strMessage =
        QStringLiteral("  lone\nline feed and\rreturn, a bell\a, blanks at the end \t");
    QTest::newRow("message libical cannot carry") << item;
    item = Plain();
    item.m_strTitle = QStringLiteral("  padded\ttitle\r\nover lines ");
    QTest::newRow("title libical cannot carry") << item;
    // The title is set again here and the message is set as well, so this row holds both in
    // non-ASCII text, including a character beyond the Basic Multilingual Plane.
    item.m_strTitle = QStringLiteral("Grüße an Zoë – 日本語 🎉");
    item.m_strMessage = QStringLiteral("Ünïcødé\r\nЖ");
    QTest::newRow("non-ASCII") << item;
    item = Plain();
    item.m_strTitle.clear();
    QTest::newRow("no title") << item;
    item = Plain();
    // The two rows below keep the item from this step and change only the Do By.
    item.m_reminder.m_timeDoBy = Local(2025, 7, 1, 14, 45, 30);
    QTest::newRow("do by in summer time") << item;
    item.m_reminder.m_timeDoBy = Local(2025, 12, 24, 23, 59);
    QTest::newRow("do by in winter time") << item;
    item.m_reminder.m_timeDoBy = Local(2025, 3, 30);
    QTest::newRow("do by the day of the change") << item;
    for (const qint32 priority : {CVemoItem::PriorityHigh, CVemoItem::PriorityNormal,
                                  CVemoItem::PriorityLow, CVemoItem::PriorityNone})
    {
        item = Plain();
        item.m_nPriority = priority;
        QTest::addRow("priority %d", priority) << item;
    }
    item = Plain();
    item.m_bCompleted = 1;
    QTest::newRow("completed") << item;
    QTest::newRow("daily, 15 minutes") << Reminding(CReminderSpec::RepeatDay, 15);
    QTest::newRow("weekly, at the time") << Reminding(CReminderSpec::RepeatWeek, 0);
    QTest::newRow("monthly, a day") << Reminding(CReminderSpec::RepeatMonth, 24 * 60);
    QTest::newRow("yearly, after") << Reminding(CReminderSpec::RepeatYear, -30);
    QTest::newRow("once, 90 minutes") << Reminding(CReminderSpec::RepeatNone, 90);
    item = Reminding(CReminderSpec::RepeatNone, 2);
    // 2 × 60 − 30 leaves a lead of 90 seconds, which is not a whole number of minutes.
    item.m_reminder.m_nLeadSeconds -= 30;
    QTest::newRow("lead of some seconds more, from a damaged file") << item;
    QTest::newRow("off, weekly, 45 minutes") << Reminding(CReminderSpec::RepeatWeek, 45, 0);
    QTest::newRow("off, once, 5 minutes") << Reminding(CReminderSpec::RepeatNone, 5, 0);
    item = Reminding(CReminderSpec::RepeatDay, 10);
    item.m_reminder.m_bMessageBox = 0;
    item.m_reminder.m_bSound = 1;
    item.m_reminder.m_bMail = 1;
    QTest::newRow("sound and mail, no alert") << item;
    QTest::newRow("sticky look") << Sticky();
    item = Plain();
    item.m_bQuickListed = 1;
    QTest::newRow("quick list") << item;
    item = Reminding(CReminderSpec::RepeatDay, 10);
    // The snooze is epoch seconds for 15:00 UTC, the same instant snoozeIsAUtcDateTime reads from
    // its text.
    item.m_timeSnooze = QDateTime(QDate(2026, 12, 13), QTime(15, 0), Qt::UTC).toSecsSinceEpoch();
    QTest::newRow("snoozed") << item;
}

// Vemo -> text -> Vemo gives the item back exactly.
void TestItemTodo::itemSurvivesTheRoundTrip()
{
    // Fields is compared first so that a failure names the field; operator== then catches any
    // difference Fields does not list.
    QFETCH(CVemoItem, item);
    const QByteArray text = Text(item);
    CVemoItem read(Qt::Uninitialized);
    QString uid;
    QString error;
    QVERIFY2(CItemTodo::FromText(text, read, uid, error), qPrintable(error));
    QCOMPARE(uid, Uid);
    QCOMPARE(Fields(read), Fields(item));
    QVERIFY(read == item);
}

// A CalDAV server takes a comma in an X- property for a list of values, and Radicale keeps only the
// first; it escapes a semicolon and trims blanks at the ends of a value.
void TestItemTodo::vemoValuesAreSingleValues()
{
    // Title and message hold commas, a semicolon, a line feed and blanks at the ends, so any
    // X-VEMO value made from them is checked too. The copy without a face name checks how an empty
    // name is written.
    CVemoItem item = Sticky();
    item.m_strTitle = QStringLiteral(" a, b; c ");
    item.m_strMessage = QStringLiteral("a,\nb;");
    CVemoItem faceless = item;
    faceless.m_lfStickyFont.SetFaceName(QString());
    for (const CVemoItem& each : {item, faceless})
    {
        for (const QByteArray& line : ContentLines(Text(each), {}))
        {
            const QByteArray content = line.mid(line.indexOf(' ') + 1);
            // The check covers the whole unfolded line after the name, parameters included. A
            // single blank at either end makes trimmed() differ and fails the row.
            if (content.startsWith("X-VEMO-"))
                QVERIFY2(!content.contains(',') && !content.contains(';') &&
                             content.trimmed() == content,
                         content.constData());
        }
    }
}

void TestItemTodo::snoozeIsAUtcDateTime_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("until");
    // 15:00 UTC on 13 December 2026, the value expected back from "20261213T150000Z".
    const qint64 afternoon =
        QDateTime(QDate(2026, 12, 13), QTime(15, 0), Qt::UTC).toSecsSinceEpoch();
    QTest::newRow("UTC date-time") << QByteArray("20261213T150000Z") << afternoon;
    QTest::newRow("not a time") << QByteArray("soon") << qint64(0);
    // 2040 is past the last second a signed 32-bit count of seconds can hold, early 2038, so it
    // must read as no snooze.
    QTest::newRow("past 2038") << QByteArray("20400101T000000Z") << qint64(0);
}

// Written as the UTC time people can read; a value that is no time Vemo can hold is no snooze.
void TestItemTodo::snoozeIsAUtcDateTime()
{
    QFETCH(QByteArray, value);
    QFETCH(qint64, until);
    CVemoItem item = Plain();
    item.m_timeSnooze = until;
    const QByteArray text = Text(item);
    // The writing half: a snooze of zero writes no X-VEMO-SNOOZE at all.
    QCOMPARE(text.contains("X-VEMO-SNOOZE"), until != 0);
    QByteArray server = Text(Plain());
    // Inserting just before the first END:VTODO puts the property inside the to-do. Plain's text
    // has one VTODO, so the place is never ambiguous.
    server.insert(server.indexOf("END:VTODO"), "X-VEMO-SNOOZE:" + value + "\r\n");
    QCOMPARE(Read(server).m_timeSnooze, until);
    if (until != 0)
        QVERIFY(text.contains("X-VEMO-SNOOZE:" + value));
}

void TestItemTodo::updateRewritesOnlyWhatChanged_data()
{
    itemSurvivesTheRoundTrip_data();
}

// An update from the text of another item reads as the new item, both ways round.
void TestItemTodo::updateRewritesOnlyWhatChanged()
{
    QFETCH(CVemoItem, item);
    // Each of these texts has content that must not leak into the item written over it: sticky
    // fields, a switched-off reminder and a live daily alarm. The test writes both ways round, so
    // each item also replaces every other one.
    for (const CVemoItem& other : {Plain(), Sticky(), Reminding(CReminderSpec::RepeatWeek, 45, 0),
                                   Reminding(CReminderSpec::RepeatDay, 15)})
    {
        QCOMPARE(Fields(Read(Text(item, Text(other)))), Fields(item));
        QCOMPARE(Fields(Read(Text(other, Text(item)))), Fields(other));
    }
}

using ItemChange = std::function<void(CVemoItem&)>;

void TestItemTodo::updateKeepsWhatAnotherClientWrote_data()
{
    QTest::addColumn<ItemChange>("change");
    QTest::addColumn<QByteArrayList>("changed");

    // Each row pairs a change to the item read from ForeignTodo with the properties that change
    // may rewrite; every other line must stay as it was.
    QTest::newRow("nothing") << ItemChange([](CVemoItem&) {}) << QByteArrayList();
    QTest::newRow("title") << ItemChange([](CVemoItem& item) { item.m_strTitle += u'!'; })
                           << QByteArrayList{"SUMMARY"};
    QTest::newRow("message") << ItemChange([](CVemoItem& item) { item.m_strMessage.clear(); })
                             << QByteArrayList{"DESCRIPTION"};
    // The bytes Windows-1252 leaves undefined, which an account file reads as these characters.
    for (const char16_t high : {u'\u0081', u'\u008D', u'\u008F', u'\u0090', u'\u009D'})
        QTest::addRow("message with U+%04X", high)
            << ItemChange([high](CVemoItem& item)
                          { item.m_strMessage = QStringLiteral("a") + QChar(high) + u'b'; })
            << QByteArrayList{"DESCRIPTION"};
    // At the ends of the text and of its lines too, where blanks would be trimmed.
    QTest::newRow("message with C1 characters over lines")
        << ItemChange(
               [](CVemoItem& item)
               {
                   // U+0085 and U+009B are C1 characters as well. QString::trimmed counts U+0085
                   // as a blank, so at the very start it would be lost by any trimming.
                   item.m_strMessage = QStringLiteral(
                       "\u0085one\u0081\r\n\u008Dtwo\u008F\r\n\r\n\u0090three\u009B\u009D");
               })
        << QByteArrayList{"DESCRIPTION"};
    QTest::newRow("title with C1 characters")
        << ItemChange([](CVemoItem& item) { item.m_strTitle = QStringLiteral("\u0090Bins\u009D"); })
        << QByteArrayList{"SUMMARY"};
    QTest::newRow("priority") << ItemChange([](CVemoItem& item)
                                            { item.m_nPriority = CVemoItem::PriorityHigh; })
                              << QByteArrayList{"PRIORITY"};
    QTest::newRow("do by") << ItemChange([](CVemoItem& item)
                                         { item.m_reminder.m_timeDoBy += 3600; })
                           << QByteArrayList{"DUE"};
    // Foreign DTSTART is 18:00 and DUE 20:00 on 3 March. Two days earlier puts DUE before the
    // start, so DTSTART is taken out as well.
    QTest::newRow("do by before the start")
        << ItemChange([](CVemoItem& item) { item.m_reminder.m_timeDoBy -= 2 * 24 * 3600; })
        << QByteArrayList{"DUE", "DTSTART"};
    QTest::newRow("completed") << ItemChange([](CVemoItem& item) { item.m_bCompleted = 1; })
                               << QByteArrayList{"STATUS", "COMPLETED", "PERCENT-COMPLETE"};
    QTest::newRow("lead") << ItemChange([](CVemoItem& item)
                                        { item.m_reminder.m_nLeadSeconds = 3600; })
                          << QByteArrayList{"TRIGGER"};
    QTest::newRow("repeat") << ItemChange(
                                   [](CVemoItem& item)
                                   { item.m_reminder.m_nRepeat = CReminderSpec::RepeatMonth; })
                            << QByteArrayList{"RRULE"};
    QTest::newRow("quick list") << ItemChange([](CVemoItem& item) { item.m_bQuickListed = 1; })
                                << QByteArrayList{"X-VEMO-QUICK-LIST"};
    QTest::newRow("sticky colour")
        << ItemChange([](CVemoItem& item) { item.m_crStickyBack = 0x00FFFFFF; })
        << QByteArrayList{"X-VEMO-STICKY-BACK"};
    // Ten minutes after Now.
    QTest::newRow("snooze") << ItemChange([](CVemoItem& item) { item.m_timeSnooze = Now + 600; })
                            << QByteArrayList{"X-VEMO-SNOOZE"};
}

// Only the properties of the changed field differ, besides the stamps; every other line stays as
// the other client wrote it.
void TestItemTodo::updateKeepsWhatAnotherClientWrote()
{
    QFETCH(ItemChange, change);
    QFETCH(QByteArrayList, changed);
    const QByteArray foreign = ForeignTodo();
    CVemoItem item = Read(foreign);
    change(item);
    // The update goes over the foreign text with its own UID, as a server sync would write it.
    const QByteArray updated = CItemTodo::ToText(
        item, QStringLiteral("b6e2e4a2-5c1f-4d7e-8f0a-9d3c2b1a0e4f"), foreign, Now);
    // The stamps always change, so they are left out along with the changed names. What is left
    // must match line for line, with its component path, which also catches lines that moved.
    const QByteArrayList leftOut = changed + QByteArrayList{"DTSTAMP", "LAST-MODIFIED"};
    QCOMPARE(ContentLines(updated, leftOut), ContentLines(foreign, leftOut));
    QCOMPARE(Fields(Read(updated)), Fields(item));
    // Guards against a change that was never written: leaving out its names alone would then still
    // pass.
    if (!changed.isEmpty())
        QVERIFY(ContentLines(updated, {}) != ContentLines(foreign, {}));
    // Both stamps must be Now in UTC and sit directly in the VTODO, not inside an alarm.
    for (const QByteArray stamp : {"DTSTAMP", "LAST-MODIFIED"})
        QVERIFY(ContentLines(updated, {})
                    .contains("BEGIN:VCALENDAR/BEGIN:VTODO " + stamp + ":20250110T080000Z"));
}

void TestItemTodo::oddServerTextTakesTheUpdate_data()
{
    QTest::addColumn<QByteArray>("server");

    // A date-only DUE and a plain VALARM; every other row writes this text in a form a reader must
    // still accept.
    const QByteArray plain =
        Calendar({"SUMMARY:Call the plumber", "DUE;VALUE=DATE:20250108", "BEGIN:VALARM",
                  "ACTION:DISPLAY", "DESCRIPTION:Call", "TRIGGER:-PT10M", "END:VALARM"});
    QTest::newRow("plain") << plain;
    // Bare line feeds instead of CRLF.
    QTest::newRow("line feeds alone") << QByteArray(plain).replace("\r\n", "\n");
    // Property and component names in iCalendar are case-insensitive, so lower-case BEGIN, SUMMARY
    // and END must read the same.
    QTest::newRow("small letters") << QByteArray(plain)
                                          .replace("BEGIN:VTODO", "begin:vtodo")
                                          .replace("SUMMARY", "summary")
                                          .replace("END:VALARM", "end:valarm");
    // Only the BEGIN line becomes VTODOS while END:VTODO stays as it is; the test still expects
    // this text to read and take the update.
    QTest::newRow("component named by its start")
        << QByteArray(plain).replace("BEGIN:VTODO", "BEGIN:VTODOS");
    // A bare date in CREATED, whose value type is a date-time by default.
    QTest::newRow("a date where a time belongs")
        << QByteArray(plain).replace("SUMMARY:", "CREATED:20241102\r\nSUMMARY:");
    // The same to-do with its properties after the alarm, and an X-VEMO-QUICK-LIST already present
    // that the update has to rewrite.
    QTest::newRow("properties after the alarm, as Radicale sorts them")
        << Calendar({"DUE;VALUE=DATE:20250108", "BEGIN:VALARM", "ACTION:DISPLAY",
                     "DESCRIPTION:Call", "TRIGGER:-PT10M", "END:VALARM", "PRIORITY:5",
                     "SUMMARY:Call the plumber", "X-VEMO-QUICK-LIST:1"});
    // Folds inside the property name and inside the value, the second continued by a tab, which
    // folding also allows.
    QTest::newRow("folded") << QByteArray(plain).replace("SUMMARY:Call the plumber",
                                                         "SUMM\r\n ARY:Call the\r\n\t plumber");
}

// However the server's text is written, the update reads as the item.
void TestItemTodo::oddServerTextTakesTheUpdate()
{
    QFETCH(QByteArray, server);
    CVemoItem item = Read(server);
    QCOMPARE(item.m_strTitle, QStringLiteral("Call the plumber"));
    // The VALARM alone makes the reminder read as on.
    QCOMPARE(item.m_reminder.m_bEnabled, 1);
    item.m_strTitle = QStringLiteral("Call the plumber back");
    item.m_reminder.m_timeDoBy = Local(2025, 1, 9, 11, 30);
    item.m_reminder.m_nLeadSeconds = 3600;
    item.m_nPriority = CVemoItem::PriorityLow;
    // Title, Do By, lead and priority all change at once, and the read-back must match all of
    // them.
    QCOMPARE(Fields(Read(Text(item, server))), Fields(item));
    item.m_reminder.m_bEnabled = 0;
    // Written over the same server text, not over the first update, so turning the alarm off must
    // work from a text that has one.
    QCOMPARE(Fields(Read(Text(item, server))), Fields(item));
}

void TestItemTodo::completedTimeStaysWhileCompleted_data()
{
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<qint32>("completed");
    QTest::addColumn<QByteArrayList>("statusLines");

    const QByteArray done =
        Calendar({"SUMMARY:Call the plumber", "DUE;VALUE=DATE:20250108", "STATUS:COMPLETED",
                  "COMPLETED:20250108T171205Z", "PERCENT-COMPLETE:100"});
    const QByteArray open =
        Calendar({"SUMMARY:Call the plumber", "DUE;VALUE=DATE:20250108", "STATUS:NEEDS-ACTION"});
    const QByteArray cancelled =
        Calendar({"SUMMARY:Call the plumber", "DUE;VALUE=DATE:20250108", "STATUS:CANCELLED"});
    // A newly completed to-do gets the completion time Now and no PERCENT-COMPLETE.
    const QByteArrayList newlyDone{"STATUS:COMPLETED", "COMPLETED:20250110T080000Z"};
    // Completed and completed again: the old completion time and percentage are kept, not stamped
    // afresh.
    QTest::newRow("stays completed")
        << done << 1
        << QByteArrayList{"STATUS:COMPLETED", "COMPLETED:20250108T171205Z", "PERCENT-COMPLETE:100"};
    QTest::newRow("newly completed") << open << 1 << newlyDone;
    // An empty server text means a new to-do; the test then starts from Plain, since there is
    // nothing to read.
    QTest::newRow("new to-do") << QByteArray() << 1 << newlyDone;
    QTest::newRow("reopened") << done << 0 << QByteArrayList{"STATUS:NEEDS-ACTION"};
    // CANCELLED still reads as completed, so a cancelled to-do kept completed keeps its status as
    // it is.
    QTest::newRow("stays cancelled") << cancelled << 1 << QByteArrayList{"STATUS:CANCELLED"};
    QTest::newRow("cancelled, reopened") << cancelled << 0 << QByteArrayList{"STATUS:NEEDS-ACTION"};
}

void TestItemTodo::completedTimeStaysWhileCompleted()
{
    QFETCH(QByteArray, server);
    QFETCH(qint32, completed);
    QFETCH(QByteArrayList, statusLines);
    CVemoItem item = server.isEmpty() ? Plain() : Read(server);
    item.m_bCompleted = completed;
    // The title always changes, so every row writes a real update even when the completion state
    // stays.
    item.m_strTitle = QStringLiteral("Call the plumber again");
    const QByteArray text = Text(item, server);
    // An exact, ordered list: any extra or missing status line fails the row.
    QCOMPARE(PropertyLines(text, {"STATUS", "COMPLETED", "PERCENT-COMPLETE"}), statusLines);
    QCOMPARE(Read(text).m_bCompleted, completed);
}

void TestItemTodo::todoWithoutDueIsDoneByItsDay_data()
{
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<qint32>("doBy");

    // DTSTART 21:30 UTC is 22:30 in Berlin on 4 January, so the Do By is local midnight of that
    // day.
    QTest::newRow("start with a time")
        << Calendar({"CREATED:20241230T101010Z", "DTSTART:20250104T213000Z", "SUMMARY:Tax"})
        << Local(2025, 1, 4);
    // A date-only start gives local midnight of that date.
    QTest::newRow("start date") << Calendar({"CREATED:20241230T101010Z",
                                             "DTSTART;VALUE=DATE:20250105", "SUMMARY:Tax"})
                                << Local(2025, 1, 5);
    // With no start, CREATED is used: 23:30 UTC on 30 December is 00:30 in Berlin on 31 December,
    // so the Do By falls on the 31st.
    QTest::newRow("made late in the day")
        << Calendar({"CREATED:20241230T233000Z", "SUMMARY:Tax"}) << Local(2024, 12, 31);
}

// Without a due time a to-do is done by the day it starts, or else the day it was made, and it
// gets no DUE until its Do By is changed here.
void TestItemTodo::todoWithoutDueIsDoneByItsDay()
{
    QFETCH(QByteArray, server);
    QFETCH(qint32, doBy);
    CVemoItem item = Read(server);
    QCOMPARE(item.m_reminder.m_timeDoBy, doBy);
    item.m_strTitle = QStringLiteral("Taxes");
    const QByteArray updated = Text(item, server);
    // The Do By derived while reading is not written back as DUE while it is unchanged.
    QCOMPARE(PropertyLines(updated, {"DUE"}), QByteArrayList());
    // Reading the update derives the same Do By again, so the fields still match.
    QCOMPARE(Fields(Read(updated)), Fields(item));
    item.m_reminder.m_timeDoBy += 3600;
    // Moving the Do By by an hour writes exactly one DUE.
    QCOMPARE(PropertyLines(Text(item, updated), {"DUE"}).size(), 1);
}

void TestItemTodo::doByBeforeTheStartDropsTheStart_data()
{
    QTest::addColumn<qint32>("move");
    QTest::addColumn<qsizetype>("starts");

    // Foreign DTSTART is 18:00 and DUE 20:00, Berlin time. Two hours earlier puts the Do By
    // exactly on the start, which keeps it; one minute more goes before the start and drops it.
    QTest::newRow("later") << 3600 << qsizetype(1);
    QTest::newRow("to the start") << -2 * 3600 << qsizetype(1);
    QTest::newRow("before the start") << -2 * 3600 - 60 << qsizetype(0);
}

// A to-do must be due after it starts: a Do By moved before the start takes the start away.
void TestItemTodo::doByBeforeTheStartDropsTheStart()
{
    QFETCH(qint32, move);
    QFETCH(qsizetype, starts);
    const QByteArray foreign = ForeignTodo();
    CVemoItem item = Read(foreign);
    item.m_reminder.m_timeDoBy += move;
    const QByteArray updated = Text(item, foreign);
    qsizetype found = 0;
    for (const QByteArray& line : ContentLines(updated, {}))
        found += line.startsWith("BEGIN:VCALENDAR/BEGIN:VTODO DTSTART") ? 1 : 0;
    QCOMPARE(found, starts);
    QCOMPARE(Fields(Read(updated)), Fields(item));
}

void TestItemTodo::alarmFollowsTheDoBy_data()
{
    QTest::addColumn<QByteArray>("trigger");
    QTest::addColumn<QByteArray>("moved");

    // The server has DTSTART 08:00Z and DUE 09:00Z. A trigger 15 minutes before the start, or at
    // 07:45Z, is 75 minutes before DUE, so both must be rewritten as relative to the end once the
    // Do By moves.
    const QByteArray fromDue = "TRIGGER;RELATED=END:-PT1H15M";
    QTest::newRow("related to the start") << QByteArray("TRIGGER:-PT15M") << fromDue;
    QTest::newRow("at a fixed time")
        << QByteArray("TRIGGER;VALUE=DATE-TIME:20250106T074500Z") << fromDue;
    // A trigger already relative to the end stays exactly as written, -PT75M rather than -PT1H15M.
    QTest::newRow("related to the end")
        << QByteArray("TRIGGER;RELATED=END:-PT75M") << QByteArray("TRIGGER;RELATED=END:-PT75M");
}

// Vemo's reminder counts back from the Do By: moving the Do By keeps the lead, however another
// client had set the alarm.
void TestItemTodo::alarmFollowsTheDoBy()
{
    QFETCH(QByteArray, trigger);
    QFETCH(QByteArray, moved);
    const QByteArray server = Calendar(
        {"SUMMARY:Stand-up", "DTSTART:20250106T080000Z", "DUE:20250106T090000Z", "BEGIN:VALARM",
         "ACTION:DISPLAY", "DESCRIPTION:Stand-up", trigger, "X-CLIENT-SNOOZE:PT5M", "END:VALARM"});
    CVemoItem item = Read(server);
    // Each of the three triggers must read as the same 75-minute lead, however it was expressed.
    QCOMPARE(item.m_reminder.m_nLeadSeconds, 75 * 60);
    item.m_reminder.m_timeDoBy += 24 * 3600;
    const QByteArray updated = Text(item, server);
    QCOMPARE(Fields(Read(updated)), Fields(item));
    // The alarm's own extra line from the other client must survive the rewrite of its trigger.
    QCOMPARE(PropertyLines(updated, {"TRIGGER", "X-CLIENT-SNOOZE"}),
             (QByteArrayList{moved, "X-CLIENT-SNOOZE:PT5M"}));
}

// Another client's repeating to-do without an alarm reads as a switched-off reminder that repeats;
// a change to it here leaves the rule as it was.
void TestItemTodo::ruleWithoutAlarmStays()
{
    const QByteArray server = Calendar(
        {"SUMMARY:Water the plants", "DUE:20250106T170000Z", "RRULE:FREQ=WEEKLY;INTERVAL=2"});
    CVemoItem item = Read(server);
    QCOMPARE(item.m_reminder.m_bEnabled, 0);
    // FREQ=WEEKLY;INTERVAL=2 reads as Vemo's weekly repeat even though Vemo cannot hold the
    // interval.
    QCOMPARE(item.m_reminder.m_nRepeat, qint32(CReminderSpec::RepeatWeek));
    item.m_reminder.m_nLeadSeconds = 600;
    const QByteArray updated = Text(item, server);
    // Expected: the rule unchanged with its interval, no X-VEMO-REPEAT, and the lead in
    // X-VEMO-LEAD.
    QCOMPARE(PropertyLines(updated, {"RRULE", "X-VEMO-REPEAT", "X-VEMO-LEAD"}),
             (QByteArrayList{"RRULE:FREQ=WEEKLY;INTERVAL=2", "X-VEMO-LEAD:600"}));
    QCOMPARE(Fields(Read(updated)), Fields(item));
}

void TestItemTodo::priorities_data()
{
    QTest::addColumn<QByteArray>("priority");
    QTest::addColumn<qint32>("read");

    // iCalendar PRIORITY runs from 1, highest, to 9, lowest, with 0 or no property meaning
    // undefined; the rows check how every value maps onto Vemo's four levels.
    QTest::newRow("absent") << QByteArray() << qint32(CVemoItem::PriorityNone);
    QTest::newRow("0") << QByteArray("0") << qint32(CVemoItem::PriorityNone);
    for (const char* high : {"1", "2", "3", "4"})
        QTest::newRow(high) << QByteArray(high) << qint32(CVemoItem::PriorityHigh);
    QTest::newRow("5") << QByteArray("5") << qint32(CVemoItem::PriorityNormal);
    for (const char* low : {"6", "7", "8", "9"})
        QTest::newRow(low) << QByteArray(low) << qint32(CVemoItem::PriorityLow);
}

void TestItemTodo::priorities()
{
    QFETCH(QByteArray, priority);
    QFETCH(qint32, read);
    const QByteArrayList lines{"SUMMARY:Sort the mail"};
    const QByteArray text =
        Calendar(priority.isEmpty() ? lines : lines + QByteArrayList{"PRIORITY:" + priority});
    QCOMPARE(Read(text).m_nPriority, read);
}

// Without X-VEMO properties a to-do looks like an item made here, with the preferred sticky look.
void TestItemTodo::todoFromAnotherClientGetsThePreferredLook()
{
    CLogFont font;
    font.lfHeight = -20;
    font.SetFaceName(QStringLiteral("DejaVu Serif"));
    // The preferred sticky look is changed first, so the test can tell it apart from any fixed
    // default.
    QVERIFY(GetSettings().SetStickyColors(0x00AABBCC, 0x00112233));
    QVERIFY(GetSettings().SetStickyFont(font));
    const CVemoItem item = Read(ForeignTodo());
    // Constructed after the settings change, so comparing with it checks that a foreign to-do gets
    // what a new item gets.
    const CVemoItem made;
    QCOMPARE(item.m_crStickyBack, 0x00AABBCCu);
    QCOMPARE(item.m_crStickyText, made.m_crStickyText);
    QVERIFY(item.m_lfStickyFont == made.m_lfStickyFont);
    QCOMPARE(item.m_lfStickyFont.lfFaceName, QStringLiteral("DejaVu Serif"));
    QCOMPARE(item.m_reminder.m_bMessageBox, made.m_reminder.m_bMessageBox);
    QCOMPARE(item.m_bHasSticky, 0);
    QCOMPARE(item.m_bQuickListed, 0);
}

// A client that changed the title leaves Vemo's exact copy of the old one behind; the new title
// counts.
void TestItemTodo::changedTitleOutranksItsCopy()
{
    CVemoItem item = Plain();
    // Blanks at the ends of a title are not kept by SUMMARY on every server, so this title reads
    // back exactly only through Vemo's own copy of it.
    item.m_strTitle = QStringLiteral("  Renew the passport  ");
    const QByteArray text = Text(item);
    QCOMPARE(Read(text).m_strTitle, item.m_strTitle);
    const QByteArray edited =
        QByteArray(text).replace("SUMMARY:  Renew the passport  ", "SUMMARY:Renew the ID card");
    // Proves the SUMMARY line was written unfolded with its blanks as they are, so the replace
    // really changed the title.
    QVERIFY(edited != text);
    QCOMPARE(Read(edited).m_strTitle, QStringLiteral("Renew the ID card"));
}

void TestItemTodo::overridesOfOccurrencesAreSkippedAndKept()
{
    // The override of one occurrence comes first in the text, so the reader cannot simply take the
    // first VTODO.
    const QByteArrayList override{"BEGIN:VTODO",
                                  "UID:weekly-1",
                                  "RECURRENCE-ID:20250113T090000Z",
                                  "SUMMARY:Stand-up, moved",
                                  "DUE:20250113T100000Z",
                                  "END:VTODO"};
    const QByteArrayList master{"BEGIN:VTODO",          "UID:weekly-1",      "SUMMARY:Stand-up",
                                "DUE:20250106T090000Z", "RRULE:FREQ=WEEKLY", "END:VTODO"};
    const QByteArray text =
        (QByteArrayList{"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Example//Tasks 4.2//EN"} +
         override + master + QByteArrayList{"END:VCALENDAR", ""})
            .join("\r\n");
    CVemoItem item(Qt::Uninitialized);
    QString uid;
    QString error;
    QVERIFY2(CItemTodo::FromText(text, item, uid, error), qPrintable(error));
    QCOMPARE(uid, QStringLiteral("weekly-1"));
    QCOMPARE(item.m_strTitle, QStringLiteral("Stand-up"));
    QCOMPARE(item.m_reminder.m_nRepeat, qint32(CReminderSpec::RepeatWeek));
    item.m_strTitle = QStringLiteral("Stand-up meeting");
    const QByteArray updated = CItemTodo::ToText(item, uid, text, Now);
    QCOMPARE(Read(updated).m_strTitle, item.m_strTitle);
    QVERIFY(
        ContentLines(updated, {}).contains("BEGIN:VCALENDAR/BEGIN:VTODO SUMMARY:Stand-up, moved"));
}

void TestItemTodo::unreadableTextIsRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");

    // Each row pairs a text FromText must refuse with the exact error it must give.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("not iCalendar");
    QTest::newRow("garbage") << QByteArray("<html>502 Bad Gateway</html>")
                             << QStringLiteral("not iCalendar");
    // The single byte after "caf" starts a multi-byte UTF-8 sequence that nothing completes, so
    // the text is not valid UTF-8.
    QTest::newRow("not UTF-8") << Calendar({"SUMMARY:caf\xe9"}) << QStringLiteral("not UTF-8 text");
    QTest::newRow("no calendar") << QByteArray(
                                        "BEGIN:VTODO\r\nUID:x\r\nSUMMARY:Loose\r\nEND:VTODO\r\n")
                                 << QStringLiteral("no VCALENDAR");
    QTest::newRow("an event") << QByteArray(
                                     "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e\r\n"
                                     "DTSTART:20250101T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                              << QStringLiteral("no VTODO without a RECURRENCE-ID");
    // A VTODO that is only an override gives the same error as a calendar with no to-do.
    QTest::newRow("only an override") << Calendar({"RECURRENCE-ID:20250113T090000Z"})
                                      << QStringLiteral("no VTODO without a RECURRENCE-ID");
    QTest::newRow("beyond 2038") << Calendar({"DUE:20400101T000000Z"})
                                 << QStringLiteral(
                                        "DUE:20400101T000000Z is not a time Vemo can hold");
    // A bare CR inside the UID value, not followed by a line feed.
    QTest::newRow("control in the UID")
        << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:a\rb\r\n"
                      "END:VTODO\r\nEND:VCALENDAR\r\n")
        << QStringLiteral("the UID holds a control character");
    QTest::newRow("too deep") << Calendar(QByteArrayList(20, "BEGIN:VALARM"))
                              << QStringLiteral("line 20: components nested deeper than 16");
}

void TestItemTodo::unreadableTextIsRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    CVemoItem item(Qt::Uninitialized);
    QString uid;
    QString error;
    QVERIFY(!CItemTodo::FromText(text, item, uid, error));
    // The error text is compared exactly, so a change in its wording must be made in these rows
    // too.
    QCOMPARE(error, reason);
}

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestItemTodo)
#include "tst_itemtodo.moc"
