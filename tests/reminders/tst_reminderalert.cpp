/*
 * Qt Test cases for how a due reminder reaches the user: the modal alert, the reminder mail, the
 * sound, the list of missed reminders, and desktop notifications over D-Bus. Before each test,
 * init() builds a new account from fakes for the group tree, notes, prompts, mail and main window,
 * plus a real CDesktopAnnouncer, and sets a fake clock to one minute past the due time. The alert
 * dialogs are modal, so each test registers a WhenModalShown callback before the call that opens
 * the dialog. That callback reads or operates the dialog and then closes it. The notification
 * tests put CFakeNotifications on a private session bus and skip when that bus is not there.
 */
#include "FakeClock.h"
#include "FindWidget.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "base/LocalTime.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/AccountFakes.h"
#include "reminders/DesktopAnnouncer.h"
#include "reminders/LabelStatic.h"
#include "reminders/MissedRemindersDlg.h"
#include "reminders/ReminderAlertDlg.h"
#include "reminders/SnoozeTime.h"

#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <ctime>

namespace
{
// Monday, March 1, 1999, 09:05 UTC.
constexpr qint32 DueAt = 920279100;
// Group that every test item is added to and looked up in.
const QString Todo = QStringLiteral("Things To Do");

// What the user saw in an alert, read while it was up.
struct CShownAlert
{
    QString m_strTitle;
    QString m_strHeading;
    QString m_strMessage;
    QString m_strReminderTime;
    QString m_strCurrentTime;
    // Stays 0 when the dialog has no heading label.
    int m_nHeadingPointSize = 0;
    // Read from the window flags, so it reports how the dialog was created, not what the window
    // manager does.
    bool m_bOnTop = false;
};

// Gives "<missing>" instead of an empty string when no such label exists. This keeps a missing
// label from passing a comparison that expects an empty text.
QString LabelText(QWidget& alert, const char* name)
{
    auto* label = alert.findChild<CLabelStatic*>(QString::fromLatin1(name));
    return label ? label->GetText() : QStringLiteral("<missing>");
}

// Reads the alert once it is up and closes it with OK, as the user would.
void CloseAlertWhenShown(QList<CShownAlert>& shown)
{
    // Has to be called before the step that opens the alert, because that step blocks until the
    // dialog closes. Each alert seen appends one record to shown, so the list must outlive the
    // dialog; the tests pass the member m_shown.
    WhenModalShown<CReminderAlertDlg>(
        [&shown](CReminderAlertDlg& alert)
        {
            // Fetched a second time as a pointer, because LabelText gives only the text and the
            // record also needs the heading's point size.
            auto* heading = alert.findChild<CLabelStatic*>(QStringLiteral("headingLabel"));
            // The values are in the same order as the CShownAlert fields. The message comes from
            // the dialog's only plain-text editor.
            shown.append({alert.windowTitle(), LabelText(alert, "headingLabel"),
                          alert.findChild<QPlainTextEdit*>()->toPlainText(),
                          LabelText(alert, "reminderTimeLabel"),
                          LabelText(alert, "currentTimeLabel"),
                          heading ? heading->GetFont().pointSize() : 0,
                          alert.windowFlags().testFlag(Qt::WindowStaysOnTopHint)});
            QTest::mouseClick(alert.findChild<QPushButton*>(QStringLiteral("okButton")),
                              Qt::LeftButton);
        });
}
// Stands in for the desktop's notification service, on a connection of its own to the test's
// private session bus: it records what it was asked and sends the signals a user's click sends.
class CFakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // The arguments of one Notify call that the tests check. By the notification spec, the actions
    // alternate between an action key and the label shown for it.
    struct CNotify
    {
        QString m_strSummary;
        QStringList m_actions;
        QVariantMap m_hints;
    };

    // Each step runs only if the one before it succeeded: the connection, then the object exported
    // at the spec's path, then the claimed service name. A false result makes the caller skip the
    // test.
    bool Register()
    {
        return m_bus.isConnected() &&
               m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                    QDBusConnection::ExportAllSlots) &&
               m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    // Sends the ActionInvoked signal that a notification server emits when the user clicks an
    // action. The id must be one that Notify returned, which is 1 for the first notification.
    void InvokeAction(uint id, const QString& action)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
        signal << id << action;
        m_bus.send(signal);
    }

    // One entry per Notify call, in the order of the calls.
    QList<CNotify> m_notified;
    // Ids the code under test asked to close.
    QList<uint> m_closed;

public slots:
    // Follows the spec's Notify parameters. Only the summary, the actions and the hints are kept.
    // The return value is the list size after appending, so ids start at 1 and go up by one with
    // each call.
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString&,
                const QStringList& actions, const QVariantMap& hints, int)
    {
        m_notified.append({summary, actions, hints});
        return uint(m_notified.size());
    }
    void CloseNotification(uint id) { m_closed.append(id); }

private:
    // A connection under its own name, apart from the application's default session connection, so
    // the fake service and the code under test talk to each other over the bus.
    QDBusConnection m_bus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake"));
};
} // namespace

class TestReminderAlert : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void alertShowsTheOccurrenceThatFired();
    void alertForAMissingItemShowsEmptyTexts();
    void snoozeFromTheAlertRingsAgainLater_data();
    void snoozeFromTheAlertRingsAgainLater();
    void reminderMailGoesOnlyToARecipient_data();
    void reminderMailGoesOnlyToARecipient();
    void soundBeepsWithoutAPlayableFile_data();
    void soundBeepsWithoutAPlayableFile();
    void missedRemindersAtOpenComeAsOneList();
    void notificationOffersSnoozeAndOpen();
    void notificationActionClosesTheAlert_data();
    void notificationActionClosesTheAlert();
    void missedListNotificationSnoozesThemAll();

private:
    quint32 AddDueItem(const CReminderSpec& reminder);
    // Three reminders an hour apart, due once the account opens again; gives its folder, empty
    // when it could not be saved.
    QString SaveWithMissedReminders(QList<quint32>& keys);

    CTestHome m_home;
    // One minute past DueAt, so an item added with that due time fires at once. init() sets it
    // back for every test.
    CFakeClock m_clock{DueAt + 60};
    std::unique_ptr<CFakeGroupTree> m_pTree;
    std::unique_ptr<CFakeStickyHost> m_pStickies;
    std::unique_ptr<CFakePrompts> m_pPrompts;
    std::unique_ptr<CFakeMail> m_pMail;
    std::unique_ptr<CFakeMainWindow> m_pMainWindow;
    std::unique_ptr<CDesktopAnnouncer> m_pAnnouncer;
    std::unique_ptr<CVemoAccount> m_pAccount;
    // Filled by CloseAlertWhenShown, one entry per alert closed.
    QList<CShownAlert> m_shown;
};

void TestReminderAlert::initTestCase()
{
    // Sets the C library's local time to UTC, so DueAt shows as 09:05 in the expected strings
    // whatever the machine's time zone is.
    qputenv("TZ", "UTC0");
    tzset();
}

void TestReminderAlert::init()
{
    // Starts every test from an empty program folder, so accounts saved by an earlier test are
    // gone.
    QDir(GetProgramFolder()).removeRecursively();
    GetSettings().SetMailTo(QString());
    GetSettings().SetReminderSound(QString());
    // Some tests move the clock, so it is set back here.
    m_clock.Set(DueAt + 60);
    m_shown.clear();
    m_pTree = std::make_unique<CFakeGroupTree>();
    m_pStickies = std::make_unique<CFakeStickyHost>();
    m_pPrompts = std::make_unique<CFakePrompts>();
    m_pMail = std::make_unique<CFakeMail>();
    m_pMainWindow = std::make_unique<CFakeMainWindow>();
    m_pAnnouncer = std::make_unique<CDesktopAnnouncer>();
    // The account gets each fake through its ports. The announcer also needs the account, which
    // exists only after this line, so SetAccount follows.
    m_pAccount = std::make_unique<CVemoAccount>(
        CVemoAccount::CPorts{m_pTree.get(), m_pStickies.get(), m_pPrompts.get(), m_pMail.get(),
                             m_pAnnouncer.get(), m_pMainWindow.get()});
    m_pAnnouncer->SetAccount(m_pAccount.get());
    // NewAccount asks for a name through the prompts fake, which answers with this queued name.
    m_pPrompts->m_newAccountNames = {QStringLiteral("Home")};
    QVERIFY(m_pAccount->NewAccount());
}

void TestReminderAlert::cleanup()
{
    // The account was given a pointer to the announcer, so the account is destroyed first.
    m_pAccount.reset();
    m_pAnnouncer.reset();
    // The sound's loader lets go of the file through the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

quint32 TestReminderAlert::AddDueItem(const CReminderSpec& reminder)
{
    // Due at DueAt while the clock reads DueAt + 60, so adding the item already fires its
    // reminder. The tests check the results right after this call returns.
    CVemoItem item(DueAt - 3600, DueAt, CVemoItem::PriorityNormal);
    item.m_strTitle = QStringLiteral("Pay rent");
    // Has a CRLF line break; the alert test expects the dialog to show it as a single "\n".
    item.m_strMessage = QStringLiteral("Before noon\r\nat the bank");
    item.m_reminder = reminder;
    // Overrides the time and enabled flag of the spec the caller passes, so callers set only which
    // ways the reminder is announced.
    item.m_reminder.m_timeDoBy = DueAt;
    item.m_reminder.m_bEnabled = 1;
    return m_pAccount->AddItemToGroup(Todo, item);
}

QString TestReminderAlert::SaveWithMissedReminders(QList<quint32>& keys)
{
    CReminderSpec reminder;
    reminder.m_bMessageBox = 1;
    const QStringList titles = {QStringLiteral("Pay rent"), QStringLiteral("Call Anna"),
                                QStringLiteral("Water plants")};
    for (qsizetype hour = 0; hour < titles.size(); ++hour)
    {
        // The item fields stay at DueAt. Only the reminder times differ.
        CVemoItem item(DueAt, DueAt, CVemoItem::PriorityNormal);
        item.m_strTitle = titles[hour];
        item.m_reminder = reminder;
        // For hour 0, 1 and 2 this gives DueAt + 3600, + 7200 and + 10800, shown as 10:05, 11:05
        // and 12:05. All three are later than the clock at DueAt + 60, so none fires before the
        // save.
        item.m_reminder.m_timeDoBy = DueAt + qint32(hour + 1) * 3600;
        item.m_reminder.m_bEnabled = 1;
        keys.append(m_pAccount->AddItemToGroup(Todo, item));
    }
    if (!m_pAccount->SaveAccount())
        return QString();
    const QString path = m_pAccount->GetPath();
    // The notes keep their texts through the process-wide account as they close.
    g_pAccount = m_pAccount.get();
    m_pAccount->CloseAccount();
    g_pAccount = nullptr;
    // One day on, all three reminders are overdue when the account is opened again.
    m_clock.Set(DueAt + 86400);
    return path;
}

// A daily reminder moves to tomorrow before it is announced; the alert still tells of today's.
void TestReminderAlert::alertShowsTheOccurrenceThatFired()
{
    CReminderSpec daily;
    daily.m_bMessageBox = 1;
    daily.m_nRepeat = CReminderSpec::RepeatDay;
    // Registered before the add, because the add opens the alert.
    CloseAlertWhenShown(m_shown);
    const quint32 key = AddDueItem(daily);

    QCOMPARE(m_shown.size(), 1);
    const CShownAlert& alert = m_shown[0];
    QCOMPARE(alert.m_strTitle, QStringLiteral("Vemo - Pay rent"));
    QCOMPARE(alert.m_strHeading, QStringLiteral("You asked me to remind you about this."));
    QCOMPARE(alert.m_nHeadingPointSize, 12);
    QCOMPARE(alert.m_strMessage, QStringLiteral("Before noon\nat the bank"));
    // The dialog shows the occurrence that fired (DueAt), even though the stored reminder has
    // already moved a day ahead, as the check below shows.
    QCOMPARE(alert.m_strReminderTime, QStringLiteral("09:05 AM, Monday, March 01, 1999"));
    // The clock at DueAt + 60, one minute past the reminder time.
    QCOMPARE(alert.m_strCurrentTime, QStringLiteral("09:06 AM, Monday, March 01, 1999"));
    QVERIFY(alert.m_bOnTop);
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(m_pAccount->GetItemCopy(Todo, key, item));
    QCOMPARE(item.m_reminder.m_timeDoBy, DueAt + 86400);
}

void TestReminderAlert::alertForAMissingItemShowsEmptyTexts()
{
    CloseAlertWhenShown(m_shown);
    CReminderSpec fired;
    fired.m_timeDoBy = DueAt;
    // No item 7 exists. The fired spec carries only the time, which still appears, while the title
    // and the message come out empty.
    m_pAnnouncer->ShowReminderAlert(QStringLiteral("Renamed meanwhile"), 7, fired);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].m_strTitle, QStringLiteral("Vemo - "));
    QVERIFY(m_shown[0].m_strMessage.isEmpty());
    QCOMPARE(m_shown[0].m_strReminderTime, QStringLiteral("09:05 AM, Monday, March 01, 1999"));
}

void TestReminderAlert::snoozeFromTheAlertRingsAgainLater_data()
{
    QTest::addColumn<bool>("snooze");
    QTest::newRow("snooze 10 minutes") << true;
    QTest::newRow("OK") << false;
}

void TestReminderAlert::snoozeFromTheAlertRingsAgainLater()
{
    QFETCH(bool, snooze);
    // The saved choice 5 shows as "5 minutes". Key_Down then selects the next entry, "10 minutes".
    GetSettings().SetSnoozeChoice(5);
    WhenModalShown<CReminderAlertDlg>(
        [snooze](CReminderAlertDlg& alert)
        {
            auto* combo = alert.findChild<QComboBox*>(QStringLiteral("snoozeCombo"));
            QCOMPARE(combo->currentText(), QStringLiteral("5 minutes"));
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);
            QCOMPARE(combo->currentText(), QStringLiteral("10 minutes"));
            const char* button = snooze ? "snoozeButton" : "okButton";
            QTest::mouseClick(alert.findChild<QPushButton*>(QString::fromLatin1(button)),
                              Qt::LeftButton);
        });
    CReminderSpec once;
    once.m_bMessageBox = 1;
    const quint32 key = AddDueItem(once);
    CReminderSpec fired;
    qint64 until = 0;
    // A snooze is recorded only when the Snooze button was clicked.
    QCOMPARE(m_pAccount->GetReminderScheduler().GetSnooze(Todo, key, fired, until), snooze);
    // The choice in the combo is saved only on Snooze. After OK the setting stays at 5.
    QCOMPARE(GetSettings().GetSnoozeChoice(0), snooze ? 10 : 5);
    if (!snooze)
        return;
    // The clock when snoozed (DueAt + 60) plus the 600 seconds of ten minutes.
    QCOMPARE(until, qint64(DueAt + 60 + 600));

    CloseAlertWhenShown(m_shown);
    // Moving the clock to the snooze's end and ticking once makes the alert show again.
    m_clock.Set(DueAt + 60 + 600);
    m_pAccount->GetReminderScheduler().OnTick();
    QCOMPARE(m_shown.size(), 1);
    // The repeated alert still gives the time of the first occurrence.
    QCOMPARE(m_shown[0].m_strReminderTime, QStringLiteral("09:05 AM, Monday, March 01, 1999"));
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(m_pAccount->GetItemCopy(Todo, key, item));
    // A reminder that does not repeat is disabled after it fires, and its snooze time is cleared
    // once the snoozed alert has shown.
    QCOMPARE(item.m_reminder.m_bEnabled, 0);
    QCOMPARE(item.m_timeSnooze, 0);
}

void TestReminderAlert::reminderMailGoesOnlyToARecipient_data()
{
    QTest::addColumn<QString>("mailTo");
    QTest::addColumn<int>("sent");
    QTest::newRow("recipient") << "me@example.org" << 1;
    QTest::newRow("no recipient") << "" << 0;
}

void TestReminderAlert::reminderMailGoesOnlyToARecipient()
{
    QFETCH(QString, mailTo);
    QFETCH(int, sent);
    GetSettings().SetMailTo(mailTo);
    CReminderSpec mailOnly;
    mailOnly.m_bMessageBox = 0;
    mailOnly.m_bMail = 1;
    AddDueItem(mailOnly);
    QCOMPARE(m_pMail->m_sent.size(), sent);
    if (sent)
    {
        // Reminder mail is sent without any prompt to the user.
        QCOMPARE(m_pMail->m_modes[0], IMailTransport::SendSilently);
        QCOMPARE(m_pMail->m_sent[0].m_strSubject, QStringLiteral("Pay rent"));
        QCOMPARE(m_pMail->m_sent[0].m_strTo, mailTo);
    }
    QVERIFY(m_shown.isEmpty());
}

void TestReminderAlert::soundBeepsWithoutAPlayableFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no sound chosen") << "" << QByteArray();
    QTest::newRow("missing file") << "gone.wav" << QByteArray();
    QTest::newRow("not a sound") << "broken.wav" << QByteArray("this is no sound at all");
}

// The beep stands in for a sound that cannot play, and nothing waits for the sound device.
void TestReminderAlert::soundBeepsWithoutAPlayableFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    // "no sound chosen" gives an empty path. "missing file" gives a path where nothing is written,
    // since its bytes are empty.
    const QString path = file.isEmpty() ? QString() : m_home.Path(file);
    if (!bytes.isEmpty())
        QVERIFY(WriteFile(path, bytes));
    GetSettings().SetReminderSound(path);
    QSignalSpy beeped(&m_pAnnouncer->GetSound(), &CReminderSound::Beeped);
    CReminderSpec soundOnly;
    soundOnly.m_bMessageBox = 0;
    soundOnly.m_bSound = 1;
    AddDueItem(soundOnly);
    // The beep can come later through the event loop, so the count is polled.
    QTRY_COMPARE(beeped.count(), 1);
}

// Three reminders fell due while the account was closed; the user puts the second off, dismisses
// the first, then the rest.
void TestReminderAlert::missedRemindersAtOpenComeAsOneList()
{
    QList<quint32> keys;
    const QString path = SaveWithMissedReminders(keys);
    QVERIFY(!path.isEmpty());

    QStringList rows;
    QStringList rowsLeft;
    WhenModalShown<CMissedRemindersDlg>(
        [&](CMissedRemindersDlg& alert)
        {
            // Each row records the title and the due time as "title|time", in the order the list
            // shows them.
            auto& list = Find<QTreeWidget>(alert, "missedList");
            for (int row = 0; row < list.topLevelItemCount(); ++row)
                rows << list.topLevelItem(row)->text(0) + u'|' + list.topLevelItem(row)->text(1);
            // Row 1, "Call Anna", is snoozed for ten minutes. The expected rowsLeft shows that
            // this takes it out of the list.
            list.setCurrentItem(list.topLevelItem(1));
            auto& snoozeFor = Find<QComboBox>(alert, "snoozeCombo");
            snoozeFor.setCurrentIndex(snoozeFor.findText(QStringLiteral("10 minutes")));
            QTest::mouseClick(&Find<QPushButton>(alert, "snoozeButton"), Qt::LeftButton);
            // With "Call Anna" gone, row 0 is still "Pay rent", which is dismissed here, leaving
            // only "Water plants".
            list.setCurrentItem(list.topLevelItem(0));
            QTest::mouseClick(&Find<QPushButton>(alert, "dismissButton"), Qt::LeftButton);
            for (int row = 0; row < list.topLevelItemCount(); ++row)
                rowsLeft << list.topLevelItem(row)->text(0);
            QTest::mouseClick(&Find<QPushButton>(alert, "dismissAllButton"), Qt::LeftButton);
        });
    // The missed list opens during OpenAccount, and the callback above handles it.
    QVERIFY(m_pAccount->OpenAccount(path));

    const QStringList expected = {QStringLiteral("Pay rent|10:05 AM, Monday, March 01, 1999"),
                                  QStringLiteral("Call Anna|11:05 AM, Monday, March 01, 1999"),
                                  QStringLiteral("Water plants|12:05 PM, Monday, March 01, 1999")};
    QCOMPARE(rows, expected);
    QCOMPARE(rowsLeft, QStringList{QStringLiteral("Water plants")});
    // The missed reminders come as a list only; no single alert appears.
    QVERIFY(m_shown.isEmpty());
    CReminderManager& scheduler = m_pAccount->GetReminderScheduler();
    QCOMPARE(scheduler.GetCount(), 0);
    CReminderSpec firedSpec;
    qint64 until = 0;
    QVERIFY(scheduler.GetSnooze(Todo, keys[1], firedSpec, until));
    // The clock, now DueAt + 86400, plus ten minutes.
    QCOMPARE(until, m_clock.Now() + 600);
    // The snooze keeps the time of the occurrence it put off, 11:05, which is DueAt + 7200.
    QCOMPARE(firedSpec.m_timeDoBy, DueAt + 2 * 3600);
    QVERIFY(!scheduler.GetSnooze(Todo, keys[0], firedSpec, until));
    QVERIFY(!scheduler.GetSnooze(Todo, keys[2], firedSpec, until));
}

// Needs the private session bus that the test's notifications run gives it.
void TestReminderAlert::notificationOffersSnoozeAndOpen()
{
    CFakeNotifications service;
    if (!qEnvironmentVariableIsSet("VEMO_FAKE_NOTIFICATIONS") || !service.Register())
        QSKIP("no private session bus");
    CReminderSpec reminder;
    reminder.m_bMessageBox = 1;
    WhenModalShown<CReminderAlertDlg>(
        [&service](CReminderAlertDlg& alert)
        {
            // The notification goes out while the alert is still up, and it stays open until the
            // alert closes.
            QTRY_COMPARE_WITH_TIMEOUT(service.m_notified.size(), 1, 2000);
            QVERIFY(service.m_closed.isEmpty());
            QTest::mouseClick(&Find<QPushButton>(alert, "okButton"), Qt::LeftButton);
        });
    AddDueItem(reminder);

    QCOMPARE(service.m_notified.size(), 1);
    const CFakeNotifications::CNotify& notify = service.m_notified[0];
    QCOMPARE(notify.m_strSummary, QStringLiteral("Vemo - Pay rent"));
    const QStringList actions = {QStringLiteral("snooze"), QStringLiteral("Snooze 10 minutes"),
                                 QStringLiteral("open"), QStringLiteral("Open")};
    QCOMPARE(notify.m_actions, actions);
    QCOMPARE(notify.m_hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("com.quorvex.Vemo"));
    // Closing the alert with OK closes notification 1. This can happen later through the event
    // loop, so it is polled.
    QTRY_COMPARE_WITH_TIMEOUT(service.m_closed, QList<uint>{1}, 2000);
}

void TestReminderAlert::notificationActionClosesTheAlert_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("snoozed");
    QTest::addColumn<int>("shown");
    QTest::newRow("snooze") << "snooze" << true << 0;
    QTest::newRow("open") << "open" << false << 1;
}

// The alert goes at the notification's action; snooze puts the occurrence off for ten minutes,
// open brings the main window up with the item selected.
void TestReminderAlert::notificationActionClosesTheAlert()
{
    QFETCH(QString, action);
    QFETCH(bool, snoozed);
    QFETCH(int, shown);
    CFakeNotifications service;
    if (!qEnvironmentVariableIsSet("VEMO_FAKE_NOTIFICATIONS") || !service.Register())
        QSKIP("no private session bus");
    CReminderSpec reminder;
    reminder.m_bMessageBox = 1;
    // The clock is before the due time, so adding the item does not fire it. The clock then moves
    // past the due time, and the OnTick below fires it with the callback in place.
    m_clock.Set(DueAt - 60);
    const quint32 key = AddDueItem(reminder);
    m_clock.Set(DueAt + 60);
    WhenModalShown<CReminderAlertDlg>(
        [&service, action](CReminderAlertDlg& alert)
        {
            // A failed check must not leave the test waiting on the alert.
            const auto closeAnyway = qScopeGuard([&alert] { alert.reject(); });
            QTRY_COMPARE_WITH_TIMEOUT(service.m_notified.size(), 1, 2000);
            // Id 1 is the first value the fake's Notify returns.
            service.InvokeAction(1, action);
            QTRY_VERIFY_WITH_TIMEOUT(!alert.isVisible(), 2000);
        });
    m_pAccount->GetReminderScheduler().OnTick();

    CReminderSpec firedSpec;
    qint64 until = 0;
    QCOMPARE(m_pAccount->GetReminderScheduler().GetSnooze(Todo, key, firedSpec, until), snoozed);
    if (snoozed)
    {
        // With snooze, the time is the clock plus ten minutes, and the occurrence keeps DueAt.
        QCOMPARE(until, m_clock.Now() + 600);
        QCOMPARE(firedSpec.m_timeDoBy, DueAt);
    }
    // Only "open" shows the main window once and selects the item's key; with "snooze" both stay
    // at zero.
    QCOMPARE(m_pMainWindow->m_nShown, shown);
    QCOMPARE(m_pTree->m_dwSelectedKey, shown ? key : 0u);
    QTRY_COMPARE_WITH_TIMEOUT(service.m_closed, QList<uint>{1}, 2000);
}

void TestReminderAlert::missedListNotificationSnoozesThemAll()
{
    CFakeNotifications service;
    if (!qEnvironmentVariableIsSet("VEMO_FAKE_NOTIFICATIONS") || !service.Register())
        QSKIP("no private session bus");
    QList<quint32> keys;
    const QString path = SaveWithMissedReminders(keys);
    QVERIFY(!path.isEmpty());
    WhenModalShown<CMissedRemindersDlg>(
        [&service](CMissedRemindersDlg& alert)
        {
            // Rejects the dialog at scope exit, even when a check above fails.
            const auto closeAnyway = qScopeGuard([&alert] { alert.reject(); });
            QTRY_COMPARE_WITH_TIMEOUT(service.m_notified.size(), 1, 2000);
            // One notification stands for the whole list, and its snooze action applies to every
            // missed reminder in it.
            service.InvokeAction(1, QStringLiteral("snooze"));
            QTRY_VERIFY_WITH_TIMEOUT(!alert.isVisible(), 2000);
        });
    QVERIFY(m_pAccount->OpenAccount(path));

    QCOMPARE(service.m_notified[0].m_strSummary, QStringLiteral("Vemo - Missed Reminders"));
    for (const quint32 key : std::as_const(keys))
    {
        CReminderSpec firedSpec;
        qint64 until = 0;
        QVERIFY(m_pAccount->GetReminderScheduler().GetSnooze(Todo, key, firedSpec, until));
        // Each of the three is snoozed until DueAt + 86400 + 600.
        QCOMPARE(until, m_clock.Now() + 600);
    }
    QTRY_COMPARE_WITH_TIMEOUT(service.m_closed, QList<uint>{1}, 2000);
}

// QTEST_MAIN builds a QApplication here, which the tests need for their dialogs.
QTEST_MAIN(TestReminderAlert)
#include "tst_reminderalert.moc"
