/*
 * Turns spring travel, damper speed and tyre dimensions into forces and stiffnesses, each from its
 * arguments and fixed constants alone.
 */
#include "vehicle/simulation/suspension_formula.h"

#include "engine/core/math.h"
#include "vehicle/simulation/units.h"

namespace marvek {

float DamperForce(float velocity, DamperRate bump, DamperRate rebound, float transitionVelocity) {
    const DamperRate rate = velocity > 0 ? bump : rebound;
    // Only the speed beyond the transition is scaled, so the force has no jump there. With 0.25
    // m/s, 2000 N·s/m and a factor of 0.5, 0.4 m/s gives 650 N.
    const float slowPart = Clamp(velocity, -transitionVelocity, transitionVelocity);
    return (slowPart + (velocity - slowPart) * rate.fastFactor) * rate.slow;
}

float BumpStop(float overTravel, float velocity, float carriedMass, int wheelsOnAxle, float gravity) {
    constexpr float kWeightsPerMetre = 32;
    constexpr float kPreload = 0.01f;  // m
    const float rate =
        carriedMass * gravity * kWeightsPerMetre * Clamp01(2 * kStepScalar) * static_cast<float>(wheelsOnAxle);
    // The preload pushes back from first contact, at zero over-travel. Twice the root of mass
    // times rate is the critical damping.
    return rate * (overTravel + kPreload) + kStepScalar * 2 * std::sqrt(carriedMass * rate) * velocity;
}

CarcassStiffness StiffnessOfCarcass(TireSize size, float pressure, float optimalPressure) {
    constexpr float kPascals = 1000;
    constexpr float kSoftestSidewall = 20000;  // N/m
    // These shape the stiffnesses from the tyre's size and pressure.
    constexpr float kVerticalScale = 0.25f;
    constexpr float kLateralScale = 4;
    // Sideways the carcass stiffens as if it held this share of its optimal pressure more.
    constexpr float kCarcassPressure = 0.24f;
    constexpr float kLongitudinalOverLateral = 4;
    // Divides the vertical stiffness, so the radius must exceed the rim's.
    const float sidewall = size.radius - size.rimRadius;
    const float vertical = size.radius / size.rimRadius * kVerticalScale * size.width * pressure * kPascals / sidewall;

    float lateral = 0;
    if (pressure != 0) {
        // Amounts to width less sidewall: 0.2 m and 0.1 m at an optimal 200 kPa give 99200 N/m.
        lateral = (1 - sidewall / size.width) * size.width * kLateralScale *
                  (pressure + kCarcassPressure * optimalPressure) * kPascals;
    }
    // A flat tyre keeps zero stiffness; the floor applies to the rest, including a sidewall taller
    // than the width, whose result is negative.
    if (lateral != 0) lateral = std::max(lateral, kSoftestSidewall);
    return {vertical, lateral, kLongitudinalOverLateral * lateral};
}

}  // namespace marvek
