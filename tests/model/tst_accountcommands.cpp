/*
 * Drives CAccountCommands against a new account built from fakes. The tests check which commands
 * are enabled for each kind of selection, what destructive or failing commands ask or report, and
 * how edits reach the tree, quick list, stickies and reminder scheduler. init wipes the program
 * folder, resets the shared settings and quick list, builds a CAccountFixture and a
 * CAccountCommands over its account, opens a new account named Home and adds a low-priority item
 * titled Plain to Things To Do. Each test fills the fixture's fake prompts with queued answers,
 * names or an edit callback, calls Execute, then reads back what the fakes recorded.
 */
#include "AccountFakes.h"
#include "FakeClock.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/AccountCommands.h"
#include "model/CommandIds.h"
#include "tray/QuickList.h"

#include <QDir>
#include <QTest>

#include <ctime>
#include <memory>

namespace
{
// Serves as both the fake clock's time and every test item's created and due time, so exact
// comparisons against it show whether a command kept or set those times.
constexpr qint32 Noon = 1796817600; // 2026-12-09 12:00 UTC
// The tests expect every new account to already hold this group; after a refused add, it is the
// only group left.
const QString Todo = QStringLiteral("Things To Do");

// enableRules walks these in order, and each value indexes one letter of the enabled strings in
// enableRules_data, so reordering them breaks every row.
enum Selection
{
    NoAccount,
    Nothing,
    GroupNode,
    PlainItem,
    StickyListedItem,
    // Loop bound for enableRules; it must stay last.
    SelectionCount,
};
} // namespace

class TestAccountCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void enableRules_data();
    void enableRules();
    void destructiveCommandsAskFirst_data();
    void destructiveCommandsAskFirst();
    void addGroupRefusesTakenAndUnusableNames_data();
    void addGroupRefusesTakenAndUnusableNames();
    void renameSelectedGroup_data();
    void renameSelectedGroup();
    void failedGroupRenameIsReported();
    void quickListRefusalsAreReported();
    void addItemWithFullQuickListKeepsItsFlag();
    void closingAsksWhenSaveFails_data();
    void closingAsksWhenSaveFails();
    void makeItemAndStickyWithNothingSelected();
    void taskCompletedTogglesWithItsCheck();
    void quickListEntryTogglesSticky();
    void propertiesApplyEveryEdit();
    void sendFailureIsReported();
    void stickiesOnTopToggles();

private:
    quint32 AddPlainItem(const QString& title);
    void Select(Selection selection);

    // Declared first, so it is built before the fixture and destroyed after it.
    CTestHome m_home;
    CFakeClock m_clock{Noon};
    std::unique_ptr<CAccountFixture> m_fixture;
    // Built over the fixture's account, so cleanup resets it before the fixture.
    std::unique_ptr<CAccountCommands> m_commands;
    // Key of the Plain item that init adds; Select and several tests use it to find that item.
    quint32 m_dwPlainKey = 0;
};

void TestAccountCommands::initTestCase()
{
    // Fixes the process time zone so time conversions don't depend on the machine; tzset makes the
    // C library reread TZ.
    qputenv("TZ", "UTC0");
    tzset();
}

void TestAccountCommands::init()
{
    // The program folder, the sticky-on-top setting and the quick list live outside the fixture,
    // so each must be reset here or one test's changes would reach the next.
    QDir(GetProgramFolder()).removeRecursively();
    GetSettings().SetStickyOnTop(false);
    GetQuickList().RemoveAll();
    // enableRules calls init several times within one test function, so any earlier commands and
    // fixture are destroyed before new ones are built.
    cleanup();
    m_fixture = std::make_unique<CAccountFixture>();
    m_commands = std::make_unique<CAccountCommands>(m_fixture->m_account);
    // NewAccount takes its name from this queue, so the queue must be filled before the call.
    m_fixture->m_prompts.m_newAccountNames = {QStringLiteral("Home")};
    QVERIFY(m_fixture->m_account.NewAccount());
    m_dwPlainKey = AddPlainItem(QStringLiteral("Plain"));
}

void TestAccountCommands::cleanup()
{
    m_commands.reset();
    m_fixture.reset();
}

quint32 TestAccountCommands::AddPlainItem(const QString& title)
{
    // Created and due at Noon with low priority; only the title differs between the items tests
    // add.
    CVemoItem item(Noon, Noon, CVemoItem::PriorityLow);
    item.m_strTitle = title;
    // Returns the key the account assigns, which tests then use to select the item or look it up.
    return m_fixture->m_account.AddItemToGroup(Todo, item);
}

void TestAccountCommands::Select(Selection selection)
{
    CFakeGroupTree& tree = m_fixture->m_tree;
    // NoAccount closes the account instead of touching the tree; every other case selects through
    // the fake tree.
    switch (selection)
    {
    case NoAccount:
        m_fixture->m_account.CloseAccount();
        return;
    case Nothing:
        return tree.SelectNothing();
    case GroupNode:
        return tree.SelectGroup(Todo);
    case PlainItem:
        return tree.SelectItem(Todo, m_dwPlainKey);
    // StickyListedItem marks key 1 as quick-listed in both the global quick list and the account,
    // then selects it.
    default:
        GetQuickList().Add(Todo, 1);
        m_fixture->m_account.SetQuickListed(Todo, 1, true);
        return tree.SelectItem(Todo, 1);
    }
}

void TestAccountCommands::enableRules_data()
{
    // Each row pairs a command with five letters, Y for enabled and - for disabled, read by
    // position against Selection; for example "--YYY" for add item means disabled with no account
    // or nothing selected, and enabled for a group or either kind of item.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("enabled");
    // One letter per selection: no account, nothing selected, a group, a plain item, an item with
    // a sticky that is in the quick list.
    QTest::newRow("new") << int(ID_FILE_NEW) << "YYYYY";
    QTest::newRow("open") << int(ID_FILE_OPEN) << "YYYYY";
    QTest::newRow("manage accounts") << int(ID_MANAGE_ACCOUNTS) << "YYYYY";
    QTest::newRow("close") << int(ID_FILE_CLOSE) << "-YYYY";
    QTest::newRow("save") << int(ID_FILE_SAVE) << "-YYYY";
    QTest::newRow("print") << int(ID_FILE_PRINT) << "-YYYY";
    QTest::newRow("add group") << int(ID_GROUP_ADD) << "-YYYY";
    QTest::newRow("make item and sticky") << int(ID_ITEM_AND_STICKY) << "-YYYY";
    QTest::newRow("stickies on top") << int(ID_STICKIES_ON_TOP) << "-YYYY";
    // Group commands apply only when the group node itself is selected, not one of its items.
    QTest::newRow("remove group") << int(ID_GROUP_REMOVE) << "--Y--";
    QTest::newRow("delete all items") << int(ID_GROUP_DELETE_ALL_ITEMS) << "--Y--";
    QTest::newRow("show group stickies") << int(ID_GROUP_SHOW_STICKIES) << "--Y--";
    QTest::newRow("hide group stickies") << int(ID_GROUP_HIDE_STICKIES) << "--Y--";
    QTest::newRow("add item") << int(ID_ITEM_ADD) << "--YYY";
    QTest::newRow("remove item") << int(ID_ITEM_REMOVE) << "---YY";
    QTest::newRow("properties") << int(ID_ITEM_PROPERTIES) << "---YY";
    QTest::newRow("task completed") << int(ID_TASK_COMPLETED) << "---YY";
    QTest::newRow("send item") << int(ID_ITEM_SEND) << "---YY";
    // Adding to the quick list and showing a sticky apply only to the plain item; the reverse
    // commands apply only to the item Select has put in the quick list.
    QTest::newRow("add to quick list") << int(ID_QUICKLIST_ADD) << "---Y-";
    QTest::newRow("remove from quick list") << int(ID_QUICKLIST_REMOVE) << "----Y";
    QTest::newRow("show sticky") << int(ID_STICKY_SHOW) << "---Y-";
    QTest::newRow("hide sticky") << int(ID_STICKY_HIDE) << "----Y";
}

void TestAccountCommands::enableRules()
{
    QFETCH(int, id);
    QFETCH(QString, enabled);
    // The fixture is rebuilt for each selection because NoAccount closes the account and the last
    // case changes the quick list.
    for (int selection = NoAccount; selection < SelectionCount; ++selection)
    {
        init();
        Select(Selection(selection));
        // The message carries the selection index, since one data row covers all five selections.
        QVERIFY2(m_commands->IsEnabled(id) == (enabled[selection] == QLatin1Char('Y')),
                 qPrintable(QStringLiteral("selection %1").arg(selection)));
        cleanup();
    }
}

void TestAccountCommands::destructiveCommandsAskFirst_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("question");
    QTest::newRow("remove item") << int(ID_ITEM_REMOVE)
                                 << "Are you sure you want to delete this item permanently?";
    QTest::newRow("remove group") << int(ID_GROUP_REMOVE)
                                  << "Are you sure you want to delete this group permanently?";
    QTest::newRow("delete all items") << int(ID_GROUP_DELETE_ALL_ITEMS)
                                      << "Are you sure you want to delete all items in this group?";
}

void TestAccountCommands::destructiveCommandsAskFirst()
{
    QFETCH(int, id);
    QFETCH(QString, question);
    // Item removal targets the plain item; the group commands target the group that holds it.
    Select(id == ID_ITEM_REMOVE ? PlainItem : GroupNode);
    CVemoItem item(Qt::Uninitialized);

    // The first answer is No, so the question must be asked and the item must survive.
    m_fixture->m_prompts.m_answers = {IUserPrompts::No};
    m_commands->Execute(id);
    QCOMPARE(m_fixture->m_prompts.m_messages.last().m_strText, question);
    QVERIFY(m_fixture->m_account.GetItemCopy(Todo, m_dwPlainKey, item));

    // After Yes the item is gone in all three cases, and only group removal also drops the group.
    m_fixture->m_prompts.m_answers = {IUserPrompts::Yes};
    m_commands->Execute(id);
    QVERIFY(!m_fixture->m_account.GetItemCopy(Todo, m_dwPlainKey, item));
    QCOMPARE(m_fixture->m_account.FindGroup(Todo) >= 0, id != ID_GROUP_REMOVE);
}

void TestAccountCommands::addGroupRefusesTakenAndUnusableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    // Builds rows of name and expected message; an empty refusal means the name must be accepted.
    const auto row = [](const char* title, const QString& name, const char* refusal)
    {
        QTest::newRow(title) << name << QString::fromUtf8(refusal);
    };
    row("taken in other case", QStringLiteral("things to do"),
        "You must use a group name that hasn't already been used in this account.");
    row("colon", QStringLiteral("a:b"),
        "You must use a group name without any of the characters \\ / : * ? \" < > |.");
    row("empty", QString(), "You must enter a group name.");
    row("next-line control", QStringLiteral("a\u0085b"),
        "You must use a group name without invisible characters or characters that turn text "
        "around; this one has U+0085.");
    row("right-to-left override", QStringLiteral("gpj\u202Etxt"),
        "You must use a group name without invisible characters or characters that turn text "
        "around; this one has U+202E.");
    row("trailing blank", QStringLiteral("Bills "),
        "You must use a group name that doesn't end with a period or a space.");
    row("device", QStringLiteral("nul.txt"),
        "You must use another group name: \"nul.txt\" is the name of a device on Windows.");
    row("too long", QString(245, u'g'),
        "You must use a shorter group name: this one is too long to be a file name.");
    row("free", QStringLiteral("Bills"), "");
}

void TestAccountCommands::addGroupRefusesTakenAndUnusableNames()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    // The fake prompt returns this name when the command asks for a group name.
    m_fixture->m_prompts.m_newGroupNames = {name};
    m_commands->Execute(ID_GROUP_ADD);
    if (refusal.isEmpty())
    {
        // An accepted name gives no message, shows the new group last in the tree and leaves it
        // marked modified in the account.
        QVERIFY(m_fixture->m_prompts.m_messages.isEmpty());
        QCOMPARE(m_fixture->m_tree.GroupLabels().last(), name);
        QVERIFY(m_fixture->m_account.GetGroups().last().IsModified());
        return;
    }
    QCOMPARE(m_fixture->m_prompts.MessageTexts(), QStringList{refusal});
    // A name in use is told as information, one that can never be used as a refusal.
    const bool taken = refusal.contains(QLatin1String("already been used"));
    QCOMPARE(m_fixture->m_prompts.m_messages[0].m_icon,
             taken ? IUserPrompts::Information : IUserPrompts::Exclamation);
    // After a refusal the account still holds only Things To Do.
    QCOMPARE(m_fixture->m_account.GetGroups().size(), 1);
}

void TestAccountCommands::renameSelectedGroup_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("renamed");
    // Names are compared without regard to case: BILLS collides with Bills, while changing only
    // the case of the selected group's own name is allowed.
    QTest::newRow("other group's name") << "BILLS" << false;
    QTest::newRow("letter case only") << "THINGS to do" << true;
    QTest::newRow("not a file name") << "a|b" << false;
    QTest::newRow("new name") << "Errands" << true;
}

void TestAccountCommands::renameSelectedGroup()
{
    QFETCH(QString, newName);
    QFETCH(bool, renamed);
    CVemoGroup bills;
    bills.SetName(QStringLiteral("Bills"));
    m_fixture->m_account.AddGroup(bills);
    Select(GroupNode);
    QCOMPARE(m_commands->RenameSelectedGroup(newName), renamed);
    // FindGroup ignores case as well, so BILLS is found as Bills even though that rename was
    // refused.
    QCOMPARE(m_fixture->m_account.FindGroup(newName) >= 0, renamed || newName == "BILLS");
    // Every refused rename shows a message, and every accepted one shows none.
    QCOMPARE(m_fixture->m_prompts.m_messages.isEmpty(), renamed);
}

void TestAccountCommands::failedGroupRenameIsReported()
{
    const QString folder = m_fixture->m_account.GetPath();
    // Moving the account folder away makes the rename's file work fail, so the command must report
    // the failure and leave both the tree and the account under the old name.
    QVERIFY(QDir().rename(folder, folder + QStringLiteral("-away")));
    Select(GroupNode);
    QVERIFY(!m_commands->RenameSelectedGroup(QStringLiteral("Errands")));
    QCOMPARE(m_fixture->m_prompts.MessageTexts(),
             QStringList{QStringLiteral("The group could not be renamed.  Check that the disk has "
                                        "room and that the account's folder can be written.")});
    QCOMPARE(m_fixture->m_tree.GroupLabels(), QStringList{Todo});
    QVERIFY(m_fixture->m_account.FindGroup(Todo) >= 0);
}

void TestAccountCommands::quickListRefusalsAreReported()
{
    // Nine additions fill the quick list without any message; the tenth, for the plain item, is
    // refused.
    for (int i = 0; i < 9; ++i)
    {
        m_fixture->m_tree.SelectItem(Todo, AddPlainItem(QStringLiteral("Item %1").arg(i)));
        m_commands->Execute(ID_QUICKLIST_ADD);
    }
    QVERIFY(m_fixture->m_prompts.m_messages.isEmpty());
    QCOMPARE(GetQuickList().GetCount(), 9);

    Select(PlainItem);
    m_commands->Execute(ID_QUICKLIST_ADD);
    QCOMPARE(m_fixture->m_prompts.m_messages.last().m_strText,
             QStringLiteral("You already have the maximum number of items in the quick list."));
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(m_fixture->m_account.GetItemCopy(Todo, m_dwPlainKey, item));
    // The refused add leaves the item's own quick-list flag clear.
    QCOMPARE(item.m_bQuickListed, 0);

    // Removing an item that was never listed is reported with an exclamation rather than ignored.
    m_commands->Execute(ID_QUICKLIST_REMOVE);
    QCOMPARE(m_fixture->m_prompts.m_messages.last().m_strText,
             QStringLiteral("This item isn't in the quick list."));
    QCOMPARE(m_fixture->m_prompts.m_messages.last().m_icon, IUserPrompts::Exclamation);
}

void TestAccountCommands::addItemWithFullQuickListKeepsItsFlag()
{
    // Fills the quick list with nine keys that the account does not hold.
    for (int i = 0; i < 9; ++i)
        GetQuickList().Add(Todo, 100 + i);
    Select(GroupNode);
    // The callback applies the user's edits to the new item; returning true accepts them.
    m_fixture->m_prompts.m_editItem = [](CVemoItem& item)
    {
        item.m_strTitle = QStringLiteral("Listed");
        item.m_bQuickListed = 1;
        return true;
    };
    m_commands->Execute(ID_ITEM_ADD);
    QCOMPARE(m_fixture->m_prompts.m_captions, QStringList{QStringLiteral("Vemo - Add Item")});
    const CVemoItem& added = m_fixture->m_account.GetGroups()[0].GetItems().last();
    QCOMPARE(added.m_strTitle, QStringLiteral("Listed"));
    // With the list full, the item keeps its quick-listed flag, is not added to the quick list,
    // and no message is shown.
    QCOMPARE(added.m_bQuickListed, 1);
    QCOMPARE(added.m_timeCreated, Noon);
    QVERIFY(!GetQuickList().Contains(Todo, added.m_dwKey));
    QVERIFY(m_fixture->m_prompts.m_messages.isEmpty());
}

void TestAccountCommands::closingAsksWhenSaveFails_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("groupFails");
    QTest::newRow("close, account file") << int(ID_FILE_CLOSE) << false;
    QTest::newRow("close, group file") << int(ID_FILE_CLOSE) << true;
    QTest::newRow("open another, group file") << int(ID_FILE_OPEN) << true;
    QTest::newRow("new account, group file") << int(ID_FILE_NEW) << true;
}

// Every command that closes the account asks before changes that could not be saved are lost.
void TestAccountCommands::closingAsksWhenSaveFails()
{
    QFETCH(int, command);
    QFETCH(bool, groupFails);
    const QString folder = m_fixture->m_account.GetPath();
    // Saving is made to fail in one of two ways: a folder placed where the Things To Do group file
    // goes blocks the group save, or a plain file in place of the account folder blocks the
    // account save.
    if (groupFails)
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/Things To Do.grp")));
    else
        QVERIFY(QDir().rename(folder, folder + QStringLiteral("-away")) &&
                WriteFile(folder, "in the way"));
    CFakePrompts& prompts = m_fixture->m_prompts;
    prompts.m_accountsToOpen = {QStringLiteral("Other")};
    prompts.m_newAccountNames = {QStringLiteral("Other")};
    // Answering No must keep the account open and leave both queues untouched, which shows that
    // Open and New stop before asking for another account.
    prompts.m_answers = {IUserPrompts::No};
    m_commands->Execute(command);
    QCOMPARE(prompts.MessageTexts(),
             QStringList{QStringLiteral(
                 "The account could not be saved.  Continue to close this account?")});
    QVERIFY(m_fixture->m_account.IsOpen());
    // Each queue started with one name and still holds it, so the sum stays 1 + 1 = 2.
    QCOMPARE(prompts.m_accountsToOpen.size() + prompts.m_newAccountNames.size(), 2);

    // Only Close is repeated with Yes; it then closes despite the failed save, having asked a
    // second time.
    if (command != ID_FILE_CLOSE)
        return;
    prompts.m_answers = {IUserPrompts::Yes};
    m_commands->Execute(ID_FILE_CLOSE);
    QVERIFY(!m_fixture->m_account.IsOpen());
    QCOMPARE(prompts.m_messages.size(), 2);
}

void TestAccountCommands::makeItemAndStickyWithNothingSelected()
{
    Select(Nothing);
    // With nothing selected, the item is expected in a new group, Things To Do1, beside the
    // existing Things To Do.
    m_commands->Execute(ID_ITEM_AND_STICKY);
    const CVemoAccount& account = m_fixture->m_account;
    QCOMPARE(account.GetGroups().size(), 2);
    const CVemoGroup& group = account.GetGroups()[1];
    QCOMPARE(group.GetName(), QStringLiteral("Things To Do1"));
    QCOMPARE(group.GetItems().size(), 1);
    const CVemoItem& item = group.GetItems()[0];
    QCOMPARE(item.m_strTitle, QStringLiteral("To Do"));
    // Expected defaults: normal priority, due at the clock's time with the reminder off, plus an
    // open sticky and a tree node.
    QCOMPARE(item.m_nPriority, qint32(CVemoItem::PriorityNormal));
    QCOMPARE(item.m_reminder.m_timeDoBy, Noon);
    QCOMPARE(item.m_reminder.m_bEnabled, 0);
    QVERIFY(m_fixture->m_stickies.IsOpen(group.GetName(), item.m_dwKey));
    QVERIFY(m_fixture->m_tree.FindItemNode(group.GetName(), item.m_dwKey));
}

void TestAccountCommands::taskCompletedTogglesWithItsCheck()
{
    Select(PlainItem);
    // Each execution flips the completed state, and the tree node's check follows it.
    m_commands->Execute(ID_TASK_COMPLETED);
    QVERIFY(m_commands->IsChecked(ID_TASK_COMPLETED));
    QVERIFY(m_fixture->m_tree.FindItemNode(Todo, m_dwPlainKey)->m_bChecked);
    m_commands->Execute(ID_TASK_COMPLETED);
    QVERIFY(!m_commands->IsChecked(ID_TASK_COMPLETED));
    QVERIFY(!m_fixture->m_tree.FindItemNode(Todo, m_dwPlainKey)->m_bChecked);
}

void TestAccountCommands::quickListEntryTogglesSticky()
{
    GetQuickList().Add(Todo, m_dwPlainKey);
    // The plain item is the first quick-list entry; using it shows the main window once, selects
    // the item and opens its sticky with focus.
    m_commands->Execute(ID_QUICKLIST_FIRST);
    QCOMPARE(m_fixture->m_mainWindow.m_nShown, 1);
    QCOMPARE(m_fixture->m_tree.GetSelectedItemKey(), m_dwPlainKey);
    QVERIFY(m_fixture->m_stickies.IsOpen(Todo, m_dwPlainKey));
    QCOMPARE(m_fixture->m_stickies.m_focused.m_dwKey, m_dwPlainKey);

    // Using the entry again closes the sticky; together with the next entry id, the shown count
    // rises from 1 to 3.
    m_commands->Execute(ID_QUICKLIST_FIRST);
    QVERIFY(!m_fixture->m_stickies.IsOpen(Todo, m_dwPlainKey));
    m_commands->Execute(ID_QUICKLIST_FIRST + 1);
    QCOMPARE(m_fixture->m_mainWindow.m_nShown, 3);
}

void TestAccountCommands::propertiesApplyEveryEdit()
{
    Select(PlainItem);
    // The first edit turns every option on, and the command must apply each one: the tree label,
    // the quick list, the sticky and a reminder due Noon + 86400 seconds.
    m_fixture->m_prompts.m_editItem = [](CVemoItem& item)
    {
        item.m_strTitle = QStringLiteral("Edited");
        item.m_bQuickListed = 1;
        item.m_bHasSticky = 1;
        item.m_reminder.m_bEnabled = 1;
        item.m_reminder.m_timeDoBy = Noon + 86400;
        return true;
    };
    m_commands->Execute(ID_ITEM_PROPERTIES);
    QCOMPARE(m_fixture->m_prompts.m_captions, QStringList{QStringLiteral("Vemo - Properties")});
    QCOMPARE(m_fixture->m_tree.FindItemNode(Todo, m_dwPlainKey)->m_strLabel,
             QStringLiteral("Edited"));
    QVERIFY(GetQuickList().Contains(Todo, m_dwPlainKey));
    QVERIFY(m_fixture->m_stickies.IsOpen(Todo, m_dwPlainKey));
    CReminderSpec scheduled;
    QVERIFY(m_fixture->m_account.GetReminderScheduler().GetReminder(Todo, m_dwPlainKey, scheduled));
    QCOMPARE(scheduled.m_timeDoBy, Noon + 86400);

    // The second edit turns them all off, and every side effect must be undone; FindReminder
    // returns -1 once no reminder is scheduled.
    m_fixture->m_prompts.m_editItem = [](CVemoItem& item)
    {
        item.m_bQuickListed = 0;
        item.m_bHasSticky = 0;
        item.m_reminder.m_bEnabled = 0;
        return true;
    };
    m_commands->Execute(ID_ITEM_PROPERTIES);
    QVERIFY(!GetQuickList().Contains(Todo, m_dwPlainKey));
    QVERIFY(!m_fixture->m_stickies.IsOpen(Todo, m_dwPlainKey));
    QCOMPARE(m_fixture->m_account.GetReminderScheduler().FindReminder(Todo, m_dwPlainKey), -1);

    // A cancelled edit changes nothing, so the title stays Edited and the created time stays Noon.
    m_fixture->m_prompts.m_editItem = [](CVemoItem&)
    {
        return false;
    };
    m_commands->Execute(ID_ITEM_PROPERTIES);
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(m_fixture->m_account.GetItemCopy(Todo, m_dwPlainKey, item));
    QCOMPARE(item.m_strTitle, QStringLiteral("Edited"));
    QCOMPARE(item.m_timeCreated, Noon);
}

void TestAccountCommands::sendFailureIsReported()
{
    Select(PlainItem);
    // A failed send is reported once; a cancelled send adds no message, so the count stays at 1.
    m_fixture->m_mail.m_outcome = IMailTransport::Failed;
    m_commands->Execute(ID_ITEM_SEND);
    QCOMPARE(m_fixture->m_prompts.m_messages.size(), 1);
    QVERIFY(m_fixture->m_prompts.m_messages[0].m_strText.startsWith(
        QStringLiteral("The item could not be sent via E-Mail.")));
    m_fixture->m_mail.m_outcome = IMailTransport::Cancelled;
    m_commands->Execute(ID_ITEM_SEND);
    QCOMPARE(m_fixture->m_prompts.m_messages.size(), 1);
}

void TestAccountCommands::stickiesOnTopToggles()
{
    // The option starts off because init resets the setting; each execution flips the check, the
    // fake stickies' flag and the stored setting together.
    QVERIFY(!m_commands->IsChecked(ID_STICKIES_ON_TOP));
    m_commands->Execute(ID_STICKIES_ON_TOP);
    QVERIFY(m_commands->IsChecked(ID_STICKIES_ON_TOP));
    QVERIFY(m_fixture->m_stickies.m_bOnTop);
    m_commands->Execute(ID_STICKIES_ON_TOP);
    QVERIFY(!GetSettings().GetStickyOnTop());
    QVERIFY(!m_fixture->m_stickies.m_bOnTop);
}

QTEST_GUILESS_MAIN(TestAccountCommands)
#include "tst_accountcommands.moc"
