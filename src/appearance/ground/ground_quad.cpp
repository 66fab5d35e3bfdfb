/*
 * Finds ground by raycasts through layerMask, ignoring triggers, and lays the quad on it. Derived
 * classes set lead and layerMask before they use these.
 */
#include "appearance/ground/ground_quad.h"

#include "engine/physics/raycast.h"

namespace marvek {
namespace {

// m
constexpr float kRayLift = 0.5f;  // the shader SunShadow relies on this
constexpr float kRayLength = 100;
constexpr float kClearance = 0.03f;

}  // namespace

LayerMask GroundQuad::AllButTheCar() const {
    // Reads the parent's layer, so the quad must still be attached to its parent.
    return ~MaskOf(Owner().Parent()->Layer(), Owner().Layer(), Layer::kNoIteraction);
}

std::optional<Vec3> GroundQuad::PointAlong(const Vec3& from, const Vec3& direction) const {
    const auto hit = Raycast({from + kUp * kRayLift, direction}, kRayLength, layerMask, Triggers::Ignore);
    // Raised along world up: ground at height 2 puts the quad at 2.03.
    return hit ? std::optional(hit->point + kUp * kClearance) : std::nullopt;
}

std::optional<Vec3> GroundQuad::NormalBelow(float lift) const {
    const auto hit = Raycast({Owner().Position() + kUp * lift, -kUp}, kRayLength, layerMask, Triggers::Ignore);
    return hit ? std::optional(hit->normal) : std::nullopt;
}

void GroundQuad::LieOn(const Vec3& normal) {
    // The heading turns first, then the tilt; on level ground only the heading remains.
    Owner().SetRotation(FromToRotation(kUp, normal) * Euler(0, lead->EulerAngles().y, 0));
}

}  // namespace marvek
