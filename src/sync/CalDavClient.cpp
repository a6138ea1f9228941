/*
 * Speaks CalDAV to one server for one user: it finds the user's calendar home, lists the
 * collections that can hold to-dos, makes and renames collections, pages through sync-collection
 * changes, lists members, fetches them in batches, and puts and deletes to-dos. Every request goes
 * through Send, which sets the headers, trust and timeout, caps the answer's size, follows
 * redirects itself, and hands the reply either to a success handler or to a failure handler with a
 * Failure. Ask is built on Send: it adds the Depth header, requires a 207 multistatus, and has
 * Read parse the body on a worker thread before calling the answer handler. Steps that chain, such
 * as discovery hops, change pages, fetch batches and redirects, start the next request from the
 * previous one's handler, so whatever they carry lives in lambda captures or shared pointers.
 * Results are given only through signals; Failed is emitted unless a failure handler passed by the
 * caller takes the failure instead.
 */
#include "CalDavClient.h"

#include <QAuthenticator>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QSslCertificate>
#include <QThread>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>

namespace
{
// PROPFIND body for discovery, sent with Depth 0, asking for the current user principal and the
// calendar home set.
const QByteArray DiscoveryBody = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
<d:prop><d:current-user-principal/><c:calendar-home-set/></d:prop>
</d:propfind>
)";

// PROPFIND body for listing a home's children; ListAnswered copies the display name, component
// set, ctag and sync token of each response into a CCalDavCollection.
const QByteArray ListBody = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav" xmlns:cs="http://calendarserver.org/ns/">
<d:prop><d:displayname/><d:resourcetype/><c:supported-calendar-component-set/><cs:getctag/><d:sync-token/></d:prop>
</d:propfind>
)";

// PROPFIND body for ListMembers, asking only for resource type and ETag so that a large
// collection's listing stays small.
const QByteArray MembersBody = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:"><d:prop><d:resourcetype/><d:getetag/></d:prop></d:propfind>
)";

// Well beyond the one or two hops a server's well-known address takes.
constexpr int MaxRedirects = 5;

// A server pages its changes as it likes; one that keeps paging beyond this is going round.
constexpr int MaxChangePages = 1000;

// Dynamic property set on a reply that the size cap aborted, so that OnFinished reports TooLarge
// rather than the cancel the abort leaves behind.
const char* const TooLargeProperty = "vemoTooLarge";
// Dynamic property set on a reply that has already been given the password once.
const char* const AuthenticatedProperty = "vemoAuthenticated";

// Binds the d and c prefixes on the root element and lets writeContent fill it in.
QByteArray XmlBody(const QString& rootNamespace, const QString& root,
                   const std::function<void(QXmlStreamWriter& xml)>& writeContent)
{
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    xml.writeNamespace(DavNamespace, QStringLiteral("d"));
    xml.writeNamespace(CalDavNamespace, QStringLiteral("c"));
    xml.writeStartElement(rootNamespace, root);
    writeContent(xml);
    // writeEndDocument closes every element still open, so the content callbacks may leave their
    // last elements open, as the sync-collection body does with its prop.
    xml.writeEndDocument();
    return body;
}

// sync-collection REPORT body: the token, sync-level 1, and a prop asking only for getetag. An
// empty token asks the server for every member of the collection.
QByteArray SyncCollectionBody(const QString& syncToken)
{
    return XmlBody(DavNamespace, QStringLiteral("sync-collection"),
                   [&syncToken](QXmlStreamWriter& xml)
                   {
                       xml.writeTextElement(DavNamespace, QStringLiteral("sync-token"), syncToken);
                       xml.writeTextElement(DavNamespace, QStringLiteral("sync-level"),
                                            QStringLiteral("1"));
                       // The prop element is left open here and is closed by XmlBody's
                       // writeEndDocument, together with the root.
                       xml.writeStartElement(DavNamespace, QStringLiteral("prop"));
                       xml.writeEmptyElement(DavNamespace, QStringLiteral("getetag"));
                   });
}

// calendar-multiget REPORT body: asks for the ETag and calendar data, then lists one href per
// member, exactly as the server gave them and not resolved.
QByteArray MultigetBody(const QStringList& hrefs)
{
    return XmlBody(CalDavNamespace, QStringLiteral("calendar-multiget"),
                   [&hrefs](QXmlStreamWriter& xml)
                   {
                       xml.writeStartElement(DavNamespace, QStringLiteral("prop"));
                       xml.writeEmptyElement(DavNamespace, QStringLiteral("getetag"));
                       xml.writeEmptyElement(CalDavNamespace, QStringLiteral("calendar-data"));
                       xml.writeEndElement();
                       for (const QString& href : hrefs)
                           xml.writeTextElement(DavNamespace, QStringLiteral("href"), href);
                   });
}

// MKCALENDAR makes a collection for to-dos with the display name; PROPPATCH only renames one.
QByteArray CollectionBody(bool make, const QString& displayName)
{
    // The root is c:mkcalendar when making a collection and d:propertyupdate when renaming one;
    // both wrap a d:set and d:prop that hold the display name.
    return XmlBody(make ? CalDavNamespace : DavNamespace,
                   make ? QStringLiteral("mkcalendar") : QStringLiteral("propertyupdate"),
                   [make, &displayName](QXmlStreamWriter& xml)
                   {
                       xml.writeStartElement(DavNamespace, QStringLiteral("set"));
                       xml.writeStartElement(DavNamespace, QStringLiteral("prop"));
                       xml.writeTextElement(DavNamespace, QStringLiteral("displayname"),
                                            displayName);
                       // A rename stops after the display name. Only MKCALENDAR goes on to limit
                       // the new collection to VTODO components.
                       if (!make)
                           return;
                       xml.writeStartElement(CalDavNamespace,
                                             QStringLiteral("supported-calendar-component-set"));
                       xml.writeEmptyElement(CalDavNamespace, QStringLiteral("comp"));
                       xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VTODO"));
                   });
}

// True when an error body names the DAV precondition, as in
// <d:error><d:valid-sync-token/></d:error>.
bool NamesPrecondition(const QByteArray& body, QLatin1String precondition)
{
    // Only a d:error root counts; a body with any other root, or one that cannot be read, gives
    // false.
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement() || xml.namespaceUri() != DavNamespace ||
        xml.name() != QLatin1String("error"))
        return false;
    // Walks only the root's direct children and skips each child's content, so an element of the
    // same name nested deeper is not matched.
    while (xml.readNextStartElement())
    {
        if (xml.namespaceUri() == DavNamespace && xml.name() == precondition)
            return true;
        xml.skipCurrentElement();
    }
    return false;
}

// Without an HTTP response, as after a connection error, the attribute is invalid and toInt gives
// 0.
int StatusOf(QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A member never ends in a slash; what does is the collection itself, which some servers list
// among its changes.
bool IsCollection(const QString& href)
{
    // For example, "/cal/work/" is the collection and "/cal/work/a.ics" is a member.
    return href.endsWith(QLatin1Char('/'));
}

// One response of a changes page: the member, and whether it was removed.
using PageEntry = QPair<CCalDavMember, bool>;

// A member changed on one page and removed on the next, or the other way round, is what the
// later page says, and within a page what its last response says. A page is folded in whole, so
// a large collection costs a pass per page rather than one per member.
void AddPage(const QVector<PageEntry>& page, CCalDavChanges& changes)
{
    // hrefs collects each href on the page once. Walking backwards makes the first sighting of an
    // href its last response, so earlier responses for the same href are skipped. For example, the
    // page [A changed, B changed, A removed] gives removed [A] and changed [B].
    QSet<QString> hrefs;
    QVector<CCalDavMember> changed;
    QVector<CCalDavMember> removed;
    for (auto entry = page.crbegin(); entry != page.crend(); ++entry)
    {
        if (hrefs.contains(entry->first.m_strHref))
            continue;
        hrefs.insert(entry->first.m_strHref);
        (entry->second ? removed : changed).append(entry->first);
    }
    // Reversing puts the kept entries back in page order.
    std::reverse(changed.begin(), changed.end());
    std::reverse(removed.begin(), removed.end());
    const auto onPage = [&hrefs](const CCalDavMember& member)
    {
        return hrefs.contains(member.m_strHref);
    };
    // Removes every record from earlier pages of a member this page names, so the later page
    // decides whether the member ends up changed or removed.
    changes.m_changed.removeIf(onPage);
    changes.m_removed.removeIf(onPage);
    changes.m_changed += changed;
    changes.m_removed += removed;
}

QUrl Resolve(const QUrl& base, const QString& href)
{
    // The href is taken as already percent-encoded; fromEncoded keeps it from being encoded a
    // second time. It is resolved against the URL that answered, which may be a redirect's target.
    return base.resolved(QUrl::fromEncoded(href.toUtf8()));
}

bool IsRedirect(int status)
{
    // Other 3xx statuses, such as 300 or 304, are not followed and fall through to FailureOfStatus
    // as ServerError.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

CCalDavClient::Failure FailureOfError(QNetworkReply::NetworkError error)
{
    switch (error)
    {
    // A reply aborted by Qt's transfer timeout ends with OperationCanceledError, so a cancel is
    // read as a timeout. A size-cap abort also cancels, but OnFinished checks for it first.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return CCalDavClient::Failure::TimedOut;
    case QNetworkReply::SslHandshakeFailedError:
        return CCalDavClient::Failure::Untrusted;
    default:
        return CCalDavClient::Failure::Unreachable;
    }
}

CCalDavClient::Failure FailureOfStatus(int status)
{
    switch (status)
    {
    case 401:
        return CCalDavClient::Failure::Unauthorized;
    case 403:
        return CCalDavClient::Failure::Forbidden;
    case 412:
        return CCalDavClient::Failure::PreconditionFailed;
    // A missing resource or a method the server does not know is read as no CalDAV service at that
    // address.
    case 404:
    case 405:
    case 501:
        return CCalDavClient::Failure::NotCalDav;
    default:
        return CCalDavClient::Failure::ServerError;
    }
}

// The system's authorities and those of the file, parsed once a process for each file named:
// parsing them takes longer than a sync with nothing to do.
const QList<QSslCertificate>& AuthoritiesOf(const QString& bundle)
{
    // Only one bundle is held at a time: naming a different file parses that file and replaces the
    // list.
    static QString readBundle;
    static QList<QSslCertificate> authorities;
    if (bundle != readBundle)
    {
        // The system list is part of the cached result, so it is fetched only when the bundle
        // changes.
        authorities = QSslConfiguration::systemCaCertificates() + QSslCertificate::fromPath(bundle);
        readBundle = bundle;
    }
    return authorities;
}

// OpenSSL's programs trust the certificates of the file SSL_CERT_FILE names beside the system's
// authorities; Qt reads only its own list of places, so the file is added here for it.
QSslConfiguration TrustFromEnvironment()
{
    const QString bundle = qEnvironmentVariable("SSL_CERT_FILE");
    // Without the variable the configuration is null, and Send then leaves the request's default
    // trust alone.
    if (bundle.isEmpty())
        return QSslConfiguration();
    // Starting from the default configuration keeps its other settings and adds only authorities.
    QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
    // Naming any authority turns off Qt's loading of the system's on demand.
    trust.setCaCertificates(trust.caCertificates() + AuthoritiesOf(bundle));
    return trust;
}

// Errors below the content errors are the connection's own; an HTTP status means nothing then.
bool IsConnectionError(QNetworkReply::NetworkError error)
{
    // Depends on the order of Qt's NetworkError enum: connection and proxy errors lie below
    // ContentAccessDenied, while content errors such as a 404's ContentNotFoundError lie above it,
    // so those replies go on to be judged by their HTTP status.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}
} // namespace

CCalDavClient::CCalDavClient(QNetworkAccessManager* network, const QString& user,
                             const QString& password, QObject* parent)
    : QObject(parent)
    , m_pNetwork(network)
    , m_strUser(user)
    , m_strPassword(password)
    , m_trust(TrustFromEnvironment())
{
    // The network manager may be shared, so this fires for other owners' replies as well;
    // OnAuthenticationRequired ignores those.
    connect(m_pNetwork, &QNetworkAccessManager::authenticationRequired, this,
            &CCalDavClient::OnAuthenticationRequired);
}

// A reader still running has nobody left to tell, but is let finish: a thread deleted while it
// runs ends the program.
CCalDavClient::~CCalDavClient()
{
    // Read makes every reader thread a direct child of the client. Waiting holds up destruction
    // until each parse ends, and the finished handlers, whose context is this client, do not run
    // after it is gone.
    for (QThread* reader : findChildren<QThread*>(Qt::FindDirectChildrenOnly))
        reader->wait();
}

void CCalDavClient::Discover(const QUrl& server)
{
    // An address that has a path is asked directly, with no fallback.
    if (!server.path().isEmpty() && server.path() != QLatin1String("/"))
    {
        AskForHome(server, false, QUrl());
        return;
    }
    QUrl wellKnown = server;
    wellKnown.setPath(QStringLiteral("/.well-known/caldav"));
    QUrl root = server;
    root.setPath(QStringLiteral("/"));
    AskForHome(wellKnown, false, root);
}

void CCalDavClient::ListTaskCollections(const QUrl& home)
{
    // With Depth 1 the home answers for itself and its direct children; ListAnswered keeps only
    // the calendars that may hold to-dos.
    Ask("PROPFIND", home, "1", ListBody,
        [this](const QUrl& url, const CMultiStatusReader& answer) { ListAnswered(url, answer); });
}

QString CCalDavClient::FailureText(Failure failure, int httpStatus)
{
    switch (failure)
    {
    case Failure::Unauthorized:
        return tr("The server did not accept the user name and password.");
    case Failure::Forbidden:
        return tr("The server refused access to the task lists.");
    case Failure::NotCalDav:
        return tr("There is no CalDAV server at that address.");
    case Failure::Unreachable:
        return tr("The server could not be reached.");
    case Failure::Untrusted:
        return tr("The server's certificate is not trusted.");
    case Failure::TimedOut:
        return tr("The server did not answer in time.");
    case Failure::TooLarge:
        return tr("The server's answer was larger than any task list's.");
    case Failure::BadAnswer:
        return tr("The server's answer could not be read.");
    case Failure::BadRedirect:
        return tr("The server sent the sync to an address it may not follow.");
    case Failure::PreconditionFailed:
        return tr("A task kept changing on the server while it was synced.");
    // SyncTokenInvalid and ServerError share the generic text with the status, so a 500 reads "The
    // server failed with status 500."
    case Failure::SyncTokenInvalid:
    case Failure::ServerError:
        break;
    }
    //: %1 is the HTTP status, such as 500.
    return tr("The server failed with status %1.").arg(httpStatus);
}

QUrl CCalDavClient::ServerForm(const QUrl& url)
{
    QUrl form = url.adjusted(QUrl::NormalizePathSegments | QUrl::StripTrailingSlash |
                             QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    // 443 is dropped only for https; for every other scheme 80 is taken as the default port.
    if (form.port() == (form.scheme() == QLatin1String("https") ? 443 : 80))
        form.setPort(-1);
    if (form.path() == QLatin1String("/"))
        form.setPath(QString());
    return form;
}

bool CCalDavClient::IsServerAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool CCalDavClient::IsInsecure(const QUrl& url)
{
    const QString host = url.host();
    // Only the name localhost and loopback address literals count as local. A name that would
    // resolve to a loopback address is not looked up, so it counts as insecure.
    return url.scheme() == QLatin1String("http") && host != QLatin1String("localhost") &&
           !QHostAddress(host).isLoopback();
}

bool CCalDavClient::HoldsTodos(const CCalDavCollection& collection)
{
    // A collection that lists no component set puts no limit on what it holds, so it is kept.
    return collection.m_components.isEmpty() ||
           collection.m_components.contains(QLatin1String("VTODO"), Qt::CaseInsensitive);
}

// A server that has no calendar service at the well-known address may still have one at its
// root; a principal that does not name its home ends the search.
void CCalDavClient::AskForHome(const QUrl& url, bool principalAsked, const QUrl& fallback)
{
    const FailureHandler onFailure = [this, fallback](Failure failure, int httpStatus)
    {
        // Only NotCalDav moves on to the fallback. The fallback is called with an empty fallback
        // of its own, so it is tried at most once; any other failure, such as Unauthorized, ends
        // discovery.
        if (failure == Failure::NotCalDav && fallback.isValid())
            AskForHome(fallback, false, QUrl());
        else
            emit Failed(failure, httpStatus);
    };
    const AnswerHandler onAnswer =
        [this, principalAsked, onFailure](const QUrl& answered, const CMultiStatusReader& answer)
    {
        // Properties are merged across all responses, so a home set or principal named in any of
        // them counts.
        CDavProperties props;
        for (const CDavResponse& response : answer.Responses())
            props.Add(response.m_props);
        // A home set is taken first. A principal is followed at most once, because that hop passes
        // principalAsked as true. When neither is found the result is NotCalDav with 207, since
        // the server did answer with a multistatus.
        if (!props.m_strHomeSetHref.isEmpty())
            emit Discovered(Resolve(answered, props.m_strHomeSetHref));
        else if (!principalAsked && !props.m_strPrincipalHref.isEmpty())
            AskForHome(Resolve(answered, props.m_strPrincipalHref), true, QUrl());
        else
            onFailure(Failure::NotCalDav, 207);
    };
    Ask("PROPFIND", url, "0", DiscoveryBody, onAnswer, onFailure);
}

void CCalDavClient::ListAnswered(const QUrl& url, const CMultiStatusReader& answer)
{
    QVector<CCalDavCollection> collections;
    for (const CDavResponse& response : answer.Responses())
    {
        const CDavProperties& props = response.m_props;
        // The URL is resolved against the answering URL, and the raw href is kept beside it.
        const CCalDavCollection collection{Resolve(url, response.m_strHref),
                                           response.m_strHref,
                                           props.m_strDisplayName,
                                           props.m_strCTag,
                                           props.m_strSyncToken,
                                           props.m_components};
        // Drops the home itself and any collection that is not a calendar, as well as calendars
        // that cannot hold to-dos.
        if (props.m_bCalendar && HoldsTodos(collection))
            collections.append(collection);
    }
    emit TaskCollectionsListed(collections);
}

void CCalDavClient::MakeCalendar(const QUrl& url, const QString& displayName)
{
    // Uses Send rather than Ask because the answer is checked only for a 2xx status, not read as a
    // multistatus; any 2xx emits CalendarMade.
    Send("MKCALENDAR", url, {{"Content-Type", "application/xml; charset=utf-8"}},
         CollectionBody(true, displayName),
         [this, url](QNetworkReply*) { emit CalendarMade(url); });
}

// The server answers for each property; one it refused fails the rename with its status.
void CCalDavClient::RenameCollection(const QUrl& collection, const QString& displayName)
{
    Ask("PROPPATCH", collection, "0", CollectionBody(false, displayName),
        [this, collection](const QUrl&, const CMultiStatusReader& answer)
        {
            for (const CDavResponse& response : answer.Responses())
            {
                for (const CDavPropStat& propStat : response.m_propStats)
                {
                    // Any propstat outside 2xx fails the rename with that status, so a 403 becomes
                    // Forbidden and, for example, a 424 becomes ServerError.
                    if (propStat.m_nStatus / 100 != 2)
                    {
                        emit Failed(FailureOfStatus(propStat.m_nStatus), propStat.m_nStatus);
                        return;
                    }
                }
            }
            emit CollectionRenamed(collection);
        });
}

void CCalDavClient::SyncCollection(const QUrl& collection, const QString& syncToken)
{
    // Each sync starts from a fresh accumulator, which the handlers of all its pages share.
    AskForChanges(collection, syncToken, std::make_shared<CCalDavChanges>(), 0);
}

// A server that pages its answer marks the collection itself 507 and is asked again from the
// token that came with the page.
void CCalDavClient::AskForChanges(const QUrl& collection, const QString& syncToken,
                                  const std::shared_ptr<CCalDavChanges>& changes, int page)
{
    const auto onAnswer = [this, collection, syncToken, changes,
                           page](const QUrl& url, const CMultiStatusReader& answer)
    {
        bool paged = false;
        QVector<PageEntry> entries;
        for (const CDavResponse& response : answer.Responses())
        {
            const CCalDavMember member{Resolve(url, response.m_strHref), response.m_strHref,
                                       response.m_props.m_strETag, QString()};
            // The collection's own response only shows paging, through 507. A member answering 404
            // was removed, and a member with any other status, 200 included, counts as changed.
            if (IsCollection(response.m_strHref))
                paged = paged || response.m_nStatus == 507;
            else if (response.m_nStatus == 404)
                entries.append({member, true});
            else
                entries.append({member, false});
        }
        // The token is replaced on every page, so CollectionChanged carries the token of the last
        // page.
        AddPage(entries, *changes);
        changes->m_strSyncToken = answer.SyncToken();
        if (!paged)
            emit CollectionChanged(*changes);
        else if (answer.SyncToken().isEmpty() || answer.SyncToken() == syncToken ||
                 page + 1 >= MaxChangePages)
            emit Failed(Failure::BadAnswer, 207);
        else
            AskForChanges(collection, answer.SyncToken(), changes, page + 1);
    };
    // sync-collection is asked with Depth 0, and its body sets the sync level.
    Ask("REPORT", collection, "0", SyncCollectionBody(syncToken), onAnswer);
}

void CCalDavClient::ListMembers(const QUrl& collection)
{
    Ask("PROPFIND", collection, "1", MembersBody,
        [this](const QUrl& url, const CMultiStatusReader& answer)
        {
            QVector<CCalDavMember> members;
            for (const CDavResponse& response : answer.Responses())
            {
                // Leaves out the collection's own entry, by its trailing slash, and any child
                // collection, by its resource type.
                if (!IsCollection(response.m_strHref) && !response.m_props.m_bCollection)
                    members.append({Resolve(url, response.m_strHref), response.m_strHref,
                                    response.m_props.m_strETag, QString()});
            }
            emit MembersListed(members);
        });
}

void CCalDavClient::FetchToDos(const QUrl& collection, const QStringList& hrefs)
{
    // The batches share one list of fetched members, which is emitted once the last batch has been
    // answered.
    FetchBatch(collection, hrefs, 0, std::make_shared<QVector<CCalDavMember>>());
}

void CCalDavClient::FetchBatch(const QUrl& collection, const QStringList& hrefs, qsizetype from,
                               const std::shared_ptr<QVector<CCalDavMember>>& fetched)
{
    if (from >= hrefs.size())
    {
        emit ToDosFetched(*fetched);
        return;
    }
    const auto onAnswer =
        [this, collection, hrefs, from, fetched](const QUrl& url, const CMultiStatusReader& answer)
    {
        // A member removed meanwhile comes back as a 404 and is left out.
        for (const CDavResponse& response : answer.Responses())
        {
            const CDavProperties& props = response.m_props;
            if (!props.m_strCalendarData.isEmpty())
                fetched->append({Resolve(url, response.m_strHref), response.m_strHref,
                                 props.m_strETag, props.m_strCalendarData});
        }
        // Each batch starts the next from its handler. A failed batch reaches Failed through Ask's
        // default handler, and what was fetched so far is not emitted.
        FetchBatch(collection, hrefs, from + MultigetBatch, fetched);
    };
    // mid takes at most MultigetBatch hrefs, so with a batch of N, hrefs 0 to N-1 are asked first,
    // then N to 2N-1, and so on; the last batch may be shorter.
    Ask("REPORT", collection, "1", MultigetBody(hrefs.mid(from, MultigetBatch)), onAnswer);
}

void CCalDavClient::PutToDo(const QUrl& url, const QByteArray& text, const QString& etag)
{
    // An empty ETag means a new to-do, and If-None-Match * keeps the put from overwriting a
    // resource already there. Otherwise If-Match makes the server refuse with 412, which gives
    // PreconditionFailed, when its copy has changed.
    const QPair<QByteArray, QByteArray> condition =
        etag.isEmpty() ? qMakePair(QByteArray("If-None-Match"), QByteArray("*"))
                       : qMakePair(QByteArray("If-Match"), etag.toUtf8());
    Send("PUT", url, {{"Content-Type", "text/calendar; charset=utf-8"}, condition}, text,
         [this, url](QNetworkReply* reply)
         { emit ToDoStored(url, QString::fromUtf8(reply->rawHeader("ETag")).trimmed()); });
}

// A to-do that is gone already is as good as deleted.
void CCalDavClient::DeleteToDo(const QUrl& url, const QString& etag)
{
    Headers headers;
    // Without an ETag the delete is unconditional.
    if (!etag.isEmpty())
        headers.append({"If-Match", etag.toUtf8()});
    Send(
        "DELETE", url, headers, QByteArray(),
        [this, url](QNetworkReply*) { emit ToDoDeleted(url); },
        [this, url](Failure failure, int httpStatus)
        {
            // Only a 404 counts as success; a 412 from a changed ETag is still reported as Failed.
            if (httpStatus == 404)
                emit ToDoDeleted(url);
            else
                emit Failed(failure, httpStatus);
        });
}

void CCalDavClient::Ask(const QByteArray& verb, const QUrl& url, const QByteArray& depth,
                        const QByteArray& body, AnswerHandler onAnswer, FailureHandler onFailure)
{
    // Resolved once, so the status check here and Send report failures through the same handler.
    onFailure = OrFailed(std::move(onFailure));
    const auto onSuccess = [this, onAnswer, onFailure](QNetworkReply* reply)
    {
        // A 2xx other than 207 counts as NotCalDav with its status, for example a 200 page from a
        // plain web server.
        if (StatusOf(reply) != 207)
            onFailure(Failure::NotCalDav, StatusOf(reply));
        else
            Read(reply->readAll(), reply->url(), onAnswer, onFailure);
    };
    Send(verb, url, {{"Depth", depth}, {"Content-Type", "application/xml; charset=utf-8"}}, body,
         onSuccess, onFailure);
}

// A collection's changes can take a server's answer to megabytes, whose reading would stall the
// program's window; it is read on a thread of its own, and told here once read.
void CCalDavClient::Read(const QByteArray& body, const QUrl& url, const AnswerHandler& onAnswer,
                         const FailureHandler& onFailure)
{
    // Shared pointers keep the result alive from the thread's body to the finished handler, which
    // runs on the client's thread.
    const auto answer = std::make_shared<CMultiStatusReader>();
    const auto read = std::make_shared<bool>(false);
    QThread* reader = QThread::create([answer, read, body] { *read = answer->Read(body); });
    // Parenting the thread to the client is what lets the destructor find it and wait for it.
    reader->setParent(this);
    connect(reader, &QThread::finished, this,
            [answer, read, url, onAnswer, onFailure]
            {
                if (*read)
                    onAnswer(url, *answer);
                else
                    onFailure(Failure::BadAnswer, 207);
            });
    // The thread deletes itself after finishing, once the handler connected before this one has
    // run.
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    reader->start();
}

CCalDavClient::FailureHandler CCalDavClient::OrFailed(FailureHandler onFailure)
{
    if (onFailure)
        return onFailure;
    return [this](Failure failure, int httpStatus)
    {
        emit Failed(failure, httpStatus);
    };
}

void CCalDavClient::Send(const QByteArray& verb, const QUrl& url, const Headers& headers,
                         const QByteArray& body, ReplyHandler onSuccess, FailureHandler onFailure)
{
    onFailure = OrFailed(std::move(onFailure));
    Send(CRequest{verb, url, headers, body, std::move(onSuccess), std::move(onFailure)});
}

void CCalDavClient::Send(const CRequest& request)
{
    // Each request, including every redirect hop, gets a fresh QNetworkRequest built from the
    // CRequest.
    QNetworkRequest networkRequest(request.m_url);
    for (const auto& [name, value] : request.m_headers)
        networkRequest.setRawHeader(name, value);
    // Qt would follow a redirect of a PROPFIND as a GET; the redirect is followed here instead.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    // The transfer timeout aborts the reply when no data moves for that long, so a large answer
    // that keeps arriving is not cut off by it.
    networkRequest.setTransferTimeout(int(m_timeout.count()));
    // The configuration is null when SSL_CERT_FILE is unset, and the request then keeps the
    // default.
    if (!m_trust.isNull())
        networkRequest.setSslConfiguration(m_trust);
    QNetworkReply* reply =
        m_pNetwork->sendCustomRequest(networkRequest, request.m_verb, request.m_body);
    // Parenting the reply to the client marks it as this client's for OnAuthenticationRequired.
    reply->setParent(this);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total)
            {
                // total is -1 when the size is unknown. Checking it also aborts as soon as a
                // declared length goes over the cap, before the body arrives.
                if (received > m_nMaxAnswerBytes || total > m_nMaxAnswerBytes)
                {
                    reply->setProperty(TooLargeProperty, true);
                    reply->abort();
                }
            });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, request]
            {
                // deleteLater keeps the reply readable for the rest of OnFinished. The CRequest is
                // captured by value so that a redirect can send it again.
                reply->deleteLater();
                OnFinished(reply, request);
            });
}

void CCalDavClient::OnFinished(QNetworkReply* reply, const CRequest& request)
{
    const int status = StatusOf(reply);
    // The size cap is checked first because its abort leaves OperationCanceledError, which would
    // otherwise read as TimedOut.
    if (reply->property(TooLargeProperty).toBool())
        return request.m_onFailure(Failure::TooLarge, status);
    if (IsConnectionError(reply->error()))
        return request.m_onFailure(FailureOfError(reply->error()), status);
    if (IsRedirect(status))
    {
        if (!FollowRedirect(reply, request))
            request.m_onFailure(Failure::BadRedirect, status);
        return;
    }
    // Every 2xx goes to the success handler; Ask then insists on 207.
    if (status / 100 == 2)
        return request.m_onSuccess(reply);
    // Separates an expired sync token from a plain refusal by reading the error body for the
    // valid-sync-token precondition.
    if ((status == 403 || status == 409) &&
        NamesPrecondition(reply->readAll(), QLatin1String("valid-sync-token")))
        return request.m_onFailure(Failure::SyncTokenInvalid, status);
    request.m_onFailure(FailureOfStatus(status), status);
}

// A redirect never takes the password where it would cross the network in the clear and was
// not going to before.
bool CCalDavClient::FollowRedirect(QNetworkReply* reply, CRequest request)
{
    const QUrl from = reply->url();
    // Location is resolved against the URL that answered, so a relative location works.
    const QUrl to = from.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
    const bool secure = to.scheme() == QLatin1String("https");
    if (request.m_nRedirects >= MaxRedirects || !to.isValid() ||
        (!secure && to.scheme() != QLatin1String("http")) ||
        (from.scheme() == QLatin1String("https") && !secure) ||
        (IsInsecure(to) && !IsInsecure(from)))
        return false;
    // request is a copy, so the count rises only for the request sent next.
    ++request.m_nRedirects;
    request.m_url = to;
    Send(request);
    return true;
}

// The password is offered once per request: a server that asks again has refused it, and the
// request ends with its 401.
void CCalDavClient::OnAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
    // Ignores replies that belong to other owners, and replies already given the password. Each
    // redirect hop is a new reply and gets its own single offer.
    if (reply->parent() != this || reply->property(AuthenticatedProperty).toBool())
        return;
    reply->setProperty(AuthenticatedProperty, true);
    authenticator->setUser(m_strUser);
    authenticator->setPassword(m_strPassword);
}
