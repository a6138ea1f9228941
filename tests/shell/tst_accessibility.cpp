/*
 * Checks that the program's windows, dialogs and menus expose names to assistive tools. Unnamed
 * walks the accessibility tree from a root object through CollectUnnamed, and each element whose
 * role IsInteractive accepts but that HasName rejects is described by Describe and reported by
 * VERIFY_ALL_NAMED. Tests that need live data call StartWithNote, which starts a CVemoApp with
 * fake prompts and a clock fixed at Noon, creates an account and adds an item with a note;
 * FindNote then finds that note among the top-level windows. initTestCase fixes the time zone and
 * turns accessibility on before any interface is queried, init wipes the program folder and
 * default account, and cleanup destroys the app.
 */
#include "FakeClock.h"
#include "FindWidget.h"
#include "TestHome.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/AccountFakes.h"
#include "model/CommandIds.h"
#include "model/VemoAccount.h"
#include "preferences/PreferencesSheet.h"
#include "printing/PrintOptionsDlg.h"
#include "printing/PrintProgressDlg.h"
#include "reminders/MissedRemindersDlg.h"
#include "reminders/ReminderAlertDlg.h"
#include "reminders/ReminderOptionsDlg.h"
#include "shell/AboutDlg.h"
#include "shell/AccountsDlg.h"
#include "shell/CommandActions.h"
#include "shell/MainFrame.h"
#include "shell/NewAccountDlg.h"
#include "shell/NewGroupDlg.h"
#include "shell/PasswordDlg.h"
#include "shell/VemoApp.h"
#include "stickies/StickyLookDlg.h"
#include "stickies/StickyWnd.h"
#include "views/GroupView.h"
#include "views/ItemDlg.h"

#include <QAccessible>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace
{
constexpr qint32 Noon = 1796817600; // 2026-12-09 12:00 UTC
const QString Todo = QStringLiteral("Things To Do");

// Roles a reader lets the user act on or move through; roles not listed here, such as static text,
// may go without a name.
bool IsInteractive(QAccessible::Role role)
{
    switch (role)
    {
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::PopupMenu:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::ColumnHeader:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

// A number is what the toolkit makes up for a column that has no title.
bool HasName(const QAccessibleInterface& element)
{
    // Trimming makes a name of only blanks count as empty; "3" parses as a number and is rejected,
    // while "Title" or "12:00" pass.
    const QString name = element.text(QAccessible::Name).trimmed();
    bool number = false;
    name.toInt(&number);
    return !name.isEmpty() && !number;
}

QString Describe(const QAccessibleInterface& element)
{
    // Walks up through at most three objects from the element's own, outermost first, each by its
    // object name or else its class name, giving text of the form PushButton 'outer/inner/button'.
    QStringList path;
    for (const QObject* object = element.object(); object && path.size() < 3;
         object = object->parent())
        path.prepend(object->objectName().isEmpty()
                         ? QString::fromLatin1(object->metaObject()->className())
                         : object->objectName());
    return QStringLiteral("%1 '%2'").arg(
        QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(element.role())),
        path.join(u'/'));
}

// Every interactive element below the root, hidden ones too, that a reader would announce
// without a name.
void CollectUnnamed(QAccessibleInterface* element, QStringList& unnamed, int depth = 0)
{
    // The depth limit bounds the recursion; a null child is skipped.
    if (!element || depth > 40)
        return;
    if (IsInteractive(element->role()) && !HasName(*element))
        unnamed.append(Describe(*element));
    for (int i = 0; i < element->childCount(); ++i)
        CollectUnnamed(element->child(i), unnamed, depth + 1);
}

QStringList Unnamed(QObject* root)
{
    QStringList unnamed;
    // A null interface for the root yields an empty list.
    CollectUnnamed(QAccessible::queryAccessibleInterface(root), unnamed);
    return unnamed;
}

// Fails naming every element without a name.
#define VERIFY_ALL_NAMED(root)                                                                     \
    do                                                                                             \
    {                                                                                              \
        const QStringList unnamed = Unnamed(root);                                                 \
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));               \
    } while (false)

// The note of the item the fixture adds, the second of its group.
CStickyWnd* FindNote()
{
    // Returns the first match, or null while the note window has not been created yet.
    for (QWidget* window : QApplication::topLevelWidgets())
    {
        auto* note = qobject_cast<CStickyWnd*>(window);
        if (note && note->GetKey() == 2)
            return note;
    }
    return nullptr;
}
} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mainWindowNamesEveryControl_data();
    void mainWindowNamesEveryControl();
    void itemDialogNamesEveryControl();
    void dialogsNameEveryControl_data();
    void dialogsNameEveryControl();
    void preferencesNameEveryFieldApart();
    void noteIsAWindowNamedAfterItsItem();
    void itemDescriptionFollowsTheItem();
    void trayMenuNamesEveryEntry();
    void noteMenuNamesEveryEntry();

private:
    void StartWithNote();

    CTestHome m_home;
    // A fixed time makes the item's Do By and the texts built from it the same on every run.
    CFakeClock m_clock{Noon};
    // Its m_newAccountNames supply the name asked for when a new account is created.
    CFakePrompts m_prompts;
    // Reset in cleanup so each test builds its own app.
    std::unique_ptr<CVemoApp> m_app;
};

void TestAccessibility::initTestCase()
{
    // Local time then equals UTC, so Noon + 3600 shows as 13:00 in expected texts.
    qputenv("TZ", "UTC0");
    // Without an assistive tool listening, the toolkit makes no interfaces.
    QAccessible::setActive(true);
}

void TestAccessibility::init()
{
    // Clears accounts and notes left by earlier tests, and with no default account Start opens
    // none.
    QDir(GetProgramFolder()).removeRecursively();
    GetSettings().SetDefaultAccount(QString());
}

void TestAccessibility::cleanup()
{
    m_app.reset();
}

// An account with an item that has a note, which comes up with the main window, and is in the
// quick list.
void TestAccessibility::StartWithNote()
{
    m_app = std::make_unique<CVemoApp>(&m_prompts);
    m_app->Start(QString());
    // Must be set before ID_FILE_NEW runs, since that command asks the prompts for the account
    // name.
    m_prompts.m_newAccountNames = {QStringLiteral("Home")};
    m_app->GetActions().Execute(ID_FILE_NEW);
    // Do By one hour after Noon at high priority; the title, note and quick-list flags are what
    // the later tests read back.
    CVemoItem item(Noon, Noon + 3600, CVemoItem::PriorityHigh);
    item.m_strTitle = QStringLiteral("Call the bank");
    item.m_bHasSticky = 1;
    item.m_bQuickListed = 1;
    QVERIFY(g_pAccount->AddItemToGroup(Todo, item));
    // Notes come up asynchronously, so FindNote is only reliable after this wait.
    QVERIFY(QTest::qWaitFor(AllNotesUp));
    QVERIFY(FindNote());
}

void TestAccessibility::mainWindowNamesEveryControl_data()
{
    QTest::addColumn<bool>("columns");
    QTest::newRow("one column") << false;
    QTest::newRow("columns") << true;
}

void TestAccessibility::mainWindowNamesEveryControl()
{
    QFETCH(bool, columns);
    // Set before StartWithNote so the main frame is built with this setting.
    GetSettings().SetTreeColumns(columns);
    StartWithNote();
    CMainFrame& frame = m_app->GetMainFrame();
    VERIFY_ALL_NAMED(&frame);
    QAccessibleInterface* tree =
        QAccessible::queryAccessibleInterface(&Find<QWidget>(frame, "groupTree"));
    QCOMPARE(tree->text(QAccessible::Name), QStringLiteral("Groups and items"));
    // A reader speaks the headers of a row's cells, the hidden header's too.
    QAccessibleTableInterface* table = tree->tableInterface();
    // Column 0 carries a title even when its header is hidden, while rows have no header at all.
    QCOMPARE(table->columnDescription(0), QStringLiteral("Title"));
    QCOMPARE(table->rowDescription(0), QString());
}

void TestAccessibility::itemDialogNamesEveryControl()
{
    // Needs no running app, only the dialog itself.
    CItemDlg dialog(QStringLiteral("Vemo - Add Item"), CVemoItem(Noon, Noon, 0));
    dialog.show();
    VERIFY_ALL_NAMED(&dialog);
}

void TestAccessibility::dialogsNameEveryControl_data()
{
    QTest::addColumn<QString>("dialog");
    // The else branch at the end builds the print progress dialog, so a new row name must also get
    // its own branch.
    for (const char* dialog :
         {"reminder options", "sticky look", "print options", "new group", "new account",
          "accounts", "password", "about", "reminder alert", "missed reminders", "print progress"})
        QTest::newRow(dialog) << QString::fromLatin1(dialog);
}

void TestAccessibility::dialogsNameEveryControl()
{
    QFETCH(QString, dialog);
    const QString title = QStringLiteral("Call the bank");
    std::unique_ptr<QDialog> shown;
    if (dialog == QLatin1String("reminder options"))
        shown = std::make_unique<CReminderOptionsDlg>(CReminderSpec());
    else if (dialog == QLatin1String("sticky look"))
        shown = std::make_unique<CStickyLookDlg>();
    else if (dialog == QLatin1String("print options"))
        shown = std::make_unique<CPrintOptionsDlg>(title, true, Todo);
    else if (dialog == QLatin1String("new group"))
        shown = std::make_unique<CNewGroupDlg>();
    else if (dialog == QLatin1String("new account"))
        shown = std::make_unique<CNewAccountDlg>();
    else if (dialog == QLatin1String("accounts"))
        shown = std::make_unique<CAccountsDlg>();
    else if (dialog == QLatin1String("password"))
        shown = std::make_unique<CPasswordDlg>(QStringLiteral("dav.example.org"),
                                               QStringLiteral("ann"));
    else if (dialog == QLatin1String("about"))
        shown = std::make_unique<CAboutDlg>();
    else if (dialog == QLatin1String("reminder alert"))
        shown = std::make_unique<CReminderAlertDlg>(title, QStringLiteral("Loan"),
                                                    QStringLiteral("12:00"));
    else if (dialog == QLatin1String("missed reminders"))
        shown = std::make_unique<CMissedRemindersDlg>(QList<CFiredReminder>{{Todo, 1, {}}},
                                                      QStringList{title});
    else
        shown = std::make_unique<CPrintProgressDlg>(QStringLiteral("Vemo"), QStringLiteral("PDF"));
    // Shown first so the dialog is checked as it appears in use.
    shown->show();
    VERIFY_ALL_NAMED(shown.get());
}

// Fields that share a box must not share its title as their name.
void TestAccessibility::preferencesNameEveryFieldApart()
{
    // Built with the fewest arguments the sheet accepts: no parent, a callback that does nothing,
    // an empty string and a null last argument.
    CPreferencesSheet sheet(
        nullptr, [](quint32) {}, QString(), nullptr);
    sheet.show();
    VERIFY_ALL_NAMED(&sheet);
    QStringList names;
    for (const char* field : {"fromEdit", "toEdit", "addendumEdit", "intervalEdit"})
        names.append(QAccessible::queryAccessibleInterface(&Find<QWidget>(sheet, field))
                         ->text(QAccessible::Name));
    // Four distinct names remain only if no two fields got the same one.
    names.removeDuplicates();
    QCOMPARE(names.size(), 4);
}

void TestAccessibility::noteIsAWindowNamedAfterItsItem()
{
    StartWithNote();
    QWidget* note = FindNote();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(note);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Call the bank"));
    VERIFY_ALL_NAMED(note);
    // Left uninitialized because GetItemCopy fills the item.
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(g_pAccount->GetItemCopy(Todo, 2, item));
    item.m_strTitle = QStringLiteral("Call the bank again");
    QVERIFY(g_pAccount->UpdateItem(Todo, 2, item));
    // The same interface is asked again, so the window's name has to follow the item's title
    // without being queried anew.
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Call the bank again"));
}

// The tree hears of a reminder turned on as it hears of a new Do By.
void TestAccessibility::itemDescriptionFollowsTheItem()
{
    StartWithNote();
    // The index is fetched once; the second compare shows the same node reports the new
    // description after the update.
    const QModelIndex node = m_app->GetMainFrame().GetView()->FindItemNode(Todo, 2);
    // 13:00 is the Do By, High comes from PriorityHigh, and the note part from m_bHasSticky.
    QCOMPARE(node.data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Do By 9 Dec 2026 13:00, High priority, note on the desktop"));
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(g_pAccount->GetItemCopy(Todo, 2, item));
    // Turning the reminder on adds "reminder set" just before the note part.
    item.m_reminder.m_bEnabled = 1;
    QVERIFY(g_pAccount->UpdateItem(Todo, 2, item));
    QCOMPARE(node.data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Do By 9 Dec 2026 13:00, High priority, reminder set, note on the "
                            "desktop"));
}

void TestAccessibility::trayMenuNamesEveryEntry()
{
    StartWithNote();
    auto& menu = Find<QMenu>(m_app->GetMainFrame(), "trayMenu");
    menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(&menu);
    QAccessibleInterface* program = QAccessible::queryAccessibleInterface(qApp);
    // The application's interface has to list the popup as one of its children for a reader to
    // reach it.
    QVERIFY(program->indexOfChild(popup) >= 0);
    QCOMPARE(program->child(program->indexOfChild(popup))->object(), &menu);
    QCOMPARE(popup->text(QAccessible::Name), QStringLiteral("Vemo"));
    // The last entry is the quick-listed item, named by its title.
    QCOMPARE(popup->child(popup->childCount() - 1)->text(QAccessible::Name),
             QStringLiteral("Call the bank"));
    VERIFY_ALL_NAMED(&menu);
    menu.close();
}

void TestAccessibility::noteMenuNamesEveryEntry()
{
    StartWithNote();
    CStickyWnd* note = FindNote();
    // The note must be focused and active so Shift+F10 goes to it.
    note->Focus();
    QVERIFY(QTest::qWaitForWindowActive(note));
    QString name;
    // Starts nonempty so the final check fails with "no menu" if no popup ever appears.
    QStringList unnamed{QStringLiteral("no menu")};
    WhenPopupShown<QMenu>(
        [&](QMenu& menu)
        {
            name = QAccessible::queryAccessibleInterface(&menu)->text(QAccessible::Name);
            unnamed = Unnamed(&menu);
            // Closed inside the callback so the test does not stay on an open menu.
            menu.close();
        });
    // Shift+F10 is the keyboard key for a context menu, sent to the focused widget inside the
    // note.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    // Waits until the popup has been shown and the callback has run.
    QTRY_COMPARE(name, QStringLiteral("Note"));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
