#pragma once

#include "AlertDialog.h"
#include "ReminderAnnouncer.h"

#include <QList>
#include <QStringList>

class QTreeWidget;

// Tells the user in one alert of the reminders that fell due while Vemo was closed. Each can be
// put off or dismissed, or all dismissed at once. It changes no data: every one of them has moved
// on already, and a snooze chosen here is the caller's to make.
class CMissedRemindersDlg : public CAlertDialog
{
    Q_OBJECT

public:
    // A title for each reminder, in the same order.
    CMissedRemindersDlg(const QList<CFiredReminder>& missed, const QStringList& titles,
                        QWidget* parent = nullptr);

    // What the notification's actions do to the list.
    void SnoozeAll(qint64 until);
    // The one in the list's current row; false when none is left.
    bool GetCurrent(CFiredReminder& fired) const;

signals:
    // Until is seconds since 1970 UTC.
    void SnoozeChosen(const CFiredReminder& fired, qint64 until);

private:
    int CurrentRow() const;
    void SnoozeSelected(qint64 until);
    void DismissSelected();

    QTreeWidget* m_pList = nullptr;
    // By row of the list.
    QList<CFiredReminder> m_missed;
};
