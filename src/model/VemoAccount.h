#pragma once

#include "AccountLock.h"
#include "UndoHistory.h"
#include "VemoGroup.h"
#include "reminders/ReminderManager.h"
#include "reminders/ReminderOwner.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class IAccountListener;
class IGroupTree;
class IMailTransport;
class IMainWindow;
class IReminderAnnouncer;
class ISnoozeStore;
class IStickyHost;
class IUserPrompts;

// The open account: its folder and its groups. The only way to task data; every change is passed
// on at once to the tree, the sticky notes, the quick list and the reminder scheduler.
class CVemoAccount : public IReminderOwner
{
    Q_DECLARE_TR_FUNCTIONS(CVemoAccount)

public:
    // Mail and the announcer may be missing: mail is then unavailable and reminders wait.
    struct CPorts
    {
        IGroupTree* m_pTree = nullptr;
        IStickyHost* m_pStickies = nullptr;
        IUserPrompts* m_pPrompts = nullptr;
        IMailTransport* m_pMail = nullptr;
        IReminderAnnouncer* m_pAnnouncer = nullptr;
        IMainWindow* m_pMainWindow = nullptr;
        // Missing: snoozes last until the account closes.
        ISnoozeStore* m_pSnoozes = nullptr;
    };

    // While one lives, the user edits an item in the item dialog, until the edit is stored: the
    // sync changes nothing then, so the item is not changed under the user.
    class CItemEdit
    {
    public:
        explicit CItemEdit(CVemoAccount& account);
        ~CItemEdit();
        CItemEdit(const CItemEdit&) = delete;
        CItemEdit& operator=(const CItemEdit&) = delete;

    private:
        CVemoAccount& m_account;
    };

    // While one lives, the changes are the server's, brought in by the sync: sending them back
    // would only start another sync.
    class CIncomingChanges
    {
    public:
        explicit CIncomingChanges(CVemoAccount& account);
        ~CIncomingChanges();
        CIncomingChanges(const CIncomingChanges&) = delete;
        CIncomingChanges& operator=(const CIncomingChanges&) = delete;

    private:
        CVemoAccount& m_account;
    };

    // While one lives, the changes are one step of the user's, which Undo takes back whole; the
    // outermost names it. The sync's changes are none.
    class CUserStep
    {
    public:
        CUserStep(CVemoAccount& account, const QString& what);
        ~CUserStep();
        CUserStep(const CUserStep&) = delete;
        CUserStep& operator=(const CUserStep&) = delete;

    private:
        CVemoAccount& m_account;
        bool m_bRecorded;
    };

    // The group a new account starts with, and where items with no group of their own go.
    static const QString DefaultGroupName;

    explicit CVemoAccount(const CPorts& ports);
    ~CVemoAccount() override;
    CVemoAccount(const CVemoAccount&) = delete;
    CVemoAccount& operator=(const CVemoAccount&) = delete;
    const CPorts& GetPorts() const { return m_ports; }
    // Null for nobody.
    void SetListener(IAccountListener* listener) { m_pListener = listener; }
    bool IsEditingItem() const { return m_nItemEdits > 0; }

    // Opens the account named by "DefaultAccount", as at program start.
    bool OnNewDocument();
    // With no path, asks the user which account to open. An account that another program holds,
    // such as vemo-cli syncing it, is not opened: the user is told so, and OpenRefusedInUse says
    // it until the next open.
    bool OpenAccount(const QString& path = QString());
    bool OpenRefusedInUse() const { return m_bOpenRefusedInUse; }
    bool NewAccount();
    // Writes the account file and every modified group file; false when any could not be written.
    // The user is told of a failure once, until a save succeeds again, or again when asked to.
    bool SaveAccount(bool reportAgain = false);
    // The same, leaving it to ReportSaveFailure to tell of a failure.
    bool WriteAccountFiles();
    // Tells of the last save's failure, unless a save has worked since or the message is open.
    void ReportSaveFailure(bool reportAgain = false);
    // Saves without asking and remembers the account for the next start; always true. A save
    // the user asked for reports its failure every time.
    bool SaveModified(bool userAsked = false);
    // Saves before the account is closed; when that fails, asks whether to close all the same,
    // which loses the changes not saved. True to go on closing. A close that may not ask, a quit
    // signal's, goes on without a word, since nothing may wait for an answer then: the groups it
    // could not save go to a rescue folder that the next start tells of.
    bool SaveBeforeClosing(bool mayAsk = true);
    // Tells where the groups are that the last quit could not save, once.
    void ReportRescuedGroups();
    void CloseAccount();

    bool IsOpen() const { return !m_strPath.isEmpty(); }
    const QString& GetPath() const { return m_strPath; }
    const QString& GetTitle() const { return m_strTitle; }
    const QVector<CVemoGroup>& GetGroups() const { return m_groups; }
    CReminderManager& GetReminderScheduler() { return m_reminderScheduler; }

    int FindGroup(const QString& name) const;
    void AddGroup(const CVemoGroup& group);
    bool AddDefaultGroup(QString& name, bool withWelcomeItem);
    // Writes the group under its new name before the old file goes, so no stored item is lost.
    bool RenameGroup(const QString& oldName, const QString& newName);
    bool RemoveGroup(const QString& name);
    bool RemoveAllItems(const QString& name);
    // Puts a removed group back at its place in the groups, whole: its items under their keys,
    // their notes, quick-list entries and reminders. False when its name is no longer free.
    bool RestoreGroup(const CVemoGroup& group, int index);
    // Whether a group could be added or renamed to the name: a plain file name, in use by no
    // group and no entry of the account folder.
    bool IsGroupNameFree(const QString& name, const QString& renamedGroup = QString()) const;

    bool GetItemCopy(const QString& group, quint32 key, CVemoItem& item) const;
    // Copies the items of one group (scope 1) or of every group in order (scope 0), for printing;
    // false for another scope or a group that does not exist.
    bool CollectItems(int scope, const QString& group, QVector<CVemoItem>& items) const;
    bool SetItem(const QString& group, quint32 key, const CVemoItem& item);
    // Sets the item and brings its node, note, quick-list entry and reminder in line with it.
    bool UpdateItem(const QString& group, quint32 key, const CVemoItem& item);
    bool SetItemTitle(const QString& group, quint32 key, const QString& title);
    bool SetItemMessage(const QString& group, quint32 key, const QString& text);
    bool SetCompleted(const QString& group, quint32 key, bool completed, bool updateView);
    // Completion of the item with the key in the group selected in the tree.
    bool IsCompleted(quint32 key) const;
    bool SetQuickListed(const QString& group, quint32 key, bool quickListed);
    bool SetStickyRect(const QString& group, quint32 key, const CRect32& rect);
    // Stores the note's colours and font in the item and gives them to its open note.
    bool SetStickyLook(const QString& group, quint32 key, quint32 back, quint32 text,
                       const CLogFont& font);
    bool HasSticky(const QString& group, quint32 key) const;
    bool ShowSticky(const QString& group, quint32 key, bool show);
    // Closes the item's note, or opens it and gives it the focus.
    void ToggleSticky(const QString& group, quint32 key);
    bool SetGroupStickies(const QString& group, bool show);
    // Adds a copy under a new key with its node, quick-list entry, sticky and reminder; the new
    // key, or 0 when there is no such group.
    quint32 AddItemToGroup(const QString& group, const CVemoItem& item);
    bool RemoveItem(const QString& group, quint32 key);
    // As AddItemToGroup, at the index and under the item's own key where the group has it free.
    quint32 RestoreItem(const QString& group, const CVemoItem& item, int index);
    // Into another group, under a new key there; the new key, or 0.
    quint32 MoveItem(const QString& from, quint32 key, const QString& to);
    // Tells the store the item went from one place to the other, as a move or its undo does.
    void TellItemMoved(const QString& from, quint32 key, const QString& to, quint32 movedKey);

    // The user's steps since the account opened.
    const CUndoHistory& GetHistory() const { return m_history; }
    void Undo() { m_history.Undo(*this); }
    void Redo() { m_history.Redo(*this); }

    bool ReminderAdvanced(const QString& group, quint32 key, qint32 newDoBy) override;
    bool ReminderFinished(const QString& group, quint32 key) override;
    bool SnoozeEnded(const QString& group, quint32 key) override;
    // The fired occurrence firedSpec rings again at until, seconds since 1970 UTC, with its own
    // sound, mail and alert; the item's Do By stays. Replaces the item's earlier snooze. A change
    // of the user's, so it syncs.
    bool SnoozeReminder(const QString& group, quint32 key, const CReminderSpec& firedSpec,
                        qint64 until);

    bool IsMailAvailable() const;
    // Tells finished whether the mail went, or the user cancelled it, once that is known: for a
    // compose window only after the mail program has started, when this has long returned.
    void SendItemMail(
        const QString& group, quint32 key, bool forReminder,
        std::function<void(bool sent)> finished = [](bool) {});

private:
    void SetTitle(const QString& title);
    void RememberIfSaved();
    void RescueUnsavedGroups();
    void Reset();
    QStringList LoadGroups();
    void ShowLoadedGroup(int index);
    CVemoGroup* Group(const QString& name);
    const CVemoGroup* Group(const QString& name) const;
    bool ChangeItem(const QString& group, quint32 key,
                    const std::function<void(CVemoItem&)>& change);
    void DropItemEntries(const QString& group, const CVemoGroup& removed);
    void OpenSnoozes();
    void CloseSnoozes();
    void KeepRememberedKeys(CVemoGroup& group);
    void KeepRememberedKeys();
    // Brings the scheduler and the store in line with the item's snooze time; firedSpec is what
    // a new snooze rings with.
    void KeepSnooze(const QString& group, quint32 key, qint64 until,
                    const CReminderSpec& firedSpec);
    void ScheduleSnooze(const QString& group, quint32 key, const CReminderSpec& firedSpec,
                        qint64 until);
    void DropSnooze(const QString& group, quint32 key);
    void ShowAddedItem(const QString& group, quint32 key);
    // The item as it is before a change, for the step open, if any.
    void RecordItem(const CVemoGroup& group, quint32 key);
    void Changed();

    CPorts m_ports;
    IAccountListener* m_pListener = nullptr;
    int m_nItemEdits = 0;
    int m_nIncomingChanges = 0;
    CReminderManager m_reminderScheduler;
    CUndoHistory m_history;
    QString m_strPath;
    // Held from open to close. The program runs once per user, so what else holds an account is
    // vemo-cli, or a Vemo of another user sharing the folder.
    CAccountLock m_lock;
    bool m_bOpenRefusedInUse = false;
    QVector<CVemoGroup> m_groups;
    QString m_strTitle;
    // What the last save could not write, and whether the user has heard of it.
    bool m_bAccountFileSaved = false;
    QStringList m_unsavedGroups;
    bool m_bSaveFailureReported = false;
    bool m_bSaveMessageOpen = false;
};

// The account document of the running program.
extern CVemoAccount* g_pAccount;
