#pragma once

#include <QByteArray>
#include <QString>

// No account or group file comes near this size; a larger one is damaged, and reading it whole
// would exhaust memory.
constexpr qint64 MaxStoredFileBytes = qint64(256) * 1024 * 1024;

// Reads a whole regular file of at most MaxStoredFileBytes; false when it cannot be opened or
// read, or is larger. The path may name a file listed under a name that is not UTF-8.
bool ReadFileBytes(const QString& path, QByteArray& bytes);
// The two halves of ReadFileBytes. The first gives a handle to read from and the file's size, or
// -1 where ReadFileBytes would fail; the second reads to the end and closes the handle.
int OpenStoredFile(const QString& path, qint64& size);
bool ReadAndClose(int handle, QByteArray& bytes);

// Removes or renames the file a path names, one listed under a name that is not UTF-8 too.
bool RemoveFile(const QString& path);
bool RenameFile(const QString& from, const QString& to);

// Writes through a temporary file in the same folder and renames it into place, so a crash or a
// full disk leaves either the old file or the new one, never a cut-short one. The file is
// readable by the user alone. True only when every byte was written.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Makes the folder, open to the user alone, and the folders above it as needed; true when the
// folder is there.
bool MakePrivateFolder(const QString& path);

// Makes the file, empty, when it is missing, and closes it to other users where the file system
// keeps modes.
void MakePrivateFile(const QString& path);

// Removes the temporary files of group and account file writes into the folder that were cut
// short ("NAME.grp.XXXXXX", "NAME.acf.XXXXXX"); nothing else.
void RemoveLeftOverTemporaryFiles(const QString& folder);
