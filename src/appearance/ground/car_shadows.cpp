#include "appearance/ground/car_shadows.h"

#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

// From how far above itself each looks for the slope, m.
constexpr float kSlopeLift = 2;
constexpr float kSunSlopeLift = 20;

}  // namespace

void CarShadow::OnStart() {
    localPos = Owner().LocalPosition();
    lead = Owner().Parent();
    Owner().SetParent({});
    // A road lies above the terrain, and would cover a shadow on that.
    layerMask = MaskOf(Layer::kTerrain, Layer::kRoad);
}

void CarShadow::OnFrame() {
    if (!lead) return Destroy(Owner());

    const std::optional<Vec3> point = PointAlong(lead->PointToWorld(localPos), -kUp);
    if (!point) return;
    Owner().SetPosition(*point);
    last_normal_to_grnd = NormalBelow(kSlopeLift).value_or(last_normal_to_grnd);
    LieOn(last_normal_to_grnd);
}

void CarSunShadow::OnCreate() {
    lead = Owner().Parent();
    layerMask = AllButTheCar();
}

void CarSunShadow::OnStart() {
    sun = Find("Sunlight");
    if (const Ref<Renderer> picture = Get<Renderer>(); picture && !sun) picture->SetEnabled(false);
}

void CarSunShadow::OnFrame() {
    if (!sun) return;

    const std::optional<Vec3> normal = NormalBelow(kSunSlopeLift);
    const std::optional<Vec3> point = PointAlong(lead->Position(), sun->Forward());
    if (!point) return;
    Owner().SetPosition(*point);
    if (normal) LieOn(*normal);
}

COMPONENT(CarShadow) {}

COMPONENT(CarSunShadow) {}

}  // namespace marvek
