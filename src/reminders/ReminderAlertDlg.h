#pragma once

#include "AlertDialog.h"

class QPlainTextEdit;

// Tells the user that a reminder fell due: the item's title and message, the time it was due
// and the time now. It changes no data: a snooze chosen here is the caller's to make.
class CReminderAlertDlg : public CAlertDialog
{
    Q_OBJECT

public:
    // The message with the editor's line breaks, "\n".
    CReminderAlertDlg(const QString& title, const QString& message, const QString& reminderTime,
                      QWidget* parent = nullptr);

    // When the user chose to hear of it again, seconds since 1970 UTC; 0 when closed with OK.
    qint64 GetSnoozeUntil() const { return m_nSnoozeUntil; }

private:
    QPlainTextEdit* m_pMessageEdit = nullptr;
    qint64 m_nSnoozeUntil = 0;
};
