#include "GroupTreeModel.h"

#include "base/CompareCaseless.h"
#include "base/SearchFold.h"
#include "model/GroupName.h"

#include <algorithm>

namespace
{
// Group rows take drops, item rows are dragged; neither may be checked by the control itself.
constexpr Qt::ItemFlags GroupFlags =
    Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
constexpr Qt::ItemFlags ItemFlags =
    Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;

// After the rows whose labels sort before or equal to the new one, found by halving.
template <typename Rows, typename LabelOf>
int SortedPlace(const Rows& rows, const QString& label, LabelOf labelOf)
{
    const auto place = std::upper_bound(rows.begin(), rows.end(), label,
                                        [&](const QString& wanted, const auto& row)
                                        { return CompareCaseless(wanted, labelOf(row)) < 0; });
    return int(place - rows.begin());
}

// The place of the value in the ascending list, and whether it is there.
std::pair<int, bool> FindSorted(const QList<int>& rows, int value)
{
    const auto place = std::lower_bound(rows.begin(), rows.end(), value);
    return {int(place - rows.begin()), place != rows.end() && *place == value};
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
                     [](const CItemRow& left, const CItemRow& right)
                     { return CompareCaseless(left.m_strTitle, right.m_strTitle) < 0; });
    const int row = SortedPlace(
        m_groups, name, [](const auto& group) -> const QString& { return group->m_strName; });
    auto group = std::make_unique<CGroupRow>();
    CGroupRow& added = *group;
    added.m_strName = name;
    added.m_items = std::move(items);
    if (!IsFiltered())
    {
        beginInsertRows({}, row, row);
        m_groups.insert(m_groups.begin() + row, std::move(group));
        Renumber(row);
        endInsertRows();
        return index(row, 0);
    }
    // Unseen until the filter has looked at it, then shown if it matches.
    FilterGroup(added, false);
    m_groups.insert(m_groups.begin() + row, std::move(group));
    Renumber(row);
    ShowOrHideGroup(added);
    return GroupIndex(added);
}

bool CGroupTreeModel::AddItem(const QString& group, const CItemRow& item)
{
    CGroupRow* groupRow = FindGroupRow(group);
    if (!groupRow)
        return false;
    const int row =
        SortedPlace(groupRow->m_items, item.m_strTitle,
                    [](const CItemRow& sibling) -> const QString& { return sibling.m_strTitle; });
    InsertItemRow(*groupRow, row, item);
    return true;
}

void CGroupTreeModel::InsertItemRow(CGroupRow& group, int item, const CItemRow& row)
{
    if (!IsFiltered())
    {
        beginInsertRows(GroupIndex(group), item, item);
        group.m_items.insert(item, row);
        endInsertRows();
        return;
    }
    CItemRow added = row;
    const bool show = Matches(group, added);
    const auto [shownRow, found] = FindSorted(group.m_shownItems, item);
    const bool seen = show && GroupShown(group);
    if (seen)
        beginInsertRows(GroupIndex(group), shownRow, shownRow);
    group.m_items.insert(item, std::move(added));
    for (qsizetype later = shownRow; later < group.m_shownItems.size(); ++later)
        ++group.m_shownItems[later];
    if (show)
        group.m_shownItems.insert(shownRow, item);
    if (seen)
        endInsertRows();
    ShowOrHideGroup(group);
}

bool CGroupTreeModel::RemoveGroup(const QString& group)
{
    CGroupRow* groupRow = FindGroupRow(group);
    if (!groupRow)
        return false;
    const QModelIndex shown = GroupIndex(*groupRow);
    if (shown.isValid())
        beginRemoveRows({}, shown.row(), shown.row());
    if (IsFiltered() && shown.isValid())
        m_shownGroups.erase(m_shownGroups.begin() + shown.row());
    const int row = groupRow->m_nRow;
    m_groups.erase(m_groups.begin() + row);
    Renumber(row);
    if (shown.isValid())
        endRemoveRows();
    return true;
}

bool CGroupTreeModel::RemoveItem(const QString& group, quint32 key)
{
    const CRowRef ref = FindItemRow(group, key);
    if (!ref.m_pGroup)
        return false;
    CGroupRow& groupRow = *ref.m_pGroup;
    const int shownRow = ShownItemRow(groupRow, ref.m_nItem);
    if (shownRow >= 0)
        beginRemoveRows(GroupIndex(groupRow), shownRow, shownRow);
    groupRow.m_items.removeAt(ref.m_nItem);
    if (IsFiltered())
    {
        const int firstLater = FindSorted(groupRow.m_shownItems, ref.m_nItem).first;
        if (shownRow >= 0)
            groupRow.m_shownItems.removeAt(shownRow);
        for (qsizetype later = firstLater; later < groupRow.m_shownItems.size(); ++later)
            --groupRow.m_shownItems[later];
    }
    if (shownRow >= 0)
        endRemoveRows();
    ShowOrHideGroup(groupRow);
    return true;
}

bool CGroupTreeModel::RemoveItems(const QString& group)
{
    CGroupRow* groupRow = FindGroupRow(group);
    if (!groupRow)
        return false;
    const int shownCount = ShownItemCount(*groupRow);
    if (shownCount > 0)
        beginRemoveRows(GroupIndex(*groupRow), 0, shownCount - 1);
    groupRow->m_items.clear();
    groupRow->m_shownItems.clear();
    if (shownCount > 0)
        endRemoveRows();
    ShowOrHideGroup(*groupRow);
    return true;
}

bool CGroupTreeModel::SetTitle(const QString& group, quint32 key, const QString& title)
{
    const CRowRef ref = FindItemRow(group, key);
    if (ref.m_pGroup)
        SetLabel(IndexOf(ref), ref, title);
    return ref.m_pGroup != nullptr;
}

bool CGroupTreeModel::SetMessage(const QString& group, quint32 key, const QString& message)
{
    const CRowRef ref = FindItemRow(group, key);
    if (!ref.m_pGroup)
        return false;
    CItemRow& item = ref.m_pGroup->m_items[ref.m_nItem];
    item.m_strMessage = message;
    item.m_strFolded.clear();
    ItemChanged(ref, {});
    return true;
}

bool CGroupTreeModel::SetCompleted(const QString& group, quint32 key, bool completed)
{
    const CRowRef ref = FindItemRow(group, key);
    if (ref.m_pGroup)
        SetCompleted(ref, completed);
    return ref.m_pGroup != nullptr;
}

bool CGroupTreeModel::SetImage(const QString& group, quint32 key, Image image)
{
    const CRowRef ref = FindItemRow(group, key);
    if (ref.m_pGroup)
        SetImage(ref, image);
    return ref.m_pGroup != nullptr;
}

void CGroupTreeModel::SetImages(const QString& group,
                                const std::function<Image(quint32 key)>& imageOf)
{
    CGroupRow* groupRow = FindGroupRow(group);
    if (!groupRow)
        return;
    for (int item = 0; item < groupRow->m_items.size(); ++item)
        SetImage({groupRow, item}, imageOf(groupRow->m_items[item].m_dwKey));
}

void CGroupTreeModel::SetImage(const CRowRef& ref, Image image)
{
    CItemRow& item = ref.m_pGroup->m_items[ref.m_nItem];
    if (item.m_image == image)
        return;
    item.m_image = image;
    const QModelIndex shown = IndexOf(ref);
    if (shown.isValid())
        Changed(shown, {Qt::DecorationRole});
}

void CGroupTreeModel::Clear()
{
    beginResetModel();
    m_groups.clear();
    m_shownGroups.clear();
    endResetModel();
}

void CGroupTreeModel::SetFilter(const QString& text, bool hideCompleted)
{
    const QString folded = FoldForSearch(text);
    if (folded == m_strFilter && hideCompleted == m_bHideCompleted)
        return;
    // A longer text, or completed items newly left out, can only keep rows shown now.
    const bool narrowing =
        IsFiltered() && (hideCompleted || !m_bHideCompleted) && folded.contains(m_strFilter);
    Refilter(folded, hideCompleted, narrowing);
}

// The view's indexes follow their rows; those of rows now hidden become invalid.
void CGroupTreeModel::Refilter(const QString& folded, bool hideCompleted, bool narrowing)
{
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QList<CRowRef> refs;
    refs.reserve(before.size());
    for (const QModelIndex& index : before)
        refs.append(RefOf(index));
    m_strFilter = folded;
    m_bHideCompleted = hideCompleted;
    for (const auto& group : m_groups)
    {
        if (IsFiltered())
            FilterGroup(*group, narrowing);
        else
            group->m_shownItems.clear();
    }
    m_shownGroups.clear();
    for (const auto& group : m_groups)
    {
        if (IsFiltered() && GroupShown(*group))
            m_shownGroups.push_back(group.get());
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (const CRowRef& ref : refs)
        after.append(IndexOf(ref));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void CGroupTreeModel::FilterGroup(CGroupRow& group, bool narrowing)
{
    group.m_bNameMatches =
        !m_strFilter.isEmpty() && FoldForSearch(group.m_strName).contains(m_strFilter);
    QList<int> shown;
    const auto keepMatching = [&](int item)
    {
        if (Matches(group, group.m_items[item]))
            shown.append(item);
    };
    if (narrowing)
    {
        for (int item : std::as_const(group.m_shownItems))
            keepMatching(item);
    }
    else
    {
        for (int item = 0; item < group.m_items.size(); ++item)
            keepMatching(item);
    }
    group.m_shownItems = std::move(shown);
}

// Each title and message is folded once, when a filter first looks at it, so typing costs a
// plain search per item.
bool CGroupTreeModel::Matches(const CGroupRow& group, CItemRow& item) const
{
    if (m_bHideCompleted && item.m_bCompleted)
        return false;
    if (m_strFilter.isEmpty() || group.m_bNameMatches)
        return true;
    if (item.m_strFolded.isEmpty())
        item.m_strFolded =
            FoldForSearch(item.m_strTitle) + u'\n' + FoldForSearch(item.m_strMessage);
    return item.m_strFolded.contains(m_strFilter);
}

bool CGroupTreeModel::GroupShown(const CGroupRow& group) const
{
    return m_strFilter.isEmpty() || group.m_bNameMatches || !group.m_shownItems.isEmpty();
}

void CGroupTreeModel::ShowOrHideGroup(CGroupRow& group)
{
    if (!IsFiltered())
        return;
    const bool show = GroupShown(group);
    const auto place = ShownGroupPlace(group);
    const int row = int(place - m_shownGroups.begin());
    if (show == (place != m_shownGroups.end() && *place == &group))
        return;
    if (show)
    {
        beginInsertRows({}, row, row);
        m_shownGroups.insert(place, &group);
        endInsertRows();
    }
    else
    {
        beginRemoveRows({}, row, row);
        m_shownGroups.erase(place);
        endRemoveRows();
    }
}

void CGroupTreeModel::ItemChanged(const CRowRef& ref, const QList<int>& roles)
{
    const QModelIndex shown = IndexOf(ref);
    if (shown.isValid() && !roles.isEmpty())
        Changed(shown, roles);
    if (!IsFiltered())
        return;
    CGroupRow& group = *ref.m_pGroup;
    const bool show = Matches(group, group.m_items[ref.m_nItem]);
    const auto [shownRow, found] = FindSorted(group.m_shownItems, ref.m_nItem);
    if (show == found)
        return;
    const bool seen = GroupShown(group);
    if (show && seen)
        beginInsertRows(GroupIndex(group), shownRow, shownRow);
    else if (seen)
        beginRemoveRows(GroupIndex(group), shownRow, shownRow);
    if (show)
        group.m_shownItems.insert(shownRow, ref.m_nItem);
    else
        group.m_shownItems.removeAt(shownRow);
    if (show && seen)
        endInsertRows();
    else if (seen)
        endRemoveRows();
    ShowOrHideGroup(group);
}

QModelIndex CGroupTreeModel::FindGroup(const QString& name) const
{
    const CGroupRow* group = FindGroupRow(name);
    return group ? GroupIndex(*group) : QModelIndex();
}

QModelIndex CGroupTreeModel::FindItem(const QString& group, quint32 key) const
{
    return IndexOf(FindItemRow(group, key));
}

CGroupTreeModel::CGroupRow* CGroupTreeModel::FindGroupRow(const QString& name) const
{
    for (const auto& group : m_groups)
    {
        if (SameGroupName(group->m_strName, name))
            return group.get();
    }
    return nullptr;
}

CGroupTreeModel::CRowRef CGroupTreeModel::FindItemRow(const QString& group, quint32 key) const
{
    CGroupRow* groupRow = FindGroupRow(group);
    if (!groupRow)
        return {};
    const QList<CItemRow>& items = groupRow->m_items;
    for (qsizetype row = 0; row < items.size(); ++row)
    {
        if (items[row].m_dwKey == key)
            return {groupRow, int(row)};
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
    const CRowRef ref = RefOf(index);
    if (ref.m_pGroup)
        SetLabel(index, ref, label);
}

// A renamed group may come to match the filter by its name, or stop matching.
void CGroupTreeModel::SetLabel(const QModelIndex& index, const CRowRef& ref, const QString& label)
{
    if (ref.m_nItem < 0)
    {
        ref.m_pGroup->m_strName = label;
        if (index.isValid())
            Changed(index, {Qt::DisplayRole, Qt::EditRole});
        if (!m_strFilter.isEmpty())
            Refilter(m_strFilter, m_bHideCompleted, false);
        return;
    }
    CItemRow& item = ref.m_pGroup->m_items[ref.m_nItem];
    item.m_strTitle = label;
    item.m_strFolded.clear();
    ItemChanged(ref, {Qt::DisplayRole, Qt::EditRole});
}

void CGroupTreeModel::SetCompleted(const QModelIndex& index, bool completed)
{
    const CRowRef ref = RefOf(index);
    if (ref.m_nItem >= 0)
        SetCompleted(ref, completed);
}

void CGroupTreeModel::SetCompleted(const CRowRef& ref, bool completed)
{
    ref.m_pGroup->m_items[ref.m_nItem].m_bCompleted = completed;
    ItemChanged(ref, {Qt::CheckStateRole});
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
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < ShownGroupCount() ? createIndex(row, 0) : QModelIndex();
    CGroupRow* group = GroupAt(parent);
    if (!group || row >= ShownItemCount(*group))
        return {};
    return createIndex(row, 0, group);
}

QModelIndex CGroupTreeModel::parent(const QModelIndex& index) const
{
    const CGroupRow* group = GroupOf(index);
    return group ? GroupIndex(*group) : QModelIndex();
}

int CGroupTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return ShownGroupCount();
    const CGroupRow* group = GroupAt(parent);
    return group ? ShownItemCount(*group) : 0;
}

int CGroupTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CGroupTreeModel::data(const QModelIndex& index, int role) const
{
    const CItemRow* item = ItemAt(index);
    const CGroupRow* group = item ? nullptr : GroupAt(index);
    if (!item && !group)
        return {};
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && index == m_dropHighlight)
        return role == Qt::BackgroundRole ? m_dropBack : m_dropText;
    switch (role)
    {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item ? item->m_strTitle : group->m_strName;
    case KeyRole:
        return item ? item->m_dwKey : 0u;
    case Qt::DecorationRole:
        return m_images[item ? item->m_image : GroupImage];
    case Qt::CheckStateRole:
        return item ? QVariant(int(item->m_bCompleted ? Qt::Checked : Qt::Unchecked)) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags CGroupTreeModel::flags(const QModelIndex& index) const
{
    if (ItemAt(index))
        return ItemFlags;
    return GroupAt(index) ? GroupFlags : Qt::NoItemFlags;
}

CGroupTreeModel::CGroupRow* CGroupTreeModel::GroupOf(const QModelIndex& index)
{
    return static_cast<CGroupRow*>(index.internalPointer());
}

CGroupTreeModel::CItemRow* CGroupTreeModel::ItemAt(const QModelIndex& index) const
{
    const CRowRef ref = RefOf(index);
    return ref.m_nItem >= 0 ? &ref.m_pGroup->m_items[ref.m_nItem] : nullptr;
}

CGroupTreeModel::CGroupRow* CGroupTreeModel::GroupAt(const QModelIndex& index) const
{
    const CRowRef ref = RefOf(index);
    return ref.m_nItem < 0 ? ref.m_pGroup : nullptr;
}

CGroupTreeModel::CRowRef CGroupTreeModel::RefOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    if (CGroupRow* group = GroupOf(index))
    {
        if (index.row() >= ShownItemCount(*group))
            return {};
        return {group, IsFiltered() ? group->m_shownItems[index.row()] : index.row()};
    }
    if (index.row() >= ShownGroupCount())
        return {};
    return {IsFiltered() ? m_shownGroups[index.row()] : m_groups[index.row()].get(), -1};
}

// The shown groups keep the order of all groups, so a group's place among them is found by halving.
std::vector<CGroupTreeModel::CGroupRow*>::const_iterator
CGroupTreeModel::ShownGroupPlace(const CGroupRow& group) const
{
    return std::lower_bound(m_shownGroups.begin(), m_shownGroups.end(), group.m_nRow,
                            [](const CGroupRow* shown, int row) { return shown->m_nRow < row; });
}

QModelIndex CGroupTreeModel::GroupIndex(const CGroupRow& group) const
{
    if (!IsFiltered())
        return createIndex(group.m_nRow, 0);
    const auto place = ShownGroupPlace(group);
    return place != m_shownGroups.end() && *place == &group
               ? createIndex(int(place - m_shownGroups.begin()), 0)
               : QModelIndex();
}

QModelIndex CGroupTreeModel::IndexOf(const CRowRef& ref) const
{
    if (!ref.m_pGroup || ref.m_nItem < 0)
        return ref.m_pGroup ? GroupIndex(*ref.m_pGroup) : QModelIndex();
    const int row = ShownItemRow(*ref.m_pGroup, ref.m_nItem);
    return row >= 0 && GroupIndex(*ref.m_pGroup).isValid() ? createIndex(row, 0, ref.m_pGroup)
                                                           : QModelIndex();
}

int CGroupTreeModel::ShownGroupCount() const
{
    return int(IsFiltered() ? m_shownGroups.size() : m_groups.size());
}

int CGroupTreeModel::ShownItemCount(const CGroupRow& group) const
{
    return int(IsFiltered() ? group.m_shownItems.size() : group.m_items.size());
}

// The row an item shows at, or -1 while the filter hides it.
int CGroupTreeModel::ShownItemRow(const CGroupRow& group, int item) const
{
    if (!IsFiltered())
        return item;
    const auto [row, found] = FindSorted(group.m_shownItems, item);
    return found ? row : -1;
}

void CGroupTreeModel::Renumber(int fromRow)
{
    for (int row = fromRow; row < int(m_groups.size()); ++row)
        m_groups[row]->m_nRow = row;
}

void CGroupTreeModel::Changed(const QModelIndex& index, const QList<int>& roles)
{
    emit dataChanged(index, index, roles);
}
