#pragma once

#include "DialogPrompts.h"
#include "base/UrlOpener.h"
#include "reminders/AutoSaveTimer.h"
#include "reminders/DesktopAnnouncer.h"
#include "reminders/SendmailTransport.h"
#include "stickies/StickyList.h"
#include "sync/SnoozeDatabase.h"
#include "sync/SyncPassword.h"

#include <QObject>
#include <QString>

#include <memory>

class CAccountCommands;
class CAccountSyncer;
class CCommandActions;
class CMainFrame;
class CSingleInstance;
class CVemoAccount;

// The application object: builds the main window and the account document, wires them to the
// program's commands, and owns what lives as long as the process.
class CVemoApp : public QObject
{
    Q_OBJECT

public:
    // Tests may answer the account's questions themselves; null uses the program's dialogs.
    explicit CVemoApp(IUserPrompts* prompts = nullptr);
    ~CVemoApp() override;

    // Opens the remembered account, or the account folder or file named, and shows the window.
    void Start(const QString& accountPath = QString());

    CMainFrame& GetMainFrame() const { return *m_pFrame; }
    CCommandActions& GetActions() const { return *m_pActions; }
    CAccountSyncer& GetSyncer() const { return *m_pSyncer; }

    // 0 turns auto-save off; the preferences change the period this way.
    void SetAutoSavePeriod(quint32 milliseconds) { m_autoSaveTimer.SetPeriod(milliseconds); }

    // Later starts of the program bring this one's window forward.
    void ServeLaterStarts(CSingleInstance& instance);

    // Ends the program at any moment, as a quit signal asks: every open dialog, message and menu
    // is cancelled first, then the window closes the normal way, saving, and asks nothing.
    void Quit();
    // Whether Quit has closed the window, so there is no event loop left to run.
    bool HasQuit() const { return m_bQuit; }

private:
    void RegisterShellCommands();
    void RegisterSyncCommands();
    void ManageAccounts();
    void ShowPreferences();
    bool OpenNamedAccount(const QString& accountPath);

    CStickyList m_stickyList;
    // Passwords given in this run live as long as the program where no keyring keeps them.
    CSyncPassword m_syncPassword;
    CAutoSaveTimer m_autoSaveTimer;
    CDesktopAnnouncer m_announcer;
    CSnoozeDatabase m_snoozes;
    std::unique_ptr<CMainFrame> m_pFrame;
    CDialogPrompts m_dialogPrompts;
    CSendmailTransport m_mailTransport;
    CUrlOpener m_helpOpener;
    std::unique_ptr<CVemoAccount> m_pAccount;
    std::unique_ptr<CAccountCommands> m_pCommands;
    std::unique_ptr<CCommandActions> m_pActions;
    std::unique_ptr<CAccountSyncer> m_pSyncer;
    bool m_bQuit = false;
};
