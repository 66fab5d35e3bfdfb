#include "engine/core/clock.h"
#include "vehicle/simulation/car_dynamics.h"
#include "vehicle/simulation/drivetrain.h"
#include "vehicle/simulation/physic_materials.h"

namespace marvek {
namespace {

constexpr float kLoadPerTableEntry = 0.5f;  // kN

/// The peaks of force are looked for within these slips either way.
constexpr float kSlipRatioSearched = 2;
constexpr float kSlipAngleSearched = 20;  // degrees

/// Tries `steps` slips in -range..range, and gives the first with the largest force.
template <class Force>
float SlipOfPeak(float range, int steps, Force&& forceAt) {
    float best = 0, bestSlip = 0;
    for (int i = 0; i < steps; ++i) {
        const float slip = LerpUnclamped(-range, range, static_cast<float>(i) / static_cast<float>(steps));
        if (const float force = forceAt(slip); force > best) {
            best = force;
            bestSlip = slip;
        }
    }
    return bestSlip;
}

/// Holds the first and the last entry beyond the table's ends.
float ReadAtLoad(const std::vector<float>& table, float load) {
    const int last = Count(table) - 1;
    const float place = Clamp(load / kLoadPerTableEntry - 1, 0, static_cast<float>(last));
    const int below = TruncateToInt(place);
    return LerpUnclamped(table[below], table[std::min(below + 1, last)], place - static_cast<float>(below));
}

}  // namespace

float Wheel::RelaxationLength(float slipStiffness, float carcassStiffness) const {
    return pressure != 0 && tirePressureEnabled && carcassStiffness > 0 ? slipStiffness / carcassStiffness : 0;
}

float Wheel::CalcLongitudinalForce(float Fz, float slip) {
    const SlipForce result = LongitudinalForce(b, Fz, slip, m_gripMaterial * forwardGripFactor);
    treadStiffness_ = result.stiffness;
    relaxLong = RelaxationLength(result.stiffness, longitudinalTireStiffness);
    return result.force;
}

float Wheel::CalcLateralForce(float Fz, float angle, float camberAngle) {
    constexpr float kCamberThrustPerSpeed = 100;  // s/m: in full from 1 cm/s on
    const SlipForce result = LateralForce(a, Fz, angle, camberAngle, m_gripMaterial * sidewaysGripFactor,
                                          Clamp01(kCamberThrustPerSpeed * absRoadVelo));
    relaxLat = RelaxationLength(result.stiffness, lateralTireStiffness);
    return result.force;
}

float Wheel::CalcAligningForce(float Fz, float angle, float camberAngle) const {
    return AligningMoment(c, Fz, angle, camberAngle, m_gripMaterial * sidewaysGripFactor);
}

void Wheel::CalculateIdealSlipRatioIdealSlipAngle(int count) {
    constexpr int kSearchSteps = 400;
    slipRatio_hat.assign(count, 0);
    slipAngle_hat.assign(count, 0);
    for (int i = 0; i < count; ++i) {
        FindIdealSlipRatioIdealSlipAngle(static_cast<float>(i + 1) * kLoadPerTableEntry, i, kSearchSteps);
    }
}

void Wheel::FindIdealSlipRatioIdealSlipAngle(float Fz, int index, int steps) {
    At(slipRatio_hat, index) =
        SlipOfPeak(kSlipRatioSearched, steps, [&](float slip) { return CalcLongitudinalForce(Fz, slip); });
    At(slipAngle_hat, index) =
        SlipOfPeak(kSlipAngleSearched, steps, [&](float angle) { return CalcLateralForce(Fz, angle, 0); });
}

void Wheel::LookupIdealSlipRatioIdealSlipAngle(float Fz) {
    if (slipRatio_hat.empty() || slipAngle_hat.empty()) return;
    idealSlipRatio = ReadAtLoad(slipRatio_hat, Fz);
    idealSlipAngle = ReadAtLoad(slipAngle_hat, Fz);
}

Vec3 Wheel::RoadForce(float load, const Vec3& normal) {
    constexpr float kMostInclination = 15;  // degrees
    ReadGround();

    const float steered = SteeringAngle() * kDegToRad;
    right = Owner().DirectionToWorld({std::cos(steered), 0, -std::sin(steered)});
    const float inclination_sin = Clamp(Dot(normal, right), -1, 1);
    rightNormal = right - normal * inclination_sin;
    forwardNormal = Cross(rightNormal, normal);
    inclination = Clamp(-(std::asin(inclination_sin) * kRadToDeg + camber), -kMostInclination, kMostInclination);

    wheelRoadVelo = Dot(forwardNormal, wheelVelo);
    wheelRoadVeloLat = Dot(rightNormal, wheelVelo);
    CalcForces(load);

    roadTorqueImpulse = Fx * radiusLoaded * kPhysicsStep;
    wheelImpulse = 0;
    if (Coupled()) {
        const float momentum = totalRotationalInertia * angularVelocity;
        wheelImpulse = -(roadTorqueImpulse + Clamp(momentum, -totalFrictionTorqueImpulse, totalFrictionTorqueImpulse));
    }
    return forwardNormal * Fx + rightNormal * Fy;
}

void Wheel::ReadGround() {
    isSkidSmoke = true;
    if (!physicMaterials) return;

    physicMaterial = hitDown.material;
    if (const std::optional<GroundGrip> ground = physicMaterials->GripOn(physicMaterial)) {
        gripMaterial = ground->grip;
        rollingFrictionCoefficient = ground->rollingFriction;
        staticFrictionCoefficient = ground->staticFriction;
        isSkidSmoke = ground->smokes;
    }
}

Vec2 Wheel::CalcForces(float load) {
    const auto [Fz, gripFactor] = LoadOnTire(load);
    LookupIdealSlipRatioIdealSlipAngle(Fz);
    RelaxSlip();
    m_gripMaterial = gripFactor * (gripMaterial + gripSlip + gripVelo) * gripPressure;

    // The tread has one grip, which the two directions share by how much each slips.
    longitudinalSlip = slipRatio / idealSlipRatio;
    lateralSlip = slipAngle / idealSlipAngle;
    constexpr float kLeastSlip = 0.0001f;  // keeps the shares finite
    const float slip = std::max(std::sqrt(Square(longitudinalSlip) + Square(lateralSlip)), kLeastSlip);
    Fx = FiniteOrZero(longitudinalSlip / slip * CalcLongitudinalForce(Fz, slip * idealSlipRatio));
    Fy = FiniteOrZero(lateralSlip / slip * CalcLateralForce(Fz, slip * idealSlipAngle, inclination));

    const bool feedsBack = cardynamics->enableForceFeedback && maxSteeringAngle != 0;
    Mz = feedsBack ? FiniteOrZero(CalcAligningForce(Fz, slipAngle, inclination)) : 0;
    return {Fx, Fy};
}

/// Slip builds up over a rolled distance and not at once, which also keeps it finite at a standstill.
void Wheel::RelaxSlip() {
    constexpr float kMostSlipRatio = 1.5f;
    constexpr float kMostSlipAngle = 90;                  // degrees
    constexpr float kShortestLongitudinalLength = 0.35f;  // m, at steps of 0.02 s
    constexpr float kShortestLateralLength = 0.5f;
    constexpr float kStretchPerKmh = 0.02f;
    wheelTireVelo = angularVelocity * radiusLoaded;
    absRoadVelo = std::abs(wheelRoadVelo);

    // At speed the lengths grow, so that one step never rolls past them. The car's speed is in km/h here.
    const float stretch = std::max(kStretchPerKmh * velo, 1.0f);
    const float speed = std::max(absRoadVelo, cardynamics->dampAbsRoadVelo);
    const float longLength =
        std::max(std::max(kPercent * relaxLong, kShortestLongitudinalLength * kInverseStepScalar) * stretch,
                 ShortestCalmLength(speed));
    const float latLength = std::max(kPercent * relaxLat, kShortestLateralLength * kInverseStepScalar) * stretch;

    differentialSlipRatio +=
        kPhysicsStep * (wheelTireVelo - wheelRoadVelo - differentialSlipRatio * speed) / longLength;
    slipRatio = Clamp(differentialSlipRatio, -kMostSlipRatio, kMostSlipRatio);

    tanSlipAngle += kPhysicsStep * (wheelRoadVeloLat - tanSlipAngle * speed) / latLength;
    slipAngle = Clamp(-PseudoAtan(tanSlipAngle) * kRadToDeg / RearSlipDivisor(), -kMostSlipAngle, kMostSlipAngle);
}

/// Tread and wheel are a spring and a mass. Over a shorter length the two would swing faster than the step, and a
/// cruising car would squeal. That threatens under a heavy load, and on a driven wheel in a high gear.
float Wheel::ShortestCalmLength(float speed) const {
    constexpr float kMargin = 1.25f;
    float inertia = totalRotationalInertia / (1 - kSpinHeldBack);
    if (isPowered && Coupled()) inertia = std::min(inertia, rotationalInertia + drivetrain->EngineInertiaAtWheel());
    const float swing = kPercent * treadStiffness_ * Square(radiusLoaded * kPhysicsStep) / inertia;
    return kMargin * (swing + 2 * speed * kPhysicsStep) / 4;
}

bool Wheel::Coupled() const {
    return drivetrain && drivetrain->ratio != 0 && drivetrain->clutch.GetClutchPosition() != 0;
}

/// Stiffens the rear tyres at small slip angles, so that the car runs straight.
float Wheel::RearSlipDivisor() const {
    const float smallAngle = idealSlipAngle / 2;
    if (IsFront() || !(std::abs(slipAngle) < smallAngle)) return 1;
    return LerpUnclamped(cardynamics->factor, 1, std::abs(slipAngle) / smallAngle);
}

}  // namespace marvek
