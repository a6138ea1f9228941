#include "SyncEngine.h"

#include "CollectionMatch.h"
#include "ItemHash.h"
#include "ItemTodo.h"
#include "SyncState.h"
#include "SyncTransaction.h"
#include "base/Clock.h"
#include "base/PathUtils.h"
#include "model/GroupName.h"
#include "model/VemoAccount.h"

#include <QElapsedTimer>
#include <QSet>
#include <QUuid>

#include <array>
#include <memory>

using Failure = CCalDavClient::Failure;

namespace
{
const char* const AccountNotSaved = QT_TRANSLATE_NOOP(
    "CSyncEngine", "The account could not be saved, so the sync stopped.  Check that the disk "
                   "has room and that the account's folder can be written.");
const char* const StateNotWritten = QT_TRANSLATE_NOOP(
    "CSyncEngine", "The sync state in the account's folder could not be written.");
//: %1 is the group's name, %2 the name of the server's task list.
const char* const GroupNotRenamed = QT_TRANSLATE_NOOP(
    "CSyncEngine", "The group \"%1\" could not be renamed to \"%2\", as the server's task list "
                   "was.");
const char* const TooManyDeletions = QT_TRANSLATE_N_NOOP(
    "CSyncEngine",
    "This sync would delete %n items, more than half of them, so nothing was deleted.");

// Twice is enough for a to-do someone keeps changing; the next sync takes it up again.
constexpr int MaxAttempts = 2;

// Items a step reads, applies or records: a few milliseconds' work even for the slowest of them,
// reading a to-do.
constexpr qsizetype StepSize = 100;
// Steps run one after another for this long at most before the event loop has a turn.
constexpr qint64 TurnMs = 20;

const QString GroupFileSuffix = QStringLiteral(".grp");

// What a server that cannot tell a collection's changes answers; its members are compared
// instead.
bool CannotSync(Failure failure)
{
    return failure == Failure::SyncTokenInvalid || failure == Failure::NotCalDav ||
           failure == Failure::Forbidden || failure == Failure::ServerError;
}

bool TooMany(int deletions, int total)
{
    return deletions >= 10 && deletions * 2 > total;
}
} // namespace

CSyncEngine::CSyncEngine(CVemoAccount& account, CSyncState& state, CCalDavClient& client,
                         QObject* parent)
    : QObject(parent)
    , m_account(account)
    , m_state(state)
    , m_client(client)
{
    // A timer, not a posted call: posted calls can run back to back ahead of the program's own
    // timers, which would wait as long as the whole sync.
    m_resume.setSingleShot(true);
    m_resume.setInterval(0);
    connect(&m_resume, &QTimer::timeout, this, &CSyncEngine::Next);
}

void CSyncEngine::Start(const QUrl& server)
{
    if (!m_bFinished)
        return;
    m_tasks.clear();
    m_runs.clear();
    m_deletedHere.clear();
    m_deletedThere.clear();
    m_outcome = CSyncOutcome();
    m_bFinished = false;
    Then(
        [this, server]
        {
            Await(&CCalDavClient::Discovered,
                  [this](const QUrl& home)
                  {
                      m_home = home;
                      Next();
                  });
            m_client.Discover(server);
        });
    Then([this] { FinishPendingMoves(); });
    Then(
        [this]
        {
            Await(&CCalDavClient::TaskCollectionsListed,
                  [this](const QVector<CCalDavCollection>& collections)
                  { MatchCollections(collections); });
            m_client.ListTaskCollections(m_home);
        });
    Then(
        [this]
        {
            QList<Task> fetches;
            for (int run = 0; run < m_runs.size(); ++run)
                fetches.append([this, run] { FetchChanges(run); });
            First(fetches);
        });
    Then([this] { Decide(); });
    Next();
}

void CSyncEngine::SetHeld(bool held)
{
    m_bHeld = held;
    if (!held && m_bNextAsked)
        Next();
}

void CSyncEngine::First(const QList<Task>& tasks)
{
    m_tasks = tasks + m_tasks;
    Next();
}

// A step that is done at once asks for the next while still running; the loop takes it up then,
// so thousands of such steps never nest. Once they have run for a while, the rest waits for the
// event loop's next turn. Every change the sync makes here is made by a step.
void CSyncEngine::Next()
{
    if (m_bRunning || m_bHeld)
    {
        m_bNextAsked = true;
        return;
    }
    m_bRunning = true;
    QElapsedTimer turn;
    turn.start();
    do
    {
        m_bNextAsked = false;
        if (m_bFinished)
            break;
        if (m_tasks.isEmpty())
        {
            Finish();
            break;
        }
        if (turn.hasExpired(TurnMs))
        {
            m_resume.start();
            break;
        }
        const Task task = m_tasks.takeFirst();
        const CVemoAccount::CIncomingChanges incoming(m_account);
        task();
    } while (m_bNextAsked && !m_bHeld);
    m_bRunning = false;
}

// Told from the event loop, with nothing of the engine on the stack, so whoever hears it may
// delete the engine.
void CSyncEngine::Finish()
{
    m_bFinished = true;
    m_tasks.clear();
    QMetaObject::invokeMethod(
        this, [this, outcome = m_outcome] { emit Finished(outcome); }, Qt::QueuedConnection);
}

void CSyncEngine::Fail(const QString& reason)
{
    if (m_bFinished)
        return;
    m_outcome.m_result = CSyncOutcome::Failed;
    m_outcome.m_strError = reason;
    Finish();
}

void CSyncEngine::FailOn(Failure failure, int httpStatus)
{
    Fail(CCalDavClient::FailureText(failure, httpStatus));
}

template <typename... Args, typename Handler>
void CSyncEngine::Await(void (CCalDavClient::*signal)(Args...), Handler onDone,
                        FailureHandler onFailure)
{
    const auto connections = std::make_shared<std::array<QMetaObject::Connection, 2>>();
    const auto drop = [connections]
    {
        for (const QMetaObject::Connection& connection : *connections)
            QObject::disconnect(connection);
    };
    (*connections)[0] = connect(&m_client, signal, this,
                                [drop, onDone](Args... args)
                                {
                                    drop();
                                    onDone(args...);
                                });
    (*connections)[1] = connect(&m_client, &CCalDavClient::Failed, this,
                                [this, drop, onFailure](Failure failure, int httpStatus)
                                {
                                    drop();
                                    if (onFailure)
                                        onFailure(failure, httpStatus);
                                    else
                                        FailOn(failure, httpStatus);
                                });
}

// A move cut short leaves its to-do in the old collection; the item itself is uploaded to its
// new one as long as it has not been seen there. A to-do changed meanwhile stays, and comes
// back as an item of its own: the edit beats the delete.
void CSyncEngine::FinishPendingMoves()
{
    QVector<CSyncPendingMove> moves;
    if (!m_state.GetPendingMoves(moves))
        return Fail(tr(StateNotWritten));
    QList<Task> deletes;
    for (const CSyncPendingMove& move : moves)
    {
        deletes.append(
            [this, move]
            {
                const auto finish = [this, move]
                {
                    if (!m_state.FinishPendingMove(move.m_strUid))
                        return Fail(tr(StateNotWritten));
                    Next();
                };
                Await(
                    &CCalDavClient::ToDoDeleted, [finish](const QUrl&) { finish(); },
                    [this, finish](Failure failure, int httpStatus)
                    {
                        if (failure == Failure::PreconditionFailed)
                            finish();
                        else
                            FailOn(failure, httpStatus);
                    });
                m_client.DeleteToDo(UrlOf(move.m_strFromHref), move.m_strFromEtag);
            });
    }
    First(deletes);
}

void CSyncEngine::MatchCollections(const QVector<CCalDavCollection>& collections)
{
    CCollectionMatch match(m_account, m_state, collections);
    if (!match.Run())
        return Fail(tr(StateNotWritten));
    m_deletedHere = match.m_deletedHere;
    m_deletedThere = match.m_deletedThere;
    First(MatchTasks(match));
}

QList<CSyncEngine::Task> CSyncEngine::MatchTasks(const CCollectionMatch& match)
{
    QList<Task> tasks;
    for (const QString& group : match.m_forgotten)
    {
        tasks.append(
            [this, group]
            {
                if (!m_state.RemoveCollection(group))
                    return Fail(tr(StateNotWritten));
                Next();
            });
    }
    for (const CCollectionMatch::CPair& pair : match.m_recorded)
    {
        // A group renamed here in letter case alone is the recorded group all the same.
        const QString own = m_account.GetGroups()[m_account.FindGroup(pair.m_strGroup)].GetName();
        if (own != pair.m_strGroup)
            tasks.append([this, pair, own]
                         { RenameThere(pair.m_strGroup, own, pair.m_collection); });
        else
            tasks.append([this, pair] { RenameHere(pair.m_strGroup, pair.m_collection); });
    }
    for (qsizetype index = 0; index < match.m_renamedHere.size(); ++index)
    {
        const CCollectionMatch::CPair pair = match.m_renamedHere[index];
        const QString from = match.m_renamedHereFrom[index];
        tasks.append([this, pair, from] { RenameThere(from, pair.m_strGroup, pair.m_collection); });
    }
    for (const CCollectionMatch::CPair& pair : match.m_named)
    {
        tasks.append(
            [this, pair]
            {
                const CCalDavCollection& collection = pair.m_collection;
                if (!Record(pair.m_strGroup, collection.m_strHref, collection.m_strDisplayName,
                            QString()))
                    return;
                AddRun(pair.m_strGroup, collection.m_url, collection.m_strHref,
                       collection.m_strDisplayName);
                Next();
            });
    }
    for (const CCalDavCollection& collection : match.m_newGroups)
        tasks.append([this, collection] { AddGroupFor(collection); });
    for (const QString& group : match.m_newCollections)
        tasks.append([this, group] { MakeCollection(group); });
    return tasks;
}

// The server's new display name becomes the group's, cleaned into a name a group can have; the
// group's file and the state take it in one step.
void CSyncEngine::RenameHere(const QString& group, const CCalDavCollection& collection)
{
    CSyncCollection recorded;
    if (!m_state.FindCollection(group, recorded))
        return Fail(tr(StateNotWritten));
    QString name = group;
    const QString& displayName = collection.m_strDisplayName;
    if (displayName != recorded.m_strDisplayName && !displayName.isEmpty())
    {
        name = CleanGroupName(displayName, TakenNames(group));
        if (name != group && !m_account.RenameGroup(group, name))
            return Fail(tr(GroupNotRenamed).arg(group, name));
        CSyncTransaction transaction(m_state);
        if (!m_state.RenameGroup(group, name) ||
            !m_state.RecordCollection(
                {name, recorded.m_strHref, displayName, recorded.m_strSyncToken}) ||
            !transaction.Commit())
            return Fail(tr(StateNotWritten));
    }
    AddRun(name, collection.m_url, recorded.m_strHref, displayName);
    Next();
}

void CSyncEngine::RenameThere(const QString& from, const QString& to,
                              const CCalDavCollection& collection)
{
    Await(
        &CCalDavClient::CollectionRenamed,
        [this, from, to, collection](const QUrl&)
        {
            CSyncCollection recorded;
            CSyncTransaction transaction(m_state);
            if (!m_state.FindCollection(from, recorded) || !m_state.RenameGroup(from, to) ||
                !m_state.RecordCollection({to, recorded.m_strHref, to, recorded.m_strSyncToken}) ||
                !transaction.Commit())
                return Fail(tr(StateNotWritten));
            AddRun(to, collection.m_url, recorded.m_strHref, to);
            Next();
        });
    m_client.RenameCollection(collection.m_url, to);
}

// The group is written before the state records its collection: a collection recorded for a
// group that is not there would read as the group deleted here, and be deleted there.
void CSyncEngine::AddGroupFor(const CCalDavCollection& collection)
{
    CVemoGroup group;
    group.SetName(CleanGroupName(collection.m_strDisplayName, TakenNames()));
    m_account.AddGroup(group);
    if (!m_account.WriteAccountFiles())
        return Fail(tr(AccountNotSaved));
    if (!Record(group.GetName(), collection.m_strHref, collection.m_strDisplayName, QString()))
        return;
    AddRun(group.GetName(), collection.m_url, collection.m_strHref, collection.m_strDisplayName);
    Next();
}

void CSyncEngine::MakeCollection(const QString& group)
{
    const QString segment = CSyncOutbound::NewUid() + QLatin1Char('/');
    const QString href = m_home.path(QUrl::FullyEncoded) + segment;
    const QUrl url = m_home.resolved(QUrl(segment));
    Await(&CCalDavClient::CalendarMade,
          [this, group, href, url](const QUrl&)
          {
              if (!Record(group, href, group, QString()))
                  return;
              AddRun(group, url, href, group);
              Next();
          });
    m_client.MakeCalendar(url, group);
}

bool CSyncEngine::Record(const QString& group, const QString& href, const QString& displayName,
                         const QString& token)
{
    if (m_state.RecordCollection({group, href, displayName, token}))
        return true;
    Fail(tr(StateNotWritten));
    return false;
}

void CSyncEngine::AddRun(const QString& group, const QUrl& url, const QString& href,
                         const QString& displayName)
{
    CSyncCollection recorded;
    m_state.FindCollection(group, recorded);
    CCollectionRun run;
    run.m_strGroup = group;
    run.m_url = url;
    run.m_strHref = href;
    run.m_strDisplayName = displayName;
    run.m_strToken = recorded.m_strSyncToken;
    m_runs.append(run);
}

// Names a new group may not take: the groups', and the group files' that could not be read.
QStringList CSyncEngine::TakenNames(const QString& except) const
{
    QStringList names;
    for (const CVemoGroup& group : m_account.GetGroups())
    {
        if (group.GetName() != except)
            names.append(group.GetName());
    }
    for (const QString& entry : ListFolderEntries(m_account.GetPath()))
    {
        if (entry.endsWith(GroupFileSuffix, Qt::CaseInsensitive))
            names.append(entry.chopped(GroupFileSuffix.size()));
    }
    if (!except.isEmpty())
        names.removeAll(except);
    return names;
}

void CSyncEngine::FetchChanges(int run)
{
    const QString token = m_runs[run].m_strToken;
    Await(
        &CCalDavClient::CollectionChanged,
        [this, run, token](const CCalDavChanges& changes)
        {
            m_runs[run].m_strToken = changes.m_strSyncToken;
            m_runs[run].m_removed.clear();
            for (const CCalDavMember& removed : changes.m_removed)
                m_runs[run].m_removed.append(removed.m_strHref);
            FetchChanged(run, changes.m_changed, token.isEmpty());
        },
        [this, run](Failure failure, int httpStatus)
        {
            if (CannotSync(failure))
                ListMembers(run);
            else
                FailOn(failure, httpStatus);
        });
    m_client.SyncCollection(m_runs[run].m_url, token);
}

// A server that cannot tell changes is synced from a full listing each time.
void CSyncEngine::ListMembers(int run)
{
    Await(&CCalDavClient::MembersListed,
          [this, run](const QVector<CCalDavMember>& members)
          {
              m_runs[run].m_strToken.clear();
              FetchChanged(run, members, true);
          });
    m_client.ListMembers(m_runs[run].m_url);
}

// Fetches the members whose ETag differs from the recorded one. A full listing also tells which
// recorded to-dos are gone.
void CSyncEngine::FetchChanged(int run, const QVector<CCalDavMember>& members, bool full)
{
    CCollectionRun& collection = m_runs[run];
    QVector<CSyncItemRecord> records;
    if (!m_state.GetGroupItems(collection.m_strGroup, records))
        return Fail(tr(StateNotWritten));
    QHash<QString, QString> etags;
    for (const CSyncItemRecord& record : records)
        etags.insert(CSyncInbound::HrefOf(record, collection.m_strHref), record.m_strEtag);
    QStringList hrefs;
    QSet<QString> listed;
    for (const CCalDavMember& member : members)
    {
        listed.insert(member.m_strHref);
        const auto found = etags.constFind(member.m_strHref);
        if (found == etags.constEnd() || *found != member.m_strETag)
            hrefs.append(member.m_strHref);
    }
    for (const CSyncItemRecord& record : records)
    {
        if (full && !record.m_strHref.isEmpty() && !listed.contains(record.m_strHref) &&
            !collection.m_removed.contains(record.m_strHref))
            collection.m_removed.append(record.m_strHref);
    }
    if (hrefs.isEmpty())
        return Next();
    Await(&CCalDavClient::ToDosFetched,
          [this, run](const QVector<CCalDavMember>& toDos)
          {
              m_runs[run].m_fetched = toDos;
              Next();
          });
    m_client.FetchToDos(collection.m_url, hrefs);
}

// Reads the next of the run's fetched to-dos, up to count.
void CSyncEngine::ReadFetched(int run, qsizetype count)
{
    CCollectionRun& collection = m_runs[run];
    const qsizetype end = std::min(collection.m_nRead + count, collection.m_fetched.size());
    for (; collection.m_nRead < end; ++collection.m_nRead)
    {
        CServerToDo toDo;
        if (CSyncInbound::Read(std::move(collection.m_fetched[collection.m_nRead]), toDo))
            collection.m_read.append(toDo);
    }
}

// What the server's changes of one collection do here; false when the state cannot be read.
bool CSyncEngine::Inbound(int run)
{
    CCollectionRun& collection = m_runs[run];
    ReadFetched(run, collection.m_fetched.size());
    QVector<CSyncItemRecord> records;
    const int group = m_account.FindGroup(collection.m_strGroup);
    if (group < 0 || !m_state.GetGroupItems(collection.m_strGroup, records))
        return false;
    CSyncInbound inbound(m_account.GetGroups()[group], records, collection.m_strHref);
    inbound.Changed(collection.m_read);
    inbound.Removed(collection.m_removed);
    collection.m_changes = inbound.Changes();
    collection.m_nRemovedHere = inbound.RemovedHere();
    collection.m_fetched.clear();
    collection.m_read.clear();
    collection.m_nRead = 0;
    collection.m_removed.clear();
    m_outcome.m_nConflicts += inbound.Conflicts();
    m_outcome.m_conflictCopies += inbound.ConflictCopies();
    return true;
}

// The fetched to-dos are read a few at a time; what they do here is decided for a collection at
// once, against the account as it is then.
void CSyncEngine::Decide()
{
    QList<Task> tasks;
    for (int run = 0; run < m_runs.size(); ++run)
    {
        for (qsizetype from = 0; from < m_runs[run].m_fetched.size(); from += StepSize)
            tasks.append(
                [this, run]
                {
                    ReadFetched(run, StepSize);
                    Next();
                });
    }
    for (int run = 0; run < m_runs.size(); ++run)
    {
        tasks.append(
            [this, run]
            {
                if (!Inbound(run))
                    return Fail(tr(StateNotWritten));
                Next();
            });
    }
    tasks.append([this] { ApplyUnlessTooMany(); });
    First(tasks);
}

// Everything either side would delete is counted before anything changes, so a sync that
// would empty a side stops with both sides as they were.
void CSyncEngine::ApplyUnlessTooMany()
{
    int removedHere = 0;
    for (const CCollectionRun& collection : std::as_const(m_runs))
        removedHere += collection.m_nRemovedHere;
    int itemsHere = 0;
    for (const CVemoGroup& group : m_account.GetGroups())
        itemsHere += int(group.GetItems().size());
    for (const QString& group : std::as_const(m_deletedThere))
        removedHere += int(m_account.GetGroups()[m_account.FindGroup(group)].GetItems().size());
    int toDosThere = 0;
    const int deletedThere = DeletionsThere(toDosThere);
    if (deletedThere < 0)
        return Fail(tr(StateNotWritten));
    if (!m_bForce && (TooMany(removedHere, itemsHere) || TooMany(deletedThere, toDosThere)))
    {
        m_outcome.m_result = CSyncOutcome::TooManyDeletions;
        m_outcome.m_nConflicts = 0;
        m_outcome.m_conflictCopies.clear();
        m_outcome.m_nDeleted = std::max(removedHere, deletedThere);
        m_outcome.m_strError = tr(TooManyDeletions, nullptr, m_outcome.m_nDeleted);
        return Finish();
    }
    QList<Task> tasks;
    for (int run = 0; run < m_runs.size(); ++run)
        tasks.append([this, run] { Apply(run, m_runs[run].m_strToken); });
    tasks.append([this] { MoveItems(); });
    for (int run = 0; run < m_runs.size(); ++run)
        tasks.append([this, run] { SendChanges(run); });
    tasks.append([this] { DeleteGroups(); });
    tasks.append([this] { FinishPendingMoves(); });
    First(tasks);
}

// The to-dos this side's deletions would take from the server, out of all it holds as far as
// the state knows; -1 when the state cannot be read.
int CSyncEngine::DeletionsThere(int& toDosThere) const
{
    QVector<CSyncPendingMove> moves;
    QVector<CSyncItemRecord> moved;
    if (!CSyncOutbound::FindMoves(m_account, m_state, moves, moved))
        return -1;
    QSet<QString> staying;
    for (const CSyncPendingMove& move : moves)
        staying.insert(move.m_strUid);
    QVector<CSyncCollection> collections;
    if (!m_state.GetCollections(collections))
        return -1;
    int deleted = 0;
    for (const CSyncCollection& collection : collections)
    {
        QVector<CSyncItemRecord> records;
        if (!m_state.GetGroupItems(collection.m_strGroup, records))
            return -1;
        const int group = m_account.FindGroup(collection.m_strGroup);
        const QHash<quint32, const CVemoItem*> items =
            group < 0 ? QHash<quint32, const CVemoItem*>()
                      : CSyncOutbound::ItemsByKey(m_account.GetGroups()[group]);
        for (const CSyncItemRecord& record : records)
        {
            if (record.m_strHref.isEmpty())
                continue;
            ++toDosThere;
            if (!items.contains(record.m_dwKey) && !staying.contains(record.m_strUid))
                ++deleted;
        }
    }
    return deleted;
}

// The account's files hold the server's changes before the state records them, so a sync cut
// short in between finds the items here and pairs them instead of adding them twice. The
// collection's token is recorded last: until then the next sync asks for these changes again.
void CSyncEngine::Apply(int run, const QString& token)
{
    CCollectionRun& collection = m_runs[run];
    const qsizetype total = collection.m_changes.size();
    const qsizetype end = std::min(collection.m_nApplied + StepSize, total);
    for (; collection.m_nApplied < end; ++collection.m_nApplied)
    {
        ApplyOne(collection, collection.m_changes[collection.m_nApplied]);
        Report(collection.m_strGroup, int(collection.m_nApplied) + 1, int(total));
    }
    if (end < total)
        return First({[this, run, token]
                      {
                          Apply(run, token);
                      }});
    if (!m_account.WriteAccountFiles())
        return Fail(tr(AccountNotSaved));
    RecordApplied(run, token);
}

// An item changed here since its change was decided stays as the user left it; the state keeps
// the old record, so the next sync decides it again.
void CSyncEngine::ApplyOne(CCollectionRun& collection, const CInboundChange& change)
{
    const QString& group = collection.m_strGroup;
    CSyncItemRecord record = change.m_record;
    switch (change.m_kind)
    {
    case CInboundChange::Add:
        record.m_dwKey = m_account.AddItemToGroup(group, change.m_item);
        if (record.m_dwKey == 0)
            return;
        CountPlacedNote(group, change.m_item, record);
        if (!record.m_strUid.isEmpty())
            collection.m_recorded.append(record);
        ++m_outcome.m_nReceived;
        break;
    case CInboundChange::Change:
        if (!IsAsDecided(group, change))
            return;
        m_account.UpdateItem(group, record.m_dwKey, change.m_item);
        CountPlacedNote(group, change.m_item, record);
        collection.m_recorded.append(record);
        ++m_outcome.m_nReceived;
        break;
    case CInboundChange::Remove:
        if (!IsAsDecided(group, change))
            return;
        m_account.RemoveItem(group, record.m_dwKey);
        collection.m_forgotten.append(record);
        ++m_outcome.m_nDeleted;
        break;
    case CInboundChange::Record:
        collection.m_recorded.append(record);
        break;
    case CInboundChange::Forget:
        collection.m_forgotten.append(record);
        break;
    }
}

bool CSyncEngine::IsAsDecided(const QString& group, const CInboundChange& change) const
{
    CVemoItem item(Qt::Uninitialized);
    return m_account.GetItemCopy(group, change.m_record.m_dwKey, item) &&
           CItemHash::Of(item) == change.m_hashHere;
}

// A note its to-do gives no place comes up where this machine puts new notes, and the item keeps
// that place so the note reopens there. The place is this machine's own, not a change to send:
// the item as synced is the to-do as taken in, with that place.
void CSyncEngine::CountPlacedNote(const QString& group, const CVemoItem& taken,
                                  CSyncItemRecord& record) const
{
    CVemoItem stored(Qt::Uninitialized);
    if (!taken.m_rectSticky.IsEmpty() || record.m_hash != CItemHash::Of(taken) ||
        !m_account.GetItemCopy(group, record.m_dwKey, stored))
        return;
    CVemoItem placed = taken;
    placed.m_rectSticky = stored.m_rectSticky;
    record.m_hash = CItemHash::Of(placed);
}

// A few records a transaction: each lands whole, and the last brings the collection's token.
void CSyncEngine::RecordApplied(int run, const QString& token)
{
    CCollectionRun& collection = m_runs[run];
    const qsizetype recorded = collection.m_recorded.size();
    const qsizetype total = recorded + collection.m_forgotten.size();
    const qsizetype end = std::min(collection.m_nRecorded + StepSize, total);
    CSyncTransaction transaction(m_state);
    bool written = true;
    for (qsizetype index = collection.m_nRecorded; index < end; ++index)
        written = written && (index < recorded ? m_state.RecordItem(collection.m_recorded[index])
                                               : Forget(collection.m_forgotten[index - recorded]));
    if (end == total)
        written = written && m_state.RecordCollection({collection.m_strGroup, collection.m_strHref,
                                                       collection.m_strDisplayName, token});
    if (!written || !transaction.Commit())
        return Fail(tr(StateNotWritten));
    collection.m_nRecorded = end;
    if (end < total)
        return First({[this, run, token]
                      {
                          RecordApplied(run, token);
                      }});
    collection.m_changes.clear();
    collection.m_nApplied = 0;
    collection.m_recorded.clear();
    collection.m_forgotten.clear();
    collection.m_nRecorded = 0;
    Next();
}

// Each moved item is recorded in its new group, with its move, before its to-do is stored there.
// A to-do moved to another collection elsewhere arrives there with its UID, which the record of
// its new place may have taken already.
bool CSyncEngine::Forget(const CSyncItemRecord& record)
{
    CSyncItemRecord current;
    if (!m_state.FindItemByUid(record.m_strUid, current))
        return true;
    return current.m_strGroup != record.m_strGroup || current.m_dwKey != record.m_dwKey ||
           m_state.RemoveItem(record.m_strUid);
}

void CSyncEngine::MoveItems()
{
    QVector<CSyncPendingMove> moves;
    QVector<CSyncItemRecord> moved;
    if (!CSyncOutbound::FindMoves(m_account, m_state, moves, moved))
        return Fail(tr(StateNotWritten));
    CSyncTransaction transaction(m_state);
    bool written = true;
    for (qsizetype index = 0; index < moves.size(); ++index)
        written =
            written && m_state.AddPendingMove(moves[index]) && m_state.RecordItem(moved[index]);
    if (!written || !transaction.Commit())
        return Fail(tr(StateNotWritten));
    Next();
}

void CSyncEngine::SendChanges(int run)
{
    const int group = m_account.FindGroup(m_runs[run].m_strGroup);
    QVector<COutboundStep> steps;
    if (group < 0 || !CSyncOutbound::Plan(m_account.GetGroups()[group], m_state, steps) ||
        !RecordNewUids(steps))
        return Fail(tr(StateNotWritten));
    QList<Task> tasks;
    for (qsizetype index = 0; index < steps.size(); ++index)
    {
        const COutboundStep step = steps[index];
        const int total = int(steps.size());
        tasks.append(
            [this, run, step, index, total]
            {
                Report(m_runs[run].m_strGroup, int(index) + 1, total);
                Send(run, step, 0);
            });
    }
    First(tasks);
}

// New to-dos' UIDs are recorded before any is stored, all in one transaction, so a sync cut
// short before an answer finds the to-do on the server next time and pairs it with the item.
bool CSyncEngine::RecordNewUids(const QVector<COutboundStep>& steps)
{
    CSyncTransaction transaction(m_state);
    bool written = true;
    for (const COutboundStep& step : steps)
    {
        if (step.m_kind == COutboundStep::Put && step.m_record.m_strHref.isEmpty())
            written = written && m_state.RecordItem(step.m_record);
    }
    return written && transaction.Commit();
}

void CSyncEngine::Send(int run, const COutboundStep& step, int attempt)
{
    if (step.m_kind == COutboundStep::Put)
        Put(run, step, attempt);
    else
        Delete(run, step, attempt);
}

void CSyncEngine::Put(int run, const COutboundStep& step, int attempt)
{
    const CCollectionRun& collection = m_runs[run];
    CSyncItemRecord record = step.m_record;
    CVemoItem item(Qt::Uninitialized);
    if (!m_account.GetItemCopy(collection.m_strGroup, record.m_dwKey, item))
        return Next();
    const bool isNew = record.m_strHref.isEmpty();
    const QString href = CSyncInbound::HrefOf(record, collection.m_strHref);
    const QByteArray text =
        CItemTodo::ToText(item, record.m_strUid, record.m_strServerText.toUtf8(), GetClock().Now());
    Await(
        &CCalDavClient::ToDoStored,
        [this, record, href, text, item](const QUrl&, const QString& etag)
        {
            CSyncItemRecord stored = record;
            stored.m_strHref = href;
            stored.m_strEtag = etag;
            stored.m_strServerText = QString::fromUtf8(text);
            stored.m_hash = CItemHash::Of(item);
            if (!m_state.RecordItem(stored))
                return Fail(tr(StateNotWritten));
            ++m_outcome.m_nSent;
            Next();
        },
        OnChangedMeanwhile(run, step, attempt));
    m_client.PutToDo(UrlOf(href), text, isNew ? QString() : record.m_strEtag);
}

void CSyncEngine::Delete(int run, const COutboundStep& step, int attempt)
{
    const CSyncItemRecord& record = step.m_record;
    const QString href = CSyncInbound::HrefOf(record, m_runs[run].m_strHref);
    const bool wasStored = !record.m_strHref.isEmpty();
    Await(
        &CCalDavClient::ToDoDeleted,
        [this, record, wasStored](const QUrl&)
        {
            if (!m_state.RemoveItem(record.m_strUid))
                return Fail(tr(StateNotWritten));
            m_outcome.m_nDeleted += wasStored ? 1 : 0;
            Next();
        },
        OnChangedMeanwhile(run, step, attempt));
    m_client.DeleteToDo(UrlOf(href), wasStored ? record.m_strEtag : QString());
}

// A 412 means the server changed the to-do meanwhile, or took an upload an earlier sync did not
// see answered: the to-do is fetched, taken in as any change, and the item decided again.
CSyncEngine::FailureHandler CSyncEngine::OnChangedMeanwhile(int run, const COutboundStep& step,
                                                            int attempt)
{
    return [this, run, step, attempt](Failure failure, int httpStatus)
    {
        if (failure != Failure::PreconditionFailed)
            return FailOn(failure, httpStatus);
        if (attempt + 1 >= MaxAttempts)
            return Next();
        const QString href = CSyncInbound::HrefOf(step.m_record, m_runs[run].m_strHref);
        Await(&CCalDavClient::ToDosFetched,
              [this, run, step, attempt, href](const QVector<CCalDavMember>& toDos)
              {
                  m_runs[run].m_fetched = toDos;
                  m_runs[run].m_removed = toDos.isEmpty() ? QStringList{href} : QStringList();
                  First({[this, run, step, attempt]
                         {
                             Redecide(run, step, attempt + 1);
                         }});
              });
        m_client.FetchToDos(m_runs[run].m_url, {href});
    };
}

void CSyncEngine::Redecide(int run, const COutboundStep& step, int attempt)
{
    CSyncCollection collection;
    if (!Inbound(run) || !m_state.FindCollection(m_runs[run].m_strGroup, collection))
        return Fail(tr(StateNotWritten));
    const QString token = collection.m_strSyncToken;
    First({[this, run, token] { Apply(run, token); },
           [this, run, step, attempt]
           {
               SendAgain(run, step, attempt);
           }});
}

void CSyncEngine::SendAgain(int run, const COutboundStep& step, int attempt)
{
    CSyncItemRecord record;
    COutboundStep again;
    CVemoItem item(Qt::Uninitialized);
    const bool recorded = m_state.FindItemByUid(step.m_record.m_strUid, record) &&
                          record.m_strGroup == m_runs[run].m_strGroup;
    if (!recorded ||
        !CSyncOutbound::StepFor(
            m_account.GetItemCopy(record.m_strGroup, record.m_dwKey, item) ? &item : nullptr,
            record, again))
        return Next();
    Send(run, again, attempt);
}

// Groups deleted on one side go on the other once everything else is done, so nothing they
// held is needed any more.
void CSyncEngine::DeleteGroups()
{
    QList<Task> tasks;
    for (const QString& group : std::as_const(m_deletedThere))
    {
        tasks.append(
            [this, group]
            {
                QVector<CVemoItem> items;
                m_account.CollectItems(1, group, items);
                if (!m_account.RemoveGroup(group) || !m_state.RemoveCollection(group))
                    return Fail(tr(StateNotWritten));
                m_outcome.m_nDeleted += int(items.size());
                Next();
            });
    }
    for (const CSyncCollection& collection : std::as_const(m_deletedHere))
    {
        tasks.append(
            [this, collection]
            {
                Await(&CCalDavClient::ToDoDeleted,
                      [this, collection](const QUrl&)
                      {
                          QVector<CSyncItemRecord> records;
                          if (!m_state.GetGroupItems(collection.m_strGroup, records) ||
                              !m_state.RemoveCollection(collection.m_strGroup))
                              return Fail(tr(StateNotWritten));
                          m_outcome.m_nDeleted += int(records.size());
                          Next();
                      });
                // A collection goes as a to-do does, with everything in it.
                m_client.DeleteToDo(UrlOf(collection.m_strHref), QString());
            });
    }
    First(tasks);
}

QUrl CSyncEngine::UrlOf(const QString& href) const
{
    return m_home.resolved(QUrl::fromEncoded(href.toUtf8()));
}

void CSyncEngine::Report(const QString& group, int done, int total)
{
    emit Progress(group, done, total);
}
