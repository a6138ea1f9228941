#include "CalDavClient.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace
{
const QByteArray DiscoveryBody = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
<d:prop><d:current-user-principal/><c:calendar-home-set/></d:prop>
</d:propfind>
)";

const QByteArray ListBody = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav" xmlns:cs="http://calendarserver.org/ns/">
<d:prop><d:displayname/><d:resourcetype/><c:supported-calendar-component-set/><cs:getctag/><d:sync-token/></d:prop>
</d:propfind>
)";

// Well beyond the one or two hops a server's well-known address takes.
constexpr int MaxRedirects = 5;

const char* const TooLargeProperty = "vemoTooLarge";
const char* const AuthenticatedProperty = "vemoAuthenticated";

QUrl Resolve(const QUrl& base, const QString& href)
{
    return base.resolved(QUrl::fromEncoded(href.toUtf8()));
}

bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

CCalDavClient::Failure FailureOfError(QNetworkReply::NetworkError error)
{
    switch (error)
    {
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
    case 404:
    case 405:
    case 501:
        return CCalDavClient::Failure::NotCalDav;
    default:
        return CCalDavClient::Failure::ServerError;
    }
}

// Errors below the content errors are the connection's own; an HTTP status means nothing then.
bool IsConnectionError(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}
} // namespace

CCalDavClient::CCalDavClient(QNetworkAccessManager* network, const QString& user,
                             const QString& password, QObject* parent)
    : QObject(parent)
    , m_pNetwork(network)
    , m_strUser(user)
    , m_strPassword(password)
{
    connect(m_pNetwork, &QNetworkAccessManager::authenticationRequired, this,
            &CCalDavClient::OnAuthenticationRequired);
}

void CCalDavClient::Discover(const QUrl& server)
{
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
    Propfind(home, "1", ListBody,
             [this](const QUrl& url, const CMultiStatusReader& answer)
             { ListAnswered(url, answer); });
}

bool CCalDavClient::HoldsTodos(const CCalDavCollection& collection)
{
    return collection.m_components.isEmpty() ||
           collection.m_components.contains(QLatin1String("VTODO"), Qt::CaseInsensitive);
}

// A server that has no calendar service at the well-known address may still have one at its
// root; a principal that does not name its home ends the search.
void CCalDavClient::AskForHome(const QUrl& url, bool principalAsked, const QUrl& fallback)
{
    const FailureHandler onFailure = [this, fallback](Failure failure, int httpStatus)
    {
        if (failure == Failure::NotCalDav && fallback.isValid())
            AskForHome(fallback, false, QUrl());
        else
            emit Failed(failure, httpStatus);
    };
    const AnswerHandler onAnswer =
        [this, principalAsked, onFailure](const QUrl& answered, const CMultiStatusReader& answer)
    {
        CDavProperties props;
        for (const CDavResponse& response : answer.Responses())
            props.Add(response.m_props);
        if (!props.m_strHomeSetHref.isEmpty())
            emit Discovered(Resolve(answered, props.m_strHomeSetHref));
        else if (!principalAsked && !props.m_strPrincipalHref.isEmpty())
            AskForHome(Resolve(answered, props.m_strPrincipalHref), true, QUrl());
        else
            onFailure(Failure::NotCalDav, 207);
    };
    Propfind(url, "0", DiscoveryBody, onAnswer, onFailure);
}

void CCalDavClient::ListAnswered(const QUrl& url, const CMultiStatusReader& answer)
{
    QVector<CCalDavCollection> collections;
    for (const CDavResponse& response : answer.Responses())
    {
        const CDavProperties& props = response.m_props;
        const CCalDavCollection collection{Resolve(url, response.m_strHref),
                                           response.m_strHref,
                                           props.m_strDisplayName,
                                           props.m_strCTag,
                                           props.m_strSyncToken,
                                           props.m_components};
        if (props.m_bCalendar && HoldsTodos(collection))
            collections.append(collection);
    }
    emit TaskCollectionsListed(collections);
}

void CCalDavClient::Propfind(const QUrl& url, const QByteArray& depth, const QByteArray& body,
                             AnswerHandler onAnswer, FailureHandler onFailure)
{
    if (!onFailure)
        onFailure = [this](Failure failure, int httpStatus)
        {
            emit Failed(failure, httpStatus);
        };
    Send(CRequest{"PROPFIND", url, depth, body, 0, std::move(onAnswer), std::move(onFailure)});
}

void CCalDavClient::Send(const CRequest& request)
{
    QNetworkRequest networkRequest(request.m_url);
    networkRequest.setRawHeader("Depth", request.m_depth);
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                             QByteArray("application/xml; charset=utf-8"));
    // Qt would follow a redirect of a PROPFIND as a GET; the redirect is followed here instead.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setTransferTimeout(int(m_timeout.count()));
    QNetworkReply* reply =
        m_pNetwork->sendCustomRequest(networkRequest, request.m_verb, request.m_body);
    reply->setParent(this);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total)
            {
                if (received > m_nMaxAnswerBytes || total > m_nMaxAnswerBytes)
                {
                    reply->setProperty(TooLargeProperty, true);
                    reply->abort();
                }
            });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, request]
            {
                reply->deleteLater();
                OnFinished(reply, request);
            });
}

void CCalDavClient::OnFinished(QNetworkReply* reply, const CRequest& request)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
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
    if (status != 207)
        return request.m_onFailure(FailureOfStatus(status), status);
    CMultiStatusReader answer;
    if (!answer.Read(reply->readAll()))
        return request.m_onFailure(Failure::BadAnswer, status);
    request.m_onAnswer(reply->url(), answer);
}

bool CCalDavClient::FollowRedirect(QNetworkReply* reply, CRequest request)
{
    const QUrl from = reply->url();
    const QUrl to = from.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
    const bool secure = to.scheme() == QLatin1String("https");
    if (request.m_nRedirects >= MaxRedirects || !to.isValid() ||
        (!secure && to.scheme() != QLatin1String("http")) ||
        (from.scheme() == QLatin1String("https") && !secure))
        return false;
    ++request.m_nRedirects;
    request.m_url = to;
    Send(request);
    return true;
}

// The password is offered once per request: a server that asks again has refused it, and the
// request ends with its 401.
void CCalDavClient::OnAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
    if (reply->parent() != this || reply->property(AuthenticatedProperty).toBool())
        return;
    reply->setProperty(AuthenticatedProperty, true);
    authenticator->setUser(m_strUser);
    authenticator->setPassword(m_strPassword);
}
