#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/store/store.h"

namespace marvek {

/// A store and the thread that writes it, so that no frame waits for the disk.
class SavedStore {
public:
    /// Throws when it cannot; it is then called again with the newest contents.
    using Writer = std::function<void(std::string_view contents)>;

    /// Without a writer the store is read-only: its changes live in memory alone.
    SavedStore(std::string_view contents, Writer write);

    /// Writes what is left.
    ~SavedStore();

    Store& Values() { return store_; }

    /// Hands the changes to the thread if a save was asked for or they are a second old.
    void Update(double realTime);

    /// Hands the changes to the thread now.
    void Submit();

    /// Waits for the disk. False when it refused, or the store is read-only.
    bool Flush();

    bool ReadOnly() const { return !write_; }

private:
    void WriteUntilStopped(const std::stop_token& stop);
    bool TryWrite(std::string_view contents);

    Store store_;
    Writer write_;
    double cleanAt_ = 0;    ///< when there last was nothing to submit, s
    bool failing_ = false;  ///< the thread's own: keeps a full disk from filling the log

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<std::string> unwritten_;
    int requests_ = 0;
    int answered_ = 0;
    std::jthread thread_;
};

}  // namespace marvek
