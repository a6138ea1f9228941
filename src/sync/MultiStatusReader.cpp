/*
 * Reads a WebDAV multistatus body in one forward pass of QXmlStreamReader. Read checks the size
 * and the root, then passes each DAV:response to ReadResponse, which gathers its hrefs, its status
 * and its propstats; ReadPropStat lists each property's name through ReadProp and merges the
 * values of a 2xx propstat into the response's CDavProperties with Add. Elements are matched by
 * namespace URI and local name. Any problem is raised as an error on the reader, and Read then
 * drops every response and the token, so a body is taken whole or not at all.
 */
#include "MultiStatusReader.h"

#include <QXmlStreamReader>

namespace
{
bool Is(const QXmlStreamReader& xml, const QString& ns, QLatin1String name)
{
    // Comparing the namespace URI rather than the qualified name makes "D:href" and an unprefixed
    // href in a default DAV: namespace match alike.
    return xml.namespaceUri() == ns && xml.name() == name;
}

// "HTTP/1.1 404 Not Found" -> 404; 0 for anything else.
int StatusCode(const QString& line)
{
    // "HTTP/1.1 404 Not Found" splits into four parts; parts[1] is "404", three characters, so
    // 404. "HTTP/1.1 099" gives 99, below 100, so 0.
    const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 2 || !parts[0].startsWith(QLatin1String("HTTP/")) || parts[1].size() != 3)
        return 0;
    bool ok = false;
    const int code = parts[1].toInt(&ok);
    return ok && code >= 100 ? code : 0;
}

int ReadStatus(QXmlStreamReader& xml)
{
    const int code = StatusCode(xml.readElementText());
    // Only the first error is kept: readElementText may already have raised one with a more exact
    // message.
    if (code == 0 && !xml.hasError())
        xml.raiseError(QStringLiteral("status is not an HTTP status line"));
    return code;
}

// The text of the first DAV:href inside the current element.
QString ReadInnerHref(QXmlStreamReader& xml)
{
    QString href;
    // readNextStartElement returns false at the current element's end tag or on an error, so each
    // loop of this kind consumes its element through its close.
    while (xml.readNextStartElement())
    {
        // Later hrefs are skipped, so the first one wins.
        if (Is(xml, DavNamespace, QLatin1String("href")) && href.isEmpty())
            href = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    return href;
}

void ReadResourceType(QXmlStreamReader& xml, CDavProperties& props)
{
    while (xml.readNextStartElement())
    {
        if (Is(xml, DavNamespace, QLatin1String("collection")))
            props.m_bCollection = true;
        else if (Is(xml, CalDavNamespace, QLatin1String("calendar")))
            props.m_bCalendar = true;
        // Each child is skipped to its end, known or not, so the loop goes on with its siblings.
        xml.skipCurrentElement();
    }
}

void ReadComponents(QXmlStreamReader& xml, CDavProperties& props)
{
    while (xml.readNextStartElement())
    {
        if (Is(xml, CalDavNamespace, QLatin1String("comp")))
            props.m_components.append(xml.attributes().value(QLatin1String("name")).toString());
        xml.skipCurrentElement();
    }
}

void ReadProperty(QXmlStreamReader& xml, CDavProperties& props)
{
    // Every branch consumes the whole element, leaving the reader at its end tag as ReadProp's
    // loop needs.
    if (Is(xml, DavNamespace, QLatin1String("getetag")))
        props.m_strETag = xml.readElementText().trimmed();
    else if (Is(xml, DavNamespace, QLatin1String("displayname")))
        props.m_strDisplayName = xml.readElementText();
    else if (Is(xml, DavNamespace, QLatin1String("sync-token")))
        props.m_strSyncToken = xml.readElementText().trimmed();
    else if (Is(xml, CalendarServerNamespace, QLatin1String("getctag")))
        props.m_strCTag = xml.readElementText().trimmed();
    else if (Is(xml, CalDavNamespace, QLatin1String("calendar-data")))
        props.m_strCalendarData = xml.readElementText();
    else if (Is(xml, DavNamespace, QLatin1String("resourcetype")))
        ReadResourceType(xml, props);
    else if (Is(xml, CalDavNamespace, QLatin1String("supported-calendar-component-set")))
        ReadComponents(xml, props);
    else if (Is(xml, DavNamespace, QLatin1String("current-user-principal")))
        props.m_strPrincipalHref = ReadInnerHref(xml);
    else if (Is(xml, CalDavNamespace, QLatin1String("calendar-home-set")))
        props.m_strHomeSetHref = ReadInnerHref(xml);
    else
        xml.skipCurrentElement();
}

void ReadProp(QXmlStreamReader& xml, CDavPropStat& propStat, CDavProperties& props)
{
    while (xml.readNextStartElement())
    {
        // Every property is named, known or not, e.g. "{DAV:}getetag".
        propStat.m_names.append(QStringLiteral("{%1}%2").arg(xml.namespaceUri(), xml.name()));
        ReadProperty(xml, props);
    }
}
} // namespace

void CDavProperties::Add(const CDavProperties& other)
{
    // Only non-empty values overwrite, so an empty value in a later propstat never clears one an
    // earlier propstat gave.
    for (auto member : {&CDavProperties::m_strETag, &CDavProperties::m_strDisplayName,
                        &CDavProperties::m_strPrincipalHref, &CDavProperties::m_strHomeSetHref,
                        &CDavProperties::m_strSyncToken, &CDavProperties::m_strCTag,
                        &CDavProperties::m_strCalendarData})
    {
        if (!(other.*member).isEmpty())
            this->*member = other.*member;
    }
    m_bCollection = m_bCollection || other.m_bCollection;
    m_bCalendar = m_bCalendar || other.m_bCalendar;
    // Lists are appended, so a name given by two propstats appears twice.
    m_components += other.m_components;
}

bool CMultiStatusReader::Read(const QByteArray& body)
{
    m_responses.clear();
    m_strSyncToken.clear();
    m_strError.clear();
    // The size is checked before any parsing.
    if (body.size() > MaxBytes)
    {
        m_strError = QStringLiteral("answer too large");
        return false;
    }
    QXmlStreamReader xml(body);
    // A wrong root raises an error, after which the loop below reads nothing.
    if (xml.readNextStartElement() && !Is(xml, DavNamespace, QLatin1String("multistatus")))
        xml.raiseError(QStringLiteral("not a multistatus answer"));
    while (xml.readNextStartElement())
    {
        if (Is(xml, DavNamespace, QLatin1String("response")))
            ReadResponse(xml);
        else if (Is(xml, DavNamespace, QLatin1String("sync-token")))
            m_strSyncToken = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    // What follows the root must still be well-formed, so a cut-short answer is never read as a
    // whole one.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
    {
        m_strError = xml.errorString();
        // Responses read before the error are dropped with the token.
        m_responses.clear();
        m_strSyncToken.clear();
        return false;
    }
    return true;
}

void CMultiStatusReader::ReadResponse(QXmlStreamReader& xml)
{
    CDavResponse response;
    QStringList hrefs;
    while (xml.readNextStartElement())
    {
        if (Is(xml, DavNamespace, QLatin1String("href")))
            hrefs.append(xml.readElementText().trimmed());
        else if (Is(xml, DavNamespace, QLatin1String("status")))
            response.m_nStatus = ReadStatus(xml);
        else if (Is(xml, DavNamespace, QLatin1String("propstat")))
            ReadPropStat(xml, response);
        else
            xml.skipCurrentElement();
    }
    // A response with no href is an error, since nothing could be recorded for it.
    if (hrefs.isEmpty() && !xml.hasError())
        xml.raiseError(QStringLiteral("response without href"));
    // A response with a status may name several resources that share it.
    for (const QString& href : std::as_const(hrefs))
    {
        // The cap counts each href, so one response naming many resources counts as many.
        if (m_responses.size() >= MaxResponses)
        {
            xml.raiseError(QStringLiteral("too many responses"));
            return;
        }
        // Each href gets a copy of the same status and properties.
        response.m_strHref = href;
        m_responses.append(response);
    }
}

void CMultiStatusReader::ReadPropStat(QXmlStreamReader& xml, CDavResponse& response)
{
    CDavPropStat propStat;
    CDavProperties props;
    while (xml.readNextStartElement())
    {
        if (Is(xml, DavNamespace, QLatin1String("prop")))
            ReadProp(xml, propStat, props);
        else if (Is(xml, DavNamespace, QLatin1String("status")))
            propStat.m_nStatus = ReadStatus(xml);
        else
            xml.skipCurrentElement();
    }
    if (propStat.m_nStatus == 0 && !xml.hasError())
        xml.raiseError(QStringLiteral("propstat without status"));
    // Only a 2xx propstat's values are merged; others are still listed with their names and
    // status.
    if (propStat.m_nStatus / 100 == 2)
        response.m_props.Add(props);
    response.m_propStats.append(propStat);
}
