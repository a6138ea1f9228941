#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QTemporaryFile>
#include <QVector>

#include <memory>

class QPainter;
class QPointF;
class QTextLayout;

// The glyphs of laid-out lines, kept in a temporary file from the layout pass for the drawing, so
// a text is shaped once and memory stays small however much of it there is.
class CShapedLines
{
public:
    // Where some lines are kept; nowhere when they could not be written.
    struct CPlace
    {
        qint64 m_nAt = -1;
        qint64 m_nBytes = 0;
    };

    // Starts afresh in a new file, forgetting what was kept.
    void Clear();
    CPlace Append(const QTextLayout& layout, int firstLine, int lineCount);
    // Draws the lines kept there as their layout would at origin; false when they cannot be read.
    bool Draw(QPainter& painter, const QPointF& origin, const CPlace& place);

private:
    quint32 FontIndex(const QRawFont& font);

    std::unique_ptr<QTemporaryFile> m_pFile;
    qint64 m_nSize = 0;
    QVector<QRawFont> m_fonts;
    QByteArray m_bytes;
};
