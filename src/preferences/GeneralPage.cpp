/*
 * Shows and stores the General page of the preferences: sticky behaviour, auto-save, list columns
 * and autostart. OnSetActive fills the controls from the settings and the autostart entry, and
 * every click or edit emits Modified. OnOK writes the controls back, passing the auto-save period
 * to the setter callback and an on-top change to the sticky host when one was given. The sticky
 * colours and font differ: their own dialog stores them at once when accepted. The interval field
 * is read as minutes and stored as milliseconds.
 */
#include "GeneralPage.h"

#include "base/DefaultFont.h"
#include "base/Settings.h"
#include "model/StickyHost.h"
#include "shell/AutostartEntry.h"
#include "shell/VemoMessageBox.h"
#include "stickies/StickyLookDlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace
{
// Auto-save intervals are stored in milliseconds and shown in minutes, so 5 minutes is 300000.
constexpr quint32 MsPerMinute = 60000;
// What a new note looks like when no default has been stored yet.
constexpr quint32 FirstStickyBack = 0x0080FFFF;
constexpr quint32 FirstStickyText = 0;
// Marked with QT_TRANSLATE_NOOP under the page's context so that tr(AutostartFailed) finds the
// translation when the message is shown.
const char* const AutostartFailed = QT_TRANSLATE_NOOP(
    "CGeneralPage", "Vemo could not change whether it starts when you log in.  Make sure that "
                    "your settings folder can be written to.");
const char* const LookHint = QT_TRANSLATE_NOOP(
    "CGeneralPage",
    "Select the button labeled 'Sticky Colors and Font...' to set the default colors and font "
    "for all new stickies created in Vemo.");

} // namespace

// The checks and the interval field are made in the initialisers with the page as parent; the body
// moves most of them into their group boxes.
CGeneralPage::CGeneralPage(IStickyHost* stickies, PeriodSetter setAutoSavePeriod, QWidget* parent)
    : CVemoPropertyPage(parent)
    , m_pStickies(stickies)
    , m_setAutoSavePeriod(std::move(setAutoSavePeriod))
    , m_pHover(NamedCheck(tr("&Hover over sticky to set focus."), "hoverCheck", this))
    , m_pOnTop(NamedCheck(tr("&Stickies stay on top of all windows."), "onTopCheck", this))
    , m_pBorder(NamedCheck(tr("&Display border on sticky when it doesn't have focus."),
                           "borderCheck", this))
    , m_pAutoSave(
          NamedCheck(tr("&Automatically save the currently open account"), "autoSaveCheck", this))
    , m_pInterval(NamedEdit("intervalEdit", this))
    , m_pAutostart(NamedCheck(tr("Start Vemo when I &log in"), "autostartCheck", this))
    , m_pColumns(NamedCheck(tr("Show Do By and &priority columns"), "columnsCheck", this))
    , m_pCompletedLast(
          NamedCheck(tr("&Keep completed items at the bottom"), "completedLastCheck", this))
{
    auto* stickiesBox = new QGroupBox(tr("Stickies"), this);
    auto* hint = new QLabel(tr(LookHint), stickiesBox);
    hint->setWordWrap(true);
    auto* lookButton = new QPushButton(tr("Sticky Colors and Font..."), stickiesBox);
    lookButton->setObjectName(QStringLiteral("stickyLookButton"));
    auto* stickiesLayout = new QVBoxLayout(stickiesBox);
    stickiesLayout->addWidget(hint);
    stickiesLayout->addWidget(lookButton, 0, Qt::AlignLeft);
    // Each sticky check marks the sheet changed when clicked.
    for (QCheckBox* check : {m_pHover, m_pOnTop, m_pBorder})
    {
        check->setParent(stickiesBox);
        stickiesLayout->addWidget(check);
        connect(check, &QCheckBox::clicked, this, &CGeneralPage::Modified);
    }

    auto* autoSaveBox = new QGroupBox(tr("Auto Save"), this);
    m_pAutoSave->setParent(autoSaveBox);
    m_pInterval->setParent(autoSaveBox);
    auto* every = new QHBoxLayout;
    //: Before a field of minutes, followed by "minutes.".
    auto* everyLabel = new QLabel(tr("Save the currently open account every"), autoSaveBox);
    everyLabel->setBuddy(m_pInterval);
    every->addWidget(everyLabel);
    every->addWidget(m_pInterval);
    //: After "Save the currently open account every" and a field of minutes.
    every->addWidget(new QLabel(tr("minutes."), autoSaveBox));
    auto* autoSaveLayout = new QVBoxLayout(autoSaveBox);
    autoSaveLayout->addWidget(m_pAutoSave);
    autoSaveLayout->addLayout(every);

    auto* listBox = new QGroupBox(tr("List"), this);
    auto* listLayout = new QVBoxLayout(listBox);
    for (QCheckBox* check : {m_pColumns, m_pCompletedLast})
    {
        check->setParent(listBox);
        listLayout->addWidget(check);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stickiesBox);
    layout->addWidget(autoSaveBox);
    layout->addWidget(listBox);
    // Autostart sits on the page itself, below the three boxes.
    layout->addWidget(m_pAutostart);
    layout->addStretch();

    connect(lookButton, &QPushButton::clicked, this, &CGeneralPage::ChooseStickyLook);
    // Clicking the auto-save check enables or disables the minutes field at once; OnSetActive sets
    // the same state from the stored interval.
    connect(m_pAutoSave, &QCheckBox::clicked, m_pInterval, &QLineEdit::setEnabled);
    connect(m_pAutoSave, &QCheckBox::clicked, this, &CGeneralPage::Modified);
    for (QCheckBox* check : {m_pAutostart, m_pColumns, m_pCompletedLast})
        connect(check, &QCheckBox::clicked, this, &CGeneralPage::Modified);
    // textEdited fires only for typing, not for setText, so OnIntervalEdited replacing the text
    // does not call itself again.
    connect(m_pInterval, &QLineEdit::textEdited, this, &CGeneralPage::OnIntervalEdited);
}

void CGeneralPage::OnSetActive()
{
    CSettings& settings = GetSettings();
    m_pHover->setChecked(settings.GetHoverSticky());
    m_pOnTop->setChecked(settings.GetStickyOnTop());
    // The setting stores borderless while the check shows a border, so the value is inverted here
    // and in OnOK.
    m_pBorder->setChecked(!settings.GetBorderlessSticky());
    // Integer division drops parts of a minute, so 90000 ms shows as 1; an interval of 0 unchecks
    // the box and leaves the field empty.
    const quint32 minutes = settings.GetAutoSaveInterval() / MsPerMinute;
    m_pAutoSave->setChecked(minutes != 0);
    m_pInterval->setEnabled(minutes != 0);
    m_pInterval->setText(minutes != 0 ? QString::number(minutes) : QString());
    // Autostart is read from the entry itself, not from the settings.
    m_pAutostart->setChecked(CAutostartEntry::IsEnabled());
    m_pColumns->setChecked(settings.GetTreeColumns());
    m_pCompletedLast->setChecked(settings.GetCompletedLast());
}

// A letter typed after the number makes the whole text "0", so "5m" cannot be read as 5.
void CGeneralPage::OnIntervalEdited(const QString& text)
{
    // The "0" then reads as no interval in IntervalFromText, so OnOK stores 0 and auto-save is off
    // even with the box checked.
    if (!text.isEmpty() && text.back().isLetter())
        m_pInterval->setText(QStringLiteral("0"));
    emit Modified();
}

quint32 CGeneralPage::IntervalFromText(const QString& text)
{
    // Only an optional sign and the digits after it are read, so " 15 abc" gives 15 minutes,
    // 900000 ms.
    const QString trimmed = text.trimmed();
    int end = 0;
    if (end < trimmed.size() &&
        (trimmed[end] == QLatin1Char('+') || trimmed[end] == QLatin1Char('-')))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    bool ok = false;
    const qlonglong minutes = trimmed.left(end).toLongLong(&ok);
    // No digits, a bare sign, zero or a negative number such as "-5" all give 0, which is off;
    // toLongLong also fails on more digits than it can hold.
    if (!ok || minutes <= 0)
        return 0;
    // Within what the timer can count as well as what the setting can hold.
    constexpr qlonglong Largest = std::numeric_limits<qint32>::max() / MsPerMinute;
    // Largest is 2147483647 / 60000 = 35791 minutes, so "100000" stores 35791 * 60000 = 2147460000
    // ms.
    return quint32(qMin(minutes, Largest)) * MsPerMinute;
}

// Unchecked, auto-save is off whatever number the box still holds.
void CGeneralPage::OnOK()
{
    CSettings& settings = GetSettings();
    settings.SetHoverSticky(m_pHover->isChecked());
    // Only a change of the on-top setting is passed on, so an OK that leaves it alone makes no
    // call to the host.
    if (m_pOnTop->isChecked() != settings.GetStickyOnTop())
    {
        settings.SetStickyOnTop(m_pOnTop->isChecked());
        if (m_pStickies)
            m_pStickies->SetStickiesOnTop(m_pOnTop->isChecked());
    }
    settings.SetBorderlessSticky(!m_pBorder->isChecked());
    settings.SetTreeColumns(m_pColumns->isChecked());
    settings.SetCompletedLast(m_pCompletedLast->isChecked());
    const quint32 interval = m_pAutoSave->isChecked() ? IntervalFromText(m_pInterval->text()) : 0;
    settings.SetAutoSaveInterval(interval);
    // The callback gets the same milliseconds that were stored, 0 meaning off.
    if (m_setAutoSavePeriod)
        m_setAutoSavePeriod(interval);
    // This runs after the border setting is stored, so a redraw that reads it sees the new value.
    if (m_pStickies)
        m_pStickies->RedrawStickyFrames();
    // Autostart comes last and may show a message box of its own.
    StoreAutostart();
}

// The entry in the autostart folder is the setting: nothing else records it.
void CGeneralPage::StoreAutostart()
{
    const bool wanted = m_pAutostart->isChecked();
    // Nothing is written when the entry already matches the check, so an OK without a change here
    // cannot fail.
    if (wanted == CAutostartEntry::IsEnabled())
        return;
    // The entry is given this program's own file path as what to start.
    if (!CAutostartEntry::SetEnabled(wanted, QCoreApplication::applicationFilePath()))
        ShowVemoMessage(this, tr(AutostartFailed), IUserPrompts::Exclamation);
}

// Stored at once: the defaults are chosen here, whatever becomes of the rest of the sheet. The
// dialog belongs to the sheet, not to the page: the tabs' style sheet reaches every widget below
// them and would draw the sample in its own colours instead of the note's.
void CGeneralPage::ChooseStickyLook()
{
    CSettings& settings = GetSettings();
    CStickyLookDlg dialog(window());
    // The colours start at the first defaults and GetStickyColors overwrites them when stored; the
    // font falls back to the default font when none is stored.
    dialog.m_crBack = FirstStickyBack;
    dialog.m_crText = FirstStickyText;
    settings.GetStickyColors(dialog.m_crBack, dialog.m_crText);
    if (!settings.GetStickyFont(dialog.m_lfFont))
        GetDefaultFont(dialog.m_lfFont);
    // Cancelling stores nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings.SetStickyColors(dialog.m_crBack, dialog.m_crText);
    settings.SetStickyFont(dialog.m_lfFont);
}
