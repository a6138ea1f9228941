/*
 * Announces reminders on the desktop: the sound comes from the settings and goes to m_sound, the
 * mail goes through the account, and a modal alert dialog appears together with a desktop
 * notification whose Snooze and Open actions act on that dialog. Each alert runs its own event
 * loop in exec. It then closes the notification and carries out the choice: a snooze is stored
 * through the account, or the item is selected in the main window. Item texts come from a copy
 * fetched by group and key. Every account call is skipped while no account is set.
 */
#include "DesktopAnnouncer.h"

#include "MissedRemindersDlg.h"
#include "ReminderAlertDlg.h"
#include "ReminderNotification.h"
#include "SnoozeTime.h"
#include "base/Clock.h"
#include "base/LineBreaks.h"
#include "base/LocalTime.h"
#include "base/Settings.h"
#include "model/GroupTree.h"
#include "model/MainWindow.h"
#include "model/VemoAccount.h"

#include <QCoreApplication>
#include <QStringList>

namespace
{
// Minutes, as the notification's action says.
constexpr int NotificationSnooze = 10;
} // namespace

void CDesktopAnnouncer::PlayReminderSound()
{
    m_sound.Play(GetSettings().GetReminderSound());
}

void CDesktopAnnouncer::MailReminder(const QString& group, quint32 key)
{
    if (m_pAccount)
        m_pAccount->SendItemMail(group, key, true);
}

// The alert shows even when the item is gone, with empty texts. Without a parent, so it comes up
// while the main window is hidden or minimised; closing it must not end a program whose only
// other window is hidden.
void CDesktopAnnouncer::ShowReminderAlert(const QString& group, quint32 key,
                                          const CReminderSpec& firedSpec)
{
    const CVemoItem item = ItemCopy(group, key);
    const QString message = ToShownLineBreaks(item.m_strMessage);
    CReminderNotification notification;
    notification.Post(item.m_strTitle, message);
    CReminderAlertDlg alert(item.m_strTitle, message, FormatLocalDateTime(firedSpec.m_timeDoBy));
    alert.setAttribute(Qt::WA_QuitOnClose, false);
    // The lambdas capture locals by reference. The alert is the connection's context, so the
    // connection ends when the alert is destroyed, which happens before the notification is
    // destroyed.
    QObject::connect(&notification, &CReminderNotification::SnoozeChosen, &alert,
                     [&]
                     {
                         // The notification's snooze is stored here, 10 minutes from now. This
                         // accept leaves GetSnoozeUntil at 0, so the snooze below does not store
                         // it a second time.
                         Snooze(group, key, firedSpec,
                                CSnoozeTime::Until(GetClock().Now(), NotificationSnooze));
                         alert.accept();
                     });
    bool open = false;
    QObject::connect(&notification, &CReminderNotification::OpenChosen, &alert,
                     [&]
                     {
                         open = true;
                         alert.accept();
                     });
    alert.exec();
    // The notification is closed however the alert ended, so it does not outlast the alert.
    notification.Close();
    // This is non-zero only when the dialog's own snooze choice closed it.
    if (alert.GetSnoozeUntil() != 0)
        Snooze(group, key, firedSpec, alert.GetSnoozeUntil());
    if (open)
        ShowItem(group, key);
}

void CDesktopAnnouncer::ShowMissedReminders(const QList<CFiredReminder>& missed)
{
    QStringList titles;
    // The titles follow the order of missed, as the dialog expects. An item that is gone gives an
    // empty title, so the rows stay aligned.
    for (const CFiredReminder& fired : missed)
        titles.append(ItemCopy(fired.m_strGroup, fired.m_dwKey).m_strTitle);
    CReminderNotification notification;
    // The body of the notification has one title per line.
    notification.Post(QCoreApplication::translate("CDesktopAnnouncer", "Missed Reminders"),
                      titles.join(u'\n'));
    CMissedRemindersDlg alert(missed, titles);
    alert.setAttribute(Qt::WA_QuitOnClose, false);
    // Both the dialog's per-row snoozes and its snooze of all rows arrive through this signal and
    // are stored through the account.
    QObject::connect(&alert, &CMissedRemindersDlg::SnoozeChosen, &alert,
                     [this](const CFiredReminder& fired, qint64 until)
                     { Snooze(fired.m_strGroup, fired.m_dwKey, fired.m_reminder, until); });
    QObject::connect(
        &notification, &CReminderNotification::SnoozeChosen, &alert,
        [&alert] { alert.SnoozeAll(CSnoozeTime::Until(GetClock().Now(), NotificationSnooze)); });
    bool open = false;
    CFiredReminder toOpen;
    QObject::connect(&notification, &CReminderNotification::OpenChosen, &alert,
                     [&]
                     {
                         open = true;
                         // This is read before accept, while the list still has its current row.
                         alert.GetCurrent(toOpen);
                         alert.accept();
                     });
    alert.exec();
    notification.Close();
    if (open)
        ShowItem(toOpen.m_strGroup, toOpen.m_dwKey);
}

void CDesktopAnnouncer::Snooze(const QString& group, quint32 key, const CReminderSpec& firedSpec,
                               qint64 until)
{
    if (m_pAccount)
        m_pAccount->SnoozeReminder(group, key, firedSpec, until);
}

CVemoItem CDesktopAnnouncer::ItemCopy(const QString& group, quint32 key) const
{
    // The item starts uninitialised because GetItemCopy fills it on success. With no account, or
    // on failure, it is reset to a default item, which gives the empty texts.
    CVemoItem item(Qt::Uninitialized);
    if (!m_pAccount || !m_pAccount->GetItemCopy(group, key, item))
        item = CVemoItem();
    return item;
}

// With the alert gone, so the main window takes the input.
void CDesktopAnnouncer::ShowItem(const QString& group, quint32 key)
{
    if (!m_pAccount)
        return;
    // The main window is shown first, and then the item's node is selected in the tree.
    m_pAccount->GetPorts().m_pMainWindow->ShowMainWindow();
    m_pAccount->GetPorts().m_pTree->SelectItemNode(group, key);
}
