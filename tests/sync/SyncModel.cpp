#include "SyncModel.h"

#include "sync/ItemTodo.h"
#include "sync/SyncPlanner.h"

#include <QScopeGuard>
#include <QTimer>

#include <numeric>
#include <optional>

namespace
{
const QList<QByteArray> Verbs = {"PUT", "DELETE", "REPORT", "PROPFIND", "MKCALENDAR", "PROPPATCH"};
const QStringList SideNames = {QStringLiteral("A"), QStringLiteral("B")};
constexpr int PhoneSide = 2;
// A run's first ids: its setup's tasks and groups take those below.
constexpr int FirstId = 10;

// How often each kind of step comes up, in the order of the kinds.
constexpr std::array<int, CModelStep::KindCount> Weights = {
    6,  3, 3, 2, 2, 3, 2, 3, 3, 1, 1, 2, 1, 2, // the user's
    4,  2, 2, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1,    // the phone's
    12, 2, 2, 2, 3, 1};                        // syncs

QString TaskName(int task)
{
    return QStringLiteral("T%1").arg(task);
}

QString GroupId(int group)
{
    return QStringLiteral("G%1").arg(group);
}

QString TitleOf(int task, int value)
{
    return QStringLiteral("T%1 v%2").arg(task).arg(value);
}

QString MessageOf(int value)
{
    return QStringLiteral("m%1").arg(value);
}

qint32 DoByOf(int value)
{
    return Noon + value * 3600 + 60;
}

int PriorityOf(int value)
{
    return value % 4;
}

// The to-do's PRIORITY for a Vemo priority.
QString IcalPriority(int priority)
{
    static const QStringList values = {QString(), QStringLiteral("9"), QStringLiteral("5"),
                                       QStringLiteral("1")};
    return values.value(priority);
}

QString RenamedOf(int group, int value)
{
    return QStringLiteral("G%1 & v%2").arg(group).arg(value);
}

CTaskView ViewOf(const CVemoItem& item, const QString& group)
{
    CTaskView view;
    QString title = item.m_strTitle;
    while (title.endsWith(CSyncPlanner::ConflictSuffix))
    {
        title.chop(CSyncPlanner::ConflictSuffix.size());
        view.m_bCopy = true;
    }
    view.m_strId = CTaskView::IdOf(title);
    view.m_fields = {title, QString(item.m_strMessage).remove(QLatin1Char('\r')),
                     QString::number(item.m_nPriority), QString::number(item.m_reminder.m_timeDoBy),
                     QString::number(item.m_bCompleted != 0),
                     // A reminder turned off keeps its lead, which syncs too.
                     QString::fromLatin1(item.m_reminder.m_bEnabled ? "lead %1" : "off %1")
                         .arg(item.m_reminder.m_nLeadSeconds),
                     QString::number(item.m_timeSnooze), CTaskView::IdOf(group)};
    return view;
}

bool IsTaskCollection(const CMemoryCalDav::CCollection& collection)
{
    return collection.m_components.isEmpty() ||
           collection.m_components.contains(QLatin1String("VTODO"));
}

bool ReadToDo(const QByteArray& text, CVemoItem& item, QString& uid)
{
    QString error;
    return CItemTodo::FromText(text, item, uid, error);
}

// The machine's group with the id, and its item with the task's id; -1 and 0 when missing.
int FindGroup(const CVemoAccount& account, const QString& id)
{
    const QVector<CVemoGroup>& groups = account.GetGroups();
    for (int index = 0; index < groups.size(); ++index)
    {
        if (CTaskView::IdOf(groups[index].GetName()) == id)
            return index;
    }
    return -1;
}

bool FindTask(const CVemoAccount& account, int task, QString& group, CVemoItem& item)
{
    for (const CVemoGroup& each : account.GetGroups())
    {
        for (const CVemoItem& candidate : each.GetItems())
        {
            if (candidate.m_strTitle.endsWith(CSyncPlanner::ConflictSuffix) ||
                CTaskView::IdOf(candidate.m_strTitle) != TaskName(task))
                continue;
            group = each.GetName();
            item = candidate;
            return true;
        }
    }
    return false;
}
} // namespace

QString CModelStep::Text() const
{
    const QString side = m_nSide < 2 ? SideNames.value(m_nSide) : QStringLiteral("phone");
    const QString task = TaskName(m_nTask);
    const QString group = GroupId(m_nGroup);
    const QString verb = QString::fromLatin1(Verbs.value(m_nValue % Verbs.size()));
    switch (m_kind)
    {
    case AddTask:
        return QStringLiteral("%1: add %2 to %3").arg(side, task, group);
    case SetTitle:
        return QStringLiteral("%1: title of %2 -> '%3'")
            .arg(side, task, TitleOf(m_nTask, m_nValue));
    case SetMessage:
        return QStringLiteral("%1: message of %2 -> '%3'").arg(side, task, MessageOf(m_nValue));
    case SetPriority:
        return QStringLiteral("%1: priority of %2 -> %3").arg(side, task).arg(PriorityOf(m_nValue));
    case SetDoBy:
        return QStringLiteral("%1: Do By of %2 -> %3").arg(side, task).arg(DoByOf(m_nValue));
    case SetCompleted:
        return QStringLiteral("%1: completed of %2 -> %3").arg(side, task).arg(m_nValue % 2);
    case SetReminder:
        return QStringLiteral("%1: reminder of %2 -> %3")
            .arg(side, task,
                 m_nValue % 3 ? QStringLiteral("lead %1").arg(m_nValue * 60)
                              : QStringLiteral("off"));
    case MoveTask:
        return QStringLiteral("%1: move %2 to %3").arg(side, task, group);
    case DeleteTask:
        return QStringLiteral("%1: delete %2").arg(side, task);
    case Snooze:
        return QStringLiteral("%1: snooze %2").arg(side, task);
    case AddGroup:
        return QStringLiteral("%1: add group %2").arg(side, group);
    case RenameGroup:
        return QStringLiteral("%1: rename %2 -> '%3'")
            .arg(side, group, RenamedOf(m_nGroup, m_nValue));
    case DeleteGroup:
        return QStringLiteral("%1: delete group %2").arg(side, group);
    case Undo:
        return QStringLiteral("%1: undo").arg(side);
    case PhoneAdd:
        return QStringLiteral("phone: add %1 to %2").arg(task, group);
    case PhoneTitle:
        return QStringLiteral("phone: title of %1 -> '%2'").arg(task, TitleOf(m_nTask, m_nValue));
    case PhoneMessage:
        return QStringLiteral("phone: message of %1 -> '%2'").arg(task, MessageOf(m_nValue));
    case PhonePriority:
        return QStringLiteral("phone: priority of %1 -> %2").arg(task).arg(PriorityOf(m_nValue));
    case PhoneDue:
        return QStringLiteral("phone: due of %1 -> %2").arg(task).arg(DoByOf(m_nValue));
    case PhoneComplete:
        return QStringLiteral("phone: complete %1").arg(task);
    case PhoneMove:
        return QStringLiteral("phone: move %1 to %2").arg(task, group);
    case PhoneDelete:
        return QStringLiteral("phone: delete %1").arg(task);
    case PhoneSameUid:
        return QStringLiteral("phone: put %1 with the UID of %2 into %3")
            .arg(TaskName(m_nValue), task, group);
    case PhoneEvent:
        return QStringLiteral("phone: add an event to %1")
            .arg(m_nGroup ? group : QStringLiteral("Events"));
    case PhoneCalendar:
        return QStringLiteral("phone: make calendar %1").arg(group);
    case PhoneRename:
        return QStringLiteral("phone: rename %1 -> '%2'").arg(group, RenamedOf(m_nGroup, m_nValue));
    case PhoneDeleteCalendar:
        return QStringLiteral("phone: delete calendar %1").arg(group);
    case Sync:
        return QStringLiteral("%1: sync").arg(side);
    case SyncAnswerLost:
        return QStringLiteral("%1: sync, the answer to the first %2 lost").arg(side, verb);
    case SyncRace:
        return QStringLiteral("%1: sync, the phone writes the first If-Match request's to-do "
                              "just before it lands")
            .arg(side);
    case SyncForbidden:
        return QStringLiteral("%1: sync, 403 on the first %2").arg(side, verb);
    case SyncKilled:
        return QStringLiteral("%1: sync, the machine killed at request %2 (%3)")
            .arg(side)
            .arg(m_nValue)
            .arg(m_nTask ? QStringLiteral("carried out") : QStringLiteral("not carried out"));
    case ServerRestart:
        return QStringLiteral("server: restart, forgetting every sync token");
    case KindCount:
        break;
    }
    return QString();
}

CSyncModel::CSyncModel(quint64 seed, CMemoryCalDav::Quirks quirks, bool readOnlyList)
    : m_random(seed)
    , m_server(quirks)
    , m_nNextId(FirstId)
{
    m_server.SetRaceWrite([this](const QString& href) { RaceWrite(href); });
    const QString events =
        m_server.MakeCalendar(QStringLiteral("Events"), {QStringLiteral("VEVENT")});
    m_server.MakeCalendar(GroupId(1), {QStringLiteral("VEVENT"), QStringLiteral("VTODO")});
    m_kept.insert(events, QByteArrayLiteral("Events"));
    RunPhones({CModelStep::PhoneEvent, PhoneSide, 0, 0, 1});
    RunPhones({CModelStep::PhoneAdd, PhoneSide, 2, 1, 0});
    RunPhones({CModelStep::PhoneAdd, PhoneSide, 3, 1, 0});
    if (readOnlyList)
    {
        m_server.PutToDo(m_server.MakeCalendar(GroupId(4), {QStringLiteral("VTODO")}, true),
                         {QStringLiteral("phone-5"), TaskName(5), QString(), 0, 0, false, {}});
    }
    for (int side = 0; side < 2; ++side)
    {
        m_machines[size_t(side)] = std::make_unique<CSyncMachine>(
            SideNames[side], [] { return CMemoryCalDav::Address(); }, QStringLiteral("alice"),
            QStringLiteral("secret"), &m_server);
        if (!m_machines[size_t(side)]->IsReady())
            m_violations.append(QStringLiteral("machine %1 could not start").arg(SideNames[side]));
    }
    m_machines[0]->Add(GroupId(6), TaskName(7));
    m_machines[0]->Add(GroupId(6), TaskName(8));
    m_machines[0]->Account().SaveAccount();
    m_oracle.Changed({}, View(0), QStringLiteral("A: set up"));
    m_oracle.Changed({}, View(PhoneSide), QStringLiteral("phone: set up"));
    m_views = Views();
}

CMemoryCalDav::Quirks CSyncModel::QuirksOf(quint64 seed)
{
    QRandomGenerator random(seed ^ 0x5eed);
    CMemoryCalDav::Quirks quirks;
    for (const CMemoryCalDav::Quirk quirk :
         {CMemoryCalDav::ContentTokens, CMemoryCalDav::NoComponentSets,
          CMemoryCalDav::EscapesNamesTwice, CMemoryCalDav::NoEtagsInListings,
          CMemoryCalDav::PagedChanges})
    {
        if (random.bounded(4) == 0)
            quirks |= quirk;
    }
    return quirks;
}

bool CSyncModel::ReadOnlyListOf(quint64 seed)
{
    return QRandomGenerator(seed ^ 0xead).bounded(4) == 0;
}

QString CSyncModel::OptionsText(CMemoryCalDav::Quirks quirks, bool readOnlyList)
{
    QStringList options;
    const QList<QPair<CMemoryCalDav::Quirk, QString>> names = {
        {CMemoryCalDav::ContentTokens, QStringLiteral("content tokens")},
        {CMemoryCalDav::NoComponentSets, QStringLiteral("no component sets")},
        {CMemoryCalDav::EscapesNamesTwice, QStringLiteral("names escaped twice")},
        {CMemoryCalDav::NoEtagsInListings, QStringLiteral("no ETags in listings")},
        {CMemoryCalDav::PagedChanges, QStringLiteral("paged changes")}};
    for (const auto& [quirk, name] : names)
    {
        if (quirks.testFlag(quirk))
            options.append(name);
    }
    if (readOnlyList)
        options.append(QStringLiteral("a read-only list"));
    return options.isEmpty() ? QStringLiteral("a plain server")
                             : options.join(QStringLiteral(", "));
}

void CSyncModel::Explore(int count)
{
    for (int step = 0; step < count && m_violations.isEmpty(); ++step)
        Run(Pick());
    if (m_violations.isEmpty())
        Settle();
}

void CSyncModel::Replay(const QVector<CModelStep>& steps)
{
    for (const CModelStep& step : steps)
    {
        if (m_violations.isEmpty())
            Run(step);
    }
    if (m_violations.isEmpty())
        Settle();
}

// A kind by its weight, with a task and a group of the side it runs on where it has them.
CModelStep CSyncModel::Pick()
{
    for (;;)
    {
        const CModelStep step = PickAny();
        const bool needsTask =
            (step.m_kind >= CModelStep::SetTitle && step.m_kind <= CModelStep::Snooze) ||
            (step.m_kind >= CModelStep::PhoneTitle && step.m_kind <= CModelStep::PhoneSameUid);
        const bool needsGroup =
            step.m_kind == CModelStep::AddTask || step.m_kind == CModelStep::MoveTask ||
            step.m_kind == CModelStep::RenameGroup || step.m_kind == CModelStep::DeleteGroup ||
            step.m_kind == CModelStep::PhoneAdd || step.m_kind == CModelStep::PhoneMove ||
            step.m_kind == CModelStep::PhoneSameUid || step.m_kind == CModelStep::PhoneRename ||
            step.m_kind == CModelStep::PhoneDeleteCalendar;
        if ((!needsTask || step.m_nTask > 0) && (!needsGroup || step.m_nGroup > 0))
            return step;
    }
}

CModelStep CSyncModel::PickAny()
{
    int roll = int(m_random.bounded(std::accumulate(Weights.begin(), Weights.end(), 0)));
    int kind = 0;
    while (roll >= Weights[size_t(kind)])
        roll -= Weights[size_t(kind++)];
    CModelStep step;
    step.m_kind = CModelStep::Kind(kind);
    step.m_nSide = step.IsPhones() ? PhoneSide : int(m_random.bounded(2));
    const CSideView& view = m_views[step.m_nSide];
    QVector<int> tasks;
    for (const CTaskView& task : view.m_tasks)
    {
        if (!task.m_bCopy)
            tasks.append(task.m_strId.mid(1).toInt());
    }
    QVector<int> groups;
    for (const QString& group : view.m_groups.keys())
    {
        if (group.startsWith(QLatin1Char('G')))
            groups.append(group.mid(1).toInt());
    }
    std::sort(tasks.begin(), tasks.end());
    std::sort(groups.begin(), groups.end());
    step.m_nTask = tasks.isEmpty() ? 0 : tasks[int(m_random.bounded(int(tasks.size())))];
    step.m_nGroup = groups.isEmpty() ? 0 : groups[int(m_random.bounded(int(groups.size())))];
    step.m_nValue = ++m_nNextId;
    const bool makes = step.m_kind == CModelStep::AddTask || step.m_kind == CModelStep::PhoneAdd;
    if (makes)
        step.m_nTask = step.m_nValue;
    if (step.m_kind == CModelStep::AddGroup || step.m_kind == CModelStep::PhoneCalendar)
        step.m_nGroup = step.m_nValue;
    if (step.m_kind == CModelStep::SyncKilled)
    {
        step.m_nValue = 1 + int(m_random.bounded(16));
        step.m_nTask = int(m_random.bounded(2));
    }
    return step;
}

void CSyncModel::Run(const CModelStep& step)
{
    m_steps.append(step);
    const QVector<CSideView> before = m_views;
    if (step.IsUsers())
        RunUsers(step);
    else if (step.IsPhones())
        RunPhones(step);
    else
        RunSync(step);
    if (step.IsUsers() || step.IsPhones())
        m_oracle.Changed(before[step.m_nSide], View(step.m_nSide), step.Text());
    Check(before, step.IsUsers() ? step.m_nSide : -1);
}

void CSyncModel::Check(const QVector<CSideView>& before, int userSide)
{
    m_views = Views();
    NoteTwinsParted();
    m_violations += m_oracle.CheckStep(before, m_views, Excused() + MovesCutShort(), userSide);
    m_violations += CheckKept();
}

// Each change is one step of the user's, which undo takes back, and saved at once, as the
// program's autosave would have by the time a machine stops.
void CSyncModel::RunUsers(const CModelStep& step)
{
    CSyncMachine& machine = *m_machines[size_t(step.m_nSide)];
    CVemoAccount& account = machine.Account();
    g_pAccount = &account;
    const QString group = GroupName(step.m_nSide, step.m_nGroup);
    QString taskGroup;
    CVemoItem item(Qt::Uninitialized);
    const bool found = FindTask(account, step.m_nTask, taskGroup, item);
    {
        const CVemoAccount::CUserStep userStep(account, step.Text());
        switch (step.m_kind)
        {
        case CModelStep::AddTask:
            if (!group.isEmpty())
            {
                CVemoItem added(Noon, Noon + 3600, CVemoItem::PriorityNormal);
                added.m_strTitle = TaskName(step.m_nTask);
                account.AddItemToGroup(group, added);
            }
            break;
        case CModelStep::MoveTask:
            if (found && !group.isEmpty() && group != taskGroup)
                account.MoveItem(taskGroup, item.m_dwKey, group);
            break;
        case CModelStep::DeleteTask:
            if (found)
                account.RemoveItem(taskGroup, item.m_dwKey);
            break;
        case CModelStep::Snooze:
            if (found)
                account.SnoozeReminder(taskGroup, item.m_dwKey, item.m_reminder,
                                       Noon + step.m_nValue * 60);
            break;
        case CModelStep::AddGroup:
        {
            CVemoGroup added;
            added.SetName(GroupId(step.m_nGroup));
            account.AddGroup(added);
            break;
        }
        case CModelStep::RenameGroup:
            if (!group.isEmpty())
                account.RenameGroup(group, RenamedOf(step.m_nGroup, step.m_nValue));
            break;
        case CModelStep::DeleteGroup:
            if (!group.isEmpty())
                account.RemoveGroup(group);
            break;
        case CModelStep::Undo:
            break;
        default:
            if (!found)
                break;
            switch (step.m_kind)
            {
            case CModelStep::SetTitle:
                item.m_strTitle = TitleOf(step.m_nTask, step.m_nValue);
                break;
            case CModelStep::SetMessage:
                item.m_strMessage = MessageOf(step.m_nValue);
                break;
            case CModelStep::SetPriority:
                item.m_nPriority = PriorityOf(step.m_nValue);
                break;
            case CModelStep::SetDoBy:
                item.m_reminder.m_timeDoBy = DoByOf(step.m_nValue);
                break;
            case CModelStep::SetCompleted:
                item.m_bCompleted = step.m_nValue % 2;
                break;
            default:
                item.m_reminder.m_bEnabled = step.m_nValue % 3 ? 1 : 0;
                item.m_reminder.m_nLeadSeconds = step.m_nValue * 60;
                break;
            }
            account.UpdateItem(taskGroup, item.m_dwKey, item);
        }
    }
    if (step.m_kind == CModelStep::Undo)
        account.Undo();
    account.SaveAccount();
}

void CSyncModel::RunPhones(const CModelStep& step)
{
    const QString href = ServerHref(step.m_nTask);
    const QString calendar = Calendar(step.m_nGroup);
    switch (step.m_kind)
    {
    case CModelStep::PhoneAdd:
        if (!calendar.isEmpty())
            m_server.PutToDo(calendar, {QStringLiteral("phone-%1").arg(step.m_nTask),
                                        TaskName(step.m_nTask), QStringLiteral("From the phone"), 5,
                                        Noon + 86400, false, QStringLiteral("Errands,Calls")});
        break;
    case CModelStep::PhoneEvent:
    {
        const QString to =
            step.m_nGroup ? calendar : m_kept.keys(QByteArrayLiteral("Events")).value(0);
        const QString event =
            to.isEmpty() ? QString()
                         : m_server.AddEvent(to, QStringLiteral("event-%1").arg(step.m_nValue),
                                             QStringLiteral("Meeting %1").arg(step.m_nValue));
        if (!event.isEmpty())
            m_kept.insert(event, m_server.Collections()[to].m_members[event].m_text);
        break;
    }
    case CModelStep::PhoneCalendar:
        m_server.MakeCalendar(GroupId(step.m_nGroup),
                              {QStringLiteral("VEVENT"), QStringLiteral("VTODO")});
        break;
    case CModelStep::PhoneRename:
        if (!calendar.isEmpty() && !m_server.Collections()[calendar].m_bReadOnly)
            m_server.RenameCalendar(calendar, RenamedOf(step.m_nGroup, step.m_nValue));
        break;
    case CModelStep::PhoneDeleteCalendar:
        if (!calendar.isEmpty() && !m_server.Collections()[calendar].m_bReadOnly)
        {
            m_server.DeleteCalendar(calendar);
            for (const QString& kept : m_kept.keys())
            {
                if (kept.startsWith(calendar))
                    m_kept.remove(kept);
            }
        }
        break;
    default:
        if (!href.isEmpty())
            PhoneWrite(step, href);
    }
}

void CSyncModel::PhoneWrite(const CModelStep& step, const QString& href)
{
    const QString calendar = Calendar(step.m_nGroup);
    switch (step.m_kind)
    {
    case CModelStep::PhoneTitle:
        m_server.EditToDo(href, "SUMMARY", TitleOf(step.m_nTask, step.m_nValue));
        break;
    case CModelStep::PhoneMessage:
        m_server.EditToDo(href, "DESCRIPTION", MessageOf(step.m_nValue));
        break;
    case CModelStep::PhonePriority:
        m_server.EditToDo(href, "PRIORITY", IcalPriority(PriorityOf(step.m_nValue)));
        break;
    case CModelStep::PhoneDue:
        m_server.EditToDo(href, "DUE",
                          QString::fromLatin1(CMemoryCalDav::IcalTime(DoByOf(step.m_nValue))));
        break;
    case CModelStep::PhoneComplete:
        m_server.CompleteToDo(href, Noon);
        break;
    case CModelStep::PhoneMove:
        if (!calendar.isEmpty() && calendar != m_server.CollectionOf(href))
            m_server.MoveMember(href, calendar);
        break;
    case CModelStep::PhoneDelete:
        m_server.DeleteMember(href);
        break;
    default:
    {
        CVemoItem item(Qt::Uninitialized);
        QString uid;
        const QString into = calendar + href.section(QLatin1Char('/'), -1);
        if (calendar.isEmpty() || calendar == m_server.CollectionOf(href) ||
            !m_server.CollectionOf(into).isEmpty() ||
            !ReadToDo(m_server.Collections()[m_server.CollectionOf(href)].m_members[href].m_text,
                      item, uid))
            break;
        m_server.PutToDo(calendar, {uid, TaskName(step.m_nValue), QStringLiteral("Same UID"), 9,
                                    Noon + 7200, false, QStringLiteral("Copies")});
        m_twins.append({TaskName(step.m_nTask), TaskName(step.m_nValue)});
    }
    }
}

void CSyncModel::RunSync(const CModelStep& step)
{
    const QByteArray verb = Verbs.value(step.m_nValue % Verbs.size());
    switch (step.m_kind)
    {
    case CModelStep::SyncAnswerLost:
        m_server.InjectFault(CMemoryCalDav::Fault::LoseAnswer, verb);
        break;
    case CModelStep::SyncRace:
        m_nRaceValue = step.m_nValue;
        m_server.InjectFault(CMemoryCalDav::Fault::Race);
        break;
    case CModelStep::SyncForbidden:
        m_server.InjectFault(CMemoryCalDav::Fault::Forbidden, verb);
        break;
    case CModelStep::ServerRestart:
        m_server.Restart();
        return;
    default:
        break;
    }
    const bool killed = step.m_kind == CModelStep::SyncKilled;
    SyncAndCheck(step.m_nSide, killed ? step.m_nValue : 0, killed && step.m_nTask != 0);
}

// A sync that says it synced everything leaves the machine showing what the server holds, and
// none does while the server refused it something.
void CSyncModel::SyncAndCheck(int side, int killAt, bool applied)
{
    // Whatever the sync's end, the machine has seen what it shows after it.
    const auto learn = qScopeGuard([this, side] { m_oracle.Synced(side, View(side)); });
    m_nRefusals = 0;
    CSyncMachine& machine = *m_machines[size_t(side)];
    g_pAccount = &machine.Account();
    int requests = 0;
    bool killed = false;
    QEventLoop loop;
    m_server.SetRequestHook(
        [&](const QByteArray&, const QString&)
        {
            if (++requests != killAt)
                return;
            m_server.InjectFault(applied ? CMemoryCalDav::Fault::AppliedUnanswered
                                         : CMemoryCalDav::Fault::Unanswered);
            killed = true;
            loop.quit();
        });
    m_server.SetAnswerHook(
        [this, side](const QByteArray& verb, const QString& path, const QByteArray& body,
                     int status)
        {
            // A 403 naming an invalid sync token refuses nothing; a list is asked in full then.
            if (status == 403 && verb != "REPORT")
                Refused(verb, path, body);
            // A machine that never heard its upload landed cannot tell it from one deleted
            // since, and sends it again rather than lose it.
            CVemoItem item(Qt::Uninitialized);
            QString uid;
            const bool landed = status == 0 || (status >= 200 && status < 300);
            if (!landed || verb != "PUT" || !ReadToDo(body, item, uid))
                return;
            if (status == 0)
                m_oracle.MayComeBack(ViewOf(item, QString()).m_strId);
            m_oracle.Published(ViewOf(item, QString()), side);
        });
    std::optional<CSyncOutcome> outcome;
    const QMetaObject::Connection finished =
        QObject::connect(&machine.Engine(), &CSyncEngine::Finished, &loop,
                         [&](const CSyncOutcome& result)
                         {
                             outcome = result;
                             loop.quit();
                         });
    QTimer::singleShot(WaitForSync, &loop, &QEventLoop::quit);
    machine.Engine().SetForce(true);
    machine.Engine().Start(CMemoryCalDav::Address());
    if (!outcome && !killed)
        loop.exec();
    QObject::disconnect(finished);
    m_server.SetRequestHook({});
    m_server.SetAnswerHook({});
    m_server.ClearFaults();
    if (killed)
        return machine.Crash();
    if (!outcome)
        return m_violations.append(
            QStringLiteral("no end: the sync of %1 never finished").arg(SideNames[side]));
    NoteTwinsParted();
    // Items left for the next sync are no success; a refusal is, once it is told.
    const bool clean = outcome->m_result == CSyncOutcome::Synced && outcome->m_strError.isEmpty() &&
                       outcome->m_nPostponed == 0;
    if (clean && m_nRefusals > 0 && outcome->m_notices.isEmpty())
        m_violations.append(
            QStringLiteral("success while skipping: the sync of %1 reported success, "
                           "though the server refused %2 requests, and told of none")
                .arg(SideNames[side])
                .arg(m_nRefusals));
    const QStringList here = View(side).Texts(Excused());
    const QStringList there = View(PhoneSide).Texts(Excused());
    if (clean && here != there)
        m_violations.append(
            QStringLiteral("success while skipping: the sync of %1 reported success, "
                           "yet %1 shows [%2] where the server holds [%3]")
                .arg(SideNames[side], CSideView::Difference(here, there),
                     CSideView::Difference(there, here)));
}

// Every side synced twice with nothing changed between: each has seen all the others did.
void CSyncModel::Settle()
{
    for (int round = 0; round < 2 && m_violations.isEmpty(); ++round)
    {
        for (int side = 0; side < 2 && m_violations.isEmpty(); ++side)
        {
            const QVector<CSideView> before = m_views;
            SyncAndCheck(side, 0, false);
            Check(before, -1);
        }
    }
    if (m_violations.isEmpty())
        m_violations += m_oracle.CheckQuiet(m_views, Excused());
}

// A refused change stays on its side; the task is left out of what the sides must agree on.
void CSyncModel::Refused(const QByteArray& verb, const QString& path, const QByteArray& body)
{
    ++m_nRefusals;
    CVemoItem item(Qt::Uninitialized);
    QString uid;
    const QString collection = m_server.CollectionOf(path);
    const QByteArray text = verb == "PUT" || collection.isEmpty()
                                ? body
                                : m_server.Collections()[collection].m_members[path].m_text;
    if (ReadToDo(text, item, uid))
        m_refused.insert(ViewOf(item, QString()).m_strId);
    // A list refused its new name keeps its old one; one refused its making has only the name
    // sent.
    const QString listed = m_server.Collections().value(path).m_strDisplayName;
    const QString name =
        CTaskView::IdOf(listed.isEmpty() ? QString::fromUtf8(body)
                                               .section(QStringLiteral("displayname>"), 1, 1)
                                               .section(QLatin1Char('<'), 0, 0)
                                         : listed);
    if (!name.isEmpty())
        m_refusedGroups.insert(name);
    for (const CMemoryCalDav::CMember& member : m_server.Collections().value(path).m_members)
    {
        if (ReadToDo(member.m_text, item, uid))
            m_refused.insert(ViewOf(item, QString()).m_strId);
    }
}

// The phone changes the to-do's description, just before the sync's write lands.
void CSyncModel::RaceWrite(const QString& href)
{
    const CSideView before = View(PhoneSide);
    m_server.EditToDo(href, "DESCRIPTION", MessageOf(m_nRaceValue));
    m_oracle.Changed(
        before, View(PhoneSide),
        QStringLiteral("phone: message -> '%1' in a race").arg(MessageOf(m_nRaceValue)));
}

QStringList CSyncModel::CheckKept() const
{
    QStringList violations;
    for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept)
    {
        const QString collection = m_server.CollectionOf(kept.key());
        const auto& collections = m_server.Collections();
        const bool same =
            collections.contains(kept.key())
                ? collections[kept.key()].m_strDisplayName.toUtf8() == kept.value()
                : !collection.isEmpty() &&
                      collections[collection].m_members[kept.key()].m_text == kept.value();
        if (!same)
            violations.append(QStringLiteral("touched what is not Vemo's: %1").arg(kept.key()));
    }
    return violations;
}

// Refused tasks and the tasks of refused lists, and those of read-only lists, which only the
// phone may change.
void CSyncModel::NoteTwinsParted()
{
    const CSideView server = View(PhoneSide);
    for (const auto& [first, second] : std::as_const(m_twins))
    {
        if ((server.Count(first) == 0 || server.Count(second) == 0) && !m_parted.contains(first))
        {
            m_parted += {first, second};
            m_oracle.Parted(first, second);
        }
    }
}

QSet<QString> CSyncModel::Excused() const
{
    QSet<QString> excused = m_refused + m_parted;
    QSet<QString> readOnly;
    for (auto collection = m_server.Collections().begin();
         collection != m_server.Collections().end(); ++collection)
    {
        if (collection->m_bReadOnly)
            readOnly.insert(CTaskView::IdOf(collection->m_strDisplayName));
    }
    readOnly += m_refusedGroups;
    for (const CSideView& view : m_views)
    {
        for (const CTaskView& task : view.m_tasks)
        {
            if (readOnly.contains(task.m_fields[CTaskView::Group]))
                excused.insert(task.m_strId);
        }
    }
    // A read-only list's name stays as each side has it, as its tasks do.
    return excused + readOnly;
}

// A move cut short leaves the to-do in both lists on the server until its machine's next sync.
QSet<QString> CSyncModel::MovesCutShort() const
{
    QSet<QString> leftBehind;
    for (const auto& machine : m_machines)
    {
        CSyncStateSnapshot snapshot;
        if (!machine->State().GetSnapshot(snapshot))
            continue;
        for (const CSyncPendingDelete& pending : snapshot.m_pendingDeletes)
        {
            CVemoItem item(Qt::Uninitialized);
            QString uid;
            if (ReadToDo(pending.m_strServerText.toUtf8(), item, uid))
                leftBehind.insert(ViewOf(item, QString()).m_strId);
        }
    }
    return leftBehind;
}

CSideView CSyncModel::View(int side) const
{
    CSideView view;
    if (side < PhoneSide)
    {
        for (const CVemoGroup& group : m_machines[size_t(side)]->Account().GetGroups())
        {
            view.AddGroup(group.GetName(), !group.GetItems().isEmpty());
            for (const CVemoItem& item : group.GetItems())
                view.m_tasks.append(ViewOf(item, group.GetName()));
        }
        return view;
    }
    for (const CMemoryCalDav::CCollection& collection : m_server.Collections())
    {
        if (!IsTaskCollection(collection))
            continue;
        const qsizetype before = view.m_tasks.size();
        for (const CMemoryCalDav::CMember& member : collection.m_members)
        {
            CVemoItem item(Qt::Uninitialized);
            QString uid;
            if (ReadToDo(member.m_text, item, uid))
                view.m_tasks.append(ViewOf(item, collection.m_strDisplayName));
        }
        view.AddGroup(collection.m_strDisplayName, view.m_tasks.size() > before);
    }
    return view;
}

QVector<CSideView> CSyncModel::Views() const
{
    return {View(0), View(1), View(PhoneSide)};
}

QString CSyncModel::ServerHref(int task) const
{
    for (auto collection = m_server.Collections().begin();
         collection != m_server.Collections().end(); ++collection)
    {
        for (auto member = collection->m_members.begin(); member != collection->m_members.end();
             ++member)
        {
            CVemoItem item(Qt::Uninitialized);
            QString uid;
            if (!ReadToDo(member->m_text, item, uid))
                continue;
            const CTaskView view = ViewOf(item, QString());
            if (!view.m_bCopy && view.m_strId == TaskName(task))
                return member.key();
        }
    }
    return QString();
}

QString CSyncModel::Calendar(int group) const
{
    for (auto collection = m_server.Collections().begin();
         collection != m_server.Collections().end(); ++collection)
    {
        if (CTaskView::IdOf(collection->m_strDisplayName) == GroupId(group))
            return collection.key();
    }
    return QString();
}

QString CSyncModel::GroupName(int side, int group) const
{
    const CVemoAccount& account = m_machines[size_t(side)]->Account();
    const int index = FindGroup(account, GroupId(group));
    return index < 0 ? QString() : account.GetGroups()[index].GetName();
}
