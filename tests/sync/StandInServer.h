#pragma once

#include <QHash>
#include <QList>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QVector>

#include <memory>

// A CalDAV server in the test process, for what real servers do that radicale does not: each
// request gets the next answer of a script.

struct CHttpRequest
{
    QByteArray m_verb;
    QByteArray m_path;
    QHash<QByteArray, QByteArray> m_headers;
    QByteArray m_body;
};

inline QByteArray Answer(int status, const QByteArray& body = QByteArray(),
                         const QByteArray& headers = QByteArray())
{
    return "HTTP/1.1 " + QByteArray::number(status) +
           " Scripted\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nContent-Type: application/xml; charset=utf-8\r\nConnection: close\r\n" + headers +
           "\r\n" + body;
}

inline QByteArray Multistatus(const QByteArray& responses)
{
    return R"(<?xml version="1.0" encoding="utf-8"?><d:multistatus xmlns:d="DAV:" )"
           R"(xmlns:c="urn:ietf:params:xml:ns:caldav" xmlns:cs="http://calendarserver.org/ns/">)" +
           responses + "</d:multistatus>";
}

inline QByteArray PropAnswer(const QByteArray& href, const QByteArray& props)
{
    return Answer(207, Multistatus("<d:response><d:href>" + href + "</d:href><d:propstat><d:prop>" +
                                   props +
                                   "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
                                   "</d:response>"));
}

inline QByteArray PrincipalAnswer(const QByteArray& href, const QByteArray& principal)
{
    return PropAnswer(href, "<d:current-user-principal><d:href>" + principal +
                                "</d:href></d:current-user-principal>");
}

inline QByteArray HomeAnswer(const QByteArray& href, const QByteArray& home)
{
    return PropAnswer(href,
                      "<c:calendar-home-set><d:href>" + home + "</d:href></c:calendar-home-set>");
}

inline QByteArray Redirect(const QByteArray& location)
{
    return Answer(301, QByteArray(), "Location: " + location + "\r\n");
}

// A self-signed certificate for 127.0.0.1 that no system trusts, valid for a century.
inline const QByteArray TestKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgFFS2EVpJTH4OB20B
bA5gWDFXEPAspESGY66l/Mr+q4+hRANCAASIpvFIxHmt2qylS5CDwwjoFtN3ML7I
spdm2t4s65gH2RaxDuoixt/2NaPjH3w1/l+JVHmxUzfVgAGCqr6G9jba
-----END PRIVATE KEY-----)";
inline const QByteArray TestCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUf2k5InyiSr98EY19T1qfh9w8n7owCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxMzA5NDg1NVoYDzIxMjYxMTE5
MDk0ODU1WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAASIpvFIxHmt2qylS5CDwwjoFtN3ML7Ispdm2t4s65gH2RaxDuoixt/2
NaPjH3w1/l+JVHmxUzfVgAGCqr6G9jbao2QwYjAdBgNVHQ4EFgQUt5u1/yzpjWOQ
BYtXfdf1pRoh7+EwHwYDVR0jBBgwFoAUt5u1/yzpjWOQBYtXfdf1pRoh7+EwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC
IQCA77y/akzx/n4HsRblYa/uwLFu/mxvN37FVT9kJ3YVzgIhAM4P95nMUx5Lo1Jo
zK/3IvT8Z8kD4aoRp4tqF7fTjGg0
-----END CERTIFICATE-----)";

// An HTTP server in the test process that answers each request with the next scripted answer and
// keeps what it was asked. An empty answer is never sent: the request waits forever.
class CStandInServer : public QObject
{
public:
    explicit CStandInServer(const QList<QByteArray>& answers, bool tls = false)
        : m_pServer(tls ? new QSslServer : new QTcpServer)
        , m_answers(answers)
    {
        if (tls)
        {
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(QSslCertificate(TestCertificate));
            config.setPrivateKey(QSslKey(TestKey, QSsl::Ec));
            static_cast<QSslServer*>(m_pServer.get())->setSslConfiguration(config);
        }
        m_pServer->listen(QHostAddress::LocalHost);
        connect(m_pServer.get(), &QTcpServer::pendingConnectionAvailable, this,
                &CStandInServer::OnNewConnection);
    }

    QUrl Url(const QString& path = QStringLiteral("/")) const
    {
        const QString scheme = qobject_cast<QSslServer*>(m_pServer.get()) ? "https" : "http";
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                        .arg(scheme)
                        .arg(m_pServer->serverPort())
                        .arg(path));
    }

    // Replaces the answers still to come.
    void Script(const QList<QByteArray>& answers) { m_answers = answers; }

    QVector<CHttpRequest> m_requests;

private:
    void OnNewConnection()
    {
        while (QTcpSocket* socket = m_pServer->nextPendingConnection())
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    }

    void OnReadyRead(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        CHttpRequest request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.m_verb = requestLine.value(0);
        request.m_path = requestLine.value(1);
        for (const QByteArray& line : lines.mid(1))
        {
            const qsizetype colon = line.indexOf(':');
            request.m_headers.insert(line.left(colon).trimmed().toLower(),
                                     line.mid(colon + 1).trimmed());
        }
        const qsizetype length = request.m_headers.value("content-length").toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.m_body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        m_requests.append(request);
        const QByteArray answer = m_answers.isEmpty() ? Answer(500) : m_answers.takeFirst();
        if (answer.isEmpty())
            return;
        socket->write(answer);
        socket->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> m_pServer;
    QList<QByteArray> m_answers;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

inline QByteArray EtagResponse(const QByteArray& href, const QByteArray& etag)
{
    return "<d:response><d:href>" + href + "</d:href><d:propstat><d:prop><d:getetag>" + etag +
           "</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
}

inline QByteArray StatusResponse(const QByteArray& href, int status)
{
    return "<d:response><d:href>" + href + "</d:href><d:status>HTTP/1.1 " +
           QByteArray::number(status) + " Scripted</d:status></d:response>";
}

inline QByteArray SyncAnswer(const QByteArray& responses, const QByteArray& token)
{
    return Answer(207, Multistatus(responses + "<d:sync-token>" + token + "</d:sync-token>"));
}
