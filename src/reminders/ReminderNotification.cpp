/*
 * Shows a reminder as a freedesktop desktop notification over the session D-Bus and turns the
 * service's replies back into Qt signals. Post sends Notify without waiting and keeps a watcher
 * for the reply, and the reply's id is stored in m_dwId. ActionInvoked and NotificationClosed
 * arrive for every notification the service shows, so both are matched against that id. Close
 * either closes by the known id or, while Notify is still unanswered, arranges for the close to go
 * out once the id arrives.
 */
#include "ReminderNotification.h"

#include "VemoVersion.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace
{
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString SnoozeAction = QStringLiteral("snooze");
const QString OpenAction = QStringLiteral("open");

// The call is sent without waiting, and its reply is never read, so an error from the service is
// ignored.
void SendClose(uint id)
{
    QDBusMessage close = QDBusMessage::createMethodCall(Service, Path, Interface,
                                                        QStringLiteral("CloseNotification"));
    close << id;
    QDBusConnection::sessionBus().asyncCall(close);
}
} // namespace

CReminderNotification::CReminderNotification(QObject* parent)
    : QObject(parent)
{
}

CReminderNotification::~CReminderNotification()
{
    // Close also hands an unanswered Notify to a close-on-reply handler, so even a notification
    // whose id has not come back yet gets closed.
    Close();
}

// Seen even behind a full-screen window.
void CReminderNotification::Post(const QString& title, const QString& message)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The slots are subscribed before Notify goes out, so an action or close signal for the new id
    // finds them connected.
    ListenToService();
    QDBusMessage notify =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    const QStringList actions = {SnoozeAction, tr("Snooze 10 minutes"), OpenAction,
                                 //: Opens the item the reminder is for.
                                 tr("Open")};
    // The desktop shows the program's name and icon from its desktop file.
    const QVariantMap hints = {{QStringLiteral("desktop-entry"), QStringLiteral(VEMO_APP_ID)}};
    // The arguments follow Notify's order: application name, a replaces id of 0 for a new
    // notification rather than a replacement, icon name, summary, body, action key and label
    // pairs, hints, and an expire timeout of -1 for the server's default.
    notify << QStringLiteral("Vemo") << quint32(0) << QStringLiteral("appointment-soon")
           << tr("Vemo - %1").arg(title) << message.toHtmlEscaped() << actions << hints
           << qint32(-1);
    // Without a parent: an answer that comes after the alert has gone still closes what it names.
    m_pPending = new QDBusPendingCallWatcher(bus.asyncCall(notify));
    // This object is the context here, so the id is stored only while it lives; the watcher
    // deletes itself afterwards either way.
    connect(m_pPending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* watcher)
            {
                const QDBusPendingReply<uint> reply = *watcher;
                if (reply.isValid())
                    m_dwId = reply.value();
            });
    connect(m_pPending, &QDBusPendingCallWatcher::finished, m_pPending, &QObject::deleteLater);
}

void CReminderNotification::Close()
{
    // With the id known the notification closes now; with Notify still pending it closes when the
    // reply comes, through a handler whose context is the watcher and so outlives this object;
    // with neither there is nothing to close.
    if (m_dwId != 0)
        SendClose(std::exchange(m_dwId, 0));
    else if (m_pPending)
        connect(m_pPending, &QDBusPendingCallWatcher::finished, m_pPending,
                [](QDBusPendingCallWatcher* watcher)
                {
                    const QDBusPendingReply<uint> reply = *watcher;
                    if (reply.isValid())
                        SendClose(reply.value());
                });
    // Dropping the pointer keeps a later Close from connecting a second handler, and the watcher
    // still deletes itself when it finishes.
    m_pPending = nullptr;
}

void CReminderNotification::ListenToService()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                SLOT(OnActionInvoked(uint, QString)));
    bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                SLOT(OnNotificationClosed(uint, uint)));
}

void CReminderNotification::OnActionInvoked(uint id, const QString& action)
{
    // An id of 0 means the service has not answered yet, so no action can belong to this
    // notification.
    if (id == 0 || id != m_dwId)
        return;
    if (action == SnoozeAction)
        emit SnoozeChosen();
    else if (action == OpenAction)
        emit OpenChosen();
}

void CReminderNotification::OnNotificationClosed(uint id, uint)
{
    // Once the notification is closed, a later Close has nothing to send, and an id the server
    // reuses no longer matches.
    if (id != 0 && id == m_dwId)
        m_dwId = 0;
}
