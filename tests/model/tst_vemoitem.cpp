/*
 * Checks CVemoItem's defaults, its stored record and its helpers with QtTest. A fixture item built
 * field by field and the bytes CItemRecord produces must match in both directions. CArchive writes
 * when built empty and reads when built from bytes. Further records with extreme values check that
 * reading bounds the rectangle edges, the font height and the reminder lead. Data-driven slots
 * cover priority names, the conversion of lead minutes to seconds, and local-midnight detection
 * under a TZ set for each row.
 */
#include "FakeClock.h"
#include "ItemRecord.h"
#include "TestHome.h"
#include "base/Archive.h"
#include "base/DefaultFont.h"
#include "base/LocalTime.h"
#include "base/Settings.h"
#include "model/VemoItem.h"

#include <QTest>

#include <cstdlib>
#include <ctime>
#include <limits>

namespace
{
// Seconds since the Unix epoch, used as both creation time and Do By so that the fixture and the
// record share one instant.
constexpr qint32 Y2K = 946684800;

// Key 1, created 2000-01-01, high priority, title "A", a sticky at (0,0)-(200,200) in the
// default colours, Arial -11 weight 400, and a weekly reminder 15 minutes ahead.
const QByteArray ItemRecord = CItemRecord{.priority = 3,
                                          .title = "A",
                                          .hasSticky = 1,
                                          .stickyRight = 200,
                                          .stickyBottom = 200,
                                          .leadSeconds = 900,
                                          .enabled = 1,
                                          .repeat = 2}
                                  .Bytes();

CVemoItem FixtureItem()
{
    // Starts from the uninitialised constructor rather than the default one, which takes its Do By
    // from the clock, so every compared value is set here explicitly.
    CVemoItem item(Qt::Uninitialized);
    item.m_dwKey = 1;
    item.m_timeCreated = Y2K;
    item.m_nPriority = CVemoItem::PriorityHigh;
    item.m_strTitle = QStringLiteral("A");
    item.m_bHasSticky = 1;
    item.m_rectSticky = {0, 0, 200, 200};
    item.m_crStickyBack = CVemoItem::DefaultStickyBack;
    item.m_lfStickyFont.lfHeight = -11;
    item.m_lfStickyFont.lfWeight = 400;
    item.m_lfStickyFont.SetFaceName(QStringLiteral("Arial"));
    item.m_reminder.m_timeDoBy = Y2K;
    // 15 minutes gives 900 seconds, matching leadSeconds in ItemRecord.
    item.m_reminder.m_nLeadSeconds = CReminderSpec::LeadSecondsFromMinutes(15);
    item.m_reminder.m_bEnabled = 1;
    item.m_reminder.m_nRepeat = CReminderSpec::RepeatWeek;
    return item;
}

QByteArray Store(CVemoItem item)
{
    // Serialize is used for both directions, and a default-built archive is the writing one; the
    // item is taken by value so that a temporary can be stored.
    CArchive ar;
    item.Serialize(ar);
    return ar.Bytes();
}

void SetTimeZone(const char* zone)
{
    // tzset makes the C library read TZ again, so the next local-time conversion uses the zone
    // just set; TZ stays set for the rest of the process.
    qputenv("TZ", zone);
    tzset();
}
} // namespace

class TestVemoItem : public QObject
{
    Q_OBJECT

private slots:
    void freshItemHasDefaults();
    void freshItemTakesStickyLookFromPreferences();
    void recordLayout();
    void recordRoundTripsEveryField();
    void longFaceNameIsCutTo31();
    void extremeStoredValuesAreBoundedOnRead_data();
    void extremeStoredValuesAreBoundedOnRead();
    void priorityText_data();
    void priorityText();
    void leadMinutesAreStoredAsSeconds_data();
    void leadMinutesAreStoredAsSeconds();
    void doByAtLocalMidnightHasNoTimeOfDay_data();
    void doByAtLocalMidnightHasNoTimeOfDay();

private:
    CTestHome m_home;
};

void TestVemoItem::freshItemHasDefaults()
{
    // The fake clock pins the current time to Y2K + 77. A default-built item takes that as its Do
    // By, so the whole reminder can be compared with one built by hand. Declared first, this slot
    // runs before the next one writes sticky preferences to the shared settings.
    CFakeClock clock(Y2K + 77);
    const CVemoItem item;
    QCOMPARE(item.GetPriorityText(), QStringLiteral("None"));
    QVERIFY(item.GetTitle().isEmpty());
    QVERIFY(item.GetMessage().isEmpty());
    QCOMPARE(item.m_bHasSticky, 0);
    QCOMPARE(item.m_bQuickListed, 0);
    QCOMPARE(item.m_bCompleted, 0);
    QCOMPARE(item.m_rectSticky, CRect32());
    QCOMPARE(item.m_crStickyBack, 0x0080FFFFu);
    QCOMPARE(item.m_crStickyText, 0x00000000u);
    CLogFont defaultFont;
    QVERIFY(GetDefaultFont(defaultFont));
    QCOMPARE(item.m_lfStickyFont, defaultFont);

    CReminderSpec reminder;
    reminder.m_timeDoBy = Y2K + 77;
    QCOMPARE(item.m_reminder, reminder);
    QCOMPARE(reminder.m_bMessageBox, 1);
    QCOMPARE(reminder.m_bEnabled, 0);
}

void TestVemoItem::freshItemTakesStickyLookFromPreferences()
{
    CLogFont font;
    font.lfHeight = -20;
    font.lfWeight = 700;
    font.SetFaceName(QStringLiteral("Courier New"));
    // These colours and this font differ from the defaults checked above, so an item that kept the
    // defaults instead of copying the preferences would fail.
    GetSettings().SetStickyColors(0x00123456, 0x00FF0000);
    GetSettings().SetStickyFont(font);

    const CVemoItem item(Y2K, Y2K + 3600, CVemoItem::PriorityLow);
    QCOMPARE(item.m_crStickyBack, 0x00123456u);
    QCOMPARE(item.m_crStickyText, 0x00FF0000u);
    QCOMPARE(item.m_lfStickyFont, font);
    QCOMPARE(item.m_timeCreated, Y2K);
    QCOMPARE(item.m_reminder.m_timeDoBy, Y2K + 3600);
    QCOMPARE(item.m_nPriority, qint32(CVemoItem::PriorityLow));
}

void TestVemoItem::recordLayout()
{
    // The record is 113 bytes. The fixture must write exactly these bytes, and reading them must
    // give the fixture back with the archive still reporting no error.
    QCOMPARE(ItemRecord.size(), 113);
    QCOMPARE(Store(FixtureItem()), ItemRecord);

    CArchive ar(ItemRecord);
    CVemoItem loaded(Qt::Uninitialized);
    loaded.Serialize(ar);
    QVERIFY(ar.IsOk());
    QCOMPARE(loaded, FixtureItem());
}

void TestVemoItem::recordRoundTripsEveryField()
{
    CVemoItem item = FixtureItem();
    // Each field moves away from the fixture, towards the edge of its type where it has one: the
    // largest key, a negative time, a priority beyond High, non-ASCII text, CRLF and negative
    // edges. A dropped, swapped or narrowed field then shows as a difference.
    item.m_dwKey = 0xFFFFFFFF;
    item.m_timeCreated = -1;
    item.m_nPriority = 9;
    item.m_strTitle = QStringLiteral("Caf\u00E9 \u20AC5 \u4E2D");
    item.m_strMessage = QStringLiteral("line one\r\nline two");
    item.m_bQuickListed = 1;
    item.m_bCompleted = 1;
    item.m_rectSticky = {-5, -6, 7, 8};
    item.m_crStickyText = 0x00FFFFFF;
    item.m_lfStickyFont = {-1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, QStringLiteral("X")};
    item.m_reminder = {0, 1, 1, 0, -100, 600, CReminderSpec::RepeatYear};

    CArchive ar(Store(item));
    CVemoItem loaded(Qt::Uninitialized);
    loaded.Serialize(ar);
    QVERIFY(ar.IsOk());
    QCOMPARE(loaded, item);
}

void TestVemoItem::longFaceNameIsCutTo31()
{
    CVemoItem item = FixtureItem();
    // A 40-character face name is read back as its first 31 characters, and the font record stays
    // 60 bytes long.
    item.m_lfStickyFont.lfFaceName = QString(40, QLatin1Char('F'));
    CArchive ar(Store(item));
    CVemoItem loaded(Qt::Uninitialized);
    loaded.Serialize(ar);
    QVERIFY(ar.IsOk());
    QCOMPARE(loaded.m_lfStickyFont.lfFaceName, QString(31, QLatin1Char('F')));
    QCOMPARE(loaded.m_lfStickyFont.ToRecord().size(), 60);
}

void TestVemoItem::extremeStoredValuesAreBoundedOnRead_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<CRect32>("rect");
    QTest::addColumn<qint32>("height");
    QTest::addColumn<qint32>("lead");
    // Each edge is bounded to the range from -FarthestEdge to FarthestEdge on its own, with no
    // reordering. In the third row, top Far + 1 becomes Far and bottom -Far - 1 becomes -Far,
    // leaving top below bottom. Heights are bounded to plus or minus LargestHeight. Lead seconds
    // are bounded to plus or minus 2147483640, which is 35791394 whole minutes, so the negative of
    // either bound also fits.
    constexpr qint32 Least = std::numeric_limits<qint32>::min();
    constexpr qint32 Most = std::numeric_limits<qint32>::max();
    constexpr qint32 Far = CRect32::FarthestEdge;
    constexpr qint32 Tall = CLogFont::LargestHeight;
    const CItemRecord ordinary{.stickyLeft = -5,
                               .stickyTop = -6,
                               .stickyRight = 7,
                               .stickyBottom = 8,
                               .height = -11,
                               .leadSeconds = 900};
    const CRect32 ordinaryRect{-5, -6, 7, 8};
    QTest::newRow("ordinary") << ordinary.Bytes() << ordinaryRect << -11 << 900;
    QTest::newRow("edges farthest out") << CItemRecord{.stickyLeft = Least,
                                                       .stickyTop = Least,
                                                       .stickyRight = Most,
                                                       .stickyBottom = Most,
                                                       .height = -11,
                                                       .leadSeconds = 900}
                                               .Bytes()
                                        << CRect32{-Far, -Far, Far, Far} << -11 << 900;
    QTest::newRow("just beyond the farthest edges") << CItemRecord{.stickyLeft = -Far - 1,
                                                                   .stickyTop = Far + 1,
                                                                   .stickyRight = Far + 1,
                                                                   .stickyBottom = -Far - 1,
                                                                   .height = -11,
                                                                   .leadSeconds = 900}
                                                           .Bytes()
                                                    << CRect32{-Far, Far, Far, -Far} << -11 << 900;
    // Only one field differs from the ordinary row, so a failing row names the bound that failed.
    CItemRecord heights = ordinary;
    heights.height = Least;
    QTest::newRow("least font height") << heights.Bytes() << ordinaryRect << -Tall << 900;
    heights.height = Most;
    QTest::newRow("largest font height") << heights.Bytes() << ordinaryRect << Tall << 900;
    CItemRecord leads = ordinary;
    leads.leadSeconds = Least;
    QTest::newRow("least lead") << leads.Bytes() << ordinaryRect << -11 << -2147483640;
    leads.leadSeconds = Most;
    QTest::newRow("largest lead") << leads.Bytes() << ordinaryRect << -11 << 2147483640;
}

// Values that have a sum, a difference or a negative that does not fit an int would make the
// arithmetic on them undefined; what no screen or reminder could use is brought in range.
void TestVemoItem::extremeStoredValuesAreBoundedOnRead()
{
    QFETCH(QByteArray, record);
    QFETCH(CRect32, rect);
    QFETCH(qint32, height);
    QFETCH(qint32, lead);
    CArchive ar(record);
    CVemoItem loaded(Qt::Uninitialized);
    loaded.Serialize(ar);
    QVERIFY(ar.IsOk());
    QCOMPARE(loaded.m_rectSticky, rect);
    QCOMPARE(loaded.m_lfStickyFont.lfHeight, height);
    QCOMPARE(loaded.m_reminder.m_nLeadSeconds, lead);
}

void TestVemoItem::priorityText_data()
{
    QTest::addColumn<int>("priority");
    QTest::addColumn<QString>("text");
    // Only 0 to 3 have names; any value outside that range, above or below, reads Unknown.
    QTest::newRow("none") << 0 << "None";
    QTest::newRow("low") << 1 << "Low";
    QTest::newRow("normal") << 2 << "Normal";
    QTest::newRow("high") << 3 << "High";
    QTest::newRow("above") << 4 << "Unknown";
    QTest::newRow("negative") << -1 << "Unknown";
}

void TestVemoItem::priorityText()
{
    QFETCH(int, priority);
    QFETCH(QString, text);
    QCOMPARE(CVemoItem::PriorityText(priority), text);
}

void TestVemoItem::leadMinutesAreStoredAsSeconds_data()
{
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<qint32>("seconds");
    // The product of minutes and 60 is clamped to plus or minus 2147483640. 35791394 × 60 =
    // 2147483640 fits. 35791395 × 60 = 2147483700 passes the 32-bit maximum of 2147483647 and
    // clamps, and -35791395 clamps the same way below. The qint64 argument lets an overflowing
    // product be passed in.
    QTest::newRow("15 minutes") << qint64(15) << 900;
    QTest::newRow("none") << qint64(0) << 0;
    QTest::newRow("largest that fits") << qint64(35791394) << 2147483640;
    QTest::newRow("too many clamps") << qint64(35791395) << 2147483640;
    QTest::newRow("negative starts after the Do By time") << qint64(-10) << -600;
    QTest::newRow("too many before clamps") << qint64(-35791395) << -2147483640;
}

void TestVemoItem::leadMinutesAreStoredAsSeconds()
{
    QFETCH(qint64, minutes);
    QFETCH(qint32, seconds);
    QCOMPARE(CReminderSpec::LeadSecondsFromMinutes(minutes), seconds);
}

void TestVemoItem::doByAtLocalMidnightHasNoTimeOfDay_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint32>("time");
    QTest::addColumn<bool>("midnight");
    // TZ strings take the POSIX form, in which CET-1 means one hour ahead of UTC. Y2K is 00:00 UTC
    // but 01:00 CET, and Y2K - 3600 is 00:00 CET.
    QTest::newRow("UTC midnight") << QByteArray("UTC0") << Y2K << true;
    QTest::newRow("one second past") << QByteArray("UTC0") << Y2K + 1 << false;
    QTest::newRow("UTC midnight is 01:00 in CET") << QByteArray("CET-1") << Y2K << false;
    QTest::newRow("CET midnight") << QByteArray("CET-1") << Y2K - 3600 << true;
}

void TestVemoItem::doByAtLocalMidnightHasNoTimeOfDay()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint32, time);
    QFETCH(bool, midnight);
    // The zone is set before the check, since IsLocalMidnight converts through whatever zone is
    // current.
    SetTimeZone(zone.constData());
    QCOMPARE(IsLocalMidnight(time), midnight);
}

QTEST_APPLESS_MAIN(TestVemoItem)
#include "tst_vemoitem.moc"
