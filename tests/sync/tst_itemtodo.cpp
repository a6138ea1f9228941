#include "TestHome.h"
#include "base/LocalTime.h"
#include "model/VemoItem.h"
#include "sync/ItemTodo.h"

#include <QTest>

#include <ctime>

Q_DECLARE_METATYPE(CVemoItem)

namespace
{
const QString Uid = QStringLiteral("6f1c2b9e-0d4a-4c4e-9a51-3f0f8e2b7c11");
// 2025-01-10 08:00:00 UTC
constexpr qint32 Now = 1736496000;

qint32 Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    qint32 time = 0;
    if (!MakeLocalTime(QDate(year, month, day), QTime(hour, minute, second), time))
        qFatal("local time out of range");
    return time;
}

// Every field but the key, by name, so that a failure says which field differs.
QStringList Fields(const CVemoItem& item)
{
    const CLogFont& font = item.m_lfStickyFont;
    const CReminderSpec& reminder = item.m_reminder;
    const QList<qint64> numbers{item.m_timeCreated,      item.m_nPriority,
                                item.m_bQuickListed,     item.m_bHasSticky,
                                item.m_rectSticky.left,  item.m_rectSticky.top,
                                item.m_rectSticky.right, item.m_rectSticky.bottom,
                                item.m_crStickyBack,     item.m_crStickyText,
                                font.lfHeight,           font.lfWidth,
                                font.lfEscapement,       font.lfOrientation,
                                font.lfWeight,           font.lfItalic,
                                font.lfUnderline,        font.lfStrikeOut,
                                font.lfCharSet,          font.lfOutPrecision,
                                font.lfClipPrecision,    font.lfQuality,
                                font.lfPitchAndFamily,   item.m_bCompleted,
                                reminder.m_bMessageBox,  reminder.m_bSound,
                                reminder.m_bMail,        reminder.m_bEnabled,
                                reminder.m_timeDoBy,     reminder.m_nLeadSeconds,
                                reminder.m_nRepeat,      item.m_dwKey};
    QStringList fields{item.m_strTitle, item.m_strMessage, font.lfFaceName};
    for (const qint64 number : numbers)
        fields.append(QString::number(number));
    return fields;
}

CVemoItem Plain()
{
    CVemoItem item;
    item.m_timeCreated = Local(2024, 11, 2, 17, 4, 31);
    item.m_strTitle = QStringLiteral("Renew the passport");
    item.m_reminder.m_timeDoBy = Local(2025, 2, 14);
    return item;
}

CVemoItem Reminding(qint32 repeat, qint32 leadMinutes, qint32 enabled = 1)
{
    CVemoItem item = Plain();
    item.m_reminder.m_bEnabled = enabled;
    item.m_reminder.m_nRepeat = repeat;
    item.m_reminder.m_nLeadSeconds = leadMinutes * 60;
    return item;
}

CVemoItem Sticky()
{
    CVemoItem item = Plain();
    item.m_bHasSticky = 1;
    item.m_rectSticky = {-1200, 40, -980, 260};
    item.m_crStickyBack = 0x00C0FFEE;
    item.m_crStickyText = 0x00102030;
    CLogFont& font = item.m_lfStickyFont;
    font = {-15, 7, 900, 900, 700, 1, 1, 1, 238, 3, 2, 5, 34, {}};
    font.SetFaceName(QStringLiteral(" Noto Sans, Mono %20 "));
    return item;
}

QByteArray Text(const CVemoItem& item, const QByteArray& serverText = {})
{
    return CItemTodo::ToText(item, Uid, serverText, Now);
}

CVemoItem Read(const QByteArray& text)
{
    CVemoItem item(Qt::Uninitialized);
    QString uid;
    QString error;
    if (!CItemTodo::FromText(text, item, uid, error))
        qWarning("%s", qPrintable(error));
    return item;
}
} // namespace

class TestItemTodo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void itemSurvivesTheRoundTrip_data();
    void itemSurvivesTheRoundTrip();
    void updateRewritesOnlyWhatChanged_data();
    void updateRewritesOnlyWhatChanged();

private:
    CTestHome m_home;
};

void TestItemTodo::initTestCase()
{
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void TestItemTodo::itemSurvivesTheRoundTrip_data()
{
    QTest::addColumn<CVemoItem>("item");

    QTest::newRow("plain") << Plain();
    CVemoItem item = Plain();
    item.m_strMessage =
        QStringLiteral("Photos first\r\nthen the form\r\n\r\n\tsigned, twice; \\ done");
    QTest::newRow("lines in the message") << item;
    item.m_strMessage =
        QStringLiteral("  lone\nline feed and\rreturn, a bell\a, blanks at the end \t");
    QTest::newRow("message libical cannot carry") << item;
    item = Plain();
    item.m_strTitle = QStringLiteral("  padded\ttitle\r\nover lines ");
    QTest::newRow("title libical cannot carry") << item;
    item.m_strTitle = QStringLiteral("Grüße an Zoë – 日本語 🎉");
    item.m_strMessage = QStringLiteral("Ünïcødé\r\nЖ");
    QTest::newRow("non-ASCII") << item;
    item = Plain();
    item.m_strTitle.clear();
    QTest::newRow("no title") << item;
    item = Plain();
    item.m_reminder.m_timeDoBy = Local(2025, 7, 1, 14, 45, 30);
    QTest::newRow("do by in summer time") << item;
    item.m_reminder.m_timeDoBy = Local(2025, 12, 24, 23, 59);
    QTest::newRow("do by in winter time") << item;
    item.m_reminder.m_timeDoBy = Local(2025, 3, 30);
    QTest::newRow("do by the day of the change") << item;
    for (const qint32 priority : {CVemoItem::PriorityHigh, CVemoItem::PriorityNormal,
                                  CVemoItem::PriorityLow, CVemoItem::PriorityNone})
    {
        item = Plain();
        item.m_nPriority = priority;
        QTest::addRow("priority %d", priority) << item;
    }
    item = Plain();
    item.m_bCompleted = 1;
    QTest::newRow("completed") << item;
    QTest::newRow("daily, 15 minutes") << Reminding(CReminderSpec::RepeatDay, 15);
    QTest::newRow("weekly, at the time") << Reminding(CReminderSpec::RepeatWeek, 0);
    QTest::newRow("monthly, a day") << Reminding(CReminderSpec::RepeatMonth, 24 * 60);
    QTest::newRow("yearly, after") << Reminding(CReminderSpec::RepeatYear, -30);
    QTest::newRow("once, 90 minutes") << Reminding(CReminderSpec::RepeatNone, 90);
    QTest::newRow("off, weekly, 45 minutes") << Reminding(CReminderSpec::RepeatWeek, 45, 0);
    QTest::newRow("off, once, 5 minutes") << Reminding(CReminderSpec::RepeatNone, 5, 0);
    item = Reminding(CReminderSpec::RepeatDay, 10);
    item.m_reminder.m_bMessageBox = 0;
    item.m_reminder.m_bSound = 1;
    item.m_reminder.m_bMail = 1;
    QTest::newRow("sound and mail, no alert") << item;
    QTest::newRow("sticky look") << Sticky();
    item = Plain();
    item.m_bQuickListed = 1;
    QTest::newRow("quick list") << item;
}

// Vemo -> text -> Vemo gives the item back exactly.
void TestItemTodo::itemSurvivesTheRoundTrip()
{
    QFETCH(CVemoItem, item);
    const QByteArray text = Text(item);
    CVemoItem read(Qt::Uninitialized);
    QString uid;
    QString error;
    QVERIFY2(CItemTodo::FromText(text, read, uid, error), qPrintable(error));
    QCOMPARE(uid, Uid);
    QCOMPARE(Fields(read), Fields(item));
    QVERIFY(read == item);
}

void TestItemTodo::updateRewritesOnlyWhatChanged_data()
{
    itemSurvivesTheRoundTrip_data();
}

// An update from the text of another item reads as the new item, both ways round.
void TestItemTodo::updateRewritesOnlyWhatChanged()
{
    QFETCH(CVemoItem, item);
    for (const CVemoItem& other : {Plain(), Sticky(), Reminding(CReminderSpec::RepeatWeek, 45, 0),
                                   Reminding(CReminderSpec::RepeatDay, 15)})
    {
        QCOMPARE(Fields(Read(Text(item, Text(other)))), Fields(item));
        QCOMPARE(Fields(Read(Text(other, Text(item)))), Fields(other));
    }
}

QTEST_GUILESS_MAIN(TestItemTodo)
#include "tst_itemtodo.moc"
