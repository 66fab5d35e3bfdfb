#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "webservice/storage/network_storage.h"
#include "webservice/storage/sync_record.h"

namespace marvek {

class SyncIcon;
class UiImage;

/// The pictures that the player saved on the device and that still have to reach the account service, kept in the
/// plain store so that they survive a restart, and sent one at a time while there is a connection. On the object
/// "SyncQueue".
class SyncQueue : public Component {
public:
    static constexpr std::string_view PREFS_KEY = "PendingSyncQueue";

    using SyncItem = SyncRecord::SyncItem;
    using SyncQueueWrapper = SyncRecord::SyncQueueWrapper;

    SyncQueueWrapper queueWrapper;
    bool isSyncing = false;
    Ref<SyncIcon> icon;  ///< pulses once for each picture sent; may be missing

    void OnCreate() override;
    void OnStart() override;

    void LoadQueue();
    void SaveQueue();
    void AddToSyncQueue(const std::string& id, const std::string& path, const std::string& carName,
                        NetworkStorage::ResourceType resourceType);
    void RemoveFromSyncQueue(const std::string& id);
    void TrySyncAllImages();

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
