/*
 * Passes changed values from the caller's side to a writing thread. `Submit` encodes the store and
 * leaves the bytes in `unwritten_`, where newer contents replace older ones; the thread takes them
 * out and writes with the mutex released. `requests_` and `answered_` tell `Flush` when its turn
 * is done. The store itself has no lock, so the thread must not touch it.
 */
#include "engine/store/saved_store.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/store/store_format.h"

namespace marvek {
namespace {

constexpr double kLongestDelay = 1;  ///< s
constexpr std::chrono::seconds kRetryDelay{2};

}  // namespace

SavedStore::SavedStore(std::string_view contents, Writer write)
    : write_(std::move(write)), thread_(std::bind_front(&SavedStore::WriteUntilStopped, this)) {
    store_.values_ = DecodeValues(contents);
}

SavedStore::~SavedStore() {
    Flush();
}

void SavedStore::Update(double realTime) {
    if (std::exchange(store_.saveRequested_, false) || realTime - cleanAt_ >= kLongestDelay) Submit();
    // `cleanAt_` stands still while changes wait: clean at 10.0 s and changed after that, they go
    // out at the first update from 11.0 s on.
    if (!store_.changed_) cleanAt_ = realTime;
}

void SavedStore::Submit() {
    if (!std::exchange(store_.changed_, false) || ReadOnly()) return;
    std::string contents = EncodeValues(store_.values_);
    const std::scoped_lock lock(mutex_);
    unwritten_ = std::move(contents);
    ++requests_;
    changed_.notify_all();
}

bool SavedStore::Flush() {
    Submit();
    std::unique_lock lock(mutex_);
    const int request = ++requests_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return answered_ == request; });
    return !unwritten_ && !ReadOnly();
}

void SavedStore::WriteUntilStopped(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (true) {
        // The wait also ends by timeout without a request, so contents that failed are tried again
        // after about two seconds.
        changed_.wait_for(lock, stop, kRetryDelay, [this] { return answered_ != requests_; });
        if (stop.stop_requested()) return;
        const int request = requests_;
        if (std::optional<std::string> contents = std::exchange(unwritten_, {})) {
            lock.unlock();
            const bool written = TryWrite(*contents);
            lock.lock();
            // Contents submitted during the write are newer, and the failed ones must not replace
            // them.
            if (!written && !unwritten_) unwritten_ = std::move(contents);
        }
        answered_ = request;
        changed_.notify_all();
    }
}

bool SavedStore::TryWrite(std::string_view contents) {
    try {
        write_(contents);
        failing_ = false;
    } catch (const std::exception& error) {
        if (!std::exchange(failing_, true)) LogError("cannot save the preferences: {}", error.what());
    }
    return !failing_;
}

}  // namespace marvek
