/*
 * Tests the sticky notes of an account, running the real note list inside an account whose other
 * ports are fakes, and driving the note windows with QTest mouse, key, drag and timer events.
 * Before each test, init wipes the program folder, resets the note settings and builds a fresh
 * fixture with a new account "Home" whose Things To Do group is emptied; cleanup destroys that
 * fixture again. The helpers AddNote, Note and Item add an item that has a note, wait for its
 * window to come up, and copy the stored item back. So most tests add a note, act on its window,
 * then compare the window's geometry or text with what the account stored. A fake clock fixed at
 * Noon and a UTC time zone keep item times and tip texts the same on every machine.
 */
#include "FakeClock.h"
#include "FindWidget.h"
#include "ItemRecord.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/AccountCommands.h"
#include "model/AccountFakes.h"
#include "model/CommandIds.h"
#include "shell/CommandActions.h"
#include "shell/DialogPrompts.h"
#include "stickies/StickyEdit.h"
#include "stickies/StickyList.h"
#include "stickies/StickyLookDlg.h"
#include "stickies/StickyWnd.h"
#include "views/ItemDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <ctime>
#include <limits>
#include <memory>

namespace
{
constexpr qint32 Noon = 1796817600; // 2026-12-09 12:00 UTC
const QString Todo = QStringLiteral("Things To Do");
// The size a note takes when its item holds no place of its own; new notes are laid out in a grid
// in steps of this size.
const QSize NoteSize(200, 200);
// On the strip above the text, inside the frame, left of the close button.
const QPoint Strip(CStickyWnd::FrameWidth + 20, CStickyWnd::FrameWidth + 6);

// The account with real notes and fakes behind every other port.
struct CStickyFixture
{
    // The one real port; the account reaches the notes through it, as the tests reach them through
    // FindSticky.
    CStickyList m_stickies;
    CFakeGroupTree m_tree;
    CFakePrompts m_prompts;
    CFakeMainWindow m_mainWindow;
    // The account takes its ports in this order; the two null entries are ports these tests give
    // it nothing for.
    CVemoAccount m_account{{&m_tree, &m_stickies, &m_prompts, nullptr, nullptr, &m_mainWindow}};
    // The commands are built on the account and the actions on the commands, so these members must
    // stay declared in this order.
    CAccountCommands m_commands{m_account};
    CCommandActions m_actions{m_commands};

    CStickyFixture()
    {
        // Published for code that reaches the account through the global pointer; the destructor
        // clears it so no later code sees an account already destroyed.
        g_pAccount = &m_account;
        m_stickies.SetCommandActions(&m_actions);
    }
    ~CStickyFixture() { g_pAccount = nullptr; }
    // Copying is deleted because the account, commands and actions point at this instance's own
    // members, and a copy would point back into the original.
    CStickyFixture(const CStickyFixture&) = delete;
    CStickyFixture& operator=(const CStickyFixture&) = delete;
};

// A CRect32 keeps exclusive right and bottom edges, as offScreenNotesComeOnByTheShortestMove shows
// when it builds one from right() + 1. So {0, 0, 200, 200} becomes QRect(0, 0, 200, 200), whose
// right() is 199.
QRect ToQRect(const CRect32& rect)
{
    return QRect(rect.left, rect.top, int(rect.Width()), int(rect.Height()));
}

// The top-left pixel of a note lies on its frame, so this reads the frame colour as it is drawn at
// this moment.
QColor FrameColor(CStickyWnd& note)
{
    return note.grab().toImage().pixelColor(0, 0);
}

// Matches the whole text, access key marker included, as in "P&roperties...". qFatal ends the run
// when no entry matches, so callers never get a null action.
QAction* MenuEntry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
    {
        if (action->text() == text)
            return action;
    }
    qFatal("no entry %s", qPrintable(text));
}

// As the window system delivers a right click on the strip, so the menu opens on press.
void RightClickStrip(CStickyWnd& note)
{
    QTest::mousePress(note.windowHandle(), Qt::RightButton, {}, Strip);
    QTest::mouseRelease(note.windowHandle(), Qt::RightButton, {}, Strip);
}

// Reads the stays-on-top hint from the note's window handle, which is where the hint is tested
// while modal windows are up.
bool OnTop(const CStickyWnd& note)
{
    return note.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// Shows the window, asks for activation both through the window and through QApplication, then
// waits. It returns false if the window never becomes active, so callers wrap it in QVERIFY.
bool Activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}
} // namespace

// Qt Test runs each private slot as a test, calling init before it and cleanup after it. The home
// folder and the fake clock live for the whole run, while the fixture is made anew for each test.
class TestStickies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newNotesFillRowsFromTheCorner();
    void movedNoteFreesItsPlace();
    void textReachesTheItem_data();
    void textReachesTheItem();
    void caseOnlyEditIsKept_data();
    void caseOnlyEditIsKept();
    void reopenedAccountBringsNotesBack();
    void accountClosedBeforeItsNotesCameUp();
    void renamedGroupKeepsItsNotes();
    void offScreenNotesComeOnByTheShortestMove_data();
    void offScreenNotesComeOnByTheShortestMove();
    void extremeStoredValuesOpenOnAScreen_data();
    void extremeStoredValuesOpenOnAScreen();
    void inactiveFrameFollowsBorderlessSetting_data();
    void inactiveFrameFollowsBorderlessSetting();
    void closeButtonClosesTheNote();
    void lookButtonChangesItemAndNote();
    void notesOnTopStepBelowModalWindows_data();
    void notesOnTopStepBelowModalWindows();
    void menuStoresTheTextAndActsOnTheNotesItem();
    void menuOutlivesTheDialogOfItsCommand_data();
    void menuOutlivesTheDialogOfItsCommand();
    void menuKeysOpenTheMenuAtTheNote_data();
    void menuKeysOpenTheMenuAtTheNote();
    void lookDialogOpensFromTheKeyboard();
    void unchangedMessageKeepsCursorAndScrolling();
    void restingPointerActivatesTheNote();
    void droppedTextIsAppended();
    void flashLightsTheFrameThreeTimes_data();
    void flashLightsTheFrameThreeTimes();
    void tipShowsTitleGroupPriorityAndDoBy_data();
    void tipShowsTitleGroupPriorityAndDoBy();
    void tipShowsOverTheStrip();

private:
    // An empty rect leaves the note's place to the note list, which puts it in the next free place
    // of the grid.
    quint32 AddNote(const QString& message, const CRect32& rect = {});
    CStickyWnd& Note(quint32 key, const QString& group = Todo);
    CVemoItem Item(quint32 key, const QString& group = Todo);
    void TypeAtEnd(CStickyWnd& note, const QString& text);
    void DragStrip(CStickyWnd& note, const QPoint& by);

    CTestHome m_home;
    // Every time the program asks for during the run is Noon, so new items and dates in tips do
    // not depend on when the test runs.
    CFakeClock m_clock{Noon};
    // Held by pointer so that init can build a new fixture and cleanup can destroy it, closing its
    // notes before the next init wipes the folder.
    std::unique_ptr<CStickyFixture> m_fixture;
    // A plain window that tests activate to take activation from a note, which is one of the
    // moments the note hands its text to the item.
    QWidget m_other;
};

void TestStickies::initTestCase()
{
    // TZ must be set before tzset reads it; local times made from Noon then match the expected tip
    // texts in any time zone.
    qputenv("TZ", "UTC0");
    tzset();
}

void TestStickies::init()
{
    // Removes the accounts and group files of earlier tests, so NewAccount always starts from an
    // empty folder.
    QDir(GetProgramFolder()).removeRecursively();
    // The settings are set on every init because some tests change them, for example the on-top,
    // borderless and hover settings.
    GetSettings().SetStickyOnTop(false);
    GetSettings().SetBorderlessSticky(true);
    // A note that happens to lie under the pointer would take the focus by itself.
    GetSettings().SetHoverSticky(false);
    m_fixture = std::make_unique<CStickyFixture>();
    // The fake prompts answer the name asked for by NewAccount with "Home".
    m_fixture->m_prompts.m_newAccountNames = {QStringLiteral("Home")};
    QVERIFY(m_fixture->m_account.NewAccount());
    // The welcome item's note would take the first place of the grid.
    QVERIFY(m_fixture->m_account.RemoveAllItems(Todo));
    // Kept away from the top-left corner, where new notes are placed first.
    m_other.resize(100, 100);
    m_other.move(500, 400);
}

void TestStickies::cleanup()
{
    m_fixture.reset();
}

quint32 TestStickies::AddNote(const QString& message, const CRect32& rect)
{
    // Both times of the new item are Noon and it has no priority; its title and message are the
    // same text, and m_bHasSticky tells the account to open a note for it. The returned key is
    // what Note and Item look the note up by.
    CVemoItem item(Noon, Noon, CVemoItem::PriorityNone);
    item.m_strTitle = message;
    item.m_strMessage = message;
    item.m_rectSticky = rect;
    item.m_bHasSticky = 1;
    return m_fixture->m_account.AddItemToGroup(Todo, item);
}

CStickyWnd& TestStickies::Note(quint32 key, const QString& group)
{
    // FindSticky can hand back a window that is not shown yet; qWaitFor keeps the event loop
    // turning until it is visible, and qFatal ends the run if it never is.
    CStickyWnd* note = m_fixture->m_stickies.FindSticky(group, key);
    // A new note comes up on a later turn of the event loop.
    if (!note || !QTest::qWaitFor([note] { return note->isVisible(); }))
        qFatal("no note %u", key);
    return *note;
}

CVemoItem TestStickies::Item(quint32 key, const QString& group)
{
    // Copies the item from the account rather than reading the window, so tests see only what has
    // been stored.
    CVemoItem item(Qt::Uninitialized);
    m_fixture->m_account.GetItemCopy(group, key, item);
    return item;
}

void TestStickies::TypeAtEnd(CStickyWnd& note, const QString& text)
{
    // Activating first lets the click and the keys reach the edit. The click puts the focus in the
    // text, Ctrl+End moves to its end, and Return starts a new line. So with "Eggs" and "Milk" the
    // edit holds "Eggs\nMilk" and the stored item "Eggs\r\nMilk".
    QVERIFY(Activate(note));
    auto& edit = Find<CStickyEdit>(note, "stickyEdit");
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, text);
}

void TestStickies::DragStrip(CStickyWnd& note, const QPoint& by)
{
    // The release is given at Strip in the note's own coordinates after the note has moved.
    // Dragging a note at (0, 0) by (30, 40) moves the pointer to Strip + (30, 40) on the screen,
    // and the moved note's Strip is that same point, so the pointer stays on the strip.
    QTest::mousePress(&note, Qt::LeftButton, {}, Strip);
    QTest::mouseMove(&note, Strip + by);
    QTest::mouseRelease(&note, Qt::LeftButton, {}, Strip);
}

void TestStickies::newNotesFillRowsFromTheCorner()
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // Counts the whole notes that fit from x = 0 to the right edge of the work area; a work area
    // 1920 wide from x = 0 gives 9.
    const int perRow = (work.left() + work.width()) / NoteSize.width();
    QVERIFY(perRow >= 3);
    QList<quint32> keys;
    // One note more than a row holds, so the last one must start a second row.
    for (int i = 0; i <= perRow; ++i)
        keys.append(AddNote(QStringLiteral("Note %1").arg(i)));

    const QList<QPoint> expected = {{0, 0}, {200, 0}, {400, 0}};
    for (int i = 0; i < expected.size(); ++i)
    {
        // The window and the stored item must agree on each of the first places.
        QCOMPARE(Note(keys[i]).geometry(), QRect(expected[i], NoteSize));
        QCOMPARE(ToQRect(Item(keys[i]).m_rectSticky), QRect(expected[i], NoteSize));
    }
    // The note one past a full row goes to the start of the next row, one note height down.
    QCOMPARE(Note(keys.last()).geometry(), QRect(QPoint(0, 200), NoteSize));
}

void TestStickies::movedNoteFreesItsPlace()
{
    const quint32 first = AddNote(QStringLiteral("First"));
    QVERIFY(Activate(Note(first)));
    // Dragging the first note off (0, 0) must free that place, so the next new note takes it
    // again.
    DragStrip(Note(first), QPoint(30, 40));
    QCOMPARE(Note(first).pos(), QPoint(30, 40));
    QCOMPARE(ToQRect(Item(first).m_rectSticky), QRect(QPoint(30, 40), NoteSize));

    const quint32 second = AddNote(QStringLiteral("Second"));
    QCOMPARE(Note(second).pos(), QPoint(0, 0));
}

void TestStickies::textReachesTheItem_data()
{
    // Each row ends the typing in a different way: 0 activates another window, 1 saves the texts
    // explicitly, 2 closes every note.
    QTest::addColumn<int>("how");
    QTest::newRow("note deactivated") << 0;
    QTest::newRow("texts saved") << 1;
    QTest::newRow("all notes closed") << 2;
}

void TestStickies::textReachesTheItem()
{
    QFETCH(int, how);
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    TypeAtEnd(Note(key), QStringLiteral("Milk"));
    if (how == 0)
        QVERIFY(Activate(m_other));
    else if (how == 1)
        m_fixture->m_stickies.SaveStickyTexts();
    else
        m_fixture->m_stickies.CloseAllStickies();
    // The edit's line break is stored as a CR LF pair.
    QCOMPARE(Item(key).m_strMessage, QStringLiteral("Eggs\r\nMilk"));
    // What was typed in one go is one step to undo.
    m_fixture->m_account.Undo();
    QCOMPARE(Item(key).m_strMessage, QStringLiteral("Eggs"));
    // The step left to undo is the one AddNote made, so the typing added no other step.
    QCOMPARE(m_fixture->m_account.GetHistory().UndoText(), QStringLiteral("Add Item"));
}

void TestStickies::caseOnlyEditIsKept_data()
{
    // Both rows change only the case of the text, so the test fails if the note or the item takes
    // the new text for the old one when comparing.
    QTest::addColumn<bool>("inTheNote");
    QTest::newRow("typed in the note") << true;
    QTest::newRow("made to the item") << false;
}

void TestStickies::caseOnlyEditIsKept()
{
    QFETCH(bool, inTheNote);
    const quint32 key = AddNote(QStringLiteral("eggs"));
    CStickyWnd& note = Note(key);
    QVERIFY(Activate(note));
    auto& edit = Find<CStickyEdit>(note, "stickyEdit");
    if (inTheNote)
    {
        // Ctrl+A selects the whole text, so the typed text replaces it.
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, QStringLiteral("EGGS"));
    }
    else
    {
        // Changes the item through the account; RefreshSticky then carries the change to the open
        // note.
        m_fixture->m_account.SetItemMessage(Todo, key, QStringLiteral("EGGS"));
        QVERIFY(m_fixture->m_stickies.RefreshSticky(Todo, key));
        QCOMPARE(edit.toPlainText(), QStringLiteral("EGGS"));
    }
    // Deactivating the note stores its text, which must not put the old case back into the item.
    QVERIFY(Activate(m_other));
    QCOMPARE(Item(key).m_strMessage, QStringLiteral("EGGS"));
}

void TestStickies::reopenedAccountBringsNotesBack()
{
    const quint32 moved = AddNote(QStringLiteral("Moved"));
    const quint32 stayed = AddNote(QStringLiteral("Stayed"));
    DragStrip(Note(moved), QPoint(250, 300));
    TypeAtEnd(Note(stayed), QStringLiteral("and typed"));
    // The places are read before closing, so the reopened notes can be compared with them.
    const QRect movedAt = Note(moved).geometry();
    const QRect stayedAt = Note(stayed).geometry();
    const QString path = m_fixture->m_account.GetPath();

    m_fixture->m_account.CloseAccount();
    // Closing the account removes its note windows, not just hides them.
    QVERIFY(!m_fixture->m_stickies.FindSticky(Todo, moved));
    QVERIFY(m_fixture->m_account.OpenAccount(path));

    QCOMPARE(Note(moved).geometry(), movedAt);
    QCOMPARE(Note(stayed).geometry(), stayedAt);
    // The drag also set the place that was stored, which is what the reopened note shows.
    QCOMPARE(movedAt, QRect(QPoint(250, 300), NoteSize));
    // The text typed before closing reaches the item, and the item's CR LF comes back as a single
    // line break in the edit.
    QCOMPARE(Find<CStickyEdit>(Note(stayed), "stickyEdit").toPlainText(),
             QStringLiteral("Stayed\nand typed"));
}

void TestStickies::accountClosedBeforeItsNotesCameUp()
{
    QList<quint32> keys;
    // Enough notes that they cannot all come up at once before the account is closed.
    for (int i = 0; i < 20; ++i)
        keys.append(AddNote(QStringLiteral("Note %1").arg(i)));
    const QString path = m_fixture->m_account.GetPath();
    m_fixture->m_account.CloseAccount();
    // Runs whatever was queued for the closed account's notes, which must not act on it any more.
    QApplication::processEvents();

    QVERIFY(m_fixture->m_account.OpenAccount(path));
    // Right after OpenAccount returns the last note is not shown yet, so the notes come up on
    // later turns of the event loop.
    QVERIFY(!m_fixture->m_stickies.FindSticky(Todo, keys.last())->isVisible());
    // Each note still shows its own item's text once it comes up.
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(Find<CStickyEdit>(Note(keys[i]), "stickyEdit").toPlainText(),
                 QStringLiteral("Note %1").arg(i));
}

void TestStickies::renamedGroupKeepsItsNotes()
{
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    const QString renamed = QStringLiteral("Shopping");
    QVERIFY(m_fixture->m_account.RenameGroup(Todo, renamed));
    // After the rename the note is found under the new group name, and its text is stored in that
    // group.
    TypeAtEnd(Note(key, renamed), QStringLiteral("Milk"));
    QVERIFY(Activate(m_other));
    QCOMPARE(Item(key, renamed).m_strMessage, QStringLiteral("Eggs\r\nMilk"));
    // Removing the note under the new name must remove it from the list as well.
    QVERIFY(m_fixture->m_stickies.RemoveSticky(renamed, key));
    QVERIFY(!m_fixture->m_stickies.FindSticky(renamed, key));
}

void TestStickies::offScreenNotesComeOnByTheShortestMove_data()
{
    QTest::addColumn<QList<QRect>>("stored");
    QTest::addColumn<QList<QPoint>>("shown");
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect's right() and bottom() are the last pixels inside, so right and bottom are the first
    // pixels beyond the work area.
    const int right = work.right() + 1;
    const int bottom = work.bottom() + 1;
    const QSize size(250, 150);
    // The note's left 100 pixels, strip included, are still on screen, so it stays where it was
    // stored.
    QTest::newRow("strip still reachable")
        << QList<QRect>{{QPoint(right - 100, 100), size}} << QList<QPoint>{{right - 100, 100}};
    // Moved left just far enough that its right edge meets the work area's edge, at right - 250
    // for a note 250 wide.
    QTest::newRow("right of the screen")
        << QList<QRect>{{QPoint(right + 450, 100), size}} << QList<QPoint>{{right - 250, 100}};
    QTest::newRow("below the screen")
        << QList<QRect>{{QPoint(100, bottom + 300), size}} << QList<QPoint>{{100, bottom - 150}};
    // Brought back on both axes, to the bottom-right corner of the work area.
    QTest::newRow("far beyond the corner")
        << QList<QRect>{{QPoint(9000, 7000), size}} << QList<QPoint>{{right - 250, bottom - 150}};
    QTest::newRow("above and left")
        << QList<QRect>{{work.topLeft() - QPoint(900, 700), size}} << QList<QPoint>{work.topLeft()};
    // Both would come to the same place; the second steps towards the middle of the screen.
    QTest::newRow("two brought to one place")
        << QList<QRect>{{QPoint(right + 100, 100), size}, {QPoint(right + 500, 100), size}}
        << QList<QPoint>{{right - 250, 100}, {right - 270, 120}};
    // Notes the user put on the same place on screen stay there; only notes brought onto the
    // screen are stepped apart.
    QTest::newRow("stacked by the user")
        << QList<QRect>{{QPoint(100, 100), size}, {QPoint(100, 100), size}}
        << QList<QPoint>{{100, 100}, {100, 100}};
}

// The items keep the places this screen cannot show, for a larger screen to show them there.
void TestStickies::offScreenNotesComeOnByTheShortestMove()
{
    QFETCH(QList<QRect>, stored);
    QFETCH(QList<QPoint>, shown);
    QList<quint32> keys;
    for (const QRect& rect : std::as_const(stored))
        keys.append(AddNote(QStringLiteral("Note"),
                            {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}));
    for (int i = 0; i < keys.size(); ++i)
    {
        QCOMPARE(Note(keys[i]).geometry(), QRect(shown[i], stored[i].size()));
        // The item keeps the stored place even while the note is shown elsewhere.
        QCOMPARE(ToQRect(Item(keys[i]).m_rectSticky), stored[i]);
    }
    m_fixture->m_stickies.CloseAllStickies();
    // Closing the notes writes back the stored place, not the place that was shown.
    QCOMPARE(ToQRect(Item(keys[0]).m_rectSticky), stored[0]);

    QVERIFY(m_fixture->m_account.ShowSticky(Todo, keys[0], true));
    QVERIFY(Activate(Note(keys[0])));
    DragStrip(Note(keys[0]), QPoint(-30, 40));
    // The drag starts from the place that was shown, and afterwards the item stores where the note
    // now is.
    QCOMPARE(Note(keys[0]).pos(), shown[0] + QPoint(-30, 40));
    QCOMPARE(ToQRect(Item(keys[0]).m_rectSticky), Note(keys[0]).geometry());
}

void TestStickies::extremeStoredValuesOpenOnAScreen_data()
{
    QTest::addColumn<CRect32>("rect");
    QTest::addColumn<qint32>("height");
    QTest::addColumn<qint32>("defaultHeight");
    // The smallest and largest 32-bit values, as a damaged file could hold them.
    constexpr qint32 Least = std::numeric_limits<qint32>::min();
    constexpr qint32 Most = std::numeric_limits<qint32>::max();
    const CRect32 onScreen{100, 100, 300, 300};
    QTest::newRow("most negative corner")
        << CRect32{Least, Least, Least + 200, Least + 200} << -13 << -13;
    QTest::newRow("most positive corner") << CRect32{Most - 2, Most - 2, Most, Most} << -13 << -13;
    QTest::newRow("edges at both ends") << CRect32{Least, Least, Most, Most} << -13 << -13;
    QTest::newRow("most negative font height") << onScreen << Least << -13;
    QTest::newRow("most positive font height") << onScreen << Most << -13;
    QTest::newRow("most negative default font height") << onScreen << -13 << Least;
}

// What a damaged group file or settings file holds comes up as a note on the screen, in a font of
// a size a screen can show.
void TestStickies::extremeStoredValuesOpenOnAScreen()
{
    QFETCH(CRect32, rect);
    QFETCH(qint32, height);
    QFETCH(qint32, defaultHeight);
    CLogFont defaultFont;
    // The default note font is written to the settings directly, the way a damaged settings file
    // would hold it.
    defaultFont.lfHeight = defaultHeight;
    const QString fontSetting = QStringLiteral("Preferences/General/Sticky Font");
    QSettings(QStringLiteral("Quorvex"), QStringLiteral("Vemo"))
        .setValue(fontSetting, defaultFont.ToRecord());
    // Removes the setting again even when a QVERIFY returns early, so later tests get the usual
    // font.
    const auto forgetFont = qScopeGuard(
        [&fontSetting]
        { QSettings(QStringLiteral("Quorvex"), QStringLiteral("Vemo")).remove(fontSetting); });
    CItemRecord stored;
    stored.hasSticky = 1;
    stored.stickyLeft = rect.left;
    stored.stickyTop = rect.top;
    stored.stickyRight = rect.right;
    stored.stickyBottom = rect.bottom;
    stored.height = height;
    const QString path = m_fixture->m_account.GetPath();
    m_fixture->m_account.CloseAccount();
    // The group file is written by hand while the account is closed: the leading bytes, then the
    // one record.
    QVERIFY(WriteFile(path + QStringLiteral("/Odd.grp"),
                      QByteArray::fromHex("01000000") + stored.Bytes()));
    QVERIFY(m_fixture->m_account.OpenAccount(path));
    // A note added normally uses the default font, so the default height is tested as well.
    const quint32 added = AddNote(QStringLiteral("Added"));

    for (CStickyWnd* note : {&Note(1, QStringLiteral("Odd")), &Note(added)})
    {
        // A point just inside the note's top-left corner must be on some screen.
        QVERIFY(QGuiApplication::screenAt(note->pos() + QPoint(20, 20)));
        const int pixels = Find<CStickyEdit>(*note, "stickyEdit").font().pixelSize();
        // The font must have a positive pixel size no larger than CLogFont::LargestHeight.
        QVERIFY2(pixels > 0 && pixels <= CLogFont::LargestHeight,
                 qPrintable(QString::number(pixels)));
    }
}

void TestStickies::inactiveFrameFollowsBorderlessSetting_data()
{
    QTest::addColumn<bool>("borderless");
    QTest::newRow("borderless") << true;
    QTest::newRow("with border") << false;
}

void TestStickies::inactiveFrameFollowsBorderlessSetting()
{
    QFETCH(bool, borderless);
    GetSettings().SetBorderlessSticky(borderless);
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    CStickyWnd& note = Note(key);
    QVERIFY(Activate(note));
    // Activating another window leaves the note inactive; a borderless note then draws its frame
    // in the colour of its text area, and a note with a border in the button colour.
    QVERIFY(Activate(m_other));
    const QColor back = Find<CStickyEdit>(note, "stickyEdit").GetBackColor();
    const QColor expected = borderless ? back : note.palette().color(QPalette::Button);
    QCOMPARE(note.grab().toImage().pixelColor(0, 0), expected);

    QVERIFY(Activate(note));
    // An active note draws its frame black in both rows.
    QCOMPARE(note.grab().toImage().pixelColor(0, 0), QColor(Qt::black));
}

void TestStickies::closeButtonClosesTheNote()
{
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    TypeAtEnd(Note(key), QStringLiteral("Milk"));
    QTest::mouseClick(&Find<QWidget>(Note(key), "closeButton"), Qt::LeftButton);
    // The window goes away on a later turn of the event loop, so the check is retried.
    QTRY_VERIFY(!m_fixture->m_stickies.FindSticky(Todo, key));
    // Closing the note stores the typed text first, and then marks the item as having no note.
    QCOMPARE(Item(key).m_strMessage, QStringLiteral("Eggs\r\nMilk"));
    QCOMPARE(Item(key).m_bHasSticky, 0);
}

// The colour picked in the look dialog reaches the item and the open note.
void TestStickies::lookButtonChangesItemAndNote()
{
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    Note(key).Focus();
    WhenModalShown<CStickyLookDlg>(
        [](CStickyLookDlg& dialog)
        {
            // Replaces the colour picker, so no real colour dialog opens and red is chosen without
            // any user.
            dialog.m_pickColor = [](const QColor&, QWidget*)
            {
                return QColor(Qt::red);
            };
            Find<QPushButton>(dialog, "backColorButton").click();
            Find<QPushButton>(dialog, "okButton").click();
        });
    QTest::mouseClick(&Find<QWidget>(Note(key), "lookButton"), Qt::LeftButton);
    // The red picked comes to the item as 0x000000FF; the check is retried because the dialog runs
    // inside the button's click.
    QTRY_COMPARE(Item(key).m_crStickyBack, quint32(0x000000FF));
    QCOMPARE(Find<CStickyEdit>(Note(key), "stickyEdit").GetBackColorRef(), quint32(0x000000FF));
}

void TestStickies::notesOnTopStepBelowModalWindows_data()
{
    QTest::addColumn<bool>("stickyOnTop");
    QTest::newRow("kept on top") << true;
    QTest::newRow("not on top") << false;
}

// The look dialog of a note has no owner, and the colour picker is the toolkit's own: every modal
// window must come above the notes, whatever it is.
void TestStickies::notesOnTopStepBelowModalWindows()
{
    QFETCH(bool, stickyOnTop);
    GetSettings().SetStickyOnTop(stickyOnTop);
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    const quint32 other = AddNote(QStringLiteral("Milk"));
    Note(key).Focus();
    QVERIFY(QTest::qWaitForWindowActive(&Note(key)));
    // Four samples are taken: two while a message box runs inside the picker, and two after the
    // picker returns while the look dialog is still up.
    QList<bool> onTopMeanwhile;
    WhenModalShown<CStickyLookDlg>(
        [&](CStickyLookDlg& dialog)
        {
            dialog.m_pickColor = [&](const QColor&, QWidget*)
            {
                QMessageBox box(QMessageBox::Warning, QStringLiteral("Vemo"), QStringLiteral("?"));
                // The box rejects itself on the first turn of its own event loop, so exec returns
                // without any user.
                QTimer::singleShot(0, &box, &QMessageBox::reject);
                box.exec();
                onTopMeanwhile << OnTop(Note(key)) << OnTop(Note(other));
                return QColor();
            };
            QTest::mouseClick(&Find<QPushButton>(dialog, "backColorButton"), Qt::LeftButton);
            onTopMeanwhile << OnTop(Note(key)) << OnTop(Note(other));
            dialog.reject();
        });
    QTest::mouseClick(&Find<QAbstractButton>(Note(key), "lookButton"), Qt::LeftButton);
    QTRY_COMPARE(onTopMeanwhile.size(), 4);
    // Every sample must be false, whatever the setting, since a modal window was up each time.
    QCOMPARE(onTopMeanwhile, QList<bool>(4, false));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // Once the modals are gone, the notes go back to what the setting asks for.
    QVERIFY(QTest::qWaitFor([&] { return OnTop(Note(other)) == stickyOnTop; }));
}

void TestStickies::menuStoresTheTextAndActsOnTheNotesItem()
{
    const quint32 other = AddNote(QStringLiteral("Other"));
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    TypeAtEnd(Note(key), QStringLiteral("Milk"));
    // The tree selects another item, so the menu must act on the note's own item and not on the
    // selection.
    m_fixture->m_tree.SelectItem(Todo, other);
    QString menuName;
    QString storedWhileOpen;
    WhenPopupShown<QMenu>(
        [&](QMenu& menu)
        {
            menuName = menu.objectName();
            // Read while the menu is open, which shows that opening the menu already stored the
            // typed text.
            storedWhileOpen = Item(key).m_strMessage;
            QAction* completed = MenuEntry(menu, QStringLiteral("Task Completed"));
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(completed).center());
        });
    RightClickStrip(Note(key));
    QTRY_COMPARE(Item(key).m_bCompleted, 1);
    // The menu must be closed once its command has run.
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(menuName, QStringLiteral("stickyMenu"));
    QCOMPARE(storedWhileOpen, QStringLiteral("Eggs\r\nMilk"));
    QCOMPARE(Item(other).m_bCompleted, 0);
}

void TestStickies::menuOutlivesTheDialogOfItsCommand_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("Esc") << false;
    QTest::newRow("OK") << true;
}

// The chosen command's dialog runs inside the menu's handling of the click, so the menu must not
// go while the dialog is up; the sanitizer build sees any use of a menu already gone.
void TestStickies::menuOutlivesTheDialogOfItsCommand()
{
    QFETCH(bool, accept);
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    CDialogPrompts dialogs;
    // The fake prompts hand editing on to the real dialog, so the item dialog really runs inside
    // the menu's click.
    m_fixture->m_prompts.m_editItem = [&dialogs](CVemoItem& item)
    {
        return dialogs.EditItem(QStringLiteral("Vemo - Properties"), item);
    };
    QVERIFY(Activate(Note(key)));
    bool closed = false;
    WhenModalShown<CItemDlg>(
        [accept, &closed](CItemDlg& dialog)
        {
            if (accept)
                QTest::mouseClick(&Find<QPushButton>(dialog, "okButton"), Qt::LeftButton);
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
            closed = true;
        });
    WhenPopupShown<QMenu>(
        [](QMenu& menu)
        {
            const QRect entry =
                menu.actionGeometry(MenuEntry(menu, QStringLiteral("P&roperties...")));
            QTest::mouseClick(&menu, Qt::LeftButton, {}, entry.center());
        });
    RightClickStrip(Note(key));
    QTRY_VERIFY(closed);
    QTRY_VERIFY(!QApplication::activeModalWidget() && !QApplication::activePopupWidget());
    // Whatever was left for later is done now, with the menu's own handling long returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Exactly one prompt was shown, and neither Esc nor OK changed the message.
    QCOMPARE(m_fixture->m_prompts.m_captions.size(), 1);
    QCOMPARE(Item(key).m_strMessage, QStringLiteral("Eggs"));
}

void TestStickies::menuKeysOpenTheMenuAtTheNote_data()
{
    QTest::addColumn<bool>("menuKey");
    QTest::newRow("Shift+F10") << false;
    QTest::newRow("menu key") << true;
}

// Opened from the keys, the menu comes at the text, wherever the pointer is; the text area's own
// menu stays for the right click.
void TestStickies::menuKeysOpenTheMenuAtTheNote()
{
    QFETCH(bool, menuKey);
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    QVERIFY(Activate(Note(key)));
    auto& edit = Find<CStickyEdit>(Note(key), "stickyEdit");
    edit.setFocus();
    // The pointer is put well outside the note, so the menu's place cannot come from the pointer.
    QCursor::setPos(Note(key).geometry().bottomRight() + QPoint(300, 300));
    CShownMenu shown;
    WhenMenuShown<QMenu>(shown, [](QMenu& menu) { menu.close(); });
    if (menuKey)
    {
        // As the window system turns the key into an event for the widget with the focus.
        const QPoint at = edit.cursorRect().center();
        // A keyboard context menu event at the text cursor, sent to the edit with its global
        // position.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, edit.mapToGlobal(at));
        QApplication::sendEvent(&edit, &event);
    }
    else
    {
        QTest::keyClick(&edit, Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_COMPARE(shown.m_strName, QStringLiteral("stickyMenu"));
    // The menu must open inside the note's frame.
    QVERIFY2(Note(key).geometry().contains(shown.m_pos),
             qPrintable(QStringLiteral("%1,%2").arg(shown.m_pos.x()).arg(shown.m_pos.y())));
}

void TestStickies::lookDialogOpensFromTheKeyboard()
{
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    QVERIFY(Activate(Note(key)));
    bool shown = false;
    WhenModalShown<CStickyLookDlg>(
        [&shown](CStickyLookDlg& dialog)
        {
            shown = true;
            dialog.reject();
        });
    // In the note's menu the C key picks the entry that opens the look dialog.
    WhenPopupShown<QMenu>([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_C); });
    QTest::keyClick(&Find<CStickyEdit>(Note(key), "stickyEdit"), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(shown);
    QTRY_VERIFY(!QApplication::activeModalWidget() && !QApplication::activePopupWidget());
}

void TestStickies::unchangedMessageKeepsCursorAndScrolling()
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines.append(QStringLiteral("Line %1").arg(i));
    // Forty lines are more than a note 200 pixels high shows, so typing at the end scrolls the
    // text.
    const quint32 key = AddNote(lines.join(QStringLiteral("\r\n")));
    TypeAtEnd(Note(key), QStringLiteral("More"));
    auto& edit = Find<CStickyEdit>(Note(key), "stickyEdit");
    const int cursor = edit.textCursor().position();
    const int scrolled = edit.verticalScrollBar()->value();
    // The note must have scrolled, or the test would prove nothing about keeping the scroll
    // position.
    QVERIFY(scrolled > 0);
    m_fixture->m_prompts.m_editItem = [](CVemoItem&)
    {
        return true;
    };

    // Runs Properties on the active note with an edit that changes nothing, which must leave the
    // cursor and the scroll position as they were.
    m_fixture->m_actions.Execute(ID_ITEM_PROPERTIES);
    QCOMPARE(m_fixture->m_prompts.m_captions.size(), 1);
    QCOMPARE(edit.textCursor().position(), cursor);
    QCOMPARE(edit.verticalScrollBar()->value(), scrolled);

    m_fixture->m_prompts.m_editItem = [](CVemoItem& item)
    {
        item.m_strMessage = QStringLiteral("Changed");
        return true;
    };
    // A changed message, by contrast, replaces the note's text.
    m_fixture->m_actions.Execute(ID_ITEM_PROPERTIES);
    QCOMPARE(edit.toPlainText(), QStringLiteral("Changed"));
}

void TestStickies::restingPointerActivatesTheNote()
{
    GetSettings().SetHoverSticky(true);
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    auto& edit = Find<CStickyEdit>(Note(key), "stickyEdit");
    QVERIFY(Activate(m_other));
    // Only moving the pointer onto the text, while another window is active, must activate the
    // note and give its text the focus.
    QTest::mouseMove(edit.viewport(), QPoint(20, 20));
    QTRY_VERIFY(Note(key).isActiveWindow());
    QVERIFY(edit.hasFocus());
}

void TestStickies::droppedTextIsAppended()
{
    const quint32 key = AddNote(QStringLiteral("Milk"));
    auto& edit = Find<CStickyEdit>(Note(key), "stickyEdit");
    QWidget* viewport = edit.viewport();
    const QPoint at(5, 5);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    // A drag of file links is refused, so only text can be dropped.
    QDragEnterEvent refused(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData text;
    text.setText(QStringLiteral("abc\ndef"));
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    // Dropped text is always copied, even when the source would also allow a move.
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    // The text is added after the existing text on a new line, although it was dropped at the top.
    QCOMPARE(edit.toPlainText(), QStringLiteral("Milk\nabc\ndef"));
    m_fixture->m_stickies.SaveStickyTexts();
    QCOMPARE(Item(key).m_strMessage, QStringLiteral("Milk\r\nabc\r\ndef"));
}

void TestStickies::flashLightsTheFrameThreeTimes_data()
{
    QTest::addColumn<quint32>("back");
    QTest::addColumn<QColor>("flash");
    // The flash colour depends on the note's colour: a default yellow note flashes red and a red
    // note flashes blue.
    QTest::newRow("yellow note flashes red") << CVemoItem::DefaultStickyBack << QColor(255, 0, 0);
    QTest::newRow("red note flashes blue") << 0x0000FFu << QColor(0, 0, 255);
}

// An inactive borderless note, whose frame is otherwise the colour of the note itself.
void TestStickies::flashLightsTheFrameThreeTimes()
{
    QFETCH(quint32, back);
    QFETCH(QColor, flash);
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    CStickyWnd& note = Note(key);
    QVERIFY(Activate(m_other));
    auto& edit = Find<CStickyEdit>(note, "stickyEdit");
    edit.SetBackColor(back);
    // The flash timer is looked up by name so that its ticks can be driven by hand.
    auto& timer = Find<QTimer>(note, "flashTimer");
    m_fixture->m_stickies.FlashSticky(Todo, key, 3);

    QList<int> intervals;
    QList<QColor> frames;
    // Each tick is sent straight to the timer, so nothing waits 500 ms. The cap of ten stops the
    // loop if the timer never stops.
    while (timer.isActive() && intervals.size() < 10)
    {
        intervals.append(timer.interval());
        QTimerEvent tick(timer.timerId());
        QCoreApplication::sendEvent(&timer, &tick);
        frames.append(FrameColor(note));
    }
    const QColor face = note.palette().color(QPalette::Button);
    // The first tick comes after 1 ms and the rest every 500 ms; three flashes take six ticks.
    QCOMPARE(intervals, QList<int>({1, 500, 500, 500, 500, 500}));
    // The frame turns to the flash colour and back to the button colour three times, and the last
    // tick gives it back the note's own colour.
    QCOMPARE(frames, QList<QColor>({flash, face, flash, face, flash, edit.GetBackColor()}));
}

void TestStickies::tipShowsTitleGroupPriorityAndDoBy_data()
{
    QTest::addColumn<bool>("completed");
    QTest::addColumn<bool>("reminded");
    QTest::addColumn<QString>("tip");
    // An open item without a reminder shows only the date in Do By.
    QTest::newRow("open, no reminder")
        << false << false
        << "^Eggs^\n^Group^: Things To Do\n^Priority^: High\n^Do By^: Wednesday, December 09, 2026";
    // A completed item gets " (COMPLETED)" after its title, and an enabled reminder adds the time
    // before the date and "(R)" after it.
    QTest::newRow("completed, reminded") << true << true
                                         << "^Eggs (COMPLETED)^\n^Group^: Things To Do\n"
                                            "^Priority^: High\n^Do By^: 12:00 PM, Wednesday, "
                                            "December 09, 2026(R)";
}

void TestStickies::tipShowsTitleGroupPriorityAndDoBy()
{
    QFETCH(bool, completed);
    QFETCH(bool, reminded);
    QFETCH(QString, tip);
    CVemoItem item(Noon, Noon, CVemoItem::PriorityHigh);
    item.m_strTitle = QStringLiteral("Eggs");
    item.m_bCompleted = completed;
    item.m_reminder.m_bEnabled = reminded;
    // MakeTipText is static, so no note window is needed to build the tip.
    QCOMPARE(CStickyWnd::MakeTipText(Todo, item), tip);
}

void TestStickies::tipShowsOverTheStrip()
{
    const quint32 key = AddNote(QStringLiteral("Eggs"));
    CStickyWnd& note = Note(key);
    QVERIFY(Activate(note));
    // The real pointer and the mouse event are both put on the strip, so the tip code finds the
    // pointer there whichever of the two it reads.
    QCursor::setPos(note.mapToGlobal(Strip));
    QTest::mouseMove(&note, Strip);
    auto& tip = Find<QWidget>(note, "infoTip");
    QTRY_VERIFY(tip.isVisible());
    DragStrip(note, QPoint(30, 40));
    // Dragging the note must hide the tip again.
    QVERIFY(!tip.isVisible());
}

QTEST_MAIN(TestStickies)
#include "tst_stickies.moc"
