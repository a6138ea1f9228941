/*
 * Lays out the alert for one reminder: the message in a read-only editor, the due time and the
 * current time, a snooze choice and an OK button. A snooze stores the chosen time and accepts, and
 * GetSnoozeUntil reports that time after exec. OK accepts with the time left at 0.
 */
#include "ReminderAlertDlg.h"

#include "LabelStatic.h"
#include "SnoozeChoice.h"
#include "base/Clock.h"
#include "base/LocalTime.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

CReminderAlertDlg::CReminderAlertDlg(const QString& title, const QString& message,
                                     const QString& reminderTime, QWidget* parent)
    : CAlertDialog(parent)
{
    setObjectName(QStringLiteral("reminderAlert"));
    //: %1 is the item's title.
    setWindowTitle(tr("Vemo - %1").arg(title));

    QLabel* icon = AddIcon();
    CLabelStatic* heading = AddHeading(tr("You asked me to remind you about this."));

    // A read-only editor is used so that a long message scrolls.
    m_pMessageEdit = new QPlainTextEdit(message, this);
    m_pMessageEdit->setObjectName(QStringLiteral("messageEdit"));
    m_pMessageEdit->setAccessibleName(tr("Message"));
    m_pMessageEdit->setReadOnly(true);
    // The minimum height is four lines of the editor's font; for example, a 16-pixel line height
    // gives 64 pixels.
    m_pMessageEdit->setMinimumHeight(m_pMessageEdit->fontMetrics().height() * 4);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* snooze = new CSnoozeChoice(this);
    connect(snooze, &CSnoozeChoice::Snoozed, this,
            [this](qint64 until)
            {
                // The time is stored before accept, so it is already set when exec returns to the
                // caller.
                m_nSnoozeUntil = until;
                accept();
            });

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0);
    layout->addWidget(heading, 0, 1, 1, 2);
    layout->addWidget(m_pMessageEdit, 1, 0, 1, 3);
    layout->addWidget(AddLabel(tr("Reminder Time:"), "reminderTimeCaption"), 2, 0, 1, 2);
    layout->addWidget(AddLabel(reminderTime, "reminderTimeLabel"), 2, 2);
    layout->addWidget(AddLabel(tr("Current Time:"), "currentTimeCaption"), 3, 0, 1, 2);
    // The current time is read once, when the alert is built, and does not change while it is
    // open.
    layout->addWidget(AddLabel(FormatLocalDateTime(GetClock().Now()), "currentTimeLabel"), 3, 2);
    layout->addWidget(line, 4, 0, 1, 3);
    layout->addWidget(snooze, 5, 0, 1, 2);
    layout->addWidget(buttons, 5, 2);
    layout->setColumnStretch(2, 1);
    // The focus goes to OK, so a key press dismisses the alert without a snooze.
    ok->setFocus();
}
