/*
 * Tests CCalDavClient against CStandInServer, a local HTTP server that is scripted with raw
 * answers and records each request it receives. Each test builds the server with the answers it
 * should give and makes a client through Client(). It then calls one client operation and waits on
 * a QSignalSpy for the matching result signal or for Failed. Last, it checks both the signal's
 * arguments and the recorded requests: verb, path, Depth, headers and body. init and cleanup give
 * every test a fresh QNetworkAccessManager, and cleanup destroys the client before the manager it
 * was built with.
 */
#include "StandInServer.h"
#include "sync/CalDavClient.h"

#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using Failure = CCalDavClient::Failure;

namespace
{
// Long enough for any answer of the stand-in to arrive under the sanitizers.
constexpr int WaitForSignal = 5000;

QStringList Hrefs(const QVector<CCalDavMember>& members)
{
    QStringList hrefs;
    for (const CCalDavMember& member : members)
        hrefs.append(member.m_strHref + QLatin1Char(' ') + member.m_strETag);
    return hrefs;
}

// Formats each recorded request as "VERB path Depth d", with the header looked up by its lowercase
// name; a request without a Depth header yields "Depth " with nothing after it, as the DELETE and
// MKCALENDAR expectations show.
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
    // Qt Test runs each private slot as a test, calls init before and cleanup after every one, and
    // feeds a slot the rows of the matching _data slot.
    void init();
    void cleanup();
    void discoversHome_data();
    void discoversHome();
    void failsWithReason_data();
    void failsWithReason();
    void offersPasswordOnce_data();
    void offersPasswordOnce();
    void reportsUnreachableServer();
    void tellsInsecureAddress_data();
    void tellsInsecureAddress();
    void trustsOnlyVerifiedCertificate_data();
    void trustsOnlyVerifiedCertificate();
    void listsTaskCollections();
    void syncsCollectionAcrossPages();
    void listsMembers();
    void fetchesToDosInBatches();
    void storesToDo_data();
    void storesToDo();
    void deletesToDo_data();
    void deletesToDo();
    void makesCalendar();
    void renamesCollection_data();
    void renamesCollection();

private:
    // Replaces any earlier client, so a test that calls this twice keeps only the last; the user
    // is always "alice", and the reference stays valid until the next call or cleanup.
    CCalDavClient& Client(const QString& password = QStringLiteral("secret"));

    // Created in init for every test; the client receives its raw pointer.
    std::unique_ptr<QNetworkAccessManager> m_pNetwork;
    std::unique_ptr<CCalDavClient> m_pClient;
};

void TestCalDavClient::init()
{
    m_pNetwork = std::make_unique<QNetworkAccessManager>();
}

void TestCalDavClient::cleanup()
{
    // The client goes first because it was constructed on the manager.
    m_pClient.reset();
    m_pNetwork.reset();
}

CCalDavClient& TestCalDavClient::Client(const QString& password)
{
    m_pClient =
        std::make_unique<CCalDavClient>(m_pNetwork.get(), QStringLiteral("alice"), password);
    return *m_pClient;
}

// address becomes the path of the server's URL; answers is the script, asked the expected requests
// in order, home the path the Discovered URL must have.
void TestCalDavClient::discoversHome_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QList<QByteArray>>("asked");
    QTest::addColumn<QString>("home");

    // An address of "/" starts at /.well-known/caldav; its redirect to /dav/ is followed to the
    // principal and then to the principal's calendar-home-set.
    QTest::newRow("well-known address redirects")
        << "/"
        << QList<QByteArray>{Redirect("/dav/"), PrincipalAnswer("/dav/", "/dav/alice/"),
                             HomeAnswer("/dav/alice/", "/dav/calendars/alice/")}
        << QList<QByteArray>{"PROPFIND /.well-known/caldav Depth 0", "PROPFIND /dav/ Depth 0",
                             "PROPFIND /dav/alice/ Depth 0"}
        << "/dav/calendars/alice/";
    // A 404 at the well-known address falls back to the root, and the relative home "home/"
    // resolves against "/" to "/home/".
    QTest::newRow("root after no well-known address")
        << "" << QList<QByteArray>{Answer(404), HomeAnswer("/", "home/")}
        << QList<QByteArray>{"PROPFIND /.well-known/caldav Depth 0", "PROPFIND / Depth 0"}
        << "/home/";
    // An address with its own path skips the well-known address, and the escape "%20" must stay as
    // given in each path asked.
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
    // server.Url(home) puts the expected path on the server's own scheme, host and port.
    QCOMPARE(discovered.at(0).at(0).toUrl(), server.Url(home));
    QCOMPARE(Paths(server.m_requests), asked);
    // The final request is the one that must ask for calendar-home-set.
    QVERIFY(server.m_requests.last().m_body.contains("calendar-home-set"));
    QCOMPARE(failed.size(), 0);
}

void TestCalDavClient::failsWithReason_data()
{
    // sync picks SyncCollection from "tok-1" instead of Discover; status is the second argument of
    // Failed, 0 when no HTTP answer came.
    QTest::addColumn<bool>("sync");
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("status");

    const QByteArray wellKnown = "/.well-known/caldav";
    QTest::newRow("forbidden") << false << QList<QByteArray>{Answer(403)} << Failure::Forbidden
                               << 403;
    // After 404 at the well-known address and 405 at the root, the status reported is the last
    // one, 405.
    QTest::newRow("no CalDAV at well-known nor root")
        << false << QList<QByteArray>{Answer(404), Answer(405)} << Failure::NotCalDav << 405;
    // Both addresses answer a valid multistatus, but neither names a principal or a calendar home,
    // so the failure is NotCalDav with status 207.
    QTest::newRow("a WebDAV server without calendars")
        << false
        << QList<QByteArray>{PropAnswer(wellKnown, "<d:displayname>files</d:displayname>"),
                             PropAnswer("/", QByteArray())}
        << Failure::NotCalDav << 207;
    // The principal points to itself and names no home; the client must stop after the second
    // request.
    QTest::newRow("principal without a home")
        << false
        << QList<QByteArray>{PrincipalAnswer(wellKnown, "/p/"), PrincipalAnswer("/p/", "/p/")}
        << Failure::NotCalDav << 207;
    QTest::newRow("server error") << false << QList<QByteArray>{Answer(500)} << Failure::ServerError
                                  << 500;
    QTest::newRow("malformed answer")
        << false << QList<QByteArray>{Answer(207, Multistatus("<d:response>"))}
        << Failure::BadAnswer << 207;
    // 4096 spaces inside the multistatus wrapper exceed the 4096-byte limit that failsWithReason
    // sets.
    QTest::newRow("answer too large")
        << false << QList<QByteArray>{Answer(207, Multistatus(QByteArray(4096, ' ')))}
        << Failure::TooLarge << 207;
    // An empty script entry must end as TimedOut with status 0 within the 200 ms timeout set
    // below.
    QTest::newRow("no answer") << false << QList<QByteArray>{QByteArray()} << Failure::TimedOut
                               << 0;
    // Six redirects back to the well-known address: the client must send all six requests and then
    // fail with the last answer's status.
    QTest::newRow("redirect loop")
        << false << QList<QByteArray>(6, Redirect(wellKnown)) << Failure::BadRedirect << 301;
    // A redirect from the loopback server to plain http on another host is refused, matching what
    // IsInsecure calls insecure.
    QTest::newRow("redirect to plain http elsewhere")
        << false << QList<QByteArray>{Redirect("http://192.0.2.1/dav/")} << Failure::BadRedirect
        << 301;
    QTest::newRow("redirect elsewhere than http")
        << false << QList<QByteArray>{Redirect("ftp://127.0.0.1/")} << Failure::BadRedirect << 301;

    // Asking a collection for its changes since "tok-1".
    const QByteArray forgotten =
        R"(<?xml version="1.0"?><error xmlns="DAV:"><valid-sync-token/></error>)";
    // A 403 or 409 whose DAV error body names valid-sync-token means the token is no longer known,
    // not that access is denied.
    QTest::newRow("sync token forgotten, 403")
        << true << QList<QByteArray>{Answer(403, forgotten)} << Failure::SyncTokenInvalid << 403;
    QTest::newRow("sync token forgotten, 409")
        << true << QList<QByteArray>{Answer(409, forgotten)} << Failure::SyncTokenInvalid << 409;
    // The same 403 status with a different error element is reported as Forbidden.
    QTest::newRow("sync forbidden otherwise")
        << true
        << QList<QByteArray>{Answer(403, "<error xmlns=\"DAV:\"><need-privileges/></error>")}
        << Failure::Forbidden << 403;
    QTest::newRow("sync not offered")
        << true << QList<QByteArray>{Answer(501)} << Failure::NotCalDav << 501;
    // The collection's 507 asks for another page, but the token handed back is the same "tok-1"
    // that was sent, so paging would never move on.
    QTest::newRow("sync paging without moving on")
        << true << QList<QByteArray>{SyncAnswer(StatusResponse("/cal/", 507), "tok-1")}
        << Failure::BadAnswer << 207;
}

// Each failure ends the call with one signal that says why.
void TestCalDavClient::failsWithReason()
{
    QFETCH(bool, sync);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(Failure, failure);
    QFETCH(int, status);

    CStandInServer server(answers);
    CCalDavClient& client = Client();
    // The short timeout keeps the no-answer row fast; the answer limit serves the too-large row.
    client.SetTimeout(200ms);
    client.SetMaxAnswerBytes(4096);
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    QSignalSpy discovered(&client, &CCalDavClient::Discovered);
    QSignalSpy changed(&client, &CCalDavClient::CollectionChanged);
    if (sync)
        client.SyncCollection(server.Url(QStringLiteral("/cal/")), QStringLiteral("tok-1"));
    else
        client.Discover(server.Url());
    QVERIFY(failed.wait(WaitForSignal));
    QCOMPARE(failed.at(0).at(0).value<Failure>(), failure);
    QCOMPARE(failed.at(0).at(1).toInt(), status);
    // One request per scripted answer: the client neither retries nor asks past the point where
    // the script ends.
    QCOMPARE(server.m_requests.size(), answers.size());
    QCOMPARE(discovered.size() + changed.size(), 0);
}

void TestCalDavClient::offersPasswordOnce_data()
{
    QTest::addColumn<QByteArray>("challenge");
    QTest::addColumn<QByteArray>("offered");

    // Basic must carry base64 of "alice:wrong"; for Digest only the prefix is checked, since the
    // rest depends on the nonce.
    QTest::newRow("basic") << QByteArray("Basic realm=\"dav\"")
                           << "Basic " + QByteArray("alice:wrong").toBase64();
    QTest::newRow("digest") << QByteArray("Digest realm=\"dav\", nonce=\"n1\", qop=\"auth\"")
                            << QByteArray("Digest username=\"alice\"");
}

// A wrong password is tried once, not again and again, and the 401 says so.
void TestCalDavClient::offersPasswordOnce()
{
    QFETCH(QByteArray, challenge);
    QFETCH(QByteArray, offered);

    const QByteArray refused = Answer(401, QByteArray(), "WWW-Authenticate: " + challenge + "\r\n");
    // Three refusals are scripted but only two may be asked for: the first request goes without
    // credentials and the second with them, after which the client gives up.
    CStandInServer server({refused, refused, refused});
    CCalDavClient& client = Client(QStringLiteral("wrong"));
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    client.Discover(server.Url());
    QVERIFY(failed.wait(WaitForSignal));
    QCOMPARE(failed.at(0).at(0).value<Failure>(), Failure::Unauthorized);
    QCOMPARE(failed.at(0).at(1).toInt(), 401);
    QCOMPARE(server.m_requests.size(), 2);
    QVERIFY(!server.m_requests[0].m_headers.contains("authorization"));
    const QByteArray authorization = server.m_requests[1].m_headers.value("authorization");
    QVERIFY2(authorization.startsWith(offered), authorization);
}

void TestCalDavClient::reportsUnreachableServer()
{
    // Binding a free loopback port and closing it again leaves a port on which nothing listens, so
    // the connection must be refused and reported as Unreachable.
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

void TestCalDavClient::tellsInsecureAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("insecure");

    QTest::newRow("http elsewhere") << "http://dav.example.com/" << true;
    QTest::newRow("http to an address elsewhere") << "http://192.0.2.1:5232/" << true;
    QTest::newRow("https elsewhere") << "https://dav.example.com/" << false;
    QTest::newRow("loopback") << "http://127.0.0.1:5232/" << false;
    QTest::newRow("loopback, IPv6") << "http://[::1]:5232/" << false;
    QTest::newRow("localhost") << "http://localhost/" << false;
}

void TestCalDavClient::tellsInsecureAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, insecure);

    QCOMPARE(CCalDavClient::IsInsecure(QUrl(address)), insecure);
}

void TestCalDavClient::trustsOnlyVerifiedCertificate_data()
{
    QTest::addColumn<bool>("trusted");

    QTest::newRow("self-signed") << false;
    QTest::newRow("authority trusted") << true;
}

// A certificate that fails verification ends the request before anything is sent; once its
// authority is trusted the same server is asked.
void TestCalDavClient::trustsOnlyVerifiedCertificate()
{
    QFETCH(bool, trusted);
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");

    // The default TLS configuration is process-wide; the guard restores it on every exit, so no
    // later row or test keeps trusting the test authority.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    const auto restore =
        qScopeGuard([&before] { QSslConfiguration::setDefaultConfiguration(before); });
    if (trusted)
    {
        QSslConfiguration config = before;
        config.addCaCertificate(QSslCertificate(TestCertificate));
        QSslConfiguration::setDefaultConfiguration(config);
    }
    CStandInServer server({HomeAnswer("/dav/", "/dav/home/")}, true);
    CCalDavClient& client = Client();
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    QSignalSpy discovered(&client, &CCalDavClient::Discovered);
    client.Discover(server.Url(QStringLiteral("/dav/")));
    // Waits until exactly one outcome signal has arrived, whichever it is.
    QTRY_VERIFY_WITH_TIMEOUT(failed.size() + discovered.size() == 1, WaitForSignal);
    QCOMPARE(discovered.size(), int(trusted));
    // An untrusted certificate must end the handshake before any HTTP request is recorded.
    QCOMPARE(server.m_requests.size(), int(trusted));
    if (!trusted)
        QCOMPARE(failed.at(0).at(0).value<Failure>(), Failure::Untrusted);
}

// Only calendars that take to-dos are listed: those naming VTODO and those naming no component.
void TestCalDavClient::listsTaskCollections()
{
    const QByteArray ok = "<d:status>HTTP/1.1 200 OK</d:status>";
    const QByteArray calendar = "<d:resourcetype><d:collection/><c:calendar/></d:resourcetype>";
    // Four responses: a plain collection, a calendar offering VEVENT and VTODO, a VEVENT-only
    // calendar, and a calendar with the relative href "any/" whose component set comes back 404 in
    // its own propstat.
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

    // A single PROPFIND of depth 1 must ask for all five properties the collection listing needs.
    QCOMPARE(Paths(server.m_requests), QList<QByteArray>{"PROPFIND /cal/alice/ Depth 1"});
    const QByteArray asked = server.m_requests[0].m_body;
    for (const char* property : {"displayname", "resourcetype", "supported-calendar-component-set",
                                 "getctag", "sync-token"})
        QVERIFY2(asked.contains(property), property);
    const auto collections = listed.at(0).at(0).value<QVector<CCalDavCollection>>();
    QCOMPARE(collections.size(), 2);
    // The percent-encoded href is kept as sent, both in the URL and in m_strHref.
    QCOMPARE(collections[0].m_url, server.Url(QStringLiteral("/cal/alice/T%C3%A4sks/")));
    QCOMPARE(collections[0].m_strHref, QStringLiteral("/cal/alice/T%C3%A4sks/"));
    QCOMPARE(collections[0].m_strDisplayName, QStringLiteral("Täsks"));
    QCOMPARE(collections[0].m_strCTag, QStringLiteral("c7"));
    QCOMPARE(collections[0].m_strSyncToken, QStringLiteral("tok-1"));
    // The relative href resolves against the listed URL, and the 404 component set counts as
    // naming no component, so the calendar is kept with an empty component list.
    QCOMPARE(collections[1].m_url, server.Url(QStringLiteral("/cal/alice/any/")));
    QCOMPARE(collections[1].m_strDisplayName, QStringLiteral("Any"));
    QVERIFY(collections[1].m_components.isEmpty());
}

// A changed member, a removed one, the collection marking a page, and the collection listed
// among the changes as some servers do.
void TestCalDavClient::syncsCollectionAcrossPages()
{
    // Page one changes a.ics and b.ics, removes gone.ics and marks more with the collection's 507.
    // Page two lists the collection itself, changes "b c" with a weak ETag and removes b.ics.
    CStandInServer server(
        {SyncAnswer(EtagResponse("/cal/a.ics", "\"a1\"") + StatusResponse("/cal/gone.ics", 404) +
                        EtagResponse("/cal/b.ics", "\"b1\"") + StatusResponse("/cal/", 507),
                    "page-2"),
         SyncAnswer(EtagResponse("/cal/", "\"c9\"") + EtagResponse("/cal/b%20c.ics", "W/\"x\"") +
                        StatusResponse("/cal/b.ics", 404),
                    "tok-3")});
    CCalDavClient& client = Client();
    QSignalSpy changed(&client, &CCalDavClient::CollectionChanged);
    client.SyncCollection(server.Url(QStringLiteral("/cal/")), QStringLiteral("tok-1"));
    QVERIFY(changed.wait(WaitForSignal));

    QCOMPARE(Paths(server.m_requests),
             (QList<QByteArray>{"REPORT /cal/ Depth 0", "REPORT /cal/ Depth 0"}));
    // The second REPORT must carry the token of page one, not the original.
    QVERIFY(server.m_requests[0].m_body.contains(">tok-1</d:sync-token>"));
    QVERIFY(server.m_requests[1].m_body.contains(">page-2</d:sync-token>"));
    const auto changes = changed.at(0).at(0).value<CCalDavChanges>();
    // The collection's own entry is left out, and b.ics, removed on the later page, appears only
    // among the removed; both pages are merged into one signal with the last token.
    QCOMPARE(Hrefs(changes.m_changed),
             (QStringList{"/cal/a.ics \"a1\"", "/cal/b%20c.ics W/\"x\""}));
    QCOMPARE(Hrefs(changes.m_removed), (QStringList{"/cal/gone.ics ", "/cal/b.ics "}));
    QCOMPARE(changes.m_changed[1].m_url, server.Url(QStringLiteral("/cal/b%20c.ics")));
    QCOMPARE(changes.m_strSyncToken, QStringLiteral("tok-3"));
}

void TestCalDavClient::listsMembers()
{
    // The collection's own entry "/cal/" must be dropped from the members, and the "%2B" escape
    // kept.
    CStandInServer server({Answer(207, Multistatus(EtagResponse("/cal/", "\"c\"") +
                                                   EtagResponse("/cal/a.ics", "\"a\"") +
                                                   EtagResponse("/cal/b%2Bc.ics", "W/\"b\"")))});
    CCalDavClient& client = Client();
    QSignalSpy listed(&client, &CCalDavClient::MembersListed);
    client.ListMembers(server.Url(QStringLiteral("/cal/")));
    QVERIFY(listed.wait(WaitForSignal));
    QCOMPARE(Paths(server.m_requests), QList<QByteArray>{"PROPFIND /cal/ Depth 1"});
    QVERIFY(server.m_requests[0].m_body.contains("getetag"));
    QCOMPARE(Hrefs(listed.at(0).at(0).value<QVector<CCalDavMember>>()),
             (QStringList{"/cal/a.ics \"a\"", "/cal/b%2Bc.ics W/\"b\""}));
}

// Hrefs go out as they came, escaped for XML only; one removed meanwhile is left out.
void TestCalDavClient::fetchesToDosInBatches()
{
    QStringList hrefs;
    QByteArray first;
    // Fills exactly one batch, each answered with an ETag and calendar data.
    for (int i = 0; i < CCalDavClient::MultigetBatch; ++i)
    {
        hrefs.append(QStringLiteral("/cal/%1.ics").arg(i));
        first += "<d:response><d:href>/cal/" + QByteArray::number(i) +
                 ".ics</d:href><d:propstat><d:prop><d:getetag>\"e\"</d:getetag><c:calendar-data>"
                 "BEGIN:VCALENDAR</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status>"
                 "</d:propstat></d:response>";
    }
    // Two hrefs past the batch size force a second request; the first has "&" and a query, and the
    // second is answered 404.
    hrefs += QStringList{"/cal/a%26b.ics?x&y", "/cal/gone.ics"};
    const QByteArray second = "<d:response><d:href>/cal/a%26b.ics?x&amp;y</d:href><d:propstat>"
                              "<d:prop><d:getetag>\"f\"</d:getetag><c:calendar-data>BEGIN:VTODO"
                              "</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status>"
                              "</d:propstat></d:response>" +
                              StatusResponse("/cal/gone.ics", 404);
    CStandInServer server({Answer(207, Multistatus(first)), Answer(207, Multistatus(second))});
    CCalDavClient& client = Client();
    QSignalSpy fetched(&client, &CCalDavClient::ToDosFetched);
    client.FetchToDos(server.Url(QStringLiteral("/cal/")), hrefs);
    QVERIFY(fetched.wait(WaitForSignal));

    QCOMPARE(Paths(server.m_requests),
             (QList<QByteArray>{"REPORT /cal/ Depth 1", "REPORT /cal/ Depth 1"}));
    QCOMPARE(server.m_requests[0].m_body.count("<d:href>"), CCalDavClient::MultigetBatch);
    // In the request body only "&" is escaped, as "&amp;"; the "%26" stays as it came.
    QVERIFY(server.m_requests[1].m_body.contains("<d:href>/cal/a%26b.ics?x&amp;y</d:href>"));
    QVERIFY(server.m_requests[1].m_body.contains("calendar-data"));
    const auto toDos = fetched.at(0).at(0).value<QVector<CCalDavMember>>();
    // All of the first batch plus the one found in the second; gone.ics is left out.
    QCOMPARE(toDos.size(), CCalDavClient::MultigetBatch + 1);
    // The href returned is the unescaped XML text, equal to the href asked for.
    QCOMPARE(toDos.last().m_strHref, QStringLiteral("/cal/a%26b.ics?x&y"));
    QCOMPARE(toDos.last().m_strETag, QStringLiteral("\"f\""));
    QCOMPARE(toDos.last().m_strCalendarData, QStringLiteral("BEGIN:VTODO"));
}

void TestCalDavClient::storesToDo_data()
{
    QTest::addColumn<QString>("etag");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("condition");
    QTest::addColumn<QString>("storedEtag");

    // No ETag means a new resource and "If-None-Match: *"; a given ETag goes into If-Match
    // unchanged, weak prefix included. storedEtag is the answer's ETag header, empty when none is
    // sent.
    QTest::newRow("new") << QString() << Answer(201, QByteArray(), "ETag: \"n1\"\r\n")
                         << QByteArray("if-none-match: *") << "\"n1\"";
    QTest::newRow("changed, server gives no ETag")
        << "W/\"o1\"" << Answer(204) << QByteArray("if-match: W/\"o1\"") << QString();
    QTest::newRow("changed meanwhile")
        << "\"o1\"" << Answer(412) << QByteArray("if-match: \"o1\"") << QString();
}

void TestCalDavClient::storesToDo()
{
    QFETCH(QString, etag);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, condition);
    QFETCH(QString, storedEtag);

    CStandInServer server({answer});
    CCalDavClient& client = Client();
    QSignalSpy stored(&client, &CCalDavClient::ToDoStored);
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    const QUrl url = server.Url(QStringLiteral("/cal/a.ics"));
    const QByteArray text = "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n";
    client.PutToDo(url, text, etag);
    QTRY_VERIFY_WITH_TIMEOUT(stored.size() + failed.size() == 1, WaitForSignal);

    // value(0) gives an empty request instead of failing when nothing was recorded.
    const CHttpRequest& request = server.m_requests.value(0);
    QCOMPARE(request.m_verb, QByteArray("PUT"));
    QCOMPARE(request.m_body, text);
    QVERIFY(request.m_headers.value("content-type").startsWith("text/calendar"));
    // Splits, for example, "if-match: W/\"o1\"" into the header name and a value that is then
    // trimmed to W/"o1".
    const QList<QByteArray> header = condition.split(':');
    QCOMPARE(request.m_headers.value(header[0]), header[1].trimmed());
    // Exactly one of the two conditions may be sent.
    QCOMPARE(request.m_headers.contains("if-match") + request.m_headers.contains("if-none-match"),
             1);
    if (answer.startsWith("HTTP/1.1 412"))
    {
        QCOMPARE(failed.at(0).at(0).value<Failure>(), Failure::PreconditionFailed);
        return;
    }
    QCOMPARE(stored.at(0).at(0).toUrl(), url);
    QCOMPARE(stored.at(0).at(1).toString(), storedEtag);
}

void TestCalDavClient::deletesToDo_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("deleted");

    // A 404 counts as deleted, since the resource is gone either way; only 412 fails.
    QTest::newRow("deleted") << Answer(204) << true;
    QTest::newRow("gone already") << Answer(404) << true;
    QTest::newRow("changed meanwhile") << Answer(412) << false;
}

void TestCalDavClient::deletesToDo()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, deleted);

    CStandInServer server({answer});
    CCalDavClient& client = Client();
    QSignalSpy gone(&client, &CCalDavClient::ToDoDeleted);
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    client.DeleteToDo(server.Url(QStringLiteral("/cal/a.ics")), QStringLiteral("\"e1\""));
    QTRY_VERIFY_WITH_TIMEOUT(gone.size() + failed.size() == 1, WaitForSignal);
    // DELETE carries no Depth header, and its If-Match carries the ETag as given.
    QCOMPARE(Paths(server.m_requests), QList<QByteArray>{"DELETE /cal/a.ics Depth "});
    QCOMPARE(server.m_requests[0].m_headers.value("if-match"), QByteArray("\"e1\""));
    QCOMPARE(gone.size(), int(deleted));
    if (!deleted)
        QCOMPARE(failed.at(0).at(0).value<Failure>(), Failure::PreconditionFailed);
}

void TestCalDavClient::makesCalendar()
{
    CStandInServer server({Answer(201)});
    CCalDavClient& client = Client();
    QSignalSpy made(&client, &CCalDavClient::CalendarMade);
    const QUrl url = server.Url(QStringLiteral("/cal/alice/new/"));
    client.MakeCalendar(url, QStringLiteral("Home & <Garden>"));
    QVERIFY(made.wait(WaitForSignal));
    QCOMPARE(made.at(0).at(0).toUrl(), url);
    QCOMPARE(Paths(server.m_requests), QList<QByteArray>{"MKCALENDAR /cal/alice/new/ Depth "});
    const QByteArray body = server.m_requests[0].m_body;
    // The display name must be XML-escaped, and the body must ask for a calendar taking VTODO.
    QVERIFY(body.contains(">Home &amp; &lt;Garden&gt;</d:displayname>"));
    QVERIFY(body.contains("<c:comp name=\"VTODO\"/>"));
}

void TestCalDavClient::renamesCollection_data()
{
    QTest::addColumn<int>("status");

    // The status tested is the one inside the propstat of a 207 answer, not the HTTP status of the
    // answer.
    QTest::newRow("renamed") << 200;
    QTest::newRow("refused") << 403;
}

void TestCalDavClient::renamesCollection()
{
    QFETCH(int, status);

    CStandInServer server({Answer(
        207, Multistatus("<d:response><d:href>/cal/x/</d:href><d:propstat><d:prop><d:displayname/>"
                         "</d:prop><d:status>HTTP/1.1 " +
                         QByteArray::number(status) +
                         " Scripted</d:status></d:propstat></d:response>"))});
    CCalDavClient& client = Client();
    QSignalSpy renamed(&client, &CCalDavClient::CollectionRenamed);
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    const QUrl url = server.Url(QStringLiteral("/cal/x/"));
    client.RenameCollection(url, QStringLiteral("Home & <Garden>"));
    QTRY_VERIFY_WITH_TIMEOUT(renamed.size() + failed.size() == 1, WaitForSignal);

    QCOMPARE(Paths(server.m_requests), QList<QByteArray>{"PROPPATCH /cal/x/ Depth 0"});
    const QByteArray body = server.m_requests[0].m_body;
    // Only displayname is set, escaped as in makesCalendar; the component set is never sent.
    QVERIFY(body.contains("<d:set><d:prop><d:displayname>Home &amp; &lt;Garden&gt;</d:displayname>"
                          "</d:prop></d:set>"));
    QVERIFY(!body.contains("supported-calendar-component-set"));
    if (status == 200)
        QCOMPARE(renamed.at(0).at(0).toUrl(), url);
    else
        QCOMPARE(failed.at(0).at(0).value<Failure>(), Failure::Forbidden);
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is defined in this file.
QTEST_GUILESS_MAIN(TestCalDavClient)
#include "tst_caldavclient.moc"
