#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marvek {

/// Every object is on one of 32 layers, which cameras, rays and collisions choose between.
namespace Layer {

inline constexpr int kCount = 32;

inline constexpr int kDefault = 0;
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
inline constexpr int kUnderPlant = 6;
inline constexpr int kGrass = 7;
inline constexpr int kRoad = 8;
inline constexpr int kPlayer = 9;
inline constexpr int kTerrain = 10;
inline constexpr int kWheel = 11;
inline constexpr int kMan = 12;
inline constexpr int kTrees = 17;
inline constexpr int kZone = 19;  ///< gates, exits, bays
inline constexpr int kTraffic = 23;
inline constexpr int kNoIteraction = 27;

/// The names are those above without the "k".
std::optional<int> FromName(std::string_view name);

}  // namespace Layer

/// One bit for each layer.
using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

constexpr LayerMask MaskOf(auto... layers) {
    return (LayerMask{0} | ... | (LayerMask{1} << layers));
}

}  // namespace marvek
