/*
 * Shows what the physics step has worked out: it poses the wheel and caliper models, lays skid
 * marks and emits smoke. Pose and smoke are updated in each frame, while the marks are laid from
 * the physics step, once the sliding speeds are known. The models are prepared at the start, and
 * the pose goes through `modelTransform`, which must follow any change of `model`.
 */
#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/render/effects/particle_emitter.h"
#include "engine/render/renderer.h"
#include "vehicle/simulation/wheel.h"

namespace marvek {
namespace {

/// Marks and smoke are at their strongest this far above the threshold, m/s.
constexpr float kFullSlide = 15;

}  // namespace

void Wheel::AttachSmoke() {
    const Asset<Template> smoke = TryLoad<Template>("Effects/TireSmoke");
    if (!smoke) return;

    const Ref<Object> instance = Instantiate(smoke->Root(), Owner());
    instance->SetPosition(Owner().Position() - kUp * radius);
    skidSmoke = instance->Get<ParticleEmitter>();
}

// The side is read from the object's name, and a name with neither "FR" nor "RR" counts as left.
// The angle and the sign belong together: a model turned by 180° has to spin backwards to roll the
// same way.
void Wheel::PrepareModel() {
    const std::string& name = Owner().Name();
    const bool onTheRight = name.find("FR") != name.npos || name.find("RR") != name.npos;
    inverseAngle = onTheRight ? 0 : 180;
    inverseK = onTheRight ? 1 : -1;

    caliperModelTransform = caliperModel;
    if (!caliperModel) LogInfo("<color=green>Calipers not set!:</color>{}", trs->Name());

    if (onDyno && !saveWheelModelOnDyno) model = Owner().FindChild("dyno_support");
    if (!model) {
        model = CreateObject("temp_model", Owner());
        LogWarning("Torvane: wheel model in {} is missing. Using empty object ({})", EnumName(wheelPos), trs->Name());
    }
    UpdateModelTransform();
}

void Wheel::ShowCaliper(bool show) {
    if (!caliperModel) return;
    for (const Ref<Renderer>& renderer : caliperModel->GetAllInChildren<Renderer>()) renderer->SetEnabled(show);
}

void Wheel::OnFrame() {
    if (netshadow || vovova_mode) return;
    if (skidSmoke && !onDyno) CalcSkidSmoke();
    if (modelTransform) CalcWheelMovement();
}

void Wheel::CalcWheelMovement() {
    // Wrapped, or after some minutes the angle would be too coarse for a smooth turn.
    rotation = std::fmod(rotation + angularVelocity * Time::Delta(), 2 * kPi);
    // A NaN would otherwise stay in the sum for good.
    if (!std::isfinite(rotation)) rotation = 0;

    // At full compression the hub sits at the anchor, less `down`. With 0.2 m of travel, 0.05 m of
    // compression and a scale of 1, it hangs 0.15 below.
    const Vec3 hub = kUp * ((compression - suspensionTravel) * localScale - down);
    modelTransform->SetLocalPose(hub, Euler(rotation * kRadToDeg * inverseK, SteeringAngle() + inverseAngle, 0));
    if (caliperModelTransform) caliperModelTransform->SetLocalPose(hub, Euler(0, SteeringAngle(), 0));

    // `shownCamber_` starts empty and so differs from any angle, which makes the first frame set
    // the lean.
    if (const float lean = camber + razval; shownCamber_ != lean) {
        const Vec3 angles = Owner().LocalEulerAngles();
        Owner().SetLocalEulerAngles({angles.x, angles.y, lean});
        shownCamber_ = lean;
    }

    if (online) {
        wheelOnlinePos = modelTransform->LocalPosition();
        wheelOnlineRot = modelTransform->LocalRotation();
    }
}

// Needs `skidmarks`, which the caller checks. A sliding speed of 9.5 over a threshold of 2 gives
// 7.5 / 15 = 0.5, and the amount is not capped at 1 here.
void Wheel::CalcSkidmarks() {
    if (!(slipVelo > slipVeloThreshold)) {
        lastSkid = -1;
        return;
    }
    slipSkidAmount = (slipVelo - slipVeloThreshold) / kFullSlide;
    skidmarks->SetMarkWidth(width);
    lastSkid = skidmarks->AddSkidMark(hitDown.point, hitDown.normal, slipSkidAmount, lastSkid);
}

void Wheel::CalcSkidSmoke() {
    if (!(slipVeloSmoke > slipVeloThreshold) || !isSkidSmoke) return;
    // Rounding makes this 0 until the speed is about 7.5 m/s over the threshold. The emission
    // below does not depend on it.
    slipSmokeAmount = Round((slipVeloSmoke - slipVeloThreshold) / kFullSlide);
    skidSmoke->Emit(1);
}

}  // namespace marvek
