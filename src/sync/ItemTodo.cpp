#include "ItemTodo.h"

#include "IcalCalendar.h"
#include "ItemIcal.h"
#include "TodoWriter.h"
#include "VemoProperties.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace
{
// A calendar object resource holds one to-do, and the overrides of its occurrences beside it.
icalcomponent* MainTodo(icalcomponent* calendar)
{
    for (icalcomponent* todo = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT);
         todo; todo = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT))
    {
        if (!icalcomponent_get_first_property(todo, ICAL_RECURRENCEID_PROPERTY))
            return todo;
    }
    return nullptr;
}

bool ReadTodo(const QByteArray& text, CIcalCalendar& calendar, icalcomponent*& todo, QString& error)
{
    if (!calendar.Parse(text, error))
        return false;
    if (icalcomponent_isa(calendar.Root()) != ICAL_VCALENDAR_COMPONENT)
        error = QCoreApplication::translate("CItemTodo", "no VCALENDAR");
    else if (calendar.Check(error) && !(todo = MainTodo(calendar.Root())))
        error = QCoreApplication::translate("CItemTodo", "no VTODO without a RECURRENCE-ID");
    return error.isEmpty();
}

// iCalendar text holds no controls but the tab, and libical drops them when it writes one: a UID
// with one could not be written back as the same UID.
bool HasControl(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar ch)
                       { return (ch.unicode() < u' ' && ch != u'\t') || ch == u'\x7F'; });
}

// The import reads a lead in whole minutes, as the program sets it; a lead of some seconds more,
// from a damaged file, comes back whole from a trigger that counts back from the due time.
void ReadExactLead(icalcomponent* todo, CReminderSpec& reminder)
{
    icalcomponent* alarm = icalcomponent_get_first_component(todo, ICAL_VALARM_COMPONENT);
    icalproperty* property =
        alarm ? icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY) : nullptr;
    icalparameter* related =
        property ? icalproperty_get_first_parameter(property, ICAL_RELATED_PARAMETER) : nullptr;
    if (!related || icalparameter_get_related(related) != ICAL_RELATED_END)
        return;
    const icaltriggertype trigger = icalproperty_get_trigger(property);
    const qint64 lead = -CItemIcal::DurationSeconds(trigger.duration);
    const qint64 longest =
        CReminderSpec::LeadSecondsFromMinutes(std::numeric_limits<qint64>::max());
    if (icaltime_is_null_time(trigger.time) && lead >= -longest && lead <= longest)
        reminder.m_nLeadSeconds = static_cast<qint32>(lead);
}

bool ReadItem(icalcomponent* todo, CVemoItem& item, QString& uid, QString& error)
{
    CItemIcal reader;
    item = reader.FromTodo(todo);
    if (!reader.IsOk())
    {
        error = reader.Error();
        return false;
    }
    uid = CItemIcal::Text(todo, ICAL_UID_PROPERTY);
    if (HasControl(uid))
    {
        error = QCoreApplication::translate("CItemTodo", "the UID holds a control character");
        return false;
    }
    ReadExactLead(todo, item.m_reminder);
    CVemoProperties::Read(todo, item);
    item.m_dwKey = 0;
    return true;
}

// The first VTODO is number 0.
int TodoIndex(icalcomponent* calendar, icalcomponent* todo)
{
    int index = 0;
    for (icalcomponent* child = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT);
         child != todo; child = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT))
        ++index;
    return index;
}

bool ReadsAs(const QByteArray& text, const CVemoItem& item, const QString& uid)
{
    CVemoItem read(Qt::Uninitialized);
    QString readUid;
    QString error;
    return CItemTodo::FromText(text, read, readUid, error) && read == item && readUid == uid;
}
// The server's text edited in place keeps the other client's lines as they were. Where libical
// parses a text other than it writes it, that text may read otherwise than the edited to-do;
// libical's own text of the to-do is the one to send then.
QByteArray EditedText(const CIcalCalendar& server, icalcomponent* todo, const CTodoEdits& edits)
{
    const QByteArray text = edits.Apply(server.Source(), TodoIndex(server.Root(), todo));
    CVemoItem edited(Qt::Uninitialized);
    QString uid;
    QString error;
    if (ReadItem(todo, edited, uid, error) && ReadsAs(text, edited, uid))
        return text;
    return CIcalCalendar::Text(server.Root());
}
} // namespace

QByteArray CItemTodo::ToText(const CVemoItem& item, const QString& uid,
                             const QByteArray& serverText, qint32 now)
{
    CIcalCalendar server;
    icalcomponent* todo = nullptr;
    CVemoItem serverItem(Qt::Uninitialized);
    QString serverUid;
    QString error;
    const bool update = !serverText.isEmpty() && ReadTodo(serverText, server, todo, error) &&
                        ReadItem(todo, serverItem, serverUid, error);
    if (update)
    {
        CTodoWriter writer(todo, item, &serverItem, now);
        writer.Write(uid);
        return EditedText(server, todo, writer.Edits());
    }
    const CIcalComponentPtr calendar(CIcalCalendar::NewCalendar());
    icalcomponent* newTodo = icalcomponent_new_vtodo();
    icalcomponent_add_component(calendar.get(), newTodo);
    CTodoWriter(newTodo, item, nullptr, now).Write(uid);
    return CIcalCalendar::Text(calendar.get());
}

bool CItemTodo::FromText(const QByteArray& text, CVemoItem& item, QString& uid, QString& error)
{
    CIcalCalendar calendar;
    icalcomponent* todo = nullptr;
    return ReadTodo(text, calendar, todo, error) && ReadItem(todo, item, uid, error);
}
