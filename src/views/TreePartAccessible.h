#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class CUniformTreeView;

// What a header cell and a cell of the two-level tree share: each hangs from the tree with
// nothing below it, and outlives neither the view nor its model unnoticed.
class CTreePartAccessible : public QAccessibleInterface
{
public:
    explicit CTreePartAccessible(CUniformTreeView* view);

    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

protected:
    // Null once the view is gone.
    CUniformTreeView* View() const { return m_pView; }

private:
    QPointer<CUniformTreeView> m_pView;
};
