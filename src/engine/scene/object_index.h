/*
 * Groups raw object pointers by string key, each group ordered by serial, and since it owns
 * nothing, an object has to be removed under the key it was added with before its memory goes.
 */
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/scene/object.h"

namespace marvek {

/// Objects by a name or a tag, oldest first. The empty key is not indexed.
class ObjectIndex {
public:
    using Bucket = std::map<std::uint64_t, Object*>;

    void Add(const std::string& key, Object& object) {
        if (!key.empty()) buckets_[key].emplace(object.Serial(), &object);
    }

    void Remove(const std::string& key, const Object& object) {
        const auto bucket = buckets_.find(key);
        if (bucket == buckets_.end()) return;
        bucket->second.erase(object.Serial());
        // Drops the emptied bucket, which ends any reference that Find gave out for this key.
        if (bucket->second.empty()) buckets_.erase(bucket);
    }

    const Bucket& Find(std::string_view key) const {
        static const Bucket kNone;
        const auto bucket = buckets_.find(key);
        return bucket == buckets_.end() ? kNone : bucket->second;
    }

private:
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::unordered_map<std::string, Bucket, Hash, std::equal_to<>> buckets_;
};

}  // namespace marvek
