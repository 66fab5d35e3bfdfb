#pragma once

#include "engine/scene/describe.h"

/// Plain records as JSON text, for stores and peers.
namespace marvek {

/// Members stand in the order of the record's description, and 64-bit integers are exact.
template <Record T>
std::string ToJson(const T& record) {
    return WriteValue(record).Dump();
}

/// Empty when the text is malformed or a member has the wrong type. A member that is missing keeps its default,
/// and one that this version does not know is skipped.
template <Record T>
std::optional<T> FromJson(std::string_view text) {
    try {
        Json json = Json::Parse(text, "record");
        std::erase_if(json.Members(), [](const Json::Member& one) { return !MembersOf<T>().FindField(one.key); });
        T record{};
        ReadValue(record, json);
        return record;
    } catch (const DataError&) {
        return {};
    }
}

}  // namespace marvek
