/*
 * Applies gearbox, suspension, drag and weight parts to the car, and takes them off again when
 * `setup` is false. Drag, shift time and the short final drive are scaled and scaled back, while
 * weight and wheel positions are shifted and shifted back. A replacement gearbox instead saves the
 * car's values in the part's own component and restores them from there. Installs and removals
 * therefore have to come in pairs: a second install in a row would scale twice, or save the new
 * gears as the old ones.
 */
#include "garage/upgrades/effects/chassis_effects.h"

#include "engine/scene/describe.h"
#include "garage/upgrades/part_effects.h"
#include "vehicle/car_description.h"
#include "vehicle/simulation/aerodynamics.h"
#include "vehicle/simulation/car_dynamics.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {
namespace {

constexpr float kShifterSpeedUp = 5;
constexpr float kShortGearFactor = 1.25f;

// Fills the settings by position, so the order here must match the members of `CornerSettings`.
// The grip factors are not part of a kit; `SetSprings` adds them.
CornerSettings SpringsOf(const UpgradeSuspension& kit) {
    return {kit.suspension_travel, kit.suspension_rate,  kit.bump_rate,
            kit.rebound_rate,      kit.fast_bump_factor, kit.fast_rebound_factor};
}

/// The grip belongs to the tyres and stays, and so does the room that they have been given.
void SetSprings(CornerSettings& axle, CornerSettings springs, const WheelClearance& clearance) {
    springs.forwardGripFactor = axle.forwardGripFactor;
    springs.sidewaysGripFactor = axle.sidewaysGripFactor;
    // `springs` is a copy, so the lift does not build up in the kit or in the stored original: a
    // travel of 0.2 with a lift of 0.03 gives 0.23 on each call.
    springs.suspensionTravel += clearance.lift;
    axle = springs;
}

/// Along the car's axes: a wheel's own lean with its camber, and the way back would differ from the way there.
void ShiftWheel(Object& wheel, const UpgradeSuspension& kit, bool setup) {
    const bool front = IsFrontWheel(wheel);
    const float inwards = front ? kit.delta_forward_wheel_position_dx : kit.delta_rear_wheel_position_dx;
    const float up = kit.delta_wheel_position - (front ? kit.drumvik_front_delta : kit.drumvik_back_delta);
    // The sign of x tells the side, so both wheels move towards the middle: with 0.01 inwards, 0.8
    // becomes 0.79 and -0.8 becomes -0.79. A raise of 0.05 less a front delta of 0.02 leaves 0.03
    // upwards. Taking back relies on the wheel still being on the same side of zero.
    const Vec3 shift(wheel.LocalPosition().x >= 0 ? -inwards : inwards, up, 0);
    wheel.SetLocalPosition(wheel.LocalPosition() + (setup ? shift : -shift));
}

}  // namespace

void UpgradeAero::InstallAero(bool setup) {
    AerodynamicResistance& drag = *CarOfPart(Owner()).Get<AerodynamicResistance>();
    ScaleBy(drag.Cx, cx_k, setup);
    ScaleBy(drag.Area, area_k, setup);
}

// clang-format off
bool PartEffects::HasUpgradeGearbox(const Object& part) { return bool(part.Get<UpgradeGearbox>()); }
bool PartEffects::HasAero(const Object& part) { return bool(part.Get<UpgradeAero>()); }
bool PartEffects::HasSuspension(const Object& part) { return bool(part.Get<UpgradeSuspension>()); }
bool PartEffects::HasWeightUpgrade(const Object& part) { return bool(part.Get<UpgradeWeight>()); }
// clang-format on

void PartEffects::InstallShifter(Object&, bool setup) {
    // The flag is inverted because a faster shift means a smaller time: 0.5 s becomes 0.1 s when
    // fitted, and 0.5 s again when removed.
    ScaleBy(Car().Get<Drivetrain>()->shiftTime, kShifterSpeedUp, !setup);
}

void PartEffects::InstallShortGear(Object& part, bool setup) {
    // A part that brings a whole gearbox is handled as one, and the fixed factor is then not
    // applied on top.
    if (HasUpgradeGearbox(part)) return InstallGearbox(part, setup);
    ScaleBy(Car().Get<Drivetrain>()->finalDriveRatio, kShortGearFactor, setup);
}

void PartEffects::InstallGearbox(Object& part, bool setup) {
    UpgradeGearbox& effect = *part.Get<UpgradeGearbox>();
    Drivetrain& gearbox = *Car().Get<Drivetrain>();
    // Saved before anything is overwritten. Removal writes this snapshot back whole, so changes
    // made to these three values in the meantime are replaced too.
    if (setup) {
        effect.old_gears = gearbox.gearRatios;
        effect.old_final_drive = gearbox.finalDriveRatio;
        effect.old_shift_time = gearbox.shiftTime;
    }
    const std::vector<float>& ratios = setup ? effect.new_gears : effect.old_gears;
    // Runs over the car's own ratios and keeps their number, so `new_gears` needs at least as many
    // entries, in the same order.
    for (int i = 0; i < Count(gearbox.gearRatios); ++i) At(gearbox.gearRatios, i) = At(ratios, i);
    gearbox.finalDriveRatio = setup ? effect.new_final_drive : effect.old_final_drive;
    gearbox.shiftTime = setup ? effect.new_shift_time : effect.old_shift_time;
}

void PartEffects::InstallAero(Object& part, bool setup) {
    part.Get<UpgradeAero>()->InstallAero(setup);
}

void PartEffects::InstallSuspension(Object& part, bool setup) {
    const UpgradeSuspension& kit = *part.Get<UpgradeSuspension>();
    Axles& axles = *Car().Get<Axles>();
    SetSprings(axles.frontAxle, setup ? SpringsOf(kit) : frontSuspension, frontClearance);
    SetSprings(axles.rearAxle, setup ? SpringsOf(kit) : rearSuspension, rearClearance);

    for (const Ref<Wheel>& wheel : axles.allWheels) {
        ShiftWheel(wheel->Owner(), kit, setup);
        if (!setup) continue;
        wheel->down = kit.down;
        // Mirrored between the sides: a `razval` of 2 is stored as 2 where x is zero or more and
        // as -2 on the other side.
        wheel->razval = wheel->Owner().LocalPosition().x >= 0 ? kit.razval : -kit.razval;
    }
    // Comes last, once the axles and all wheels hold their new values.
    Car().Get<CarDynamics>()->SetWheelsParams();
}

void PartEffects::InstallWeightUpgrade(Object& part, bool setup) {
    // Signed, so one subtraction serves both ways: with 50 kg, 1200 becomes 1150, and on removal
    // subtracting -50 gives 1200 again. The body and the car's description change by the same
    // amount and so stay in step.
    const float saved = part.Get<UpgradeWeight>()->weight_minus * (setup ? 1 : -1);
    Rigidbody& body = *Car().Get<Rigidbody>();
    body.SetMass(body.Mass() - saved);
    Car().Get<QorCarDescription>()->mass -= saved;
}

COMPONENT(UpgradeGearbox) {
    FIELDS(old_gears, old_final_drive, old_shift_time, new_gears, new_final_drive, new_shift_time);
}

COMPONENT(UpgradeSuspension) {
    FIELDS(suspension_travel, suspension_rate, bump_rate, rebound_rate, fast_bump_factor, fast_rebound_factor,
           delta_wheel_position, delta_forward_wheel_position_dx, delta_rear_wheel_position_dx, drumvik_front_delta,
           drumvik_back_delta, razval, down);
}

COMPONENT(UpgradeAero) {
    FIELDS(cx_k, area_k);
}

COMPONENT(UpgradeWeight) {
    FIELDS(weight_minus);
}

}  // namespace marvek
