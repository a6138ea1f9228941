#include "AccountSyncer.h"

#include "base/Clock.h"
#include "base/LocalTime.h"
#include "base/Settings.h"
#include "model/UserPrompts.h"
#include "model/VemoAccount.h"
#include "sync/CalDavClient.h"
#include "sync/SyncEngine.h"
#include "sync/SyncState.h"

#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QTimer>

namespace
{
// Long enough for a live server to finish a small sync, short enough that nobody waits on a
// dead one.
constexpr int ClosingWaitMs = 3000;
// Fine enough for an interval counted in minutes.
constexpr int TickMs = 15000;
// A change is sent once the user pauses this long: one sync for a burst of edits, and an item
// added here is on the server well within a minute.
constexpr int IdleMs = 5000;

//: %1 is the reason, one or more whole sentences.
const char* const SyncFailed = QT_TRANSLATE_NOOP(
    "CAccountSyncer", "Vemo could not sync this account with its server.  %1\n\nVemo keeps your "
                      "changes and tries again; check the server and your connection, or press F5 "
                      "to sync now.");
//: %1 lists the titles of the other machine's versions, one a line.
const char* const ConflictsFound = QT_TRANSLATE_NOOP(
    "CAccountSyncer",
    "Some items were changed both here and on another machine.  Vemo kept the "
    "changes made here and added the other machine's versions beside them:\n\n%1");
const char* const TooManyDeletions = QT_TRANSLATE_N_NOOP(
    "CAccountSyncer", "This sync would delete %Ln items, more than half of what one side holds.  "
                      "Nothing has been deleted yet.\n\nDo you want to delete them?");

// Reasons for SyncFailed, whole sentences as the engine's are. StateUnreadable is filled in where
// it is used: the file name is another file's constant, made in its own time.
//: %1 is the file's path.
const char* const StateUnreadable =
    QT_TRANSLATE_NOOP("CAccountSyncer", "The account's sync state %1 cannot be read or written.");
const char* const NoPassword =
    QT_TRANSLATE_NOOP("CAccountSyncer", "No password is stored for the server: enter it on the "
                                        "Sync page of Preferences.");
const char* const PasswordNotGiven =
    QT_TRANSLATE_NOOP("CAccountSyncer", "No password was entered for the server.");
} // namespace

// One sync: the state, the network and the engine live exactly as long as it runs. The engine's
// end is told through the run, so a run dropped before closing tells nothing afterwards.
struct CAccountSyncer::CRun : QObject
{
    CRun(CVemoAccount& account, const QString& user, const QString& password)
        : m_client(&m_network, user, password)
        , m_engine(account, m_state, m_client)
    {
    }

    CSyncState m_state;
    QNetworkAccessManager m_network;
    CCalDavClient m_client;
    CSyncEngine m_engine;
};

CAccountSyncer::CAccountSyncer(CVemoAccount& account, CSyncPassword& password)
    : m_account(account)
    , m_password(password)
    , m_nClosingWaitMs(ClosingWaitMs)
{
    Create(TickMs);
    Start();
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(IdleMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &CAccountSyncer::OnIdle);
    m_account.SetListener(this);
}

CAccountSyncer::~CAccountSyncer()
{
    m_account.SetListener(nullptr);
}

bool CAccountSyncer::IsSetUp()
{
    QString url;
    QString user;
    return m_account.IsOpen() && ReadServer(url, user);
}

// Read once for each account opened, since menus ask each time they show, every change asks as
// it is made, and opening the state checks all of it. The state is made by the first sync:
// looking must not leave one in every account.
bool CAccountSyncer::ReadServer(QString& url, QString& user)
{
    if (m_strServerFolder != m_account.GetPath())
    {
        m_strServerFolder = m_account.GetPath();
        m_strServer.clear();
        m_strUser.clear();
        CSyncState state;
        if (!state.OpenExisting(m_strServerFolder) || !state.GetServer(m_strServer, m_strUser) ||
            !GetSettings().GetSyncEnabled(m_strServerFolder, true))
            m_strServer.clear();
    }
    url = m_strServer;
    user = m_strUser;
    return !url.isEmpty();
}

void CAccountSyncer::ForgetSetUp()
{
    m_strServerFolder.clear();
    m_bPasswordDeclined = false;
}

void CAccountSyncer::SetUpChanged()
{
    const QString server = m_strServerFolder == m_account.GetPath() ? m_strServer : QString();
    const QString user = m_strUser;
    ForgetSetUp();
    if (!IsSetUp())
        return;
    if (server != m_strServer || user != m_strUser)
        SyncNow();
    else if (!IsSyncing())
        ScheduleNext();
}

void CAccountSyncer::SyncByHand()
{
    m_bPasswordDeclined = false;
    SyncNow();
}

void CAccountSyncer::SyncNow()
{
    m_nNextSync = 0;
    if (IsSyncing() || !IsSetUp())
        return;
    if (m_account.IsEditingItem())
        m_bSyncWanted = true;
    else
        Begin(false);
}

void CAccountSyncer::OnIdle()
{
    m_idleTimer.stop();
    if (IsSyncing())
        m_bSyncWanted = true;
    else
        SyncNow();
}

void CAccountSyncer::SyncIfWanted()
{
    if (!m_bSyncWanted || IsSyncing() || m_account.IsEditingItem())
        return;
    m_bSyncWanted = false;
    SyncNow();
}

void CAccountSyncer::AccountChanged()
{
    if (IsSetUp())
        m_idleTimer.start();
}

void CAccountSyncer::ItemEditChanged()
{
    const bool editing = m_account.IsEditingItem();
    if (m_pRun)
        m_pRun->m_engine.SetHeld(editing);
    if (!editing)
        SyncIfWanted();
}

bool CAccountSyncer::IsWaitingForItemEdit() const
{
    return m_pRun && m_pRun->m_engine.IsWaiting();
}

// The keyring answers later; the sync counts as running from the question on, and sends every
// change made before it starts.
void CAccountSyncer::Begin(bool force)
{
    QString url;
    QString user;
    if (!ReadServer(url, user))
        return;
    m_idleTimer.stop();
    m_bAskingPassword = true;
    ShowProgress(m_account.GetTitle(), 0, 0);
    const QString folder = m_account.GetPath();
    m_password.Read(url, user, this,
                    [this, folder, url, user, force](bool found, const QString& password)
                    { PasswordRead(folder, url, user, force, found, password); });
}

void CAccountSyncer::PasswordRead(const QString& folder, const QString& url, const QString& user,
                                  bool force, bool found, QString password)
{
    const auto stillWanted = [this, folder]
    {
        return m_bAskingPassword && m_account.GetPath() == folder;
    };
    if (!stillWanted())
        return;
    // Nobody may be there to answer while the account closes.
    if (!m_bClosing)
        TellKeyringMissing();
    const bool given = !found && !m_bClosing && stillWanted() && AskPassword(url, user, password);
    if (!stillWanted())
        return;
    m_bAskingPassword = false;
    if (found || given)
    {
        Run(QUrl(url), user, password, force);
        ForgetRefusedPassword(url, user);
    }
    else
        OnFinished({CSyncOutcome::Failed, tr(m_bPasswordDeclined ? PasswordNotGiven : NoPassword),
                    0, 0, 0, 0});
}

// Also where the password was found: the Sync page may have kept it for this run only.
void CAccountSyncer::TellKeyringMissing()
{
    if (m_password.TakeKeyringMissingNotice())
        m_account.GetPorts().m_pPrompts->MessageBox(CSyncPassword::KeyringMissingText(),
                                                    IUserPrompts::Information);
}

// Only where no keyring keeps it, and not again once the user has cancelled the question, until
// they sync by hand. A password given here is kept for this run.
bool CAccountSyncer::AskPassword(const QString& url, const QString& user, QString& password)
{
    if (!m_password.IsKeyringMissing() || m_bPasswordDeclined)
        return false;
    if (!m_account.GetPorts().m_pPrompts->AskPassword(url, user, password))
    {
        m_bPasswordDeclined = true;
        return false;
    }
    m_password.Write(url, user, password, this, [](bool) {});
    return true;
}

// A refused password is asked for again at the next sync, not sent again.
void CAccountSyncer::ForgetRefusedPassword(const QString& url, const QString& user)
{
    if (!m_pRun)
        return;
    connect(&m_pRun->m_client, &CCalDavClient::Failed, m_pRun.get(),
            [this, url, user](CCalDavClient::Failure failure)
            {
                if (failure == CCalDavClient::Failure::Unauthorized)
                    m_password.ForgetThisRun(url, user);
            });
}

void CAccountSyncer::Run(const QUrl& url, const QString& user, const QString& password, bool force)
{
    m_pRun = std::make_unique<CRun>(m_account, user, password);
    if (!m_pRun->m_state.Open(m_account.GetPath()))
    {
        m_pRun.reset();
        OnFinished(
            {CSyncOutcome::Failed, tr(StateUnreadable).arg(CSyncState::FileName), 0, 0, 0, 0});
        return;
    }
    m_pRun->m_engine.SetForce(force);
    m_pRun->m_engine.SetHeld(m_account.IsEditingItem());
    connect(&m_pRun->m_engine, &CSyncEngine::Progress, this, &CAccountSyncer::ShowProgress);
    connect(&m_pRun->m_engine, &CSyncEngine::Finished, m_pRun.get(),
            [this](const CSyncOutcome& outcome)
            {
                m_pRun.release()->deleteLater();
                OnFinished(outcome);
            });
    m_pRun->m_engine.Start(url);
}

// Until the engine has counted what it has to do, there is no count to show.
void CAccountSyncer::ShowProgress(const QString& group, int done, int total)
{
    if (total == 0)
    {
        //: %1 is a group's name.
        emit StatusChanged(tr("Syncing %1...").arg(group));
        return;
    }
    const QLocale locale;
    //: %1 is a group's name, %2 the items done so far, %3 all its items.
    emit StatusChanged(
        tr("Syncing %1: %2 of %3").arg(group, locale.toString(done), locale.toString(total)));
}

void CAccountSyncer::ScheduleNext()
{
    const quint32 minutes = GetSettings().GetSyncMinutes(m_account.GetPath());
    m_nNextSync = minutes == 0 ? 0 : GetClock().Now() + qint32(minutes) * 60;
}

void CAccountSyncer::OnFinished(const CSyncOutcome& outcome)
{
    ScheduleNext();
    if (m_bClosing)
    {
        emit Ended();
        return;
    }
    if (outcome.m_result == CSyncOutcome::Synced && outcome.m_nPostponed > 0)
        emit StatusChanged(tr("%n items could not be synced and will be tried again", nullptr,
                              outcome.m_nPostponed));
    else if (outcome.m_result == CSyncOutcome::Synced)
    {
        //: %1 is the time of day.
        emit StatusChanged(tr("Synced at %1").arg(FormatLocalTimeOfDay(GetClock().Now())));
    }
    else
        emit StatusChanged(QString());
    Report(outcome);
    SyncIfWanted();
}

// The messages come last: while one is open the next sync may run, and ends its own way.
void CAccountSyncer::Report(const CSyncOutcome& outcome)
{
    IUserPrompts& prompts = *m_account.GetPorts().m_pPrompts;
    switch (outcome.m_result)
    {
    case CSyncOutcome::Synced:
        m_bFailureReported = false;
        if (!outcome.m_notices.isEmpty())
            prompts.MessageBox(outcome.m_notices.join(u'\n'), IUserPrompts::Information);
        ReportConflicts(outcome.m_conflictCopies);
        break;
    case CSyncOutcome::Failed:
        if (m_bFailureReported)
            break;
        m_bFailureReported = true;
        prompts.MessageBox(tr(SyncFailed).arg(outcome.m_strError), IUserPrompts::Exclamation);
        break;
    case CSyncOutcome::TooManyDeletions:
        if (prompts.MessageBox(tr(TooManyDeletions, nullptr, outcome.m_nDeleted),
                               IUserPrompts::Question) == IUserPrompts::Yes &&
            !IsSyncing() && IsSetUp())
            Begin(true);
        break;
    }
}

void CAccountSyncer::ReportConflicts(const QStringList& copies)
{
    if (!copies.isEmpty())
        m_account.GetPorts().m_pPrompts->MessageBox(tr(ConflictsFound).arg(copies.join(u'\n')),
                                                    IUserPrompts::Information);
}

void CAccountSyncer::OnTick()
{
    if (m_nNextSync != 0 && GetClock().Now() >= m_nNextSync)
        SyncNow();
}

// Nothing is told while the account closes. A sync that waits for the item dialog cannot end
// while it is open, so it is not waited for.
void CAccountSyncer::FinishBeforeClosing()
{
    const bool unsent = m_idleTimer.isActive() || m_bSyncWanted;
    m_idleTimer.stop();
    m_bSyncWanted = false;
    m_bClosing = true;
    if (unsent && !IsSyncing() && !m_account.IsEditingItem() && IsSetUp())
        Begin(false);
    const bool syncing = IsSyncing();
    if (syncing && !m_account.IsEditingItem())
    {
        QEventLoop loop;
        connect(this, &CAccountSyncer::Ended, &loop, &QEventLoop::quit);
        QTimer::singleShot(m_nClosingWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    m_bClosing = false;
    ForgetSetUp();
    m_bAskingPassword = false;
    m_pRun.reset();
    if (syncing)
        emit StatusChanged(QString());
}
