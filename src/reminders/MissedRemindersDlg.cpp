/*
 * Builds the missed-reminders alert: a two-column list of titles and due times, a snooze choice,
 * and Dismiss and Dismiss All buttons. m_missed is kept row for row with the list, so the list's
 * current row indexes both. Snoozing or dismissing a row removes it from both, and the dialog
 * accepts once nothing is left. Snoozes are only emitted as signals, for the caller to store.
 */
#include "MissedRemindersDlg.h"

#include "LabelStatic.h"
#include "SnoozeChoice.h"
#include "base/LocalTime.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

CMissedRemindersDlg::CMissedRemindersDlg(const QList<CFiredReminder>& missed,
                                         const QStringList& titles, QWidget* parent)
    : CAlertDialog(parent)
    , m_missed(missed)
{
    setObjectName(QStringLiteral("missedReminders"));
    setWindowTitle(tr("Vemo - Missed Reminders"));

    QLabel* icon = AddIcon();
    CLabelStatic* heading = AddHeading(tr("You asked me to remind you about these."));

    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QStringLiteral("missedList"));
    m_pList->setAccessibleName(tr("Missed reminders"));
    m_pList->setHeaderLabels({tr("Title"), tr("Reminder Time")});
    m_pList->setRootIsDecorated(false);
    for (qsizetype row = 0; row < m_missed.size(); ++row)
        m_pList->addTopLevelItem(new QTreeWidgetItem(
            {titles.value(row), FormatLocalDateTime(m_missed[row].m_reminder.m_timeDoBy)}));
    m_pList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // With no reminders, topLevelItem(0) is null, so no row is current and CurrentRow returns -1.
    m_pList->setCurrentItem(m_pList->topLevelItem(0));

    auto* snooze = new CSnoozeChoice(this);
    connect(snooze, &CSnoozeChoice::Snoozed, this, &CMissedRemindersDlg::SnoozeSelected);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* dismiss = buttons->addButton(tr("Dismiss"), QDialogButtonBox::ActionRole);
    dismiss->setObjectName(QStringLiteral("dismissButton"));
    connect(dismiss, &QPushButton::clicked, this, &CMissedRemindersDlg::DismissSelected);
    QPushButton* dismissAll = buttons->addButton(tr("Dismiss All"), QDialogButtonBox::ActionRole);
    dismissAll->setObjectName(QStringLiteral("dismissAllButton"));
    // As the default button, it takes Enter.
    dismissAll->setDefault(true);
    // Dismiss All only accepts; nothing is emitted for the rows still listed.
    connect(dismissAll, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0);
    layout->addWidget(heading, 0, 1, 1, 2);
    layout->addWidget(m_pList, 1, 0, 1, 3);
    layout->addWidget(snooze, 2, 0, 1, 2);
    layout->addWidget(buttons, 2, 2);
    layout->setColumnStretch(2, 1);
}

// A snooze that cannot be stored leaves the list as it is.
void CMissedRemindersDlg::SnoozeAll(qint64 until)
{
    if (until == 0)
        return;
    // This covers every row still listed, whether current or not; rows already dismissed are gone
    // from m_missed.
    for (const CFiredReminder& fired : std::as_const(m_missed))
        emit SnoozeChosen(fired, until);
    accept();
}

bool CMissedRemindersDlg::GetCurrent(CFiredReminder& fired) const
{
    const int row = CurrentRow();
    if (row < 0)
        return false;
    // The row is valid here because m_missed holds one entry per list row.
    fired = m_missed[row];
    return true;
}

int CMissedRemindersDlg::CurrentRow() const
{
    return m_pList->indexOfTopLevelItem(m_pList->currentItem());
}

void CMissedRemindersDlg::SnoozeSelected(qint64 until)
{
    const int row = CurrentRow();
    if (row < 0 || until == 0)
        return;
    // The signal is emitted before the row is removed. For example, snoozing row 1 of 3 emits for
    // that reminder and then leaves 2 rows.
    emit SnoozeChosen(m_missed[row], until);
    DismissSelected();
}

// The last one dismissed closes the alert.
void CMissedRemindersDlg::DismissSelected()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    // takeTopLevelItem detaches the item without deleting it, so it is deleted here.
    delete m_pList->takeTopLevelItem(row);
    // The same row is removed here, so m_missed stays aligned with the list.
    m_missed.removeAt(row);
    if (m_missed.isEmpty())
        accept();
}
