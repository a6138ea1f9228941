#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QDBusPendingCallWatcher;

// The desktop notification beside an open alert, where a notification service runs. Its
// "Snooze 10 minutes" and "Open" come back as signals, and it goes when this goes. The bus is
// never waited on: its answers arrive through the event loop, the alert's own included.
class CReminderNotification : public QObject
{
    Q_OBJECT

public:
    explicit CReminderNotification(QObject* parent = nullptr);
    ~CReminderNotification() override;
    CReminderNotification(const CReminderNotification&) = delete;
    CReminderNotification& operator=(const CReminderNotification&) = delete;

    // The message is plain text; servers that read mark-up get it escaped.
    void Post(const QString& title, const QString& message);
    void Close();

signals:
    void SnoozeChosen();
    void OpenChosen();

private slots:
    void OnActionInvoked(uint id, const QString& action);
    void OnNotificationClosed(uint id, uint reason);

private:
    void ListenToService();

    // 0 until the service answers with its id, and again once the notification is gone.
    uint m_dwId = 0;
    QPointer<QDBusPendingCallWatcher> m_pPending;
};
