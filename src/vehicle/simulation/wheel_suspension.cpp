/*
 * Works out how a wheel carries the car: the spring's length is measured, then come the forces of
 * tyre, suspension and bump stop. CarryLoad runs these in order, and the later stages read members
 * that the earlier ones have written. With a flexing carcass the hub moves between spring and
 * tyre, and springLength is carried on from the step before. Otherwise springLength is taken anew
 * from the distance to the road.
 */
#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "vehicle/simulation/car_dynamics.h"
#include "vehicle/simulation/suspension_formula.h"

namespace marvek {
namespace {

/// On ground whose normal lies closer to the suspension's line than these cosines, speeds are taken along the normal.
constexpr float kLevelForSpring = 0.99f;
constexpr float kLevelForBumpStop = 0.8f;

}  // namespace

void Wheel::SetTireStiffness() {
    constexpr float kRadialDampingRatio = 0.6f;
    const CarcassStiffness stiffness = StiffnessOfCarcass({radius, rimRadius, width}, pressure, optimalPressure);
    sidewallHeight = radius - rimRadius;
    verticalTireStiffness = stiffness.vertical;
    lateralTireStiffness = stiffness.lateral;
    longitudinalTireStiffness = stiffness.longitudinal;
    // 2 * sqrt(mass * stiffness) is critical damping, of which the tyre gets 0.6. The mass has to
    // be set before this call.
    tireDampingRate = kRadialDampingRatio * 2 * std::sqrt(mass * verticalTireStiffness);
}

void Wheel::CarryLoad() {
    MeasureSpring();
    if (CarcassFlexes()) {
        TireForce();
    } else {
        tireDeflection = deflectionVelocity = tireForce = 0;
        // If the carcass comes to flex again, SetTireStiffness must run first to fill these.
        verticalTireStiffness = lateralTireStiffness = longitudinalTireStiffness = 0;
        radiusLoaded = radius;
    }
    SuspensionForce(compression);

    bumpStopForce = 0;
    if (overTravel >= 0 || nextCompression >= suspensionTravel) {
        // The stop adds just what the suspension lacks: at 3000 N against a stop of 5000 N it
        // pushes with 2000 N, and normalForce becomes 5000 N.
        bumpStopForce = std::max(BumpStopForce(overTravel) - suspensionForce, 0.0f);
        Push(up * bumpStopForce, pos);
    }
    normalForce = suspensionForce + bumpStopForce;
}

void Wheel::MeasureSpring() {
    groundNormal = hitDown.normal;
    cos = Dot(groundNormal, up);
    roadDistance = hitDown.distance;

    const float oldNormalVelocity = normalVelocity;
    normalVelocity = cos >= kLevelForSpring ? -Dot(groundNormal, wheelVelo) * cos : -Dot(up, wheelVelo);
    deltaVelocity = normalVelocity - oldNormalVelocity;

    // A car that is set down on the ground begins with its springs as it finds them, and does not hop.
    if (!stepped_) springLength = Clamp(roadDistance - radius, 0, suspensionTravel);
    // Has to come before compression is taken, since it replaces springLength when the carcass
    // does not flex.
    MeasurePressure();

    compression = suspensionTravel - springLength;
    // Taken before the clamp, or it could never exceed zero. With 0.2 m of travel and a
    // springLength of -0.03 m, overTravel is 0.03 m and compression ends at 0.2 m.
    overTravel = compression - suspensionTravel;
    nextCompression = compression + (normalVelocity + deltaVelocity) * kPhysicsStep;
    compression = Clamp(compression, 0, suspensionTravel);
}

void Wheel::MeasurePressure() {
    constexpr float kGripOnRim = 0.1f;
    constexpr float kLeastPressureFactor = 0.5f;  // below half its pressure a tyre counts as at half
    gripPressure = pressureFactor = 1;
    rimScraping = tirePuncture;
    if (CarcassFlexes()) {
        pressureFactor = std::max(pressure / optimalPressure, kLeastPressureFactor);
        // At 64% of the optimal pressure this gives 0.8, and from half downwards about 0.71.
        // Overinflation gains no grip.
        gripPressure = std::min(std::sqrt(pressureFactor), 1.0f);
        return;
    }
    if (tirePuncture) {
        gripPressure = kGripOnRim;
        radiusLoaded = radius - sidewallHeight;
    }
    springLength = roadDistance - radiusLoaded;
}

float Wheel::TireForce() {
    radiusLoaded = Clamp(roadDistance - springLength, radius - sidewallHeight, radius);
    tireDeflection = Clamp(radius - radiusLoaded, 0, sidewallHeight);
    return tireForce = std::max(tireDeflection * verticalTireStiffness + deflectionVelocity * tireDampingRate, 0.0f);
}

float Wheel::SuspensionForce(float compressedBy) {
    constexpr float kChangeTakenOff = 0.05f;  // the share of this step's change of speed that the damper does not see
    springForce = suspensionRate * compressedBy;
    // Leaves the speed that the damper works at. The next MeasureSpring takes its deltaVelocity
    // from this reduced value.
    normalVelocity -= kChangeTakenOff * deltaVelocity + deflectionVelocity;
    const float damping = DamperForce(normalVelocity, {bumpRate, fastBumpFactor}, {reboundRate, fastReboundFactor},
                                      cardynamics->transitionDamperVelo);
    suspensionForce = std::max(springForce + damping + antiRollBarForce, 0.0f);
    if (CarcassFlexes()) FlexCarcass(damping);
    return suspensionForce;
}

/// Moves the hub between the spring above it and the tyre below.
void Wheel::FlexCarcass(float damping) {
    constexpr float kLightestHub = 150 * kInverseStepScalar;  // kg; a lighter one would oscillate
    deflectionVelocity += kPhysicsStep * (suspensionForce - tireForce) / std::max(mass, kLightestHub);
    springLength += (deflectionVelocity - normalVelocity) * kPhysicsStep;

    if (springLength <= 0) {
        springLength = 0;
        // With no spring length left the tyre's force passes straight through: a suspensionForce
        // of 4000 N rises to 6500 N when the tyre gives 6000 N and the damping 500 N.
        suspensionForce += std::max(damping + tireForce - suspensionForce, 0.0f);
    } else if (springLength > suspensionTravel) {
        springLength = suspensionTravel;
    } else if (radiusLoaded == radius - sidewallHeight) {
        // The tyre is flat down to the rim, so the spring takes up the distance that is left.
        springLength = roadDistance - radiusLoaded;
    }
    if constexpr (kInverseStepScalar >= 1) deflectionVelocity = 0;
}

float Wheel::BumpStopForce(float beyondTravel) const {
    const float carriedMass = body->Mass() / static_cast<float>(axlesNumber * axleWheelsLength);
    const float closingSpeed = cos < kLevelForBumpStop ? -Dot(wheelVelo, up) : -Dot(wheelVelo, groundNormal) * cos;
    return BumpStop(beyondTravel, closingSpeed, carriedMass, axleWheelsLength, -Physics::Get().Gravity().y);
}

float Wheel::CalculateFractionalMass() const {
    float front = cardynamics->frontRearWeightRepartition;
    // A share of 0 or 1 would leave an axle without mass, so it counts as an even split. With 1200
    // kg, a share of 0.6 and two wheels to an axle, a front wheel gets 360 kg and a rear one 240
    // kg.
    if (front == 0 || front == 1) front = 0.5f;
    const int wheelCount = Count((IsFront() ? axles->frontAxle : axles->rearAxle).wheels);
    return body->Mass() * (IsFront() ? front : 1 - front) / static_cast<float>(std::max(wheelCount, 1));
}

}  // namespace marvek
