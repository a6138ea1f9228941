/*
 * Shows assistive tools one column title of the tree view, reading the title from the model's
 * horizontal header data and its place and visibility from the view's header widget.
 */
#include "TreeHeaderAccessible.h"

#include "views/UniformTreeView.h"

#include <QHeaderView>

CTreeHeaderAccessible::CTreeHeaderAccessible(CUniformTreeView* view, int column)
    : CTreePartAccessible(view)
    , m_nColumn(column)
{
}

bool CTreeHeaderAccessible::isValid() const
{
    // Valid while the view and its model exist and the column is still below the model's column
    // count.
    return View() && View()->model() && m_nColumn < View()->model()->columnCount();
}

QString CTreeHeaderAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    const QAbstractItemModel* model = View()->model();
    if (t == QAccessible::Description)
        return model->headerData(m_nColumn, Qt::Horizontal, Qt::AccessibleDescriptionRole)
            .toString();
    if (t != QAccessible::Name)
        return QString();
    const QString spoken =
        model->headerData(m_nColumn, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    // Name prefers the header's accessible text and falls back to its display text.
    return spoken.isEmpty() ? model->headerData(m_nColumn, Qt::Horizontal).toString() : spoken;
}

QRect CTreeHeaderAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QHeaderView* header = View()->header();
    const QPoint origin = header->mapToGlobal(QPoint(0, 0));
    // Starts at the header's global origin, shifted by where the section sits after horizontal
    // scrolling, and spans the section's width and the header's full height.
    return QRect(origin.x() + header->sectionViewportPosition(m_nColumn), origin.y(),
                 header->sectionSize(m_nColumn), header->height());
}

QAccessible::State CTreeHeaderAccessible::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    const QHeaderView* header = View()->header();
    // Follows the header widget's own visible flag, so a hidden header reports each of its titles
    // invisible while they still answer.
    state.invisible = !header->testAttribute(Qt::WA_WState_Visible);
    state.disabled = !header->isEnabled();
    return state;
}
