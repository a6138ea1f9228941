/*
 * Checks CIcalTodoText, which writes a to-do as iCalendar text itself, against libical. For each
 * row, the bytes it appends must equal what CItemIcal::ToTodo gives once turned to text by
 * CIcalCalendar::Text. A second test wraps its output in a calendar, parses it with libical and
 * reads it back through CItemIcal, expecting the same fields and group name. Items start from
 * Item, with local times made in the Europe/Berlin zone set in initTestCase, and are varied with
 * Reminding and Timed. Rows cover escaping, control characters, folding at each octet near the
 * fold points and inside multi-byte characters, named and unnamed priorities and repeats, alarm
 * leads, and times at the qint32 limits.
 */
#include "base/LocalTime.h"
#include "cli/IcalTodoText.h"
#include "sync/IcalCalendar.h"
#include "sync/ItemIcal.h"

#include <QTest>

#include <ctime>
#include <limits>

// Lets CVemoItem be used as a QTest data column.
Q_DECLARE_METATYPE(CVemoItem)

namespace
{
const QByteArray Uid = QByteArrayLiteral("b81bdbd6-c98b-5d0a-9588-0d309c7efaf5");
// 2026-12-14 01:30:00 UTC
constexpr qint32 Now = 1797211800;
// The extremes of qint32, used as created and due times.
constexpr qint32 Earliest = std::numeric_limits<qint32>::min();
constexpr qint32 Latest = std::numeric_limits<qint32>::max();
// Texts that reach the first and the second fold of a line at each octet in turn.
const QList<int> Lengths = []
{
    QList<int> lengths;
    // Each length also appears with 74 added, for example 64 and 138, so 17 lengths give 34
    // entries.
    for (int length = 64; length <= 80; ++length)
        lengths << length << length + 74;
    return lengths;
}();

// Turns a local date and time into qint32 seconds in the zone set by initTestCase; a time out of
// range stops the whole run rather than building a wrong row.
qint32 Local(const QDate& date, const QTime& timeOfDay = QTime(0, 0))
{
    qint32 time = 0;
    if (!MakeLocalTime(date, timeOfDay, time))
        qFatal("local time out of range");
    return time;
}

// Created 2024-03-01 09:00 and due 2024-03-05 09:30 local time; priority, completion and the
// reminder's other fields keep what the Qt::Uninitialized constructor leaves.
CVemoItem Item(const QString& title, const QString& message = {})
{
    CVemoItem item(Qt::Uninitialized);
    item.m_timeCreated = Local(QDate(2024, 3, 1), QTime(9, 0));
    item.m_strTitle = title;
    item.m_strMessage = message;
    item.m_reminder.m_timeDoBy = Local(QDate(2024, 3, 5), QTime(9, 30));
    return item;
}

CVemoItem Reminding(CVemoItem item, qint32 enabled, qint32 repeat, qint32 leadSeconds)
{
    item.m_reminder.m_bEnabled = enabled;
    item.m_reminder.m_nRepeat = repeat;
    item.m_reminder.m_nLeadSeconds = leadSeconds;
    return item;
}

CVemoItem Timed(CVemoItem item, qint32 created, qint32 doBy)
{
    item.m_timeCreated = created;
    item.m_reminder.m_timeDoBy = doBy;
    return item;
}

QByteArray Written(const CVemoItem& item, const QString& groupName)
{
    QByteArray text;
    // Uses the same Now that writesWhatLibicalWrites passes to ToTodo, so anything written from
    // the current time matches on both sides.
    CIcalTodoText(Now).Append(text, item, Uid, groupName);
    return text;
}

// Every field the export carries, by name, so that a failure says which one differs.
QStringList ExportedFields(const CVemoItem& item)
{
    const CReminderSpec& reminder = item.m_reminder;
    // The order is title, message, created, priority, completed, due, enabled, repeat and lead.
    QStringList fields{item.m_strTitle, item.m_strMessage};
    for (const qint64 number :
         {qint64(item.m_timeCreated), qint64(item.m_nPriority), qint64(item.m_bCompleted),
          qint64(reminder.m_timeDoBy), qint64(reminder.m_bEnabled), qint64(reminder.m_nRepeat),
          qint64(reminder.m_nLeadSeconds)})
        fields.append(QString::number(number));
    return fields;
}
} // namespace

class TestIcalTodoText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesWhatLibicalWrites_data();
    void writesWhatLibicalWrites();
    void libicalReadsTheItemBack_data();
    void libicalReadsTheItemBack();
};

void TestIcalTodoText::initTestCase()
{
    // Local times in the rows are made in this zone; tzset makes the C library take up the new TZ
    // before any row is built.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void TestIcalTodoText::writesWhatLibicalWrites_data()
{
    QTest::addColumn<CVemoItem>("item");
    QTest::addColumn<QString>("groupName");
    const QString group = QStringLiteral("Chores");
    QTest::newRow("plain") << Item(QStringLiteral("Rent")) << group;
    // Commas, semicolons, a backslash, a colon and CRLF breaks, including a doubled one at the
    // end.
    QTest::newRow("escaped") << Item(QStringLiteral("a, b; c \\ d: e"),
                                     QStringLiteral("one,\r\ntwo;\\\r\n\r\n"))
                             << group;
    QTest::newRow("tabs and controls")
        << Item(QStringLiteral("\ta\x01b\tc\x7f"), QStringLiteral("x\ty\x1b[0m\r\n\tz")) << group;
    QTest::newRow("list separators kept")
        << Item(QStringLiteral("t")) << QStringLiteral("Home, work; \\ misc\r\nmore");
    // A group name made of a single control character.
    QTest::newRow("group without text") << Item(QStringLiteral("t")) << QStringLiteral("\x01");
    QTest::newRow("non-ASCII group") << Item(QStringLiteral("t")) << QStringLiteral("Λογαριασμοί");
    QTest::newRow("empty title, alarm")
        << Reminding(Item(QString(), QStringLiteral("m")), 1, CReminderSpec::RepeatNone, 300)
        << group;
    // Each fold point in turn, at a blank, in the CRLF, and inside 2-, 3- and 4-octet characters.
    for (const int length : Lengths)
    {
        const QString run(length, u'x');
        QTest::addRow("ASCII %d", length) << Item(run, run) << group;
        QTest::addRow("blank %d", length) << Item(run + QStringLiteral(" tail"), run) << group;
        // é, 中 and 😀 take 2, 3 and 4 octets, so the fold point falls inside each width of
        // character in turn.
        for (const QString& wide : {QStringLiteral("é"), QStringLiteral("中"), QStringLiteral("😀")})
            QTest::addRow("%s after %d", qPrintable(wide), length)
                << Item(QString(length, u'x') + wide.repeated(40), run + wide.repeated(3)) << group;
    }
    QTest::newRow("all wide") << Item(QStringLiteral("αβγ中文😀").repeated(30)) << group;
    // 7 and -1 are not named priorities.
    for (const qint32 priority : {qint32(CVemoItem::PriorityNone), qint32(CVemoItem::PriorityLow),
                                  qint32(CVemoItem::PriorityNormal),
                                  qint32(CVemoItem::PriorityHigh), qint32(7), qint32(-1)})
    {
        CVemoItem item = Item(QStringLiteral("t"));
        item.m_nPriority = priority;
        QTest::addRow("priority %d", priority) << item << group;
    }
    for (const qint32 repeat :
         {qint32(CReminderSpec::RepeatNone), qint32(CReminderSpec::RepeatDay),
          qint32(CReminderSpec::RepeatWeek), qint32(CReminderSpec::RepeatMonth),
          qint32(CReminderSpec::RepeatYear), qint32(99)})
    {
        for (const qint32 enabled : {0, 1})
            QTest::addRow("repeat %d enabled %d", repeat, enabled)
                << Reminding(Item(QStringLiteral("t")), enabled, repeat, 900) << group;
    }
    // 694861 is 8 days, 1 hour, 1 minute and 1 second, and 1209600 + 7 is two weeks and 7 seconds,
    // so leads that are not whole days or weeks are covered along with a negative one.
    for (const qint32 lead : {0, 60, 3600, 86400, 604800, 694861, -300, 1209600 + 7})
        QTest::addRow("lead %d", lead)
            << Reminding(Item(QStringLiteral("t")), 1, CReminderSpec::RepeatNone, lead) << group;
    CVemoItem done = Item(QStringLiteral("Paid"));
    done.m_bCompleted = 1;
    QTest::newRow("completed") << done << group;
    const CVemoItem dated = Reminding(Item(QStringLiteral("t")), 1, CReminderSpec::RepeatWeek, 60);
    // Created at time 0 and due at local midnight.
    QTest::newRow("due at midnight") << Timed(dated, 0, Local(QDate(2024, 3, 31))) << group;
    QTest::newRow("before 1970") << Timed(dated, Earliest, Local(QDate(1960, 2, 29), QTime(7, 5)))
                                 << group;
    // Created one second before 1970, due at local midnight in 1901.
    QTest::newRow("midnight before 1970") << Timed(dated, -1, Local(QDate(1901, 12, 14))) << group;
    QTest::newRow("2038") << Timed(dated, Latest, Latest) << group;
    QTest::newRow("earliest") << Timed(dated, Earliest, Earliest) << group;
}

void TestIcalTodoText::writesWhatLibicalWrites()
{
    QFETCH(CVemoItem, item);
    QFETCH(QString, groupName);
    // CIcalComponentPtr owns the component that ToTodo builds.
    const CIcalComponentPtr todo(CItemIcal::ToTodo(item, Uid, groupName, Now));
    QCOMPARE(Written(item, groupName), CIcalCalendar::Text(todo.get()));
}

void TestIcalTodoText::libicalReadsTheItemBack_data()
{
    QTest::addColumn<CVemoItem>("item");
    // Escaped characters, an emoji and 150 wide characters, so the message has to fold across
    // several lines.
    CVemoItem repeating = Reminding(
        Item(QStringLiteral("Water, feed; and \\ sweep: now"),
             QStringLiteral("Kitchen\r\n\r\nhall 😀 ") + QStringLiteral("αβγ中文").repeated(30)),
        1, CReminderSpec::RepeatMonth, 5400);
    repeating.m_nPriority = CVemoItem::PriorityHigh;
    QTest::newRow("repeating") << repeating;
    // Created in 1969 and due in 1960, with the reminder switched off but still repeating weekly.
    CVemoItem done = Reminding(
        Timed(Item(QString()), Local(QDate(1969, 7, 20), QTime(22, 17)), Local(QDate(1960, 1, 1))),
        0, CReminderSpec::RepeatWeek, 0);
    done.m_bCompleted = 1;
    done.m_nPriority = CVemoItem::PriorityLow;
    QTest::newRow("done, switched off") << done;
    // Characters from U+0080 to U+009F, which must come back unchanged.
    QTest::newRow("C1 characters") << Item(
        QStringLiteral("\u0090Tax\u009D return\u0081"),
        QStringLiteral("\u0085one\u0081\r\n\u008Dtwo\u008F\r\n\r\n\u0090three\u009B\u009D"));
}

void TestIcalTodoText::libicalReadsTheItemBack()
{
    QFETCH(CVemoItem, item);
    const QByteArray ical = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" +
                            Written(item, QStringLiteral("Chores")) + "END:VCALENDAR\r\n";
    CIcalCalendar calendar;
    QString error;
    // Parse and then Check must both succeed; on failure, whichever error they set is printed.
    QVERIFY2(calendar.Parse(ical, error) && calendar.Check(error), qPrintable(error));
    icalcomponent* todo = icalcomponent_get_first_component(calendar.Root(), ICAL_VTODO_COMPONENT);
    QVERIFY(todo);
    CItemIcal reader;
    const CVemoItem read = reader.FromTodo(todo);
    QVERIFY2(reader.IsOk(), qPrintable(reader.Error()));
    // Every field the export carries must survive the trip through libical, and the group name
    // must too.
    QCOMPARE(ExportedFields(read), ExportedFields(item));
    QCOMPARE(CItemIcal::GroupName(todo), QStringLiteral("Chores"));
}

QTEST_GUILESS_MAIN(TestIcalTodoText)
#include "tst_icaltodotext.moc"
