#include "IcalCalendar.h"

#include "IcalLimits.h"
#include "VemoVersion.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QVarLengthArray>

namespace
{
const char* const ProductId = "-//Quorvex//Vemo " VEMO_VERSION_STRING "//EN";

// The bytes at the end that start a character without finishing it; the decoder leaves them out.
qsizetype UnfinishedTail(const QByteArray& bytes)
{
    qsizetype continuations = 0;
    while (continuations < 3 && continuations < bytes.size() &&
           (bytes[bytes.size() - 1 - continuations] & 0xC0) == 0x80)
        ++continuations;
    if (continuations == bytes.size())
        return 0;
    const auto lead = static_cast<unsigned char>(bytes[bytes.size() - 1 - continuations]);
    const qsizetype needed = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    return continuations < needed ? continuations + 1 : 0;
}

// iCalendar text is UTF-8. libical reads up to a NUL, which text cannot hold, and takes a byte
// order mark for part of the first line; the text parsed goes without it, as the decoder reads
// it. The text is checked a piece at a time, so a large calendar is never held as UTF-16 too.
bool ToIcalText(const QByteArray& bytes, QByteArray& text, QString& error)
{
    constexpr qsizetype PieceBytes = 1 << 16;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QVarLengthArray<QChar> decoded(utf8.requiredSpace(PieceBytes));
    for (qsizetype at = 0; at < bytes.size() && !utf8.hasError(); at += PieceBytes)
        utf8.appendToBuffer(decoded.data(),
                            QByteArrayView(bytes).sliced(at, qMin(PieceBytes, bytes.size() - at)));
    if (utf8.hasError())
        error = QCoreApplication::translate("CIcalCalendar", "not UTF-8 text");
    else if (bytes.contains('\0'))
        error = QCoreApplication::translate("CIcalCalendar", "not iCalendar");
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype end = bytes.size() - UnfinishedTail(bytes);
    text = start == 0 && end == bytes.size() ? bytes : bytes.sliced(start, qMax(end - start, 0));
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
    return CheckParsed(m_components, error) && CIcalLimits::CheckZones(m_components, error);
}

bool CIcalCalendar::CheckParsed(const QVector<icalcomponent*>& components, QString& error)
{
    const QString parseError = FirstParseError(components);
    if (parseError.isEmpty())
        return true;
    error = QCoreApplication::translate("CIcalCalendar", "not valid iCalendar: %1").arg(parseError);
    return false;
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
