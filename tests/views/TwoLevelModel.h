/*
 * Test model whose top rows each hold a list of child labels, emitting the standard begin and end
 * signals around each insert, remove and move so views and testers can follow every change. Each
 * label is a fresh number from one counter, so no two rows share a label. Internal pointers tell
 * the levels apart: null for a top row and the owning CTop for a child, and parent() searches the
 * tops to find that CTop's current row. Reverse reorders everything inside one layout change and
 * remaps the persistent indexes itself; TakeReads reports how often views asked for an index, a
 * parent, a count or data.
 */
#pragma once

#include <QAbstractItemModel>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// Labelled top rows with labelled children, in two columns, that moves rows and reorders them in
// one layout change as the group tree does: the standard item model can do neither.
class CTwoLevelModel : public QAbstractItemModel
{
public:
    // Column 1 shows the label followed by ' note'.
    static constexpr int ColumnCount = 2;

    // The label counter is not reset, so labels go on from where the last ones stopped.
    void Reset(const std::vector<int>& childCounts)
    {
        beginResetModel();
        m_tops.clear();
        for (int count : childCounts)
            m_tops.push_back(MakeTop(count));
        endResetModel();
    }

    void InsertTops(int row, int count, int childCount)
    {
        // Rows row to row + count - 1 are new; row 2 with count 3 makes rows 2, 3 and 4. Count
        // must be at least 1, since Qt's begin calls take an inclusive range.
        beginInsertRows({}, row, row + count - 1);
        for (int n = 0; n < count; ++n)
            m_tops.insert(m_tops.begin() + row + n, MakeTop(childCount));
        endInsertRows();
    }

    void RemoveTops(int first, int last)
    {
        beginRemoveRows({}, first, last);
        // Both bounds are inclusive, so the erase runs to last + 1.
        m_tops.erase(m_tops.begin() + first, m_tops.begin() + last + 1);
        endRemoveRows();
    }

    void InsertChildren(int top, int row, int count)
    {
        beginInsertRows(index(top, 0), row, row + count - 1);
        for (int n = 0; n < count; ++n)
            m_tops[size_t(top)]->m_children.insert(row + n, NewLabel());
        endInsertRows();
    }

    void RemoveChildren(int top, int first, int last)
    {
        // Inclusive range: first 1 and last 2 remove two children.
        beginRemoveRows(index(top, 0), first, last);
        m_tops[size_t(top)]->m_children.remove(first, last - first + 1);
        endRemoveRows();
    }

    // As the model's own moveRows: the rows go before row `to` counted before the move.
    void MoveTops(int first, int last, int to)
    {
        // Qt refuses a move onto itself, such as rows 2..3 to 2 or 4; then nothing changes and no
        // signals go out.
        if (!beginMoveRows({}, first, last, {}, to))
            return;
        auto begin = m_tops.begin();
        // Rotating so the moved block comes first: first 3, last 4, to 1 turns rows 1..4 into 3,
        // 4, 1, 2. For a later target, first 1, last 2, to 5 rotates rows 1..4 into 3, 4, 1, 2,
        // putting the block just before old row 5.
        if (to < first)
            std::rotate(begin + to, begin + first, begin + last + 1);
        else
            std::rotate(begin + first, begin + last + 1, begin + to);
        endMoveRows();
    }

    void MoveChildren(int fromTop, int first, int last, int toTop, int to)
    {
        if (!beginMoveRows(index(fromTop, 0), first, last, index(toTop, 0), to))
            return;
        QStringList& from = m_tops[size_t(fromTop)]->m_children;
        // The moved labels are copied out before removal, since removal shifts the rows behind
        // them.
        const QStringList moved = from.mid(first, last - first + 1);
        from.remove(first, moved.size());
        // Within one parent a later target moves up by the removed count: moving rows 0..1 to 4
        // inserts at 2.
        if (fromTop == toTop && to > last)
            to -= int(moved.size());
        QStringList& into = m_tops[size_t(toTop)]->m_children;
        for (qsizetype n = 0; n < moved.size(); ++n)
            into.insert(to + n, moved[n]);
        endMoveRows();
    }

    // Turns the order of the top rows and of each one's children round, as a sort does; dropping
    // each top row's last child too, as a filter does.
    void Reverse(bool dropLastChildren = false)
    {
        emit layoutAboutToBeChanged();
        // Persistent indexes are taken before any change, since Reversed computes targets from the
        // old sizes.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex& index : before)
            after.append(Reversed(index, dropLastChildren));
        std::reverse(m_tops.begin(), m_tops.end());
        for (const auto& top : m_tops)
        {
            // Dropping happens before reversing, so the child removed is the one last in the old
            // order, the one Reversed maps to an invalid index.
            if (dropLastChildren && !top->m_children.isEmpty())
                top->m_children.removeLast();
            std::reverse(top->m_children.begin(), top->m_children.end());
        }
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }

    int ChildCount(int top) const { return int(m_tops[size_t(top)]->m_children.size()); }

    // How often a view asked for an index, a parent, a count or data since the last call.
    int TakeReads() { return std::exchange(m_nReads, 0); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        // m_nReads is mutable so the const overrides can count.
        ++m_nReads;
        if (!hasIndex(row, column, parent))
            return {};
        if (!parent.isValid())
            return createIndex(row, column, nullptr);
        // A child carries its top's CTop pointer, which stays valid as tops move because each CTop
        // lives on the heap behind a unique_ptr.
        return createIndex(row, column, m_tops[size_t(parent.row())].get());
    }

    QModelIndex parent(const QModelIndex& child) const override
    {
        ++m_nReads;
        const auto* top = static_cast<const CTop*>(child.internalPointer());
        if (top == nullptr)
            return {};
        // Searching by pointer gives the top's current row, so parents follow MoveTops and Reverse
        // without any bookkeeping.
        const auto found =
            std::find_if(m_tops.begin(), m_tops.end(),
                         [top](const auto& candidate) { return candidate.get() == top; });
        return createIndex(int(found - m_tops.begin()), 0, nullptr);
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        ++m_nReads;
        if (!parent.isValid())
            return int(m_tops.size());
        // Children have no rows below, and neither does column 1 of a top row.
        if (parent.internalPointer() != nullptr || parent.column() != 0)
            return 0;
        return ChildCount(parent.row());
    }

    int columnCount(const QModelIndex& = {}) const override { return ColumnCount; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        ++m_nReads;
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const auto* top = static_cast<const CTop*>(index.internalPointer());
        const QString label =
            top == nullptr ? m_tops[size_t(index.row())]->m_strLabel : top->m_children[index.row()];
        // Column 1 adds ' note': label 7 reads '7 note'.
        return index.column() == 0 ? label : label + QStringLiteral(" note");
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Every item is marked editable on top of the base flags.
        return QAbstractItemModel::flags(index) | Qt::ItemIsEditable;
    }

private:
    struct CTop
    {
        QString m_strLabel;
        QStringList m_children;
    };

    QString NewLabel() { return QString::number(++m_nLastLabel); }

    std::unique_ptr<CTop> MakeTop(int childCount)
    {
        auto top = std::make_unique<CTop>();
        top->m_strLabel = NewLabel();
        for (int n = 0; n < childCount; ++n)
            top->m_children.append(NewLabel());
        return top;
    }

    // Old top row r of n goes to n - 1 - r. A child uses its count c, less one when dropping, and
    // goes from r to c - 1 - r, while r >= c gives an invalid index: with 3 children and dropping,
    // child 0 goes to 1, child 1 to 0 and child 2 is dropped.
    QModelIndex Reversed(const QModelIndex& index, bool dropLastChildren) const
    {
        const int tops = int(m_tops.size());
        const auto* top = static_cast<const CTop*>(index.internalPointer());
        if (top == nullptr)
            return createIndex(tops - 1 - index.row(), index.column(), nullptr);
        const int children = int(top->m_children.size()) - (dropLastChildren ? 1 : 0);
        if (index.row() >= children)
            return {};
        return createIndex(children - 1 - index.row(), index.column(), top);
    }

    // Held by unique_ptr so each CTop keeps its address, used as the internal pointer, while the
    // vector grows or reorders.
    std::vector<std::unique_ptr<CTop>> m_tops;
    // Last number handed out as a label; NewLabel increments before use, so the first label is 1.
    int m_nLastLabel = 0;
    mutable int m_nReads = 0;
};
