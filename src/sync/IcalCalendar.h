#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <libical/ical.h>

#include <memory>

struct CIcalComponentFree
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using CIcalComponentPtr = std::unique_ptr<icalcomponent, CIcalComponentFree>;

// A calendar text parsed by libical within what CIcalLimits lets it be asked, owning the tree.
class CIcalCalendar
{
public:
    // Checks the text against the limits and as UTF-8, then parses it; false with a one-line
    // reason.
    bool Parse(const QByteArray& bytes, QString& error);
    // The parser's own complaints and the zones, checked before any time in the tree is read.
    bool Check(QString& error) const;
    // The first of those complaints in the components given, for a calendar parsed in parts.
    static bool CheckParsed(const QVector<icalcomponent*>& components, QString& error);

    icalcomponent* Root() const { return m_root.get(); }
    // The text parsed, as UTF-8 without a byte order mark.
    const QByteArray& Source() const { return m_source; }
    // Every component of the tree in document order.
    const QVector<icalcomponent*>& Components() const { return m_components; }

    // An empty VCALENDAR that names Vemo as its maker; the caller owns it.
    static icalcomponent* NewCalendar();
    static QByteArray Text(icalcomponent* component);
    static QByteArray Text(icalproperty* property);

private:
    QByteArray m_source;
    CIcalComponentPtr m_root;
    QVector<icalcomponent*> m_components;
};
