#pragma once

#include "CalDavClient.h"
#include "SyncOutcome.h"
#include "SyncPlan.h"
#include "SyncPlanner.h"
#include "SyncState.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class CVemoAccount;

// Syncs an open account both ways with the collections of one server account. It lists what
// the server holds, plans the whole sync at once against the state (CSyncPlanner), and carries
// the plan out, recording each result as it is answered. The account changes only through its
// own operations, so whatever shows it follows; its files are written before the state records
// what they hold.
class CSyncEngine : public QObject
{
    Q_OBJECT

public:
    CSyncEngine(CVemoAccount& account, CSyncState& state, CCalDavClient& client,
                QObject* parent = nullptr);

    // Lets a sync delete more than half of a side's items. A sync that stops short of that tells
    // how many it would have deleted in the outcome's deleted count.
    void SetForce(bool force) { m_bForce = force; }
    // Plans the sync and tells the plan in Planned, changing nothing here or there.
    void SetDryRun(bool dryRun) { m_bDryRun = dryRun; }
    // While held, the sync takes no step: answers that arrive wait, and nothing here changes.
    void SetHeld(bool held);
    // Held with a step to take.
    bool IsWaiting() const { return m_bHeld && m_bNextAsked; }
    // Finds the calendar home from the server address and syncs every group; ends in Finished.
    // Does nothing while a sync runs.
    void Start(const QUrl& server);

signals:
    void Progress(const QString& group, int done, int total);
    void Planned(const CSyncPlan& plan);
    void Finished(const CSyncOutcome& outcome);

private:
    using Task = std::function<void()>;
    using FailureHandler = std::function<void(CCalDavClient::Failure failure, int httpStatus)>;

    // Changes here decided for one batch, recorded together once the account's files hold them.
    struct CBatch
    {
        QVector<CSyncItemRecord> m_arriving;
        QVector<CSyncItemRecord> m_records;
        QVector<CSyncItemRecord> m_forgotten;
        // Kept as deleted, unless the to-do is recorded anew under another href in this batch.
        QVector<CSyncItemRecord> m_deleted;
        // Clash copies added here, uploaded once they are saved.
        QVector<CSyncAction> m_uploads;
    };

    // A collection new to this sync that becomes a new group here: its to-dos are fetched,
    // planned and added a batch at a time, so a first sync never holds every text at once.
    struct CWithheld
    {
        CSyncListing m_listing;
        // Recorded once the last batch is in.
        CSyncAction m_token;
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

    void ListCollections(const QVector<CCalDavCollection>& collections);
    void ListMembers(int listing);
    void ListAll(int listing);
    void Fetch(int listing);
    bool Withholds(const CSyncListing& listing) const;
    void PlanSync();
    // False, and the sync planned again with their texts, when a withheld collection is bound to
    // a group here: pairing its to-dos with the group's items needs them all at once.
    bool WithheldMakeGroups();
    void QueueWithheld();
    void FetchWithheld(qsizetype withheld);
    void PlanWithheld(qsizetype withheld, const QVector<CCalDavMember>& members);
    QStringList TakenNames(const QString& except = QString()) const;
    void Execute();
    void RunActions(qsizetype from);
    bool IsLocal(CSyncAction::Kind kind) const;
    void ApplyHere(qsizetype from, qsizetype end);
    void ApplyOne(const CSyncAction& action, CBatch& batch);
    bool ForgetTokensOfChanged();
    void AddHere(const CSyncAction& action, CBatch& batch);
    quint32 AddItem(const QString& group, const CSyncAction& action);
    void ChangeHere(const CSyncAction& action, CBatch& batch);
    void RemoveHere(const CSyncAction& action, CBatch& batch);
    void MoveHere(const CSyncAction& action);
    bool RecordBatch(const CBatch& batch);
    void UploadCopies(const CBatch& batch);
    void CountPlacedNote(const QString& group, const CVemoItem& taken,
                         CSyncItemRecord& record) const;
    void RunAction(const CSyncAction& action, int attempt);
    void MakeCollection(const CSyncAction& action);
    void BindCollection(const CSyncAction& action, bool madeHere);
    void AddGroup(const CSyncAction& action);
    void RenameThere(const CSyncAction& action);
    void RenameHere(const CSyncAction& action);
    void UnbindCollection(const CSyncAction& action);
    void ForgetCollection(const CSyncAction& action);
    void RemoveGroup(const CSyncAction& action);
    void DeleteCollection(const CSyncAction& action);
    void Upload(const CSyncAction& action, int attempt);
    void Move(const CSyncAction& action, int attempt);
    void Put(const CSyncAction& action, CSyncItemRecord record, const QString& baseText,
             int attempt);
    void DeleteThere(const CSyncAction& action, int attempt);
    void FinishMove(const CSyncAction& action, int attempt);
    void RecordToken(const CSyncAction& action);
    void RecordTokenAs(const CSyncAction& action, const QString& token);
    FailureHandler OnRefusal(const CSyncAction& action, int attempt,
                             const std::function<void()>& onForbidden);
    void Redecide(const CSyncAction& action, int attempt);
    void RunRedecided(const CSyncAction& action, const CSyncListing& listing, int attempt);
    static QString CollectionOfMember(const QString& href);
    void ReadOnly(const QString& collection);
    void Skip(const QString& collection);
    // The record as planned, with where its item is now: the user may have renamed its group or
    // moved it since the plan was made.
    CSyncItemRecord Current(const CSyncItemRecord& planned) const;
    // The account's spelling of a group's name; empty when there is no such group.
    QString GroupNamed(const QString& name) const;
    QString GroupOf(const QString& collection) const;
    bool Write(bool written);
    QUrl UrlOf(const QString& href) const;
    void Report(const QString& group);

    CVemoAccount& m_account;
    CSyncState& m_state;
    CCalDavClient& m_client;
    bool m_bForce = false;
    bool m_bDryRun = false;
    bool m_bHeld = false;

    QList<Task> m_tasks;
    // Takes the queue up again on the event loop's next turn.
    QTimer m_resume;
    bool m_bRunning = false;
    bool m_bNextAsked = false;
    bool m_bFinished = true;
    CSyncOutcome m_outcome;
    QUrl m_home;
    CSyncStateSnapshot m_snapshot;
    QVector<CSyncListing> m_listings;
    // Kept from sync to sync, as the account's items mostly stay as they were.
    CItemHashCache m_hashes;
    CSyncPlan m_plan;
    QVector<CWithheld> m_withheld;
    // Collections planned with every text at once after all.
    QSet<QString> m_notWithheld;
    int m_nDone = 0;
    int m_nTotal = 0;
    // Collections whose token stays where it was: something of theirs waits for the next sync.
    QSet<QString> m_skipped;
    // What this sync stored or deleted in each collection, by href, with the ETag it got.
    QHash<QString, QHash<QString, QString>> m_written;
    QSet<QString> m_renamedThere;
    QSet<QString> m_readOnly;
    // Collections the server would not make: nothing is sent to them.
    QSet<QString> m_unmade;
};
