#pragma once

#include "model/ReminderSpec.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// A reminder as it fired: m_reminder is the occurrence that fired, not the item's next one.
struct CFiredReminder
{
    QString m_strGroup;
    quint32 m_dwKey = 0;
    CReminderSpec m_reminder;
};

// How a fired reminder reaches the user. The alert is modal, so further ticks may run inside it.
class IReminderAnnouncer
{
public:
    virtual ~IReminderAnnouncer() = default;

    virtual void PlayReminderSound() = 0;
    virtual void MailReminder(const QString& group, quint32 key) = 0;
    // firedSpec is the occurrence that fired, not the item's next one.
    virtual void ShowReminderAlert(const QString& group, quint32 key,
                                   const CReminderSpec& firedSpec) = 0;
    // Reminders that fell due while Vemo was closed, in one alert.
    virtual void ShowMissedReminders(const QList<CFiredReminder>& missed) = 0;
};
