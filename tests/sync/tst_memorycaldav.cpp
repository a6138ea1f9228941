/*
 * Tests an in-memory CalDAV server by driving a CCalDavClient against it and checking both the
 * signal each call ends in and the server's own state afterwards. Each test builds a fresh
 * CMemoryCalDav, sometimes with quirks or an injected fault, and seeds it directly through its
 * helpers. Await is the shared path: it makes a new client through Client, spies on the expected
 * signal and on Failed, runs the call and returns the arguments of whichever fires first.
 * Data-driven tests pair a _data function with rows of quirks, faults or expected results, and a
 * few tests skip the client and send raw requests to the server.
 */
#include "MemberHrefs.h"
#include "MemoryCalDav.h"
#include "sync/CalDavClient.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Failure = CCalDavClient::Failure;
using Quirks = CMemoryCalDav::Quirks;
using Fault = CMemoryCalDav::Fault;

// Registering Quirks and Fault as metatypes lets them serve as QTest data columns and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(Quirks)
Q_DECLARE_METATYPE(Fault)

namespace
{
// Long enough for the client's reader thread under the sanitizers; no answer waits on a clock.
constexpr int WaitForSignal = 5000;

// Where discovery should end: HomeHref resolved against the server's address.
QUrl Home()
{
    return CMemoryCalDav::Address().resolved(QUrl(CMemoryCalDav::HomeHref));
}

// Turns a server-side href, as returned by MakeCalendar or PutToDo, into the absolute URL the
// client's calls take.
QUrl UrlOf(const QString& href)
{
    return CMemoryCalDav::Address().resolved(QUrl(href));
}

// Every field but the uid is fixed, so to-dos made here differ only in their uid.
CMemoryCalDav::CToDo ToDo(const QString& uid)
{
    return {uid,   QStringLiteral("Call Anna"),   QStringLiteral("About the fence"), 1, 1797163200,
            false, QStringLiteral("Errands,Home")};
}

} // namespace

// Each slot builds its own server, so no state carries from one test to the next except the last
// client held in m_pClient.
class TestMemoryCalDav : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void discoversHomeThroughPrincipal();
    void listsCollectionsAsQuirksSay_data();
    void listsCollectionsAsQuirksSay();
    void makesCalendarWithComponentsUnlessIgnored_data();
    void makesCalendarWithComponentsUnlessIgnored();
    void syncTokenTellsRemovedMembers_data();
    void syncTokenTellsRemovedMembers();
    void contentTokenComesBackWithContent();
    void refusesTokenAfterRestart();
    void listingsLeaveOutEtagsWhenQuirked_data();
    void listingsLeaveOutEtagsWhenQuirked();
    void pagesChangesBehind507();
    void putKeepsPreconditions_data();
    void putKeepsPreconditions();
    void faultHitsNextMatchingRequest_data();
    void faultHitsNextMatchingRequest();
    void unansweredRequestNeverFinishes();
    void phoneEditKeepsOtherLines();
    void phoneMoveKeepsUid();

private:
    // A client of the server; the last one made lives until the next.
    CCalDavClient& Client(CMemoryCalDav& server);
    // The one signal the client's call ends in, or Failed: its arguments.
    template <typename Signal>
    QList<QVariant> Await(Signal signal, const std::function<void(CCalDavClient&)>& call,
                          CMemoryCalDav& server);

    // Owns the most recent client; assigning a new one destroys the previous client, so a
    // reference taken from an earlier Client call must not be used afterwards.
    std::unique_ptr<CCalDavClient> m_pClient;
};

// QSignalSpy stores signal arguments as QVariants, and value<T>() later extracts them, so these
// argument types must be registered before any spy records them.
void TestMemoryCalDav::initTestCase()
{
    qRegisterMetaType<CCalDavChanges>();
    qRegisterMetaType<QVector<CCalDavMember>>();
    qRegisterMetaType<QVector<CCalDavCollection>>();
    qRegisterMetaType<Failure>();
}

// Every call makes a new client for the given server with fixed credentials, replacing and
// destroying whatever client was held before.
CCalDavClient& TestMemoryCalDav::Client(CMemoryCalDav& server)
{
    m_pClient =
        std::make_unique<CCalDavClient>(&server, QStringLiteral("alice"), QStringLiteral("secret"));
    return *m_pClient;
}

// Returns an empty list on timeout, so a later value(0) yields an invalid QVariant and the
// comparison fails instead of crashing. If both spies have caught something, the expected signal's
// arguments win.
template <typename Signal>
QList<QVariant> TestMemoryCalDav::Await(Signal signal,
                                        const std::function<void(CCalDavClient&)>& call,
                                        CMemoryCalDav& server)
{
    CCalDavClient& client = Client(server);
    // Both spies are attached before the call so that an emission made during the call itself is
    // still recorded.
    QSignalSpy done(&client, signal);
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    call(client);
    if (!QTest::qWaitFor([&] { return !done.isEmpty() || !failed.isEmpty(); }, WaitForSignal))
        return {};
    return done.isEmpty() ? failed.value(0) : done.value(0);
}

// Starting from the bare server address, the client must follow the principal to the calendar
// home.
void TestMemoryCalDav::discoversHomeThroughPrincipal()
{
    CMemoryCalDav server;
    const QList<QVariant> found = Await(
        &CCalDavClient::Discovered,
        [](CCalDavClient& client) { client.Discover(CMemoryCalDav::Address()); }, server);
    QCOMPARE(found.value(0).toUrl(), Home());
    // The well-known address names the principal, which names the home.
    QCOMPARE(server.Count("PROPFIND"), 2);
}

// The listed names are compared after sorting, so each row gives them in alphabetical order.
void TestMemoryCalDav::listsCollectionsAsQuirksSay_data()
{
    QTest::addColumn<Quirks>("quirks");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("plain") << Quirks() << QStringList{QStringLiteral("Tom & Jerry")};
    // With this quirk the server escapes the display name twice, so the client sees the ampersand
    // still escaped once.
    QTest::newRow("escapes names twice") << Quirks(CMemoryCalDav::EscapesNamesTwice)
                                         << QStringList{QStringLiteral("Tom &amp; Jerry")};
    // An events-only calendar that declares no components looks as if it took to-dos.
    QTest::newRow("no component sets")
        << Quirks(CMemoryCalDav::NoComponentSets)
        << QStringList{QStringLiteral("Meetings"), QStringLiteral("Tom & Jerry")};
}

// Two calendars are made, one for any components and one declared for VEVENT only; the plain row
// expects only the first to be listed as a task collection.
void TestMemoryCalDav::listsCollectionsAsQuirksSay()
{
    QFETCH(Quirks, quirks);
    QFETCH(QStringList, listed);

    CMemoryCalDav server(quirks);
    server.MakeCalendar(QStringLiteral("Tom & Jerry"));
    server.MakeCalendar(QStringLiteral("Meetings"), {QStringLiteral("VEVENT")});
    const QList<QVariant> answer = Await(
        &CCalDavClient::TaskCollectionsListed,
        [](CCalDavClient& client) { client.ListTaskCollections(Home()); }, server);
    QStringList names;
    for (const CCalDavCollection& collection : answer.value(0).value<QVector<CCalDavCollection>>())
        names.append(collection.m_strDisplayName);
    // Sorting makes the comparison independent of the order in which the server lists collections.
    names.sort();
    QCOMPARE(names, listed);
}

// The plain row expects the made calendar to keep the VTODO component it was asked for; with
// NoComponentSets the server stores none.
void TestMemoryCalDav::makesCalendarWithComponentsUnlessIgnored_data()
{
    QTest::addColumn<Quirks>("quirks");
    QTest::addColumn<QStringList>("components");

    QTest::newRow("plain") << Quirks() << QStringList{QStringLiteral("VTODO")};
    QTest::newRow("no component sets") << Quirks(CMemoryCalDav::NoComponentSets) << QStringList();
}

// Makes a calendar through the client, then renames it, and reads the result from the server's own
// collections rather than through the client.
void TestMemoryCalDav::makesCalendarWithComponentsUnlessIgnored()
{
    QFETCH(Quirks, quirks);
    QFETCH(QStringList, components);

    CMemoryCalDav server(quirks);
    const QString href = CMemoryCalDav::HomeHref + QStringLiteral("work/");
    Await(
        &CCalDavClient::CalendarMade,
        [&href](CCalDavClient& client)
        { client.MakeCalendar(UrlOf(href), QStringLiteral("Work")); },
        server);
    Await(
        &CCalDavClient::CollectionRenamed,
        [&href](CCalDavClient& client)
        { client.RenameCollection(UrlOf(href), QStringLiteral("Work & play")); },
        server);
    // Both Await results are ignored; the server state alone shows whether the make and the rename
    // took effect.
    QVERIFY(server.Collections().contains(href));
    QCOMPARE(server.Collections()[href].m_strDisplayName, QStringLiteral("Work & play"));
    QCOMPARE(server.Collections()[href].m_components, components);
}

void TestMemoryCalDav::syncTokenTellsRemovedMembers_data()
{
    QTest::addColumn<Quirks>("quirks");

    QTest::newRow("serial tokens") << Quirks();
    QTest::newRow("content tokens") << Quirks(CMemoryCalDav::ContentTokens);
}

// Runs for both serial and content tokens: a sync with no token lists every member, a sync from
// that token reports one edited and one deleted member, and a sync from the newest token reports
// no changes.
void TestMemoryCalDav::syncTokenTellsRemovedMembers()
{
    QFETCH(Quirks, quirks);

    CMemoryCalDav server(quirks);
    const QString collection = server.MakeCalendar(QStringLiteral("Work"));
    const QString kept = server.PutToDo(collection, ToDo(QStringLiteral("kept")));
    const QString gone = server.PutToDo(collection, ToDo(QStringLiteral("gone")));
    const auto changesSince = [&](const QString& token)
    {
        return Await(
                   &CCalDavClient::CollectionChanged,
                   [&](CCalDavClient& client) { client.SyncCollection(UrlOf(collection), token); },
                   server)
            .value(0)
            .value<CCalDavChanges>();
    };
    const CCalDavChanges first = changesSince(QString());
    QCOMPARE(Hrefs(first.m_changed), QStringList({gone, kept}));
    // The deletion and the edit go through the server directly, so only the sync from the first
    // token can reveal them to the client.
    server.DeleteMember(gone);
    server.EditToDo(kept, "SUMMARY", QStringLiteral("Call Anna today"));
    const CCalDavChanges second = changesSince(first.m_strSyncToken);
    QCOMPARE(Hrefs(second.m_changed), QStringList{kept});
    QCOMPARE(Hrefs(second.m_removed), QStringList{gone});
    // The token must move on once members have changed, whatever kind of token the quirk selects.
    QCOMPARE_NE(second.m_strSyncToken, first.m_strSyncToken);
    QVERIFY(changesSince(second.m_strSyncToken).m_changed.isEmpty());
}

// With content tokens the token follows the collection's contents: adding a member changes it, and
// deleting that member brings back the earlier token.
void TestMemoryCalDav::contentTokenComesBackWithContent()
{
    CMemoryCalDav server(CMemoryCalDav::ContentTokens);
    const QString collection = server.MakeCalendar(QStringLiteral("Work"));
    const auto token = [&]
    {
        return Await(
                   &CCalDavClient::CollectionChanged,
                   [&](CCalDavClient& client) { client.SyncCollection(UrlOf(collection), {}); },
                   server)
            .value(0)
            .value<CCalDavChanges>()
            .m_strSyncToken;
    };
    const QString before = token();
    const QString added = server.PutToDo(collection, ToDo(QStringLiteral("brief")));
    QCOMPARE_NE(token(), before);
    server.DeleteMember(added);
    QCOMPARE(token(), before);
}

// Restart is expected to forget issued tokens, so syncing with an old one ends in Failed carrying
// SyncTokenInvalid rather than in CollectionChanged.
void TestMemoryCalDav::refusesTokenAfterRestart()
{
    CMemoryCalDav server;
    const QString collection = server.MakeCalendar(QStringLiteral("Work"));
    const auto sync = [&](const QString& token)
    {
        return Await(
            &CCalDavClient::CollectionChanged,
            [&](CCalDavClient& client) { client.SyncCollection(UrlOf(collection), token); },
            server);
    };
    const QString token = sync(QString()).value(0).value<CCalDavChanges>().m_strSyncToken;
    server.Restart();
    // Here value(0) is the Failure argument of Failed, since CollectionChanged never fires.
    QCOMPARE(sync(token).value(0).value<Failure>(), Failure::SyncTokenInvalid);
}

// Each row sends one raw listing request and gives how many etags the reply should carry for a
// collection holding a single to-do.
void TestMemoryCalDav::listingsLeaveOutEtagsWhenQuirked_data()
{
    QTest::addColumn<Quirks>("quirks");
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("etags");

    // Both bodies ask only for getetag, so any etag element in the reply is one the server chose
    // to send.
    const QByteArray sync = R"(<d:sync-collection xmlns:d="DAV:"><d:sync-token/>)"
                            R"(<d:prop><d:getetag/></d:prop></d:sync-collection>)";
    const QByteArray propfind = R"(<d:propfind xmlns:d="DAV:"><d:prop><d:getetag/>)"
                                R"(</d:prop></d:propfind>)";
    QTest::newRow("sync") << Quirks() << QByteArray("REPORT") << sync << 1;
    QTest::newRow("sync, no etags")
        << Quirks(CMemoryCalDav::NoEtagsInListings) << QByteArray("REPORT") << sync << 0;
    QTest::newRow("members") << Quirks() << QByteArray("PROPFIND") << propfind << 1;
    QTest::newRow("members, no etags")
        << Quirks(CMemoryCalDav::NoEtagsInListings) << QByteArray("PROPFIND") << propfind << 0;
}

// The request skips the client so that the raw reply text can be counted.
void TestMemoryCalDav::listingsLeaveOutEtagsWhenQuirked()
{
    QFETCH(Quirks, quirks);
    QFETCH(QByteArray, verb);
    QFETCH(QByteArray, body);
    QFETCH(int, etags);

    CMemoryCalDav server(quirks);
    const QString collection = server.MakeCalendar(QStringLiteral("Work"));
    server.PutToDo(collection, ToDo(QStringLiteral("u1")));
    QNetworkRequest request(UrlOf(collection));
    request.setRawHeader("Depth", "1");
    std::unique_ptr<QNetworkReply> reply(server.sendCustomRequest(request, verb, body));
    QVERIFY(QTest::qWaitFor([&reply] { return reply->isFinished(); }, WaitForSignal));
    // The count matches only the opening tag, so an empty self-closing getetag element would not
    // be counted.
    QCOMPARE(int(reply->readAll().count("<d:getetag>")), etags);
}

// With PageSize members per page, 2 * PageSize + 1 members need three pages; for a PageSize of 10
// that is 21 members in pages of 10, 10 and 1, hence three REPORT requests, and the client must
// merge them into one complete list.
void TestMemoryCalDav::pagesChangesBehind507()
{
    CMemoryCalDav server(CMemoryCalDav::PagedChanges);
    const QString collection = server.MakeCalendar(QStringLiteral("Work"));
    QStringList hrefs;
    for (int index = 0; index < 2 * CMemoryCalDav::PageSize + 1; ++index)
        hrefs.append(server.PutToDo(collection, ToDo(QStringLiteral("t%1").arg(index))));
    hrefs.sort();
    const CCalDavChanges changes =
        Await(
            &CCalDavClient::CollectionChanged,
            [&](CCalDavClient& client) { client.SyncCollection(UrlOf(collection), {}); }, server)
            .value(0)
            .value<CCalDavChanges>();
    QCOMPARE(Hrefs(changes.m_changed), hrefs);
    QCOMPARE(server.Count("REPORT"), 3);
}

// The etag column holds the etag sent with the PUT, where the word current stands for the member's
// real etag; a failure of -1 marks a row where the PUT should succeed.
void TestMemoryCalDav::putKeepsPreconditions_data()
{
    QTest::addColumn<QString>("etag");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("failure");

    // The first row sends no etag for a member that already exists, and expects
    // PreconditionFailed.
    QTest::newRow("new over existing") << QString() << false << int(Failure::PreconditionFailed);
    QTest::newRow("stale etag") << QStringLiteral("\"stale\"") << false
                                << int(Failure::PreconditionFailed);
    QTest::newRow("current etag") << QStringLiteral("current") << false << -1;
    QTest::newRow("read-only") << QStringLiteral("current") << true << int(Failure::Forbidden);
}

void TestMemoryCalDav::putKeepsPreconditions()
{
    QFETCH(QString, etag);
    QFETCH(bool, readOnly);
    QFETCH(int, failure);

    CMemoryCalDav server;
    const QString collection =
        server.MakeCalendar(QStringLiteral("Work"), {QStringLiteral("VTODO")}, readOnly);
    const QString href = server.PutToDo(collection, ToDo(QStringLiteral("u1")));
    const QString current = server.Collections()[collection].m_members[href].m_strEtag;
    // The trailing line break makes the new text differ from the stored text, so a successful PUT
    // shows up in m_text.
    const QByteArray text = server.Collections()[collection].m_members[href].m_text + "\r\n";
    const QList<QVariant> answer = Await(
        &CCalDavClient::ToDoStored,
        [&](CCalDavClient& client)
        { client.PutToDo(UrlOf(href), text, etag == QLatin1String("current") ? current : etag); },
        server);
    const CMemoryCalDav::CMember stored = server.Collections()[collection].m_members[href];
    if (failure >= 0)
    {
        QCOMPARE(answer.value(0).value<Failure>(), Failure(failure));
        // A refused PUT must leave the member untouched, so its etag stays what it was.
        QCOMPARE(stored.m_strEtag, current);
        return;
    }
    QCOMPARE(answer.value(1).toString(), stored.m_strEtag);
    QCOMPARE_NE(stored.m_strEtag, current);
    QCOMPARE(stored.m_text, text);
}

// Each row names the fault, the failure the client should report and whether the member should be
// gone afterwards; with LoseAnswer the server carries out the delete but the client only sees the
// answer go missing.
void TestMemoryCalDav::faultHitsNextMatchingRequest_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("answer lost") << Fault::LoseAnswer << int(Failure::Unreachable) << true;
    QTest::newRow("race") << Fault::Race << int(Failure::PreconditionFailed) << false;
    QTest::newRow("forbidden") << Fault::Forbidden << int(Failure::Forbidden) << false;
}

// The fault waits for a DELETE, passing the requests before it.
void TestMemoryCalDav::faultHitsNextMatchingRequest()
{
    QFETCH(Fault, fault);
    QFETCH(int, failure);
    QFETCH(bool, deleted);

    CMemoryCalDav server;
    const QString collection = server.MakeCalendar(QStringLiteral("Work"));
    const QString href = server.PutToDo(collection, ToDo(QStringLiteral("u1")));
    const QString etag = server.Collections()[collection].m_members[href].m_strEtag;
    // The fault is tied to DELETE, so the fetch that follows must pass through it untouched.
    server.InjectFault(fault, "DELETE");
    Await(
        &CCalDavClient::ToDosFetched,
        [&](CCalDavClient& client) { client.FetchToDos(UrlOf(collection), {href}); }, server);
    // Still pending after the fetch, which shows that a non-matching request does not use up the
    // fault.
    QVERIFY(server.HasFaultsPending());
    const QList<QVariant> answer = Await(
        &CCalDavClient::ToDoDeleted,
        [&](CCalDavClient& client) { client.DeleteToDo(UrlOf(href), etag); }, server);
    QCOMPARE(answer.value(0).value<Failure>(), Failure(failure));
    QCOMPARE(server.CollectionOf(href).isEmpty(), deleted);
    // One matching request consumes the fault.
    QVERIFY(!server.HasFaultsPending());
}

void TestMemoryCalDav::unansweredRequestNeverFinishes()
{
    CMemoryCalDav server;
    const QString collection = server.MakeCalendar(QStringLiteral("Work"));
    server.InjectFault(Fault::AppliedUnanswered);
    // The client is driven directly instead of through Await, which would sit out the whole
    // WaitForSignal timeout before giving up.
    CCalDavClient& client = Client(server);
    QSignalSpy stored(&client, &CCalDavClient::ToDoStored);
    QSignalSpy failed(&client, &CCalDavClient::Failed);
    client.PutToDo(UrlOf(collection + QStringLiteral("u1.ics")), "BEGIN:VCALENDAR\r\n", QString());
    // Two rounds of event processing give a queued emission a chance to arrive before the spies
    // are checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(stored.size() + failed.size(), 0);
    // The collection was empty before, so one member means the unanswered PUT still took effect.
    QCOMPARE(server.Collections()[collection].m_members.size(), 1);
}

// Adds an alarm with its own DESCRIPTION inside the to-do, then edits and completes the to-do
// through the server, and checks that only the to-do's own lines changed.
void TestMemoryCalDav::phoneEditKeepsOtherLines()
{
    CMemoryCalDav server;
    const QString collection = server.MakeCalendar(QStringLiteral("Work"));
    const QString href = server.PutToDo(collection, ToDo(QStringLiteral("u1")));
    QByteArray text = server.Collections()[collection].m_members[href].m_text;
    // The replacement puts the VALARM just before END:VTODO, so it sits inside the to-do.
    text.replace("END:VTODO", "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Alarm\r\n"
                              "TRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VTODO");
    server.PutMember(href, text);
    QVERIFY(server.EditToDo(href, "DESCRIPTION", QStringLiteral("Paint; then rest")));
    QVERIFY(server.CompleteToDo(href, 1797163200));
    const QByteArray edited = server.Collections()[collection].m_members[href].m_text;
    // The semicolon must come back escaped with a backslash, as iCalendar text values need.
    QVERIFY(edited.contains("\r\nDESCRIPTION:Paint\\; then rest\r\n"));
    QVERIFY(edited.contains("\r\nDESCRIPTION:Alarm\r\n"));
    QVERIFY(edited.contains("\r\nSTATUS:COMPLETED\r\n"));
    QVERIFY(!edited.contains("NEEDS-ACTION"));
    QVERIFY(edited.contains("\r\nCATEGORIES:Errands,Home\r\n"));
    QVERIFY(edited.contains("\r\nX-PHONE-LIST-ORDER:"));
    // Exactly two DESCRIPTION lines remain, the edited one of the to-do and the alarm's, so the
    // edit neither duplicated nor dropped a line.
    QCOMPARE(edited.count("DESCRIPTION:"), 2);
}

// A move must carry the text over byte for byte, name the new member after its uid in the target
// collection and leave the source collection empty.
void TestMemoryCalDav::phoneMoveKeepsUid()
{
    CMemoryCalDav server;
    const QString work = server.MakeCalendar(QStringLiteral("Work"));
    const QString home = server.MakeCalendar(QStringLiteral("Home"));
    const QString href = server.PutToDo(work, ToDo(QStringLiteral("u1")));
    const QByteArray text = server.Collections()[work].m_members[href].m_text;
    const QString moved = server.MoveMember(href, home);
    QCOMPARE(moved, home + QStringLiteral("u1.ics"));
    QCOMPARE(server.Collections()[home].m_members[moved].m_text, text);
    QVERIFY(server.Collections()[work].m_members.isEmpty());
}

// Runs the tests under a QCoreApplication without a GUI; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestMemoryCalDav)
#include "tst_memorycaldav.moc"
