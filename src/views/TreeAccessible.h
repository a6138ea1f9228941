#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>

class CUniformTreeView;
class QItemSelection;

// What an assistive tool is told of the two-level tree: its children are the header's cells, then
// the cells of the rows shown, row by row, numbered as the stock tree numbered them. A cell's
// interface is made when a tool asks for it and kept while its item lasts, so nothing here walks
// the rows: a tool is served as fast in an account of a million items as in a small one.
class CTreeAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit CTreeAccessible(CUniformTreeView* view);
    ~CTreeAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return QString(); }
    int columnCount() const override;
    int rowCount() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    int selectedRowCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedRows() const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool unselectRow(int row) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;
    // The tree selects whole rows, never a column across its groups.
    int selectedColumnCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    QAccessibleInterface* HeaderCell(int column) const;
    QAccessibleInterface* Cell(const QModelIndex& index) const;

    // The toolkit's factory: an interface for the tree, none for anything else.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    // What the tree tells a listening tool as the stock tree did; nothing while none listens.
    // The current cell, when the tree has the focus:
    static void NotifyCurrent(CUniformTreeView* view, const QModelIndex& current);
    // The first cell selected and the first deselected, so a large selection costs no more:
    static void NotifySelection(CUniformTreeView* view, const QItemSelection& selected,
                                const QItemSelection& deselected);
    // A top row opened or closed:
    static void NotifyExpanded(CUniformTreeView* view, const QModelIndex& top);

private:
    CUniformTreeView* View() const;
    // -1 for a cell whose row is not shown.
    static int ChildIndex(const CUniformTreeView& view, const QModelIndex& index);
    static void Notify(CUniformTreeView* view, QAccessibleEvent& event, const QModelIndex& index);
    QModelIndex RowIndex(int row) const;
    QModelIndexList ShownSelected(const QModelIndexList& indexes) const;
    void ForgetGoneCells();

    // Keyed by the item, which keeps its interface as rows come and go above it.
    mutable QHash<QPersistentModelIndex, QAccessible::Id> m_cells;
    mutable QHash<int, QAccessible::Id> m_headers;
};
