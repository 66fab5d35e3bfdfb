// Feeds any bytes to the JSON reader that the configuration, the player's stored setups and the upload queue share,
// and checks that what it reads is written as text that reads back to the same.
#include <cstddef>
#include <cstdint>

#include "engine/core/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marvek;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Json> json = Json::TryParse(text);
    if (!json) return 0;
    // What is not finite is written as null, so the text is compared from its second writing on.
    const std::string written = json->Dump();
    const std::optional<Json> again = Json::TryParse(written, SIZE_MAX);
    if (!again || again->Dump() != written) __builtin_trap();
    Json merged = *json;
    merged.Merge(*again);
    if (json->IsObject() && again->IsObject() && merged.Dump() != written) __builtin_trap();
    return 0;
}
