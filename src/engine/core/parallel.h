#pragma once

#include <cstddef>
#include <functional>

namespace marvek {

/// Runs `work(0)` to `work(count - 1)` side by side on the machine's cores, the caller's thread among them, and
/// returns when all are done. Each call may touch only what is its own, or what nobody changes meanwhile. When calls
/// throw, every other call still runs, and the exception of the lowest index is passed on.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace marvek
