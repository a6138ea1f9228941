/*
 * Test doubles for every port a CVemoAccount talks to, and a fixture that builds an account wired
 * to them and installs it as g_pAccount. Each fake keeps public fields that record what it was
 * asked and hold the answers a test scripted, so a test sets fields, acts on the account, then
 * inspects them. The tree and the sticky host mirror state as the account drives them, matching
 * group names with SameGroupName rather than plain equality. The sticky host also writes back into
 * the account through g_pAccount, so its closing and saving calls need a fixture whose account is
 * still installed.
 */
#pragma once

#include "model/AccountListener.h"
#include "model/GroupName.h"
#include "model/GroupTree.h"
#include "model/MainWindow.h"
#include "model/StickyHost.h"
#include "model/UserPrompts.h"
#include "model/VemoAccount.h"
#include "reminders/MailTransport.h"
#include "reminders/ReminderAnnouncer.h"

#include <QList>
#include <QStringList>

#include <functional>

// Small stand-ins for the windows behind the account's ports. Each records what it was asked
// and answers from what the test set up.

// A two-level tree that keeps labels, checks and the selection as the real one would.
class CFakeGroupTree : public IGroupTree
{
public:
    // One row as the tree would show it, copied from the item when added: key, title as label,
    // completion as the check, do-by time and priority.
    struct CItemNode
    {
        quint32 m_dwKey = 0;
        QString m_strLabel;
        bool m_bChecked = false;
        qint32 m_timeDoBy = 0;
        qint32 m_nPriority = 0;
    };
    struct CGroupNode
    {
        QString m_strLabel;
        QList<CItemNode> m_items;
    };

    // Selection is a group name plus a key, where key 0 means the group itself is selected, or
    // nothing at all when the name is empty too.
    void SelectNothing() { SelectItem(QString(), 0); }
    void SelectGroup(const QString& group) { SelectItem(group, 0); }
    void SelectItem(const QString& group, quint32 key)
    {
        m_strSelectedGroup = group;
        m_dwSelectedKey = key;
    }

    // Linear search; the returned pointer points into m_groups and goes stale once groups are
    // appended or removed.
    CGroupNode* FindGroupNode(const QString& group)
    {
        for (CGroupNode& node : m_groups)
        {
            if (SameGroupName(node.m_strLabel, group))
                return &node;
        }
        return nullptr;
    }
    // Null when either the group or the key is absent, so callers can treat both misses alike.
    CItemNode* FindItemNode(const QString& group, quint32 key)
    {
        CGroupNode* node = FindGroupNode(group);
        if (!node)
            return nullptr;
        for (CItemNode& item : node->m_items)
        {
            if (item.m_dwKey == key)
                return &item;
        }
        return nullptr;
    }
    QStringList GroupLabels() const
    {
        QStringList labels;
        for (const CGroupNode& node : m_groups)
            labels.append(node.m_strLabel);
        return labels;
    }

    // Appends the group node before its items, because AddItemNode only adds to a group it can
    // find; it always reports success.
    bool AddGroupNode(const CVemoGroup& group) override
    {
        m_groups.append({group.GetName(), {}});
        for (const CVemoItem& item : group.GetItems())
            AddItemNode(group.GetName(), item);
        return true;
    }
    // Any nonzero m_bCompleted becomes a checked row.
    bool AddItemNode(const QString& group, const CVemoItem& item) override
    {
        CGroupNode* node = FindGroupNode(group);
        if (!node)
            return false;
        node->m_items.append({item.m_dwKey, item.m_strTitle, item.m_bCompleted != 0,
                              item.m_reminder.m_timeDoBy, item.m_nPriority});
        return true;
    }
    // Removing a group clears the selection whatever was selected, even when it was in another
    // group.
    bool DeleteGroupNode(const QString& group) override
    {
        for (int i = 0; i < m_groups.size(); ++i)
        {
            if (SameGroupName(m_groups[i].m_strLabel, group))
            {
                m_groups.removeAt(i);
                SelectNothing();
                return true;
            }
        }
        return false;
    }
    bool RenameGroupNode(const QString& oldName, const QString& newName) override
    {
        CGroupNode* node = FindGroupNode(oldName);
        if (node)
            node->m_strLabel = newName;
        return node != nullptr;
    }
    // Reports false for an unknown key rather than silently removing nothing; the selection is
    // cleared when the key matches, whichever group it was in.
    bool DeleteItemNode(const QString& group, quint32 key) override
    {
        CGroupNode* node = FindGroupNode(group);
        if (!node || !FindItemNode(group, key))
            return false;
        node->m_items.removeIf([key](const CItemNode& item) { return item.m_dwKey == key; });
        if (m_dwSelectedKey == key)
            SelectNothing();
        return true;
    }
    // Empties the group but keeps its node and the current selection.
    bool DeleteGroupItemNodes(const QString& group) override
    {
        CGroupNode* node = FindGroupNode(group);
        if (!node)
            return false;
        node->m_items.clear();
        return true;
    }
    bool DeleteAllNodes() override
    {
        m_groups.clear();
        SelectNothing();
        return true;
    }
    // Only an existing row can be selected; a miss leaves the old selection in place.
    bool SelectItemNode(const QString& group, quint32 key) override
    {
        if (!FindItemNode(group, key))
            return false;
        SelectItem(group, key);
        return true;
    }
    // Counts every request, including those for rows that do not exist.
    bool UpdateItemIcon(const QString& group, quint32 key) override
    {
        ++m_nIconUpdates;
        return FindItemNode(group, key) != nullptr;
    }
    bool UpdateAllItemIcons() override { return true; }
    bool SetItemLabel(const QString& group, quint32 key, const QString& title) override
    {
        CItemNode* item = FindItemNode(group, key);
        if (item)
            item->m_strLabel = title;
        return item != nullptr;
    }
    // The message text is not kept; only whether the row exists matters.
    bool SetItemMessage(const QString& group, quint32 key, const QString&) override
    {
        return FindItemNode(group, key) != nullptr;
    }
    bool SetItemCheck(const QString& group, quint32 key, bool completed) override
    {
        CItemNode* item = FindItemNode(group, key);
        if (item)
            item->m_bChecked = completed;
        return item != nullptr;
    }
    bool SetItemDoByAndPriority(const QString& group, quint32 key, qint32 doBy, qint32 priority,
                                bool) override
    {
        CItemNode* item = FindItemNode(group, key);
        if (item)
        {
            item->m_timeDoBy = doBy;
            item->m_nPriority = priority;
        }
        return item != nullptr;
    }
    // True only when a group, and no item in it, is selected.
    bool GetSelectedGroupNode() const override
    {
        return !m_strSelectedGroup.isEmpty() && m_dwSelectedKey == 0;
    }
    // With groupOnly and an item selected the answer is empty; otherwise it is the selected group,
    // which is also empty when nothing is selected.
    QString GetSelectedGroupName(bool groupOnly) const override
    {
        return groupOnly && m_dwSelectedKey != 0 ? QString() : m_strSelectedGroup;
    }
    quint32 GetSelectedItemKey() const override { return m_dwSelectedKey; }

    QList<CGroupNode> m_groups;
    QString m_strSelectedGroup;
    quint32 m_dwSelectedKey = 0;
    // Number of UpdateItemIcon calls, for tests that check redraws.
    int m_nIconUpdates = 0;
};

// Open notes keep their own text, which the account receives back when a note closes.
class CFakeStickyHost : public IStickyHost
{
public:
    // An open note holds its own copy of the text, edited apart from the item until written back.
    struct CNote
    {
        QString m_strGroup;
        quint32 m_dwKey = 0;
        QString m_strText;
        CRect32 m_rect;
        quint32 m_crBack = 0;
    };

    // Index of the note for that item, or -1 when none is open.
    int Find(const QString& group, quint32 key) const
    {
        for (int i = 0; i < m_notes.size(); ++i)
        {
            if (m_notes[i].m_dwKey == key && SameGroupName(m_notes[i].m_strGroup, group))
                return i;
        }
        return -1;
    }
    bool IsOpen(const QString& group, quint32 key) const { return Find(group, key) >= 0; }

    // A second note for the same item is refused; an item without a saved rectangle gets a 200 by
    // 200 one at the origin, and the item is marked as having a note.
    bool CreateSticky(const QString& group, CVemoItem& item) override
    {
        if (IsOpen(group, item.m_dwKey))
            return false;
        if (item.m_rectSticky.IsEmpty())
            item.m_rectSticky = {0, 0, 200, 200};
        item.m_bHasSticky = 1;
        m_notes.append(
            {group, item.m_dwKey, item.m_strMessage, item.m_rectSticky, item.m_crStickyBack});
        return true;
    }
    // Writes the note's text back into the installed account before dropping the note, so the
    // account sees edits made while it was open.
    bool RemoveSticky(const QString& group, quint32 key) override
    {
        const int index = Find(group, key);
        if (index < 0)
            return false;
        g_pAccount->SetItemMessage(group, key, m_notes[index].m_strText);
        m_notes.removeAt(index);
        return true;
    }
    // Texts are written back before rectangles, then every note closes.
    void CloseAllStickies() override
    {
        SaveStickyTexts();
        for (const CNote& note : std::as_const(m_notes))
            g_pAccount->SetStickyRect(note.m_strGroup, note.m_dwKey, note.m_rect);
        m_notes.clear();
    }
    // Drops every note without writing anything back, unlike CloseAllStickies.
    void DestroyAllStickies() override { m_notes.clear(); }
    void RemoveGroupStickies(const QString& group) override
    {
        m_notes.removeIf([&](const CNote& note) { return SameGroupName(note.m_strGroup, group); });
    }
    void SaveStickyTexts() override
    {
        for (const CNote& note : std::as_const(m_notes))
            g_pAccount->SetItemMessage(note.m_strGroup, note.m_dwKey, note.m_strText);
    }
    // Pulls the account's current message into an open note; false if the note is closed or the
    // item is gone.
    bool RefreshSticky(const QString& group, quint32 key) override
    {
        const int index = Find(group, key);
        CVemoItem item(Qt::Uninitialized);
        if (index < 0 || !g_pAccount->GetItemCopy(group, key, item))
            return false;
        m_notes[index].m_strText = item.m_strMessage;
        return true;
    }
    // Only the group and key are recorded; the other fields are reset.
    void FocusSticky(const QString& group, quint32 key) override
    {
        m_focused = {group, key, {}, {}};
    }
    void FlashSticky(const QString& group, quint32 key, int count) override
    {
        m_flashed = {group, key, {}, {}};
        m_nFlashCount = count;
    }
    void SetStickiesOnTop(bool onTop) override { m_bOnTop = onTop; }
    void RedrawStickyFrames() override { ++m_nFrameRedraws; }
    bool SetStickyAppearance(const QString& group, quint32 key, quint32 back, quint32,
                             const CLogFont&) override
    {
        const int index = Find(group, key);
        if (index < 0)
            return false;
        m_notes[index].m_crBack = back;
        return true;
    }
    void RenameGroup(const QString& oldName, const QString& newName) override
    {
        for (CNote& note : m_notes)
        {
            if (SameGroupName(note.m_strGroup, oldName))
                note.m_strGroup = newName;
        }
    }

    QList<CNote> m_notes;
    CNote m_focused;
    // The last flash request, with its count in m_nFlashCount.
    CNote m_flashed;
    int m_nFlashCount = 0;
    bool m_bOnTop = false;
    int m_nFrameRedraws = 0;
};

// Answers questions from a queue (No once it runs dry) and the dialogs from the test's script;
// the password question is cancelled once its queue runs dry.
class CFakePrompts : public IUserPrompts
{
public:
    struct CMessage
    {
        QString m_strText;
        Icon m_icon = NoIcon;
    };

    // Every message is logged and the hook runs first; anything but a question answers Ok, and a
    // question takes the next queued answer, or No when the queue is empty.
    Answer MessageBox(const QString& text, Icon icon) override
    {
        m_messages.append({text, icon});
        if (m_whileMessageOpen)
            m_whileMessageOpen();
        if (icon != Question)
            return Ok;
        return m_answers.isEmpty() ? No : m_answers.takeFirst();
    }
    bool AskNewAccountName(QString& name) override { return Take(m_newAccountNames, name); }
    bool AskAccountToOpen(QString& name) override { return Take(m_accountsToOpen, name); }
    bool AskNewGroupName(QString& name) override { return Take(m_newGroupNames, name); }
    // With no script set the edit counts as cancelled; a script edits the item in place and
    // returns whether it was accepted.
    bool EditItem(const QString& caption, CVemoItem& item) override
    {
        m_captions.append(caption);
        return m_editItem && m_editItem(item);
    }
    // Logs each question as user then server, so user "a" at server "s" becomes "a at s"; an empty
    // password queue cancels the question.
    bool AskPassword(const QString& server, const QString& user, QString& password) override
    {
        m_passwordQuestions.append(QStringLiteral("%1 at %2").arg(user, server));
        if (m_whilePasswordAsked)
            m_whilePasswordAsked();
        return Take(m_passwords, password);
    }

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const CMessage& message : m_messages)
            texts.append(message.m_strText);
        return texts;
    }

    QList<CMessage> m_messages;
    QList<Answer> m_answers;
    QStringList m_newAccountNames;
    QStringList m_accountsToOpen;
    QStringList m_newGroupNames;
    QStringList m_captions;
    std::function<bool(CVemoItem&)> m_editItem;
    QStringList m_passwordQuestions;
    QStringList m_passwords;
    // Run while a message box or the password question would wait for the user.
    std::function<void()> m_whileMessageOpen;
    std::function<void()> m_whilePasswordAsked;

private:
    // Pops the front of the queue into value; an empty queue leaves value untouched and answers
    // false.
    static bool Take(QStringList& queue, QString& value)
    {
        if (queue.isEmpty())
            return false;
        value = queue.takeFirst();
        return true;
    }
};

// Sends finish at once: each message and mode is logged, then finished is called with m_outcome
// before Send returns.
class CFakeMail : public IMailTransport
{
public:
    bool IsAvailable(Mode) const override { return m_bAvailable; }
    void Send(const CMailMessage& message, Mode mode, Finished finished) override
    {
        m_sent.append(message);
        m_modes.append(mode);
        finished(m_outcome);
    }

    bool m_bAvailable = true;
    Outcome m_outcome = Sent;
    QList<CMailMessage> m_sent;
    QList<Mode> m_modes;
};

// Logs each call as one line, such as "mail Work 7" for key 7 in group Work, so a test can compare
// the order of announcements.
class CFakeAnnouncer : public IReminderAnnouncer
{
public:
    void PlayReminderSound() override { m_calls.append(QStringLiteral("sound")); }
    void MailReminder(const QString& group, quint32 key) override
    {
        m_calls.append(QStringLiteral("mail %1 %2").arg(group).arg(key));
    }
    void ShowReminderAlert(const QString& group, quint32 key, const CReminderSpec&) override
    {
        m_calls.append(QStringLiteral("alert %1 %2").arg(group).arg(key));
    }
    // All missed reminders go into one line, so Work 3 and Home 5 become "missed Work 3, Home 5".
    void ShowMissedReminders(const QList<CFiredReminder>& missed) override
    {
        QStringList alerts;
        for (const CFiredReminder& fired : missed)
            alerts.append(QStringLiteral("%1 %2").arg(fired.m_strGroup).arg(fired.m_dwKey));
        m_calls.append(QStringLiteral("missed ") + alerts.join(QStringLiteral(", ")));
    }

    QStringList m_calls;
};

// Keeps the last title and counts shows and print jobs.
class CFakeMainWindow : public IMainWindow
{
public:
    void SetDocumentTitle(const QString& title) override { m_strTitle = title; }
    void ShowMainWindow() override { ++m_nShown; }
    void RunPrintJob() override { ++m_nPrinted; }

    QString m_strTitle;
    int m_nShown = 0;
    int m_nPrinted = 0;
};

// Counts change notices so a test can check that an action notified the view.
class CFakeAccountListener : public IAccountListener
{
public:
    void AccountChanged() override { ++m_nChanges; }
    void ItemEditChanged() override { ++m_nEditChanges; }

    int m_nChanges = 0;
    int m_nEditChanges = 0;
};

// One account wired to a full set of fakes, installed as the program's account. A benchmark
// puts a leaner tree in place of the fake one, whose searches would count in its figures.
template <class Tree>
struct CAccountFixtureWith
{
    Tree m_tree;
    CFakeStickyHost m_stickies;
    CFakePrompts m_prompts;
    CFakeMail m_mail;
    CFakeAnnouncer m_announcer;
    CFakeMainWindow m_mainWindow;
    // Declared last so that every fake it points at is built before it and destroyed after it.
    CVemoAccount m_account;

    // The fakes are handed over in the account's port order; snoozes may stay null. The new
    // account replaces whatever g_pAccount held.
    explicit CAccountFixtureWith(ISnoozeStore* snoozes = nullptr)
        : m_account(
              {&m_tree, &m_stickies, &m_prompts, &m_mail, &m_announcer, &m_mainWindow, snoozes})
    {
        g_pAccount = &m_account;
    }
    // Clears g_pAccount only if it still points here, so a fixture created later keeps its
    // installation.
    ~CAccountFixtureWith()
    {
        if (g_pAccount == &m_account)
            g_pAccount = nullptr;
    }
    // Copying is barred because the account and g_pAccount hold pointers into this object.
    CAccountFixtureWith(const CAccountFixtureWith&) = delete;
    CAccountFixtureWith& operator=(const CAccountFixtureWith&) = delete;
};

using CAccountFixture = CAccountFixtureWith<CFakeGroupTree>;
