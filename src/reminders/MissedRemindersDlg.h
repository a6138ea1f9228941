#pragma once

#include "AlertDialog.h"
#include "ReminderAnnouncer.h"

#include <QList>
#include <QStringList>

class QTreeWidget;

// Tells the user in one alert of the reminders that fell due while Vemo was closed. Each can be
// put off or dismissed, or all dismissed at once; dismissing changes no data, as every one of
// them has moved on already.
class CMissedRemindersDlg : public CAlertDialog
{
    Q_OBJECT

public:
    // A title for each reminder, in the same order.
    CMissedRemindersDlg(const QList<CFiredReminder>& missed, const QStringList& titles,
                        QWidget* parent = nullptr);

private:
    void DismissSelected();

    QTreeWidget* m_pList = nullptr;
    // By row of the list.
    QList<CFiredReminder> m_missed;
};
