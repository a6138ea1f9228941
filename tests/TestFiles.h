#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

// Whole-file reads and writes for fixtures; an unreadable file reads as empty.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A shell script standing in for a program the code under test runs; replaces any earlier one.
inline bool WriteScript(const QString& path, const QByteArray& commands)
{
    QFile::remove(path);
    return WriteFile(path, "#!/bin/sh\n" + commands) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Gives a file a name as the system stores it, bytes that need not be UTF-8, in the same folder.
inline QByteArray RenameToNativeName(const QString& path, const QByteArray& nativeName)
{
    const QByteArray target = QFile::encodeName(QFileInfo(path).path()) + '/' + nativeName;
    return std::rename(QFile::encodeName(path).constData(), target.constData()) == 0 ? target
                                                                                     : QByteArray();
}
