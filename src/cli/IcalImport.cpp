#include "IcalImport.h"

#include "AccountIcal.h"
#include "GroupSink.h"
#include "IcalPieceReader.h"
#include "model/VemoGroup.h"
#include "sync/IcalLimits.h"
#include "sync/ItemIcal.h"

#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace
{
using Step = CIcalPieceReader::Step;

bool HasZoneRules(const QVector<icalcomponent*>& components)
{
    return std::any_of(components.cbegin(), components.cend(),
                       [](icalcomponent* component)
                       {
                           const icalcomponent_kind kind = icalcomponent_isa(component);
                           return kind == ICAL_XSTANDARD_COMPONENT ||
                                  kind == ICAL_XDAYLIGHT_COMPONENT;
                       });
}

// A to-do whose text names no zone reads the same wherever its calendar's zones are.
bool MayNameZone(const QByteArray& piece)
{
    constexpr std::string_view name = "TZID";
    return std::search(piece.cbegin(), piece.cend(), name.cbegin(), name.cend(),
                       [](char ch, char upper) {
                           return std::toupper(static_cast<unsigned char>(ch)) == upper;
                       }) != piece.cend();
}

QString SpoolText()
{
    return QCoreApplication::translate("vemo-cli", "a temporary file cannot be written");
}
} // namespace

CIcalImport::CIcalImport(QIODevice& in)
    : m_in(in)
{
}

CIcalImport::Result CIcalImport::Read(IGroupSink& groups, QString& error, QStringList& warnings,
                                      int& skipped)
{
    if (const Result checked = Check(error); checked != Result::Read)
        return checked;
    if (m_nDeferredFrom >= 0 && IsConverting() && !ConvertDeferred())
        m_bSpoolFailed = true;
    error = m_bSpoolFailed ? SpoolText() : m_reader.Error();
    if (!error.isEmpty())
        return Result::Refused;
    warnings = m_reader.Warnings();
    if (const qsizetype misplaced = m_nTodos - m_nReadableTodos)
        warnings.append(CAccountIcal::MisplacedText(misplaced));
    for (qsizetype i = 0; i < m_groups.Names().size(); ++i)
    {
        CVemoGroup group;
        group.SetName(m_groups.Names()[i]);
        if (!m_spool.Load(i, group))
        {
            error = SpoolText();
            return Result::Refused;
        }
        groups.AddGroup(group);
    }
    skipped = m_nSkipped;
    return Result::Read;
}

// The faults come in the order the whole file's checks find them: its lines, its text, what
// libical could not parse, then its zones.
CIcalImport::Result CIcalImport::Check(QString& error)
{
    const bool small = m_in.size() <= CIcalLimits::MaxFileBytes;
    CIcalPieceReader pieces(m_in);
    QByteArray piece;
    for (Step step = pieces.Next(piece); step != Step::End; step = pieces.Next(piece))
    {
        if (step == Step::Child)
            CheckChild(piece);
        else
            EndCalendar(piece);
    }
    error = pieces.LineError();
    if (small)
        CIcalLimits::CheckLineCount(pieces.PhysicalLines(), error);
    if (error.isEmpty() && (!pieces.IsRegular() || !m_bRegular))
    {
        if (small)
            return Result::Irregular;
        error = CIcalLimits::TooLargeText();
    }
    if (!error.isEmpty())
        return Result::Refused;
    if (!pieces.IsUtf8())
        error = QCoreApplication::translate("CIcalCalendar", "not UTF-8 text");
    else if (pieces.HasNul())
        error = QCoreApplication::translate("CIcalCalendar", "not iCalendar");
    else if (!m_strParseError.isEmpty())
        error = m_strParseError;
    else
        CIcalLimits::CheckZones(m_zoneComponents, error);
    return error.isEmpty() ? Result::Read : Result::Refused;
}

// Only the first complaint counts, so once there is one nothing more is parsed. libical would
// read a piece only up to a NUL, which is refused before any complaint of the parser. To-dos are
// converted as they come until one may need a zone the file has not given yet; from that one on
// they wait for the second reading.
void CIcalImport::CheckChild(const QByteArray& piece)
{
    const qsizetype index = m_nChildren++;
    if (!m_strParseError.isEmpty() || !m_strChildError.isEmpty() || piece.contains('\0'))
        return;
    CIcalComponentPtr child(icalparser_parse_string(piece.constData()));
    if (!child)
    {
        m_bRegular = false;
        return;
    }
    const QVector<icalcomponent*> components = CIcalLimits::Components(child.get());
    CIcalCalendar::CheckParsed(components, m_strChildError);
    const icalcomponent_kind kind = icalcomponent_isa(child.get());
    if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT)
        ++m_nSkipped;
    m_nTodos += CAccountIcal::TodoCount(components);
    if (kind == ICAL_VTODO_COMPONENT)
    {
        ++m_nReadableTodos;
        if (m_nDeferredFrom < 0 && MayNameZone(piece))
            m_nDeferredFrom = index;
        if (m_nDeferredFrom < 0 && m_strChildError.isEmpty() && IsConverting())
            Take(child.get());
    }
    const bool zoned = HasZoneRules(components);
    if (zoned)
        m_zoneComponents += components;
    if (kind == ICAL_VTIMEZONE_COMPONENT)
        icalcomponent_add_component(Calendar(), child.release());
    else if (zoned)
        m_zoned.push_back(std::move(child));
}

// A calendar's own properties come before its components in the order complaints are found.
void CIcalImport::EndCalendar(const QByteArray& piece)
{
    QString error;
    if (m_strParseError.isEmpty() && !piece.contains('\0'))
    {
        const CIcalComponentPtr own(icalparser_parse_string(piece.constData()));
        if (!own || icalcomponent_isa(own.get()) != ICAL_VCALENDAR_COMPONENT)
            m_bRegular = false;
        else if (CIcalCalendar::CheckParsed(CIcalLimits::Components(own.get()), error))
            error = m_strChildError;
        m_strParseError = error;
    }
    m_strChildError.clear();
    Calendar();
    m_calendars.push_back(std::move(m_calendar));
}

icalcomponent* CIcalImport::Calendar()
{
    if (!m_calendar)
        m_calendar.reset(icalcomponent_new_vcalendar());
    return m_calendar.get();
}

// Each to-do is read inside a calendar holding its calendar's zones, as it would be in the whole
// file.
bool CIcalImport::ConvertDeferred()
{
    if (!m_in.seek(0))
        return false;
    CIcalPieceReader pieces(m_in);
    size_t calendar = 0;
    qsizetype index = 0;
    QByteArray piece;
    for (Step step = pieces.Next(piece); step != Step::End && IsConverting();
         step = pieces.Next(piece))
    {
        if (step == Step::CalendarEnd)
            ++calendar;
        if (step == Step::CalendarEnd || index++ < m_nDeferredFrom)
            continue;
        const CIcalComponentPtr todo(icalparser_parse_string(piece.constData()));
        if (!todo || icalcomponent_isa(todo.get()) != ICAL_VTODO_COMPONENT)
            continue;
        icalcomponent* parent = m_calendars[calendar].get();
        icalcomponent_add_component(parent, todo.get());
        Take(todo.get());
        icalcomponent_remove_component(parent, todo.get());
    }
    return true;
}

// The first to-do that cannot become an item ends the converting.
void CIcalImport::Take(icalcomponent* todo)
{
    const CVemoItem item = m_reader.FromTodo(todo);
    const QString category = CItemIcal::GroupName(todo);
    m_bSpoolFailed = m_reader.IsOk() && !m_spool.Add(m_groups.ForCategory(category), item);
}
