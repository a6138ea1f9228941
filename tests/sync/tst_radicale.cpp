/*
 * Tests of CCalDavClient against a real Radicale server, which CRadicaleServer starts once for the
 * whole run. Each client call finishes later, through a success signal or Failed. Run spies on
 * both, makes the call and spins the event loop until one of them fires, then returns the signal's
 * arguments or the failure. init gives each test a new client on a shared network manager, and
 * NewCollection gives each test a collection of its own under the user's home. Put wraps PutToDo
 * and returns the new ETag or the failure's name, so the conditional-write checks can compare
 * plain strings.
 */
#include "MemberHrefs.h"
#include "RadicaleServer.h"
#include "sync/CalDavClient.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>
#include <optional>

using Failure = CCalDavClient::Failure;

namespace
{
// Long enough for radicale's answer under the sanitizers on a loaded machine.
constexpr int WaitForAnswer = 20000;

// How one call of the client ended: the arguments of its own signal, or the failure; neither
// when the server did not answer in time.
struct COutcome
{
    // The success signal's arguments in order; empty unless that signal fired.
    QList<QVariant> m_result;
    // Set only when Failed fired and the success signal did not; when both are empty, the wait
    // timed out.
    std::optional<Failure> m_failure;
};

// Both spies exist before call() runs, so a signal emitted inside the call itself is still caught.
// If both have fired by the time the wait ends, the success signal wins. The failure is the first
// argument of Failed, taken out of its QVariant.
template <typename Signal>
COutcome Run(CCalDavClient& client, Signal done, const std::function<void()>& call)
{
    QSignalSpy doneSpy(&client, done);
    QSignalSpy failedSpy(&client, &CCalDavClient::Failed);
    call();
    COutcome outcome;
    // Polls until either spy holds an entry or WaitForAnswer milliseconds pass, processing events
    // meanwhile so the network replies arrive.
    if (!QTest::qWaitFor([&] { return doneSpy.size() + failedSpy.size() > 0; }, WaitForAnswer))
        return outcome;
    if (!doneSpy.isEmpty())
        outcome.m_result = doneSpy.takeFirst();
    else if (!failedSpy.isEmpty())
        outcome.m_failure = failedSpy.takeFirst().at(0).value<Failure>();
    return outcome;
}

QByteArray ToDo(const QString& uid, const QString& summary)
{
    // One VTODO in a VCALENDAR with CRLF line ends, as iCalendar requires. The uid and summary go
    // in without escaping, so callers pass plain text with no commas, semicolons or line breaks.
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvex//Vemo tests//EN\r\n"
                          "BEGIN:VTODO\r\nUID:%1\r\nDTSTAMP:20261213T100000Z\r\nSUMMARY:%2\r\n"
                          "END:VTODO\r\nEND:VCALENDAR\r\n")
        .arg(uid, summary)
        .toUtf8();
}

} // namespace

// The client against a real server, for what a stand-in can only guess.
class TestRadicale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void discoversHomeFromServerAddress();
    void makesAndListsTaskCollection();
    void storesToDoOnlyOverWhatItKnows();
    void syncsChangesFromToken();
    void fetchesToDos();
    void renamesCollection();
    void deletesToDo();
    void refusesWrongPassword();
    void trustsCertificateOnlyOnceNamed();
    void sharesCollectionWithAnotherClient();

private:
    // A new collection of the user's for one test, so the tests do not see each other's to-dos.
    QUrl NewCollection(const QString& displayName = QStringLiteral("Tasks"));
    QString Put(const QUrl& collection, const QString& uid, const QString& summary,
                const QString& etag = QString());

    // Started once in initTestCase and shared by every test; only the collections keep the tests
    // apart.
    CRadicaleServer m_server;
    QNetworkAccessManager m_network;
    // Replaced in init, so no test sees the replies or state left by the client before it.
    std::unique_ptr<CCalDavClient> m_pClient;
    // The user's home: the base URL plus the user name and a slash. The discovery test expects the
    // client to find this same URL.
    QUrl m_home;
};

void TestRadicale::initTestCase()
{
    QVERIFY2(m_server.Start(), m_server.Error());
    // The trailing slash makes the home a folder to resolve against, so resolving a child name
    // adds to the path instead of replacing its last segment.
    m_home = m_server.BaseUrl().resolved(QUrl(m_server.User() + QLatin1Char('/')));
}

void TestRadicale::init()
{
    m_pClient = std::make_unique<CCalDavClient>(&m_network, m_server.User(), m_server.Password());
}

QUrl TestRadicale::NewCollection(const QString& displayName)
{
    // A random UUID segment with a trailing slash, so each call names a new collection and later
    // resolves of "a.ics" land inside it.
    const QUrl url = m_home.resolved(
        QUrl(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('/')));
    CCalDavClient& client = *m_pClient;
    const COutcome made =
        Run(client, &CCalDavClient::CalendarMade, [&] { client.MakeCalendar(url, displayName); });
    // The URL that CalendarMade carries. On failure or timeout this is an empty, invalid QUrl,
    // which callers can test with isValid.
    return made.m_result.value(0).toUrl();
}

// The ETag the server gave the stored to-do, or the failure's name.
QString TestRadicale::Put(const QUrl& collection, const QString& uid, const QString& summary,
                          const QString& etag)
{
    CCalDavClient& client = *m_pClient;
    const COutcome stored = Run(
        client, &CCalDavClient::ToDoStored,
        [&] { client.PutToDo(collection.resolved(QUrl(uid + ".ics")), ToDo(uid, summary), etag); });
    if (stored.m_failure)
        return QVariant::fromValue(*stored.m_failure).toString();
    return stored.m_result.value(1).toString();
}

// Radicale answers the well-known address with a redirect to its root, which names the principal,
// which names the home.
void TestRadicale::discoversHomeFromServerAddress()
{
    CCalDavClient& client = *m_pClient;
    const COutcome discovered =
        Run(client, &CCalDavClient::Discovered, [&] { client.Discover(m_server.BaseUrl()); });
    QVERIFY(!discovered.m_failure);
    // Discovery starts at the bare server address and must end at the same home the test built by
    // hand.
    QCOMPARE(discovered.m_result.value(0).toUrl(), m_home);
}

void TestRadicale::makesAndListsTaskCollection()
{
    // The ampersand and the non-ASCII letter check that the name survives XML escaping and UTF-8
    // on the way out and on the way back.
    const QUrl url = NewCollection(QStringLiteral("Home & Gärden"));
    QVERIFY(url.isValid());

    CCalDavClient& client = *m_pClient;
    const COutcome listed = Run(client, &CCalDavClient::TaskCollectionsListed,
                                [&] { client.ListTaskCollections(m_home); });
    const auto collections = listed.m_result.value(0).value<QVector<CCalDavCollection>>();
    const auto found = std::find_if(collections.begin(), collections.end(),
                                    [&url](const CCalDavCollection& c) { return c.m_url == url; });
    QVERIFY(found != collections.end());
    QCOMPARE(found->m_strDisplayName, QStringLiteral("Home & Gärden"));
    // The new collection is restricted to VTODO, and the listing reports exactly that set.
    QCOMPARE(found->m_components, QStringList{QStringLiteral("VTODO")});
    // A fresh collection already has a token, so a first sync can start from it.
    QVERIFY(!found->m_strSyncToken.isEmpty());
}

// A new to-do goes only where none is, a changed one only over the version its ETag names.
void TestRadicale::storesToDoOnlyOverWhatItKnows()
{
    const QUrl collection = NewCollection();
    const QString first = Put(collection, QStringLiteral("a"), QStringLiteral("First"));
    // An ETag starts with a quote; anything else is a failure name, which is printed when the
    // check fails.
    QVERIFY2(first.startsWith(QLatin1Char('"')), qPrintable(first));

    // Without an ETag the put only creates, so a second put of uid a is refused.
    QCOMPARE(Put(collection, QStringLiteral("a"), QStringLiteral("Again")),
             QStringLiteral("PreconditionFailed"));
    // With the current ETag the put replaces the to-do and the server hands out a new ETag.
    const QString changed = Put(collection, QStringLiteral("a"), QStringLiteral("Changed"), first);
    QVERIFY2(changed.startsWith(QLatin1Char('"')) && changed != first, qPrintable(changed));
    // first is stale by now, so the same conditional put is refused.
    QCOMPARE(Put(collection, QStringLiteral("a"), QStringLiteral("Stale"), first),
             QStringLiteral("PreconditionFailed"));
}

void TestRadicale::syncsChangesFromToken()
{
    const QUrl collection = NewCollection();
    const QString etagA = Put(collection, QStringLiteral("a"), QStringLiteral("A"));
    Put(collection, QStringLiteral("b"), QStringLiteral("B"));

    CCalDavClient& client = *m_pClient;
    COutcome synced = Run(client, &CCalDavClient::CollectionChanged,
                          [&] { client.SyncCollection(collection, QString()); });
    auto changes = synced.m_result.value(0).value<CCalDavChanges>();
    const QString path = collection.path();
    // The members' hrefs are the collection path plus each file name.
    QCOMPARE(Hrefs(changes.m_changed), QStringList({path + "a.ics", path + "b.ics"}));
    QVERIFY(changes.m_removed.isEmpty());
    QVERIFY(!changes.m_strSyncToken.isEmpty());

    // Only a changes after the token, so a sync from that token must name a alone.
    Put(collection, QStringLiteral("a"), QStringLiteral("A2"), etagA);
    synced = Run(client, &CCalDavClient::CollectionChanged,
                 [&] { client.SyncCollection(collection, changes.m_strSyncToken); });
    changes = synced.m_result.value(0).value<CCalDavChanges>();
    QCOMPARE(Hrefs(changes.m_changed), QStringList{path + "a.ics"});
    QVERIFY(changes.m_removed.isEmpty());
}

void TestRadicale::fetchesToDos()
{
    const QUrl collection = NewCollection();
    const QString etag = Put(collection, QStringLiteral("a"), QStringLiteral("Fetch me"));

    CCalDavClient& client = *m_pClient;
    const QString path = collection.path();
    const COutcome fetched =
        Run(client, &CCalDavClient::ToDosFetched,
            [&] {
                // gone.ics was never stored. The fetch returns a alone, without failing because of
                // the missing member.
                client.FetchToDos(collection, {path + "a.ics", path + "gone.ics"});
            });
    const auto toDos = fetched.m_result.value(0).value<QVector<CCalDavMember>>();
    QCOMPARE(Hrefs(toDos), QStringList{path + "a.ics"});
    // The fetched ETag has to match the one the put returned, or later conditional writes would be
    // refused.
    QCOMPARE(toDos[0].m_strETag, etag);
    QVERIFY(toDos[0].m_strCalendarData.contains(QLatin1String("SUMMARY:Fetch me")));
}

void TestRadicale::renamesCollection()
{
    const QUrl collection = NewCollection(QStringLiteral("Before"));
    CCalDavClient& client = *m_pClient;
    const COutcome renamed = Run(client, &CCalDavClient::CollectionRenamed,
                                 [&] { client.RenameCollection(collection, "After"); });
    // CollectionRenamed carries the URL of the renamed collection.
    QCOMPARE(renamed.m_result.value(0).toUrl(), collection);

    // The new name is read back from the server's listing, not from the client's own memory.
    const COutcome listed = Run(client, &CCalDavClient::TaskCollectionsListed,
                                [&] { client.ListTaskCollections(m_home); });
    const auto collections = listed.m_result.value(0).value<QVector<CCalDavCollection>>();
    const auto found =
        std::find_if(collections.begin(), collections.end(),
                     [&collection](const CCalDavCollection& c) { return c.m_url == collection; });
    QVERIFY(found != collections.end());
    QCOMPARE(found->m_strDisplayName, QStringLiteral("After"));
}

// A delete over a stale ETag is refused; over the current one it removes the to-do, which the next
// sync from the token then names removed.
void TestRadicale::deletesToDo()
{
    const QUrl collection = NewCollection();
    const QString first = Put(collection, QStringLiteral("a"), QStringLiteral("A"));
    // After two puts, first is stale and second is current.
    const QString second = Put(collection, QStringLiteral("a"), QStringLiteral("A2"), first);
    const QUrl url = collection.resolved(QUrl(QStringLiteral("a.ics")));

    CCalDavClient& client = *m_pClient;
    const COutcome synced = Run(client, &CCalDavClient::CollectionChanged,
                                [&] { client.SyncCollection(collection, QString()); });
    // The token is taken before the delete, so the next sync from it reports the deletion.
    const QString token = synced.m_result.value(0).value<CCalDavChanges>().m_strSyncToken;

    COutcome deleted =
        Run(client, &CCalDavClient::ToDoDeleted, [&] { client.DeleteToDo(url, first); });
    // A delete with a stale ETag is refused and leaves the to-do in place.
    QCOMPARE(deleted.m_failure, std::optional(Failure::PreconditionFailed));
    deleted = Run(client, &CCalDavClient::ToDoDeleted, [&] { client.DeleteToDo(url, second); });
    QCOMPARE(deleted.m_result.value(0).toUrl(), url);

    const COutcome resynced = Run(client, &CCalDavClient::CollectionChanged,
                                  [&] { client.SyncCollection(collection, token); });
    const auto changes = resynced.m_result.value(0).value<CCalDavChanges>();
    QVERIFY(changes.m_changed.isEmpty());
    // The removed list names the deleted to-do by its path.
    QCOMPARE(Hrefs(changes.m_removed), QStringList{url.path()});
}

// A network manager of its own, as a new run has: Qt's would offer the password it last saw
// accepted for the host before asking the client.
void TestRadicale::refusesWrongPassword()
{
    QNetworkAccessManager network;
    CCalDavClient client(&network, m_server.User(), QStringLiteral("wrong"));
    const COutcome discovered =
        Run(client, &CCalDavClient::Discovered, [&] { client.Discover(m_server.BaseUrl()); });
    // A wrong password ends discovery with Unauthorized, not with some other failure.
    QCOMPARE(discovered.m_failure, std::optional(Failure::Unauthorized));
}

// Qt reads the system's authorities itself and not SSL_CERT_FILE, so the client adds that file
// when it is made: a client made before it names the certificate refuses the server.
void TestRadicale::trustsCertificateOnlyOnceNamed()
{
    QTemporaryDir dir;
    const QString certificate = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QString error;
    // A new certificate and key for a TLS server of this test's own, separate from the shared one.
    QVERIFY2(CRadicaleServer::MakeCertificate(certificate, key, error), qPrintable(error));
    CRadicaleServer server;
    server.ServeTls(certificate, key);
    QVERIFY2(server.Start(), server.Error());
    // The guard clears SSL_CERT_FILE on every way out of the test, including an early return from
    // a failed check, so tests after this one see only the system's authorities.
    const auto unset = qScopeGuard([] { qunsetenv("SSL_CERT_FILE"); });

    // Qt keeps one connection to a server whatever the trust of the requests that share it, so
    // each client has a network manager of its own, as each run of the program has.
    QNetworkAccessManager refusingNetwork;
    // Made before SSL_CERT_FILE is set, so this client never adds the certificate.
    CCalDavClient refusing(&refusingNetwork, server.User(), server.Password());
    // Clients made after this line add the certificate the variable names.
    qputenv("SSL_CERT_FILE", QFile::encodeName(certificate));
    QNetworkAccessManager trustingNetwork;
    CCalDavClient trusting(&trustingNetwork, server.User(), server.Password());

    const COutcome refused =
        Run(refusing, &CCalDavClient::Discovered, [&] { refusing.Discover(server.BaseUrl()); });
    // The client made before the variable was set must fail with Untrusted.
    QCOMPARE(refused.m_failure, std::optional(Failure::Untrusted));
    const COutcome trusted =
        Run(trusting, &CCalDavClient::Discovered, [&] { trusting.Discover(server.BaseUrl()); });
    QVERIFY(!trusted.m_failure);
    // Once the certificate is trusted, discovery over TLS finds the home in the same layout as
    // over plain HTTP.
    QCOMPARE(trusted.m_result.value(0).toUrl(),
             server.BaseUrl().resolved(QUrl(server.User() + QLatin1Char('/'))));
}

// What another client writes reaches this one whole, and what this one lists the other reads.
void TestRadicale::sharesCollectionWithAnotherClient()
{
    const QUrl collection = NewCollection(QStringLiteral("Shared with another client"));
    // The other client's add prints the uid it used, followed by a newline.
    QCOMPARE(m_server.OtherClient({"add", "Shared with another client", "Buy seeds", "--uid",
                                   "other-1", "--line", "DUE:20261224T090000Z"}),
             QByteArray("other-1\n"));

    CCalDavClient& client = *m_pClient;
    const COutcome synced = Run(client, &CCalDavClient::CollectionChanged,
                                [&] { client.SyncCollection(collection, QString()); });
    const QStringList hrefs = Hrefs(synced.m_result.value(0).value<CCalDavChanges>().m_changed);
    QCOMPARE(hrefs.size(), 1);
    const COutcome fetched =
        Run(client, &CCalDavClient::ToDosFetched, [&] { client.FetchToDos(collection, hrefs); });
    const QString text =
        fetched.m_result.value(0).value<QVector<CCalDavMember>>().value(0).m_strCalendarData;
    // The to-do holds properties this client has no field for. Each one, along with the due line
    // passed in, has to arrive in the fetched text.
    for (const char* line : {"UID:other-1", "SUMMARY:Buy seeds", "CATEGORIES:Errands,Garden",
                             "RELATED-TO:parent-of-the-other-client", "X-OTHER-CLIENT-COLOUR:teal",
                             "DUE:20261224T090000Z"})
        QVERIFY2(text.contains(QLatin1String(line)), line);

    // The other client's edit prints nothing when it succeeds.
    QCOMPARE(
        m_server.OtherClient({"edit", "Shared with another client", "other-1", "LOCATION:Shed"}),
        QByteArray());
    // show prints the to-do as a JSON object of property names and values. The edit and the
    // properties it did not touch must both be there.
    const QJsonObject shown =
        QJsonDocument::fromJson(
            m_server.OtherClient({"show", "Shared with another client", "other-1"}))
            .object();
    QCOMPARE(shown.value("LOCATION").toString(), QStringLiteral("Shed"));
    QCOMPARE(shown.value("CATEGORIES").toString(), QStringLiteral("Errands,Garden"));
    QCOMPARE(shown.value("SUMMARY").toString(), QStringLiteral("Buy seeds"));
}

// Makes a core application for the event loop the network replies need, without a GUI.
QTEST_GUILESS_MAIN(TestRadicale)
#include "tst_radicale.moc"
