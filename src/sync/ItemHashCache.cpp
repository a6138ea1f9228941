#include "ItemHashCache.h"

#include "ItemHash.h"

QByteArray CItemHashCache::Of(const CVemoItem& item)
{
    const qsizetype found = Find(item);
    if (found < 0)
    {
        m_index.insert(&item, m_entries.size());
        m_entries.append({&item, item, CItemHash::Of(item), true});
        m_nNext = m_entries.size();
        return m_entries.last().m_hash;
    }
    CEntry& entry = m_entries[found];
    // Another item in the same place, or the item changed since: either has another hash.
    if (entry.m_item != item)
    {
        entry.m_item = item;
        entry.m_hash = CItemHash::Of(item);
    }
    entry.m_bUsed = true;
    m_nNext = found + 1;
    return entry.m_hash;
}

void CItemHashCache::ForgetUnused()
{
    m_nNext = 0;
    // Entries move only when some go, and their index with them.
    const bool dropped = m_entries.removeIf([](const CEntry& entry) { return !entry.m_bUsed; }) > 0;
    if (dropped)
        m_index.clear();
    for (qsizetype index = 0; index < m_entries.size(); ++index)
    {
        m_entries[index].m_bUsed = false;
        if (dropped)
            m_index.insert(m_entries[index].m_pPlace, index);
    }
}

qsizetype CItemHashCache::Find(const CVemoItem& item) const
{
    if (m_nNext < m_entries.size() && m_entries[m_nNext].m_pPlace == &item)
        return m_nNext;
    return m_index.value(&item, -1);
}
