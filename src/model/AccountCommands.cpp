/*
 * Turns command identifiers from the menus, tool bar, shortcuts and tray into actions on one
 * CVemoAccount. It reads the tree's selection each time a query or command runs and never keeps
 * it. Handles says which identifiers belong here, IsEnabled and IsChecked supply the interface
 * state, and Execute dispatches each command to a private method. The private methods ask the user
 * through the account's prompts port, change the account, and report refusals in message boxes.
 * Throughout, a selected key of 0 counts as no item selected.
 */
#include "AccountCommands.h"

#include "CommandIds.h"
#include "GroupName.h"
#include "GroupTree.h"
#include "MainWindow.h"
#include "StickyHost.h"
#include "UserPrompts.h"
#include "VemoAccount.h"
#include "base/Clock.h"
#include "base/LocalTime.h"
#include "base/PathUtils.h"
#include "base/Settings.h"
#include "tray/QuickList.h"

namespace
{
// Each text is marked with QT_TRANSLATE_NOOP under the context CAccountCommands and is translated
// only when shown, through tr. The marking context must therefore match the class's tr context.
const char* const ConfirmRemoveGroup = QT_TRANSLATE_NOOP(
    "CAccountCommands", "Are you sure you want to delete this group permanently?");
const char* const ConfirmRemoveItem =
    QT_TRANSLATE_NOOP("CAccountCommands", "Are you sure you want to delete this item permanently?");
const char* const ConfirmDeleteAllItems = QT_TRANSLATE_NOOP(
    "CAccountCommands", "Are you sure you want to delete all items in this group?");
const char* const GroupNameUsed = QT_TRANSLATE_NOOP(
    "CAccountCommands", "You must use a group name that hasn't already been used in this account.");
const char* const GroupRenameFailed =
    QT_TRANSLATE_NOOP("CAccountCommands",
                      "The group could not be renamed.  Check that the disk has room and that the "
                      "account's folder can be written.");
const char* const QuickListFull = QT_TRANSLATE_NOOP(
    "CAccountCommands", "You already have the maximum number of items in the quick list.");
const char* const NotInQuickList =
    QT_TRANSLATE_NOOP("CAccountCommands", "This item isn't in the quick list.");
const char* const SendFailed = QT_TRANSLATE_NOOP(
    "CAccountCommands",
    "The item could not be sent via E-Mail.  Check your mail settings in Vemo.  If this doesn't "
    "fix the problem, then check your computer's E-Mail settings.");
const char* const AddItemCaption = QT_TRANSLATE_NOOP("CAccountCommands", "Vemo - Add Item");
const char* const PropertiesCaption = QT_TRANSLATE_NOOP("CAccountCommands", "Vemo - Properties");
// The title of the item that MakeItemAndSticky creates; it is not passed through tr.
const QString QuickItemTitle = QStringLiteral("To Do");
} // namespace

CAccountCommands::CAccountCommands(CVemoAccount& account)
    : m_account(account)
{
}

// The group for item commands asks the tree for the selected group name with false, while
// SelectedGroup passes true for group-level commands.
QString CAccountCommands::ItemGroup() const
{
    return m_account.GetPorts().m_pTree->GetSelectedGroupName(false);
}

QString CAccountCommands::SelectedGroup() const
{
    return m_account.GetPorts().m_pTree->GetSelectedGroupName(true);
}

quint32 CAccountCommands::SelectedKey() const
{
    return m_account.GetPorts().m_pTree->GetSelectedItemKey();
}

// The lookup uses both the group and the key, so the same key in another group is a different
// entry.
bool CAccountCommands::SelectedItemInQuickList() const
{
    return GetQuickList().Contains(ItemGroup(), SelectedKey());
}

// Quick list entries fall to the default branch; any identifier not listed and outside that range
// is not handled here.
bool CAccountCommands::Handles(int id) const
{
    switch (id)
    {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_CLOSE:
    case ID_FILE_SAVE:
    case ID_GROUP_ADD:
    case ID_GROUP_REMOVE:
    case ID_ITEM_ADD:
    case ID_ITEM_REMOVE:
    case ID_QUICKLIST_ADD:
    case ID_QUICKLIST_REMOVE:
    case ID_ITEM_AND_STICKY:
    case ID_STICKY_SHOW:
    case ID_STICKY_HIDE:
    case ID_GROUP_SHOW_STICKIES:
    case ID_GROUP_HIDE_STICKIES:
    case ID_GROUP_DELETE_ALL_ITEMS:
    case ID_ITEM_PROPERTIES:
    case ID_ITEM_SEND:
    case ID_STICKIES_ON_TOP:
    case ID_TASK_COMPLETED:
    case ID_FILE_PRINT:
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
        return true;
    default:
        return IsQuickListEntry(id);
    }
}

// All three selection facts are read up front, whichever command is asked about. Commands handled
// here but not listed, such as ID_FILE_NEW, ID_FILE_OPEN and the quick list entries, reach the
// default branch and are always enabled. ID_MANAGE_ACCOUNTS is enabled even though Handles does
// not claim it.
bool CAccountCommands::IsEnabled(int id) const
{
    const bool open = m_account.IsOpen();
    const quint32 key = SelectedKey();
    const bool groupNode = m_account.GetPorts().m_pTree->GetSelectedGroupNode();
    switch (id)
    {
    case ID_MANAGE_ACCOUNTS:
        return true;
    case ID_FILE_CLOSE:
    case ID_FILE_SAVE:
    case ID_GROUP_ADD:
    case ID_ITEM_AND_STICKY:
    case ID_STICKIES_ON_TOP:
    case ID_FILE_PRINT:
        return open;
    case ID_GROUP_REMOVE:
    case ID_GROUP_DELETE_ALL_ITEMS:
        return groupNode;
    case ID_ITEM_ADD:
        return groupNode || key != 0;
    case ID_ITEM_REMOVE:
    case ID_ITEM_PROPERTIES:
    case ID_TASK_COMPLETED:
        return key != 0;
    case ID_QUICKLIST_ADD:
        // Add and remove are exclusive: for a selected item exactly one of the two is enabled,
        // depending on whether the quick list holds it.
        return key != 0 && !SelectedItemInQuickList();
    case ID_QUICKLIST_REMOVE:
        return key != 0 && SelectedItemInQuickList();
    case ID_STICKY_SHOW:
        return key != 0 && !m_account.HasSticky(ItemGroup(), key);
    case ID_STICKY_HIDE:
        return key != 0 && m_account.HasSticky(ItemGroup(), key);
    case ID_GROUP_SHOW_STICKIES:
    case ID_GROUP_HIDE_STICKIES:
        // The group sticky commands need an open account and a name from SelectedGroup, whether or
        // not a group node itself is selected.
        return open && !SelectedGroup().isEmpty();
    case ID_ITEM_SEND:
        return key != 0 && m_account.IsMailAvailable();
    case ID_EDIT_UNDO:
        return m_account.GetHistory().CanUndo();
    case ID_EDIT_REDO:
        return m_account.GetHistory().CanRedo();
    default:
        return Handles(id);
    }
}

// Only these two commands show a check mark; every other identifier reads as unchecked.
bool CAccountCommands::IsChecked(int id) const
{
    if (id == ID_STICKIES_ON_TOP)
        return GetSettings().GetStickyOnTop();
    if (id == ID_TASK_COMPLETED)
        return m_account.IsCompleted(SelectedKey());
    return false;
}

void CAccountCommands::Execute(int id)
{
    switch (id)
    {
    // Opening or making another account closes this one, so its changes are saved first.
    case ID_FILE_NEW:
        if (m_account.SaveBeforeClosing())
            m_account.NewAccount();
        return;
    case ID_FILE_OPEN:
        if (m_account.SaveBeforeClosing())
            m_account.OpenAccount();
        return;
    case ID_FILE_CLOSE:
        if (m_account.SaveBeforeClosing())
            m_account.CloseAccount();
        return;
    case ID_FILE_SAVE:
        m_account.SaveModified(true);
        return;
    case ID_GROUP_ADD:
        return AddGroup();
    case ID_GROUP_REMOVE:
        return RemoveGroup();
    case ID_ITEM_ADD:
        return AddItem();
    case ID_ITEM_REMOVE:
        return RemoveItem();
    case ID_QUICKLIST_ADD:
        return AddToQuickList();
    case ID_QUICKLIST_REMOVE:
        return RemoveFromQuickList();
    case ID_ITEM_AND_STICKY:
        return MakeItemAndSticky();
    case ID_STICKY_SHOW:
    case ID_STICKY_HIDE:
        m_account.ShowSticky(ItemGroup(), SelectedKey(), id == ID_STICKY_SHOW);
        return;
    case ID_GROUP_SHOW_STICKIES:
    case ID_GROUP_HIDE_STICKIES:
        m_account.SetGroupStickies(SelectedGroup(), id == ID_GROUP_SHOW_STICKIES);
        return;
    case ID_GROUP_DELETE_ALL_ITEMS:
        return DeleteAllItems();
    case ID_ITEM_PROPERTIES:
        return EditProperties();
    case ID_ITEM_SEND:
        return SendItem();
    case ID_STICKIES_ON_TOP:
        return ToggleStickiesOnTop();
    case ID_TASK_COMPLETED:
        return ToggleCompleted();
    case ID_FILE_PRINT:
        m_account.GetPorts().m_pMainWindow->RunPrintJob();
        return;
    case ID_EDIT_UNDO:
        m_account.Undo();
        return;
    case ID_EDIT_REDO:
        m_account.Redo();
        return;
    default:
        // Quick list entries map to an index counted from the first entry, so identifier 152
        // selects index 2.
        if (IsQuickListEntry(id))
            SelectQuickListEntry(id - ID_QUICKLIST_FIRST);
    }
}

// Any identifier other than ID_EDIT_UNDO returns the redo text.
QString CAccountCommands::StepText(int id) const
{
    const CUndoHistory& history = m_account.GetHistory();
    return id == ID_EDIT_UNDO ? history.UndoText() : history.RedoText();
}

// True only when the answer is Yes; any other answer counts as not going on.
bool CAccountCommands::Confirm(const QString& question)
{
    return m_account.GetPorts().m_pPrompts->MessageBox(question, IUserPrompts::Question) ==
           IUserPrompts::Yes;
}

// The answer is ignored, and nothing is returned to the caller.
void CAccountCommands::Refuse(const QString& text)
{
    m_account.GetPorts().m_pPrompts->MessageBox(text, IUserPrompts::Exclamation);
}

// A name must be able to name the group's file, and neither a group nor a file may have it yet.
bool CAccountCommands::CheckNewGroupName(const QString& name, const QString& renamedGroup)
{
    const QString refusal = NameRefusal(name, NameKind::Group);
    if (!refusal.isEmpty())
    {
        Refuse(refusal);
        return false;
    }
    // Problems with the name's form are reported with an exclamation through Refuse, while a name
    // already in use gets an information box. An empty renamedGroup means a new group, so no
    // existing group is excused from the check.
    if (!m_account.IsGroupNameFree(name, renamedGroup))
    {
        m_account.GetPorts().m_pPrompts->MessageBox(tr(GroupNameUsed), IUserPrompts::Information);
        return false;
    }
    return true;
}

void CAccountCommands::AddGroup()
{
    // Nothing is added when the user cancels the name prompt or the name is refused; the new group
    // carries only its name.
    QString name;
    if (!m_account.GetPorts().m_pPrompts->AskNewGroupName(name) ||
        !CheckNewGroupName(name, QString()))
        return;
    CVemoGroup group;
    group.SetName(name);
    m_account.AddGroup(group);
}

bool CAccountCommands::RenameSelectedGroup(const QString& newName)
{
    // With no group selected, nothing is checked or renamed and false is returned. A failed
    // RenameGroup is reported before false is returned.
    const QString oldName = SelectedGroup();
    if (oldName.isEmpty() || !CheckNewGroupName(newName, oldName))
        return false;
    if (m_account.RenameGroup(oldName, newName))
        return true;
    Refuse(tr(GroupRenameFailed));
    return false;
}

void CAccountCommands::RemoveGroup()
{
    // The group is read after the confirmation, so the group selected at that moment is the one
    // removed.
    if (Confirm(tr(ConfirmRemoveGroup)))
        m_account.RemoveGroup(SelectedGroup());
}

void CAccountCommands::AddItem()
{
    // The edit object lives for the whole method, so it spans both the dialog and the add.
    const CVemoAccount::CItemEdit edit(m_account);
    CVemoItem item;
    if (!m_account.GetPorts().m_pPrompts->EditItem(tr(AddItemCaption), item))
        return;
    // The creation time is stamped after the dialog is accepted, so it records the moment of
    // adding, not the moment the dialog opened.
    item.m_timeCreated = GetClock().Now();
    m_account.AddItemToGroup(ItemGroup(), item);
}

void CAccountCommands::RemoveItem()
{
    if (Confirm(tr(ConfirmRemoveItem)))
        m_account.RemoveItem(ItemGroup(), SelectedKey());
}

void CAccountCommands::AddToQuickList()
{
    const QString group = ItemGroup();
    const quint32 key = SelectedKey();
    // The account's flag is set only once the quick list accepts the entry, which keeps the two in
    // step. Any refused Add is reported as a full list.
    if (GetQuickList().Add(group, key))
        m_account.SetQuickListed(group, key, true);
    else
        Refuse(tr(QuickListFull));
}

void CAccountCommands::RemoveFromQuickList()
{
    const QString group = ItemGroup();
    const quint32 key = SelectedKey();
    // Any failed Remove is reported as the item not being listed, and the account's flag is left
    // as it was.
    if (GetQuickList().Remove(group, key))
        m_account.SetQuickListed(group, key, false);
    else
        Refuse(tr(NotInQuickList));
}

void CAccountCommands::SelectQuickListEntry(int index)
{
    // The main window is shown even when the index holds no entry; in that case nothing is
    // selected or toggled.
    m_account.GetPorts().m_pMainWindow->ShowMainWindow();
    QString group;
    quint32 key = 0;
    if (!GetQuickList().Get(index, group, key))
        return;
    // The entry's item becomes the tree's selection before its sticky is toggled.
    m_account.GetPorts().m_pTree->SelectItemNode(group, key);
    m_account.ToggleSticky(group, key);
}

void CAccountCommands::MakeItemAndSticky()
{
    // The step object is held for the whole method, labelled with the translated command name,
    // around both the default group and the new item.
    const CVemoAccount::CUserStep step(m_account, tr("Make Item And Sticky"));
    QString group = ItemGroup();
    // With no group selected, AddDefaultGroup supplies one into group. If that fails, or the group
    // cannot be found afterwards, no item is made.
    if (group.isEmpty() && !m_account.AddDefaultGroup(group, false))
        return;
    if (m_account.FindGroup(group) < 0)
        return;
    const qint32 now = GetClock().Now();
    // Midnight would read as a date without a time of day.
    const qint32 doBy = IsLocalMidnight(now) ? now + 1 : now;
    // Created and due times come from the same clock reading, except that at local midnight the
    // due time is now + 1. The item starts with its sticky flag set.
    CVemoItem item(now, doBy, CVemoItem::PriorityNormal);
    item.m_strTitle = QuickItemTitle;
    item.m_bHasSticky = 1;
    m_account.AddItemToGroup(group, item);
}

void CAccountCommands::DeleteAllItems()
{
    if (Confirm(tr(ConfirmDeleteAllItems)))
        m_account.RemoveAllItems(SelectedGroup());
}

void CAccountCommands::EditProperties()
{
    // Group and key are read before the dialog opens, so the update goes to the item that was
    // copied even if the selection moves in the meantime.
    const QString group = ItemGroup();
    const quint32 key = SelectedKey();
    const CVemoAccount::CItemEdit edit(m_account);
    CVemoItem item(Qt::Uninitialized);
    // If the item cannot be copied, or the dialog is cancelled, the item is left unchanged.
    if (!m_account.GetItemCopy(group, key, item) ||
        !m_account.GetPorts().m_pPrompts->EditItem(tr(PropertiesCaption), item))
        return;
    m_account.UpdateItem(group, key, item);
}

void CAccountCommands::SendItem()
{
    // Only a failure is reported, from the callback that receives the outcome; a successful send
    // shows nothing.
    m_account.SendItemMail(ItemGroup(), SelectedKey(), false,
                           [this](bool sent)
                           {
                               if (!sent)
                                   Refuse(tr(SendFailed));
                           });
}

void CAccountCommands::ToggleStickiesOnTop()
{
    // The new state is the stored setting flipped. The setting is stored before the sticky host is
    // told, so both hold the same value.
    const bool onTop = !GetSettings().GetStickyOnTop();
    GetSettings().SetStickyOnTop(onTop);
    m_account.GetPorts().m_pStickies->SetStickiesOnTop(onTop);
}

void CAccountCommands::ToggleCompleted()
{
    const quint32 key = SelectedKey();
    // With no item selected nothing changes; otherwise completion is flipped from the item's
    // current state.
    if (key != 0)
        m_account.SetCompleted(ItemGroup(), key, !m_account.IsCompleted(key), true);
}
