#include "SyncEngine.h"

#include "ItemHash.h"
#include "ItemTodo.h"
#include "SyncTransaction.h"
#include "base/Clock.h"
#include "base/PathUtils.h"
#include "model/GroupName.h"
#include "model/VemoAccount.h"

#include <QElapsedTimer>
#include <QUuid>

#include <algorithm>
#include <array>
#include <limits>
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
//: %1 is the name of a group whose task list the server does not let Vemo change.
const char* const ListReadOnly = QT_TRANSLATE_NOOP("CSyncEngine", "%1 is read-only on the server.");
const char* const HomeReadOnly =
    QT_TRANSLATE_NOOP("CSyncEngine", "The server does not let Vemo make a task list.");

// Twice is enough for a to-do someone keeps changing; the next sync takes it up again.
constexpr int MaxAttempts = 2;

// Items a step applies here: a few milliseconds' work, and one write of the account's files.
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

QString NewUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// A fetched to-do's ETag is the one its text goes with; a server may leave it out.
void TakeFetched(QVector<CCalDavMember>& members, const QVector<CCalDavMember>& toDos)
{
    QHash<QString, const CCalDavMember*> fetched;
    for (const CCalDavMember& toDo : toDos)
        fetched.insert(toDo.m_strHref, &toDo);
    for (CCalDavMember& member : members)
    {
        const CCalDavMember* toDo = fetched.value(member.m_strHref);
        if (!toDo)
            continue;
        member.m_strCalendarData = toDo->m_strCalendarData;
        if (!toDo->m_strETag.isEmpty())
            member.m_strETag = toDo->m_strETag;
    }
}

bool IsRecordToken(const CSyncAction& action)
{
    return action.m_kind == CSyncAction::RecordToken;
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
    m_listings.clear();
    m_plan = CSyncPlan();
    m_snapshot = CSyncStateSnapshot();
    m_withheld.clear();
    m_notWithheld.clear();
    m_nTotal = 0;
    m_skipped.clear();
    m_written.clear();
    m_renamedThere.clear();
    m_readOnly.clear();
    m_unmade.clear();
    m_nDone = 0;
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
    Then(
        [this]
        {
            Await(&CCalDavClient::TaskCollectionsListed,
                  [this](const QVector<CCalDavCollection>& collections)
                  { ListCollections(collections); });
            m_client.ListTaskCollections(m_home);
        });
    Then([this] { PlanSync(); });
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

// Each collection is listed from its recorded token, or whole when it has none; the texts the
// plan needs are fetched before anything is decided.
void CSyncEngine::ListCollections(const QVector<CCalDavCollection>& collections)
{
    if (!m_state.GetSnapshot(m_snapshot))
        return Fail(tr(StateNotWritten));
    QHash<QString, QString> tokens;
    for (const CSyncCollection& recorded : std::as_const(m_snapshot.m_collections))
        tokens.insert(recorded.m_strHref, recorded.m_strSyncToken);
    QList<Task> tasks;
    for (const CCalDavCollection& collection : collections)
    {
        CSyncListing listing;
        listing.m_collection = collection;
        listing.m_strToken = tokens.value(collection.m_strHref);
        m_listings.append(listing);
        const int index = int(m_listings.size()) - 1;
        tasks.append([this, index] { ListMembers(index); });
        tasks.append([this, index] { Fetch(index); });
    }
    First(tasks);
}

void CSyncEngine::ListMembers(int listing)
{
    const QString token = m_listings[listing].m_strToken;
    Await(
        &CCalDavClient::CollectionChanged,
        [this, listing, token](const CCalDavChanges& changes)
        {
            CSyncListing& listed = m_listings[listing];
            listed.m_strToken = changes.m_strSyncToken;
            listed.m_bComplete = token.isEmpty();
            listed.m_members = changes.m_changed;
            for (const CCalDavMember& removed : changes.m_removed)
                listed.m_removed.append(removed.m_strHref);
            Next();
        },
        [this, listing](Failure failure, int httpStatus)
        {
            if (CannotSync(failure))
                ListAll(listing);
            else
                FailOn(failure, httpStatus);
        });
    m_client.SyncCollection(m_listings[listing].m_collection.m_url, token);
}

// A server that cannot tell changes is synced from a full listing each time.
void CSyncEngine::ListAll(int listing)
{
    Await(&CCalDavClient::MembersListed,
          [this, listing](const QVector<CCalDavMember>& members)
          {
              CSyncListing& listed = m_listings[listing];
              listed.m_strToken.clear();
              listed.m_bComplete = true;
              listed.m_members = members;
              Next();
          });
    m_client.ListMembers(m_listings[listing].m_collection.m_url);
}

void CSyncEngine::Fetch(int listing)
{
    CSyncListing& listed = m_listings[listing];
    if (Withholds(listed))
    {
        m_withheld.append({listed, {}});
        listed.m_members.clear();
        return Next();
    }
    const QStringList hrefs = CSyncPlanner::ToFetch(m_snapshot, listed);
    if (hrefs.isEmpty())
        return Next();
    Await(&CCalDavClient::ToDosFetched,
          [this, listing](const QVector<CCalDavMember>& toDos)
          {
              TakeFetched(m_listings[listing].m_members, toDos);
              Next();
          });
    m_client.FetchToDos(listed.m_collection.m_url, hrefs);
}

// Only while the state records no item: then no to-do there is one moved from elsewhere and
// nothing is deleted, so the batches need nothing of each other. A collection that declares other
// components beside to-dos is a group only when a text says so.
bool CSyncEngine::Withholds(const CSyncListing& listing) const
{
    const QString& href = listing.m_collection.m_strHref;
    const QStringList& components = listing.m_collection.m_components;
    const bool onlyToDos =
        components.size() == 1 &&
        components.first().compare(QLatin1String("VTODO"), Qt::CaseInsensitive) == 0;
    const auto isThis = [&href](const CSyncCollection& recorded)
    {
        return recorded.m_strHref == href;
    };
    return !m_bDryRun && onlyToDos && !listing.m_members.isEmpty() &&
           m_snapshot.m_items.isEmpty() && m_snapshot.m_pendingDeletes.isEmpty() &&
           !m_notWithheld.contains(href) && std::ranges::none_of(m_snapshot.m_collections, isThis);
}

void CSyncEngine::PlanSync()
{
    const CSyncPlanner::CInput input{
        m_account.GetGroups(), m_snapshot, m_listings, m_home.path(QUrl::FullyEncoded),
        TakenNames(),          NewUid,     true,       &m_hashes};
    m_plan = CSyncPlanner(input).Plan();
    if (!WithheldMakeGroups())
        return;
    m_hashes.ForgetUnused();
    m_listings.clear();
    m_snapshot = CSyncStateSnapshot();
    m_outcome.m_notices = m_plan.m_notices;
    if (m_bDryRun)
    {
        emit Planned(m_plan);
        return Finish();
    }
    const bool tooMany = TooMany(m_plan.m_nRemovedHere, m_plan.m_nItemsHere) ||
                         TooMany(m_plan.m_nDeletedThere, m_plan.m_nToDosThere);
    if (!m_bForce && tooMany)
    {
        m_outcome.m_result = CSyncOutcome::TooManyDeletions;
        m_outcome.m_nDeleted = std::max(m_plan.m_nRemovedHere, m_plan.m_nDeletedThere);
        m_outcome.m_strError = tr(TooManyDeletions, nullptr, m_outcome.m_nDeleted);
        return Finish();
    }
    m_outcome.m_nConflicts = int(m_plan.m_conflictCopies.size());
    m_outcome.m_conflictCopies = m_plan.m_conflictCopies;
    QueueWithheld();
    if (ForgetTokensOfChanged())
        RunActions(0);
}

bool CSyncEngine::WithheldMakeGroups()
{
    QSet<QString> madeGroups;
    for (const CSyncAction& action : std::as_const(m_plan.m_actions))
    {
        if (action.m_kind == CSyncAction::AddGroup)
            madeGroups.insert(action.m_strCollection);
    }
    QList<Task> again;
    for (qsizetype index = m_withheld.size() - 1; index >= 0; --index)
    {
        const CSyncListing& withheld = m_withheld[index].m_listing;
        const QString& href = withheld.m_collection.m_strHref;
        if (madeGroups.contains(href))
            continue;
        m_notWithheld.insert(href);
        for (int listing = 0; listing < m_listings.size(); ++listing)
        {
            if (m_listings[listing].m_collection.m_strHref != href)
                continue;
            m_listings[listing].m_members = withheld.m_members;
            again.append([this, listing] { Fetch(listing); });
        }
        m_withheld.remove(index);
    }
    if (again.isEmpty())
        return true;
    again.append([this] { PlanSync(); });
    First(again);
    return false;
}

// The withheld collections' batches follow the whole plan, and each one's token waits for its
// last batch.
void CSyncEngine::QueueWithheld()
{
    m_nTotal = int(m_plan.m_actions.size());
    QHash<QString, qsizetype> withheldAt;
    for (qsizetype index = 0; index < m_withheld.size(); ++index)
    {
        withheldAt.insert(m_withheld[index].m_listing.m_collection.m_strHref, index);
        m_nTotal += int(m_withheld[index].m_listing.m_members.size());
        Then([this, index] { FetchWithheld(index); });
    }
    m_plan.m_actions.removeIf(
        [this, &withheldAt](const CSyncAction& action)
        {
            const qsizetype at = withheldAt.value(action.m_strCollection, -1);
            if (!IsRecordToken(action) || at < 0)
                return false;
            m_withheld[at].m_token = action;
            return true;
        });
}

void CSyncEngine::FetchWithheld(qsizetype withheld)
{
    CSyncListing& listing = m_withheld[withheld].m_listing;
    if (listing.m_members.isEmpty())
        return RunAction(m_withheld[withheld].m_token, 0);
    const qsizetype count = std::min(StepSize, listing.m_members.size());
    QVector<CCalDavMember> batch(listing.m_members.cbegin(), listing.m_members.cbegin() + count);
    listing.m_members.remove(0, count);
    listing.m_members.squeeze();
    QStringList hrefs;
    for (const CCalDavMember& member : std::as_const(batch))
        hrefs.append(member.m_strHref);
    Await(&CCalDavClient::ToDosFetched,
          [this, withheld, batch](const QVector<CCalDavMember>& toDos)
          {
              QVector<CCalDavMember> fetched = batch;
              TakeFetched(fetched, toDos);
              PlanWithheld(withheld, fetched);
          });
    m_client.FetchToDos(listing.m_collection.m_url, hrefs);
}

// A batch is planned on its own against an empty group of the collection's: the group is new, so
// nothing here is paired with its to-dos or sent to it. A group deleted here meanwhile takes
// nothing more, and the next sync reads the collection whole.
void CSyncEngine::PlanWithheld(qsizetype withheld, const QVector<CCalDavMember>& members)
{
    CSyncListing listing;
    listing.m_collection = m_withheld[withheld].m_listing.m_collection;
    listing.m_members = members;
    const QString& href = listing.m_collection.m_strHref;
    const QString group = GroupOf(href);
    if (group.isEmpty())
    {
        Skip(href);
        m_withheld[withheld].m_listing.m_members.clear();
        return FetchWithheld(withheld);
    }
    CSyncStateSnapshot snapshot;
    if (!Write(m_state.GetCollections(snapshot.m_collections)))
        return;
    CVemoGroup empty;
    empty.SetName(group);
    const QVector<CVemoGroup> groups{empty};
    const QVector<CSyncListing> listings{listing};
    const CSyncPlanner::CInput input{
        groups, snapshot, listings, m_home.path(QUrl::FullyEncoded), TakenNames(), NewUid, false};
    m_plan = CSyncPlanner(input).Plan();
    m_plan.m_actions.removeIf(IsRecordToken);
    m_outcome.m_notices += m_plan.m_notices;
    m_outcome.m_nConflicts += int(m_plan.m_conflictCopies.size());
    m_outcome.m_conflictCopies += m_plan.m_conflictCopies;
    First({[this] { RunActions(0); },
           [this, withheld]
           {
               FetchWithheld(withheld);
           }});
}

// A token stands for the records as they were when it was taken: a to-do recorded since, and
// moved or deleted there before the next sync, is in no list of changes since then. So a list
// whose records this sync changes is read whole next time, unless the sync ends and records a
// new token.
bool CSyncEngine::ForgetTokensOfChanged()
{
    QSet<QString> changed;
    for (const CSyncAction& action : std::as_const(m_plan.m_actions))
    {
        if (action.m_kind < CSyncAction::AddHere || action.m_kind > CSyncAction::FinishMove)
            continue;
        changed.insert(action.m_strCollection);
        if (!action.m_strFromCollection.isEmpty())
            changed.insert(action.m_strFromCollection);
    }
    if (changed.isEmpty())
        return true;
    CSyncTransaction transaction(m_state);
    bool written = true;
    for (const QString& href : std::as_const(changed))
    {
        CSyncCollection recorded;
        if (!m_state.FindCollection(href, recorded) || recorded.m_strSyncToken.isEmpty())
            continue;
        recorded.m_strSyncToken.clear();
        written = written && m_state.RecordCollection(recorded);
    }
    return Write(written && transaction.Commit());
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

// Changes here go a batch at a time; each request there is a step of its own.
void CSyncEngine::RunActions(qsizetype from)
{
    const QVector<CSyncAction>& actions = m_plan.m_actions;
    if (from >= actions.size())
        return Next();
    if (!IsLocal(actions[from].m_kind))
        return First({[this, from] { RunAction(m_plan.m_actions[from], 0); },
                      [this, from]
                      {
                          RunActions(from + 1);
                      }});
    qsizetype end = from;
    while (end < actions.size() && end - from < StepSize && IsLocal(actions[end].m_kind) &&
           (end == from || actions[end].m_kind != CSyncAction::MoveHere))
        ++end;
    First({[this, from, end] { ApplyHere(from, end); },
           [this, end]
           {
               RunActions(end);
           }});
}

bool CSyncEngine::IsLocal(CSyncAction::Kind kind) const
{
    return kind >= CSyncAction::AddHere && kind <= CSyncAction::Forget;
}

// The account's files hold the server's changes before the state records them, and a to-do
// being added is recorded as arriving before that: a sync cut short in between adds it again
// rather than taking the missing item for one deleted here.
void CSyncEngine::ApplyHere(qsizetype from, qsizetype end)
{
    CBatch batch;
    for (qsizetype index = from; index < end; ++index)
    {
        ApplyOne(m_plan.m_actions[index], batch);
        Report(m_plan.m_actions[index].m_strGroup);
    }
    if (RecordBatch(batch))
        UploadCopies(batch);
}

void CSyncEngine::UploadCopies(const CBatch& batch)
{
    QList<Task> uploads;
    for (const CSyncAction& upload : batch.m_uploads)
        uploads.append([this, upload] { RunAction(upload, 0); });
    First(uploads);
}

void CSyncEngine::ApplyOne(const CSyncAction& action, CBatch& batch)
{
    switch (action.m_kind)
    {
    case CSyncAction::AddHere:
        return AddHere(action, batch);
    case CSyncAction::ChangeHere:
        return ChangeHere(action, batch);
    case CSyncAction::RemoveHere:
        return RemoveHere(action, batch);
    case CSyncAction::MoveHere:
        return MoveHere(action);
    case CSyncAction::Record:
    {
        CSyncItemRecord record = Current(action.m_record);
        record.m_bArriving = action.m_record.m_bArriving;
        batch.m_records.append(record);
        return;
    }
    case CSyncAction::Forget:
        batch.m_forgotten.append(action.m_record);
        return;
    default:
        return;
    }
}

// A to-do comes to the group its collection is bound to now. A clash copy is a new item of
// this side's, uploaded once saved.
void CSyncEngine::AddHere(const CSyncAction& action, CBatch& batch)
{
    const QString group = GroupOf(action.m_strCollection);
    const quint32 key = group.isEmpty() ? 0 : AddItem(group, action);
    if (key == 0)
        return Skip(action.m_strCollection);
    CSyncItemRecord record = action.m_record;
    record.m_strGroup = group;
    record.m_dwKey = key;
    if (record.m_strServerText.isEmpty())
    {
        CSyncAction upload = action;
        upload.m_kind = CSyncAction::Upload;
        upload.m_record = record;
        batch.m_uploads.append(upload);
        return;
    }
    CountPlacedNote(group, action.m_item, record);
    record.m_bArriving = true;
    batch.m_arriving.append(record);
    record.m_bArriving = false;
    batch.m_records.append(record);
    ++m_outcome.m_nReceived;
}

// An item deleted here that comes back takes its old key, which the state and the undo history
// still know it by.
quint32 CSyncEngine::AddItem(const QString& group, const CSyncAction& action)
{
    if (action.m_record.m_dwKey == 0 || !SameGroupName(action.m_record.m_strGroup, group))
        return m_account.AddItemToGroup(group, action.m_item);
    CVemoItem item = action.m_item;
    item.m_dwKey = action.m_record.m_dwKey;
    return m_account.RestoreItem(group, item, std::numeric_limits<int>::max());
}

// An item changed here since its change was decided stays as the user left it; the state keeps
// the old record and the collection its token, so the next sync decides it again.
void CSyncEngine::ChangeHere(const CSyncAction& action, CBatch& batch)
{
    CSyncItemRecord record = Current(action.m_record);
    CVemoItem item(Qt::Uninitialized);
    if (!m_account.GetItemCopy(record.m_strGroup, record.m_dwKey, item) ||
        CItemHash::Of(item) != action.m_hashHere)
        return Skip(action.m_strCollection);
    m_account.UpdateItem(record.m_strGroup, record.m_dwKey, action.m_item);
    CountPlacedNote(record.m_strGroup, action.m_item, record);
    batch.m_records.append(record);
    ++m_outcome.m_nReceived;
}

void CSyncEngine::RemoveHere(const CSyncAction& action, CBatch& batch)
{
    const CSyncItemRecord record = Current(action.m_record);
    CVemoItem item(Qt::Uninitialized);
    if (!m_account.GetItemCopy(record.m_strGroup, record.m_dwKey, item) ||
        CItemHash::Of(item) != action.m_hashHere)
        return Skip(action.m_strCollection);
    m_account.RemoveItem(record.m_strGroup, record.m_dwKey);
    batch.m_deleted.append(record.Deleted(false));
    ++m_outcome.m_nDeleted;
}

// The item follows its to-do to another group, keeping its UID; the record of its new place
// lands with the move, so what is decided for it next finds it there.
void CSyncEngine::MoveHere(const CSyncAction& action)
{
    const CSyncItemRecord from = Current(action.m_record);
    const QString group = GroupOf(action.m_strCollection);
    const quint32 key =
        group.isEmpty() ? 0 : m_account.MoveItem(from.m_strGroup, from.m_dwKey, group);
    if (key == 0)
        return Skip(action.m_strCollection);
    if (!m_account.WriteAccountFiles())
        return Fail(tr(AccountNotSaved));
    CSyncItemRecord moved = from;
    moved.m_strCollection = action.m_strCollection;
    moved.m_strGroup = group;
    moved.m_dwKey = key;
    // A list deleted there has taken the record with it already.
    CSyncItemRecord recorded;
    const bool known = m_state.FindItem(from.m_strCollection, from.m_strUid, recorded);
    CSyncTransaction transaction(m_state);
    Write((!known || m_state.RemoveItem(from.m_strCollection, from.m_strUid)) &&
          m_state.RecordItem(moved) && transaction.Commit());
}

bool CSyncEngine::RecordBatch(const CBatch& batch)
{
    {
        CSyncTransaction transaction(m_state);
        bool written = true;
        for (const CSyncItemRecord& record : batch.m_arriving)
            written = written && m_state.RecordItem(record);
        if (!Write(written && transaction.Commit()))
            return false;
    }
    if (!m_account.WriteAccountFiles())
    {
        Fail(tr(AccountNotSaved));
        return false;
    }
    CSyncTransaction transaction(m_state);
    bool written = true;
    // The records that go leave their place first: a to-do that another client wrote again under
    // a new href in the same list, and an item's record in a list deleted there, are recorded
    // anew in this batch.
    for (const CSyncItemRecord& record : batch.m_forgotten)
    {
        CSyncItemRecord current;
        if (m_state.FindItem(record.m_strCollection, record.m_strUid, current) &&
            current.m_strHref == record.m_strHref)
            written = written && m_state.RemoveItem(record.m_strCollection, record.m_strUid);
    }
    for (const CSyncItemRecord& record : batch.m_deleted)
        written = written && m_state.RecordItem(record);
    for (const CSyncItemRecord& record : batch.m_records)
        written = written && m_state.RecordItem(record);
    return Write(written && transaction.Commit());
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

void CSyncEngine::RunAction(const CSyncAction& action, int attempt)
{
    Report(action.m_strGroup);
    switch (action.m_kind)
    {
    case CSyncAction::MakeCollection:
        return MakeCollection(action);
    case CSyncAction::BindCollection:
        return BindCollection(action, false);
    case CSyncAction::AddGroup:
        return AddGroup(action);
    case CSyncAction::RenameThere:
        return RenameThere(action);
    case CSyncAction::RenameHere:
        return RenameHere(action);
    case CSyncAction::UnbindCollection:
        return UnbindCollection(action);
    case CSyncAction::ForgetCollection:
        return ForgetCollection(action);
    case CSyncAction::ReleaseCollection:
        return UnbindCollection(action);
    case CSyncAction::RemoveGroup:
        return RemoveGroup(action);
    case CSyncAction::DeleteCollection:
        return DeleteCollection(action);
    case CSyncAction::Upload:
        return Upload(action, attempt);
    case CSyncAction::Move:
        return Move(action, attempt);
    case CSyncAction::DeleteThere:
        return DeleteThere(action, attempt);
    case CSyncAction::FinishMove:
        return FinishMove(action, attempt);
    case CSyncAction::RecordToken:
        return RecordToken(action);
    default:
    {
        CBatch batch;
        ApplyOne(action, batch);
        if (RecordBatch(batch))
            UploadCopies(batch);
    }
    }
}

// The list is bound before it is asked for, with no name seen there yet: one whose making was
// not answered is still this machine's when the next sync finds it, or makes it again.
void CSyncEngine::MakeCollection(const CSyncAction& action)
{
    const QString group = GroupNamed(action.m_strGroup);
    if (group.isEmpty())
    {
        Skip(action.m_strCollection);
        return Next();
    }
    if (!Write(m_state.RecordCollection(
            {action.m_strCollection, group, group, QString(), QString(), true})))
        return;
    Await(
        &CCalDavClient::CalendarMade, [this, action](const QUrl&) { BindCollection(action, true); },
        [this, action](Failure failure, int httpStatus)
        {
            if (failure != Failure::Forbidden)
                return FailOn(failure, httpStatus);
            if (!Write(m_state.RemoveCollection(action.m_strCollection)))
                return;
            if (m_unmade.isEmpty())
                m_outcome.m_notices.append(tr(HomeReadOnly));
            m_unmade.insert(action.m_strCollection);
            Skip(action.m_strCollection);
            Next();
        });
    m_client.MakeCalendar(UrlOf(action.m_strCollection), action.m_strGroup);
}

void CSyncEngine::BindCollection(const CSyncAction& action, bool madeHere)
{
    const QString group = GroupNamed(action.m_strGroup);
    if (group.isEmpty())
    {
        Skip(action.m_strCollection);
        return Next();
    }
    const QString displayName = madeHere ? group : action.m_strName;
    // A list Vemo made and bound again stays one it may delete once empty.
    CSyncCollection known;
    const bool madeByVemo =
        madeHere || (m_state.FindCollection(action.m_strCollection, known) && known.m_bMadeHere);
    if (Write(m_state.RecordCollection(
            {action.m_strCollection, group, group, displayName, QString(), madeByVemo})))
        Next();
}

// The group is written before the state binds it: a collection bound to a group that is not
// there would read as the group deleted here.
void CSyncEngine::AddGroup(const CSyncAction& action)
{
    CVemoGroup group;
    group.SetName(CleanGroupName(action.m_strGroup, TakenNames()));
    m_account.AddGroup(group);
    if (!m_account.WriteAccountFiles())
        return Fail(tr(AccountNotSaved));
    CSyncCollection recorded;
    const bool known = m_state.FindCollection(action.m_strCollection, recorded);
    recorded.m_strHref = action.m_strCollection;
    recorded.m_strGroup = group.GetName();
    recorded.m_strSyncedName = group.GetName();
    recorded.m_strDisplayName = action.m_strName;
    recorded.m_bMadeHere = known && recorded.m_bMadeHere;
    if (Write(m_state.RecordCollection(recorded)))
        Next();
}

void CSyncEngine::RenameThere(const CSyncAction& action)
{
    const QString group = GroupOf(action.m_strCollection);
    Await(
        &CCalDavClient::CollectionRenamed,
        [this, action, group](const QUrl&)
        {
            CSyncCollection recorded;
            if (!Write(m_state.FindCollection(action.m_strCollection, recorded)))
                return;
            recorded.m_strSyncedName = group;
            recorded.m_strDisplayName = group;
            m_renamedThere.insert(action.m_strCollection);
            if (Write(m_state.RecordCollection(recorded)))
                Next();
        },
        [this, action, group](Failure failure, int httpStatus)
        {
            if (failure != Failure::Forbidden)
                return FailOn(failure, httpStatus);
            // The name stays here, and is not sent again until it changes again.
            CSyncCollection recorded;
            if (m_state.FindCollection(action.m_strCollection, recorded))
            {
                recorded.m_strSyncedName = group;
                if (!Write(m_state.RecordCollection(recorded)))
                    return;
            }
            ReadOnly(action.m_strCollection);
            Next();
        });
    m_client.RenameCollection(UrlOf(action.m_strCollection), group);
}

// The server's new display name becomes the group's, made into a name a group can have now; the
// group's file and the state take it in one step.
void CSyncEngine::RenameHere(const CSyncAction& action)
{
    const QString group = GroupOf(action.m_strCollection);
    const QString name = CleanGroupName(action.m_strName, TakenNames(group));
    if (group.isEmpty() || name == group)
        return Next();
    if (!m_account.RenameGroup(group, name))
        return Fail(tr(GroupNotRenamed).arg(group, name));
    CSyncCollection recorded;
    {
        CSyncTransaction transaction(m_state);
        if (!Write(m_state.RenameGroup(group, name) &&
                   m_state.FindCollection(action.m_strCollection, recorded) &&
                   transaction.Commit()))
            return;
    }
    recorded.m_strSyncedName = name;
    if (Write(m_state.RecordCollection(recorded)))
        Next();
}

// A group deleted here lets go of its list only if it did not come back meanwhile; one whose
// list went on the server lets go of it at once.
void CSyncEngine::UnbindCollection(const CSyncAction& action)
{
    CSyncCollection recorded;
    const bool released = action.m_kind == CSyncAction::ReleaseCollection;
    if (m_state.FindCollection(action.m_strCollection, recorded) &&
        (released || GroupNamed(recorded.m_strGroup).isEmpty()))
    {
        recorded.m_strGroup.clear();
        if (!Write(m_state.RecordCollection(recorded)))
            return;
    }
    Next();
}

void CSyncEngine::ForgetCollection(const CSyncAction& action)
{
    CSyncCollection recorded;
    if (m_state.FindCollection(action.m_strCollection, recorded) &&
        !Write(m_state.RemoveCollection(action.m_strCollection)))
        return;
    Next();
}

void CSyncEngine::RemoveGroup(const CSyncAction& action)
{
    const QString group = GroupOf(action.m_strCollection);
    QVector<CVemoItem> items;
    m_account.CollectItems(1, group, items);
    if (!group.isEmpty() && !m_account.RemoveGroup(group))
        return Fail(tr(AccountNotSaved));
    m_outcome.m_nDeleted += int(items.size());
    if (Write(m_state.RemoveCollection(action.m_strCollection)))
        Next();
}

// A collection Vemo made goes only when it holds nothing now: whatever another client put there
// since, events too, keeps it.
// A to-do changed there while the group's deletion was on its way has brought the group back,
// and the list stays its.
void CSyncEngine::DeleteCollection(const CSyncAction& action)
{
    if (!GroupOf(action.m_strCollection).isEmpty())
        return Next();
    Await(&CCalDavClient::MembersListed,
          [this, action](const QVector<CCalDavMember>& members)
          {
              if (!members.isEmpty())
                  return UnbindCollection(action);
              Await(&CCalDavClient::ToDoDeleted,
                    [this, action](const QUrl&) { ForgetCollection(action); });
              m_client.DeleteToDo(UrlOf(action.m_strCollection), QString());
          });
    m_client.ListMembers(UrlOf(action.m_strCollection));
}

void CSyncEngine::Upload(const CSyncAction& action, int attempt)
{
    const CSyncItemRecord record = Current(action.m_record);
    if (m_unmade.contains(record.m_strCollection))
        return Next();
    // The item's record leaves the list deleted there only for its new one.
    CSyncItemRecord left;
    if (!action.m_strFromCollection.isEmpty() &&
        m_state.FindItem(action.m_strFromCollection, action.m_leftBehind.m_strUid, left))
    {
        CSyncTransaction transaction(m_state);
        if (!Write(m_state.RemoveItem(action.m_strFromCollection, action.m_leftBehind.m_strUid) &&
                   m_state.RecordItem(record) && transaction.Commit()))
            return;
    }
    Put(action, record, record.m_strServerText, attempt);
}

// The move is recorded before its first request: the old to-do as left behind, the item's record
// in its new collection.
void CSyncEngine::Move(const CSyncAction& action, int attempt)
{
    if (m_unmade.contains(action.m_strCollection))
        return Next();
    CSyncItemRecord moved = action.m_record;
    CSyncItemRecord from;
    // The move may give the to-do a new UID; the record it leaves has the old one.
    const QString& uid = action.m_leftBehind.m_strUid;
    const bool known = m_state.FindItem(action.m_strFromCollection, uid, from);
    if (known)
    {
        moved.m_strGroup = from.m_strGroup;
        moved.m_dwKey = from.m_dwKey;
    }
    {
        CSyncTransaction transaction(m_state);
        if (!Write(m_state.AddPendingDelete(action.m_leftBehind) &&
                   (!known || m_state.RemoveItem(action.m_strFromCollection, uid)) &&
                   m_state.RecordItem(moved) && transaction.Commit()))
            return;
    }
    CSyncAction finish = action;
    finish.m_kind = CSyncAction::FinishMove;
    finish.m_strCollection = action.m_strFromCollection;
    First({[this, action, moved, attempt]
           { Put(action, moved, action.m_leftBehind.m_strServerText, attempt); },
           [this, finish]
           {
               FinishMove(finish, 0);
           }});
}

// What is sent is recorded before it goes: an answer that never comes is settled next time by
// comparing the server's text with it.
void CSyncEngine::Put(const CSyncAction& action, CSyncItemRecord record, const QString& baseText,
                      int attempt)
{
    CVemoItem item(Qt::Uninitialized);
    if (!m_account.GetItemCopy(record.m_strGroup, record.m_dwKey, item))
        return Next();
    // What goes to the server is on disk first: a program killed before its next save would
    // otherwise start again without the item the server and the state know.
    const QVector<CVemoGroup>& groups = m_account.GetGroups();
    const bool unsaved = std::ranges::any_of(groups, &CVemoGroup::IsModified);
    if (unsaved && !m_account.WriteAccountFiles())
        return Fail(tr(AccountNotSaved));
    const bool isNew = record.m_strServerText.isEmpty();
    const QByteArray text =
        CItemTodo::ToText(item, record.m_strUid, baseText.toUtf8(), GetClock().Now());
    record.m_strSentText = QString::fromUtf8(text);
    record.m_sentHash = CItemHash::Of(item);
    if (!Write(m_state.RecordItem(record)))
        return;
    Await(
        &CCalDavClient::ToDoStored,
        [this, record](const QUrl&, const QString& etag)
        {
            CSyncItemRecord stored = record;
            stored.m_strEtag = etag;
            stored.m_strServerText = record.m_strSentText;
            stored.m_hash = record.m_sentHash;
            stored.m_strSentText.clear();
            stored.m_sentHash.clear();
            stored.m_refusedHash.clear();
            if (!Write(m_state.RecordItem(stored)))
                return;
            m_written[stored.m_strCollection].insert(stored.m_strHref, etag);
            ++m_outcome.m_nSent;
            Next();
        },
        OnRefusal(action, attempt,
                  [this, record]
                  {
                      CSyncItemRecord refused = record;
                      refused.m_refusedHash = record.m_sentHash;
                      refused.m_strSentText.clear();
                      refused.m_sentHash.clear();
                      return Write(m_state.RecordItem(refused));
                  }));
    m_client.PutToDo(UrlOf(record.m_strHref), text, isNew ? QString() : record.m_strEtag);
}

void CSyncEngine::DeleteThere(const CSyncAction& action, int attempt)
{
    const CSyncItemRecord record = Current(action.m_record);
    const bool wasStored = !record.m_strServerText.isEmpty();
    CVemoItem item(Qt::Uninitialized);
    // Undone or added back meanwhile: the item stays, and the next sync sees it as it is.
    if (m_account.GetItemCopy(record.m_strGroup, record.m_dwKey, item))
        return Next();
    Await(
        &CCalDavClient::ToDoDeleted,
        [this, record, wasStored](const QUrl&)
        {
            CSyncItemRecord current;
            if (m_state.FindItem(record.m_strCollection, record.m_strUid, current) &&
                !Write(m_state.RecordItem(current.Deleted(false))))
                return;
            m_written[record.m_strCollection].insert(record.m_strHref, QString());
            m_outcome.m_nDeleted += wasStored ? 1 : 0;
            Next();
        },
        OnRefusal(action, attempt,
                  [this, record]
                  {
                      CSyncItemRecord refused = record;
                      refused.m_refusedHash =
                          record.m_hash.isEmpty() ? QByteArray("deleted") : record.m_hash;
                      return Write(m_state.RecordItem(refused));
                  }));
    m_client.DeleteToDo(UrlOf(record.m_strHref), wasStored ? record.m_strEtag : QString());
}

// The old to-do goes only as it was left; changed there meanwhile, its change is merged into the
// moved item first.
void CSyncEngine::FinishMove(const CSyncAction& action, int attempt)
{
    const CSyncPendingDelete& pending = action.m_leftBehind;
    CSyncItemRecord moved;
    if (!action.m_record.m_strUid.isEmpty() &&
        m_state.FindItem(action.m_record.m_strCollection, action.m_record.m_strUid, moved) &&
        moved.m_strServerText.isEmpty())
        return Next();
    Await(
        &CCalDavClient::ToDoDeleted,
        [this, pending](const QUrl&)
        {
            if (Write(m_state.RemovePendingDelete(pending.m_strHref)))
                Next();
        },
        OnRefusal(action, attempt, [] { return true; }));
    m_client.DeleteToDo(UrlOf(pending.m_strHref), pending.m_strEtag);
}

// The token recorded after this sync's own changes is one the server gave after them: a server
// may compute its token from the content, so a to-do added here and removed elsewhere since an
// older token would never be reported. When others changed the collection meanwhile, no token is
// kept, and the next sync lists it whole.
void CSyncEngine::RecordToken(const CSyncAction& action)
{
    if (m_skipped.contains(action.m_strCollection))
        return Next();
    const QHash<QString, QString> written = m_written.value(action.m_strCollection);
    if (written.isEmpty() || action.m_strToken.isEmpty())
        return RecordTokenAs(action, action.m_strToken);
    Await(
        &CCalDavClient::CollectionChanged,
        [this, action, written](const CCalDavChanges& changes)
        {
            bool ours = true;
            for (const CCalDavMember& member : changes.m_changed)
                ours = ours && written.contains(member.m_strHref) &&
                       (written[member.m_strHref].isEmpty() ||
                        written[member.m_strHref] == member.m_strETag);
            for (const CCalDavMember& member : changes.m_removed)
                ours = ours && written.contains(member.m_strHref);
            RecordTokenAs(action, ours ? changes.m_strSyncToken : QString());
        },
        [this, action](Failure, int) { RecordTokenAs(action, QString()); });
    m_client.SyncCollection(UrlOf(action.m_strCollection), action.m_strToken);
}

void CSyncEngine::RecordTokenAs(const CSyncAction& action, const QString& token)
{
    CSyncCollection recorded;
    if (!m_state.FindCollection(action.m_strCollection, recorded))
        return Next();
    recorded.m_strSyncToken = token;
    if (!m_renamedThere.contains(action.m_strCollection) && !action.m_strName.isEmpty() &&
        recorded.m_strGroup == recorded.m_strSyncedName)
        recorded.m_strDisplayName = action.m_strName;
    if (Write(m_state.RecordCollection(recorded)))
        Next();
}

// A 412 means the server changed the to-do meanwhile, or took an upload an earlier sync did not
// see answered: the to-do is fetched and decided again; a second one leaves it for the next sync.
// A 403 is told once for its list, and the change stays here, not sent again until it changes.
CSyncEngine::FailureHandler CSyncEngine::OnRefusal(const CSyncAction& action, int attempt,
                                                   const std::function<void()>& onForbidden)
{
    return [this, action, attempt, onForbidden](Failure failure, int httpStatus)
    {
        if (failure == Failure::Forbidden)
        {
            onForbidden();
            ReadOnly(action.m_strCollection);
            return Next();
        }
        if (failure != Failure::PreconditionFailed)
            return FailOn(failure, httpStatus);
        if (attempt + 1 >= MaxAttempts)
        {
            ++m_outcome.m_nPostponed;
            Skip(action.m_strCollection);
            return Next();
        }
        Redecide(action, attempt + 1);
    };
}

void CSyncEngine::Redecide(const CSyncAction& action, int attempt)
{
    const QString href = action.m_kind == CSyncAction::FinishMove
                             ? action.m_leftBehind.m_strHref
                             : Current(action.m_record).m_strHref;
    CSyncListing listing;
    listing.m_collection.m_strHref = CollectionOfMember(href);
    listing.m_collection.m_url = UrlOf(listing.m_collection.m_strHref);
    // The list's name as this sync listed it, for a group the decision brings back.
    for (const CSyncAction& planned : std::as_const(m_plan.m_actions))
    {
        if (IsRecordToken(planned) && planned.m_strCollection == listing.m_collection.m_strHref)
            listing.m_collection.m_strDisplayName = planned.m_strName;
    }
    Await(&CCalDavClient::ToDosFetched,
          [this, action, listing, href, attempt](const QVector<CCalDavMember>& toDos)
          {
              CSyncListing fetched = listing;
              fetched.m_members = toDos;
              if (toDos.isEmpty())
                  fetched.m_removed.append(href);
              RunRedecided(action, fetched, attempt);
          });
    m_client.FetchToDos(listing.m_collection.m_url, {href});
}

// The to-do is planned again on its own, against the account and the state as they are now.
void CSyncEngine::RunRedecided(const CSyncAction& action, const CSyncListing& listing, int attempt)
{
    CSyncStateSnapshot snapshot;
    if (!Write(m_state.GetSnapshot(snapshot)))
        return;
    const QVector<CSyncListing> listings{listing};
    const CSyncPlanner::CInput input{
        m_account.GetGroups(), snapshot, listings, m_home.path(QUrl::FullyEncoded),
        TakenNames(),          NewUid,   false};
    const CSyncPlan plan = CSyncPlanner(input).Plan();
    const QString uid = action.m_kind == CSyncAction::FinishMove ? action.m_leftBehind.m_strUid
                                                                 : action.m_record.m_strUid;
    QList<Task> tasks;
    for (const CSyncAction& again : plan.m_actions)
    {
        const bool copy =
            again.m_kind == CSyncAction::AddHere && again.m_record.m_strServerText.isEmpty();
        // A to-do changed there brings back its group deleted here.
        const bool groupBack = again.m_kind == CSyncAction::AddGroup &&
                               again.m_strCollection == listing.m_collection.m_strHref;
        if (again.m_record.m_strUid != uid && again.m_leftBehind.m_strUid != uid && !copy &&
            !groupBack)
            continue;
        if (again.m_kind == CSyncAction::RecordToken)
            continue;
        m_outcome.m_nConflicts += copy ? 1 : 0;
        if (copy)
            m_outcome.m_conflictCopies.append(again.m_item.m_strTitle);
        tasks.append([this, again, attempt] { RunAction(again, attempt); });
    }
    First(tasks);
}

QString CSyncEngine::CollectionOfMember(const QString& href)
{
    return href.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/');
}

void CSyncEngine::ReadOnly(const QString& collection)
{
    Skip(collection);
    if (m_readOnly.contains(collection))
        return;
    m_readOnly.insert(collection);
    const QString group = GroupOf(collection);
    m_outcome.m_notices.append(tr(ListReadOnly).arg(group.isEmpty() ? collection : group));
}

void CSyncEngine::Skip(const QString& collection)
{
    m_skipped.insert(collection);
}

CSyncItemRecord CSyncEngine::Current(const CSyncItemRecord& planned) const
{
    CSyncItemRecord current = planned;
    CSyncItemRecord recorded;
    if (m_state.FindItem(planned.m_strCollection, planned.m_strUid, recorded))
    {
        current.m_strGroup = recorded.m_strGroup;
        current.m_dwKey = recorded.m_dwKey;
        return current;
    }
    // An item found again in a list made anew keeps its place here; a to-do new here goes to
    // the group its list is bound to now.
    const int group = m_account.FindGroup(planned.m_strGroup);
    if (group >= 0 && m_account.GetGroups()[group].FindItem(planned.m_dwKey) >= 0)
        return current;
    if (const QString bound = GroupOf(planned.m_strCollection); !bound.isEmpty())
        current.m_strGroup = bound;
    return current;
}

QString CSyncEngine::GroupNamed(const QString& name) const
{
    const int index = name.isEmpty() ? -1 : m_account.FindGroup(name);
    return index < 0 ? QString() : m_account.GetGroups()[index].GetName();
}

QString CSyncEngine::GroupOf(const QString& collection) const
{
    CSyncCollection recorded;
    return m_state.FindCollection(collection, recorded) ? GroupNamed(recorded.m_strGroup)
                                                        : QString();
}

bool CSyncEngine::Write(bool written)
{
    if (!written)
        Fail(tr(StateNotWritten));
    return written;
}

QUrl CSyncEngine::UrlOf(const QString& href) const
{
    return m_home.resolved(QUrl::fromEncoded(href.toUtf8()));
}

void CSyncEngine::Report(const QString& group)
{
    emit Progress(group, ++m_nDone, m_nTotal);
}
