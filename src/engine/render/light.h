#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace marvek {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

/// What a lightmap knows of a light.
struct LightBaking {
    bool baked = false;  ///< its light is in the lightmaps already, so it leaves lightmapped surfaces alone
    int bakeType = 0;
    int mixedLightingMode = 0;
    int occlusionMaskChannel = -1;
    int probeOcclusionLightIndex = -1;
};

/// Shines along its object's forward axis, or all round. The brightest directional light is the sun, which alone
/// casts shadows; the others light each pixel, as many of the nearest as the quality level allows.
class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = kWhite;
    float intensity = 1;   ///< at 1 a surface that faces it shows its own colour
    float range = 10;      ///< at which a spot or point light has faded out, m
    float spotAngle = 30;  ///< across the whole cone, degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
    LightBaking baking;

    /// The box around all that a spot or point light reaches.
    Bounds Reach() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace marvek
