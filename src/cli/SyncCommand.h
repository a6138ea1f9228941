#pragma once

#include "sync/SyncOutcome.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QUrl>

class CCliArguments;
class CSyncState;
class CVemoAccount;

// `vemo-cli sync FOLDER [--url URL] [--user NAME] [--force] [--insecure]`: syncs an account folder
// with a CalDAV server account, the one it synced with before unless told which, and says on
// standard output what went each way.
class CSyncCommand
{
    Q_DECLARE_TR_FUNCTIONS(CSyncCommand)

public:
    // The exit code, ExitUsage when the caller should show the usage.
    int Run(const CCliArguments& args);

private:
    int SyncOpened(CVemoAccount& account, CSyncState& state);
    // The server to sync with: the one given, or the one remembered. ExitOk when there is one.
    int ChooseServer(const CSyncState& state, QUrl& url, QString& user) const;
    int SyncAccount(CVemoAccount& account, CSyncState& state, const QUrl& url, const QString& user,
                    const QString& password);
    int Report(const CSyncOutcome& outcome);
    void ShowProgress(const QString& group, int done, int total);
    void ClearProgress();

    QString m_strFolder;
    QString m_strUrl;
    QString m_strUser;
    bool m_bForce = false;
    bool m_bInsecure = false;
    bool m_bDryRun = false;
    // A dry run's plan, a line an action.
    QStringList m_plan;
    // Standard error is a terminal, which shows a progress line.
    bool m_bProgress = false;
    qsizetype m_nProgressWidth = 0;
};
