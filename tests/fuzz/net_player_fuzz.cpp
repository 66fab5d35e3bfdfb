// Feeds any bytes to the readers of the car's values and of its calls' arguments: the first byte picks which. What
// reads must write again, and read back as the same; the hooks see every value that changed, and nothing else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "online/messages/net_player.h"

namespace marvek {
namespace {

using CarValues = NetSyncValues<NetPlayerFields>;

/// The initial state (`changes` false) or a change, read into a blank car and written out again; empty when the bytes
/// do not read.
std::string Values(std::string_view bytes, bool changes) {
    CarValues car;
    int hooks = 0;
    car.OnChange<&NetPlayerValues::nick>([&](const std::string& old, const std::string& now) {
        if (old == now) __builtin_trap();
        ++hooks;
    });
    car.OnChange<&NetPlayerValues::et>([&](float, float now) {
        if (!std::isfinite(now)) __builtin_trap();
    });
    NetReader reader(bytes);
    std::string again;
    NetWriter writer(again);
    try {
        if (changes) {
            car.WriteChanges(writer, car.ReadChanges(reader, {}));
        } else {
            car.ReadInitial(reader, {.deferHooks = true});
            car.RunQueuedHooks();
            car.WriteInitial(writer);
        }
    } catch (const NetReadError&) {
        if (hooks != 0) __builtin_trap();  // a block that does not read changes nothing
        return {};
    }
    return again;
}

template <class T>
void CheckCall(std::string_view fields) {
    T first;
    try {
        first = DecodeFields<T>(fields);
    } catch (const NetReadError&) {
        return;
    }
    const std::string again = EncodeFields(first);
    if (EncodeFields(DecodeFields<T>(again)) != again) __builtin_trap();
    // What the car is given holds only finite numbers, already mended: taking it again changes nothing.
    if (auto taken = DecodeArguments<T>(fields)) {
        const std::string given = EncodeFields(*taken);
        if (!NetAcceptFields(*taken) || EncodeFields(*taken) != given) __builtin_trap();
    }
}

template <std::size_t... kIndices>
void CheckOne(std::size_t index, std::string_view fields, std::index_sequence<kIndices...>) {
    ((index == kIndices ? CheckCall<std::tuple_element_t<kIndices, NetPlayerCallList>>(fields) : void()), ...);
}

}  // namespace
}  // namespace marvek

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marvek;
    if (size == 0) return 0;
    const std::string_view payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    constexpr std::size_t kCalls = std::tuple_size_v<NetPlayerCallList>;
    const std::size_t pick = data[0] % (kCalls + 2);
    if (pick < kCalls) {
        CheckOne(pick, payload, std::make_index_sequence<kCalls>());
        return 0;
    }
    const bool changes = pick == kCalls + 1;
    const std::string again = Values(payload, changes);
    if (!again.empty() && Values(again, changes) != again) __builtin_trap();
    return 0;
}
