#include "IcalPieceReader.h"

#include "sync/IcalLimits.h"

#include <QIODevice>
#include <QVarLengthArray>

namespace
{
constexpr qint64 ChunkBytes = qint64(1) << 20;

// Where the last content line that may have come whole ends: a line end with no blank after it.
qsizetype ContentLineEnd(const QByteArray& text)
{
    // A negative start would search from the end again.
    for (qsizetype from = text.size() - 2; from >= 0; --from)
    {
        from = text.lastIndexOf('\n', from);
        if (from < 0)
            break;
        if (text[from + 1] != ' ' && text[from + 1] != '\t')
            return from + 1;
    }
    return -1;
}
} // namespace

CIcalPieceReader::CIcalPieceReader(QIODevice& in)
    : m_in(in)
{
}

CIcalPieceReader::Step CIcalPieceReader::Next(QByteArray& piece)
{
    Step step = Step::End;
    while (m_bRegular && m_strLineError.isEmpty() && NextLine())
    {
        const qsizetype open = m_open.size();
        if (!CIcalLimits::CheckLine(*m_lines, m_open, m_strLineError))
            break;
        if (TakeLine(m_open.size() - open, step))
        {
            piece = std::exchange(step == Step::Child ? m_child : m_calendar, QByteArray());
            return step;
        }
    }
    m_bRegular = m_bRegular && IsComplete();
    return Step::End;
}

// The checks go on counting the lines of every line read.
bool CIcalPieceReader::NextLine()
{
    while (!m_lines || !m_lines->Next())
    {
        if (m_lines)
            m_nLinesBefore = m_lines->PhysicalLines();
        if (!Fill())
            return false;
    }
    return true;
}

bool CIcalPieceReader::Fill()
{
    m_lines.reset();
    qsizetype end = ContentLineEnd(m_pending);
    while (end < 0 && m_pending.size() <= CIcalLimits::MaxFileBytes)
    {
        const QByteArray chunk = m_in.read(ChunkBytes);
        if (chunk.isEmpty())
            break;
        CheckBytes(chunk);
        m_pending += chunk;
        end = ContentLineEnd(m_pending);
    }
    // A line this long is only read whole by the checks of a file that size.
    if (end < 0 && m_pending.size() > CIcalLimits::MaxFileBytes)
        m_bRegular = false;
    m_ready = end < 0 ? std::exchange(m_pending, QByteArray()) : m_pending.left(end);
    m_pending.remove(0, m_ready.size());
    if (m_ready.isEmpty() || !m_bRegular)
        return false;
    m_lines.emplace(m_ready, m_nLinesBefore);
    return true;
}

void CIcalPieceReader::CheckBytes(QByteArrayView bytes)
{
    constexpr qsizetype PieceBytes = 1 << 16;
    QVarLengthArray<QChar> decoded(m_utf8.requiredSpace(PieceBytes));
    for (qsizetype at = 0; at < bytes.size() && !m_utf8.hasError(); at += PieceBytes)
        m_utf8.appendToBuffer(decoded.data(),
                              bytes.sliced(at, qMin(PieceBytes, bytes.size() - at)));
    m_bNul = m_bNul || bytes.contains('\0');
    m_bEndsInLineEnd = bytes.endsWith('\n');
}

// Only BEGIN and END in capitals, without parameters, are taken for a component by libical as
// surely as by the checks, which opened or closed one as the line's change of depth says; a
// calendar is only one when libical can read its name no other way.
bool CIcalPieceReader::TakeLine(qsizetype opened, Step& step)
{
    const QByteArray& unfolded = m_lines->Unfolded();
    const bool begins = opened > 0;
    const bool ends = opened < 0;
    if ((begins && !unfolded.startsWith("BEGIN:")) || (ends && !unfolded.startsWith("END:")) ||
        m_calendar.size() + m_child.size() > CIcalLimits::MaxFileBytes)
    {
        m_bRegular = false;
        return false;
    }
    const qsizetype depth = m_open.size() - opened;
    if (depth == 0)
    {
        m_bRegular = unfolded == "BEGIN:VCALENDAR";
        m_bSawCalendar = true;
    }
    const bool own = depth == 0 || (depth == 1 && !begins);
    (own ? m_calendar : m_child) += m_lines->Bytes();
    step = own ? Step::CalendarEnd : Step::Child;
    return ends && depth <= 2;
}

bool CIcalPieceReader::IsComplete()
{
    return m_strLineError.isEmpty() && m_open.isEmpty() && m_bSawCalendar && m_bEndsInLineEnd;
}
