/*
 * Sends `new` and Bullet's allocations through one function that raises a per-thread counter, so a
 * reader sees only what its own thread asked for.
 */
#include "allocations.h"

#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {

thread_local std::int64_t allocations = 0;

void* Allocate(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which `operator new` would report as bad_alloc.
    return std::malloc(size > 0 ? size : 1);
}

[[maybe_unused]] const bool bulletIsCounted = (btAlignedAllocSetCustom(Allocate, std::free), true);

}  // namespace

std::int64_t marvek::AllocationCount() {
    return allocations;
}

void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
