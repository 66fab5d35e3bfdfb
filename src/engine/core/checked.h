#pragma once

#include <iterator>

/// Indexing for lists whose indices come from data, a store or a peer.
namespace marvek {

[[noreturn]] void ThrowBadIndex(int index, int count);

template <class Items>
constexpr int Count(const Items& items) {
    return static_cast<int>(std::size(items));
}

template <class Items>
constexpr bool HasIndex(const Items& items, int index) {
    return index >= 0 && index < Count(items);
}

/// Throws on a bad index, which ends the running callback with a fault.
template <class Items>
constexpr decltype(auto) At(Items& items, int index) {
    if (!HasIndex(items, index)) ThrowBadIndex(index, Count(items));
    return items[static_cast<std::size_t>(index)];
}

}  // namespace marvek
