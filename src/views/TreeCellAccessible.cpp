/*
 * Shows assistive tools one cell of the tree view, reading its text, place and state from the
 * persistent model index it holds and from the view. Every query first checks isValid, so a cell
 * whose view, model or index is gone answers with empty values or -1 and touches nothing. Row
 * numbers are the view's shown rows from ShownRow, so they count the children of open top rows
 * above. Selecting and unselecting go through the parent tree's table interface by that row.
 */
#include "TreeCellAccessible.h"

#include "views/TreeAccessible.h"
#include "views/UniformTreeView.h"

CTreeCellAccessible::CTreeCellAccessible(CUniformTreeView* view, const QModelIndex& index)
    : CTreePartAccessible(view)
    , m_index(index)
{
}

bool CTreeCellAccessible::isValid() const
{
    // Valid only while the view still exists, it has a model, and the persistent index still
    // points at a row; removing the row leaves the index invalid.
    return View() && View()->model() && m_index.isValid();
}

QString CTreeCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    if (t == QAccessible::Description)
        return m_index.data(Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name)
        return QString();
    // Name prefers the model's accessible text and falls back to the display text when that is
    // empty; every text kind other than Name and Description is empty.
    const QString spoken = m_index.data(Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : spoken;
}

void CTreeCellAccessible::setText(QAccessible::Text, const QString& text)
{
    // Only an editable cell takes text, written through setData with its default role; the kind of
    // text asked for is ignored.
    if (isValid() && m_index.flags().testFlag(Qt::ItemIsEditable))
        View()->model()->setData(m_index, text);
}

QRect CTreeCellAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QRect shown = View()->visualRect(m_index);
    // visualRect is in viewport coordinates, so it is moved by the viewport's global origin; a
    // null rectangle, from a hidden column or a row with no shown place, is passed on as it is.
    return shown.isNull() ? shown : shown.translated(View()->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State CTreeCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    const QRect view(View()->mapToGlobal(QPoint(0, 0)), View()->size());
    // Invisible when the cell's global rectangle misses the whole view widget, header area
    // included; a null rectangle has no pixels to meet, so a cell inside a closed group reads as
    // invisible.
    state.invisible = !view.intersects(rect());
    const QItemSelectionModel* selection = View()->selectionModel();
    state.selected = selection && selection->isSelected(m_index);
    state.focused = selection && selection->currentIndex() == m_index;
    const QVariant check = m_index.data(Qt::CheckStateRole);
    // Only a fully checked value counts; a partly checked one reads as not checked.
    state.checked = check.toInt() == Qt::Checked;
    const Qt::ItemFlags flags = m_index.flags();
    // Checkable needs both the user-checkable flag and a check state the model actually returns.
    state.checkable = flags.testFlag(Qt::ItemIsUserCheckable) && check.isValid();
    if (flags.testFlag(Qt::ItemIsSelectable))
    {
        state.selectable = true;
        state.focusable = true;
        // Multi and extended selection are told apart by the view's mode; a single-selection view
        // reports neither.
        state.multiSelectable = View()->selectionMode() == QAbstractItemView::MultiSelection;
        state.extSelectable = View()->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    // Closed as well as open, so a reader can say which a group is.
    state.expandable = View()->model()->hasChildren(m_index);
    // isExpanded is false for every child, so a child the model gives children to reads as
    // expandable and collapsed.
    state.expanded = state.expandable && View()->isExpanded(m_index);
    state.collapsed = state.expandable && !state.expanded;
    return state;
}

void* CTreeCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Hands out the table-cell and action interfaces this object also implements; other kinds get
    // null.
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool CTreeCellAccessible::isSelected() const
{
    return isValid() && View()->selectionModel() && View()->selectionModel()->isSelected(m_index);
}

QList<QAccessibleInterface*> CTreeCellAccessible::columnHeaderCells() const
{
    auto* tree = dynamic_cast<CTreeAccessible*>(table());
    // The header cell comes from the parent's HeaderCell only when the parent is a
    // CTreeAccessible; otherwise the list is empty.
    QAccessibleInterface* header = tree && isValid() ? tree->HeaderCell(m_index.column()) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>();
}

int CTreeCellAccessible::columnIndex() const
{
    return isValid() ? m_index.column() : -1;
}

int CTreeCellAccessible::rowIndex() const
{
    // The shown row counts the top rows and open children above, and a cell hidden in a closed
    // group gives -1.
    return isValid() ? View()->ShownRow(m_index) : -1;
}

QAccessibleInterface* CTreeCellAccessible::table() const
{
    return parent();
}

QStringList CTreeCellAccessible::actionNames() const
{
    return {toggleAction()};
}

void CTreeCellAccessible::doAction(const QString& actionName)
{
    // The toggle does nothing for another action name, without a selection model, or when the view
    // selects nothing; otherwise it flips the row's selection.
    if (actionName != toggleAction() || !isValid() || !View()->selectionModel() ||
        View()->selectionMode() == QAbstractItemView::NoSelection)
        return;
    if (isSelected())
        Unselect();
    else
        Select();
}

void CTreeCellAccessible::Select()
{
    // Asks the parent tree's table interface to select this cell's shown row.
    table()->tableInterface()->selectRow(rowIndex());
}

void CTreeCellAccessible::Unselect()
{
    table()->tableInterface()->unselectRow(rowIndex());
}
