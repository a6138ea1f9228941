#include "FileIO.h"

#include "PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr QFile::Permissions OwnerReadWrite = QFile::ReadOwner | QFile::WriteOwner;

// Until the data is on the disk, a power cut after the rename can still leave an empty file.
bool SyncToDisk(QSaveFile& file)
{
    const int handle = file.handle();
    // Some file systems cannot sync at all; that is no failure of the write.
    return handle < 0 || ::fsync(handle) == 0 || errno == EINVAL || errno == ENOTSUP;
}
} // namespace

int OpenStoredFile(const QString& path, qint64& size)
{
    // Opened without waiting, since a pipe would never start; then only a regular file is read.
    const int handle = ::open(NativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return -1;
    struct stat info;
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MaxStoredFileBytes)
    {
        ::close(handle);
        return -1;
    }
    size = info.st_size;
    return handle;
}

bool ReadAndClose(int handle, QByteArray& bytes)
{
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    {
        ::close(handle);
        return false;
    }
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool ReadFileBytes(const QString& path, QByteArray& bytes)
{
    qint64 size = 0;
    const int handle = OpenStoredFile(path, size);
    return handle >= 0 && ReadAndClose(handle, bytes);
}

bool RemoveFile(const QString& path)
{
    return ::unlink(NativePath(path).constData()) == 0;
}

bool RenameFile(const QString& from, const QString& to)
{
    return ::rename(NativePath(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    // The save replaces a link with a file of its own: it never writes where a link points.
    const QFileInfo target(path);
    if ((target.isSymLink() || target.isJunction()) && !QFile::remove(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Tasks are nobody else's business. The new file would take on the mode of the one it
    // replaces, which an older version or a copy may have left open to all. A file system without
    // modes (a FAT stick) refuses, and its mount options decide instead.
    file.setPermissions(OwnerReadWrite);
    // A buffered write can fail without write() saying so; only a flush shows it.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size() ||
        !SyncToDisk(file))
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool MakePrivateFolder(const QString& path)
{
    const QFileInfo folder(path);
    return QDir().mkpath(folder.absolutePath()) &&
           (QDir().mkdir(path, OwnerReadWrite | QFile::ExeOwner) || folder.isDir());
}

// Changed only when others may use the file: a change of mode is a write to the disk.
void MakePrivateFile(const QString& path)
{
    constexpr QFile::Permissions Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFileInfo info(path);
    if (!info.exists())
        QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerReadWrite);
    else if (info.isFile() && (info.permissions() & Others))
        QFile::setPermissions(path, OwnerReadWrite);
}

void RemoveLeftOverTemporaryFiles(const QString& folder)
{
    // QSaveFile names its temporary file after the file it replaces, with six random letters or
    // digits appended.
    static const QRegularExpression temporaryName(
        QStringLiteral("^.+\\.(grp|acf)\\.[A-Za-z0-9]{6}$"));
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files)
    {
        if (!file.isSymLink() && file.isFile() && temporaryName.match(file.fileName()).hasMatch())
            QFile::remove(file.filePath());
    }
}
