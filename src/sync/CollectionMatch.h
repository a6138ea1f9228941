#pragma once

#include "CalDavClient.h"
#include "SyncState.h"

#include <QString>
#include <QStringList>
#include <QVector>

class CVemoAccount;

// Pairs the account's groups with the task collections of the server, against what the state
// recorded last time: which are the same, which were renamed, made or deleted on either side.
class CCollectionMatch
{
public:
    struct CPair
    {
        QString m_strGroup;
        CCalDavCollection m_collection;
    };

    CCollectionMatch(const CVemoAccount& account, const CSyncState& state,
                     const QVector<CCalDavCollection>& collections);
    // False when the state could not be read.
    bool Run();

    // Recorded pairs, the group's name as recorded; the collection's display name may have
    // changed on the server.
    QVector<CPair> m_recorded;
    // Recorded collections whose group was renamed here, to the pair's group name.
    QVector<CPair> m_renamedHere;
    QStringList m_renamedHereFrom;
    // A group and a collection of the same name, seen together for the first time.
    QVector<CPair> m_named;
    // Collections no group has: each becomes a group of its display name.
    QVector<CCalDavCollection> m_newGroups;
    // Groups no collection has.
    QStringList m_newCollections;
    // Recorded collections whose group was deleted here.
    QVector<CSyncCollection> m_deletedHere;
    // Groups whose collection the server no longer has, unchanged here since.
    QStringList m_deletedThere;
    // Records of collections that are gone, or whose group goes on in a collection of its own.
    QStringList m_forgotten;

private:
    void MatchRecorded(const CSyncCollection& recorded);
    void MatchListed(const CCalDavCollection& collection);
    QString GroupNamed(const QString& name) const;
    const CCalDavCollection* Listed(const QString& href) const;
    QString UnrecordedGroupLike(const QString& recordedGroup) const;
    bool ChangedSince(const QString& group) const;
    bool Matches(const QString& group, const QVector<CSyncItemRecord>& records) const;

    const CVemoAccount& m_account;
    const CSyncState& m_state;
    QVector<CCalDavCollection> m_listed;
    QStringList m_matchedGroups;
    QStringList m_matchedHrefs;
};
