#include "GroupView.h"

#include "base/LineBreaks.h"
#include "base/LocalTime.h"
#include "base/Settings.h"
#include "model/AccountCommands.h"
#include "model/CommandIds.h"
#include "model/ItemTitle.h"
#include "model/StickyHost.h"
#include "model/UserPrompts.h"
#include "model/VemoAccount.h"
#include "shell/CommandActions.h"
#include "tray/QuickList.h"
#include "views/InfoTipWnd.h"
#include "views/MatchDelegate.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <utility>

namespace
{
constexpr int ImageSize = 16;
// Room either side of a label's text, so a click at its edge still counts as on the label.
constexpr int LabelPadding = 6;
constexpr int TipDelay = 1000;
// The tip stays up while the pointer is on the label or on the icon left of it.
constexpr int TipIconWidth = 20;
constexpr int EmptyHintMargin = 12;
constexpr qsizetype TipTextLimit = 255;
constexpr int StickyFlashes = 3;

// Check images are drawn by the style sheet, so a click on them can be told from one on the icon.
const QString CheckImages =
    QStringLiteral("CGroupView::indicator { width: 16px; height: 16px; }"
                   "CGroupView::indicator:unchecked { image: url(:/icons/check-open.svg); }"
                   "CGroupView::indicator:checked { image: url(:/icons/check-done.svg); }");

const QString GroupIcon = QStringLiteral(":/icons/group.svg");
const QString PlainItemIcon = QStringLiteral(":/icons/item.svg");
const QString StickyItemIcon = QStringLiteral(":/icons/item-sticky.svg");
const QString QuickListedItemIcon = QStringLiteral(":/icons/item-quicklisted.svg");

// The selected node shows its icon unchanged rather than tinted with the selection colour.
QIcon NodeIcon(const QString& path)
{
    QIcon icon(path);
    icon.addFile(path, QSize(), QIcon::Selected);
    return icon;
}

// Wide enough for a date and time of day in the user's locale: 31 December 2026, 22:59 UTC.
constexpr qint32 WidestDoBy = 1798757940;
// Room for the sort indicator and the cell's margins beside the widest text.
constexpr int ColumnPadding = 24;
constexpr int MinTitleChars = 24;
// Do By times are whole minutes.
constexpr int OverdueCheckMs = 60000;

const QChar Blank = QLatin1Char(' ');
const QChar LineFeed = QLatin1Char('\n');

bool BecomesBlank(QChar ch)
{
    return ch == QLatin1Char('\t') || ch == QLatin1Char('\f') || ch == QLatin1Char('\r');
}

bool EndsEmptyLine(QChar ch)
{
    return ch == LineFeed || ch == QLatin1Char('\f') || ch == QLatin1Char('\r');
}
} // namespace

CGroupView::CGroupView(QWidget* parent)
    : CUniformTreeView(parent)
    , m_pModel(new CGroupTreeModel({NodeIcon(GroupIcon), NodeIcon(PlainItemIcon),
                                    NodeIcon(StickyItemIcon), NodeIcon(QuickListedItemIcon)},
                                   this))
    , m_pTip(new CInfoTipWnd(this))
    , m_pOverdueTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("groupTree"));
    setAccessibleName(tr("Groups and items"));
    setModel(m_pModel);
    setItemDelegate(new CMatchDelegate(*m_pModel, this));
    setHeaderHidden(true);
    setIconSize(QSize(ImageSize, ImageSize));
    setStyleSheet(CheckImages);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    SetUpColumns();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CGroupView::SelectionChangedForCommands);
    // Groups show open, whether they are new or come back as the filter changes.
    connect(m_pModel, &QAbstractItemModel::rowsInserted, this, &CGroupView::ExpandGroups);
    viewport()->setMouseTracking(true);
    m_pTip->AddTool({viewport(), TipDelay, QString(),
                     [this](QWidget*, QRect& hotRect)
                     {
                         return TipText(hotRect);
                     }});
    m_pTip->Enable(true);
}

// A width is stored as the user drags it, not at exit, which a crash would skip.
void CGroupView::SetUpColumns()
{
    m_pOverdueTimer->setObjectName(QStringLiteral("overdueTimer"));
    m_pOverdueTimer->setInterval(OverdueCheckMs);
    connect(m_pOverdueTimer, &QTimer::timeout, m_pModel, &CGroupTreeModel::OverdueMayHaveChanged);
    QHeaderView* columns = header();
    columns->setStretchLastSection(false);
    columns->setSectionsClickable(true);
    columns->setSortIndicatorShown(true);
    const QFontMetrics metrics = fontMetrics();
    const std::array<QString, CGroupTreeModel::ColumnCount> widest = {
        QString(), FormatLocalDoBy(WidestDoBy), CVemoItem::PriorityText(CVemoItem::PriorityNormal),
        m_pModel->headerData(CGroupTreeModel::OpenColumn, Qt::Horizontal).toString()};
    for (int column = CGroupTreeModel::DoByColumn; column < CGroupTreeModel::ColumnCount; ++column)
    {
        const quint32 stored = GetSettings().GetTreeColumnWidth(column);
        columns->resizeSection(column, stored != 0 ? int(stored)
                                                   : metrics.horizontalAdvance(widest[column]) +
                                                         ColumnPadding);
    }
    ApplyListSettings();
    connect(columns, &QHeaderView::sortIndicatorChanged, this, &CGroupView::SortByColumn);
    connect(columns, &QHeaderView::sectionResized, this, &CGroupView::FitTitleColumn);
    connect(columns, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { StoreColumnWidth(column, width); });
}

void CGroupView::ApplyListSettings()
{
    CSettings& settings = GetSettings();
    const bool shown = settings.GetTreeColumns();
    setHeaderHidden(!shown);
    for (int column = CGroupTreeModel::DoByColumn; column < CGroupTreeModel::ColumnCount; ++column)
        setColumnHidden(column, !shown);
    m_pModel->SetOverdueMarked(shown);
    if (shown)
        m_pOverdueTimer->start();
    else
        m_pOverdueTimer->stop();
    CGroupTreeModel::CSortOrder order;
    order.m_bCompletedLast = settings.GetCompletedLast();
    quint32 column = CGroupTreeModel::TitleColumn;
    bool descending = false;
    settings.GetTreeSort(column, descending);
    // Without the header nothing shows the order or can change it, so titles run A to Z as ever.
    if (shown && column < CGroupTreeModel::OpenColumn)
    {
        order.m_column = CGroupTreeModel::Column(column);
        order.m_order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    m_pModel->SetSortOrder(order);
    const QSignalBlocker quiet(header());
    header()->setSortIndicator(order.m_column, order.m_order);
    FitTitleColumn();
}

// The title takes the room the other columns leave, so without them the tree looks as it always
// did; beside them it keeps room for a few words, and a narrow window scrolls the rest into view.
void CGroupView::FitTitleColumn()
{
    int room = viewport()->width();
    for (int column = CGroupTreeModel::DoByColumn; column < CGroupTreeModel::ColumnCount; ++column)
        room -= isColumnHidden(column) ? 0 : columnWidth(column);
    if (!isHeaderHidden())
        room = qMax(room, fontMetrics().averageCharWidth() * MinTitleChars);
    if (columnWidth(CGroupTreeModel::TitleColumn) != room)
        setColumnWidth(CGroupTreeModel::TitleColumn, room);
}

void CGroupView::resizeEvent(QResizeEvent* event)
{
    CUniformTreeView::resizeEvent(event);
    FitTitleColumn();
}

// The open count is not an order of items, so a click on its header changes nothing.
void CGroupView::SortByColumn(int column, Qt::SortOrder order)
{
    CGroupTreeModel::CSortOrder sortOrder = m_pModel->GetSortOrder();
    if (column < CGroupTreeModel::OpenColumn)
    {
        sortOrder.m_column = CGroupTreeModel::Column(column);
        sortOrder.m_order = order;
        m_pModel->SetSortOrder(sortOrder);
        GetSettings().SetTreeSort(quint32(column), order == Qt::DescendingOrder);
    }
    const QSignalBlocker quiet(header());
    header()->setSortIndicator(sortOrder.m_column, sortOrder.m_order);
}

// Hiding a column gives it no width, which is not the user's choice.
void CGroupView::StoreColumnWidth(int column, int width)
{
    if (column != CGroupTreeModel::TitleColumn && width > 0 && !isColumnHidden(column))
        GetSettings().SetTreeColumnWidth(column, quint32(width));
}

void CGroupView::Attach(CVemoAccount* account, CAccountCommands* commands, CCommandActions* actions)
{
    m_pAccount = account;
    m_pCommands = commands;
    m_pActions = actions;
}

CGroupTreeModel::Image CGroupView::ItemImage(bool hasSticky, const QString& group, quint32 key)
{
    if (hasSticky)
        return CGroupTreeModel::StickyItemImage;
    if (GetQuickList().Contains(group, key))
        return CGroupTreeModel::QuickListedItemImage;
    return CGroupTreeModel::PlainItemImage;
}

QModelIndex CGroupView::FindGroupNode(const QString& group) const
{
    return m_pModel->FindGroup(group);
}

QModelIndex CGroupView::FindItemNode(const QString& group, quint32 key) const
{
    return m_pModel->FindItem(group, key);
}

// A node keeps its place when its label changes later; a node so renamed only shifts where
// later insertions land near it.
bool CGroupView::AddGroupNode(const CVemoGroup& group)
{
    QList<CGroupTreeModel::CItemRow> items;
    items.reserve(group.GetItems().size());
    for (const CVemoItem& item : group.GetItems())
        items.append(MakeItemRow(group.GetName(), item));
    m_pModel->AddGroup(group.GetName(), std::move(items));
    return true;
}

bool CGroupView::AddItemNode(const QString& group, const CVemoItem& item)
{
    return m_pModel->AddItem(group, MakeItemRow(group, item));
}

CGroupTreeModel::CItemRow CGroupView::MakeItemRow(const QString& group, const CVemoItem& item)
{
    return {item.m_strTitle,
            item.m_dwKey,
            item.m_bCompleted != 0,
            item.m_reminder.m_bEnabled != 0,
            ItemImage(item.m_bHasSticky != 0, group, item.m_dwKey),
            item.m_reminder.m_timeDoBy,
            item.m_nPriority,
            item.m_strMessage,
            {},
            {}};
}

bool CGroupView::DeleteGroupNode(const QString& group)
{
    return m_pModel->RemoveGroup(group);
}

bool CGroupView::RenameGroupNode(const QString& oldName, const QString& newName)
{
    const QModelIndex node = FindGroupNode(oldName);
    m_pModel->SetLabel(node, newName);
    return node.isValid();
}

bool CGroupView::DeleteItemNode(const QString& group, quint32 key)
{
    return m_pModel->RemoveItem(group, key);
}

bool CGroupView::DeleteGroupItemNodes(const QString& group)
{
    return m_pModel->RemoveItems(group);
}

bool CGroupView::DeleteAllNodes()
{
    if (!m_pAccount)
        return false;
    m_pModel->Clear();
    return true;
}

bool CGroupView::SelectItemNode(const QString& group, quint32 key)
{
    const QModelIndex node = FindItemNode(group, key);
    if (node.isValid())
        SelectNode(node);
    return node.isValid();
}

void CGroupView::SelectNode(const QModelIndex& node)
{
    selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
}

// Commands act on what the user sees highlighted. The current node alone, which the control
// gives a focus frame when the focus arrives, is not selected.
QModelIndex CGroupView::SelectedNode() const
{
    const QModelIndexList nodes = selectionModel()->selectedIndexes();
    return nodes.isEmpty() ? QModelIndex()
                           : nodes.first().siblingAtColumn(CGroupTreeModel::TitleColumn);
}

bool CGroupView::UpdateItemIcon(const QString& group, quint32 key)
{
    return m_pModel->SetImage(
        group, key, ItemImage(m_pAccount && m_pAccount->HasSticky(group, key), group, key));
}

bool CGroupView::UpdateAllItemIcons()
{
    if (!m_pAccount)
        return true;
    // One pass over each group's items, so refreshing stays linear in the size of the account.
    for (const CVemoGroup& group : m_pAccount->GetGroups())
    {
        QSet<quint32> stickyKeys;
        for (const CVemoItem& item : group.GetItems())
        {
            if (item.m_bHasSticky != 0)
                stickyKeys.insert(item.m_dwKey);
        }
        m_pModel->SetImages(group.GetName(), [&](quint32 key)
                            { return ItemImage(stickyKeys.contains(key), group.GetName(), key); });
    }
    return true;
}

bool CGroupView::SetItemLabel(const QString& group, quint32 key, const QString& title)
{
    return m_pModel->SetTitle(group, key, title);
}

bool CGroupView::SetItemMessage(const QString& group, quint32 key, const QString& message)
{
    return m_pModel->SetMessage(group, key, message);
}

bool CGroupView::SetItemCheck(const QString& group, quint32 key, bool completed)
{
    return m_pModel->SetCompleted(group, key, completed);
}

// With a text to find, every group that holds a match is open to show it; without one, each
// group is open as when the account was loaded.
void CGroupView::SetFilter(const QString& text, bool hideCompleted)
{
    m_pModel->SetFilter(text, hideCompleted);
    ExpandGroups({}, 0, m_pModel->rowCount() - 1);
    const QModelIndex selected = SelectedNode();
    if (selected.isValid())
        scrollTo(selected);
}

void CGroupView::ExpandGroups(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    for (int row = first; row <= last; ++row)
        expand(m_pModel->index(row, 0));
}

bool CGroupView::SetItemDoByAndPriority(const QString& group, quint32 key, qint32 doBy,
                                        qint32 priority, bool reminder)
{
    return m_pModel->SetDoByAndPriority(group, key, doBy, priority) &&
           m_pModel->SetReminder(group, key, reminder);
}

bool CGroupView::GetSelectedGroupNode() const
{
    return CGroupTreeModel::IsGroup(SelectedNode());
}

QString CGroupView::GetSelectedGroupName(bool groupOnly) const
{
    const QModelIndex node = SelectedNode();
    if (!node.isValid())
        return QString();
    if (CGroupTreeModel::IsGroup(node))
        return CGroupTreeModel::Label(node);
    return groupOnly ? QString() : CGroupTreeModel::GroupName(node);
}

quint32 CGroupView::GetSelectedItemKey() const
{
    const QModelIndex node = SelectedNode();
    return !node.isValid() || CGroupTreeModel::IsGroup(node) ? 0 : CGroupTreeModel::Key(node);
}

QStyleOptionViewItem CGroupView::NodeOption(const QModelIndex& node) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(node);
    option.text = CGroupTreeModel::Label(node);
    option.icon = node.data(Qt::DecorationRole).value<QIcon>();
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    if (!CGroupTreeModel::IsGroup(node))
    {
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.checkState = Qt::CheckState(node.data(Qt::CheckStateRole).toInt());
    }
    return option;
}

// The style's text rectangle runs to the edge of the view; the label is only as wide as its text.
QRect CGroupView::LabelRect(const QStyleOptionViewItem& option) const
{
    QRect rect = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    rect.setWidth(qMin(rect.width(), fontMetrics().horizontalAdvance(option.text) + LabelPadding));
    return rect;
}

CGroupView::HitZone CGroupView::HitTest(const QPoint& point, QModelIndex& node) const
{
    node = indexAt(point);
    if (!node.isValid())
        return OffNode;
    if (node.column() != CGroupTreeModel::TitleColumn)
    {
        node = node.siblingAtColumn(CGroupTreeModel::TitleColumn);
        return OnColumn;
    }
    const QStyleOptionViewItem option = NodeOption(node);
    const auto contains = [&](QStyle::SubElement element)
    {
        return style()->subElementRect(element, &option, this).contains(point);
    };
    if (!CGroupTreeModel::IsGroup(node) && contains(QStyle::SE_ItemViewItemCheckIndicator))
        return OnCheck;
    if (contains(QStyle::SE_ItemViewItemDecoration))
        return OnIcon;
    return LabelRect(option).contains(point) ? OnLabel : OffNode;
}

void CGroupView::mousePressEvent(QMouseEvent* event)
{
    // The right button selects nothing by itself; the context menu decides.
    if (event->button() == Qt::RightButton)
        return;
    QModelIndex node;
    const HitZone zone =
        event->button() == Qt::LeftButton ? HitTest(event->position().toPoint(), node) : OffNode;
    if (zone == OnCheck)
    {
        ToggleCheck(node);
        m_bSwallowRelease = true;
        return;
    }
    if (zone == OnIcon || zone == OnLabel)
        FlashSticky(node);
    CUniformTreeView::mousePressEvent(event);
}

// Shows the user where the item's note is on the desktop.
void CGroupView::FlashSticky(const QModelIndex& node) const
{
    const QString group = CGroupTreeModel::GroupName(node);
    if (!group.isEmpty() && m_pAccount->HasSticky(group, CGroupTreeModel::Key(node)))
        m_pAccount->GetPorts().m_pStickies->FlashSticky(group, CGroupTreeModel::Key(node),
                                                        StickyFlashes);
}

// The release of a check click would otherwise count as a click on the node and start editing.
void CGroupView::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(m_bSwallowRelease, false))
        return;
    CUniformTreeView::mouseReleaseEvent(event);
}

void CGroupView::ToggleCheck(const QModelIndex& node)
{
    const QString group = CGroupTreeModel::GroupName(node);
    if (group.isEmpty())
        return;
    // The key is read first: with completed items kept last, or left out by the filter, the row
    // moves away from the index.
    const quint32 key = CGroupTreeModel::Key(node);
    const bool completed = node.data(Qt::CheckStateRole).toInt() != Qt::Checked;
    m_pModel->SetCompleted(node, completed);
    m_pAccount->SetCompleted(group, key, completed, false);
}

// Space marks the selected task done or open again, as a click on its check image does.
void CGroupView::paintEvent(QPaintEvent* event)
{
    CUniformTreeView::paintEvent(event);
    const QString hint = EmptyTreeHint();
    if (hint.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const QRect area = viewport()->rect().adjusted(EmptyHintMargin, EmptyHintMargin,
                                                   -EmptyHintMargin, -EmptyHintMargin);
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, hint);
}

QString CGroupView::EmptyTreeHint() const
{
    if (m_pModel->rowCount() > 0)
        return QString();
    if (!m_pModel->FoldedFilter().isEmpty())
        return tr("No item matches the filter.");
    if (!m_pAccount || !m_pAccount->IsOpen())
        return tr("Press Ctrl+N to make your first account, or Ctrl+O to open one.");
    return tr("Press Ctrl+G to add a group.");
}

void CGroupView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex node = SelectedNode();
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && node.isValid() &&
        !CGroupTreeModel::IsGroup(node))
    {
        ToggleCheck(node);
        return;
    }
    CUniformTreeView::keyPressEvent(event);
}

void CGroupView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click of a double click on the selected node armed a rename; the control's own
    // double-click handling calls it off this way. It goes first, or it would open an editor
    // behind the Add Item dialog or after the sticky.
    edit(currentIndex(), DoubleClicked, nullptr);
    if (event->button() == Qt::LeftButton && DoubleClickCommand(event->position().toPoint()))
        return;
    CUniformTreeView::mouseDoubleClickEvent(event);
}

// Whether the double click ran a command; otherwise it opens or closes a group as usual.
bool CGroupView::DoubleClickCommand(const QPoint& point)
{
    QModelIndex node;
    const HitZone zone = HitTest(point, node);
    if (!node.isValid() || node != SelectedNode())
        return false;
    if (CGroupTreeModel::IsGroup(node))
    {
        if (zone != OnLabel)
            return false;
        m_pActions->Execute(ID_ITEM_ADD);
        return true;
    }
    if (zone != OnLabel && zone != OnIcon)
        return false;
    m_pAccount->ToggleSticky(GetSelectedGroupName(false), GetSelectedItemKey());
    return true;
}

void CGroupView::contextMenuEvent(QContextMenuEvent* event)
{
    QModelIndex node;
    CCommandActions::Menu menu = CCommandActions::AccountMenu;
    if (HitTest(event->pos(), node) != OffNode)
    {
        SelectNode(node);
        menu =
            CGroupTreeModel::IsGroup(node) ? CCommandActions::GroupMenu : CCommandActions::ItemMenu;
    }
    m_pActions->ExecContextMenu(menu, this, event->globalPos());
}

bool CGroupView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool editing = CUniformTreeView::edit(index, trigger, event);
    if (editing)
        m_editedIndex = index;
    return editing;
}

// The text is taken here but applied only once the editor is gone: a refusal shows a modal
// message, and the editor losing its focus to it would commit a second time.
void CGroupView::commitData(QWidget* editor)
{
    const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (!lineEdit)
        return;
    m_committedIndex = m_editedIndex;
    m_strCommittedText = lineEdit->text();
}

void CGroupView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    CUniformTreeView::closeEditor(editor, hint);
    const QPersistentModelIndex committed = std::exchange(m_committedIndex, {});
    if (committed.isValid())
        ApplyLabelEdit(committed, m_strCommittedText);
}

void CGroupView::ApplyLabelEdit(const QModelIndex& node, const QString& text)
{
    // The account renames what is selected, so an edit whose node lost the selection is dropped.
    if (node != SelectedNode())
        return;
    if (CGroupTreeModel::IsGroup(node))
    {
        m_pCommands->RenameSelectedGroup(text);
        return;
    }
    const QString refusal = TitleRefusal(text);
    if (!refusal.isEmpty())
    {
        m_pAccount->GetPorts().m_pPrompts->MessageBox(refusal, IUserPrompts::NoIcon);
        return;
    }
    m_pAccount->SetItemTitle(CGroupTreeModel::GroupName(node), CGroupTreeModel::Key(node), text);
}

void CGroupView::startDrag(Qt::DropActions)
{
    const QModelIndex node = SelectedNode();
    CVemoItem item(Qt::Uninitialized);
    if (!node.isValid() || CGroupTreeModel::IsGroup(node) ||
        !m_pAccount->GetItemCopy(CGroupTreeModel::GroupName(node), CGroupTreeModel::Key(node),
                                 item))
        return;
    auto* data = new QMimeData;
    data->setText(ToShownLineBreaks(item.m_strMessage));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QRect nodeRect = visualRect(node);
    drag->setPixmap(viewport()->grab(nodeRect));
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - nodeRect.topLeft());
    m_bDragging = true;
    drag->exec(Qt::MoveAction);
    m_bDragging = false;
    SetDropHighlight({});
}

// Only a drag started here may be dropped here; without accepting the enter no moves arrive.
void CGroupView::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_bDragging)
        event->accept();
    else
        event->ignore();
}

void CGroupView::dragMoveEvent(QDragMoveEvent* event)
{
    const QModelIndex node = indexAt(event->position().toPoint());
    if (!m_bDragging || !CGroupTreeModel::IsGroup(node))
    {
        SetDropHighlight({});
        event->ignore();
        return;
    }
    SetDropHighlight(node);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CGroupView::dragLeaveEvent(QDragLeaveEvent* event)
{
    SetDropHighlight({});
    event->accept();
}

void CGroupView::dropEvent(QDropEvent* event)
{
    SetDropHighlight({});
    if (!m_bDragging)
    {
        event->ignore();
        return;
    }
    MoveSelectedItemTo(event->position().toPoint());
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

bool CGroupView::MoveSelectedItemTo(const QPoint& point)
{
    const QModelIndex target = indexAt(point).siblingAtColumn(CGroupTreeModel::TitleColumn);
    if (!CGroupTreeModel::IsGroup(target))
        return false;
    const QString targetGroup = CGroupTreeModel::Label(target);
    const quint32 movedKey =
        m_pAccount->MoveItem(GetSelectedGroupName(false), GetSelectedItemKey(), targetGroup);
    if (movedKey == 0)
        return false;
    SelectItemNode(targetGroup, movedKey);
    return true;
}

void CGroupView::SetDropHighlight(const QModelIndex& node)
{
    m_pModel->SetDropHighlight(node.siblingAtColumn(CGroupTreeModel::TitleColumn),
                               palette().highlight(), palette().highlightedText());
}

bool CGroupView::viewportEvent(QEvent* event)
{
    m_pTip->RelayEvent(viewport(), event);
    return CUniformTreeView::viewportEvent(event);
}

QString CGroupView::TipText(QRect& hotRect) const
{
    QModelIndex node;
    const HitZone zone = HitTest(viewport()->mapFromGlobal(QCursor::pos()), node);
    CVemoItem item(Qt::Uninitialized);
    if ((zone != OnIcon && zone != OnLabel) || CGroupTreeModel::IsGroup(node) || !m_pAccount ||
        !m_pAccount->GetItemCopy(CGroupTreeModel::GroupName(node), CGroupTreeModel::Key(node),
                                 item))
        return QString();
    const QRect label = LabelRect(NodeOption(node)).adjusted(-TipIconWidth, 0, 0, 0);
    hotRect = QRect(viewport()->mapToGlobal(label.topLeft()), label.size());
    return MakeTipText(item.m_strMessage);
}

QString CGroupView::MakeTipText(const QString& text)
{
    QString tip = text;
    for (qsizetype i = 0; i < tip.size(); ++i)
    {
        if (BecomesBlank(tip.at(i)))
            tip[i] = Blank;
        else if (tip.at(i) == LineFeed)
        {
            if (i == 0)
                tip[i] = Blank;
            // A blank keeps an empty line from collapsing in the tip.
            if (i + 1 < tip.size() && EndsEmptyLine(tip.at(i + 1)))
                tip[++i] = Blank;
        }
    }
    if (tip.size() > TipTextLimit)
        tip = tip.left(TipTextLimit) + QStringLiteral("...");
    return tip;
}
