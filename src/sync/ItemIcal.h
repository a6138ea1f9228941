#pragma once

#include "model/VemoItem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <libical/ical.h>

// One item as an iCalendar to-do and back. Reading remembers the first thing a to-do holds that
// no item can, so a caller reads a whole file and checks once, and collects a warning for each
// thing it had to simplify.
class CItemIcal
{
public:
    // A new VTODO that the caller owns; now is when the export happens.
    static icalcomponent* ToTodo(const CVemoItem& item, const QByteArray& uid,
                                 const QString& groupName, qint32 now);
    // The group a to-do goes to: its first category.
    static QString GroupName(icalcomponent* todo);
    // Text as iCalendar holds it: line breaks as newlines, tabs, C1 characters, and no other
    // control.
    static QByteArray IcalText(const QString& text);
    // What a to-do's SUMMARY and DESCRIPTION read as.
    static QString ReadTitle(const QString& summary);
    static QString ReadMessage(const QString& description);
    static QString Text(icalcomponent* todo, icalproperty_kind kind);
    // The property of the text as iCalendar holds it; null when that is empty.
    static icalproperty* NewText(icalproperty* (*make)(const char*), const QString& text);

    static icaltimetype UtcTime(qint32 time);
    // The export's DUE: a date for a Do By at local midnight, otherwise a floating local time.
    static icaltimetype DueTime(qint32 doBy);
    // 1, 5 or 9; 0 for none.
    static int IcalPriority(qint32 priority);
    // The frequency of a repeat; none without one.
    static icalrecurrencetype_frequency Frequency(qint32 repeat);
    // A plain RRULE of that frequency; null without a repeat.
    static icalproperty* NewRepeatRule(qint32 repeat);
    static qint32 RuleRepeat(icalproperty* rule);
    // Where a to-do keeps the repeat of a reminder that is switched off: calendars ignore it, so
    // they do not repeat what Vemo does not.
    static constexpr const char* KeptRepeatName = "X-VEMO-REPEAT";
    // X-VEMO-REPEAT for that repeat; null without one.
    static icalproperty* NewKeptRepeat(qint32 repeat);
    static icalproperty* NewX(const char* name, const char* value);
    // The first X- property of that name, or null.
    static icalproperty* XProperty(icalcomponent* component, const char* name);
    // A display alarm at the item's lead before its Do By.
    static icalcomponent* NewAlarm(const CVemoItem& item);
    // What the alarm of an item with that title, as IcalText gives it, says.
    static QByteArray AlarmText(const QByteArray& title);
    static icalproperty* NewTrigger(qint32 leadSeconds);
    static qint64 DurationSeconds(const icaldurationtype& duration);

    CVemoItem FromTodo(icalcomponent* todo);
    // The stored time of a date or time property of the to-do, in its zone.
    qint32 StoredTime(icalproperty* property, icalcomponent* todo);

    bool IsOk() const { return m_strError.isEmpty(); }
    const QString& Error() const { return m_strError; }
    void Fail(const QString& reason);
    const QStringList& Warnings() const { return m_warnings; }

private:
    bool ToStored(const icaltimetype& time, icalproperty* property, qint32& stored,
                  const QTimeZone& systemZone = QTimeZone());
    qint32 CreatedTime(icalcomponent* todo);
    qint32 DoBy(icalcomponent* todo, qint32 created);
    qint32 ReadRepeat(icalcomponent* todo);
    void ReadAlarm(icalcomponent* todo, CReminderSpec& reminder);

    QString m_strError;
    QStringList m_warnings;
};
