#pragma once

#include "views/TreePartAccessible.h"

#include <QPersistentModelIndex>

// What an assistive tool is told of one cell of the two-level tree: the item's or group's text,
// whether it is selected, current, checked and, for a group, open, and the action that selects
// it. It follows its item as rows come and go above it.
class CTreeCellAccessible : public CTreePartAccessible,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface
{
public:
    CTreeCellAccessible(CUniformTreeView* view, const QModelIndex& index);

    QModelIndex Index() const { return m_index; }

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    void Select();
    void Unselect();

    QPersistentModelIndex m_index;
};
