#include "ShapedLines.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <cstring>

namespace
{
// Glyph positions are whole 64ths of a device unit, as the layout makes them.
constexpr double FixedScale = 64.0;
// A glyph takes a byte at least for its index and each step of its position.
constexpr qsizetype LeastGlyphBytes = 3;
constexpr int VarintBits = 7;
constexpr quint8 VarintMore = 0x80;

// Numbers go seven bits to a byte, so the small ones most glyphs are take a byte or two.
void Put(QByteArray& bytes, quint64 value)
{
    for (; value >= VarintMore; value >>= VarintBits)
        bytes.append(char(quint8(value) | VarintMore));
    bytes.append(char(value));
}

void PutSigned(QByteArray& bytes, qint64 value)
{
    Put(bytes, (quint64(value) << 1) ^ quint64(value >> 63));
}

// Reads a number where the reader is, if the record holds one.
bool Take(const char*& at, const char* end, quint64& value)
{
    value = 0;
    for (int shift = 0; at < end && shift < 64; shift += VarintBits)
    {
        const quint8 byte = quint8(*at++);
        value |= quint64(byte & ~VarintMore) << shift;
        if (!(byte & VarintMore))
            return true;
    }
    return false;
}

bool TakeSigned(const char*& at, const char* end, qint64& value)
{
    quint64 zigzag = 0;
    if (!Take(at, end, zigzag))
        return false;
    value = qint64(zigzag >> 1) ^ -qint64(zigzag & 1);
    return true;
}

qint64 ToFixed(qreal value)
{
    return std::llround(value * FixedScale);
}
} // namespace

void CShapedLines::Clear()
{
    m_fonts.clear();
    m_nSize = 0;
    m_pFile = std::make_unique<QTemporaryFile>();
    if (!m_pFile->open())
        m_pFile.reset();
}

quint32 CShapedLines::FontIndex(const QRawFont& font)
{
    const qsizetype index = m_fonts.indexOf(font);
    if (index >= 0)
        return quint32(index);
    m_fonts.append(font);
    return quint32(m_fonts.size() - 1);
}

// A record is the runs' count, then for each run its font, flags and glyph count, and each glyph
// with its step from the one before.
CShapedLines::CPlace CShapedLines::Append(const QTextLayout& layout, int firstLine, int lineCount)
{
    if (!m_pFile)
        return {};
    QList<QGlyphRun> runs;
    for (int line = firstLine; line < firstLine + lineCount; ++line)
        runs.append(layout.lineAt(line).glyphRuns());
    m_bytes.clear();
    Put(m_bytes, quint64(runs.size()));
    for (const QGlyphRun& run : runs)
    {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        Put(m_bytes, FontIndex(run.rawFont()));
        Put(m_bytes, quint64(run.flags()));
        Put(m_bytes, quint64(glyphs.size()));
        qint64 x = 0;
        qint64 y = 0;
        for (qsizetype i = 0; i < glyphs.size(); ++i)
        {
            Put(m_bytes, glyphs[i]);
            PutSigned(m_bytes, ToFixed(positions[i].x()) - x);
            PutSigned(m_bytes, ToFixed(positions[i].y()) - y);
            x = ToFixed(positions[i].x());
            y = ToFixed(positions[i].y());
        }
    }
    // Flushed at once, so a place handed out is never lost to a later failing write.
    if (m_pFile->write(m_bytes) != m_bytes.size() || !m_pFile->flush())
    {
        m_pFile.reset();
        return {};
    }
    const CPlace place{m_nSize, m_bytes.size()};
    m_nSize += m_bytes.size();
    return place;
}

// The record is read whole before anything is drawn, so a page never shows half of it.
bool CShapedLines::Draw(QPainter& painter, const QPointF& origin, const CPlace& place)
{
    if (!m_pFile || place.m_nAt < 0 || !m_pFile->seek(place.m_nAt))
        return false;
    m_bytes = m_pFile->read(place.m_nBytes);
    const char* at = m_bytes.constData();
    const char* const end = at + m_bytes.size();
    quint64 runCount = 0;
    if (m_bytes.size() != place.m_nBytes || !Take(at, end, runCount))
        return false;
    QList<QGlyphRun> runs;
    for (quint64 r = 0; r < runCount; ++r)
    {
        quint64 font = 0;
        quint64 flags = 0;
        quint64 count = 0;
        if (!Take(at, end, font) || !Take(at, end, flags) || !Take(at, end, count) ||
            font >= quint64(m_fonts.size()) || quint64((end - at) / LeastGlyphBytes) < count)
            return false;
        QList<quint32> glyphs(count);
        QList<QPointF> positions(count);
        qint64 x = 0;
        qint64 y = 0;
        for (quint64 i = 0; i < count; ++i)
        {
            quint64 glyph = 0;
            qint64 dx = 0;
            qint64 dy = 0;
            if (!Take(at, end, glyph) || !TakeSigned(at, end, dx) || !TakeSigned(at, end, dy))
                return false;
            x += dx;
            y += dy;
            glyphs[i] = quint32(glyph);
            positions[i] = QPointF(x / FixedScale, y / FixedScale);
        }
        QGlyphRun& run = runs.emplace_back();
        run.setRawFont(m_fonts[font]);
        run.setFlags(QGlyphRun::GlyphRunFlags(int(flags)));
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
    }
    for (const QGlyphRun& run : runs)
        painter.drawGlyphRun(origin, run);
    return true;
}
