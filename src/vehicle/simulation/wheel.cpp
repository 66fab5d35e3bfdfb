/*
 * Gets a wheel ready to run: it links the wheel to its car, completes the sizes that were left out
 * and names the members that the component exposes. Creation sets the starting grip and tells
 * whether the car is another player's, and the start then relies on that. The links come first,
 * since the later steps read the car's root.
 */
#include "vehicle/simulation/wheel.h"

#include "engine/scene/describe.h"
#include "shell/utilities/u5.h"
#include "vehicle/controller/car_controller.h"
#include "vehicle/simulation/physic_materials.h"

namespace marvek {

void Wheel::OnCreate() {
    m_gripMaterial = gripMaterial;
    if (const auto controller = Owner().GetInParents<CarController>()) netshadow = controller->netshadow;
}

// `SetTireStiffness` comes last because it works from the completed sizes. A netshadow wheel still
// gets its model but needs neither marks nor stiffness, since its physics step returns at once.
void Wheel::OnStart() {
    online = U5::IsOnline();
    FindCar();
    FillInDimensions();
    AttachSmoke();
    PrepareModel();
    if (netshadow) return;

    if (cardynamics) skidmarks = cardynamics->skidmarks;
    SetTireStiffness();
}

// Without a `CarDynamics` above it, the wheel takes the topmost object as the car, and
// `Simulated()` then keeps it out of the physics step.
void Wheel::FindCar() {
    body = Owner().GetInParents<Rigidbody>();
    physicMaterials = Owner().GetInParents<PhysicMaterials>();
    cardynamics = Owner().GetInParents<CarDynamics>();
    trs = cardynamics ? cardynamics->Owner() : Owner().Root();
    drivetrain = trs->Get<Drivetrain>();
    axles = trs->Get<Axles>();

    localScale = 1 / (trs->LocalScale().y * Owner().LocalScale().y);
    // The ray starts at the anchor, so the car's own layers are masked out lest it hit the car
    // instead of the ground.
    layerMask = ~MaskOf(trs->Layer(), Owner().Layer(), Layer::kWater, Layer::kZone, Layer::kNoIteraction);
}

// With a radius of 0.34 and no rim given, the rim becomes 0.25 m and the sidewall 0.09 m. The mass
// is raised before the inertia, whose lower bound depends on it: 50 kg gives 0.34² · 50 / 4 =
// 1.445 kg·m².
void Wheel::FillInDimensions() {
    constexpr float kUsualRimShare = 0.735f;
    constexpr float kLightestWheel = 50 * kInverseStepScalar;  // kg; a lighter one spins up too fast for the step

    // The first ray is cast with this length, before any step has worked out the loaded radius.
    radiusLoaded = radius;
    if (rimRadius == 0) rimRadius = kUsualRimShare * radius;
    sidewallHeight = radius - rimRadius;
    originalMass = mass = std::max(mass, kLightestWheel);
    rotationalInertia = std::max(rotationalInertia, Square(radius) * mass / 4);
}

COMPONENT(Wheel) {
    FIELDS(wheelPos, model, caliperModel, isPowered, mass, radius, rimRadius, width, rotationalInertia,
           suspensionTravel, suspensionRate, bumpRate, reboundRate, fastBumpFactor, fastReboundFactor,
           brakeFrictionTorque, handbrakeFrictionTorque, wheelFrictionTorque, rollingFrictionCoefficient,
           staticFrictionCoefficient, gripMaterial, sidewaysGripFactor, forwardGripFactor, maxSteeringAngle, pressure,
           optimalPressure, tirePressureEnabled, tirePuncture, camber, deltaCamber, razval, down, slipVeloThreshold, a,
           b, c, onDyno, saveWheelModelOnDyno, netshadow, online, vovova_mode);

    FIELDS(brake, handbrake, steering, gripSlip, gripVelo, onGroundDown, velo, wheelRoadVelo, wheelTireVelo,
           angularVelocity, rotation, compression, springLength, radiusLoaded, tireDeflection, suspensionForce,
           bumpStopForce, normalForce, antiRollBarForce, pressureFactor, gripPressure, rimScraping, m_gripMaterial,
           slipRatio, slipAngle, idealSlipRatio, idealSlipAngle, longitudinalSlip, lateralSlip, Fx, Fy, Mz, slipVelo,
           slipVeloSmoke, isSkidSmoke, lastSkid, physicMaterial);

    METHODS(SetTireStiffness, UpdateModelTransform, ShowCaliper);
}

}  // namespace marvek
