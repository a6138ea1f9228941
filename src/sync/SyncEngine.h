#pragma once

#include "CalDavClient.h"
#include "SyncInbound.h"
#include "SyncOutbound.h"
#include "SyncOutcome.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class CCollectionMatch;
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

    // Lets a sync delete more than half of a side's items. A sync that stops short of that tells
    // how many it would have deleted in the outcome's deleted count.
    void SetForce(bool force) { m_bForce = force; }
    // While held, the sync takes no step: answers that arrive wait, and nothing here changes.
    void SetHeld(bool held);
    // Held with a step to take.
    bool IsWaiting() const { return m_bHeld && m_bNextAsked; }
    // Finds the calendar home from the server address and syncs every group; ends in Finished.
    // Does nothing while a sync runs.
    void Start(const QUrl& server);

signals:
    void Progress(const QString& group, int done, int total);
    void Finished(const CSyncOutcome& outcome);

private:
    using Task = std::function<void()>;
    using FailureHandler = std::function<void(CCalDavClient::Failure failure, int httpStatus)>;

    // One group's collection through this sync: where it is, and what the server changed.
    struct CCollectionRun
    {
        QString m_strGroup;
        QUrl m_url;
        QString m_strHref;
        QString m_strDisplayName;
        QString m_strToken;
        QVector<CCalDavMember> m_fetched;
        // The fetched to-dos read so far, and how many of them.
        QVector<CServerToDo> m_read;
        qsizetype m_nRead = 0;
        QStringList m_removed;
        QVector<CInboundChange> m_changes;
        int m_nRemovedHere = 0;
        // How far the changes are applied here, and then recorded in the state.
        qsizetype m_nApplied = 0;
        QVector<CSyncItemRecord> m_recorded;
        QVector<CSyncItemRecord> m_forgotten;
        qsizetype m_nRecorded = 0;
    };

    // The sync is a queue of steps, each of which asks for the next when its answer is in. Work
    // on many items is done a bounded number of items a step, and the steps give the event loop
    // a turn now and then, so the program's window keeps answering.
    void Then(const Task& task) { m_tasks.append(task); }
    void First(const QList<Task>& tasks);
    void Next();
    void Finish();
    void Fail(const QString& reason);
    void FailOn(CCalDavClient::Failure failure, int httpStatus);
    // Waits for the client's answer to the call made next: the signal, or Failed.
    template <typename... Args, typename Handler>
    void Await(void (CCalDavClient::*signal)(Args...), Handler onDone,
               FailureHandler onFailure = {});

    void FinishPendingMoves();
    void MatchCollections(const QVector<CCalDavCollection>& collections);
    QList<Task> MatchTasks(const CCollectionMatch& match);
    void RenameHere(const QString& group, const CCalDavCollection& collection);
    void RenameThere(const QString& from, const QString& to, const CCalDavCollection& collection);
    void AddGroupFor(const CCalDavCollection& collection);
    void MakeCollection(const QString& group);
    bool Record(const QString& group, const QString& href, const QString& displayName,
                const QString& token);
    void AddRun(const QString& group, const QUrl& url, const QString& href,
                const QString& displayName);
    QStringList TakenNames(const QString& except = QString()) const;

    void FetchChanges(int run);
    void ListMembers(int run);
    void FetchChanged(int run, const QVector<CCalDavMember>& members, bool full);
    void ReadFetched(int run, qsizetype count);
    bool Inbound(int run);
    void Decide();
    void ApplyUnlessTooMany();
    int DeletionsThere(int& toDosThere) const;
    void Apply(int run, const QString& token);
    void ApplyOne(CCollectionRun& collection, const CInboundChange& change);
    bool IsAsDecided(const QString& group, const CInboundChange& change) const;
    void CountPlacedNote(const QString& group, const CVemoItem& taken,
                         CSyncItemRecord& record) const;
    void RecordApplied(int run, const QString& token);
    bool Forget(const CSyncItemRecord& record);
    void MoveItems();
    void SendChanges(int run);
    bool RecordNewUids(const QVector<COutboundStep>& steps);
    void Send(int run, const COutboundStep& step, int attempt);
    void Put(int run, const COutboundStep& step, int attempt);
    void Delete(int run, const COutboundStep& step, int attempt);
    FailureHandler OnChangedMeanwhile(int run, const COutboundStep& step, int attempt);
    void Redecide(int run, const COutboundStep& step, int attempt);
    void SendAgain(int run, const COutboundStep& step, int attempt);
    void DeleteGroups();
    QUrl UrlOf(const QString& href) const;
    void Report(const QString& group, int done, int total);

    CVemoAccount& m_account;
    CSyncState& m_state;
    CCalDavClient& m_client;
    bool m_bForce = false;
    bool m_bHeld = false;

    QList<Task> m_tasks;
    // Takes the queue up again on the event loop's next turn.
    QTimer m_resume;
    bool m_bRunning = false;
    bool m_bNextAsked = false;
    bool m_bFinished = true;
    CSyncOutcome m_outcome;
    QUrl m_home;
    QVector<CCollectionRun> m_runs;
    QVector<CSyncCollection> m_deletedHere;
    QStringList m_deletedThere;
};
