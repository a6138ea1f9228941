/*
 * Drives the app's tray menu through its public actions and through simulated mouse, key and
 * tray-icon events, checking which entries it lists, which are enabled, what they do and how they
 * are drawn. Each test builds a fresh app over an emptied program folder in init, and cleanup
 * destroys it, so no account or window carries over from one test to the next. StartApp creates an
 * account through the file-new action with a scripted name, empties the to-do group and activates
 * the main frame. Tests then add items through the global account and find the menu, tray and icon
 * among the frame's children. A probe installed once in initTestCase reads m_bTray, so a test sets
 * that flag and calls CheckTray to make the tray appear or go away.
 */
#include "FakeClock.h"
#include "FindWidget.h"
#include "TestHome.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/AccountFakes.h"
#include "model/CommandIds.h"
#include "model/VemoAccount.h"
#include "model/VemoGroup.h"
#include "shell/CommandActions.h"
#include "shell/MainFrame.h"
#include "shell/VemoApp.h"
#include "tray/QuickList.h"
#include "tray/SystemTray.h"
#include "tray/TrayMenu.h"
#include "views/GroupView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QStatusBar>
#include <QTest>

#include <ctime>
#include <memory>

namespace
{
// Fixed time for the fake clock and for every item the tests create, so results do not depend on
// when the tests run.
constexpr qint32 Noon = 1796817600; // 2026-12-09 12:00 UTC
const QString Todo = QStringLiteral("Things To Do");
// The menu's pale background; entriesHaveTheTrayLook counts pixels of exactly this colour, so any
// change to the tray palette must be made here too.
const QColor TrayBack(255, 255, 200);
// Colour of the highlighted entry's text and underline in the pixel checks.
const QColor Blue(0, 0, 255);

// Command entries in the order the menu shows them above the quick-list title; index 0 is also
// expected to be the default entry.
const QStringList Commands = {QStringLiteral("Show/Hide Vemo List"),
                              QStringLiteral("Make Item And Sticky"), QStringLiteral("Sync Now"),
                              QStringLiteral("Exit Vemo")};

// A separator is written as '-' followed by its text, so the titled quick-list separator reads
// '-QuickList' and the whole menu compares against one string list.
QStringList Texts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts.append(action->isSeparator() ? QLatin1Char('-') + action->text() : action->text());
    return texts;
}

// Keeps only data values inside the inclusive quick-list id range, so the result holds just the
// quick-list entries' ids in menu order.
QList<int> QuickListIds(const QMenu& menu)
{
    QList<int> ids;
    for (const QAction* action : menu.actions())
    {
        const int id = action->data().toInt();
        if (id >= ID_QUICKLIST_FIRST && id <= ID_QUICKLIST_LAST)
            ids.append(id);
    }
    return ids;
}

// Separators are skipped, so the flags line up with Commands followed by the quick-list entries.
QList<bool> EnabledEntries(const QMenu& menu)
{
    QList<bool> enabled;
    for (const QAction* action : menu.actions())
    {
        if (!action->isSeparator())
            enabled.append(action->isEnabled());
    }
    return enabled;
}

// Matches the text exactly, including any doubled '&&' that escapes a mnemonic; a missing entry
// aborts the whole run through qFatal instead of returning null.
QAction* Entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
    {
        if (action->text() == text)
            return action;
    }
    qFatal("no entry %s", qPrintable(text));
}

// Both edges count, as QRect's right and bottom are inclusive: a 3x2 rect tests 6 pixels. Only
// exact colour matches count, so antialiased edge pixels are left out.
int CountColor(const QImage& image, const QRect& rect, const QColor& color)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
    {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixelColor(x, y) == color;
    }
    return count;
}
} // namespace

// Each test slot runs between init and cleanup; a slot ending in _data supplies the rows for the
// slot of the same name.
class TestTrayMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuListsCommandsThenQuickList_data();
    void menuListsCommandsThenQuickList();
    void commandsAreEnabledByTheirRules();
    void quickListEntryTogglesItsStickyAndSelectsIt();
    void entriesShowTheirPrompts();
    void entriesHaveTheTrayLook();
    void hideWindowHidesIntoTheTrayOrMinimises_data();
    void hideWindowHidesIntoTheTrayOrMinimises();
    void trayGoingAwayShowsTheHiddenWindow();
    void trayAppearingLaterTakesTheWindow();
    void clicksOnTheIconRaiseAndToggle();
    void exitEntryClosesAndSaves();

private:
    void StartApp();
    quint32 AddItem(const QString& title, bool quickListed, bool sticky = false);
    CTrayMenu& Menu() const;
    CSystemTray& Tray() const;
    QSystemTrayIcon& Icon() const;
    // Pops the menu up as the tray does and clicks the entry with the pointer.
    void Choose(const QString& text);

    CTestHome m_home;
    // Fake clock pinned at Noon for the whole life of the test object.
    CFakeClock m_clock{Noon};
    // Scripted answers to the app's prompts, handed to each app by pointer; it is declared before
    // m_app, so it outlives the app on destruction.
    CFakePrompts m_prompts;
    // Read by the tray probe at every tray check; init sets it back to true before each test.
    bool m_bTray = true;
    std::unique_ptr<CVemoApp> m_app;
};

void TestTrayMenu::initTestCase()
{
    // UTC for this process so local times equal stored times; tzset makes the C library read TZ
    // now rather than at some later call.
    qputenv("TZ", "UTC0");
    tzset();
    // The probe captures this and reads m_bTray each time it is called, so a flag change takes
    // effect at the next tray check.
    CSystemTray::SetTrayProbe([this] { return m_bTray; });
}

void TestTrayMenu::init()
{
    // Removes any files left by an earlier test, so each app starts with no accounts.
    QDir(GetProgramFolder()).removeRecursively();
    // Puts back settings a test may have changed: no default account and no sticky on hover.
    GetSettings().SetDefaultAccount(QString());
    GetSettings().SetHoverSticky(false);
    m_prompts = CFakePrompts();
    m_bTray = true;
}

void TestTrayMenu::cleanup()
{
    // Destroys the app before the next init wipes its folder.
    m_app.reset();
}

void TestTrayMenu::StartApp()
{
    m_app = std::make_unique<CVemoApp>(&m_prompts);
    m_app->Start();
    // The name is consumed by the ID_FILE_NEW call that follows, which creates the account the
    // helpers reach through g_pAccount.
    m_prompts.m_newAccountNames = {QStringLiteral("Home")};
    m_app->GetActions().Execute(ID_FILE_NEW);
    // Empties the group the new account starts with, so the quick list holds only what the test
    // adds.
    QVERIFY(g_pAccount->RemoveAllItems(Todo));
    // Activation is requested and awaited, as nothing else activates the frame in the test; a
    // QVERIFY failure here returns only from StartApp, not from the calling test.
    QApplication::setActiveWindow(&m_app->GetMainFrame());
    QVERIFY(QTest::qWaitForWindowActive(&m_app->GetMainFrame()));
}

quint32 TestTrayMenu::AddItem(const QString& title, bool quickListed, bool sticky)
{
    // Both time arguments are Noon and no priority is set; the returned key identifies the item in
    // later account calls.
    CVemoItem item(Noon, Noon, CVemoItem::PriorityNone);
    item.m_strTitle = title;
    item.m_bQuickListed = quickListed;
    item.m_bHasSticky = sticky;
    return g_pAccount->AddItemToGroup(Todo, item);
}

CTrayMenu& TestTrayMenu::Menu() const
{
    // Looked up by object name among the frame's descendants; the run aborts if it is absent.
    auto* menu = m_app->GetMainFrame().findChild<CTrayMenu*>(QStringLiteral("trayMenu"));
    if (!menu)
        qFatal("no tray menu");
    return *menu;
}

CSystemTray& TestTrayMenu::Tray() const
{
    // Found by type alone; Icon then looks inside it for the object named trayIcon.
    return *m_app->GetMainFrame().findChild<CSystemTray*>();
}

QSystemTrayIcon& TestTrayMenu::Icon() const
{
    return *Tray().findChild<QSystemTrayIcon*>(QStringLiteral("trayIcon"));
}

void TestTrayMenu::Choose(const QString& text)
{
    CTrayMenu& menu = Menu();
    // Popping up at a fixed point and waiting for exposure gives laid-out geometry; the move
    // before the click makes the entry active, as a real pointer would.
    menu.popup(QPoint(300, 300));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QRect entry = menu.actionGeometry(Entry(menu, text));
    QTest::mouseMove(&menu, entry.center());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, entry.center());
}

void TestTrayMenu::menuListsCommandsThenQuickList_data()
{
    // quickListed is how many quick-list entries to create; with missingSecond the second is a
    // quick-list entry for a key that has no item, and one more item is added after it.
    QTest::addColumn<int>("quickListed");
    QTest::addColumn<bool>("missingSecond");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("ids");

    QTest::newRow("empty quick list") << 0 << false << QStringList() << QList<int>();
    QStringList nine;
    QList<int> nineIds;
    // Nine items take ids ID_QUICKLIST_FIRST to ID_QUICKLIST_FIRST + 8 in order.
    for (int i = 0; i < 9; ++i)
    {
        nine.append(QStringLiteral("Item %1").arg(i));
        nineIds.append(ID_QUICKLIST_FIRST + i);
    }
    QTest::newRow("full quick list") << 9 << false << nine << nineIds;
    // The gone item leaves its id unused, so the later entry keeps its place in the list.
    QTest::newRow("item gone") << 2 << true << QStringList{QStringLiteral("Item 0")}
                               << QList<int>{ID_QUICKLIST_FIRST};
}

void TestTrayMenu::menuListsCommandsThenQuickList()
{
    QFETCH(int, quickListed);
    QFETCH(bool, missingSecond);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, ids);
    StartApp();
    for (int i = 0; i < quickListed; ++i)
    {
        if (i == 1 && missingSecond)
            QVERIFY(GetQuickList().Add(Todo, 4000));
        else
            AddItem(QStringLiteral("Item %1").arg(i), true);
    }
    // Added after the missing entry, Item 2 takes the third slot, which is why the expected ids
    // gain ID_QUICKLIST_FIRST + 2 below.
    if (missingSecond)
        AddItem(QStringLiteral("Item 2"), true);
    // An item that is not quick-listed must not appear in the menu.
    AddItem(QStringLiteral("Not listed"), false);

    CTrayMenu& menu = Menu();
    // Emitting aboutToShow makes the menu rebuild its entries without popping it up.
    emit menu.aboutToShow();
    QStringList expected = Commands;
    expected.append(QStringLiteral("-QuickList"));
    expected.append(entries);
    if (missingSecond)
    {
        expected.append(QStringLiteral("Item 2"));
        ids.append(ID_QUICKLIST_FIRST + 2);
    }
    QCOMPARE(Texts(menu), expected);
    QCOMPARE(QuickListIds(menu), ids);
    // The first command is the menu's default entry.
    QCOMPARE(menu.defaultAction(), menu.actions().constFirst());
    // The title shows even with no entry below it.
    QVERIFY(!menu.actionGeometry(menu.actions().at(Commands.size())).isEmpty());
}

void TestTrayMenu::commandsAreEnabledByTheirRules()
{
    // Only started, with no account: the expected flags are Show/Hide and Exit on, Make Item And
    // Sticky and Sync Now off.
    m_app = std::make_unique<CVemoApp>(&m_prompts);
    m_app->Start();
    CTrayMenu& menu = Menu();
    emit menu.aboutToShow();
    QCOMPARE(EnabledEntries(menu), (QList<bool>{true, false, false, true}));

    m_prompts.m_newAccountNames = {QStringLiteral("Home")};
    m_app->GetActions().Execute(ID_FILE_NEW);
    AddItem(QStringLiteral("Eggs"), true);
    emit menu.aboutToShow();
    // With an account, Make Item And Sticky turns on while Sync Now stays off, and the
    // quick-listed item adds a fifth, enabled flag.
    QCOMPARE(EnabledEntries(menu), (QList<bool>{true, true, false, true, true}));
}

void TestTrayMenu::quickListEntryTogglesItsStickyAndSelectsIt()
{
    StartApp();
    AddItem(QStringLiteral("Other"), true);
    const quint32 key = AddItem(QStringLiteral("Salt & pepper"), true);
    CMainFrame& frame = m_app->GetMainFrame();
    // The frame is hidden first, so the test shows that choosing an entry brings it back.
    m_app->GetActions().Execute(ID_WINDOW_SHOW_HIDE);
    QVERIFY(!frame.isVisible());

    // The menu text doubles the ampersand so it is not taken as a mnemonic, while the item title
    // keeps a single one.
    Choose(QStringLiteral("Salt && pepper"));
    QVERIFY(g_pAccount->HasSticky(Todo, key));
    QVERIFY(frame.isVisible());
    const QModelIndex selected = frame.findChild<CGroupView*>()->currentIndex();
    QCOMPARE(selected.data().toString(), QStringLiteral("Salt & pepper"));

    // Choosing the same entry again takes the sticky away.
    Choose(QStringLiteral("Salt && pepper"));
    QVERIFY(!g_pAccount->HasSticky(Todo, key));
}

void TestTrayMenu::entriesShowTheirPrompts()
{
    StartApp();
    AddItem(QStringLiteral("Eggs"), true);
    AddItem(QStringLiteral("Milk"), true, true);
    // The note comes up on a later turn and, offscreen, takes the activation from the menu.
    QVERIFY(QTest::qWaitFor(AllNotesUp));
    CTrayMenu& menu = Menu();
    // Opened without any active entry, so the first Down lands on the top command.
    menu.popup(QPoint(300, 300));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QStatusBar* status = m_app->GetMainFrame().statusBar();
    // The keys walk the entries from the top, passing over the separator.
    const QStringList prompts = {
        QStringLiteral("Hide the main window."), CCommandActions::Prompt(ID_ITEM_AND_STICKY),
        CCommandActions::Prompt(ID_TRAY_EXIT), QStringLiteral("Set sticky for 'Eggs'"),
        QStringLiteral("Remove sticky for 'Milk'")};
    for (const QString& prompt : prompts)
    {
        QTest::keyClick(&menu, Qt::Key_Down);
        QCOMPARE(status->currentMessage(), prompt);
    }
    // Closes the popup so it is not still open when cleanup destroys the app.
    menu.close();
}

void TestTrayMenu::entriesHaveTheTrayLook()
{
    StartApp();
    AddItem(QStringLiteral("Eggs"), true);
    CTrayMenu& menu = Menu();
    menu.popup(QPoint(300, 300));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QAction* eggs = Entry(menu, QStringLiteral("Eggs"));
    QTest::mouseMove(&menu, menu.actionGeometry(eggs).center());
    // QTRY waits until the hover has made Eggs the active action, since the grab must show the
    // highlight.
    QTRY_COMPARE(menu.activeAction(), eggs);
    // Grabbed before closing, while the highlight is drawn; actionGeometry still answers after the
    // close.
    const QImage image = menu.grab().toImage();
    menu.close();

    // Flat highlight: the entry keeps the pale background, and its text and underline are blue.
    const QRect highlighted = menu.actionGeometry(eggs);
    // Over half the entry's pixels must keep the background, e.g. a 200x20 entry needs more than
    // 2000.
    QVERIFY(CountColor(image, highlighted, TrayBack) >
            highlighted.width() * highlighted.height() / 2);
    // More than 20 exact blue pixels stand for the blue text and underline.
    QVERIFY(CountColor(image, highlighted, Blue) > 20);
    const QRect plain = menu.actionGeometry(Entry(menu, QStringLiteral("Make Item And Sticky")));
    // A plain entry has no blue at all.
    QCOMPARE(CountColor(image, plain, Blue), 0);

    // The title breaks the separator's grey line in the middle, and the line runs on either side.
    const QRect separator = menu.actionGeometry(menu.actions().at(4));
    const int middle = separator.top() + separator.height() / 2;
    // Grey is sampled 2 pixels in from the left at mid-height and must match the same spot 2
    // pixels in from the right.
    const QColor grey = image.pixelColor(separator.left() + 2, middle);
    QVERIFY(grey != TrayBack);
    QCOMPARE(image.pixelColor(separator.right() - 2, middle), grey);
    // A 7-pixel strip centred on the separator; fewer than 7 grey pixels there means the title
    // interrupts the line.
    const QRect titleGap(separator.center().x() - 3, middle, 7, 1);
    QVERIFY(CountColor(image, titleGap, grey) < titleGap.width());

    // The default entry is bold, so it is wider than in the plain font.
    QFont bold = menu.font();
    bold.setBold(true);
    // This compares only font metrics, so the default entry's boldness shows through the font
    // difference rather than through pixels.
    QVERIFY(QFontMetrics(bold).horizontalAdvance(Commands[0]) >
            QFontMetrics(menu.font()).horizontalAdvance(Commands[0]));
    QCOMPARE(menu.defaultAction()->text(), Commands[0]);
}

void TestTrayMenu::hideWindowHidesIntoTheTrayOrMinimises_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("tray") << true;
    QTest::newRow("no tray") << false;
}

void TestTrayMenu::hideWindowHidesIntoTheTrayOrMinimises()
{
    QFETCH(bool, tray);
    // Set before StartApp so the tray's first check already sees it.
    m_bTray = tray;
    StartApp();
    CMainFrame& frame = m_app->GetMainFrame();
    // Without a tray, hiding minimises and the frame stays visible; the second toggle restores it
    // in both cases.
    QCOMPARE(Tray().IsInstalled(), tray);
    m_app->GetActions().Execute(ID_WINDOW_SHOW_HIDE);
    QCOMPARE(frame.isVisible(), !tray);
    QCOMPARE(frame.isMinimized(), !tray);
    m_app->GetActions().Execute(ID_WINDOW_SHOW_HIDE);
    QVERIFY(frame.isVisible());
    QVERIFY(!frame.isMinimized());
}

void TestTrayMenu::trayGoingAwayShowsTheHiddenWindow()
{
    StartApp();
    CMainFrame& frame = m_app->GetMainFrame();
    m_app->GetActions().Execute(ID_WINDOW_SHOW_HIDE);
    QVERIFY(!frame.isVisible());
    // The tray counts as gone only once CheckTray reads the flag; the hidden frame must then show
    // again.
    m_bTray = false;
    Tray().CheckTray();
    QVERIFY(frame.isVisible());
    QVERIFY(!Tray().IsInstalled());
}

void TestTrayMenu::trayAppearingLaterTakesTheWindow()
{
    // The app starts with no tray; once CheckTray installs the tray, hiding goes into it instead
    // of minimising.
    m_bTray = false;
    StartApp();
    m_bTray = true;
    Tray().CheckTray();
    QVERIFY(Tray().IsInstalled());
    m_app->GetActions().Execute(ID_WINDOW_SHOW_HIDE);
    QVERIFY(!m_app->GetMainFrame().isVisible());
    QVERIFY(!m_app->GetMainFrame().isMinimized());
}

// A double click comes as a click, then a double click: the window is raised, then toggled.
void TestTrayMenu::clicksOnTheIconRaiseAndToggle()
{
    StartApp();
    CMainFrame& frame = m_app->GetMainFrame();
    // A single click on a shown frame leaves it shown.
    emit Icon().activated(QSystemTrayIcon::Trigger);
    QVERIFY(frame.isVisible());
    emit Icon().activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(!frame.isVisible());
    // A single click does not bring back a frame hidden in the tray; only the double click below
    // does.
    emit Icon().activated(QSystemTrayIcon::Trigger);
    QVERIFY(!frame.isVisible());
    emit Icon().activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(frame.isVisible());
}

void TestTrayMenu::exitEntryClosesAndSaves()
{
    StartApp();
    AddItem(QStringLiteral("Eggs"), true);
    m_app->GetActions().Execute(ID_WINDOW_SHOW_HIDE);
    // Path of the group file in the account folder, read back after exit.
    const QString file = QDir(g_pAccount->GetPath()).filePath(Todo + QStringLiteral(".grp"));
    Choose(QStringLiteral("Exit Vemo"));
    QVERIFY(!m_app->GetMainFrame().isVisible());
    // A fresh group loaded from the file shows what exit wrote to disk, apart from the app's
    // in-memory copy.
    CVemoGroup saved;
    QVERIFY(saved.LoadFromFile(file));
    QCOMPARE(saved.GetItems().size(), 1);
    QCOMPARE(saved.GetItems().front().m_strTitle, QStringLiteral("Eggs"));
}

QTEST_MAIN(TestTrayMenu)
#include "tst_traymenu.moc"
