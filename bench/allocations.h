#pragma once

#include <cstdint>

namespace marvek {

/// How often this thread has asked for memory so far, through `new` or through Bullet.
std::int64_t AllocationCount();

}  // namespace marvek
