#pragma once

#include "model/AccountListener.h"
#include "reminders/TimerWnd.h"
#include "sync/SyncPassword.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class CVemoAccount;
struct CSyncOutcome;
class QUrl;

// Runs the open account's sync with its server, one at a time, and tells how it goes: a line for
// the status bar and the tray, one message per failure episode, the conflicts of each sync and
// the question before a mass deletion. Where no keyring keeps the password, it asks for it at the
// first sync of the run. Between syncs it ticks, and syncs again once the account's interval has
// passed by the program's clock, or once the user has paused after a change. While the item
// dialog is open no sync changes the account: it waits, and goes on when the dialog closes.
class CAccountSyncer : public CTimerWnd, private IAccountListener
{
    Q_OBJECT

public:
    // The password store is the program's one, which the Sync page also writes to.
    CAccountSyncer(CVemoAccount& account, CSyncPassword& password);
    ~CAccountSyncer() override;

    // Sync is on for the open account, and its sync state names the server.
    bool IsSetUp();
    // Reads the set-up again before the next sync.
    void ForgetSetUp();
    // After Preferences: a sync just set up, or set up with another server, runs at once, as when
    // the account opens; a changed interval counts from now.
    void SetUpChanged();
    bool IsSyncing() const { return m_pRun || m_bAskingPassword; }
    // Starts a sync unless one runs.
    void SyncNow();
    // Sync Now from a menu or F5: the user is there to be asked for a password again.
    void SyncByHand();
    // Sends a change not yet sent, without asking for a password, and lets a running sync finish
    // for a moment, then aborts its requests: an account about to close must not wait on a dead
    // server. What the server answered is kept.
    void FinishBeforeClosing();
    // How long closing waits for a sync to end; a loaded machine needs longer than a user waits.
    void SetClosingWait(int ms) { m_nClosingWaitMs = ms; }
    void OnTick() override;
    // The user has paused since the last change: it goes to the server.
    void OnIdle();
    bool IsWaitingForIdle() const { return m_idleTimer.isActive(); }
    // A sync runs, and waits for the item dialog to close.
    bool IsWaitingForItemEdit() const;

signals:
    void StatusChanged(const QString& status);
    // A sync that ran while the account was closing has come to its end.
    void Ended();

private:
    struct CRun;

    bool ReadServer(QString& url, QString& user);
    void Begin(bool force);
    void PasswordRead(const QString& folder, const QString& url, const QString& user, bool force,
                      bool found, QString password);
    void TellKeyringMissing();
    bool AskPassword(const QString& url, const QString& user, QString& password);
    void ForgetRefusedPassword(const QString& url, const QString& user);
    void Run(const QUrl& url, const QString& user, const QString& password, bool force);
    void ShowProgress(const QString& group, int done, int total);
    void ScheduleNext();
    void OnFinished(const CSyncOutcome& outcome);
    void Report(const CSyncOutcome& outcome);
    void ReportConflicts(const QStringList& copies);
    void SyncIfWanted();
    void AccountChanged() override;
    void ItemEditChanged() override;

    CVemoAccount& m_account;
    CSyncPassword& m_password;
    std::unique_ptr<CRun> m_pRun;
    bool m_bAskingPassword = false;
    // The user cancelled the password question: syncs fail without asking until they sync by
    // hand or change the set-up.
    bool m_bPasswordDeclined = false;
    bool m_bClosing = false;
    int m_nClosingWaitMs;
    // The server and user of the account in m_strServerFolder's sync state; empty for none, and
    // while its sync is off.
    QString m_strServerFolder;
    QString m_strServer;
    QString m_strUser;
    // When the next sync is due; 0 for only when asked.
    qint32 m_nNextSync = 0;
    QTimer m_idleTimer;
    // A change came while a sync ran, or a sync was due while the item dialog was open.
    bool m_bSyncWanted = false;
    // A failure is told once, until a sync gets through again.
    bool m_bFailureReported = false;
};
