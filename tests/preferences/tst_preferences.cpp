/*
 * Drives the preferences sheet through real mouse and key events and checks what it stores:
 * general, mail, reminder and sticky settings, the autostart entry, and the per-account sync setup
 * with its password. OpenSheet builds each sheet with a fake sticky host, a callback that collects
 * auto-save periods, and the account chosen through UseAccount. init resets the shared settings,
 * and cleanup destroys the sheet and drops the message handler. Modal dialogs are driven by
 * callbacks registered before the click that opens them. Connection tests use a local Radicale
 * server, a TLS variant of it, a silent listener or a free port.
 */
#include "FindWidget.h"
#include "RadicaleServer.h"
#include "RecordMessages.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "base/Settings.h"
#include "model/AccountFakes.h"
#include "preferences/PreferencesSheet.h"
#include "preferences/RemindersPage.h"
#include "shell/AutostartEntry.h"
#include "shell/VemoMessageBox.h"
#include "stickies/StickyEdit.h"
#include "stickies/StickyLookDlg.h"
#include "sync/CalDavClient.h"
#include "sync/SyncPassword.h"
#include "sync/SyncState.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace
{
// The stored form of the colour the look dialog writes when Qt::red is picked, as the sticky look
// test reads it back.
constexpr quint32 Red = 0x000000FF;
// Starting value for the read-back colours, so that a GetStickyColors that left them untouched
// could not pass as red.
constexpr quint32 Unset = 0xFFFFFFFF;

// Upper bound, in milliseconds, for each wait on the network or on a local server.
constexpr int NetworkWaitMs = 30000;

// Makes task lists on the server as another machine would.
bool MakeTaskLists(const CRadicaleServer& server, const QStringList& names)
{
    // Uses its own network manager and client, apart from the sheet's. Each list is made one at a
    // time at the user's home plus its lowercased name. The spy exists before the request, so a
    // quickly emitted CalendarMade is not missed, and any wait past NetworkWaitMs returns false.
    QNetworkAccessManager network;
    CCalDavClient client(&network, server.User(), server.Password());
    const QUrl home = server.BaseUrl().resolved(QUrl(server.User() + QLatin1Char('/')));
    for (const QString& name : names)
    {
        QSignalSpy made(&client, &CCalDavClient::CalendarMade);
        client.MakeCalendar(home.resolved(QUrl(name.toLower() + QLatin1Char('/'))), name);
        if (!made.wait(NetworkWaitMs))
            return false;
    }
    return true;
}

// A port that nothing listens on: taken from the system, then given back.
QUrl NothingListening()
{
    QTcpServer probe;
    // Listening without a port lets the system choose a free one; the URL is built from it before
    // probe closes at return.
    probe.listen(QHostAddress::LocalHost);
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()));
}

// A check box takes clicks on its box and text only, not on the rest of its row.
void ClickCheck(QCheckBox& check)
{
    // x = 6 lands on the indicator at the box's left edge, and y is the widget's vertical middle.
    QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(6, check.height() / 2));
}
} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void generalPageShowsAndStoresTheInterval_data();
    void generalPageShowsAndStoresTheInterval();
    void letterInTheIntervalMakesItZero();
    void intervalTextIsReadAsMinutes_data();
    void intervalTextIsReadAsMinutes();
    void onlyVisitedPagesAreStored();
    void uncheckedMailAddressIsStoredEmpty();
    void stickyLookIsStoredEvenWhenTheSheetIsCancelled();
    void stickyLookSampleShowsTheStoredColors();
    void stickySettingsReachTheOpenNotes_data();
    void stickySettingsReachTheOpenNotes();
    void startAtLoginWritesAndRemovesTheEntry();
    void autostartEntryTriesTheProgram_data();
    void autostartEntryTriesTheProgram();
    void listOptionsAreShownAndStored();
    void browsedSoundIsStoredOnlyWhenChecked_data();
    void browsedSoundIsStoredOnlyWhenChecked();
    void syncPageStoresAndShowsTheSetUp();
    void syncPageWithoutAccountSaysWhy();
    void plainHttpToAnotherMachineIsStoredOnlyWhenAgreed();
    void syncedAccountKeepsItsServerAccount_data();
    void syncedAccountKeepsItsServerAccount();
    void testConnectionSaysWhatItFound_data();
    void testConnectionSaysWhatItFound();
    void closingWhileTestingStopsTheTest();
    void syncPageShowsTheCommandLinesSetUp();
    void syncPageTellsOnceThatNoKeyringKeepsThePassword();

private:
    void OpenSheet();
    void UseAccount(const QString& name);
    void FillSyncPage(const QString& server, const QString& user, const QString& password);
    void ShowTab(const QString& caption);
    void Press(QDialogButtonBox::StandardButton which);
    // Looks a child of the open sheet up by its object name.
    template <typename W>
    W& Control(const char* name)
    {
        return Find<W>(*m_sheet, name);
    }

    CTestHome m_home;
    CFakeStickyHost m_stickies;
    QString m_strAccount;
    CSyncPassword m_passwords;
    // Each period the sheet reports. Ok adds one entry even when the interval is unchanged or off,
    // while a cancelled sheet adds none.
    QList<quint32> m_periods;
    std::unique_ptr<CPreferencesSheet> m_sheet;
};

void TestPreferences::initTestCase()
{
    // Without a session bus no keyring answers, so no test here reaches the user's keyring.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
}

void TestPreferences::init()
{
    // Passwords stay in this run's memory: a test never writes to the user's keyring.
    qputenv("VEMO_SYNC_PASSWORD", "");
    // Settings and the fake host outlive each test. The tests rely on starting from these values:
    // columnsCheck, hoverCheck and borderCheck start checked or unchecked accordingly, and the
    // frame redraw count starts at zero.
    m_stickies = CFakeStickyHost();
    m_periods.clear();
    CSettings& settings = GetSettings();
    settings.SetAutoSaveInterval(0);
    settings.SetMailTo(QString());
    settings.SetReminderSound(QString());
    settings.SetStickyOnTop(false);
    settings.SetHoverSticky(true);
    settings.SetBorderlessSticky(true);
    settings.SetTreeColumns(true);
    settings.SetCompletedLast(false);
}

void TestPreferences::cleanup()
{
    // Handlers set by tests capture their locals by reference, so the handler is dropped once the
    // test ends. An empty account makes the next sheet open without one unless UseAccount is
    // called.
    m_sheet.reset();
    SetVemoMessageHandler(nullptr);
    m_strAccount.clear();
}

void TestPreferences::OpenSheet()
{
    // Replacing m_sheet destroys any sheet already open, which lets a test open a second sheet to
    // see what the first one stored. UseAccount must run before this call, because the account
    // path is passed in here.
    m_sheet = std::make_unique<CPreferencesSheet>(
        &m_stickies, [this](quint32 milliseconds) { m_periods.append(milliseconds); }, m_strAccount,
        &m_passwords);
    m_sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
}

void TestPreferences::ShowTab(const QString& caption)
{
    // Clicks the tab whose caption matches, then checks that it became current; a caption with no
    // tab fails the compare.
    QTabBar* tabs = m_sheet->findChild<QTabBar*>();
    for (int i = 0; i < tabs->count(); ++i)
    {
        if (tabs->tabText(i) == caption)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    }
    QCOMPARE(tabs->tabText(tabs->currentIndex()), caption);
}

void TestPreferences::Press(QDialogButtonBox::StandardButton which)
{
    // Takes the first button box in the sheet, and fails before any click when it lacks the
    // button.
    QPushButton* button = m_sheet->findChild<QDialogButtonBox*>()->button(which);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestPreferences::listOptionsAreShownAndStored()
{
    OpenSheet();
    // init stored tree columns on and completed-last off, so the boxes start that way and one
    // click each flips both.
    QVERIFY(Control<QCheckBox>("columnsCheck").isChecked());
    QVERIFY(!Control<QCheckBox>("completedLastCheck").isChecked());
    ClickCheck(Control<QCheckBox>("columnsCheck"));
    ClickCheck(Control<QCheckBox>("completedLastCheck"));
    Press(QDialogButtonBox::Ok);
    QVERIFY(!GetSettings().GetTreeColumns());
    QVERIFY(GetSettings().GetCompletedLast());
}

void TestPreferences::generalPageShowsAndStoresTheInterval_data()
{
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<quint32>("storedAfterOk");

    QTest::newRow("two minutes") << quint32(120000) << true << "2" << quint32(120000);
    // 90000 ms is a minute and a half. The box shows whole minutes, here 1, and Ok stores what the
    // box shows: 60000.
    QTest::newRow("rounded down") << quint32(90000) << true << "1" << quint32(60000);
    // When auto-save is off, the box is empty and disabled, yet a period of 0 is still reported on
    // Ok.
    QTest::newRow("off") << quint32(0) << false << "" << quint32(0);
}

void TestPreferences::generalPageShowsAndStoresTheInterval()
{
    QFETCH(quint32, stored);
    QFETCH(bool, checked);
    QFETCH(QString, shown);
    QFETCH(quint32, storedAfterOk);
    GetSettings().SetAutoSaveInterval(stored);
    OpenSheet();
    QCOMPARE(Control<QCheckBox>("autoSaveCheck").isChecked(), checked);
    QCOMPARE(Control<QLineEdit>("intervalEdit").text(), shown);
    QCOMPARE(Control<QLineEdit>("intervalEdit").isEnabled(), checked);
    // The sticky settings show whatever auto-save does.
    QVERIFY(Control<QCheckBox>("hoverCheck").isChecked());
    QVERIFY(!Control<QCheckBox>("borderCheck").isChecked());
    Press(QDialogButtonBox::Ok);
    QCOMPARE(GetSettings().GetAutoSaveInterval(), storedAfterOk);
    QCOMPARE(m_periods, QList<quint32>{storedAfterOk});
}

void TestPreferences::letterInTheIntervalMakesItZero()
{
    GetSettings().SetAutoSaveInterval(120000);
    OpenSheet();
    auto& edit = Control<QLineEdit>("intervalEdit");
    edit.clear();
    // A digit is kept and enables Apply. A letter typed after it replaces the whole text with 0,
    // rather than being appended or dropped.
    QTest::keyClick(&edit, Qt::Key_5);
    QCOMPARE(edit.text(), QStringLiteral("5"));
    QVERIFY(Control<QPushButton>("applyButton").isEnabled());
    QTest::keyClick(&edit, Qt::Key_M);
    QCOMPARE(edit.text(), QStringLiteral("0"));
}

void TestPreferences::intervalTextIsReadAsMinutes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("interval");

    // The result is minutes × 60000: 15 gives 900000, +3 with leading blanks gives 180000, and 2.9
    // reads only the 2. Negative or empty text gives 0.
    QTest::newRow("plain") << "15" << quint32(900000);
    QTest::newRow("blanks and sign") << " +3" << quint32(180000);
    QTest::newRow("fraction counts to its point") << "2.9" << quint32(120000);
    QTest::newRow("negative") << "-4" << quint32(0);
    QTest::newRow("empty") << "" << quint32(0);
    // The timer counts milliseconds in 31 bits; a longer period would stop it.
    QTest::newRow("too long") << "99999999" << quint32(35791 * 60000);
}

void TestPreferences::intervalTextIsReadAsMinutes()
{
    QFETCH(QString, text);
    QFETCH(quint32, interval);
    QCOMPARE(CGeneralPage::IntervalFromText(text), interval);
}

// Unchecked, the box still holds its number, yet auto-save is off.
void TestPreferences::onlyVisitedPagesAreStored()
{
    // Mail and Reminders are never shown, so the address and sound set here must come through Ok
    // untouched.
    GetSettings().SetAutoSaveInterval(120000);
    GetSettings().SetMailTo(QStringLiteral("me@example.org"));
    GetSettings().SetReminderSound(QStringLiteral("/sounds/bell.wav"));
    OpenSheet();
    ClickCheck(Control<QCheckBox>("autoSaveCheck"));
    QVERIFY(!Control<QLineEdit>("intervalEdit").isEnabled());
    QCOMPARE(Control<QLineEdit>("intervalEdit").text(), QStringLiteral("2"));
    Press(QDialogButtonBox::Ok);
    QCOMPARE(GetSettings().GetAutoSaveInterval(), quint32(0));
    QCOMPARE(GetSettings().GetMailTo(), QStringLiteral("me@example.org"));
    QCOMPARE(GetSettings().GetReminderSound(), QStringLiteral("/sounds/bell.wav"));
}

void TestPreferences::uncheckedMailAddressIsStoredEmpty()
{
    // A stored address makes the Mail page start with its box checked and the address editable;
    // unchecking disables the edit, and Ok stores an empty address.
    GetSettings().SetMailTo(QStringLiteral("me@example.org"));
    OpenSheet();
    ShowTab(QStringLiteral("Mail"));
    QVERIFY(Control<QCheckBox>("sendToCheck").isChecked());
    QVERIFY(Control<QLineEdit>("toEdit").isEnabled());
    ClickCheck(Control<QCheckBox>("sendToCheck"));
    QVERIFY(!Control<QLineEdit>("toEdit").isEnabled());
    Press(QDialogButtonBox::Ok);
    QCOMPARE(GetSettings().GetMailTo(), QString());
}

void TestPreferences::stickyLookIsStoredEvenWhenTheSheetIsCancelled()
{
    OpenSheet();
    // The look dialog is modal, so this handler is registered before the click that opens it and
    // runs while the dialog is shown. m_pickColor is replaced so that no colour dialog opens, and
    // Return accepts. Cancelling the sheet afterwards keeps the colour, and no period is reported.
    WhenModalShown<CStickyLookDlg>(
        [](CStickyLookDlg& look)
        {
            look.m_pickColor = [](const QColor&, QWidget*)
            {
                return QColor(Qt::red);
            };
            QTest::mouseClick(&Find<QPushButton>(look, "backColorButton"), Qt::LeftButton);
            QTest::keyClick(&look, Qt::Key_Return);
        });
    QTest::mouseClick(&Control<QPushButton>("stickyLookButton"), Qt::LeftButton);
    Press(QDialogButtonBox::Cancel);
    quint32 back = Unset;
    quint32 text = Unset;
    QVERIFY(GetSettings().GetStickyColors(back, text));
    QCOMPARE(back, Red);
    QCOMPARE(m_periods, QList<quint32>());
}

// The sample is drawn as the user sees it, inside the sheet that opened it.
void TestPreferences::stickyLookSampleShowsTheStoredColors()
{
    // The sample draws blue text on red. A pixel 3 in from the bottom-right corner is taken as
    // background. Pixels whose blue exceeds twice their red count as text, and more than 10 of
    // them are required.
    constexpr quint32 Blue = 0x00FF0000;
    GetSettings().SetStickyColors(Red, Blue);
    OpenSheet();
    QImage shown;
    WhenModalShown<CStickyLookDlg>(
        [&shown](CStickyLookDlg& look)
        {
            // The viewport is grabbed while the dialog is still shown, then reject closes it so
            // that the click below returns.
            shown = Find<CStickyEdit>(look, "sampleEdit").viewport()->grab().toImage();
            look.reject();
        });
    QTest::mouseClick(&Control<QPushButton>("stickyLookButton"), Qt::LeftButton);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.pixelColor(shown.width() - 3, shown.height() - 3), QColor(Qt::red));
    // The text is smoothed into the background at its edges; its core is blue.
    int textPixels = 0;
    for (int y = 0; y < shown.height(); ++y)
    {
        for (int x = 0; x < shown.width(); ++x)
            textPixels += shown.pixelColor(x, y).blue() > 2 * shown.pixelColor(x, y).red();
    }
    QVERIFY(textPixels > 10);
}

void TestPreferences::stickySettingsReachTheOpenNotes_data()
{
    QTest::addColumn<bool>("toggleOnTop");
    QTest::newRow("on top changed") << true;
    QTest::newRow("on top unchanged") << false;
}

// The notes' frames are painted again either way, for a changed border.
void TestPreferences::stickySettingsReachTheOpenNotes()
{
    QFETCH(bool, toggleOnTop);
    // Matches the on-top value init stored, so the host starts out agreeing with the settings.
    m_stickies.m_bOnTop = false;
    OpenSheet();
    ClickCheck(Control<QCheckBox>("borderCheck"));
    if (toggleOnTop)
        ClickCheck(Control<QCheckBox>("onTopCheck"));
    // Apply stores the settings, keeps the sheet open and leaves Apply disabled again. The host's
    // on-top follows only when the setting changed, while the frames are redrawn exactly once in
    // both rows.
    Press(QDialogButtonBox::Apply);
    QVERIFY(m_sheet->isVisible());
    QVERIFY(!Control<QPushButton>("applyButton").isEnabled());
    QCOMPARE(m_stickies.m_bOnTop, toggleOnTop);
    QCOMPARE(GetSettings().GetStickyOnTop(), toggleOnTop);
    QVERIFY(!GetSettings().GetBorderlessSticky());
    QCOMPARE(m_stickies.m_nFrameRedraws, 1);
}

void TestPreferences::startAtLoginWritesAndRemovesTheEntry()
{
    // The entry goes under the test home's config directory, not the user's own.
    QVERIFY(CAutostartEntry::Path().startsWith(m_home.Path(QStringLiteral("config"))));
    OpenSheet();
    QVERIFY(!Control<QCheckBox>("autostartCheck").isChecked());
    ClickCheck(Control<QCheckBox>("autostartCheck"));
    Press(QDialogButtonBox::Ok);
    QFile entry(CAutostartEntry::Path());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    // The Exec line runs this test program, with its path in quotes.
    QVERIFY(text.contains("\nExec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\"\n"));

    // A second sheet shows the existing entry as checked; unchecking it and pressing Ok deletes
    // the file.
    OpenSheet();
    QVERIFY(Control<QCheckBox>("autostartCheck").isChecked());
    ClickCheck(Control<QCheckBox>("autostartCheck"));
    Press(QDialogButtonBox::Ok);
    QVERIFY(!QFileInfo::exists(CAutostartEntry::Path()));
}

void TestPreferences::autostartEntryTriesTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("tried");
    QTest::addColumn<QByteArray>("executed");
    QTest::newRow("plain") << QStringLiteral("/usr/bin/vemo") << QByteArray("/usr/bin/vemo")
                           << QByteArray("\"/usr/bin/vemo\"");
    // The quoted argument escapes the backslash, and the value escapes both again.
    QTest::newRow("blank and backslash")
        << QStringLiteral("/opt/my apps/ve\\mo") << QByteArray("/opt/my apps/ve\\\\mo")
        << QByteArray("\"/opt/my apps/ve\\\\\\\\mo\"");
}

// Once the program is removed, the session finds nothing to try and starts nothing.
void TestPreferences::autostartEntryTriesTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, tried);
    QFETCH(QByteArray, executed);
    // The entry is written for the given path, not for this binary, and the scope guard removes it
    // again even when a check below returns early.
    QVERIFY(CAutostartEntry::SetEnabled(true, program));
    const auto removeEntry = qScopeGuard([&] { CAutostartEntry::SetEnabled(false, program); });
    const QByteArray text = ReadFile(CAutostartEntry::Path());
    QVERIFY(text.contains("\nTryExec=" + tried + "\n"));
    QVERIFY(text.contains("\nExec=" + executed + "\n"));
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    // desktop-file-validate must run, print nothing on either channel and exit with 0.
    validate.start(QStringLiteral("desktop-file-validate"), {CAutostartEntry::Path()});
    QVERIFY(validate.waitForFinished());
    QCOMPARE(validate.readAll(), QByteArray());
    QCOMPARE(validate.exitCode(), 0);
}

void TestPreferences::browsedSoundIsStoredOnlyWhenChecked_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("stored");
    QTest::newRow("checked") << true << "/sounds/gong.wav";
    QTest::newRow("unchecked") << false << "";
}

void TestPreferences::browsedSoundIsStoredOnlyWhenChecked()
{
    QFETCH(bool, check);
    QFETCH(QString, stored);
    OpenSheet();
    ShowTab(QStringLiteral("Reminders"));
    auto* page = m_sheet->findChild<CRemindersPage*>();
    // The file picker is replaced, so Browse fills the edit without opening a dialog.
    page->m_pickFile = [](QWidget*)
    {
        return QStringLiteral("/sounds/gong.wav");
    };
    // Browse stays disabled until Play sound is checked. Unchecking after browsing makes Ok store
    // an empty sound even though the edit still holds the path.
    QVERIFY(!Control<QPushButton>("browseButton").isEnabled());
    ClickCheck(Control<QCheckBox>("playSoundCheck"));
    QTest::mouseClick(&Control<QPushButton>("browseButton"), Qt::LeftButton);
    QCOMPARE(Control<QLineEdit>("soundEdit").text(), QStringLiteral("/sounds/gong.wav"));
    if (!check)
        ClickCheck(Control<QCheckBox>("playSoundCheck"));
    Press(QDialogButtonBox::Ok);
    QCOMPARE(GetSettings().GetReminderSound(), stored);
}

void TestPreferences::UseAccount(const QString& name)
{
    // Makes a directory under the test home and uses it as the account that the next OpenSheet
    // hands to the sheet.
    m_strAccount = m_home.Path(name);
    QVERIFY(QDir().mkpath(m_strAccount));
}

void TestPreferences::FillSyncPage(const QString& server, const QString& user,
                                   const QString& password)
{
    // Checks Sync when it is not already checked, then replaces each field by selecting all and
    // typing, so the edits receive the same key input a user would give.
    ShowTab(QStringLiteral("Sync"));
    auto& enabled = Control<QCheckBox>("syncCheck");
    if (!enabled.isChecked())
        ClickCheck(enabled);
    for (const auto& [name, text] : {std::pair{"serverEdit", server}, std::pair{"userEdit", user},
                                     std::pair{"passwordEdit", password}})
    {
        auto& edit = Control<QLineEdit>(name);
        edit.selectAll();
        QTest::keyClicks(&edit, text);
    }
}

void TestPreferences::syncPageStoresAndShowsTheSetUp()
{
    UseAccount(QStringLiteral("Work"));
    OpenSheet();
    FillSyncPage(QStringLiteral("https://dav.example.com/"), QStringLiteral("jane"),
                 QStringLiteral("s3cret"));
    auto& minutes = Control<QSpinBox>("minutesSpin");
    // A new account starts at 15 minutes. Typing 0 over that value stores 0, which the reopened
    // sheet shows rather than the default.
    QCOMPARE(minutes.value(), 15);
    minutes.selectAll();
    QTest::keyClicks(&minutes, QStringLiteral("0"));
    Press(QDialogButtonBox::Ok);
    QVERIFY(!m_sheet->isVisible());

    QVERIFY(GetSettings().GetSyncEnabled(m_strAccount, false));
    QCOMPARE(GetSettings().GetSyncMinutes(m_strAccount), 0u);
    // Where vemo-cli sync finds the server too.
    CSyncState state;
    QString server;
    QString user;
    QVERIFY(state.Open(m_strAccount) && state.GetServer(server, user));
    QCOMPARE(server, QStringLiteral("https://dav.example.com/"));
    QCOMPARE(user, QStringLiteral("jane"));

    // The reopened sheet shows the stored setup. The password arrives from the password store
    // after the other fields, so it is awaited for up to 5 seconds.
    OpenSheet();
    ShowTab(QStringLiteral("Sync"));
    QVERIFY(Control<QCheckBox>("syncCheck").isChecked());
    QCOMPARE(Control<QLineEdit>("serverEdit").text(), server);
    QCOMPARE(Control<QLineEdit>("userEdit").text(), user);
    QCOMPARE(Control<QSpinBox>("minutesSpin").value(), 0);
    auto& password = Control<QLineEdit>("passwordEdit");
    QCOMPARE(password.echoMode(), QLineEdit::Password);
    QTRY_COMPARE_WITH_TIMEOUT(password.text(), QStringLiteral("s3cret"), 5000);
}

void TestPreferences::syncPageWithoutAccountSaysWhy()
{
    // m_strAccount is empty here, so the Sync page is disabled and its label explains why; Ok
    // still closes the sheet.
    OpenSheet();
    ShowTab(QStringLiteral("Sync"));
    QVERIFY(!Control<QCheckBox>("syncCheck").isEnabled());
    QVERIFY(!Control<QLineEdit>("serverEdit").isEnabled());
    QVERIFY(!Control<QPushButton>("testButton").isEnabled());
    QCOMPARE(Control<QLabel>("testResultLabel").text(),
             QStringLiteral("Open an account to keep it in sync with a server."));
    Press(QDialogButtonBox::Ok);
    QVERIFY(!m_sheet->isVisible());
}

void TestPreferences::plainHttpToAnotherMachineIsStoredOnlyWhenAgreed()
{
    UseAccount(QStringLiteral("Home"));
    QStringList questions;
    IUserPrompts::Answer answer = IUserPrompts::No;
    // Every text shown is recorded. Questions are answered with the current value of answer, and
    // every other message with Ok.
    SetVemoMessageHandler(
        [&](const QString& text, IUserPrompts::Icon icon)
        {
            questions << text;
            return icon == IUserPrompts::Question ? answer : IUserPrompts::Ok;
        });
    OpenSheet();
    // A plain-http address is questioned on Ok. No keeps the sheet open with sync not enabled,
    // while Yes closes it and stores the setup.
    FillSyncPage(QStringLiteral("http://dav.example.com/"), QStringLiteral("jane"), QString());
    Press(QDialogButtonBox::Ok);
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions.first().contains(QStringLiteral("http://dav.example.com/")));
    QVERIFY(m_sheet->isVisible());
    QVERIFY(!GetSettings().GetSyncEnabled(m_strAccount, false));

    answer = IUserPrompts::Yes;
    Press(QDialogButtonBox::Ok);
    QCOMPARE(questions.size(), 2);
    QVERIFY(!m_sheet->isVisible());
    QVERIFY(GetSettings().GetSyncEnabled(m_strAccount, false));

    // Agreed once, the address is not questioned again.
    OpenSheet();
    ShowTab(QStringLiteral("Sync"));
    Press(QDialogButtonBox::Ok);
    QCOMPARE(questions.size(), 2);
    QVERIFY(!m_sheet->isVisible());
}

void TestPreferences::syncedAccountKeepsItsServerAccount_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("taken");
    // Upper-case scheme, an explicit port 443 and a missing slash still count as the stored
    // server. A different user or server is refused with one message, and the sheet stays open.
    QTest::newRow("same, written otherwise") << "HTTPS://dav.example.com:443"
                                             << "jane" << true;
    QTest::newRow("another user") << "https://dav.example.com/"
                                  << "joe" << false;
    QTest::newRow("another server") << "https://cal.example.org/"
                                    << "jane" << false;
}

void TestPreferences::syncedAccountKeepsItsServerAccount()
{
    QFETCH(QString, server);
    QFETCH(QString, user);
    QFETCH(bool, taken);
    UseAccount(QStringLiteral("Synced"));
    {
        // Written and closed in its own scope before the sheet opens the same state: a server, a
        // user and one recorded collection.
        CSyncState state;
        QVERIFY(state.Open(m_strAccount));
        QVERIFY(
            state.SetServer(QStringLiteral("https://dav.example.com/"), QStringLiteral("jane")));
        QVERIFY(state.RecordCollection({QStringLiteral("/jane/work/"), QStringLiteral("Work"),
                                        QStringLiteral("Work"), QStringLiteral("Work"), QString(),
                                        false}));
    }
    QStringList messages;
    SetVemoMessageHandler(
        [&messages](const QString& text, IUserPrompts::Icon)
        {
            messages << text;
            return IUserPrompts::Ok;
        });
    OpenSheet();
    FillSyncPage(server, user, QString());
    Press(QDialogButtonBox::Ok);

    QCOMPARE(m_sheet->isVisible(), !taken);
    QCOMPARE(messages.size(), taken ? 0 : 1);
    CSyncState state;
    QString storedServer;
    QString storedUser;
    QVERIFY(state.Open(m_strAccount) && state.GetServer(storedServer, storedUser));
    // The stored user changes only when the sheet took the entry as the same server account.
    QCOMPARE(storedUser, taken ? user : QStringLiteral("jane"));
}

void TestPreferences::testConnectionSaysWhatItFound_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<QString>("result");
    // The server column picks the setup. radicale runs a local server holding the given lists,
    // none points at a free port, and tls serves with a certificate made here. One list is
    // reported in the singular.
    const QStringList two = {QStringLiteral("Work"), QStringLiteral("Home")};
    QTest::newRow("right") << "radicale" << two << true << "Found 2 task lists for alice.";
    QTest::newRow("right, one list") << "radicale" << QStringList{QStringLiteral("Work")} << true
                                     << "Found 1 task list for alice.";
    QTest::newRow("wrong password")
        << "radicale" << two << false << "The server did not accept the user name and password.";
    QTest::newRow("nothing listening")
        << "none" << QStringList() << true << "The server could not be reached.";
    QTest::newRow("self-signed certificate")
        << "tls" << QStringList() << true << "The server's certificate is not trusted.";
}

void TestPreferences::testConnectionSaysWhatItFound()
{
    QFETCH(QString, server);
    QFETCH(QStringList, lists);
    QFETCH(bool, rightPassword);
    QFETCH(QString, result);
    CRadicaleServer radicale;
    // certificates must outlive the TLS server, so it lives until the test ends. The server starts
    // for every row except none, and lists are made only for the radicale rows.
    QTemporaryDir certificates;
    if (server == QLatin1String("tls"))
    {
        QString error;
        const QString certificate = certificates.filePath(QStringLiteral("cert.pem"));
        const QString key = certificates.filePath(QStringLiteral("key.pem"));
        QVERIFY2(CRadicaleServer::MakeCertificate(certificate, key, error), qPrintable(error));
        radicale.ServeTls(certificate, key);
    }
    if (server != QLatin1String("none"))
        QVERIFY2(radicale.Start(), radicale.Error());
    if (server == QLatin1String("radicale"))
        QVERIFY(MakeTaskLists(radicale, lists));
    const QUrl url = server == QLatin1String("none") ? NothingListening() : radicale.BaseUrl();

    UseAccount(QStringLiteral("Tested"));
    OpenSheet();
    FillSyncPage(url.toString(), radicale.User(),
                 rightPassword ? radicale.Password() : QStringLiteral("wrong"));
    auto& test = Control<QPushButton>("testButton");
    test.setFocus();
    // Space on the focused button starts the test. The button stays disabled until the result
    // label shows the expected text, within NetworkWaitMs.
    QTest::keyClick(&test, Qt::Key_Space);
    QVERIFY(!test.isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(Control<QLabel>("testResultLabel").text(), result, NetworkWaitMs);
    QVERIFY(test.isEnabled());
    // The same key tests again, and does not press the button that held the focus meanwhile.
    QCOMPARE(m_sheet->focusWidget(), static_cast<QWidget*>(&test));
}

// The sheet goes while the server has not answered yet; its answer must find nothing gone.
void TestPreferences::closingWhileTestingStopsTheTest()
{
    // This listener accepts the connection but never answers, so the test stays pending. Once the
    // connection arrives, Cancel must make the client drop it, and destroying the sheet afterwards
    // must leave sync off for the account.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    UseAccount(QStringLiteral("Closed"));
    OpenSheet();
    FillSyncPage(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()),
                 QStringLiteral("jane"), QStringLiteral("s3cret"));
    QTest::mouseClick(&Control<QPushButton>("testButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), NetworkWaitMs);
    QTcpSocket* connection = silent.nextPendingConnection();
    Press(QDialogButtonBox::Cancel);
    QTRY_COMPARE_WITH_TIMEOUT(connection->state(), QAbstractSocket::UnconnectedState,
                              NetworkWaitMs);
    m_sheet.reset();
    QVERIFY(!GetSettings().GetSyncEnabled(m_strAccount, false));
}

void TestPreferences::syncPageShowsTheCommandLinesSetUp()
{
    UseAccount(QStringLiteral("Synced"));
    {
        // As vemo-cli sync keeps it: in the account's sync state alone.
        CSyncState state;
        // The state holds only a server and a user, with no sync setting in the preferences. The
        // sheet still starts with sync checked, the fields enabled and 15 minutes.
        QVERIFY(state.Open(m_strAccount));
        QVERIFY(
            state.SetServer(QStringLiteral("https://dav.example.com/"), QStringLiteral("jane")));
    }
    OpenSheet();
    ShowTab(QStringLiteral("Sync"));
    auto& enabled = Control<QCheckBox>("syncCheck");
    QVERIFY(enabled.isChecked());
    QVERIFY(Control<QLineEdit>("serverEdit").isEnabled());
    QCOMPARE(Control<QLineEdit>("serverEdit").text(), QStringLiteral("https://dav.example.com/"));
    QCOMPARE(Control<QSpinBox>("minutesSpin").value(), 15);

    // After unchecking and Ok, the reopened sheet shows sync unchecked despite the server kept in
    // the state.
    ClickCheck(enabled);
    Press(QDialogButtonBox::Ok);
    QVERIFY(!m_sheet->isVisible());
    OpenSheet();
    ShowTab(QStringLiteral("Sync"));
    QVERIFY(!Control<QCheckBox>("syncCheck").isChecked());
}

void TestPreferences::syncPageTellsOnceThatNoKeyringKeepsThePassword()
{
    // Removing the override sends passwords towards the keyring, which initTestCase made
    // unreachable. The store then reports the missing keyring through the messages recorded here.
    qunsetenv("VEMO_SYNC_PASSWORD");
    UseAccount(QStringLiteral("Work"));
    const auto messages = RecordMessages();
    OpenSheet();
    // Two rounds: the missing keyring is reported after the first Apply only, and the list must
    // stay at one message through the second Apply and the final Ok.
    for (int apply = 0; apply < 2; ++apply)
    {
        // The Sync page's fields leave Apply as they find it, as the Mail page's do.
        ShowTab(QStringLiteral("General"));
        // Toggling hover changes a General setting, so that Apply is enabled in each round.
        ClickCheck(Control<QCheckBox>("hoverCheck"));
        FillSyncPage(QStringLiteral("https://dav.example.com/"), QStringLiteral("jane"),
                     QStringLiteral("s3cret"));
        Press(QDialogButtonBox::Apply);
        QTRY_COMPARE_WITH_TIMEOUT(*messages, QStringList{CSyncPassword::KeyringMissingText()},
                                  NetworkWaitMs);
        // Answered after what Apply wrote, so that has had its answer too.
        bool found = false;
        QString password;
        // Even with no keyring, the password is found for this server and user and equals what was
        // typed.
        m_passwords.Read(QStringLiteral("https://dav.example.com/"), QStringLiteral("jane"),
                         m_sheet.get(),
                         [&](bool isFound, const QString& kept)
                         {
                             found = isFound;
                             password = kept;
                         });
        QTRY_VERIFY_WITH_TIMEOUT(found, NetworkWaitMs);
        QCOMPARE(password, QStringLiteral("s3cret"));
    }
    QCOMPARE(messages->size(), 1);
    Press(QDialogButtonBox::Ok);
    QVERIFY(!m_sheet->isVisible());
    QCOMPARE(messages->size(), 1);
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
