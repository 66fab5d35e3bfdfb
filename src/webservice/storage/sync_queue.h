#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "webservice/storage/network_storage.h"

namespace marvek {

class UiImage;

/// The pictures that the player saved on the device and that still have to reach the account service, kept in the
/// plain store so that they survive a restart, and sent one at a time while there is a connection. On the object
/// "SyncQueue".
class SyncQueue : public Component {
public:
    static constexpr std::string_view PREFS_KEY = "PendingSyncQueue";

    struct SyncItem {
        std::string fileId;  ///< at most one item for each
        std::string localPath;
        std::int64_t timestamp = 0;  ///< 100 ns ticks since 0001-01-01 00:00 UTC, when queued
        std::string carName;
        NetworkStorage::ResourceType resourceType = NetworkStorage::ResourceType::LicencePlateImage;

        bool operator==(const SyncItem&) const = default;
    };

    struct SyncQueueWrapper {
        std::vector<SyncItem> items;  ///< oldest first
    };

    SyncQueueWrapper queueWrapper;
    bool isSyncing = false;

    void OnCreate() override;
    void OnStart() override;

    void LoadQueue();
    void SaveQueue();
    void AddToSyncQueue(const std::string& id, const std::string& path, const std::string& carName,
                        NetworkStorage::ResourceType resourceType);
    void RemoveFromSyncQueue(const std::string& id);
    void TrySyncAllImages();

    /// The stored form: one line of JSON.
    static std::string Write(const SyncQueueWrapper& queue);
    /// Empty for a text that is not a queue. An item of an unknown kind is left out.
    static std::optional<SyncQueueWrapper> Read(std::string_view text);

    /// The ticks of `timestamp` for a moment.
    static std::int64_t Ticks(std::chrono::system_clock::time_point time);

private:
    Task Pass();
    /// Leaves an item that was queued again meanwhile under the same id.
    void Remove(const SyncItem& sent);
};

/// Pulses an icon once for each cycle that is added.
class SyncIcon : public Component {
public:
    Ref<UiImage> syncIconImage;
    Ref<Object> img;  ///< shown while pulses are pending
    int cycles = 0;
    float lastCycleTimeBegin = 0;  ///< s of game time
    float CYCLE_DURATION = 0.5f;   ///< s

    void OnFrame() override;

    /// One more pulse, whatever `count` says.
    void AddCycle(int count);
};

}  // namespace marvek
