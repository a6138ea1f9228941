#pragma once

#include "AccountSnapshot.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVector>

#include <libical/ical.h>

// The account as an iCalendar document with one to-do per item, for calendar programs. It holds
// what a calendar can show; the JSON export stays the one that keeps every field.
class CAccountIcal
{
public:
    static QByteArray ToIcal(const CAccountSnapshot& account);
    // The same written a to-do at a time, with the groups handed over one at a time, so only one
    // group and one to-do are held at once; false when the output could not be written.
    static bool WriteIcal(const CAccountSnapshot& account, qsizetype groupCount,
                          const CAccountSnapshot::GroupSource& groupAt, QIODevice& out);
    // False with a one-line reason when the text is not iCalendar or holds a to-do that cannot
    // become an item. Events and journals are passed over and counted in skipped; what had to be
    // simplified to fit an item is said in warnings, a line each.
    static bool FromIcal(const QByteArray& ical, CAccountSnapshot& account, QString& error,
                         int& skipped, QStringList& warnings);
    // The warning for to-dos that are not directly inside a calendar, and the to-dos among
    // components.
    static QString MisplacedText(qsizetype misplaced);
    static qsizetype TodoCount(const QVector<icalcomponent*>& components);
};
