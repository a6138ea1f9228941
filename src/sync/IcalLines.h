#pragma once

#include <QByteArray>

// The content lines of a calendar text, one at a time: a physical line that starts with a blank
// continues the one before it, and lines end in CRLF or LF.
class CIcalLines
{
public:
    // linesBefore: the physical lines of the text that came before this part of it.
    explicit CIcalLines(const QByteArray& text, qsizetype linesBefore = 0)
        : m_text(text)
        , m_nPhysical(linesBefore)
    {
    }

    // Moves to the next content line; false at the end of the text.
    bool Next();

    // The line with its folds taken out.
    const QByteArray& Unfolded() const { return m_unfolded; }
    // The line as the text has it, folds and all, without its last line end.
    QByteArray Raw() const;
    // The line as the text has it, line ends and all.
    QByteArrayView Bytes() const;
    // Its property or BEGIN/END name, in capitals.
    QByteArray Name() const;
    // What follows the first colon, for the component a BEGIN or END names, in capitals.
    QByteArray Value() const;
    // The number of its first physical line, from 1.
    qsizetype Number() const { return m_nNumber; }
    // The physical lines read so far.
    qsizetype PhysicalLines() const { return m_nPhysical; }

private:
    QByteArray ReadPhysical();

    const QByteArray& m_text;
    qsizetype m_nNext = 0;
    qsizetype m_nStart = 0;
    qsizetype m_nEnd = 0;
    qsizetype m_nNumber = 0;
    qsizetype m_nPhysical = 0;
    QByteArray m_unfolded;
};
