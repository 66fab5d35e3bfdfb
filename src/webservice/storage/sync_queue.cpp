#include "webservice/storage/sync_queue.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <numbers>

#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/image.h"

namespace marvek {
namespace {

using namespace std::chrono;

/// From 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kTicksToUnixEpoch = 621'355'968'000'000'000;
constexpr std::int64_t kNanosecondsPerTick = 100;

/// A queued file that cannot be read in full, or is larger than a picture may be, is read as missing.
std::optional<std::string> ReadPicture(const std::filesystem::path& file) {
    try {
        return ReadBoundedFile(file, kMaxPictureFileBytes);
    } catch (const UnreadableFile&) {
        return std::nullopt;
    }
}

}  // namespace

void SyncQueue::OnCreate() {
    LoadQueue();
}

void SyncQueue::OnStart() {
    TrySyncAllImages();
}

std::int64_t SyncQueue::Ticks(system_clock::time_point time) {
    return duration_cast<nanoseconds>(time.time_since_epoch()).count() / kNanosecondsPerTick + kTicksToUnixEpoch;
}

void SyncQueue::LoadQueue() {
    const Store& store = PlainStore();
    queueWrapper = {};
    if (!store.HasKey(PREFS_KEY)) return;
    if (std::optional<SyncRecord::ReadResult> stored = SyncRecord::Read(store.GetString(PREFS_KEY))) {
        queueWrapper = std::move(stored->queue);
        if (stored->unknownKinds > 0)
            LogWarning("[SyncQueue] {} items of an unknown kind are dropped", stored->unknownKinds);
    } else {
        LogWarning("[SyncQueue] the stored queue is not a queue and is left empty");
    }
}

void SyncQueue::SaveQueue() {
    PlainStore().SetString(PREFS_KEY, SyncRecord::Write(queueWrapper));
    PlainStore().Save();
}

void SyncQueue::AddToSyncQueue(const std::string& id, const std::string& path, const std::string& carName,
                               NetworkStorage::ResourceType resourceType) {
    std::erase_if(queueWrapper.items, [&](const SyncItem& item) { return item.fileId == id; });
    queueWrapper.items.push_back({id, path, Ticks(system_clock::now()), carName, static_cast<int>(resourceType)});
    SaveQueue();
    TrySyncAllImages();
}

void SyncQueue::RemoveFromSyncQueue(const std::string& id) {
    std::erase_if(queueWrapper.items, [&](const SyncItem& item) { return item.fileId == id; });
    SaveQueue();
}

void SyncQueue::Remove(const SyncItem& sent) {
    std::erase(queueWrapper.items, sent);
    SaveQueue();
}

void SyncQueue::TrySyncAllImages() {
    if (isSyncing || queueWrapper.items.empty() || !Device::Get().InternetReachable()) return;
    isSyncing = true;
    StartRoutine(Pass());
}

Task SyncQueue::Pass() {
    // However the pass ends, a failure that throws included, the next one may start.
    struct Ending {
        Ref<SyncQueue> queue;
        ~Ending() {
            if (queue) queue->isSyncing = false;
        }
    } ending{this};
    const std::vector<SyncItem> items = queueWrapper.items;
    const Store& credentials = ProtectedStore();
    const std::string username = credentials.GetString("username");
    const std::string password = credentials.GetString("password");
    for (const SyncItem& item : items) {
        if (std::error_code error; !std::filesystem::exists(item.localPath, error)) {
            Remove(item);
            continue;
        }
        // The reading thread owns the path and the bytes it reads; the pass takes them only once it has ended.
        std::future<std::optional<std::string>> reading =
            std::async(std::launch::async, ReadPicture, std::filesystem::path(item.localPath));
        co_await Until([&reading] { return reading.wait_for(seconds(0)) == std::future_status::ready; });
        std::optional<std::string> bytes = reading.get();
        if (!bytes) {
            LogWarning("[SyncQueue] Не удалось прочитать файл {}", item.localPath);
            Remove(item);
            continue;
        }
        bool uploaded = false;
        co_await NetworkStorage::UploadResourceBytesAsync(username, password, item.carName,
                                                          static_cast<NetworkStorage::ResourceType>(item.resourceType),
                                                          std::move(*bytes), [&uploaded](bool ok) { uploaded = ok; });
        if (!uploaded) {
            LogWarning("[SyncQueue] Ошибка сети при отправке {}. Попробуем позже.", item.fileId);
            co_return;
        }
        Remove(item);
        LogInfo("[SyncQueue] Картинка {} синхронизирована успешно!", item.fileId);
        if (icon) icon->AddCycle(1);
    }
}

// The sync icon

void SyncIcon::OnFrame() {
    if (cycles <= 0) {
        if (img) img->SetActive(false);
        if (syncIconImage) syncIconImage->color.a = 0;
        return;
    }
    if (img) img->SetActive(true);
    const float now = Time::Now();
    const float p = (now - lastCycleTimeBegin) / CYCLE_DURATION;
    if (p > 1) {
        lastCycleTimeBegin = now;
        --cycles;
    }
    // Above 1 draws as opaque: each pulse fades in over its first part and then stays.
    if (syncIconImage) syncIconImage->color.a = std::numbers::pi_v<float> * p;
}

void SyncIcon::AddCycle(int /*count*/) {
    ++cycles;
}

COMPONENT(SyncQueue) {
    FIELDS(isSyncing, icon);
    METHODS(LoadQueue, SaveQueue, RemoveFromSyncQueue, TrySyncAllImages);
}

COMPONENT(SyncIcon) {
    FIELDS(syncIconImage, img, cycles, lastCycleTimeBegin, CYCLE_DURATION);
}

}  // namespace marvek
