/*
 * Checks the accessibility interfaces CUniformTreeView offers for itself, its header and its row
 * cells, and the events it sends, against what assistive tools expect from a tree. initTestCase
 * calls CAccessibleApplication::Install, registers Hear as the update handler and switches
 * accessibility on. Hear records each event whose object is the view into g_heard, and LastHeard
 * and LastHeardName read back the newest one of a type. CTreeFixture builds a two-column model of
 * groups, shows it and clears g_heard, so each test sees only the events its own steps cause.
 * Children are numbered with the two header cells first, then two cells per shown row.
 */
#include "shell/AccessibleApplication.h"
#include "views/UniformTreeView.h"

#include <QAccessible>
#include <QApplication>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

namespace
{
// One recorded event: its type, its child number and, for StateChanged only, which states changed.
struct CHeard
{
    QAccessible::Event m_type;
    int m_nChild;
    QAccessible::State m_changed;
};

// Global because the update handler is a plain function pointer and cannot carry a context.
std::vector<CHeard> g_heard;

void Hear(QAccessibleEvent* event)
{
    // Events about other objects, such as the window or the viewport, are dropped.
    if (!qobject_cast<CUniformTreeView*>(event->object()))
        return;
    // Default-constructed, so every flag is off for events other than StateChanged.
    QAccessible::State changed;
    if (event->type() == QAccessible::StateChanged)
        changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    g_heard.push_back({event->type(), event->child(), changed});
}

// The child the last event of the type named, -1 when none came.
int LastHeard(QAccessible::Event type)
{
    // Searched from the newest event backwards.
    for (auto heard = g_heard.rbegin(); heard != g_heard.rend(); ++heard)
        if (heard->m_type == type)
            return heard->m_nChild;
    // tree.child(-1) gives null, as childrenAndTheirNumbersAgree checks, so LastHeardName then
    // returns an empty name.
    return -1;
}

// The name of the child the last event of the type named; empty when none came.
QString LastHeardName(const QAccessibleInterface& tree, QAccessible::Event type)
{
    const QAccessibleInterface* child = tree.child(LastHeard(type));
    return child ? child->text(QAccessible::Name) : QString();
}

QList<QStandardItem*> Row(const QString& title, const QString& due)
{
    // The model takes ownership of both items once the row is appended.
    return {new QStandardItem(title), new QStandardItem(due)};
}

// Two open groups of items and an empty one, under a header of two columns.
struct CTreeFixture
{
    QWidget m_window;
    QStandardItemModel m_model;
    // Parented to m_window, which deletes it.
    CUniformTreeView* m_pView = new CUniformTreeView(&m_window);

    CTreeFixture()
    {
        // Shown rows with both groups open: 0 Bills, 1 Rent, 2 Water, 3 Chores, 4 Bins, 5 Empty;
        // the cell at row r and column c is child (r + 1) * 2 + c, so Water's title is child 6.
        m_model.setHorizontalHeaderLabels({QStringLiteral("Title"), QStringLiteral("Do By")});
        QList<QStandardItem*> bills = Row(QStringLiteral("Bills"), QString());
        bills[0]->appendRow(Row(QStringLiteral("Rent"), QStringLiteral("31 Jan")));
        bills[0]->appendRow(Row(QStringLiteral("Water"), QStringLiteral("5 Mar")));
        // Only Rent has a description, which cellSpeaksItsItemAndItsGroupsState reads.
        bills[0]->child(0)->setData(QStringLiteral("Overdue"), Qt::AccessibleDescriptionRole);
        QList<QStandardItem*> chores = Row(QStringLiteral("Chores"), QString());
        chores[0]->appendRow(Row(QStringLiteral("Bins"), QStringLiteral("5 Mar")));
        m_model.appendRow(bills);
        m_model.appendRow(chores);
        m_model.appendRow(Row(QStringLiteral("Empty"), QString()));
        m_pView->setModel(&m_model);
        m_pView->expand(Group(0));
        m_pView->expand(Group(1));
        (new QVBoxLayout(&m_window))->addWidget(m_pView);
        m_window.resize(400, 300);
        m_window.show();
        // Drops the events from building and showing the window.
        g_heard.clear();
    }

    // Column 0 of a top row, the group.
    QModelIndex Group(int row) const { return m_model.index(row, 0); }
    QModelIndex Item(int group, int row) const { return m_model.index(row, 0, Group(group)); }
    QAccessibleInterface* Tree() const { return QAccessible::queryAccessibleInterface(m_pView); }
    QAccessibleTableInterface* Table() const { return Tree()->tableInterface(); }
    // Maps a model index to its cell through the view's shown row number and the index's column.
    QAccessibleInterface* CellOf(const QModelIndex& index) const
    {
        return Table()->cellAt(m_pView->ShownRow(index), index.column());
    }
};
} // namespace

class TestTreeAccessible : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void treeIsOneTreeNamedAfterTheView();
    void cellSpeaksItsItemAndItsGroupsState();
    void childrenAndTheirNumbersAgree_data();
    void childrenAndTheirNumbersAgree();
    void rowsFollowACollapse();
    void cellFollowsItsItemAndGoesWithIt();
    void cellsGoWithTheirModel();
    void focusEventNamesTheCurrentCell();
    void selectionEventsNameTheRows();
    void toggleSelectsTheCellsRow();
    void openingAGroupTellsItsNewState();
    void childAtFindsTheCellUnderThePoint();
};

void TestTreeAccessible::initTestCase()
{
    CAccessibleApplication::Install();
    QAccessible::installUpdateHandler(Hear);
    // What a tool's arrival turns on: offscreen, nothing else does.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
}

// The view's scroll area parts are no second tree beside it.
void TestTreeAccessible::treeIsOneTreeNamedAfterTheView()
{
    CTreeFixture fixture;
    fixture.m_pView->setAccessibleName(QStringLiteral("Groups and items"));
    QAccessibleInterface* tree = fixture.Tree();
    QCOMPARE(tree->role(), QAccessible::Tree);
    QCOMPARE(tree->text(QAccessible::Name), QStringLiteral("Groups and items"));
    // Counts the window's Tree children: exactly one may be found.
    QAccessibleInterface* window = tree->parent();
    int trees = 0;
    for (int i = 0; i < window->childCount(); ++i)
        trees += window->child(i)->role() == QAccessible::Tree;
    QCOMPARE(trees, 1);
    // The window's numbering and its lookup of children agree for the tree.
    QCOMPARE(window->child(window->indexOfChild(tree)), tree);
    QAccessibleInterface* viewport =
        QAccessible::queryAccessibleInterface(fixture.m_pView->viewport());
    // The viewport is reported as something other than a tree, and it is not among the tree's
    // children.
    QVERIFY(viewport->role() != QAccessible::Tree);
    QCOMPARE(tree->indexOfChild(viewport), -1);
}

void TestTreeAccessible::cellSpeaksItsItemAndItsGroupsState()
{
    CTreeFixture fixture;
    QAccessibleInterface* rent = fixture.CellOf(fixture.Item(0, 0));
    QCOMPARE(rent->role(), QAccessible::TreeItem);
    QCOMPARE(rent->text(QAccessible::Name), QStringLiteral("Rent"));
    QCOMPARE(rent->text(QAccessible::Description), QStringLiteral("Overdue"));
    // A child item cannot be opened.
    QVERIFY(!rent->state().expandable);
    QAccessibleInterface* due = fixture.CellOf(fixture.Item(0, 0).siblingAtColumn(1));
    QCOMPARE(due->text(QAccessible::Name), QStringLiteral("31 Jan"));
    // A second-column cell names its column header.
    QCOMPARE(due->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
             QStringLiteral("Do By"));
    QAccessibleInterface* bills = fixture.CellOf(fixture.Group(0));
    // The same interface object reports the new state after the collapse without being fetched
    // again.
    QVERIFY(bills->state().expandable);
    QVERIFY(bills->state().expanded);
    QVERIFY(!bills->state().collapsed);
    fixture.m_pView->collapse(fixture.Group(0));
    QVERIFY(!bills->state().expanded);
    QVERIFY(bills->state().collapsed);
    // A group without children is not expandable.
    QVERIFY(!fixture.CellOf(fixture.Group(2))->state().expandable);
}

void TestTreeAccessible::childrenAndTheirNumbersAgree_data()
{
    QTest::addColumn<bool>("billsOpen");
    QTest::addColumn<bool>("headerShown");
    QTest::addColumn<int>("rows");
    // All open gives 6 rows; with Bills closed, Rent and Water go, leaving 4; hiding the header
    // changes no row.
    QTest::newRow("all open") << true << true << 6;
    QTest::newRow("bills closed") << false << true << 4;
    QTest::newRow("header hidden") << true << false << 6;
}

// As the stock tree numbers them: the header's cells first, hidden or not, then row by row.
void TestTreeAccessible::childrenAndTheirNumbersAgree()
{
    QFETCH(bool, billsOpen);
    QFETCH(bool, headerShown);
    QFETCH(int, rows);
    CTreeFixture fixture;
    fixture.m_pView->setExpanded(fixture.Group(0), billsOpen);
    fixture.m_pView->setHeaderHidden(!headerShown);
    QAccessibleInterface* tree = fixture.Tree();
    QCOMPARE(fixture.Table()->rowCount(), rows);
    // Two header cells plus two per row: 6 rows give 14 children and 4 rows give 10.
    QCOMPARE(tree->childCount(), (rows + 1) * 2);
    QCOMPARE(tree->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(tree->child(1)->text(QAccessible::Name), QStringLiteral("Do By"));
    // Hidden header cells are still counted, only marked invisible.
    QCOMPARE(bool(tree->child(1)->state().invisible), !headerShown);
    QCOMPARE(fixture.Table()->columnDescription(0), QStringLiteral("Title"));
    for (int i = 0; i < tree->childCount(); ++i)
    {
        QAccessibleInterface* child = tree->child(i);
        QVERIFY(child);
        QCOMPARE(tree->child(i), child);
        QCOMPARE(child->parent(), tree);
        QCOMPARE(tree->indexOfChild(child), i);
        // Header cells have no row in the table and are not checked against the cell formula.
        if (i < 2)
            continue;
        QAccessibleTableCellInterface* cell = child->tableCellInterface();
        // For example, row 2 column 1 is child (2 + 1) * 2 + 1 = 7.
        QCOMPARE((cell->rowIndex() + 1) * 2 + cell->columnIndex(), i);
        QCOMPARE(fixture.Table()->cellAt(cell->rowIndex(), cell->columnIndex()), child);
    }
    // Numbers outside 0 to childCount - 1 give null.
    QVERIFY(!tree->child(tree->childCount()));
    QVERIFY(!tree->child(-1));
}

void TestTreeAccessible::rowsFollowACollapse()
{
    CTreeFixture fixture;
    // Shown row 2, with both groups open.
    QAccessibleInterface* water = fixture.Table()->cellAt(2, 0);
    QCOMPARE(water->text(QAccessible::Name), QStringLiteral("Water"));
    fixture.m_pView->collapse(fixture.Group(0));
    QCOMPARE(fixture.Table()->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Chores"));
    QCOMPARE(fixture.Table()->cellAt(2, 0)->text(QAccessible::Name), QStringLiteral("Bins"));
    // Water's interface outlives the collapse that hides it, but reports no row and no longer
    // counts as a child.
    QCOMPARE(water->tableCellInterface()->rowIndex(), -1);
    QCOMPARE(fixture.Tree()->indexOfChild(water), -1);
    fixture.m_pView->expand(fixture.Group(0));
    // Opening again hands back the same interface at its old row 2, child (2 + 1) * 2 = 6.
    QCOMPARE(fixture.Table()->cellAt(2, 0), water);
    QCOMPARE(fixture.Tree()->indexOfChild(water), 6);
}

// A tool keeps hold of a cell: it stays the item's as rows come above it, and is let go with it.
void TestTreeAccessible::cellFollowsItsItemAndGoesWithIt()
{
    CTreeFixture fixture;
    QAccessibleInterface* rent = fixture.CellOf(fixture.Item(0, 0));
    QAccessibleInterface* water = fixture.CellOf(fixture.Item(0, 1));
    const QAccessible::Id rentId = QAccessible::uniqueId(rent);
    // Gas goes first under Bills, so Water moves from shown row 2 to 3, child (3 + 1) * 2 = 8.
    fixture.m_model.item(0)->insertRow(0, Row(QStringLiteral("Gas"), QString()));
    QCOMPARE(fixture.CellOf(fixture.Item(0, 2)), water);
    QCOMPARE(fixture.Tree()->indexOfChild(water), 8);
    // Row 1 under Bills is now Rent, so Rent's cell is released and its id no longer resolves,
    // while Water moves back up to child 6.
    fixture.m_model.item(0)->removeRow(1);
    QVERIFY(!QAccessible::accessibleInterface(rentId));
    QCOMPARE(fixture.Tree()->indexOfChild(water), 6);
    QCOMPARE(water->text(QAccessible::Name), QStringLiteral("Water"));
}

void TestTreeAccessible::cellsGoWithTheirModel()
{
    CTreeFixture fixture;
    const QAccessible::Id rent = QAccessible::uniqueId(fixture.CellOf(fixture.Item(0, 0)));
    QStandardItemModel other;
    // The new model is empty and has no columns, so not even header cells remain.
    fixture.m_pView->setModel(&other);
    QVERIFY(!QAccessible::accessibleInterface(rent));
    QCOMPARE(fixture.Tree()->childCount(), 0);
}

void TestTreeAccessible::focusEventNamesTheCurrentCell()
{
    CTreeFixture fixture;
    // Focus events only follow once the window is active and the view holds the focus.
    QApplication::setActiveWindow(&fixture.m_window);
    fixture.m_pView->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.m_window));
    QVERIFY(fixture.m_pView->hasFocus());
    fixture.m_pView->setCurrentIndex(fixture.Item(1, 0));
    QCOMPARE(LastHeardName(*fixture.Tree(), QAccessible::Focus), QStringLiteral("Bins"));
    QAccessibleInterface* current = fixture.Tree()->child(LastHeard(QAccessible::Focus));
    // The child that Focus named is the one focusChild reports, and it shows itself focused.
    QCOMPARE(fixture.Tree()->focusChild(), current);
    QVERIFY(current->state().focused);
}

void TestTreeAccessible::selectionEventsNameTheRows()
{
    CTreeFixture fixture;
    QAccessibleTableInterface* table = fixture.Table();
    // Shown row 2 is Water and row 4 is Bins.
    QVERIFY(table->selectRow(2));
    QCOMPARE(LastHeardName(*fixture.Tree(), QAccessible::SelectionAdd), QStringLiteral("Water"));
    // Single selection: choosing Bins takes Water's row out, so both an add and a remove event
    // come.
    QVERIFY(table->selectRow(4));
    QCOMPARE(LastHeardName(*fixture.Tree(), QAccessible::SelectionAdd), QStringLiteral("Bins"));
    QCOMPARE(LastHeardName(*fixture.Tree(), QAccessible::SelectionRemove), QStringLiteral("Water"));
    QCOMPARE(table->selectedRows(), QList<int>{4});
    QVERIFY(table->isRowSelected(4));
    QVERIFY(!table->isRowSelected(2));
    // The one selected row has two cells.
    QCOMPARE(table->selectedCellCount(), 2);
    // The one row of a single selection stays selected.
    QVERIFY(!table->unselectRow(4));
    QVERIFY(table->isRowSelected(4));
}

void TestTreeAccessible::toggleSelectsTheCellsRow()
{
    CTreeFixture fixture;
    // The Do By cell of Water, on shown row 2.
    QAccessibleInterface* due = fixture.CellOf(fixture.Item(0, 1).siblingAtColumn(1));
    QCOMPARE(due->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::toggleAction()});
    // Toggle on a cell selects its whole row, first column included.
    due->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(fixture.Table()->selectedRows(), QList<int>{2});
    QVERIFY(due->state().selected);
    QVERIFY(fixture.CellOf(fixture.Item(0, 1))->tableCellInterface()->isSelected());
}

void TestTreeAccessible::openingAGroupTellsItsNewState()
{
    CTreeFixture fixture;
    QAccessibleInterface* chores = fixture.CellOf(fixture.Group(1));
    fixture.m_pView->collapse(fixture.Group(1));
    // Exactly one event: a StateChanged that names Chores' cell and marks both expanded and
    // collapsed as changed.
    QCOMPARE(g_heard.size(), size_t(1));
    QCOMPARE(g_heard.back().m_type, QAccessible::StateChanged);
    QCOMPARE(fixture.Tree()->child(g_heard.back().m_nChild), chores);
    QVERIFY(g_heard.back().m_changed.expanded);
    QVERIFY(g_heard.back().m_changed.collapsed);
    fixture.m_pView->collapse(fixture.Group(1));
    // Collapsing a group that is already closed sends nothing.
    QCOMPARE(g_heard.size(), size_t(1));
}

void TestTreeAccessible::childAtFindsTheCellUnderThePoint()
{
    CTreeFixture fixture;
    // Geometry is only reliable once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.m_window));
    const QModelIndex bins = fixture.Item(1, 0).siblingAtColumn(1);
    // childAt takes screen coordinates, so the cell centre is mapped from the viewport to global.
    const QPoint centre =
        fixture.m_pView->viewport()->mapToGlobal(fixture.m_pView->visualRect(bins).center());
    QAccessibleInterface* cell = fixture.Tree()->childAt(centre.x(), centre.y());
    QCOMPARE(cell, fixture.CellOf(bins));
    QVERIFY(cell->rect().contains(centre));
    // Rows run on below the bottom edge, out of sight.
    fixture.m_window.resize(400, 90);
    // Waits until the layout after the resize has a row just below the viewport's bottom edge.
    QTRY_VERIFY(fixture.m_pView->ShownRow(fixture.m_pView->indexAt(
                    QPoint(1, fixture.m_pView->viewport()->height() + 1))) > 0);
    const QPoint below = fixture.m_pView->viewport()->mapToGlobal(
        QPoint(1, fixture.m_pView->viewport()->height() + 1));
    // A point below the visible area gives no child, although a row lies there.
    QVERIFY(!fixture.Tree()->childAt(below.x(), below.y()));
}

QTEST_MAIN(TestTreeAccessible)
#include "tst_treeaccessible.moc"
