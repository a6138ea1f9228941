/*
 * Serves an in-memory CalDAV store through the QNetworkAccessManager interface. createRequest
 * reads the verb, the path, the Depth and precondition headers and the body, may apply a queued
 * fault, and sends the request by verb to a handler; the handler's status, XML multistatus body
 * and headers go to a CMemoryReply. Calendars are keyed by hrefs ending in '/', and each holds
 * members keyed by href with an order number, an etag and iCalendar text. A sync token names a
 * snapshot of one calendar's etags in m_tokens. m_currentTokens caches each calendar's current
 * token, and Touch drops that entry whenever members change, so the next listing mints a new
 * token. Quirk flags switch on server differences such as paged changes, listings without etags,
 * content-hash tokens and names escaped twice.
 */
#include "MemoryCalDav.h"

#include "MemoryReply.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QIODevice>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace
{
const QString Dav = QStringLiteral("DAV:");
const QString CalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");
const QString CalendarServer = QStringLiteral("http://calendarserver.org/ns/");
// The root and the well-known address point to this principal, and the principal points to
// HomeHref.
const QString PrincipalHref = QStringLiteral("/principals/alice/");

// The d, c and cs prefixes are declared on the multistatus root. writeEndDocument closes the root,
// which is still open after writeResponses.
QByteArray MultiStatus(const std::function<void(QXmlStreamWriter& xml)>& writeResponses)
{
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    xml.writeNamespace(Dav, QStringLiteral("d"));
    xml.writeNamespace(CalDav, QStringLiteral("c"));
    xml.writeNamespace(CalendarServer, QStringLiteral("cs"));
    xml.writeStartElement(Dav, QStringLiteral("multistatus"));
    writeResponses(xml);
    xml.writeEndDocument();
    return body;
}

void WriteStatus(QXmlStreamWriter& xml, int status)
{
    // The status text has a fixed reason phrase, for example "HTTP/1.1 404 Memory".
    xml.writeTextElement(Dav, QStringLiteral("status"),
                         QStringLiteral("HTTP/1.1 %1 Memory").arg(status));
}

// A response with one 200 propstat whose properties writeProps writes.
void WriteResponse(QXmlStreamWriter& xml, const QString& href,
                   const std::function<void(QXmlStreamWriter& xml)>& writeProps)
{
    xml.writeStartElement(Dav, QStringLiteral("response"));
    xml.writeTextElement(Dav, QStringLiteral("href"), href);
    xml.writeStartElement(Dav, QStringLiteral("propstat"));
    xml.writeStartElement(Dav, QStringLiteral("prop"));
    writeProps(xml);
    xml.writeEndElement();
    WriteStatus(xml, 200);
    xml.writeEndElement();
    xml.writeEndElement();
}

// The response has only an href and a status, with no propstat. It is used for missing members,
// removed members and the 507 paging marker.
void WriteStatusResponse(QXmlStreamWriter& xml, const QString& href, int status)
{
    xml.writeStartElement(Dav, QStringLiteral("response"));
    xml.writeTextElement(Dav, QStringLiteral("href"), href);
    WriteStatus(xml, status);
    xml.writeEndElement();
}

void WriteHref(QXmlStreamWriter& xml, const QString& ns, const QString& name, const QString& href)
{
    xml.writeStartElement(ns, name);
    xml.writeTextElement(Dav, QStringLiteral("href"), href);
    xml.writeEndElement();
}

// The texts of every element of the body with the name, in order.
QStringList ElementTexts(const QByteArray& body, const QString& ns, const QString& name)
{
    // Elements match by namespace and local name at any depth. Reading stops at the first XML
    // error, so a malformed body yields only the texts found before it, and an empty body yields
    // an empty list.
    QStringList texts;
    QXmlStreamReader xml(body);
    while (!xml.atEnd())
    {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.namespaceUri() == ns &&
            xml.name() == name)
            texts.append(xml.readElementText().trimmed());
    }
    return texts;
}

// Collects the name attribute of each CalDAV comp element in document order.
QStringList ComponentNames(const QByteArray& body)
{
    QStringList names;
    QXmlStreamReader xml(body);
    while (!xml.atEnd())
    {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.namespaceUri() == CalDav &&
            xml.name() == QLatin1String("comp"))
            names.append(xml.attributes().value(QLatin1String("name")).toString());
    }
    return names;
}

QString RootName(const QByteArray& body)
{
    QXmlStreamReader xml(body);
    // Returns the root's local name without its namespace, or an empty string for an empty or
    // non-XML body.
    return xml.readNextStartElement() ? xml.name().toString() : QString();
}

bool IsCollectionHref(const QString& href)
{
    return href.endsWith(QLatin1Char('/'));
}

QString Parent(const QString& href)
{
    // Example: "/calendars/alice/phone-3/x.ics" gives "/calendars/alice/phone-3/", and
    // "/calendars/alice/phone-3/" is first chopped to "/calendars/alice/phone-3" and gives
    // "/calendars/alice/". An href with no '/' gives an empty string.
    const QString trimmed = IsCollectionHref(href) ? href.chopped(1) : href;
    return trimmed.left(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

QString IcalText(QString value)
{
    // Backslashes are escaped first, so the backslashes added for ';', ',' and newline are not
    // doubled again. For example, "a,b" followed by a newline and "c" becomes a\,b\nc with a
    // literal backslash-n.
    return value.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char(';'), QLatin1String("\\;"))
        .replace(QLatin1Char(','), QLatin1String("\\,"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

} // namespace

// Formats the seconds as UTC; for example, 0 gives "19700101T000000Z".
QByteArray CMemoryCalDav::IcalTime(qint64 when)
{
    return QDateTime::fromSecsSinceEpoch(when, QTimeZone::utc())
        .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
        .toLatin1();
}

namespace
{

QByteArray Calendar(const QByteArray& component)
{
    // The component must end with CRLF, because END:VCALENDAR is appended directly after it.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Memory//Phone 1.0//EN\r\n" + component +
           "END:VCALENDAR\r\n";
}

// The name is everything before the first ':' or ';' (where parameters start), upper-cased:
// "due;tzid=x:..." gives "DUE". A line with neither character is returned whole.
QByteArray PropertyName(const QByteArray& line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ':' && line[end] != ';')
        ++end;
    return line.left(end).toUpper();
}

// Sets each property of the first VTODO (not of its alarms) to its line, in place of the
// lines it had; an empty line removes the property. Folded lines are unfolded first.
QByteArray SetToDoLines(const QByteArray& text, const QList<QPair<QByteArray, QByteArray>>& lines)
{
    const auto isSet = [&lines](const QByteArray& name)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&name](const auto& entry) { return entry.first == name; });
    };
    QList<QByteArray> out;
    QList<QByteArray> components;
    bool placed = false;
    // Unfolding removes each CRLF followed by a space. Splitting on '\n' leaves a trailing '\r',
    // which trimmed() removes.
    for (QByteArray line : QByteArray(text).replace("\r\n ", "").split('\n'))
    {
        line = line.trimmed();
        const QByteArray name = PropertyName(line);
        // This is true only while the innermost open component is VTODO, so properties of a nested
        // VALARM are never replaced or dropped.
        const bool inToDo = !components.isEmpty() && components.last() == "VTODO";
        // The replacement lines are inserted once, just before the first BEGIN or END met inside
        // the VTODO. That is before a nested alarm or before END:VTODO, so they stay among the
        // VTODO's own properties.
        if (inToDo && !placed && (name == "BEGIN" || name == "END"))
        {
            for (const auto& [property, replacement] : lines)
            {
                if (!replacement.isEmpty())
                    out.append(replacement);
            }
            placed = true;
        }
        if (name == "BEGIN")
            components.append(line.mid(6).toUpper());
        else if (name == "END" && !components.isEmpty())
            components.removeLast();
        else if (line.isEmpty() || (inToDo && isSet(name)))
            continue;
        out.append(line);
    }
    return out.join("\r\n") + "\r\n";
}
} // namespace

const QString CMemoryCalDav::HomeHref = QStringLiteral("/calendars/alice/");

CMemoryCalDav::CMemoryCalDav(Quirks quirks, QObject* parent)
    : QNetworkAccessManager(parent)
    , m_quirks(quirks)
{
}

CMemoryCalDav::~CMemoryCalDav() = default;

QUrl CMemoryCalDav::Address()
{
    return QUrl(QStringLiteral("http://dav.test/"));
}

void CMemoryCalDav::InjectFault(Fault fault, const QByteArray& verb)
{
    // Faults wait in a queue. Each one is used by the first matching request, and an empty verb
    // matches any verb.
    m_faults.append({fault, verb});
}

void CMemoryCalDav::Restart()
{
    // Calendars and members survive a restart, but every token issued before it is unknown
    // afterwards, so syncing from one gets the 403 valid-sync-token error.
    m_tokens.clear();
    m_currentTokens.clear();
}

QNetworkReply* CMemoryCalDav::createRequest(Operation, const QNetworkRequest& request,
                                            QIODevice* outgoingData)
{
    // The verb comes only from CustomVerbAttribute, because the Operation argument is ignored. A
    // request without that attribute has an empty verb and gets 405. The path is kept fully
    // encoded so that it compares with stored hrefs as sent.
    CRequest asked{request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray(),
                   request.url().path(QUrl::FullyEncoded),
                   request.rawHeader("Depth"),
                   request.rawHeader("If-Match"),
                   request.rawHeader("If-None-Match"),
                   outgoingData ? outgoingData->readAll() : QByteArray()};
    auto* reply = new CMemoryReply(request, asked.m_verb, this);
    // Every request is counted by verb, including requests that a fault then stops.
    ++m_counts[asked.m_verb];
    if (m_requestHook)
        m_requestHook(asked.m_verb, asked.m_strPath);
    // This starting value is never used, since fault is only read when TakeFault returns true.
    Fault fault = Fault::LoseAnswer;
    const bool faulty = TakeFault(asked, fault);
    // Forbidden answers 403 without touching the store. Unanswered returns a reply that is never
    // answered or lost.
    if (faulty && fault == Fault::Forbidden)
    {
        reply->Answer(403, QByteArray());
        if (m_answerHook)
            m_answerHook(asked.m_verb, asked.m_strPath, asked.m_body, 403);
    }
    if (faulty && (fault == Fault::Forbidden || fault == Fault::Unanswered))
        return reply;
    // Race rewrites the target member before handling, using m_raceWrite if it is set or otherwise
    // a re-put of the member's own text. The re-put gives the member a new etag, so a PUT or
    // DELETE with the old If-Match gets 412. TakeFault only picks Race for an If-Match request on
    // an existing member, so this lookup finds it.
    if (faulty && fault == Fault::Race)
    {
        if (m_raceWrite)
            m_raceWrite(asked.m_strPath);
        else
            PutMember(
                asked.m_strPath,
                m_collections[CollectionOf(asked.m_strPath)].m_members[asked.m_strPath].m_text);
    }
    const CAnswer answer = Handle(asked);
    // The hook gets status 0 for a lost answer, since the store has changed but the client never
    // sees a status.
    if (m_answerHook)
        m_answerHook(asked.m_verb, asked.m_strPath, asked.m_body,
                     !faulty || fault == Fault::Race ? answer.m_nStatus : 0);
    // LoseAnswer still handles the request, so the store changes even though the reply is lost.
    if (faulty && fault == Fault::LoseAnswer)
        reply->Lose();
    else if (!faulty || fault == Fault::Race)
        reply->Answer(answer.m_nStatus, answer.m_body, answer.m_headers);
    return reply;
}

bool CMemoryCalDav::TakeFault(const CRequest& request, Fault& fault)
{
    for (qsizetype index = 0; index < m_faults.size(); ++index)
    {
        const auto& [kind, verb] = m_faults[index];
        // A request can race only if it carries If-Match and names an existing member.
        const bool raceable =
            !request.m_ifMatch.isEmpty() && !CollectionOf(request.m_strPath).isEmpty();
        // A Race fault stays queued past requests that cannot race, and the first matching fault
        // in queue order wins.
        if ((verb.isEmpty() || verb == request.m_verb) && (kind != Fault::Race || raceable))
        {
            fault = kind;
            m_faults.removeAt(index);
            return true;
        }
    }
    return false;
}

CMemoryCalDav::CAnswer CMemoryCalDav::Handle(const CRequest& request)
{
    if (request.m_verb == "PROPFIND")
        return Propfind(request);
    if (request.m_verb == "REPORT")
        return Report(request);
    if (request.m_verb == "PUT")
        return Put(request);
    if (request.m_verb == "DELETE")
        return Delete(request);
    if (request.m_verb == "MKCALENDAR")
        return MakeCollection(request);
    if (request.m_verb == "PROPPATCH")
        return Proppatch(request);
    return {405, {}, {}};
}

// The server's root and the well-known address name the principal, the principal names the
// home, as a server that keeps them apart does.
CMemoryCalDav::CAnswer CMemoryCalDav::Propfind(const CRequest& request)
{
    const QString& path = request.m_strPath;
    const bool depthOne = request.m_depth == "1";
    // The home answers as a plain collection. Only with Depth "1" does it also list each calendar;
    // any other Depth, or none, gives the home alone.
    if (path == HomeHref)
        return {207,
                MultiStatus(
                    [this, depthOne](QXmlStreamWriter& xml)
                    {
                        WriteResponse(xml, HomeHref,
                                      [](QXmlStreamWriter& props)
                                      {
                                          props.writeStartElement(Dav, "resourcetype");
                                          props.writeEmptyElement(Dav, "collection");
                                          props.writeEndElement();
                                      });
                        for (const QString& href : m_collections.keys())
                        {
                            if (depthOne)
                                WriteCollection(xml, href);
                        }
                    }),
                {}};
    // A calendar answers with its own properties. With Depth "1" it also lists each member in
    // store order, without calendar data.
    if (m_collections.contains(path))
        return {207,
                MultiStatus(
                    [this, path, depthOne](QXmlStreamWriter& xml)
                    {
                        WriteCollection(xml, path);
                        const auto& members = m_collections[path].m_members;
                        for (const QString& href : depthOne ? InOrder(path) : QStringList())
                            WriteMember(xml, href, members[href], false);
                    }),
                {}};
    // The root, the well-known address and the principal each name the principal, and only the
    // principal adds calendar-home-set. Any other path gets 404.
    if (path == QLatin1String("/") || path == QLatin1String("/.well-known/caldav") ||
        path == PrincipalHref)
        return {207,
                MultiStatus(
                    [path](QXmlStreamWriter& xml)
                    {
                        WriteResponse(
                            xml, path,
                            [path](QXmlStreamWriter& props)
                            {
                                WriteHref(props, Dav, "current-user-principal", PrincipalHref);
                                if (path == PrincipalHref)
                                    WriteHref(props, CalDav, "calendar-home-set", HomeHref);
                            });
                    }),
                {}};
    return {404, {}, {}};
}

void CMemoryCalDav::WriteCollection(QXmlStreamWriter& xml, const QString& href)
{
    const CCollection& collection = m_collections[href];
    // CurrentToken mints and registers a token when none is cached, so a PROPFIND creates a token
    // that later syncs can start from.
    const QString token = CurrentToken(href);
    // Under EscapesNamesTwice the name is HTML-escaped before the writer escapes it again. "A & B"
    // is then sent as "A &amp;amp; B" and read back as "A &amp; B".
    const bool escapeTwice = m_quirks.testFlag(EscapesNamesTwice);
    // The component set is left out under NoComponentSets, and also when the calendar has no
    // components.
    const bool components = !m_quirks.testFlag(NoComponentSets);
    WriteResponse(xml, href,
                  [&](QXmlStreamWriter& props)
                  {
                      props.writeTextElement(Dav, "displayname",
                                             escapeTwice
                                                 ? collection.m_strDisplayName.toHtmlEscaped()
                                                 : collection.m_strDisplayName);
                      props.writeStartElement(Dav, "resourcetype");
                      props.writeEmptyElement(Dav, "collection");
                      props.writeEmptyElement(CalDav, "calendar");
                      props.writeEndElement();
                      if (components && !collection.m_components.isEmpty())
                      {
                          props.writeStartElement(CalDav, "supported-calendar-component-set");
                          for (const QString& component : collection.m_components)
                          {
                              props.writeEmptyElement(CalDav, "comp");
                              props.writeAttribute("name", component);
                          }
                          props.writeEndElement();
                      }
                      // The same token serves as both the ctag and the sync-token.
                      props.writeTextElement(CalendarServer, "getctag", token);
                      props.writeTextElement(Dav, "sync-token", token);
                  });
}

void CMemoryCalDav::WriteMember(QXmlStreamWriter& xml, const QString& href, const CMember& member,
                                bool withText) const
{
    // An etag is always written next to calendar data. In listings without data it is left out
    // under NoEtagsInListings.
    const bool etag = withText || !m_quirks.testFlag(NoEtagsInListings);
    WriteResponse(xml, href,
                  [&](QXmlStreamWriter& props)
                  {
                      if (etag)
                          props.writeTextElement(Dav, "getetag", member.m_strEtag);
                      if (withText)
                          props.writeTextElement(CalDav, "calendar-data",
                                                 QString::fromUtf8(member.m_text));
                      else
                          props.writeEmptyElement(Dav, "resourcetype");
                  });
}

CMemoryCalDav::CAnswer CMemoryCalDav::Report(const CRequest& request)
{
    // REPORT is answered only on known calendars. The body's root element chooses the report, and
    // any other root gets 501.
    if (!m_collections.contains(request.m_strPath))
        return {404, {}, {}};
    const QString root = RootName(request.m_body);
    if (root == QLatin1String("sync-collection"))
        return SyncCollection(request.m_strPath, request.m_body);
    if (root == QLatin1String("calendar-multiget"))
        return Multiget(request.m_strPath, request.m_body);
    return {501, {}, {}};
}

// Changes are what differ between the snapshot a token stands for and now. A paged answer
// stands for a snapshot of its own: the old one with the page's changes.
CMemoryCalDav::CAnswer CMemoryCalDav::SyncCollection(const QString& collection,
                                                     const QByteArray& body)
{
    // With no token (a first sync), the base snapshot is empty, so every member counts as a
    // change.
    const QString token = ElementTexts(body, Dav, QStringLiteral("sync-token")).value(0);
    CSnapshot base{collection, {}};
    if (!token.isEmpty())
    {
        const auto found = m_tokens.constFind(token);
        // A token that is unknown (for example after Restart) or that belongs to another calendar
        // gets 403 with a valid-sync-token error.
        if (found == m_tokens.constEnd() || found->m_strCollection != collection)
            return {403,
                    R"(<?xml version="1.0" encoding="utf-8"?>)"
                    R"(<d:error xmlns:d="DAV:"><d:valid-sync-token/></d:error>)",
                    {}};
        base = *found;
    }
    // This registers the snapshot for the calendar as it is now, and the answer returns this token
    // unless it is paged.
    const QString current = CurrentToken(collection);
    const CCollection& members = m_collections[collection];
    QList<QPair<QString, QString>> changes;
    // New and changed members come first, in store order, each with its current etag.
    for (const QString& href : InOrder(collection))
    {
        const QString& etag = members.m_members[href].m_strEtag;
        if (base.m_etags.value(href) != etag)
            changes.append({href, etag});
    }
    // Members that are in the snapshot but gone now follow, marked by an empty etag, in the
    // snapshot's key order.
    for (auto old = base.m_etags.begin(); old != base.m_etags.end(); ++old)
    {
        if (!members.m_members.contains(old.key()))
            changes.append({old.key(), QString()});
    }
    // Under PagedChanges, once there are more than PageSize changes, only the first PageSize are
    // sent. The returned token stands for the base snapshot with just those changes applied, so a
    // sync with PageSize + 3 changes gets the remaining 3 on its next call.
    const bool paged = m_quirks.testFlag(PagedChanges) && changes.size() > PageSize;
    QString answered = current;
    if (paged)
    {
        changes = changes.mid(0, PageSize);
        for (const auto& [href, etag] : std::as_const(changes))
        {
            if (etag.isEmpty())
                base.m_etags.remove(href);
            else
                base.m_etags.insert(href, etag);
        }
        // A page token takes a fresh serial and is never cached as the calendar's current token.
        answered =
            Register(QStringLiteral("%1page-%2").arg(Address().toString()).arg(++m_nSerial), base);
    }
    const bool etags = !m_quirks.testFlag(NoEtagsInListings);
    return {207,
            MultiStatus(
                [&](QXmlStreamWriter& xml)
                {
                    // A 507 response for the calendar itself marks the answer as truncated.
                    if (paged)
                        WriteStatusResponse(xml, collection, 507);
                    for (const auto& [href, etag] : std::as_const(changes))
                    {
                        if (etag.isEmpty())
                            WriteStatusResponse(xml, href, 404);
                        else
                            WriteResponse(xml, href,
                                          [&](QXmlStreamWriter& props)
                                          {
                                              if (etags)
                                                  props.writeTextElement(Dav, "getetag", etag);
                                          });
                    }
                    xml.writeTextElement(Dav, "sync-token", answered);
                }),
            {}};
}

CMemoryCalDav::CAnswer CMemoryCalDav::Multiget(const QString& collection, const QByteArray& body)
{
    // Answers each DAV href in the body, in body order: a missing member gets 404, and any other
    // gets its etag and data.
    const CCollection& members = m_collections[collection];
    return {207,
            MultiStatus(
                [&](QXmlStreamWriter& xml)
                {
                    for (const QString& href : ElementTexts(body, Dav, "href"))
                    {
                        const auto found = members.m_members.constFind(href);
                        if (found == members.m_members.constEnd())
                            WriteStatusResponse(xml, href, 404);
                        else
                            WriteMember(xml, href, *found, true);
                    }
                }),
            {}};
}

CMemoryCalDav::CAnswer CMemoryCalDav::Put(const CRequest& request)
{
    const QString& href = request.m_strPath;
    const QString collection = Parent(href);
    // A PUT must name a member directly inside an existing calendar; anything else gets 409.
    if (IsCollectionHref(href) || !m_collections.contains(collection))
        return {409, {}, {}};
    CCollection& target = m_collections[collection];
    const auto found = target.m_members.constFind(href);
    const bool exists = found != target.m_members.constEnd();
    // If-None-Match "*" fails when the member exists. If-Match fails when the member is missing or
    // its etag differs byte for byte, quotes included.
    if ((request.m_ifNoneMatch == "*" && exists) ||
        (!request.m_ifMatch.isEmpty() &&
         (!exists || found->m_strEtag.toUtf8() != request.m_ifMatch)))
        return {412, {}, {}};
    // These checks come after the preconditions, so a stale etag gets 412 before a read-only
    // calendar or a UID used by another member gets 403.
    if (target.m_bReadOnly || HasUidElsewhere(collection, href, request.m_body))
        return {403, {}, {}};
    PutMember(href, request.m_body);
    // A new member gets 201 and a replaced one 204; either way the ETag header carries the new
    // etag.
    return {exists ? 204 : 201, {}, {{"ETag", target.m_members[href].m_strEtag.toUtf8()}}};
}

CMemoryCalDav::CAnswer CMemoryCalDav::Delete(const CRequest& request)
{
    const QString& href = request.m_strPath;
    // A DELETE on a calendar href removes the calendar with all its members, unless it is
    // read-only.
    if (m_collections.contains(href))
    {
        if (m_collections[href].m_bReadOnly)
            return {403, {}, {}};
        DeleteCalendar(href);
        return {204, {}, {}};
    }
    const QString collection = CollectionOf(href);
    if (collection.isEmpty())
        return {404, {}, {}};
    // If-Match is checked before the read-only test, so a stale etag gets 412 even in a read-only
    // calendar. Without If-Match the member is deleted unconditionally.
    if (!request.m_ifMatch.isEmpty() &&
        m_collections[collection].m_members[href].m_strEtag.toUtf8() != request.m_ifMatch)
        return {412, {}, {}};
    if (m_collections[collection].m_bReadOnly)
        return {403, {}, {}};
    DeleteMember(href);
    return {204, {}, {}};
}

CMemoryCalDav::CAnswer CMemoryCalDav::MakeCollection(const CRequest& request)
{
    const QString& href = request.m_strPath;
    // A calendar can only be made directly under the home and at an href not already in use;
    // anything else gets 405.
    if (m_collections.contains(href) || Parent(href) != HomeHref)
        return {405, {}, {}};
    CCollection made;
    // The name is the first DAV displayname in the body, or empty if there is none.
    made.m_strDisplayName = ElementTexts(request.m_body, Dav, "displayname").value(0);
    if (!m_quirks.testFlag(NoComponentSets))
        made.m_components = ComponentNames(request.m_body);
    m_collections.insert(href, made);
    Touch(href);
    return {201, {}, {}};
}

CMemoryCalDav::CAnswer CMemoryCalDav::Proppatch(const CRequest& request)
{
    const QString& href = request.m_strPath;
    if (!m_collections.contains(href))
        return {404, {}, {}};
    if (m_collections[href].m_bReadOnly)
        return {403, {}, {}};
    // Only the displayname changes, taken from the body's first displayname or empty. Tokens are
    // not touched, and the answer echoes an empty displayname with status 200.
    RenameCalendar(href, ElementTexts(request.m_body, Dav, "displayname").value(0));
    return {207,
            MultiStatus(
                [&href](QXmlStreamWriter& xml)
                {
                    WriteResponse(xml, href,
                                  [](QXmlStreamWriter& props)
                                  { props.writeEmptyElement(Dav, "displayname"); });
                }),
            {}};
}

QStringList CMemoryCalDav::InOrder(const QString& collection) const
{
    // value() returns a copy, so an unknown calendar yields an empty list. Sorting by m_nOrder
    // gives the order members were first stored in, because a re-put keeps the member's order.
    const QMap<QString, CMember> members = m_collections.value(collection).m_members;
    QStringList hrefs = members.keys();
    std::sort(hrefs.begin(), hrefs.end(),
              [&members](const QString& a, const QString& b)
              { return members[a].m_nOrder < members[b].m_nOrder; });
    return hrefs;
}

QString CMemoryCalDav::CurrentToken(const QString& collection)
{
    // The cached token is returned until Touch, DeleteCalendar or Restart removes it.
    const auto found = m_currentTokens.constFind(collection);
    if (found != m_currentTokens.constEnd())
        return *found;
    CSnapshot snapshot{collection, {}};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The hash covers the calendar href and each href-etag pair in key order, so under
    // ContentTokens the same content always gives the same token. After Restart, an old token of
    // this kind becomes known again once the same content is listed.
    hash.addData(collection.toUtf8());
    const auto& members = m_collections[collection].m_members;
    for (auto member = members.begin(); member != members.end(); ++member)
    {
        snapshot.m_etags.insert(member.key(), member->m_strEtag);
        hash.addData(QStringLiteral("\n%1 %2").arg(member.key(), member->m_strEtag).toUtf8());
    }
    const QString token =
        m_quirks.testFlag(ContentTokens)
            ? Address().toString() + QStringLiteral("hash-") +
                  QString::fromLatin1(hash.result().toHex())
            : QStringLiteral("%1sync-%2").arg(Address().toString()).arg(++m_nSerial);
    m_currentTokens.insert(collection, token);
    return Register(token, snapshot);
}

QString CMemoryCalDav::Register(const QString& token, const CSnapshot& snapshot)
{
    m_tokens.insert(token, snapshot);
    return token;
}

void CMemoryCalDav::Touch(const QString& collection)
{
    m_currentTokens.remove(collection);
}

QString CMemoryCalDav::NewEtag()
{
    // Etags are quoted serials such as "7". They share one counter with order numbers, calendar
    // hrefs and tokens, so no two of these values are equal.
    return QStringLiteral("\"%1\"").arg(++m_nSerial);
}

QString CMemoryCalDav::MakeCalendar(const QString& displayName, const QStringList& components,
                                    bool readOnly)
{
    // The href takes the next serial, for example "/calendars/alice/phone-4/".
    const QString href = HomeHref + QStringLiteral("phone-%1/").arg(++m_nSerial);
    m_collections.insert(href, {displayName, components, readOnly, {}});
    return href;
}

bool CMemoryCalDav::RenameCalendar(const QString& href, const QString& displayName)
{
    if (!m_collections.contains(href))
        return false;
    m_collections[href].m_strDisplayName = displayName;
    return true;
}

bool CMemoryCalDav::DeleteCalendar(const QString& href)
{
    m_currentTokens.remove(href);
    return m_collections.remove(href) > 0;
}

bool CMemoryCalDav::HasUidElsewhere(const QString& collection, const QString& href,
                                    const QByteArray& text) const
{
    // The UID is taken from the first UID line after a line break. A text with no such line has an
    // empty UID, which matches any other member that also lacks one.
    static const QRegularExpression uidLine(QStringLiteral("\\r?\\nUID:([^\\r\\n]*)"));
    const QString uid = uidLine.match(QString::fromUtf8(text)).captured(1);
    const auto& members = m_collections[collection].m_members;
    for (auto member = members.begin(); member != members.end(); ++member)
    {
        // The member at href itself is skipped, so replacing a member keeps its own UID.
        if (member.key() != href &&
            uidLine.match(QString::fromUtf8(member->m_text)).captured(1) == uid)
            return true;
    }
    return false;
}

// A collection holds one resource a UID, as CalDAV servers insist.
bool CMemoryCalDav::PutMember(const QString& href, const QByteArray& text)
{
    const QString collection = Parent(href);
    // There is no read-only check here, so the direct helpers can write into read-only calendars;
    // only an unknown calendar or a UID used elsewhere makes this return false.
    if (!m_collections.contains(collection) || HasUidElsewhere(collection, href, text))
        return false;
    CMember& member = m_collections[collection].m_members[href];
    // The braced list is evaluated left to right. A new member therefore takes order n+1 and etag
    // n+2 from the serial, while an existing member keeps its order.
    member = {member.m_nOrder ? member.m_nOrder : ++m_nSerial, NewEtag(), text};
    Touch(collection);
    return true;
}

QString CMemoryCalDav::PutToDo(const QString& collection, const CToDo& toDo)
{
    // Fixed DTSTAMP and CREATED values make the generated texts the same on every run.
    QByteArray text = "BEGIN:VTODO\r\nUID:" + toDo.m_strUid.toUtf8() +
                      "\r\nDTSTAMP:20261213T120000Z\r\nCREATED:20261213T120000Z\r\nSUMMARY:" +
                      IcalText(toDo.m_strSummary).toUtf8() + "\r\n";
    if (!toDo.m_strDescription.isEmpty())
        text += "DESCRIPTION:" + IcalText(toDo.m_strDescription).toUtf8() + "\r\n";
    // A priority of zero and a due time of zero are left out.
    if (toDo.m_nPriority > 0)
        text += "PRIORITY:" + QByteArray::number(toDo.m_nPriority) + "\r\n";
    if (toDo.m_timeDue > 0)
        text += "DUE:" + IcalTime(toDo.m_timeDue) + "\r\n";
    text += toDo.m_bCompleted ? "STATUS:COMPLETED\r\nCOMPLETED:20261213T120000Z\r\n"
                              : "STATUS:NEEDS-ACTION\r\n";
    if (!toDo.m_strCategories.isEmpty())
        text += "CATEGORIES:" + toDo.m_strCategories.toUtf8() + "\r\n";
    // The list order copies the current serial without advancing it.
    text += "X-PHONE-LIST-ORDER:" + QByteArray::number(m_nSerial) + "\r\nEND:VTODO\r\n";
    // The collection href must end with '/', since the file name is appended directly to it.
    const QString href = collection + toDo.m_strUid + QStringLiteral(".ics");
    return PutMember(href, Calendar(text)) ? href : QString();
}

bool CMemoryCalDav::EditToDo(const QString& href, const QByteArray& name, const QString& value)
{
    const QString collection = CollectionOf(href);
    if (collection.isEmpty())
        return false;
    // An empty value removes the property. DTSTAMP is always replaced with a later fixed stamp.
    const QByteArray line = value.isEmpty() ? QByteArray() : name + ':' + IcalText(value).toUtf8();
    return PutMember(href, SetToDoLines(m_collections[collection].m_members[href].m_text,
                                        {{name, line}, {"DTSTAMP", "DTSTAMP:20261213T130000Z"}}));
}

bool CMemoryCalDav::CompleteToDo(const QString& href, qint64 when)
{
    const QString collection = CollectionOf(href);
    if (collection.isEmpty())
        return false;
    // Any earlier STATUS, COMPLETED and PERCENT-COMPLETE lines are replaced.
    return PutMember(href, SetToDoLines(m_collections[collection].m_members[href].m_text,
                                        {{"STATUS", "STATUS:COMPLETED"},
                                         {"COMPLETED", "COMPLETED:" + IcalTime(when)},
                                         {"PERCENT-COMPLETE", "PERCENT-COMPLETE:100"}}));
}

bool CMemoryCalDav::DeleteMember(const QString& href)
{
    const QString collection = CollectionOf(href);
    if (collection.isEmpty())
        return false;
    // The member is removed and the calendar touched, so the next sync reports it as gone.
    m_collections[collection].m_members.remove(href);
    Touch(collection);
    return true;
}

QString CMemoryCalDav::MoveMember(const QString& href, const QString& toCollection)
{
    const QString from = CollectionOf(href);
    if (from.isEmpty() || !m_collections.contains(toCollection))
        return QString();
    const QByteArray text = m_collections[from].m_members[href].m_text;
    // The file name is kept: "/calendars/alice/phone-3/a.ics" moved to "/calendars/alice/phone-5/"
    // gives "/calendars/alice/phone-5/a.ics".
    const QString moved = toCollection + href.mid(href.lastIndexOf(QLatin1Char('/')) + 1);
    // Both checks run before the delete, so a refused move leaves the source member in place.
    if (m_collections[toCollection].m_members.contains(moved) ||
        HasUidElsewhere(toCollection, moved, text))
        return QString();
    // Deleting and then putting gives the moved member a new order and a new etag, and it touches
    // both calendars.
    DeleteMember(href);
    PutMember(moved, text);
    return moved;
}

QString CMemoryCalDav::AddEvent(const QString& collection, const QString& uid,
                                const QString& summary)
{
    const QString href = collection + uid + QStringLiteral(".ics");
    const QByteArray event = "BEGIN:VEVENT\r\nUID:" + uid.toUtf8() +
                             "\r\nDTSTAMP:20261213T120000Z\r\nDTSTART:20261214T090000Z\r\n"
                             "DTEND:20261214T100000Z\r\nSUMMARY:" +
                             IcalText(summary).toUtf8() + "\r\nEND:VEVENT\r\n";
    return PutMember(href, Calendar(event)) ? href : QString();
}

QString CMemoryCalDav::CollectionOf(const QString& href) const
{
    const QString collection = Parent(href);
    const auto found = m_collections.constFind(collection);
    // The result is empty unless href is a member of an existing calendar, which is why callers
    // treat an empty result as "no such member".
    return found != m_collections.constEnd() && found->m_members.contains(href) ? collection
                                                                                : QString();
}
