// Feeds any bytes to the reader of the stored upload queue, as a damaged or hand-edited store would, and checks that
// what it reads is written and read again unchanged.
#include <cstddef>
#include <cstdint>

#include "webservice/storage/sync_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marvek;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<SyncRecord::ReadResult> read = SyncRecord::Read(text);
    if (!read) return 0;
    for (const SyncRecord::SyncItem& item : read->queue.items) {
        if (item.resourceType < 0 || item.resourceType > SyncRecord::kLastResourceType) __builtin_trap();
    }
    const std::optional<SyncRecord::ReadResult> again = SyncRecord::Read(SyncRecord::Write(read->queue));
    if (!again || again->unknownKinds != 0 || again->queue.items != read->queue.items) __builtin_trap();
    return 0;
}
