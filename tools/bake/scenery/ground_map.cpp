/*
 * Keeps a landscape's shading as one texel for every 2 m square, row by row: the constructor fills
 * in the dryness, Add then raises single channels, and Picture turns the values so far into bytes.
 */
#include "bake/scenery/ground_map.h"

namespace marvek {

GroundMap::GroundMap(const Rect& area, const std::function<float(Vec2)>& dryness)
    : area_(area), width_(RoundToInt(area.size.x / kTexel)), height_(RoundToInt(area.size.y / kTexel)) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            texels_.emplace_back(0, 0, dryness(area.position + (Vec2(x, y) + 0.5f) * kTexel), 0);
    }
}

void GroundMap::Add(Channel channel, const Vec2& center, float reach, float strength, const Vec2& core, float yaw) {
    const Vec2 middle = (center - area_.position) / kTexel;
    // Half the core's diagonal plus the reach covers the spot at any yaw, so the loops visit no
    // more than this square, cut off at the map's edge.
    const float radius = (Length(core) / 2 + reach) / kTexel;
    const Vec2 right(std::cos(yaw * kDegToRad), -std::sin(yaw * kDegToRad));
    for (int y = std::max(FloorToInt(middle.y - radius), 0); y < std::min(CeilToInt(middle.y + radius), height_); ++y) {
        for (int x = std::max(FloorToInt(middle.x - radius), 0); x < std::min(CeilToInt(middle.x + radius), width_);
             ++x) {
            const Vec2 offset = (Vec2(x, y) + 0.5f - middle) * kTexel;
            const Vec2 local(Dot(offset, right), Dot(offset, Vec2(-right.y, right.x)));
            const float distance = Length(glm::max(glm::abs(local) - core / 2.0f, 0.0f));
            float& value = texels_[y * width_ + x][channel];
            // Moves towards 1 instead of adding, so spots that overlap stay in range: two of
            // strength 0.5 give 0.5, then 0.75.
            value = Lerp(value, 1, strength * Ramp(reach, 0, distance));
        }
    }
}

Bitmap GroundMap::Picture() const {
    Bitmap picture(width_, height_);
    std::ranges::transform(texels_, picture.Pixels().begin(), [](const Vec4& texel) {
        return ToColor32({texel.x, texel.y, texel.z, texel.w});
    });
    return picture;
}

}  // namespace marvek
