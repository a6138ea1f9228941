#pragma once

#include "model/VemoItem.h"

#include <QByteArray>
#include <QHash>
#include <QVector>

// The hashes of the items a sync looked at, each kept with a copy of the item it was taken of,
// so that the next sync hashes again only what changed since: an item equal in every field to
// the copy kept for its place has that copy's hash, and any change, to whatever field, misses.
class CItemHashCache
{
public:
    // The same as CItemHash::Of.
    QByteArray Of(const CVemoItem& item);
    // Keeps only what was asked for since the last call, so items gone from the account go too.
    void ForgetUnused();

private:
    struct CEntry
    {
        const CVemoItem* m_pPlace = nullptr;
        CVemoItem m_item{Qt::Uninitialized};
        QByteArray m_hash;
        bool m_bUsed = false;
    };

    // The entry for the item's place; -1 when there is none.
    qsizetype Find(const CVemoItem& item) const;

    // Entries by the item's place in memory, which the copy is checked against before its hash
    // counts, kept in the order they were first asked for.
    QVector<CEntry> m_entries;
    QHash<const CVemoItem*, qsizetype> m_index;
    // A sync asks for the items in the order the last one did, so the entry after the last one
    // asked for is most often the next, and is looked at first.
    qsizetype m_nNext = 0;
};
