// libFuzzer target for vemo-cli's calendar reader: any input must either become an account or be
// refused with a reason, quickly and within bounded memory, and an account read must export to a
// calendar that imports back with the same items.

#include "cli/AccountIcal.h"

#include <cstddef>
#include <cstdint>

namespace
{
QStringList Titles(const CAccountSnapshot& account)
{
    QStringList titles;
    for (const CVemoGroup& group : account.m_groups)
    {
        for (const CVemoItem& item : group.GetItems())
            titles.append(item.m_strTitle);
    }
    return titles;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray ical(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CAccountSnapshot account;
    QString error;
    int skipped = 0;
    QStringList warnings;
    if (!CAccountIcal::FromIcal(ical, account, error, skipped, warnings))
    {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    CAccountSnapshot again;
    if (!CAccountIcal::FromIcal(CAccountIcal::ToIcal(account), again, error, skipped, warnings) ||
        Titles(again) != Titles(account))
        __builtin_trap();
    return 0;
}
