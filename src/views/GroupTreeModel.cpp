/*
 * Holds groups as top rows and their items as child rows for a tree view, with the groups in name
 * order and each group's items in the current sort order. A group row's index carries no pointer
 * and an item row's carries its group, and every lookup goes through RefOf, which turns a shown
 * row into a group and an item's place in m_items. While filtered, m_shownGroups lists the
 * matching groups in m_groups order and each group's m_shownItems lists the ascending places of
 * its matching items. Every change updates these lists between the begin and end calls the view is
 * given. Setters find a row by group name and key, change it, then re-check the filter, the open
 * count and the sort place as the change requires.
 */
#include "GroupTreeModel.h"

#include "base/Clock.h"
#include "base/CompareCaseless.h"
#include "base/LocalTime.h"
#include "base/SearchFold.h"
#include "model/GroupName.h"
#include "model/VemoItem.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace
{
// Group rows take drops, item rows are dragged; neither may be checked by the control itself.
// The tree lays out every row after each change; told that an item row never has rows below it,
// it asks nothing more of that row.
constexpr Qt::ItemFlags GroupFlags =
    Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
constexpr Qt::ItemFlags ItemFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
                                    Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
// Only the label is renamed in place; the other columns of a row only select and drag it.
constexpr Qt::ItemFlags ColumnFlags = ~Qt::ItemFlags(Qt::ItemIsEditable);

// Only marked for translation here; ItemDescription translates it each time it builds a
// description.
const char* const OverdueText = QT_TRANSLATE_NOOP("CGroupTreeModel", "Overdue");
const QColor OverdueColor(0xC0, 0x1C, 0x1C);

// Gives -1, 0 or 1 without subtracting, so no difference can overflow: for 3 and 5 it is 0 - 1 =
// -1.
template <typename Number>
int CompareNumbers(Number left, Number right)
{
    return (left > right) - (left < right);
}

const QString DescriptionSeparator = QStringLiteral(", ");

// Any value outside the three levels gives an empty text, which ItemDescription leaves out.
QString PriorityDescription(qint32 priority)
{
    switch (priority)
    {
    case CVemoItem::PriorityLow:
        return CGroupTreeModel::tr("Low priority");
    case CVemoItem::PriorityNormal:
        return CGroupTreeModel::tr("Normal priority");
    case CVemoItem::PriorityHigh:
        return CGroupTreeModel::tr("High priority");
    default:
        return QString();
    }
}

// Only values above PriorityNone and up to PriorityHigh show in the column; any other value leaves
// the cell empty.
QString PriorityColumnText(qint32 priority)
{
    if (priority <= CVemoItem::PriorityNone || priority > CVemoItem::PriorityHigh)
        return QString();
    return CVemoItem::PriorityText(priority);
}

// The place of the value in the ascending list, and whether it is there.
std::pair<int, bool> FindSorted(const QList<int>& rows, int value)
{
    // For rows {1, 4, 7}, the value 4 gives {1, true} and 5 gives {2, false}, the place where 5
    // would be inserted.
    const auto place = std::lower_bound(rows.begin(), rows.end(), value);
    return {int(place - rows.begin()), place != rows.end() && *place == value};
}
} // namespace

CGroupTreeModel::CGroupTreeModel(const std::array<QIcon, ImageCount>& images, QObject* parent)
    : QAbstractItemModel(parent)
    , m_images(images)
{
}

// The items are sorted before the group takes them, because every later insert and move assumes a
// group's items are already in order.
QModelIndex CGroupTreeModel::AddGroup(const QString& name, QList<CItemRow> items)
{
    SortItems(items);
    auto group = std::make_unique<CGroupRow>();
    CGroupRow& added = *group;
    added.m_strName = name;
    added.m_items = std::move(items);
    // After the groups whose names sort before or equal to the new one, found by halving.
    const auto place = std::upper_bound(m_groups.begin(), m_groups.end(), added,
                                        [this](const CGroupRow& wanted, const auto& other)
                                        { return NameBefore(wanted, *other); });
    const int row = int(place - m_groups.begin());
    if (!IsFiltered())
    {
        beginInsertRows({}, row, row);
        m_groups.insert(m_groups.begin() + row, std::move(group));
        // Renumbered before the view is told, because parent() finds an item's group row through
        // the group's m_nRow.
        Renumber(row);
        endInsertRows();
        return index(row, 0);
    }
    // Unseen until the filter has looked at it, then shown if it matches.
    FilterGroup(added, false);
    // No rows are announced here: the group is not yet in m_shownGroups, so the view cannot see
    // it. ShowOrHideGroup then adds it, finding its place by halving on the renumbered m_nRow.
    m_groups.insert(m_groups.begin() + row, std::move(group));
    Renumber(row);
    ShowOrHideGroup(added);
    // An invalid index when the filter hides the new group.
    return GroupIndex(added);
}

bool CGroupTreeModel::AddItem(const QString& group, const CItemRow& item)
{
    // When no group has that name, nothing is added and the result is false.
    CGroupRow* groupRow = FindGroupRow(group);
    if (!groupRow)
        return false;
    // The item goes after the rows that sort before or equal to it, and then the group's Open cell
    // is refreshed.
    InsertItemRow(*groupRow, SortedItemPlace(*groupRow, item), item);
    OpenCountChanged(*groupRow);
    return true;
}

// While filtered, the new item's row in the view is its place among the shown items, which
// FindSorted gives, and every shown place at or after the inserted one moves up by one. For shown
// places {0, 2, 5} and an insert at 2, shownRow is 1 and the list becomes {0, 3, 6}, then {0, 2,
// 3, 6} if the item matches.
void CGroupTreeModel::InsertItemRow(CGroupRow& group, int item, const CItemRow& row)
{
    if (!IsFiltered())
    {
        beginInsertRows(GroupIndex(group), item, item);
        group.m_items.insert(item, row);
        endInsertRows();
        return;
    }
    // A copy, because Matches may store the folded text in the row it checks, and the row it was
    // given is const.
    CItemRow added = row;
    const bool show = Matches(group, added);
    const auto [shownRow, found] = FindSorted(group.m_shownItems, item);
    // Rows are announced only inside a shown group; a hidden group takes the row silently and may
    // then be shown whole by ShowOrHideGroup.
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
    // Taken before the erase, while the group can still be found among the shown groups; when the
    // filter hides the group, it is invalid and the view is told nothing.
    const QModelIndex shown = GroupIndex(*groupRow);
    if (shown.isValid())
        beginRemoveRows({}, shown.row(), shown.row());
    // While filtered, the shown row is the group's place in m_shownGroups; unfiltered, it equals
    // m_nRow and there is no shown list to change.
    if (IsFiltered() && shown.isValid())
        m_shownGroups.erase(m_shownGroups.begin() + shown.row());
    const int row = groupRow->m_nRow;
    m_groups.erase(m_groups.begin() + row);
    // The groups after the erased one each move up one place, so their m_nRow values are set
    // again.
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
    // Read before the removal, because the shown row is found through the item's old place.
    const int shownRow = ShownItemRow(groupRow, ref.m_nItem);
    if (shownRow >= 0)
        beginRemoveRows(GroupIndex(groupRow), shownRow, shownRow);
    groupRow.m_items.removeAt(ref.m_nItem);
    if (IsFiltered())
    {
        // Taken before the shown entry goes. If the item was shown, this is its own shown row,
        // where the later entries slide to; otherwise it is the first shown place above the item.
        // Each entry from there on names an item that has just moved down one place, so {1, 4, 7}
        // less item 4 becomes {1, 6}.
        const int firstLater = FindSorted(groupRow.m_shownItems, ref.m_nItem).first;
        if (shownRow >= 0)
            groupRow.m_shownItems.removeAt(shownRow);
        for (qsizetype later = firstLater; later < groupRow.m_shownItems.size(); ++later)
            --groupRow.m_shownItems[later];
    }
    if (shownRow >= 0)
        endRemoveRows();
    // The group may have lost its last matching item and be hidden now; its open count may also
    // have changed.
    ShowOrHideGroup(groupRow);
    OpenCountChanged(groupRow);
    return true;
}

bool CGroupTreeModel::RemoveItems(const QString& group)
{
    CGroupRow* groupRow = FindGroupRow(group);
    if (!groupRow)
        return false;
    // Counted before clearing, so the removal covers exactly the rows the view holds.
    const int shownCount = ShownItemCount(*groupRow);
    if (shownCount > 0)
        beginRemoveRows(GroupIndex(*groupRow), 0, shownCount - 1);
    groupRow->m_items.clear();
    groupRow->m_shownItems.clear();
    if (shownCount > 0)
        endRemoveRows();
    // Afterwards the group stays shown only by its name, or when the filter has no text.
    ShowOrHideGroup(*groupRow);
    OpenCountChanged(*groupRow);
    return true;
}

// Goes through SetLabel, so a rename by key and a rename in place take the same path.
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
    // The folded copy holds the old message; clearing it makes Matches fold the new one.
    item.m_folded.clear();
    // No column shows the message, so no roles are sent; the item may still start or stop matching
    // the filter.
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

// imageOf is called once for each item of the group, whether shown or not; an item whose image is
// unchanged sends nothing.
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
    // The description names the sticky note's image, so it changes along with the image.
    if (shown.isValid())
        Changed(shown, {Qt::DecorationRole, Qt::AccessibleDescriptionRole});
}

void CGroupTreeModel::Clear()
{
    // A reset drops every index the view holds, so no rows need to be named. Both lists are
    // emptied together, so no shown pointer outlives its group.
    beginResetModel();
    m_groups.clear();
    m_shownGroups.clear();
    endResetModel();
}

void CGroupTreeModel::SetFilter(const QString& text, bool hideCompleted)
{
    const QString folded = FoldForSearch(text);
    // Both texts are compared after folding, so a text that folds the same changes nothing.
    if (folded == m_strFilter && hideCompleted == m_bHideCompleted)
        return;
    // A longer text, or completed items newly left out, can only keep rows shown now.
    const bool narrowing =
        IsFiltered() && (hideCompleted || !m_bHideCompleted) && folded.contains(m_strFilter);
    // IsFiltered here still tells the old state. A narrowing refilter walks only each group's
    // shown items: going from "ab" to "abc" with the same choice, only items shown under "ab" can
    // match, because any text that holds "abc" also holds "ab". Turning the choice off, or typing
    // a text that does not contain the old one, makes every item be looked at again.
    Refilter(folded, hideCompleted, narrowing);
}

// The view's indexes follow their rows; those of rows now hidden become invalid.
void CGroupTreeModel::Refilter(const QString& folded, bool hideCompleted, bool narrowing)
{
    // Each persistent index is turned into a group and item place before the filter changes,
    // because RefOf reads the shown lists that are about to be rebuilt. Afterwards each place is
    // turned back into the row it now shows at, or into an invalid index.
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QList<CRowRef> refs;
    refs.reserve(before.size());
    for (const QModelIndex& index : before)
        refs.append(RefOf(index));
    m_strFilter = folded;
    m_filterBytes = folded.toUtf8();
    m_bHideCompleted = hideCompleted;
    // When the new state is unfiltered, each group's shown items are cleared, so no stale list is
    // left behind.
    for (const auto& group : m_groups)
    {
        if (IsFiltered())
            FilterGroup(*group, narrowing);
        else
            group->m_shownItems.clear();
    }
    // Rebuilt in m_groups order, which ShownGroupPlace relies on when it halves the list.
    m_shownGroups.clear();
    for (const auto& group : m_groups)
    {
        if (IsFiltered() && GroupShown(*group))
            m_shownGroups.push_back(group.get());
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(IndexOf(refs[i], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void CGroupTreeModel::FilterGroup(CGroupRow& group, bool narrowing)
{
    // A group whose name holds the text shows all of its items, except completed ones when those
    // are left out.
    group.m_bNameMatches =
        !m_strFilter.isEmpty() && FoldForSearch(group.m_strName).contains(m_strFilter);
    QList<int> shown;
    const auto keepMatching = [&](int item)
    {
        if (Matches(group, group.m_items[item]))
            shown.append(item);
    };
    // Narrowing looks only at the items shown now. The list is replaced whole, so it stays
    // ascending either way.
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
// plain byte search per item. UTF-8 keeps the folded copies small, and a match of one UTF-8 text
// in another always starts and ends on whole characters.
bool CGroupTreeModel::Matches(const CGroupRow& group, CItemRow& item) const
{
    if (m_bHideCompleted && item.m_bCompleted)
        return false;
    if (m_strFilter.isEmpty() || group.m_bNameMatches)
        return true;
    // The folded copy is cleared wherever the title or message changes, so it is rebuilt here on
    // the next look. The line feed between the two parts keeps a filter without one from matching
    // across the end of the title into the message.
    if (item.m_folded.isEmpty())
        item.m_folded =
            (FoldForSearch(item.m_strTitle) + u'\n' + FoldForSearch(item.m_strMessage)).toUtf8();
    // A raw byte search is enough here, because both sides were folded the same way.
    return memmem(item.m_folded.constData(), size_t(item.m_folded.size()),
                  m_filterBytes.constData(), size_t(m_filterBytes.size())) != nullptr;
}

bool CGroupTreeModel::GroupShown(const CGroupRow& group) const
{
    // With no filter text every group shows, even an empty one, since only completed items can be
    // hidden then; a group matched by its name shows even when all its items are hidden.
    return m_strFilter.isEmpty() || group.m_bNameMatches || !group.m_shownItems.isEmpty();
}

// Compares whether the group should show with whether it is in m_shownGroups, and inserts or
// removes only that one row. Unfiltered, every group shows and there is no list to keep.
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

// Sends the given roles for the row if it is shown. Then, while filtered, checks whether the item
// still matches; only a change between matching and not matching moves a row, added at or removed
// from its sorted place in m_shownItems. After that, the group itself may show or hide.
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
    // Read before the shown list changes, so an item that stops matching is removed from the group
    // as the view sees it now, even when the group is about to be hidden.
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

// A scan with SameGroupName, so the cost grows with the number of groups; the first match is
// returned.
CGroupTreeModel::CGroupRow* CGroupTreeModel::FindGroupRow(const QString& name) const
{
    for (const auto& group : m_groups)
    {
        if (SameGroupName(group->m_strName, name))
            return group.get();
    }
    return nullptr;
}

// Gives an empty CRowRef, with no group, when either the group or the key is not found.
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
    // Group rows are the only valid indexes without a group pointer.
    return index.isValid() && !GroupOf(index);
}

quint32 CGroupTreeModel::Key(const QModelIndex& index)
{
    // Zero for a group row, as data gives for KeyRole.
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

// Does nothing for an invalid index or one from another model, because RefOf gives no group for
// them.
void CGroupTreeModel::SetLabel(const QModelIndex& index, const QString& label)
{
    const CRowRef ref = RefOf(index);
    if (ref.m_pGroup)
        SetLabel(index, ref, label);
}

// A renamed group may come to match the filter by its name, or stop matching.
void CGroupTreeModel::SetLabel(const QModelIndex& index, const CRowRef& ref, const QString& label)
{
    // A negative m_nItem marks a group row.
    if (ref.m_nItem < 0)
    {
        ref.m_pGroup->m_strName = label;
        // The name's sort key is cleared together with the name it belongs to.
        ref.m_pGroup->m_nameKey = {};
        if (index.isValid())
            Changed(index, {Qt::DisplayRole, Qt::EditRole});
        // A new name can start or stop matching the text, which decides whether the group and all
        // its items show, so the whole filter runs again. Without text, names do not count.
        if (!m_strFilter.isEmpty())
            Refilter(m_strFilter, m_bHideCompleted, false);
        return;
    }
    CItemRow& item = ref.m_pGroup->m_items[ref.m_nItem];
    item.m_strTitle = label;
    // The title's sort key and folded copy belong to the old title, so both are cleared before
    // ItemChanged re-checks the filter.
    item.m_titleKey = {};
    item.m_folded.clear();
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
    CItemRow& item = ref.m_pGroup->m_items[ref.m_nItem];
    // An unchanged state sends nothing and leaves the row where it is.
    if (item.m_bCompleted == completed)
        return;
    item.m_bCompleted = completed;
    // The order matters: ItemChanged brings m_shownItems up to date for the new state before
    // MoveToSortedPlace carries the row with it. The open count changes every time, but the sort
    // place changes only when completed items go last.
    ItemChanged(ref, {Qt::CheckStateRole, Qt::ForegroundRole, Qt::AccessibleDescriptionRole});
    OpenCountChanged(*ref.m_pGroup);
    if (m_sortOrder.m_bCompletedLast)
        MoveToSortedPlace(ref);
}

bool CGroupTreeModel::SetDoByAndPriority(const QString& group, quint32 key, qint32 doBy,
                                         qint32 priority)
{
    const CRowRef ref = FindItemRow(group, key);
    if (ref.m_pGroup)
        SetDoByAndPriority(ref, doBy, priority);
    return ref.m_pGroup != nullptr;
}

void CGroupTreeModel::SetDoByAndPriority(const QModelIndex& index, qint32 doBy, qint32 priority)
{
    const CRowRef ref = RefOf(index);
    if (ref.m_nItem >= 0)
        SetDoByAndPriority(ref, doBy, priority);
}

void CGroupTreeModel::SetDoByAndPriority(const CRowRef& ref, qint32 doBy, qint32 priority)
{
    CItemRow& item = ref.m_pGroup->m_items[ref.m_nItem];
    if (item.m_timeDoBy == doBy && item.m_nPriority == priority)
        return;
    // Decided before the values change. Only a change in the value the sort column reads can move
    // the row, because ties fall to the title and key, which stay the same. No filter check is
    // made, since the filter reads neither value.
    const bool moves = (m_sortOrder.m_column == DoByColumn && item.m_timeDoBy != doBy) ||
                       (m_sortOrder.m_column == PriorityColumn && item.m_nPriority != priority);
    item.m_timeDoBy = doBy;
    item.m_nPriority = priority;
    const QModelIndex shown = IndexOf(ref);
    if (shown.isValid())
        Changed(shown, {Qt::DisplayRole, Qt::ForegroundRole, Qt::AccessibleDescriptionRole});
    if (moves)
        MoveToSortedPlace(ref);
}

bool CGroupTreeModel::SetReminder(const QString& group, quint32 key, bool reminder)
{
    const CRowRef ref = FindItemRow(group, key);
    if (!ref.m_pGroup)
        return false;
    CItemRow& item = ref.m_pGroup->m_items[ref.m_nItem];
    if (item.m_bReminder != reminder)
    {
        item.m_bReminder = reminder;
        ItemChanged(ref, {Qt::AccessibleDescriptionRole});
    }
    return true;
}

void CGroupTreeModel::SetOverdueMarked(bool marked)
{
    if (marked == m_bOverdueMarked)
        return;
    m_bOverdueMarked = marked;
    OverdueMayHaveChanged();
}

// Nothing here knows which items have passed their do-by time, so every shown item row of every
// shown group is refreshed for colour and description. Hidden groups and groups with no shown
// items are skipped.
void CGroupTreeModel::OverdueMayHaveChanged()
{
    for (const auto& group : m_groups)
    {
        const QModelIndex groupIndex = GroupIndex(*group);
        const int last = ShownItemCount(*group) - 1;
        if (groupIndex.isValid() && last >= 0)
            emit dataChanged(index(0, TitleColumn, groupIndex),
                             index(last, ColumnCount - 1, groupIndex),
                             {Qt::ForegroundRole, Qt::AccessibleDescriptionRole});
    }
}

// The filter's rows are carried to the places their items sorted to.
void CGroupTreeModel::SetSortOrder(const CSortOrder& order)
{
    if (order == m_sortOrder)
        return;
    // Stored first, because SortItems reads it. Groups keep their order, so the view is told that
    // rows move only within their parents.
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<CRowRef> refs;
    refs.reserve(before.size());
    for (const QModelIndex& old : before)
        refs.append(RefOf(old));
    // Where each item row went, by group and old row, to carry the view's indexes along.
    std::vector<std::vector<int>> newRows(m_groups.size());
    for (size_t groupRow = 0; groupRow < m_groups.size(); ++groupRow)
    {
        CGroupRow& group = *m_groups[groupRow];
        // SortItems gives, for each new place, the old row, and newRows inverts it. For example,
        // items A, B, C sorting to C, A, B give sortedRows {2, 0, 1} and newRows {1, 2, 0}, so
        // shown items {0, 2} become {1, 0}.
        const std::vector<int> sortedRows = SortItems(group.m_items);
        newRows[groupRow].resize(sortedRows.size());
        for (size_t place = 0; place < sortedRows.size(); ++place)
            newRows[groupRow][size_t(sortedRows[place])] = int(place);
        for (int& shown : group.m_shownItems)
            shown = newRows[groupRow][size_t(shown)];
        // Sorted again, because FindSorted needs m_shownItems ascending: {1, 0} becomes {0, 1}.
        std::sort(group.m_shownItems.begin(), group.m_shownItems.end());
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
    {
        CRowRef ref = refs[i];
        // Group rows keep their place; only item places are mapped.
        if (ref.m_nItem >= 0)
            ref.m_nItem = newRows[size_t(ref.m_pGroup->m_nRow)][size_t(ref.m_nItem)];
        after.append(IndexOf(ref, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The sort moves only the rows' numbers, then each row once to its place. Rows that come in order,
// as items added in their order do, cost a comparison each.
std::vector<int> CGroupTreeModel::SortItems(QList<CItemRow>& items) const
{
    // The comparator reads the rows through this const view, while items is the list that gets
    // rebuilt.
    const QList<CItemRow>& rows = items;
    std::vector<int> sortedRows(size_t(rows.size()));
    std::iota(sortedRows.begin(), sortedRows.end(), 0);
    const auto before = [&](int left, int right)
    {
        return ItemBefore(rows[left], rows[right]);
    };
    // A list already in order costs one pass and leaves the items untouched; the unchanged list of
    // row numbers tells the caller nothing moved.
    if (std::is_sorted(sortedRows.begin(), sortedRows.end(), before))
        return sortedRows;
    // Only the numbers are sorted, so each comparison reads rows in place, and each row is then
    // moved once into the rebuilt list.
    std::stable_sort(sortedRows.begin(), sortedRows.end(), before);
    QList<CItemRow> sorted;
    sorted.reserve(rows.size());
    for (int row : sortedRows)
        sorted.append(std::move(items[row]));
    items = std::move(sorted);
    return sortedRows;
}

// A strict order used by every sort and halving here. When m_bCompletedLast is set, completed
// items go last whatever the column or direction. After that, the sort column's value decides,
// turned by the direction. Equal values fall back to the title in ascending order and then to the
// key, so rows with different keys are never equal. For example, sorting descending by priority,
// two priority-2 items titled "b" and "a" give order 0, and then the titles put "a" first.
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
        order = CompareTitles(row, other);
        break;
    }
    if (order != 0)
        return m_sortOrder.m_order == Qt::AscendingOrder ? order < 0 : order > 0;
    if (m_sortOrder.m_column != TitleColumn)
        order = CompareTitles(row, other);
    return order != 0 ? order < 0 : row.m_dwKey < other.m_dwKey;
}

// The alphabet passes over some characters, such as controls, that the caseless compare counts.
int CGroupTreeModel::CompareTitles(const CItemRow& row, const CItemRow& other) const
{
    // The alphabet's compare, given each side's key, decides first; only titles it finds equal go
    // to the caseless compare, and a zero from both leaves the order to the key.
    const int order =
        m_nameOrder.Compare(row.m_strTitle, row.m_titleKey, other.m_strTitle, other.m_titleKey);
    return order != 0 ? order : CompareCaseless(row.m_strTitle, other.m_strTitle);
}

// Names equal but for case go in the order they came in: "Äpfel" and "äpfel" are two groups.
bool CGroupTreeModel::NameBefore(const CGroupRow& group, const CGroupRow& other) const
{
    const int order =
        m_nameOrder.Compare(group.m_strName, group.m_nameKey, other.m_strName, other.m_nameKey);
    return order != 0 ? order < 0 : CompareCaseless(group.m_strName, other.m_strName) < 0;
}

void CGroupTreeModel::SetDropHighlight(const QModelIndex& index, const QBrush& back,
                                       const QBrush& text)
{
    // data matches a row by its title-column index, so an index from any other column marks
    // nothing.
    const QPersistentModelIndex old = m_dropHighlight;
    if (old == index)
        return;
    m_dropHighlight = index;
    m_dropBack = back;
    m_dropText = text;
    // The old and new rows are each refreshed whole for the colour roles; an invalid one, as when
    // nothing was marked before, is skipped.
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
    // Top rows carry no pointer and child rows carry their group, which is how parent and GroupOf
    // tell them apart. Only a group's first column has children, and rows past the shown counts
    // give no index.
    if (!parent.isValid())
        return row < ShownGroupCount() ? createIndex(row, column) : QModelIndex();
    CGroupRow* group = GroupAt(parent);
    if (!group || parent.column() != 0 || row >= ShownItemCount(*group))
        return {};
    return createIndex(row, column, group);
}

QModelIndex CGroupTreeModel::parent(const QModelIndex& index) const
{
    const CGroupRow* group = GroupOf(index);
    // The group's shown row; an item index exists only while its group shows.
    return group ? GroupIndex(*group) : QModelIndex();
}

int CGroupTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return ShownGroupCount();
    const CGroupRow* group = GroupAt(parent);
    // Only a group row's title column has children; item rows and the other columns have none.
    return group && parent.column() == TitleColumn ? ShownItemCount(*group) : 0;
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
    // The drop highlight colours every column of the marked row and takes precedence over the
    // overdue colour.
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
    // Description and colour are the same in every column, so the whole row shows and reads as
    // overdue.
    if (role == Qt::AccessibleDescriptionRole)
        return ItemDescription(item);
    if (role == Qt::ForegroundRole)
        return IsOverdue(item) ? QVariant(QBrush(OverdueColor)) : QVariant();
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
        // A do-by time of zero means none, which leaves the cell empty.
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
    // Completed items and items without a do-by time are never overdue, and no item is while
    // marking is off.
    return m_bOverdueMarked && item.m_timeDoBy != 0 && !item.m_bCompleted &&
           item.m_timeDoBy < GetClock().Now();
}

// What a reader adds to the title: what the columns, the check and the image show.
QString CGroupTreeModel::ItemDescription(const CItemRow& item) const
{
    // For example, a high-priority item with a reminder and no do-by time reads "High priority,
    // reminder set".
    QStringList parts;
    if (item.m_timeDoBy != 0)
        parts.append(tr("Do By %1").arg(FormatLocalDoBy(item.m_timeDoBy)));
    const QString priority = PriorityDescription(item.m_nPriority);
    if (!priority.isEmpty())
        parts.append(priority);
    if (item.m_bCompleted)
        parts.append(tr("completed"));
    if (item.m_bReminder)
        parts.append(tr("reminder set"));
    if (item.m_image == StickyItemImage)
        parts.append(tr("note on the desktop"));
    if (IsOverdue(item))
        parts.append(tr(OverdueText));
    return parts.join(DescriptionSeparator);
}

QVariant CGroupTreeModel::GroupData(const CGroupRow& group, int column, int role) const
{
    if (column == TitleColumn && (role == Qt::DisplayRole || role == Qt::EditRole))
        return group.m_strName;
    if (column == TitleColumn && role == Qt::DecorationRole)
        return m_images[GroupImage];
    if (column != OpenColumn || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    // Counted over all the group's items, whether the filter hides them or not, each time the cell
    // is asked for; OpenCountChanged tells the view when it changes.
    const int open = int(std::count_if(group.m_items.begin(), group.m_items.end(),
                                       [](const CItemRow& item) { return !item.m_bCompleted; }));
    // A bare number would leave a reader saying "1" without what it counts.
    return role == Qt::DisplayRole ? QVariant(open) : QVariant(tr("%n open", nullptr, open));
}

Qt::ItemFlags CGroupTreeModel::flags(const QModelIndex& index) const
{
    const CRowRef ref = RefOf(index);
    // An invalid index, or one from another model, has no flags.
    if (!ref.m_pGroup)
        return Qt::NoItemFlags;
    // The title column keeps every flag; the other columns lose only Editable.
    const Qt::ItemFlags columnFlags =
        index.column() == TitleColumn ? ~Qt::ItemFlags() : ColumnFlags;
    return (ref.m_nItem >= 0 ? ItemFlags : GroupFlags) & columnFlags;
}

QVariant CGroupTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static constexpr std::array<const char*, ColumnCount> titles = {
        QT_TR_NOOP("Title"),
        //: The column of the date and time an item is to be done by.
        QT_TR_NOOP("Do By"),
        QT_TR_NOOP("Priority"),
        //: The column that counts a group's items not yet completed.
        QT_TR_NOOP("Open"),
    };
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractItemModel::headerData(section, orientation, role);
    // A first click on a column sorts it ascending, as the title is sorted at first.
    if (role == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder);
    // The titles are only marked with QT_TR_NOOP above and are translated here, on each request.
    return role == Qt::DisplayRole ? QVariant(tr(titles[size_t(section)])) : QVariant();
}

CGroupTreeModel::CGroupRow* CGroupTreeModel::GroupOf(const QModelIndex& index)
{
    // Null for group rows and the group for item rows, as index() creates them.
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
    // Rows past the shown counts give an empty reference. While filtered, a shown item row maps to
    // its place in m_items through m_shownItems, and a shown group row maps through m_shownGroups.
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
    // Halving by m_nRow needs each group's row number to be current, which Renumber keeps after
    // every change to m_groups.
    return std::lower_bound(m_shownGroups.begin(), m_shownGroups.end(), group.m_nRow,
                            [](const CGroupRow* shown, int row) { return shown->m_nRow < row; });
}

QModelIndex CGroupTreeModel::GroupIndex(const CGroupRow& group, int column) const
{
    if (!IsFiltered())
        return createIndex(group.m_nRow, column);
    const auto place = ShownGroupPlace(group);
    // While filtered, a group missing from the shown list has no index.
    return place != m_shownGroups.end() && *place == &group
               ? createIndex(int(place - m_shownGroups.begin()), column)
               : QModelIndex();
}

QModelIndex CGroupTreeModel::IndexOf(const CRowRef& ref, int column) const
{
    if (!ref.m_pGroup || ref.m_nItem < 0)
        return ref.m_pGroup ? GroupIndex(*ref.m_pGroup, column) : QModelIndex();
    const int row = ShownItemRow(*ref.m_pGroup, ref.m_nItem);
    // An item has an index only while both it and its group are shown.
    return row >= 0 && GroupIndex(*ref.m_pGroup).isValid() ? createIndex(row, column, ref.m_pGroup)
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
    // Sets each group's m_nRow to its place, from fromRow to the end, which is the part an insert
    // or erase shifted.
    for (int row = fromRow; row < int(m_groups.size()); ++row)
        m_groups[row]->m_nRow = row;
}

void CGroupTreeModel::Changed(const QModelIndex& index, const QList<int>& roles)
{
    // All columns of the row are reported together, since colour and description apply to each of
    // them.
    emit dataChanged(index.siblingAtColumn(TitleColumn), index.siblingAtColumn(ColumnCount - 1),
                     roles);
}

void CGroupTreeModel::OpenCountChanged(const CGroupRow& group)
{
    // Only the group's Open cell, and only while the group shows.
    const QModelIndex count = GroupIndex(group, OpenColumn);
    if (count.isValid())
        emit dataChanged(count, count, {Qt::DisplayRole, Qt::AccessibleTextRole});
}

// After the rows that sort before or equal to the item, found by halving.
int CGroupTreeModel::SortedItemPlace(const CGroupRow& group, const CItemRow& item) const
{
    // Because ItemBefore is strict, upper_bound puts a row of equal rank after the existing ones.
    const auto place = std::upper_bound(group.m_items.begin(), group.m_items.end(), item,
                                        [this](const CItemRow& wanted, const CItemRow& row)
                                        { return ItemBefore(wanted, row); });
    return int(place - group.m_items.begin());
}

// Only the moved row is out of place, so its new place is found by halving the rows on the side
// it moves to. While filtered, the shown rows between its old and new place move with it.
void CGroupTreeModel::MoveToSortedPlace(const CRowRef& ref)
{
    CGroupRow& group = *ref.m_pGroup;
    QList<CItemRow>& items = group.m_items;
    const int row = ref.m_nItem;
    const CItemRow& item = items[row];
    const auto before = [this](const CItemRow& wanted, const CItemRow& sibling)
    {
        return ItemBefore(wanted, sibling);
    };
    // Only the neighbours are checked first. If the row sorts before the one above it, its place
    // lies above and is found by halving the rows above; if the one below sorts before it, its
    // place lies below. Otherwise the row stays where it is.
    int place = row;
    if (row > 0 && ItemBefore(item, items[row - 1]))
        place =
            int(std::upper_bound(items.begin(), items.begin() + row, item, before) - items.begin());
    else if (row + 1 < items.size() && ItemBefore(items[row + 1], item))
        place = int(std::upper_bound(items.begin() + row + 1, items.end(), item, before) -
                    items.begin());
    if (place == row)
        return;
    // place counts the row itself, so a row moving down lands one lower once it is taken out. For
    // example, in a, b, c, d, a row 0 that now sorts after c gets place 3 and to 2, giving b, c,
    // a, d.
    const int to = place > row ? place - 1 : place;
    const int shownFrom = ShownItemRow(group, row);
    QList<int> shown;
    if (IsFiltered())
    {
        // The moved row is left out and put back at its new place below. Each other item between
        // its old and new place shifts one step toward the old place, and its shown entry is
        // renumbered to match.
        for (int other : std::as_const(group.m_shownItems))
        {
            if (other != row)
                shown.append(other > row && other <= to   ? other - 1
                             : other < row && other >= to ? other + 1
                                                          : other);
        }
    }
    // For example, with shown {0, 1, 3} and row 0 going to 2, the others become {0, 3}, shownTo is
    // 1, and the list ends as {0, 2, 3}.
    const int shownTo = IsFiltered() ? FindSorted(shown, to).first : to;
    const QModelIndex groupIndex = GroupIndex(group);
    // A hidden row, or one that passes only hidden rows and keeps its shown row, moves without any
    // signal to the view.
    const bool seen = shownFrom >= 0 && shownTo != shownFrom;
    if (seen)
        beginMoveRows(groupIndex, shownFrom, shownFrom, groupIndex,
                      shownTo > shownFrom ? shownTo + 1 : shownTo);
    items.move(row, to);
    if (IsFiltered())
    {
        if (shownFrom >= 0)
            shown.insert(shownTo, to);
        group.m_shownItems = std::move(shown);
    }
    if (seen)
        endMoveRows();
}
