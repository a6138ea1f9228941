#include "SyncCommand.h"

#include "AccountSnapshot.h"
#include "CliArguments.h"
#include "CliOutput.h"
#include "HeadlessWindows.h"
#include "TerminalPassword.h"
#include "model/VemoAccount.h"
#include "sync/CalDavClient.h"
#include "sync/SnoozeDatabase.h"
#include "sync/SyncEngine.h"
#include "sync/SyncPassword.h"
#include "sync/SyncState.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QTextStream>

#include <unistd.h>

namespace
{
bool GetPassword(const QUrl& url, const QString& user, QString& password)
{
    if (CSyncPassword::FromEnvironment(password))
        return true;
    return ReadPasswordFromTerminal(
        //: %1 is the user's name, %2 the server's.
        CSyncCommand::tr("Password for %1 at %2: ").arg(OneLine(user), OneLine(url.host())),
        password);
}

QString StateUnreadable(const QString& folder)
{
    //: %1 is the account's folder, %2 the file of its sync state.
    return CSyncCommand::tr("%1: its sync state %2 cannot be read or written")
        .arg(folder, CSyncState::FileName);
}
} // namespace

// The account opens as the program's document, which holds its lock: Vemo cannot open it while
// the sync runs.
int CSyncCommand::Run(const CCliArguments& args)
{
    m_strFolder = QDir::cleanPath(QFileInfo(args.GetOperands().constFirst()).absoluteFilePath());
    m_strUrl = args.GetUrl();
    m_strUser = args.GetUser();
    m_bForce = args.IsForced();
    m_bDryRun = args.IsDryRun();
    m_bInsecure = args.IsInsecure();
    CAccountSnapshot snapshot;
    QString error;
    if (!snapshot.Open(m_strFolder, error))
        return Fail(error);
    CHeadlessWindows windows;
    // The snoozes sync with their items, so the account has them as the program does.
    CSnoozeDatabase snoozes;
    CVemoAccount account({&windows, &windows, &windows, nullptr, nullptr, &windows, &snoozes});
    const bool opened = account.OpenAccount(m_strFolder);
    if (account.OpenRefusedInUse())
        return Fail(tr("%1 is open in Vemo, or a sync of it is running: open "
                       "another account in Vemo, or close it, and sync again")
                        .arg(m_strFolder));
    // A group left out as unreadable would look deleted, and its to-dos would go from the server.
    if (!snapshot.CheckGroups(error))
        //: %1 is why a group file cannot be read.
        return Fail(tr("%1, so nothing was synced").arg(error));
    if (!opened || !windows.GetMessages().isEmpty())
        return Fail(
            tr("%1: the account cannot be opened whole, so nothing was synced").arg(m_strFolder));
    CSyncState state;
    if (!state.Open(m_strFolder))
        return Fail(StateUnreadable(m_strFolder));
    return SyncOpened(account, state);
}

int CSyncCommand::SyncOpened(CVemoAccount& account, CSyncState& state)
{
    QUrl url;
    QString user;
    const int chosen = ChooseServer(state, url, user);
    if (chosen != ExitOk)
        return chosen;
    if (CCalDavClient::IsInsecure(url) && !m_bInsecure)
        return Fail(tr("%1 is plain http to another machine, so the password and the "
                       "tasks would cross the network readable by anyone on the "
                       "way: use https, or --insecure to sync all the same")
                        .arg(url.toString()));
    QString password;
    if (!GetPassword(url, user, password))
        return Fail(tr("no password: set VEMO_SYNC_PASSWORD, or run vemo-cli sync on a terminal"));
    if (!m_bDryRun && !state.SetServer(url.toString(), user))
        return Fail(StateUnreadable(m_strFolder));
    return SyncAccount(account, state, url, user, password);
}

// The state holds the addresses of the server's collections and to-dos: against another server
// or user they would name nothing, or something else, and every item would end up twice. Once
// an account has synced, only the same server account is taken; an address written another way
// (letter case, default port, trailing slash) is the same one.
int CSyncCommand::ChooseServer(const CSyncState& state, QUrl& url, QString& user) const
{
    QString rememberedUrl;
    QString rememberedUser;
    const bool remembered = state.GetServer(rememberedUrl, rememberedUser);
    url = QUrl(m_strUrl.isEmpty() ? rememberedUrl : m_strUrl, QUrl::StrictMode);
    user = m_strUser.isEmpty() ? rememberedUser : m_strUser;
    if (url.isEmpty() || user.isEmpty())
    {
        Warn(tr("the first sync of an account needs --url and --user"));
        return ExitUsage;
    }
    if (!CCalDavClient::IsServerAddress(url))
    {
        Warn(tr("%1 is no http:// or https:// address").arg(url.toString()));
        return ExitUsage;
    }
    QVector<CSyncCollection> collections;
    if (!state.GetCollections(collections))
        return Fail(StateUnreadable(m_strFolder));
    const bool sameAccount =
        CCalDavClient::ServerForm(url) == CCalDavClient::ServerForm(QUrl(rememberedUrl)) &&
        user == rememberedUser;
    if (remembered && !collections.isEmpty() && !sameAccount)
        //: %1 is the account's folder, %2 the server it syncs with, %3 the user's name there.
        return Fail(tr("%1 syncs with %2 as %3; with another server or user every "
                       "item would end up twice: sync a copy of the account there "
                       "(vemo-cli export and import) instead")
                        .arg(m_strFolder, rememberedUrl, rememberedUser));
    return ExitOk;
}

int CSyncCommand::SyncAccount(CVemoAccount& account, CSyncState& state, const QUrl& url,
                              const QString& user, const QString& password)
{
    QNetworkAccessManager network;
    CCalDavClient client(&network, user, password);
    CSyncEngine engine(account, state, client);
    engine.SetForce(m_bForce);
    engine.SetDryRun(m_bDryRun);
    QObject::connect(&engine, &CSyncEngine::Planned,
                     [this](const CSyncPlan& plan) { m_plan = plan.Describe(); });
    m_bProgress = isatty(STDERR_FILENO) == 1;
    QObject::connect(&engine, &CSyncEngine::Progress,
                     [this](const QString& group, int done, int total)
                     { ShowProgress(group, done, total); });
    QEventLoop loop;
    CSyncOutcome outcome;
    bool finished = false;
    QObject::connect(&engine, &CSyncEngine::Finished,
                     [&](const CSyncOutcome& result)
                     {
                         outcome = result;
                         finished = true;
                         loop.quit();
                     });
    engine.Start(url);
    if (!finished)
        loop.exec();
    ClearProgress();
    return Report(outcome);
}

int CSyncCommand::Report(const CSyncOutcome& outcome)
{
    if (outcome.m_result == CSyncOutcome::Failed)
        return Fail(outcome.m_strError);
    if (outcome.m_result == CSyncOutcome::TooManyDeletions)
        return Fail(tr("the sync would delete %n items, more than half of what one "
                       "side holds: nothing was deleted; --force lets it go on",
                       nullptr, outcome.m_nDeleted));
    for (const QString& notice : outcome.m_notices)
        Warn(notice);
    // A result line that scripts read, in the same words in every language; a dry run prints
    // the plan instead, a line an action.
    const QByteArray text =
        m_bDryRun ? (m_plan.isEmpty() ? QString() : m_plan.join(u'\n') + u'\n').toUtf8()
                  : QStringLiteral("sent %1, received %2, deleted %3, conflicts %4\n")
                        .arg(outcome.m_nSent)
                        .arg(outcome.m_nReceived)
                        .arg(outcome.m_nDeleted)
                        .arg(outcome.m_nConflicts)
                        .toUtf8();
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(text) != text.size() || !out.flush())
        return Fail(tr("standard output cannot be written"));
    if (outcome.m_nPostponed > 0)
        return Fail(tr("%n items could not be synced and will be tried again", nullptr,
                       outcome.m_nPostponed));
    return ExitOk;
}

// Rewritten in place, so a long sync keeps one line on the terminal.
void CSyncCommand::ShowProgress(const QString& group, int done, int total)
{
    if (!m_bProgress)
        return;
    const QLocale english(QLocale::English);
    //: %1 is a group's name, %2 the items done so far, %3 all its items.
    const QString line = tr("Syncing %1: %2 of %3")
                             .arg(OneLine(group), english.toString(done), english.toString(total));
    QTextStream(stderr) << '\r' << line
                        << QString(qMax<qsizetype>(0, m_nProgressWidth - line.size()), u' ');
    m_nProgressWidth = line.size();
}

void CSyncCommand::ClearProgress()
{
    if (m_nProgressWidth > 0)
        QTextStream(stderr) << '\r' << QString(m_nProgressWidth, u' ') << '\r';
    m_nProgressWidth = 0;
}
