#pragma once

#include <QString>
#include <QStringList>

// How a sync ended, and what it carried each way.
struct CSyncOutcome
{
    enum Result
    {
        Synced,
        Failed,
        // It would delete more than half of a side's items, at least ten: nothing was deleted,
        // and it goes on only when told to.
        TooManyDeletions,
    };

    Result m_result = Synced;
    // One line, in the program's words, when it failed.
    QString m_strError;
    int m_nSent = 0;
    int m_nReceived = 0;
    int m_nDeleted = 0;
    int m_nConflicts = 0;
    // The titles of the "(changed elsewhere)" copies this sync added.
    QStringList m_conflictCopies = {};
    // Items the server kept changing, left for the next sync: the sync did not do all it should.
    int m_nPostponed = 0;
    // What the user is told once: lists the server keeps read-only, names both sides changed.
    QStringList m_notices = {};
};
