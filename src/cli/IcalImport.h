#pragma once

#include "ImportGroups.h"
#include "ItemSpool.h"
#include "sync/IcalCalendar.h"
#include "sync/ItemIcal.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class IGroupSink;
class QIODevice;

// A calendar file imported a to-do at a time, with what CAccountIcal::FromIcal says and makes of
// it. A first reading checks the whole file, keeps its time zones and converts to-do by to-do into
// a spool; a to-do that names a zone, and those after it, are converted by a second reading, once
// every zone is known and checked. The groups are handed over from the spool once all are read.
// The input may be read twice, so it must be able to seek.
class CIcalImport
{
public:
    enum class Result
    {
        Read,
        Refused,
        // The file is not one the reading in pieces surely reads as libical reads it whole; one no
        // larger than CIcalLimits::MaxFileBytes is for CAccountIcal::FromIcal.
        Irregular,
    };

    explicit CIcalImport(QIODevice& in);

    // The error is a one-line reason; events and journals passed over are counted in skipped.
    Result Read(IGroupSink& groups, QString& error, QStringList& warnings, int& skipped);

private:
    Result Check(QString& error);
    void CheckChild(const QByteArray& piece);
    void EndCalendar(const QByteArray& piece);
    icalcomponent* Calendar();
    // False when the input cannot be read again.
    bool ConvertDeferred();
    void Take(icalcomponent* todo);
    bool IsConverting() const { return m_reader.IsOk() && !m_bSpoolFailed; }

    QIODevice& m_in;
    // A calendar of its own for each calendar of the file, holding the zones directly inside it.
    std::vector<CIcalComponentPtr> m_calendars;
    CIcalComponentPtr m_calendar;
    // Other components with zone rules in them, kept for the zone check.
    std::vector<CIcalComponentPtr> m_zoned;
    QVector<icalcomponent*> m_zoneComponents;
    QString m_strParseError;
    QString m_strChildError;
    qsizetype m_nTodos = 0;
    qsizetype m_nReadableTodos = 0;
    int m_nSkipped = 0;
    bool m_bRegular = true;
    qsizetype m_nChildren = 0;
    // The first component, counted over all calendars, from which to-dos wait; -1 for none.
    qsizetype m_nDeferredFrom = -1;
    CItemIcal m_reader;
    bool m_bSpoolFailed = false;
    CImportGroups m_groups;
    CItemSpool m_spool;
};
