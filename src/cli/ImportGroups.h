#pragma once

#include <QString>
#include <QStringList>

// The groups an import makes, each with the category it was made for: categories that name one
// group go to it, and one that cleans into the name of another category's group gets a name of its
// own.
class CImportGroups
{
public:
    // The group's index, in the order the groups were made; a new group comes last.
    qsizetype ForCategory(const QString& category);
    const QStringList& Names() const { return m_names; }

private:
    QStringList m_categories;
    QStringList m_names;
};
