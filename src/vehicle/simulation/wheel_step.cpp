#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "vehicle/simulation/car_dynamics.h"

namespace marvek {
namespace {

/// Below these speeds, m/s, slip alone cannot keep a car from creeping down a slope.
constexpr float kHoldSidewaysBelow = 2;
constexpr float kHoldBrakedBelow = 1;

/// A brake balance within this share of either end leaves one axle to hold the whole car on a slope.
constexpr float kOneAxleBalance = 0.1f;

/// What sideways sliding adds to the smoke, m/s, beside the square of the spin's sliding.
constexpr float kSmokeOfSideSlip = 0.05f;

}  // namespace

void Wheel::OnPhysicsStep() {
    if (!Simulated()) return;
    BeginStep();

    std::optional<RayHit> hit = Raycast({pos, -up}, suspensionTravel + radiusLoaded, layerMask, Triggers::Ignore);
    onGroundDown = hit.has_value();
    if (onGroundDown) {
        hitDown = std::move(*hit);
        CarryLoad();
        roadForce = RoadForce(normalForce, groundNormal);
        SpinOnGround();
        Overturn();
        Push(roadForce + groundNormal * suspensionForce, modelPosition);
        HoldOnSlope();
        MeasureSliding();
    } else {
        HangInAir();
    }
    stepped_ = true;
}

void Wheel::BeginStep() {
    velo = cardynamics->velo * kMpsToKmh;
    pos = Owner().Position();
    modelPosition = modelTransform ? modelTransform->Position() : pos;
    wheelVelo = body->VelocityAt(pos);

    // The anchor leans with the camber, but the suspension does not.
    up = Owner().Up();
    if (camber != 0) up = AngleAxis(-camber, forwardNormal) * up;

    const float rollingResistanceTorque = normalForce * rollingFrictionCoefficient * radiusLoaded;
    totalRotationalInertia = rotationalInertia + drivetrainInertia;
    totalFrictionTorque = wheelFrictionTorque + rollingResistanceTorque + 2 * brakeFrictionTorque * brake +
                          2 * handbrakeFrictionTorque * handbrake;
    totalFrictionTorqueImpulse = totalFrictionTorque * kPhysicsStep;
}

void Wheel::HangInAir() {
    compression = suspensionForce = normalForce = roadDistance = tireDeflection = lateralTireDeflection = 0;
    wheelRoadVelo = wheelRoadVeloLat = absRoadVelo = wheelTireVelo = slipVelo = slipVeloSmoke = 0;
    slipRatio = slipAngle = idealSlipRatio = idealSlipAngle = longitudinalSlip = lateralSlip = relaxLong = relaxLat = 0;
    Fx = Fy = roadTorqueImpulse = wheelImpulse = 0;
    wheelVelo = roadForce = {};
    radiusLoaded = radius;
    springLength = suspensionTravel;
    rimScraping = false;
    lastSkid = -1;
    Spin(lockingTorqueImpulse);
}

void Wheel::Spin(float impulse) {
    const float frictionAngularDelta = totalFrictionTorqueImpulse / totalRotationalInertia;
    angularVelocity = MoveTowards(angularVelocity + impulse / totalRotationalInertia, 0, frictionAngularDelta);
}

void Wheel::SpinOnGround() {
    const float oldAngularVelocity = angularVelocity;
    Spin(lockingTorqueImpulse - roadTorqueImpulse);
    angularVelocity -= kSpinHeldBack * (angularVelocity - oldAngularVelocity);
}

/// A side force bends the tyre, so that its load no longer acts under the hub.
void Wheel::Overturn() {
    constexpr float kLeastDeflection = 0.0001f;  // m
    if (!CarcassFlexes() || lateralTireStiffness == 0) return;

    lateralTireDeflection = Fy / lateralTireStiffness;
    if (std::abs(lateralTireDeflection) <= kLeastDeflection) lateralTireDeflection = 0;
    overTurningMoment = -normalForce * lateralTireDeflection;
    Mz += Fx * lateralTireDeflection;
    if (overTurningMoment != 0 && !onDyno) body->AddTorque(Owner().Forward() * overTurningMoment);
}

void Wheel::HoldOnSlope() {
    const float speedSquared = LengthSquared(body->Velocity());
    if (speedSquared > Square(kHoldSidewaysBelow)) return;

    const float weight = -Physics::Get().Gravity().y * CalculateFractionalMass();
    const float braking = std::max(brake, handbrake);
    const bool braked = speedSquared < Square(kHoldBrakedBelow) && braking != 0;
    const Vec3 side = braked ? right * (1 - braking) - Cross(Owner().Forward(), groundNormal) * braking : rightNormal;
    const float limit = weight * staticFrictionCoefficient * m_gripMaterial * sidewaysGripFactor;
    Push(side * Clamp(side.y * weight * cos, -limit, limit), modelPosition);

    if (braked) HoldBrakedOnSlope(weight);
}

void Wheel::HoldBrakedOnSlope(float weight) {
    // An axle that does most of the braking also holds the other one's share of the weight.
    const auto shareOf = [&](float frontShare) { return IsFront() ? frontShare : 1 - frontShare; };
    const float balance = cardynamics->frontRearBrakeBalance;
    const bool oneAxle = balance >= 1 - kOneAxleBalance || balance <= kOneAxleBalance;
    const float byBrake = oneAxle ? 2 * shareOf(balance) * brake : 1;
    const float byHandbrake = 2 * shareOf(cardynamics->frontRearHandBrakeBalance) * handbrake;

    const Vec3 along = Cross(Owner().Right(), groundNormal);
    const float wanted = std::max({byBrake, byHandbrake, 1.0f}) * weight * along.y * m_gripMaterial * forwardGripFactor;
    // The brakes' torque, N·m, bounds a force, N. The units differ, but the slopes that a braked car holds on are
    // tuned to this bound, so it stays.
    Push(along * Clamp(wanted, -totalFrictionTorque, totalFrictionTorque) * std::max(brake, handbrake), modelPosition);
}

void Wheel::Push(const Vec3& force, const Vec3& point) {
    if (!onDyno) body->AddForceAt(force, point);
}

void Wheel::MeasureSliding() {
    longitunalSlipVelo = std::abs(wheelTireVelo - wheelRoadVelo);
    lateralSlipVelo = Dot(wheelVelo, trs->Right());
    slipVelo = std::sqrt(Square(longitunalSlipVelo) + Square(lateralSlipVelo));
    // A square speed and a plain one under one root: the units differ, but so smoke comes mostly of spinning, and
    // its threshold is tuned to that.
    slipVeloSmoke = std::sqrt(Square(longitunalSlipVelo) + kSmokeOfSideSlip * std::abs(lateralSlipVelo));
    if (skidmarks && !onDyno) CalcSkidmarks();
}

}  // namespace marvek
