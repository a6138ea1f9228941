#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The lock file of an account folder, held while the account is open, so that vemo-cli leaves an
// open account alone and the program does not open one that vemo-cli is syncing. A lock left by
// a process that has ended is taken over.
class CAccountLock
{
public:
    static const QString FileName;

    CAccountLock();
    ~CAccountLock();
    CAccountLock(const CAccountLock&) = delete;
    CAccountLock& operator=(const CAccountLock&) = delete;

    // Gives up the lock held before and takes the folder's: false only when a running process
    // holds it. A folder where no lock can be made, such as one that cannot be written, is taken
    // without one, as before there were locks.
    bool Lock(const QString& folder);
    void Unlock();
    // Whether a running process, this one included, holds the folder's lock.
    static bool IsHeld(const QString& folder);

private:
    std::unique_ptr<QLockFile> m_pLockFile;
};
