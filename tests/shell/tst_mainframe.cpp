/*
 * GUI tests for the program's main window. Each slot starts a fresh CVemoApp that sends its
 * questions and messages to CFakePrompts, with a fake clock set to a fixed time, and drives it by
 * keys, menus, drops and command ids. The tests then check the group tree, menu states, window
 * placement, settings and the files under the program folder. init wipes the program folder and
 * resets settings, and cleanup destroys the app, so each test begins as a first start. Helpers in
 * the anonymous namespace read the tree row by row, read menu enable states, and build lock
 * folders for the single-instance rows.
 */
#include "FakeClock.h"
#include "FindWidget.h"
#include "RecordMessages.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "base/FileIO.h"
#include "base/PathUtils.h"
#include "base/ProgramFolder.h"
#include "base/QuitSignals.h"
#include "base/Settings.h"
#include "model/AccountCommands.h"
#include "model/AccountFakes.h"
#include "model/AccountFile.h"
#include "model/AccountLock.h"
#include "model/CommandIds.h"
#include "model/VemoAccount.h"
#include "model/VemoGroup.h"
#include "shell/CommandActions.h"
#include "shell/MainFrame.h"
#include "shell/SingleInstance.h"
#include "shell/VemoApp.h"
#include "shell/VemoMessageBox.h"
#include "tray/QuickList.h"
#include "views/GroupView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <memory>

namespace
{
// Start time of the fake clock and the stamp on items the tests make, so any time the program
// writes, such as a rescue folder's name, is the same on every run.
constexpr qint32 Noon = 1796817600; // 2026-12-09 12:00 UTC
// Name of the group a new account gets; the welcome item lives in it.
const QString Todo = QStringLiteral("Things To Do");

// Looks the tree up by object name and gives null if the frame has none; every caller dereferences
// the result.
CGroupView* Tree(CVemoApp& app)
{
    return app.GetMainFrame().findChild<CGroupView*>(QStringLiteral("groupTree"));
}

// A group's node, or with item given, one of its items' nodes.
QModelIndex Node(const CGroupView* tree, int group, int item = -1)
{
    // Groups are the model's top-level rows and items are children of their group's row, all in
    // column 0, so item indexes need the group node as parent.
    const QModelIndex groupNode = tree->model()->index(group, 0);
    return item < 0 ? groupNode : tree->model()->index(item, 0, groupNode);
}

QStringList Labels(const CGroupView* tree, int group)
{
    QStringList labels;
    // Row count is read again on each pass, so the labels follow the model's order at the moment
    // of the call.
    for (int row = 0; row < tree->model()->rowCount(Node(tree, group)); ++row)
        labels.append(Node(tree, group, row).data().toString());
    return labels;
}

int OpenNotes()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Counts only visible windows named stickyWnd, so a note that was hidden rather than destroyed
    // no longer counts.
    return int(std::count_if(windows.begin(), windows.end(),
                             [](const QWidget* window) {
                                 return window->objectName() == "stickyWnd" && window->isVisible();
                             }));
}

QMenu* MainMenu(CVemoApp& app, const QString& title)
{
    // Compares against the full entry text, mnemonic included, so callers pass "&Group" rather
    // than "Group"; gives null when nothing matches.
    for (QAction* action : app.GetMainFrame().menuBar()->actions())
    {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The enable states a user sees when the menu opens, by entry text without its shortcut.
QMap<QString, bool> EnabledEntries(QMenu* menu)
{
    // Emitting aboutToShow runs whatever refreshes the entries when a user opens the menu, without
    // putting a popup on screen.
    emit menu->aboutToShow();
    QMap<QString, bool> entries;
    for (QAction* action : menu->actions())
    {
        if (!action->isSeparator())
            entries.insert(action->text().section(QLatin1Char('\t'), 0, 0), action->isEnabled());
    }
    return entries;
}

// Owner read, write and search, with no bits for group or others.
constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// Every group and other bit; a folder that has any of these is open to other users.
constexpr QFile::Permissions Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

bool MakeFolder(const QString& path, QFile::Permissions permissions)
{
    // mkpath also succeeds when the folder already exists, and the permissions are then set anew;
    // false if either step fails.
    return QDir().mkpath(path) && QFile::setPermissions(path, permissions);
}

// Shapes the lock folder can take in the single-instance rows; the values are stored in int data
// columns.
enum FolderKind
{
    OwnFolder,
    GroupWritable,
    WorldWritable,
    LinkToOwnFolder,
    MissingFolder,
    UnwritableFolder,
    TooLongForSocket,
    FolderAtTheLock,
    LinkAtTheLock,
};

// Lock file name inside a folder: the key derived from the program folder plus ".lock". The
// startNeedsAPrivateFolder data builds its expected message with this too.
QString LockPath(const QString& folder)
{
    return QDir(folder).filePath(CSingleInstance::KeyFor(GetProgramFolder()) +
                                 QStringLiteral(".lock"));
}

// The folder the single-instance lock and socket go to, made as the test row asks.
QString InstanceFolder(const QTemporaryDir& base, int kind)
{
    const QString own = base.filePath(QStringLiteral("own"));
    // The owner-only folder is made for every kind, since the two lock cases plant something in it
    // and the default returns it.
    MakeFolder(own, OwnerOnly);
    const QString shared = base.filePath(QStringLiteral("shared"));
    switch (kind)
    {
    case GroupWritable:
        MakeFolder(shared, OwnerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup);
        return shared;
    case WorldWritable:
        MakeFolder(shared, OwnerOnly | Others);
        return shared;
    case LinkToOwnFolder:
        // The link's target is private, yet the folder the instance is handed is a symlink, which
        // the link row expects to be refused.
        QFile::link(own, base.filePath(QStringLiteral("link")));
        return base.filePath(QStringLiteral("link"));
    case MissingFolder:
        // Never created, for the missing-folder row.
        return base.filePath(QStringLiteral("missing"));
    case UnwritableFolder:
        // The user's own and closed to others, yet not even root may create a file there.
        return QStringLiteral("/proc/%1/fdinfo").arg(QCoreApplication::applicationPid());
    case TooLongForSocket:
    {
        // A 120-character name inside the folder makes the socket path longer than a local socket
        // address holds, while a file at that path can still be made; the row expects the program
        // to run with a warning.
        const QString deep = own + QLatin1Char('/') + QString(120, QLatin1Char('f'));
        MakeFolder(deep, OwnerOnly);
        return deep;
    }
    case FolderAtTheLock:
        // A folder where the lock file must go.
        MakeFolder(LockPath(own), OwnerOnly);
        break;
    case LinkAtTheLock:
        // A dangling symlink at the lock's place, pointing at a name that is never made.
        QFile::link(base.filePath(QStringLiteral("nowhere")), LockPath(own));
        break;
    }
    // OwnFolder and the two lock cases end here with the private folder.
    return own;
}

// What the tree shows: each group, and "group/title" for each item under it.
QStringList ShownRows(const CGroupView* tree)
{
    // Groups in model order, each followed by its visible items as "group/title", so a filter's
    // result can be compared as one list.
    QStringList rows;
    for (int group = 0; group < tree->model()->rowCount(); ++group)
    {
        const QString name = Node(tree, group).data().toString();
        rows.append(name);
        for (const QString& title : Labels(tree, group))
            rows.append(name + u'/' + title);
    }
    return rows;
}

QStringList Entries(const QString& folder)
{
    // Hidden and system entries are included so a lock file or socket left behind is seen.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// Fixture for the main-window tests; each test slot rebuilds m_app, and the private helpers start
// it and fill an account.
class TestMainFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStartShowsNoAccountAtTopLeft();
    void newAccountShowsDefaultGroupAndWelcomeItem();
    void newNotesLeaveTheMenuBarFree();
    void itemMenuFollowsTheSelection_data();
    void itemMenuFollowsTheSelection();
    void itemLifecycleReachesTheFiles();
    void editMenuFollowsTheHistory();
    void undoKeysInTheRenameEditorStayThere();
    void contextMenuEntriesShowTheirPrompts_data();
    void contextMenuEntriesShowTheirPrompts();
    void menuEntryShowsItsPromptOrNothing_data();
    void menuEntryShowsItsPromptOrNothing();
    void toolButtonsShowOnlyTheirTips_data();
    void toolButtonsShowOnlyTheirTips();
    void placementIsSavedAndRestored_data();
    void placementIsSavedAndRestored();
    void hiddenWindowStaysHiddenAtNextStart_data();
    void hiddenWindowStaysHiddenAtNextStart();
    void droppedAccountOpens_data();
    void droppedAccountOpens();
    void secondInstanceIsRefusedAndShowsTheFirst_data();
    void secondInstanceIsRefusedAndShowsTheFirst();
    void startNeedsAPrivateFolder_data();
    void startNeedsAPrivateFolder();
    void missingRuntimeFolderFallsBackToAPrivateOne_data();
    void missingRuntimeFolderFallsBackToAPrivateOne();
    void sessionEndSignalsAskToQuit_data();
    void sessionEndSignalsAskToQuit();
    void quitCancelsWhatIsOpenAndSaves_data();
    void quitCancelsWhatIsOpenAndSaves();
    void quitWhileSaveFailsAsksNothing();
    void quitThatCannotSaveKeepsARescueFolder_data();
    void quitThatCannotSaveKeepsARescueFolder();
    void closingWindowAsksWhenSaveFails();
    void nothingToOpenWithIsReported_data();
    void nothingToOpenWithIsReported();
    void sessionSaveKeepsTheNotesOpen();
    void messageBoxHasTitleAndCloseOnly_data();
    void messageBoxHasTitleAndCloseOnly();
    void namedAccountOpens_data();
    void namedAccountOpens();
    void namedAccountThatFailsOpensTheRemembered_data();
    void namedAccountThatFailsOpensTheRemembered();
    void findShowsTheMatchingItems_data();
    void findShowsTheMatchingItems();
    void escapeClearsTheFindAndEveryRowComesBack();
    void commandsActOnTheFoundItem();
    void trayMenuOpensFromTheKeyboard();

private:
    void StartApp(const QString& accountPath = QString());
    void NewHome();
    void StartWithItemsToFind();
    void TypeToFind(const QString& text, bool hideCompleted);

    // Gives paths in the test's home for accounts outside the program folder.
    CTestHome m_home;
    // Fake clock fixed at Noon for the whole run.
    CFakeClock m_clock{Noon};
    // Queued answers and recorded messages; init replaces it so no answer carries over between
    // tests.
    CFakePrompts m_prompts;
    // Rebuilt per test; cleanup resets it before init wipes the program folder it writes to.
    std::unique_ptr<CVemoApp> m_app;
};

void TestMainFrame::initTestCase()
{
    // TZ set to UTC plus tzset makes local-time formatting match the fixed clock on any machine,
    // as the rescued folder name needs.
    qputenv("TZ", "UTC0");
    tzset();
}

void TestMainFrame::init()
{
    // Back to a first start: no accounts on disk, no remembered account, completed items shown,
    // and no queued answers.
    QDir(GetProgramFolder()).removeRecursively();
    GetSettings().SetDefaultAccount(QString());
    GetSettings().SetHideCompleted(false);
    m_prompts = CFakePrompts();
}

void TestMainFrame::cleanup()
{
    // The app is destroyed here rather than at the next test's start, so windows and notes are
    // gone before the folder is wiped.
    m_app.reset();
    // Clears the message handler so no handler set during a test stays for the next.
    SetVemoMessageHandler(nullptr);
}

void TestMainFrame::StartApp(const QString& accountPath)
{
    // Passing m_prompts routes questions and messages to the fake; tests wanting the real boxes
    // build CVemoApp without it.
    m_app = std::make_unique<CVemoApp>(&m_prompts);
    m_app->Start(accountPath);
    // Waits until AllNotesUp holds before the frame is activated, so a note shown late cannot take
    // the activation away.
    QVERIFY(QTest::qWaitFor(AllNotesUp));
    // Key clicks sent to the frame reach its shortcuts only while it is the active window.
    QApplication::setActiveWindow(&m_app->GetMainFrame());
    QVERIFY(QTest::qWaitForWindowActive(&m_app->GetMainFrame()));
}

void TestMainFrame::NewHome()
{
    // The queued name answers the new-account prompt, so ID_FILE_NEW makes and opens an account
    // called Home without user input.
    m_prompts.m_newAccountNames = {QStringLiteral("Home")};
    m_app->GetActions().Execute(ID_FILE_NEW);
}

void TestMainFrame::firstStartShowsNoAccountAtTopLeft()
{
    StartApp();
    CMainFrame& frame = m_app->GetMainFrame();
    // With no account open the caption says so in place of an account name.
    QCOMPARE(frame.windowTitle(), QStringLiteral("[No Account] - Vemo"));
    QVERIFY(frame.isVisible());
    // First start with nothing stored: the frame's corner is at the origin at a fixed default
    // size.
    QCOMPARE(frame.pos(), QPoint(0, 0));
    QCOMPARE(frame.size(), QSize(200, 300));
    QCOMPARE(Tree(*m_app)->model()->rowCount(), 0);
    QVERIFY(m_prompts.m_messages.isEmpty());
    // A newcomer's empty window says how to begin, and stops once there is something to show.
    QVERIFY(frame.GetView()->EmptyTreeHint().contains(QLatin1String("Ctrl+N")));
    NewHome();
    // Once an account is open the hint is empty.
    QCOMPARE(frame.GetView()->EmptyTreeHint(), QString());
}

void TestMainFrame::newAccountShowsDefaultGroupAndWelcomeItem()
{
    StartApp();
    NewHome();
    // The caption takes the new account's name.
    QCOMPARE(m_app->GetMainFrame().windowTitle(), QStringLiteral("Home - Vemo"));
    CGroupView* tree = Tree(*m_app);
    QCOMPARE(tree->model()->rowCount(), 1);
    QCOMPARE(Node(tree, 0).data().toString(), Todo);
    // A new account holds one group with one welcome item.
    QCOMPARE(Labels(tree, 0), QStringList{QStringLiteral("My First Vemo Item")});
}

// The first start puts the window in the corner where the notes' grid begins.
void TestMainFrame::newNotesLeaveTheMenuBarFree()
{
    StartApp();
    NewHome();
    // Second item with a note, so two notes are placed from the grid start.
    CVemoItem item(Noon, Noon, CVemoItem::PriorityNone);
    item.m_strTitle = QStringLiteral("Second");
    item.m_bHasSticky = 1;
    // The welcome item already has a note, which is why the count below is two.
    g_pAccount->AddItemToGroup(Todo, item);
    QVERIFY(QTest::qWaitFor(AllNotesUp));
    const QMenuBar* menuBar = m_app->GetMainFrame().menuBar();
    // Menu bar rectangle in global coordinates, as note windows are top-level and their geometry
    // is global.
    const QRect bar(menuBar->mapToGlobal(QPoint(0, 0)), menuBar->size());
    QList<QRect> notes;
    for (const QWidget* window : QApplication::topLevelWidgets())
    {
        if (window->objectName() == QLatin1String("stickyWnd"))
            notes.append(window->geometry());
    }
    QCOMPARE(notes.size(), 2);
    for (const QRect& note : std::as_const(notes))
        QVERIFY2(!note.intersects(bar),
                 qPrintable(QStringLiteral("%1,%2").arg(note.x()).arg(note.y())));
    // Notes also must not overlap each other.
    QVERIFY(!notes[0].intersects(notes[1]));
}

void TestMainFrame::itemMenuFollowsTheSelection_data()
{
    // 0 selects nothing, 1 the group row, 2 the first item under it.
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("groupEntries");
    QTest::addColumn<bool>("itemEntries");
    QTest::newRow("nothing") << 0 << false << false;
    QTest::newRow("group") << 1 << true << false;
    QTest::newRow("item") << 2 << false << true;
}

void TestMainFrame::itemMenuFollowsTheSelection()
{
    QFETCH(int, selection);
    QFETCH(bool, groupEntries);
    QFETCH(bool, itemEntries);
    StartApp();
    NewHome();
    CGroupView* tree = Tree(*m_app);
    // Selection is set before the menus are read, since their entries follow the current index.
    tree->setCurrentIndex(selection == 0   ? QModelIndex()
                          : selection == 1 ? Node(tree, 0)
                                           : Node(tree, 0, 0));

    const QMap<QString, bool> group = EnabledEntries(MainMenu(*m_app, QStringLiteral("&Group")));
    // Adding a group needs no selection.
    QCOMPARE(group.value(QStringLiteral("&Add Group...")), true);
    QCOMPARE(group.value(QStringLiteral("&Remove Group")), groupEntries);
    QCOMPARE(group.value(QStringLiteral("&Delete All Items In Group")), groupEntries);
    const QMap<QString, bool> item = EnabledEntries(MainMenu(*m_app, QStringLiteral("&Item")));
    // Adding an item needs a group, taken from a selected group or from a selected item's group.
    QCOMPARE(item.value(QStringLiteral("Add &Item...")), groupEntries || itemEntries);
    QCOMPARE(item.value(QStringLiteral("R&emove Item")), itemEntries);
    QCOMPARE(item.value(QStringLiteral("P&roperties...")), itemEntries);
    QCOMPARE(item.value(QStringLiteral("Add to &Quick List")), itemEntries);
    // Making an item with a note is enabled even with nothing selected.
    QCOMPARE(item.value(QStringLiteral("M&ake Item And Sticky")), true);
}

void TestMainFrame::itemLifecycleReachesTheFiles()
{
    StartApp();
    NewHome();
    CGroupView* tree = Tree(*m_app);
    tree->setCurrentIndex(Node(tree, 0));
    // Plays the item dialog: the title is filled in and true means OK.
    m_prompts.m_editItem = [](CVemoItem& item)
    {
        item.m_strTitle = QStringLiteral("Call the bank");
        return true;
    };
    QTest::keyClick(&m_app->GetMainFrame(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(Labels(tree, 0),
             QStringList({QStringLiteral("Call the bank"), QStringLiteral("My First Vemo Item")}));

    tree->setCurrentIndex(Node(tree, 0, 0));
    // Marks the selected first row, "Call the bank", completed.
    m_app->GetActions().Execute(ID_TASK_COMPLETED);
    // Yes answers the delete confirmation.
    m_prompts.m_answers = {IUserPrompts::Yes};
    tree->setCurrentIndex(Node(tree, 0, 1));
    // Delete acts on row 1, the welcome item.
    QTest::keyClick(&m_app->GetMainFrame(), Qt::Key_Delete);
    QCOMPARE(Labels(tree, 0), QStringList{QStringLiteral("Call the bank")});

    // Ctrl+S saves; each group goes to "<group>.grp" in the account's folder under the program
    // folder.
    QTest::keyClick(&m_app->GetMainFrame(), Qt::Key_S, Qt::ControlModifier);
    CVemoGroup saved;
    QVERIFY(saved.LoadFromFile(GetProgramFolder() + QStringLiteral("Home/Things To Do.grp")));
    QCOMPARE(saved.GetItems().size(), 1);
    QCOMPARE(saved.GetItems()[0].m_strTitle, QStringLiteral("Call the bank"));
    // Completion is stored as 1.
    QCOMPARE(saved.GetItems()[0].m_bCompleted, 1);

    // Closing and rebuilding the app tests that the remembered account reopens with its saved
    // contents.
    m_app->GetMainFrame().close();
    m_app.reset();
    StartApp();
    QCOMPARE(m_app->GetMainFrame().windowTitle(), QStringLiteral("Home - Vemo"));
    QCOMPARE(Labels(Tree(*m_app), 0), QStringList{QStringLiteral("Call the bank")});
}

// The entries name the step they would take back or make again, and the keys reach them.
void TestMainFrame::editMenuFollowsTheHistory()
{
    StartApp();
    NewHome();
    CMainFrame& frame = m_app->GetMainFrame();
    CGroupView* tree = Tree(*m_app);
    QMenu* edit = MainMenu(*m_app, QStringLiteral("&Edit"));
    QVERIFY(edit);
    // QMap equality means the menu holds exactly these three entries, with no more.
    const QMap<QString, bool> nothing = {{QStringLiteral("&Undo"), false},
                                         {QStringLiteral("&Redo"), false},
                                         {QStringLiteral("&Find..."), true}};
    QCOMPARE(EnabledEntries(edit), nothing);
    // The first Edit entry is Undo; its status tip stays generic even when the entry's text names
    // a step.
    QCOMPARE(edit->actions().constFirst()->statusTip(),
             QStringLiteral("Undo the last change to the account"));

    m_prompts.m_answers = {IUserPrompts::Yes};
    tree->setCurrentIndex(Node(tree, 0, 0));
    QTest::keyClick(&frame, Qt::Key_Delete);
    QCOMPARE(Labels(tree, 0), QStringList());
    // Deleting an item also closes its note.
    QCOMPARE(OpenNotes(), 0);
    // With a step to take back, Undo's text names it.
    const QMap<QString, bool> deleted = {{QStringLiteral("&Undo Delete Item"), true},
                                         {QStringLiteral("&Redo"), false},
                                         {QStringLiteral("&Find..."), true}};
    QCOMPARE(EnabledEntries(edit), deleted);

    // Ctrl+Z undoes the delete, bringing back both the item and its note.
    QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Labels(tree, 0), QStringList{QStringLiteral("My First Vemo Item")});
    QVERIFY(QTest::qWaitFor(AllNotesUp));
    QCOMPARE(OpenNotes(), 1);
    // The offscreen platform activates a note as it shows; a desktop leaves the focus where it was.
    QApplication::setActiveWindow(&frame);
    // After the undo the same step moves to Redo and Undo goes back to plain text.
    const QMap<QString, bool> undone = {{QStringLiteral("&Undo"), false},
                                        {QStringLiteral("&Redo Delete Item"), true},
                                        {QStringLiteral("&Find..."), true}};
    QCOMPARE(EnabledEntries(edit), undone);

    // Ctrl+Y and Ctrl+Shift+Z both redo; each pass redoes, then undoes so the next pass starts
    // from the same state.
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z})
    {
        QTest::keyClick(&frame, keys.key(), keys.keyboardModifiers());
        QCOMPARE(Labels(tree, 0), QStringList());
        QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Labels(tree, 0), QStringList{QStringLiteral("My First Vemo Item")});
    }

    // Closing the account clears the history, so both entries are disabled again.
    m_app->GetActions().Execute(ID_FILE_CLOSE);
    QCOMPARE(EnabledEntries(edit), nothing);
}

// The editor's own undo runs there; the account's step stays as it was until the tree has the
// focus again. A group renamed there is renamed back in the tree and in the folder.
void TestMainFrame::undoKeysInTheRenameEditorStayThere()
{
    StartApp();
    NewHome();
    CMainFrame& frame = m_app->GetMainFrame();
    CGroupView* tree = Tree(*m_app);
    m_prompts.m_answers = {IUserPrompts::Yes};
    tree->setCurrentIndex(Node(tree, 0, 0));
    // Deletes the welcome item so the account history holds a "Delete Item" step before the rename
    // starts.
    QTest::keyClick(&frame, Qt::Key_Delete);

    tree->setCurrentIndex(Node(tree, 0));
    // Opens the inline editor on the group row.
    tree->edit(Node(tree, 0));
    auto* editor = tree->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Chores"));
    // Ctrl+Z inside the editor undoes the typing, back to the old name, not the account's delete.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), Todo);
    // Ctrl+Y redoes the typing, so the editor has both an undo and a redo.
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    QMenu* edit = MainMenu(*m_app, QStringLiteral("&Edit"));
    // While the editor has focus the entries follow the editor's own history, so they carry no
    // step name.
    const QMap<QString, bool> fieldsOwn = {{QStringLiteral("&Undo"), true},
                                           {QStringLiteral("&Redo"), true},
                                           {QStringLiteral("&Find..."), true}};
    QCOMPARE(EnabledEntries(edit), fieldsOwn);
    // The menu's Undo also goes to the editor: the text reverts while the deleted item and the
    // account's step stay.
    edit->actions().constFirst()->trigger();
    QCOMPARE(editor->text(), Todo);
    QCOMPARE(Labels(tree, 0), QStringList());
    QCOMPARE(g_pAccount->GetHistory().UndoText(), QStringLiteral("Delete Item"));

    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Chores"));
    // Return confirms the name; the commit comes later from the event loop, hence the
    // processEvents below.
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits a confirmed edit from the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(Node(tree, 0).data().toString(), QStringLiteral("Chores"));
    // The committed rename becomes the account's newest step.
    QCOMPARE(g_pAccount->GetHistory().UndoText(), QStringLiteral("Rename Group"));
    // Focus back on the tree so Ctrl+Z reaches the account history rather than an editor.
    tree->setFocus();
    QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Node(tree, 0).data().toString(), Todo);
    // The undo renames the group's file back as well, leaving no file under the new name.
    QVERIFY(QFileInfo::exists(GetProgramFolder() + QStringLiteral("Home/Things To Do.grp")));
    QVERIFY(!QFileInfo::exists(GetProgramFolder() + QStringLiteral("Home/Chores.grp")));
    // Only the rename was undone; the delete before it still holds.
    QCOMPARE(Labels(tree, 0), QStringList());
}

void TestMainFrame::contextMenuEntriesShowTheirPrompts_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("prompt");
    // Row 0 clicks empty space, which opens the account menu; 1 and 2 click the group and item
    // rows.
    QTest::newRow("account menu") << 0 << QStringLiteral("Create a new account");
    QTest::newRow("group menu") << 1 << QStringLiteral("Add a group to the account");
    QTest::newRow("item menu") << 2 << QStringLiteral("Add this item to the QuickList");
}

// The prompt of the highlighted entry shows in the status bar, as it does for the main menus.
void TestMainFrame::contextMenuEntriesShowTheirPrompts()
{
    QFETCH(int, selection);
    QFETCH(QString, prompt);
    StartApp();
    NewHome();
    CGroupView* tree = Tree(*m_app);
    tree->expand(Node(tree, 0));
    QWidget* viewport = tree->viewport();
    // Five pixels above the viewport's bottom-left lies below the rows, so no row is hit.
    const QPoint at = selection == 0   ? QPoint(5, viewport->height() - 5)
                      : selection == 1 ? tree->visualRect(Node(tree, 0)).center()
                                       : tree->visualRect(Node(tree, 0, 0)).center();
    CMainFrame& frame = m_app->GetMainFrame();
    QString shown = QStringLiteral("no menu");
    // Queued before the click so it runs inside the popup's own loop: Down highlights the first
    // entry and its prompt is read from the status bar, then Escape closes the menu. With no popup
    // shown the text stays "no menu" and the compare fails.
    QTimer::singleShot(0,
                       [&]
                       {
                           QWidget* menu = QApplication::activePopupWidget();
                           if (!menu)
                               return;
                           QTest::keyClick(menu, Qt::Key_Down);
                           shown = frame.statusBar()->currentMessage();
                           QTest::keyClick(menu, Qt::Key_Escape);
                       });
    // Through the window, as the window system delivers a right click, so the menu opens on press.
    const QPoint inWindow = viewport->mapTo(&frame, at);
    QTest::mousePress(frame.windowHandle(), Qt::RightButton, {}, inWindow);
    QTest::mouseRelease(frame.windowHandle(), Qt::RightButton, {}, inWindow);
    QCOMPARE(shown, prompt);
    // Closing the menu clears the entry's prompt.
    QCOMPARE(frame.statusBar()->currentMessage(), QString());
}

void TestMainFrame::menuEntryShowsItsPromptOrNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("prompt");
    // Alt+G opens the Group menu on its first entry; Down reaches Remove Group, and Up wraps to
    // the last entry, which has no prompt.
    QTest::newRow("with a prompt")
        << Qt::Key_Down << QStringLiteral("Remove this group from the account");
    QTest::newRow("without one") << Qt::Key_Up << QString();
}

// "Delete All Items In Group", last in the Group menu, has no prompt: the status bar shows nothing
// while it is highlighted, and the idle text only once the menu has closed.
void TestMainFrame::menuEntryShowsItsPromptOrNothing()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, prompt);
    StartApp();
    NewHome();
    CMainFrame& frame = m_app->GetMainFrame();
    // A group must be selected, or Remove Group would be disabled and the keys would land
    // elsewhere.
    Tree(*m_app)->setCurrentIndex(Node(Tree(*m_app), 0));
    const auto& idle = Find<QLabel>(frame, "idlePrompt");
    QTest::keyClick(&frame, Qt::Key_G, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    QVERIFY(menu);
    QTest::keyClick(menu, key);
    QCOMPARE(frame.statusBar()->currentMessage(), prompt);
    // The idle label is hidden while an entry's prompt, even an empty one, is in effect.
    QVERIFY(!idle.isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    // The second Escape leaves the menu bar's keyboard mode that Alt+G entered.
    QTest::keyClick(&frame, Qt::Key_Escape);
    // The popup can take until later events to close, so the check polls for up to a second.
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), 1000);
    QVERIFY(idle.isVisible());
}

void TestMainFrame::toolButtonsShowOnlyTheirTips_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("tip");
    // Save's button shows no tip at all; the other rows name the tip each button shows.
    QTest::newRow("Save") << int(ID_FILE_SAVE) << QString();
    QTest::newRow("Add Group") << int(ID_GROUP_ADD) << QStringLiteral("Add Group");
    QTest::newRow("Hide Window") << int(ID_WINDOW_SHOW_HIDE) << QStringLiteral("Hide This Window");
}

void TestMainFrame::toolButtonsShowOnlyTheirTips()
{
    QFETCH(int, command);
    QFETCH(QString, tip);
    StartApp();
    auto* toolBar = m_app->GetMainFrame().findChild<QToolBar*>(QStringLiteral("toolBar"));
    QWidget* button = nullptr;
    for (QAction* action : toolBar->actions())
    {
        // Each toolbar action carries its command id in data, which is how the button is found.
        if (action->data().toInt() == command)
            button = toolBar->widgetForAction(action);
    }
    QVERIFY(button);
    // What the toolkit sends once the pointer has rested on the button.
    const QPoint centre = button->rect().center();
    // Help event of type ToolTip at the button's centre, local and global.
    QHelpEvent rested(QEvent::ToolTip, centre, button->mapToGlobal(centre));
    QApplication::sendEvent(button, &rested);
    // No visible tip counts as an empty text, so the Save row expects nothing shown.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
    // Hides the tip so the next row does not start with one up.
    QToolTip::hideText();
}

// A reopened width or height of 0 stands for all the room the screen's free area leaves inside
// the window manager's frame.
void TestMainFrame::placementIsSavedAndRestored_data()
{
    QTest::addColumn<QRect>("closedAt");
    QTest::addColumn<QRect>("reopenedAt");
    QTest::addColumn<bool>("afterMessage");
    // Available geometry is the screen minus panels, the area the window must fit in.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(320, 410);
    QTest::newRow("on the screen")
        << QRect(QPoint(40, 50), size) << QRect(QPoint(40, 50), size) << false;
    QTest::newRow("shown after a message")
        << QRect(QPoint(40, 50), size) << QRect(QPoint(40, 50), size) << true;
    // A position off every screen moves to the area's corner while the size is kept.
    QTest::newRow("screen since gone")
        << QRect(QPoint(9000, 7000), size) << QRect(area.topLeft(), size) << false;
    // Too tall: the top goes to the area's top and a height of 0 asks for all the room.
    QTest::newRow("taller than the screen")
        << QRect(40, 50, 320, area.height() + 500) << QRect(40, area.top(), 320, 0) << false;
    QTest::newRow("wider than the screen")
        << QRect(40, 50, area.width() * 2, 410) << QRect(area.left(), 50, 0, 410) << false;
    // Off screen and too large on both axes: the corner and both dimensions are reset.
    QTest::newRow("larger, on a screen since gone") << QRect(QPoint(9000, 7000), area.size() * 3)
                                                    << QRect(area.topLeft(), QSize(0, 0)) << false;
}

// The status bar and the caption stay in reach whatever screen the window was closed on. A message
// at start-up makes the window it stands over: the window is placed by then, for a window made
// before it is placed takes the stored outer corner for its inner one where the window manager
// adds the frame only when the window shows.
void TestMainFrame::placementIsSavedAndRestored()
{
    QFETCH(QRect, closedAt);
    QFETCH(QRect, reopenedAt);
    QFETCH(bool, afterMessage);
    StartApp();
    CMainFrame& frame = m_app->GetMainFrame();
    // Closing stores the position and size set here for the next start.
    frame.move(closedAt.topLeft());
    frame.resize(closedAt.size());
    frame.close();
    m_app.reset();

    if (afterMessage)
    {
        // The real message boxes, not the recorded ones.
        m_app = std::make_unique<CVemoApp>();
        QPoint placedAtMessage;
        // Records where the frame stands at the moment the start-up message shows, then accepts
        // the box so start-up can go on.
        WhenModalShown<CVemoMessageBox>(
            [&](CVemoMessageBox& box)
            {
                placedAtMessage = m_app->GetMainFrame().pos();
                box.accept();
            });
        // An account path that does not exist makes start-up show a message.
        m_app->Start(m_home.Path(QStringLiteral("nonexistent")));
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->GetMainFrame()));
        QCOMPARE(placedAtMessage, reopenedAt.topLeft());
    }
    else
        StartApp();
    CMainFrame& reopened = m_app->GetMainFrame();
    // Room is the available size minus what the frame decoration adds around the client area.
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size() -
                       (reopened.frameGeometry().size() - reopened.size());
    QCOMPARE(reopened.pos(), reopenedAt.topLeft());
    // A stored width of 0 in the table means the whole room.
    QCOMPARE(reopened.width(), reopenedAt.width() ? reopenedAt.width() : room.width());
    QCOMPARE(reopened.height(), reopenedAt.height() ? reopenedAt.height() : room.height());
    reopened.close();
}

void TestMainFrame::hiddenWindowStaysHiddenAtNextStart_data()
{
    QTest::addColumn<bool>("byHideWindow");
    QTest::newRow("Hide Window") << true;
    QTest::newRow("minimised by the user") << false;
}

// Only Hide Window hides; a window the user minimised comes back as a normal window.
void TestMainFrame::hiddenWindowStaysHiddenAtNextStart()
{
    QFETCH(bool, byHideWindow);
    StartApp();
    // Shows the window normally first, so each row starts from the same state.
    m_app->GetMainFrame().ShowMainWindow();
    if (byHideWindow)
        QTest::keyClick(&m_app->GetMainFrame(), Qt::Key_H, Qt::ControlModifier);
    else
        m_app->GetMainFrame().showMinimized();
    QVERIFY(m_app->GetMainFrame().isMinimized());
    m_app->GetMainFrame().close();
    m_app.reset();

    m_app = std::make_unique<CVemoApp>(&m_prompts);
    m_app->Start();
    // Only a window hidden with Hide Window starts minimised; a user's minimise comes back as a
    // normal window.
    QCOMPARE(m_app->GetMainFrame().isMinimized(), byHideWindow);
    // Show/Hide toggles the state either way.
    m_app->GetActions().Execute(ID_WINDOW_SHOW_HIDE);
    QCOMPARE(m_app->GetMainFrame().isMinimized(), !byHideWindow);
}

void TestMainFrame::droppedAccountOpens_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("title");
    QTest::newRow("account folder")
        << QStringLiteral("Work") << true << QStringLiteral("Work - Vemo");
    QTest::newRow("account file") << QStringLiteral("Work/Work.acf") << true
                                  << QStringLiteral("Work - Vemo");
    QTest::newRow("other file") << QStringLiteral("notes.txt") << false
                                << QStringLiteral("Home - Vemo");
}

// A drop names an account to open; anything else leaves the open account alone.
void TestMainFrame::droppedAccountOpens()
{
    QFETCH(QString, dropped);
    QFETCH(bool, taken);
    QFETCH(QString, title);
    StartApp();
    // Work is made first and Home last, so Home is the open account when the drop arrives.
    m_prompts.m_newAccountNames = {QStringLiteral("Work")};
    m_app->GetActions().Execute(ID_FILE_NEW);
    NewHome();
    const QString folder = GetProgramFolder();
    // A plain file beside the accounts, for the row whose drop must be refused.
    QVERIFY(WriteFileAtomically(folder + QStringLiteral("notes.txt"), "text"));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder + dropped)});
    CMainFrame& frame = m_app->GetMainFrame();
    // Drag enter is accepted only when the URL names an account folder or account file.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &enter);
    QCOMPARE(enter.isAccepted(), taken);
    // The drop is sent even when the enter was refused; that row expects Home to stay open.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &drop);
    // Polled, since opening the dropped account may wait for the event loop.
    QTRY_COMPARE(frame.windowTitle(), title);
    // A drop, taken or not, shows no message.
    QVERIFY(m_prompts.m_messages.isEmpty());
}

void TestMainFrame::secondInstanceIsRefusedAndShowsTheFirst_data()
{
    QTest::addColumn<int>("firstWindow");
    // The rows hold Qt window states, with -1 for a hidden window.
    QTest::newRow("shown") << int(Qt::WindowNoState);
    QTest::newRow("minimised") << int(Qt::WindowMinimized);
    QTest::newRow("hidden") << -1;
}

// The message comes at every second start, whatever the first window is doing.
void TestMainFrame::secondInstanceIsRefusedAndShowsTheFirst()
{
    QFETCH(int, firstWindow);
    // Key derived from the program folder, the same one CSingleInstance uses for its lock and
    // socket names.
    const QString key = CSingleInstance::KeyFor(GetProgramFolder());
    const QTemporaryDir base;
    const QString folder = InstanceFolder(base, OwnFolder);
    // The test takes the primary lock itself and then hands it to the app to serve later starts.
    CSingleInstance first(key, folder);
    QCOMPARE(first.TryBecomePrimary(), CSingleInstance::Primary);
    StartApp();
    m_app->ServeLaterStarts(first);
    if (firstWindow < 0)
        m_app->GetMainFrame().hide();
    else
        m_app->GetMainFrame().setWindowState(Qt::WindowState(firstWindow));

    // Captures messages shown outside m_prompts, such as the single instance's refusal.
    const auto shown = RecordMessages();
    CSingleInstance second(key, folder);
    // A second instance cannot run while the first holds the lock.
    QVERIFY(!second.MayRun());
    QCOMPARE(*shown, QStringList{QStringLiteral(
                         "There's another instance of Vemo running.  It is recommended (and "
                         "required) that only one instance of Vemo is running at any time.")});
    // The refused start asks the first to show its window; the request arrives over the socket,
    // hence the poll.
    QTRY_VERIFY(m_app->GetMainFrame().isVisible() && !m_app->GetMainFrame().isMinimized());
}

void TestMainFrame::startNeedsAPrivateFolder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QString>("message");
    // %1 is filled with the folder under test when compared.
    const QString notPrivate = QStringLiteral(
        "Vemo could not make sure that only one instance of Vemo is running, because the folder "
        "%1 is missing or not private to you.  Set XDG_RUNTIME_DIR to a folder that only you can "
        "write to, and start Vemo again.");
    QTest::newRow("own folder") << int(OwnFolder) << true << QString();
    QTest::newRow("group may write") << int(GroupWritable) << false << notPrivate;
    QTest::newRow("anyone may write") << int(WorldWritable) << false << notPrivate;
    QTest::newRow("link") << int(LinkToOwnFolder) << false << notPrivate;
    QTest::newRow("missing") << int(MissingFolder) << false << notPrivate;
    QTest::newRow("no lock file possible")
        << int(UnwritableFolder) << false
        << QStringLiteral("Vemo could not make sure that only one instance of Vemo is running, "
                          "because it could not create its lock file in the folder %1.  Check "
                          "that you may write to this folder, and start Vemo again.");
    // The lock path is built around a %1 folder, so arg in the test puts the real folder into the
    // whole message.
    const QString inTheWay = QStringLiteral("Vemo could not make sure that only one instance of "
                                            "Vemo is running, because its lock file ") +
                             LockPath(QStringLiteral("%1")) + QStringLiteral(" is ");
    const QString removeIt = QStringLiteral(", not a file.  Remove it, and start Vemo again.");
    QTest::newRow("folder at the lock")
        << int(FolderAtTheLock) << false << inTheWay + QStringLiteral("a folder") + removeIt;
    QTest::newRow("link at the lock")
        << int(LinkAtTheLock) << false << inTheWay + QStringLiteral("a link") + removeIt;
    // A socket that cannot listen still lets the program run, with a warning that later starts
    // will not bring it forward.
    QTest::newRow("socket cannot listen")
        << int(TooLongForSocket) << true
        << QStringLiteral("Vemo could not open its connection for later starts in the folder %1, "
                          "so starting Vemo again will not bring the running Vemo forward.");
}

// Only a lock held by another instance means another instance; any other failure says what it is.
void TestMainFrame::startNeedsAPrivateFolder()
{
    QFETCH(int, kind);
    QFETCH(bool, runs);
    QFETCH(QString, message);
    const QTemporaryDir base;
    const QString folder = InstanceFolder(base, kind);
    // Skips where the process folder does not exist.
    if (kind == UnwritableFolder && !QFileInfo(folder).isDir())
        QSKIP("No process folder to stand for a folder nobody may write to");
    // Entries before the attempt, so a refused start can be checked to have left nothing in the
    // folder.
    const QStringList before = Entries(folder);
    const auto shown = RecordMessages();
    CSingleInstance instance(CSingleInstance::KeyFor(GetProgramFolder()), folder);
    QCOMPARE(instance.MayRun(), runs);
    // Rows with no message expect none shown; the others have %1 filled with the folder.
    QCOMPARE(*shown, message.isEmpty() ? QStringList() : QStringList{message.arg(folder)});
    if (!runs)
        QCOMPARE(Entries(folder), before);
}

void TestMainFrame::missingRuntimeFolderFallsBackToAPrivateOne_data()
{
    QTest::addColumn<bool>("runtimeShared");
    QTest::addColumn<int>("planted");
    // Row 1 has no runtime folder; row 2 has one that others may write to.
    QTest::newRow("no runtime folder") << false << int(MissingFolder);
    QTest::newRow("runtime folder others may write to") << true << int(MissingFolder);
    // Rows 3 and 4 plant a world-writable folder or a link under each name a fallback might use in
    // the shared temporary folder.
    QTest::newRow("folders planted in the temporary folder") << false << int(WorldWritable);
    QTest::newRow("links planted in the temporary folder") << false << int(LinkToOwnFolder);
}

// Another user can make any name in the shared temporary folder first; none of them may keep
// this user's Vemo from starting, nor hear its requests.
void TestMainFrame::missingRuntimeFolderFallsBackToAPrivateOne()
{
    QFETCH(bool, runtimeShared);
    QFETCH(int, planted);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temp = qgetenv("TMPDIR");
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    // The scope guard puts the three variables back even when a QVERIFY returns early.
    const auto restore = qScopeGuard(
        [&]
        {
            qputenv("XDG_RUNTIME_DIR", runtime);
            qputenv("TMPDIR", temp);
            qputenv("XDG_CACHE_HOME", cache);
        });
    const QTemporaryDir scratch;
    // Owner of the scratch folder is the user running the test, whose id and name the planted
    // names are built from.
    const QFileInfo user(scratch.path());
    const QString shared = scratch.filePath(QStringLiteral("shared"));
    QVERIFY(MakeFolder(shared, OwnerOnly | Others));
    if (runtimeShared)
        qputenv("XDG_RUNTIME_DIR", shared.toLocal8Bit());
    else
        qunsetenv("XDG_RUNTIME_DIR");
    // TMPDIR points at a folder anyone may write to, as a shared temporary folder is.
    qputenv("TMPDIR", shared.toLocal8Bit());
    // The cache home is inside scratch, so the private fallback lands where the test can inspect
    // it.
    qputenv("XDG_CACHE_HOME", scratch.filePath(QStringLiteral("cache")).toLocal8Bit());
    for (const QString& name :
         {QStringLiteral("vemo-%1").arg(user.ownerId()), QStringLiteral("runtime-") + user.owner()})
    {
        if (planted == WorldWritable)
            QVERIFY(MakeFolder(QDir(shared).filePath(name), OwnerOnly | Others));
        else if (planted == LinkToOwnFolder)
            QVERIFY(QFile::link(scratch.path(), QDir(shared).filePath(name)));
    }
    // Snapshot of the shared folder, so the end can check nothing was added or removed there.
    const QStringList plantedEntries = Entries(shared);

    // The private folder falls back to the cache location, not to any planted name in the shared
    // folder.
    const QString folder = CSingleInstance::PrivateFolder();
    QCOMPARE(folder, QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    QVERIFY(folder.startsWith(scratch.filePath(QStringLiteral("cache/"))));
    CSingleInstance instance(CSingleInstance::KeyFor(GetProgramFolder()));
    QCOMPARE(instance.TryBecomePrimary(), CSingleInstance::Primary);
    // No group or other permission bit may be set on the chosen folder.
    QCOMPARE(QFileInfo(folder).permissions() & Others, QFile::Permissions());
    // The instance leaves exactly two entries in it once it is primary.
    QCOMPARE(Entries(folder).size(), 2);
    QCOMPARE(Entries(shared), plantedEntries);
}

void TestMainFrame::sessionEndSignalsAskToQuit_data()
{
    QTest::addColumn<int>("signalNumber");
    // Each row raises one session-end signal inside the test process.
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestMainFrame::sessionEndSignalsAskToQuit()
{
    QFETCH(int, signalNumber);
    CQuitSignals quitSignals;
    QSignalSpy asked(&quitSignals, &CQuitSignals::QuitRequested);
    // raise returns 0 on success; the handler has to turn the signal into QuitRequested from the
    // event loop, so the test waits.
    QCOMPARE(std::raise(signalNumber), 0);
    QVERIFY(asked.wait(5000));
    // One signal gives one request, not more.
    QCOMPARE(asked.count(), 1);
}

void TestMainFrame::quitCancelsWhatIsOpenAndSaves_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("windowClass");
    // 0 runs no command: a damaged group file makes start-up show a message box.
    QTest::newRow("message at start-up") << 0 << "CVemoMessageBox";
    // The item dialog comes from ID_ITEM_ADD; the question comes from ID_ITEM_REMOVE's
    // confirmation.
    QTest::newRow("item dialog") << int(ID_ITEM_ADD) << "CItemDlg";
    QTest::newRow("question") << int(ID_ITEM_REMOVE) << "CVemoMessageBox";
}

// With the program's own windows: the quit comes while one of them is waiting for the user.
void TestMainFrame::quitCancelsWhatIsOpenAndSaves()
{
    QFETCH(int, command);
    QFETCH(QString, windowClass);
    StartApp();
    NewHome();
    // Closing once makes Home the remembered account and writes its files.
    m_app->GetMainFrame().close();
    m_app.reset();
    const QString home = GetProgramFolder() + QStringLiteral("Home/");
    if (command == 0)
        QVERIFY(WriteFileAtomically(home + QStringLiteral("Damaged.grp"), "bad"));

    QString openWindow;
    // Queued before the app starts, so it first runs inside the modal window's own loop; it
    // records the window's class and quits from there.
    QTimer::singleShot(0,
                       [&]
                       {
                           if (QWidget* modal = QApplication::activeModalWidget())
                               openWindow = QString::fromLatin1(modal->metaObject()->className());
                           m_app->Quit();
                       });
    // No prompts: the real dialogs are shown, so the quit has something open to cancel.
    m_app = std::make_unique<CVemoApp>();
    m_app->Start();
    if (command != 0)
    {
        // Changes item 1, the welcome item, so the save on quit has something new to write.
        QVERIFY(g_pAccount->SetItemTitle(Todo, 1, QStringLiteral("Changed")));
        Tree(*m_app)->setCurrentIndex(Node(Tree(*m_app), 0, 0));
        m_app->GetActions().Execute(command);
    }
    QTRY_VERIFY(m_app->HasQuit());
    QCOMPARE(openWindow, windowClass);
    // After quitting the window is hidden.
    QVERIFY(!m_app->GetMainFrame().isVisible());
    // The quit keeps Home as the remembered account.
    QCOMPARE(GetSettings().GetDefaultAccount(), GetProgramFolder() + QStringLiteral("Home"));
    CVemoGroup saved;
    QVERIFY(saved.LoadFromFile(home + QStringLiteral("Things To Do.grp")));
    QCOMPARE(saved.GetItems().size(), 1);
    if (command != 0)
        QCOMPARE(saved.GetItems()[0].m_strTitle, QStringLiteral("Changed"));
}

// A quit signal ends the program whatever the save does: no question or message may wait for a
// user, nor say that the changes are kept for a later save.
void TestMainFrame::quitWhileSaveFailsAsksNothing()
{
    StartApp();
    NewHome();
    // A folder where the group file must go makes its save fail.
    QVERIFY(QDir().mkpath(GetProgramFolder() + QStringLiteral("Home/Things To Do.grp")));

    // The quit is called directly, as a quit signal would cause.
    m_app->Quit();

    QVERIFY(m_app->HasQuit());
    QVERIFY(!m_app->GetMainFrame().isVisible());
    // No question and no message, even though the save failed.
    QCOMPARE(m_prompts.MessageTexts(), QStringList());
}

void TestMainFrame::quitThatCannotSaveKeepsARescueFolder_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<bool>("besideAccount");
    // Blocking "away/Home" puts the rescue beside the account; blocking "away" itself puts it in
    // the program folder.
    QTest::newRow("beside the account") << "away/Home" << true;
    QTest::newRow("among the accounts") << "away" << false;
}

// A file where a folder was: no one, root included, can save into it.
void TestMainFrame::quitThatCannotSaveKeepsARescueFolder()
{
    QFETCH(QString, blocked);
    QFETCH(bool, besideAccount);
    const QString away = m_home.Path(QStringLiteral("away"));
    const QString home = away + QStringLiteral("/Home");
    // Removes whatever the last row left at "away", folder or file.
    QDir(away).removeRecursively();
    QFile::remove(away);
    // A folder with an account file is an account StartApp can open.
    QVERIFY(QDir().mkpath(home) && CAccountFile::Write(home));
    StartApp(home);
    QString group;
    // Gives the account the default group with its welcome item.
    QVERIFY(g_pAccount->AddDefaultGroup(group, true));
    QVERIFY(g_pAccount->SetItemTitle(Todo, 1, QStringLiteral("Changed")));
    // The folder becomes a plain file, so nothing can be written under it.
    QVERIFY(DeleteFolderTree(m_home.Path(blocked)) &&
            WriteFile(m_home.Path(blocked), "in the way"));

    m_app->Quit();

    QVERIFY(m_app->HasQuit());
    QCOMPARE(m_prompts.MessageTexts(), QStringList());
    // The rescue folder's name is the account name with the fake clock's time, formatted in UTC
    // because of initTestCase.
    const QString rescue = (besideAccount ? away + QLatin1Char('/') : GetProgramFolder()) +
                           QStringLiteral("Home (rescued 2026-12-09 12-00)");
    // The rescue holds a full account.
    QVERIFY(CAccountFile::CheckFolder(rescue));
    m_app.reset();
    // Fresh prompts so the next start's messages are read alone.
    m_prompts = CFakePrompts();
    StartApp();
    const QStringList told = m_prompts.MessageTexts();
    QCOMPARE(told.size(), 1);
    // The next start reports which groups were not saved, once.
    QVERIFY2(
        told[0].startsWith(QStringLiteral(
            "When Vemo was last closed, these groups could not be saved:\n\nThings To Do\n\n")),
        qPrintable(told[0]));
    // The report names the rescue folder in native separators.
    QVERIFY(told[0].contains(QDir::toNativeSeparators(rescue)));
    // The rescued copy holds the change that could not be saved.
    QVERIFY(g_pAccount->OpenAccount(rescue));
    CVemoItem kept(Qt::Uninitialized);
    QVERIFY(g_pAccount->GetItemCopy(Todo, 1, kept));
    QCOMPARE(kept.m_strTitle, QStringLiteral("Changed"));

    // A third start says nothing, so the report is shown only once.
    m_app.reset();
    m_prompts = CFakePrompts();
    StartApp();
    QCOMPARE(m_prompts.MessageTexts(), QStringList());
}

void TestMainFrame::closingWindowAsksWhenSaveFails()
{
    StartApp();
    NewHome();
    // A folder in place of the group file makes the save fail.
    QVERIFY(QDir().mkpath(GetProgramFolder() + QStringLiteral("Home/Things To Do.grp")));
    CMainFrame& frame = m_app->GetMainFrame();
    // No to the question refuses the close.
    m_prompts.m_answers = {IUserPrompts::No};
    QVERIFY(!frame.close());
    QVERIFY(frame.isVisible());
    QCOMPARE(m_prompts.MessageTexts(),
             QStringList{QStringLiteral(
                 "The account could not be saved.  Continue to close this account?")});
    // Yes closes without the save.
    m_prompts.m_answers = {IUserPrompts::Yes};
    QVERIFY(frame.close());
    QVERIFY(!frame.isVisible());
}

void TestMainFrame::nothingToOpenWithIsReported_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("messages");
    // F1 opens the help page; the Send Item row uses key 0 to run ID_ITEM_SEND instead.
    QTest::newRow("F1") << int(Qt::Key_F1)
                        << QStringList{QStringLiteral(
                               "Vemo was not able to open the help file.\n\n Tip : Make sure "
                               "that you have a web browser installed on your system (e.g. "
                               "Firefox or Chromium).")};
    QTest::newRow("Send Item")
        << 0
        << QStringList{QStringLiteral("Send Mail failed to send message."),
                       QStringLiteral("The item could not be sent via E-Mail.  Check your mail "
                                      "settings in Vemo.  If this doesn't fix the problem, then "
                                      "check your computer's E-Mail settings.")};
}

// xdg-open starts, finds no program for the page or the mail, and ends with an error, as it does
// on a desktop without a browser or mail program.
void TestMainFrame::nothingToOpenWithIsReported()
{
    QFETCH(int, key);
    QFETCH(QStringList, messages);
    const QString bin = m_home.Path(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    // A script named xdg-open that exits with 3, found first on PATH.
    QVERIFY(WriteScript(bin + QStringLiteral("/xdg-open"), "exit 3\n"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    // PATH is restored when the test returns, passed or failed.
    const auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });
    // Recording starts before the app so any message it shows directly is caught.
    const auto shown = RecordMessages();
    StartApp();
    NewHome();
    Tree(*m_app)->setCurrentIndex(Node(Tree(*m_app), 0, 0));

    if (key)
        QTest::keyClick(&m_app->GetMainFrame(), Qt::Key(key));
    else
        m_app->GetActions().Execute(ID_ITEM_SEND);

    // Messages from both routes, recorded ones first; polled since the failure is seen only after
    // the script ends.
    QTRY_COMPARE(*shown + m_prompts.MessageTexts(), messages);
}

// The session manager asks for a save at every checkpoint too, while the program goes on.
void TestMainFrame::sessionSaveKeepsTheNotesOpen()
{
    StartApp();
    NewHome();
    QVERIFY(QTest::qWaitFor(AllNotesUp));
    QCOMPARE(OpenNotes(), 1);
    QVERIFY(g_pAccount->SetItemTitle(Todo, 1, QStringLiteral("Changed")));
    const QString file = GetProgramFolder() + QStringLiteral("Home/Things To Do.grp");

    // A session checkpoint: the save happens and the notes stay open.
    m_app->GetMainFrame().SaveState();
    CVemoGroup saved;
    QVERIFY(saved.LoadFromFile(file));
    QCOMPARE(saved.GetItems()[0].m_strTitle, QStringLiteral("Changed"));
    QCOMPARE(OpenNotes(), 1);

    QVERIFY(m_app->GetMainFrame().close());
    // Closing the window does close the notes.
    QCOMPARE(OpenNotes(), 0);
    QVERIFY(saved.LoadFromFile(file));
    // The file still records the note as open, so it comes back at the next start.
    QCOMPARE(saved.GetItems()[0].m_bHasSticky, 1);
}

void TestMainFrame::messageBoxHasTitleAndCloseOnly_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("closingAnswers");
    // Closing a refusal answers Ok; closing a question answers No.
    QTest::newRow("refusal") << int(IUserPrompts::Exclamation) << int(IUserPrompts::Ok);
    QTest::newRow("question") << int(IUserPrompts::Question) << int(IUserPrompts::No);
}

// No window manager is asked for a frame, so none can add minimise and maximise boxes; the box's
// own caption holds the title and a close button.
void TestMainFrame::messageBoxHasTitleAndCloseOnly()
{
    QFETCH(int, icon);
    QFETCH(int, closingAnswers);
    const QString text = QStringLiteral("The account could not be saved.");
    Qt::WindowFlags flags;
    QString title;
    QString shownText;
    bool closeButtonFound = false;
    // Queued so it runs inside the box's own loop, reading its flags, title and text before
    // closing it.
    QTimer::singleShot(0,
                       [&]
                       {
                           QWidget* box = QApplication::activeModalWidget();
                           if (!box)
                               return;
                           flags = box->windowFlags();
                           title = box->windowTitle();
                           if (auto* label = box->findChild<QLabel*>(QStringLiteral("messageText")))
                               shownText = label->text();
                           auto* close =
                               box->findChild<QAbstractButton*>(QStringLiteral("closeButton"));
                           closeButtonFound = close != nullptr;
                           // Escape when no close button was found, so the test ends rather than
                           // waiting on the box.
                           if (close)
                               QTest::mouseClick(close, Qt::LeftButton);
                           else
                               QTest::keyClick(box, Qt::Key_Escape);
                       });
    const IUserPrompts::Answer answer =
        ShowVemoMessage(nullptr, text, static_cast<IUserPrompts::Icon>(icon));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QCOMPARE(title, QStringLiteral("Vemo"));
    QCOMPARE(shownText, text);
    QVERIFY(closeButtonFound);
    QCOMPARE(int(answer), closingAnswers);
}

void TestMainFrame::namedAccountOpens_data()
{
    QTest::addColumn<QString>("named");
    // Both the account folder and its .acf file name the account.
    QTest::newRow("account folder") << QStringLiteral("Office");
    QTest::newRow("account file") << QStringLiteral("Office/Office.acf");
}

// A file manager starts the program with the account file the user opened in it.
void TestMainFrame::namedAccountOpens()
{
    QFETCH(QString, named);
    const QString office = m_home.Path(QStringLiteral("Office"));
    // Office is made in the test home, outside the program folder.
    QVERIFY(QDir().mkpath(office) && CAccountFile::Write(office));
    StartApp(m_home.Path(named));
    QCOMPARE(m_prompts.MessageTexts(), QStringList());
    QCOMPARE(m_app->GetMainFrame().windowTitle(), QStringLiteral("Office - Vemo"));
}

void TestMainFrame::namedAccountThatFailsOpensTheRemembered_data()
{
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<QString>("message");
    QTest::newRow("no account") << false << QStringLiteral("The account could not be opened.");
    QTest::newRow("in use by another program")
        << true
        << QStringLiteral("This account is being used by another program, such as vemo-cli.  "
                          "Try opening it\nagain when that program has finished.");
}

void TestMainFrame::namedAccountThatFailsOpensTheRemembered()
{
    QFETCH(bool, inUse);
    QFETCH(QString, message);
    StartApp();
    NewHome();
    m_app->GetMainFrame().close();
    m_app.reset();
    const QString home = GetProgramFolder() + QStringLiteral("Home");
    QCOMPARE(GetSettings().GetDefaultAccount(), home);
    const QString named = m_home.Path(QStringLiteral("Work"));
    // The lock is held by the test for the row named "in use".
    CAccountLock lock;
    if (inUse)
    {
        QVERIFY(QDir().mkpath(named) && CAccountFile::Write(named));
        QVERIFY(lock.Lock(named));
    }

    // Start-up is asked to open the named account; on failure it opens the remembered Home.
    StartApp(named);
    // Exactly one message, the one for the row's failure.
    QCOMPARE(m_prompts.MessageTexts(), QStringList{message});
    QCOMPARE(m_app->GetMainFrame().windowTitle(), QStringLiteral("Home - Vemo"));
    m_app->GetMainFrame().close();
    // The failed name never replaces the remembered account, even after the window closes.
    QCOMPARE(GetSettings().GetDefaultAccount(), home);
}

// Three groups, with accents in titles and messages and some items done.
void TestMainFrame::StartWithItemsToFind()
{
    StartApp();
    NewHome();
    // QVERIFY inside a lambda returning void ends only the lambda on failure.
    const auto add =
        [](const QString& group, const QString& title, const QString& message, bool completed)
    {
        CVemoItem item(Noon, Noon, CVemoItem::PriorityNormal);
        item.m_strTitle = title;
        item.m_strMessage = message;
        item.m_bCompleted = completed ? 1 : 0;
        QVERIFY(g_pAccount->AddItemToGroup(group, item) != 0);
    };
    // The tree lists groups by name: Shop is row 0, Things To Do row 1, Work row 2, which the find
    // tests rely on.
    for (const QString& group : {QStringLiteral("Shop"), QStringLiteral("Work")})
    {
        CVemoGroup added;
        added.SetName(group);
        g_pAccount->AddGroup(added);
    }
    // Café, Milk with a message, and a completed Bread in Shop; Report with an accented message
    // and a completed Über meeting in Work.
    add(QStringLiteral("Shop"), u"Caf\u00E9 beans"_qs, {}, false);
    add(QStringLiteral("Shop"), QStringLiteral("Milk"), QStringLiteral("the oat one"), false);
    add(QStringLiteral("Shop"), QStringLiteral("Bread"), {}, true);
    add(QStringLiteral("Work"), QStringLiteral("Report"), u"send to Zo\u00EB"_qs, false);
    add(QStringLiteral("Work"), u"\u00DCber meeting"_qs, {}, true);
}

// As a user does it: Ctrl+F on the window, then typing into the field it puts the cursor in.
void TestMainFrame::TypeToFind(const QString& text, bool hideCompleted)
{
    CMainFrame& frame = m_app->GetMainFrame();
    // Ctrl+F shows the find field and gives it the focus.
    QTest::keyClick(&frame, Qt::Key_F, Qt::ControlModifier);
    auto& field = Find<QLineEdit>(frame, "filterEdit");
    QVERIFY(field.isVisible());
    QCOMPARE(QApplication::focusWidget(), &field);
    auto& hide = Find<QCheckBox>(frame, "hideCompleted");
    // Clicks near the left edge at mid height to hit the box itself, and only when its state
    // differs; the click also stores the setting.
    if (hide.isChecked() != hideCompleted)
        QTest::mouseClick(&hide, Qt::LeftButton, {}, QPoint(4, hide.height() / 2));
    QCOMPARE(hide.isChecked(), hideCompleted);
    // Types one key at a time, as a user would.
    QTest::keyClicks(&field, text);
}

void TestMainFrame::findShowsTheMatchingItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hideCompleted");
    QTest::addColumn<QStringList>("shown");

    // Accents are ignored: "cafe" finds Café.
    QTest::newRow("no accent finds an accent")
        << "cafe" << false << QStringList{"Shop", u"Shop/Caf\u00E9 beans"_qs};
    // Case is ignored, accented letters too.
    QTest::newRow("upper case finds lower")
        << u"\u00DCBER"_qs << false << QStringList{"Work", u"Work/\u00DCber meeting"_qs};
    // A match in the message alone shows the item.
    QTest::newRow("in the message only") << "zoe" << false << QStringList{"Work", "Work/Report"};
    // A match on a group's name shows all its items, even the completed Bread.
    QTest::newRow("a group's name shows its items")
        << "SHOP" << false
        << QStringList{"Shop", "Shop/Bread", u"Shop/Caf\u00E9 beans"_qs, "Shop/Milk"};
    // A group with no matching item is hidden along with its items.
    QTest::newRow("no match hides every group") << "tea" << false << QStringList{};
    // Empty text with completed items hidden shows everything but Bread and Über meeting.
    QTest::newRow("completed items hidden")
        << "" << true << QStringList{"Shop",         u"Shop/Caf\u00E9 beans"_qs,        "Shop/Milk",
                                     "Things To Do", "Things To Do/My First Vemo Item", "Work",
                                     "Work/Report"};
    // Bread matches but is completed, so nothing shows.
    QTest::newRow("completed match hidden") << "bread" << true << QStringList{};
    QTest::newRow("completed match shown") << "bread" << false << QStringList{"Shop", "Shop/Bread"};
}

void TestMainFrame::findShowsTheMatchingItems()
{
    QFETCH(QString, text);
    QFETCH(bool, hideCompleted);
    QFETCH(QStringList, shown);

    StartWithItemsToFind();
    TypeToFind(text, hideCompleted);
    QCOMPARE(ShownRows(Tree(*m_app)), shown);
    // The checkbox's state is stored in the settings.
    QCOMPARE(GetSettings().GetHideCompleted(), hideCompleted);
}

void TestMainFrame::escapeClearsTheFindAndEveryRowComesBack()
{
    StartWithItemsToFind();
    CGroupView* tree = Tree(*m_app);
    const QStringList everything = ShownRows(tree);
    // Row 2, item 0 is Report in Work.
    tree->setCurrentIndex(Node(tree, 2, 0));
    QCOMPARE(tree->currentIndex().data().toString(), QStringLiteral("Report"));

    // "zo" matches Report's message, so Report is the only row left.
    TypeToFind(QStringLiteral("zo"), true);
    QCOMPARE(ShownRows(tree), QStringList({"Work", "Work/Report"}));
    // The selection follows the item into its filtered place, row 0.
    QCOMPARE(tree->selectionModel()->selectedRows(), QModelIndexList{Node(tree, 0, 0)});
    auto& field = Find<QLineEdit>(m_app->GetMainFrame(), "filterEdit");
    // Escape in the field hides it, clears the text and gives the focus back to the tree.
    QTest::keyClick(&field, Qt::Key_Escape);

    QVERIFY(!field.isVisible());
    QVERIFY(field.text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), tree);
    QCOMPARE(ShownRows(tree), everything);
    // The selection goes back to Report's place in the full tree.
    QCOMPARE(tree->selectionModel()->selectedRows(), QModelIndexList{Node(tree, 2, 0)});
    // The choice is kept for the next time, but shows nothing while the field is gone.
    QVERIFY(GetSettings().GetHideCompleted());
    // Opening find again shows the stored choice at once, with Bread hidden.
    QTest::keyClick(&m_app->GetMainFrame(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(Find<QCheckBox>(m_app->GetMainFrame(), "hideCompleted").isChecked());
    QVERIFY(!ShownRows(tree).contains(QStringLiteral("Shop/Bread")));
}

// Completion and Delete reach the item the found row stands for, which then goes as the filter
// says; an item added while filtered shows when it matches.
void TestMainFrame::commandsActOnTheFoundItem()
{
    StartWithItemsToFind();
    CGroupView* tree = Tree(*m_app);
    // With "rt" and completed items hidden, the rows below remain.
    TypeToFind(QStringLiteral("rt"), true);
    QCOMPARE(ShownRows(tree), QStringList({"Things To Do", "Things To Do/My First Vemo Item",
                                           "Work", "Work/Report"}));

    // Row 1, item 0 in the filtered tree is Report in Work.
    tree->setCurrentIndex(Node(tree, 1, 0));
    // Space toggles completion; item 1 of Work is Report, which then leaves the view.
    QTest::keyClick(tree, Qt::Key_Space);
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(g_pAccount->GetItemCopy(QStringLiteral("Work"), 1, item));
    QCOMPARE(item.m_strTitle, QStringLiteral("Report"));
    QCOMPARE(item.m_bCompleted, 1);
    // Work, with no row left, goes too.
    QCOMPARE(ShownRows(tree), QStringList({"Things To Do", "Things To Do/My First Vemo Item"}));

    // Row 0, item 0 is the welcome item.
    tree->setCurrentIndex(Node(tree, 0, 0));
    m_prompts.m_answers = {IUserPrompts::Yes};
    QTest::keyClick(&m_app->GetMainFrame(), Qt::Key_Delete);
    // Delete removes the welcome item and no other; Shop's three items stay.
    QCOMPARE(g_pAccount->GetGroups()[g_pAccount->FindGroup(Todo)].GetItems().size(), 0);
    QCOMPARE(
        g_pAccount->GetGroups()[g_pAccount->FindGroup(QStringLiteral("Shop"))].GetItems().size(),
        3);
    // Nothing matches any more, so no row shows.
    QCOMPARE(ShownRows(tree), QStringList{});

    // "Tart" contains "rt" and is not completed, so its group comes back with it alone.
    CVemoItem added(Noon, Noon, CVemoItem::PriorityNormal);
    added.m_strTitle = QStringLiteral("Tart");
    g_pAccount->AddItemToGroup(QStringLiteral("Shop"), added);
    QCOMPARE(ShownRows(tree), QStringList({"Shop", "Shop/Tart"}));
}

// The quick list is reached without the tray: the key opens the tray's menu at the window, and
// its entry toggles the item's note.
void TestMainFrame::trayMenuOpensFromTheKeyboard()
{
    StartApp();
    NewHome();
    CVemoItem item(Noon, Noon, CVemoItem::PriorityNone);
    item.m_strTitle = QStringLiteral("Call the bank");
    // Quick-listed, so it appears in the tray menu.
    item.m_bQuickListed = 1;
    QVERIFY(g_pAccount->AddItemToGroup(Todo, item));
    QVERIFY(QTest::qWaitFor(AllNotesUp));
    // Count before the toggle, so the check is one more note than now.
    const int notes = OpenNotes();
    QApplication::setActiveWindow(&m_app->GetMainFrame());
    QVERIFY(QTest::qWaitForWindowActive(&m_app->GetMainFrame()));
    CShownMenu shown;
    // When a menu shows, Up then Return chooses the entry Up reaches, which toggles the item's
    // note.
    WhenMenuShown<QMenu>(shown,
                         [](QMenu& menu)
                         {
                             QTest::keyClick(&menu, Qt::Key_Up);
                             QTest::keyClick(&menu, Qt::Key_Return);
                         });
    // Ctrl+L opens the tray menu at the window.
    QTest::keyClick(&m_app->GetMainFrame(), Qt::Key_L, Qt::ControlModifier);
    QTRY_COMPARE(shown.m_strName, QStringLiteral("trayMenu"));
    // The menu opens inside the window's geometry.
    QVERIFY(m_app->GetMainFrame().geometry().contains(shown.m_pos));
    // Choosing the entry opened the item's note.
    QTRY_COMPARE(OpenNotes(), notes + 1);
}

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
