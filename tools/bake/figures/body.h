#pragma once

#include "bake/figures/skeleton.h"
#include "bake/mesh/field.h"
#include "engine/assets/mesh.h"

namespace marvek::figures {

/// A person's build, as distances to the right half of the body at rest.
class Body {
public:
    explicit Body(const Json& build);

    const Skeleton skeleton;
    const float limbs;  ///< the girth of arms and neck, and the size of hands and feet; 1 for an average man

    /// Without head, hands and feet. `slack` (0..1) hangs loosely over waist and limbs, as cloth does.
    float Whole(const Vec3& point, float slack = 0) const;

    /// Positive on the arm and negative on the rest, with zero along the seam of a sleeve.
    float Armness(const Vec3& point) const;

    /// In the spaces of the wrist (hanging down, thumb forward) and of the ground under the ankle.
    float Hand(const Vec3& point) const;
    float Shoe(const Vec3& point, float shaftHeight) const;

    /// For any point near the body, on either side. Cloth and the skin under it thus move as one.
    Mesh::Influence InfluenceAt(const Vec3& point) const;

private:
    float Trunk(const Vec3& point, float slack) const;
    float Arm(const Vec3& point, float slack) const;
    float Leg(const Vec3& point, float slack) const;

    float chest_, waist_, hips_, bust_;
};

}  // namespace marvek::figures
