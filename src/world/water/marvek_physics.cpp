/*
 * Finds heights by casting a ray straight down, with water and ground told apart by layer. For
 * water that the ray misses, the boxes gathered by `Init` give a level instead, so they must be
 * gathered again when the scene's water changes.
 */
#include "world/water/marvek_physics.h"

#include "engine/physics/raycast.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

std::optional<float> HeightBelow(const Vec3& point, LayerMask layers, Triggers triggers) {
    constexpr float kReach = 20000;  // m
    const auto hit = Raycast({point, -kUp}, kReach, layers, triggers);
    if (!hit) return {};
    return hit->point.y;
}

}  // namespace

void MarvekPhysics::Init() {
    LogInfo("MarvekPhysics.Init");
    WaterObjectsColliders = FindWaterBoxes();
}

std::optional<float> MarvekPhysics::PointUpWater(const Vec3& point) {
    return HeightBelow(point, MaskOf(Layer::kWater), Triggers::Hit);
}

float MarvekPhysics::GetWaterHeight(const Vec3& point) const {
    if (const auto surface = PointUpWater(point)) return *surface;
    float height = kNoGround;
    // Where boxes overlap, the last one in the list decides.
    for (const Ref<BoxCollider>& box : WaterObjectsColliders) {
        // The box's own numbers, not the world's: water is laid out so that their sum is its level.
        if (box && PointInOABB(point, *box)) height = box->Center().y + box->Size().y;
    }
    return height;
}

bool MarvekPhysics::isInWaterArea(const Vec3& point) const {
    // The boxes only tell whether the scene has water; the answer itself needs a surface below the
    // point.
    return !WaterObjectsColliders.empty() && PointUpWater(point);
}

float MarvekPhysics::GetTerrainHeightUnderFeet(const Vec3& pos) const {
    constexpr LayerMask kFloors = MaskOf(Layer::kTerrain, Layer::kRoad, Layer::kDefault, Layer::kPlayer);
    return HeightBelow(pos, kFloors, Triggers::Ignore).value_or(kNoGround);
}

WhatAroundInfo MarvekPhysics::WhatAround(const Vec3& pos) const {
    const float water = GetWaterHeight(pos);
    const float floor = GetTerrainHeightUnderFeet(pos);
    // Water at 2 over a floor at -3 gives a depth of 5; a floor at 4 would make the flag false.
    return {isInWaterArea(pos) && floor <= water, water - floor, water, floor};
}

COMPONENT(MarvekPhysics) {
    METHODS(Init);
}

}  // namespace marvek
