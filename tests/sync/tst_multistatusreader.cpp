/*
 * Table-driven tests of CMultiStatusReader. Each readsAnswer row is a body that Read must accept;
 * Summary flattens every response it yields into one line, and the list of lines is compared with
 * the row, along with the top-level sync token. refusesAnswer rows are bodies Read must reject,
 * and a rejection must leave no responses and no token behind. Two more tests build bodies right
 * at and one past the reader's limits, MaxBytes for the body and MaxResponses for the count of
 * responses.
 */
#include "sync/MultiStatusReader.h"

#include <QTest>

namespace
{
// One line per response with the fields it holds, so a table row reads as the answer does.
QString Summary(const CDavResponse& response)
{
    // Builds "href key=value ..." in a fixed key order, so a change in what the reader fills shows
    // as a changed string in one place.
    const CDavProperties& props = response.m_props;
    QStringList parts{response.m_strHref};
    // Empty values add nothing, so a row lists only the fields the reader actually set.
    const auto add = [&parts](const char* name, const QString& value)
    {
        if (!value.isEmpty())
            parts.append(QLatin1String(name) + QLatin1Char('=') + value);
    };
    // A status of 0 means the response had no status of its own. It becomes an empty string so
    // that it is dropped like any other empty field; a direct 404 prints as status=404.
    add("status", response.m_nStatus ? QString::number(response.m_nStatus) : QString());
    add("etag", props.m_strETag);
    add("name", props.m_strDisplayName);
    add("principal", props.m_strPrincipalHref);
    add("home", props.m_strHomeSetHref);
    add("token", props.m_strSyncToken);
    add("ctag", props.m_strCTag);
    add("data", props.m_strCalendarData);
    // Components join with commas in the order given, e.g. two comp elements VEVENT then VTODO
    // read comps=VEVENT,VTODO. An empty list joins to an empty string and is skipped.
    add("comps", props.m_components.join(QLatin1Char(',')));
    if (props.m_bCollection)
        parts.append(QStringLiteral("collection"));
    if (props.m_bCalendar)
        parts.append(QStringLiteral("calendar"));
    // Each propstat adds "status:names", with names in {namespace}local form as the expected rows
    // show, so a 404 lists what the server lacked. A propstat with an empty prop prints as just
    // "200:".
    for (const CDavPropStat& propStat : response.m_propStats)
        parts.append(QString::number(propStat.m_nStatus) + QLatin1Char(':') +
                     propStat.m_names.join(QLatin1Char(',')));
    return parts.join(QLatin1Char(' '));
}

// Wraps response fragments in a root that binds d to DAV: and c to CalDAV, so rows can hold bare
// d: and c: fragments. An empty argument gives a valid multistatus with no responses.
QByteArray Multistatus(const QByteArray& responses)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>)"
           R"(<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">)" +
           responses + "</d:multistatus>";
}
} // namespace

class TestMultiStatusReader : public QObject
{
    Q_OBJECT

private slots:
    void readsAnswer_data();
    void readsAnswer();
    void refusesAnswer_data();
    void refusesAnswer();
    void refusesOversizeBody();
    void refusesTooManyResponses();
};

void TestMultiStatusReader::readsAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("syncToken");

    // DAV: as the default namespace, with CalDAV and a third namespace prefixed. The names in the
    // 404 propstat are listed but set no field. In the first response, principal inside
    // resourcetype sets neither collection nor calendar, and the ctag keeps its quotes as sent.
    QTest::newRow("default namespace, 404 propstat")
        << QByteArray(
               R"(<?xml version='1.0' encoding='utf-8'?>
<multistatus xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav" xmlns:CS="http://calendarserver.org/ns/">
 <response><href>/alice/</href>
  <propstat><prop><resourcetype><principal /><collection /></resourcetype><displayname>alice</displayname></prop>
   <status>HTTP/1.1 200 OK</status></propstat>
  <propstat><prop><C:supported-calendar-component-set /><CS:getctag /></prop>
   <status>HTTP/1.1 404 Not Found</status></propstat>
 </response>
 <response><href>/alice/tasks/</href>
  <propstat><prop>
   <resourcetype><C:calendar /><collection /></resourcetype>
   <displayname>Work</displayname>
   <C:supported-calendar-component-set><C:comp name="VTODO" /></C:supported-calendar-component-set>
   <CS:getctag>"c1"</CS:getctag>
   <sync-token>http://radicale.org/ns/sync/abc</sync-token>
  </prop><status>HTTP/1.1 200 OK</status></propstat>
 </response>
</multistatus>)")
        << QStringList{"/alice/ name=alice collection 200:{DAV:}resourcetype,{DAV:}displayname "
                       "404:{urn:ietf:params:xml:ns:caldav}supported-calendar-component-set,"
                       "{http://calendarserver.org/ns/}getctag",
                       "/alice/tasks/ name=Work token=http://radicale.org/ns/sync/abc ctag=\"c1\" "
                       "comps=VTODO collection calendar 200:{DAV:}resourcetype,{DAV:}displayname,"
                       "{urn:ietf:params:xml:ns:caldav}supported-calendar-component-set,"
                       "{http://calendarserver.org/ns/}getctag,{DAV:}sync-token"}
        << QString();
    // Discovery answer: the href nested in current-user-principal and calendar-home-set becomes
    // principal and home. The displayname in a namespace other than DAV: is listed by name but
    // sets no name, so matching has to go by namespace as well as local name.
    QTest::newRow("other prefixes, discovery")
        << QByteArray(
               R"(<?xml version="1.0"?>
<d:multistatus xmlns:d="DAV:" xmlns:s="http://sabredav.org/ns" xmlns:cal="urn:ietf:params:xml:ns:caldav" xmlns:oc="http://owncloud.org/ns">
<d:response><d:href>/remote.php/dav/</d:href><d:propstat><d:prop>
<d:current-user-principal><d:href>/remote.php/dav/principals/users/alice/</d:href></d:current-user-principal>
<cal:calendar-home-set><d:href>/remote.php/dav/calendars/alice/</d:href></cal:calendar-home-set>
<oc:displayname>not DAV's</oc:displayname>
</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
</d:multistatus>)")
        << QStringList{"/remote.php/dav/ principal=/remote.php/dav/principals/users/alice/ "
                       "home=/remote.php/dav/calendars/alice/ 200:{DAV:}current-user-principal,"
                       "{urn:ietf:params:xml:ns:caldav}calendar-home-set,{http://owncloud.org/ns}"
                       "displayname"}
        << QString();
    // C is bound to DAV: and D to CalDAV, the reverse of the usual letters, so only namespace
    // resolution gives the right result. Two comp elements give a two-entry list in document
    // order.
    QTest::newRow("prefixes swapped")
        << QByteArray(
               R"(<C:multistatus xmlns:C="DAV:" xmlns:D="urn:ietf:params:xml:ns:caldav">
<C:response><C:href>/c/</C:href><C:propstat><C:prop>
<C:resourcetype><D:calendar/><C:collection/></C:resourcetype>
<D:supported-calendar-component-set><D:comp name="VEVENT"/><D:comp name="VTODO"/></D:supported-calendar-component-set>
</C:prop><C:status>HTTP/1.1 200 OK</C:status></C:propstat></C:response></C:multistatus>)")
        << QStringList{"/c/ comps=VEVENT,VTODO collection calendar "
                       "200:{DAV:}resourcetype,{urn:ietf:params:xml:ns:caldav}"
                       "supported-calendar-component-set"}
        << QString();
    // A sync-collection answer. A response with a status of its own and no propstat is a removed
    // member. The sync-token is a child of the root, so it is read into SyncToken rather than into
    // any response.
    QTest::newRow("sync: changed, removed, token")
        << QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<d:multistatus xmlns:d="DAV:">
<d:response><d:href>/cal/a.ics</d:href><d:propstat><d:prop><d:getetag>"e1"</d:getetag></d:prop>
<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
<d:response><d:href>/cal/gone.ics</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response>
<d:sync-token>http://example.com/ns/sync/42</d:sync-token>
</d:multistatus>)")
        << QStringList{"/cal/a.ics etag=\"e1\" 200:{DAV:}getetag", "/cal/gone.ics status=404"}
        << QStringLiteral("http://example.com/ns/sync/42");
    // A 507 on the collection itself is reported as one more response with status 507, and the
    // token after it is still returned.
    QTest::newRow("paged: 507 on the collection")
        << QByteArray(R"(<d:multistatus xmlns:d="DAV:">
<d:response><d:href>/cal/b.ics</d:href><d:propstat><d:prop><d:getetag>"e2"</d:getetag></d:prop>
<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
<d:response><d:href>/cal/</d:href><d:status>HTTP/1.1 507 Insufficient Storage</d:status></d:response>
<d:sync-token>page-2</d:sync-token></d:multistatus>)")
        << QStringList{"/cal/b.ics etag=\"e2\" 200:{DAV:}getetag", "/cal/ status=507"}
        << QStringLiteral("page-2");
    // Whitespace and the newline around the href are dropped, &amp; is decoded, and the percent
    // escapes are kept as they are. &quot; in the weak ETag becomes a quote. CDATA text is taken
    // whole, newlines included.
    QTest::newRow("escaped href, weak etag, calendar data")
        << Multistatus(R"(<d:response><d:href> /cal/a%20b%40c&amp;d.ics
</d:href><d:propstat><d:prop><d:getetag>W/&quot;w1&quot;</d:getetag>
<c:calendar-data><![CDATA[BEGIN:VCALENDAR
END:VCALENDAR
]]></c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>)")
        << QStringList{"/cal/a%20b%40c&d.ics etag=W/\"w1\" data=BEGIN:VCALENDAR\nEND:VCALENDAR\n "
                       "200:{DAV:}getetag,{urn:ietf:params:xml:ns:caldav}calendar-data"}
        << QString();
    // One response with two hrefs and one status yields two responses, each with that status.
    QTest::newRow("one status for several hrefs")
        << Multistatus("<d:response><d:href>/x/1</d:href><d:href>/x/2</d:href>"
                       "<d:status>HTTP/1.1 404 Not Found</d:status></d:response>")
        << QStringList{"/x/1 status=404", "/x/2 status=404"} << QString();
    // An empty prop gives a propstat with no names. current-user-principal holding unauthenticated
    // instead of an href, and an empty resourcetype, are listed by name but set no field.
    QTest::newRow("missing elements")
        << Multistatus("<d:response><d:href>/a</d:href><d:propstat><d:prop/>"
                       "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
                       "<d:response><d:href>/b</d:href><d:propstat><d:prop>"
                       "<d:current-user-principal><d:unauthenticated/></d:current-user-principal>"
                       "<d:resourcetype/></d:prop><d:status>HTTP/1.1 200 OK</d:status>"
                       "</d:propstat></d:response>")
        << QStringList{"/a 200:", "/b 200:{DAV:}current-user-principal,{DAV:}resourcetype"}
        << QString();
    // A root with no responses is a valid answer: an empty list and an empty token.
    QTest::newRow("empty") << Multistatus(QByteArray()) << QStringList() << QString();
}

void TestMultiStatusReader::readsAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, expected);
    QFETCH(QString, syncToken);

    CMultiStatusReader reader;
    // The reader's error becomes the failure text, so a row that is refused shows why.
    QVERIFY2(reader.Read(body), qPrintable(reader.Error()));
    QStringList summaries;
    // Responses are compared in document order, which is the order of the expected lists.
    for (const CDavResponse& response : reader.Responses())
        summaries.append(Summary(response));
    QCOMPARE(summaries, expected);
    QCOMPARE(reader.SyncToken(), syncToken);
}

void TestMultiStatusReader::refusesAnswer_data()
{
    QTest::addColumn<QByteArray>("body");

    // A complete response followed by a token. Each row below breaks a body in one way only, so
    // the failure can come from nothing else.
    const QByteArray good = "<d:response><d:href>/a</d:href><d:status>HTTP/1.1 200 OK</d:status>"
                            "</d:response><d:sync-token>t</d:sync-token>";
    QTest::newRow("empty body") << QByteArray();
    // chopped(5) cuts into the closing root tag, so the document never ends.
    QTest::newRow("cut short") << Multistatus(good).chopped(5);
    QTest::newRow("unclosed element")
        << Multistatus("<d:response><d:href>/a</d:href><d:propstat></d:response>");
    // The multistatus itself is complete, but an element after the root makes the XML ill-formed.
    QTest::newRow("garbage after the root") << Multistatus(good) + "<d:response/>";
    QTest::newRow("not a multistatus") << QByteArray("<html><body>Login</body></html>");
    // The root's local name is multistatus but it has no namespace, so it is not DAV:'s element.
    QTest::newRow("multistatus outside DAV:")
        << QByteArray("<multistatus><response/></multistatus>");
    // A status has to be an HTTP status line such as HTTP/1.1 200 OK; free text is refused.
    QTest::newRow("status not a status line")
        << Multistatus("<d:response><d:href>/a</d:href><d:status>fine</d:status></d:response>");
    QTest::newRow("propstat without status")
        << Multistatus("<d:response><d:href>/a</d:href><d:propstat><d:prop><d:getetag>x"
                       "</d:getetag></d:prop></d:propstat></d:response>");
    QTest::newRow("response without href")
        << Multistatus("<d:response><d:status>HTTP/1.1 200 OK</d:status></d:response>");
    // A text property holding a child element is refused as a whole rather than flattened to its
    // text.
    QTest::newRow("elements inside a text property")
        << Multistatus("<d:response><d:href>/a</d:href><d:propstat><d:prop><d:displayname><b>x</b>"
                       "</d:displayname></d:prop><d:status>HTTP/1.1 200 OK</d:status>"
                       "</d:propstat></d:response>");
    // The prefix x is never declared, which a namespace-aware parser treats as an error.
    QTest::newRow("undeclared prefix") << Multistatus("<x:response/>");
}

// A broken answer is an error as a whole: nothing read before the fault is handed out.
void TestMultiStatusReader::refusesAnswer()
{
    QFETCH(QByteArray, body);

    CMultiStatusReader reader;
    // Every row must fail with a message. Responses and SyncToken stay empty even where a complete
    // response and a token come before the fault, as in "cut short".
    QVERIFY(!reader.Read(body));
    QVERIFY(!reader.Error().isEmpty());
    QVERIFY(reader.Responses().isEmpty());
    QVERIFY(reader.SyncToken().isEmpty());
}

// Well-formed, yet one byte beyond what any server sends.
void TestMultiStatusReader::refusesOversizeBody()
{
    const QByteArray empty = Multistatus(QByteArray());
    QByteArray body = empty;
    // Spaces go in before the closing tag, so the body stays well-formed and only its size is
    // wrong. The padding is MaxBytes + 1 minus the empty document's size; for example, MaxBytes
    // 100 and an empty document of 90 bytes would give 11 spaces and a 101-byte body.
    body.insert(empty.indexOf("</d:multistatus>"),
                QByteArray(CMultiStatusReader::MaxBytes + 1 - empty.size(), ' '));
    CMultiStatusReader reader;
    QVERIFY(!reader.Read(body));
    // The exact message shows that the size check refused the body, not the parser.
    QCOMPARE(reader.Error(), QStringLiteral("answer too large"));
}

void TestMultiStatusReader::refusesTooManyResponses()
{
    // MaxResponses hrefs in one response expand to exactly MaxResponses responses, the most
    // allowed.
    const QByteArray hrefs =
        QByteArray("<d:href>/a</d:href>").repeated(CMultiStatusReader::MaxResponses);
    const QByteArray response = "<d:status>HTTP/1.1 404 Not Found</d:status></d:response>";
    CMultiStatusReader reader;
    QVERIFY(reader.Read(Multistatus("<d:response>" + hrefs + response)));
    QCOMPARE(reader.Responses().size(), CMultiStatusReader::MaxResponses);
    // One extra href, /b, makes it one too many. The failed Read also drops the responses the
    // previous Read returned, so no result carries over from one call to the next.
    QVERIFY(!reader.Read(Multistatus("<d:response><d:href>/b</d:href>" + hrefs + response)));
    QVERIFY(reader.Responses().isEmpty());
}

// No application object is made: the reader works on byte arrays and needs no event loop.
QTEST_APPLESS_MAIN(TestMultiStatusReader)
#include "tst_multistatusreader.moc"
