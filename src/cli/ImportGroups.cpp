/*
 * Finds or makes the group for a category, reusing the first earlier category that SameGroupName
 * matches.
 */
#include "ImportGroups.h"

#include "model/GroupName.h"

qsizetype CImportGroups::ForCategory(const QString& category)
{
    for (qsizetype i = 0; i < m_categories.size(); ++i)
    {
        if (SameGroupName(m_categories[i], category))
            return i;
    }
    // The name is cleaned against the names made so far.
    m_names.append(CleanGroupName(category, m_names));
    m_categories.append(category);
    return m_names.size() - 1;
}
