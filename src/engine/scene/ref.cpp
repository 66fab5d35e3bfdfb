/*
 * A Tracked borrows a counter and remembers its value; Expire raises the counter, which empties
 * every Ref holding the old value without having to find them. The counter then serves a later
 * object.
 */
#include "engine/scene/ref.h"

#include <cstdlib>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <cxxabi.h>

namespace marvek {
namespace {

struct LeaseTable {
    // A deque, because leases point at its elements and growth at the end must not move them.
    std::deque<std::uint64_t> counters;
    std::vector<std::uint64_t*> free;
    std::uint64_t lastSerial = 0;
};

LeaseTable& Leases() {
    static auto* table = new LeaseTable;  // outlives every static that holds a reference
    return *table;
}

}  // namespace

Tracked::Tracked() : serial_(++Leases().lastSerial) {
    LeaseTable& table = Leases();
    if (table.free.empty()) table.free.push_back(&table.counters.emplace_back());
    // If the last holder had value 0, this one gets 1, so old references stay empty.
    lease_ = {table.free.back(), *table.free.back()};
    table.free.pop_back();
}

Tracked::~Tracked() {
    Expire();
}

void Tracked::Expire() {
    // The destructor comes here again after an explicit Expire; a second push would lend one
    // counter to two holders.
    if (Destroyed()) return;
    ++*lease_.counter;
    Leases().free.push_back(lease_.counter);
}

void ThrowEmptyRef(const std::type_info& pointerType) {
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(pointerType.name(), nullptr, nullptr, nullptr), std::free);
    std::string name = readable ? readable.get() : pointerType.name();
    if (name.ends_with('*')) name.pop_back();
    throw std::logic_error("used an empty Ref<" + name + ">");
}

}  // namespace marvek
