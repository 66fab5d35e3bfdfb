#pragma once

#include <array>

namespace marvek {

/// What a quality level trades for speed. Screen passes are always drawn at full resolution.
struct Quality {
    float resolutionScale;
    int samples;           ///< for each pixel; 0 for no multisampling
    int shadowMapSize;     ///< 0 for no shadows
    float shadowDistance;  ///< m
    float detail;          ///< scales the distances at which levels of detail change
    int localLights;       ///< spot and point lights in one view
    int anisotropy;
    int particleStride;  ///< one in this many particles is drawn, and that one denser
};

inline constexpr int kMaxLocalLights = 8;

// clang-format off
inline constexpr std::array<Quality, 7> kQualityLevels{{
    {0.5f,  0,    0,   0, 0.4f,  2,  1, 4},
    {0.67f, 0, 1024,  25, 0.55f, 2,  1, 3},
    {0.85f, 0, 1024,  35, 0.7f,  4,  2, 2},
    {1,     0, 2048,  45, 0.85f, 4,  4, 1},
    {1,     4, 2048,  60, 1,     6,  4, 1},
    {1,     4, 2048,  70, 1.2f,  8,  8, 1},
    {1,     8, 4096, 110, 1.6f,  8, 16, 1},
}};
// clang-format on

inline constexpr int kDefaultQualityLevel = 4;

}  // namespace marvek
