#include "IcalCalendar.h"

#include "IcalLimits.h"
#include "VemoVersion.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace
{
const char* const ProductId = "-//Quorvex//Vemo " VEMO_VERSION_STRING "//EN";

// iCalendar text is UTF-8. libical reads up to a NUL, which text cannot hold, and takes a byte
// order mark for part of the first line; the decoder drops it.
bool ToIcalText(const QByteArray& bytes, QByteArray& text, QString& error)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(bytes);
    if (utf8.hasError())
        error = QCoreApplication::translate("CIcalCalendar", "not UTF-8 text");
    else if (decoded.contains(QChar::Null))
        error = QCoreApplication::translate("CIcalCalendar", "not iCalendar");
    text = decoded.toUtf8();
    return error.isEmpty();
}

// libical marks what it cannot parse with an error property and reads on; one is enough to
// refuse the text.
QString FirstParseError(const QVector<icalcomponent*>& components)
{
    for (icalcomponent* component : components)
    {
        if (icalproperty* error =
                icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY))
            return QString::fromUtf8(icalproperty_get_xlicerror(error));
    }
    return {};
}
} // namespace

bool CIcalCalendar::Parse(const QByteArray& bytes, QString& error)
{
    if (!CIcalLimits::CheckText(bytes, error) || !ToIcalText(bytes, m_source, error))
        return false;
    m_root.reset(icalparser_parse_string(m_source.constData()));
    if (!m_root)
    {
        error = QCoreApplication::translate("CIcalCalendar", "not iCalendar");
        return false;
    }
    m_components = CIcalLimits::Components(m_root.get());
    return true;
}

bool CIcalCalendar::Check(QString& error) const
{
    if (const QString parseError = FirstParseError(m_components); !parseError.isEmpty())
    {
        error =
            QCoreApplication::translate("CIcalCalendar", "not valid iCalendar: %1").arg(parseError);
        return false;
    }
    return CIcalLimits::CheckZones(m_components, error);
}

icalcomponent* CIcalCalendar::NewCalendar()
{
    icalcomponent* calendar = icalcomponent_new_vcalendar();
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid(ProductId));
    return calendar;
}

QByteArray CIcalCalendar::Text(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    const QByteArray ical(text);
    icalmemory_free_buffer(text);
    return ical;
}

QByteArray CIcalCalendar::Text(icalproperty* property)
{
    char* text = icalproperty_as_ical_string_r(property);
    const QByteArray ical(text);
    icalmemory_free_buffer(text);
    return ical;
}
