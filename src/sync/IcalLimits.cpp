#include "IcalLimits.h"

#include "IcalLines.h"

#include <QCoreApplication>

#include <algorithm>

namespace
{
// libical expands a zone up to this year when a time that late is read in it.
constexpr int LastZoneYear = 2582;
// Years the zones' rules span and changes they make, over the whole file: a zone that changes
// twice a year since 1601 costs under 4,000, and the fastest-changing rules stay within about half
// a second.
constexpr qint64 MaxZoneSteps = 50000;

// libical reads numbers of ten digits and more in a duration modulo 2^32.
bool HasLongNumber(const QByteArray& line)
{
    int digits = 0;
    for (const char ch : line)
    {
        digits = ch >= '0' && ch <= '9' ? digits + 1 : 0;
        if (digits > 9)
            return true;
    }
    return false;
}

QString Shortened(const QByteArray& line)
{
    const QString text = QString::fromUtf8(line.left(80));
    return line.size() > 80 ? text + QStringLiteral("...") : text;
}

// libical tells of an END without a BEGIN on standard error, where a script reading vemo-cli's
// messages would take it for one of them. It drops a property it cannot read by searching its
// component's list from the start: properties a component may hold are limited, as the lines of
// the file are, so that no file makes it search without end. The properties read so far in each
// open component are in open, the outermost first.
bool CheckStructure(const CIcalLines& line, QVector<qsizetype>& open, QString& error)
{
    const QByteArray name = line.Name();
    if (name == "BEGIN")
    {
        open.append(0);
        if (open.size() > CIcalLimits::MaxDepth)
            error = QCoreApplication::translate("CIcalLimits",
                                                "line %1: components nested deeper than %2")
                        .arg(line.Number())
                        .arg(CIcalLimits::MaxDepth);
    }
    else if (name == "END")
    {
        if (open.isEmpty())
            error = QCoreApplication::translate("CIcalLimits", "line %1: END without a BEGIN")
                        .arg(line.Number());
        else
            open.removeLast();
    }
    else if (!open.isEmpty() && ++open.last() > CIcalLimits::MaxProperties)
    {
        error = QCoreApplication::translate("CIcalLimits",
                                            "line %1: more than %2 properties in one component")
                    .arg(line.Number())
                    .arg(CIcalLimits::MaxProperties);
    }
    else if ((name == "DURATION" || name == "TRIGGER") && HasLongNumber(line.Unfolded()))
    {
        error = QCoreApplication::translate("CIcalLimits", "%1 is not a duration Vemo can hold")
                    .arg(Shortened(line.Unfolded()));
    }
    return error.isEmpty();
}

qint64 ZoneRuleSteps(const icaltimetype& from, icalproperty* rrule, qint64 budget)
{
    qint64 steps = std::max(0, LastZoneYear - from.year + 1);
    icalrecur_iterator* changes = icalrecur_iterator_new(icalproperty_get_rrule(rrule), from);
    if (!changes)
        return steps;
    for (icaltimetype at = icalrecur_iterator_next(changes);
         !icaltime_is_null_time(at) && at.year <= LastZoneYear && steps <= budget;
         at = icalrecur_iterator_next(changes))
        ++steps;
    icalrecur_iterator_free(changes);
    return steps;
}

QString ZoneName(icalcomponent* rules)
{
    icalcomponent* zone = icalcomponent_get_parent(rules);
    icalproperty* tzid =
        zone ? icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY) : nullptr;
    return QString::fromUtf8(tzid ? icalproperty_get_tzid(tzid) : "");
}
} // namespace

bool CIcalLimits::CheckText(const QByteArray& text, QString& error)
{
    if (text.size() > MaxFileBytes)
    {
        error = TooLargeText();
        return false;
    }
    CIcalLines lines(text);
    QVector<qsizetype> open;
    while (error.isEmpty() && lines.Next())
        CheckLine(lines, open, error);
    if (!CheckLineCount(lines.PhysicalLines(), error))
        return false;
    return error.isEmpty();
}

bool CIcalLimits::CheckLine(const CIcalLines& line, QVector<qsizetype>& open, QString& error)
{
    if (line.Unfolded().size() > MaxLineBytes)
    {
        error = QCoreApplication::translate("CIcalLimits", "line %1 is longer than %2 MiB")
                    .arg(line.Number())
                    .arg(MaxLineBytes >> 20);
        return false;
    }
    return CheckStructure(line, open, error);
}

bool CIcalLimits::CheckLineCount(qsizetype physicalLines, QString& error)
{
    if (physicalLines <= MaxLines)
        return true;
    error = QCoreApplication::translate("CIcalLimits", "more than %1 lines").arg(MaxLines);
    return false;
}

QString CIcalLimits::TooLargeText()
{
    return QCoreApplication::translate("CIcalLimits", "larger than %1 MiB").arg(MaxFileBytes >> 20);
}

// A zone changes at most yearly in any real calendar; a rule that steps faster, or rules that
// step too far between them, would have libical expand them without end.
bool CIcalLimits::CheckZones(const QVector<icalcomponent*>& components, QString& error)
{
    qint64 budget = MaxZoneSteps;
    for (icalcomponent* component : components)
    {
        const icalcomponent_kind kind = icalcomponent_isa(component);
        icalproperty* start = icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY);
        // Without a start libical expands no rule.
        if ((kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) || !start)
            continue;
        const icaltimetype from = icalproperty_get_dtstart(start);
        for (icalproperty* rrule = icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY);
             rrule; rrule = icalcomponent_get_next_property(component, ICAL_RRULE_PROPERTY))
        {
            const bool yearly = icalproperty_get_rrule(rrule).freq == ICAL_YEARLY_RECURRENCE;
            if (yearly)
                budget -= ZoneRuleSteps(from, rrule, budget);
            if (!yearly || budget < 0)
            {
                error = QCoreApplication::translate(
                            "CIcalLimits", "the time zone \"%1\" changes too often: RRULE:%2")
                            .arg(ZoneName(component),
                                 QString::fromUtf8(icalproperty_get_value_as_string(rrule)));
                return false;
            }
        }
    }
    return true;
}

QVector<icalcomponent*> CIcalLimits::Components(icalcomponent* root)
{
    QVector<icalcomponent*> components;
    QVector<icalcomponent*> pending{root};
    while (!pending.isEmpty())
    {
        icalcomponent* component = pending.takeLast();
        components.append(component);
        const qsizetype firstChild = pending.size();
        for (icalcomponent* child =
                 icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
             child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
            pending.append(child);
        // Taken from the back, the children come out in their own order.
        std::reverse(pending.begin() + firstChild, pending.end());
    }
    return components;
}
