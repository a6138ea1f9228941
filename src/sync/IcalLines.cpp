/*
 * Walks a calendar text one content line at a time: Next reads a physical line with ReadPhysical,
 * then appends each following line that starts with a space or tab, minus that blank, and the
 * accessors read the span from m_nStart to the last line's end.
 */
#include "IcalLines.h"

#include <algorithm>

bool CIcalLines::Next()
{
    if (m_nNext >= m_text.size())
        return false;
    m_nStart = m_nNext;
    m_nNumber = m_nPhysical + 1;
    m_unfolded = ReadPhysical();
    while (m_nNext < m_text.size() && (m_text[m_nNext] == ' ' || m_text[m_nNext] == '\t'))
        m_unfolded += ReadPhysical().mid(1);
    return true;
}

QByteArray CIcalLines::Raw() const
{
    const QByteArray raw = m_text.mid(m_nStart, m_nEnd - m_nStart);
    // m_nEnd stops before the last LF, so only a CR is left to drop.
    return raw.endsWith('\r') ? raw.chopped(1) : raw;
}

QByteArrayView CIcalLines::Bytes() const
{
    // When the text ends without a newline, m_nNext is one past its size, so it is clamped.
    return QByteArrayView(m_text).sliced(m_nStart, qMin(m_nNext, m_text.size()) - m_nStart);
}

QByteArray CIcalLines::Name() const
{
    const auto end = std::find_if(m_unfolded.cbegin(), m_unfolded.cend(),
                                  [](char ch) { return ch == ';' || ch == ':'; });
    return QByteArray(m_unfolded.cbegin(), end - m_unfolded.cbegin()).trimmed().toUpper();
}

QByteArray CIcalLines::Value() const
{
    const qsizetype colon = m_unfolded.indexOf(':');
    return colon < 0 ? QByteArray() : m_unfolded.mid(colon + 1).trimmed().toUpper();
}

QByteArray CIcalLines::ReadPhysical()
{
    qsizetype end = m_text.indexOf('\n', m_nNext);
    end = end < 0 ? m_text.size() : end;
    QByteArray physical = m_text.mid(m_nNext, end - m_nNext);
    physical.chop(physical.endsWith('\r') ? 1 : 0);
    m_nEnd = end;
    m_nNext = end + 1;
    ++m_nPhysical;
    return physical;
}
