/*
 * Turns an `OutfitSetup` into JSON text and back. Two tables pair each JSON key with the member it
 * fills, and writing, reading and the lookup of a colour by name go through them. The keys must
 * therefore stay as they are for older texts to load.
 */
#include "appearance/outfit/outfit_setup.h"

#include "engine/core/json.h"

namespace marvek {
namespace {

// A colour without a row here is neither written, read nor found by `FindColor`.
constexpr std::pair<std::string_view, std::int64_t OutfitSetup::*> kColors[] = {
    {"SkinColor1", &OutfitSetup::SkinColor1},
    {"SkinColor2", &OutfitSetup::SkinColor2},
    {"SkinColor3", &OutfitSetup::SkinColor3},
    {"SkinReflectionColor", &OutfitSetup::SkinReflectionColor},
    {"HairColor", &OutfitSetup::HairColor},
    {"EyeColor1", &OutfitSetup::EyeColor1},
    {"EyeColor2", &OutfitSetup::EyeColor2},
    {"EyeColor3", &OutfitSetup::EyeColor3},
    {"EyeReflectionColor", &OutfitSetup::EyeReflectionColor},
    {"EyeLashColor", &OutfitSetup::EyeLashColor},
    {"ClothUpColor1", &OutfitSetup::ClothUpColor1},
    {"ClothUpColor2", &OutfitSetup::ClothUpColor2},
    {"ClothUpColor3", &OutfitSetup::ClothUpColor3},
    {"ClothDownColor1", &OutfitSetup::ClothDownColor1},
    {"ClothDownColor2", &OutfitSetup::ClothDownColor2},
    {"ClothDownColor3", &OutfitSetup::ClothDownColor3},
    {"SunglassColor1", &OutfitSetup::SunglassColor1},
    {"SunglassColor2", &OutfitSetup::SunglassColor2},
    {"GlovesColor", &OutfitSetup::GlovesColor},
    {"ShoesColor", &OutfitSetup::ShoesColor},
};

// Kept apart from the colours because these members are `int`, and so that `FindColor` cannot
// return one.
constexpr std::pair<std::string_view, int OutfitSetup::*> kGarments[] = {
    {"hair_num", &OutfitSetup::hair_num},
    {"top_num", &OutfitSetup::top_num},
    {"bottom_num", &OutfitSetup::bottom_num},
    {"shoes_num", &OutfitSetup::shoes_num},
    {"sunglasses_num", &OutfitSetup::sunglasses_num},
    {"gloves_num", &OutfitSetup::gloves_num},
    {"beards_num", &OutfitSetup::beards_num},
};

}  // namespace

// The pointer leads into this very setup, so the caller can write the colour through it, but only
// while the setup lives.
std::int64_t* OutfitSetup::FindColor(std::string_view name) {
    for (const auto& [known, field] : kColors) {
        if (known == name) return &(this->*field);
    }
    return nullptr;
}

std::string OutfitSetup::ToJson() const {
    Json json;
    for (const auto& [name, field] : kColors) json[name] = this->*field;
    for (const auto& [name, field] : kGarments) json[name] = this->*field;
    return json.Dump();
}

std::optional<OutfitSetup> OutfitSetup::FromJson(std::string_view text) {
    const std::optional<Json> json = Json::TryParse(text);
    // A text that parses but holds, say, an array or a number is refused here, before members are
    // looked up.
    if (!json || !json->IsObject()) return {};
    try {
        OutfitSetup setup;
        for (const auto& [name, field] : kColors) setup.*field = json->Find(name) ? json->At(name).AsInt64() : 0;
        for (const auto& [name, field] : kGarments) setup.*field = json->Find(name) ? json->At(name).AsInt() : 0;
        return setup;
    } catch (const DataError&) {
        // One value that throws discards the whole setup, so a caller never gets a half-filled
        // one.
        return {};
    }
}

}  // namespace marvek
