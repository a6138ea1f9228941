/*
 * Reads an account folder. Open reads the account file and lists the group files sorted by title,
 * without case, and Load or CheckGroups then read those files. The same struct also receives an
 * import's groups as a group sink and serves held groups to writers through HeldGroups.
 */
#include "AccountSnapshot.h"

#include "base/PathUtils.h"
#include "model/AccountFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

bool CAccountSnapshot::Load(const QString& accountFolder, QString& error)
{
    if (!Open(accountFolder, error))
        return false;
    // Earlier groups are cleared first; when a file fails, m_groups keeps the groups read before
    // it.
    m_groups.clear();
    for (const QString& path : std::as_const(m_groupFiles))
    {
        CVemoGroup group;
        if (!LoadGroup(path, group, error))
            return false;
        m_groups.append(group);
    }
    return true;
}

bool CAccountSnapshot::Open(const QString& accountFolder, QString& error)
{
    // The path is made absolute and cleaned first, so "." or a trailing slash still yields the
    // folder's own last component.
    const QString folder = QDir::cleanPath(QFileInfo(accountFolder).absoluteFilePath());
    m_strName = CAccountFile::AccountName(folder);
    if (!CAccountFile::Read(CAccountFile::FilePath(folder), m_strStoredPath))
    {
        error = QCoreApplication::translate("vemo-cli", "%1: not a readable Vemo account")
                    .arg(accountFolder);
        return false;
    }
    const QDir dir(folder);
    m_groupFiles.clear();
    for (const QString& fileName : CVemoGroup::ListGroupFiles(folder))
        m_groupFiles.append(dir.filePath(fileName));
    // The stable sort keeps the listed order of titles that differ only in case, such as "Work"
    // and "work".
    std::stable_sort(m_groupFiles.begin(), m_groupFiles.end(),
                     [](const QString& a, const QString& b)
                     { return GetPathTitle(a).compare(GetPathTitle(b), Qt::CaseInsensitive) < 0; });
    return true;
}

bool CAccountSnapshot::LoadGroup(const QString& path, CVemoGroup& group, QString& error)
{
    if (group.LoadFromFile(path))
        return true;
    error = QCoreApplication::translate("vemo-cli", "%1: group file cannot be read").arg(path);
    return false;
}

bool CAccountSnapshot::CheckGroups(QString& error) const
{
    // Each group is read and then dropped, so only one is held at a time.
    for (const QString& path : m_groupFiles)
    {
        CVemoGroup group;
        if (!LoadGroup(path, group, error))
            return false;
    }
    return true;
}

CAccountSnapshot::GroupSource CAccountSnapshot::HeldGroups() const
{
    // The returned source keeps a pointer to this snapshot and indexes m_groups without a bounds
    // check: it must not outlive the snapshot, and the index must be below m_groups.size().
    return [this](qsizetype index, CVemoGroup& group)
    {
        group = m_groups[index];
        return true;
    };
}

void CAccountSnapshot::AddGroup(CVemoGroup& group)
{
    m_groups.append(group);
}

void CAccountSnapshot::DropGroups()
{
    m_groups.clear();
}
