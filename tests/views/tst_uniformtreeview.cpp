/*
 * Tests CShownRows, which maps shown row numbers to a top row and a place under it, against plain
 * running sums, and tests CUniformTreeView against a stock QTreeView set up alike on the same
 * CTwoLevelModel. CSideBySide puts both views in one window, applies each action to both and
 * compares shown rows, current row, selection, scroll bars and grabbed images. The random runs
 * pick step functions that each change the model or act as the user would and return a
 * description, so a failure can list the steps taken. The other tests cover keys, mouse clicks,
 * scrollTo, what stays in view after a removal, how many model reads a change costs, and editor
 * geometry.
 */
#include "views/ShownRows.h"
#include "views/TwoLevelModel.h"
#include "views/UniformTreeView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace
{
// Each view's size; the window holds the two side by side.
const QSize ViewSize(320, 240);
// Twelve top rows, two of them empty, with more rows than a page when the open ones are open.
const std::vector<int> Children = {3, 0, 5, 1, 0, 2, 8, 4, 6, 3, 2, 7};
// The open tops have 3, 5, 8 and 3 children.
const QList<int> OpenTops = {0, 2, 6, 9};

// Each count lies between 1 and 6, since bounded(6) gives 0 to 5.
std::vector<int> RandomCounts(QRandomGenerator& random, int tops)
{
    std::vector<int> counts;
    for (int top = 0; top < tops; ++top)
        counts.push_back(1 + random.bounded(6));
    return counts;
}

// The table must find every shown row where plain sums put it.
void CompareWithSums(const CShownRows& rows, const std::vector<int>& counts)
{
    // For example, counts {2, 0, 3} give first rows 0, 2 and 2, Find(2) == (2, 0) and Total() ==
    // 5; a top row with no children has no row of its own in the table.
    QCOMPARE(rows.TopCount(), int(counts.size()));
    int first = 0;
    for (int top = 0; top < int(counts.size()); ++top)
    {
        QCOMPARE(rows.Count(top), counts[size_t(top)]);
        QCOMPARE(rows.FirstRow(top), first);
        for (int place = 0; place < counts[size_t(top)]; ++place)
            QCOMPARE(rows.Find(first + place), std::make_pair(top, place));
        first += counts[size_t(top)];
    }
    QCOMPARE(rows.Total(), first);
}

// The rows the stock tree shows, top to bottom.
QModelIndexList StockRows(const QTreeView& tree)
{
    QModelIndexList rows;
    // indexBelow only walks into open top rows and yields column 0 indexes.
    for (QModelIndex row = tree.model()->index(0, 0); row.isValid(); row = tree.indexBelow(row))
        rows.append(row);
    return rows;
}

QModelIndexList Shown(const CUniformTreeView& view)
{
    QModelIndexList rows;
    // The view's own list, built the same way, for comparison with StockRows.
    for (int row = 0; row < view.ShownRowCount(); ++row)
        rows.append(view.ShownIndex(row));
    return rows;
}

// Column 0 of every top row and every child, shown or not.
QModelIndexList AllIndexes(const QAbstractItemModel& model)
{
    QModelIndexList indexes;
    for (int top = 0; top < model.rowCount(); ++top)
    {
        const QModelIndex parent = model.index(top, 0);
        indexes.append(parent);
        for (int child = 0; child < model.rowCount(parent); ++child)
            indexes.append(model.index(child, 0, parent));
    }
    return indexes;
}

QModelIndexList Sorted(QModelIndexList indexes)
{
    // The two views may return selected indexes in different orders.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

// What the view shows once its pending layouts and scroll bars are done.
QImage Drawn(QAbstractItemView& view)
{
    // Runs pending layouts and scroll bar updates before the viewport is grabbed.
    QCoreApplication::processEvents();
    return view.viewport()->grab().toImage();
}

// The view and the stock tree it replaces on one model, alike in all the stock tree lets one set,
// so that whatever the user does to both must leave them showing the same. They share one active
// window, so that each can be given the focus in turn.
struct CSideBySide
{
    // Declared before the window and the views, so it is destroyed after them.
    CTwoLevelModel m_model;
    QWidget m_window;
    // The views are declared after the window, so they are destroyed first and leave it before it
    // could delete them.
    CUniformTreeView m_view{&m_window};
    QTreeView m_tree{&m_window};
    // Whether the window became active; CompareState and editorFollowsItsRow fail when it did not.
    bool m_bActive = false;

    explicit CSideBySide(const std::vector<int>& children = Children)
    {
        m_model.Reset(children);
        // Sets the stock tree to the fixed behaviours of the view: uniform rows, scrolling by
        // item, focus across all columns and the same indentation.
        m_tree.setUniformRowHeights(true);
        m_tree.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        m_tree.setAllColumnsShowFocus(true);
        m_tree.setIndentation(m_view.indentation());
        // The view scrolls across by pixels, where the stock tree scrolled by columns.
        m_tree.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        for (QAbstractItemView* view : Views())
        {
            view->setModel(&m_model);
            // The same edit triggers in both, so clicks and keys open editors alike.
            view->setEditTriggers(QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::EditKeyPressed);
            view->resize(ViewSize);
        }
        // The stock tree takes the right half of the window.
        m_tree.move(ViewSize.width(), 0);
        m_window.resize(ViewSize.width() * 2, ViewSize.height());
        m_window.show();
        m_window.activateWindow();
        m_bActive = QTest::qWaitForWindowActive(&m_window);
        // The focus makes the first row current in each.
        m_tree.setFocus();
        m_view.setFocus();
    }

    std::vector<QAbstractItemView*> Views() { return {&m_view, &m_tree}; }

    void Open(const QList<int>& tops)
    {
        for (int top : tops)
        {
            m_view.expand(m_model.index(top, 0));
            m_tree.expand(m_model.index(top, 0));
        }
    }

    void Close(const QList<int>& tops)
    {
        for (int top : tops)
        {
            m_view.collapse(m_model.index(top, 0));
            m_tree.collapse(m_model.index(top, 0));
        }
    }

    // Removals keep the rows in view, which the stock tree does not, and a reset shows the first
    // row.
    void KeepTopRowOfView()
    {
        // Copies the view's vertical position to the stock tree after a removal or reset.
        m_tree.verticalScrollBar()->setValue(m_view.verticalScrollBar()->value());
    }

    // Or none is current.
    bool StockCurrentShown() const
    {
        const QModelIndex current = m_tree.currentIndex();
        // Compares the first column of the current row, so false only when the current row is a
        // hidden child.
        return !current.isValid() || StockRows(m_tree).contains(current.siblingAtColumn(0));
    }

    void SetCurrent(const QModelIndex& index)
    {
        for (QAbstractItemView* view : Views())
            view->setCurrentIndex(index);
    }

    QModelIndex TopIndex(const QAbstractItemView& view) const
    {
        // A point two pixels into the second column of the top pixel row, so a child's indent in
        // the first column cannot leave it on no cell; the result is taken back to column 0.
        return view.indexAt(QPoint(m_view.columnWidth(0) + 2, 1)).siblingAtColumn(0);
    }

    void CompareRows() const
    {
        const QModelIndexList rows = StockRows(m_tree);
        QCOMPARE(Shown(m_view), rows);
        QCOMPARE(m_view.ShownRowCount(), int(rows.size()));
        for (const QModelIndex& index : AllIndexes(m_model))
        {
            // -1 from indexOf for a hidden row must match -1 from ShownRow.
            QCOMPARE(m_view.ShownRow(index), int(rows.indexOf(index)));
            // Only top rows can be open, so only their expanded state is compared.
            if (index.parent().isValid())
                continue;
            QCOMPARE(m_view.isExpanded(index), m_tree.isExpanded(index));
        }
        // The second column of each shown row is checked too.
        for (int row = 0; row < int(rows.size()); ++row)
            QCOMPARE(m_view.ShownIndex(row, 1), rows[row].siblingAtColumn(1));
    }

    // To another column of its current row, as a click there would, but neither selecting nor
    // scrolling.
    void MoveStockCurrent(int column)
    {
        // Autoscroll off so that moving the current index does not scroll, and NoUpdate leaves the
        // selection as it is.
        m_tree.setAutoScroll(false);
        m_tree.selectionModel()->setCurrentIndex(m_tree.currentIndex().siblingAtColumn(column),
                                                 QItemSelectionModel::NoUpdate);
        m_tree.setAutoScroll(true);
    }

    // Each with the focus, as keys come to the focused one. The stock tree's Left goes to a top
    // row's first column, where the view keeps the column.
    void Press(int key)
    {
        for (QAbstractItemView* view : Views())
        {
            // Keys go to the focused widget, so each view gets the focus before its key.
            view->setFocus();
            QTest::keyClick(view, Qt::Key(key));
        }
        // Only when both ended on the same row is the stock tree's column set to the view's.
        if (m_tree.currentIndex().siblingAtColumn(0) == m_view.currentIndex().siblingAtColumn(0))
            MoveStockCurrent(m_view.currentIndex().column());
    }

    void CompareWhatTheUserSees()
    {
        CompareState();
        CompareDrawn(true);
    }

    void CompareState()
    {
        QVERIFY(m_bActive);
        CompareRows();
        // Once the rows differ, the later comparisons would only fail for the same cause.
        if (QTest::currentTestFailed())
            return;
        // The row, not the column, as Press() says.
        QCOMPARE(m_view.currentIndex().siblingAtColumn(0),
                 m_tree.currentIndex().siblingAtColumn(0));
        QCOMPARE(Sorted(m_view.selectionModel()->selectedIndexes()),
                 Sorted(m_tree.selectionModel()->selectedIndexes()));
        // The same row at the top of each viewport.
        QCOMPARE(TopIndex(m_view), TopIndex(m_tree));
        QCOMPARE(m_view.verticalScrollBar()->maximum(), m_tree.verticalScrollBar()->maximum());
        QCOMPARE(m_view.verticalScrollBar()->pageStep(), m_tree.verticalScrollBar()->pageStep());
        QCOMPARE(m_view.horizontalScrollBar()->maximum(), m_tree.horizontalScrollBar()->maximum());
    }

    // After a step of a random run, drawn now and then, which is what takes the time.
    void CompareAfterStep(int step, const QStringList& done)
    {
        CompareState();
        // Steps 4, 9, 14 and so on, every fifth one.
        if (step % 5 == 4)
            CompareDrawn(false);
        // Prints the steps so far so that the failing run can be replayed by hand.
        if (QTest::currentTestFailed())
            qWarning().noquote() << "after" << done.join(QStringLiteral(", "));
    }

    // Each with the focus in turn, or neither: the first focus makes a row current where none is.
    void CompareDrawn(bool focused)
    {
        if (QTest::currentTestFailed())
            return;
        // Clears whatever focus there is, so each view is drawn with the focus state chosen below.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        // When focused, the view holds the focus for its grab and then the stock tree for its own.
        if (focused)
            m_view.setFocus();
        const QImage drawn = Drawn(m_view);
        if (focused)
            m_tree.setFocus();
        QCOMPARE(drawn, Drawn(m_tree));
    }
};

// What one step of a random run did, to name the step that went wrong.
using CStep = QString (*)(CSideBySide&, QRandomGenerator&);

QString ChangeTops(CSideBySide& both, QRandomGenerator& random)
{
    CTwoLevelModel& model = both.m_model;
    const int tops = model.rowCount();
    // Insert when there are no top rows, otherwise in half the cases.
    if (tops == 0 || random.bounded(2) == 0)
    {
        // Any place from before the first top row to after the last.
        const int row = random.bounded(tops + 1);
        model.InsertTops(row, 1 + random.bounded(3), random.bounded(4));
        return QStringLiteral("insert tops at %1").arg(row);
    }
    const int first = random.bounded(tops);
    // At most three top rows, never past the end: with 5 tops and first 4, qMin(3, 1) is 1, so
    // last is 4.
    const int last = first + random.bounded(qMin(3, tops - first));
    if (random.bounded(2) == 0)
    {
        model.RemoveTops(first, last);
        // The view keeps rows in view across removals and the stock tree does not, so the stock
        // tree's position is copied.
        both.KeepTopRowOfView();
        return QStringLiteral("remove tops %1-%2").arg(first).arg(last);
    }
    const int to = random.bounded(tops + 1);
    model.MoveTops(first, last, to);
    return QStringLiteral("move tops %1-%2 to %3").arg(first).arg(last).arg(to);
}

QString ChangeChildren(CSideBySide& both, QRandomGenerator& random)
{
    CTwoLevelModel& model = both.m_model;
    if (model.rowCount() == 0)
        return QStringLiteral("nothing");
    const int top = random.bounded(model.rowCount());
    const int children = model.ChildCount(top);
    // Insert when the top row has no children, otherwise one time in three.
    if (children == 0 || random.bounded(3) == 0)
    {
        const int row = random.bounded(children + 1);
        model.InsertChildren(top, row, 1 + random.bounded(3));
        return QStringLiteral("insert children of %1 at %2").arg(top).arg(row);
    }
    const int first = random.bounded(children);
    const int last = first + random.bounded(qMin(3, children - first));
    if (random.bounded(2) == 0)
    {
        model.RemoveChildren(top, first, last);
        both.KeepTopRowOfView();
        return QStringLiteral("remove children %1-%2 of %3").arg(first).arg(last).arg(top);
    }
    // The target top row may be the source one.
    const int toTop = random.bounded(model.rowCount());
    const int to = random.bounded(model.ChildCount(toTop) + 1);
    model.MoveChildren(top, first, last, toTop, to);
    return QStringLiteral("move children %1-%2 of %3 to %4 of %5")
        .arg(first)
        .arg(last)
        .arg(top)
        .arg(to)
        .arg(toTop);
}

QString OpenOrClose(CSideBySide& both, QRandomGenerator& random)
{
    if (both.m_model.rowCount() == 0)
        return QStringLiteral("nothing");
    const QModelIndex top = both.m_model.index(random.bounded(both.m_model.rowCount()), 0);
    // Opens in two cases out of three.
    const bool open = random.bounded(3) != 0;
    both.m_view.setExpanded(top, open);
    both.m_tree.setExpanded(top, open);
    // The view hands the focus of a row it hides to the row's top row, where the stock tree leaves
    // a hidden row current.
    if (!open && both.m_tree.currentIndex().parent() == top)
        both.m_tree.setCurrentIndex(top);
    return QStringLiteral("%1 top %2").arg(open ? "open" : "close").arg(top.row());
}

QString ReverseOrReset(CSideBySide& both, QRandomGenerator& random)
{
    // Reverses in three cases out of four.
    if (random.bounded(4) != 0)
    {
        const bool drop = random.bounded(2) == 0;
        both.m_model.Reverse(drop);
        return drop ? QStringLiteral("reverse dropping last children") : QStringLiteral("reverse");
    }
    // From 0 to 7 top rows, each count reduced by one to between 0 and 5 children.
    std::vector<int> children = RandomCounts(random, random.bounded(8));
    for (int& count : children)
        --count;
    both.m_model.Reset(children);
    both.KeepTopRowOfView();
    // Opens the first three top rows, or fewer: with 2 tops, mid gives {0, 1}.
    both.Open(QList<int>{0, 1, 2}.mid(0, both.m_model.rowCount()));
    return QStringLiteral("reset");
}

QString Scroll(CSideBySide& both, QRandomGenerator& random)
{
    // bounded(max + 1) covers every position from 0 to the maximum; CompareState keeps both
    // maximums equal.
    const int value = random.bounded(both.m_tree.verticalScrollBar()->maximum() + 1);
    for (QAbstractItemView* view : both.Views())
        view->verticalScrollBar()->setValue(value);
    return QStringLiteral("scroll to %1").arg(value);
}

QString MakeCurrent(CSideBySide& both, QRandomGenerator& random)
{
    // Chosen among shown rows only, so both views can take it.
    const QModelIndexList rows = StockRows(both.m_tree);
    if (rows.isEmpty())
        return QStringLiteral("nothing");
    const int row = random.bounded(int(rows.size()));
    both.SetCurrent(rows[row]);
    return QStringLiteral("make row %1 current").arg(row);
}

QString Key(const QList<int>& keys)
{
    QStringList names;
    for (int key : keys)
        names.append(QKeySequence(key).toString());
    return names.join(QLatin1Char(' '));
}

// Key_1 types a digit for the views' keyboard search.
const QList<int> RunKeys = {Qt::Key_Up,       Qt::Key_Down,     Qt::Key_Home,   Qt::Key_End,
                            Qt::Key_Left,     Qt::Key_Right,    Qt::Key_Plus,   Qt::Key_Minus,
                            Qt::Key_Asterisk, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_1};

QString PressKey(CSideBySide& both, QRandomGenerator& random)
{
    const int key = RunKeys[random.bounded(int(RunKeys.size()))];
    // With a row's second column current the stock tree's star and minus do nothing, nor does
    // Right go down into an open top row: the view does what they do on the first column.
    if (key == Qt::Key_Asterisk || key == Qt::Key_Minus || key == Qt::Key_Right)
        both.MoveStockCurrent(0);
    both.Press(key);
    // The stock tree's plus and star mark the children open too, and Left on such a child then
    // stays where it is.
    const CTwoLevelModel& model = both.m_model;
    // Collapses every child in the stock tree after each key to undo what plus and star marked
    // there.
    for (int top = 0; top < model.rowCount(); ++top)
    {
        for (int child = 0; child < model.ChildCount(top); ++child)
            both.m_tree.collapse(model.index(child, 0, model.index(top, 0)));
    }
    return QKeySequence(key).toString();
}

// As the window system sends them, so that a double click comes after its own press and
// release.
void ClickAt(QAbstractItemView& view, const QPoint& point, bool twice)
{
    // Sent to the window at window coordinates, as the platform would deliver them.
    QWindow* window = view.window()->windowHandle();
    const QPoint inWindow = view.viewport()->mapTo(view.window(), point);
    if (twice)
        QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
    else
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
}

QString ClickSomewhere(CSideBySide& both, QRandomGenerator& random)
{
    // Double clicks in the first column: the mouse table has the second.
    const bool twice = random.bounded(3) == 0;
    // Single clicks anywhere across the viewport.
    const int width = twice ? both.m_view.columnWidth(0) : both.m_view.viewport()->width();
    // On a row: the stock tree selects the current row again on some keys once a click below
    // the rows has left none selected.
    const int rowsBelowTop = both.m_view.ShownRowCount() - both.m_view.verticalScrollBar()->value();
    const int height =
        qMin(both.m_view.viewport()->height(), rowsBelowTop * both.m_view.RowHeight());
    // No row below the top of the view, so there is nowhere to click.
    if (height <= 0)
        return QStringLiteral("nothing");
    const QPoint point(random.bounded(width), random.bounded(height));
    for (QAbstractItemView* view : both.Views())
        ClickAt(*view, point, twice);
    return QStringLiteral("%1 at %2,%3")
        .arg(twice ? "double click" : "click")
        .arg(point.x())
        .arg(point.y());
}

// Values of the action column in mouseSelectsAndOpensAsTheStockTree.
enum EMouseAction
{
    Click,
    DoubleClick
};

// Index into the points array of mouseSelectsAndOpensAsTheStockTree, so the order must match it.
enum EPlace
{
    Branch,
    Label,
    SecondColumn,
    BelowTheRows
};
} // namespace

class TestUniformTreeView : public QObject
{
    Q_OBJECT

private slots:
    void shownRowsFollowSums_data();
    void shownRowsFollowSums();
    void selectsWholeSingleRowsAsTheStockTree();
    void randomRunsShowWhatTheStockTreeShows_data();
    void randomRunsShowWhatTheStockTreeShows();
    void anotherModelTakesTheOldOnesPlace();
    void pointsFindTheRowsDrawnThere_data();
    void pointsFindTheRowsDrawnThere();
    void keysMoveAndOpenAsTheStockTree_data();
    void keysMoveAndOpenAsTheStockTree();
    void keysFromARowAMoveHidMoveAsTheStockTree_data();
    void keysFromARowAMoveHidMoveAsTheStockTree();
    void arrowsScrollAcrossAsTheStockTree_data();
    void arrowsScrollAcrossAsTheStockTree();
    void keysSelectOnlyTheNewRowWithoutScrolling_data();
    void keysSelectOnlyTheNewRowWithoutScrolling();
    void mouseSelectsAndOpensAsTheStockTree_data();
    void mouseSelectsAndOpensAsTheStockTree();
    void scrollToShowsTheRowWhereTheHintSays_data();
    void scrollToShowsTheRowWhereTheHintSays();
    void removalKeepsTheRowsAroundInView_data();
    void removalKeepsTheRowsAroundInView();
    void aChangeReadsOnlyTheRowsInSight_data();
    void aChangeReadsOnlyTheRowsInSight();
    void editorFollowsItsRow_data();
    void editorFollowsItsRow();
};

void TestUniformTreeView::shownRowsFollowSums_data()
{
    QTest::addColumn<int>("tops");
    // Sizes just below, at and above 8, 16, 32 and 64, and a few small ones, 0 included.
    for (int tops : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64, 65})
        QTest::newRow(qPrintable(QString::number(tops))) << tops;
}

void TestUniformTreeView::shownRowsFollowSums()
{
    QFETCH(int, tops);
    // The seed follows the row, so every row repeats the same sequence on each run.
    QRandomGenerator random(quint32(tops) + 1);
    CShownRows rows;
    // A larger table first, so that nothing of it may be left behind.
    rows.Reset(RandomCounts(random, 70));
    std::vector<int> counts = RandomCounts(random, tops);
    rows.Reset(counts);
    CompareWithSums(rows, counts);
    // An empty table has no top row to change.
    for (int step = 0; step < 40 && tops > 0 && !QTest::currentTestFailed(); ++step)
    {
        const int top = random.bounded(tops);
        // From 1 - count up to 5, so a count never falls below 1: a count of 3 can change by -2 to
        // 5.
        const int delta = random.bounded(1 - counts[size_t(top)], 6);
        rows.Add(top, delta);
        counts[size_t(top)] += delta;
        CompareWithSums(rows, counts);
    }
}

void TestUniformTreeView::selectsWholeSingleRowsAsTheStockTree()
{
    CUniformTreeView view;
    // The view's defaults without any setting, matching those of the stock tree's setup.
    QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(view.verticalScrollMode(), QAbstractItemView::ScrollPerItem);
}

void TestUniformTreeView::randomRunsShowWhatTheStockTreeShows_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("byUser");
    // Six seeds, each run once with the model mix and once with the user mix of steps.
    for (quint32 seed = 1; seed <= 6; ++seed)
    {
        QTest::newRow(qPrintable(QStringLiteral("model changes, seed %1").arg(seed)))
            << seed << false;
        QTest::newRow(qPrintable(QStringLiteral("user actions, seed %1").arg(seed)))
            << seed << true;
    }
}

void TestUniformTreeView::randomRunsShowWhatTheStockTreeShows()
{
    QFETCH(quint32, seed);
    QFETCH(bool, byUser);
    QRandomGenerator random(seed);
    CSideBySide both;
    both.Open(OpenTops);
    // Repeats weight the draw: in user runs, three of the eight slots press a key.
    const std::vector<CStep> steps =
        byUser ? std::vector<CStep>{PressKey,       PressKey,   PressKey,       ClickSomewhere,
                                    ClickSomewhere, ChangeTops, ChangeChildren, Scroll}
               : std::vector<CStep>{ChangeTops,  ChangeChildren, ChangeChildren, OpenOrClose,
                                    OpenOrClose, ReverseOrReset, Scroll,         MakeCurrent};
    QStringList done;
    for (int step = 0; step < 150; ++step)
    {
        // Saved before the step, so the stock tree's current row can be moved to its top row if
        // the step hid it.
        const QModelIndex current = both.m_tree.currentIndex();
        const bool currentShown = both.StockCurrentShown();
        const CStep action = steps[size_t(random.bounded(int(steps.size())))];
        done.append(action(both, random));
        // The view hands the focus of a row it hides to the row's top row.
        if ((action == PressKey || action == ClickSomewhere) && currentShown &&
            !both.StockCurrentShown())
            both.m_tree.setCurrentIndex(current.parent().siblingAtColumn(current.column()));
        // Compared after every step; the run stops at the first failure so the printed steps end
        // at the one that went wrong.
        both.CompareAfterStep(step, done);
        QVERIFY(!QTest::currentTestFailed());
        // Keys from a row a move hid are tested on their own.
        if (byUser && !both.StockCurrentShown())
            both.SetCurrent(both.m_model.index(0, 0));
    }
}

void TestUniformTreeView::anotherModelTakesTheOldOnesPlace()
{
    CSideBySide both;
    both.Open(OpenTops);
    CTwoLevelModel other;
    other.Reset({2, 0, 4, 1});
    for (QAbstractItemView* view : both.Views())
    {
        // Scrolled away from the top before the model is replaced.
        view->verticalScrollBar()->setValue(5);
        view->setModel(&other);
    }
    both.m_view.expand(other.index(2, 0));
    both.m_tree.expand(other.index(2, 0));
    // The old model's changes reach neither.
    both.m_model.InsertTops(0, 2, 3);
    both.m_model.MoveChildren(2, 0, 1, 1, 0);
    both.m_model.Reverse(true);
    both.m_model.RemoveTops(0, 1);
    both.CompareWhatTheUserSees();
}

void TestUniformTreeView::pointsFindTheRowsDrawnThere_data()
{
    QTest::addColumn<bool>("headerHidden");
    QTest::addColumn<int>("hiddenColumn");
    QTest::addColumn<int>("topRow");
    // Rows give header hidden, column hidden (-1 for none), the row scrolled to the top, the first
    // column's width and the horizontal scroll.
    QTest::addColumn<int>("firstWidth");
    QTest::addColumn<int>("across");
    QTest::newRow("header, all columns, at the top") << false << -1 << 0 << 100 << 0;
    QTest::newRow("header, all columns, scrolled") << false << -1 << 7 << 100 << 0;
    QTest::newRow("no header, scrolled") << true << -1 << 9 << 100 << 0;
    QTest::newRow("second column hidden") << false << 1 << 4 << 100 << 0;
    QTest::newRow("first column hidden") << true << 0 << 3 << 100 << 0;
    QTest::newRow("first column narrower than a child's indent") << false << -1 << 2 << 30 << 0;
    QTest::newRow("columns wider than the view, scrolled across") << false << -1 << 5 << 400 << 150;
}

void TestUniformTreeView::pointsFindTheRowsDrawnThere()
{
    QFETCH(bool, headerHidden);
    QFETCH(int, hiddenColumn);
    QFETCH(int, topRow);
    QFETCH(int, firstWidth);
    QFETCH(int, across);
    CSideBySide both;
    both.Open(OpenTops);
    both.m_view.setHeaderHidden(headerHidden);
    both.m_tree.setHeaderHidden(headerHidden);
    both.m_view.setColumnWidth(0, firstWidth);
    both.m_tree.setColumnWidth(0, firstWidth);
    if (hiddenColumn >= 0)
    {
        both.m_view.setColumnHidden(hiddenColumn, true);
        both.m_tree.setColumnHidden(hiddenColumn, true);
    }
    for (QAbstractItemView* view : both.Views())
    {
        // Lets the layouts for the new header and widths run before the scroll values are set.
        QCoreApplication::processEvents();
        view->verticalScrollBar()->setValue(topRow);
        view->horizontalScrollBar()->setValue(across);
    }
    QCoreApplication::processEvents();
    CUniformTreeView& view = both.m_view;
    QCOMPARE(view.viewport()->size(), both.m_tree.viewport()->size());
    const int shownColumn = hiddenColumn == 0 ? 1 : 0;
    // The row height is measured on a column that is not hidden.
    QCOMPARE(view.RowHeight(), both.m_tree.visualRect(view.ShownIndex(0, shownColumn)).height());

    int seen = 0;
    for (int row = 0; row < view.ShownRowCount(); ++row)
    {
        for (int column = 0; column < CTwoLevelModel::ColumnCount; ++column)
        {
            const QModelIndex index = view.ShownIndex(row, column);
            const QRect rect = view.visualRect(index);
            // Checked after visualRect, so even a hidden column's index is asked for its rect.
            if (view.isColumnHidden(column))
                continue;
            QCOMPARE(rect, both.m_tree.visualRect(index));
            // A child's cell is empty where its indent is wider than the column.
            if (rect.isEmpty() || !view.viewport()->rect().contains(rect.center()))
                continue;
            ++seen;
            // The centre and both corners of every cell in sight find that cell.
            QCOMPARE(view.indexAt(rect.center()), index);
            QCOMPARE(view.indexAt(rect.topLeft()), index);
            QCOMPARE(view.indexAt(rect.bottomRight()), index);
            // At x = 1 both views agree, whatever the first column's indent and width.
            QCOMPARE(view.indexAt(QPoint(1, rect.center().y())),
                     both.m_tree.indexAt(QPoint(1, rect.center().y())));
        }
    }
    // At least the number of whole rows a page holds, less one, must have been checked.
    QVERIFY(seen >= view.viewport()->height() / view.RowHeight() - 1);
    // Two pixels below the last row: both views give the same index, valid or not.
    const QPoint below(10, view.visualRect(view.ShownIndex(view.ShownRowCount() - 1)).bottom() + 2);
    QCOMPARE(view.indexAt(below), both.m_tree.indexAt(below));
    both.CompareDrawn(true);
}

void TestUniformTreeView::keysMoveAndOpenAsTheStockTree_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("child");
    QTest::addColumn<QList<int>>("keys");
    const QList<int> downs(8, Qt::Key_Down);
    // Rows give the starting top row, the child (-1 for the top row itself) and the keys pressed
    // in turn.
    QTest::newRow("down through open and closed top rows") << 0 << -1 << downs;
    QTest::newRow("up into the children of an open top row")
        << 3 << -1 << QList<int>(8, Qt::Key_Up);
    QTest::newRow("end and home") << 2 << 1 << QList<int>{Qt::Key_End, Qt::Key_Home};
    QTest::newRow("pages down and up")
        << 0 << -1
        << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown,
                      Qt::Key_PageUp,   Qt::Key_PageUp,   Qt::Key_PageUp,   Qt::Key_PageUp};
    QTest::newRow("left closes an open top row, then stays")
        << 2 << -1 << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Down};
    QTest::newRow("left on a child goes to its top row")
        << 6 << 5 << QList<int>{Qt::Key_Left, Qt::Key_Left};
    QTest::newRow("right opens a closed top row, then goes to its first child")
        << 3 << -1 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down};
    QTest::newRow("right on an empty top row") << 1 << -1 << QList<int>{Qt::Key_Right};
    QTest::newRow("plus, minus and star on a top row")
        << 5 << -1
        << QList<int>{Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Asterisk, Qt::Key_Down, Qt::Key_Minus};
    QTest::newRow("up from a child to its top row, then minus")
        << 9 << 2 << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Minus, Qt::Key_Down};
    QTest::newRow("typing finds a shown child") << 0 << -1 << QList<int>{Qt::Key_1};
    QTest::newRow("typing finds the next top row") << 4 << -1 << QList<int>{Qt::Key_3};
    QTest::newRow("typing one digit again goes on to the next")
        << 0 << -1 << QList<int>{Qt::Key_1, Qt::Key_1, Qt::Key_1};
    QTest::newRow("typing two digits") << 0 << -1 << QList<int>{Qt::Key_1, Qt::Key_2};
}

void TestUniformTreeView::keysMoveAndOpenAsTheStockTree()
{
    QFETCH(int, top);
    QFETCH(int, child);
    QFETCH(QList<int>, keys);
    CSideBySide both;
    both.Open(OpenTops);
    const QModelIndex topIndex = both.m_model.index(top, 0);
    both.SetCurrent(child < 0 ? topIndex : both.m_model.index(child, 0, topIndex));
    // Compared before any key as well, so a difference from the starting state is not blamed on a
    // key.
    both.CompareWhatTheUserSees();
    for (qsizetype pressed = 0; pressed < keys.size(); ++pressed)
    {
        both.Press(keys[pressed]);
        both.CompareWhatTheUserSees();
        if (QTest::currentTestFailed())
            qWarning().noquote() << "after" << Key(keys.mid(0, pressed + 1));
        QVERIFY(!QTest::currentTestFailed());
    }
}

void TestUniformTreeView::keysFromARowAMoveHidMoveAsTheStockTree_data()
{
    QTest::addColumn<int>("key");
    for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown})
        QTest::newRow(qPrintable(QKeySequence(key).toString())) << key;
}

void TestUniformTreeView::keysFromARowAMoveHidMoveAsTheStockTree()
{
    QFETCH(int, key);
    CSideBySide both;
    both.Open(OpenTops);
    // Child 1 of top row 0, which is open.
    both.SetCurrent(both.m_model.index(1, 0, both.m_model.index(0, 0)));
    // The child moves to the head of top row 3, which is closed, so the current row is hidden.
    both.m_model.MoveChildren(0, 1, 1, 3, 0);
    QCOMPARE(both.m_view.ShownRow(both.m_view.currentIndex()), -1);
    both.Press(key);
    both.CompareWhatTheUserSees();
}

void TestUniformTreeView::arrowsScrollAcrossAsTheStockTree_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("key");
    QTest::newRow("right on a child") << 2 << 1 << 0 << int(Qt::Key_Right);
    QTest::newRow("right on an empty top row") << 1 << -1 << 0 << int(Qt::Key_Right);
    QTest::newRow("left on an open top row scrolled across") << 2 << -1 << 60 << int(Qt::Key_Left);
    QTest::newRow("left on a child scrolled across") << 2 << 1 << 60 << int(Qt::Key_Left);
}

// In a view narrower than its columns.
void TestUniformTreeView::arrowsScrollAcrossAsTheStockTree()
{
    QFETCH(int, top);
    QFETCH(int, child);
    QFETCH(int, across);
    QFETCH(int, key);
    CSideBySide both;
    both.Open(OpenTops);
    const QModelIndex topIndex = both.m_model.index(top, 0);
    both.SetCurrent(child < 0 ? topIndex : both.m_model.index(child, 0, topIndex));
    for (QAbstractItemView* view : both.Views())
    {
        // 150 pixels, narrower than the columns, so there is room to scroll across.
        view->resize(150, ViewSize.height());
        // Lets the horizontal range update before a value is set.
        QCoreApplication::processEvents();
        view->horizontalScrollBar()->setValue(across);
    }
    both.Press(key);
    both.CompareWhatTheUserSees();
    // CompareState compares only the maximum, so the position across is checked here.
    QCOMPARE(both.m_view.horizontalScrollBar()->value(),
             both.m_tree.horizontalScrollBar()->value());
}

void TestUniformTreeView::keysSelectOnlyTheNewRowWithoutScrolling_data()
{
    QTest::addColumn<int>("key");
    for (int key :
         {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End})
        QTest::newRow(qPrintable(QKeySequence(key).toString())) << key;
}

// The row a key moves to may lie out of sight when the view does not follow it.
void TestUniformTreeView::keysSelectOnlyTheNewRowWithoutScrolling()
{
    QFETCH(int, key);
    CSideBySide both;
    both.Open(OpenTops);
    for (QAbstractItemView* view : both.Views())
    {
        // Neither view scrolls to the current row, which starts ten rows down.
        view->setAutoScroll(false);
        view->verticalScrollBar()->setValue(10);
    }
    const bool up = key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_Home;
    // Up keys start from shown row 10, the top row in sight; down keys from shown row 24.
    both.SetCurrent(both.m_view.ShownIndex(up ? 10 : 24));
    both.Press(key);
    both.CompareWhatTheUserSees();
}

void TestUniformTreeView::mouseSelectsAndOpensAsTheStockTree_data()
{
    QTest::addColumn<int>("shownRow");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("action");
    QTest::newRow("click on an open top row's branch") << 0 << int(Branch) << int(Click);
    QTest::newRow("click on a closed top row's branch") << 4 << int(Branch) << int(Click);
    QTest::newRow("click on a child's indentation") << 1 << int(Branch) << int(Click);
    QTest::newRow("click on a top row's label") << 4 << int(Label) << int(Click);
    QTest::newRow("click on a child's label") << 2 << int(Label) << int(Click);
    QTest::newRow("click in a child's second column") << 5 << int(SecondColumn) << int(Click);
    QTest::newRow("click below the rows") << 0 << int(BelowTheRows) << int(Click);
    QTest::newRow("double click on an open top row") << 0 << int(Label) << int(DoubleClick);
    QTest::newRow("double click on a closed top row") << 4 << int(Label) << int(DoubleClick);
    QTest::newRow("double click on a top row's second column")
        << 4 << int(SecondColumn) << int(DoubleClick);
    QTest::newRow("double click on an empty top row") << 3 << int(Label) << int(DoubleClick);
    QTest::newRow("double click on a branch") << 4 << int(Branch) << int(DoubleClick);
    QTest::newRow("double click on a child") << 1 << int(Label) << int(DoubleClick);
}

void TestUniformTreeView::mouseSelectsAndOpensAsTheStockTree()
{
    QFETCH(int, shownRow);
    QFETCH(int, place);
    QFETCH(int, action);
    // Few enough rows to leave room below them.
    CSideBySide both({2, 0, 2, 0, 1});
    both.Open({0, 2});
    both.SetCurrent(both.m_model.index(2, 0));
    const QModelIndex target = both.m_view.ShownIndex(shownRow);
    const QRect rect = both.m_tree.visualRect(target);
    const QRect last =
        both.m_tree.visualRect(both.m_view.ShownIndex(both.m_view.ShownRowCount() - 1));
    // One point per place: half an indent left of the cell, in the branch area; 4 pixels into the
    // label; 4 pixels past the first column; 4 pixels below the last row.
    const QPoint points[] = {
        QPoint(rect.left() - both.m_view.indentation() / 2, rect.center().y()),
        QPoint(rect.left() + 4, rect.center().y()),
        QPoint(both.m_view.columnWidth(0) + 4, rect.center().y()),
        QPoint(rect.left() + 4, last.bottom() + 4),
    };
    const QPoint point = points[place];
    // Every point must lie inside the viewport, or the click would land elsewhere.
    QVERIFY(both.m_view.viewport()->rect().contains(point));
    for (QAbstractItemView* view : both.Views())
        ClickAt(*view, point, action == DoubleClick);
    both.CompareWhatTheUserSees();
    // Either both views opened an editor or neither did.
    QCOMPARE(both.m_view.viewport()->findChild<QLineEdit*>() != nullptr,
             both.m_tree.viewport()->findChild<QLineEdit*>() != nullptr);
}

void TestUniformTreeView::scrollToShowsTheRowWhereTheHintSays_data()
{
    QTest::addColumn<int>("startTop");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("child");
    QTest::addColumn<QAbstractItemView::ScrollHint>("hint");
    const QList<std::pair<const char*, QAbstractItemView::ScrollHint>> hints = {
        {"ensure visible", QAbstractItemView::EnsureVisible},
        {"at top", QAbstractItemView::PositionAtTop},
        {"at bottom", QAbstractItemView::PositionAtBottom},
        {"at center", QAbstractItemView::PositionAtCenter}};
    for (const auto& [name, hint] : hints)
    {
        const auto row = [&](const char* what) -> QTestData&
        {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(what, name)));
        };
        row("row in sight") << 0 << 2 << 1 << hint;
        row("row below") << 0 << 9 << 1 << hint;
        row("row above") << 20 << 2 << -1 << hint;
        row("first row") << 20 << 0 << -1 << hint;
        row("last row") << 0 << 11 << -1 << hint;
        // Top row 7 is closed; the child still has to end up in sight, as the check at the end
        // requires.
        row("child of a closed top row") << 0 << 7 << 2 << hint;
    }
}

void TestUniformTreeView::scrollToShowsTheRowWhereTheHintSays()
{
    QFETCH(int, startTop);
    QFETCH(int, top);
    QFETCH(int, child);
    QFETCH(QAbstractItemView::ScrollHint, hint);
    CSideBySide both;
    both.Open(OpenTops);
    const QModelIndex topIndex = both.m_model.index(top, 0);
    const QModelIndex target = child < 0 ? topIndex : both.m_model.index(child, 0, topIndex);
    for (QAbstractItemView* view : both.Views())
    {
        view->verticalScrollBar()->setValue(startTop);
        view->scrollTo(target, hint);
    }
    both.CompareWhatTheUserSees();
    // Whatever the hint, the target is fully inside the viewport.
    QVERIFY(both.m_view.viewport()->rect().contains(both.m_view.visualRect(target)));
}

void TestUniformTreeView::removalKeepsTheRowsAroundInView_data()
{
    QTest::addColumn<int>("topTop");
    QTest::addColumn<int>("topChild");
    QTest::addColumn<int>("removedTop");
    QTest::addColumn<int>("firstChild");
    QTest::addColumn<int>("lastChild");
    // Rows give the row at the top of the view (top row, child or -1) and what is removed:
    // children first to last of a top row, or the whole top row when firstChild is -1.
    QTest::newRow("child above the top") << 1 << 5 << 0 << 3 << 3;
    QTest::newRow("the child at the top") << 1 << 5 << 1 << 5 << 5;
    QTest::newRow("children across the top") << 1 << 10 << 1 << 8 << 12;
    QTest::newRow("top row above the top") << 2 << 10 << 0 << -1 << -1;
    QTest::newRow("top row holding the top") << 1 << 10 << 1 << -1 << -1;
    QTest::newRow("the top row at the top") << 1 << -1 << 1 << -1 << -1;
    QTest::newRow("rows below") << 0 << 5 << 2 << -1 << -1;
}

void TestUniformTreeView::removalKeepsTheRowsAroundInView()
{
    QFETCH(int, topTop);
    QFETCH(int, topChild);
    QFETCH(int, removedTop);
    QFETCH(int, firstChild);
    QFETCH(int, lastChild);
    CTwoLevelModel model;
    // Three top rows of 30 children, all opened below: top row 1 sits on shown row 31 and top row
    // 2 on 62.
    model.Reset({30, 30, 30});
    CUniformTreeView view;
    view.setModel(&model);
    view.resize(ViewSize);
    view.show();
    for (int top = 0; top < model.rowCount(); ++top)
        view.expand(model.index(top, 0));
    const QModelIndex topParent = model.index(topTop, 0);
    const QPersistentModelIndex atTop =
        topChild < 0 ? topParent : model.index(topChild, 0, topParent);
    const QModelIndex removedParent = model.index(removedTop, 0);
    // The shown row of the last row removed; for a whole top row, its last child.
    const int lastRemoved = view.ShownRow(
        lastChild < 0 ? model.index(model.ChildCount(removedTop) - 1, 0, removedParent)
                      : model.index(lastChild, 0, removedParent));
    // Persistent, so it still points to its row after the removal shifts the rows.
    const QPersistentModelIndex after = view.ShownIndex(lastRemoved + 1);
    view.scrollTo(atTop, QAbstractItemView::PositionAtTop);
    QCOMPARE(view.indexAt(QPoint(1, 1)), QModelIndex(atTop));

    if (firstChild < 0)
        model.RemoveTops(removedTop, removedTop);
    else
        model.RemoveChildren(removedTop, firstChild, lastChild);
    // The row at the top stays there if it survives; otherwise the first row after those removed
    // takes its place, such as child 6 of top row 1 when child 5 goes.
    QCOMPARE(view.indexAt(QPoint(1, 1)), QModelIndex(atTop.isValid() ? atTop : after));
}

void TestUniformTreeView::aChangeReadsOnlyTheRowsInSight_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("child inserted") << 0;
    QTest::newRow("child removed") << 1;
    QTest::newRow("child moved to another top row") << 2;
    QTest::newRow("top row opened") << 3;
    QTest::newRow("top row closed") << 4;
}

void TestUniformTreeView::aChangeReadsOnlyTheRowsInSight()
{
    QFETCH(int, change);
    constexpr int Tops = 200;
    constexpr int ChildrenEach = 500;
    CTwoLevelModel model;
    // 200 top rows of 500 children, 100,000 children in all.
    model.Reset(std::vector<int>(Tops, ChildrenEach));
    CUniformTreeView view;
    view.setModel(&model);
    view.resize(ViewSize);
    view.show();
    // Top row 0 stays closed so that change 3 has a row to open.
    for (int top = 1; top < Tops; ++top)
        view.expand(model.index(top, 0));
    view.verticalScrollBar()->setValue(view.ShownRowCount() / 2);
    QCoreApplication::processEvents();
    // A first paint, so the reads it causes are done before counting starts.
    static_cast<void>(view.viewport()->grab());
    // Discards the reads so far, so the count below covers only the change and the repaint after
    // it.
    model.TakeReads();

    const int middle = Tops / 2;
    if (change == 0)
        model.InsertChildren(middle, 10, 1);
    else if (change == 1)
        model.RemoveChildren(middle, 10, 10);
    else if (change == 2)
        model.MoveChildren(middle, 10, 10, middle + 1, 0);
    else
        view.setExpanded(model.index(change == 3 ? 0 : middle, 0), change == 3);
    QCoreApplication::processEvents();
    static_cast<void>(view.viewport()->grab());
    // The rows in sight for each column and role, and the open top rows the model keeps track of:
    // about a thousand, where the stock tree reads some 300,000 times.
    const int reads = model.TakeReads();
    // The limit stays well above the reads expected, about a thousand, and far below the stock
    // tree's count.
    QVERIFY2(reads < 4000, qPrintable(QStringLiteral("%1 reads").arg(reads)));
}

void TestUniformTreeView::editorFollowsItsRow_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("shown");
    // The editor moves with its row in the first three rows; in the last, its row is hidden and so
    // is the editor.
    QTest::newRow("scrolled by two rows") << 0 << true;
    QTest::newRow("row inserted above") << 1 << true;
    QTest::newRow("top row above closed") << 2 << true;
    QTest::newRow("its own top row closed") << 3 << false;
}

void TestUniformTreeView::editorFollowsItsRow()
{
    QFETCH(int, change);
    QFETCH(bool, shown);
    CSideBySide both;
    both.Open(OpenTops);
    // An editor closes as its window loses focus.
    QVERIFY(both.m_bActive);
    CUniformTreeView& view = both.m_view;
    // Child 3 of top row 2, which is open.
    const QModelIndex edited = both.m_model.index(3, 0, both.m_model.index(2, 0));
    view.setCurrentIndex(edited);
    view.edit(edited);
    // The editor is a QLineEdit inside the viewport.
    const QLineEdit* editor = view.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor != nullptr);
    const QRect before = view.visualRect(edited);
    const QRect editorBefore = editor->geometry();
    // Scrolls two rows, inserts a child under top row 0, above the edited row, or closes top row 0
    // above it or its own top row 2.
    if (change == 0)
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + 2);
    else if (change == 1)
        both.m_model.InsertChildren(0, 1, 1);
    else
        view.collapse(both.m_model.index(change == 2 ? 0 : 2, 0));
    QCoreApplication::processEvents();
    QCOMPARE(editor->isVisible(), shown);
    if (!shown)
        return;
    const QRect now = view.visualRect(edited);
    // The row must have moved, and the editor by exactly the same offset.
    QVERIFY(now.top() != before.top());
    QCOMPARE(editor->geometry(), editorBefore.translated(now.topLeft() - before.topLeft()));
}

QTEST_MAIN(TestUniformTreeView)
#include "tst_uniformtreeview.moc"
