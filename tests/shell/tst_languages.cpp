#include "FakeClock.h"
#include "FindWidget.h"
#include "TestHome.h"
#include "base/AppTranslator.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "model/CommandIds.h"
#include "model/VemoAccount.h"
#include "reminders/LabelStatic.h"
#include "reminders/ReminderAlertDlg.h"
#include "reminders/ReminderOptionsDlg.h"
#include "shell/CommandActions.h"
#include "shell/MainFrame.h"
#include "shell/VemoApp.h"
#include "stickies/StickyLookDlg.h"
#include "tray/SystemTray.h"
#include "tray/TrayMenu.h"
#include "views/GroupView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <functional>

namespace
{
constexpr qint32 Noon = 1796817600; // 2026-12-09 12:00 UTC
const QString English = QStringLiteral("en");
// What the test itself names; it shows in some texts in every language.
const QString Account = QStringLiteral("Home");
const QString AlertTitle = QStringLiteral("Call the bank");

// The texts one menu or one window shows together, in the order the program built them, under a
// name that is the same in every language.
struct CSurface
{
    QString m_strWhere;
    QStringList m_texts;
};
using CSurfaces = QList<CSurface>;

// The languages the program ships, as their compiled files name them.
QStringList ShippedLanguages()
{
    QStringList languages;
    for (const QString& file :
         QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("vemo_*.qm")}))
        languages.append(file.mid(5).chopped(3));
    return languages;
}

// The letter after the single '&', lower-cased; null when the text has none.
QChar AccessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
    {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

QStringList MenuTexts(QMenu& menu)
{
    emit menu.aboutToShow();
    QStringList texts;
    for (const QAction* action : menu.actions())
    {
        if (action->isVisible())
            texts.append(action->text());
    }
    texts.removeAll(QString());
    return texts;
}

// Everything the window shows as it is now: its title, and the texts of its buttons, labels,
// boxes, tabs and lists that are not hidden; a page of tabs behind another one is hidden.
QStringList WindowTexts(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (const QWidget* widget : window.findChildren<QWidget*>())
    {
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts.append(button->text());
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts.append(label->text());
        else if (const auto* drawn = qobject_cast<const CLabelStatic*>(widget))
            texts.append(drawn->GetText());
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            texts.append(box->title());
        else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget))
        {
            for (int tab = 0; tab < tabs->count(); ++tab)
                texts.append(tabs->tabText(tab));
        }
        else if (const auto* list = qobject_cast<const QComboBox*>(widget))
        {
            for (int entry = 0; entry < list->count(); ++entry)
                texts.append(list->itemText(entry));
        }
    }
    texts.removeAll(QString());
    return texts;
}

// A window with tabs shows one page at a time: each page is a window of its own.
void AddWindow(CSurfaces& surfaces, const QString& where, QWidget& window)
{
    auto* tabs = window.findChild<QTabWidget*>();
    for (int page = 0; page < (tabs ? tabs->count() : 1); ++page)
    {
        if (tabs)
            tabs->setCurrentIndex(page);
        surfaces.append({where + u'/' + QString::number(page), WindowTexts(window)});
    }
}

// Takes down the dialog that the button opens from the window, with its texts, and cancels it.
template <typename Dialog>
void AddDialogOpenedBy(QWidget& window, const char* button, CSurfaces& surfaces,
                       const QString& where)
{
    WhenModalShown<Dialog>(
        [&surfaces, where](Dialog& dialog)
        {
            AddWindow(surfaces, where, dialog);
            dialog.reject();
        });
    Find<QAbstractButton>(window, button).click();
}

// Runs the command and takes down the dialog it opens, with its texts, after the step within it,
// and cancels it.
void AddDialog(CVemoApp& app, CSurfaces& surfaces, int id, const QString& where,
               const std::function<void(QDialog&)>& within = {})
{
    WhenModalShown<QDialog>(
        [&surfaces, where, within](QDialog& dialog)
        {
            if (within)
                within(dialog);
            AddWindow(surfaces, where, dialog);
            dialog.reject();
        });
    app.GetActions().Execute(id);
}

// Takes down the texts of the menu that the step opens, and closes it.
void AddMenu(CSurfaces& surfaces, const QString& where, const std::function<void()>& open)
{
    const qsizetype before = surfaces.size();
    WhenPopupShown<QMenu>(
        [&surfaces, where](QMenu& popup)
        {
            surfaces.append({where, MenuTexts(popup)});
            popup.close();
        });
    open();
    // A note opens its menu on a later turn of the event loop.
    if (!QTest::qWaitFor([&surfaces, before] { return surfaces.size() > before; }, 1000))
        qFatal("the %s did not open", qPrintable(where));
}

void AddContextMenu(CVemoApp& app, CSurfaces& surfaces, CCommandActions::Menu menu,
                    const QString& where)
{
    AddMenu(surfaces, where,
            [&app, menu] {
                app.GetActions().ExecContextMenu(menu, app.GetMainFrame().GetView(),
                                                 QPoint(100, 100));
            });
}

// The menu of the first note, as a right click on it opens it.
void AddNoteMenu(CSurfaces& surfaces)
{
    const bool up = QTest::qWaitFor(AllNotesUp);
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto note = std::ranges::find(windows, QStringLiteral("stickyWnd"), &QObject::objectName);
    if (!up || note == windows.end())
        qFatal("no note came up");
    AddMenu(surfaces, QStringLiteral("note's menu"),
            [note = *note]
            {
                QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                                        note->mapToGlobal(QPoint(10, 10)));
                QApplication::sendEvent(note, &click);
            });
}

// The program's name, what the test named, and the words that German and French write as English
// does, plus the words one language writes alike ("minutes" and "message" in French); a text made
// of nothing else needs no translation.
bool IsTheSameInEnglish(const QString& language, const QString& text)
{
    QStringList same = {QStringLiteral("Vemo"), Account, AlertTitle, QStringLiteral("OK"),
                        QStringLiteral("Version")};
    if (language == QStringLiteral("fr"))
        same << QStringLiteral("minutes") << QStringLiteral("Message");
    QString words = text;
    for (const QString& word : std::as_const(same))
        words.remove(word);
    return !words.contains(QRegularExpression(QStringLiteral("\\p{L}")));
}

// Names each fault on a line of its own: a failure's message is cut short.
void Report(const QStringList& faults, const char* what)
{
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1: %2, the first: %3")
                                              .arg(QLatin1String(what))
                                              .arg(faults.size())
                                              .arg(faults.value(0))));
}

void SelectFirstItem(CVemoApp& app)
{
    auto& tree = Find<CGroupView>(app.GetMainFrame(), "groupTree");
    tree.setCurrentIndex(tree.model()->index(0, 0, tree.model()->index(0, 0)));
}

void SelectFirstGroup(CVemoApp& app)
{
    auto& tree = Find<CGroupView>(app.GetMainFrame(), "groupTree");
    tree.setCurrentIndex(tree.model()->index(0, 0));
}
} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noTwoEntriesShareAnAccessKey_data();
    void noTwoEntriesShareAnAccessKey();
    void nothingStaysEnglish_data();
    void nothingStaysEnglish();

private:
    // The program started in the language: its menus, a sample of its dialogs and a message.
    CSurfaces Sample(const QString& language);

    CTestHome m_home;
    CFakeClock m_clock{Noon};
};

void TestLanguages::initTestCase()
{
    qputenv("TZ", "UTC0");
    tzset();
    CSystemTray::SetTrayProbe([] { return true; });
    QVERIFY(!ShippedLanguages().isEmpty());
}

CSurfaces TestLanguages::Sample(const QString& language)
{
    QDir(GetProgramFolder()).removeRecursively();
    GetSettings().SetDefaultAccount(QString());
    QLocale::setDefault(QLocale(language));
    const auto defaultLocale = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    const CAppTranslator translator{QLocale(language)};
    CSurfaces surfaces;
    CVemoApp app;
    app.Start();
    WhenModalShown<QDialog>(
        [&surfaces](QDialog& dialog)
        {
            AddWindow(surfaces, QStringLiteral("new account"), dialog);
            QTest::keyClicks(&Find<QLineEdit>(dialog, "nameEdit"), Account);
            Find<QAbstractButton>(dialog, "okButton").click();
        });
    app.GetActions().Execute(ID_FILE_NEW);

    // The menu bar's titles share the window's Alt keys with the find bar's controls.
    CMainFrame& frame = app.GetMainFrame();
    app.GetActions().Execute(ID_EDIT_FIND);
    CSurface window{QStringLiteral("main window"), WindowTexts(frame)};
    const QList<QAction*> menus = frame.menuBar()->actions();
    for (int menu = 0; menu < menus.size(); ++menu)
    {
        window.m_texts.append(menus[menu]->text());
        surfaces.append({QStringLiteral("menu %1").arg(menu), MenuTexts(*menus[menu]->menu())});
    }
    surfaces.append(window);
    surfaces.append({QStringLiteral("tray menu"), MenuTexts(*frame.findChild<CTrayMenu*>())});

    SelectFirstItem(app);
    AddContextMenu(app, surfaces, CCommandActions::ItemMenu, QStringLiteral("item's menu"));
    AddContextMenu(app, surfaces, CCommandActions::GroupMenu, QStringLiteral("group's menu"));
    AddContextMenu(app, surfaces, CCommandActions::AccountMenu, QStringLiteral("account's menu"));
    AddNoteMenu(surfaces);
    AddDialog(app, surfaces, ID_ITEM_REMOVE, QStringLiteral("question"));
    AddDialog(app, surfaces, ID_FILE_PRINT, QStringLiteral("print options"));
    AddDialog(app, surfaces, ID_PREFERENCES, QStringLiteral("preferences"),
              [&surfaces](QDialog& sheet)
              {
                  AddDialogOpenedBy<CStickyLookDlg>(sheet, "stickyLookButton", surfaces,
                                                    QStringLiteral("notes' look"));
              });
    AddDialog(app, surfaces, ID_MANAGE_ACCOUNTS, QStringLiteral("accounts"));
    AddDialog(app, surfaces, ID_APP_ABOUT, QStringLiteral("about"));
    SelectFirstGroup(app);
    AddDialog(app, surfaces, ID_ITEM_ADD, QStringLiteral("item dialog"),
              [&surfaces](QDialog& item)
              {
                  Find<QCheckBox>(item, "remindCheck").setChecked(true);
                  AddDialogOpenedBy<CReminderOptionsDlg>(item, "reminderOptionsButton", surfaces,
                                                         QStringLiteral("reminder options"));
              });
    AddDialog(app, surfaces, ID_GROUP_ADD, QStringLiteral("new group"));
    CReminderAlertDlg alert(AlertTitle, QString(), QString(), &frame);
    AddWindow(surfaces, QStringLiteral("alert"), alert);
    return surfaces;
}

void TestLanguages::noTwoEntriesShareAnAccessKey_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow(qPrintable(English)) << English;
    for (const QString& language : ShippedLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

// Alt and a letter, or the letter in an open menu, reaches one entry only.
void TestLanguages::noTwoEntriesShareAnAccessKey()
{
    QFETCH(QString, language);
    QStringList clashes;
    for (const CSurface& surface : Sample(language))
    {
        QMultiMap<QChar, QString> byKey;
        for (const QString& text : surface.m_texts)
        {
            if (!Qt::mightBeRichText(text) && !AccessKey(text).isNull())
                byKey.insert(AccessKey(text), text);
        }
        for (const QChar key : byKey.uniqueKeys())
        {
            if (byKey.count(key) > 1)
                clashes.append(QStringLiteral("%1: %2").arg(surface.m_strWhere,
                                                            byKey.values(key).join(u" | ")));
        }
    }
    Report(clashes, "access keys shared");
}

void TestLanguages::nothingStaysEnglish_data()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : ShippedLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

// Each text of the sample differs from the same text in English, but for the few that are
// written alike in every language.
void TestLanguages::nothingStaysEnglish()
{
    QFETCH(QString, language);
    const CSurfaces english = Sample(English);
    const CSurfaces translated = Sample(language);
    QCOMPARE(translated.size(), english.size());
    QStringList untranslated;
    for (qsizetype surface = 0; surface < english.size(); ++surface)
    {
        const QStringList& source = english[surface].m_texts;
        const QStringList& texts = translated[surface].m_texts;
        QCOMPARE(texts.size(), source.size());
        for (qsizetype i = 0; i < texts.size(); ++i)
        {
            if (texts[i] == source[i] && !IsTheSameInEnglish(language, texts[i]))
                untranslated.append(english[surface].m_strWhere + QStringLiteral(": ") + texts[i]);
        }
    }
    Report(untranslated, "texts left in English");
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
