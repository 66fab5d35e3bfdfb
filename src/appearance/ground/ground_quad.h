#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace marvek {

/// A flat picture that lies on the ground near a car. Where its ray finds no ground, it stays as it is.
class GroundQuad : public Component {
protected:
    /// Every layer but its own, its parent's and the one that nothing meets.
    LayerMask AllButTheCar() const;

    /// Where the quad may lie, as seen from a little above `from`.
    std::optional<Vec3> PointAlong(const Vec3& from, const Vec3& direction) const;

    /// The slope of the ground, as seen from `lift` m above the quad.
    std::optional<Vec3> NormalBelow(float lift) const;

    /// Tilts it to the slope, heading as `lead` does.
    void LieOn(const Vec3& normal);

    Ref<Object> lead;  ///< what it follows: the parent that it was made under
    LayerMask layerMask = 0;
};

}  // namespace marvek
