/*
 * Writes a `PaintSetup` as JSON and reads it back, and reaches its six colours by index. One table
 * serves both: its names are the JSON keys, and its order is the order of the indices.
 */
#include "appearance/paint/paint_setup.h"

#include <array>

#include "engine/core/json.h"

namespace marvek {
namespace {

// The order must match `kPaintColors`, because `Paint` uses one index for both lists; index 1, for
// example, is `specColor`. Swapping rows would swap colours between players.
constexpr std::array<std::pair<const char*, std::int64_t PaintSetup::*>, 6> kColors = {{
    {"color", &PaintSetup::color},
    {"specColor", &PaintSetup::specColor},
    {"reflectionColor", &PaintSetup::reflectionColor},
    {"HighlightColor1", &PaintSetup::HighlightColor1},
    {"HighlightColor2", &PaintSetup::HighlightColor2},
    {"HighlightColor3", &PaintSetup::HighlightColor3},
}};

// A member of the wrong kind throws `DataError`, which `FromJson` turns into an empty result.
PaintSetup Read(const Json& json) {
    PaintSetup setup;
    if (const Json* value = json.Find("partType")) setup.partType = value->AsInt();
    if (const Json* value = json.Find("paintType")) setup.paintType = value->AsString();
    if (const Json* value = json.Find("material_name")) setup.material_name = value->AsString();
    for (const auto& [name, member] : kColors) {
        if (const Json* value = json.Find(name)) setup.*member = value->AsInt64();
    }
    return setup;
}

}  // namespace

std::string PaintSetup::ToJson() const {
    Json json = Json::Object({{"partType", partType}, {"paintType", paintType}, {"material_name", material_name}});
    for (const auto& [name, member] : kColors) json[name] = this->*member;
    return json.Dump();
}

std::optional<PaintSetup> PaintSetup::FromJson(std::string_view text) {
    const std::optional<Json> json = Json::TryParse(text);
    if (!json || !json->IsObject()) return std::nullopt;
    try {
        return Read(*json);
    } catch (const DataError&) {
        return std::nullopt;
    }
}

std::int64_t& PaintSetup::ColorAt(std::size_t index) {
    // `at` throws `std::out_of_range` for an index of 6 or more.
    return this->*kColors.at(index).second;
}

std::int64_t PaintSetup::ColorAt(std::size_t index) const {
    return this->*kColors.at(index).second;
}

}  // namespace marvek
