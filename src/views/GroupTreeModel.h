#pragma once

#include "base/NameOrder.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QCoreApplication>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The rows of the group tree: groups at the top in order of their names, their items below in
// the order the user chose, each placed as it was added. Names and titles go in the user's
// alphabet. A row holds only what the tree shows or
// searches, so a large account costs the tree little more than its texts, which it shares with
// the document.
//
// A filter narrows the rows shown to the items holding a text, and their groups; the hidden rows
// stay, so the account's changes reach them by name and key and the filter shows them as they
// come to match.
class CGroupTreeModel : public QAbstractItemModel
{
    Q_DECLARE_TR_FUNCTIONS(CGroupTreeModel)

public:
    static constexpr int KeyRole = Qt::UserRole;

    enum Column : quint8
    {
        TitleColumn,
        DoByColumn,
        PriorityColumn,
        OpenColumn,
        ColumnCount,
    };

    enum Image : quint8
    {
        GroupImage,
        PlainItemImage,
        StickyItemImage,
        QuickListedItemImage,
        ImageCount,
    };

    struct CItemRow
    {
        QString m_strTitle;
        quint32 m_dwKey = 0;
        bool m_bCompleted = false;
        // Only a reader is told of it; the tree shows no reminder.
        bool m_bReminder = false;
        Image m_image = PlainItemImage;
        // 0 when the item has no Do By. Whether it has a time of day is found as it is shown:
        // finding it for every row would slow the start of a large account.
        qint32 m_timeDoBy = 0;
        qint32 m_nPriority = 0;
        QString m_strMessage;
        // The title and message as the filter compares them, in UTF-8; made when a filter first
        // needs it.
        QByteArray m_folded;
        // What sorting learns of the title, kept until it changes.
        mutable CNameKey m_titleKey;
    };

    // How the items of each group are ordered; groups are always in order of their names.
    struct CSortOrder
    {
        Column m_column = TitleColumn;
        Qt::SortOrder m_order = Qt::AscendingOrder;
        bool m_bCompletedLast = false;

        friend bool operator==(const CSortOrder&, const CSortOrder&) = default;
    };

    explicit CGroupTreeModel(const std::array<QIcon, ImageCount>& images,
                             QObject* parent = nullptr);

    // The items come in any order and are shown in the sort order.
    QModelIndex AddGroup(const QString& name, QList<CItemRow> items);
    // Groups and items are found by name and key whether the filter shows them or not.
    bool AddItem(const QString& group, const CItemRow& item);
    bool RemoveGroup(const QString& group);
    bool RemoveItem(const QString& group, quint32 key);
    bool RemoveItems(const QString& group);
    bool SetTitle(const QString& group, quint32 key, const QString& title);
    bool SetMessage(const QString& group, quint32 key, const QString& message);
    bool SetCompleted(const QString& group, quint32 key, bool completed);
    bool SetImage(const QString& group, quint32 key, Image image);
    // A row whose place in the sort order changes moves there.
    bool SetDoByAndPriority(const QString& group, quint32 key, qint32 doBy, qint32 priority);
    bool SetReminder(const QString& group, quint32 key, bool reminder);
    void SetImages(const QString& group, const std::function<Image(quint32 key)>& imageOf);
    void Clear();

    // The rows shown: an item whose title or message holds the text, ignoring case and accents,
    // or that belongs to a group whose name holds it; with hideCompleted, open items only. A
    // group shows while it has such items, or always when there is no text.
    void SetFilter(const QString& text, bool hideCompleted);
    // The filter's text as it compares it; empty without one.
    const QString& FoldedFilter() const { return m_strFilter; }

    // Shown rows only: an invalid index for what the filter hides.
    QModelIndex FindGroup(const QString& name) const;
    QModelIndex FindItem(const QString& group, quint32 key) const;
    static bool IsGroup(const QModelIndex& index);
    static quint32 Key(const QModelIndex& index);
    static QString Label(const QModelIndex& index);
    // The name of the group an item belongs to; empty for a group.
    static QString GroupName(const QModelIndex& index);

    void SetLabel(const QModelIndex& index, const QString& label);
    void SetCompleted(const QModelIndex& index, bool completed);
    void SetDoByAndPriority(const QModelIndex& index, qint32 doBy, qint32 priority);

    // Whether overdue items are marked; without the columns the tree keeps its plain look.
    void SetOverdueMarked(bool marked);
    // Items fall due as time passes, with nothing in the account changing.
    void OverdueMayHaveChanged();

    const CSortOrder& GetSortOrder() const { return m_sortOrder; }
    // Each group is sorted once; selected and edited rows keep their indexes.
    void SetSortOrder(const CSortOrder& order);
    // Whether the row goes before the other in the sort order; equal keys go in title order, equal
    // titles in order of their item keys.
    bool ItemBefore(const CItemRow& row, const CItemRow& other) const;
    // One row at a time is marked as the place a drag would drop; an invalid index marks none.
    void SetDropHighlight(const QModelIndex& index, const QBrush& back, const QBrush& text);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct CGroupRow
    {
        QString m_strName;
        mutable CNameKey m_nameKey;
        QList<CItemRow> m_items;
        int m_nRow = 0;
        bool m_bNameMatches = false;
        // While filtered, the rows of m_items shown, in order.
        QList<int> m_shownItems;
    };

    // A group, and one of its items or none: what an index or a name and key lead to.
    struct CRowRef
    {
        CGroupRow* m_pGroup = nullptr;
        int m_nItem = -1;
    };

    static CGroupRow* GroupOf(const QModelIndex& index);
    CItemRow* ItemAt(const QModelIndex& index) const;
    CGroupRow* GroupAt(const QModelIndex& index) const;
    CGroupRow* FindGroupRow(const QString& name) const;
    CRowRef FindItemRow(const QString& group, quint32 key) const;
    CRowRef RefOf(const QModelIndex& index) const;
    std::vector<CGroupRow*>::const_iterator ShownGroupPlace(const CGroupRow& group) const;
    QModelIndex GroupIndex(const CGroupRow& group, int column = TitleColumn) const;
    QModelIndex IndexOf(const CRowRef& ref, int column = TitleColumn) const;
    void Renumber(int fromRow);
    void Changed(const QModelIndex& index, const QList<int>& roles);
    void OpenCountChanged(const CGroupRow& group);
    void SetLabel(const QModelIndex& index, const CRowRef& ref, const QString& label);
    void SetCompleted(const CRowRef& ref, bool completed);
    void SetImage(const CRowRef& ref, Image image);
    void SetDoByAndPriority(const CRowRef& ref, qint32 doBy, qint32 priority);
    void InsertItemRow(CGroupRow& group, int item, const CItemRow& row);
    int SortedItemPlace(const CGroupRow& group, const CItemRow& item) const;
    // Puts the rows in the sort order; the row each place took it from.
    std::vector<int> SortItems(QList<CItemRow>& items) const;
    int CompareTitles(const CItemRow& row, const CItemRow& other) const;
    bool NameBefore(const CGroupRow& group, const CGroupRow& other) const;
    void MoveToSortedPlace(const CRowRef& ref);
    QVariant ItemData(const CItemRow& item, int column, int role) const;
    bool IsOverdue(const CItemRow& item) const;
    QString ItemDescription(const CItemRow& item) const;
    QVariant GroupData(const CGroupRow& group, int column, int role) const;

    bool IsFiltered() const { return !m_strFilter.isEmpty() || m_bHideCompleted; }
    int ShownGroupCount() const;
    int ShownItemCount(const CGroupRow& group) const;
    int ShownItemRow(const CGroupRow& group, int item) const;
    bool GroupShown(const CGroupRow& group) const;
    bool Matches(const CGroupRow& group, CItemRow& item) const;
    void Refilter(const QString& folded, bool hideCompleted, bool narrowing);
    void FilterGroup(CGroupRow& group, bool narrowing);
    // An item that came to match or stopped matching shows or goes, and its group with it.
    void ItemChanged(const CRowRef& ref, const QList<int>& roles);
    void ShowOrHideGroup(CGroupRow& group);

    const std::array<QIcon, ImageCount> m_images;
    // Made for the locale the model started in.
    const CNameOrder m_nameOrder;
    // Each group keeps its address while rows come and go, as item indexes point to it.
    std::vector<std::unique_ptr<CGroupRow>> m_groups;
    // While filtered, the groups shown, in order.
    std::vector<CGroupRow*> m_shownGroups;
    QString m_strFilter;
    QByteArray m_filterBytes;
    bool m_bHideCompleted = false;
    QPersistentModelIndex m_dropHighlight;
    QBrush m_dropBack;
    QBrush m_dropText;
    CSortOrder m_sortOrder;
    bool m_bOverdueMarked = true;
};
