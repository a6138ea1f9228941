/*
 * Drives the account dialogs with Qt Test as a user would, by typing into edits, clicking buttons
 * found by object name and double-clicking list rows, then checks each dialog's result and what it
 * reported. Every message the dialogs show goes to the handler that init installs. That handler
 * records the text and icon in m_messages and answers questions with m_answer, so each test
 * compares recorded messages instead of facing a box. CAccountsDlg runs modally, so Run queues the
 * test's steps to run inside exec's loop and rejects the dialog if those steps left it open. Each
 * test starts from an emptied program folder, in which MakeAccount creates account folders.
 */
#include "FindWidget.h"
#include "TestHome.h"
#include "base/ProgramFolder.h"
#include "model/AccountFile.h"
#include "shell/AccountsDlg.h"
#include "shell/DialogPrompts.h"
#include "shell/NewAccountDlg.h"
#include "shell/NewGroupDlg.h"
#include "shell/PasswordDlg.h"
#include "shell/VemoMessageBox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

namespace
{
using Message = QPair<QString, IUserPrompts::Icon>;

// Expected texts, compared exactly against what the handler records.
const QString NoAccounts = QStringLiteral("There are no Vemo accounts!");
const QString FailedRename = QStringLiteral("Failed to rename the account.");

// Joins by plain concatenation and adds no separator between the program folder and the name.
QString Folder(const QString& name)
{
    return GetProgramFolder() + name;
}

// The && stops at a failed mkpath, so no account file is written into a folder that does not
// exist; callers wrap the result in QVERIFY.
bool MakeAccount(const QString& name)
{
    return QDir().mkpath(Folder(name)) && CAccountFile::Write(Folder(name));
}

// The exact list m_messages should hold after a dialog showed a single message, so tests can
// QCOMPARE it whole.
QList<Message> OneMessage(const QString& text, IUserPrompts::Icon icon)
{
    return {{text, icon}};
}

// Searches all descendants by object name and returns null when no button has that name.
QPushButton* Button(QWidget& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Keeps the rows in display order, so comparing with an expected list also checks how the dialog
// sorts them.
QStringList Labels(const QListWidget& list)
{
    QStringList labels;
    for (int row = 0; row < list.count(); ++row)
        labels.append(list.item(row)->text());
    return labels;
}

// A widget gets the double click without the press before it that a real one has.
void DoubleClick(QListWidget& list, int row)
{
    // visualItemRect is in viewport coordinates, which is why every event below is sent to the
    // viewport and not to the list itself.
    const QPoint pos = list.visualItemRect(list.item(row)).center();
    // Supplies the press that the comment above says a double click lacks, and selects the row
    // before the double click acts on it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pos);
}

// Runs the dialog modally, drives it once it shows and closes it if the drive did not.
int Run(CAccountsDlg& dialog, const std::function<void(QListWidget&)>& drive)
{
    // The dialog is the context object, so the call runs only from an event loop that turns while
    // the dialog exists, such as the one exec starts, and is dropped once the dialog is destroyed.
    QTimer::singleShot(0, &dialog,
                       [&]
                       {
                           // Runs after drive even when a failing QCOMPARE returns from drive
                           // early, so exec always returns instead of leaving the test waiting.
                           const auto closer = qScopeGuard(
                               [&]
                               {
                                   if (dialog.isVisible())
                                       dialog.reject();
                               });
                           drive(*dialog.findChild<QListWidget*>(QStringLiteral("accountList")));
                       });
    // Tests compare this with int(QDialog::Accepted) or int(QDialog::Rejected).
    return dialog.exec();
}
} // namespace

class TestAccountDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newAccountOkNeedsText_data();
    void newAccountOkNeedsText();
    void newGroupRefusesUnusableNames_data();
    void newGroupRefusesUnusableNames();
    void noAccountsReportsAndCancels_data();
    void noAccountsReportsAndCancels();
    void openModeOpensSelectedAccount();
    void manageModeOffersDoneDeleteAndRename();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void renameChangesLabelOnlyWithFolder_data();
    void renameChangesLabelOnlyWithFolder();
    void passwordQuestionHandsBackWhatWasTyped_data();
    void passwordQuestionHandsBackWhatWasTyped();

private:
    CTestHome m_home;
    // Every text and icon the handler received since init, in order.
    QList<Message> m_messages;
    // The handler returns this for Question messages only and returns Ok for every other icon;
    // init resets it to No, so a question is refused unless the test sets this.
    IUserPrompts::Answer m_answer = IUserPrompts::No;
};

void TestAccountDialogs::init()
{
    // Removing and recreating the folder means each test sees only the accounts it creates.
    QDir(GetProgramFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(GetProgramFolder()));
    m_messages.clear();
    m_answer = IUserPrompts::No;
    SetVemoMessageHandler(
        [this](const QString& text, IUserPrompts::Icon icon)
        {
            m_messages.append({text, icon});
            return icon == IUserPrompts::Question ? m_answer : IUserPrompts::Ok;
        });
}

void TestAccountDialogs::cleanup()
{
    // Clears the handler that init installed, whose lambda captures this.
    SetVemoMessageHandler(nullptr);
}

void TestAccountDialogs::newAccountOkNeedsText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("erased");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    // Columns: text typed, backspaces pressed afterward, the text the edit should then hold, and
    // the refusal message, where empty means OK is not refused.
    QTest::newRow("nothing") << "" << 0 << ""
                             << "";
    QTest::newRow("one letter") << "a" << 0 << "a"
                                << "";
    // "ab" followed by 2 backspaces leaves an empty edit, so OK must be disabled again.
    QTest::newRow("erased again") << "ab" << 2 << ""
                                  << "";
    // 300 characters are typed but the edit keeps only 256, and OK is still refused because that
    // name is too long.
    QTest::newRow("beyond 256")
        << QString(300, u'x') << 0 << QString(256, u'x')
        << "You must use a shorter account name: this one is too long to be a file name.";
    QTest::newRow("trailing dot") << "Home." << 0 << "Home."
                                  << "You must use an account name that doesn't end with a "
                                     "period or a space.";
}

void TestAccountDialogs::newAccountOkNeedsText()
{
    QFETCH(QString, typed);
    QFETCH(int, erased);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    CNewAccountDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vemo - New Account"));
    dialog.show();
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    QPushButton* ok = Button(dialog, "okButton");
    // OK starts disabled before anything is typed.
    QVERIFY(!ok->isEnabled());

    QTest::keyClicks(edit, typed);
    for (int i = 0; i < erased; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), name);
    // OK is enabled exactly when the edit holds text.
    QCOMPARE(ok->isEnabled(), !name.isEmpty());
    // Clicking a disabled QPushButton does nothing, so the empty rows leave the dialog with no
    // answer.
    ok->click();
    if (!refusal.isEmpty())
    {
        // Refused with its reason, and still there to be mended.
        QCOMPARE(m_messages, OneMessage(refusal, IUserPrompts::Exclamation));
        QVERIFY(dialog.isVisible());
        QCOMPARE(edit->text(), name);
        // After a refusal the whole name is selected, ready to be typed over.
        QCOMPARE(edit->selectedText(), name);
        return;
    }
    // With an empty name the click did nothing, so result() is still QDialog's initial Rejected.
    QCOMPARE(dialog.result(), name.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
    QCOMPARE(dialog.m_strName, name);
    QVERIFY(m_messages.isEmpty());
}

void TestAccountDialogs::newGroupRefusesUnusableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("name") << "Chores"
                          << "";
    QTest::newRow("empty") << ""
                           << "You must enter a group name.";
    QTest::newRow("device") << "aux"
                            << "You must use another group name: \"aux\" is the name of a device "
                               "on Windows.";
}

void TestAccountDialogs::newGroupRefusesUnusableNames()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    CNewGroupDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vemo - New Group"));
    dialog.show();
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    QTest::keyClicks(edit, name);
    Button(dialog, "okButton")->click();
    if (!refusal.isEmpty())
    {
        // A refused name gives exactly one exclamation message, and the dialog stays open with the
        // name still in its edit.
        QCOMPARE(m_messages, OneMessage(refusal, IUserPrompts::Exclamation));
        QVERIFY(dialog.isVisible());
        QCOMPARE(edit->text(), name);
        return;
    }
    QCOMPARE(dialog.result(), QDialog::Accepted);
    QCOMPARE(dialog.m_strName, name);
}

void TestAccountDialogs::noAccountsReportsAndCancels_data()
{
    // An empty value writes nothing; "-" writes a group file only; any other bytes become the
    // content of Home.acf, which then lacks a valid account signature.
    QTest::addColumn<QByteArray>("accountFile");
    QTest::newRow("no folder") << QByteArray();
    QTest::newRow("folder without account file") << QByteArray("-");
    QTest::newRow("account file without signature") << QByteArray("not an account");
}

void TestAccountDialogs::noAccountsReportsAndCancels()
{
    QFETCH(QByteArray, accountFile);
    if (!accountFile.isEmpty())
    {
        QVERIFY(QDir().mkpath(Folder(QStringLiteral("Home"))));
        QFile file(Folder(accountFile == "-" ? QStringLiteral("Home/Work.grp")
                                             : QStringLiteral("Home/Home.acf")));
        // The write must put at least one byte, which is why the empty row is kept for writing
        // nothing at all.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(accountFile) > 0);
    }
    // Open mode and manage mode must give the same report and the same cancellation.
    for (const bool manage : {false, true})
    {
        m_messages.clear();
        CAccountsDlg dialog;
        dialog.m_bManageMode = manage;
        bool shown = false;
        // The drive never runs: the dialog reports and rejects without reaching a point where the
        // queued steps execute.
        QCOMPARE(Run(dialog, [&](QListWidget&) { shown = true; }), int(QDialog::Rejected));
        QVERIFY(!shown);
        QCOMPARE(m_messages, OneMessage(NoAccounts, IUserPrompts::Exclamation));
    }
}

void TestAccountDialogs::openModeOpensSelectedAccount()
{
    // Work is created before Home, yet the list shows Home first and selects it.
    QVERIFY(MakeAccount(QStringLiteral("Work")));
    QVERIFY(MakeAccount(QStringLiteral("Home")));
    CAccountsDlg dialog;
    const int result = Run(
        dialog,
        [&](QListWidget& list)
        {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Vemo - Open Account"));
            QCOMPARE(Labels(list), QStringList({"Home", "Work"}));
            // The first row is selected when the dialog opens, which is why OK starts enabled.
            QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>{list.item(0)});
            QVERIFY(Button(dialog, "deleteButton")->isHidden());
            QVERIFY(Button(dialog, "renameButton")->isHidden());
            QPushButton* ok = Button(dialog, "okButton");
            QVERIFY(!Button(dialog, "cancelButton")->isHidden());
            QVERIFY(ok->isEnabled());

            list.clearSelection();
            QVERIFY(!ok->isEnabled());
            // OK guards itself too, should it ever be pressed without a selection.
            ok->setEnabled(true);
            ok->click();
            // Without a selection, OK shows a message and leaves the dialog open.
            QVERIFY(dialog.isVisible());
            QCOMPARE(m_messages, OneMessage(QStringLiteral("You must select an account to open."),
                                            IUserPrompts::Exclamation));

            // Double-clicking row 1, "Work", accepts the dialog with that account, as the checks
            // after Run confirm.
            DoubleClick(list, 1);
        });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.m_strSelected, QStringLiteral("Work"));
}

void TestAccountDialogs::manageModeOffersDoneDeleteAndRename()
{
    QVERIFY(MakeAccount(QStringLiteral("Home")));
    CAccountsDlg dialog;
    dialog.m_bManageMode = true;
    const int result =
        Run(dialog,
            [&](QListWidget& list)
            {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Vemo - Manage Accounts"));
                QPushButton* done = Button(dialog, "okButton");
                // In manage mode the OK button becomes Done, and Cancel is hidden because Done is
                // the only way out.
                QCOMPARE(done->text(), QStringLiteral("D&one"));
                QVERIFY(Button(dialog, "cancelButton")->isHidden());
                QVERIFY(Button(dialog, "deleteButton")->isEnabled());
                QVERIFY(Button(dialog, "renameButton")->isEnabled());

                list.clearSelection();
                // Delete and Rename need a selection, but Done does not.
                QVERIFY(!Button(dialog, "deleteButton")->isEnabled());
                QVERIFY(!Button(dialog, "renameButton")->isEnabled());
                QVERIFY(done->isEnabled());
                DoubleClick(list, 0);
                // In manage mode a double click neither opens an account nor closes the dialog.
                QVERIFY(dialog.isVisible());
                done->click();
            });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(m_messages.isEmpty());
}

void TestAccountDialogs::deleteAsksFirst_data()
{
    QTest::addColumn<IUserPrompts::Answer>("answer");
    QTest::addColumn<QStringList>("labels");
    // Delete acts on the row selected at open, Home: Yes removes it from the list and the disk,
    // and No keeps both accounts.
    QTest::newRow("yes") << IUserPrompts::Yes << QStringList{"Work"};
    QTest::newRow("no") << IUserPrompts::No << QStringList{"Home", "Work"};
}

void TestAccountDialogs::deleteAsksFirst()
{
    QFETCH(IUserPrompts::Answer, answer);
    QFETCH(QStringList, labels);
    QVERIFY(MakeAccount(QStringLiteral("Home")));
    QVERIFY(MakeAccount(QStringLiteral("Work")));
    m_answer = answer;
    CAccountsDlg dialog;
    dialog.m_bManageMode = true;
    Run(dialog,
        [&](QListWidget& list)
        {
            Button(dialog, "deleteButton")->click();
            QCOMPARE(Labels(list), labels);
        });
    // Exactly one question is asked, naming the account, whatever the answer.
    QCOMPARE(m_messages,
             OneMessage(QStringLiteral("Are you sure you want to delete the 'Home' account?"),
                        IUserPrompts::Question));
    // The accounts on disk must match the list the dialog shows.
    QCOMPARE(CAccountFile::ListAccounts(GetProgramFolder()), labels);
}

void TestAccountDialogs::renameChangesLabelOnlyWithFolder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("messages");
    // A new name renames the account; a change of case alone keeps the old label; another
    // account's name fails; a name with a separator is refused with its reason. No row produces
    // more than one message.
    QTest::newRow("new name") << "Office" << QStringList{"Office", "Work"} << QStringList();
    QTest::newRow("case only") << "HOME" << QStringList{"Home", "Work"} << QStringList();
    QTest::newRow("another account")
        << "Work" << QStringList{"Home", "Work"} << QStringList{FailedRename};
    QTest::newRow("unusable name")
        << "a/b" << QStringList{"Home", "Work"}
        << QStringList{"You must use an account name without any of the characters \\ / : * ? \" "
                       "< > |."};
}

void TestAccountDialogs::renameChangesLabelOnlyWithFolder()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, messages);
    QVERIFY(MakeAccount(QStringLiteral("Home")));
    QVERIFY(MakeAccount(QStringLiteral("Work")));
    CAccountsDlg dialog;
    dialog.m_bManageMode = true;
    Run(dialog,
        [&](QListWidget& list)
        {
            Button(dialog, "renameButton")->click();
            // The delegate's editor is a QLineEdit that the list's Rename opens as one of its
            // descendants.
            auto* editor = list.findChild<QLineEdit*>();
            QVERIFY(editor);
            editor->setText(typed);
            QTest::keyClick(editor, Qt::Key_Return);
            // The delegate hands the edit over through the event queue.
            QCoreApplication::processEvents();
            QCOMPARE(Labels(list), labels);
        });
    QStringList shown;
    for (const Message& message : m_messages)
        shown.append(message.first);
    // Only the texts are compared, because the rows differ in how many messages they expect.
    QCOMPARE(shown, messages);
    // Only a rename that moved the folder changes the label; the disk listing must agree with the
    // list in every row.
    QCOMPARE(CAccountFile::ListAccounts(GetProgramFolder()), labels);
}

void TestAccountDialogs::passwordQuestionHandsBackWhatWasTyped_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::addColumn<bool>("given");
    QTest::newRow("OK") << QDialogButtonBox::Ok << true;
    QTest::newRow("Cancel") << QDialogButtonBox::Cancel << false;
}

void TestAccountDialogs::passwordQuestionHandsBackWhatWasTyped()
{
    QFETCH(QDialogButtonBox::StandardButton, button);
    QFETCH(bool, given);
    QStringList texts;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    WhenModalShown<CPasswordDlg>(
        [&](CPasswordDlg& dialog)
        {
            // Every label's text is collected so the user and server can be found wherever the
            // dialog shows them.
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                texts.append(label->text());
            auto& edit = Find<QLineEdit>(dialog, "passwordEdit");
            echo = edit.echoMode();
            QTest::keyClicks(&edit, QStringLiteral("s3cret"));
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(button),
                              Qt::LeftButton);
        });
    CDialogPrompts prompts;
    // A preset value shows whether AskPassword writes to the string when the user cancels.
    QString password = QStringLiteral("as it was");
    // AskPassword returns true only when OK was pressed.
    QCOMPARE(prompts.AskPassword(QStringLiteral("https://dav.example.com/"), QStringLiteral("jane"),
                                 password),
             given);
    // On Cancel the caller's string keeps its earlier value.
    QCOMPARE(password, given ? QStringLiteral("s3cret") : QStringLiteral("as it was"));
    // The password edit hides what is typed.
    QCOMPARE(echo, QLineEdit::Password);
    const QString shown = texts.join(u'\n');
    QVERIFY2(shown.contains(QLatin1String("jane")) &&
                 shown.contains(QLatin1String("https://dav.example.com/")),
             qPrintable(shown));
}

QTEST_MAIN(TestAccountDialogs)
#include "tst_accountdialogs.moc"
