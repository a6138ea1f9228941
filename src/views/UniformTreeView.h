#pragma once

#include "views/ShownRows.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QSet>

class QHeaderView;

// A tree of two levels, top rows and their children, whose rows all have one height, with a
// header over its columns. Adding, changing or removing a row costs what that row touches: only
// the rows in sight are laid out and painted, and where each top row starts among the rows shown
// is kept in a table that one change updates in place. The stock tree lays every shown row out
// again after each change, which in a large account made every edit slow.
//
// It scrolls by whole rows, selects whole rows, and opens and closes top rows by mouse and key
// as the stock tree does.
class CUniformTreeView : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit CUniformTreeView(QWidget* parent = nullptr);
    ~CUniformTreeView() override;

    void setModel(QAbstractItemModel* model) override;

    QHeaderView* header() const { return m_pHeader; }
    void setHeaderHidden(bool hide);
    bool isHeaderHidden() const;
    void setColumnHidden(int column, bool hide);
    bool isColumnHidden(int column) const;
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    // Each level's room left of its rows, where a top row shows whether it is open.
    int indentation() const { return m_nIndentation; }

    bool isExpanded(const QModelIndex& index) const;
    void setExpanded(const QModelIndex& index, bool expanded);
    void expand(const QModelIndex& index) { setExpanded(index, true); }
    void collapse(const QModelIndex& index) { setExpanded(index, false); }

    // The rows shown, counted from the top: each top row, and each child of an open one.
    int ShownRowCount() const { return m_rows.Total(); }
    // -1 for an index whose top row is closed.
    int ShownRow(const QModelIndex& index) const;
    QModelIndex ShownIndex(int row, int column = 0) const;
    int RowHeight() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;
    void doItemsLayout() override;
    int sizeHintForColumn(int column) const override;
    // Goes to the next shown row, across top rows, whose text starts with what was typed.
    void keyboardSearch(const QString& search) override;

signals:
    void expanded(const QModelIndex& index);
    void collapsed(const QModelIndex& index);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    QModelIndexList selectedIndexes() const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

protected slots:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void RowsRemoved(const QModelIndex& parent, int first, int last);
    void RowsMoved(const QModelIndex& from, int first, int last, const QModelIndex& to, int row);
    void LayoutChanged();
    void RecountRows();
    void Relayout();
    void RelayoutFrom(int row);
    int FirstChangedRow(const QModelIndex& parent, int start) const;
    void UpdateScrollBars();
    int ColumnsInView() const;
    int ShownRowCount(const QModelIndex& parent, int first, int last) const;
    int TopRow() const;
    int RowsInView() const;
    int RowAt(int y) const;
    int RowTop(int row) const;
    QRect RowRect(int row) const;
    int IndentOf(const QModelIndex& index) const;
    QModelIndex MoveLeftFrom(const QModelIndex& current);
    QModelIndex MoveRightFrom(const QModelIndex& current, int row);
    bool IntoChildren() const;
    bool OnBranch(const QPoint& point, QModelIndex& top) const;
    void DrawRow(QPainter& painter, int row, const QStyleOptionViewItem& base) const;
    void DrawBranch(QPainter& painter, const QModelIndex& index, const QStyleOptionViewItem& option,
                    const QRect& rect) const;

    QHeaderView* const m_pHeader;
    // The open top rows. Persistent, so they stay open as rows come and go and the model sorts or
    // filters them.
    QSet<QPersistentModelIndex> m_expanded;
    CShownRows m_rows;
    int m_nIndentation;
    mutable int m_nRowHeight = 0;
    // The row to show at the top once removed rows are gone; -1 when none are going.
    int m_nTopAfterRemoval = -1;
    // The first shown row the rows going move.
    int m_nFirstRemovedRow = 0;
    // Where the last press was, so a double click is told from two clicks on different rows.
    QPersistentModelIndex m_pressedIndex;
    bool m_bLayingOut = false;
    QString m_strSearch;
    QElapsedTimer m_searchTime;
};
