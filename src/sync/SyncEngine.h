#pragma once

#include "SyncOutcome.h"

#include <QObject>
#include <QString>
#include <QUrl>

class CCalDavClient;
class CSyncState;
class CVemoAccount;

// Syncs an open account both ways with the collections of one server account, three-way against
// the sync state. The account changes only through its own operations, so whatever shows it
// follows; its files are written before the state records what they hold.
class CSyncEngine : public QObject
{
    Q_OBJECT

public:
    CSyncEngine(CVemoAccount& account, CSyncState& state, CCalDavClient& client,
                QObject* parent = nullptr);

    // Lets a sync delete more than half of a side's items.
    void SetForce(bool force) { m_bForce = force; }
    // Finds the calendar home from the server address and syncs every group; ends in Finished.
    void Start(const QUrl& server);

signals:
    void Progress(const QString& group, int done, int total);
    void Finished(const CSyncOutcome& outcome);

private:
    CVemoAccount& m_account;
    CSyncState& m_state;
    CCalDavClient& m_client;
    bool m_bForce = false;
};
