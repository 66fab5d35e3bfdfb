#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marvek {

/// What a driver wears. Colours are packed as 0xAABBGGRR, unlike those of paint.
struct OutfitSetup {
    std::int64_t SkinColor1 = 0, SkinColor2 = 0, SkinColor3 = 0, SkinReflectionColor = 0;
    std::int64_t HairColor = 0;
    std::int64_t EyeColor1 = 0, EyeColor2 = 0, EyeColor3 = 0, EyeReflectionColor = 0;
    std::int64_t EyeLashColor = 0;
    std::int64_t ClothUpColor1 = 0, ClothUpColor2 = 0, ClothUpColor3 = 0;
    std::int64_t ClothDownColor1 = 0, ClothDownColor2 = 0, ClothDownColor3 = 0;
    std::int64_t SunglassColor1 = 0, SunglassColor2 = 0;
    std::int64_t GlovesColor = 0;
    std::int64_t ShoesColor = 0;
    int hair_num = 0, top_num = 0, bottom_num = 0, shoes_num = 0, sunglasses_num = 0, gloves_num = 0, beards_num = 0;

    /// Null for a name that is no colour's.
    std::int64_t* FindColor(std::string_view name);

    std::string ToJson() const;

    /// Empty for a text that cannot be read. Fields that it lacks are 0.
    static std::optional<OutfitSetup> FromJson(std::string_view text);

    bool operator==(const OutfitSetup&) const = default;
};

}  // namespace marvek
