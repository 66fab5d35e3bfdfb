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

/// The hour's light and air as far as `cover`, 0..1, of the sky lies under `cloud`. Cloud greys each colour of the hour
/// and filters it by its own, so that rain at dusk stays darker than rain at noon; its air is at least as thick.
SkySample UnderCloud(const SkySample& clear, const SkySample& cloud, float cover);

}  // namespace marvek
