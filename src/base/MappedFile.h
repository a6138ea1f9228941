#pragma once

#include <QByteArray>
#include <QString>

// A stored file's whole bytes for one reading pass, mapped into memory where the file cannot
// change meanwhile, read into memory otherwise. Mapping spares a read's copy into fresh pages.
class CMappedFile
{
public:
    CMappedFile() = default;
    ~CMappedFile();
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    // False where ReadFileBytes would be.
    bool Open(const QString& path);
    // Valid while this object lives; a copy that outlives it must be detached first.
    const QByteArray& Bytes() const { return m_bytes; }

private:
    bool Map(int handle, qint64 size);
    void Release();

    QByteArray m_bytes;
    void* m_pMap = nullptr;
    qint64 m_nMapSize = 0;
    int m_hFile = -1;
};
