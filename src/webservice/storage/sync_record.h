#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvek {

/// The stored form of the upload queue, apart from the queue so that its reader can be fed any text.
namespace SyncRecord {

/// `NetworkStorage::ResourceType`'s values.
inline constexpr int kLastResourceType = 2;

struct SyncItem {
    std::string fileId;  ///< at most one item for each
    std::string localPath;
    std::int64_t timestamp = 0;  ///< 100 ns ticks since 0001-01-01 00:00 UTC, when queued
    std::string carName;
    int resourceType = 0;  ///< 0 to `kLastResourceType`

    bool operator==(const SyncItem&) const = default;
};

struct SyncQueueWrapper {
    std::vector<SyncItem> items;  ///< oldest first
};

struct ReadResult {
    SyncQueueWrapper queue;
    int unknownKinds = 0;  ///< items left out for a kind that no upload knows
};

/// One line of JSON.
std::string Write(const SyncQueueWrapper& queue);

/// Empty for a text that is not a queue. No "items" is an empty queue.
std::optional<ReadResult> Read(std::string_view text);

}  // namespace SyncRecord
}  // namespace marvek
