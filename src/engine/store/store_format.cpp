/*
 * Turns a store's values into a flat run of bytes and back. An entry is a 32-bit key length, the
 * key, a one-byte type index and the value, with no count in front: key "a" with int 5 takes 4 + 1
 * + 1 + 4 = 10 bytes. `Take` shortens the view as it reads, so the parts must be taken in the
 * order in which they were put.
 */
#include "engine/store/store_format.h"

#include <bit>
#include <cstring>

#include "engine/core/log.h"

namespace marvek {
namespace {

// Numbers are copied as they lie in memory, which makes the byte order part of the format.
static_assert(std::endian::native == std::endian::little);

template <class T>
void Put(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void Put(std::string& bytes, const std::string& text) {
    Put(bytes, static_cast<std::uint32_t>(text.size()));
    bytes += text;
}

template <class T>
bool Take(std::string_view& bytes, T& value) {
    if (bytes.size() < sizeof value) return false;
    std::memcpy(static_cast<void*>(&value), bytes.data(), sizeof value);
    bytes.remove_prefix(sizeof value);
    return true;
}

// Any byte but 0 becomes true; copying a 2 straight into a bool would be undefined behaviour.
bool Take(std::string_view& bytes, bool& flag) {
    std::uint8_t byte = 0;
    const bool taken = Take(bytes, byte);
    flag = byte != 0;
    return taken;
}

bool Take(std::string_view& bytes, std::string& text) {
    std::uint32_t size = 0;
    if (!Take(bytes, size) || bytes.size() < size) return false;
    text = bytes.substr(0, size);
    bytes.remove_prefix(size);
    return true;
}

// Steps through the variant's alternatives until `Type` meets the index read from the bytes, so
// that the `Take` for that type is chosen. An index past the last alternative gives false.
template <std::size_t Type = 0>
bool TakeValue(std::string_view& bytes, std::size_t type, Store::Value& value) {
    if constexpr (Type == std::variant_size_v<Store::Value>) {
        return false;
    } else {
        return type == Type ? Take(bytes, value.emplace<Type>()) : TakeValue<Type + 1>(bytes, type, value);
    }
}

}  // namespace

std::string EncodeValues(const Store::Values& values) {
    std::string bytes;
    for (const auto& [key, value] : values) {
        Put(bytes, key);
        Put(bytes, static_cast<std::uint8_t>(value.index()));
        std::visit([&bytes](const auto& typed) { Put(bytes, typed); }, value);
    }
    return bytes;
}

Store::Values DecodeValues(std::string_view bytes) {
    Store::Values values;
    std::string key;
    std::uint8_t type = 0;
    Store::Value value;
    // A cut entry or an unknown type ends the reading, since the start of the next entry cannot be
    // told; those before it are kept.
    while (Take(bytes, key) && Take(bytes, type) && TakeValue(bytes, type, value)) {
        if (Store::Keeps(key, value)) {
            values[key] = value;
        } else {
            LogError("a stored value too long to keep is dropped from \"{:.40}\"", key);
        }
    }
    return values;
}

}  // namespace marvek
