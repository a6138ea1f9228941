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
// A glyph's index and position.
constexpr qsizetype GlyphBytes = sizeof(quint32) + 2 * sizeof(qint32);

template <typename T>
void Put(QByteArray& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads a T where the reader is, if the record holds one.
template <typename T>
bool Take(const char*& at, const char* end, T& value)
{
    if (end - at < qsizetype(sizeof value))
        return false;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return true;
}

qint32 ToFixed(qreal value)
{
    return qint32(std::lround(value * FixedScale));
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

// A record is the runs' count, then for each run its font, flags and glyph count, the glyphs and
// their positions.
CShapedLines::CPlace CShapedLines::Append(const QTextLayout& layout, int firstLine, int lineCount)
{
    if (!m_pFile)
        return {};
    QList<QGlyphRun> runs;
    for (int line = firstLine; line < firstLine + lineCount; ++line)
        runs.append(layout.lineAt(line).glyphRuns());
    m_bytes.clear();
    Put(m_bytes, quint32(runs.size()));
    for (const QGlyphRun& run : runs)
    {
        const QList<quint32> glyphs = run.glyphIndexes();
        Put(m_bytes, FontIndex(run.rawFont()));
        Put(m_bytes, quint32(run.flags()));
        Put(m_bytes, quint32(glyphs.size()));
        m_bytes.append(reinterpret_cast<const char*>(glyphs.constData()),
                       glyphs.size() * qsizetype(sizeof(quint32)));
        for (const QPointF& position : run.positions())
        {
            Put(m_bytes, ToFixed(position.x()));
            Put(m_bytes, ToFixed(position.y()));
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
    quint32 runCount = 0;
    if (m_bytes.size() != place.m_nBytes || !Take(at, end, runCount))
        return false;
    QList<QGlyphRun> runs;
    for (quint32 r = 0; r < runCount; ++r)
    {
        quint32 font = 0;
        quint32 flags = 0;
        quint32 count = 0;
        if (!Take(at, end, font) || !Take(at, end, flags) || !Take(at, end, count) ||
            font >= quint32(m_fonts.size()) || (end - at) / GlyphBytes < qint64(count))
            return false;
        QList<quint32> glyphs(count);
        std::memcpy(glyphs.data(), at, count * sizeof(quint32));
        at += count * sizeof(quint32);
        QList<QPointF> positions(count);
        for (QPointF& position : positions)
        {
            qint32 x = 0;
            qint32 y = 0;
            Take(at, end, x);
            Take(at, end, y);
            position = QPointF(x / FixedScale, y / FixedScale);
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
