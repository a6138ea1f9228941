#pragma once

#include "SyncState.h"

#include <QHash>
#include <QVector>

class CVemoAccount;
class CVemoGroup;
class CVemoItem;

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
    // The step for one recorded item, when it needs one; the item is missing when deleted here.
    static bool StepFor(const CVemoItem* item, const CSyncItemRecord& record, COutboundStep& step);
    // Items moved to another group here: their record's item is gone, and an item no record
    // names, the same as last synced, is in another group. Each keeps its to-do's UID.
    static bool FindMoves(const CVemoAccount& account, const CSyncState& state,
                          QVector<CSyncPendingMove>& moves, QVector<CSyncItemRecord>& moved);
    // The group's items by key, for looking up many.
    static QHash<quint32, const CVemoItem*> ItemsByKey(const CVemoGroup& group);
    // A UID for a new to-do.
    static QString NewUid();
};
