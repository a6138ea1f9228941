#include "sync/CalDavClient.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using Failure = CCalDavClient::Failure;

namespace
{
// Long enough for any answer of the stand-in to arrive under the sanitizers.
constexpr int WaitForSignal = 5000;

struct CHttpRequest
{
    QByteArray m_verb;
    QByteArray m_path;
    QHash<QByteArray, QByteArray> m_headers;
    QByteArray m_body;
};

QByteArray Answer(int status, const QByteArray& body = QByteArray(),
                  const QByteArray& headers = QByteArray())
{
    return "HTTP/1.1 " + QByteArray::number(status) +
           " Scripted\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nContent-Type: application/xml; charset=utf-8\r\nConnection: close\r\n" + headers +
           "\r\n" + body;
}

QByteArray Multistatus(const QByteArray& responses)
{
    return R"(<?xml version="1.0" encoding="utf-8"?><d:multistatus xmlns:d="DAV:" )"
           R"(xmlns:c="urn:ietf:params:xml:ns:caldav" xmlns:cs="http://calendarserver.org/ns/">)" +
           responses + "</d:multistatus>";
}

QByteArray PropAnswer(const QByteArray& href, const QByteArray& props)
{
    return Answer(207, Multistatus("<d:response><d:href>" + href + "</d:href><d:propstat><d:prop>" +
                                   props +
                                   "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
                                   "</d:response>"));
}

QByteArray PrincipalAnswer(const QByteArray& href, const QByteArray& principal)
{
    return PropAnswer(href, "<d:current-user-principal><d:href>" + principal +
                                "</d:href></d:current-user-principal>");
}

QByteArray HomeAnswer(const QByteArray& href, const QByteArray& home)
{
    return PropAnswer(href,
                      "<c:calendar-home-set><d:href>" + home + "</d:href></c:calendar-home-set>");
}

QByteArray Redirect(const QByteArray& location)
{
    return Answer(301, QByteArray(), "Location: " + location + "\r\n");
}

// An HTTP server in the test process that answers each request with the next scripted answer and
// keeps what it was asked. An empty answer is never sent: the request waits forever.
class CStandInServer : public QObject
{
public:
    explicit CStandInServer(const QList<QByteArray>& answers)
        : m_answers(answers)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, &CStandInServer::OnNewConnection);
    }

    QUrl Url(const QString& path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    QVector<CHttpRequest> m_requests;

private:
    void OnNewConnection()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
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

    QTcpServer m_server;
    QList<QByteArray> m_answers;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

QList<QByteArray> Paths(const QVector<CHttpRequest>& requests)
{
    QList<QByteArray> paths;
    for (const CHttpRequest& request : requests)
        paths.append(request.m_verb + ' ' + request.m_path + " Depth " +
                     request.m_headers.value("depth"));
    return paths;
}
} // namespace

class TestCalDavClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void discoversHome_data();
    void discoversHome();
    void failsWithReason_data();
    void failsWithReason();
    void offersPasswordOnce();
    void reportsUnreachableServer();
    void listsTaskCollections();

private:
    CCalDavClient& Client(const QString& password = QStringLiteral("secret"));

    std::unique_ptr<QNetworkAccessManager> m_pNetwork;
    std::unique_ptr<CCalDavClient> m_pClient;
};

void TestCalDavClient::init()
{
    m_pNetwork = std::make_unique<QNetworkAccessManager>();
}

void TestCalDavClient::cleanup()
{
    m_pClient.reset();
    m_pNetwork.reset();
}

CCalDavClient& TestCalDavClient::Client(const QString& password)
{
    m_pClient =
        std::make_unique<CCalDavClient>(m_pNetwork.get(), QStringLiteral("alice"), password);
    return *m_pClient;
}

void TestCalDavClient::discoversHome_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QList<QByteArray>>("asked");
    QTest::addColumn<QString>("home");

    QTest::newRow("well-known address redirects")
        << "/"
        << QList<QByteArray>{Redirect("/dav/"), PrincipalAnswer("/dav/", "/dav/alice/"),
                             HomeAnswer("/dav/alice/", "/dav/calendars/alice/")}
        << QList<QByteArray>{"PROPFIND /.well-known/caldav Depth 0", "PROPFIND /dav/ Depth 0",
                             "PROPFIND /dav/alice/ Depth 0"}
        << "/dav/calendars/alice/";
    QTest::newRow("root after no well-known address")
        << "" << QList<QByteArray>{Answer(404), HomeAnswer("/", "home/")}
        << QList<QByteArray>{"PROPFIND /.well-known/caldav Depth 0", "PROPFIND / Depth 0"}
        << "/home/";
    QTest::newRow("address with a path, escaped principal")
        << "/cal.php/"
        << QList<QByteArray>{PrincipalAnswer("/cal.php/", "/cal.php/a%20b/"),
                             HomeAnswer("/cal.php/a%20b/", "/cal.php/c/a%20b/")}
        << QList<QByteArray>{"PROPFIND /cal.php/ Depth 0", "PROPFIND /cal.php/a%20b/ Depth 0"}
        << "/cal.php/c/a%20b/";
}

void TestCalDavClient::discoversHome()
{
    QFETCH(QString, address);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QList<QByteArray>, asked);
    QFETCH(QString, home);

    CStandInServer server(answers);
    CCalDavClient& client = Client();
    QSignalSpy discovered(&client, &CCalDavClient::Discovered);
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    QUrl url = server.Url();
    url.setPath(address);
    client.Discover(url);
    QVERIFY(discovered.wait(WaitForSignal));
    QCOMPARE(discovered.at(0).at(0).toUrl(), server.Url(home));
    QCOMPARE(Paths(server.m_requests), asked);
    QVERIFY(server.m_requests.last().m_body.contains("calendar-home-set"));
    QCOMPARE(failed.size(), 0);
}

void TestCalDavClient::failsWithReason_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("status");

    const QByteArray wellKnown = "/.well-known/caldav";
    QTest::newRow("forbidden") << QList<QByteArray>{Answer(403)} << Failure::Forbidden << 403;
    QTest::newRow("no CalDAV at well-known nor root")
        << QList<QByteArray>{Answer(404), Answer(405)} << Failure::NotCalDav << 405;
    QTest::newRow("a WebDAV server without calendars")
        << QList<QByteArray>{PropAnswer(wellKnown, "<d:displayname>files</d:displayname>"),
                             PropAnswer("/", QByteArray())}
        << Failure::NotCalDav << 207;
    QTest::newRow("principal without a home")
        << QList<QByteArray>{PrincipalAnswer(wellKnown, "/p/"), PrincipalAnswer("/p/", "/p/")}
        << Failure::NotCalDav << 207;
    QTest::newRow("server error") << QList<QByteArray>{Answer(500)} << Failure::ServerError << 500;
    QTest::newRow("malformed answer")
        << QList<QByteArray>{Answer(207, Multistatus("<d:response>"))} << Failure::BadAnswer << 207;
    QTest::newRow("answer too large")
        << QList<QByteArray>{Answer(207, Multistatus(QByteArray(4096, ' ')))} << Failure::TooLarge
        << 207;
    QTest::newRow("no answer") << QList<QByteArray>{QByteArray()} << Failure::TimedOut << 0;
    QTest::newRow("redirect loop")
        << QList<QByteArray>(6, Redirect(wellKnown)) << Failure::BadRedirect << 301;
    QTest::newRow("redirect elsewhere than http")
        << QList<QByteArray>{Redirect("ftp://127.0.0.1/")} << Failure::BadRedirect << 301;
}

// Each failure ends the discovery with one signal that says why.
void TestCalDavClient::failsWithReason()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(Failure, failure);
    QFETCH(int, status);

    CStandInServer server(answers);
    CCalDavClient& client = Client();
    client.SetTimeout(200ms);
    client.SetMaxAnswerBytes(4096);
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    QSignalSpy discovered(&client, &CCalDavClient::Discovered);
    client.Discover(server.Url());
    QVERIFY(failed.wait(WaitForSignal));
    QCOMPARE(failed.at(0).at(0).value<Failure>(), failure);
    QCOMPARE(failed.at(0).at(1).toInt(), status);
    QCOMPARE(server.m_requests.size(), answers.size());
    QCOMPARE(discovered.size(), 0);
}

// A wrong password is tried once, not again and again, and the 401 says so.
void TestCalDavClient::offersPasswordOnce()
{
    const QByteArray challenge =
        Answer(401, QByteArray(), "WWW-Authenticate: Basic realm=\"dav\"\r\n");
    CStandInServer server({challenge, challenge, challenge});
    CCalDavClient& client = Client(QStringLiteral("wrong"));
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    client.Discover(server.Url());
    QVERIFY(failed.wait(WaitForSignal));
    QCOMPARE(failed.at(0).at(0).value<Failure>(), Failure::Unauthorized);
    QCOMPARE(failed.at(0).at(1).toInt(), 401);
    QCOMPARE(server.m_requests.size(), 2);
    QVERIFY(!server.m_requests[0].m_headers.contains("authorization"));
    QCOMPARE(server.m_requests[1].m_headers.value("authorization"),
             "Basic " + QByteArray("alice:wrong").toBase64());
}

void TestCalDavClient::reportsUnreachableServer()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    CCalDavClient& client = Client();
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    client.Discover(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    QVERIFY(failed.wait(WaitForSignal));
    QCOMPARE(failed.at(0).at(0).value<Failure>(), Failure::Unreachable);
}

// Only calendars that take to-dos are listed: those naming VTODO and those naming no component.
void TestCalDavClient::listsTaskCollections()
{
    const QByteArray ok = "<d:status>HTTP/1.1 200 OK</d:status>";
    const QByteArray calendar = "<d:resourcetype><d:collection/><c:calendar/></d:resourcetype>";
    const QByteArray listing = Multistatus(
        "<d:response><d:href>/cal/alice/</d:href><d:propstat><d:prop><d:resourcetype>"
        "<d:collection/></d:resourcetype><d:displayname>alice</d:displayname></d:prop>" +
        ok +
        "</d:propstat></d:response><d:response><d:href>/cal/alice/T%C3%A4sks/</d:href>"
        "<d:propstat><d:prop>" +
        calendar +
        "<d:displayname>Täsks</d:displayname><c:supported-calendar-component-set>"
        "<c:comp name=\"VEVENT\"/><c:comp name=\"VTODO\"/></c:supported-calendar-component-set>"
        "<cs:getctag>c7</cs:getctag><d:sync-token>tok-1</d:sync-token></d:prop>" +
        ok +
        "</d:propstat></d:response><d:response><d:href>/cal/alice/events/</d:href>"
        "<d:propstat><d:prop>" +
        calendar +
        "<d:displayname>Events</d:displayname><c:supported-calendar-component-set>"
        "<c:comp name=\"VEVENT\"/></c:supported-calendar-component-set></d:prop>" +
        ok + "</d:propstat></d:response><d:response><d:href>any/</d:href><d:propstat><d:prop>" +
        calendar + "<d:displayname>Any</d:displayname></d:prop>" + ok +
        "</d:propstat><d:propstat><d:prop><c:supported-calendar-component-set/></d:prop>"
        "<d:status>HTTP/1.1 404 Not Found</d:status></d:propstat></d:response>");
    CStandInServer server({Answer(207, listing)});
    CCalDavClient& client = Client();
    QSignalSpy listed(&client, &CCalDavClient::TaskCollectionsListed);
    client.ListTaskCollections(server.Url(QStringLiteral("/cal/alice/")));
    QVERIFY(listed.wait(WaitForSignal));

    QCOMPARE(Paths(server.m_requests), QList<QByteArray>{"PROPFIND /cal/alice/ Depth 1"});
    const QByteArray asked = server.m_requests[0].m_body;
    for (const char* property : {"displayname", "resourcetype", "supported-calendar-component-set",
                                 "getctag", "sync-token"})
        QVERIFY2(asked.contains(property), property);
    const auto collections = listed.at(0).at(0).value<QVector<CCalDavCollection>>();
    QCOMPARE(collections.size(), 2);
    QCOMPARE(collections[0].m_url, server.Url(QStringLiteral("/cal/alice/T%C3%A4sks/")));
    QCOMPARE(collections[0].m_strHref, QStringLiteral("/cal/alice/T%C3%A4sks/"));
    QCOMPARE(collections[0].m_strDisplayName, QStringLiteral("Täsks"));
    QCOMPARE(collections[0].m_strCTag, QStringLiteral("c7"));
    QCOMPARE(collections[0].m_strSyncToken, QStringLiteral("tok-1"));
    QCOMPARE(collections[1].m_url, server.Url(QStringLiteral("/cal/alice/any/")));
    QCOMPARE(collections[1].m_strDisplayName, QStringLiteral("Any"));
    QVERIFY(collections[1].m_components.isEmpty());
}

QTEST_GUILESS_MAIN(TestCalDavClient)
#include "tst_caldavclient.moc"
