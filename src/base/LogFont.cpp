/*
 * Packs a CLogFont into its fixed 60-byte record and reads it back. The record is five
 * little-endian 32-bit integers, then eight single bytes, then a 32-byte Windows-1252 face name
 * field at offset 28. ToRecord writes the fields in declaration order. ReadRecord overlays the
 * given bytes on ToRecord of the current values, so a short input leaves the trailing fields as
 * they were. It then decodes every field from the merged record and bounds the height.
 */
#include "LogFont.h"

#include "Windows1252.h"

#include <QtEndian>

#include <cstring>

namespace
{
constexpr int IntegerCount = 5;
constexpr int ByteCount = 8;
// 5 × 4 + 8 = 28, and 28 plus the 32-byte face field gives the 60-byte record.
constexpr int FaceNameOffset = IntegerCount * 4 + ByteCount;

void PutInt(char* at, qint32 value)
{
    qToLittleEndian(value, at);
}

qint32 TakeInt(const char* at)
{
    return qFromLittleEndian<qint32>(at);
}
} // namespace

void CLogFont::SetFaceName(const QString& faceName)
{
    lfFaceName = faceName.left(MaxFaceNameLength);
}

void CLogFont::BoundHeight()
{
    lfHeight = qBound(-LargestHeight, lfHeight, LargestHeight);
}

QByteArray CLogFont::ToRecord() const
{
    QByteArray record(RecordSize, '\0');
    char* at = record.data();
    for (qint32 value : {lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight})
    {
        PutInt(at, value);
        at += 4;
    }
    for (quint8 value : {lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision,
                         lfClipPrecision, lfQuality, lfPitchAndFamily})
        *at++ = static_cast<char>(value);

    QByteArray faceName;
    // When EncodeWindows1252 reports failure, Latin-1 bytes are written instead.
    if (!EncodeWindows1252(lfFaceName, faceName))
        faceName = lfFaceName.toLatin1();
    // At most 31 bytes are copied, so the field's last byte keeps the zero the record was filled
    // with.
    std::memcpy(at, faceName.constData(), qMin<qsizetype>(faceName.size(), MaxFaceNameLength));
    return record;
}

bool CLogFont::ReadRecord(QByteArrayView bytes)
{
    if (bytes.size() > RecordSize)
        return false;
    // The record is built from the current values first, so bytes past the input's end keep what
    // this description already held.
    QByteArray record = ToRecord();
    std::memcpy(record.data(), bytes.data(), bytes.size());

    const char* at = record.constData();
    for (qint32* value : {&lfHeight, &lfWidth, &lfEscapement, &lfOrientation, &lfWeight})
    {
        *value = TakeInt(at);
        at += 4;
    }
    BoundHeight();
    for (quint8* value : {&lfItalic, &lfUnderline, &lfStrikeOut, &lfCharSet, &lfOutPrecision,
                          &lfClipPrecision, &lfQuality, &lfPitchAndFamily})
        *value = static_cast<quint8>(*at++);

    const QByteArrayView faceField(record.constData() + FaceNameOffset, MaxFaceNameLength);
    // With no zero in the 31 bytes, the whole field is the name.
    const qsizetype end = faceField.indexOf('\0');
    lfFaceName = DecodeWindows1252(end < 0 ? faceField : faceField.first(end));
    return true;
}
