// Feeds any bytes to the reader of every room message and record: the first byte picks which. What reads must write
// again, and read back as the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "online/messages/lobby_utils.h"

namespace marvek {
namespace {

using Readable = decltype(std::tuple_cat(
    LobbyMessages(), std::tuple<std::vector<NetPos>, NetPos, AnimAction, LobbyUtils::LicencePlateSetup>()));

template <class T>
void Check(std::string_view fields) {
    T first;
    try {
        first = DecodeFields<T>(fields);
    } catch (const NetReadError&) {
        return;
    }
    // Compared as bytes, so that NaN counts as itself.
    const std::string again = EncodeFields(first);
    if (EncodeFields(DecodeFields<T>(again)) != again) __builtin_trap();
}

template <std::size_t... kIndices>
void CheckOne(std::size_t index, std::string_view fields, std::index_sequence<kIndices...>) {
    ((index == kIndices ? Check<std::tuple_element_t<kIndices, Readable>>(fields) : void()), ...);
}

}  // namespace
}  // namespace marvek

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marvek;
    if (size == 0) return 0;
    constexpr std::size_t kCount = std::tuple_size_v<Readable>;
    CheckOne(data[0] % kCount, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1),
             std::make_index_sequence<kCount>());
    return 0;
}
