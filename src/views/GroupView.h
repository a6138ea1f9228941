#pragma once

#include "model/GroupTree.h"
#include "views/GroupTreeModel.h"
#include "views/UniformTreeView.h"

#include <QPersistentModelIndex>
#include <QStyleOptionViewItem>

class CAccountCommands;
class CCommandActions;
class CInfoTipWnd;
class CVemoAccount;
class QTimer;

// The main window's tree of groups and their items: the program's selection, in-place renaming,
// completion checks, double-click shortcuts, context menus and moving items by drag and drop.
class CGroupView : public CUniformTreeView, public IGroupTree
{
    Q_OBJECT

public:
    // What to do first, drawn in the empty tree of a new user's window.
    QString EmptyTreeHint() const;
    explicit CGroupView(QWidget* parent = nullptr);
    using CUniformTreeView::edit;

    // The account is made with this view as its tree, so it arrives after construction.
    void Attach(CVemoAccount* account, CAccountCommands* commands, CCommandActions* actions);

    bool AddGroupNode(const CVemoGroup& group) override;
    bool AddItemNode(const QString& group, const CVemoItem& item) override;
    bool DeleteGroupNode(const QString& group) override;
    bool RenameGroupNode(const QString& oldName, const QString& newName) override;
    bool DeleteItemNode(const QString& group, quint32 key) override;
    bool DeleteGroupItemNodes(const QString& group) override;
    bool DeleteAllNodes() override;
    bool SelectItemNode(const QString& group, quint32 key) override;
    bool UpdateItemIcon(const QString& group, quint32 key) override;
    bool UpdateAllItemIcons() override;
    bool SetItemLabel(const QString& group, quint32 key, const QString& title) override;
    bool SetItemMessage(const QString& group, quint32 key, const QString& message) override;
    bool SetItemCheck(const QString& group, quint32 key, bool completed) override;
    bool SetItemDoByAndPriority(const QString& group, quint32 key, qint32 doBy, qint32 priority,
                                bool reminder) override;

    bool GetSelectedGroupNode() const override;
    QString GetSelectedGroupName(bool groupOnly) const override;
    quint32 GetSelectedItemKey() const override;

    // Shows only the items holding the text, ignoring case and accents, and their groups; with
    // hideCompleted, only open ones. An empty text and false show every node again.
    void SetFilter(const QString& text, bool hideCompleted);

    QModelIndex FindGroupNode(const QString& group) const;
    QModelIndex FindItemNode(const QString& group, quint32 key) const;

    // Reads from the settings store whether the columns show and how the items are sorted.
    void ApplyListSettings();

    // What a drop of the dragged item at the point (viewport coordinates) does: a drop on a
    // group node moves the selected item there; whether it moved.
    bool MoveSelectedItemTo(const QPoint& point);

    // An item's message as its hover tip shows it: one line per line of the message, blanks for
    // the other control characters, and at most 255 characters before "...".
    static QString MakeTipText(const QString& text);

signals:
    void SelectionChangedForCommands();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    enum HitZone
    {
        OffNode,
        OnCheck,
        OnIcon,
        OnLabel,
        // Another column of a node's row.
        OnColumn,
    };

    static CGroupTreeModel::CItemRow MakeItemRow(const QString& group, const CVemoItem& item);
    static CGroupTreeModel::Image ItemImage(bool hasSticky, const QString& group, quint32 key);
    void SelectNode(const QModelIndex& node);
    void ExpandGroups(const QModelIndex& parent, int first, int last);
    void SetUpColumns();
    void SortByColumn(int column, Qt::SortOrder order);
    void StoreColumnWidth(int column, int width);
    void FitTitleColumn();
    QModelIndex SelectedNode() const;

    QStyleOptionViewItem NodeOption(const QModelIndex& node) const;
    QRect LabelRect(const QStyleOptionViewItem& option) const;
    HitZone HitTest(const QPoint& point, QModelIndex& node) const;

    void ToggleCheck(const QModelIndex& node);
    void FlashSticky(const QModelIndex& node) const;
    bool DoubleClickCommand(const QPoint& point);
    void ApplyLabelEdit(const QModelIndex& node, const QString& text);
    void SetDropHighlight(const QModelIndex& node);
    QString TipText(QRect& hotRect) const;

    CGroupTreeModel* const m_pModel;
    CInfoTipWnd* const m_pTip;
    QTimer* const m_pOverdueTimer;
    CVemoAccount* m_pAccount = nullptr;
    CAccountCommands* m_pCommands = nullptr;
    CCommandActions* m_pActions = nullptr;
    bool m_bDragging = false;
    bool m_bSwallowRelease = false;
    QPersistentModelIndex m_editedIndex;
    QPersistentModelIndex m_committedIndex;
    QString m_strCommittedText;
};
