/*
 * Tests CReminderOptionsDlg by building it from a CReminderSpec, checking how the lead time, flags
 * and repeat kind show in its widgets, driving the minutes field and check boxes with simulated
 * keys and clicks, and reading the outcome back with CopyTo after OK. init empties the mail
 * recipient in the settings, points VEMO_SENDMAIL at /bin/true and routes every message box text
 * into m_messages, so each test starts from the same mail setup and can count warnings. cleanup
 * drops that handler again. Widgets are reached by object name through Find.
 */
#include "FindWidget.h"
#include "TestHome.h"
#include "base/Settings.h"
#include "reminders/ReminderOptionsDlg.h"
#include "shell/VemoMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace
{
void Click(QAbstractButton& button)
{
    // Clicks at a fixed point near the top-left corner rather than at the centre QTest uses when
    // no point is given.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, 4));
}

// Only the lead time and repeat kind are set; every other field keeps the value CReminderSpec's
// default construction gives it.
CReminderSpec Spec(qint32 leadSeconds, qint32 repeat)
{
    CReminderSpec spec;
    spec.m_nLeadSeconds = leadSeconds;
    spec.m_nRepeat = repeat;
    return spec;
}

// Ordered by the period index of the showsTheReminder rows: 0 day, 1 week, 2 month, 3 year; a
// period of -1 in a row means no button is checked.
const char* const PeriodNames[] = {"dayRadio", "weekRadio", "monthRadio", "yearRadio"};
} // namespace

class TestReminderOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheReminder_data();
    void showsTheReminder();
    void minutesAreReadAsTyped_data();
    void minutesAreReadAsTyped();
    void letterAtTheEndTurnsMinutesToZero();
    void repeatWithoutPeriodStoresDay();
    void uncheckedRepeatStoresNone();
    void mailThatCannotBeSentWarnsAndKeepsIt_data();
    void mailThatCannotBeSentWarnsAndKeepsIt();

private:
    // Supplies the path used as the mail program in the rows that expect the no-program warning.
    CTestHome m_home;
    // Text of each message box raised during one test, in the order raised, filled by the handler
    // set in init.
    QStringList m_messages;
};

void TestReminderOptions::init()
{
    m_messages.clear();
    GetSettings().SetMailTo(QString());
    // Rows that give no path of their own then find a mail program.
    qputenv("VEMO_SENDMAIL", "/bin/true");
    SetVemoMessageHandler(
        [this](const QString& text, IUserPrompts::Icon)
        {
            m_messages.append(text);
            // Answers each prompt with Ok so the test never waits on a person.
            return IUserPrompts::Ok;
        });
}

void TestReminderOptions::cleanup()
{
    // Clears the handler from init, since it captures this test object.
    SetVemoMessageHandler(nullptr);
}

void TestReminderOptions::showsTheReminder_data()
{
    QTest::addColumn<qint32>("leadSeconds");
    QTest::addColumn<qint32>("repeat");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<int>("period");
    // Minutes are the seconds divided by 60, cut toward zero: 5400 gives 90, 59 gives 0, -600
    // gives -10. Repeat kinds 1 to 4 select buttons 0 to 3, 0 selects none, and the unknown kind 9
    // falls back to Day.
    QTest::newRow("90 minutes, no repeat") << 5400 << 0 << "90" << -1;
    QTest::newRow("under a minute") << 59 << 1 << "0" << 0;
    QTest::newRow("after the Do By time") << -600 << 2 << "-10" << 1;
    QTest::newRow("monthly") << 0 << 3 << "0" << 2;
    QTest::newRow("yearly") << 60 << 4 << "1" << 3;
    QTest::newRow("unknown repeat kind shows day") << 60 << 9 << "1" << 0;
}

void TestReminderOptions::showsTheReminder()
{
    QFETCH(qint32, leadSeconds);
    QFETCH(qint32, repeat);
    QFETCH(QString, minutes);
    QFETCH(int, period);
    CReminderSpec spec = Spec(leadSeconds, repeat);
    // A mixed pattern, so each check box is matched against its own field.
    spec.m_bSound = 1;
    spec.m_bMessageBox = 0;
    spec.m_bMail = 1;
    CReminderOptionsDlg dialog(spec);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Reminder Options"));
    QCOMPARE(Find<QLineEdit>(dialog, "minutesEdit").text(), minutes);
    QVERIFY(Find<QCheckBox>(dialog, "soundCheck").isChecked());
    QVERIFY(!Find<QCheckBox>(dialog, "messageBoxCheck").isChecked());
    QVERIFY(Find<QCheckBox>(dialog, "mailCheck").isChecked());
    QCOMPARE(Find<QCheckBox>(dialog, "repeatCheck").isChecked(), repeat != 0);
    for (int i = 0; i < 4; ++i)
    {
        auto& button = Find<QRadioButton>(dialog, PeriodNames[i]);
        QCOMPARE(button.isChecked(), i == period);
        // Period buttons are enabled exactly when the spec repeats, even for the unknown kind.
        QCOMPARE(button.isEnabled(), repeat != 0);
    }
}

void TestReminderOptions::minutesAreReadAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint32>("leadSeconds");
    // Leading blanks and a plus sign are accepted, and digits are read up to the first other
    // character: "12 or so." gives 12 minutes, 720 seconds. "x5" and empty give 0, and the too-big
    // row expects 35791394 × 60 = 2147483640, the largest whole number of minutes that fits in
    // qint32 seconds.
    QTest::newRow("minutes") << "90" << 5400;
    QTest::newRow("negative starts after the Do By time") << "-10" << -600;
    QTest::newRow("blanks and a sign") << "  +7" << 420;
    QTest::newRow("number then a word") << "12 or so." << 720;
    QTest::newRow("letter first, digit last") << "x5" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("too many to fit") << "99999999999999" << 2147483640;
}

void TestReminderOptions::minutesAreReadAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(qint32, leadSeconds);
    // Starts at 5 minutes so the paste has old text to replace.
    CReminderOptionsDlg dialog(Spec(300, 0));
    dialog.show();
    // Pasted over the old text: one edit, judged by its last character alone.
    auto& edit = Find<QLineEdit>(dialog, "minutesEdit");
    QApplication::clipboard()->setText(typed);
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    // The empty row selects all and presses Delete to reach an empty field instead of pasting.
    QTest::keyClick(&edit, typed.isEmpty() ? Qt::Key_Delete : Qt::Key_V,
                    typed.isEmpty() ? Qt::NoModifier : Qt::ControlModifier);
    // The field keeps the pasted text, so the expected seconds come from how OK reads it.
    QCOMPARE(edit.text(), typed);
    Click(Find<QPushButton>(dialog, "okButton"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Both fields start nonzero, so a pass shows CopyTo wrote each of them.
    CReminderSpec result = Spec(1, 1);
    dialog.CopyTo(result);
    QCOMPARE(result.m_nLeadSeconds, leadSeconds);
    QCOMPARE(result.m_nRepeat, 0);
}

void TestReminderOptions::letterAtTheEndTurnsMinutesToZero()
{
    CReminderOptionsDlg dialog(Spec(600, 0));
    dialog.show();
    auto& edit = Find<QLineEdit>(dialog, "minutesEdit");
    // After "10", a trailing letter turns the whole field to "0", and the next digit is appended
    // to that, giving "05" rather than "5".
    QTest::keyClicks(&edit, QStringLiteral("m"));
    QCOMPARE(edit.text(), QStringLiteral("0"));
    QTest::keyClicks(&edit, QStringLiteral("5"));
    QCOMPARE(edit.text(), QStringLiteral("05"));
}

// Reopened, the stored day shows as the Day button.
void TestReminderOptions::repeatWithoutPeriodStoresDay()
{
    // No repeat at the start, so checking the box enables the periods without selecting any; OK
    // still stores RepeatDay.
    CReminderOptionsDlg dialog(Spec(0, 0));
    dialog.show();
    Click(Find<QCheckBox>(dialog, "repeatCheck"));
    QVERIFY(Find<QRadioButton>(dialog, "weekRadio").isEnabled());
    Click(Find<QPushButton>(dialog, "okButton"));
    CReminderSpec result;
    dialog.CopyTo(result);
    QCOMPARE(result.m_nRepeat, qint32(CReminderSpec::RepeatDay));

    CReminderOptionsDlg reopened(result);
    QVERIFY(Find<QRadioButton>(reopened, "dayRadio").isChecked());
}

void TestReminderOptions::uncheckedRepeatStoresNone()
{
    // Starts monthly; unchecking the repeat box disables the period buttons, and CopyTo must write
    // RepeatNone over a result that was monthly.
    CReminderOptionsDlg dialog(Spec(0, CReminderSpec::RepeatMonth));
    dialog.show();
    Click(Find<QCheckBox>(dialog, "repeatCheck"));
    QVERIFY(!Find<QRadioButton>(dialog, "monthRadio").isEnabled());
    Click(Find<QPushButton>(dialog, "okButton"));
    CReminderSpec result = Spec(0, CReminderSpec::RepeatMonth);
    dialog.CopyTo(result);
    QCOMPARE(result.m_nRepeat, qint32(CReminderSpec::RepeatNone));

    CReminderOptionsDlg reopened(result);
    for (const char* name : PeriodNames)
    {
        QVERIFY(!Find<QRadioButton>(reopened, name).isChecked());
        QVERIFY(!Find<QRadioButton>(reopened, name).isEnabled());
    }
}

void TestReminderOptions::mailThatCannotBeSentWarnsAndKeepsIt_data()
{
    QTest::addColumn<QString>("mailTo");
    QTest::addColumn<QString>("sendmail");
    // The start of each warning, in order.
    QTest::addColumn<QStringList>("warnings");
    // Rows using this path expect no warning about a missing mail program.
    const QString sendmail = QStringLiteral("/bin/true");
    const QString noRecipient =
        QStringLiteral("You have requested that E-Mail be sent to remind "
                       "you, but you haven't specified an E-Mail recipient.");
    const QString noProgram =
        QStringLiteral("You have requested that E-Mail be sent to remind you, but there is no "
                       "mail program on this computer");
    QTest::newRow("no recipient") << "" << sendmail << QStringList{noRecipient};
    QTest::newRow("recipient") << "me@example.org" << sendmail << QStringList();
    // With both missing, the mail program warning comes before the recipient warning.
    QTest::newRow("no mail program")
        << "me@example.org" << m_home.Path(QStringLiteral("gone")) << QStringList{noProgram};
    QTest::newRow("neither") << "" << m_home.Path(QStringLiteral("gone"))
                             << QStringList{noProgram, noRecipient};
}

void TestReminderOptions::mailThatCannotBeSentWarnsAndKeepsIt()
{
    QFETCH(QString, mailTo);
    QFETCH(QString, sendmail);
    QFETCH(QStringList, warnings);
    GetSettings().SetMailTo(mailTo);
    // QFile::encodeName turns the path into the local 8-bit form an environment variable holds.
    qputenv("VEMO_SENDMAIL", QFile::encodeName(sendmail));
    CReminderOptionsDlg dialog(Spec(0, 0));
    dialog.show();
    // One click has to leave mail checked, since every row expects m_bMail to be 1.
    Click(Find<QCheckBox>(dialog, "mailCheck"));
    Click(Find<QPushButton>(dialog, "okButton"));
    // Warnings do not stop OK from accepting, and mail stays selected.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    CReminderSpec result;
    dialog.CopyTo(result);
    QCOMPARE(result.m_bMail, 1);
    QCOMPARE(m_messages.size(), warnings.size());
    // Only the start of each warning is compared; on failure the full message is printed.
    for (qsizetype i = 0; i < warnings.size(); ++i)
        QVERIFY2(m_messages[i].startsWith(warnings[i]), qPrintable(m_messages[i]));
}

QTEST_MAIN(TestReminderOptions)
#include "tst_reminderoptions.moc"
