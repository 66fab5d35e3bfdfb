/*
 * Works out the colour of the sky in any direction, and maps directions to places in the sky's
 * picture and back. At starts with clear air, lays cirrus and then cumulus over it, and melts the
 * lowest part into the fog. Cirrus is a single sheet read from noise, while cumulus is found by
 * marching through thin slices of a cloud layer and asking Depth at each. Colours stay in linear
 * light until At returns.
 */
#include "bake/scenery/sky_painter.h"

#include "bake/scenery/billows.h"
#include "engine/core/rotation.h"
#include "engine/scene/codec.h"

namespace marvek {
namespace {

constexpr float kCloudBase = 1.3f;       // km
constexpr float kCloudThickness = 1.1f;  // km
constexpr float kCirrusHeight = 7;       // km
constexpr float kHazeDistance = 30;      // km
constexpr int kCloudSlices = 48;

Vec3 LightOf(const Color& color) {
    return Vec3(ToLinear(color));
}

/// How far a ray goes until it is `height` up. The earth curves, so that is never endless.
float DistanceToHeight(const Vec3& direction, float height) {
    constexpr float kEarthRadius = 2500;  // km; less than is true, to bring the clouds down to the horizon
    // With a height of 1.3 km this gives about 80.6 km at the horizon and 1.3 km straight up.
    const float rise = kEarthRadius * direction.y;
    return std::sqrt(rise * rise + 2 * kEarthRadius * height) - rise;
}

}  // namespace

Vec3 SkyDirection(const Vec2& uv) {
    // The cubic spends rows on the low sky: v = 0.5 is only 21.4 degrees up. It is odd, so v = -1
    // points straight down.
    return Euler(-90 * (0.3f * uv.y + 0.7f * uv.y * uv.y * uv.y), 360 * (uv.x - 0.5f), 0) * kForward;
}

Vec2 SkyUv(const Vec3& direction) {
    const float height = std::asin(Clamp01(direction.y)) / (kPi / 2);
    float v = 1;
    // Newton's method, since the cubic has no handy inverse. Its slope is at least 0.3, so the
    // division holds, and starting from 1 it comes down to the root without overshooting.
    // Directions below the horizon were clamped and end near v = 0.
    for (int i = 0; i < 8; ++i) v -= (0.3f * v + 0.7f * v * v * v - height) / (0.3f + 2.1f * v * v);
    return {std::atan2(direction.x, direction.z) / (2 * kPi) + 0.5f, v};
}

// `sun` holds the turn and then the height, in degrees; the height is negated because a negative
// pitch looks up. A row's `horizon`, if present, takes the place of `fog`.
SkyPainter::SkyPainter(const Json& row)
    : toSun_(Euler(-row.At("sun").AsVec2().y, row.At("sun").AsVec2().x, 0) * kForward),
      fog_(LightOf(row.At(row.Find("horizon") ? "horizon" : "fog").AsColor())),
      glow_(LightOf(row.At("glow").AsColor())),
      cloudLit_(LightOf(row.At("cloudLit").AsColor())),
      cloudShade_(LightOf(row.At("cloudShade").AsColor())),
      cumulus_(row.At("cumulus").AsFloat()),
      cirrus_(row.At("cirrus").AsFloat()),
      heaps_(256, 8, 4, row.At("seed").AsInt()),
      wisps_(512, 4, 7, row.At("seed").AsInt() + 50, 0.62f) {
    ReadValue(air_, row.At("air"));
}

Color SkyPainter::At(const Vec3& direction) const {
    const Vec3 air = Air(direction);
    Vec3 light = air;
    float clear = 1;
    // Far to near, as each layer covers what is already there. Cirrus counts as if at a quarter of
    // its height, so haze swallows it later.
    for (const auto& [layer, height] :
         {std::pair(Cirrus(direction), kCirrusHeight / 4), {Cumulus(direction), kCloudBase}}) {
        // Overhead, cumulus keeps nearly all its strength; at the horizon, 80.6 km away, less than
        // 1% is left.
        const float seen = std::exp(-Square(DistanceToHeight(direction, height) / kHazeDistance) * 0.7f);
        light = light * (1 - layer.a * seen) + Vec3(layer) * seen;
        clear *= 1 - layer.a * seen;
    }
    // Far land is drawn in the fog's colour, and must melt into the sky.
    light = Lerp(fog_, light, Ramp(0, 0.045f, direction.y));
    return {LinearToSrgb(light.r), LinearToSrgb(light.g), LinearToSrgb(light.b), clear};
}

float SkyPainter::FarSide(const Vec3& direction) const {
    // The second ramp shuts this off once the sun is more than about 17 degrees up.
    return Ramp(0.8f, -0.6f, Dot(direction, toSun_)) * Ramp(0.3f, 0.08f, toSun_.y);
}

Vec3 SkyPainter::CloudLight(const Vec3& direction) const {
    return cloudLit_ * Lerp(Vec3(1), Vec3(0.62f, 0.62f, 1.2f), FarSide(direction));
}

Vec3 SkyPainter::Air(const Vec3& direction) const {
    const Vec3 clear = LightOf(air_.Evaluate(std::asin(Clamp01(direction.y)) * kRadToDeg));
    // The glow of a low sun spreads along the horizon, while the far side of the sky lies in the earth's shadow.
    const float offSun = Length((direction - toSun_) * Vec3(1, 2.6f, 1));
    const Vec3 dimmed =
        clear * Lerp(Vec3(1), Vec3(0.45f, 0.66f, 1.15f), FarSide(direction) * Ramp(0.5f, 0, direction.y));
    // Height counts 2.6 times in the distance: 0.3 to the side of the sun leaves 43% of the glow's
    // peak, 0.3 above it only 11%.
    return dimmed + glow_ * (0.7f * std::exp(-offSun * 2.8f));
}

Vec4 SkyPainter::Cirrus(const Vec3& direction) const {
    const Vec2 place = Vec2(direction.x, direction.z) * DistanceToHeight(direction, kCirrusHeight);
    const Vec2 combed(place.x * 0.9f + place.y * 0.44f, place.y * 0.9f - place.x * 0.44f);
    const float swirl = heaps_.At(place / 260.0f);
    // Unequal divisors draw the noise out into streaks along the turned axis, and the swirl bends
    // them.
    const float streaks = wisps_.At(combed / Vec2(150, 55) + swirl * 0.12f);
    const float cover = Ramp(0.72f - 0.4f * cirrus_, 1, streaks) * 0.8f;
    const float nearSun = std::exp(-Distance(direction, toSun_) * 2);
    return Vec4(CloudLight(direction) * (0.85f + 0.6f * nearSun), 1) * cover;
}

float SkyPainter::Depth(const Vec3& point) const {
    const float up = (point.y - kCloudBase) / kCloudThickness;
    const Vec2 place(point.x, point.z);
    // More `cumulus` lowers the threshold. The signed square trims heaps towards their tops, and
    // the last term cuts them off sharply near the base, which leaves it flat.
    const float heap = heaps_.At(place / 30.0f) - (0.82f - 0.55f * cumulus_) - 0.36f * up * std::abs(up) -
                       0.9f * std::max(0.08f - up, 0.0f);
    // Spares the billows well outside a heap, where only a value above about 0.84 could have
    // lifted the point into cloud.
    if (heap < -0.07f) return heap;
    return heap + (Billows(point / 1.9f) - 0.55f) * 0.24f;
}

Vec4 SkyPainter::Cumulus(const Vec3& direction) const {
    const float silverLining = 1 + 1.3f * std::exp(-Distance(direction, toSun_) * 3.5f);
    const Vec3 lit = CloudLight(direction) * silverLining;
    const float slice = kCloudThickness / kCloudSlices;
    Vec4 layer(0);
    // Runs from the base upwards, so from near to far, and stops once hardly anything behind could
    // show.
    for (int i = 0; i < kCloudSlices && layer.a < 0.985f; ++i) {
        const float height = kCloudBase + slice * i;
        Vec3 point = direction * DistanceToHeight(direction, height);
        // The ray is straight but the layer curves with the earth, so the height above ground
        // replaces the ray's own y, which would be 0 at the horizon.
        point.y = height;
        const float depth = Depth(point);
        if (depth <= 0) continue;

        float inTheWay = 0;
        for (const float step : {0.1f, 0.3f, 0.7f}) inTheWay += std::max(Depth(point + toSun_ * step) + 0.012f, 0.0f);
        // The quick term darkens soon and the slow one keeps thick cloud from going flat: 0.2 in
        // the way leaves 0.23 of the sun.
        const float sunlit = 0.75f * std::exp(-inTheWay * 11) + 0.25f * std::exp(-inTheWay * 2.5f);
        const Vec3 shade = cloudShade_ * (0.85f + 0.7f * i / kCloudSlices);
        // A slanting ray crosses more of each slice. The floor of 0.2 limits that to five times
        // and avoids dividing by zero at the horizon.
        const float cover = 1 - std::exp(-depth * 260 * slice / std::max(direction.y, 0.2f));
        // Nearer slices have already taken `layer.a`, so this one gets a share of what is left.
        layer += Vec4(Lerp(shade, lit, sunlit), 1) * (cover * (1 - layer.a));
    }
    return layer;
}

}  // namespace marvek
