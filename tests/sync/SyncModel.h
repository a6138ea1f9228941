#pragma once

#include "FakeClock.h"
#include "MemoryCalDav.h"
#include "SyncMachine.h"
#include "SyncOracle.h"
#include "TestHome.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>

// One step of a model run. It names tasks and groups by their ids and carries the value it sets,
// so a run can be replayed with steps left out; a step whose task or group is not there does
// nothing.
struct CModelStep
{
    enum Kind
    {
        // The user's, on machine A or B.
        AddTask,
        SetTitle,
        SetMessage,
        SetPriority,
        SetDoBy,
        SetCompleted,
        SetReminder,
        MoveTask,
        DeleteTask,
        Snooze,
        AddGroup,
        RenameGroup,
        DeleteGroup,
        Undo,
        // The phone's, on the server.
        PhoneAdd,
        PhoneTitle,
        PhoneMessage,
        PhonePriority,
        PhoneDue,
        PhoneComplete,
        PhoneMove,
        PhoneDelete,
        PhoneSameUid,
        PhoneEvent,
        PhoneCalendar,
        PhoneRename,
        PhoneDeleteCalendar,
        // Syncs, clean or with a fault.
        Sync,
        SyncAnswerLost,
        SyncRace,
        SyncForbidden,
        SyncKilled,
        ServerRestart,
        KindCount
    };

    Kind m_kind = Sync;
    // 0 for machine A, 1 for B.
    int m_nSide = 0;
    int m_nTask = 0;
    int m_nGroup = 0;
    // What an edit sets; which request a fault hits.
    int m_nValue = 0;

    QString Text() const;
    bool IsUsers() const { return m_kind < PhoneAdd; }
    bool IsPhones() const { return m_kind >= PhoneAdd && m_kind < Sync; }
};

// Two machines and a phone on one in-memory server, driven by steps from a seed, with an oracle
// that knows what each side must show. A run stops at its first broken rule.
class CSyncModel
{
public:
    CSyncModel(quint64 seed, CMemoryCalDav::Quirks quirks, bool readOnlyList);

    // The server's quirks and whether it has a read-only list, as the seed picks them.
    static CMemoryCalDav::Quirks QuirksOf(quint64 seed);
    static bool ReadOnlyListOf(quint64 seed);
    static QString OptionsText(CMemoryCalDav::Quirks quirks, bool readOnlyList);

    // Makes and runs up to count random steps, then brings every side to rest.
    void Explore(int count);
    // Runs the steps, then brings every side to rest.
    void Replay(const QVector<CModelStep>& steps);

    const QVector<CModelStep>& Steps() const { return m_steps; }
    const QStringList& Violations() const { return m_violations; }

private:
    // A step with the tasks and groups it needs.
    CModelStep Pick();
    CModelStep PickAny();
    void Run(const CModelStep& step);
    void RunUsers(const CModelStep& step);
    void RunPhones(const CModelStep& step);
    void PhoneWrite(const CModelStep& step, const QString& href);
    void RunSync(const CModelStep& step);
    void SyncMachine(int side, int killAt = 0, bool applied = false);
    void SyncAndCheck(int side, int killAt, bool applied);
    void Settle();
    void Refused(const QByteArray& verb, const QString& path, const QByteArray& body);
    void RaceWrite(const QString& href);
    // userSide: the side whose user made the step, whose undo may bring back what it deleted.
    void Check(const QVector<CSideView>& before, int userSide);
    QStringList CheckKept() const;
    QSet<QString> Excused() const;
    void NoteTwinsParted();
    QSet<QString> MovesCutShort() const;

    CSideView View(int side) const;
    QVector<CSideView> Views() const;
    // The href of the task's to-do on the server, main or empty.
    QString ServerHref(int task) const;
    QString Calendar(int group) const;
    QString GroupName(int side, int group) const;

    CTestHome m_home;
    CFakeClock m_clock{Noon};
    QRandomGenerator m_random;
    CMemoryCalDav m_server;
    std::array<std::unique_ptr<CSyncMachine>, 2> m_machines;
    CSyncOracle m_oracle;
    QVector<CSideView> m_views;
    QVector<CModelStep> m_steps;
    QStringList m_violations;
    // Tasks a refused request left apart, as the server refused them.
    QSet<QString> m_refused;
    QSet<QString> m_refusedGroups;
    // Tasks another client gave one UID in two lists; once one of them is gone from the server,
    // no one can tell that from the other moved there and edited, and neither is held to rules.
    QVector<QPair<QString, QString>> m_twins;
    QSet<QString> m_parted;
    int m_nRefusals = 0;
    // What is not Vemo's to change: events and other calendars' names, by href.
    QHash<QString, QByteArray> m_kept;
    int m_nNextId = 0;
    int m_nRaceValue = 0;
};
