#pragma once

#include <functional>

#include "bake/cars/profile.h"
#include "bake/mesh/solids.h"

namespace marvek::cars {

/// How finely a car is made.
enum class Detail { Near, Lining, Far };

/// A walled, lidded form, the same on both sides: a car is one for the body and one for the cabin on top of it.
/// A point of the wall is named by `around` (see the constants) and `level`: 0 at the foot, 1 at the rim of the lid.
struct Hull {
    /// Places around the right half.
    static constexpr float kNose = 0, kFrontCorner = 1, kSideFront = 2, kSideRear = 3, kRearCorner = 4, kTail = 5;

    struct End {
        float z = 0;
        Vec2 corner;     ///< radii across and along, m
        float bow = 0;   ///< how far the middle stands proud of the corners, m
        float edge = 0;  ///< how far the rounding of the upper edge reaches into the lid, m
        Profile inset;   ///< by level, m
    };

    End front, rear;
    float halfWidth = 0;
    Profile sideInset;  ///< by level, m
    float sideEdge = 0;
    float edgeLevel = 0.9f;  ///< where the wall begins to round into the lid

    std::function<float(float z)> taper;          ///< share of the width
    std::function<float(float x, float z)> foot;  ///< height
    std::function<float(float x, float z)> lid;   ///< height
    std::function<float(float z)> lift;           ///< raises the foot without bending the lines above it; optional
    std::vector<float> stations;                  ///< the z at which these bend

    Vec3 At(float around, float level) const;

    /// The right half of the wall at one level, from nose to tail.
    Path HalfRing(float level, Detail detail) const;

    /// The whole of it seen from above, as (x, z).
    Contour Plan(float level) const;

    /// Walls and lid, open below.
    Shape Build(Detail detail) const;

    /// What closes it below.
    Shape Floor(Detail detail) const;

private:
    /// `edge` is 0 on the wall, and 1 on the rim of the lid.
    Vec2 PlanPoint(float around, float level, float edge) const;
    Vec3 WallPoint(float around, float level) const;
    std::vector<float> Columns(Detail detail) const;
    std::vector<float> Levels(Detail detail) const;
    Shape HalfLid(Detail detail) const;
};

}  // namespace marvek::cars
