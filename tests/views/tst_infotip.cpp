/*
 * Tests the hover tip of the group tree view: how the tip lays out marked-up text, the text the
 * view builds from an item's message, when the tip shows or hides, and where it sits on screen.
 * Before each test function, init builds a fresh fixture: a new account whose Home group holds one
 * item keyed by m_dwKey, a view shown at fixed geometry, and a filter that blocks the tip timer's
 * own events. Tests move the real pointer with MovePointer, fire the timer by hand with RunOut,
 * then check visibility, size and geometry against the layout the tip itself reports. Tip and
 * Timer find their objects by name inside the view, so they work only while a fixture exists.
 */
#include "FakeClock.h"
#include "FindWidget.h"
#include "TestHome.h"
#include "base/ProgramFolder.h"
#include "model/AccountFakes.h"
#include "views/GroupView.h"
#include "views/InfoTipWnd.h"

#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace
{
constexpr qint32 Noon = 1796817600; // 2026-12-09 12:00 UTC
// TextLeft and TextTop are where the first drawn character sits inside the tip's layout;
// CursorSize is the gap the tip keeps from the pointer when it has room.
constexpr int TextLeft = 3;
constexpr int TextTop = 2;
constexpr int CursorSize = 32;
const QString Home = QStringLiteral("Home");

// The tree with an account behind it; the tip needs nothing else of the program.
struct CTipFixture
{
    CGroupView m_view;
    CFakeStickyHost m_stickies;
    CFakePrompts m_prompts;
    CFakeMainWindow m_mainWindow;
    // Members are built in declaration order, so the view and fakes exist before the account takes
    // their addresses; they are destroyed in reverse, so the account goes first.
    CVemoAccount m_account{{&m_view, &m_stickies, &m_prompts, nullptr, nullptr, &m_mainWindow}};

    CTipFixture()
    {
        // The global points at this fixture only for its lifetime; copying is deleted because the
        // account holds addresses of sibling members and the global holds this instance's address.
        g_pAccount = &m_account;
        m_view.Attach(&m_account, nullptr, nullptr);
    }
    ~CTipFixture() { g_pAccount = nullptr; }
    CTipFixture(const CTipFixture&) = delete;
    CTipFixture& operator=(const CTipFixture&) = delete;
};

// The expected positions and sizes are computed from metrics of this font, so it must match the
// font the tip draws in.
QFont TipFont(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    font.setBold(bold);
    return font;
}

// True only while RunOut sends its event, which lets CTimerHold pass exactly that one timer event.
bool g_bRunningOut = false;

// Only the test makes the tip's timer run out: on a busy machine its real period would pass while
// a step of the test delivers events, and poll the pointer between two steps.
class CTimerHold : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        // Swallows every timer event the timer receives except the one RunOut sends; other event
        // types pass through.
        return event->type() == QEvent::Timer && !g_bRunningOut;
    }
};

// What the timer does when it runs out, done now instead of waiting for it.
void RunOut(QTimer& timer)
{
    // A failed check returns from RunOut only, so no event is sent and the flag stays false.
    QVERIFY(timer.isActive());
    // A timer event carrying the timer's own id is what QTimer turns into a timeout, so the tip
    // reacts as if the period had passed.
    QTimerEvent event(timer.timerId());
    g_bRunningOut = true;
    QCoreApplication::sendEvent(&timer, &event);
    g_bRunningOut = false;
}

enum PointerPlace
{
    ItemLabel,
    ItemIcon,
    GroupLabel,
    EmptySpace,
};
} // namespace

// Needed so PointerPlace can be a QTest data column.
Q_DECLARE_METATYPE(PointerPlace)

class TestInfoTip : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void markUpSwitchesTypeAndLines_data();
    void markUpSwitchesTypeAndLines();
    void makeTipText_data();
    void makeTipText();
    void showsAfterDelayOnlyOverItem_data();
    void showsAfterDelayOnlyOverItem();
    void hidesWhenPointerLeavesHotRectangle();
    void hidesWhenADialogOpens_data();
    void hidesWhenADialogOpens();
    void staysOnScreenNearEdge_data();
    void staysOnScreenNearEdge();

private:
    quint32 AddItem(const QString& title, const QString& message);
    QModelIndex ItemNode(quint32 key) const;
    QPoint LabelPoint(quint32 key) const;
    QPoint PointAt(PointerPlace place) const;
    void MovePointer(const QPoint& viewportPoint);
    CInfoTipWnd& Tip() const;
    QTimer& Timer() const;

    CTestHome m_home;
    CFakeClock m_clock{Noon};
    // Recreated in init and freed in cleanup, so no view, account or tip state carries over
    // between test rows.
    std::unique_ptr<CTipFixture> m_fixture;
    // Key of the item PointAt targets; staysOnScreenNearEdge replaces it with its own item.
    quint32 m_dwKey = 0;
};

void TestInfoTip::init()
{
    // Clears whatever earlier runs saved, so NewAccount starts from an empty folder.
    QDir(GetProgramFolder()).removeRecursively();
    m_fixture = std::make_unique<CTipFixture>();
    // Answers the fake name prompt that NewAccount raises.
    m_fixture->m_prompts.m_newAccountNames = {QStringLiteral("Account")};
    CVemoAccount& account = m_fixture->m_account;
    QVERIFY(account.NewAccount());
    // Drops the first group NewAccount made, so the item's row sits under Home.
    QVERIFY(account.RemoveGroup(account.GetGroups().first().GetName()));
    CVemoGroup group;
    group.SetName(Home);
    account.AddGroup(group);
    m_dwKey = AddItem(QStringLiteral("Water plants"), QStringLiteral("Both ^ferns^\r\nand cacti"));
    // Parented to the timer, so the filter dies with it when the fixture is reset.
    Timer().installEventFilter(new CTimerHold(&Timer()));
    m_fixture->m_view.setGeometry(100, 100, 300, 200);
    m_fixture->m_view.show();
    // Mouse moves and visual rectangles are only meaningful once the view is exposed and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->m_view));
}

void TestInfoTip::cleanup()
{
    m_fixture.reset();
}

quint32 TestInfoTip::AddItem(const QString& title, const QString& message)
{
    CVemoItem item(Noon, Noon, CVemoItem::PriorityNormal);
    item.m_strTitle = title;
    item.m_strMessage = message;
    // The returned key is what FindItemNode uses to locate the row.
    return m_fixture->m_account.AddItemToGroup(Home, item);
}

QModelIndex TestInfoTip::ItemNode(quint32 key) const
{
    return m_fixture->m_view.FindItemNode(Home, key);
}

// An item's cell holds the check image, the icon and the label, each image 16 pixels wide; a
// group's has no check image.
QPoint TestInfoTip::LabelPoint(quint32 key) const
{
    const QRect item = m_fixture->m_view.visualRect(ItemNode(key));
    // With the check image and icon at 16 pixels each, 46 lands 14 pixels into the label.
    return {item.left() + 46, item.center().y()};
}

QPoint TestInfoTip::PointAt(PointerPlace place) const
{
    const CGroupView& view = m_fixture->m_view;
    const QRect item = view.visualRect(ItemNode(m_dwKey));
    switch (place)
    {
    case ItemLabel:
        return LabelPoint(m_dwKey);
    case ItemIcon:
        // 26 is 10 pixels into the icon, which starts after the 16-pixel check image.
        return {item.left() + 26, item.center().y()};
    case GroupLabel:
    {
        const QRect group = view.visualRect(view.FindGroupNode(Home));
        // A group has no check image, so its label starts at 16 and 28 is 12 pixels into it.
        return {group.left() + 28, group.center().y()};
    }
    case EmptySpace:
        break;
    }
    // 60 pixels below the item, where no row of the single-item tree lies.
    return {item.left() + 46, item.bottom() + 60};
}

// The pointer moves as the user's does: the view hears of it and the cursor is there.
void TestInfoTip::MovePointer(const QPoint& viewportPoint)
{
    QTest::mouseMove(m_fixture->m_view.viewport(), viewportPoint);
    // Fails if the platform did not really move the cursor, since the tip polls the cursor
    // position rather than the view's mouse events.
    QCOMPARE(QCursor::pos(), m_fixture->m_view.viewport()->mapToGlobal(viewportPoint));
}

CInfoTipWnd& TestInfoTip::Tip() const
{
    return Find<CInfoTipWnd>(m_fixture->m_view, "infoTip");
}

QTimer& TestInfoTip::Timer() const
{
    // qFatal ends the whole run, because a reference has to be returned and QVERIFY cannot return
    // one.
    auto* timer = Tip().findChild<QTimer*>(QStringLiteral("infoTipTimer"));
    if (!timer)
        qFatal("no tip timer");
    return *timer;
}

void TestInfoTip::markUpSwitchesTypeAndLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drawn");
    // Per drawn character: r regular, b bold; and the line it is on.
    QTest::addColumn<QString>("types");
    QTest::addColumn<QList<int>>("lines");
    // '^' toggles bold and is not drawn; '\n' starts a new line and is not drawn either.
    QTest::newRow("bold middle") << "A^b^c"
                                 << "Abc"
                                 << "rbr" << QList<int>{0, 0, 0};
    QTest::newRow("odd marks end bold") << "ab\n^cd"
                                        << "abcd"
                                        << "rrbb" << QList<int>{0, 0, 1, 1};
    QTest::newRow("last mark shows nothing") << "x^"
                                             << "x"
                                             << "r" << QList<int>{0};
    // The trailing '\n' adds a third, empty line, which the expected height counts.
    QTest::newRow("widest line counts")
        << "^Do By^: today\nno\n"
        << "Do By: todayno"
        << "bbbbbrrrrrrrrr" << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
}

void TestInfoTip::markUpSwitchesTypeAndLines()
{
    QFETCH(QString, text);
    QFETCH(QString, drawn);
    QFETCH(QString, types);
    QFETCH(QList<int>, lines);
    const InfoTipLayout layout = Tip().LayOutMarkedUpText(text);
    const QFontMetrics regular(TipFont(false));
    const QFontMetrics bold(TipFont(true));
    QCOMPARE(layout.m_chars.size(), drawn.size());
    int x = TextLeft;
    int widest = TextLeft;
    for (qsizetype i = 0; i < drawn.size(); ++i)
    {
        const InfoTipChar& glyph = layout.m_chars.at(i);
        const bool isBold = types.at(i) == QLatin1Char('b');
        // Each new line restarts at the left margin.
        if (i > 0 && lines.at(i) != lines.at(i - 1))
            x = TextLeft;
        QCOMPARE(glyph.m_strText, QString(drawn.at(i)));
        QCOMPARE(glyph.m_bBold, isBold);
        // Every line steps down by the regular font's height, bold or not.
        QCOMPARE(glyph.m_ptPos, QPoint(x, TextTop + lines.at(i) * regular.height()));
        x += (isBold ? bold : regular).horizontalAdvance(drawn.at(i));
        widest = std::max(widest, x);
    }
    const int lineCount = int(text.count(QLatin1Char('\n'))) + 1;
    // Width is the widest line's right edge plus 3; for "x^" the height is TextTop plus one
    // regular line plus 3.
    QCOMPARE(layout.m_size, QSize(widest + 3, TextTop + lineCount * regular.height() + 3));
}

void TestInfoTip::makeTipText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tip");
    // Tab, form feed and lone return each become a space, and "\r\n" becomes a space before the
    // line feed.
    QTest::newRow("tab, form feed, return") << "a\tb\fc\rd"
                                            << "a b c d";
    QTest::newRow("line break") << "one\r\ntwo"
                                << "one \ntwo";
    // A line feed at the start, or one right after another line feed, becomes a space, so only
    // every other one of three survives.
    QTest::newRow("leading line feed") << "\nabc"
                                       << " abc";
    QTest::newRow("leading empty line") << "\n\nabc"
                                        << "  abc";
    QTest::newRow("line feed, line feed") << "a\n\nb"
                                          << "a\n b";
    QTest::newRow("line feed, return") << "a\n\rb"
                                       << "a\n b";
    QTest::newRow("line feed, form feed") << "a\n\fb"
                                          << "a\n b";
    QTest::newRow("three line feeds") << "a\n\n\nb"
                                      << "a\n \nb";
    QTest::newRow("empty line between") << "a\r\n\r\nb"
                                        << "a \n \nb";
    QTest::newRow("marks kept") << "A^b^c"
                                << "A^b^c";
    QTest::newRow("255 kept") << QString(255, QLatin1Char('x')) << QString(255, QLatin1Char('x'));
    // Messages over 255 characters keep the first 255 and gain "...".
    QTest::newRow("300 cut") << QString(300, QLatin1Char('x'))
                             << QString(255, QLatin1Char('x')) + QStringLiteral("...");
}

void TestInfoTip::makeTipText()
{
    QFETCH(QString, message);
    QFETCH(QString, tip);
    QCOMPARE(CGroupView::MakeTipText(message), tip);
}

void TestInfoTip::showsAfterDelayOnlyOverItem_data()
{
    QTest::addColumn<PointerPlace>("place");
    QTest::addColumn<bool>("shown");
    QTest::newRow("item label") << ItemLabel << true;
    QTest::newRow("item icon") << ItemIcon << true;
    QTest::newRow("group label") << GroupLabel << false;
    QTest::newRow("empty space") << EmptySpace << false;
}

void TestInfoTip::showsAfterDelayOnlyOverItem()
{
    QFETCH(PointerPlace, place);
    QFETCH(bool, shown);
    MovePointer(PointAt(place));
    QVERIFY(!Tip().isVisible());
    // Entering an item arms a one-second timer; nothing shows before it runs out.
    QCOMPARE(Timer().interval(), 1000);
    RunOut(Timer());
    QCOMPARE(Tip().isVisible(), shown);
    // With nothing to show the tip stops tracking until the pointer moves again.
    QCOMPARE(Timer().isActive(), shown);
    if (shown)
    {
        const QString tip = CGroupView::MakeTipText(QStringLiteral("Both ^ferns^\r\nand cacti"));
        // The window is 3 pixels wider and taller than the layout it draws.
        QCOMPARE(Tip().size(), Tip().LayOutMarkedUpText(tip).m_size + QSize(3, 3));
    }
}

void TestInfoTip::hidesWhenPointerLeavesHotRectangle()
{
    const quint32 other = AddItem(QStringLiteral("Wash car"), QStringLiteral("Soap"));
    MovePointer(PointAt(ItemLabel));
    RunOut(Timer());
    QVERIFY(Tip().isVisible());

    MovePointer(LabelPoint(other));
    RunOut(Timer());
    // Moving onto another item while shown hides the tip at the next tick and stops the timer.
    QVERIFY(!Tip().isVisible());
    QVERIFY(!Timer().isActive());

    // The next item's tip waits a delay of its own.
    MovePointer(LabelPoint(other) + QPoint(1, 0));
    QVERIFY(!Tip().isVisible());
    QCOMPARE(Timer().interval(), 1000);
    RunOut(Timer());
    QVERIFY(Tip().isVisible());
    // The tip now holds the second item's message, whose layout width sets the window width.
    QCOMPARE(Tip().width(), Tip().LayOutMarkedUpText(QStringLiteral("Soap")).m_size.width() + 3);
}

void TestInfoTip::hidesWhenADialogOpens_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("tip shown") << true;
    QTest::newRow("tip about to show") << false;
}

// A dialog opened from the keyboard leaves the pointer resting over the item.
void TestInfoTip::hidesWhenADialogOpens()
{
    QFETCH(bool, shownBefore);
    // Starting from empty space makes the move onto the item a fresh entry that arms the timer.
    MovePointer(PointAt(EmptySpace));
    MovePointer(PointAt(ItemLabel));
    if (shownBefore)
        RunOut(Timer());
    QCOMPARE(Tip().isVisible(), shownBefore);

    bool tipOverDialog = true;
    WhenModalShown<QDialog>(
        [&](QDialog& dialog)
        {
            // Records the state at the moment the dialog is up, then rejects so exec returns.
            tipOverDialog = Tip().isVisible() || Timer().isActive();
            dialog.reject();
        });
    QDialog dialog(&m_fixture->m_view);
    dialog.exec();
    QVERIFY(!tipOverDialog);
    QVERIFY(!Tip().isVisible());
}

void TestInfoTip::staysOnScreenNearEdge_data()
{
    QTest::addColumn<bool>("atRight");
    QTest::addColumn<bool>("atBottom");
    QTest::newRow("clear of edges") << false << false;
    QTest::newRow("right edge") << true << false;
    QTest::newRow("bottom edge") << false << true;
    QTest::newRow("corner") << true << true;
}

void TestInfoTip::staysOnScreenNearEdge()
{
    QFETCH(bool, atRight);
    QFETCH(bool, atBottom);
    CGroupView& view = m_fixture->m_view;
    const QRect area = view.screen()->geometry();
    // A wide message gives a tip that cannot fit to the right of a pointer near the right edge.
    m_dwKey = AddItem(QStringLiteral("Call"), QString(60, QLatin1Char('w')));
    // Placing the view 80 pixels above the screen's bottom leaves no room for the tip below the
    // pointer.
    view.move(atRight ? area.right() - view.width() : 0, atBottom ? area.bottom() - 80 : 0);
    MovePointer(PointAt(ItemLabel));
    RunOut(Timer());
    QVERIFY(Tip().isVisible());
    const QPoint pointer = QCursor::pos();
    const QRect tip = Tip().geometry();
    QVERIFY(area.contains(tip));
    if (atRight)
        QCOMPARE(tip.right(), area.right());
    else
        QCOMPARE(tip.left(), pointer.x() + CursorSize);
    if (atBottom)
        QCOMPARE(tip.bottom(), pointer.y() - 1);
    else
        QCOMPARE(tip.top(), pointer.y() + CursorSize);
}

// Builds main with an application object and runs each slot; the moc include is required because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestInfoTip)
#include "tst_infotip.moc"
