/*
 * Builds a new account in a temporary folder beside its destination and moves that folder into
 * place only when Finish succeeds. The constructor checks that the name is usable and not taken,
 * then creates the temporary folder inside the nearest existing ancestor. AddGroup saves each
 * group there and records its file, and DropGroups deletes the recorded files. Finish writes the
 * account file and renames the folder. Only the first failure is kept, and once one is kept no
 * further writes happen; until Finish succeeds, the QTemporaryDir removes the folder when the
 * builder goes away.
 */
#include "AccountBuilder.h"

#include "base/FileIO.h"
#include "base/PathUtils.h"
#include "model/AccountFile.h"
#include "model/GroupName.h"
#include "model/VemoGroup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// The folders above a new account are only made once it is complete, so the building happens in
// the nearest one that exists, on the file system the account goes to.
QString NearestFolder(const QString& path)
{
    QString folder = path;
    // Climbs one parent at a time until it reaches a folder that exists, or a path that is its own
    // parent, such as the root, which ends the loop. For example, with only /a existing, /a/b/c
    // gives /a/b and then /a.
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).path() != folder)
        folder = QFileInfo(folder).path();
    return folder;
}
} // namespace

CAccountBuilder::CAccountBuilder(const QString& accountFolder)
    : m_strGiven(accountFolder)
    , m_strFolder(QDir::cleanPath(QFileInfo(accountFolder).absoluteFilePath()))
{
    // On failure m_building stays empty. That is never reached, because AddGroup and Finish both
    // stop at the recorded error before touching it.
    if (!IsFree())
        return;
    m_building.emplace(NearestFolder(QFileInfo(m_strFolder).absolutePath()) +
                       QStringLiteral("/.vemo-import-XXXXXX"));
    // A temporary folder that could not be made is recorded as an error, so every later AddGroup
    // does nothing.
    if (!m_building->isValid())
        FailWith(QT_TRANSLATE_NOOP("vemo-cli", "%1: the folder cannot be created"));
}

// In any letter case: names that differ only in case name one account.
bool CAccountBuilder::IsFree()
{
    // A non-empty result from FindEntryNamed means an entry with the account's name already sits
    // in the parent folder.
    if (!IsPlainFileName(CAccountFile::AccountName(m_strFolder)))
        FailWith(QT_TRANSLATE_NOOP("vemo-cli", "%1: cannot be the name of an account"));
    else if (!FindEntryNamed(QFileInfo(m_strFolder).absolutePath(),
                             CAccountFile::AccountName(m_strFolder))
                  .isEmpty())
        FailWith(QT_TRANSLATE_NOOP("vemo-cli", "%1: already exists"));
    return m_strError.isEmpty();
}

void CAccountBuilder::FailWith(const char* reason)
{
    // Keeps only the first reason. %1 is filled with the folder as the caller gave it, not with
    // the absolute path.
    if (m_strError.isEmpty())
        m_strError = QCoreApplication::translate("vemo-cli", reason).arg(m_strGiven);
}

void CAccountBuilder::AddGroup(CVemoGroup& group)
{
    if (!m_strError.isEmpty())
        return;
    // The written path is recorded so that DropGroups can remove exactly these files; a failed
    // save stops every later group.
    if (group.SaveToFile(m_building->path()))
        m_written.append(group.GetFilePath(m_building->path()));
    else
        FailWith(QT_TRANSLATE_NOOP("vemo-cli", "%1: the account cannot be written"));
}

void CAccountBuilder::DropGroups()
{
    // Removes only files this builder wrote, which lets a reader that starts its groups over begin
    // from an empty folder.
    for (const QString& path : std::as_const(m_written))
        QFile::remove(path);
    m_written.clear();
}

bool CAccountBuilder::Finish(QString& error)
{
    // IsFree is asked again because an entry with the account's name may have appeared since
    // construction.
    if (m_strError.isEmpty() && IsFree())
    {
        const QString parent = QFileInfo(m_strFolder).absolutePath();
        const QString accountFile =
            QDir(m_building->path()).filePath(CAccountFile::FileName(m_strFolder));
        // The missing parent folders are made only now. The account file goes into the temporary
        // folder before the rename, so the folder that appears under the account's name is already
        // complete.
        if (!QDir().mkpath(parent))
            FailWith(QT_TRANSLATE_NOOP("vemo-cli", "%1: the folder cannot be created"));
        else if (!WriteFileAtomically(
                     accountFile, CAccountFile::ToBytes(QDir::toNativeSeparators(m_strFolder))) ||
                 !QDir().rename(m_building->path(), m_strFolder))
            FailWith(QT_TRANSLATE_NOOP("vemo-cli", "%1: the account cannot be written"));
    }
    error = m_strError;
    if (!m_strError.isEmpty())
        return false;
    // Without this, destroying m_building would delete the folder that was just renamed into
    // place. On failure auto-removal stays on and takes the partial groups away.
    m_building->setAutoRemove(false);
    return true;
}
