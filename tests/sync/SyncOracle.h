#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// What one side (a machine's account, or the server) shows of the tasks, in the terms the model
// checker tracks: each task names itself by the id that starts its title.
struct CTaskView
{
    enum Field
    {
        Title,
        Message,
        Priority,
        DoBy,
        Completed,
        Reminder,
        // When its snoozed reminder rings again.
        Snooze,
        // The id of its group.
        Group,
        FieldCount
    };

    QString m_strId;
    // A "(changed elsewhere)" copy of the task rather than the task.
    bool m_bCopy = false;
    std::array<QString, FieldCount> m_fields;

    QString Text() const;
    // The id that starts a title or a group name: "T12 v3" -> "T12".
    static QString IdOf(const QString& name);
};

struct CSideView
{
    QVector<CTaskView> m_tasks;
    // Group id -> name, for every group (machine) or task collection (server); of two with one
    // id (a list made again beside its renamed self), the first name.
    QHash<QString, QString> m_groups;
    // Every name a group id holding tasks is shown under.
    QMultiHash<QString, QString> m_names;

    void AddGroup(const QString& name, bool holdsTasks);

    // The task with the id, in the group when one is given.
    const CTaskView* Find(const QString& id, const QString& group = QString()) const;
    int Count(const QString& id) const;
    // Every task's text but those excused, sorted; with the names of the groups that hold them.
    QStringList Texts(const QSet<QString>& excused) const;
    // A few of the lines of one list that the other lacks, each as often as it lacks it.
    static QString Difference(const QStringList& from, const QStringList& in);
};

// Knows every change any side made, each with the changes its side had seen when it was made,
// and from that what every side must show. A value stands for the changes that set it: a side
// showing it has seen them, and a change made there overwrites them knowingly.
class CSyncOracle
{
public:
    // The side's own change: what differs between its view before and after. by names the step.
    void Changed(const CSideView& before, const CSideView& after, const QString& by);

    // Whether some change of the task outlives every deletion of it: an edit beats a delete
    // that did not see it.
    bool IsAlive(const QString& task) const;
    bool IsKnown(const QString& task) const { return m_deletes.contains(task); }
    // The task's upload landed unanswered: a deletion of it may be undone by its upload again.
    void MayComeBack(const QString& task) { m_mayComeBack.insert(task); }
    // Two tasks of one UID, one of them gone from the server: either may show the other's
    // values, as one moved there and edited would.
    void Parted(const QString& first, const QString& second);
    // The side's upload of the task reached the server: the changes it carried are there, and
    // taking one back is a change of its own.
    void Published(const CTaskView& task, int side);
    // The machine side synced: it has seen every change behind what it shows now.
    void Synced(int side, const CSideView& shown);

    // What must hold after any step: no task twice on a side, nothing deleted back, no value or
    // name nobody set. before and after are all sides' views; a task excused, as one a
    // read-only list holds, may be twice; the user of userSide may undo a deletion.
    QStringList CheckStep(const QVector<CSideView>& before, const QVector<CSideView>& after,
                          const QSet<QString>& excused, int userSide) const;
    // What must hold once every side synced twice with nothing changed between.
    QStringList CheckQuiet(const QVector<CSideView>& views, const QSet<QString>& excused) const;

private:
    struct CChange
    {
        int m_nId = 0;
        QString m_strValue;
        // The changes this one overwrote, with all they overwrote.
        QSet<int> m_overwrote;
        QString m_strBy;
    };

    void Add(const QString& key, const QString& value, const QSet<int>& overwrote,
             const QString& by);
    void Appeared(const CTaskView& task, const QString& by);
    void AddDelete(const QString& task, const QSet<int>& overwrote, const QString& by);
    void TakeBackDelete(const QString& task, const QString& side);
    // Whether the side deleted the task after seeing every change shown.
    bool DeletedBy(const QString& task, const QString& side, const QSet<int>& shown) const;
    bool ShownWhenDeleted(const QString& task, const QVector<CChange>& changes, int change,
                          int since) const;
    // The changes a side showing the value has seen.
    QSet<int> Seen(const QString& key, const QString& value, const QString& side = {}) const;
    QSet<int> MadeBy(const QString& task, const QString& side) const;
    QSet<int> SeenOfTask(const CTaskView& task, const CSideView& shown,
                         const QString& side = {}) const;
    // The changes of the key no later change overwrote, nor a deletion.
    QVector<CChange> Heads(const QString& key, bool withReverts = false) const;
    bool IsDeleted(const QString& task, int change) const;
    QStringList Unexplained(const CSideView& view, const QString& side) const;
    QStringList MissingHeads(const QVector<CSideView>& views, const CTaskView& task) const;

    static QString KeyOf(const QString& entity, int field);

    // By entity and field: "T3#1" is the message of task T3; "G2#0" the name of group G2;
    // "T3#7" the task's coming back, by an undo.
    QHash<QString, QVector<CChange>> m_changes;
    // By task.
    QHash<QString, QVector<CChange>> m_deletes;
    QSet<QString> m_mayComeBack;
    QMultiHash<QString, QString> m_twinsOf;
    // Changes that reached the server, with when they did, counted as change ids are.
    QHash<int, int> m_published;
    // What each machine has seen: its own changes and those it took in by syncing.
    QHash<QString, QSet<int>> m_knownBy;
    // Groups whose list a side deleted.
    QSet<QString> m_deletedGroups;
    int m_nLastId = 0;
};
