/*
 * Presents the uniform tree to assistive tools as a table, converting between a child number and a
 * model index through the view's shown rows. Header and cell interfaces are made on demand by Kept
 * and registered with the toolkit, with only their ids held in two hashes. ForgetGoneCells deletes
 * those whose item, model or column is gone, and the destructor deletes every id still held. The
 * static notifiers turn view changes into accessibility events addressed by the same child
 * numbering.
 */
#include "TreeAccessible.h"

#include "views/TreeCellAccessible.h"
#include "views/TreeHeaderAccessible.h"
#include "views/UniformTreeView.h"

#include <algorithm>

namespace
{
// The interface kept for a key, made on the first question about it.
template <typename Key, typename Make>
QAccessibleInterface* Kept(QHash<Key, QAccessible::Id>& kept, const Key& key, Make make)
{
    // Looking the interface up by its stored id means repeated questions about one item get the
    // same interface back.
    const auto known = kept.constFind(key);
    if (known != kept.cend())
        return QAccessible::accessibleInterface(known.value());
    QAccessibleInterface* made = make();
    // The toolkit's registry holds the interface; the hash keeps only the id that ForgetGoneCells
    // and the destructor delete by.
    kept.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

// Says whether what the interface told of is gone, and lets the interface go with it.
bool LetGoIf(bool gone, QAccessible::Id id)
{
    if (gone)
        QAccessible::deleteAccessibleInterface(id);
    return gone;
}
} // namespace

CTreeAccessible::CTreeAccessible(CUniformTreeView* view)
    : QAccessibleWidget(view, QAccessible::Tree)
{
}

CTreeAccessible::~CTreeAccessible()
{
    // Every id still held is deleted, so no kept interface outlives the tree's own.
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : std::as_const(m_headers))
        QAccessible::deleteAccessibleInterface(id);
}

CUniformTreeView* CTreeAccessible::View() const
{
    // Both the constructor and Create take only a CUniformTreeView, so the widget is cast back
    // without a check.
    return static_cast<CUniformTreeView*>(widget());
}

// The tree offers no action of its own: a tool focuses it through its cells.
void* CTreeAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                               : nullptr;
}

int CTreeAccessible::childCount() const
{
    const int columns = columnCount();
    // One header row plus each shown row, times the columns: 3 columns and 5 shown rows give 18
    // children, 0 to 2 being the header cells. With no columns there are none at all.
    return columns ? (rowCount() + 1) * columns : 0;
}

QAccessibleInterface* CTreeAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || index >= childCount())
        return nullptr;
    if (index < columns)
        return HeaderCell(index);
    // Child 7 with 3 columns is shown row 7/3-1 = 1, column 7%3 = 1; the header row shifts every
    // row down by one.
    return Cell(View()->ShownIndex(index / columns - 1, index % columns));
}

int CTreeAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || child->parent() != this)
        return -1;
    // A header kept for a column since removed answers -1 rather than a number past the children.
    if (const auto* header = dynamic_cast<const CTreeHeaderAccessible*>(child))
        return header->Column() < columnCount() ? header->Column() : -1;
    const auto* cell = dynamic_cast<const CTreeCellAccessible*>(child);
    // A cell's number comes from where its item is shown now, so it follows rows moving above it;
    // a cell in a hidden row answers -1.
    return cell ? ChildIndex(*View(), cell->Index()) : -1;
}

QAccessibleInterface* CTreeAccessible::childAt(int x, int y) const
{
    const QWidget* viewport = View()->viewport();
    // Tools give screen coordinates; a point outside the viewport finds no cell, and an empty spot
    // inside it gives an invalid index that Cell turns into null.
    const QPoint point = viewport->mapFromGlobal(QPoint(x, y));
    return viewport->rect().contains(point) ? Cell(View()->indexAt(point)) : nullptr;
}

QAccessibleInterface* CTreeAccessible::focusChild() const
{
    const QModelIndex current = View()->currentIndex();
    // A current item in a hidden row, or none at all, reports no focused child.
    return ChildIndex(*View(), current) < 0 ? nullptr : Cell(current);
}

QString CTreeAccessible::columnDescription(int column) const
{
    const QAbstractItemModel* model = View()->model();
    return model ? model->headerData(column, Qt::Horizontal).toString() : QString();
}

int CTreeAccessible::columnCount() const
{
    const QAbstractItemModel* model = View()->model();
    return model ? model->columnCount() : 0;
}

int CTreeAccessible::rowCount() const
{
    // Counts shown rows rather than the model's rows, so children of closed groups are left out.
    return View()->model() ? View()->ShownRowCount() : 0;
}

QAccessibleInterface* CTreeAccessible::cellAt(int row, int column) const
{
    // An out-of-range row gives an invalid index, which Cell answers with null.
    return column >= 0 && column < columnCount() ? Cell(RowIndex(row).siblingAtColumn(column))
                                                 : nullptr;
}

int CTreeAccessible::selectedCellCount() const
{
    const QItemSelectionModel* selection = View()->selectionModel();
    return selection ? int(ShownSelected(selection->selectedIndexes()).size()) : 0;
}

int CTreeAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

QList<QAccessibleInterface*> CTreeAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    const QItemSelectionModel* selection = View()->selectionModel();
    if (!selection)
        return cells;
    for (const QModelIndex& index : ShownSelected(selection->selectedIndexes()))
        cells.append(Cell(index));
    return cells;
}

QList<int> CTreeAccessible::selectedRows() const
{
    QList<int> rows;
    const QItemSelectionModel* selection = View()->selectionModel();
    if (!selection)
        return rows;
    // Each selected row is turned into its shown row number, then sorted into shown order.
    for (const QModelIndex& index : ShownSelected(selection->selectedRows()))
        rows.append(View()->ShownRow(index));
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CTreeAccessible::isRowSelected(int row) const
{
    const QItemSelectionModel* selection = View()->selectionModel();
    const QModelIndex index = RowIndex(row);
    // Checking against the index's own parent tells a child row apart from rows of the same number
    // in other groups; a row out of range reads as unselected.
    return selection && index.isValid() && selection->isRowSelected(index.row(), index.parent());
}

bool CTreeAccessible::selectRow(int row)
{
    QItemSelectionModel* selection = View()->selectionModel();
    const QModelIndex index = RowIndex(row);
    if (!selection || !index.isValid())
        return false;
    switch (View()->selectionMode())
    {
    case QAbstractItemView::NoSelection:
        return false;
    case QAbstractItemView::SingleSelection:
        View()->clearSelection();
        break;
    case QAbstractItemView::ContiguousSelection:
        // A row joins a contiguous selection only beside a selected neighbour; otherwise the old
        // selection is cleared so it stays in one piece. Row -1 or one past the end simply reads
        // as unselected.
        if (!isRowSelected(row - 1) && !isRowSelected(row + 1))
            View()->clearSelection();
        break;
    default:
        break;
    }
    // Selecting with Rows takes every column of the row.
    selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
}

bool CTreeAccessible::unselectRow(int row)
{
    QItemSelectionModel* selection = View()->selectionModel();
    const QModelIndex index = RowIndex(row);
    if (!selection || !index.isValid())
        return false;
    const QAbstractItemView::SelectionMode mode = View()->selectionMode();
    const bool contiguous = mode == QAbstractItemView::ContiguousSelection;
    // As with the mouse, what a single or contiguous selection holds can change but not empty.
    if ((mode == QAbstractItemView::SingleSelection || contiguous) && selectedRowCount() == 1)
        return false;
    // Starts with the row itself; the loop below widens it.
    QItemSelection rows(index, index);
    // A contiguous selection stays in one piece: the rows below go with this one.
    if (contiguous && isRowSelected(row - 1))
        for (int below = row + 1; isRowSelected(below); ++below)
            rows.select(RowIndex(below), RowIndex(below));
    selection->select(rows, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

// Rows coming, going or moving leave each cell with its item; only the cells of items gone or of
// a model the tree no longer shows, and the headers of columns gone, are let go.
void CTreeAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // Inserted rows and changed data remove no item or column, so only other changes sweep the
    // kept interfaces.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::RowsInserted &&
        event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        ForgetGoneCells();
}

void CTreeAccessible::ForgetGoneCells()
{
    const QAbstractItemModel* model = View()->model();
    // A persistent index turns invalid once its item is removed; a valid one from another model
    // means the view now shows a different model.
    m_cells.removeIf(
        [model](auto cell) -> bool
        { return LetGoIf(!cell.key().isValid() || cell.key().model() != model, cell.value()); });
    const int columns = columnCount();
    // Headers are keyed by column, so any at or past the new column count are gone.
    m_headers.removeIf([columns](auto header) -> bool
                       { return LetGoIf(header.key() >= columns, header.value()); });
}

QAccessibleInterface* CTreeAccessible::HeaderCell(int column) const
{
    if (column < 0 || column >= columnCount())
        return nullptr;
    return Kept(m_headers, column, [&] { return new CTreeHeaderAccessible(View(), column); });
}

QAccessibleInterface* CTreeAccessible::Cell(const QModelIndex& index) const
{
    // Invalid indexes and those of another model get no cell, so the hash holds only this view's
    // items.
    if (!index.isValid() || index.model() != View()->model())
        return nullptr;
    // The persistent key keeps following the item as rows are inserted or removed above it.
    return Kept(m_cells, QPersistentModelIndex(index),
                [&] { return new CTreeCellAccessible(View(), index); });
}

QModelIndex CTreeAccessible::RowIndex(int row) const
{
    return row >= 0 && row < rowCount() ? View()->ShownIndex(row) : QModelIndex();
}

// What a tool can reach of a selection: the cells in rows shown.
QModelIndexList CTreeAccessible::ShownSelected(const QModelIndexList& indexes) const
{
    QModelIndexList shown;
    std::copy_if(indexes.cbegin(), indexes.cend(), std::back_inserter(shown),
                 [this](const QModelIndex& index) { return View()->ShownRow(index) >= 0; });
    return shown;
}

int CTreeAccessible::ChildIndex(const CUniformTreeView& view, const QModelIndex& index)
{
    const int row = index.isValid() && view.model() ? view.ShownRow(index) : -1;
    // The inverse of child(): shown row 1, column 2 with 3 columns is child (1+1)*3+2 = 8.
    return row < 0 ? -1 : (row + 1) * view.model()->columnCount() + index.column();
}

QAccessibleInterface* CTreeAccessible::Create(const QString& className, QObject* object)
{
    auto* view = qobject_cast<CUniformTreeView*>(object);
    // The class name and the cast must both agree before an interface is made.
    if (className != QLatin1String("CUniformTreeView") || !view)
        return nullptr;
    return new CTreeAccessible(view);
}

void CTreeAccessible::Notify(CUniformTreeView* view, QAccessibleEvent& event,
                             const QModelIndex& index)
{
    const int child = ChildIndex(*view, index);
    // A cell with no child number gets no event.
    if (child < 0)
        return;
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void CTreeAccessible::NotifyCurrent(CUniformTreeView* view, const QModelIndex& current)
{
    // Moving the current item of an unfocused tree tells no tool of a focus change.
    if (!QAccessible::isActive() || !view->hasFocus())
        return;
    QAccessibleEvent event(view, QAccessible::Focus);
    Notify(view, event, current);
}

void CTreeAccessible::NotifySelection(CUniformTreeView* view, const QItemSelection& selected,
                                      const QItemSelection& deselected)
{
    if (!QAccessible::isActive())
        return;
    if (!selected.isEmpty())
    {
        QAccessibleEvent event(view, QAccessible::SelectionAdd);
        Notify(view, event, selected.first().topLeft());
    }
    if (!deselected.isEmpty())
    {
        QAccessibleEvent event(view, QAccessible::SelectionRemove);
        Notify(view, event, deselected.first().topLeft());
    }
}

void CTreeAccessible::NotifyExpanded(CUniformTreeView* view, const QModelIndex& top)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // Both flags are named as changed, so one event serves opening and closing alike.
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(view, changed);
    Notify(view, event, top);
}
