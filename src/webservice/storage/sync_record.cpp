/*
 * Turns the upload queue into one line of JSON and back. Write and Read share their field names by
 * spelling alone, so a name changed on one side must change on the other, and text stored under
 * the old name is then refused. Read rejects the whole text for one malformed item, but only
 * counts and leaves out an item of an unknown kind.
 */
#include "webservice/storage/sync_record.h"

#include <stdexcept>

#include "engine/core/json.h"

namespace marvek::SyncRecord {
namespace {

/// An item of an unknown kind is empty; one that lacks a field or has one of the wrong form throws.
std::optional<SyncItem> ReadItem(const Json& item) {
    const Json *fileId = item.Find("fileId"), *localPath = item.Find("localPath"), *timestamp = item.Find("timestamp"),
               *carName = item.Find("carName"), *type = item.Find("resourceType");
    for (const Json* text : {fileId, localPath, carName}) {
        if (!text || !text->IsString()) throw std::invalid_argument("a text of an item is missing");
    }
    // The form is checked before the kind, so an item of an unknown kind that also lacks a field
    // rejects the whole text instead of being left out.
    if (!timestamp || !timestamp->IsInteger() || !type || !type->IsInteger())
        throw std::invalid_argument("a number of an item is missing");
    const std::int64_t kind = type->AsInt64();
    // Compared in 64 bits, before the cast: 4294967297 would narrow to 1 and pass for a known
    // kind. With 2 as the last kind, 3 is left out.
    if (kind < 0 || kind > kLastResourceType) return std::nullopt;
    return SyncItem{fileId->AsString(), localPath->AsString(), timestamp->AsInt64(), carName->AsString(),
                    static_cast<int>(kind)};
}

}  // namespace

std::string Write(const SyncQueueWrapper& queue) {
    Json items = Json::Array();
    for (const SyncItem& item : queue.items) {
        items.Push(Json::Object({{"fileId", item.fileId},
                                 {"localPath", item.localPath},
                                 {"timestamp", item.timestamp},
                                 {"carName", item.carName},
                                 {"resourceType", item.resourceType}}));
    }
    return Json::Object({{"items", std::move(items)}}).Dump();
}

std::optional<ReadResult> Read(std::string_view text) {
    const std::optional<Json> record = Json::TryParse(text);
    if (!record || !record->IsObject()) return std::nullopt;
    ReadResult read;
    const Json* items = record->Find("items");
    // A null "items" counts as none; another value that is not an array rejects the text.
    if (!items || items->IsNull()) return read;
    if (!items->IsArray()) return std::nullopt;
    try {
        for (const Json& item : items->Items()) {
            if (!item.IsObject()) return std::nullopt;
            if (std::optional<SyncItem> known = ReadItem(item)) {
                read.queue.items.push_back(std::move(*known));
            } else {
                ++read.unknownKinds;
            }
        }
    } catch (const std::invalid_argument&) {
        // ReadItem's throw ends here, and the items read before it are dropped too.
        return std::nullopt;
    }
    return read;
}

}  // namespace marvek::SyncRecord
