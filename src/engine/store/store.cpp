/*
 * Looks preferences up by key and type, and records whether anything changed. The getters go
 * through `Find`, which gives null both for a missing key and for another type, so the fallback
 * covers the two alike. `changed_` is set only when the contents really differ, and stays set
 * until `SavedStore` submits them.
 */
#include "engine/store/store.h"

#include "engine/core/log.h"

namespace marvek {

template <class T>
const T* Store::Find(std::string_view key) const {
    const auto entry = values_.find(key);
    return entry == values_.end() ? nullptr : std::get_if<T>(&entry->second);
}

int Store::GetInt(std::string_view key, int fallback) const {
    if (const bool* flag = Find<bool>(key)) return *flag;
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

std::int64_t Store::GetInt64(std::string_view key, std::int64_t fallback) const {
    // An int widens without loss; `GetInt` does not read an int64 in return, since it might not
    // fit.
    if (const int* narrow = Find<int>(key)) return *narrow;
    const std::int64_t* value = Find<std::int64_t>(key);
    return value ? *value : fallback;
}

float Store::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

bool Store::GetBool(std::string_view key, bool fallback) const {
    // A stored int 5 reads as true, and the fallback passes through `GetInt` as 0 or 1.
    return GetInt(key, fallback) != 0;
}

std::string Store::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

Color32 Store::GetColor(std::string_view key, Color32 fallback) const {
    const Color32* value = Find<Color32>(key);
    return value ? *value : fallback;
}

bool Store::Keeps(std::string_view key, const Value& value) {
    const std::string* text = std::get_if<std::string>(&value);
    return key.size() <= kMaxTextBytes && (!text || text->size() <= kMaxTextBytes);
}

void Store::Set(std::string_view key, Value value) {
    if (!Keeps(key, value)) {
        LogError("a value too long to keep is not stored under \"{:.40}\"", key);
        return;
    }
    const auto entry = values_.find(key);
    // Variants compare their type first, so int 1 over a stored true is still a change.
    if (entry != values_.end() && entry->second == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    changed_ = true;
}

void Store::DeleteKey(std::string_view key) {
    changed_ |= values_.erase(std::string(key)) > 0;
}

void Store::DeleteAll() {
    // Has to be asked before the clear, after which the map is empty in any case.
    changed_ |= !values_.empty();
    values_.clear();
}

}  // namespace marvek
