// Feeds any bytes to the readers of the room layer's object envelopes: the first byte picks which. What reads must
// write again, and read back as the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/objects.h"

namespace marvek {
namespace {

template <class Decode, class Encode>
void Check(std::string_view payload, Decode decode, Encode encode) {
    std::string again;
    try {
        again = encode(decode(payload));
    } catch (const NetReadError&) {
        return;
    }
    // Compared as bytes, so that NaN counts as itself.
    if (encode(decode(again)) != again) __builtin_trap();
}

}  // namespace
}  // namespace marvek

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marvek;
    if (size == 0) return 0;
    const std::string_view payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            Check(payload, DecodeSpawn, EncodeSpawn);
            break;
        case 1:
            Check(payload, DecodeDestroy, EncodeDestroy);
            break;
        case 2:
            Check(payload, DecodeState, [](const NetStateMessage& state) {
                return EncodeState(state.object, state.component, state.values);
            });
            break;
        case 3:
            Check(payload, DecodeCall, EncodeCall);
            break;
        case 4:
            Check(payload, DecodePose, EncodePose);
            break;
    }
    return 0;
}
