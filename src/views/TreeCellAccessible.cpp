#include "TreeCellAccessible.h"

#include "views/TreeAccessible.h"
#include "views/UniformTreeView.h"

CTreeCellAccessible::CTreeCellAccessible(CUniformTreeView* view, const QModelIndex& index)
    : m_pView(view)
    , m_index(index)
{
}

bool CTreeCellAccessible::isValid() const
{
    return m_pView && m_pView->model() && m_index.isValid();
}

QAccessibleInterface* CTreeCellAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_pView);
}

QString CTreeCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    if (t == QAccessible::Description)
        return m_index.data(Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name)
        return QString();
    const QString spoken = m_index.data(Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : spoken;
}

void CTreeCellAccessible::setText(QAccessible::Text, const QString& text)
{
    if (isValid() && m_index.flags().testFlag(Qt::ItemIsEditable))
        m_pView->model()->setData(m_index, text);
}

QRect CTreeCellAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QRect shown = m_pView->visualRect(m_index);
    return shown.isNull() ? shown
                          : shown.translated(m_pView->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State CTreeCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    const QRect view(m_pView->mapToGlobal(QPoint(0, 0)), m_pView->size());
    state.invisible = !view.intersects(rect());
    const QItemSelectionModel* selection = m_pView->selectionModel();
    state.selected = selection && selection->isSelected(m_index);
    state.focused = selection && selection->currentIndex() == m_index;
    const QVariant check = m_index.data(Qt::CheckStateRole);
    state.checked = check.toInt() == Qt::Checked;
    const Qt::ItemFlags flags = m_index.flags();
    state.checkable = flags.testFlag(Qt::ItemIsUserCheckable) && check.isValid();
    if (flags.testFlag(Qt::ItemIsSelectable))
    {
        state.selectable = true;
        state.focusable = true;
        state.multiSelectable = m_pView->selectionMode() == QAbstractItemView::MultiSelection;
        state.extSelectable = m_pView->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    // Closed as well as open, so a reader can say which a group is.
    state.expandable = m_pView->model()->hasChildren(m_index);
    state.expanded = state.expandable && m_pView->isExpanded(m_index);
    state.collapsed = state.expandable && !state.expanded;
    return state;
}

void* CTreeCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool CTreeCellAccessible::isSelected() const
{
    return isValid() && m_pView->selectionModel() && m_pView->selectionModel()->isSelected(m_index);
}

QList<QAccessibleInterface*> CTreeCellAccessible::columnHeaderCells() const
{
    auto* tree = dynamic_cast<CTreeAccessible*>(table());
    QAccessibleInterface* header = tree && isValid() ? tree->HeaderCell(m_index.column()) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>();
}

int CTreeCellAccessible::columnIndex() const
{
    return isValid() ? m_index.column() : -1;
}

int CTreeCellAccessible::rowIndex() const
{
    return isValid() ? m_pView->ShownRow(m_index) : -1;
}

QAccessibleInterface* CTreeCellAccessible::table() const
{
    return QAccessible::queryAccessibleInterface(m_pView);
}

QStringList CTreeCellAccessible::actionNames() const
{
    return {toggleAction()};
}

void CTreeCellAccessible::doAction(const QString& actionName)
{
    if (actionName != toggleAction() || !isValid() || !m_pView->selectionModel() ||
        m_pView->selectionMode() == QAbstractItemView::NoSelection)
        return;
    if (isSelected())
        Unselect();
    else
        Select();
}

void CTreeCellAccessible::Select()
{
    table()->tableInterface()->selectRow(rowIndex());
}

void CTreeCellAccessible::Unselect()
{
    table()->tableInterface()->unselectRow(rowIndex());
}
