#include "SyncMerge.h"

#include "model/VemoItem.h"

#include <tuple>
#include <utility>

namespace
{
template <typename Field>
bool MergeField(const Field& base, const Field& here, const Field& server, Field& merged)
{
    merged = here == base ? server : here;
    return here != base && server != base && here != server;
}

template <typename Owner, typename Field>
bool MergeMember(Field Owner::*member, const Owner& base, const Owner& here, const Owner& server,
                 Owner& merged)
{
    return MergeField(base.*member, here.*member, server.*member, merged.*member);
}

// Whether a reminder rings and how long before are one choice: a reminder turned off on one side
// and moved on the other is a clash, not an off reminder with the other side's lead.
std::pair<qint32, qint32> Ringing(const CReminderSpec& reminder)
{
    return {reminder.m_bEnabled, reminder.m_nLeadSeconds};
}

bool MergeReminder(const CReminderSpec& base, const CReminderSpec& here,
                   const CReminderSpec& server, CReminderSpec& merged)
{
    bool clash = false;
    for (qint32 CReminderSpec::*member :
         {&CReminderSpec::m_bMessageBox, &CReminderSpec::m_bSound, &CReminderSpec::m_bMail,
          &CReminderSpec::m_timeDoBy, &CReminderSpec::m_nRepeat})
        clash = MergeMember(member, base, here, server, merged) || clash;
    std::pair<qint32, qint32> ringing;
    clash = MergeField(Ringing(base), Ringing(here), Ringing(server), ringing) || clash;
    std::tie(merged.m_bEnabled, merged.m_nLeadSeconds) = ringing;
    return clash;
}
} // namespace

bool CSyncMerge::Merge(const CVemoItem& base, const CVemoItem& here, const CVemoItem& server,
                       CVemoItem& merged)
{
    merged = here;
    bool clash = false;
    for (qint32 CVemoItem::*member :
         {&CVemoItem::m_timeCreated, &CVemoItem::m_nPriority, &CVemoItem::m_bQuickListed,
          &CVemoItem::m_bHasSticky, &CVemoItem::m_bCompleted})
        clash = MergeMember(member, base, here, server, merged) || clash;
    for (QString CVemoItem::*member : {&CVemoItem::m_strTitle, &CVemoItem::m_strMessage})
        clash = MergeMember(member, base, here, server, merged) || clash;
    for (quint32 CVemoItem::*member : {&CVemoItem::m_crStickyBack, &CVemoItem::m_crStickyText})
        clash = MergeMember(member, base, here, server, merged) || clash;
    clash = MergeMember(&CVemoItem::m_rectSticky, base, here, server, merged) || clash;
    clash = MergeMember(&CVemoItem::m_lfStickyFont, base, here, server, merged) || clash;
    clash = MergeReminder(base.m_reminder, here.m_reminder, server.m_reminder, merged.m_reminder) ||
            clash;
    // Two machines snoozed the same reminder: the snooze synced last, this one, wins, and no
    // copy of the item is worth making for it.
    MergeMember(&CVemoItem::m_timeSnooze, base, here, server, merged);
    return clash;
}
