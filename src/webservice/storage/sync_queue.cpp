#include "webservice/storage/sync_queue.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <numbers>

#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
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

std::optional<SyncQueue::SyncItem> ReadItem(const Json& item) {
    const Json *fileId = item.Find("fileId"), *localPath = item.Find("localPath"), *timestamp = item.Find("timestamp"),
               *carName = item.Find("carName"), *type = item.Find("resourceType");
    for (const Json* text : {fileId, localPath, carName}) {
        if (!text || !text->IsString()) throw std::invalid_argument("a text of an item is missing");
    }
    if (!timestamp || !timestamp->IsInteger() || !type || !type->IsInteger())
        throw std::invalid_argument("a number of an item is missing");
    const std::int64_t kind = type->AsInt64();
    if (!NetworkStorage::IsKnown(kind < 0 || kind > 2 ? -1 : static_cast<int>(kind))) return std::nullopt;
    return SyncQueue::SyncItem{fileId->AsString(), localPath->AsString(), timestamp->AsInt64(), carName->AsString(),
                               static_cast<NetworkStorage::ResourceType>(kind)};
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

std::string SyncQueue::Write(const SyncQueueWrapper& queue) {
    Json items = Json::Array();
    for (const SyncItem& item : queue.items) {
        items.Push(Json::Object({{"fileId", item.fileId},
                                 {"localPath", item.localPath},
                                 {"timestamp", item.timestamp},
                                 {"carName", item.carName},
                                 {"resourceType", static_cast<int>(item.resourceType)}}));
    }
    return Json::Object({{"items", std::move(items)}}).Dump();
}

std::optional<SyncQueue::SyncQueueWrapper> SyncQueue::Read(std::string_view text) {
    const std::optional<Json> record = Json::TryParse(text);
    if (!record || !record->IsObject()) return std::nullopt;
    SyncQueueWrapper queue;
    const Json* items = record->Find("items");
    if (!items || items->IsNull()) return queue;
    if (!items->IsArray()) return std::nullopt;
    try {
        for (const Json& item : items->Items()) {
            if (!item.IsObject()) return std::nullopt;
            if (std::optional<SyncItem> read = ReadItem(item)) {
                queue.items.push_back(std::move(*read));
            } else {
                LogWarning("[SyncQueue] an item of an unknown kind is dropped");
            }
        }
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    return queue;
}

void SyncQueue::LoadQueue() {
    const Store& store = PlainStore();
    queueWrapper = {};
    if (!store.HasKey(PREFS_KEY)) return;
    if (std::optional<SyncQueueWrapper> stored = Read(store.GetString(PREFS_KEY))) {
        queueWrapper = std::move(*stored);
    } else {
        LogWarning("[SyncQueue] the stored queue is not a queue and is left empty");
    }
}

void SyncQueue::SaveQueue() {
    PlainStore().SetString(PREFS_KEY, Write(queueWrapper));
    PlainStore().Save();
}

void SyncQueue::AddToSyncQueue(const std::string& id, const std::string& path, const std::string& carName,
                               NetworkStorage::ResourceType resourceType) {
    std::erase_if(queueWrapper.items, [&](const SyncItem& item) { return item.fileId == id; });
    queueWrapper.items.push_back({id, path, Ticks(system_clock::now()), carName, resourceType});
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
        co_await NetworkStorage::UploadResourceBytesAsync(username, password, item.carName, item.resourceType,
                                                          std::move(*bytes), [&uploaded](bool ok) { uploaded = ok; });
        if (!uploaded) {
            LogWarning("[SyncQueue] Ошибка сети при отправке {}. Попробуем позже.", item.fileId);
            co_return;
        }
        Remove(item);
        LogInfo("[SyncQueue] Картинка {} синхронизирована успешно!", item.fileId);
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
    FIELDS(isSyncing);
    METHODS(LoadQueue, SaveQueue, RemoveFromSyncQueue, TrySyncAllImages);
}

COMPONENT(SyncIcon) {
    FIELDS(syncIconImage, img, cycles, lastCycleTimeBegin, CYCLE_DURATION);
}

}  // namespace marvek
