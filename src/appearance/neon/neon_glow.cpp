#include "appearance/neon/neon_glow.h"

#include "engine/render/renderer.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

// m
constexpr float kProbeLift = 0.5f;
constexpr float kUsualHeight = 0.25f;  // at which the glow has the size and the colour that it was made with
constexpr float kLeastHeight = 0.01f;

}  // namespace

void CarNeon::OnCreate() {
    lead = Owner().Parent();
    layerMask = AllButTheCar();
}

void CarNeon::OnFrame() {
    const std::optional<Vec3> point = PointAlong(lead->Position(), -kUp);
    if (!point) return;
    Owner().SetPosition(*point);
    // Laid along the slope, or a pitching car would push one end of it into the ground.
    if (const auto normal = NormalBelow(kProbeLift)) {
        Owner().SetRotation(LookRotation(ProjectOnPlane(lead->Forward(), *normal), *normal));
    }
}

void NeonMaterialShade::OnStart() {
    const Asset<Material> shared = std::exchange(neon_material, neon_material->Copy());
    neon_startColor = neon_material->MainColor();
    for (const Ref<Object>& glow : renderers) {
        scales.push_back(glow->LocalScale());
        const auto renderer = glow->Get<Renderer>();
        if (renderer && renderer->SharedMaterial() == shared) renderer->SetSharedMaterial(neon_material);
    }
}

void NeonMaterialShade::OnFrame() {
    const std::optional<Vec3> point = PointAlong(Owner().Position(), -kUp);
    if (!point) return;
    groundPos = *point;
    if (const auto normal = NormalBelow(kProbeLift)) Owner().SetRotation(FromToRotation(kUp, *normal));
    distance_to_ground = Owner().Position().y - groundPos.y;

    const float spread = std::max(distance_to_ground, kLeastHeight) / kUsualHeight;
    for (int i = 0; i < Count(scales); ++i) At(renderers, i)->SetLocalScale(scales[i] * spread);
    neon_material->SetMainColor(neon_startColor * (1 / spread));
}

COMPONENT(CarNeon) {}

COMPONENT(NeonMaterialShade) {
    FIELDS(neon_material, renderers, groundPos, distance_to_ground);
}

COMPONENT(QorSpecialMaterial) {}

}  // namespace marvek
