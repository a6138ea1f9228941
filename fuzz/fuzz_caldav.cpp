// libFuzzer target for the reader of CalDAV servers' multistatus answers: any answer must either
// be read or be refused whole, with a reason and nothing half read.

#include "sync/MultiStatusReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CMultiStatusReader reader;
    const bool read = reader.Read(body);
    if (read == !reader.Error().isEmpty())
        __builtin_trap();
    if (!read && (!reader.Responses().isEmpty() || !reader.SyncToken().isEmpty()))
        __builtin_trap();
    if (reader.Responses().size() > CMultiStatusReader::MaxResponses)
        __builtin_trap();
    return 0;
}
