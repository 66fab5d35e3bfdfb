/*
 * Steadies a sliding car through its centre of mass, a yaw torque and the grip of its wheels. In
 * each physics step Modifier picks one lateral slip for the whole car and passes it to three
 * helpers, which Arcader implements and which report their results through reference parameters.
 * At or below minVelocity, and when the component is disabled, the centre of mass and the grip go
 * back to normal.
 */
#include "vehicle/controller/modifier.h"

#include "engine/scene/describe.h"

namespace marvek {

void Modifier::OnStart() {
    carDynamics = Get<CarDynamics>();
    axles = Get<Axles>();
    body = Get<Rigidbody>();
    for (float* strength : {&overallStrength, &COGHelperStrength, &torqueHelperStrength, &gripHelperStrength}) {
        *strength = std::max(*strength, 0.0f);
    }
}

void Modifier::OnPhysicsStep() {
    overallStrength = Clamp01(overallStrength);
    veloKmh = kMpsToKmh * carDynamics->velo;
    if (veloKmh <= minVelocity) return ResetParameters();

    // Against the signed value, so in a slide to the negative side the later wheels, the rear ones, decide.
    lateralSlip = 0;
    for (const Ref<Wheel>& wheel : axles->allWheels) {
        if (std::abs(wheel->lateralSlip) > lateralSlip) lateralSlip = wheel->lateralSlip;
    }
    absLateralSlip = std::abs(lateralSlip);

    COGHelper(absLateralSlip, overallStrength, COGYShift);
    TorqueHelper(absLateralSlip, lateralSlip, overallStrength, torque);
    GripHelper(absLateralSlip, overallStrength, gripSlip, gripVelo);
}

void Modifier::OnDisable() {
    // ResetParameters uses these references untested, so it must not run before OnStart has found
    // them.
    if (carDynamics && axles && body) ResetParameters();
}

void Arcader::COGHelper(float slip, float strength, float& shift) {
    constexpr float kDeepestShift = 0.35f;  // m
    shift = COGHelperStrength * Clamp01(slip) * kDeepestShift * strength;
    if (!carDynamics->centerOfMass) return;

    // Counted from the stored position and not from the current one, so shifts do not add up over
    // the steps and a shift of 0 restores the original height. At default strengths a slip of 0.5
    // lowers it by 0.5 * 0.35 * 0.5 = 0.0875 m.
    const Vec3 lowered{carDynamics->xlocalPosition, carDynamics->ylocalPosition - shift, carDynamics->zlocalPosition};
    carDynamics->centerOfMass->SetLocalPosition(lowered);
    body->SetCenterOfMass(lowered);
}

void Arcader::TorqueHelper(float slip, float signedSlip, float strength, float& yawTorque) {
    constexpr float kTorquePerSlip = 10000;  // N·m
    // At default strengths a slip of 1.4 gives 0.4 * 10000 * 0.5 = 2000 N·m. Up to a slip of 1 the
    // value is only recorded and no torque is applied.
    yawTorque = (signedSlip < 0 ? -1.0f : 1.0f) * (slip - 1) * kTorquePerSlip * strength * torqueHelperStrength;
    if (slip > 1) body->AddTorque(Owner().Up() * -yawTorque);
}

void Arcader::GripHelper(float slip, float strength, float& bySlip, float& bySpeed) {
    constexpr float kGripPerKmh = 0.0015f;
    bySlip = Clamp01(slip) * strength;
    bySpeed = gripHelperStrength * (veloKmh - minVelocity) * kGripPerKmh * strength;
    for (const Ref<Wheel>& wheel : axles->allWheels) {
        if (!wheel) continue;  // the car is being destroyed
        wheel->gripSlip = bySlip;
        wheel->gripVelo = bySpeed;
    }
}

void Arcader::ResetParameters() {
    // A strength of 0 makes every result 0 whatever the speed; below minVelocity the speed term of
    // the grip would otherwise be negative.
    COGHelper(0, 0, COGYShift);
    GripHelper(0, 0, gripSlip, gripVelo);
}

COMPONENT(Modifier) {
    FIELDS(minVelocity, overallStrength, COGHelperStrength, torqueHelperStrength, gripHelperStrength, lateralSlip,
           COGYShift, torque, gripSlip, gripVelo);
}

COMPONENT(Arcader) {
    type.Extends<Modifier>();
}

}  // namespace marvek
