#pragma once

#include "GroupSink.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A new account folder written a group at a time beside its place, under a name whose folder is
// no account, and renamed into place once complete: an import cut short leaves no account with
// some of the groups. Why the account cannot be made there is only told by Finish, so that a fault
// of the input, found later, is told first, as it is when the input is read before the folder.
class CAccountBuilder : public IGroupSink
{
public:
    explicit CAccountBuilder(const QString& accountFolder);

    void AddGroup(CVemoGroup& group) override;
    void DropGroups() override;
    // Writes the account file and moves the folder into place; false with a one-line reason.
    bool Finish(QString& error);

private:
    bool IsFree();
    void FailWith(const char* reason);

    QString m_strGiven;
    QString m_strFolder;
    std::optional<QTemporaryDir> m_building;
    QStringList m_written;
    QString m_strError;
};
