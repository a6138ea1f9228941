/*
 * Checks the LocalTime formatting functions against fixed texts for several locales. The time zone
 * is pinned to UTC so that the seconds value MakeLocalTime builds from a date and time of day
 * turns back into the same wall-clock time. Each row sets the default locale, because the Format
 * functions take only the time, while the date and time field formats are applied through the
 * row's locale directly; cleanup restores the C locale after every row.
 */
#include "base/LocalTime.h"

#include <QLocale>
#include <QTest>

#include <ctime>

class TestLocalTime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void formatsForLocale_data();
    void formatsForLocale();
};

void TestLocalTime::initTestCase()
{
    // Setting TZ and calling tzset before any conversion makes the C library's local time UTC,
    // whatever zone the machine is in.
    qputenv("TZ", "UTC0");
    tzset();
}

void TestLocalTime::cleanup()
{
    // Runs after every row, failing or not, so one row's locale never carries into the next.
    QLocale::setDefault(QLocale::c());
}

void TestLocalTime::formatsForLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("timeOfDay");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("dateOnly");
    QTest::addColumn<QString>("doBy");
    QTest::addColumn<QString>("dateField");
    // dateTime, dateOnly and doBy come from FormatLocalDateTime, FormatLocalDate and
    // FormatLocalDoBy, dateField from the date field format, and timeOnly from both
    // FormatLocalTimeOfDay and the time field format.
    QTest::addColumn<QString>("timeOnly");

    const QDate date(2026, 12, 13);
    const QTime evening(23, 45);
    // In the long forms the hour and day keep their leading zeros (09:05, March 01), while the
    // short do-by form drops them (3/1/99 9:05 AM).
    QTest::newRow("en_US morning")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QDate(1999, 3, 1) << QTime(9, 5)
        << "09:05 AM, Monday, March 01, 1999"
        << "Monday, March 01, 1999"
        << "3/1/99 9:05 AM"
        << "Mon, Mar 01 1999"
        << "09:05 AM";
    QTest::newRow("en_US evening") << QLocale(QLocale::English, QLocale::UnitedStates) << date
                                   << evening << "11:45 PM, Sunday, December 13, 2026"
                                   << "Sunday, December 13, 2026"
                                   << "12/13/26 11:45 PM"
                                   << "Sun, Dec 13 2026"
                                   << "11:45 PM";
    // In the C locale the long forms match English of the United States, but the do-by form puts
    // the day first with a 24-hour time.
    QTest::newRow("C") << QLocale::c() << date << evening << "11:45 PM, Sunday, December 13, 2026"
                       << "Sunday, December 13, 2026"
                       << "13 Dec 2026 23:45"
                       << "Sun, Dec 13 2026"
                       << "11:45 PM";
    // At midnight the do-by text is expected with the date alone and no time, while the time of
    // day reads 12:00 AM.
    QTest::newRow("C midnight") << QLocale::c() << date << QTime(0, 0)
                                << "12:00 AM, Sunday, December 13, 2026"
                                << "Sunday, December 13, 2026"
                                << "13 Dec 2026"
                                << "Sun, Dec 13 2026"
                                << "12:00 AM";
    // For German, French and Japanese the date field is expected to read like the full date, not
    // the short English form with abbreviated names.
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << date << evening
                           << "Sonntag, 13. Dezember 2026 23:45"
                           << "Sonntag, 13. Dezember 2026"
                           << "13.12.26 23:45"
                           << "Sonntag, 13. Dezember 2026"
                           << "23:45";
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << date << evening
                           << "dimanche 13 décembre 2026 23:45"
                           << "dimanche 13 décembre 2026"
                           << "13/12/2026 23:45"
                           << "dimanche 13 décembre 2026"
                           << "23:45";
    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << date << evening
                           << "2026年12月13日日曜日 23:45"
                           << "2026年12月13日日曜日"
                           << "2026/12/13 23:45"
                           << "2026年12月13日日曜日"
                           << "23:45";
}

void TestLocalTime::formatsForLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QDate, date);
    QFETCH(QTime, timeOfDay);
    QFETCH(QString, dateTime);
    QFETCH(QString, dateOnly);
    QFETCH(QString, doBy);
    QFETCH(QString, dateField);
    QFETCH(QString, timeOnly);
    QLocale::setDefault(locale);
    qint32 time = 0;
    // MakeLocalTime writes seconds into time and returns false on failure, which ends the row
    // before any formatting.
    QVERIFY(MakeLocalTime(date, timeOfDay, time));

    QCOMPARE(FormatLocalDateTime(time), dateTime);
    QCOMPARE(FormatLocalDate(time), dateOnly);
    QCOMPARE(FormatLocalDoBy(time), doBy);
    QCOMPARE(locale.toString(date, LocalDateFieldFormat()), dateField);
    QCOMPARE(FormatLocalTimeOfDay(time), timeOnly);
    // The time field format must give the same text as FormatLocalTimeOfDay.
    QCOMPARE(locale.toString(timeOfDay, LocalTimeFieldFormat()), timeOnly);
}

QTEST_GUILESS_MAIN(TestLocalTime)
#include "tst_localtime.moc"
