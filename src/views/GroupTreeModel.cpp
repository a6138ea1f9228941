#include "GroupTreeModel.h"

#include "base/Clock.h"
#include "base/CompareCaseless.h"
#include "base/LocalTime.h"
#include "model/GroupName.h"
#include "model/VemoItem.h"

#include <algorithm>
#include <numeric>

namespace
{
// Group rows take drops, item rows are dragged; neither may be checked by the control itself.
constexpr Qt::ItemFlags GroupFlags =
    Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
constexpr Qt::ItemFlags ItemFlags =
    Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
// Only the label is renamed in place; the other columns of a row only select and drag it.
constexpr Qt::ItemFlags ColumnFlags = ~Qt::ItemFlags(Qt::ItemIsEditable);

const QString OverdueText = QStringLiteral("Overdue");
const QColor OverdueColor(0xC0, 0x1C, 0x1C);

template <typename Number>
int CompareNumbers(Number left, Number right)
{
    return (left > right) - (left < right);
}

QString PriorityColumnText(qint32 priority)
{
    if (priority <= CVemoItem::PriorityNone || priority > CVemoItem::PriorityHigh)
        return QString();
    return CVemoItem::PriorityText(priority);
}
} // namespace

CGroupTreeModel::CGroupTreeModel(const std::array<QIcon, ImageCount>& images, QObject* parent)
    : QAbstractItemModel(parent)
    , m_images(images)
{
}

QModelIndex CGroupTreeModel::AddGroup(const QString& name, QList<CItemRow> items)
{
    std::stable_sort(items.begin(), items.end(),
                     [this](const CItemRow& left, const CItemRow& right)
                     { return ItemBefore(left, right); });
    // After the groups whose names sort before or equal to the new one, found by halving.
    const auto place = std::upper_bound(m_groups.begin(), m_groups.end(), name,
                                        [](const QString& wanted, const auto& group)
                                        { return CompareCaseless(wanted, group->m_strName) < 0; });
    const int row = int(place - m_groups.begin());
    beginInsertRows({}, row, row);
    auto group = std::make_unique<CGroupRow>();
    group->m_strName = name;
    group->m_items = std::move(items);
    m_groups.insert(m_groups.begin() + row, std::move(group));
    Renumber(row);
    endInsertRows();
    return index(row, 0);
}

QModelIndex CGroupTreeModel::AddItem(const QModelIndex& group, const CItemRow& item)
{
    CGroupRow* groupRow = GroupAt(group);
    if (!groupRow)
        return {};
    const int row = SortedItemPlace(*groupRow, item);
    beginInsertRows(group, row, row);
    groupRow->m_items.insert(row, item);
    endInsertRows();
    OpenCountChanged(group);
    return index(row, 0, group);
}

void CGroupTreeModel::RemoveRow(const QModelIndex& index)
{
    if (CGroupRow* group = GroupOf(index))
    {
        const QModelIndex groupIndex = parent(index);
        beginRemoveRows(groupIndex, index.row(), index.row());
        group->m_items.removeAt(index.row());
        endRemoveRows();
        OpenCountChanged(groupIndex);
    }
    else if (GroupAt(index))
    {
        beginRemoveRows({}, index.row(), index.row());
        m_groups.erase(m_groups.begin() + index.row());
        Renumber(index.row());
        endRemoveRows();
    }
}

void CGroupTreeModel::RemoveItems(const QModelIndex& group)
{
    CGroupRow* groupRow = GroupAt(group);
    if (!groupRow || groupRow->m_items.isEmpty())
        return;
    beginRemoveRows(group, 0, int(groupRow->m_items.size()) - 1);
    groupRow->m_items.clear();
    endRemoveRows();
    OpenCountChanged(group);
}

void CGroupTreeModel::Clear()
{
    beginResetModel();
    m_groups.clear();
    endResetModel();
}

QModelIndex CGroupTreeModel::FindGroup(const QString& name) const
{
    for (const auto& group : m_groups)
    {
        if (SameGroupName(group->m_strName, name))
            return index(group->m_nRow, 0);
    }
    return {};
}

QModelIndex CGroupTreeModel::FindItem(const QString& group, quint32 key) const
{
    const QModelIndex groupIndex = FindGroup(group);
    if (!groupIndex.isValid())
        return {};
    const QList<CItemRow>& items = m_groups[groupIndex.row()]->m_items;
    for (qsizetype row = 0; row < items.size(); ++row)
    {
        if (items[row].m_dwKey == key)
            return index(int(row), 0, groupIndex);
    }
    return {};
}

bool CGroupTreeModel::IsGroup(const QModelIndex& index)
{
    return index.isValid() && !GroupOf(index);
}

quint32 CGroupTreeModel::Key(const QModelIndex& index)
{
    return index.data(KeyRole).toUInt();
}

QString CGroupTreeModel::Label(const QModelIndex& index)
{
    return index.data(Qt::DisplayRole).toString();
}

QString CGroupTreeModel::GroupName(const QModelIndex& index)
{
    const CGroupRow* group = GroupOf(index);
    return group ? group->m_strName : QString();
}

void CGroupTreeModel::SetLabel(const QModelIndex& index, const QString& label)
{
    if (CItemRow* item = ItemAt(index))
        item->m_strTitle = label;
    else if (CGroupRow* group = GroupAt(index))
        group->m_strName = label;
    else
        return;
    Changed(index, {Qt::DisplayRole, Qt::EditRole});
}

void CGroupTreeModel::SetCompleted(const QModelIndex& index, bool completed)
{
    CItemRow* item = ItemAt(index);
    if (!item || item->m_bCompleted == completed)
        return;
    item->m_bCompleted = completed;
    Changed(index, {Qt::CheckStateRole, Qt::ForegroundRole, Qt::AccessibleDescriptionRole});
    OpenCountChanged(parent(index));
    if (m_sortOrder.m_bCompletedLast)
        MoveToSortedPlace(index);
}

void CGroupTreeModel::SetImage(const QModelIndex& index, Image image)
{
    CItemRow* item = ItemAt(index);
    if (item && item->m_image != image)
    {
        item->m_image = image;
        Changed(index, {Qt::DecorationRole});
    }
}

void CGroupTreeModel::SetDoByAndPriority(const QModelIndex& index, qint32 doBy, qint32 priority)
{
    CItemRow* item = ItemAt(index);
    if (!item || (item->m_timeDoBy == doBy && item->m_nPriority == priority))
        return;
    const bool moves = (m_sortOrder.m_column == DoByColumn && item->m_timeDoBy != doBy) ||
                       (m_sortOrder.m_column == PriorityColumn && item->m_nPriority != priority);
    item->m_timeDoBy = doBy;
    item->m_nPriority = priority;
    Changed(index, {Qt::DisplayRole, Qt::ForegroundRole, Qt::AccessibleDescriptionRole});
    if (moves)
        MoveToSortedPlace(index);
}

void CGroupTreeModel::SetOverdueMarked(bool marked)
{
    if (marked == m_bOverdueMarked)
        return;
    m_bOverdueMarked = marked;
    OverdueMayHaveChanged();
}

void CGroupTreeModel::OverdueMayHaveChanged()
{
    for (const auto& group : m_groups)
    {
        const QModelIndex groupIndex = index(group->m_nRow, TitleColumn);
        const int last = int(group->m_items.size()) - 1;
        if (last >= 0)
            emit dataChanged(index(0, TitleColumn, groupIndex),
                             index(last, ColumnCount - 1, groupIndex),
                             {Qt::ForegroundRole, Qt::AccessibleDescriptionRole});
    }
}

void CGroupTreeModel::SetSortOrder(const CSortOrder& order)
{
    if (order == m_sortOrder)
        return;
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Where each item row went, by group and old row, to carry the view's indexes along.
    std::vector<std::vector<int>> newRows(m_groups.size());
    for (size_t groupRow = 0; groupRow < m_groups.size(); ++groupRow)
    {
        QList<CItemRow>& items = m_groups[groupRow]->m_items;
        std::vector<int> sortedRows(size_t(items.size()));
        std::iota(sortedRows.begin(), sortedRows.end(), 0);
        std::stable_sort(sortedRows.begin(), sortedRows.end(),
                         [&](int left, int right)
                         { return ItemBefore(items[left], items[right]); });
        QList<CItemRow> sorted;
        sorted.reserve(items.size());
        newRows[groupRow].resize(sortedRows.size());
        for (size_t place = 0; place < sortedRows.size(); ++place)
        {
            sorted.append(std::move(items[sortedRows[place]]));
            newRows[groupRow][size_t(sortedRows[place])] = int(place);
        }
        items = std::move(sorted);
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
    {
        CGroupRow* group = GroupOf(old);
        after.append(group ? createIndex(newRows[size_t(group->m_nRow)][size_t(old.row())],
                                         old.column(), group)
                           : old);
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool CGroupTreeModel::ItemBefore(const CItemRow& row, const CItemRow& other) const
{
    if (m_sortOrder.m_bCompletedLast && row.m_bCompleted != other.m_bCompleted)
        return other.m_bCompleted;
    int order = 0;
    switch (m_sortOrder.m_column)
    {
    case DoByColumn:
        // Whichever way the dates run, items without one come after those with one.
        if ((row.m_timeDoBy == 0) != (other.m_timeDoBy == 0))
            return other.m_timeDoBy == 0;
        order = CompareNumbers(row.m_timeDoBy, other.m_timeDoBy);
        break;
    case PriorityColumn:
        order = CompareNumbers(row.m_nPriority, other.m_nPriority);
        break;
    default:
        order = CompareCaseless(row.m_strTitle, other.m_strTitle);
        break;
    }
    if (order != 0)
        return m_sortOrder.m_order == Qt::AscendingOrder ? order < 0 : order > 0;
    return m_sortOrder.m_column != TitleColumn &&
           CompareCaseless(row.m_strTitle, other.m_strTitle) < 0;
}

void CGroupTreeModel::SetDropHighlight(const QModelIndex& index, const QBrush& back,
                                       const QBrush& text)
{
    const QPersistentModelIndex old = m_dropHighlight;
    if (old == index)
        return;
    m_dropHighlight = index;
    m_dropBack = back;
    m_dropText = text;
    for (const QModelIndex& changed : {QModelIndex(old), index})
    {
        if (changed.isValid())
            Changed(changed, {Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

QModelIndex CGroupTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    if (!parent.isValid())
        return row < int(m_groups.size()) ? createIndex(row, column) : QModelIndex();
    CGroupRow* group = GroupAt(parent);
    if (!group || parent.column() != 0 || row >= group->m_items.size())
        return {};
    return createIndex(row, column, group);
}

QModelIndex CGroupTreeModel::parent(const QModelIndex& index) const
{
    const CGroupRow* group = GroupOf(index);
    return group ? createIndex(group->m_nRow, 0) : QModelIndex();
}

int CGroupTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    const CGroupRow* group = GroupAt(parent);
    return group && parent.column() == TitleColumn ? int(group->m_items.size()) : 0;
}

int CGroupTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant CGroupTreeModel::data(const QModelIndex& index, int role) const
{
    const CItemRow* item = ItemAt(index);
    const CGroupRow* group = item ? nullptr : GroupAt(index);
    if (!item && !group)
        return {};
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) &&
        index.siblingAtColumn(TitleColumn) == m_dropHighlight)
        return role == Qt::BackgroundRole ? m_dropBack : m_dropText;
    if (role == KeyRole)
        return item ? item->m_dwKey : 0u;
    return item ? ItemData(*item, index.column(), role) : GroupData(*group, index.column(), role);
}

// An overdue item is told by its colour and, for those who cannot see it, by its description.
QVariant CGroupTreeModel::ItemData(const CItemRow& item, int column, int role) const
{
    if (role == Qt::ForegroundRole || role == Qt::AccessibleDescriptionRole)
    {
        if (!IsOverdue(item))
            return {};
        return role == Qt::ForegroundRole ? QVariant(QBrush(OverdueColor)) : QVariant(OverdueText);
    }
    switch (column)
    {
    case TitleColumn:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return item.m_strTitle;
        if (role == Qt::DecorationRole)
            return m_images[item.m_image];
        if (role == Qt::CheckStateRole)
            return int(item.m_bCompleted ? Qt::Checked : Qt::Unchecked);
        return {};
    case DoByColumn:
        if (role != Qt::DisplayRole || item.m_timeDoBy == 0)
            return {};
        return FormatLocalDoBy(item.m_timeDoBy);
    case PriorityColumn:
        return role == Qt::DisplayRole ? PriorityColumnText(item.m_nPriority) : QVariant();
    default:
        return {};
    }
}

bool CGroupTreeModel::IsOverdue(const CItemRow& item) const
{
    return m_bOverdueMarked && item.m_timeDoBy != 0 && !item.m_bCompleted &&
           item.m_timeDoBy < GetClock().Now();
}

QVariant CGroupTreeModel::GroupData(const CGroupRow& group, int column, int role) const
{
    if (column == TitleColumn && (role == Qt::DisplayRole || role == Qt::EditRole))
        return group.m_strName;
    if (column == TitleColumn && role == Qt::DecorationRole)
        return m_images[GroupImage];
    if (column != OpenColumn || role != Qt::DisplayRole)
        return {};
    return int(std::count_if(group.m_items.begin(), group.m_items.end(),
                             [](const CItemRow& item) { return !item.m_bCompleted; }));
}

Qt::ItemFlags CGroupTreeModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags columnFlags =
        index.column() == TitleColumn ? ~Qt::ItemFlags() : ColumnFlags;
    if (ItemAt(index))
        return ItemFlags & columnFlags;
    return GroupAt(index) ? GroupFlags & columnFlags : Qt::NoItemFlags;
}

QVariant CGroupTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const std::array<QString, ColumnCount> titles = {
        QStringLiteral("Title"), QStringLiteral("Do By"), QStringLiteral("Priority"),
        QStringLiteral("Open")};
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractItemModel::headerData(section, orientation, role);
    // A first click on a column sorts it ascending, as the title is sorted at first.
    if (role == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder);
    return role == Qt::DisplayRole ? QVariant(titles[size_t(section)]) : QVariant();
}

CGroupTreeModel::CGroupRow* CGroupTreeModel::GroupOf(const QModelIndex& index)
{
    return static_cast<CGroupRow*>(index.internalPointer());
}

CGroupTreeModel::CItemRow* CGroupTreeModel::ItemAt(const QModelIndex& index) const
{
    CGroupRow* group = GroupOf(index);
    if (!index.isValid() || index.model() != this || !group || index.row() >= group->m_items.size())
        return nullptr;
    return &group->m_items[index.row()];
}

CGroupTreeModel::CGroupRow* CGroupTreeModel::GroupAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || GroupOf(index) ||
        index.row() >= int(m_groups.size()))
        return nullptr;
    return m_groups[index.row()].get();
}

void CGroupTreeModel::Renumber(int fromRow)
{
    for (int row = fromRow; row < int(m_groups.size()); ++row)
        m_groups[row]->m_nRow = row;
}

void CGroupTreeModel::Changed(const QModelIndex& index, const QList<int>& roles)
{
    emit dataChanged(index.siblingAtColumn(TitleColumn), index.siblingAtColumn(ColumnCount - 1),
                     roles);
}

void CGroupTreeModel::OpenCountChanged(const QModelIndex& group)
{
    const QModelIndex count = group.siblingAtColumn(OpenColumn);
    emit dataChanged(count, count, {Qt::DisplayRole});
}

// After the rows that sort before or equal to the item, found by halving.
int CGroupTreeModel::SortedItemPlace(const CGroupRow& group, const CItemRow& item) const
{
    const auto place = std::upper_bound(group.m_items.begin(), group.m_items.end(), item,
                                        [this](const CItemRow& wanted, const CItemRow& row)
                                        { return ItemBefore(wanted, row); });
    return int(place - group.m_items.begin());
}

// Only the moved row is out of place, so its new place is found by halving the rows on the side
// it moves to.
void CGroupTreeModel::MoveToSortedPlace(const QModelIndex& index)
{
    CGroupRow* group = GroupOf(index);
    QList<CItemRow>& items = group->m_items;
    const int row = index.row();
    const CItemRow& item = items[row];
    const auto before = [this](const CItemRow& wanted, const CItemRow& sibling)
    {
        return ItemBefore(wanted, sibling);
    };
    int place = row;
    if (row > 0 && ItemBefore(item, items[row - 1]))
        place =
            int(std::upper_bound(items.begin(), items.begin() + row, item, before) - items.begin());
    else if (row + 1 < items.size() && ItemBefore(items[row + 1], item))
        place = int(std::upper_bound(items.begin() + row + 1, items.end(), item, before) -
                    items.begin());
    if (place == row)
        return;
    const QModelIndex groupIndex = parent(index);
    beginMoveRows(groupIndex, row, row, groupIndex, place);
    items.move(row, place > row ? place - 1 : place);
    endMoveRows();
}
