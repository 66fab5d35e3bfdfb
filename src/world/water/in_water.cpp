/*
 * The intake and the camera each run a `WaterRound` on their own position, and act on its answer
 * when a round ends, so a change can show some frames late. The camera turns the answer into fog
 * and background, with the colour and density of the volume it was last found in. The body makes
 * no test itself and waits for a call of `SwitchWater`.
 */
#include "world/water/in_water.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"
#include "world/sky/sky.h"

namespace marvek {

void QorIntake::OnFrame() {
    const auto wasInWater = round_.Advance(Owner().Position()).wasInWater;
    if (wasInWater && dt) dt->in_water = *wasInWater;
}

void QorWaterCamera::Init() {
    // Coming out of the water first puts the dry background back, so that a repeated call does not
    // save the murk as `CamBackColor`.
    SwitchWater(false);
    round_ = {};
    CamBackColor = Get<Camera>()->backgroundColor;
}

void QorWaterCamera::OnFrame() {
    constexpr float kOutOfSight = -1000;  // m
    const Vec3 eye = Owner().Position();
    const WaterRound::Step step = round_.Advance(eye);
    if (step.wasInWater) SwitchWater(*step.wasInWater);

    const auto water = step.area ? step.area->Get<WaterDescription>() : nullptr;
    if (!water) return;
    if (step.inside) {
        waterColor = water->color;
        fog_density = water->fog_density;
    }
    // Follows the eye sideways, but keeps its own first height, or sinks far below while the eye
    // is outside this volume.
    if (water->water_in)
        water->water_in->SetPosition({eye.x, step.inside ? water->water_in_start_y : kOutOfSight, eye.z});
}

void QorWaterCamera::SwitchWater(bool InWater) {
    if (std::exchange(CamInWater, InWater) == InWater) return;
    if (const auto sky = Find<Sky>("Sky")) sky->underwater = InWater;
    Environment& air = Graphics::Get().environment;
    air.fog = InWater;
    air.fogMode = InWater ? FogMode::Exponential : FogMode::Linear;
    air.fogDensity = InWater ? fog_density : 0;
    if (InWater) air.fogColor = waterColor;
    Get<Camera>()->backgroundColor = InWater ? waterColor : CamBackColor;
}

void QorWaterBody::SwitchWater(bool InWater) {
    // The flag changes even when there is no `rb`.
    if (std::exchange(BodyInWater, InWater) != InWater && rb) {
        rb->linearDamping = rb->angularDamping = InWater ? dragForce : 0;
    }
}

void WaterBounds::Setup(const Vec3& newCenter, const Vec3& newSize) {
    center = newCenter;
    size = newSize;
}

COMPONENT(QorIntake) {}

COMPONENT(QorWaterCamera) {
    FIELDS(CamInWater, waterColor, fog_density);
    METHODS(Init, SwitchWater);
}

COMPONENT(QorWaterBody) {
    FIELDS(rb, dragForce, BodyInWater);
    METHODS(SwitchWater);
}

COMPONENT(WaterBounds) {
    FIELDS(CanRestoreCar, center, size);
}

}  // namespace marvek
