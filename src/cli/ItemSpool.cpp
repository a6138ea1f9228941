/*
 * Serializes each item into a temporary file as it comes and records, per group, the byte runs its
 * items fill. Load then seeks to each run of one group and deserializes its items into a group.
 */
#include "ItemSpool.h"

#include "base/Archive.h"
#include "model/VemoGroup.h"

bool CItemSpool::Add(qsizetype group, const CVemoItem& item)
{
    if (!m_file.isOpen() && !m_file.open())
        return false;
    CVemoItem stored = item;
    CArchive ar;
    stored.Serialize(ar);
    if (m_file.write(ar.Bytes()) != ar.Bytes().size())
        return false;
    if (group >= m_runs.size())
        m_runs.resize(group + 1);
    // A change of group starts a new run: items of groups 0, 1, 0 give group 0 two runs and group
    // 1 one.
    if (group != m_nLastGroup)
        m_runs[group].append({m_nEnd, 0, 0});
    m_runs[group].last().m_nBytes += ar.Bytes().size();
    ++m_runs[group].last().m_nItems;
    m_nEnd += ar.Bytes().size();
    m_nLastGroup = group;
    return true;
}

bool CItemSpool::Load(qsizetype group, CVemoGroup& into)
{
    // Written bytes may still sit in the file's buffer, so they are flushed before seeking back.
    if (!m_file.flush())
        return false;
    for (const CRun& run : std::as_const(m_runs[group]))
    {
        if (!m_file.seek(run.m_nStart))
            return false;
        CArchive ar(m_file.read(run.m_nBytes));
        for (quint32 i = 0; i < run.m_nItems && ar.IsOk(); ++i)
        {
            CVemoItem item(Qt::Uninitialized);
            item.Serialize(ar);
            into.AddItem(item);
        }
        if (!ar.IsOk())
            return false;
    }
    return true;
}
