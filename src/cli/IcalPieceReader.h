#pragma once

#include "sync/IcalLines.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QVector>

#include <optional>

class QIODevice;

// A calendar file read a content line at a time and cut into the components directly inside each
// top-level VCALENDAR, so that libical parses one of them at a time and never the whole file. The
// lines are checked as CIcalLimits::CheckText checks a whole text. Whatever the cutting could
// change the reading of (a line outside a calendar, a component left open, a BEGIN or END that
// libical might not take for one) makes the file irregular, and no more pieces come.
class CIcalPieceReader
{
public:
    enum class Step
    {
        // A component directly inside a calendar, its lines as the file has them.
        Child,
        // The calendar's own lines, its BEGIN and END among them.
        CalendarEnd,
        End,
    };

    explicit CIcalPieceReader(QIODevice& in);

    Step Next(QByteArray& piece);

    // The first fault CIcalLimits::CheckLine found; the reading stops there.
    const QString& LineError() const { return m_strLineError; }
    qsizetype PhysicalLines() const { return m_lines ? m_lines->PhysicalLines() : m_nLinesBefore; }
    bool IsRegular() const { return m_bRegular; }
    bool IsUtf8() const { return !m_utf8.hasError(); }
    bool HasNul() const { return m_bNul; }

private:
    bool NextLine();
    // Reads on to the end of a content line: to a line end that no blank follows.
    bool Fill();
    void CheckBytes(QByteArrayView bytes);
    // Takes the line, which opened components or closed them when positive or negative, into the
    // piece it belongs to; true when that piece is complete.
    bool TakeLine(qsizetype opened, Step& step);
    bool IsComplete();

    QIODevice& m_in;
    QByteArray m_pending;
    QByteArray m_ready;
    std::optional<CIcalLines> m_lines;
    qsizetype m_nLinesBefore = 0;
    QVector<qsizetype> m_open;
    QByteArray m_calendar;
    QByteArray m_child;
    QStringDecoder m_utf8{QStringDecoder::Utf8};
    QString m_strLineError;
    bool m_bRegular = true;
    bool m_bNul = false;
    bool m_bSawCalendar = false;
    bool m_bEndsInLineEnd = false;
};
