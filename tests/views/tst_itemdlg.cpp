/*
 * Drives the item properties dialog through its widgets with QTest and checks both what it shows
 * and what GetItem returns. initTestCase sets a time zone with summer time once, then sets a fake
 * clock to a fixed local time on Day. Before each test, init installs a message handler that
 * records every prompt into m_messages and answers Ok; cleanup removes the handler and restores
 * the system locale. StoredItem builds the item most tests open. Tests compare whole items with
 * ==, so any field the dialog changes when it should not makes the test fail.
 */
#include "FakeClock.h"
#include "FindWidget.h"
#include "TestHome.h"
#include "base/LocalTime.h"
#include "shell/VemoMessageBox.h"
#include "views/ItemDlg.h"
#include "views/PriorityCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <ctime>
#include <limits>

namespace
{
using Message = QPair<QString, IUserPrompts::Icon>;

// Passed to almost every dialog; showsStoredFields checks that it becomes the window title.
const QString Caption = QStringLiteral("Vemo - Properties");
// The exact text emptyTitleIsRefused expects the message handler to receive.
const QString NoTitle = QStringLiteral("You must enter a title for this item.");

// Converts a local date and time of day into the qint32 form the item stores, using the zone set
// in initTestCase. qFatal ends the whole run, so test data given to Local must stay inside the
// qint32 range.
qint32 Local(const QDate& date, const QTime& timeOfDay)
{
    // Only read once MakeLocalTime has reported success.
    qint32 time = 0;
    if (!MakeLocalTime(date, timeOfDay, time))
        qFatal("local time out of range");
    return time;
}

// Day falls before summer time begins, so times built on it use the winter offset of one hour;
// timeOfDayOffStoresMidnightOfChosenDate moves into July to cross the change.
const QDate Day(2024, 3, 5);

// A real left click, so the dialog's own clicked handling runs, for example the checks OK makes
// before it accepts.
void Press(CItemDlg& dialog, const char* button)
{
    QTest::mouseClick(&Find<QPushButton>(dialog, button), Qt::LeftButton);
}

void Click(CItemDlg& dialog, const char* box)
{
    // A user-style click at (4, 4), so the box toggles and the dialog's handlers for the change
    // run, rather than setting the checked state directly.
    QTest::mouseClick(&Find<QCheckBox>(dialog, box), Qt::LeftButton, {}, QPoint(4, 4));
}

// A stored item, as the Properties command hands it over.
CVemoItem StoredItem()
{
    // The second time is the do-by time, Day at 14:30, which showsStoredFields expects in the date
    // and time fields; the first lies ten days earlier at 08:00.
    CVemoItem item(Local(Day.addDays(-10), QTime(8, 0)), Local(Day, QTime(14, 30)),
                   CVemoItem::PriorityHigh);
    item.m_dwKey = 5;
    item.m_strTitle = QStringLiteral("Pay rent");
    // Stored with \r\n line breaks; the dialog shows them as \n and writes \r\n back on OK.
    item.m_strMessage = QStringLiteral("Landlord\r\nBank transfer");
    // m_bHasSticky is left at its default, which showsStoredFields expects to leave hasStickyCheck
    // unchecked.
    item.m_bQuickListed = 1;
    item.m_bCompleted = 1;
    item.m_reminder.m_bEnabled = 1;
    // The lead time is one of the fields reminderOptionsEditOnlyTheirFields lets the options hook
    // replace.
    item.m_reminder.m_nLeadSeconds = 900;
    return item;
}
} // namespace

// QTest runs each private slot as a test, and each _data slot supplies the rows for the slot of
// the same name without the suffix.
class TestItemDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsStoredFields();
    void okReturnsEdits();
    void cancelLeavesItemAlone();
    void newItemStartsWithDefaults();
    void midnightMeansNoTimeOfDay_data();
    void midnightMeansNoTimeOfDay();
    void timeOfDayOffStoresMidnightOfChosenDate();
    void timeOfDayOnStoresChosenTime();
    void timeFieldShowsHoursAndMinutes_data();
    void timeFieldShowsHoursAndMinutes();
    void priorityEntriesMapToValues_data();
    void priorityEntriesMapToValues();
    void priorityWithoutEntrySurvives_data();
    void priorityWithoutEntrySurvives();
    void messageLineBreaksRoundTrip_data();
    void messageLineBreaksRoundTrip();
    void emptyTitleIsRefused();
    void doByMustFitStoredTime_data();
    void doByMustFitStoredTime();
    void reminderOptionsNeedHookAndRemindMe();
    void reminderOptionsEditOnlyTheirFields_data();
    void reminderOptionsEditOnlyTheirFields();

private:
    CTestHome m_home;
    // Starts at 0 and is set in initTestCase; newItemStartsWithDefaults expects the created time
    // of a new item to equal this clock's reading.
    CFakeClock m_clock{0};
    // Text and icon of every prompt raised during the current test, in order; init clears it.
    QList<Message> m_messages;
};

void TestItemDlg::initTestCase()
{
    // Central European time with its summer time, so local and UTC differ and DST is in play.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // Makes the C library reread TZ after qputenv, so later local time conversions use this zone
    // and not the one the process started with.
    tzset();
    // Set only after the zone, because Local converts with it: 15:20:07 local on Day.
    m_clock.Set(Local(Day, QTime(15, 20, 7)));
}

// QTest calls this before every test, so each test sees only its own prompts.
void TestItemDlg::init()
{
    m_messages.clear();
    SetVemoMessageHandler(
        [this](const QString& text, IUserPrompts::Icon icon)
        {
            m_messages.append({text, icon});
            // Answering Ok lets a prompting dialog go on as if the user had dismissed the box.
            return IUserPrompts::Ok;
        });
}

void TestItemDlg::cleanup()
{
    // The lambda captures this, so it is removed before the next test or teardown can reach it.
    SetVemoMessageHandler(nullptr);
    // timeFieldShowsHoursAndMinutes changes the default locale; restoring it keeps that locale
    // from reaching the date and time text of later tests.
    QLocale::setDefault(QLocale::system());
}

void TestItemDlg::showsStoredFields()
{
    CItemDlg dialog(Caption, StoredItem());
    dialog.show();

    QCOMPARE(dialog.windowTitle(), Caption);
    QCOMPARE(Find<QLineEdit>(dialog, "titleEdit").text(), QStringLiteral("Pay rent"));
    // The stored \r\n appears as a plain \n in the edit.
    QCOMPARE(Find<QPlainTextEdit>(dialog, "messageEdit").toPlainText(),
             QStringLiteral("Landlord\nBank transfer"));
    QCOMPARE(Find<QDateEdit>(dialog, "doByDate").date(), Day);
    // Weekday, month, two-digit day and year, whatever locale the test runs in.
    QCOMPARE(Find<QDateEdit>(dialog, "doByDate").text(), QStringLiteral("Tue, Mar 05 2024"));
    QVERIFY(Find<QCheckBox>(dialog, "atCheck").isChecked());
    // The stored time of day is 14:30 and not midnight, so atCheck is on and the time field can be
    // edited.
    QVERIFY(Find<QTimeEdit>(dialog, "timeEdit").isEnabled());
    QCOMPARE(Find<QTimeEdit>(dialog, "timeEdit").time(), QTime(14, 30));
    QCOMPARE(Find<CPriorityCombo>(dialog, "priorityCombo").currentText(), QStringLiteral("High"));
    QVERIFY(Find<QCheckBox>(dialog, "quickListedCheck").isChecked());
    QVERIFY(!Find<QCheckBox>(dialog, "hasStickyCheck").isChecked());
    QVERIFY(Find<QCheckBox>(dialog, "remindCheck").isChecked());
}

void TestItemDlg::okReturnsEdits()
{
    // A copy is kept so that every field the test does not touch can be checked to come back
    // unchanged.
    const CVemoItem stored = StoredItem();
    CItemDlg dialog(Caption, stored);
    dialog.show();
    QLineEdit& title = Find<QLineEdit>(dialog, "titleEdit");
    // Selecting all first makes the typed text replace the old title rather than being added to
    // it.
    title.selectAll();
    QTest::keyClicks(&title, QStringLiteral("Pay the rent"));
    Find<QPlainTextEdit>(dialog, "messageEdit").setPlainText(QStringLiteral("Before Friday"));
    Find<QDateEdit>(dialog, "doByDate").setDate(Day.addDays(3));
    // The seconds must survive: the expected do-by time keeps 09:45:10, although the field shows
    // only hours and minutes.
    Find<QTimeEdit>(dialog, "timeEdit").setTime(QTime(9, 45, 10));
    // Entry 0 is Low, as priorityEntriesMapToValues checks.
    Find<CPriorityCombo>(dialog, "priorityCombo").setCurrentIndex(0);
    // Each click flips its flag: quick list 1 to 0, sticky 0 to 1, reminder 1 to 0.
    Click(dialog, "quickListedCheck");
    Click(dialog, "hasStickyCheck");
    Click(dialog, "remindCheck");
    Press(dialog, "okButton");

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Key, created time, completed flag and reminder lead time are left as stored and must come
    // back that way.
    CVemoItem expected = stored;
    expected.m_strTitle = QStringLiteral("Pay the rent");
    expected.m_strMessage = QStringLiteral("Before Friday");
    expected.m_reminder.m_timeDoBy = Local(Day.addDays(3), QTime(9, 45, 10));
    expected.m_nPriority = CVemoItem::PriorityLow;
    expected.m_bQuickListed = 0;
    expected.m_bHasSticky = 1;
    expected.m_reminder.m_bEnabled = 0;
    QCOMPARE(dialog.GetItem(), expected);
}

void TestItemDlg::cancelLeavesItemAlone()
{
    const CVemoItem stored = StoredItem();
    CItemDlg dialog(Caption, stored);
    dialog.show();
    // Edits to widgets, then Cancel: none of them may reach the item GetItem returns.
    Find<QLineEdit>(dialog, "titleEdit").setText(QStringLiteral("Changed"));
    Find<QDateEdit>(dialog, "doByDate").setDate(Day.addDays(1));
    Click(dialog, "hasStickyCheck");
    Press(dialog, "cancelButton");

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.GetItem(), stored);
}

void TestItemDlg::newItemStartsWithDefaults()
{
    // A default item; the dialog has to fill in a do-by date, a priority and the sticky flag
    // itself.
    CItemDlg dialog(QStringLiteral("Vemo - Add Item"), CVemoItem());
    dialog.show();
    // A new item starts without a time of day.
    QVERIFY(!Find<QTimeEdit>(dialog, "timeEdit").isEnabled());
    QTest::keyClicks(&Find<QLineEdit>(dialog, "titleEdit"), QStringLiteral("Call Bob"));
    // The clock moves a minute between opening the dialog and pressing OK, so the check on
    // m_timeCreated below shows the created time is read at OK and not when the dialog is built.
    m_clock.Set(m_clock.Now() + 60);
    Press(dialog, "okButton");

    const CVemoItem& item = dialog.GetItem();
    QCOMPARE(item.m_strTitle, QStringLiteral("Call Bob"));
    QCOMPARE(item.m_nPriority, qint32(CVemoItem::PriorityNormal));
    // The do-by date defaults to the clock's day, Day, at midnight, because no time of day is
    // chosen.
    QCOMPARE(item.m_reminder.m_timeDoBy, Local(Day, QTime(0, 0)));
    QCOMPARE(item.m_bHasSticky, 1);
    QCOMPARE(item.m_bQuickListed, 0);
    QCOMPARE(item.m_reminder.m_bEnabled, 0);
    QCOMPARE(item.m_timeCreated, m_clock.Now());
}

void TestItemDlg::midnightMeansNoTimeOfDay_data()
{
    QTest::addColumn<QTime>("stored");
    QTest::addColumn<bool>("timeOfDay");
    // Exactly midnight counts as no time of day; a single second later already counts as a chosen
    // time.
    QTest::newRow("midnight") << QTime(0, 0) << false;
    QTest::newRow("one second past") << QTime(0, 0, 1) << true;
    QTest::newRow("afternoon") << QTime(14, 30) << true;
}

void TestItemDlg::midnightMeansNoTimeOfDay()
{
    QFETCH(QTime, stored);
    QFETCH(bool, timeOfDay);
    CVemoItem item = StoredItem();
    item.m_reminder.m_timeDoBy = Local(Day, stored);
    CItemDlg dialog(Caption, item);
    dialog.show();

    QCOMPARE(Find<QCheckBox>(dialog, "atCheck").isChecked(), timeOfDay);
    QCOMPARE(Find<QTimeEdit>(dialog, "timeEdit").isEnabled(), timeOfDay);
    // The field still shows the stored time, 00:00 included, even while it is disabled.
    QCOMPARE(Find<QTimeEdit>(dialog, "timeEdit").time(), stored);
    Press(dialog, "okButton");
    // OK with nothing edited must return the item exactly as given, midnight included.
    QCOMPARE(dialog.GetItem(), item);
}

void TestItemDlg::timeOfDayOffStoresMidnightOfChosenDate()
{
    CItemDlg dialog(Caption, StoredItem());
    dialog.show();
    // Into summer time, so midnight is not a whole number of days from the stored time.
    const QDate summerDay(2024, 7, 1);
    Find<QDateEdit>(dialog, "doByDate").setDate(summerDay);
    // The stored 14:30 left atCheck on, so this click turns the time of day off.
    Click(dialog, "atCheck");

    QVERIFY(!Find<QTimeEdit>(dialog, "timeEdit").isEnabled());
    // Turning the time of day off shows the field as 00:00.
    QCOMPARE(Find<QTimeEdit>(dialog, "timeEdit").time(), QTime(0, 0));
    Press(dialog, "okButton");
    QCOMPARE(dialog.GetItem().m_reminder.m_timeDoBy, Local(summerDay, QTime(0, 0)));
    // Midnight of the chosen July date in summer time, not the old 14:30 moved by a whole number
    // of days.
    QVERIFY(IsLocalMidnight(dialog.GetItem().m_reminder.m_timeDoBy));
}

void TestItemDlg::timeOfDayOnStoresChosenTime()
{
    CVemoItem item = StoredItem();
    // Stored at midnight, so atCheck starts off and this test's click turns it on.
    item.m_reminder.m_timeDoBy = Local(Day, QTime(0, 0));
    CItemDlg dialog(Caption, item);
    dialog.show();
    Click(dialog, "atCheck");
    QVERIFY(Find<QTimeEdit>(dialog, "timeEdit").isEnabled());
    // One second past midnight is a chosen time and is stored as it is, unlike the midnight that
    // means none.
    Find<QTimeEdit>(dialog, "timeEdit").setTime(QTime(0, 0, 1));
    Press(dialog, "okButton");

    QCOMPARE(dialog.GetItem().m_reminder.m_timeDoBy, Local(Day, QTime(0, 0, 1)));
}

void TestItemDlg::timeFieldShowsHoursAndMinutes_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    // Two-digit hours and minutes with no seconds: 12-hour text for en_US and the C locale,
    // 24-hour for German and French.
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "02:30 PM";
    QTest::newRow("C") << QLocale::c() << "02:30 PM";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "14:30";
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "14:30";
}

void TestItemDlg::timeFieldShowsHoursAndMinutes()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    // Set before the dialog is built; cleanup puts the system locale back.
    QLocale::setDefault(locale);
    CItemDlg dialog(Caption, StoredItem());
    dialog.show();

    QCOMPARE(Find<QTimeEdit>(dialog, "timeEdit").text(), text);
}

void TestItemDlg::priorityEntriesMapToValues_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("priority");
    // Each row gives an entry's index, its text and the priority value it stands for.
    QTest::newRow("low") << 0 << QStringLiteral("Low") << qint32(CVemoItem::PriorityLow);
    QTest::newRow("normal") << 1 << QStringLiteral("Normal") << qint32(CVemoItem::PriorityNormal);
    QTest::newRow("high") << 2 << QStringLiteral("High") << qint32(CVemoItem::PriorityHigh);
}

void TestItemDlg::priorityEntriesMapToValues()
{
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(qint32, priority);
    CVemoItem item = StoredItem();
    // No entry matches PriorityNone, so the combo starts with none chosen, and any entry chosen
    // must change the stored value.
    item.m_nPriority = CVemoItem::PriorityNone;
    CItemDlg dialog(Caption, item);
    dialog.show();
    auto& combo = Find<CPriorityCombo>(dialog, "priorityCombo");
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.itemText(entry), text);
    // Every entry carries an icon.
    QVERIFY(!combo.itemIcon(entry).isNull());
    combo.setCurrentIndex(entry);
    Press(dialog, "okButton");

    QCOMPARE(dialog.GetItem().m_nPriority, priority);
}

void TestItemDlg::priorityWithoutEntrySurvives_data()
{
    QTest::addColumn<qint32>("priority");
    // None of these values has an entry: the combo must show no choice, and OK must leave the
    // stored value as it was, 7 and -1 included.
    QTest::newRow("none") << qint32(CVemoItem::PriorityNone);
    QTest::newRow("unknown") << qint32(7);
    QTest::newRow("negative") << qint32(-1);
}

void TestItemDlg::priorityWithoutEntrySurvives()
{
    QFETCH(qint32, priority);
    CVemoItem item = StoredItem();
    item.m_nPriority = priority;
    CItemDlg dialog(Caption, item);
    dialog.show();
    QCOMPARE(Find<CPriorityCombo>(dialog, "priorityCombo").currentIndex(), -1);
    Press(dialog, "okButton");

    QCOMPARE(dialog.GetItem().m_nPriority, priority);
}

void TestItemDlg::messageLineBreaksRoundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one line") << QStringLiteral("Milk") << QStringLiteral("Milk");
    QTest::newRow("two lines") << QStringLiteral("Milk\r\nEggs") << QStringLiteral("Milk\nEggs");
    // Blank lines at the start and end survive in both directions.
    QTest::newRow("blank lines") << QStringLiteral("\r\nMilk\r\n\r\n")
                                 << QStringLiteral("\nMilk\n\n");
}

void TestItemDlg::messageLineBreaksRoundTrip()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    CVemoItem item = StoredItem();
    item.m_strMessage = stored;
    CItemDlg dialog(Caption, item);
    dialog.show();
    auto& edit = Find<QPlainTextEdit>(dialog, "messageEdit");
    QCOMPARE(edit.toPlainText(), shown);
    // Return typed at the end adds a line break, which OK must store as \r\n; the row "one line"
    // ends up as Milk\r\nBread.
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("Bread"));
    Press(dialog, "okButton");

    QCOMPARE(dialog.GetItem().m_strMessage, stored + QStringLiteral("\r\nBread"));
}

void TestItemDlg::emptyTitleIsRefused()
{
    const CVemoItem stored = StoredItem();
    CItemDlg dialog(Caption, stored);
    dialog.show();
    Find<QLineEdit>(dialog, "titleEdit").clear();
    // A change that must not reach the item, since OK is refused.
    Click(dialog, "hasStickyCheck");
    Press(dialog, "okButton");

    // Exactly one prompt with the NoTitle text and no icon.
    QCOMPARE(m_messages, QList<Message>({{NoTitle, IUserPrompts::NoIcon}}));
    // Still shown: the refused OK does not close the dialog.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.GetItem(), stored);
}

void TestItemDlg::doByMustFitStoredTime_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("timeOfDay");
    QTest::addColumn<bool>("fits");
    // The zone is an hour ahead of UTC in winter.
    QTest::newRow("last second") << QDate(2038, 1, 19) << QTime(4, 14, 7) << true;
    // 04:14:07 local is 03:14:07 UTC, which the test expects to be stored as the largest qint32;
    // one second later no longer fits.
    QTest::newRow("past the last second") << QDate(2038, 1, 19) << QTime(4, 14, 8) << false;
    // 21:45:52 local is 20:45:52 UTC, expected as the smallest qint32; one second earlier does not
    // fit.
    QTest::newRow("first second") << QDate(1901, 12, 13) << QTime(21, 45, 52) << true;
    QTest::newRow("before the first second") << QDate(1901, 12, 13) << QTime(21, 45, 51) << false;
}

void TestItemDlg::doByMustFitStoredTime()
{
    QFETCH(QDate, date);
    QFETCH(QTime, timeOfDay);
    QFETCH(bool, fits);
    const CVemoItem stored = StoredItem();
    CItemDlg dialog(Caption, stored);
    dialog.show();
    Find<QDateEdit>(dialog, "doByDate").setDate(date);
    // atCheck is on for the stored 14:30, so the time set here becomes part of the do-by time.
    Find<QTimeEdit>(dialog, "timeEdit").setTime(timeOfDay);
    Press(dialog, "okButton");

    // A time that does not fit keeps the dialog open, with one prompt; a time that fits closes it
    // with none.
    QCOMPARE(dialog.isVisible(), !fits);
    QCOMPARE(m_messages.size(), fits ? 0 : 1);
    if (fits)
    {
        // The 04:14:07 row is the upper limit and the 21:45:52 row the lower one.
        QCOMPARE(dialog.GetItem().m_reminder.m_timeDoBy, timeOfDay.hour() == 4
                                                             ? std::numeric_limits<qint32>::max()
                                                             : std::numeric_limits<qint32>::min());
        return;
    }
    // The out-of-range prompt carries the exclamation icon.
    QCOMPARE(m_messages.first().second, IUserPrompts::Exclamation);
    // A refused OK leaves every field of the item as stored.
    QCOMPARE(dialog.GetItem(), stored);
}

void TestItemDlg::reminderOptionsNeedHookAndRemindMe()
{
    CItemDlg dialog(Caption, StoredItem());
    dialog.show();
    auto& button = Find<QPushButton>(dialog, "reminderOptionsButton");
    // & marks the mnemonic letter in the button text.
    QCOMPARE(button.text(), QStringLiteral("R&eminder Options..."));
    // With remindCheck on but no m_editReminderOptions hook set, the button stays disabled.
    QVERIFY(!button.isEnabled());

    CItemDlg hooked(Caption, StoredItem());
    hooked.m_editReminderOptions = [](CReminderSpec&)
    {
        return true;
    };
    hooked.show();
    auto& hookedButton = Find<QPushButton>(hooked, "reminderOptionsButton");
    QVERIFY(hookedButton.isEnabled());
    // remindCheck was on; turning it off disables the button even though the hook is set.
    Click(hooked, "remindCheck");
    QVERIFY(!hookedButton.isEnabled());
}

void TestItemDlg::reminderOptionsEditOnlyTheirFields_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestItemDlg::reminderOptionsEditOnlyTheirFields()
{
    QFETCH(bool, accepted);
    const CVemoItem stored = StoredItem();
    CItemDlg dialog(Caption, stored);
    int calls = 0;
    // Counts its calls and overwrites the whole spec it is given; fields the expectation below
    // leaves as stored must not be taken from it.
    dialog.m_editReminderOptions = [&](CReminderSpec& options)
    {
        ++calls;
        options = CReminderSpec{0, 1, 1, 0, 12345, 3600, CReminderSpec::RepeatWeek};
        // Returning false acts as Cancel in the options, so none of its values may be kept.
        return accepted;
    };
    dialog.show();
    // The hook is called from the button, exactly once per press.
    Press(dialog, "reminderOptionsButton");
    QCOMPARE(calls, 1);
    // Options chosen are kept even when the reminder is then switched off.
    Click(dialog, "remindCheck");
    Press(dialog, "okButton");

    CVemoItem expected = stored;
    expected.m_reminder.m_bEnabled = 0;
    // When accepted, only the message box, sound, mail, lead time and repeat fields change; when
    // cancelled, only the enabled flag differs from the stored item.
    if (accepted)
    {
        expected.m_reminder.m_bMessageBox = 0;
        expected.m_reminder.m_bSound = 1;
        expected.m_reminder.m_bMail = 1;
        expected.m_reminder.m_nLeadSeconds = 3600;
        expected.m_reminder.m_nRepeat = CReminderSpec::RepeatWeek;
    }
    QCOMPARE(dialog.GetItem(), expected);
}

// Creates the application and runs every test slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestItemDlg)
#include "tst_itemdlg.moc"
