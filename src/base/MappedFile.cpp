#include "MappedFile.h"

#include "FileIO.h"

#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
// A mapped file cut short under its reader kills the program (SIGBUS). A read lease keeps it
// whole: the kernel grants none while the file is open for writing anywhere, and makes whoever
// opens it for writing or cuts it wait until the lease is given back. The kernel announces that
// wait with a signal; SIGURG is ignored unless handled, where the default SIGIO would end us.
bool HoldSteady(int handle)
{
#ifdef F_SETLEASE
    return ::fcntl(handle, F_SETSIG, SIGURG) == 0 && ::fcntl(handle, F_SETLEASE, F_RDLCK) == 0;
#else
    Q_UNUSED(handle);
    return false;
#endif
}
} // namespace

CMappedFile::~CMappedFile()
{
    Release();
}

bool CMappedFile::Open(const QString& path)
{
    Release();
    qint64 size = 0;
    const int handle = OpenStoredFile(path, size);
    if (handle < 0)
        return false;
    if (size > 0 && HoldSteady(handle) && Map(handle, size))
        return true;
    return ReadAndClose(handle, m_bytes);
}

bool CMappedFile::Map(int handle, qint64 size)
{
    void* map = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, handle, 0);
    if (map == MAP_FAILED)
        return false;
    m_pMap = map;
    m_nMapSize = size;
    m_hFile = handle;
    m_bytes = QByteArray::fromRawData(static_cast<const char*>(map), qsizetype(size));
    return true;
}

// The lease lasts until the mapping and the handle are both gone.
void CMappedFile::Release()
{
    m_bytes = {};
    if (m_pMap)
        ::munmap(m_pMap, size_t(m_nMapSize));
    if (m_hFile >= 0)
        ::close(m_hFile);
    m_pMap = nullptr;
    m_nMapSize = 0;
    m_hFile = -1;
}
