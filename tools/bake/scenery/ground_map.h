#pragma once

#include "bake/scenery/noise_tile.h"
#include "engine/core/geometry.h"

namespace marvek {

/// One picture over a whole landscape, which the shader "Ground" lays on grass and paving alike.
class GroundMap {
public:
    /// The picture's channels, each 0..1.
    enum Channel {
        kShade,      ///< under trees and beside walls
        kLamplight,  ///< at night
        kDryness,    ///< from lush grass to straw
        kCanopy,     ///< what stands tall enough to throw a long shadow
    };

    static constexpr float kTexel = 2;  ///< m

    GroundMap(const Rect& area, const std::function<float(Vec2)>& dryness);

    /// Adds a soft spot: `strength` over the rectangle `core`, turned by `yaw`, and nothing beyond `reach` m from it.
    void Add(Channel channel, const Vec2& center, float reach, float strength, const Vec2& core = {}, float yaw = 0);

    Bitmap Picture() const;

    /// The scale and offset that turn a place into texture coordinates.
    Vec4 Projection() const { return {1.0f / area_.size, -area_.position / area_.size}; }

private:
    Rect area_;
    int width_, height_;
    std::vector<Vec4> texels_;
};

}  // namespace marvek
