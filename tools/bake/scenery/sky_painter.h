#pragma once

#include "bake/scenery/noise_tile.h"
#include "engine/core/curve.h"
#include "engine/core/json.h"

namespace marvek {

/// A sky's picture runs all round from left to right, with +z in its middle, and from the horizon up to the zenith.
/// Most of its rows go to the low sky, which is what a driver sees.
Vec3 SkyDirection(const Vec2& uv);
Vec2 SkyUv(const Vec3& direction);

/// Paints one row of the table of skies: clear air, a veil of cirrus, and heaped clouds lit by the sun.
class SkyPainter {
public:
    explicit SkyPainter(const Json& row);

    /// Alpha is 1 where the sky is clear and 0 where cloud hides it.
    Color At(const Vec3& direction) const;

private:
    // These work in linear light. A layer's alpha is its cover, and its colour is already multiplied by that.
    Vec3 Air(const Vec3& direction) const;
    Vec4 Cirrus(const Vec3& direction) const;
    Vec4 Cumulus(const Vec3& direction) const;

    /// 0..1: how far into the cool half of the sky that lies opposite a low sun.
    float FarSide(const Vec3& direction) const;
    Vec3 CloudLight(const Vec3& direction) const;

    /// Positive inside a heaped cloud. Places in the sky are in km.
    float Depth(const Vec3& point) const;

    Vec3 toSun_;
    Gradient air_;
    Vec3 fog_, glow_, cloudLit_, cloudShade_;
    float cumulus_, cirrus_;  ///< 0..1
    NoiseTile heaps_, wisps_;
};

}  // namespace marvek
