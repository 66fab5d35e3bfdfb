/*
 * Keeps one locked list of actions, which any thread may add to and which `RunPosted` empties.
 */
#include "engine/core/dispatcher.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace marvek::Dispatcher {
namespace {

std::mutex postedMutex;
std::vector<std::function<void()>> posted;

// Takes the whole list and lets go of the lock before anything runs. An action may therefore call
// `Post` without a deadlock; what it posts waits for the next `RunPosted`.
std::vector<std::function<void()>> TakePosted() {
    const std::scoped_lock lock(postedMutex);
    return std::exchange(posted, {});
}

}  // namespace

void Post(std::function<void()> action) {
    const std::scoped_lock lock(postedMutex);
    posted.push_back(std::move(action));
}

void RunPosted() {
    for (const auto& action : TakePosted()) {
        try {
            action();
        } catch (const std::exception& error) {
            ReportFault(fmt::format("posted action: {}", error.what()));
        }
    }
}

void DropPosted() {
    TakePosted();
}

}  // namespace marvek::Dispatcher
