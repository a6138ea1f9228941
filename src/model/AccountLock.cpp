#include "AccountLock.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

const QString CAccountLock::FileName = QStringLiteral(".vemo.lock");

namespace
{
std::unique_ptr<QLockFile> LockFileOf(const QString& folder)
{
    auto lockFile = std::make_unique<QLockFile>(QDir(folder).filePath(CAccountLock::FileName));
    // An account stays open for days: only a lock whose process has ended is stale.
    lockFile->setStaleLockTime(0);
    return lockFile;
}
} // namespace

CAccountLock::CAccountLock() = default;

CAccountLock::~CAccountLock() = default;

bool CAccountLock::Lock(const QString& folder)
{
    Unlock();
    std::unique_ptr<QLockFile> lockFile = LockFileOf(folder);
    if (!lockFile->tryLock(0))
        return lockFile->error() != QLockFile::LockFailedError;
    m_pLockFile = std::move(lockFile);
    return true;
}

// A lock file removed with its folder, which saving made again, is put back for QLockFile to
// remove: it complains on the terminal of one it cannot remove.
void CAccountLock::Unlock()
{
    if (!m_pLockFile)
        return;
    QFile lockFile(m_pLockFile->fileName());
    if (!lockFile.exists())
        lockFile.open(QIODevice::WriteOnly);
    m_pLockFile.reset();
}

bool CAccountLock::IsHeld(const QString& folder)
{
    const std::unique_ptr<QLockFile> probe = LockFileOf(folder);
    if (probe->tryLock(0))
        probe->unlock();
    return probe->error() == QLockFile::LockFailedError;
}
