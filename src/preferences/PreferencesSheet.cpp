/*
 * The preferences dialog holds four tabs: General, Mail, Reminders and Sync. AddPage adds each
 * page to the tab widget, keeps it in m_pages, and enables Apply once the page emits Modified.
 * Apply works in two passes over the pages that have been shown. First, every such page must pass
 * CanApply. Only then does each of them store its values through OnOK. OK closes the dialog only
 * when Apply succeeds, and Cancel rejects without storing anything.
 */
#include "PreferencesSheet.h"

#include "PrefMailPage.h"
#include "RemindersPage.h"
#include "SyncPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
constexpr int TabFontPoints = 9;

// The tabs in the dialog's pale yellow, their captions in 9-point Arial.
QString TabLook()
{
    // arg fills both %1 markers with the same colour name, so the pane and the tabs match the
    // dialog's background.
    const QString color = CVemoDialog::DialogColor().name();
    return QStringLiteral("QTabWidget::pane { background: %1; }"
                          "QTabBar::tab { background: %1; color: black; padding: 3px 12px;"
                          " border: 1px solid gray; border-bottom: none; }"
                          "QTabBar::tab:!selected { margin-top: 2px; }")
        .arg(color);
}
} // namespace

CPreferencesSheet::CPreferencesSheet(IStickyHost* stickies,
                                     CGeneralPage::PeriodSetter setAutoSavePeriod,
                                     const QString& accountFolder, CSyncPassword* passwords,
                                     QWidget* parent)
    : CVemoDialog(parent)
    , m_pTabs(new QTabWidget(this))
{
    setWindowTitle(tr("Vemo - Preferences"));
    QFont tabFont(QStringLiteral("Arial"), TabFontPoints);
    tabFont.setStyleHint(QFont::SansSerif);
    m_pTabs->tabBar()->setFont(tabFont);
    m_pTabs->tabBar()->setElideMode(Qt::ElideRight);
    m_pTabs->setStyleSheet(TabLook());
    // The auto-save setter is moved into the General page, and the sheet keeps no copy of it. The
    // pages are created without a parent, and addTab reparents them into the tab widget.
    AddPage(new CGeneralPage(stickies, std::move(setAutoSavePeriod)), tr("General"));
    AddPage(new CPrefMailPage, tr("Mail"));
    AddPage(new CRemindersPage, tr("Reminders"));
    AddPage(new CSyncPage(accountFolder, passwords), tr("Sync"));

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_pApply = buttons->button(QDialogButtonBox::Apply);
    m_pApply->setObjectName(QStringLiteral("applyButton"));
    m_pApply->setEnabled(false);
    // OK goes through OnOK rather than straight to accept, so a page that refuses its values keeps
    // the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CPreferencesSheet::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPreferencesSheet::reject);
    connect(m_pApply, &QPushButton::clicked, this, &CPreferencesSheet::Apply);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
}

void CPreferencesSheet::AddPage(CVemoPropertyPage* page, const QString& caption)
{
    m_pTabs->addTab(page, caption);
    m_pages.append(page);
    connect(page, &CVemoPropertyPage::Modified, this, [this] { m_pApply->setEnabled(true); });
}

bool CPreferencesSheet::Apply()
{
    // All checks run before any page stores anything. If, say, the Sync page refuses its address,
    // the General page's values are not written either. Pages never shown are skipped, because
    // their controls never loaded the settings.
    for (CVemoPropertyPage* page : std::as_const(m_pages))
    {
        if (page->WasVisited() && !page->CanApply())
            return false;
    }
    for (CVemoPropertyPage* page : std::as_const(m_pages))
    {
        if (page->WasVisited())
            page->OnOK();
    }
    // Apply stays off after a successful store until some page reports another change.
    m_pApply->setEnabled(false);
    return true;
}

void CPreferencesSheet::OnOK()
{
    if (Apply())
        accept();
}
