#include "SyncOracle.h"

#include <algorithm>

namespace
{
const QStringList SideNames = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("server")};
const QStringList FieldNames = {QStringLiteral("title"),     QStringLiteral("message"),
                                QStringLiteral("priority"),  QStringLiteral("Do By"),
                                QStringLiteral("completed"), QStringLiteral("reminder"),
                                QStringLiteral("snooze"),    QStringLiteral("group")};
// The field of a task's coming back, which an undo of its deletion is.

} // namespace

QString CTaskView::Text() const
{
    return m_strId + (m_bCopy ? QStringLiteral(" copy|") : QStringLiteral("|")) +
           QStringList(m_fields.begin(), m_fields.end()).join(QLatin1Char('|'));
}

QString CTaskView::IdOf(const QString& name)
{
    return name.section(QLatin1Char(' '), 0, 0);
}

const CTaskView* CSideView::Find(const QString& id, const QString& group) const
{
    const auto found =
        std::find_if(m_tasks.begin(), m_tasks.end(),
                     [&](const CTaskView& task)
                     {
                         return !task.m_bCopy && task.m_strId == id &&
                                (group.isNull() || task.m_fields[CTaskView::Group] == group);
                     });
    return found == m_tasks.end() ? nullptr : &*found;
}

int CSideView::Count(const QString& id) const
{
    return int(std::count_if(m_tasks.begin(), m_tasks.end(),
                             [&id](const CTaskView& task)
                             { return !task.m_bCopy && task.m_strId == id; }));
}

QString CSideView::Difference(const QStringList& from, const QStringList& in)
{
    QStringList missing;
    QStringList left = in;
    for (const QString& line : from)
    {
        if (!left.removeOne(line))
            missing.append(line);
    }
    return missing.mid(0, 3).join(QStringLiteral("; "));
}

void CSideView::AddGroup(const QString& name, bool holdsTasks)
{
    const QString id = CTaskView::IdOf(name);
    if (holdsTasks)
        m_names.insert(id, name);
    const auto shown = m_groups.constFind(id);
    if (shown == m_groups.constEnd() || name < *shown)
        m_groups.insert(id, name);
}

QStringList CSideView::Texts(const QSet<QString>& excused) const
{
    QStringList texts;
    QSet<QString> groups;
    for (const CTaskView& task : m_tasks)
    {
        if (excused.contains(task.m_strId))
            continue;
        texts.append(task.Text());
        groups.insert(task.m_fields[CTaskView::Group]);
    }
    for (const QString& group : groups)
    {
        if (excused.contains(group))
            continue;
        for (const QString& name : m_names.values(group))
            texts.append(QStringLiteral("group %1 named '%2'").arg(group, name));
    }
    texts.sort();
    return texts;
}

void CSyncOracle::Changed(const CSideView& before, const CSideView& after, const QString& by)
{
    const QString side = by.section(QLatin1Char(':'), 0, 0);
    for (auto group = after.m_groups.begin(); group != after.m_groups.end(); ++group)
    {
        const QString key = KeyOf(group.key(), 0);
        if (!before.m_groups.contains(group.key()))
            Add(key, group.value(), {}, by);
        else if (before.m_groups[group.key()] != group.value())
            Add(key, group.value(), Seen(key, before.m_groups[group.key()], side), by);
    }
    for (auto group = before.m_groups.begin(); group != before.m_groups.end(); ++group)
    {
        if (!after.m_groups.contains(group.key()))
            m_deletedGroups.insert(group.key());
    }
    for (const CTaskView& task : after.m_tasks)
    {
        // A task shown twice for a moment, as a move is on its way, is compared where it was.
        const CTaskView* was = before.Find(task.m_strId, task.m_fields[CTaskView::Group]);
        if (!was)
            was = before.Find(task.m_strId);
        if (task.m_bCopy)
            continue;
        if (!was)
        {
            Appeared(task, by);
            continue;
        }
        for (int field = 0; field < CTaskView::FieldCount; ++field)
        {
            const QString key = KeyOf(task.m_strId, field);
            if (was->m_fields[field] != task.m_fields[field])
                Add(key, task.m_fields[field], Seen(key, was->m_fields[field], side), by);
        }
    }
    for (const CTaskView& task : before.m_tasks)
    {
        if (!task.m_bCopy && !after.Find(task.m_strId))
            AddDelete(task.m_strId, SeenOfTask(task, before, side) + MadeBy(task.m_strId, side),
                      by);
    }
}

// A task new here is made; one known is back, as an undo of its deletion brings it: that
// deletion is taken back, and the task stands as it was, no newer than any other deletion. One
// the sync removed here and an undo of an edit brings back is the user's choice, made after
// the deletions they saw: it stands beside them as a change of every field.
void CSyncOracle::Appeared(const CTaskView& task, const QString& by)
{
    const QString side = by.section(QLatin1Char(':'), 0, 0);
    const QVector<CChange> deletes = m_deletes.value(task.m_strId);
    const bool deletedHere = std::any_of(deletes.begin(), deletes.end(),
                                         [&side](const CChange& deletion)
                                         { return deletion.m_strBy.startsWith(side + u':'); });
    if (deletedHere)
        return TakeBackDelete(task.m_strId, side);
    m_deletes[task.m_strId];
    for (int field = 0; field < CTaskView::FieldCount; ++field)
    {
        const QString key = KeyOf(task.m_strId, field);
        QSet<int> overwrote;
        for (const CChange& change : m_changes.value(key))
        {
            if (change.m_strValue != task.m_fields[field])
                overwrote += change.m_overwrote + QSet<int>{change.m_nId};
        }
        Add(key, task.m_fields[field], overwrote, by);
    }
}

// Only a change that still stands brings a deleted task back; one undone, or one back to a value
// the deletion saw, as an undo makes, is no change the sides can tell. The same value set on a
// side that never saw the deletion's is a change there, which an edit beating a delete keeps.
bool CSyncOracle::IsAlive(const QString& task) const
{
    for (int field = 0; field < CTaskView::FieldCount; ++field)
    {
        const QVector<CChange> changes = m_changes.value(KeyOf(task, field));
        for (const CChange& change : changes)
        {
            // Taking back what reached the server is an edit that deletions made before did not
            // see, though it brings back a value they did.
            int takenBack = 0;
            for (const CChange& other : changes)
            {
                if (change.m_overwrote.contains(other.m_nId) &&
                    other.m_strValue != change.m_strValue)
                    takenBack = std::max(takenBack, m_published.value(other.m_nId));
            }
            const bool seenAlike =
                std::any_of(changes.begin(), changes.end(),
                            [&](const CChange& other)
                            {
                                return other.m_strValue == change.m_strValue &&
                                       ShownWhenDeleted(task, changes, other.m_nId, takenBack) &&
                                       (other.m_nId == change.m_nId ||
                                        change.m_overwrote.contains(other.m_nId));
                            });
            const bool overwritten = std::any_of(
                changes.begin(), changes.end(),
                [&](const CChange& other) { return other.m_overwrote.contains(change.m_nId); });
            if (!IsDeleted(task, change.m_nId) && !seenAlike && !overwritten)
                return true;
        }
    }
    return false;
}

// A deletion made after since saw the change as the field's value, not only as what a later
// change overwrote.
bool CSyncOracle::ShownWhenDeleted(const QString& task, const QVector<CChange>& changes, int change,
                                   int since) const
{
    const QVector<CChange> deletes = m_deletes.value(task);
    return std::any_of(deletes.begin(), deletes.end(),
                       [&](const CChange& deletion)
                       {
                           return deletion.m_nId > since && deletion.m_overwrote.contains(change) &&
                                  std::none_of(changes.begin(), changes.end(),
                                               [&](const CChange& later) {
                                                   return deletion.m_overwrote.contains(
                                                              later.m_nId) &&
                                                          later.m_overwrote.contains(change);
                                               });
                       });
}

QStringList CSyncOracle::CheckStep(const QVector<CSideView>& before,
                                   const QVector<CSideView>& after, const QSet<QString>& excused,
                                   int userSide) const
{
    QStringList violations;
    for (qsizetype side = 0; side < after.size(); ++side)
    {
        QSet<QString> seen;
        for (const CTaskView& task : after[side].m_tasks)
        {
            if (task.m_bCopy || seen.contains(task.m_strId))
                continue;
            seen.insert(task.m_strId);
            // A read-only list keeps what was moved out of it. A double is told when it comes:
            // one excused then, as a move cut short is, goes at the side's next sync or at rest.
            const int count = after[side].Count(task.m_strId);
            if (count > 1 && count > before[side].Count(task.m_strId) &&
                !excused.contains(task.m_strId))
                violations.append(QStringLiteral("doubled: %1 is on %2 %3 times")
                                      .arg(task.m_strId, SideNames[side])
                                      .arg(count));
            // A machine may take from the server a task another side deleted whose deletion has
            // not reached the server yet, or one it deleted itself without seeing all it shows.
            const CTaskView* onServer = before[2].Find(task.m_strId);
            const bool fromServer =
                side < 2 && onServer &&
                !DeletedBy(task.m_strId, SideNames[side], SeenOfTask(*onServer, before[2]));
            if (side != userSide && !before[side].Find(task.m_strId) && IsKnown(task.m_strId) &&
                !IsAlive(task.m_strId) && !fromServer && !m_mayComeBack.contains(task.m_strId))
                violations.append(QStringLiteral("came back: %1, deleted, is on %2 again")
                                      .arg(task.m_strId, SideNames[side]));
        }
        violations += Unexplained(after[side], SideNames[side]);
    }
    return violations;
}

QStringList CSyncOracle::CheckQuiet(const QVector<CSideView>& views,
                                    const QSet<QString>& excused) const
{
    QStringList violations;
    for (auto task = m_deletes.begin(); task != m_deletes.end(); ++task)
    {
        if (excused.contains(task.key()))
            continue;
        const bool alive = IsAlive(task.key());
        for (qsizetype side = 0; side < views.size(); ++side)
        {
            const int count = views[side].Count(task.key());
            const bool allowed =
                count == (alive ? 1 : 0) || (count == 1 && m_mayComeBack.contains(task.key()));
            if (!allowed)
                violations.append(QStringLiteral("%1: %2 is on %3 %4 times at rest")
                                      .arg(alive ? QStringLiteral("lost or doubled")
                                                 : QStringLiteral("deleted yet kept"),
                                           task.key(), SideNames[side])
                                      .arg(count));
        }
        const CTaskView* anywhere = views[2].Find(task.key());
        if (alive && anywhere)
            violations += MissingHeads(views, *anywhere);
    }
    const QStringList server = views[2].Texts(excused);
    for (qsizetype side = 0; side < 2; ++side)
    {
        const QStringList machine = views[side].Texts(excused);
        if (machine != server)
            violations.append(QStringLiteral("differ at rest: %1 has [%2], server has [%3]")
                                  .arg(SideNames[side], CSideView::Difference(machine, server),
                                       CSideView::Difference(server, machine)));
    }
    // A rename keeps no group whose list was deleted: what changed in it comes back under the
    // name of the side that keeps it.
    for (auto group = views[2].m_groups.begin(); group != views[2].m_groups.end(); ++group)
    {
        if (m_deletedGroups.contains(group.key()))
            continue;
        // Names given on two sides at once: the side that syncs last keeps its own, an undo's
        // too.
        const QVector<CChange> heads = Heads(KeyOf(group.key(), 0), true);
        const bool named =
            std::any_of(heads.begin(), heads.end(),
                        [&group](const CChange& head) { return head.m_strValue == group.value(); });
        if (!heads.isEmpty() && !named && !excused.contains(group.key()))
            violations.append(
                QStringLiteral("lost rename: group %1 is named '%2', not '%3' (%4)")
                    .arg(group.key(), group.value(), heads[0].m_strValue, heads[0].m_strBy));
    }
    return violations;
}

// A clashing field's other value may be in a copy; a task moved on two sides at once is where
// one of the moves put it.
QStringList CSyncOracle::MissingHeads(const QVector<CSideView>& views, const CTaskView& task) const
{
    QStringList violations;
    for (int field = 0; field < CTaskView::FieldCount; ++field)
    {
        const QVector<CChange> heads = Heads(KeyOf(task.m_strId, field));
        for (qsizetype side = 0; side < views.size(); ++side)
        {
            for (const CChange& head : heads)
            {
                const auto holds = [&](const CTaskView& shown)
                {
                    // A task stands in one group, and two snoozes of one reminder leave the
                    // one synced last, with no copy for the other.
                    const bool one = field == CTaskView::Group || field == CTaskView::Snooze;
                    return shown.m_strId == task.m_strId &&
                           (one ? (field == CTaskView::Snooze || !shown.m_bCopy) &&
                                      std::any_of(heads.begin(), heads.end(),
                                                  [&shown, field](const CChange& other) {
                                                      return other.m_strValue ==
                                                             shown.m_fields[field];
                                                  })
                                : shown.m_fields[field] == head.m_strValue);
                };
                if (std::none_of(views[side].m_tasks.begin(), views[side].m_tasks.end(), holds))
                    violations.append(QStringLiteral("lost change: %1 %2 '%3' (%4) is not on %5")
                                          .arg(task.m_strId, FieldNames[field], head.m_strValue,
                                               head.m_strBy, SideNames[side]));
            }
        }
    }
    return violations;
}

void CSyncOracle::Parted(const QString& first, const QString& second)
{
    m_twinsOf.insert(first, second);
    m_twinsOf.insert(second, first);
}

QStringList CSyncOracle::Unexplained(const CSideView& view, const QString& side) const
{
    QStringList violations;
    for (const CTaskView& task : view.m_tasks)
    {
        if (!IsKnown(task.m_strId))
        {
            violations.append(QStringLiteral("unknown task: '%1' on %2")
                                  .arg(task.m_fields[CTaskView::Title], side));
            continue;
        }
        for (int field = 0; field < CTaskView::FieldCount; ++field)
        {
            const auto seenOn = [&](const QString& id)
            {
                return !Seen(KeyOf(id, field), task.m_fields[field]).isEmpty();
            };
            const QList<QString> twins = m_twinsOf.values(task.m_strId);
            if (!seenOn(task.m_strId) && std::none_of(twins.begin(), twins.end(), seenOn))
                violations.append(
                    QStringLiteral("value nobody set: %1 %2 '%3' on %4")
                        .arg(task.m_strId, FieldNames[field], task.m_fields[field], side));
        }
    }
    for (auto group = view.m_groups.begin(); group != view.m_groups.end(); ++group)
    {
        if (Seen(KeyOf(group.key(), 0), group.value()).isEmpty())
            violations.append(
                QStringLiteral("group nobody made: '%1' on %2").arg(group.value(), side));
    }
    return violations;
}

void CSyncOracle::Published(const CTaskView& task, int side)
{
    for (int field = 0; field < CTaskView::FieldCount; ++field)
    {
        for (const CChange& change : m_changes.value(KeyOf(task.m_strId, field)))
        {
            if (change.m_strBy.startsWith(SideNames[side] + QLatin1Char(':')) &&
                change.m_strValue == task.m_fields[field] && !m_published.contains(change.m_nId))
                m_published.insert(change.m_nId, ++m_nLastId);
        }
    }
}

void CSyncOracle::Add(const QString& key, const QString& value, const QSet<int>& overwrote,
                      const QString& by)
{
    m_changes[key].append({++m_nLastId, value, overwrote, by});
    const QString side = by.section(QLatin1Char(':'), 0, 0);
    if (side == SideNames[0] || side == SideNames[1])
        m_knownBy[side] += overwrote + QSet<int>{m_nLastId};
}

bool CSyncOracle::DeletedBy(const QString& task, const QString& side, const QSet<int>& shown) const
{
    const QVector<CChange> deletes = m_deletes.value(task);
    return std::any_of(deletes.begin(), deletes.end(),
                       [&](const CChange& change)
                       {
                           return change.m_strBy.startsWith(side + QLatin1Char(':')) &&
                                  change.m_overwrote.contains(shown);
                       });
}

void CSyncOracle::TakeBackDelete(const QString& task, const QString& side)
{
    QVector<CChange>& deletes = m_deletes[task];
    for (qsizetype index = deletes.size() - 1; index >= 0; --index)
    {
        if (deletes[index].m_strBy.startsWith(side + QLatin1Char(':')))
            return deletes.remove(index);
    }
}

void CSyncOracle::AddDelete(const QString& task, const QSet<int>& overwrote, const QString& by)
{
    m_deletes[task].append({++m_nLastId, QString(), overwrote, by});
}

// The changes behind a value a side showed; on a machine, only those it saw: another side's
// change to the same value is not one it overwrites.
QSet<int> CSyncOracle::Seen(const QString& key, const QString& value, const QString& side) const
{
    QSet<int> seen;
    for (const CChange& change : m_changes.value(key))
    {
        if (change.m_strValue == value)
            seen += change.m_overwrote + QSet<int>{change.m_nId};
    }
    const auto known = m_knownBy.constFind(side);
    return known == m_knownBy.constEnd() ? seen : seen.intersect(*known);
}

void CSyncOracle::Synced(int side, const CSideView& shown)
{
    QSet<int>& known = m_knownBy[SideNames[side]];
    for (auto group = shown.m_groups.begin(); group != shown.m_groups.end(); ++group)
        known += Seen(KeyOf(group.key(), 0), group.value());
    for (const CTaskView& task : shown.m_tasks)
        known += SeenOfTask(task, shown);
}

// What a side showed of a task, its "(changed elsewhere)" copies too: a deletion made there saw
// the values the copies keep.
QSet<int> CSyncOracle::SeenOfTask(const CTaskView& task, const CSideView& shown,
                                  const QString& side) const
{
    QSet<int> seen;
    for (const CTaskView& view : shown.m_tasks)
    {
        if (view.m_strId != task.m_strId || (view.m_bCopy == task.m_bCopy && &view != &task))
            continue;
        for (int field = 0; field < CTaskView::FieldCount; ++field)
            seen += Seen(KeyOf(task.m_strId, field), view.m_fields[field], side);
    }
    return seen;
}

// A side knows its own changes, also one that lost a clash to another side's, as a move does.
QSet<int> CSyncOracle::MadeBy(const QString& task, const QString& side) const
{
    QSet<int> made;
    for (int field = 0; field < CTaskView::FieldCount; ++field)
    {
        for (const CChange& change : m_changes.value(KeyOf(task, field)))
        {
            if (change.m_strBy.startsWith(side + QLatin1Char(':')))
                made.insert(change.m_nId);
        }
    }
    return made;
}

QVector<CSyncOracle::CChange> CSyncOracle::Heads(const QString& key, bool withReverts) const
{
    const QString task = key.section(QLatin1Char('#'), 0, 0);
    const QVector<CChange> changes = m_changes.value(key);
    QVector<CChange> heads;
    for (const CChange& change : changes)
    {
        const bool overwritten = std::any_of(changes.begin(), changes.end(),
                                             [&change](const CChange& later)
                                             { return later.m_overwrote.contains(change.m_nId); });
        if (!overwritten && !IsDeleted(task, change.m_nId))
            heads.append(change);
    }
    // A change back to a value it overwrote, as an undo makes, leaves the side as it last
    // synced: another side's change beside it is the one that shows. Unless the server or
    // another side saw what it took back: then it is a change of its own.
    const auto reverts = [this, &changes](const CChange& head)
    {
        const auto seenElsewhere = [&](const CChange& taken)
        {
            return m_published.contains(taken.m_nId) ||
                   std::any_of(changes.begin(), changes.end(),
                               [&](const CChange& other) {
                                   return other.m_nId != head.m_nId &&
                                          other.m_overwrote.contains(taken.m_nId);
                               });
        };
        const auto back = [&head](const CChange& older)
        {
            return head.m_overwrote.contains(older.m_nId) && older.m_strValue == head.m_strValue;
        };
        // What the undo takes back came after the value it goes back to.
        const auto taken = [&](const CChange& older)
        {
            return head.m_overwrote.contains(older.m_nId) && older.m_strValue != head.m_strValue &&
                   std::any_of(changes.begin(), changes.end(),
                               [&](const CChange& target) {
                                   return back(target) && older.m_overwrote.contains(target.m_nId);
                               });
        };
        return std::any_of(changes.begin(), changes.end(), back) &&
               std::none_of(changes.begin(), changes.end(),
                            [&](const CChange& older)
                            { return taken(older) && seenElsewhere(older); });
    };
    if (!withReverts && !std::all_of(heads.begin(), heads.end(), reverts))
        heads.removeIf(reverts);
    return heads;
}

bool CSyncOracle::IsDeleted(const QString& task, int change) const
{
    const QVector<CChange> deletes = m_deletes.value(task);
    return std::any_of(deletes.begin(), deletes.end(),
                       [change](const CChange& deletion)
                       { return deletion.m_overwrote.contains(change); });
}

QString CSyncOracle::KeyOf(const QString& entity, int field)
{
    return entity + QLatin1Char('#') + QString::number(field);
}
