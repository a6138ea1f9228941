#pragma once

#include "GroupSink.h"
#include "model/VemoGroup.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// A whole account read from its folder in one go, for tools that work on accounts offline.
struct CAccountSnapshot : IGroupSink
{
    // Gives the index-th group to write; false ends the writing.
    using GroupSource = std::function<bool(qsizetype index, CVemoGroup& group)>;

    QString m_strName;
    QString m_strStoredPath;
    QVector<CVemoGroup> m_groups;
    // The group files Open found, in the order of their groups.
    QStringList m_groupFiles;

    // Reads the account file and every group file; false with a one-line reason when any of
    // them cannot be read completely. Groups come sorted by name, as the program shows them.
    bool Load(const QString& accountFolder, QString& error);
    // Reads the account file and finds the group files, in the order Load gives their groups,
    // without reading them: for tools that go through a large account a group at a time.
    bool Open(const QString& accountFolder, QString& error);
    static bool LoadGroup(const QString& path, CVemoGroup& group, QString& error);
    // Reads each group file Open found, one at a time, and keeps none: whether every one reads
    // completely, with the reason of the first that does not.
    bool CheckGroups(QString& error) const;
    // The groups held in m_groups, for writers that take them one at a time.
    GroupSource HeldGroups() const;
    // An import's groups held in m_groups.
    void AddGroup(CVemoGroup& group) override;
    void DropGroups() override;
};
