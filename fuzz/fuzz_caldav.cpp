// libFuzzer target for what CalDAV servers send: any multistatus answer must either be read or be
// refused whole, with a reason and nothing half read; any to-do text must either be read or be
// refused with a reason, and one that reads must read the same once written back over itself, as
// a sync writes its changes over the server's text, and once written as a new to-do; changed here,
// it must read as changed once written over the server's text.

#include "model/VemoItem.h"
#include "sync/ItemTodo.h"
#include "sync/MultiStatusReader.h"

#include <cstddef>
#include <cstdint>

namespace
{
// 2025-01-10 08:00:00 UTC
constexpr qint32 Now = 1736496000;

void CheckMultiStatus(const QByteArray& body)
{
    CMultiStatusReader reader;
    const bool read = reader.Read(body);
    if (read == !reader.Error().isEmpty())
        __builtin_trap();
    if (!read && (!reader.Responses().isEmpty() || !reader.SyncToken().isEmpty()))
        __builtin_trap();
    if (reader.Responses().size() > CMultiStatusReader::MaxResponses)
        __builtin_trap();
}

bool ReadsAs(const QByteArray& text, const CVemoItem& item, const QString& uid)
{
    CVemoItem again(Qt::Uninitialized);
    QString againUid;
    QString error;
    return CItemTodo::FromText(text, again, againUid, error) && again == item && againUid == uid;
}

// Every field a user changes, changed at once.
CVemoItem Changed(CVemoItem item)
{
    item.m_strTitle += QStringLiteral(" (again)");
    item.m_strMessage = QStringLiteral("Changed\r\n") + item.m_strMessage;
    item.m_nPriority = (item.m_nPriority + 1) % (CVemoItem::PriorityHigh + 1);
    item.m_reminder.m_timeDoBy = item.m_reminder.m_timeDoBy > 0 ? item.m_reminder.m_timeDoBy - 61
                                                                : item.m_reminder.m_timeDoBy + 61;
    item.m_bCompleted = item.m_bCompleted ? 0 : 1;
    item.m_reminder.m_bEnabled = item.m_reminder.m_bEnabled ? 0 : 1;
    item.m_reminder.m_nLeadSeconds = item.m_reminder.m_nLeadSeconds > 0 ? 0 : 600;
    item.m_reminder.m_nRepeat = (item.m_reminder.m_nRepeat + 1) % (CReminderSpec::RepeatYear + 1);
    item.m_bQuickListed = item.m_bQuickListed ? 0 : 1;
    item.m_crStickyBack ^= 0x00FFFFFF;
    return item;
}

void CheckTodo(const QByteArray& text)
{
    CVemoItem item(Qt::Uninitialized);
    QString uid;
    QString error;
    if (!CItemTodo::FromText(text, item, uid, error))
    {
        if (error.isEmpty())
            __builtin_trap();
        return;
    }
    if (!ReadsAs(CItemTodo::ToText(item, uid, text, Now), item, uid) ||
        !ReadsAs(CItemTodo::ToText(item, uid, QByteArray(), Now), item, uid))
        __builtin_trap();
    const CVemoItem changed = Changed(item);
    if (!ReadsAs(CItemTodo::ToText(changed, uid, text, Now), changed, uid))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckMultiStatus(body);
    CheckTodo(body);
    return 0;
}
