#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <libical/ical.h>

class CIcalLines;

// What a calendar file may ask of libical. Its parser reads long lines in quadratic time, drops
// each property it cannot read in time that grows with its component, its tree is freed by
// recursion, it wraps durations of ten digits and more, and it expands a time zone's rules in
// memory: a file that would ask more than these limits is refused before it does.
class CIcalLimits
{
public:
    // The most text libical is given at once; a file read in pieces may be larger.
    static constexpr qsizetype MaxFileBytes = qsizetype(64) << 20;
    static constexpr qsizetype MaxLineBytes = qsizetype(1) << 20;
    // Above the lines of the largest export the file size lets in (about 17 lines an item).
    static constexpr qsizetype MaxLines = 4000000;
    static constexpr int MaxDepth = 16;
    static constexpr qsizetype MaxProperties = 100;

    // Checks the text before libical parses it; false with a one-line reason.
    static bool CheckText(const QByteArray& text, QString& error);
    // The same checks for a text read a part at a time: each content line in turn, with the
    // properties read so far in each open component, outermost first, in open; then the count of
    // physical lines.
    static bool CheckLine(const CIcalLines& line, QVector<qsizetype>& open, QString& error);
    static bool CheckLineCount(qsizetype physicalLines, QString& error);
    static QString TooLargeText();
    // Checks the zones of a parsed file before any of its times is read.
    static bool CheckZones(const QVector<icalcomponent*>& components, QString& error);
    // Every component of the tree in document order, without recursion.
    static QVector<icalcomponent*> Components(icalcomponent* root);
};
