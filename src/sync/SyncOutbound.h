#pragma once

#include "SyncState.h"

#include <QVector>

class CVemoAccount;
class CVemoGroup;

// One request this side's changes make of the server: a to-do stored, new or over the version
// recorded, or deleted.
struct COutboundStep
{
    enum Kind
    {
        Put,
        Delete,
    };

    Kind m_kind = Put;
    // As recorded before the request; a new upload's has no href or ETag yet.
    CSyncItemRecord m_record;
};

// Decides what of one group changed here since the last sync, against the state's records,
// once the server's changes are in.
class CSyncOutbound
{
public:
    // False when the state could not be read.
    static bool Plan(const CVemoGroup& group, const CSyncState& state,
                     QVector<COutboundStep>& steps);
    // The step for one recorded item, when it needs one.
    static bool StepFor(const CVemoGroup& group, const CSyncItemRecord& record,
                        COutboundStep& step);
    // Items moved to another group here: their record's item is gone, and an item no record
    // names, the same as last synced, is in another group. Each keeps its to-do's UID.
    static bool FindMoves(const CVemoAccount& account, const CSyncState& state,
                          QVector<CSyncPendingMove>& moves, QVector<CSyncItemRecord>& moved);
    // A UID for a new to-do.
    static QString NewUid();
};
