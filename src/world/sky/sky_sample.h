#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace marvek {

/// One picture of the sky, with the light and air that go with it.
struct SkySample {
    std::string TextureName;  ///< also names its two cube maps
    Color Light;
    Color Ambient;
    Color Shadow;  ///< what a shadow leaves of the sun's light
    Color FogColor;
    Color DownHorisontColor;
    Quat LightRotation;
    float fogginess = 0;  ///< 0..1
    Vec2 LightOnUvPos;    ///< where the sun sits on the picture

    static void Describe(Description<SkySample>& type);
};

/// The light and air between two samples; `t` is clamped to 0..1.
SkySample Lerp(const SkySample& from, const SkySample& to, float t);

}  // namespace marvek
