/*
 * Guards the view pointer and reports the view's own accessible interface as the parent.
 */
#include "TreePartAccessible.h"

#include "views/UniformTreeView.h"

CTreePartAccessible::CTreePartAccessible(CUniformTreeView* view)
    : m_pView(view)
{
}

QAccessibleInterface* CTreePartAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_pView);
}
