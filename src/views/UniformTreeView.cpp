/*
 * Shows a two-level tree of top rows and their children in rows of one shared height, under its
 * own horizontal header. m_expanded holds the open top rows as column-0 persistent indexes, and
 * m_rows holds how many shown rows each top row takes, one plus its children when open; ShownRow
 * and ShownIndex turn model indexes into shown rows and back through it. Model changes adjust
 * m_rows by a count or rebuild it with RecountRows, then RelayoutFrom resets the scroll bars and
 * repaints from the first moved row. The vertical scroll bar counts rows, so TopRow is a row
 * number.
 */
#include "UniformTreeView.h"

#include "views/TreeAccessible.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <utility>

namespace
{
// The most rows one paint or one column measurement reads; a screen shows far fewer.
constexpr int MaxRowsInView = 4096;
} // namespace

CUniformTreeView::CUniformTreeView(QWidget* parent)
    : QAbstractItemView(parent)
    , m_pHeader(new QHeaderView(Qt::Horizontal, this))
    , m_nIndentation(style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, this))
{
    // Whole rows are selected, one at a time, and vertical scrolling moves by whole rows, which
    // lets the vertical scroll bar's value be a row number.
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    m_pHeader->setSectionsMovable(true);
    // The first section stays in front, keeping column 0, where the branch and indent are drawn,
    // at the left.
    m_pHeader->setFirstSectionMovable(false);
    m_pHeader->setStretchLastSection(true);
    m_pHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A change of column widths, order or count resets the scroll ranges and repaints every row
    // through Relayout.
    connect(m_pHeader, &QHeaderView::sectionResized, this, &CUniformTreeView::Relayout);
    connect(m_pHeader, &QHeaderView::sectionMoved, this, &CUniformTreeView::Relayout);
    connect(m_pHeader, &QHeaderView::sectionCountChanged, this, &CUniformTreeView::Relayout);
    connect(m_pHeader, &QHeaderView::geometriesChanged, this, &CUniformTreeView::updateGeometries);
    connect(m_pHeader, &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int column)
            {
                // A double click on a section handle fits the column to the wider of what the rows
                // now in view need and what the title needs.
                m_pHeader->resizeSection(
                    column, qMax(sizeHintForColumn(column), m_pHeader->sectionSizeHint(column)));
            });
}

// The header, a child, goes after this part of the view, and tells of its sections as it goes.
CUniformTreeView::~CUniformTreeView()
{
    disconnect(m_pHeader, nullptr, this, nullptr);
}

void CUniformTreeView::setModel(QAbstractItemModel* model)
{
    // The old model's signals are dropped before the switch, so its later removals and moves no
    // longer touch m_rows.
    if (QAbstractItemModel* old = this->model())
    {
        disconnect(old, &QAbstractItemModel::rowsRemoved, this, &CUniformTreeView::RowsRemoved);
        disconnect(old, &QAbstractItemModel::rowsMoved, this, &CUniformTreeView::RowsMoved);
        disconnect(old, &QAbstractItemModel::layoutChanged, this, &CUniformTreeView::LayoutChanged);
    }
    // Open top rows belong to the old model, so they are forgotten before it is replaced.
    m_expanded.clear();
    QAbstractItemView::setModel(model);
    m_pHeader->setModel(model);
    if (model)
    {
        connect(model, &QAbstractItemModel::rowsRemoved, this, &CUniformTreeView::RowsRemoved);
        connect(model, &QAbstractItemModel::rowsMoved, this, &CUniformTreeView::RowsMoved);
        connect(model, &QAbstractItemModel::layoutChanged, this, &CUniformTreeView::LayoutChanged);
    }
    // With no model the counts are rebuilt empty, so the view has no rows.
    RecountRows();
    Relayout();
}

void CUniformTreeView::setHeaderHidden(bool hide)
{
    m_pHeader->setHidden(hide);
    // Showing or hiding the header changes the viewport's top margin, so geometry is redone at
    // once.
    updateGeometries();
}

bool CUniformTreeView::isHeaderHidden() const
{
    return m_pHeader->isHidden();
}

void CUniformTreeView::setColumnHidden(int column, bool hide)
{
    m_pHeader->setSectionHidden(column, hide);
}

bool CUniformTreeView::isColumnHidden(int column) const
{
    return m_pHeader->isSectionHidden(column);
}

int CUniformTreeView::columnWidth(int column) const
{
    return m_pHeader->sectionSize(column);
}

void CUniformTreeView::setColumnWidth(int column, int width)
{
    m_pHeader->resizeSection(column, width);
}

bool CUniformTreeView::isExpanded(const QModelIndex& index) const
{
    // Only a top row can be open; any column of it is looked up by its column-0 sibling, the form
    // m_expanded stores.
    return index.isValid() && !index.parent().isValid() &&
           m_expanded.contains(index.siblingAtColumn(0));
}

void CUniformTreeView::setExpanded(const QModelIndex& index, bool expanded)
{
    // Children, invalid indexes and calls that change nothing return early, so no signal goes out
    // for them.
    if (!index.isValid() || index.parent().isValid() || isExpanded(index) == expanded)
        return;
    const QModelIndex top = index.siblingAtColumn(0);
    const int children = model()->rowCount(top);
    if (expanded)
        m_expanded.insert(top);
    else
        m_expanded.remove(top);
    // Opening adds the top row's child count to its shown rows and closing takes it away: a top
    // row with 3 children goes from 1 shown row to 4, and back.
    m_rows.Add(top.row(), expanded ? children : -children);
    // A current row hidden inside a closed top row hands the focus to that top row.
    if (!expanded && currentIndex().parent() == top)
        selectionModel()->setCurrentIndex(top, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
    // Rows above the changed top row keep their places, so repainting starts at it.
    RelayoutFrom(ShownRow(top));
    CTreeAccessible::NotifyExpanded(this, top);
    if (expanded)
        emit this->expanded(top);
    else
        emit collapsed(top);
}

int CUniformTreeView::ShownRow(const QModelIndex& index) const
{
    // An invalid index, or one of another model, has no shown row.
    if (!index.isValid() || index.model() != model())
        return -1;
    const QModelIndex parent = index.parent();
    if (!parent.isValid())
        return index.row() < m_rows.TopCount() ? m_rows.FirstRow(index.row()) : -1;
    if (parent.parent().isValid() || !isExpanded(parent))
        return -1;
    // A child follows its top row and its earlier siblings: with the top row at shown row 5, child
    // 2 is at 5 + 1 + 2 = 8. Grandchildren and children of closed rows give -1.
    return m_rows.FirstRow(parent.row()) + 1 + index.row();
}

QModelIndex CUniformTreeView::ShownIndex(int row, int column) const
{
    if (row < 0 || row >= m_rows.Total())
        return QModelIndex();
    // Find splits a shown row into its top row and a place within it: place 0 is the top row
    // itself, place n its child n - 1.
    const auto [top, place] = m_rows.Find(row);
    const QModelIndex topIndex = model()->index(top, column);
    // A child is looked up under its top row's column-0 index, where the model hangs children.
    return place == 0 ? topIndex : model()->index(place - 1, column, topIndex.siblingAtColumn(0));
}

int CUniformTreeView::RowHeight() const
{
    // A kept height is reused; zero means it must be measured again.
    if (m_nRowHeight > 0)
        return m_nRowHeight;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex first = ShownIndex(0);
    int height = fontMetrics().height();
    for (int column = 0; first.isValid() && column < m_pHeader->count(); ++column)
    {
        if (isColumnHidden(column))
            continue;
        const QModelIndex cell = first.siblingAtColumn(column);
        // The height is the tallest of the font height and each shown column's delegate size hint
        // for the first shown row, and every row then uses it.
        height = qMax(height, itemDelegateForIndex(cell)->sizeHint(option, cell).height());
    }
    // Only a measured row is kept: an empty tree measures again once it has one.
    if (first.isValid())
        m_nRowHeight = height;
    return height;
}

int CUniformTreeView::TopRow() const
{
    return verticalScrollBar()->value();
}

int CUniformTreeView::RowsInView() const
{
    // Counts only whole rows, but at least one: a viewport 100 high with rows 22 high holds 4, and
    // one shorter than a row still holds 1.
    return qMax(1, viewport()->height() / RowHeight());
}

// Rows above the viewport count too: a key may select a row the view has not scrolled to.
int CUniformTreeView::RowAt(int y) const
{
    const int height = RowHeight();
    // Negative y rounds down, not toward zero: with rows 20 high, y = -1 and y = -20 both give one
    // row above the top, and y = -21 gives two.
    const int row = TopRow() + (y >= 0 ? y / height : -((height - 1 - y) / height));
    return row >= 0 && row < m_rows.Total() ? row : -1;
}

int CUniformTreeView::RowTop(int row) const
{
    // Rows above the top get a negative y: with the top at row 10 and rows 20 high, row 12 starts
    // at 40 and row 9 at -20.
    return (row - TopRow()) * RowHeight();
}

QRect CUniformTreeView::RowRect(int row) const
{
    return QRect(0, RowTop(row), viewport()->width(), RowHeight());
}

int CUniformTreeView::IndentOf(const QModelIndex& index) const
{
    // A child is indented two steps, one for its own branch and one for its top row's line; a top
    // row one step.
    return index.parent().isValid() ? 2 * m_nIndentation : m_nIndentation;
}

QRect CUniformTreeView::visualRect(const QModelIndex& index) const
{
    const int row = ShownRow(index);
    if (row < 0 || isColumnHidden(index.column()))
        return QRect();
    // Column places come from the header after horizontal scrolling; the first column starts after
    // the indent, leaving the branch area outside the cell.
    QRect rect(m_pHeader->sectionViewportPosition(index.column()), RowTop(row),
               m_pHeader->sectionSize(index.column()), RowHeight());
    if (index.column() == 0)
        rect.setLeft(rect.left() + IndentOf(index));
    return rect;
}

QModelIndex CUniformTreeView::indexAt(const QPoint& point) const
{
    const int row = RowAt(point.y());
    const int column = m_pHeader->logicalIndexAt(point.x());
    // A point off every row or column gives an invalid index.
    return row < 0 || column < 0 ? QModelIndex() : ShownIndex(row, column);
}

void CUniformTreeView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    // A child's top row is opened first so the child gets a shown row, but only when the view is
    // in no editing, dragging or other state.
    if (index.parent().isValid() && state() == NoState)
        expand(index.parent());
    const int row = ShownRow(index);
    if (row < 0)
        return;
    const int inView = RowsInView();
    int top = TopRow();
    // With 10 rows in view and the top at row 30, EnsureVisible on row 50 finds 50 >= 40 and sets
    // the top to 50 - 10 + 1 = 41; the scroll bar clamps a top past its range.
    if (hint == PositionAtTop || (hint == EnsureVisible && row < top))
        top = row;
    else if (hint == PositionAtBottom || (hint == EnsureVisible && row >= top + inView))
        top = row - inView + 1;
    else if (hint == PositionAtCenter)
        top = row - inView / 2;
    verticalScrollBar()->setValue(top);

    const int width = viewport()->width();
    const int left = m_pHeader->sectionPosition(index.column());
    const int cellWidth = m_pHeader->sectionSize(index.column());
    QScrollBar* across = horizontalScrollBar();
    // Centring puts the cell mid-view; a cell left of the scroll offset, or wider than the view,
    // is aligned to the left edge; one cut off at the right is brought in just far enough.
    if (hint == PositionAtCenter)
        across->setValue(left - (width - cellWidth) / 2);
    else if (left < m_pHeader->offset() || cellWidth > width)
        across->setValue(left);
    else if (left - m_pHeader->offset() + cellWidth > width)
        across->setValue(left - width + cellWidth);
}

void CUniformTreeView::reset()
{
    // The base reset runs first; then open rows are forgotten, the height is to be measured anew
    // and the counts are rebuilt for the model as it now is.
    QAbstractItemView::reset();
    m_expanded.clear();
    m_nRowHeight = 0;
    RecountRows();
    Relayout();
}

void CUniformTreeView::doItemsLayout()
{
    // Clearing the kept height makes the next use of RowHeight measure again.
    m_nRowHeight = 0;
    QAbstractItemView::doItemsLayout();
}

int CUniformTreeView::sizeHintForColumn(int column) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = 0;
    // Only rows from the top of the view through one past its last whole row are measured, at most
    // MaxRowsInView, so the width fits what is on screen rather than the whole model.
    const int last = qMin(m_rows.Total(), TopRow() + qMin(RowsInView() + 1, MaxRowsInView));
    for (int row = TopRow(); row < last; ++row)
    {
        const QModelIndex cell = ShownIndex(row, column);
        // In the first column the indent counts toward the width.
        const int indent = column == 0 ? IndentOf(cell) : 0;
        width = qMax(width, indent + itemDelegateForIndex(cell)->sizeHint(option, cell).width());
    }
    return width;
}

QModelIndex CUniformTreeView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const QModelIndex current = currentIndex();
    // With no current index every move lands on the first shown row.
    if (!current.isValid())
        return ShownIndex(0);
    // A current row hidden inside a closed top row moves as if from the first row.
    const int row = qMax(0, ShownRow(current));
    const int column = current.column();
    switch (cursorAction)
    {
    case MoveUp:
    case MovePrevious:
        // Up and down stop at the first and last rows rather than wrapping.
        return ShownIndex(qMax(0, row - 1), column);
    case MoveDown:
    case MoveNext:
        return ShownIndex(qMin(m_rows.Total() - 1, row + 1), column);
    case MovePageUp:
        // Up by a whole viewport, counting a row cut off at the bottom, as Page Down counts
        // only whole rows.
        return ShownIndex(qMax(0, row - (viewport()->height() + RowHeight() - 1) / RowHeight()),
                          column);
    // With a viewport 100 high and rows 30 high, Page Down moves RowsInView = 3 rows and Page Up
    // (100 + 29) / 30 = 4.
    case MovePageDown:
        return ShownIndex(qMin(m_rows.Total() - 1, row + RowsInView()), column);
    case MoveHome:
        return ShownIndex(0, column);
    case MoveEnd:
        return ShownIndex(m_rows.Total() - 1, column);
    case MoveLeft:
        return MoveLeftFrom(current);
    case MoveRight:
        return MoveRightFrom(current, row);
    }
    // Any other action leaves the current index where it is.
    return current;
}

// Left closes an open group once the view is scrolled fully left, goes from an item to its
// group, and otherwise scrolls left.
QModelIndex CUniformTreeView::MoveLeftFrom(const QModelIndex& current)
{
    QScrollBar* across = horizontalScrollBar();
    // isExpanded is false for children and closed rows, so only an open top row closes here, and
    // only when nothing is scrolled off to the left.
    if (isExpanded(current) && across->value() == across->minimum())
    {
        collapse(current);
        return current;
    }
    // Going from an item up to its group depends on the style hint for arrow keys moving into
    // children; without it Left only scrolls.
    if (current.parent().isValid() && IntoChildren())
        return current.parent().siblingAtColumn(current.column());
    // The scroll bar clamps a step past its minimum.
    across->setValue(across->value() - across->singleStep());
    return current;
}

// Right opens a closed group, goes from an open one to its first item, and otherwise scrolls
// right.
QModelIndex CUniformTreeView::MoveRightFrom(const QModelIndex& current, int row)
{
    // Only a top row with children can open; a child never counts as having children here.
    const bool hasChildren =
        !current.parent().isValid() && model()->rowCount(current.siblingAtColumn(0)) > 0;
    if (hasChildren && !isExpanded(current))
    {
        expand(current);
        return current;
    }
    if (hasChildren && IntoChildren())
        return ShownIndex(row + 1, current.column());
    QScrollBar* across = horizontalScrollBar();
    across->setValue(across->value() + across->singleStep());
    return current;
}

bool CUniformTreeView::IntoChildren() const
{
    return style()->styleHint(QStyle::SH_ItemView_ArrowKeysNavigateIntoChildren, nullptr, this);
}

int CUniformTreeView::horizontalOffset() const
{
    return m_pHeader->offset();
}

int CUniformTreeView::verticalOffset() const
{
    // Rows scrolled times row height: 12 rows of 20 pixels give 240.
    return TopRow() * RowHeight();
}

bool CUniformTreeView::isIndexHidden(const QModelIndex& index) const
{
    // Only hidden columns count; a child of a closed top row is not hidden here, though it has no
    // shown row.
    return isColumnHidden(index.column());
}

void CUniformTreeView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    // The rectangle becomes whole rows from its top to its bottom; a bottom below the last row
    // takes every row to the end, and at most MaxRowsInView + 1 rows are taken.
    const QRect rows = rect.normalized();
    const int first = RowAt(rows.top());
    const int last = qMin(RowAt(rows.bottom()) < 0 ? m_rows.Total() - 1 : RowAt(rows.bottom()),
                          first + MaxRowsInView);
    QItemSelection selection;
    const int lastColumn = model()->columnCount() - 1;
    // A top above or below all rows gives an empty selection, which the command still applies, so
    // a clearing command still clears.
    for (int row = first; first >= 0 && row <= last; ++row)
    {
        const QModelIndex index = ShownIndex(row);
        // Each row is selected from its first column to the model's last.
        selection.select(index, index.siblingAtColumn(lastColumn));
    }
    selectionModel()->select(selection, command);
}

QRegion CUniformTreeView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const QRect view = viewport()->rect();
    for (const QItemSelectionRange& range : selection)
    {
        if (!range.isValid())
            continue;
        // Each range is drawn as one full-width band from its first to its last shown row, clipped
        // to the viewport; a range with an end not shown is skipped.
        const int first = ShownRow(range.topLeft());
        const int last = ShownRow(range.bottomRight());
        if (first < 0 || last < 0)
            continue;
        const QRect band(0, RowTop(first), view.width(), (last - first + 1) * RowHeight());
        region += band.intersected(view);
    }
    return region;
}

QModelIndexList CUniformTreeView::selectedIndexes() const
{
    QModelIndexList selected = selectionModel()->selectedIndexes();
    // Cells in hidden columns are left out of what the view reports as selected.
    selected.removeIf([this](const QModelIndex& index) { return isIndexHidden(index); });
    return selected;
}

void CUniformTreeView::updateGeometries()
{
    // Moving the viewport for the header resizes it, which lays out again.
    if (std::exchange(m_bLayingOut, true))
        return;
    // The header takes its size hint height, kept between its minimum and maximum, or none when
    // hidden, and sits in the viewport's top margin.
    const int headerHeight =
        m_pHeader->isHidden()
            ? 0
            : qMin(qMax(m_pHeader->minimumHeight(), m_pHeader->sizeHint().height()),
                   m_pHeader->maximumHeight());
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect view = viewport()->geometry();
    m_pHeader->setGeometry(view.left(), view.top() - headerHeight, view.width(), headerHeight);
    // The header's updateGeometries is not public, so it is called by name through the meta-object
    // system.
    QMetaObject::invokeMethod(m_pHeader, "updateGeometries");
    UpdateScrollBars();
    m_bLayingOut = false;
    QAbstractItemView::updateGeometries();
}

void CUniformTreeView::UpdateScrollBars()
{
    const int inView = RowsInView();
    QScrollBar* down = verticalScrollBar();
    // The vertical range is in rows: 100 rows with 10 in view scroll from 0 to 90, and a tree that
    // fits has a range of 0.
    down->setRange(0, qMax(0, m_rows.Total() - inView));
    down->setPageStep(inView);
    down->setSingleStep(1);
    QScrollBar* across = horizontalScrollBar();
    const int width = viewport()->width();
    // The horizontal range is the pixels of the header's full length past the viewport width.
    across->setRange(0, qMax(0, m_pHeader->length() - width));
    across->setPageStep(width);
    // One horizontal step is the viewport width split by the columns that fit plus one, at least
    // 2: a 600-pixel view with 2 columns fitting steps by 200.
    across->setSingleStep(qMax(2, width / (ColumnsInView() + 1)));
}

// The columns, counted from the right, that fit in the view side by side; at least one.
int CUniformTreeView::ColumnsInView() const
{
    int columns = 0;
    int width = 0;
    // Walking from the last visual column, the count stops at the first column that would overflow
    // the view.
    for (int visual = m_pHeader->count() - 1; visual >= 0; --visual)
    {
        width += m_pHeader->sectionSize(m_pHeader->logicalIndex(visual));
        if (width > viewport()->width())
            break;
        ++columns;
    }
    return qMax(1, columns);
}

void CUniformTreeView::scrollContentsBy(int dx, int dy)
{
    // The header takes the scroll bar's value as its offset rather than adding dx, and dy arrives
    // in rows, as the vertical scroll bar counts rows, so it is turned into pixels for the
    // viewport.
    m_pHeader->setOffset(horizontalScrollBar()->value());
    // Scrolling moves an open editor with its row.
    viewport()->scroll(dx, dy * RowHeight());
}

void CUniformTreeView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect area = event->rect();
    // Only rows meeting the damaged area are drawn; an area starting above y 0 starts at the top
    // row, and one running past the last row draws to the end.
    const int first = RowAt(qMax(0, area.top()));
    const int bottom = RowAt(area.bottom());
    const int last = bottom < 0 ? m_rows.Total() - 1 : bottom;
    // An area below all rows, or a tree with no rows, draws nothing, and one paint draws at most
    // MaxRowsInView rows.
    for (int row = first; first >= 0 && row <= last && row - first < MaxRowsInView; ++row)
        DrawRow(painter, row, option);
}

// Drawn as the stock tree draws a row: the row's panel, the branch left of the first column, each
// cell by the delegate, and one focus frame across the row.
void CUniformTreeView::DrawRow(QPainter& painter, int row, const QStyleOptionViewItem& base) const
{
    const QModelIndex index = ShownIndex(row);
    const QModelIndex current = currentIndex();
    const bool selected = selectionModel()->isSelected(index);
    // The row shows focus when the view or its viewport has focus and the current index is in this
    // row, in any column.
    const bool focused = (hasFocus() || viewport()->hasFocus()) && current.isValid() &&
                         current.row() == index.row() && current.parent() == index.parent();
    QStyleOptionViewItem option = base;
    // Focus is taken out of each cell's option, as the row draws one focus frame of its own after
    // its cells.
    option.state &= ~QStyle::State_HasFocus;
    if (!(index.flags() & Qt::ItemIsEnabled))
        option.state &= ~QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    const int top = RowTop(row);
    const int height = RowHeight();
    const int visibleCount = m_pHeader->count() - m_pHeader->hiddenSectionCount();
    int shown = 0;
    for (int visual = 0; visual < m_pHeader->count(); ++visual)
    {
        const int column = m_pHeader->logicalIndex(visual);
        if (m_pHeader->isSectionHidden(column))
            continue;
        const QModelIndex cell = index.siblingAtColumn(column);
        // Each shown cell is told its place so the style can join the row's background: a lone
        // shown column is OnlyOne, otherwise the first is Beginning, the last End and the rest
        // Middle.
        option.viewItemPosition = visibleCount == 1           ? QStyleOptionViewItem::OnlyOne
                                  : shown == 0                ? QStyleOptionViewItem::Beginning
                                  : shown == visibleCount - 1 ? QStyleOptionViewItem::End
                                                              : QStyleOptionViewItem::Middle;
        ++shown;
        QRect rect(m_pHeader->sectionViewportPosition(column), top, m_pHeader->sectionSize(column),
                   height);
        if (column == 0)
        {
            // The first column gives its indent to the branch, and its cell starts after it.
            const int indent = IndentOf(index);
            DrawBranch(painter, index, option, QRect(rect.left(), top, indent, height));
            rect.setLeft(rect.left() + indent);
        }
        QStyleOptionViewItem panel = option;
        // The row panel under each cell is drawn unselected; the delegate gets the selected state
        // with the cell.
        panel.state &= ~QStyle::State_Selected;
        panel.rect = rect;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &panel, &painter, this);
        option.rect = rect;
        itemDelegateForIndex(cell)->paint(&painter, option, cell);
    }
    if (!focused)
        return;
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(base);
    frame.state |= QStyle::State_KeyboardFocusChange;
    // The frame's colour is the highlight for a selected row and the window colour otherwise, from
    // the disabled group when the view is disabled.
    const QPalette::ColorGroup group =
        base.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor =
        base.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
    // When the style shows decorations selected, the frame starts at 0 and covers the branch area;
    // otherwise it starts after the first column's indent, and either way it runs to the header's
    // full length, moved by the horizontal offset.
    const int left =
        base.showDecorationSelected ? 0 : m_pHeader->sectionPosition(0) + IndentOf(index);
    frame.rect = QRect(left - m_pHeader->offset(), top, m_pHeader->length() - left, height);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter);
}

void CUniformTreeView::DrawBranch(QPainter& painter, const QModelIndex& index,
                                  const QStyleOptionViewItem& option, const QRect& rect) const
{
    QStyleOptionViewItem branch = option;
    branch.rect = rect;
    // The branch panel keeps the selected look only where the style shows decorations selected.
    if (!style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &option, this))
        branch.state &= ~QStyle::State_Selected;
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &branch, &painter, this);
    const QStyle::State state = option.state & (QStyle::State_Enabled | QStyle::State_Active |
                                                QStyle::State_Selected | QStyle::State_HasFocus);
    const auto hasNext = [this](const QModelIndex& node)
    {
        // A node has a sibling below when it is not the last row under its parent, which tells the
        // style to draw its line on down.
        return node.row() + 1 < model()->rowCount(node.parent());
    };
    const QModelIndex parent = index.parent();
    // The node's own mark sits in the rightmost indentation step of the branch area; for a child,
    // the step left of it carries its top row's line.
    branch.rect =
        QRect(rect.right() + 1 - m_nIndentation, rect.top(), m_nIndentation, rect.height());
    branch.state = state | QStyle::State_Item;
    branch.state.setFlag(QStyle::State_Sibling, hasNext(index));
    if (!parent.isValid())
    {
        // Only a top row gets the open or closed mark, and only when it has children.
        branch.state.setFlag(QStyle::State_Children, model()->rowCount(index) > 0);
        branch.state.setFlag(QStyle::State_Open, isExpanded(index));
    }
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, &painter, this);
    if (!parent.isValid())
        return;
    branch.rect.translate(-m_nIndentation, 0);
    branch.state = state;
    // The outer step continues the top row's line while that top row has later siblings.
    branch.state.setFlag(QStyle::State_Sibling, hasNext(parent));
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, &painter, this);
}

// Only a top row with children shows whether it is open, in the room left of its first column.
bool CUniformTreeView::OnBranch(const QPoint& point, QModelIndex& top) const
{
    top = ShownIndex(RowAt(point.y()));
    // A point on a child row, on no row, or on a top row without children is never on the branch.
    if (!top.isValid() || top.parent().isValid() || model()->rowCount(top) == 0)
        return false;
    const int left = m_pHeader->sectionViewportPosition(0);
    // The branch is one indentation step wide at the first column's left edge after scrolling.
    return point.x() >= left && point.x() < left + m_nIndentation;
}

void CUniformTreeView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
    {
        // Plus and asterisk open the current top row and minus closes it; the key then also goes
        // to the base handler.
        if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Asterisk)
            expand(current);
        else if (event->key() == Qt::Key_Minus)
            collapse(current);
    }
    QAbstractItemView::keyPressEvent(event);
}

void CUniformTreeView::keyboardSearch(const QString& search)
{
    const int total = m_rows.Total();
    if (total == 0 || search.isEmpty())
        return;
    // A key typed within the application's keyboard input interval of the last one extends the
    // search; a later key starts a new one.
    const bool goingOn =
        m_searchTime.isValid() && m_searchTime.elapsed() <= QApplication::keyboardInputInterval();
    m_searchTime.start();
    m_strSearch = goingOn ? m_strSearch + search : search;
    // A new search, or the same letter again, starts at the next row; a longer one at this one.
    const bool sameLetter =
        m_strSearch.size() > 1 && m_strSearch.count(m_strSearch.front()) == m_strSearch.size();
    const QString text = sameLetter ? m_strSearch.left(1) : m_strSearch;
    const int current = qMax(0, ShownRow(currentIndex()));
    const int start = !goingOn || sameLetter ? current + 1 : current;
    // The search wraps past the last row to the first and checks each shown row once: with 5 rows
    // and a start of 4 it checks 4, 0, 1, 2 and 3, matching the start of the text, ignoring case.
    for (int i = 0; i < total; ++i)
    {
        const QModelIndex index = ShownIndex((start + i) % total);
        if (index.data().toString().startsWith(text, Qt::CaseInsensitive))
        {
            setCurrentIndex(index);
            return;
        }
    }
}

void CUniformTreeView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    QModelIndex top;
    if (OnBranch(point, top))
    {
        // A press on the branch toggles the row only when the style toggles on press; either way
        // the press goes no further, so it neither selects nor starts a drag.
        if (event->button() == Qt::LeftButton &&
            style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this) ==
                QEvent::MouseButtonPress)
            setExpanded(top, !isExpanded(top));
        return;
    }
    // The pressed index is kept so a double click toggles only the cell its press landed on.
    m_pressedIndex = indexAt(point);
    QAbstractItemView::mousePressEvent(event);
}

void CUniformTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    QModelIndex top;
    if (!OnBranch(point, top))
    {
        QAbstractItemView::mouseReleaseEvent(event);
        return;
    }
    // A release on the branch leaves any drag or drag-select state, and toggles the row when the
    // style toggles on release.
    if (state() == DragSelectingState || state() == DraggingState)
        setState(NoState);
    if (event->button() == Qt::LeftButton &&
        style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this) ==
            QEvent::MouseButtonRelease)
        setExpanded(top, !isExpanded(top));
}

// A double click on a top row's first column opens or closes it, unless it started editing.
void CUniformTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    QModelIndex top;
    // Double clicks while the view is in any state, or on the branch, do nothing here.
    if (state() != NoState || OnBranch(point, top))
        return;
    // Held as a persistent index so it still names the right row after the base handler has run.
    const QPersistentModelIndex index = indexAt(point);
    const bool pressedHere = index.isValid() && index == m_pressedIndex;
    QAbstractItemView::mouseDoubleClickEvent(event);
    if (!pressedHere || !index.isValid() || state() != NoState ||
        event->button() != Qt::LeftButton || index.parent().isValid() || index.column() != 0 ||
        model()->rowCount(index) == 0)
        return;
    setExpanded(index, !isExpanded(index));
}

void CUniformTreeView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
    {
        // A new style or font changes the indentation and row height, so both are taken again and
        // geometry redone.
        m_nIndentation = style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, this);
        m_nRowHeight = 0;
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}

// The frame of the current row runs across the row, so the whole row is drawn again.
void CUniformTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    for (const QModelIndex& index : {previous, current})
    {
        const int row = ShownRow(index);
        if (row >= 0)
            viewport()->update(RowRect(row));
    }
    QAbstractItemView::currentChanged(current, previous);
    CTreeAccessible::NotifyCurrent(this, current);
}

void CUniformTreeView::selectionChanged(const QItemSelection& selected,
                                        const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    CTreeAccessible::NotifySelection(this, selected, deselected);
}

void CUniformTreeView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // New top rows shift every later top row, so the counts are rebuilt; children under an open
    // top row only add to its count, and children of a closed row change no count.
    if (!parent.isValid())
        RecountRows();
    else if (isExpanded(parent))
        m_rows.Add(parent.row(), end - start + 1);
    // When the shown rows number just the rows inserted, as after inserting into an empty tree,
    // the height is measured again from the new first row.
    if (m_rows.Total() == end - start + 1)
        m_nRowHeight = 0;
    // Repainting starts at the first shown row the insert moves.
    RelayoutFrom(FirstChangedRow(parent, start));
    QAbstractItemView::rowsInserted(parent, start, end);
}

// Rows that go take nothing below them out of sight: what was at the top stays there, and when
// the top row itself goes, the row that takes its place is shown there.
void CUniformTreeView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    const int first = ShownRow(model()->index(start, 0, parent));
    m_nFirstRemovedRow = FirstChangedRow(parent, start);
    const int top = TopRow();
    // With the top at row 20, removing shown rows 15 to 17 sets the top to max(15, 20 - 3) = 17,
    // so the same rows stay in sight; rows removed below the top leave it there, and rows with no
    // shown place leave it unset.
    if (first >= 0)
        m_nTopAfterRemoval =
            top < first ? top : qMax(first, top - ShownRowCount(parent, start, end));
    if (!parent.isValid())
    {
        // Removed top rows are dropped from the open set now, while their indexes are still valid.
        for (int row = start; row <= end; ++row)
            m_expanded.remove(model()->index(row, 0));
    }
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void CUniformTreeView::RowsRemoved(const QModelIndex& parent, int first, int last)
{
    // Removed top rows shift all later ones, so the counts are rebuilt; children removed from an
    // open top row take first - last - 1 from its count, so removing children 2 to 4 takes 3.
    if (!parent.isValid())
        RecountRows();
    else if (isExpanded(parent))
        m_rows.Add(parent.row(), first - last - 1);
    // The saved first row and top are taken and reset, so a later removal starts from 0 and no
    // top.
    RelayoutFrom(std::exchange(m_nFirstRemovedRow, 0));
    const int top = std::exchange(m_nTopAfterRemoval, -1);
    // The saved top is set after RelayoutFrom has given the scroll bar its new range.
    if (top >= 0)
        verticalScrollBar()->setValue(top);
}

void CUniformTreeView::RowsMoved(const QModelIndex& from, int first, int last,
                                 const QModelIndex& to, int)
{
    // A move to or from the top level shifts top rows, so the counts are rebuilt; a move between
    // two children lists moves the count from one top row to the other, each side only if open,
    // and a move within one list changes no count.
    if (!from.isValid() || !to.isValid())
        RecountRows();
    else if (from != to)
    {
        const int moved = last - first + 1;
        if (isExpanded(from))
            m_rows.Add(from.row(), -moved);
        if (isExpanded(to))
            m_rows.Add(to.row(), moved);
    }
    // Moved rows may land anywhere, so every row is repainted.
    Relayout();
}

// Sorting or filtering may have put any row anywhere, and taken top rows away.
void CUniformTreeView::LayoutChanged()
{
    // Open rows whose indexes the change made invalid are forgotten; the rest follow their rows
    // through their persistent indexes before the counts are rebuilt.
    m_expanded.removeIf([](const QPersistentModelIndex& index) { return !index.isValid(); });
    RecountRows();
    Relayout();
}

void CUniformTreeView::RecountRows()
{
    const QAbstractItemModel* source = model();
    const int tops = source ? source->rowCount() : 0;
    // Each top row starts at one shown row and each open top row adds its child count: 3 top rows
    // with the second open on 4 children give 1, 5 and 1.
    std::vector<int> counts(size_t(tops), 1);
    for (const QPersistentModelIndex& top : std::as_const(m_expanded))
    {
        // An open index past the model's top row count is skipped.
        if (top.isValid() && top.row() < tops)
            counts[size_t(top.row())] += source->rowCount(top);
    }
    m_rows.Reset(counts);
}

void CUniformTreeView::Relayout()
{
    RelayoutFrom(0);
}

// What rows change moves: the scroll bars, open editors, and the rows painted from the first that
// changed down. The rows above it, the header and the viewport keep their places.
void CUniformTreeView::RelayoutFrom(int row)
{
    UpdateScrollBars();
    updateEditorGeometries();
    // Rows above the view are not drawn, so painting starts no higher than the viewport's top:
    // with the top at row 10 and a change at row 4, it starts at y 0.
    const int top = RowTop(qMax(row, TopRow()));
    // A change below the viewport's bottom paints nothing.
    if (top < viewport()->height())
        viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
}

// The first shown row that rows coming or going from start under the parent move. A top row whose
// first children change draws its branch again, as it may gain or lose its open mark; children of
// a closed top row move nothing.
int CUniformTreeView::FirstChangedRow(const QModelIndex& parent, int start) const
{
    // With an open top row at shown row 5, inserting its child 0 starts at 5, redrawing its
    // branch, and inserting child 3 starts at 5 + 1 + 3 = 9; a later child under a closed row
    // gives the row count, past every row.
    const int row =
        ShownRow(parent.isValid() && start == 0 ? parent : model()->index(start, 0, parent));
    return row >= 0 ? row : m_rows.Total();
}

int CUniformTreeView::ShownRowCount(const QModelIndex& parent, int first, int last) const
{
    // Children of an open top row take one shown row each and those of a closed one none; top rows
    // take what m_rows counts for each, their children included.
    if (parent.isValid())
        return isExpanded(parent) ? last - first + 1 : 0;
    int rows = 0;
    for (int top = first; top <= last; ++top)
        rows += m_rows.Count(top);
    return rows;
}
