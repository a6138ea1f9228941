/*
 * Qt Test cases for CGroupView, run inside a real account whose sticky host, prompts and main
 * window are fakes, covering row order, icons, check clicks, in-place rename, double clicks,
 * selection queries, drops, header sorting, filter marks and scroll position after removal. Before
 * each test function and each data row, init clears the program folder and the quick list, resets
 * the tree settings, builds a fresh CViewFixture, empties its new account of groups and shows the
 * view; cleanup destroys the fixture. Tests change data only through the account and then read the
 * view's model. Mouse input goes to points computed inside a node's cell, and keyboard input goes
 * to the view.
 */
#include "FakeClock.h"
#include "TestHome.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/AccountCommands.h"
#include "model/AccountFakes.h"
#include "model/CommandIds.h"
#include "shell/CommandActions.h"
#include "tray/QuickList.h"
#include "views/GroupView.h"
#include "views/MatchDelegate.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{
// The fixed moment every helper-made item is created at; m_clock starts here so Do By texts and
// overdue marks never depend on the real time.
constexpr qint32 Noon = 1796817600; // 2026-12-09 12:00 UTC
// Group names most tests use; Bills sorts before Home in any letter case, which the expected group
// orders rely on.
const QString Home = QStringLiteral("Home");
const QString Bills = QStringLiteral("Bills");

// The account with the real view as its tree and fakes behind every other port.
struct CViewFixture
{
    // Declared first, so the view is built before m_account takes its address and is destroyed
    // after it.
    CGroupView m_view;
    CFakeStickyHost m_stickies;
    CFakePrompts m_prompts;
    CFakeMainWindow m_mainWindow;
    // The account's ports in order: tree view, stickies, prompts, two ports left null, and the
    // main window.
    CVemoAccount m_account{{&m_view, &m_stickies, &m_prompts, nullptr, nullptr, &m_mainWindow}};
    // Commands wrap the account and actions wrap the commands, so this declaration order is also
    // the order of construction.
    CAccountCommands m_commands{m_account};
    CCommandActions m_actions{m_commands};

    CViewFixture()
    {
        // Publishes this account through the global; the destructor sets it back to null so the
        // pointer never outlives the fixture.
        g_pAccount = &m_account;
        // Attach wires the view to the account, commands and actions before the actions add their
        // shortcuts to the view.
        m_view.Attach(&m_account, &m_commands, &m_actions);
        m_actions.AddShortcuts(&m_view);
    }
    ~CViewFixture() { g_pAccount = nullptr; }
    // Copying is deleted because the members and the global hold addresses of this object's
    // members, which a copy would still point at.
    CViewFixture(const CViewFixture&) = delete;
    CViewFixture& operator=(const CViewFixture&) = delete;
};

// Reads through view.model(), so the labels come in the order the view shows them after any
// sorting; the default invalid parent gives the top-level group rows.
QStringList Labels(const CGroupView& view, const QModelIndex& parent = {})
{
    QStringList labels;
    for (int row = 0; row < view.model()->rowCount(parent); ++row)
        labels.append(view.model()->index(row, 0, parent).data().toString());
    return labels;
}

Qt::CheckState CheckOf(const QModelIndex& node)
{
    // A node without check data gives an invalid variant, which converts to 0, Qt::Unchecked.
    return Qt::CheckState(node.data(Qt::CheckStateRole).toInt());
}

QStringList GroupNames(const CVemoAccount& account)
{
    // The account's own stored order, independent of how the view sorts its rows.
    QStringList names;
    for (const CVemoGroup& group : account.GetGroups())
        names.append(group.GetName());
    return names;
}

QImage IconImage(const QIcon& icon)
{
    // QIcon offers no comparison of content, so icons are compared as 16 by 16 rendered images.
    return icon.pixmap(16, 16).toImage();
}

// What the view would do once its pending timers ran out, done now instead of waiting for them.
void FirePendingTimers(QObject* object)
{
    // Lists only timers started on this object itself; a QTimer child has its own entry, so
    // callers pass the QTimer when that is what they need to fire.
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(object);
    for (const QAbstractEventDispatcher::TimerInfo& timer : timers)
    {
        // Delivering a QTimerEvent with the timer's id runs the receiver's timerEvent as if the
        // timer had expired, without stopping the timer.
        QTimerEvent event(timer.timerId);
        QCoreApplication::sendEvent(object, &event);
    }
}

bool IsRenaming(const CGroupView& view)
{
    // An in-place editor is created as a child of the viewport, so its presence means a rename is
    // open.
    return view.viewport()->findChild<QLineEdit*>() != nullptr;
}
} // namespace

class TestGroupView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void insertionSortsIgnoringCaseAndRenameKeepsPlace();
    void loadedGroupIsInTheOrderOfOneByOneInsertion();
    void itemIconFollowsStickyAndQuickList_data();
    void itemIconFollowsStickyAndQuickList();
    void checkClickTogglesCompletionWithoutSelecting();
    void groupRenameInPlace_data();
    void groupRenameInPlace();
    void itemRenameInPlace_data();
    void itemRenameInPlace();
    void clickOnSelectedLabelRenamesAfterDoubleClickTime();
    void doubleClickOnLabel_data();
    void doubleClickOnLabel();
    void clickOnItemFlashesItsNote_data();
    void clickOnItemFlashesItsNote();
    void spaceTogglesCompletionOfSelectedItem_data();
    void spaceTogglesCompletionOfSelectedItem();
    void focusFrameAloneSelectsNothing();
    void dropMovesItemOnlyOntoGroup_data();
    void dropMovesItemOnlyOntoGroup();
    void selectionQueries_data();
    void selectionQueries();
    void columnsFollowTheItem();
    void checkedItemGoesToTheBottomWhenAsked();
    void overdueMarkFollowsTheClock();
    void headerClickSortsItemsWithinGroups_data();
    void headerClickSortsItemsWithinGroups();
    void sortChoiceIsKeptForTheNextStart();
    void columnsOffShowOneColumnWithoutHeader();
    void filterMarksMatchesInLabels_data();
    void filterMarksMatchesInLabels();
    void removalKeepsTheRowsAroundInView_data();
    void removalKeepsTheRowsAroundInView();

private:
    void AddGroup(const QString& name);
    quint32 AddItem(const QString& group, const QString& title);
    QPoint CheckPoint(const QModelIndex& node) const;
    QPoint LabelPoint(const QModelIndex& node) const;
    QPoint WindowPoint(const QPoint& viewportPoint) const;
    void ClickLabel(const QModelIndex& node);
    void DoubleClickLabel(const QModelIndex& node);
    void RenameInPlace(const QModelIndex& node, const QString& text);
    quint32 AddItem(const QString& group, const QString& title, qint32 doBy, qint32 priority,
                    bool completed);
    void ClickHeader(int column);

    // Constructed before m_fixture, which is only built in init.
    CTestHome m_home;
    // Time for the whole test object; tests needing a different now create their own CFakeClock
    // for their scope.
    CFakeClock m_clock{Noon};
    // Rebuilt by init and destroyed by cleanup, so no view or account state carries over between
    // tests or data rows.
    std::unique_ptr<CViewFixture> m_fixture;
};

void TestGroupView::init()
{
    // Each test starts without files left in the program folder by an earlier one.
    QDir(GetProgramFolder()).removeRecursively();
    // The quick list is global; emptying it keeps quick-list icons and counts from seeing earlier
    // tests' entries.
    GetQuickList().RemoveAll();
    CSettings& settings = GetSettings();
    // Columns on, completed items not moved last and title ascending: the baseline every test
    // assumes, reset because several tests change these settings.
    settings.SetTreeColumns(true);
    settings.SetCompletedLast(false);
    settings.SetTreeSort(CGroupTreeModel::TitleColumn, false);
    // Built after the settings are reset, since a newly constructed view takes its sort and column
    // widths from them.
    m_fixture = std::make_unique<CViewFixture>();
    // NewAccount asks for a name through the prompts; the fake answers with this one.
    m_fixture->m_prompts.m_newAccountNames = {QStringLiteral("Account")};
    QVERIFY(m_fixture->m_account.NewAccount());
    // NewAccount leaves a group in the account; removing it leaves each test with only the groups
    // it adds, which GroupNames comparisons require.
    QVERIFY(m_fixture->m_account.RemoveGroup(m_fixture->m_account.GetGroups().first().GetName()));
    // A real size and an exposed window are needed before visualRect, indexAt and the synthetic
    // clicks give positions inside actual rows.
    m_fixture->m_view.resize(300, 400);
    m_fixture->m_view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->m_view));
}

void TestGroupView::cleanup()
{
    // Destroys the fixture, which also sets the global account back to null.
    m_fixture.reset();
}

void TestGroupView::AddGroup(const QString& name)
{
    CVemoGroup group;
    group.SetName(name);
    m_fixture->m_account.AddGroup(group);
}

quint32 TestGroupView::AddItem(const QString& group, const QString& title)
{
    // The second argument is the Do By time, as in the overload below, so these items are due at
    // Noon with normal priority; the account's assigned key is returned.
    CVemoItem item(Noon, Noon, CVemoItem::PriorityNormal);
    item.m_strTitle = title;
    return m_fixture->m_account.AddItemToGroup(group, item);
}

quint32 TestGroupView::AddItem(const QString& group, const QString& title, qint32 doBy,
                               qint32 priority, bool completed)
{
    CVemoItem item(Noon, doBy, priority);
    item.m_strTitle = title;
    // The flag is stored as an integer, 1 for completed and 0 for open.
    item.m_bCompleted = completed ? 1 : 0;
    return m_fixture->m_account.AddItemToGroup(group, item);
}

void TestGroupView::ClickHeader(int column)
{
    QHeaderView* header = m_fixture->m_view.header();
    // sectionViewportPosition gives the section's current place in the header viewport, so the
    // click lands mid-section even if sections were resized.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

// A node's cell holds the check image, the icon and the label, each image 16 pixels wide.
QPoint TestGroupView::CheckPoint(const QModelIndex& node) const
{
    // 10 pixels in falls inside the first 16-pixel image, the check.
    const QRect rect = m_fixture->m_view.visualRect(node);
    return {rect.left() + 10, rect.center().y()};
}

QPoint TestGroupView::LabelPoint(const QModelIndex& node) const
{
    const QRect rect = m_fixture->m_view.visualRect(node);
    // Items have check and icon images before the label and groups fewer; for an item cell
    // starting at x 20 the point is 20 + 40 + 6 = 66, just inside the label.
    const int iconsWidth = node.parent().isValid() ? 40 : 22;
    return {rect.left() + iconsWidth + 6, rect.center().y()};
}

QPoint TestGroupView::WindowPoint(const QPoint& viewportPoint) const
{
    const CGroupView& view = m_fixture->m_view;
    // Window-level mouse events take window coordinates, so the viewport point is mapped into the
    // window.
    return view.viewport()->mapTo(view.window(), viewportPoint);
}

// Clicks go through the window system, as a user's do, so the application itself decides
// which press makes a double click.
void TestGroupView::ClickLabel(const QModelIndex& node)
{
    // Clicks the label, not the check, so the click selects the node rather than toggling
    // completion.
    QTest::mouseClick(m_fixture->m_view.window()->windowHandle(), Qt::LeftButton, {},
                      WindowPoint(LabelPoint(node)));
}

// Two press and release pairs through the window system: the view gets press, release, double
// click and release, as from a mouse.
void TestGroupView::DoubleClickLabel(const QModelIndex& node)
{
    // Sent at the same label point as ClickLabel, so a preceding single click and this double
    // click land on the same node.
    QTest::mouseDClick(m_fixture->m_view.window()->windowHandle(), Qt::LeftButton, {},
                       WindowPoint(LabelPoint(node)));
}

void TestGroupView::RenameInPlace(const QModelIndex& node, const QString& text)
{
    CGroupView& view = m_fixture->m_view;
    // The editor opens on the current index, so the node is made current before F2 is sent.
    view.setCurrentIndex(node);
    QTest::keyClick(&view, Qt::Key_F2);
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    // If no editor opened, the verify fails and returns from this helper only; the caller's later
    // comparisons then report the failure.
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits a confirmed edit from the event loop.
    QCoreApplication::processEvents();
}

// Groups and items are inserted out of order and must appear sorted ignoring case; renaming Alpha
// to zeta must leave the group at the top rather than re-sort it below beta.
void TestGroupView::insertionSortsIgnoringCaseAndRenameKeepsPlace()
{
    CGroupView& view = m_fixture->m_view;
    AddGroup(QStringLiteral("beta"));
    AddGroup(QStringLiteral("Alpha"));
    AddItem(QStringLiteral("beta"), QStringLiteral("b"));
    AddItem(QStringLiteral("beta"), QStringLiteral("C"));
    AddItem(QStringLiteral("beta"), QStringLiteral("a"));
    QCOMPARE(Labels(view), QStringList({"Alpha", "beta"}));
    QCOMPARE(Labels(view, view.FindGroupNode(QStringLiteral("beta"))),
             QStringList({"a", "b", "C"}));
    QVERIFY(view.isExpanded(view.FindGroupNode(QStringLiteral("Alpha"))));

    RenameInPlace(view.FindGroupNode(QStringLiteral("Alpha")), QStringLiteral("zeta"));
    QCOMPARE(Labels(view), QStringList({"zeta", "beta"}));
    QVERIFY(m_fixture->m_account.FindGroup(QStringLiteral("zeta")) >= 0);
}

// Equal labels keep the order they are stored in, as inserting them one by one would.
void TestGroupView::loadedGroupIsInTheOrderOfOneByOneInsertion()
{
    // Titles stored b, C, a, B, c; a stable case-insensitive sort gives a, b, B, C, c, keeping b
    // before B and C before c because that is their stored order.
    CVemoGroup group;
    group.SetName(QStringLiteral("Loaded"));
    for (const char* title : {"b", "C", "a", "B", "c"})
    {
        CVemoItem item(Noon, Noon, CVemoItem::PriorityNormal);
        item.m_strTitle = QLatin1String(title);
        item.m_strMessage = QLatin1String(title) + QStringLiteral(" first");
        group.AddItem(item);
    }
    CGroupView& view = m_fixture->m_view;
    QVERIFY(view.AddGroupNode(group));
    const QModelIndex node = view.FindGroupNode(QStringLiteral("Loaded"));
    QCOMPARE(Labels(view, node), QStringList({"a", "b", "B", "C", "c"}));
    QVERIFY(view.isExpanded(node));
    // Row 1 must carry the key of stored item 0 (b) and row 2 that of stored item 3 (B), proving
    // ties kept their stored order.
    QCOMPARE(node.model()->index(1, 0, node).data(Qt::UserRole).toUInt(),
             group.GetItems().at(0).m_dwKey);
    QCOMPARE(node.model()->index(2, 0, node).data(Qt::UserRole).toUInt(),
             group.GetItems().at(3).m_dwKey);
}

void TestGroupView::itemIconFollowsStickyAndQuickList_data()
{
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("quickListed");
    QTest::addColumn<QString>("icon");
    // Rows cover each combination; when both apply, the sticky icon wins over the quick-listed
    // one.
    QTest::newRow("plain") << false << false << ":/icons/item.svg";
    QTest::newRow("quick-listed") << false << true << ":/icons/item-quicklisted.svg";
    QTest::newRow("sticky") << true << false << ":/icons/item-sticky.svg";
    QTest::newRow("sticky and quick-listed") << true << true << ":/icons/item-sticky.svg";
}

void TestGroupView::itemIconFollowsStickyAndQuickList()
{
    QFETCH(bool, sticky);
    QFETCH(bool, quickListed);
    QFETCH(QString, icon);
    AddGroup(Home);
    const quint32 key = AddItem(Home, QStringLiteral("Task"));
    // Sticky and quick-list state are set after the item is already in the view, so the icon must
    // follow later changes, not just the initial state.
    if (sticky)
        QVERIFY(m_fixture->m_account.ShowSticky(Home, key, true));
    if (quickListed)
        QVERIFY(GetQuickList().Add(Home, key));
    const QModelIndex node = m_fixture->m_view.FindItemNode(Home, key);
    QCOMPARE(IconImage(node.data(Qt::DecorationRole).value<QIcon>()), IconImage(QIcon(icon)));
}

void TestGroupView::checkClickTogglesCompletionWithoutSelecting()
{
    CGroupView& view = m_fixture->m_view;
    AddGroup(Home);
    const quint32 selected = AddItem(Home, QStringLiteral("Selected"));
    const quint32 checked = AddItem(Home, QStringLiteral("Checked"));
    const QModelIndex checkedNode = view.FindItemNode(Home, checked);
    // Another item is selected first so the test can see that clicking the check leaves the
    // selection where it was.
    view.setCurrentIndex(view.FindItemNode(Home, selected));

    // Two clicks on the same check: the first completes the item, the second reopens it, and both
    // must reach the stored item and the check state.
    for (const bool completed : {true, false})
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CheckPoint(checkedNode));
        // An empty item for GetItemCopy to fill.
        CVemoItem item(Qt::Uninitialized);
        QVERIFY(m_fixture->m_account.GetItemCopy(Home, checked, item));
        QCOMPARE(item.m_bCompleted != 0, completed);
        QCOMPARE(CheckOf(checkedNode), completed ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(view.GetSelectedItemKey(), selected);
    }

    // A click on the label instead selects the item and must not touch its check.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, LabelPoint(checkedNode));
    QCOMPARE(view.GetSelectedItemKey(), checked);
    QCOMPARE(CheckOf(checkedNode), Qt::Unchecked);
}

void TestGroupView::groupRenameInPlace_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("renamed");
    // Changing only the letter case of the group's own name is accepted, while another group's
    // name is refused in any case.
    QTest::newRow("letter case only") << "HOME" << true;
    QTest::newRow("new name") << "Errands" << true;
    QTest::newRow("other group") << "Bills" << false;
    QTest::newRow("other group in other case") << "bILLS" << false;
}

void TestGroupView::groupRenameInPlace()
{
    QFETCH(QString, newName);
    QFETCH(bool, renamed);
    AddGroup(Home);
    AddGroup(Bills);
    const QModelIndex node = m_fixture->m_view.FindGroupNode(Home);
    RenameInPlace(node, newName);
    // A refused rename leaves both the node and the stored name as Home.
    const QString name = renamed ? newName : Home;
    QCOMPARE(node.data().toString(), name);
    // The renamed group keeps its place in the account's order, before Bills.
    QCOMPARE(GroupNames(m_fixture->m_account), QStringList({name, Bills}));
    const QStringList nameUsed(
        "You must use a group name that hasn't already been used in this account.");
    QCOMPARE(m_fixture->m_prompts.MessageTexts(), renamed ? QStringList() : nameUsed);
}

void TestGroupView::itemRenameInPlace_data()
{
    QTest::addColumn<QString>("newTitle");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("new title") << "New title"
                               << "New title" << QStringList();
    // An empty title is refused with a message and the old title is kept.
    QTest::newRow("empty") << ""
                           << "Old" << QStringList("You must enter a title for this item.");
}

void TestGroupView::itemRenameInPlace()
{
    QFETCH(QString, newTitle);
    QFETCH(QString, title);
    QFETCH(QStringList, messages);
    AddGroup(Home);
    const quint32 key = AddItem(Home, QStringLiteral("Old"));
    const QModelIndex node = m_fixture->m_view.FindItemNode(Home, key);
    RenameInPlace(node, newTitle);
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(m_fixture->m_account.GetItemCopy(Home, key, item));
    QCOMPARE(item.m_strTitle, title);
    QCOMPARE(node.data().toString(), title);
    QCOMPARE(m_fixture->m_prompts.MessageTexts(), messages);
    // Refusal messages must be shown without an icon.
    for (const CFakePrompts::CMessage& message : m_fixture->m_prompts.m_messages)
        QCOMPARE(message.m_icon, IUserPrompts::NoIcon);
}

// The control's own way into renaming, which a double click must not take as well.
void TestGroupView::clickOnSelectedLabelRenamesAfterDoubleClickTime()
{
    // The first click selects the group; the second, on the now-selected label, only arms a timer,
    // so no editor exists until the pending timers are fired.
    AddGroup(Home);
    const QModelIndex node = m_fixture->m_view.FindGroupNode(Home);
    ClickLabel(node);
    ClickLabel(node);
    QVERIFY(!IsRenaming(m_fixture->m_view));
    FirePendingTimers(&m_fixture->m_view);
    QVERIFY(IsRenaming(m_fixture->m_view));
}

void TestGroupView::doubleClickOnLabel_data()
{
    QTest::addColumn<bool>("onItem");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("sticky");
    // A group's double click opens the Add Item dialog, seen as a recorded caption; an item's
    // shows and focuses its sticky and opens no dialog.
    QTest::newRow("group opens add item") << false << QStringList("Vemo - Add Item") << false;
    QTest::newRow("item shows its sticky") << true << QStringList() << true;
}

void TestGroupView::doubleClickOnLabel()
{
    QFETCH(bool, onItem);
    QFETCH(QStringList, captions);
    QFETCH(bool, sticky);
    CGroupView& view = m_fixture->m_view;
    AddGroup(Home);
    const quint32 key = AddItem(Home, QStringLiteral("Task"));
    const QModelIndex groupNode = view.FindGroupNode(Home);
    const QModelIndex node = onItem ? view.FindItemNode(Home, key) : groupNode;
    // A single click first, as a user's double click starts with one, selects the node; the double
    // click that follows must not let that click's armed rename happen.
    ClickLabel(node);
    DoubleClickLabel(node);
    QCOMPARE(m_fixture->m_prompts.m_captions, captions);
    QCOMPARE(m_fixture->m_account.HasSticky(Home, key), sticky);
    QCOMPARE(m_fixture->m_stickies.m_focused.m_dwKey, sticky ? key : 0u);
    // The group must still be expanded afterwards, though a tree view's double click normally
    // toggles expansion.
    QVERIFY(view.isExpanded(groupNode));
    FirePendingTimers(&view);
    QVERIFY(!IsRenaming(view));
}

void TestGroupView::clickOnItemFlashesItsNote_data()
{
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<int>("flashes");
    // Clicking an item with a sticky flashes that sticky three times; without a sticky nothing
    // flashes, yet the item is still selected.
    QTest::newRow("with a note") << true << 3;
    QTest::newRow("without a note") << false << 0;
}

void TestGroupView::clickOnItemFlashesItsNote()
{
    QFETCH(bool, sticky);
    QFETCH(int, flashes);
    AddGroup(Home);
    const quint32 key = AddItem(Home, QStringLiteral("Task"));
    if (sticky)
        QVERIFY(m_fixture->m_account.ShowSticky(Home, key, true));
    ClickLabel(m_fixture->m_view.FindItemNode(Home, key));
    QCOMPARE(m_fixture->m_stickies.m_nFlashCount, flashes);
    QCOMPARE(m_fixture->m_stickies.m_flashed.m_dwKey, sticky ? key : 0u);
    QCOMPARE(m_fixture->m_view.GetSelectedItemKey(), key);
}

void TestGroupView::spaceTogglesCompletionOfSelectedItem_data()
{
    QTest::addColumn<bool>("onItem");
    QTest::newRow("item") << true;
    QTest::newRow("group") << false;
}

void TestGroupView::spaceTogglesCompletionOfSelectedItem()
{
    QFETCH(bool, onItem);
    CGroupView& view = m_fixture->m_view;
    AddGroup(Home);
    const quint32 key = AddItem(Home, QStringLiteral("Task"));
    const QModelIndex itemNode = view.FindItemNode(Home, key);
    const QModelIndex node = onItem ? itemNode : view.FindGroupNode(Home);
    // Selects the node by clicking its label, so Space acts on a real selection.
    ClickLabel(node);

    for (const bool completed : {true, false})
    {
        QTest::keyClick(&view, Qt::Key_Space);
        CVemoItem item(Qt::Uninitialized);
        QVERIFY(m_fixture->m_account.GetItemCopy(Home, key, item));
        // Space completes and reopens only when an item is selected; on a group the item stays
        // open both times.
        QCOMPARE(item.m_bCompleted != 0, onItem && completed);
        QCOMPARE(CheckOf(itemNode), onItem && completed ? Qt::Checked : Qt::Unchecked);
        // The node stays selected after each Space.
        QVERIFY(view.selectionModel()->isSelected(node));
    }
}

// Focus arriving from another window makes the first group the current node, drawn with a
// focus frame but not highlighted; commands must find nothing selected.
void TestGroupView::focusFrameAloneSelectsNothing()
{
    CGroupView& view = m_fixture->m_view;
    const QString todo = QStringLiteral("Things To Do");
    AddGroup(todo);
    // Clearing focus first lets setFocus with ActiveWindowFocusReason act as focus arriving from
    // another window.
    view.clearFocus();
    view.setFocus(Qt::ActiveWindowFocusReason);
    const QModelIndex todoNode = view.FindGroupNode(todo);
    QCOMPARE(view.currentIndex(), todoNode);
    QVERIFY(!view.selectionModel()->isSelected(todoNode));

    // With only a focus frame, every selection query reports nothing and adding an item is
    // disabled.
    QVERIFY(!view.GetSelectedGroupNode());
    QCOMPARE(view.GetSelectedGroupName(false), QString());
    QVERIFY(!m_fixture->m_actions.IsEnabled(ID_ITEM_ADD));
    // Insert then adds no item to the framed group; a new group appears, named after it with 1
    // appended, holding one item titled To Do.
    QTest::keyClick(&view, Qt::Key_Insert);
    QCOMPARE(view.model()->rowCount(todoNode), 0);
    const QModelIndex newGroupNode = view.FindGroupNode(todo + QStringLiteral("1"));
    QVERIFY(newGroupNode.isValid());
    QCOMPARE(Labels(view, newGroupNode), QStringList(QStringLiteral("To Do")));
}

void TestGroupView::dropMovesItemOnlyOntoGroup_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("moved");
    // Only a group is a valid drop target; dropping on another item or on empty space changes
    // nothing and returns false.
    QTest::newRow("other group") << "group" << true;
    QTest::newRow("item node") << "item" << false;
    QTest::newRow("empty space") << "nowhere" << false;
}

void TestGroupView::dropMovesItemOnlyOntoGroup()
{
    QFETCH(QString, target);
    QFETCH(bool, moved);
    CGroupView& view = m_fixture->m_view;
    CVemoAccount& account = m_fixture->m_account;
    AddGroup(Home);
    AddGroup(Bills);
    const quint32 otherKey = AddItem(Bills, QStringLiteral("Other"));
    // The item is high priority, flagged sticky and quick-listed, with a reminder due an hour
    // after Noon; the checks below require sticky, quick-list entry and reminder to exist once
    // each, for whichever group holds the item at the end.
    CVemoItem item(Noon, Noon + 3600, CVemoItem::PriorityHigh);
    item.m_strTitle = QStringLiteral("Moving");
    item.m_bHasSticky = 1;
    item.m_bQuickListed = 1;
    item.m_reminder.m_bEnabled = 1;
    item.m_reminder.m_timeDoBy = Noon + 3600;
    const quint32 key = account.AddItemToGroup(Home, item);
    view.setCurrentIndex(view.FindItemNode(Home, key));

    // Viewport points: the Bills row's centre, its item's centre, and a point near the bottom,
    // below the few rows that exist.
    const QMap<QString, QPoint> points = {
        {"group", view.visualRect(view.FindGroupNode(Bills)).center()},
        {"item", view.visualRect(view.FindItemNode(Bills, otherKey)).center()},
        {"nowhere", QPoint(10, view.viewport()->height() - 5)}};
    QCOMPARE(view.MoveSelectedItemTo(points[target]), moved);

    CVemoItem stored(Qt::Uninitialized);
    QCOMPARE(account.GetItemCopy(Home, key, stored), !moved);
    QCOMPARE(!view.FindItemNode(Home, key).isValid(), moved);
    const QString group = moved ? Bills : Home;
    // A moved item is expected to take the key after Other's in Bills, for example 2 when Other
    // has 1; an unmoved one keeps its key.
    const quint32 newKey = moved ? otherKey + 1 : key;
    QVERIFY(account.GetItemCopy(group, newKey, stored));
    QCOMPARE(stored.m_strTitle, item.m_strTitle);
    QVERIFY(view.FindItemNode(group, newKey).isValid());
    QCOMPARE(view.GetSelectedGroupName(false), group);
    QCOMPARE(view.GetSelectedItemKey(), newKey);
    QVERIFY(GetQuickList().Contains(group, newKey));
    // Counts of one prove the move left no quick-list entry or sticky behind under the old group
    // and key.
    QCOMPARE(GetQuickList().GetCount(), 1);
    QVERIFY(m_fixture->m_stickies.IsOpen(group, newKey));
    QCOMPARE(m_fixture->m_stickies.m_notes.size(), 1);
    QVERIFY(account.GetReminderScheduler().FindReminder(group, newKey) >= 0);
    // The old reminder remains only when nothing moved.
    QCOMPARE(account.GetReminderScheduler().FindReminder(Home, key) >= 0, !moved);
}

void TestGroupView::selectionQueries_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("groupNode");
    QTest::addColumn<QString>("groupOnly");
    QTest::addColumn<QString>("itemGroup");
    QTest::addColumn<bool>("itemKey");
    // GetSelectedGroupName(true) gives a name only when the group node itself is selected; with
    // false it also gives the group of a selected item.
    QTest::newRow("nothing") << "nothing" << false << ""
                             << "" << false;
    QTest::newRow("group") << "group" << true << "Home"
                           << "Home" << false;
    QTest::newRow("item") << "item" << false << ""
                          << "Home" << true;
}

void TestGroupView::selectionQueries()
{
    QFETCH(QString, select);
    QFETCH(bool, groupNode);
    QFETCH(QString, groupOnly);
    QFETCH(QString, itemGroup);
    QFETCH(bool, itemKey);
    CGroupView& view = m_fixture->m_view;
    AddGroup(Home);
    const quint32 key = AddItem(Home, QStringLiteral("Task"));
    // The signal must fire for a group click and for SelectItemNode, and not when nothing is
    // selected.
    QSignalSpy changed(&view, &CGroupView::SelectionChangedForCommands);
    if (select == "group")
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          LabelPoint(view.FindGroupNode(Home)));
    if (select == "item")
        QVERIFY(view.SelectItemNode(Home, key));
    QCOMPARE(changed.isEmpty(), select == "nothing");
    QCOMPARE(view.GetSelectedGroupNode(), groupNode);
    QCOMPARE(view.GetSelectedGroupName(true), groupOnly);
    QCOMPARE(view.GetSelectedGroupName(false), itemGroup);
    QCOMPARE(view.GetSelectedItemKey(), itemKey ? key : 0u);
}

// What the account changes reaches the columns: a new Do By and priority from the item's
// properties, and the open count of its group when a check is clicked.
void TestGroupView::columnsFollowTheItem()
{
    // The open count must count an item without a Do By or priority too, giving 2 before any check
    // is clicked.
    CGroupView& view = m_fixture->m_view;
    AddGroup(Home);
    const quint32 key = AddItem(Home, QStringLiteral("Rent"), Noon, CVemoItem::PriorityLow, false);
    AddItem(Home, QStringLiteral("Milk"), 0, CVemoItem::PriorityNone, false);
    const QModelIndex node = view.FindItemNode(Home, key);
    const QModelIndex count = view.FindGroupNode(Home).siblingAtColumn(CGroupTreeModel::OpenColumn);
    const QString noonText = node.siblingAtColumn(CGroupTreeModel::DoByColumn).data().toString();
    QVERIFY(!noonText.isEmpty());
    QCOMPARE(node.siblingAtColumn(CGroupTreeModel::PriorityColumn).data().toString(),
             QStringLiteral("Low"));
    QCOMPARE(count.data().toInt(), 2);

    CVemoItem item(Qt::Uninitialized);
    QVERIFY(m_fixture->m_account.GetItemCopy(Home, key, item));
    // One day later, so the Do By text must differ from the Noon text.
    item.m_reminder.m_timeDoBy = Noon + 86400;
    item.m_nPriority = CVemoItem::PriorityHigh;
    QVERIFY(m_fixture->m_account.UpdateItem(Home, key, item));
    QVERIFY(node.siblingAtColumn(CGroupTreeModel::DoByColumn).data().toString() != noonText);
    QCOMPARE(node.siblingAtColumn(CGroupTreeModel::PriorityColumn).data().toString(),
             QStringLiteral("High"));

    // Completing Rent by its check leaves one open item in the group.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CheckPoint(node));
    QCOMPARE(count.data().toInt(), 1);
}

// The row moves as its check is clicked; the item completed is the one clicked, not the one that
// takes its place.
void TestGroupView::checkedItemGoesToTheBottomWhenAsked()
{
    // The setting only reaches the view through ApplyListSettings.
    GetSettings().SetCompletedLast(true);
    CGroupView& view = m_fixture->m_view;
    view.ApplyListSettings();
    AddGroup(Home);
    const quint32 first = AddItem(Home, QStringLiteral("a"));
    const quint32 second = AddItem(Home, QStringLiteral("b"));
    AddItem(Home, QStringLiteral("c"));
    // Completing a moves it below the open b and c.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      CheckPoint(view.FindItemNode(Home, first)));
    QCOMPARE(Labels(view, view.FindGroupNode(Home)), QStringList({"b", "c", "a"}));
    CVemoItem item(Qt::Uninitialized);
    QVERIFY(m_fixture->m_account.GetItemCopy(Home, first, item));
    QCOMPARE(item.m_bCompleted, 1);
    QVERIFY(m_fixture->m_account.GetItemCopy(Home, second, item));
    QCOMPARE(item.m_bCompleted, 0);
}

void TestGroupView::overdueMarkFollowsTheClock()
{
    // A minute before Noon, so the item due at Noon is not yet overdue and has no foreground
    // colour.
    CFakeClock clock(Noon - 60);
    AddGroup(Home);
    const QModelIndex node =
        m_fixture->m_view.FindItemNode(Home, AddItem(Home, QStringLiteral("a")));
    QVERIFY(!node.data(Qt::ForegroundRole).isValid());
    // Moving the clock alone changes nothing; the view's timer named overdueTimer is fired so the
    // view re-checks due times.
    clock.Set(Noon + 60);
    QSignalSpy changed(m_fixture->m_view.model(), &QAbstractItemModel::dataChanged);
    FirePendingTimers(m_fixture->m_view.findChild<QTimer*>(QStringLiteral("overdueTimer")));
    // One dataChanged signal whose range ends at or below the item's row, so the item is covered.
    QCOMPARE(changed.size(), 1);
    QVERIFY(changed.first().at(1).value<QModelIndex>().row() >= node.row());
    QCOMPARE(node.data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Do By 9 Dec 2026 12:00, Normal priority, Overdue"));
}

void TestGroupView::headerClickSortsItemsWithinGroups_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("completedLast");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("otherGroup");
    // Home holds Pay rent (a day after Noon, high, open), call mum (Noon, low, done), Buy milk (no
    // Do By, normal, open), answer mail (Noon, high, open) and Book flight (a day after Noon,
    // normal, done); Bills holds Wash (Noon, low) and Bake (an hour after Noon, low).
    const QStringList byTitle = {"answer mail", "Book flight", "Buy milk", "call mum", "Pay rent"};
    const QStringList other = {"Bake", "Wash"};
    QTest::newRow("title by default") << QList<int>() << false << byTitle << other;
    // The tree already sorts by title ascending, so clicking Title reverses it to Z to A, in both
    // groups.
    QTest::newRow("title, then back")
        << QList<int>{CGroupTreeModel::TitleColumn} << false
        << QStringList({"Pay rent", "call mum", "Buy milk", "Book flight", "answer mail"})
        << QStringList({"Wash", "Bake"});
    // Do By ascending: answer mail and call mum tie at Noon and go in title order, then the
    // next-day pair, and Buy milk, with no Do By, comes last.
    QTest::newRow("Do By") << QList<int>{CGroupTreeModel::DoByColumn} << false
                           << QStringList({"answer mail", "call mum", "Book flight", "Pay rent",
                                           "Buy milk"})
                           << QStringList({"Wash", "Bake"});
    // Descending puts the next-day pair first, still in title order among themselves; Buy milk
    // stays last because items without a Do By come last both ways.
    QTest::newRow("Do By, latest first")
        << QList<int>{CGroupTreeModel::DoByColumn, CGroupTreeModel::DoByColumn} << false
        << QStringList({"Book flight", "Pay rent", "answer mail", "call mum", "Buy milk"})
        << QStringList({"Bake", "Wash"});
    // Low before normal before high, ties in title order; both Bills items are low, so they stay
    // in title order.
    QTest::newRow("priority") << QList<int>{CGroupTreeModel::PriorityColumn} << false
                              << QStringList({"call mum", "Book flight", "Buy milk", "answer mail",
                                              "Pay rent"})
                              << other;
    QTest::newRow("priority, highest first")
        << QList<int>{CGroupTreeModel::PriorityColumn, CGroupTreeModel::PriorityColumn} << false
        << QStringList({"answer mail", "Pay rent", "Book flight", "Buy milk", "call mum"}) << other;
    // Clicking Open after Priority must leave the priority order as it was.
    QTest::newRow("open count sorts nothing")
        << QList<int>{CGroupTreeModel::PriorityColumn, CGroupTreeModel::OpenColumn} << false
        << QStringList({"call mum", "Book flight", "Buy milk", "answer mail", "Pay rent"}) << other;
    // Open items sort by Do By first (answer mail, Pay rent, Buy milk), then completed ones (call
    // mum, Book flight).
    QTest::newRow("Do By, completed last")
        << QList<int>{CGroupTreeModel::DoByColumn} << true
        << QStringList({"answer mail", "Pay rent", "Buy milk", "call mum", "Book flight"})
        << QStringList({"Wash", "Bake"});
}

// Equal keys go in title order; the groups keep the order of their names whatever the sort, and
// the selected item stays selected.
void TestGroupView::headerClickSortsItemsWithinGroups()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, completedLast);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, otherGroup);
    // Applied before any group is added, so rows are inserted under the chosen setting.
    GetSettings().SetCompletedLast(completedLast);
    CGroupView& view = m_fixture->m_view;
    view.ApplyListSettings();
    AddGroup(Home);
    AddGroup(Bills);
    AddItem(Home, QStringLiteral("Pay rent"), Noon + 86400, CVemoItem::PriorityHigh, false);
    AddItem(Home, QStringLiteral("call mum"), Noon, CVemoItem::PriorityLow, true);
    AddItem(Home, QStringLiteral("Buy milk"), 0, CVemoItem::PriorityNormal, false);
    const quint32 selected =
        AddItem(Home, QStringLiteral("answer mail"), Noon, CVemoItem::PriorityHigh, false);
    AddItem(Home, QStringLiteral("Book flight"), Noon + 86400, CVemoItem::PriorityNormal, true);
    AddItem(Bills, QStringLiteral("Wash"), Noon, CVemoItem::PriorityLow, false);
    AddItem(Bills, QStringLiteral("Bake"), Noon + 3600, CVemoItem::PriorityLow, false);
    // answer mail is selected before the clicks and must still be selected after every re-sort.
    QVERIFY(view.SelectItemNode(Home, selected));

    for (const int column : clicks)
        ClickHeader(column);
    // Groups stay in name order, Bills then Home, whatever column sorts the items.
    QCOMPARE(Labels(view), QStringList({Bills, Home}));
    QCOMPARE(Labels(view, view.FindGroupNode(Home)), titles);
    QCOMPARE(Labels(view, view.FindGroupNode(Bills)), otherGroup);
    QCOMPARE(view.GetSelectedItemKey(), selected);
    const CGroupTreeModel::CSortOrder& order =
        static_cast<const CGroupTreeModel*>(view.model())->GetSortOrder();
    // The header indicator must match the model's sort, so after the Open click it still shows
    // Priority.
    QCOMPARE(view.header()->sortIndicatorSection(), int(order.m_column));
    QCOMPARE(view.header()->sortIndicatorOrder(), order.m_order);
}

void TestGroupView::sortChoiceIsKeptForTheNextStart()
{
    // Two clicks on Do By give a descending sort; with the width set below, these must be saved
    // without any explicit call.
    ClickHeader(CGroupTreeModel::DoByColumn);
    ClickHeader(CGroupTreeModel::DoByColumn);
    m_fixture->m_view.header()->resizeSection(CGroupTreeModel::PriorityColumn, 77);

    // A second view, built without being attached, must start with the saved sort and widths.
    CGroupView restarted;
    const auto* model = static_cast<const CGroupTreeModel*>(restarted.model());
    QCOMPARE(model->GetSortOrder().m_column, CGroupTreeModel::DoByColumn);
    QCOMPARE(model->GetSortOrder().m_order, Qt::DescendingOrder);
    QCOMPARE(restarted.header()->sortIndicatorSection(), int(CGroupTreeModel::DoByColumn));
    QCOMPARE(restarted.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(restarted.columnWidth(CGroupTreeModel::PriorityColumn), 77);
}

// Without the columns the tree is its single column of plain titles in A to Z order, whatever
// sort was chosen, and the columns come back with their widths.
void TestGroupView::columnsOffShowOneColumnWithoutHeader()
{
    CGroupView& view = m_fixture->m_view;
    // An hour after Noon, so both items are overdue.
    CFakeClock clock(Noon + 3600);
    AddGroup(Home);
    const quint32 overdue =
        AddItem(Home, QStringLiteral("a"), Noon, CVemoItem::PriorityNormal, false);
    AddItem(Home, QStringLiteral("b"), Noon + 60, CVemoItem::PriorityNormal, false);
    // Two clicks sort by Do By descending: b then a.
    ClickHeader(CGroupTreeModel::DoByColumn);
    ClickHeader(CGroupTreeModel::DoByColumn);
    QCOMPARE(Labels(view, view.FindGroupNode(Home)), QStringList({"b", "a"}));
    const int doByWidth = view.columnWidth(CGroupTreeModel::DoByColumn);

    // Turning the columns off must hide the header and every column but Title, which then fills
    // the viewport.
    GetSettings().SetTreeColumns(false);
    view.ApplyListSettings();
    QVERIFY(view.isHeaderHidden());
    QCOMPARE(view.header()->count() - view.header()->hiddenSectionCount(), 1);
    QCOMPARE(view.columnWidth(CGroupTreeModel::TitleColumn), view.viewport()->width());
    // Titles go back to A to Z and the overdue colour is dropped.
    QCOMPARE(Labels(view, view.FindGroupNode(Home)), QStringList({"a", "b"}));
    QVERIFY(!view.FindItemNode(Home, overdue).data(Qt::ForegroundRole).isValid());

    // Turning the columns back on restores the Do By width, the descending sort and the Overdue
    // description.
    GetSettings().SetTreeColumns(true);
    view.ApplyListSettings();
    QVERIFY(!view.isHeaderHidden());
    QCOMPARE(view.columnWidth(CGroupTreeModel::DoByColumn), doByWidth);
    QCOMPARE(view.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(view.FindItemNode(Home, overdue).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Do By 9 Dec 2026 12:00, Normal priority, Overdue"));
}

void TestGroupView::filterMarksMatchesInLabels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("marked");

    QTest::newRow("in the title") << "CAFE" << true;
    QTest::newRow("in the message only") << "oat" << false;
}

// The mark lies over the matched letters of the label, so it shows only for a title's match.
void TestGroupView::filterMarksMatchesInLabels()
{
    QFETCH(QString, text);
    QFETCH(bool, marked);
    AddGroup(Home);
    CVemoItem item(Noon, Noon, CVemoItem::PriorityNormal);
    // The title has an accented letter, so CAFE must match it despite its case and accent; the
    // message holds the only oat.
    item.m_strTitle = u"Caf\u00E9 au lait"_qs;
    item.m_strMessage = QStringLiteral("with oat milk");
    m_fixture->m_account.AddItemToGroup(Home, item);
    CGroupView& view = m_fixture->m_view;
    // Wide enough for the whole label to be drawn, so any mark falls inside the scanned area.
    view.setColumnWidth(0, 250);

    view.SetFilter(text, false);
    // The first item added to Home gets key 1.
    const QModelIndex node = view.FindItemNode(Home, 1);
    QVERIFY(node.isValid());
    // Skips the 40 pixels of check and icon images, so only the label area is scanned.
    const QRect label = view.visualRect(node).adjusted(40, 0, 0, 0);
    // grab renders the viewport as shown, so the mark is found by counting pixels of exactly the
    // match colour.
    const QImage shown = view.viewport()->grab().toImage();
    int markedPixels = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
    {
        for (int x = label.left(); x <= label.right(); ++x)
            markedPixels += shown.pixelColor(x, y) == CMatchDelegate::MatchColor ? 1 : 0;
    }
    QCOMPARE(markedPixels > 0, marked);
}

void TestGroupView::removalKeepsTheRowsAroundInView_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("topAfter");

    // With B at the top, removing B brings up C, the next group.
    QTest::newRow("the group at the top") << "B"
                                          << "B"
                                          << "C";
    // When the top row is an item of the removed group, the next group comes to the top.
    QTest::newRow("the group the top row is in") << "B10"
                                                 << "B"
                                                 << "C";
    // Removals above or below the top row leave the same row at the top.
    QTest::newRow("a group above") << "C05"
                                   << "A"
                                   << "C05";
    QTest::newRow("a group below") << "B10"
                                   << "C"
                                   << "B10";
    // Removing the top item brings up the item after it in the same group.
    QTest::newRow("the item at the top") << "B10"
                                         << "B10"
                                         << "B11";
    QTest::newRow("an item above") << "B10"
                                   << "B02"
                                   << "B10";
    QTest::newRow("an item below") << "B10"
                                   << "B15"
                                   << "B10";
}

// Labels name the rows: a letter for a group, the letter and a number for an item in it.
void TestGroupView::removalKeepsTheRowsAroundInView()
{
    QFETCH(QString, top);
    QFETCH(QString, removed);
    QFETCH(QString, topAfter);
    CGroupView& view = m_fixture->m_view;
    QHash<QString, quint32> keys;
    // Three groups of 30 items each, 93 rows in all, far taller than the 400-pixel view, so every
    // row can be scrolled to the top.
    for (const QString group : {"A", "B", "C"})
    {
        AddGroup(group);
        for (int number = 0; number < 30; ++number)
        {
            // Two digits with a leading zero, so number 5 in group B gives B05.
            const QString title = group + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
            keys.insert(title, AddItem(group, title));
        }
    }
    // One-letter labels are groups; longer ones are items, found by their group letter and
    // recorded key.
    const auto node = [&](const QString& label)
    {
        return label.size() == 1 ? view.FindGroupNode(label)
                                 : view.FindItemNode(label.left(1), keys.value(label));
    };
    view.scrollTo(node(top), QAbstractItemView::PositionAtTop);
    // Confirms the scroll really placed the row at the top before anything is removed.
    QCOMPARE(view.indexAt(QPoint(1, 1)), node(top));

    // Removal goes through the account, as in use, and the view must keep the top row as the data
    // rows expect.
    QVERIFY(removed.size() == 1
                ? m_fixture->m_account.RemoveGroup(removed)
                : m_fixture->m_account.RemoveItem(removed.left(1), keys.value(removed)));
    QCOMPARE(view.indexAt(QPoint(1, 1)).data().toString(), topAfter);
}

// QTEST_MAIN makes the application object and runs the private slots; the moc include is needed
// because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestGroupView)
#include "tst_groupview.moc"
