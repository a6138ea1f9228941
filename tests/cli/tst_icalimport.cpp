/*
 * Checks that CIcalImport, which reads a calendar from a QIODevice piece by piece, gives the same
 * result as CAccountIcal::FromIcal on the whole bytes. Both imports send their groups through
 * CCollectedGroups, which records each group's name with a SHA-256 of its saved bytes, so any
 * difference in a group's content shows as a different string. A row marked false must come back
 * as Result::Irregular from the piecewise reader, and only that is checked. For all other rows the
 * error and read flag must match, and when the read succeeds the warnings, the skipped count and
 * the groups must match too. Two more tests show the piecewise reader takes a calendar larger than
 * CIcalLimits::MaxFileBytes but refuses an irregular one of that size.
 */
#include "FakeClock.h"
#include "cli/AccountIcal.h"
#include "cli/GroupSink.h"
#include "cli/IcalImport.h"
#include "model/VemoGroup.h"
#include "sync/IcalLimits.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QTest>

namespace
{
// The groups as they would be written, each as its name and a hash of its file's bytes.
struct CCollectedGroups : IGroupSink
{
    // One "name=hex hash" entry per group, in the order the groups were added.
    QStringList m_groups;

    void AddGroup(CVemoGroup& group) override
    {
        m_groups.append(
            group.GetName() + QLatin1Char('=') +
            QString::fromLatin1(
                QCryptographicHash::hash(group.SaveToBytes(), QCryptographicHash::Sha256).toHex()));
    }
    // Forgets every group recorded so far, so only groups added after the last drop are compared.
    void DropGroups() override { m_groups.clear(); }
};

// What an import made of a file: the result, the reason, the warnings and the groups.
struct CImported
{
    bool m_bRead = false;
    // The reason given when the read failed; it is compared even when both imports fail.
    QString m_strError;
    QStringList m_warnings;
    int m_nSkipped = 0;
    QStringList m_groups;
};

QByteArray Todo(const QByteArray& lines, int uid = 1)
{
    return "BEGIN:VTODO\r\nUID:" + QByteArray::number(uid) +
           "\r\nCREATED:20240101T000000Z\r\nSUMMARY:Pay\r\n" + lines + "END:VTODO\r\n";
}

QByteArray Calendar(const QByteArray& components)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + components +
           "END:VCALENDAR\r\n";
}

// A VTIMEZONE named Custom whose standard part takes the given rule; rows pass FREQ=MINUTELY to
// make a faulty zone.
QByteArray Zone(const QByteArray& rule)
{
    return "BEGIN:VTIMEZONE\r\nTZID:Custom\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nRRULE:" +
           rule +
           "\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\n"
           "DTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
           "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
}

// One to-do per category, numbered from 0; for example, {"Work", "Home"} gives UID 0 with
// CATEGORIES:Work and UID 1 with CATEGORIES:Home.
QByteArray Categories(const QList<QByteArray>& categories)
{
    QByteArray todos;
    for (qsizetype i = 0; i < categories.size(); ++i)
        todos += Todo("CATEGORIES:" + categories[i] + "\r\n", int(i));
    return todos;
}

// FromIcal fills an account snapshot, and its groups are then passed through the same sink the
// piecewise reader uses, so both results compare as the same kind of string.
CImported ImportWhole(const QByteArray& ical)
{
    CImported imported;
    CAccountSnapshot account;
    imported.m_bRead = CAccountIcal::FromIcal(ical, account, imported.m_strError,
                                              imported.m_nSkipped, imported.m_warnings);
    CCollectedGroups groups;
    for (CVemoGroup& group : account.m_groups)
        groups.AddGroup(group);
    imported.m_groups = groups.m_groups;
    return imported;
}

// The bytes are taken by value because QBuffer needs a pointer to a non-const QByteArray; the read
// counts as successful only for Result::Read.
CImported ImportInPieces(QByteArray ical, CIcalImport::Result& result)
{
    CImported imported;
    QBuffer in(&ical);
    in.open(QIODevice::ReadOnly);
    CCollectedGroups groups;
    result =
        CIcalImport(in).Read(groups, imported.m_strError, imported.m_warnings, imported.m_nSkipped);
    imported.m_bRead = result == CIcalImport::Result::Read;
    imported.m_groups = groups.m_groups;
    return imported;
}
} // namespace

class TestIcalImport : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheWholeFileReads_data();
    void readsAsTheWholeFileReads();
    void readsACalendarLargerThanTheWholeFileLimit();
    void refusesAnIrregularFileLargerThanTheLimit();
};

// Faults are told in the order the whole file's checks find them, and to-dos go to their groups
// in file order whatever order the categories come in.
void TestIcalImport::readsAsTheWholeFileReads_data()
{
    QTest::addColumn<QByteArray>("ical");
    QTest::addColumn<bool>("inPieces");
    // Refers to the Custom zone, which only Zone defines.
    const QByteArray zoned = Todo("DUE;TZID=Custom:20240715T093000\r\n");
    const QByteArray yearly = "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU";
    const QByteArray inner = Todo(QByteArray(), 9);
    // Includes names that differ only in case, a comma-separated list, an empty category and a
    // repeated one.
    QTest::newRow("categories in any order")
        << Calendar(Categories({"Work", "Home", "work", "Home,Work", "", "Work"})) << true;
    QTest::newRow("categories cleaning into one name")
        << Calendar(Categories({"a/b", "a_b", "a?b", "a/b"})) << true;
    QTest::newRow("several calendars")
        << Calendar(Categories({"A", "B"})) + Calendar(Categories({"B", "C"})) << true;
    QTest::newRow("zone after the to-do") << Calendar(zoned + Zone(yearly)) << true;
    QTest::newRow("to-dos around one naming a zone")
        << Calendar(Todo("CATEGORIES:B\r\nRRULE:FREQ=DAILY;COUNT=3\r\nDUE:20240715\r\n") +
                    Todo("CATEGORIES:A\r\nDUE;TZID=Custom:20240715T093000\r\n", 2) +
                    Categories({"B", "C"}) + Zone(yearly) +
                    Todo("RRULE:FREQ=WEEKLY;INTERVAL=2\r\nDUE:20240715\r\n", 3))
        << true;
    QTest::newRow("zone in another calendar") << Calendar(Zone(yearly)) + Calendar(zoned) << true;
    QTest::newRow("zone inside the to-do")
        << Calendar(Todo(Zone(yearly) + "DUE;TZID=Custom:20240715T093000\r\n")) << true;
    // Not a row the piecewise reader should take: a zone outside any calendar makes the file
    // irregular.
    QTest::newRow("zone outside any calendar") << Zone(yearly) + Calendar(zoned) << false;
    QTest::newRow("zone error before a to-do error")
        << Calendar(Todo("DUE:20400101T000000Z\r\n") + Zone("FREQ=MINUTELY")) << true;
    QTest::newRow("parse error before a zone error")
        << Calendar(Zone("FREQ=MINUTELY") + Todo("DUE:tomorrow\r\n")) << true;
    QTest::newRow("calendar's own error before its to-do's")
        << Calendar(Todo("DUE:x\r\n") + "DTSTAMP:bad\r\n") << true;
    QTest::newRow("error in the second calendar")
        << Calendar(Todo(QByteArray())) + Calendar(Todo("DUE:bad\r\n")) << true;
    QTest::newRow("to-do error before a later parse error")
        << Calendar(Todo("DUE:20400101T000000Z\r\n")) + Calendar(Todo("DUE:bad\r\n")) << true;
    QTest::newRow("events and journals")
        << Calendar("BEGIN:VEVENT\r\nUID:e\r\nEND:VEVENT\r\n" + Todo(QByteArray()) +
                    "BEGIN:VJOURNAL\r\nEND:VJOURNAL\r\n")
        << true;
    QTest::newRow("to-dos not directly inside")
        << Calendar(Todo(inner) + "BEGIN:X-GROUP\r\n" + inner + "END:X-GROUP\r\n") << true;
    QTest::newRow("warnings in file order")
        << Calendar(Todo("DUE:20240715T093000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2\r\n") +
                    Todo("DUE:20240715\r\nRRULE:FREQ=DAILY;COUNT=3\r\n", 2))
        << true;
    // Folds the BEGIN line and the description, then turns every CRLF into a bare line feed.
    QTest::newRow("folded lines, line feeds alone")
        << Calendar(Todo("DESCRIPTION:a\r\n b\r\n\tc\r\n"))
               .replace("BEGIN:VTODO", "BEGIN:VT\r\n ODO")
               .replace("\r\n", "\n")
        << true;
    QTest::newRow("not UTF-8") << Calendar(Todo("SUMMARY:caf\xE9\r\n")) << true;
    // The explicit length of 9 keeps the NUL and everything after it in the bytes.
    QTest::newRow("a NUL") << Calendar(Todo(QByteArray("X-A:a\0b\r\n", 9))) << true;
    // 101 copies of X-A:1, on top of the to-do's own properties.
    QTest::newRow("too many properties")
        << Calendar(Todo(QByteArray("X-A:1\r\n").repeated(101))) << true;
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + Calendar(Todo(QByteArray())) << false;
    QTest::newRow("a to-do after the calendar") << Calendar(inner) + inner << false;
    QTest::newRow("a line after the calendar") << Calendar(inner) + "X-A:1\r\n" << false;
    // chopped(15) removes "END:VCALENDAR\r\n", which is exactly 15 bytes long.
    QTest::newRow("a calendar left open") << Calendar(inner).chopped(15) << false;
    QTest::newRow("BEGIN in small letters")
        << Calendar(inner).replace("BEGIN:VTODO", "begin:vtodo") << false;
    QTest::newRow("BEGIN with a parameter")
        << Calendar(inner).replace("BEGIN:VTODO", "BEGIN;X=1:VTODO") << false;
    // chopped(2) removes only the final CRLF.
    QTest::newRow("no line end at the end") << Calendar(inner).chopped(2) << false;
    QTest::newRow("a character cut short at the end") << Calendar(inner) + "\xE2\x82" << false;
    QTest::newRow("not a calendar") << Calendar(inner).replace("VCALENDAR", "X-CAL") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestIcalImport::readsAsTheWholeFileReads()
{
    QFETCH(QByteArray, ical);
    QFETCH(bool, inPieces);
    // Both imports run while the clock is held at one fixed time.
    const CFakeClock clock(1700000000);
    const CImported whole = ImportWhole(ical);
    CIcalImport::Result result = CIcalImport::Result::Read;
    const CImported pieces = ImportInPieces(ical, result);
    QCOMPARE(result != CIcalImport::Result::Irregular, inPieces);
    if (!inPieces)
        return;
    // The error is compared before the read flag, so a failing row shows which reason each side
    // gave.
    QCOMPARE(pieces.m_strError, whole.m_strError);
    QCOMPARE(pieces.m_bRead, whole.m_bRead);
    // Warnings, the skipped count and the groups are only compared when the read succeeded.
    if (!whole.m_bRead)
        return;
    QCOMPARE(pieces.m_warnings, whole.m_warnings);
    QCOMPARE(pieces.m_nSkipped, whole.m_nSkipped);
    QCOMPARE(pieces.m_groups, whole.m_groups);
}

// Only the pieces are held, so a calendar of any size is read; a component keeps the limit.
void TestIcalImport::readsACalendarLargerThanTheWholeFileLimit()
{
    // Each description is 12 + 60000 + 2 = 60014 bytes, so ten more to-dos than fit in
    // MaxFileBytes push the calendar past the limit.
    const QByteArray description = "DESCRIPTION:" + QByteArray(60000, 'x') + "\r\n";
    const int todos = int(CIcalLimits::MaxFileBytes / description.size()) + 10;
    QByteArray ical = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int i = 0; i < todos; ++i)
        ical += Todo("CATEGORIES:" + QByteArray::number(i % 2) + "\r\n" + description, i);
    ical += "END:VCALENDAR\r\n";
    CIcalImport::Result result = CIcalImport::Result::Refused;
    const CImported imported = ImportInPieces(ical, result);
    QVERIFY2(imported.m_bRead, qPrintable(imported.m_strError));
    QCOMPARE(imported.m_groups.size(), 2);
}

void TestIcalImport::refusesAnIrregularFileLargerThanTheLimit()
{
    // The line before the calendar makes the file irregular, and the filler alone is MaxFileBytes
    // long, so the whole file is over the limit.
    const QByteArray ical = "X-A:1\r\n" + Calendar(QByteArray(CIcalLimits::MaxFileBytes, 'x'));
    CIcalImport::Result result = CIcalImport::Result::Read;
    const CImported imported = ImportInPieces(ical, result);
    // The file is refused for its size rather than reported as irregular.
    QCOMPARE(result, CIcalImport::Result::Refused);
    QCOMPARE(imported.m_strError, CIcalLimits::TooLargeText());
}

QTEST_GUILESS_MAIN(TestIcalImport)
#include "tst_icalimport.moc"
