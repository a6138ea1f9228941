/*
 * Tests CVemoAccount through CAccountFixture, whose tree, notes, prompts, main window, announcer
 * and mail transport record what the account shows and answer its questions from queued values.
 * init empties the program folder, the remembered account, the mail settings and the program-wide
 * quick list, and sets the clock back to Noon; initTestCase fixes the time zone to UTC. Most tests
 * first make an account named Home with NewHome. The undo tests make one kind of change with
 * MakeChange, record with StateOf everything the user sees plus the saved group files, and compare
 * the results with CompareStates. The lock tests start the lock_holder helper to hold an account
 * from another process.
 */
#include "AccountFakes.h"
#include "FakeClock.h"
#include "FileModes.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "base/FileIO.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/AccountCommands.h"
#include "model/AccountFile.h"
#include "model/AccountLock.h"
#include "model/CommandIds.h"
#include "reminders/AutoSaveTimer.h"
#include "tray/QuickList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <ctime>
#include <functional>
#include <optional>
#include <unistd.h>

namespace
{
// Also the clock's start in every test, so creation and Do By times compare to it exactly.
constexpr qint32 Noon = 1796817600; // 2026-12-09 12:00 UTC
// Long enough for a helper process to start under the sanitizers on a loaded machine.
constexpr int WaitForProcess = 20000;

// Compared whole, spaces and line break included, both when opening and at startup.
const QString AccountInUse =
    QStringLiteral("This account is being used by another program, such as vemo-cli.  Try "
                   "opening it\nagain when that program has finished.");

CVemoItem Item(const QString& title)
{
    CVemoItem item(Noon, Noon, CVemoItem::PriorityNormal);
    item.m_strTitle = title;
    // The message follows the title, so Item("Buy") carries "Buy message", the body sendItemMail
    // expects.
    item.m_strMessage = title + QStringLiteral(" message");
    return item;
}

CReminderSpec Reminder(qint32 doBy, qint32 repeat)
{
    CReminderSpec reminder;
    // Enabled, so the scheduler takes the reminder when the item is added. A Do By already past,
    // such as Noon - 60 in the reminder tests, rings at once.
    reminder.m_bEnabled = 1;
    reminder.m_timeDoBy = doBy;
    reminder.m_nRepeat = repeat;
    return reminder;
}

// A second group beside the one a new account starts with.
void AddBills(CVemoAccount& account)
{
    CVemoGroup bills;
    bills.SetName(QStringLiteral("Bills"));
    // Only in memory until a save: Bills.grp appears at SaveAccount, as
    // saveWritesOnlyModifiedGroups checks.
    account.AddGroup(bills);
}

// What stands in the account folder under a name.
enum EntryKind
{
    // A file whose bytes are not a group, written as "bad".
    Damaged,
    // A directory with the entry's name.
    Folder,
    // A symbolic link to the account file, a target that exists.
    Link,
    // A symbolic link to a target that nothing in the test creates.
    BrokenLink,
};

// Starts lock_holder on the folder and waits until it holds the lock.
bool HoldInOtherProcess(QProcess& holder, const QString& folder)
{
    // QStringLiteral needs a literal, so LOCK_HOLDER_PATH comes from the build as one. The helper
    // writes held once it has the lock. Any other line, or none within WaitForProcess, returns
    // false, so no test checks the lock before it exists.
    holder.start(QStringLiteral(LOCK_HOLDER_PATH), {folder});
    return holder.waitForReadyRead(WaitForProcess) && holder.readLine() == "held\n";
}

// An item with a quick-list entry and a reminder an hour ahead, so every list holds it.
CVemoItem ListedItem(const QString& title, qint32 repeat)
{
    CVemoItem item = Item(title);
    item.m_bQuickListed = 1;
    // Noon + 3600 is after the clock's Noon, so the reminder is scheduled but never rings in tests
    // that leave the clock alone.
    item.m_reminder = Reminder(Noon + 3600, repeat);
    return item;
}

// What the user has of an account: its groups with their items, the tree's rows, the open
// notes, the quick list, the scheduled reminders, and the items of the group files once saved.
// The files' last keys may differ: keys an undone add gave out are not given again.
struct CAccountState
{
    // Group names with their items, in account order. Unlike the lists below it is not sorted, so
    // group order counts.
    QList<QPair<QString, QVector<CVemoItem>>> m_groups;
    // Each group's label, then one row per item as group/key label, with (done) after checked
    // items. Sorted, so tree order does not count.
    QStringList m_rows;
    QStringList m_notes;
    QStringList m_quickList;
    // Only items the scheduler holds, written as group/key at Do By.
    QStringList m_reminders;
    // Items read back from each group file, keyed by file name. Empty when the save in StateOf
    // fails.
    QMap<QString, QVector<CVemoItem>> m_files;
};

// Saves the account while reading it. So a state taken before or after a step also writes the
// account's files and stores the open notes' texts.
CAccountState StateOf(CAccountFixture& fixture)
{
    CAccountState state;
    CVemoAccount& account = fixture.m_account;
    for (const CVemoGroup& group : account.GetGroups())
    {
        state.m_groups.append({group.GetName(), group.GetItems()});
        for (const CVemoItem& item : group.GetItems())
        {
            CReminderSpec reminder;
            if (account.GetReminderScheduler().GetReminder(group.GetName(), item.m_dwKey, reminder))
                state.m_reminders.append(QStringLiteral("%1/%2 at %3")
                                             .arg(group.GetName())
                                             .arg(item.m_dwKey)
                                             .arg(reminder.m_timeDoBy));
        }
    }
    // Read from the fixture's tree rather than the account, so a change that reaches the account
    // but not the tree makes the states differ.
    for (const CFakeGroupTree::CGroupNode& group : std::as_const(fixture.m_tree.m_groups))
    {
        state.m_rows.append(group.m_strLabel);
        for (const CFakeGroupTree::CItemNode& item : group.m_items)
            state.m_rows.append(
                QStringLiteral("%1/%2 %3%4")
                    .arg(group.m_strLabel)
                    .arg(item.m_dwKey)
                    .arg(item.m_strLabel, item.m_bChecked ? QStringLiteral(" (done)") : QString()));
    }
    state.m_rows.sort();
    // Each note adds its background color in hex, so a color change alone makes the states differ.
    for (const CFakeStickyHost::CNote& note : std::as_const(fixture.m_stickies.m_notes))
        state.m_notes.append(QStringLiteral("%1/%2 %3 %4")
                                 .arg(note.m_strGroup)
                                 .arg(note.m_dwKey)
                                 .arg(note.m_strText)
                                 .arg(note.m_crBack, 0, 16));
    state.m_notes.sort();
    // The quick list belongs to the program, not to this account, which is why init empties it
    // before each test.
    for (int i = 0; i < GetQuickList().GetCount(); ++i)
    {
        QString group;
        quint32 key = 0;
        GetQuickList().Get(i, group, key);
        state.m_quickList.append(QStringLiteral("%1/%2").arg(group).arg(key));
    }
    state.m_quickList.sort();
    // A failed save leaves m_files empty rather than failing here.
    if (account.SaveAccount())
    {
        const QDir folder(account.GetPath());
        for (const QString& file : CVemoGroup::ListGroupFiles(account.GetPath()))
        {
            CVemoGroup group;
            group.LoadFromFile(folder.filePath(file));
            state.m_files.insert(file, group.GetItems());
        }
    }
    return state;
}

void CompareStates(const CAccountState& actual, const CAccountState& expected)
{
    // QCOMPARE on a mismatch only leaves this helper; the caller goes on, but the test is already
    // failed. File names come first, so a missing or extra group file is named. The maps and
    // groups are then checked with QVERIFY, which prints no values.
    QCOMPARE(actual.m_rows, expected.m_rows);
    QCOMPARE(actual.m_notes, expected.m_notes);
    QCOMPARE(actual.m_quickList, expected.m_quickList);
    QCOMPARE(actual.m_reminders, expected.m_reminders);
    QCOMPARE(actual.m_files.keys(), expected.m_files.keys());
    QVERIFY(actual.m_files == expected.m_files);
    QVERIFY(actual.m_groups == expected.m_groups);
}

// The account a change is made in: the welcome item with its note, a quick-listed item with a
// reminder, and a group without items.
void FillForChanges(CVemoAccount& account)
{
    // The welcome item is key 1 from NewAccount, so Pay gets key 2, the Listed key MakeChange
    // looks for.
    account.AddItemToGroup(QStringLiteral("Things To Do"), ListedItem(QStringLiteral("Pay"), 0));
    AddBills(account);
}

enum class Change
{
    AddItem,
    EditItem,
    Complete,
    RenameItem,
    MoveItem,
    RemoveItem,
    AddGroup,
    RenameGroup,
    RemoveGroup,
    RemoveAllItems,
    AddToQuickList,
    RemoveFromQuickList,
    NoteLook,
    NoteText,
    MakeItemAndSticky,
    MoveNote,
    StoreNoteTexts,
};

// Each as the user makes it, through the account's operation or the command that has more to do.
void MakeChange(CAccountFixture& fixture, Change change)
{
    CVemoAccount& account = fixture.m_account;
    // Commands act through the account and also use the fixture's prompts and tree selection,
    // which the command cases set first.
    CAccountCommands commands(account);
    const QString todo = QStringLiteral("Things To Do");
    const QString bills = QStringLiteral("Bills");
    constexpr quint32 Welcome = 1;
    constexpr quint32 Listed = 2;
    CVemoItem item(Qt::Uninitialized);
    // Fetched for every change, so any case fails here when Pay is missing, even one that makes no
    // edit.
    QVERIFY(account.GetItemCopy(todo, Listed, item));
    item.m_strTitle = QStringLiteral("Pay rent");
    item.m_nPriority = CVemoItem::PriorityHigh;
    // Pay's Do By moves a minute, so the edit reaches the reminder too.
    item.m_reminder.m_timeDoBy += 60;
    CLogFont font;
    font.SetFaceName(QStringLiteral("Courier"));
    switch (change)
    {
    case Change::AddItem:
        QVERIFY(account.AddItemToGroup(bills, ListedItem(QStringLiteral("Gas"), 1)) != 0);
        break;
    case Change::EditItem:
        QVERIFY(account.UpdateItem(todo, Listed, item));
        break;
    case Change::Complete:
        QVERIFY(account.SetCompleted(todo, Listed, true, true));
        break;
    case Change::RenameItem:
        QVERIFY(account.SetItemTitle(todo, Welcome, QStringLiteral("Hello")));
        break;
    case Change::MoveItem:
        QVERIFY(account.MoveItem(todo, Listed, bills) != 0);
        break;
    case Change::RemoveItem:
        QVERIFY(account.RemoveItem(todo, Welcome));
        break;
    case Change::AddGroup:
        // ID_GROUP_ADD asks the prompts for a name, and Work is the answer.
        fixture.m_prompts.m_newGroupNames = {QStringLiteral("Work")};
        commands.Execute(ID_GROUP_ADD);
        break;
    case Change::RenameGroup:
        QVERIFY(account.RenameGroup(todo, QStringLiteral("Chores")));
        break;
    case Change::RemoveGroup:
        QVERIFY(account.RemoveGroup(todo));
        break;
    case Change::RemoveAllItems:
        QVERIFY(account.RemoveAllItems(todo));
        break;
    case Change::AddToQuickList:
        // Quick-list commands act on the tree's selection. Add takes the welcome item, which is
        // not listed yet; Remove takes Pay, which FillForChanges listed.
        fixture.m_tree.SelectItem(todo, Welcome);
        commands.Execute(ID_QUICKLIST_ADD);
        break;
    case Change::RemoveFromQuickList:
        fixture.m_tree.SelectItem(todo, Listed);
        commands.Execute(ID_QUICKLIST_REMOVE);
        break;
    case Change::NoteLook:
        QVERIFY(account.SetStickyLook(todo, Welcome, 0x00FF0000, 0x000000FF, font));
        break;
    case Change::NoteText:
        // The welcome item's note is the only one open, since Pay has none. Text typed in it
        // reaches the item only when the notes store their texts.
        fixture.m_stickies.m_notes[0].m_strText = QStringLiteral("Typed in the note");
        fixture.m_stickies.SaveStickyTexts();
        break;
    case Change::MakeItemAndSticky:
        // With no item selected, the command does not act on a selected one.
        fixture.m_tree.SelectNothing();
        commands.Execute(ID_ITEM_AND_STICKY);
        break;
    case Change::MoveNote:
        QVERIFY(account.SetStickyRect(todo, Welcome, {10, 10, 210, 210}));
        break;
    case Change::StoreNoteTexts:
        // Stores the notes' texts unchanged. The last row of changesButTheSyncsAreTold expects no
        // change reported for it.
        fixture.m_stickies.SaveStickyTexts();
    }
}
// What the sync does to the account, given the item as it was before the user's step.
using SyncChange = std::function<void(CVemoAccount&, const CVemoItem&)>;
} // namespace

// Lets the std::function be a column of QTest data in undoFollowsWhatTheSyncDid_data.
Q_DECLARE_METATYPE(SyncChange)

class TestVemoAccount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startsWithNoAccountWhenNoneRemembered();
    void startupReportsUnopenableLastAccount();
    void newAccountGetsDefaultGroupAndWelcomeItem();
    void newAccountRefusesUnusableNames_data();
    void newAccountRefusesUnusableNames();
    void newAccountNameInUseOffersToOpenIt_data();
    void newAccountNameInUseOffersToOpenIt();
    void openWithoutPathAsksWhichAccount();
    void saveWritesOnlyModifiedGroups();
    void accountIsPrivateToTheUser_data();
    void accountIsPrivateToTheUser();
    void failedSaveIsReportedOncePerFailure();
    void failedAccountFileWritesNoGroup();
    void removedAccountFolderIsMadeAgain();
    void closeAndReopenRestoresEverything();
    void accountIsLockedWhileOpen();
    void accountInUseElsewhereIsNotOpened_data();
    void accountInUseElsewhereIsNotOpened();
    void startupKeepsRememberedAccountInUse();
    void accountMovedElsewhereStillOpens();
    void groupFileNamedInOldCodePageStaysOneFile();
    void unreadableGroupIsLeftAlone_data();
    void unreadableGroupIsLeftAlone();
    void groupNameIsFreeOnlyWhereNoEntryHasIt_data();
    void groupNameIsFreeOnlyWhereNoEntryHasIt();
    void defaultGroupAvoidsUnreadableGroupFile();
    void openRemovesOnlyLeftOverTemporaryFiles();
    void renameGroupKeepsItemsAndMovesEntries_data();
    void renameGroupKeepsItemsAndMovesEntries();
    void removingItemsDropsTheirEntries_data();
    void removingItemsDropsTheirEntries();
    void changesButTheSyncsAreTold_data();
    void changesButTheSyncsAreTold();
    void undoAndRedoEachKindOfChange_data();
    void undoAndRedoEachKindOfChange();
    void undoneGroupComesBackWithItsKeysNotesAndQuickList();
    void historyKeepsTheLastStepsOfThisAccount();
    void undoKeepsWhatChangedSinceInOtherFields();
    void undoFollowsWhatTheSyncDid_data();
    void undoFollowsWhatTheSyncDid();
    void hidingStickyKeepsItsText();
    void stickyLookReachesItemAndNote();
    void dueRemindersUpdateTheItem_data();
    void dueRemindersUpdateTheItem();
    void snoozedReminderRingsAgainLeavingTheItem_data();
    void snoozedReminderRingsAgainLeavingTheItem();
    void completingEndsTheSnooze();
    void autoSaveSavesOnlyAnOpenAccount();
    void negativeAutoSaveIntervalStartsNoTimer();
    void autoSaveGoesOnWhileItsFailureIsShown();
    void sendItemMail_data();
    void sendItemMail();
    void reminderMailWithoutMailProgramReachesTheTransport();

private:
    void NewHome(CAccountFixture& fixture);
    // The program folder is joined without a separator, so GetProgramFolder() ends in one.
    QString HomeFolder() const { return GetProgramFolder() + QStringLiteral("Home"); }

    CTestHome m_home;
    // init sets it back to Noon, since the reminder tests move it forward.
    CFakeClock m_clock{Noon};
};

void TestVemoAccount::initTestCase()
{
    // With UTC there is no daylight-saving shift, so a weekly repeat is exactly 7 * 86400 seconds,
    // as dueRemindersUpdateTheItem_data expects. tzset makes the C library read the new TZ.
    qputenv("TZ", "UTC0");
    tzset();
}

void TestVemoAccount::init()
{
    // Each test starts as a first run: no accounts on disk, none remembered, no mail settings, an
    // empty quick list. The auto-save interval is not reset here, so tests that change it set it
    // back themselves.
    QDir(GetProgramFolder()).removeRecursively();
    GetSettings().SetDefaultAccount(QString());
    GetSettings().SetMailTo(QString());
    GetSettings().SetAddendum(QString());
    GetQuickList().RemoveAll();
    m_clock.Set(Noon);
}

void TestVemoAccount::NewHome(CAccountFixture& fixture)
{
    // NewAccount takes its name from the prompts, which answer Home.
    fixture.m_prompts.m_newAccountNames = {QStringLiteral("Home")};
    QVERIFY(fixture.m_account.NewAccount());
}

void TestVemoAccount::startsWithNoAccountWhenNoneRemembered()
{
    CAccountFixture fixture;
    // OnNewDocument succeeds even when it opens nothing.
    QVERIFY(fixture.m_account.OnNewDocument());
    QVERIFY(!fixture.m_account.IsOpen());
    QCOMPARE(fixture.m_mainWindow.m_strTitle, QStringLiteral("[No Account]"));
    QVERIFY(fixture.m_account.GetGroups().isEmpty());
    QVERIFY(fixture.m_prompts.m_messages.isEmpty());
}

void TestVemoAccount::startupReportsUnopenableLastAccount()
{
    GetSettings().SetDefaultAccount(GetProgramFolder() + QStringLiteral("Gone"));
    CAccountFixture fixture;
    QVERIFY(fixture.m_account.OnNewDocument());
    QVERIFY(!fixture.m_account.IsOpen());
    QCOMPARE(fixture.m_account.GetTitle(), QStringLiteral("[No Account]"));
    QCOMPARE(fixture.m_prompts.m_messages.size(), 1);
    QCOMPARE(fixture.m_prompts.m_messages[0].m_strText,
             QStringLiteral("The last account used could not be opened."));
    QCOMPARE(fixture.m_prompts.m_messages[0].m_icon, IUserPrompts::NoIcon);
    // An account that could not be opened is forgotten. In startupKeepsRememberedAccountInUse an
    // account in use is kept instead.
    QVERIFY(GetSettings().GetDefaultAccount().isEmpty());
}

void TestVemoAccount::newAccountGetsDefaultGroupAndWelcomeItem()
{
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    QCOMPARE(account.GetTitle(), QStringLiteral("Home"));
    QCOMPARE(fixture.m_mainWindow.m_strTitle, QStringLiteral("Home"));
    // The account file is on disk as soon as the account is made, before any save.
    QVERIFY(CAccountFile::CheckFolder(HomeFolder()));
    QCOMPARE(account.GetGroups().size(), 1);

    const CVemoGroup& group = account.GetGroups()[0];
    QCOMPARE(group.GetName(), QStringLiteral("Things To Do"));
    QCOMPARE(group.GetItems().size(), 1);
    const CVemoItem& welcome = group.GetItems()[0];
    QCOMPARE(welcome.m_strTitle, QStringLiteral("My First Vemo Item"));
    QVERIFY(welcome.m_strMessage.startsWith(QStringLiteral("Welcome to Vemo!\r\nTo get started")));
    QCOMPARE(welcome.m_nPriority, qint32(CVemoItem::PriorityHigh));
    QCOMPARE(welcome.m_timeCreated, Noon);
    QCOMPARE(welcome.m_reminder.m_timeDoBy, Noon);
    QCOMPARE(welcome.m_bHasSticky, 1);
    // The welcome item comes with its note open.
    QVERIFY(fixture.m_stickies.IsOpen(QStringLiteral("Things To Do"), welcome.m_dwKey));
    QCOMPARE(fixture.m_tree.GroupLabels(), QStringList{QStringLiteral("Things To Do")});
    QCOMPARE(fixture.m_tree.m_groups[0].m_items[0].m_strLabel, welcome.m_strTitle);

    QString name;
    // Each taken name gets a digit added to the last name tried. Things To Do is taken, so the
    // group gets Things To Do1; next time that is taken too, so Things To Do12.
    QVERIFY(account.AddDefaultGroup(name, false));
    QCOMPARE(name, QStringLiteral("Things To Do1"));
    QVERIFY(account.GetGroups()[1].GetItems().isEmpty());
    QVERIFY(account.AddDefaultGroup(name, false));
    QCOMPARE(name, QStringLiteral("Things To Do12"));
}

void TestVemoAccount::newAccountRefusesUnusableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("separator") << "a/b";
    QTest::newRow("parent folder") << "..";
    QTest::newRow("empty") << "";
    QTest::newRow("trailing dot") << "Home.";
    QTest::newRow("next-line control") << QStringLiteral("Ho\u0085me");
    QTest::newRow("isolate mark") << QStringLiteral("\u2066Home");
}

void TestVemoAccount::newAccountRefusesUnusableNames()
{
    QFETCH(QString, name);
    CAccountFixture fixture;
    fixture.m_prompts.m_newAccountNames = {name};
    QVERIFY(!fixture.m_account.NewAccount());
    QVERIFY(!fixture.m_account.IsOpen());
    QCOMPARE(fixture.m_prompts.m_messages.size(), 1);
    QCOMPARE(fixture.m_prompts.m_messages[0].m_icon, IUserPrompts::Exclamation);
    // A refused name leaves no entry at all in the program folder.
    QVERIFY(QDir(GetProgramFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestVemoAccount::newAccountNameInUseOffersToOpenIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("same name") << "Home";
    // Names clash whatever the letter case.
    QTest::newRow("other letter case") << "hOME";
}

void TestVemoAccount::newAccountNameInUseOffersToOpenIt()
{
    QFETCH(QString, name);
    CAccountFixture fixture;
    NewHome(fixture);
    fixture.m_account.CloseAccount();

    fixture.m_prompts.m_newAccountNames = {name};
    // No to the offer to open the existing account, so nothing opens.
    fixture.m_prompts.m_answers = {IUserPrompts::No};
    QVERIFY(!fixture.m_account.NewAccount());
    QVERIFY(!fixture.m_account.IsOpen());
    QCOMPARE(fixture.m_prompts.m_messages.last().m_strText,
             QStringLiteral("You already have an account by that name.  Would you like\nto "
                            "open that account?"));

    fixture.m_prompts.m_newAccountNames = {name};
    fixture.m_prompts.m_answers = {IUserPrompts::Yes};
    QVERIFY(fixture.m_account.NewAccount());
    QCOMPARE(fixture.m_account.GetPath(), HomeFolder());
    // Yes opens the existing Home, and no second folder is made beside it.
    QCOMPARE(QDir(GetProgramFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Home")});
    QCOMPARE(fixture.m_account.GetGroups()[0].GetItems().size(), 1);
}

void TestVemoAccount::openWithoutPathAsksWhichAccount()
{
    CAccountFixture fixture;
    NewHome(fixture);
    // With no answer queued for which account to open, OpenAccount returns false and the account
    // already open stays open.
    QVERIFY(!fixture.m_account.OpenAccount());
    QVERIFY(fixture.m_account.IsOpen());

    fixture.m_account.CloseAccount();
    fixture.m_prompts.m_accountsToOpen = {QStringLiteral("Home")};
    QVERIFY(fixture.m_account.OpenAccount());
    QCOMPARE(fixture.m_account.GetPath(), HomeFolder());
    QCOMPARE(fixture.m_tree.GroupLabels(), QStringList{QStringLiteral("Things To Do")});
}

void TestVemoAccount::saveWritesOnlyModifiedGroups()
{
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    AddBills(account);
    QVERIFY(account.SaveAccount());
    const QString folder = HomeFolder();
    QVERIFY(QFile::exists(folder + QStringLiteral("/Bills.grp")));

    // Bills was saved and has not changed since, so its removed file shows whether the next save
    // writes it again. The removed account file must come back.
    QVERIFY(QFile::remove(folder + QStringLiteral("/Bills.grp")));
    QVERIFY(QFile::remove(folder + QStringLiteral("/Home.acf")));
    // Group names are matched whatever the letter case.
    QVERIFY(account.SetItemTitle(QStringLiteral("things to do"), 1, QStringLiteral("Renamed")));
    QVERIFY(account.SaveAccount());
    QVERIFY(QFile::exists(folder + QStringLiteral("/Home.acf")));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/Bills.grp")));
    CVemoGroup saved;
    QVERIFY(saved.LoadFromFile(folder + QStringLiteral("/Things To Do.grp")));
    QCOMPARE(saved.GetItems()[0].m_strTitle, QStringLiteral("Renamed"));
}

void TestVemoAccount::accountIsPrivateToTheUser_data()
{
    QTest::addColumn<bool>("leftOpen");
    QTest::newRow("new account") << false;
    QTest::newRow("files left open to all before") << true;
}

// Other users of the computer must not read anyone's tasks, whatever mode the files had.
void TestVemoAccount::accountIsPrivateToTheUser()
{
    QFETCH(bool, leftOpen);
    const CUsualUmask umask;
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    QVERIFY(account.SaveAccount());
    const QString folder = HomeFolder();
    const QStringList files = {folder + QStringLiteral("/Home.acf"),
                               folder + QStringLiteral("/Things To Do.grp")};
    // Files opened by hand to group and others. Only the group file changes after that, yet both
    // files must return to owner-only.
    if (leftOpen)
    {
        for (const QString& file : files)
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(account.SetItemTitle(QStringLiteral("Things To Do"), 1, QStringLiteral("Renamed")));
        QVERIFY(account.SaveAccount());
    }
    // In both rows the folder must be 0700 and each file 0600, including Home.acf, whose bytes
    // this rename leaves as they were.
    QCOMPARE(Mode(folder), mode_t(0700));
    for (const QString& file : files)
        QCOMPARE(Mode(file), mode_t(0600));
}

// A directory where the group file belongs makes every save of that group fail, even for root.
void TestVemoAccount::failedSaveIsReportedOncePerFailure()
{
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    AddBills(account);
    const QString blocked = HomeFolder() + QStringLiteral("/Things To Do.grp");
    QVERIFY(QDir().mkpath(blocked));
    const auto messages = [&]
    {
        return fixture.m_prompts.m_messages.size();
    };

    // The first failure shows one message naming the group.
    QVERIFY(!account.SaveAccount());
    QCOMPARE(messages(), 1);
    QCOMPARE(fixture.m_prompts.m_messages[0].m_icon, IUserPrompts::Exclamation);
    const QString text = fixture.m_prompts.m_messages[0].m_strText;
    QVERIFY2(
        text.startsWith(QStringLiteral("These groups could not be saved:\n\nThings To Do\n\n")),
        qPrintable(text));
    // The failed group stays modified, so a later save tries it again.
    QVERIFY(account.GetGroups()[0].IsModified());
    // Bills is saved even though Things To Do failed.
    QVERIFY(QFile::exists(HomeFolder() + QStringLiteral("/Bills.grp")));

    // The same failure again shows nothing more, through SaveAccount or SaveModified().
    // SaveModified(true) reports it anyway, so the message counts run 1, 1, 2.
    QVERIFY(!account.SaveAccount());
    account.SaveModified();
    QCOMPARE(messages(), 1);
    account.SaveModified(true);
    QCOMPARE(messages(), 2);

    QVERIFY(QDir().rmdir(blocked));
    // With the directory gone the save succeeds and writes the group file.
    QVERIFY(account.SaveAccount());
    CVemoGroup saved;
    QVERIFY(saved.LoadFromFile(blocked));
    QCOMPARE(saved.GetItems().size(), 1);

    QVERIFY(account.SetItemTitle(QStringLiteral("Things To Do"), 1, QStringLiteral("Changed")));
    // A new change with a new block is a new failure, and it is reported as the third message.
    QVERIFY(QFile::remove(blocked) && QDir().mkpath(blocked));
    QVERIFY(!account.SaveAccount());
    QCOMPARE(messages(), 3);
}

void TestVemoAccount::failedAccountFileWritesNoGroup()
{
    CAccountFixture fixture;
    NewHome(fixture);
    const QString accountFile = HomeFolder() + QStringLiteral("/Home.acf");
    // A directory in place of the account file.
    QVERIFY(QFile::remove(accountFile) && QDir().mkpath(accountFile));
    QVERIFY(!fixture.m_account.SaveAccount());
    QCOMPARE(fixture.m_prompts.MessageTexts().value(0).section(u'\n', 0, 2),
             QStringLiteral("These groups could not be saved:\n\nThings To Do"));
    // No group file is written when the account file cannot be.
    QVERIFY(!QFile::exists(HomeFolder() + QStringLiteral("/Things To Do.grp")));
    QVERIFY(QDir().rmdir(accountFile));
    QVERIFY(fixture.m_account.SaveAccount());
    // After the successful save no group is modified, so this failure has no group to list and
    // speaks of the account instead.
    QVERIFY(QFile::remove(accountFile) && QDir().mkpath(accountFile));
    QVERIFY(!fixture.m_account.SaveAccount());
    QVERIFY(fixture.m_prompts.MessageTexts().value(1).startsWith(
        QStringLiteral("The account could not be saved.  Your changes are kept")));
}

// With its lock, which goes at the close without a word from Qt about the one removed.
void TestVemoAccount::removedAccountFolderIsMadeAgain()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("lock file")));
    const CUsualUmask umask;
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    AddBills(account);
    QVERIFY(account.AddItemToGroup(QStringLiteral("Bills"), Item(QStringLiteral("Rent"))) != 0);
    QVERIFY(account.SaveAccount());
    // Deletes the folder, with its files and lock, while the account is open.
    QVERIFY(QDir(HomeFolder()).removeRecursively());
    // Only the default group changes; Bills does not.
    QVERIFY(account.SetItemTitle(CVemoAccount::DefaultGroupName, 1, QStringLiteral("Changed")));

    // The save makes the folder again and writes Bills too, though Bills did not change: reopening
    // finds both groups and Bills' item.
    QVERIFY(account.SaveAccount());

    QVERIFY(CAccountFile::CheckFolder(HomeFolder()));
    QCOMPARE(Mode(HomeFolder()), mode_t(0700));
    // The lock is taken again in the new folder, and releasing it at the close must give no
    // warning.
    QVERIFY(CAccountLock::IsHeld(HomeFolder()));
    account.CloseAccount();
    QVERIFY(account.OpenAccount(HomeFolder()));
    QCOMPARE(account.GetGroups().size(), 2);
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(account.GetItemCopy(QStringLiteral("Bills"), 1, item));
    QVERIFY(account.GetItemCopy(CVemoAccount::DefaultGroupName, 1, item));
    QCOMPARE(item.m_strTitle, QStringLiteral("Changed"));
    QVERIFY(fixture.m_prompts.m_messages.isEmpty());
}

void TestVemoAccount::closeAndReopenRestoresEverything()
{
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    const QString group = QStringLiteral("Things To Do");
    const quint32 listed = account.AddItemToGroup(
        group, ListedItem(QStringLiteral("Listed"), CReminderSpec::RepeatNone));
    // Set on the note directly, not through the account, so the close must collect the rectangle
    // and text from the notes.
    fixture.m_stickies.m_notes[0].m_rect = {10, 20, 110, 220};
    fixture.m_stickies.m_notes[0].m_strText = QStringLiteral("typed on the note");

    account.CloseAccount();
    QVERIFY(!account.IsOpen());
    QCOMPARE(fixture.m_mainWindow.m_strTitle, QStringLiteral("[No Account]"));
    // Closing closes the notes and empties the tree, the quick list and the scheduler.
    QVERIFY(fixture.m_stickies.m_notes.isEmpty());
    QVERIFY(fixture.m_tree.m_groups.isEmpty());
    QCOMPARE(GetQuickList().GetCount(), 0);
    QCOMPARE(account.GetReminderScheduler().GetCount(), 0);
    // The closed account stays the one remembered for the next start.
    QCOMPARE(GetSettings().GetDefaultAccount(), HomeFolder());

    QVERIFY(account.OpenAccount(HomeFolder()));
    QCOMPARE(fixture.m_stickies.m_notes.size(), 1);
    // The rectangle and text come back from the saved files.
    QCOMPARE(fixture.m_stickies.m_notes[0].m_rect, CRect32({10, 20, 110, 220}));
    QCOMPARE(fixture.m_stickies.m_notes[0].m_strText, QStringLiteral("typed on the note"));
    QVERIFY(GetQuickList().Contains(group, listed));
    QVERIFY(account.GetReminderScheduler().FindReminder(group, listed) >= 0);
    QCOMPARE(fixture.m_tree.m_groups[0].m_items.size(), 2);
}

// The lock and the sync state's database stand beside the account's files and are no groups.
void TestVemoAccount::accountIsLockedWhileOpen()
{
    const QString lockFile = HomeFolder() + QStringLiteral("/.vemo.lock");
    {
        CAccountFixture fixture;
        NewHome(fixture);
        QVERIFY(CAccountLock::IsHeld(HomeFolder()));
        QVERIFY(QFile::exists(lockFile));
        fixture.m_account.CloseAccount();
        QVERIFY(!CAccountLock::IsHeld(HomeFolder()));
        // Close releases the lock and removes its file.
        QVERIFY(!QFile::exists(lockFile));

        // Entries beside the account that are not groups. Opening must neither load them as groups
        // nor report them.
        QVERIFY(WriteFile(HomeFolder() + QStringLiteral("/.vemo.sqlite"), "SQLite format 3"));
        QVERIFY(WriteFile(HomeFolder() + QStringLiteral("/.vemo.sqlite-journal"), "journal"));
        QVERIFY(fixture.m_account.OpenAccount(HomeFolder()));
        QVERIFY(CAccountLock::IsHeld(HomeFolder()));
        QCOMPARE(fixture.m_account.GetGroups().size(), 1);
        QCOMPARE(fixture.m_account.GetGroups()[0].GetName(), CVemoAccount::DefaultGroupName);
        QVERIFY(fixture.m_prompts.m_messages.isEmpty());
    }
    // Destroying the fixture releases the lock of the account still open.
    QVERIFY(!CAccountLock::IsHeld(HomeFolder()));
}

void TestVemoAccount::accountInUseElsewhereIsNotOpened_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("opens");
    QTest::newRow("another document") << "document" << false;
    QTest::newRow("another process") << "process" << false;
    QTest::newRow("a process that ended") << "ended" << true;
}

// Only one holder writes an account; a lock whose process has ended is taken over.
void TestVemoAccount::accountInUseElsewhereIsNotOpened()
{
    QFETCH(QString, holder);
    QFETCH(bool, opens);
    {
        // Made and closed in its own scope, so its lock is gone before a holder takes it.
        CAccountFixture maker;
        NewHome(maker);
    }
    CAccountFixture holding;
    QProcess process;
    // In the document row another account object in this process holds the lock; the other rows
    // start the helper.
    if (holder == QLatin1String("document"))
        QVERIFY(holding.m_account.OpenAccount(HomeFolder()));
    else
        QVERIFY(HoldInOtherProcess(process, HomeFolder()));
    if (holder == QLatin1String("ended"))
    {
        // Killed without releasing the lock. No live process holds it now, so the new open takes
        // it over.
        process.kill();
        QVERIFY(process.waitForFinished(WaitForProcess));
    }

    CAccountFixture fixture;
    QCOMPARE(fixture.m_account.OpenAccount(HomeFolder()), opens);
    QCOMPARE(fixture.m_account.IsOpen(), opens);
    // OpenRefusedInUse sets a refusal because the account is in use apart from any other failed
    // open.
    QCOMPARE(fixture.m_account.OpenRefusedInUse(), !opens);
    QCOMPARE(fixture.m_prompts.MessageTexts(), opens ? QStringList() : QStringList{AccountInUse});
    // Held in every row, either by the holder or by the fixture that took over.
    QVERIFY(CAccountLock::IsHeld(HomeFolder()));
    // Waits for the helper in the rows that started it; in the document row no process was
    // started.
    process.closeWriteChannel();
    process.waitForFinished(WaitForProcess);
}

// Held while vemo-cli syncs it, the account opens at the next start.
void TestVemoAccount::startupKeepsRememberedAccountInUse()
{
    {
        CAccountFixture maker;
        NewHome(maker);
    }
    GetSettings().SetDefaultAccount(HomeFolder());
    // Held by this process but by no open account.
    CAccountLock lock;
    QVERIFY(lock.Lock(HomeFolder()));
    CAccountFixture fixture;
    QVERIFY(fixture.m_account.OnNewDocument());
    QVERIFY(!fixture.m_account.IsOpen());
    QCOMPARE(fixture.m_account.GetTitle(), QStringLiteral("[No Account]"));
    QCOMPARE(fixture.m_prompts.MessageTexts(), QStringList{AccountInUse});
    // An exclamation, unlike the plain message for an account that could not be opened.
    QCOMPARE(fixture.m_prompts.m_messages[0].m_icon, IUserPrompts::Exclamation);
    // Still remembered, so the next start tries it again.
    QCOMPARE(GetSettings().GetDefaultAccount(), HomeFolder());
}

void TestVemoAccount::accountMovedElsewhereStillOpens()
{
    const QString folder = GetProgramFolder() + QStringLiteral("Moved");
    QVERIFY(QDir().mkpath(folder));
    // An account file whose stored path belongs to another machine.
    QVERIFY(WriteFile(folder + QStringLiteral("/Moved.acf"),
                      CAccountFile::ToBytes(QStringLiteral("/other/machine/Moved"))));
    CAccountFixture fixture;
    QVERIFY(fixture.m_account.OpenAccount(folder));
    // The title comes from the folder's name.
    QCOMPARE(fixture.m_account.GetTitle(), QStringLiteral("Moved"));
    // There are no group files, so there are no groups.
    QVERIFY(fixture.m_account.GetGroups().isEmpty());
    QVERIFY(fixture.m_account.SaveAccount());
    QString stored;
    QVERIFY(CAccountFile::Read(folder + QStringLiteral("/Moved.acf"), stored));
    // The save stores the folder's real path.
    QCOMPARE(stored, folder);

    fixture.m_account.CloseAccount();
    // Bytes that are not an account file make the open fail.
    QVERIFY(WriteFile(folder + QStringLiteral("/Moved.acf"), "not an account"));
    QVERIFY(!fixture.m_account.OpenAccount(folder));
    QVERIFY(!fixture.m_account.IsOpen());
}

// A folder copied from an older system names files in its code page, so the names are not UTF-8.
void TestVemoAccount::groupFileNamedInOldCodePageStaysOneFile()
{
    const QString cafe = QStringLiteral("Caf\u00E9");
    {
        CAccountFixture fixture;
        NewHome(fixture);
        fixture.m_account.CloseAccount();
    }
    // Renames the group file to a name given as raw bytes. An empty result means the rename
    // failed.
    const QByteArray oldName =
        RenameToNativeName(HomeFolder() + QStringLiteral("/Things To Do.grp"), "Caf\xe9.grp");
    QVERIFY(!oldName.isEmpty());

    CAccountFixture fixture;
    CVemoAccount& account = fixture.m_account;
    QVERIFY(account.OpenAccount(HomeFolder()));
    QCOMPARE(fixture.m_prompts.MessageTexts(), QStringList());
    // The group loads under its Unicode name, with no message.
    QCOMPARE(fixture.m_tree.GroupLabels(), QStringList{cafe});
    QVERIFY(!account.IsGroupNameFree(cafe));
    QVERIFY(account.SetItemTitle(cafe, 1, QStringLiteral("Changed")));
    QVERIFY(account.SaveAccount());

    // After the save the raw-named file is gone and only the Unicode name remains: one file, not
    // two.
    QVERIFY(::access(oldName.constData(), F_OK) != 0);
    QCOMPARE(CVemoGroup::ListGroupFiles(HomeFolder()), QStringList{cafe + QStringLiteral(".grp")});
    CVemoGroup saved;
    QVERIFY(saved.LoadFromFile(HomeFolder() + QLatin1Char('/') + cafe + QStringLiteral(".grp")));
    QCOMPARE(saved.GetItems().size(), 1);
    QCOMPARE(saved.GetItems()[0].m_strTitle, QStringLiteral("Changed"));
}

void TestVemoAccount::unreadableGroupIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size");
    const QByteArray cutShort = QByteArray::fromHex("05000000") + "short";
    QTest::newRow("cut short") << cutShort << qint64(cutShort.size());
    // An empty group followed by nothing but zeros, and sparse, so it costs no disk.
    QTest::newRow("larger than any account")
        << QByteArray::fromHex("00000000") << MaxStoredFileBytes + 1;
}

void TestVemoAccount::unreadableGroupIsLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    {
        CAccountFixture fixture;
        NewHome(fixture);
        fixture.m_account.CloseAccount();
    }
    const QString damaged = HomeFolder() + QStringLiteral("/Damaged.grp");
    // Written, then resized: a no-op for the short row, while the large row grows past
    // MaxStoredFileBytes.
    QVERIFY(WriteFile(damaged, bytes));
    QVERIFY(QFile::resize(damaged, size));

    CAccountFixture fixture;
    QVERIFY(fixture.m_account.OpenAccount(HomeFolder()));
    // The open goes on with the readable group only.
    QCOMPARE(fixture.m_account.GetGroups().size(), 1);
    QCOMPARE(fixture.m_prompts.m_messages.size(), 1);
    QCOMPARE(fixture.m_prompts.m_messages[0].m_icon, IUserPrompts::Exclamation);
    // The file is named, so that the name's refusal for a new group is understood.
    QVERIFY(fixture.m_prompts.m_messages[0].m_strText.contains(
        QLatin1String("\n\n") + QDir::toNativeSeparators(damaged) + QLatin1String("\n\n")));
    // The damaged file's name is taken whatever the letter case, so no new group can be saved over
    // it.
    QVERIFY(!fixture.m_account.IsGroupNameFree(QStringLiteral("damaged")));
    fixture.m_account.CloseAccount();
    QFile left(damaged);
    QVERIFY(left.open(QIODevice::ReadOnly));
    // Closing writes nothing over the file: its size and leading bytes are as written.
    QCOMPARE(left.size(), size);
    QCOMPARE(left.read(bytes.size()), bytes);
}

void TestVemoAccount::groupNameIsFreeOnlyWhereNoEntryHasIt_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<bool>("free");
    const QString ours = QStringLiteral("Things To Do");
    const auto row = [](const char* title, EntryKind kind, const char* entry, const char* name,
                        const QString& renamed, bool free)
    {
        QTest::newRow(title) << int(kind) << QString::fromUtf8(entry) << QString::fromUtf8(name)
                             << renamed << free;
    };
    // Each row puts one entry in the folder and asks whether name is free. The entry counts
    // whatever its letter case, a leading dot or its kind.
    row("unreadable file", Damaged, "Bills.grp", "BILLS", {}, false);
    row("unreadable hidden file", Damaged, ".Old.grp", ".old", {}, false);
    row("folder", Folder, "Evil.grp", "evil", {}, false);
    row("link", Link, "Evil.grp", "Evil", {}, false);
    // Even while the group itself is being renamed, a dangling link takes the name.
    row("broken link", BrokenLink, "Evil.grp", "EVIL", ours, false);
    // Things To Do.grp and THINGS TO DO.grp can stand side by side where case matters. The second
    // is another file, so renaming onto its name is refused.
    row("case-only rename onto an unreadable file", Damaged, "THINGS TO DO.grp", "THINGS TO DO",
        ours, false);
    // Notes.txt has no part in this row or the next and last rows that use it. Here only the
    // group's own file bears the name, and the rename may take it.
    row("case-only rename onto its own file", Damaged, "Notes.txt", "THINGS TO DO", ours, true);
    // The loaded group takes its name, whatever the case.
    row("loaded group", Damaged, "Notes.txt", "things to do", {}, false);
    // An entry counts only with the .grp ending.
    row("other extension", Folder, "Evil.txt", "Evil", {}, true);
    // A name that cannot be a file name is never free.
    row("unusable name", Damaged, "Notes.txt", "a/b", {}, false);
}

// Every entry of the folder takes its name, so no save can write over a file it could not read.
void TestVemoAccount::groupNameIsFreeOnlyWhereNoEntryHasIt()
{
    QFETCH(int, kind);
    QFETCH(QString, entry);
    QFETCH(QString, name);
    QFETCH(QString, renamed);
    QFETCH(bool, free);
    CAccountFixture fixture;
    NewHome(fixture);
    // Saving puts Things To Do.grp on disk, so the case-only rows meet the group's own file.
    QVERIFY(fixture.m_account.SaveAccount());
    const QString path = HomeFolder() + QLatin1Char('/') + entry;
    switch (kind)
    {
    case Damaged:
        QVERIFY(WriteFile(path, "bad"));
        break;
    case Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    case Link:
        // A link to a file that exists takes the name as well.
        QVERIFY(QFile::link(HomeFolder() + QStringLiteral("/Home.acf"), path));
        break;
    default:
        QVERIFY(QFile::link(m_home.Path(QStringLiteral("nowhere")), path));
    }
    QCOMPARE(fixture.m_account.IsGroupNameFree(name, renamed), free);
}

// With nothing selected, Make Item And Sticky makes the default group: never over a file of that
// name that could not be read.
void TestVemoAccount::defaultGroupAvoidsUnreadableGroupFile()
{
    {
        CAccountFixture fixture;
        NewHome(fixture);
        // Removing the group also removes its file; the result is not checked.
        fixture.m_account.RemoveGroup(QStringLiteral("Things To Do"));
        fixture.m_account.CloseAccount();
    }
    const QString damaged = HomeFolder() + QStringLiteral("/Things To Do.grp");
    // Its name, no longer used by any loaded group, is given to an unreadable file.
    QVERIFY(WriteFile(damaged, "bad"));
    CAccountFixture fixture;
    QVERIFY(fixture.m_account.OpenAccount(HomeFolder()));
    QString name;
    QVERIFY(fixture.m_account.AddDefaultGroup(name, false));
    // The unreadable file holds the plain name, so the next one is used.
    QCOMPARE(name, QStringLiteral("Things To Do1"));
    QVERIFY(fixture.m_account.SaveAccount());
    // The save left the bad bytes in place.
    QCOMPARE(ReadFile(damaged), QByteArray("bad"));
}

void TestVemoAccount::openRemovesOnlyLeftOverTemporaryFiles()
{
    {
        CAccountFixture fixture;
        NewHome(fixture);
        fixture.m_account.CloseAccount();
    }
    const QDir home(HomeFolder());
    // Leftovers are a .grp or .acf name, then a dot and six letters or digits. Each kept name
    // misses that form in one way: a three-letter suffix, five or seven characters, a .txt name, a
    // hyphen.
    const QStringList leftOver = {"Things To Do.grp.aB3dE9", "Home.acf.Zz09yx", ".Old.grp.qwerty"};
    const QStringList kept = {"Notes.grp.txt", "Work.grp.abcde", "Work.grp.abcdefg",
                              "Notes.txt.abcdef", "Work.grp.ab-def"};
    for (const QString& name : leftOver + kept)
        QVERIFY(WriteFile(home.filePath(name), "x"));
    // A link of the leftover form is kept as well.
    QVERIFY(QFile::link(home.filePath(QStringLiteral("Home.acf")),
                        home.filePath(QStringLiteral("Link.grp.abcdef"))));

    CAccountFixture fixture;
    QVERIFY(fixture.m_account.OpenAccount(HomeFolder()));
    for (const QString& name : leftOver)
        QVERIFY2(!QFileInfo::exists(home.filePath(name)), qPrintable(name));
    for (const QString& name : kept + QStringList{QStringLiteral("Link.grp.abcdef")})
        QVERIFY2(QFileInfo(home.filePath(name)).exists(), qPrintable(name));
    // None of these names is loaded as a group.
    QCOMPARE(fixture.m_account.GetGroups().size(), 1);
}

void TestVemoAccount::renameGroupKeepsItemsAndMovesEntries_data()
{
    QTest::addColumn<QString>("newName");
    QTest::newRow("new name") << "Errands";
    QTest::newRow("letter case only") << "THINGS TO DO";
}

void TestVemoAccount::renameGroupKeepsItemsAndMovesEntries()
{
    QFETCH(QString, newName);
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    const QString oldName = QStringLiteral("Things To Do");
    const quint32 key = account.AddItemToGroup(
        oldName, ListedItem(QStringLiteral("Post"), CReminderSpec::RepeatDay));

    // The rename reaches the disk at once, without a save: only the new file remains and it holds
    // both items. The case-only row checks that the old-cased file does not stay.
    QVERIFY(account.RenameGroup(oldName, newName));
    const QStringList files = QDir(HomeFolder()).entryList({QStringLiteral("*.grp")});
    QCOMPARE(files, QStringList{newName + QStringLiteral(".grp")});
    CVemoGroup saved;
    QVERIFY(saved.LoadFromFile(HomeFolder() + QLatin1Char('/') + files[0]));
    QCOMPARE(saved.GetItems().size(), 2);
    QCOMPARE(saved.GetName(), newName);

    QString listedGroup;
    quint32 listedKey = 0;
    QVERIFY(GetQuickList().Get(0, listedGroup, listedKey));
    QCOMPARE(listedGroup, newName);
    // Index 0 because the welcome item's reminder is not in the scheduler;
    // removingItemsDropsTheirEntries finds a count of 0 once its added item is gone. So Post's
    // reminder is the only one.
    QCOMPARE(account.GetReminderScheduler().FindReminder(newName, key), 0);
    QCOMPARE(fixture.m_stickies.m_notes[0].m_strGroup, newName);
    // The tree too, whoever renamed the group: the user's edit in place or the sync.
    QCOMPARE(fixture.m_tree.GroupLabels(), QStringList{newName});
}

void TestVemoAccount::removingItemsDropsTheirEntries_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("remove item") << 0;
    QTest::newRow("delete all items") << 1;
    QTest::newRow("remove group") << 2;
}

void TestVemoAccount::removingItemsDropsTheirEntries()
{
    QFETCH(int, how);
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    const QString group = QStringLiteral("Things To Do");
    CVemoItem item = ListedItem(QStringLiteral("Doomed"), CReminderSpec::RepeatWeek);
    // A note open as well, so the removal must close it.
    item.m_bHasSticky = 1;
    const quint32 key = account.AddItemToGroup(group, item);
    // A snooze as well, which the removal must drop along with the reminder.
    QVERIFY(account.SnoozeReminder(group, key, item.m_reminder, Noon + 600));
    // Saved first, so the group file's fate can be checked.
    QVERIFY(account.SaveAccount());

    if (how == 0)
        QVERIFY(account.RemoveItem(group, key));
    else if (how == 1)
        QVERIFY(account.RemoveAllItems(group));
    else
        QVERIFY(account.RemoveGroup(group));

    CVemoItem gone(Qt::Uninitialized);
    QVERIFY(!account.GetItemCopy(group, key, gone));
    QVERIFY(!GetQuickList().Contains(group, key));
    QCOMPARE(account.GetReminderScheduler().GetCount(), 0);
    // With nothing left to ring, the scheduler stops.
    QVERIFY(!account.GetReminderScheduler().IsRunning());
    QVERIFY(!fixture.m_stickies.IsOpen(group, key));
    QVERIFY(!fixture.m_tree.FindItemNode(group, key));
    // Only removing the group removes its file.
    QCOMPARE(QFile::exists(HomeFolder() + QStringLiteral("/Things To Do.grp")), how != 2);
}

void TestVemoAccount::changesButTheSyncsAreTold_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<bool>("told");
    // Each change runs once by the user and once inside the sync's scope, and only the user's
    // reaches the listener.
    for (const bool incoming : {false, true})
    {
        const char* const by = incoming ? "sync: " : "here: ";
        const auto row = [&](const char* name, Change change)
        {
            QTest::addRow("%s%s", by, name) << int(change) << incoming << !incoming;
        };
        row("add item", Change::AddItem);
        row("edit item", Change::EditItem);
        row("complete", Change::Complete);
        row("quick list", Change::AddToQuickList);
        row("remove item", Change::RemoveItem);
        row("add group", Change::AddGroup);
        row("rename group", Change::RenameGroup);
        row("remove group", Change::RemoveGroup);
        row("delete all items", Change::RemoveAllItems);
        row("note moved", Change::MoveNote);
    }
    // Every save has the open notes store their text, changed or not.
    QTest::newRow("here: note text as it was") << int(Change::StoreNoteTexts) << false << false;
}

void TestVemoAccount::changesButTheSyncsAreTold()
{
    QFETCH(int, change);
    QFETCH(bool, incoming);
    QFETCH(bool, told);
    CAccountFixture fixture;
    NewHome(fixture);
    FillForChanges(fixture.m_account);
    CVemoAccount& account = fixture.m_account;
    CFakeAccountListener listener;
    account.SetListener(&listener);
    {
        // Held only in the sync rows, and ended at the closing brace before the listener is read.
        std::optional<CVemoAccount::CIncomingChanges> sync;
        if (incoming)
            sync.emplace(account);
        MakeChange(fixture, Change(change));
    }
    QCOMPARE(listener.m_nChanges > 0, told);
    // Changes inside the sync's scope are not undo steps, so the last step stays the Add Group
    // from FillForChanges.
    if (incoming)
        QCOMPARE(account.GetHistory().UndoText(), QStringLiteral("Add Group"));
    account.SetListener(nullptr);
}

void TestVemoAccount::undoAndRedoEachKindOfChange_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("what");
    const auto row = [](const char* what, Change change)
    {
        // The row name is also the undo text the change must show.
        QTest::newRow(what) << int(change) << QString::fromLatin1(what);
    };
    row("Add Item", Change::AddItem);
    row("Change Item", Change::EditItem);
    row("Task Completed", Change::Complete);
    row("Rename Item", Change::RenameItem);
    row("Move Item", Change::MoveItem);
    row("Delete Item", Change::RemoveItem);
    row("Add Group", Change::AddGroup);
    row("Rename Group", Change::RenameGroup);
    row("Delete Group", Change::RemoveGroup);
    row("Delete All Items", Change::RemoveAllItems);
    row("Add to Quick List", Change::AddToQuickList);
    row("Remove From Quick List", Change::RemoveFromQuickList);
    row("Sticky Colors And Font", Change::NoteLook);
    row("Sticky Text", Change::NoteText);
    row("Make Item And Sticky", Change::MakeItemAndSticky);
}

// Each change is made, undone and made again.
void TestVemoAccount::undoAndRedoEachKindOfChange()
{
    QFETCH(int, change);
    QFETCH(QString, what);
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    FillForChanges(account);
    const CAccountState before = StateOf(fixture);
    CFakeAccountListener listener;
    account.SetListener(&listener);
    MakeChange(fixture, Change(change));
    QCOMPARE(account.GetHistory().UndoText(), what);
    const CAccountState after = StateOf(fixture);
    // Reset after the change and its state's save, so what follows counts only what Undo reports.
    listener.m_nChanges = 0;

    account.Undo();
    CompareStates(StateOf(fixture), before);
    // Undo must tell the listener too, so the sync learns of it.
    QVERIFY(listener.m_nChanges > 0);
    QCOMPARE(account.GetHistory().RedoText(), what);
    account.Redo();
    CompareStates(StateOf(fixture), after);
    QCOMPARE(account.GetHistory().UndoText(), what);
    // After the redo there is nothing more to redo.
    QVERIFY(!account.GetHistory().CanRedo());
    account.SetListener(nullptr);
}

// A thousand items, some with notes open, some in the quick list, all with reminders, and keys
// with gaps from items deleted before: one step takes the group and brings it back whole.
void TestVemoAccount::undoneGroupComesBackWithItsKeysNotesAndQuickList()
{
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    AddBills(account);
    const QString bills = QStringLiteral("Bills");
    // Bill i gets key i + 1. Notes go to i divisible by 100: keys 1, 101 up to 901, ten of them.
    // Quick-list entries go to i % 200 == 1: keys 2, 202, 402, 602 and 802, five.
    for (int i = 0; i < 1000; ++i)
    {
        CVemoItem item = Item(QStringLiteral("Bill %1").arg(i));
        item.m_bHasSticky = i % 100 == 0 ? 1 : 0;
        item.m_bQuickListed = i % 200 == 1 ? 1 : 0;
        item.m_reminder = Reminder(Noon + 3600 + i, 0);
        account.AddItemToGroup(bills, item);
    }
    // Keys 3, 500 and 1000 leave gaps and hold neither notes nor quick-list entries, so the counts
    // stay: ten notes plus the welcome item's make 11.
    for (quint32 key : {3u, 500u, 1000u})
        QVERIFY(account.RemoveItem(bills, key));
    // Key 2 is snoozed, so the undo must bring the snooze back.
    QVERIFY(account.SnoozeReminder(bills, 2, Reminder(Noon, 0), Noon + 600));
    const CAccountState before = StateOf(fixture);
    QCOMPARE(before.m_notes.size(), 11);
    QCOMPARE(before.m_quickList.size(), 5);

    QVERIFY(account.RemoveGroup(bills));
    QCOMPARE(account.GetHistory().UndoText(), QStringLiteral("Delete Group"));
    const CAccountState removed = StateOf(fixture);
    // Only the welcome item's note remains.
    QCOMPARE(removed.m_notes.size(), 1);
    QVERIFY(removed.m_quickList.isEmpty());
    QVERIFY(!removed.m_files.contains(QStringLiteral("Bills.grp")));

    account.Undo();
    CompareStates(StateOf(fixture), before);
    // One undo brought the whole group back; the step before it deleted key 1000.
    QCOMPARE(account.GetHistory().UndoText(), QStringLiteral("Delete Item"));
    CReminderSpec snoozed;
    qint64 until = 0;
    QVERIFY(account.GetReminderScheduler().GetSnooze(bills, 2, snoozed, until));
    QCOMPARE(until, Noon + 600);
    // New keys go on above the highest the group ever gave.
    QCOMPARE(account.AddItemToGroup(bills, Item(QStringLiteral("Water"))), 1001u);
}

void TestVemoAccount::historyKeepsTheLastStepsOfThisAccount()
{
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    const QString todo = QStringLiteral("Things To Do");
    QVERIFY(!account.GetHistory().CanUndo());
    // MaxSteps + 1 renames, titled 0 to MaxSteps, so the first falls out of the history.
    for (int i = 0; i <= CUndoHistory::MaxSteps; ++i)
        QVERIFY(account.SetItemTitle(todo, 1, QString::number(i)));
    for (int i = 0; i < CUndoHistory::MaxSteps; ++i)
        account.Undo();
    // After MaxSteps undos nothing is left, and the title is the first rename's 0, not the welcome
    // title.
    QVERIFY(!account.GetHistory().CanUndo());
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(account.GetItemCopy(todo, 1, item));
    QCOMPARE(item.m_strTitle, QStringLiteral("0"));

    // A new change after an undo leaves nothing to redo.
    account.Redo();
    QVERIFY(account.SetCompleted(todo, 1, true, true));
    QVERIFY(!account.GetHistory().CanRedo());
    // After the redo the title was 1. Two undos take back the completion and that rename, back to
    // 0.
    account.Undo();
    account.Undo();
    QVERIFY(account.GetItemCopy(todo, 1, item));
    QCOMPARE(item.m_strTitle, QStringLiteral("0"));

    account.CloseAccount();
    // Closing the account clears its history both ways.
    QVERIFY(!account.GetHistory().CanUndo());
    QVERIFY(!account.GetHistory().CanRedo());
}

// The sync changed the item's Do By after the user renamed it: the undo takes back the name
// and keeps the Do By.
void TestVemoAccount::undoKeepsWhatChangedSinceInOtherFields()
{
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    const QString todo = QStringLiteral("Things To Do");
    QVERIFY(account.SetItemTitle(todo, 1, QStringLiteral("Renamed")));
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(account.GetItemCopy(todo, 1, item));
    // A Do By a day later, as the sync brings it.
    item.m_reminder.m_timeDoBy = Noon + 86400;
    {
        const CVemoAccount::CIncomingChanges sync(account);
        // Inside the sync's scope, so this is not an undo step.
        QVERIFY(account.UpdateItem(todo, 1, item));
    }
    QCOMPARE(account.GetHistory().UndoText(), QStringLiteral("Rename Item"));
    account.Undo();
    QVERIFY(account.GetItemCopy(todo, 1, item));
    QCOMPARE(item.m_strTitle, QStringLiteral("My First Vemo Item"));
    // Only the renamed field goes back; the sync's Do By stays.
    QCOMPARE(item.m_reminder.m_timeDoBy, Noon + 86400);
    // The tree's row shows the restored title.
    QCOMPARE(fixture.m_tree.FindItemNode(todo, 1)->m_strLabel,
             QStringLiteral("My First Vemo Item"));
}

// The user's step, then the sync's change to the same item, then Undo: the item once, where the
// sync left it, with the user's change taken back.
void TestVemoAccount::undoFollowsWhatTheSyncDid_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<SyncChange>("sync");
    QTest::addColumn<QString>("endsIn");
    QTest::addColumn<QString>("title");
    const QString todo = QStringLiteral("Things To Do");
    const QString home = QStringLiteral("Home");
    // The user deletes the welcome item and the sync brings it back with another title. Undoing
    // the delete must not add a second copy.
    QTest::newRow("deleted here, brought back changed")
        << true
        << SyncChange(
               [todo](CVemoAccount& account, const CVemoItem& before)
               {
                   CVemoItem changed = before;
                   changed.m_strTitle = QStringLiteral("Changed there");
                   account.RestoreItem(todo, changed, 0);
               })
        << todo << QStringLiteral("Changed there");
    // The sync moves the item to the Home group, and undoing the rename finds it there.
    QTest::newRow("renamed here, moved there")
        << false
        << SyncChange([todo, home](CVemoAccount& account, const CVemoItem&)
                      { account.MoveItem(todo, 1, home); })
        << home << QStringLiteral("My First Vemo Item");
    // The sync renames the item's group, and the undo follows the item into Chores.
    QTest::newRow("renamed here, its group renamed there")
        << false
        << SyncChange([todo, home](CVemoAccount& account, const CVemoItem&)
                      { account.RenameGroup(todo, QStringLiteral("Chores")); })
        << QStringLiteral("Chores") << QStringLiteral("My First Vemo Item");
}

void TestVemoAccount::undoFollowsWhatTheSyncDid()
{
    QFETCH(bool, deleting);
    QFETCH(SyncChange, sync);
    QFETCH(QString, endsIn);
    QFETCH(QString, title);
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    const QString todo = QStringLiteral("Things To Do");
    // A group called Home as the move target, beside the account of the same name.
    CVemoGroup home;
    home.SetName(QStringLiteral("Home"));
    account.AddGroup(home);
    CVemoItem before(Qt::Uninitialized);
    QVERIFY(account.GetItemCopy(todo, 1, before));
    // The user's step: a delete in the first row, a rename in the others.
    QVERIFY(deleting ? account.RemoveItem(todo, 1)
                     : account.SetItemTitle(todo, 1, QStringLiteral("Renamed")));
    {
        const CVemoAccount::CIncomingChanges incoming(account);
        sync(account, before);
    }
    account.Undo();
    QStringList titles;
    for (const CVemoGroup& group : account.GetGroups())
    {
        for (const CVemoItem& item : group.GetItems())
            titles.append(group.GetName() + QLatin1Char('/') + item.m_strTitle);
    }
    // Exactly one item across all groups, in the group and with the title the row names.
    QCOMPARE(titles, QStringList{endsIn + QLatin1Char('/') + title});
}

void TestVemoAccount::stickyLookReachesItemAndNote()
{
    CAccountFixture fixture;
    NewHome(fixture);
    CLogFont font;
    font.SetFaceName(QStringLiteral("Courier"));
    QVERIFY(fixture.m_account.SetStickyLook(QStringLiteral("Things To Do"), 1, 0x00FF0000,
                                            0x000000FF, font));
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(fixture.m_account.GetItemCopy(QStringLiteral("Things To Do"), 1, item));
    QCOMPARE(item.m_crStickyBack, quint32(0x00FF0000));
    QCOMPARE(item.m_crStickyText, quint32(0x000000FF));
    QCOMPARE(item.m_lfStickyFont.lfFaceName, QStringLiteral("Courier"));
    QCOMPARE(fixture.m_stickies.m_notes[0].m_crBack, quint32(0x00FF0000));
    // An unknown group changes nothing and returns false.
    QVERIFY(!fixture.m_account.SetStickyLook(QStringLiteral("Gone"), 1, 0, 0, font));
}

void TestVemoAccount::hidingStickyKeepsItsText()
{
    CAccountFixture fixture;
    NewHome(fixture);
    const QString group = QStringLiteral("Things To Do");
    // Text typed on the note.
    fixture.m_stickies.m_notes[0].m_strText = QStringLiteral("edited on the note");
    QVERIFY(fixture.m_account.ShowSticky(group, 1, false));
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(fixture.m_account.GetItemCopy(group, 1, item));
    // Hiding moves the note's text into the item's message.
    QCOMPARE(item.m_strMessage, QStringLiteral("edited on the note"));
    QCOMPARE(item.m_bHasSticky, 0);
    // Hiding a note already hidden returns false.
    QVERIFY(!fixture.m_account.ShowSticky(group, 1, false));
}

void TestVemoAccount::dueRemindersUpdateTheItem_data()
{
    QTest::addColumn<qint32>("repeat");
    QTest::addColumn<qint32>("enabledAfter");
    QTest::addColumn<qint32>("doByAfter");
    // One time: the reminder is spent, so it is disabled with its Do By as it was.
    QTest::newRow("one time") << qint32(CReminderSpec::RepeatNone) << 0 << Noon - 60;
    // Weekly: still enabled, with the Do By a week on, Noon - 60 + 604800.
    QTest::newRow("weekly") << qint32(CReminderSpec::RepeatWeek) << 1 << Noon - 60 + 7 * 86400;
}

void TestVemoAccount::dueRemindersUpdateTheItem()
{
    QFETCH(qint32, repeat);
    QFETCH(qint32, enabledAfter);
    QFETCH(qint32, doByAfter);
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoItem item = Item(QStringLiteral("Due"));
    item.m_reminder = Reminder(Noon - 60, repeat);
    const QString group = QStringLiteral("Things To Do");
    const quint32 key = fixture.m_account.AddItemToGroup(group, item);

    // Due a minute before the clock's Noon, it rings as the item is added.
    QCOMPARE(fixture.m_announcer.m_calls,
             QStringList{QStringLiteral("alert Things To Do %1").arg(key)});
    CVemoItem stored(Qt::Uninitialized);
    QVERIFY(fixture.m_account.GetItemCopy(group, key, stored));
    QCOMPARE(stored.m_reminder.m_bEnabled, enabledAfter);
    QCOMPARE(stored.m_reminder.m_timeDoBy, doByAfter);
    // The tree's Do By column follows a repeat.
    QCOMPARE(fixture.m_tree.FindItemNode(group, key)->m_timeDoBy, doByAfter);
    // enabledAfter doubles as the count: a spent reminder leaves the scheduler and a repeating one
    // stays.
    QCOMPARE(fixture.m_account.GetReminderScheduler().GetCount(), enabledAfter);
}

void TestVemoAccount::snoozedReminderRingsAgainLeavingTheItem_data()
{
    // Same rows: the snooze's ring must leave the item as the first ring left it.
    dueRemindersUpdateTheItem_data();
}

// Snoozing and the snooze's end both reach the sync: the snooze travels with the item.
void TestVemoAccount::snoozedReminderRingsAgainLeavingTheItem()
{
    QFETCH(qint32, repeat);
    QFETCH(qint32, enabledAfter);
    QFETCH(qint32, doByAfter);
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    CVemoItem item = Item(QStringLiteral("Due"));
    item.m_reminder = Reminder(Noon - 60, repeat);
    const QString group = QStringLiteral("Things To Do");
    const quint32 key = account.AddItemToGroup(group, item);
    CFakeAccountListener listener;
    account.SetListener(&listener);

    QVERIFY(account.SnoozeReminder(group, key, item.m_reminder, Noon + 600));
    // Snoozing is one change the listener hears of.
    QCOMPARE(listener.m_nChanges, 1);
    CVemoItem stored(Qt::Uninitialized);
    QVERIFY(account.GetItemCopy(group, key, stored));
    QCOMPARE(stored.m_timeSnooze, Noon + 600);
    // No item has the next key, so the snooze is refused.
    QVERIFY(!account.SnoozeReminder(group, key + 1, item.m_reminder, Noon + 600));

    // At the snooze's end the tick rings a second time.
    m_clock.Set(Noon + 600);
    account.GetReminderScheduler().OnTick();
    QCOMPARE(fixture.m_announcer.m_calls,
             QStringList(2, QStringLiteral("alert Things To Do %1").arg(key)));
    QVERIFY(account.GetItemCopy(group, key, stored));
    QCOMPARE(stored.m_reminder.m_bEnabled, enabledAfter);
    // The item is as the first ring left it: a weekly Do By does not move a second week.
    QCOMPARE(stored.m_reminder.m_timeDoBy, doByAfter);
    // The snooze is cleared, and that is the second change reported.
    QCOMPARE(stored.m_timeSnooze, 0);
    QCOMPARE(listener.m_nChanges, 2);
    account.SetListener(nullptr);
}

void TestVemoAccount::completingEndsTheSnooze()
{
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    const QString group = QStringLiteral("Things To Do");
    // The welcome item, key 1, is snoozed ten minutes.
    QVERIFY(account.SnoozeReminder(group, 1, Reminder(Noon, 0), Noon + 600));
    QVERIFY(account.SetCompleted(group, 1, true, true));

    CVemoItem stored(Qt::Uninitialized);
    QVERIFY(account.GetItemCopy(group, 1, stored));
    QCOMPARE(stored.m_timeSnooze, 0);
    m_clock.Set(Noon + 600);
    account.GetReminderScheduler().OnTick();
    // Once completed, nothing rings at the snooze's end.
    QVERIFY(fixture.m_announcer.m_calls.isEmpty());
}

void TestVemoAccount::autoSaveSavesOnlyAnOpenAccount()
{
    CAccountFixture fixture;
    CAutoSaveTimer timer;
    GetSettings().SetAutoSaveInterval(0);
    // Interval 0 is auto-save off, so Start makes no timer.
    QVERIFY(!timer.Start());
    // SetPeriod starts and stops the timer apart from the setting.
    timer.SetPeriod(120000);
    QVERIFY(timer.IsRunning());
    timer.SetPeriod(0);
    QVERIFY(!timer.IsRunning());
    // A tick with no account open writes nothing in the program folder.
    timer.OnTick();
    QVERIFY(QDir(GetProgramFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    NewHome(fixture);
    fixture.m_stickies.m_notes[0].m_strText = QStringLiteral("from the note");
    // A tick with the account open saves it, note texts included.
    timer.OnTick();
    CVemoGroup saved;
    QVERIFY(saved.LoadFromFile(HomeFolder() + QStringLiteral("/Things To Do.grp")));
    QCOMPARE(saved.GetItems()[0].m_strMessage, QStringLiteral("from the note"));
}

// A negative interval from the settings file, or from the preferences, is auto-save off.
void TestVemoAccount::negativeAutoSaveIntervalStartsNoTimer()
{
    CAutoSaveTimer timer;
    // 0xFFFFFFFF read as a signed 32-bit value is -1.
    GetSettings().SetAutoSaveInterval(0xFFFFFFFFu);
    QVERIFY(!timer.Start());
    QVERIFY(!timer.IsRunning());
    timer.SetPeriod(120000);
    // A negative period stops the running timer.
    timer.SetPeriod(-60000);
    QVERIFY(!timer.IsRunning());
    // init does not reset the interval, so it is set back to 0 here.
    GetSettings().SetAutoSaveInterval(0);
}

// The timer's own ticks, not calls from the test: a tick that waits for the message would keep
// the next one from coming.
void TestVemoAccount::autoSaveGoesOnWhileItsFailureIsShown()
{
    CAccountFixture fixture;
    NewHome(fixture);
    CVemoAccount& account = fixture.m_account;
    const QString blocked = HomeFolder() + QStringLiteral("/Things To Do.grp");
    QVERIFY(QDir().mkpath(blocked));
    CAutoSaveTimer timer;
    bool savedWhileOpen = false;
    bool shown = false;
    // Called while the first failure's message is open; std::exchange makes every later call
    // return at once.
    fixture.m_prompts.m_whileMessageOpen = [&]
    {
        if (std::exchange(shown, true))
            return;
        // Unblocks the group. qWaitFor runs the event loop, so the timer's own tick can save the
        // file meanwhile.
        QDir().rmdir(blocked);
        savedWhileOpen = QTest::qWaitFor([&] { return QFileInfo(blocked).isFile(); }, 2000);
        // Stopped before the new failure, so only the explicit save below meets it.
        timer.Stop();
        // A new failure while the message is still open: no second message over it.
        account.SetItemTitle(CVemoAccount::DefaultGroupName, 1, QStringLiteral("Changed"));
        QFile::remove(blocked);
        QDir().mkpath(blocked);
        account.SaveAccount();
    };
    // A period of 1, so the ticks come quickly.
    timer.SetPeriod(1);
    QVERIFY(QTest::qWaitFor([&] { return !fixture.m_prompts.m_messages.isEmpty(); }, 2000));
    timer.Stop();
    // The save happened while the message was still open.
    QVERIFY(savedWhileOpen);
    // The new failure while the message was open added no second message.
    QCOMPARE(fixture.m_prompts.m_messages.size(), 1);
}

void TestVemoAccount::sendItemMail_data()
{
    QTest::addColumn<QString>("addendum");
    QTest::addColumn<QString>("mailTo");
    QTest::addColumn<bool>("forReminder");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("body");
    const QString message = QStringLiteral("Buy message");
    // No addendum, so the body is the message alone.
    QTest::newRow("plain") << ""
                           << "me@example.org" << false << int(IMailTransport::Sent) << true
                           << message;
    // The addendum goes before the message, followed by CRLF.
    QTest::newRow("addendum") << "Hello"
                              << "" << false << int(IMailTransport::Sent) << true
                              << QStringLiteral("Hello\r\n") + message;
    // Cancelled still counts as success.
    QTest::newRow("cancelled") << ""
                               << "" << false << int(IMailTransport::Cancelled) << true << message;
    // Failed reports false.
    QTest::newRow("failed") << ""
                            << "" << false << int(IMailTransport::Failed) << false << message;
    // A reminder mail needs an address. Without one nothing is sent and the result is false, and
    // the null body marks that.
    QTest::newRow("reminder without address")
        << ""
        << "" << true << int(IMailTransport::Sent) << false << QString();
}

void TestVemoAccount::sendItemMail()
{
    QFETCH(QString, addendum);
    QFETCH(QString, mailTo);
    QFETCH(bool, forReminder);
    QFETCH(int, outcome);
    QFETCH(bool, result);
    QFETCH(QString, body);
    GetSettings().SetAddendum(addendum);
    GetSettings().SetMailTo(mailTo);
    CAccountFixture fixture;
    NewHome(fixture);
    // The outcome the mail transport will report.
    fixture.m_mail.m_outcome = IMailTransport::Outcome(outcome);
    const quint32 key = fixture.m_account.AddItemToGroup(QStringLiteral("Things To Do"),
                                                         Item(QStringLiteral("Buy")));

    QList<bool> results;
    fixture.m_account.SendItemMail(QStringLiteral("Things To Do"), key, forReminder,
                                   [&results](bool sent) { results.append(sent); });
    // The callback is called exactly once.
    QCOMPARE(results, QList<bool>{result});
    // isNull tells the no-mail row's QString() apart from a body that is merely empty.
    if (body.isNull())
    {
        QVERIFY(fixture.m_mail.m_sent.isEmpty());
        return;
    }
    QCOMPARE(fixture.m_mail.m_sent.size(), 1);
    QCOMPARE(fixture.m_mail.m_sent[0].m_strBody, body);
    QCOMPARE(fixture.m_mail.m_sent[0].m_strSubject, QStringLiteral("Buy"));
    QCOMPARE(fixture.m_mail.m_sent[0].m_strTo, mailTo);
    // Reminder mail is sent without a window; other mail opens a compose window.
    QCOMPARE(fixture.m_mail.m_modes[0],
             forReminder ? IMailTransport::SendSilently : IMailTransport::OpenCompose);
}

// The transport says that its program is missing, as it says that its program failed.
void TestVemoAccount::reminderMailWithoutMailProgramReachesTheTransport()
{
    GetSettings().SetMailTo(QStringLiteral("me@example.org"));
    CAccountFixture fixture;
    NewHome(fixture);
    // The transport says no mail program is present, yet the account still hands it the mail.
    fixture.m_mail.m_bAvailable = false;
    fixture.m_mail.m_outcome = IMailTransport::Failed;
    const quint32 key = fixture.m_account.AddItemToGroup(QStringLiteral("Things To Do"),
                                                         Item(QStringLiteral("Buy")));

    fixture.m_account.SendItemMail(QStringLiteral("Things To Do"), key, true);

    QCOMPARE(fixture.m_mail.m_modes, QList<IMailTransport::Mode>{IMailTransport::SendSilently});
}

// A core application without widgets, whose event loop the timers, qWaitFor and QProcess here
// need.
QTEST_GUILESS_MAIN(TestVemoAccount)
#include "tst_vemoaccount.moc"
