#include "AccountIcal.h"

#include "IcalTodoText.h"
#include "ImportGroups.h"
#include "base/Clock.h"
#include "model/AccountFile.h"
#include "sync/IcalCalendar.h"
#include "sync/ItemIcal.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QUuid>

#include <algorithm>

namespace
{
// The same on every export, so that a calendar importing the file again updates its to-dos
// instead of doubling them. The account signature names the space the identifiers live in.
QString UidPattern(const QString& account, const CVemoGroup& group)
{
    return QStringLiteral("%1/%2/%3").arg(account, group.GetName());
}

// The key fills the pattern's lowest place marker, which may be one that a name brought in.
QByteArray Uid(const QString& pattern, quint32 key)
{
    static const QUuid space(CAccountFile::Signature);
    return QUuid::createUuidV5(space, pattern.arg(key)).toByteArray(QUuid::WithoutBraces);
}

// The text goes out in pieces of about this size, and at the end of each group.
constexpr qsizetype WriteOctets = 1 << 16;

bool WriteOut(QByteArray& text, QIODevice& out)
{
    const bool written = out.write(text) == text.size();
    text.resize(0);
    return written;
}

qsizetype ItemCount(const QVector<CVemoGroup>& groups)
{
    qsizetype items = 0;
    for (const CVemoGroup& group : groups)
        items += group.GetItems().size();
    return items;
}

// A file may hold several calendars one after the other.
QVector<icalcomponent*> Calendars(icalcomponent* root)
{
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        return {root};
    QVector<icalcomponent*> calendars;
    for (icalcomponent* child = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
         child; child = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        calendars.append(child);
    return calendars;
}

void ReadCalendar(icalcomponent* calendar, CAccountSnapshot& account, CImportGroups& groups,
                  CItemIcal& reader, int& skipped)
{
    for (icalcomponent* child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
    {
        const icalcomponent_kind kind = icalcomponent_isa(child);
        if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT)
            ++skipped;
        if (kind != ICAL_VTODO_COMPONENT)
            continue;
        const CVemoItem item = reader.FromTodo(child);
        const qsizetype index = groups.ForCategory(CItemIcal::GroupName(child));
        if (index == account.m_groups.size())
        {
            account.m_groups.append(CVemoGroup());
            account.m_groups.last().SetName(groups.Names().last());
        }
        account.m_groups[index].AddItem(item);
    }
}
} // namespace

QByteArray CAccountIcal::ToIcal(const CAccountSnapshot& account)
{
    QByteArray ical;
    QBuffer buffer(&ical);
    buffer.open(QIODevice::WriteOnly);
    WriteIcal(account, account.m_groups.size(), account.HeldGroups(), buffer);
    return ical;
}

// The calendar's own lines go out around the to-dos, each as libical writes it inside the
// calendar, so the text is the one the whole calendar would give.
bool CAccountIcal::WriteIcal(const CAccountSnapshot& account, qsizetype groupCount,
                             const CAccountSnapshot::GroupSource& groupAt, QIODevice& out)
{
    static const QByteArray closing = QByteArrayLiteral("END:VCALENDAR\r\n");
    CIcalTodoText todoText(GetClock().Now());
    const CIcalComponentPtr calendar(CIcalCalendar::NewCalendar());
    const QByteArray opening = CIcalCalendar::Text(calendar.get()).chopped(closing.size());
    if (out.write(opening) != opening.size())
        return false;
    QByteArray text;
    for (qsizetype i = 0; i < groupCount; ++i)
    {
        CVemoGroup group;
        if (!groupAt(i, group))
            return false;
        const QString uidPattern = UidPattern(account.m_strName, group);
        for (const CVemoItem& item : group.GetItems())
        {
            todoText.Append(text, item, Uid(uidPattern, item.m_dwKey), group.GetName());
            if (text.size() >= WriteOctets && !WriteOut(text, out))
                return false;
        }
        if (!WriteOut(text, out))
            return false;
    }
    return out.write(closing) == closing.size();
}

bool CAccountIcal::FromIcal(const QByteArray& ical, CAccountSnapshot& account, QString& error,
                            int& skipped, QStringList& warnings)
{
    CIcalCalendar parsed;
    if (!parsed.Parse(ical, error))
        return false;
    const QVector<icalcomponent*> calendars = Calendars(parsed.Root());
    if (calendars.isEmpty())
    {
        error = QCoreApplication::translate("vemo-cli", "no VCALENDAR");
        return false;
    }
    if (!parsed.Check(error))
        return false;
    CItemIcal reader;
    account.m_groups.clear();
    CImportGroups groups;
    skipped = 0;
    for (icalcomponent* calendar : calendars)
        ReadCalendar(calendar, account, groups, reader, skipped);
    error = reader.Error();
    warnings = reader.Warnings();
    if (const qsizetype misplaced = TodoCount(parsed.Components()) - ItemCount(account.m_groups))
        warnings.append(MisplacedText(misplaced));
    return reader.IsOk();
}

// To-dos nested in other components, or outside a calendar, are not read.
QString CAccountIcal::MisplacedText(qsizetype misplaced)
{
    return misplaced == 1
               ? QCoreApplication::translate("vemo-cli",
                                             "1 to-do not directly inside a VCALENDAR was skipped")
               : QCoreApplication::translate(
                     "vemo-cli", "%n to-dos not directly inside a VCALENDAR were skipped", nullptr,
                     int(misplaced));
}

qsizetype CAccountIcal::TodoCount(const QVector<icalcomponent*>& components)
{
    return std::count_if(components.cbegin(), components.cend(),
                         [](icalcomponent* component)
                         { return icalcomponent_isa(component) == ICAL_VTODO_COMPONENT; });
}
