/*
 * Threads draw indices from one shared counter until it passes `count`, so uneven work balances
 * itself. Exceptions wait in a slot per index, which needs no lock, and are looked at after the
 * threads have joined.
 */
#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace marvek {

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    std::vector<std::exception_ptr> errors(count);
    std::atomic<std::size_t> next = 0;
    const auto run = [&] {
        for (std::size_t index; (index = next++) < count;) {
            try {
                work(index);
            } catch (...) {
                errors[index] = std::current_exception();
            }
        }
    };
    {
        // hardware_concurrency may report 0, hence the floor of 1. The caller counts as a worker:
        // 8 cores and 3 items make 2 helpers.
        const std::size_t helpers = std::min<std::size_t>(std::max(std::thread::hardware_concurrency(), 1u), count) - 1;
        std::vector<std::jthread> threads;
        threads.reserve(helpers);
        for (std::size_t i = 0; i < helpers; ++i) {
            try {
                threads.emplace_back(run);
            } catch (const std::system_error&) {
                break;  // the threads that there are do the work
            }
        }
        // The jthreads join at the end of this block, before `errors` is read.
        run();
    }
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

}  // namespace marvek
