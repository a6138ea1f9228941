/*
 * Exercises CReminderManager through a fake clock, a fake owner and a fake announcer, and checks
 * the strings each fake records, in call order. init puts every test on UTC at noon and connects
 * the manager to both fakes. cleanup empties the manager and the recordings, because QtTest runs
 * every slot on this one object. The fake owner calls back into the manager from inside its
 * callbacks, as the document does, so removing or moving an entry during a firing pass is always
 * exercised. The announcer can also run one scripted action while an alert is open, which lets a
 * test change entries or the clock in the middle of a pass.
 */
#include "FakeClock.h"
#include "base/LocalTime.h"
#include "reminders/ReminderAnnouncer.h"
#include "reminders/ReminderManager.h"
#include "reminders/ReminderOwner.h"
#include "reminders/SnoozeTime.h"

#include <QDate>
#include <QStringList>
#include <QTest>

#include <ctime>
#include <functional>
#include <limits>
#include <utility>

namespace
{
// Seconds in a minute and in a day; all times in these tests are whole seconds since 1970 UTC.
constexpr qint32 Minute = 60;
constexpr qint32 Day = 86400;
// POSIX TZ rule for Central Europe: UTC+1 in winter, with summer time from the last Sunday of
// March to the last Sunday of October (03:00 local).
const QByteArray Cet = "CET-1CEST,M3.5.0,M10.5.0/3";

// Counts the days since 1 January 1970 by Julian day difference, so the result is UTC and does not
// depend on TZ; for example Utc(1970, 1, 2, 0, 1) is 86400 + 60 = 86460. The result is narrowed to
// qint32, the width of the do-by times used throughout.
qint32 Utc(int year, int month, int day, int hour = 0, int minute = 0)
{
    const qint64 days = QDate(year, month, day).toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    return qint32(days * Day + hour * 3600 + minute * Minute);
}

// Every test starts at noon on a summer day.
const qint32 Noon = Utc(2026, 6, 15, 12);

// tzset rereads TZ, so it must follow qputenv for later local-time conversions to see the new
// zone.
void SetTimeZone(const QByteArray& zone)
{
    qputenv("TZ", zone);
    tzset();
}

// Builds an enabled reminder with the given do-by, repeat and lead. The other fields keep
// CReminderSpec's defaults, and the tests expect those to give an alert with no sound and no mail.
CReminderSpec Reminder(qint32 doBy, qint32 repeat = CReminderSpec::RepeatNone, qint32 lead = 0)
{
    CReminderSpec spec;
    spec.m_bEnabled = 1;
    spec.m_timeDoBy = doBy;
    spec.m_nLeadSeconds = lead;
    spec.m_nRepeat = repeat;
    return spec;
}

// Plays the document: it turns the item's reminder off or moves it on, and keeps the manager's
// entry in step from inside the call, as the real document does.
class CFakeOwner : public IReminderOwner
{
public:
    // Holds a reference to the manager, so the manager must be built first and outlive the owner.
    explicit CFakeOwner(CReminderManager& manager)
        : m_manager(manager)
    {
    }

    // Records the call, then drops the entry; it returns false when the manager no longer holds
    // that group and key.
    bool ReminderFinished(const QString& group, quint32 key) override
    {
        m_calls << QStringLiteral("finished %1/%2").arg(group).arg(key);
        return m_manager.RemoveReminder(group, key);
    }

    // Reads the stored spec and replaces only the do-by, so every flag set by the test survives
    // the move. It returns false when the entry is already gone, for example after an alert action
    // removed it.
    bool ReminderAdvanced(const QString& group, quint32 key, qint32 newDoBy) override
    {
        m_calls << QStringLiteral("advanced %1/%2 %3").arg(group).arg(key).arg(newDoBy);
        CReminderSpec spec;
        if (!m_manager.GetReminder(group, key, spec))
            return false;
        spec.m_timeDoBy = newDoBy;
        return m_manager.UpdateReminder(group, key, spec);
    }

    // Only records the call and leaves the manager alone, so the tests that see the snooze gone
    // show that the manager drops the snooze itself.
    bool SnoozeEnded(const QString& group, quint32 key) override
    {
        m_calls << QStringLiteral("snooze ended %1/%2").arg(group).arg(key);
        return true;
    }

    // Owner callbacks in the order they arrived; tests compare the whole list or a tail of it.
    QStringList m_calls;

private:
    CReminderManager& m_manager;
};

// Records announcements; the alert can run a scripted action, as a modal loop runs ticks.
class CFakeAnnouncer : public IReminderAnnouncer
{
public:
    void PlayReminderSound() override { m_calls << QStringLiteral("sound"); }

    // One call for each firing whose spec asks for mail.
    void MailReminder(const QString& group, quint32 key) override
    {
        m_calls << QStringLiteral("mail %1/%2").arg(group).arg(key);
    }

    // Records the do-by of the occurrence that fired, which can differ from the stored time once
    // the owner has moved a repeating reminder on. std::exchange empties m_duringAlert before
    // calling it, so the action runs once, and an alert raised by the action itself does not run
    // it again.
    void ShowReminderAlert(const QString& group, quint32 key,
                           const CReminderSpec& firedSpec) override
    {
        m_calls << QStringLiteral("alert %1/%2 %3").arg(group).arg(key).arg(firedSpec.m_timeDoBy);
        if (m_duringAlert)
            std::exchange(m_duringAlert, nullptr)();
    }

    // Records one line for the whole batch, each fired item as "group/key do-by", joined by ", "
    // in the order received.
    void ShowMissedReminders(const QList<CFiredReminder>& missed) override
    {
        QStringList alerts;
        for (const CFiredReminder& fired : missed)
            alerts << QStringLiteral("%1/%2 %3")
                          .arg(fired.m_strGroup)
                          .arg(fired.m_dwKey)
                          .arg(fired.m_reminder.m_timeDoBy);
        m_calls << QStringLiteral("missed ") + alerts.join(QStringLiteral(", "));
    }

    QStringList m_calls;
    // Optional action that runs inside the next alert only; it stands for ticks arriving while a
    // modal alert is open.
    std::function<void()> m_duringAlert;
};

// Builds the exact string ShowReminderAlert records, so expected lists can be written from group,
// key and do-by.
QString Alert(const QString& group, quint32 key, qint32 doBy)
{
    return QStringLiteral("alert %1/%2 %3").arg(group).arg(key).arg(doBy);
}

// Which change changesWhileAlertIsOpen makes while the alert of entry 2 is open; rows store it as
// an int.
enum DuringAlert
{
    ClockMovesOn,
    DoByMovesEarlier,
    EntryRemoved,
    EntryAdded,
    EntryAddedAgain,
};
} // namespace

// The three fakes and the manager live as members, so every slot shares them, and init and cleanup
// put them back to a known state.
class TestReminderManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dueTestSubtractsLead_data();
    void dueTestSubtractsLead();
    void duplicateKeyIgnoringCaseIsRefused();
    void overdueDailyCatchesUpOnePerTick();
    void repeatStepsLocalCalendar_data();
    void repeatStepsLocalCalendar();
    void editedTimeOfDayIsTheOneRepeated();
    void repeatPast2038Finishes_data();
    void repeatPast2038Finishes();
    void announcementsFollowFlagsInFixedOrder_data();
    void announcementsFollowFlagsInFixedOrder();
    void adjacentDueEntriesFireInOnePass();
    void nestedPassFiresEachEntryOncePerPass();
    void timerRunsOnlyWhileEntriesExist();
    void uncreatedManagerKeepsEntriesWithoutFiring();
    void renameGroupRekeysEntries();
    void updatedDoByMovesTheDueTime_data();
    void updatedDoByMovesTheDueTime();
    void manyDueAtOnceFireInInsertionOrder();
    void changesWhileAlertIsOpen_data();
    void changesWhileAlertIsOpen();
    void renamedGroupKeepsItsDueTimes();
    void emptiedOrRenamedGroupTakesNewEntries();
    void missedRemindersComeAsOneList();
    void singleMissedReminderKeepsItsAlert();
    void snoozeDueAtOpenJoinsTheList();
    void snoozeRingsAtItsTimeWithTheFiredFlags();
    void snoozingAgainReplacesTheSnooze();
    void snoozeLivesBesideTheReminderEntry();
    void snoozeEndsAtTheChosenTime_data();
    void snoozeEndsAtTheChosenTime();

private:
    // The fake clock starts at noon; init sets it back to noon before every slot.
    CFakeClock m_clock{Noon};
    CReminderManager m_manager;
    // Declared after m_manager, so the manager exists when the owner takes its reference.
    CFakeOwner m_owner{m_manager};
    CFakeAnnouncer m_announcer;
};

// Resets TZ to UTC first, so a CET row cannot leak into the next slot. After Create the manager
// fires due reminders; uncreatedManagerKeepsEntriesWithoutFiring shows a manager that lacks it
// does not.
void TestReminderManager::init()
{
    SetTimeZone("UTC0");
    m_clock.Set(Noon);
    m_manager.Create(&m_owner, &m_announcer);
}

// Also clears any alert action a test left unused, so it cannot run in a later slot.
void TestReminderManager::cleanup()
{
    m_manager.RemoveAll();
    m_owner.m_calls.clear();
    m_announcer.m_calls.clear();
    m_announcer.m_duringAlert = nullptr;
}

// "ahead" is do-by minus now, and a reminder is due once now reaches do-by minus lead. With 10
// minutes ahead and a 15-minute lead it falls due 5 minutes ago and fires; at 15 minutes plus one
// second it is due one second from now and waits. The last row puts do-by at the largest qint32
// with the smallest lead: in 32 bits, do-by minus lead wraps to -1 and would fire at once, but the
// row expects the entry to wait.
void TestReminderManager::dueTestSubtractsLead_data()
{
    QTest::addColumn<qint32>("ahead");
    QTest::addColumn<qint32>("lead");
    QTest::addColumn<bool>("fires");
    QTest::newRow("10 minutes ahead, 15 lead") << 10 * Minute << 15 * Minute << true;
    QTest::newRow("lead reached exactly") << 15 * Minute << 15 * Minute << true;
    QTest::newRow("one second before lead") << 15 * Minute + 1 << 15 * Minute << false;
    QTest::newRow("long overdue") << -400 * Day << 0 << true;
    QTest::newRow("lead beyond 32-bit start")
        << std::numeric_limits<qint32>::max() - Noon << std::numeric_limits<qint32>::min() << false;
}

// A reminder that is already due fires inside AddReminder. Being one-time, the owner finishes it
// there, so the count is 0 when it fired and 1 when it waits.
void TestReminderManager::dueTestSubtractsLead()
{
    QFETCH(qint32, ahead);
    QFETCH(qint32, lead);
    QFETCH(bool, fires);
    const qint32 doBy = m_clock.Now() + ahead;
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(doBy, 0, lead)));
    QCOMPARE(m_announcer.m_calls.contains(Alert(QStringLiteral("Work"), 1, doBy)), fires);
    QCOMPARE(m_manager.GetCount(), fires ? 0 : 1);
}

// Groups match without regard to case, so "WORK"/1 is refused next to "Work"/1. A different key or
// a different group is accepted. The refused add takes no slot, so FindReminder gives insertion
// indexes 0, 1, 2 for Work/1, Work/2, Home/1, and -1 for a key that is absent.
void TestReminderManager::duplicateKeyIgnoringCaseIsRefused()
{
    const CReminderSpec first = Reminder(m_clock.Now() + Day);
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, first));
    QVERIFY(!m_manager.AddReminder(QStringLiteral("WORK"), 1, Reminder(m_clock.Now() + 2 * Day)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 2, first));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Home"), 1, first));

    CReminderSpec stored;
    QVERIFY(m_manager.GetReminder(QStringLiteral("wORK"), 1, stored));
    QCOMPARE(stored, first);
    QCOMPARE(m_manager.FindReminder(QStringLiteral("home"), 1), 2);
    QCOMPARE(m_manager.FindReminder(QStringLiteral("Home"), 2), -1);
    // Only ASCII letters fold.
    QVERIFY(m_manager.AddReminder(QStringLiteral("\u00e9t\u00e9"), 1, first));
    // The capital forms of these letters count as a different group, so key 1 is accepted a second
    // time.
    QVERIFY(m_manager.AddReminder(QStringLiteral("\u00c9T\u00c9"), 1, first));
}

// The add itself fires the occurrence three days old, and the owner moves it to two days ago. Each
// tick then fires one occurrence: ticks 1 to 3 fire now-2d, now-1d and now, and each time the
// reminder is moved one day on. At tick 4 the stored time is now+1d, so nothing fires, leaving
// four alerts in all.
void TestReminderManager::overdueDailyCatchesUpOnePerTick()
{
    const qint32 now = m_clock.Now();
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1,
                                  Reminder(now - 3 * Day, CReminderSpec::RepeatDay)));
    QCOMPARE(m_announcer.m_calls, QStringList{Alert(QStringLiteral("Work"), 1, now - 3 * Day)});

    for (qint32 tick = 1; tick <= 4; ++tick)
    {
        m_clock.Set(now + tick * Minute);
        m_manager.OnTick();
    }
    const QStringList expected = {
        Alert(QStringLiteral("Work"), 1, now - 3 * Day),
        Alert(QStringLiteral("Work"), 1, now - 2 * Day),
        Alert(QStringLiteral("Work"), 1, now - Day),
        Alert(QStringLiteral("Work"), 1, now),
    };
    QCOMPARE(m_announcer.m_calls, expected);
    CReminderSpec stored;
    QVERIFY(m_manager.GetReminder(QStringLiteral("Work"), 1, stored));
    QCOMPARE(stored.m_timeDoBy, now + Day);
}

// Each row gives a zone, a repeat, the first do-by in UTC and the stored times that the firings
// produce, so DST and month lengths show up in UTC seconds.
void TestReminderManager::repeatStepsLocalCalendar_data()
{
    using Times = QList<qint32>;
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint32>("repeat");
    QTest::addColumn<qint32>("doBy");
    // The stored time after each firing, one firing after another.
    QTest::addColumn<Times>("nextTimes");
    // In CET 09:00 is 08:00 UTC in winter and 07:00 UTC in summer.
    QTest::newRow("day keeps 09:00 into summer time")
        << Cet << qint32(CReminderSpec::RepeatDay) << Utc(2026, 3, 28, 8)
        << Times{Utc(2026, 3, 29, 7)};
    QTest::newRow("day keeps 09:00 into winter time")
        << Cet << qint32(CReminderSpec::RepeatDay) << Utc(2026, 10, 24, 7)
        << Times{Utc(2026, 10, 25, 8)};
    QTest::newRow("week keeps 09:00 into summer time")
        << Cet << qint32(CReminderSpec::RepeatWeek) << Utc(2026, 3, 25, 8)
        << Times{Utc(2026, 4, 1, 7)};
    QTest::newRow("month keeps 09:00 into summer time")
        << Cet << qint32(CReminderSpec::RepeatMonth) << Utc(2026, 3, 15, 8)
        << Times{Utc(2026, 4, 15, 7)};
    // 31 February 2026 does not exist; the day overflows past the 28 days of February to 3 March
    // at the same local time.
    QTest::newRow("month from 31 January") << Cet << qint32(CReminderSpec::RepeatMonth)
                                           << Utc(2026, 1, 31, 8) << Times{Utc(2026, 3, 3, 8)};
    // In 2028 February has 29 days, so the same overflow lands on 2 March.
    QTest::newRow("month from 31 January, leap year")
        << Cet << qint32(CReminderSpec::RepeatMonth) << Utc(2028, 1, 31, 8)
        << Times{Utc(2028, 3, 2, 8)};
    QTest::newRow("month from December") << Cet << qint32(CReminderSpec::RepeatMonth)
                                         << Utc(2026, 12, 15, 8) << Times{Utc(2027, 1, 15, 8)};
    // 2001 has no 29 February, so the yearly step rolls over to 1 March.
    QTest::newRow("year from 29 February")
        << QByteArray("UTC0") << qint32(CReminderSpec::RepeatYear) << Utc(2000, 2, 29, 9)
        << Times{Utc(2001, 3, 1, 9)};
    // An unknown repeat value still counts as repeating, so the owner is asked to advance, with
    // the same time.
    QTest::newRow("unknown repeat keeps the time")
        << Cet << qint32(7) << Utc(2026, 3, 28, 8) << Times{Utc(2026, 3, 28, 8)};
    // 28 March 2027 has no 02:30 in CET: that day alone reminds at 03:30 summer time (01:30 UTC).
    QTest::newRow("day keeps 02:30 past the gap")
        << Cet << qint32(CReminderSpec::RepeatDay) << Utc(2027, 3, 27, 1, 30)
        << Times{Utc(2027, 3, 28, 1, 30), Utc(2027, 3, 29, 0, 30), Utc(2027, 3, 30, 0, 30)};
    QTest::newRow("week keeps 02:30 past the gap")
        << Cet << qint32(CReminderSpec::RepeatWeek) << Utc(2027, 3, 21, 1, 30)
        << Times{Utc(2027, 3, 28, 1, 30), Utc(2027, 4, 4, 0, 30)};
    QTest::newRow("month keeps 02:30 past the gap")
        << Cet << qint32(CReminderSpec::RepeatMonth) << Utc(2027, 2, 28, 1, 30)
        << Times{Utc(2027, 3, 28, 1, 30), Utc(2027, 4, 28, 0, 30)};
    QTest::newRow("year keeps 02:30 past the gap")
        << Cet << qint32(CReminderSpec::RepeatYear) << Utc(2026, 3, 28, 1, 30)
        << Times{Utc(2027, 3, 28, 1, 30), Utc(2028, 3, 28, 0, 30)};
}

// Each stored time comes due in turn; the owner is asked to move the reminder on to the next.
void TestReminderManager::repeatStepsLocalCalendar()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint32, repeat);
    QFETCH(qint32, doBy);
    QFETCH(QList<qint32>, nextTimes);
    SetTimeZone(zone);
    m_clock.Set(doBy);
    // The clock equals do-by, so the add fires the first occurrence and the owner gets the first
    // entry of nextTimes.
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(doBy, repeat)));
    // One tick fewer than nextTimes, because the add made the first firing; each tick sets the
    // clock to the time just stored, which fires it and stores the next one.
    for (qsizetype firing = 1; firing < nextTimes.size(); ++firing)
    {
        m_clock.Set(nextTimes[firing - 1]);
        m_manager.OnTick();
    }
    QStringList expected;
    for (const qint32 next : nextTimes)
        expected << QStringLiteral("advanced Work/1 %1").arg(next);
    QCOMPARE(m_owner.m_calls, expected);
    CReminderSpec stored;
    QVERIFY(m_manager.GetReminder(QStringLiteral("Work"), 1, stored));
    QCOMPARE(stored.m_timeDoBy, nextTimes.last());
}

// A time the user sets after a firing is the one repeated, not the time of day the firing kept.
void TestReminderManager::editedTimeOfDayIsTheOneRepeated()
{
    // 09:00 on 15 June, already due, so the add fires and moves it to 16 June 09:00. The update
    // then sets 16 June 17:00, and its firing must step to 17 June 17:00 rather than go back to
    // 09:00.
    const qint32 doBy = Utc(2026, 6, 15, 9);
    m_clock.Set(doBy);
    QVERIFY(
        m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(doBy, CReminderSpec::RepeatDay)));
    QVERIFY(m_manager.UpdateReminder(QStringLiteral("Work"), 1,
                                     Reminder(doBy + Day + 8 * 3600, CReminderSpec::RepeatDay)));
    m_clock.Set(doBy + Day + 8 * 3600);
    m_manager.OnTick();
    CReminderSpec stored;
    QVERIFY(m_manager.GetReminder(QStringLiteral("Work"), 1, stored));
    QCOMPARE(stored.m_timeDoBy, Utc(2026, 6, 17, 17));
}

// Both rows step past the largest qint32: 1 June 2037 plus a year, and (max - Day + 1) + Day = max
// + 1.
void TestReminderManager::repeatPast2038Finishes_data()
{
    QTest::addColumn<qint32>("repeat");
    QTest::addColumn<qint32>("doBy");
    QTest::newRow("year") << qint32(CReminderSpec::RepeatYear) << Utc(2037, 6, 1, 9);
    QTest::newRow("day, one second too far")
        << qint32(CReminderSpec::RepeatDay) << std::numeric_limits<qint32>::max() - Day + 1;
}

// The last storable second is 2038-01-19 03:14:07 UTC; a step beyond it must not wrap to 1901.
void TestReminderManager::repeatPast2038Finishes()
{
    QFETCH(qint32, repeat);
    QFETCH(qint32, doBy);
    m_clock.Set(doBy);
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(doBy, repeat)));
    // The owner is told the reminder is finished, not advanced, and the occurrence is still
    // announced once.
    QCOMPARE(m_owner.m_calls, QStringList{QStringLiteral("finished Work/1")});
    QCOMPARE(m_announcer.m_calls, QStringList{Alert(QStringLiteral("Work"), 1, doBy)});
    QCOMPARE(m_manager.GetCount(), 0);
}

// Each row switches sound, mail and alert on or off; the announcements that remain always come in
// the order sound, mail, alert.
void TestReminderManager::announcementsFollowFlagsInFixedOrder_data()
{
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("mail");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<QStringList>("announced");
    const QString alert = Alert(QStringLiteral("Work"), 1, Noon);
    QTest::newRow("all") << true << true << true
                         << QStringList{QStringLiteral("sound"), QStringLiteral("mail Work/1"),
                                        alert};
    QTest::newRow("sound and alert")
        << true << false << true << QStringList{QStringLiteral("sound"), alert};
    QTest::newRow("mail only") << false << true << false
                               << QStringList{QStringLiteral("mail Work/1")};
    QTest::newRow("none") << false << false << false << QStringList{};
}

void TestReminderManager::announcementsFollowFlagsInFixedOrder()
{
    QFETCH(bool, sound);
    QFETCH(bool, mail);
    QFETCH(bool, alert);
    QFETCH(QStringList, announced);
    const qint32 doBy = Noon;
    // Weekly, so the row with nothing announced still shows that the owner moves the reminder on
    // by 7 days whatever the flags are.
    CReminderSpec spec = Reminder(doBy, CReminderSpec::RepeatWeek);
    spec.m_bSound = sound;
    spec.m_bMail = mail;
    spec.m_bMessageBox = alert;
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, spec));
    QCOMPARE(m_announcer.m_calls, announced);
    QCOMPARE(m_owner.m_calls,
             QStringList{QStringLiteral("advanced Work/1 %1").arg(doBy + 7 * Day)});
}

// Keys 2 and 3 are due together and sit next to each other at indexes 1 and 2. Removing key 2
// shifts key 3 down, and the pass must still reach it; afterwards Work/4 moves up to index 1.
void TestReminderManager::adjacentDueEntriesFireInOnePass()
{
    const qint32 now = m_clock.Now();
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(now + 2 * Day)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 2, Reminder(now + Day)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 3, Reminder(now + Day)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 4, Reminder(now + 2 * Day)));

    m_clock.Set(now + Day);
    m_manager.OnTick();
    const QStringList expected = {Alert(QStringLiteral("Work"), 2, now + Day),
                                  Alert(QStringLiteral("Work"), 3, now + Day)};
    QCOMPARE(m_announcer.m_calls, expected);
    QCOMPARE(m_manager.GetCount(), 2);
    QCOMPARE(m_manager.FindReminder(QStringLiteral("Work"), 4), 1);
}

// A tick that arrives while the first alert is open runs a whole pass inside it. Each pass may
// fire an entry once; the outer pass then neither repeats what the inner one fired nor misses
// anything after the removed entry.
void TestReminderManager::nestedPassFiresEachEntryOncePerPass()
{
    // The outer tick at now+3d fires key 1 (do-by now+1d), and the owner has moved it to now+2d
    // before its alert opens. Inside that alert a tick a minute later fires key 1 at now+2d, key 2
    // and key 3. Back in the outer pass, key 3 is not fired a second time, so its stored time is
    // only now+2d.
    const qint32 now = m_clock.Now();
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1,
                                  Reminder(now + Day, CReminderSpec::RepeatDay)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 2, Reminder(now + Day)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 3,
                                  Reminder(now + Day, CReminderSpec::RepeatDay)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 4, Reminder(now + 4 * Day)));

    m_clock.Set(now + 3 * Day);
    m_announcer.m_duringAlert = [this]
    {
        m_clock.Set(m_clock.Now() + Minute);
        m_manager.OnTick();
    };
    m_manager.OnTick();

    const QStringList expected = {
        Alert(QStringLiteral("Work"), 1, now + Day),     // outer pass, alert stays open
        Alert(QStringLiteral("Work"), 1, now + 2 * Day), // inner pass: next occurrence
        Alert(QStringLiteral("Work"), 2, now + Day),
        Alert(QStringLiteral("Work"), 3, now + Day),
    };
    QCOMPARE(m_announcer.m_calls, expected);
    CReminderSpec stored;
    QVERIFY(m_manager.GetReminder(QStringLiteral("Work"), 3, stored));
    QCOMPARE(stored.m_timeDoBy, now + 2 * Day);

    // Key 1 is now at now+3d and key 3 at now+2d, and both fire once more. Key 3 moves to now+3d,
    // which is also due, but one pass fires it only once.
    m_manager.OnTick();
    QCOMPARE(m_announcer.m_calls.mid(expected.size()),
             (QStringList{Alert(QStringLiteral("Work"), 1, now + 3 * Day),
                          Alert(QStringLiteral("Work"), 3, now + 2 * Day)}));
}

// IsRunning tracks whether anything is left to watch: it turns on with the first entry, stays on
// while any remain, and turns off after the last one is removed or after RemoveAll. Removing a key
// that is already gone returns false.
void TestReminderManager::timerRunsOnlyWhileEntriesExist()
{
    const qint32 now = m_clock.Now();
    QVERIFY(!m_manager.IsRunning());
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(now + Day)));
    QVERIFY(m_manager.IsRunning());
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 2, Reminder(now + Day)));
    QVERIFY(m_manager.RemoveReminder(QStringLiteral("Work"), 1));
    QVERIFY(m_manager.IsRunning());
    QVERIFY(!m_manager.RemoveReminder(QStringLiteral("Work"), 1));
    QVERIFY(m_manager.RemoveReminder(QStringLiteral("Work"), 2));
    QVERIFY(!m_manager.IsRunning());

    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 3, Reminder(now + Day)));
    QVERIFY(m_manager.IsRunning());
    m_manager.RemoveAll();
    QVERIFY(!m_manager.IsRunning());
    QCOMPARE(m_manager.GetCount(), 0);

    // A due one-time reminder is gone again before the add returns.
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 4, Reminder(now)));
    QVERIFY(!m_manager.IsRunning());
}

// This manager never had Create called, so an entry overdue by a day is stored but does not fire,
// and no timer runs.
void TestReminderManager::uncreatedManagerKeepsEntriesWithoutFiring()
{
    CReminderManager manager;
    QVERIFY(manager.AddReminder(QStringLiteral("Work"), 1, Reminder(m_clock.Now() - Day)));
    QCOMPARE(manager.GetCount(), 1);
    QVERIFY(!manager.IsRunning());
}

// The old group name matches without regard to case, and renaming keeps every entry at its index.
void TestReminderManager::renameGroupRekeysEntries()
{
    const qint32 now = m_clock.Now();
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(now + Day)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Home"), 1, Reminder(now + Day)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 2, Reminder(now + Day)));

    QVERIFY(m_manager.RenameGroup(QStringLiteral("work"), QStringLiteral("Office")));
    QCOMPARE(m_manager.FindReminder(QStringLiteral("Work"), 1), -1);
    QCOMPARE(m_manager.FindReminder(QStringLiteral("Office"), 1), 0);
    QCOMPARE(m_manager.FindReminder(QStringLiteral("Home"), 1), 1);
    QCOMPARE(m_manager.FindReminder(QStringLiteral("Office"), 2), 2);

    // "HOME" clashes with the existing Home group regardless of case, so the rename is refused and
    // nothing moves. A change of case on the group's own name is allowed.
    QVERIFY(!m_manager.RenameGroup(QStringLiteral("Office"), QStringLiteral("HOME")));
    QCOMPARE(m_manager.FindReminder(QStringLiteral("Office"), 1), 0);
    QVERIFY(m_manager.RenameGroup(QStringLiteral("Office"), QStringLiteral("OFFICE")));

    m_clock.Set(now + Day);
    m_manager.OnTick();
    // Firings report the new spelling and keep insertion order across groups.
    const QStringList expected = {QStringLiteral("finished OFFICE/1"),
                                  QStringLiteral("finished Home/1"),
                                  QStringLiteral("finished OFFICE/2")};
    QCOMPARE(m_owner.m_calls, expected);
}

// doBy is the offset of the updated do-by from now; firingTick is the first tick (0 to 3) whose
// alert is expected. With a 2-day do-by and a 1-day lead the entry falls due at tick 1.
void TestReminderManager::updatedDoByMovesTheDueTime_data()
{
    QTest::addColumn<qint32>("doBy");
    QTest::addColumn<qint32>("lead");
    QTest::addColumn<int>("firingTick");
    QTest::newRow("unchanged") << 2 * Day << 0 << 2;
    QTest::newRow("earlier") << Day << 0 << 1;
    QTest::newRow("later") << 3 * Day << 0 << 3;
    QTest::newRow("longer lead") << 2 * Day << Day << 1;
    QTest::newRow("into the past") << -Day << 0 << 0;
}

// The entry starts two days ahead; ticks come now and on each of the next three days.
void TestReminderManager::updatedDoByMovesTheDueTime()
{
    QFETCH(qint32, doBy);
    QFETCH(qint32, lead);
    QFETCH(int, firingTick);
    const qint32 now = m_clock.Now();
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(now + 2 * Day)));
    QVERIFY(m_manager.UpdateReminder(QStringLiteral("Work"), 1, Reminder(now + doBy, 0, lead)));
    // After each tick the whole record must hold either nothing or the single alert, so the update
    // fires the entry once, at the right tick, and never again.
    for (int tick = 0; tick <= 3; ++tick)
    {
        m_clock.Set(now + tick * Day);
        m_manager.OnTick();
        const QStringList fired = tick < firingTick
                                      ? QStringList{}
                                      : QStringList{Alert(QStringLiteral("Work"), 1, now + doBy)};
        QCOMPARE(m_announcer.m_calls, fired);
    }
}

// Later keys fall due sooner, so the order of due times is the reverse of insertion order.
void TestReminderManager::manyDueAtOnceFireInInsertionOrder()
{
    // Key k falls due at now+1d+(50-k) minutes with a lead of (k mod 3) minutes. For example, key
    // 1 falls due at +1d+49m with a 1-minute lead, and key 50 at +1d with a 2-minute lead. At
    // now+2d every one of them is due, and they must fire in key order. Only the entry three days
    // out remains.
    const qint32 now = m_clock.Now();
    constexpr quint32 count = 50;
    QStringList expected;
    for (quint32 key = 1; key <= count; ++key)
    {
        const qint32 doBy = now + Day + qint32(count - key) * Minute;
        QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), key,
                                      Reminder(doBy, 0, qint32(key % 3) * Minute)));
        expected.append(Alert(QStringLiteral("Work"), key, doBy));
    }
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), count + 1, Reminder(now + 3 * Day)));

    m_clock.Set(now + 2 * Day);
    m_manager.OnTick();
    QCOMPARE(m_announcer.m_calls, expected);
    QCOMPARE(m_manager.GetCount(), 1);
}

void TestReminderManager::changesWhileAlertIsOpen_data()
{
    // Entries 1 and 3 fall due a minute after "due" and entry 2 falls due at "due"; each row lists
    // the alerts the single outer tick produces.
    const qint32 due = Noon + Day;
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("alerts");
    QTest::newRow("clock moves on") << int(ClockMovesOn)
                                    << QStringList{Alert(QStringLiteral("Work"), 2, due),
                                                   Alert(QStringLiteral("Work"), 3, due + Minute)};
    QTest::newRow("Do By moves earlier") << int(DoByMovesEarlier)
                                         << QStringList{Alert(QStringLiteral("Work"), 2, due),
                                                        Alert(QStringLiteral("Work"), 3, due)};
    QTest::newRow("entry removed")
        << int(EntryRemoved) << QStringList{Alert(QStringLiteral("Work"), 2, due)};
    QTest::newRow("entry added") << int(EntryAdded)
                                 << QStringList{Alert(QStringLiteral("Work"), 2, due),
                                                Alert(QStringLiteral("Work"), 3, due + Minute)};
    // Entry 3 is removed and added again three days overdue and repeating daily, so its own add
    // fires it inside the open alert. The outer pass then leaves the new entry alone.
    QTest::newRow("entry added again")
        << int(EntryAddedAgain)
        << QStringList{Alert(QStringLiteral("Work"), 2, due),
                       Alert(QStringLiteral("Work"), 3, due - 3 * Day)};
}

// Entry 2 is due at the tick, 1 and 3 a minute later, and the alert of 2 changes things. The pass
// then fires what is due when it gets there, but never goes back to 1, and an entry added during
// the pass fires only in the pass that its own add runs.
void TestReminderManager::changesWhileAlertIsOpen()
{
    QFETCH(int, change);
    QFETCH(QStringList, alerts);
    const qint32 due = m_clock.Now() + Day;
    const QString work = QStringLiteral("Work");
    QVERIFY(m_manager.AddReminder(work, 1, Reminder(due + Minute)));
    QVERIFY(m_manager.AddReminder(work, 2, Reminder(due)));
    QVERIFY(m_manager.AddReminder(work, 3, Reminder(due + Minute)));
    // Captures by reference; the action runs inside OnTick below, while these locals still exist.
    m_announcer.m_duringAlert = [&]
    {
        switch (change)
        {
        case ClockMovesOn:
            m_clock.Set(due + Minute);
            break;
        case DoByMovesEarlier:
            QVERIFY(m_manager.UpdateReminder(work, 1, Reminder(due)));
            QVERIFY(m_manager.UpdateReminder(work, 3, Reminder(due)));
            break;
        case EntryRemoved:
            QVERIFY(m_manager.RemoveReminder(work, 3));
            m_clock.Set(due + Minute);
            break;
        // Entry 4 is added while the clock is still at "due", so its add does not fire it, and the
        // outer pass does not fire it either.
        case EntryAdded:
            QVERIFY(m_manager.AddReminder(work, 4, Reminder(due + Minute)));
            m_clock.Set(due + Minute);
            break;
        case EntryAddedAgain:
            QVERIFY(m_manager.RemoveReminder(work, 3));
            QVERIFY(
                m_manager.AddReminder(work, 3, Reminder(due - 3 * Day, CReminderSpec::RepeatDay)));
            break;
        }
    };
    m_clock.Set(due);
    // The pass meets entry 1 first, which is not yet due, then entry 2, whose alert runs the
    // action.
    m_manager.OnTick();
    QCOMPARE(m_announcer.m_calls, alerts);
    // Entry 1 is never fired, whichever row runs: the pass does not go back to it.
    QVERIFY(m_manager.FindReminder(work, 1) >= 0);
}

void TestReminderManager::renamedGroupKeepsItsDueTimes()
{
    const qint32 now = m_clock.Now();
    // "Work" and "work" are the same group, so the rename moves both entries.
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(now + Day)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("work"), 2, Reminder(now + 2 * Day)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Home"), 1, Reminder(now + Day)));
    QVERIFY(m_manager.RenameGroup(QStringLiteral("WORK"), QStringLiteral("Office")));

    CReminderSpec stored;
    QVERIFY(!m_manager.GetReminder(QStringLiteral("Work"), 2, stored));
    QVERIFY(m_manager.GetReminder(QStringLiteral("office"), 2, stored));
    QCOMPARE(stored.m_timeDoBy, now + 2 * Day);
    // Office/1 already exists after the rename, so this add is refused; "Work" is now an unused
    // name and accepts key 1.
    QVERIFY(!m_manager.AddReminder(QStringLiteral("OFFICE"), 1, Reminder(now + 3 * Day)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(now + 3 * Day)));

    m_clock.Set(now + Day);
    m_manager.OnTick();
    QCOMPARE(m_owner.m_calls,
             (QStringList{QStringLiteral("finished Office/1"), QStringLiteral("finished Home/1")}));
    m_clock.Set(now + 2 * Day);
    m_manager.OnTick();
    QCOMPARE(m_owner.m_calls.mid(2), QStringList{QStringLiteral("finished Office/2")});
    // By now the three earlier entries have fired and been removed, so the Work/1 added after the
    // rename is at index 0.
    QCOMPARE(m_manager.FindReminder(QStringLiteral("Work"), 1), 0);
}

// An open adds to one group after another, and the scheduler keeps the group it added to last at
// hand; the group must still be the right one after it empties or changes its name.
void TestReminderManager::emptiedOrRenamedGroupTakesNewEntries()
{
    const CReminderSpec later = Reminder(m_clock.Now() + Day);
    QVERIFY(m_manager.AddReminder(QStringLiteral("Home"), 1, later));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, later));
    // Empties the Work group, which was the last group added to, before adding to it again.
    QVERIFY(m_manager.RemoveReminder(QStringLiteral("Work"), 1));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 2, later));
    QVERIFY(!m_manager.AddReminder(QStringLiteral("WORK"), 2, later));
    // Changes only the case of the name; the next adds must land in the same group, which still
    // refuses key 2 under any case.
    QVERIFY(m_manager.RenameGroup(QStringLiteral("Work"), QStringLiteral("WORK")));
    QVERIFY(m_manager.AddReminder(QStringLiteral("WORK"), 3, later));
    QVERIFY(!m_manager.AddReminder(QStringLiteral("work"), 2, later));

    CReminderSpec stored;
    QVERIFY(m_manager.GetReminder(QStringLiteral("work"), 3, stored));
    QCOMPARE(m_manager.FindReminder(QStringLiteral("Work"), 2), 1);
    QCOMPARE(m_manager.FindReminder(QStringLiteral("Work"), 3), 2);
    QCOMPARE(m_manager.GetCount(), 3);
}

// Three one-time reminders and a daily one five days behind fell due while the account was
// closed: one sound, the mail asked for, one list, and the daily one moves to today in one step.
void TestReminderManager::missedRemindersComeAsOneList()
{
    const qint32 now = m_clock.Now();
    // Due three hours ago with sound, due a day ago with sound and mail, due a minute ago with
    // neither; daily at 14:00 five days back; one more a minute ahead.
    CReminderSpec withSound = Reminder(now - 3 * 3600);
    withSound.m_bSound = 1;
    CReminderSpec withMail = Reminder(now - Day);
    withMail.m_bMail = 1;
    withMail.m_bSound = 1;
    CReminderSpec daily = Reminder(now - 5 * Day + 2 * 3600, CReminderSpec::RepeatDay);
    // While firing is held, adds and ticks announce nothing until CatchUp.
    m_manager.HoldFiring();
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, withSound));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 2, withMail));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Home"), 1, Reminder(now - Minute)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Home"), 2, daily));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Home"), 3, Reminder(now + Minute)));
    m_manager.OnTick();
    QVERIFY(m_announcer.m_calls.isEmpty());

    // Two reminders want sound but there is one sound; mail goes out for Work/2 only; then one
    // list in insertion order. The daily reminder jumps straight to today's 14:00 (now+2h), and
    // the one due a minute ahead stays out of the list.
    m_manager.CatchUp();
    const QStringList announced = {
        QStringLiteral("sound"), QStringLiteral("mail Work/2"),
        QStringLiteral("missed Work/1 %1, Work/2 %2, Home/1 %3, Home/2 %4")
            .arg(now - 3 * 3600)
            .arg(now - Day)
            .arg(now - Minute)
            .arg(now - 5 * Day + 2 * 3600)};
    QCOMPARE(m_announcer.m_calls, announced);
    const QStringList moved = {QStringLiteral("finished Work/1"), QStringLiteral("finished Work/2"),
                               QStringLiteral("finished Home/1"),
                               QStringLiteral("advanced Home/2 %1").arg(now + 2 * 3600)};
    QCOMPARE(m_owner.m_calls, moved);

    // One second before the reminder a minute ahead falls due, so nothing new is announced.
    m_clock.Set(now + Minute - 1);
    m_manager.OnTick();
    QCOMPARE(m_announcer.m_calls, announced);
}

// Kept in a daylight saving change too: 09:00 CET in March is 09:00 CEST after it.
void TestReminderManager::singleMissedReminderKeepsItsAlert()
{
    SetTimeZone(Cet);
    // 25 March 08:00 UTC is 09:00 CET. The clock is 1 April 08:00 UTC, which is 10:00 CEST, so
    // today's 09:00 CEST (07:00 UTC) has passed and the next occurrence is 2 April 07:00 UTC.
    const qint32 doBy = Utc(2026, 3, 25, 8);
    m_clock.Set(Utc(2026, 4, 1, 8));
    m_manager.HoldFiring();
    QVERIFY(
        m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(doBy, CReminderSpec::RepeatDay)));
    m_manager.CatchUp();
    // With only one missed reminder, CatchUp shows its ordinary alert rather than a list.
    QCOMPARE(m_announcer.m_calls, QStringList{Alert(QStringLiteral("Work"), 1, doBy)});
    QCOMPARE(m_owner.m_calls,
             QStringList{QStringLiteral("advanced Work/1 %1").arg(Utc(2026, 4, 2, 7))});
}

// The occurrence that was put off rings once more, as it asked; the item's own reminder, already
// moved on by its firing, is not touched.
void TestReminderManager::snoozeRingsAtItsTimeWithTheFiredFlags()
{
    // The fired spec carries sound and mail and the entry's old do-by; the stored entry has
    // already moved on to tomorrow.
    CReminderSpec fired = Reminder(Noon - Day, CReminderSpec::RepeatDay);
    fired.m_bSound = 1;
    fired.m_bMail = 1;
    const CReminderSpec next = Reminder(Noon + Day, CReminderSpec::RepeatDay);
    QVERIFY(m_manager.AddReminder(QStringLiteral("Home"), 1, next));
    // The snooze keeps its own copy of the fired spec and its own end time, and keeps the timer
    // running.
    m_manager.SnoozeReminder(QStringLiteral("Home"), 1, fired, Noon + 10 * Minute);
    QVERIFY(m_manager.IsRunning());

    m_clock.Set(Noon + 10 * Minute - 1);
    m_manager.OnTick();
    QVERIFY(m_announcer.m_calls.isEmpty());

    m_clock.Set(Noon + 10 * Minute);
    m_manager.OnTick();
    // A second tick at the same time shows the snooze rings only once.
    m_manager.OnTick();
    QCOMPARE(m_owner.m_calls, QStringList{QStringLiteral("snooze ended Home/1")});
    QCOMPARE(m_announcer.m_calls,
             (QStringList{QStringLiteral("sound"), QStringLiteral("mail Home/1"),
                          Alert(QStringLiteral("Home"), 1, Noon - Day)}));
    CReminderSpec stored;
    qint64 until = 0;
    // The snooze is gone once it has rung, while the entry still equals "next".
    QVERIFY(!m_manager.GetSnooze(QStringLiteral("Home"), 1, stored, until));
    QVERIFY(m_manager.GetReminder(QStringLiteral("Home"), 1, stored));
    QCOMPARE(stored, next);
}

void TestReminderManager::snoozingAgainReplacesTheSnooze()
{
    const CReminderSpec fired = Reminder(Noon);
    m_manager.SnoozeReminder(QStringLiteral("Home"), 1, fired, Noon + 5 * Minute);
    // The same group in another case replaces the 5-minute snooze instead of adding a second one.
    m_manager.SnoozeReminder(QStringLiteral("HOME"), 1, fired, Noon + 30 * Minute);

    m_clock.Set(Noon + 29 * Minute);
    m_manager.OnTick();
    QVERIFY(m_announcer.m_calls.isEmpty());
    m_clock.Set(Noon + 30 * Minute);
    m_manager.OnTick();
    m_clock.Set(Noon + 60 * Minute);
    m_manager.OnTick();
    // It rings once, at 30 minutes, under the spelling of the later call, and with no entries left
    // the timer stops.
    QCOMPARE(m_announcer.m_calls, QStringList{Alert(QStringLiteral("HOME"), 1, Noon)});
    QVERIFY(!m_manager.IsRunning());
}

// The snooze neither counts as nor stands in for a reminder entry, and leaves with its group's
// name or on its own.
void TestReminderManager::snoozeLivesBesideTheReminderEntry()
{
    const CReminderSpec later = Reminder(Noon + Day);
    m_manager.SnoozeReminder(QStringLiteral("Home"), 1, later, Noon + Minute);
    QVERIFY(m_manager.AddReminder(QStringLiteral("Home"), 2, later));
    // The snooze does not count, and it does not take an index, so Home/2 is at 0.
    QCOMPARE(m_manager.GetCount(), 1);
    QCOMPARE(m_manager.FindReminder(QStringLiteral("Home"), 2), 0);
    // RemoveReminder does not remove a snooze under that key.
    QVERIFY(!m_manager.RemoveReminder(QStringLiteral("Home"), 1));

    QVERIFY(m_manager.RenameGroup(QStringLiteral("Home"), QStringLiteral("House")));
    CReminderSpec stored;
    qint64 until = 0;
    QVERIFY(m_manager.GetSnooze(QStringLiteral("house"), 1, stored, until));
    QCOMPARE(until, Noon + Minute);
    QVERIFY(m_manager.RemoveReminder(QStringLiteral("House"), 2));
    // The snooze alone keeps the timer running until RemoveSnooze ends it.
    QVERIFY(m_manager.IsRunning());
    QVERIFY(m_manager.RemoveSnooze(QStringLiteral("House"), 1));
    QVERIFY(!m_manager.IsRunning());
    m_clock.Set(Noon + Day);
    m_manager.OnTick();
    QVERIFY(m_announcer.m_calls.isEmpty());
}

// Each row gives a zone, the current time, a choice and the expected end in UTC seconds; 0 marks a
// choice with no valid end.
void TestReminderManager::snoozeEndsAtTheChosenTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint32>("now");
    QTest::addColumn<int>("choice");
    QTest::addColumn<qint64>("until");
    for (const int minutes : {5, 10, 15, 30, 60})
        QTest::addRow("%d minutes", minutes)
            << QByteArray("UTC0") << Noon << minutes << qint64(Noon + minutes * Minute);
    // Tomorrow morning is 09:00 local time on the next calendar day; from noon on 15 June in UTC
    // that is 16 June 09:00.
    const int tomorrow = CSnoozeTime::TomorrowMorning;
    QTest::newRow("tomorrow") << QByteArray("UTC0") << Noon << tomorrow
                              << qint64(Utc(2026, 6, 16, 9));
    // Summer time ends on 25 October 2026 in Central Europe: 09:00 CET is 08:00 UTC.
    QTest::newRow("tomorrow after summer time ends")
        << Cet << Utc(2026, 10, 24, 20) << tomorrow << qint64(Utc(2026, 10, 25, 8));
    // 22:30 UTC on 28 March is 23:30 CET; the next morning is summer time, so 09:00 CEST is 07:00
    // UTC on the 29th.
    QTest::newRow("tomorrow after summer time starts")
        << Cet << Utc(2026, 3, 28, 22, 30) << tomorrow << qint64(Utc(2026, 3, 29, 7));
    QTest::newRow("just before midnight") << QByteArray("UTC0") << Utc(2026, 6, 15, 23, 59)
                                          << tomorrow << qint64(Utc(2026, 6, 16, 9));
    // A minute before the largest qint32, five more minutes would pass 2038, so no end is given.
    QTest::newRow("past 2038") << QByteArray("UTC0") << std::numeric_limits<qint32>::max() - 60 << 5
                               << qint64(0);
    QTest::newRow("no such choice") << QByteArray("UTC0") << Noon << 7 << qint64(0);
}

void TestReminderManager::snoozeEndsAtTheChosenTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint32, now);
    QFETCH(int, choice);
    QFETCH(qint64, until);
    SetTimeZone(zone);
    // Until depends only on TZ and its arguments, not on the manager.
    QCOMPARE(CSnoozeTime::Until(now, choice), until);
}

// The snooze goes with the list; the item's own reminder, moved on when it fired, stays.
void TestReminderManager::snoozeDueAtOpenJoinsTheList()
{
    const qint32 now = m_clock.Now();
    // The missed one-time entry and the snooze that ended a minute ago both wait for CatchUp.
    m_manager.HoldFiring();
    QVERIFY(m_manager.AddReminder(QStringLiteral("Work"), 1, Reminder(now - Day)));
    QVERIFY(m_manager.AddReminder(QStringLiteral("Home"), 2, Reminder(now + Day)));
    m_manager.SnoozeReminder(QStringLiteral("Home"), 2, Reminder(now - 2 * Day), now - Minute);
    m_manager.CatchUp();

    // The snooze appears in the list with the do-by of its fired spec (two days ago), not that of
    // the entry.
    QCOMPARE(m_announcer.m_calls,
             QStringList{
                 QStringLiteral("missed Work/1 %1, Home/2 %2").arg(now - Day).arg(now - 2 * Day)});
    // Work/1 is finished and the snooze is ended, while entry Home/2 keeps tomorrow's time.
    QCOMPARE(m_owner.m_calls, (QStringList{QStringLiteral("finished Work/1"),
                                           QStringLiteral("snooze ended Home/2")}));
    CReminderSpec stored;
    QVERIFY(m_manager.GetReminder(QStringLiteral("Home"), 2, stored));
    QCOMPARE(stored.m_timeDoBy, now + Day);
}

// Runs the tests without a GUI application; the moc include below is needed because the Q_OBJECT
// test class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestReminderManager)
#include "tst_remindermanager.moc"
