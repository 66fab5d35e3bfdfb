/*
 * Finds the scene's water volumes and tests a point against them, one volume per call, to spread
 * the work over the frames.
 */
#include "world/water/water_areas.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

void WaterDescription::OnCreate() {
    // Kept before the camera starts to move the object up and down.
    if (water_in) water_in_start_y = water_in->Position().y;
}

bool PointInOABB(const Vec3& point, const BoxCollider& box) {
    return glm::all(glm::lessThan(glm::abs(box.Owner().PointToLocal(point) - box.Center()), box.Size() / 2.0f));
}

std::vector<Ref<BoxCollider>> FindWaterBoxes() {
    std::vector<Ref<BoxCollider>> boxes;
    for (const Ref<Object>& water : FindAllWithTag("water")) {
        if (const auto box = water->Get<BoxCollider>()) boxes.push_back(box);
    }
    return boxes;
}

WaterRound::Step WaterRound::Advance(const Vec3& point) {
    Step step;
    // With three volumes every third call ends a round. The first call ends an empty one, so it
    // answers false and fetches the volumes.
    if (++cc >= Count(was)) {
        cc = 0;
        step.wasInWater = std::exchange(was_in_water, false);
        was = FindWaterBoxes();
    }
    if (HasIndex(was, cc)) step.area = was[cc];
    step.inside = step.area && PointInOABB(point, *step.area);
    was_in_water |= step.inside;
    return step;
}

COMPONENT(WaterDescription) {
    FIELDS(color, fog_density, dragForce, water_in);
}

}  // namespace marvek
