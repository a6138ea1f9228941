#pragma once

#include "SyncState.h"
#include "model/VemoItem.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One thing a sync does, here or on the server, and why.
struct CSyncAction
{
    enum Kind
    {
        // Collections and groups.
        MakeCollection,    // a collection for a group that has none; bound to it once made
        BindCollection,    // the group and the collection are one from now on
        AddGroup,          // a group here for a collection; bound to it once written
        RenameThere,       // the collection takes the group's name
        RenameHere,        // the group takes the collection's name
        UnbindCollection,  // the group is gone here; the collection stays with what others keep
        ForgetCollection,  // gone on the server: its records go
        ReleaseCollection, // gone there, its group changed here: records stay till it goes on
        RemoveGroup,       // the group goes here, as its collection went there
        DeleteCollection,  // a collection Vemo made, once it holds nothing
                           // Items here.
        AddHere,           // the server's to-do becomes an item; a copy of a clash has no record
        ChangeHere,        // the item takes the server's version, or the merge of both
        RemoveHere,
        MoveHere,    // moved to another collection there: the item follows to its group
        Record,      // nothing changes here; the record does
        Forget,      // the record goes
                     // Items there.
        Upload,      // new (no href yet) or changed here
        Move,        // to the collection of the group the item was moved to here
        DeleteThere, // deleted here: the to-do goes, only as last synced
        FinishMove,  // the to-do a move left behind goes
                     // The collection's changes are all read: its token is recorded.
        RecordToken,
    };

    Kind m_kind = Record;
    QString m_strReason;
    // The collection the action is about, by its href.
    QString m_strCollection;
    // The group here, or the name a group takes.
    QString m_strGroup;
    CSyncItemRecord m_record;
    // For a move: the collection it leaves and the to-do it leaves behind there, deleted once
    // the move is stored; for an upload out of a list deleted there, the list and the UID the
    // item had in it.
    QString m_strFromCollection;
    CSyncPendingDelete m_leftBehind;
    CVemoItem m_item{Qt::Uninitialized};
    // For changes here: the hash of the item the change was decided on, so that an item the user
    // changed since is left for the next sync.
    QByteArray m_hashHere;
    // For collections: the display name; for a collection's token, the token.
    QString m_strName;
    QString m_strToken;
};

// What a sync will do, in order, and what it tells the user.
struct CSyncPlan
{
    QVector<CSyncAction> m_actions;
    // Clashes kept as "(changed elsewhere)" copies.
    QStringList m_conflictCopies;
    // Told once: names that both sides changed, and the like.
    QStringList m_notices;
    // What the plan deletes here and there, and of how many.
    int m_nRemovedHere = 0;
    int m_nItemsHere = 0;
    int m_nDeletedThere = 0;
    int m_nToDosThere = 0;

    // One line a change, in the user's words, for a dry run.
    QStringList Describe() const;
};
