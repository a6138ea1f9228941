/*
 * Holds the open account: its folder, lock, groups, undo history and reminder scheduler. It keeps
 * the tree, sticky notes, quick list and snooze store, all reached through m_ports, in step with
 * each change to the groups. OpenAccount locks and loads a folder, opens the snoozes, raises the
 * group keys above those the store remembers, and shows each group before reminders catch up.
 * CloseAccount saves, closes the store before the lock and clears the rest. User operations wrap
 * themselves in a CUserStep so the history records them as one step, except while
 * m_nIncomingChanges marks sync changes. Saves write the account file before any group file and
 * tell of a failure once, until a save works.
 */
#include "VemoAccount.h"

#include "AccountFile.h"
#include "AccountListener.h"
#include "GroupName.h"
#include "GroupTree.h"
#include "MainWindow.h"
#include "SnoozeStore.h"
#include "StickyHost.h"
#include "UserPrompts.h"
#include "base/Clock.h"
#include "base/FileIO.h"
#include "base/LocalTime.h"
#include "base/PathUtils.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "reminders/MailTransport.h"
#include "tray/QuickList.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

CVemoAccount* g_pAccount = nullptr;

namespace
{
// The QT_TRANSLATE_NOOP strings are only marked here; tr translates each one where it is shown.
const char* const NoAccountTitle = QT_TRANSLATE_NOOP("CVemoAccount", "[No Account]");
const QString WelcomeTitle = QStringLiteral("My First Vemo Item");
const QString WelcomeMessage = QStringLiteral(
    "Welcome to Vemo!\r\nTo get started, choose 'Add Item' from the 'Item' menu and enter the "
    "properties for your first item.  That's all there is to it!");
const char* const LastAccountFailed =
    QT_TRANSLATE_NOOP("CVemoAccount", "The last account used could not be opened.");
const char* const AccountExists = QT_TRANSLATE_NOOP(
    "CVemoAccount",
    "You already have an account by that name.  Would you like\nto open that account?");
const char* const AccountOpenFailed =
    QT_TRANSLATE_NOOP("CVemoAccount", "The account could not be opened.");
const char* const AccountInUse = QT_TRANSLATE_NOOP(
    "CVemoAccount", "This account is being used by another program, such as vemo-cli.  Try "
                    "opening it\nagain when that program has finished.");
const char* const SaveFailedOnClose = QT_TRANSLATE_NOOP(
    "CVemoAccount", "The account could not be saved.  Continue to close this account?");
const char* const AccountNotSaved = QT_TRANSLATE_NOOP(
    "CVemoAccount", "The account could not be saved.  Your changes are kept, and Vemo will try "
                    "again at the next save.  Check that the disk has room and that the account's "
                    "folder can be written.");
//: %1 lists the groups' names, one a line.
const char* const GroupsNotSaved = QT_TRANSLATE_NOOP(
    "CVemoAccount", "These groups could not be saved:\n\n%1\n\nYour changes are kept, and Vemo "
                    "will try again at the next save.  Check that the disk has room and that the "
                    "account's folder can be written.");
// %1 takes the account's name and %2 the local time, in the form RescueUnsavedGroups formats.
const QString RescueFolderName = QStringLiteral("%1 (rescued %2)");
//: %1 lists the groups' names, one a line; %2 is the folder they were kept in.
const char* const GroupsRescued = QT_TRANSLATE_NOOP(
    "CVemoAccount",
    "When Vemo was last closed, these groups could not be saved:\n\n%1\n\nThey were kept in "
    "this folder, which opens as an account: drop it on Vemo's window, or choose it with Open "
    "when it is among your accounts.\n\n%2\n\nFrom there, move the items you want to keep "
    "into your account.");
//: %1 lists the groups' names, one a line.
const char* const GroupsUnreadable = QT_TRANSLATE_NOOP(
    "CVemoAccount",
    "Some groups of this account could not be read, so they are not shown:\n\n%1\n\n"
    "Their files have been left as they were.  Their names cannot be given to "
    "new groups while the files are in the account's folder.");

// The path of a new entry in the folder: the name, or with a number when that is taken.
QString UnusedPath(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    QString path = dir.filePath(name);
    // With "Home" taken, this tries "Home 2", then "Home 3" and so on, until a path does not
    // exist.
    for (int number = 2; PathExists(path); ++number)
        path = dir.filePath(QStringLiteral("%1 %2").arg(name).arg(number));
    return path;
}

// An account of its own, so it opens like any other; nothing is left of one not written whole.
bool WriteRescueFolder(const QString& folder, QVector<CVemoGroup> groups)
{
    // The account file goes in first, as in any account folder.
    if (!MakePrivateFolder(folder))
        return false;
    bool written = CAccountFile::Write(folder);
    // Once written is false, && skips every remaining SaveToFile, so the first failure ends the
    // writing before the folder is deleted.
    for (CVemoGroup& group : groups)
        written = written && group.SaveToFile(folder);
    if (!written)
        DeleteFolderTree(folder);
    return written;
}
} // namespace

CVemoAccount::CVemoAccount(const CPorts& ports)
    : m_ports(ports)
    , m_strTitle(tr(NoAccountTitle))
{
    m_reminderScheduler.Create(this, m_ports.m_pAnnouncer);
    // The destructor sets this back to null, so the quick list holds the tree only while this
    // account exists.
    GetQuickList().SetTree(m_ports.m_pTree);
}

CVemoAccount::~CVemoAccount()
{
    GetQuickList().SetTree(nullptr);
}

// Counts the open item edits in m_nItemEdits while each guard lives; the listener hears of each
// start and each end.
CVemoAccount::CItemEdit::CItemEdit(CVemoAccount& account)
    : m_account(account)
{
    ++m_account.m_nItemEdits;
    if (m_account.m_pListener)
        m_account.m_pListener->ItemEditChanged();
}

CVemoAccount::CItemEdit::~CItemEdit()
{
    --m_account.m_nItemEdits;
    if (m_account.m_pListener)
        m_account.m_pListener->ItemEditChanged();
}

// While any guard lives, m_nIncomingChanges is above zero. CUserStep then records nothing, Changed
// tells no listener, and RenameGroup and MoveItem make the history follow the change instead of
// recording it.
CVemoAccount::CIncomingChanges::CIncomingChanges(CVemoAccount& account)
    : m_account(account)
{
    ++m_account.m_nIncomingChanges;
}

CVemoAccount::CIncomingChanges::~CIncomingChanges()
{
    --m_account.m_nIncomingChanges;
}

// m_bRecorded is fixed here, so the destructor calls End only when Begin was called, even if
// incoming changes start or stop in between.
CVemoAccount::CUserStep::CUserStep(CVemoAccount& account, const QString& what)
    : m_account(account)
    , m_bRecorded(account.m_nIncomingChanges == 0)
{
    if (m_bRecorded)
        m_account.m_history.Begin(what);
}

CVemoAccount::CUserStep::~CUserStep()
{
    if (m_bRecorded)
        m_account.m_history.End(m_account);
}

// Does nothing when no step is open or the key is not in the group; the step keeps only the first
// state it is given.
void CVemoAccount::RecordItem(const CVemoGroup& group, quint32 key)
{
    CUndoStep* step = m_history.Recording();
    const int index = group.FindItem(key);
    if (step && index >= 0)
        step->ItemChanging(group.GetName(), key, &group.GetItems()[index], index);
}

void CVemoAccount::Changed()
{
    if (m_pListener && m_nIncomingChanges == 0)
        m_pListener->AccountChanged();
}

void CVemoAccount::SetTitle(const QString& title)
{
    m_strTitle = title;
    m_ports.m_pMainWindow->SetDocumentTitle(title);
}

bool CVemoAccount::OnNewDocument()
{
    // Always true, so start-up goes on with no account when the remembered one fails.
    const QString path = GetSettings().GetDefaultAccount();
    if (path.isEmpty())
    {
        SetTitle(tr(NoAccountTitle));
        return true;
    }
    if (!OpenAccount(path))
    {
        m_strPath.clear();
        SetTitle(tr(NoAccountTitle));
        // In use only for now: it opens at the next start, and the user has been told.
        if (m_bOpenRefusedInUse)
            return true;
        // Any other failure forgets the account, so the next start does not try it again.
        GetSettings().SetDefaultAccount(QString());
        m_ports.m_pPrompts->MessageBox(tr(LastAccountFailed), IUserPrompts::NoIcon);
    }
    return true;
}

bool CVemoAccount::OpenAccount(const QString& path)
{
    // Cleared at each call, so the flag tells only of this attempt; NewAccount and OnNewDocument
    // read it after a failure.
    m_bOpenRefusedInUse = false;
    QString folder = path;
    if (folder.isEmpty())
    {
        QString name;
        if (!m_ports.m_pPrompts->AskAccountToOpen(name))
            return false;
        // The chosen name is appended to the program folder as that returns it.
        folder = GetProgramFolder() + name;
    }
    // The open account is closed, and so saved, before the new folder is checked. A failed open
    // therefore leaves no account open.
    if (IsOpen())
        CloseAccount();
    folder = QDir::cleanPath(folder);
    if (!CAccountFile::CheckFolder(folder))
        return false;
    if (!m_lock.Lock(folder))
    {
        m_bOpenRefusedInUse = true;
        m_ports.m_pPrompts->MessageBox(tr(AccountInUse), IUserPrompts::Exclamation);
        return false;
    }

    // Nothing is cleared until the lock is held; m_strPath is set after Reset, which does not
    // touch it.
    Reset();
    m_strPath = folder;
    RemoveLeftOverTemporaryFiles(m_strPath);
    const QStringList unreadable = LoadGroups();
    if (!unreadable.isEmpty())
        m_ports.m_pPrompts->MessageBox(tr(GroupsUnreadable).arg(unreadable.join(u'\n')),
                                       IUserPrompts::Exclamation);
    // What fell due while the account was closed comes once it is all there, in one alert.
    m_reminderScheduler.HoldFiring();
    // Snoozes are checked against their items, so they need the groups loaded. Keys are raised
    // before the groups are shown, and only CatchUp at the end lets the held and missed reminders
    // fire.
    OpenSnoozes();
    KeepRememberedKeys();
    for (int i = 0; i < m_groups.size(); ++i)
        ShowLoadedGroup(i);
    SetTitle(CAccountFile::AccountName(m_strPath));
    m_reminderScheduler.CatchUp();
    return true;
}

// Unlike CloseAccount, this saves nothing and leaves the lock and m_strPath to the caller.
void CVemoAccount::Reset()
{
    m_bSaveFailureReported = false;
    CloseSnoozes();
    m_history.Clear();
    m_ports.m_pTree->DeleteAllNodes();
    m_groups.clear();
    m_ports.m_pStickies->DestroyAllStickies();
    GetQuickList().RemoveAll();
    m_reminderScheduler.RemoveAll();
}

// A group file that cannot be read is left out and left alone: keeping it in the account would
// sooner or later write the few items read over the rest. Gives the paths of those left out.
QStringList CVemoAccount::LoadGroups()
{
    const QDir dir(m_strPath);
    QStringList unreadable;
    for (const QString& file : CVemoGroup::ListGroupFiles(m_strPath))
    {
        CVemoGroup group;
        if (!group.LoadFromFile(dir.filePath(file)))
        {
            // The paths use native separators because they go into a message for the user.
            unreadable.append(QDir::toNativeSeparators(dir.filePath(file)));
            continue;
        }
        for (const CVemoItem& item : group.GetItems())
        {
            // Quick-listed items join the list while loading; notes and reminders wait for
            // ShowLoadedGroup.
            if (item.m_bQuickListed)
                GetQuickList().Add(group.GetName(), item.m_dwKey);
        }
        m_groups.append(std::move(group));
    }
    return unreadable;
}

// Works on a copy: a note that finds a new place changes the stored item.
void CVemoAccount::ShowLoadedGroup(int index)
{
    const CVemoGroup group = m_groups[index];
    for (const CVemoItem& loaded : group.GetItems())
    {
        if (loaded.m_bHasSticky)
        {
            CVemoItem item = loaded;
            // CreateSticky may change the note's rectangle. Only a changed one is written back
            // through SetStickyRect, which changes m_groups, hence the copy.
            if (m_ports.m_pStickies->CreateSticky(group.GetName(), item) &&
                item.m_rectSticky != loaded.m_rectSticky)
                SetStickyRect(group.GetName(), item.m_dwKey, item.m_rectSticky);
        }
        if (loaded.m_reminder.m_bEnabled)
            m_reminderScheduler.AddReminder(group.GetName(), loaded.m_dwKey, loaded.m_reminder);
    }
    // The tree is given the stored group, with any rectangle written back above.
    m_ports.m_pTree->AddGroupNode(m_groups[index]);
}

// A group's keys continue above every key the store remembers for its name: a deleted item's key
// stays bound to its to-do until the deletion reaches the server, and a group deleted and made
// again under its name must not take over its tombstones.
void CVemoAccount::KeepRememberedKeys(CVemoGroup& group)
{
    QHash<QString, quint32> keys;
    // A name the store does not remember gives 0.
    if (m_ports.m_pSnoozes && m_ports.m_pSnoozes->GetRememberedKeys(keys))
        group.KeepKeysAbove(keys.value(group.GetName()));
}

void CVemoAccount::KeepRememberedKeys()
{
    QHash<QString, quint32> keys;
    // One read of the store serves every group.
    if (!m_ports.m_pSnoozes || !m_ports.m_pSnoozes->GetRememberedKeys(keys))
        return;
    for (CVemoGroup& group : m_groups)
        group.KeepKeysAbove(keys.value(group.GetName()));
}

// Snoozes of items that are gone, removed by vemo-cli while the account was closed, go too. Those
// that fell due meanwhile ring as the account opens, with the reminders missed meanwhile.
void CVemoAccount::OpenSnoozes()
{
    QVector<CSnooze> snoozes;
    if (!m_ports.m_pSnoozes || !m_ports.m_pSnoozes->Open(m_strPath) ||
        !m_ports.m_pSnoozes->LoadSnoozes(snoozes))
        return;
    for (const CSnooze& snooze : std::as_const(snoozes))
    {
        CVemoGroup* group = Group(snooze.m_strGroup);
        // A snooze whose group or item is gone, as SetSnooze reports, is removed from the store as
        // well.
        if (!group || !group->SetSnooze(snooze.m_dwKey, snooze.m_timeUntil))
        {
            m_ports.m_pSnoozes->RemoveSnooze(snooze.m_strGroup, snooze.m_dwKey);
            continue;
        }
        // The group's stored name is used, since the snooze's name may differ from it in letter
        // case.
        m_reminderScheduler.SnoozeReminder(group->GetName(), snooze.m_dwKey, snooze.m_firedSpec,
                                           snooze.m_timeUntil);
    }
}

void CVemoAccount::CloseSnoozes()
{
    if (m_ports.m_pSnoozes)
        m_ports.m_pSnoozes->Close();
}

// A snooze that comes in by sync rings as the item's reminder asks now.
void CVemoAccount::KeepSnooze(const QString& group, quint32 key, qint64 until,
                              const CReminderSpec& firedSpec)
{
    CReminderSpec scheduledSpec;
    qint64 scheduled = 0;
    m_reminderScheduler.GetSnooze(group, key, scheduledSpec, scheduled);
    // scheduled stays 0 when the scheduler leaves it unset, so both being 0 does nothing.
    // Otherwise a 0 from the sync drops the snooze and any other time schedules it.
    if (scheduled == until)
        return;
    if (until == 0)
        return DropSnooze(group, key);
    ScheduleSnooze(group, key, firedSpec, until);
}

void CVemoAccount::ScheduleSnooze(const QString& group, quint32 key, const CReminderSpec& firedSpec,
                                  qint64 until)
{
    // The scheduler and the store are told alike, so the snooze outlives the session.
    m_reminderScheduler.SnoozeReminder(group, key, firedSpec, until);
    if (m_ports.m_pSnoozes)
        m_ports.m_pSnoozes->SaveSnooze({group, key, firedSpec, until});
}

void CVemoAccount::DropSnooze(const QString& group, quint32 key)
{
    // The store is touched only when the scheduler had a snooze to remove.
    if (m_reminderScheduler.RemoveSnooze(group, key) && m_ports.m_pSnoozes)
        m_ports.m_pSnoozes->RemoveSnooze(group, key);
}

bool CVemoAccount::NewAccount()
{
    QString name;
    if (!m_ports.m_pPrompts->AskNewAccountName(name))
        return false;
    // A refused name is told to the user; no folder is made for it.
    const QString refusal = NameRefusal(name, NameKind::Account);
    if (!refusal.isEmpty())
    {
        m_ports.m_pPrompts->MessageBox(refusal, IUserPrompts::Exclamation);
        return false;
    }
    // Names that differ only in letter case name one account, as they name one group.
    const QString existing = FindEntryNamed(GetProgramFolder(), name);
    if (!existing.isEmpty())
    {
        if (m_ports.m_pPrompts->MessageBox(tr(AccountExists), IUserPrompts::Question) !=
            IUserPrompts::Yes)
            return false;
        // existing is the folder's own spelling, so the account opens under its stored letter
        // case.
        if (OpenAccount(GetProgramFolder() + existing))
            return true;
        // A refused lock has already shown its own message.
        if (!m_bOpenRefusedInUse)
            m_ports.m_pPrompts->MessageBox(tr(AccountOpenFailed), IUserPrompts::Exclamation);
        return false;
    }
    const QString folder = GetProgramFolder() + name;
    // These three must succeed before anything is cleared; a failure among them shows no message.
    if (!MakePrivateFolder(folder) || !CAccountFile::Write(folder) || !m_lock.Lock(folder))
        return false;

    Reset();
    m_strPath = folder;
    // The store opens on the new folder; keys are raised per group inside AddDefaultGroup.
    OpenSnoozes();
    SetTitle(name);
    QString groupName;
    // true puts the welcome item into the new group.
    AddDefaultGroup(groupName, true);
    // What the account starts with is not the user's to undo.
    m_history.Clear();
    return true;
}

bool CVemoAccount::SaveAccount(bool reportAgain)
{
    if (WriteAccountFiles())
        return true;
    ReportSaveFailure(reportAgain);
    return false;
}

// Saves go on while the message is open, and one that works ends the failure; one message at a
// time all the same.
void CVemoAccount::ReportSaveFailure(bool reportAgain)
{
    const bool failing = !m_bAccountFileSaved || !m_unsavedGroups.isEmpty();
    if (!IsOpen() || !failing || m_bSaveMessageOpen || (m_bSaveFailureReported && !reportAgain))
        return;
    m_bSaveFailureReported = true;
    m_bSaveMessageOpen = true;
    // When the account file fails, every modified group is listed too. The plain account message
    // therefore shows only when no group was waiting.
    const QString text = m_unsavedGroups.isEmpty()
                             ? tr(AccountNotSaved)
                             : tr(GroupsNotSaved).arg(m_unsavedGroups.join(u'\n'));
    m_ports.m_pPrompts->MessageBox(text, IUserPrompts::Exclamation);
    m_bSaveMessageOpen = false;
}

// The account file first, without which no group file is written. A group that could not be
// written stays modified and is tried again at the next save; a save that writes everything
// ends the failure, so the next one is reported again.
bool CVemoAccount::WriteAccountFiles()
{
    // The list is rebuilt at each save, so it names only this save's failures.
    m_unsavedGroups.clear();
    // A folder removed while the account is open is made again, with every group in it and the
    // lock.
    if (!QFileInfo(m_strPath).isDir())
    {
        // Marking every group modified makes the loop below write each of them into the remade
        // folder.
        for (CVemoGroup& group : m_groups)
            group.SetModified();
        MakePrivateFolder(m_strPath);
        m_lock.Lock(m_strPath);
    }
    m_bAccountFileSaved = CAccountFile::Write(m_strPath);
    for (CVemoGroup& group : m_groups)
    {
        // With the account file unwritten, && skips SaveToFile, so each modified group is listed
        // without being written.
        if (group.IsModified() && (!m_bAccountFileSaved || !group.SaveToFile(m_strPath)))
            m_unsavedGroups.append(group.GetName());
    }
    const bool saved = m_bAccountFileSaved && m_unsavedGroups.isEmpty();
    if (saved)
        m_bSaveFailureReported = false;
    return saved;
}

bool CVemoAccount::SaveModified(bool userAsked)
{
    if (!IsOpen())
    {
        // Always true. With no account open, this forgets the default account, so none opens at
        // the next start.
        GetSettings().SetDefaultAccount(QString());
        return true;
    }
    m_ports.m_pStickies->SaveStickyTexts();
    // A save the user asked for reports a failure again even when it was already told.
    SaveAccount(userAsked);
    RememberIfSaved();
    return true;
}

bool CVemoAccount::SaveBeforeClosing(bool mayAsk)
{
    if (!IsOpen())
        return true;
    m_ports.m_pStickies->SaveStickyTexts();
    // The write is called directly, so a failure here shows no save message of its own.
    const bool saved = WriteAccountFiles();
    RememberIfSaved();
    if (saved)
        return true;
    // The question tells of the failure, so the saves of the close itself need not.
    m_bSaveFailureReported = true;
    if (mayAsk)
        return m_ports.m_pPrompts->MessageBox(tr(SaveFailedOnClose), IUserPrompts::Question) ==
               IUserPrompts::Yes;
    // Without mayAsk there is no question: the modified groups go to a rescue folder, and the
    // close goes on.
    RescueUnsavedGroups();
    return true;
}

// Beside the account first, where its owner looks; then among the accounts.
void CVemoAccount::RescueUnsavedGroups()
{
    QVector<CVemoGroup> unsaved;
    for (const CVemoGroup& group : std::as_const(m_groups))
    {
        // Modified groups are the ones the last write left unwritten.
        if (group.IsModified())
            unsaved.append(group);
    }
    if (unsaved.isEmpty())
        return;
    const QString name = RescueFolderName.arg(CAccountFile::AccountName(m_strPath),
                                              FormatLocalTime(GetClock().Now(), "%Y-%m-%d %H-%M"));
    QString besideAccount;
    // besideAccount takes the folder that holds the account.
    SplitPath(m_strPath, &besideAccount, nullptr);
    for (const QString& place : {besideAccount, GetProgramFolder()})
    {
        const QString folder = UnusedPath(place, name);
        if (WriteRescueFolder(folder, unsaved))
        {
            // Only the first place that takes the whole write is used. It is remembered, so
            // ReportRescuedGroups tells of it at the next start.
            GetSettings().SetRescueFolder(folder);
            return;
        }
    }
}

void CVemoAccount::ReportRescuedGroups()
{
    const QString folder = GetSettings().GetRescueFolder();
    if (folder.isEmpty())
        return;
    // The setting is cleared before anything is read, so the rescue is told of at most once.
    GetSettings().SetRescueFolder(QString());
    QStringList groups;
    for (const QString& file : CVemoGroup::ListGroupFiles(folder))
        groups.append(GetPathTitle(file));
    // Emptied or removed by its owner in the meantime: nothing left to tell of.
    if (!groups.isEmpty())
        m_ports.m_pPrompts->MessageBox(
            tr(GroupsRescued).arg(groups.join(u'\n'), QDir::toNativeSeparators(folder)),
            IUserPrompts::Exclamation);
}

// An account whose account file is written opens at the next start, even while some of its
// groups wait for a save that works.
void CVemoAccount::RememberIfSaved()
{
    if (m_bAccountFileSaved)
        GetSettings().SetDefaultAccount(m_strPath);
}

void CVemoAccount::CloseAccount()
{
    m_ports.m_pStickies->CloseAllStickies();
    // SaveModified never stops the close. The store is closed before the lock goes, as the store
    // requires.
    SaveModified();
    CloseSnoozes();
    m_lock.Unlock();
    m_strPath.clear();
    m_bSaveFailureReported = false;
    SetTitle(tr(NoAccountTitle));
    m_ports.m_pTree->DeleteAllNodes();
    m_groups.clear();
    m_history.Clear();
    GetQuickList().RemoveAll();
    m_reminderScheduler.RemoveAll();
}

int CVemoAccount::FindGroup(const QString& name) const
{
    // A linear search that gives the first group whose name matches, as names are compared, or -1.
    for (int i = 0; i < m_groups.size(); ++i)
    {
        if (SameGroupName(m_groups[i].GetName(), name))
            return i;
    }
    return -1;
}

CVemoGroup* CVemoAccount::Group(const QString& name)
{
    const int index = FindGroup(name);
    // The pointer is into m_groups and lasts only until a group is next inserted or removed.
    return index < 0 ? nullptr : &m_groups[index];
}

const CVemoGroup* CVemoAccount::Group(const QString& name) const
{
    const int index = FindGroup(name);
    return index < 0 ? nullptr : &m_groups[index];
}

void CVemoAccount::AddGroup(const CVemoGroup& group)
{
    const CUserStep step(*this, tr("Add Group"));
    // The step records the index at the end before the append, so undo removes this group and redo
    // puts it back there.
    if (CUndoStep* recording = m_history.Recording())
        recording->GroupAdded(group, int(m_groups.size()));
    m_groups.append(group);
    KeepRememberedKeys(m_groups.last());
    m_ports.m_pTree->AddGroupNode(group);
    Changed();
}

bool CVemoAccount::AddDefaultGroup(QString& name, bool withWelcomeItem)
{
    // AddGroup's own step joins this one, so adding the default group is one step with this name.
    const CUserStep step(*this, tr("Add Group"));
    name = DefaultGroupName;
    // Each number is appended to the last try. With "Things To Do" taken, it tries "Things To
    // Do1", then "Things To Do12".
    for (int counter = 1; !IsGroupNameFree(name); ++counter)
        name += QString::number(counter);

    CVemoGroup group;
    group.SetName(name);
    // Keys are raised before the welcome item takes one, so it cannot take a key the store still
    // binds.
    KeepRememberedKeys(group);
    quint32 welcomeKey = 0;
    if (withWelcomeItem)
    {
        const qint32 now = GetClock().Now();
        welcomeKey =
            group.AddNewItem(now, now, CVemoItem::PriorityHigh, WelcomeTitle, WelcomeMessage);
    }
    AddGroup(group);
    ShowSticky(name, welcomeKey, true);
    return true;
}

bool CVemoAccount::IsGroupNameFree(const QString& name, const QString& renamedGroup) const
{
    QStringList names;
    for (const CVemoGroup& group : m_groups)
        names.append(group.GetName());
    // The renamed group is passed under its stored spelling, so it and its own file are left out
    // however the caller spelled the name.
    const CVemoGroup* renamed = renamedGroup.isEmpty() ? nullptr : Group(renamedGroup);
    return ::IsGroupNameFree(name, names, ListFolderEntries(m_strPath),
                             renamed ? renamed->GetName() : renamedGroup);
}

bool CVemoAccount::RenameGroup(const QString& oldName, const QString& newName)
{
    const CUserStep step(*this, tr("Rename Group"));
    CVemoGroup* group = Group(oldName);
    if (!group)
        return false;
    const QString storedName = group->GetName();
    // The old file path is taken before SetName changes the name the path is made from.
    const QString oldFile = group->GetFilePath(m_strPath);
    group->SetName(newName);
    // Letter case alone: one file on some systems, so it is moved rather than written twice.
    const bool caseOnly = SameGroupName(storedName, newName);
    if (caseOnly && PathExists(oldFile))
        RenameFile(oldFile, group->GetFilePath(m_strPath));
    // On a failed write, a case-only rename is moved back and the name restored, so no one else
    // hears of it.
    if (!group->SaveToFile(m_strPath))
    {
        if (caseOnly)
            RenameFile(group->GetFilePath(m_strPath), oldFile);
        group->SetName(storedName);
        return false;
    }
    // Otherwise the old file goes only after the new one is written.
    if (!caseOnly)
        RemoveFile(oldFile);
    if (CUndoStep* recording = m_history.Recording())
        recording->GroupRenamed(storedName, newName);
    // A rename by the sync makes every kept step follow the new name instead of recording it.
    if (m_nIncomingChanges > 0)
        m_history.FollowRename(storedName, newName);
    // Each holder is given the stored old name, the spelling it was given the group by.
    m_ports.m_pTree->RenameGroupNode(storedName, newName);
    GetQuickList().RenameGroup(storedName, newName);
    m_reminderScheduler.RenameGroup(storedName, newName);
    if (m_ports.m_pSnoozes)
        m_ports.m_pSnoozes->RenameGroup(storedName, newName);
    m_ports.m_pStickies->RenameGroup(storedName, newName);
    Changed();
    return true;
}

// The group's removed items also leave the quick list and the scheduler.
void CVemoAccount::DropItemEntries(const QString& group, const CVemoGroup& removed)
{
    for (const CVemoItem& item : removed.GetItems())
    {
        m_reminderScheduler.RemoveReminder(group, item.m_dwKey);
        DropSnooze(group, item.m_dwKey);
    }
    GetQuickList().RemoveGroup(group);
}

bool CVemoAccount::RemoveGroup(const QString& name)
{
    const CUserStep step(*this, tr("Delete Group"));
    const int index = FindGroup(name);
    if (index < 0)
        return false;
    // Recorded before anything changes, with the group's items and index, so undo brings it back
    // whole where it stood.
    if (CUndoStep* recording = m_history.Recording())
        recording->GroupRemoving(m_groups[index], index);
    // The notes are hidden first so each stores its text in its item; the copy taken after holds
    // that text.
    SetGroupStickies(name, false);
    const CVemoGroup group = m_groups[index];
    DropItemEntries(group.GetName(), group);
    // The file is deleted through the copy, before the group leaves m_groups.
    group.DeleteGroupFile(m_strPath);
    m_groups.removeAt(index);
    m_ports.m_pTree->DeleteGroupNode(group.GetName());
    Changed();
    return true;
}

bool CVemoAccount::RemoveAllItems(const QString& name)
{
    const CUserStep step(*this, tr("Delete All Items"));
    CVemoGroup* group = Group(name);
    if (!group)
        return false;
    // Each item is recorded at index 0, so undo puts the items back in their order.
    if (CUndoStep* recording = m_history.Recording())
        recording->AllItemsRemoving(*group);
    DropItemEntries(group->GetName(), *group);
    group->RemoveAllItems();
    m_ports.m_pTree->DeleteGroupItemNodes(group->GetName());
    m_ports.m_pStickies->RemoveGroupStickies(group->GetName());
    Changed();
    return true;
}

bool CVemoAccount::RestoreGroup(const CVemoGroup& group, int index)
{
    // Refused when a group or folder entry already has the name.
    if (!IsGroupNameFree(group.GetName()))
        return false;
    // An index past the end puts the group last: index 5 with 3 groups inserts at 3.
    const int at = std::clamp(index, 0, int(m_groups.size()));
    m_groups.insert(at, group);
    // Marked modified, so the next save writes its file again.
    m_groups[at].SetModified();
    for (const CVemoItem& item : group.GetItems())
    {
        if (item.m_bQuickListed)
            GetQuickList().Add(group.GetName(), item.m_dwKey);
        // ShowLoadedGroup does neither the quick list nor the snoozes, so they are done here.
        KeepSnooze(group.GetName(), item.m_dwKey, item.m_timeSnooze, item.m_reminder);
    }
    ShowLoadedGroup(at);
    Changed();
    return true;
}

bool CVemoAccount::CollectItems(int scope, const QString& group, QVector<CVemoItem>& items) const
{
    // Scope 0 takes every group and scope 1 the named group. Any other scope, or an unknown group,
    // gives false. Items are appended to what the vector holds.
    if (scope == 0)
    {
        for (const CVemoGroup& each : m_groups)
            items += each.GetItems();
        return true;
    }
    const CVemoGroup* one = scope == 1 ? Group(group) : nullptr;
    if (!one)
        return false;
    items += one->GetItems();
    return true;
}

bool CVemoAccount::GetItemCopy(const QString& group, quint32 key, CVemoItem& item) const
{
    const CVemoGroup* source = Group(group);
    return source && source->GetItem(key, item);
}

// A note storing the text it holds already, as every save has it do, is no change to send.
bool CVemoAccount::SetItem(const QString& group, quint32 key, const CVemoItem& item)
{
    CVemoGroup* target = Group(group);
    CVemoItem before(Qt::Uninitialized);
    if (!target || !target->GetItem(key, before))
        return false;
    // The item is recorded before it changes, when a step is open.
    RecordItem(*target, key);
    target->SetItem(key, item);
    const CVemoItem& after = target->GetItems()[target->FindItem(key)];
    if (after != before)
        Changed();
    // A repeating reminder moves its item's Do By on; the tree shows it, as it shows the priority,
    // and tells a reader whether a reminder is set.
    if (after.m_reminder.m_timeDoBy != before.m_reminder.m_timeDoBy ||
        after.m_nPriority != before.m_nPriority ||
        after.m_reminder.m_bEnabled != before.m_reminder.m_bEnabled)
        m_ports.m_pTree->SetItemDoByAndPriority(group, key, after.m_reminder.m_timeDoBy,
                                                after.m_nPriority,
                                                after.m_reminder.m_bEnabled != 0);
    return true;
}

bool CVemoAccount::UpdateItem(const QString& group, quint32 key, const CVemoItem& item)
{
    const CUserStep step(*this, tr("Change Item"));
    CVemoItem before(Qt::Uninitialized);
    if (!GetItemCopy(group, key, before) || !SetItem(group, key, item))
        return false;
    m_ports.m_pStickies->RefreshSticky(group, key);
    if (item.m_crStickyBack != before.m_crStickyBack ||
        item.m_crStickyText != before.m_crStickyText ||
        item.m_lfStickyFont != before.m_lfStickyFont)
        m_ports.m_pStickies->SetStickyAppearance(group, key, item.m_crStickyBack,
                                                 item.m_crStickyText, item.m_lfStickyFont);
    m_ports.m_pTree->SetItemLabel(group, key, item.m_strTitle);
    m_ports.m_pTree->SetItemMessage(group, key, item.m_strMessage);
    m_ports.m_pTree->SetItemCheck(group, key, item.m_bCompleted != 0);
    if (item.m_bQuickListed)
        GetQuickList().Add(group, key);
    else
        GetQuickList().Remove(group, key);
    ShowSticky(group, key, item.m_bHasSticky != 0);

    // Before the reminder, whose alert may snooze it anew.
    KeepSnooze(group, key, item.m_timeSnooze, item.m_reminder);
    CReminderSpec scheduled;
    if (!item.m_reminder.m_bEnabled)
        m_reminderScheduler.RemoveReminder(group, key);
    else if (m_reminderScheduler.GetReminder(group, key, scheduled))
        m_reminderScheduler.UpdateReminder(group, key, item.m_reminder);
    else
        m_reminderScheduler.AddReminder(group, key, item.m_reminder);
    return true;
}

bool CVemoAccount::ChangeItem(const QString& group, quint32 key,
                              const std::function<void(CVemoItem&)>& change)
{
    // A copy is changed and stored through SetItem, so recording and the tree's Do By follow. No
    // step of its own is opened.
    CVemoItem item(Qt::Uninitialized);
    if (!GetItemCopy(group, key, item))
        return false;
    change(item);
    return SetItem(group, key, item);
}

bool CVemoAccount::SetItemTitle(const QString& group, quint32 key, const QString& title)
{
    const CUserStep step(*this, tr("Rename Item"));
    if (!ChangeItem(group, key, [&](CVemoItem& item) { item.m_strTitle = title; }))
        return false;
    m_ports.m_pTree->SetItemLabel(group, key, title);
    return true;
}

bool CVemoAccount::SetItemMessage(const QString& group, quint32 key, const QString& text)
{
    //: The undo step of an edit made in a sticky note.
    const CUserStep step(*this, tr("Sticky Text"));
    if (!ChangeItem(group, key, [&](CVemoItem& item) { item.m_strMessage = text; }))
        return false;
    m_ports.m_pTree->SetItemMessage(group, key, text);
    return true;
}

// A task that is done needs no reminding: completing it ends its snooze.
bool CVemoAccount::SetCompleted(const QString& group, quint32 key, bool completed, bool updateView)
{
    const CUserStep step(*this, completed ? tr("Task Completed") : tr("Task Not Completed"));
    const auto complete = [&](CVemoItem& item)
    {
        item.m_bCompleted = completed ? 1 : 0;
        if (completed)
            item.m_timeSnooze = 0;
    };
    if (!ChangeItem(group, key, complete))
        return false;
    if (completed)
        DropSnooze(group, key);
    if (updateView)
        m_ports.m_pTree->SetItemCheck(group, key, completed);
    return true;
}

bool CVemoAccount::IsCompleted(quint32 key) const
{
    CVemoItem item(Qt::Uninitialized);
    // Looks in the selected group, or in the group of the selected item; false when the key is not
    // there.
    return GetItemCopy(m_ports.m_pTree->GetSelectedGroupName(false), key, item) &&
           item.m_bCompleted != 0;
}

bool CVemoAccount::SetQuickListed(const QString& group, quint32 key, bool quickListed)
{
    const CUserStep step(*this,
                         quickListed ? tr("Add to Quick List") : tr("Remove From Quick List"));
    CVemoGroup* target = Group(group);
    if (!target || target->FindItem(key) < 0)
        return false;
    RecordItem(*target, key);
    // Only the stored flag changes here; the quick list itself is left as it is.
    target->SetQuickListed(key, quickListed);
    Changed();
    return true;
}

bool CVemoAccount::SetStickyRect(const QString& group, quint32 key, const CRect32& rect)
{
    // No step is opened, so a moved note is recorded only inside a step already open.
    return ChangeItem(group, key, [&](CVemoItem& item) { item.m_rectSticky = rect; });
}

bool CVemoAccount::SetStickyLook(const QString& group, quint32 key, quint32 back, quint32 text,
                                 const CLogFont& font)
{
    const CUserStep step(*this, tr("Sticky Colors And Font"));
    const bool stored = ChangeItem(group, key,
                                   [&](CVemoItem& item)
                                   {
                                       item.m_crStickyBack = back;
                                       item.m_crStickyText = text;
                                       item.m_lfStickyFont = font;
                                   });
    if (stored)
        m_ports.m_pStickies->SetStickyAppearance(group, key, back, text, font);
    return stored;
}

bool CVemoAccount::HasSticky(const QString& group, quint32 key) const
{
    CVemoItem item(Qt::Uninitialized);
    return GetItemCopy(group, key, item) && item.m_bHasSticky != 0;
}

// Hiding lets the note store its text in the item first, so the item is read after that.
bool CVemoAccount::ShowSticky(const QString& group, quint32 key, bool show)
{
    CVemoItem item(Qt::Uninitialized);
    if (!GetItemCopy(group, key, item))
        return false;
    bool done = false;
    if (show)
    {
        // The flag is set before CreateSticky, which is given the item.
        item.m_bHasSticky = 1;
        done = m_ports.m_pStickies->CreateSticky(group, item);
    }
    else
    {
        done = m_ports.m_pStickies->RemoveSticky(group, key);
        GetItemCopy(group, key, item);
        item.m_bHasSticky = 0;
    }
    // SetItem stores the flag either way, even when the note could not be made or removed; done
    // tells only of the note.
    SetItem(group, key, item);
    m_ports.m_pTree->UpdateItemIcon(group, key);
    return done;
}

void CVemoAccount::ToggleSticky(const QString& group, quint32 key)
{
    const bool hadSticky = HasSticky(group, key);
    // Only a note just made takes the focus.
    if (ShowSticky(group, key, !hadSticky) && !hadSticky)
        m_ports.m_pStickies->FocusSticky(group, key);
}

bool CVemoAccount::SetGroupStickies(const QString& group, bool show)
{
    const CVemoGroup* source = Group(group);
    if (!source)
        return false;
    // A copy, since ShowSticky changes the group's items while the loop runs.
    const QVector<CVemoItem> items = source->GetItems();
    for (const CVemoItem& item : items)
    {
        if ((item.m_bHasSticky != 0) != show)
            ShowSticky(group, item.m_dwKey, show);
    }
    return true;
}

quint32 CVemoAccount::AddItemToGroup(const QString& group, const CVemoItem& item)
{
    const CUserStep step(*this, tr("Add Item"));
    CVemoGroup* target = Group(group);
    // 0 means no item was added.
    if (!target)
        return 0;
    const quint32 key = target->AddItem(item);
    ShowAddedItem(group, key);
    return key;
}

quint32 CVemoAccount::RestoreItem(const QString& group, const CVemoItem& item, int index)
{
    CVemoGroup* target = Group(group);
    if (!target)
        return 0;
    // The group hands back the key it gave, which is not always the item's own; undo keeps it
    // through Rekey.
    const quint32 key = target->RestoreItem(item, index);
    ShowAddedItem(group, key);
    return key;
}

quint32 CVemoAccount::MoveItem(const QString& from, quint32 key, const QString& to)
{
    const CUserStep step(*this, tr("Move Item"));
    CVemoItem item(Qt::Uninitialized);
    if (!GetItemCopy(from, key, item))
        return 0;
    // The item is added before the original goes, so a failed add leaves it where it was. Both
    // operations join this one step.
    const quint32 movedKey = AddItemToGroup(to, item);
    if (movedKey == 0)
        return 0;
    RemoveItem(from, key);
    // A move by the sync makes kept steps follow it; a user's move is recorded, so undo tells the
    // store to move it back.
    if (m_nIncomingChanges > 0)
        m_history.FollowMove(from, key, to, movedKey);
    if (CUndoStep* recording = m_history.Recording())
        recording->ItemMoved(from, key, to, movedKey);
    TellItemMoved(from, key, to, movedKey);
    return movedKey;
}

// The moved item keeps its to-do, whatever else changes before the next sync.
void CVemoAccount::TellItemMoved(const QString& from, quint32 key, const QString& to,
                                 quint32 movedKey)
{
    if (m_ports.m_pSnoozes)
        m_ports.m_pSnoozes->ItemMoved(from, key, to, movedKey);
}

void CVemoAccount::ShowAddedItem(const QString& group, quint32 key)
{
    const CVemoGroup* target = Group(group);
    // Callers add the key first, so the group and the index are found.
    const int index = target->FindItem(key);
    const CVemoItem stored = target->GetItems()[index];
    if (CUndoStep* recording = m_history.Recording())
        recording->ItemChanging(target->GetName(), key, nullptr, index);
    m_ports.m_pTree->AddItemNode(group, stored);
    if (stored.m_bQuickListed)
        GetQuickList().Add(group, key);
    if (stored.m_bHasSticky)
        ShowSticky(group, key, true);
    KeepSnooze(group, key, stored.m_timeSnooze, stored.m_reminder);
    if (stored.m_reminder.m_bEnabled)
        m_reminderScheduler.AddReminder(group, key, stored.m_reminder);
    Changed();
}

bool CVemoAccount::RemoveItem(const QString& group, quint32 key)
{
    const CUserStep step(*this, tr("Delete Item"));
    CVemoGroup* target = Group(group);
    if (!target)
        return false;
    // Recorded, and cleared from the tree, note, scheduler and quick list, before the group loses
    // it, so the note can store its text in the item first.
    RecordItem(*target, key);
    m_ports.m_pTree->DeleteItemNode(group, key);
    ShowSticky(group, key, false);
    m_reminderScheduler.RemoveReminder(group, key);
    DropSnooze(group, key);
    GetQuickList().Remove(group, key);
    if (!target->RemoveItem(key))
        return false;
    Changed();
    return true;
}

bool CVemoAccount::ReminderAdvanced(const QString& group, quint32 key, qint32 newDoBy)
{
    CVemoItem item(Qt::Uninitialized);
    if (!GetItemCopy(group, key, item))
        return false;
    item.m_reminder.m_timeDoBy = newDoBy;
    // SetItem shows the new Do By in the tree; the scheduler gets the moved-on reminder.
    SetItem(group, key, item);
    m_reminderScheduler.UpdateReminder(group, key, item.m_reminder);
    return true;
}

bool CVemoAccount::ReminderFinished(const QString& group, quint32 key)
{
    if (!ChangeItem(group, key, [](CVemoItem& item) { item.m_reminder.m_bEnabled = 0; }))
        return false;
    // The item's reminder is turned off first, so a reload does not schedule it again.
    m_reminderScheduler.RemoveReminder(group, key);
    return true;
}

bool CVemoAccount::SnoozeEnded(const QString& group, quint32 key)
{
    // The store forgets the snooze whether or not the item is still there.
    if (m_ports.m_pSnoozes)
        m_ports.m_pSnoozes->RemoveSnooze(group, key);
    CVemoGroup* target = Group(group);
    if (!target || !target->SetSnooze(key, 0))
        return false;
    Changed();
    return true;
}

// Times are stored in 32 bits; a later one is refused rather than wrapped.
bool CVemoAccount::SnoozeReminder(const QString& group, quint32 key, const CReminderSpec& firedSpec,
                                  qint64 until)
{
    CVemoGroup* target = Group(group);
    // 0 means no snooze, so it is refused along with negative times.
    if (until <= 0 || until > std::numeric_limits<qint32>::max() || !target ||
        !target->SetSnooze(key, until))
        return false;
    ScheduleSnooze(target->GetName(), key, firedSpec, until);
    Changed();
    return true;
}

bool CVemoAccount::IsMailAvailable() const
{
    return m_ports.m_pMail && m_ports.m_pMail->IsAvailable(IMailTransport::OpenCompose);
}

void CVemoAccount::SendItemMail(const QString& group, quint32 key, bool forReminder,
                                std::function<void(bool sent)> finished)
{
    CVemoItem item(Qt::Uninitialized);
    // Each early exit answers finished(false).
    if (!GetItemCopy(group, key, item))
        return finished(false);
    CSettings& settings = GetSettings();
    const QString addendum = settings.GetAddendum();
    IMailTransport::CMailMessage message;
    // The addendum comes first, then CRLF, then the item's message.
    message.m_strBody = addendum.isEmpty() ? item.m_strMessage
                                           : addendum + QStringLiteral("\r\n") + item.m_strMessage;
    message.m_strFromName = settings.GetMailFrom();
    message.m_strTo = settings.GetMailTo();
    message.m_strSubject = item.m_strTitle;
    // A reminder's mail is sent without a window, so it needs a recipient; a composed one may go
    // without.
    if ((forReminder && message.m_strTo.isEmpty()) || !m_ports.m_pMail)
        return finished(false);
    // A mail program that is missing is the transport's to report, as one that fails.
    const auto mode = forReminder ? IMailTransport::SendSilently : IMailTransport::OpenCompose;
    m_ports.m_pMail->Send(message, mode,
                          [finished = std::move(finished)](IMailTransport::Outcome outcome)
                          { finished(outcome != IMailTransport::Failed); });
}

// AddDefaultGroup numbers this name when it is taken.
const QString CVemoAccount::DefaultGroupName = QStringLiteral("Things To Do");
