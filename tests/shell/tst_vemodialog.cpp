#include "FindWidget.h"
#include "TestHome.h"
#include "base/ProgramFolder.h"
#include "model/AccountFile.h"
#include "model/VemoItem.h"
#include "preferences/PreferencesSheet.h"
#include "printing/PrintOptionsDlg.h"
#include "printing/PrintProgressDlg.h"
#include "reminders/ReminderAlertDlg.h"
#include "reminders/ReminderOptionsDlg.h"
#include "shell/AboutDlg.h"
#include "shell/AccountsDlg.h"
#include "shell/NewAccountDlg.h"
#include "shell/NewGroupDlg.h"
#include "shell/VemoMessageBox.h"
#include "stickies/StickyLookDlg.h"
#include "views/ItemDlg.h"
#include "views/PriorityCombo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

namespace
{
using DialogMaker = std::function<std::unique_ptr<QDialog>()>;

template <typename Dialog, typename... Args>
DialogMaker Maker(Args... args)
{
    return [args...]
    {
        return std::make_unique<Dialog>(args...);
    };
}

// The text of every control that can carry an access key, as far as the user sees it now.
QStringList ShownTexts(QWidget& window)
{
    QStringList texts;
    for (QWidget* widget : window.findChildren<QWidget*>())
    {
        if (!widget->isVisibleTo(&window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            texts << box->title();
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
    }
    return texts;
}

// The texts that share an access key with an earlier one.
QStringList SharedAccessKeys(const QStringList& texts)
{
    QHash<QKeySequence, QString> owners;
    QStringList clashes;
    for (const QString& text : texts)
    {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty())
            continue;
        if (owners.contains(key))
            clashes << owners.value(key) + QStringLiteral(" / ") + text;
        owners.insert(key, text);
    }
    return clashes;
}
} // namespace

Q_DECLARE_METATYPE(DialogMaker)

class TestVemoDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dropDownOpensBesideItsFieldWhenShownAgain();
    void noAccessKeyIsShared_data();
    void noAccessKeyIsShared();

private:
    std::unique_ptr<CTestHome> m_pHome;
};

void TestVemoDialog::initTestCase()
{
    m_pHome = std::make_unique<CTestHome>();
    // The accounts dialog opens only when there is an account to list.
    const QString account = GetProgramFolder() + QStringLiteral("Home");
    QVERIFY(QDir().mkpath(account) && CAccountFile::Write(account));
}

// The window system may tell a dialog's window of a place that the dialog never heard of, as an
// X window manager does while it puts a frameless window into its frame; the dialog's drop-downs
// must still open where the dialog really is.
void TestVemoDialog::dropDownOpensBesideItsFieldWhenShownAgain()
{
    QWidget owner;
    owner.setGeometry(300, 200, 600, 600);
    owner.show();
    CItemDlg dialog(QStringLiteral("Vemo - Add Item"), CVemoItem(), &owner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.hide();
    dialog.windowHandle()->setPosition(0, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.mapToGlobal(QPoint(0, 0)), dialog.pos());
    auto& priority = Find<CPriorityCombo>(dialog, "priorityCombo");
    QTest::mouseClick(&priority, Qt::LeftButton);
    QWidget* list = priority.view()->window();
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 1000);
    const QRect field(priority.mapToGlobal(QPoint(0, 0)), priority.size());
    QVERIFY2(list->geometry().intersects(field),
             qPrintable(QStringLiteral("list at %1,%2, field at %3,%4")
                            .arg(list->x())
                            .arg(list->y())
                            .arg(field.x())
                            .arg(field.y())));
    priority.hidePopup();
}

void TestVemoDialog::noAccessKeyIsShared_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::newRow("new account") << Maker<CNewAccountDlg>();
    QTest::newRow("new group") << Maker<CNewGroupDlg>();
    QTest::newRow("open account") << Maker<CAccountsDlg>();
    QTest::newRow("manage accounts") << DialogMaker(
        []() -> std::unique_ptr<QDialog>
        {
            auto dialog = std::make_unique<CAccountsDlg>();
            dialog->m_bManageMode = true;
            return dialog;
        });
    QTest::newRow("about") << Maker<CAboutDlg>();
    QTest::newRow("item") << Maker<CItemDlg>(QStringLiteral("Vemo - Add Item"), CVemoItem());
    QTest::newRow("reminder options") << Maker<CReminderOptionsDlg>(CReminderSpec());
    QTest::newRow("reminder alert") << Maker<CReminderAlertDlg>(
        QStringLiteral("Title"), QStringLiteral("Message"), QStringLiteral("Now"));
    QTest::newRow("sticky look") << Maker<CStickyLookDlg>();
    QTest::newRow("print options")
        << Maker<CPrintOptionsDlg>(QStringLiteral("Item"), true, QStringLiteral("Group"));
    QTest::newRow("print progress")
        << Maker<CPrintProgressDlg>(QStringLiteral("Vemo"), QStringLiteral("Printer"));
    QTest::newRow("message") << Maker<CVemoMessageBox>(QStringLiteral("Text"),
                                                       IUserPrompts::Question);
    QTest::newRow("preferences") << DialogMaker(
        []
        {
            return std::make_unique<CPreferencesSheet>(
                nullptr, [](quint32) {}, QString(), nullptr);
        });
}

// Each page of a sheet is a window of its own to the user: only the shown page's keys work. The
// dialogs run as the program runs them, for some set their buttons up only then.
void TestVemoDialog::noAccessKeyIsShared()
{
    QFETCH(DialogMaker, make);
    const std::unique_ptr<QDialog> dialog = make();
    QStringList clashes = {QStringLiteral("never shown")};
    WhenModalShown<QDialog>(
        [&](QDialog& shown)
        {
            clashes.clear();
            auto* pages = shown.findChild<QTabWidget*>();
            for (int page = 0; page < (pages ? pages->count() : 1); ++page)
            {
                if (pages)
                    pages->setCurrentIndex(page);
                clashes << SharedAccessKeys(ShownTexts(shown));
            }
            shown.reject();
        });
    dialog->exec();
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestVemoDialog)
#include "tst_vemodialog.moc"
