#include "HeadlessWindows.h"

bool CHeadlessWindows::AddGroupNode(const CVemoGroup&)
{
    // True reports the node as added even though nothing is kept, so later calls about the same
    // node also just succeed.
    return true;
}

bool CHeadlessWindows::AddItemNode(const QString&, const CVemoItem&)
{
    return true;
}

bool CHeadlessWindows::DeleteGroupNode(const QString&)
{
    return true;
}

bool CHeadlessWindows::DeleteItemNode(const QString&, quint32)
{
    return true;
}

bool CHeadlessWindows::DeleteGroupItemNodes(const QString&)
{
    return true;
}

bool CHeadlessWindows::DeleteAllNodes()
{
    return true;
}

bool CHeadlessWindows::SelectItemNode(const QString&, quint32)
{
    return true;
}

bool CHeadlessWindows::UpdateItemIcon(const QString&, quint32)
{
    return true;
}

bool CHeadlessWindows::UpdateAllItemIcons()
{
    return true;
}

bool CHeadlessWindows::SetItemLabel(const QString&, quint32, const QString&)
{
    return true;
}

bool CHeadlessWindows::SetItemMessage(const QString&, quint32, const QString&)
{
    return true;
}

bool CHeadlessWindows::RenameGroupNode(const QString&, const QString&)
{
    return true;
}

bool CHeadlessWindows::SetItemCheck(const QString&, quint32, bool)
{
    return true;
}

bool CHeadlessWindows::SetItemDoByAndPriority(const QString&, quint32, qint32, qint32, bool)
{
    return true;
}

bool CHeadlessWindows::GetSelectedGroupNode() const
{
    // No group node is ever selected.
    return false;
}

QString CHeadlessWindows::GetSelectedGroupName(bool) const
{
    return QString();
}

quint32 CHeadlessWindows::GetSelectedItemKey() const
{
    return 0;
}

bool CHeadlessWindows::CreateSticky(const QString&, CVemoItem&)
{
    return true;
}

bool CHeadlessWindows::RemoveSticky(const QString&, quint32)
{
    return true;
}

// Nothing is shown, so there are no notes to close.
void CHeadlessWindows::CloseAllStickies() {}

void CHeadlessWindows::DestroyAllStickies() {}

void CHeadlessWindows::RemoveGroupStickies(const QString&) {}

// No notes are open, so there is no text to save.
void CHeadlessWindows::SaveStickyTexts() {}

bool CHeadlessWindows::RefreshSticky(const QString&, quint32)
{
    return true;
}

void CHeadlessWindows::FocusSticky(const QString&, quint32) {}

void CHeadlessWindows::FlashSticky(const QString&, quint32, int) {}

void CHeadlessWindows::SetStickiesOnTop(bool) {}

void CHeadlessWindows::RedrawStickyFrames() {}

bool CHeadlessWindows::SetStickyAppearance(const QString&, quint32, quint32, quint32,
                                           const CLogFont&)
{
    return true;
}

void CHeadlessWindows::RenameGroup(const QString&, const QString&) {}

IUserPrompts::Answer CHeadlessWindows::MessageBox(const QString& text, Icon icon)
{
    // The text is kept even when it is a question, so a caller can report what the user would have
    // been asked.
    m_messages.append(text);
    // Any icon but Question gives Ok.
    return icon == Question ? No : Ok;
}

bool CHeadlessWindows::AskNewAccountName(QString&)
{
    // False, as for a cancelled dialog, with the name left unchanged.
    return false;
}

bool CHeadlessWindows::AskAccountToOpen(QString&)
{
    return false;
}

bool CHeadlessWindows::AskNewGroupName(QString&)
{
    return false;
}

bool CHeadlessWindows::EditItem(const QString&, CVemoItem&)
{
    return false;
}

bool CHeadlessWindows::AskPassword(const QString&, const QString&, QString&)
{
    // False, with the password left untouched, as when the dialog is cancelled.
    return false;
}

void CHeadlessWindows::SetDocumentTitle(const QString&) {}

void CHeadlessWindows::ShowMainWindow() {}

// Nothing is printed.
void CHeadlessWindows::RunPrintJob() {}
