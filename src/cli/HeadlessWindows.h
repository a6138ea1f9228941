#pragma once

#include "model/GroupTree.h"
#include "model/MainWindow.h"
#include "model/StickyHost.h"
#include "model/UserPrompts.h"

#include <QStringList>

// Stands for the program's windows where there are none, so that vemo-cli can open an account as
// the program's document: it shows nothing, and answers every question the way that neither
// deletes nor overwrites anything. It keeps the texts of the messages the user would have seen.
class CHeadlessWindows : public IGroupTree,
                         public IStickyHost,
                         public IUserPrompts,
                         public IMainWindow
{
public:
    const QStringList& GetMessages() const { return m_messages; }

    bool AddGroupNode(const CVemoGroup& group) override;
    bool AddItemNode(const QString& group, const CVemoItem& item) override;
    bool DeleteGroupNode(const QString& group) override;
    bool DeleteItemNode(const QString& group, quint32 key) override;
    bool DeleteGroupItemNodes(const QString& group) override;
    bool DeleteAllNodes() override;
    bool SelectItemNode(const QString& group, quint32 key) override;
    bool UpdateItemIcon(const QString& group, quint32 key) override;
    bool UpdateAllItemIcons() override;
    bool SetItemLabel(const QString& group, quint32 key, const QString& title) override;
    bool SetItemMessage(const QString& group, quint32 key, const QString& message) override;
    bool RenameGroupNode(const QString& oldName, const QString& newName) override;
    bool SetItemCheck(const QString& group, quint32 key, bool completed) override;
    bool SetItemDoByAndPriority(const QString& group, quint32 key, qint32 doBy, qint32 priority,
                                bool reminder) override;
    bool GetSelectedGroupNode() const override;
    QString GetSelectedGroupName(bool groupOnly) const override;
    quint32 GetSelectedItemKey() const override;

    // A note that is not shown leaves its item as it is: place, flag and text.
    bool CreateSticky(const QString& group, CVemoItem& item) override;
    bool RemoveSticky(const QString& group, quint32 key) override;
    void CloseAllStickies() override;
    void DestroyAllStickies() override;
    void RemoveGroupStickies(const QString& group) override;
    void SaveStickyTexts() override;
    bool RefreshSticky(const QString& group, quint32 key) override;
    void FocusSticky(const QString& group, quint32 key) override;
    void FlashSticky(const QString& group, quint32 key, int count) override;
    void SetStickiesOnTop(bool onTop) override;
    void RedrawStickyFrames() override;
    bool SetStickyAppearance(const QString& group, quint32 key, quint32 back, quint32 text,
                             const CLogFont& font) override;
    void RenameGroup(const QString& oldName, const QString& newName) override;

    // No to every question, and no name, item or password from any dialog.
    Answer MessageBox(const QString& text, Icon icon) override;
    bool AskNewAccountName(QString& name) override;
    bool AskAccountToOpen(QString& name) override;
    bool AskNewGroupName(QString& name) override;
    bool EditItem(const QString& caption, CVemoItem& item) override;
    bool AskPassword(const QString& server, const QString& user, QString& password) override;

    void SetDocumentTitle(const QString& title) override;
    void ShowMainWindow() override;
    void RunPrintJob() override;

private:
    QStringList m_messages;
};
