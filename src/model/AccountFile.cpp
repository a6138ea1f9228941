/*
 * Reads and writes the small account file in each account folder, which holds a signature followed
 * by a stored path, packed through CArchive. The file's path is derived from the folder, and the
 * folder's name part names the file. A folder counts as an account only when its file reads back
 * with the right signature. ListAccounts uses that test to filter a program folder's entries and
 * then put them in order.
 */
#include "AccountFile.h"

#include "base/Archive.h"
#include "base/FileIO.h"
#include "base/NameOrder.h"
#include "base/PathUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

const QString CAccountFile::Signature = QStringLiteral("{3305BA81-99A6-11d2-BCF4-0008C7C9955E}");

QString CAccountFile::AccountName(const QString& accountFolder)
{
    QString name;
    SplitPath(accountFolder, nullptr, &name);
    return name;
}

// A folder is returned as its own absolute path; any other path, including one that does not
// exist, gives its parent folder.
QString CAccountFile::FolderOf(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

QString CAccountFile::FileName(const QString& accountFolder)
{
    return AccountName(accountFolder) + QStringLiteral(".acf");
}

QString CAccountFile::FilePath(const QString& accountFolder)
{
    QString path = accountFolder;
    AddTrailingBackslash(path);
    return path + FileName(accountFolder);
}

// Every save comes here first; an account file that already holds these bytes is only closed to
// others, as a written one is, which spares a write and a flush to disk on each save.
bool CAccountFile::Write(const QString& accountFolder)
{
    const QString path = FilePath(accountFolder);
    const QByteArray bytes = ToBytes(accountFolder);
    QByteArray onDisk;
    if (ReadFileBytes(path, onDisk) && onDisk == bytes)
    {
        MakePrivateFile(path);
        return true;
    }
    return WriteFileAtomically(path, bytes);
}

QByteArray CAccountFile::ToBytes(const QString& storedPath)
{
    CArchive ar;
    QString signature = Signature;
    QString path = storedPath;
    ar.Exchange(signature);
    ar.Exchange(path);
    return ar.Bytes();
}

// Fails when the archive runs short or the signature differs; storedPath is then left untouched.
bool CAccountFile::FromBytes(const QByteArray& bytes, QString& storedPath)
{
    CArchive ar(bytes);
    QString signature;
    QString path;
    ar.Exchange(signature);
    ar.Exchange(path);
    if (!ar.IsOk() || signature != Signature)
        return false;
    storedPath = path;
    return true;
}

bool CAccountFile::Read(const QString& filePath, QString& storedPath)
{
    QByteArray bytes;
    return ReadFileBytes(filePath, bytes) && FromBytes(bytes, storedPath);
}

bool CAccountFile::CheckFolder(const QString& accountFolder)
{
    QString storedPath;
    return Read(FilePath(accountFolder), storedPath);
}

QStringList CAccountFile::ListAccounts(const QString& programFolder)
{
    QStringList accounts = ListFolderEntries(programFolder);
    const QDir programDir(programFolder);
    // Entries whose account file is missing or unreadable are dropped, and the stable sort keeps
    // equally ordered names in folder order.
    accounts.removeIf([&](const QString& name) { return !CheckFolder(programDir.filePath(name)); });
    const CNameOrder order;
    std::stable_sort(accounts.begin(), accounts.end(),
                     [&](const QString& a, const QString& b) { return order.Compare(a, b) < 0; });
    return accounts;
}
