#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The permission bits of a file or folder, as `ls -l` shows them; 0 when there is nothing.
inline mode_t Mode(const QString& path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The usual umask for a scope, so that the modes of new files show what the program chose rather
// than what the caller's umask took away.
class CUsualUmask
{
public:
    CUsualUmask()
        : m_previous(::umask(022))
    {
    }
    ~CUsualUmask() { ::umask(m_previous); }
    CUsualUmask(const CUsualUmask&) = delete;
    CUsualUmask& operator=(const CUsualUmask&) = delete;

private:
    mode_t m_previous;
};
