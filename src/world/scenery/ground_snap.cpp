/*
 * Sets buildings and fences down on the ground by casting rays from above them. A `QorHouse` does
 * it on request, through `SetNow` or `SetOnGround()`, taking its height first and its lean second.
 * A `QorFence` does it once, on creation in the editor.
 */
#include "world/scenery/ground_snap.h"

#include "engine/core/random.h"
#include "engine/physics/raycast.h"
#include "engine/scene/describe.h"
#include "engine/scene/engine.h"

namespace marvek {

namespace {

std::optional<RayHit> GroundUnder(const Vec3& point, LayerMask layers) {
    // Starting 20 m up also finds ground that lies above the point; the ray of 100 m reaches 80 m
    // below it.
    return Raycast({point + kUp * QorHouse::kProbeRise, -kUp}, QorHouse::kProbeLength, layers, Triggers::Ignore);
}

}  // namespace

void QorHouse::OnCreate() {
    TerrainLayerMask = MaskOf(Layer::kTerrain);
}

void QorHouse::OnFrame() {
    if (std::exchange(SetNow, false)) SetOnGround();
}

void QorHouse::SetOnGround() {
    Object& house = Owner();
    if (const auto hit = GroundUnder(house.Position(), TerrainLayerMask)) {
        house.SetPosition({house.Position().x, hit->point.y + kFloorLift, house.Position().z});
    }
    // A second ray, from the new height, gives the slope. A zero vector can stand for no ground,
    // since a surface normal has length 1.
    const Vec3 normal = NormalToGround(house.Position());
    if (normal == Vec3()) {
        LogWarning("{} has no ground under it, and keeps its bearing", house.Path());
        return;
    }
    // Turns from its present up to the normal on top of the rotation it has, so a repeat on the
    // same slope changes nothing.
    house.SetRotation(FromToRotation(house.Up(), normal) * house.Rotation());
}

Vec3 QorHouse::NormalToGround(const Vec3& point) const {
    const auto hit = GroundUnder(point, TerrainLayerMask);
    return hit ? hit->normal : Vec3();
}

Vec3 QorHouse::GetGround() const {
    return PointOnGround(Owner().Position());
}

Vec3 QorHouse::PointOnGround(const Vec3& point) const {
    const auto hit = GroundUnder(point, TerrainLayerMask);
    return hit ? hit->point : Vec3();
}

Vec3 QorHouse::PointOnGround(const Vec3& point, float radius) const {
    // x and z are drawn apart, so the points fill a square: with `radius` 10 a corner is 14.1 m
    // away.
    const float dx = Random::Shared().Float(-radius, radius);
    const float dz = Random::Shared().Float(-radius, radius);
    return PointOnGround(point + Vec3(dx, 0, dz));
}

COMPONENT(QorHouse) {
    FIELDS(TerrainLayerMask, SetNow);
    METHODS(SetOnGround);
}

void QorFence::OnCreate() {
    if (!InEditor()) return;
    // Without this a tree over the fence could stop the ray first.
    layerMask = kAllLayers & ~MaskOf(Layer::kTrees);
    Object& fence = Owner();
    const Ray down{fence.Position() + kUp * kProbeRise, -fence.Up()};
    if (const auto hit = Raycast(down, kProbeLength, layerMask)) fence.SetPosition(hit->point);
}

COMPONENT(QorFence) {
    FIELDS(layerMask);
}

}  // namespace marvek
