/*
 * Carries the axles' settings to the wheels, decides which controller drives, and in each physics
 * step measures what involves several wheels. OnCreate collects the components and the body's own
 * centre of mass; OnStart then writes to the body and the wheels. From there OnPhysicsStep
 * re-applies the centre of mass, sets the anti-roll forces and refreshes the load factors and the
 * force feedback. A remote copy skips both the start and the steps, so its wheels get nothing from
 * here unless another caller asks.
 */
#include "vehicle/simulation/car_dynamics.h"

#include "engine/physics/physics.h"
#include "engine/scene/describe.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/controller/mouse_car_controller.h"

namespace marvek {
namespace {

constexpr int kIdealSlipEntries = 20;

/// An axle brakes in full from this share of the balance on.
constexpr float kFullBrakingShare = 0.5f;

// An axle without wheels counts as unloaded, which also avoids dividing by zero.
float MeanLoad(const Axle& axle) {
    float sum = 0;
    for (const Ref<Wheel>& wheel : axle.wheels) sum += wheel->normalForce;
    return axle.wheels.empty() ? 0 : sum / static_cast<float>(axle.wheels.size());
}

// Each share is doubled and capped, so the favoured axle brakes in full and only the other is
// reduced. With a balance of 0.65 the front gets 2 * 0.5 = 1 and the rear 2 * 0.35 = 0.7 of its
// torque: 1500 and 1050 N·m at the default setting.
void SetAxleBrakes(const Axle& axle, float brakeShare, float handbrakeShare) {
    for (const Ref<Wheel>& wheel : axle.wheels) {
        wheel->brakeFrictionTorque = 2 * std::min(brakeShare, kFullBrakingShare) * axle.brakeFrictionTorque;
        wheel->handbrakeFrictionTorque = 2 * std::min(handbrakeShare, kFullBrakingShare) * axle.handbrakeFrictionTorque;
    }
}

}  // namespace

void CarDynamics::OnCreate() {
    skidmarks = FindRole<SkidmarkCanvas>("Skidmarks");
    body = Get<Rigidbody>();
    axles = Get<Axles>();
    drivetrain = Get<Drivetrain>();
    axisCarController = Get<AxisCarController>();
    mouseCarcontroller = Get<MouseCarController>();

    // Must be read before SetCenterOfMass can move the body's centre, since deltaCenterOfMass is
    // measured from it.
    originalCenterOfMass = body->CenterOfMass();
    // The axles must have filled allWheels by now; the count is taken once and kept.
    invAllWheelsLength = 1 / static_cast<float>(axles->allWheels.size());
    SetController(EnumName(controller));
}

void CarDynamics::OnStart() {
    if (IsRemoteCopy()) return;

    // Multiplies what the body holds at this moment, so running it again would scale the inertia
    // twice.
    body->SetInertiaTensor(body->InertiaTensor() * inertiaFactor);
    // Makes the first ApplyEdits see an unchanged camber.
    axles->ForEachAxle([](Axle& axle) { axle.oldCamber = axle.camber; });
    // Also fills the three local positions that are copied as the starting ones below.
    SetCenterOfMass();
    SetWheelsParams();
    SetBrakes();
    SetTiresType();
    xlocalPosition_orig = xlocalPosition;
    ylocalPosition_orig = ylocalPosition;
    zlocalPosition_orig = zlocalPosition;
}

bool CarDynamics::IsRemoteCopy() const {
    return axisCarController && axisCarController->netshadow;
}

void CarDynamics::SetController(std::string_view name) {
    const std::optional<Controller> chosen = ParseEnum<Controller>(name);
    if (!chosen) return;
    controller = *chosen;

    if (controller == Controller::axis) {
        axisCarController = Owner().GetOrAdd<AxisCarController>();
        return Activate(axisCarController, mouseCarcontroller);
    }
    if (controller == Controller::mouse) {
        mouseCarcontroller = Owner().GetOrAdd<MouseCarController>();
        mouseCarcontroller->smoothInput = false;
        return Activate(mouseCarcontroller, axisCarController);
    }

    // Mobile and external both switch off every controller on the car and leave carController as
    // it was. Only external also closes the throttles, so that no old pedal position lives on.
    const bool closeThrottle = controller == Controller::external;
    if (closeThrottle && drivetrain) drivetrain->throttle = 0;
    for (const Ref<CarController>& idle : Owner().GetAll<CarController>()) {
        if (closeThrottle) idle->throttle = 0;
        idle->SetEnabled(false);
    }
}

// `other` may be null, as when the car never had the second controller; `active` may not.
void CarDynamics::Activate(Ref<CarController> active, Ref<CarController> other) {
    carController = active;
    active->SetEnabled(true);
    if (other) other->SetEnabled(false);

    if (drivetrain) drivetrain->carController = active;
    for (const auto& follower : Owner().GetAllInChildren<ControllerFollower>(Search::All)) {
        follower->FollowController(active, axisCarController);
    }
}

// A marker that already exists overrules the body. A new one is put at the body's own centre, and
// the body is then written only if a position was passed. deltaCenterOfMass changes only when the
// marker was there before the call: an original z of 0.1 and a marker at 0.3 give -0.2.
void CarDynamics::SetCenterOfMass(bool setPosition, const Vec3& position) {
    const bool hadMarker(centerOfMass);
    if (!hadMarker) {
        centerOfMass = CreateObject("COG", Owner());
        centerOfMass->SetLocalPosition(body->CenterOfMass());
    }
    if (setPosition) centerOfMass->SetLocalPosition(position);

    const Vec3 marker = centerOfMass->LocalPosition();
    if (hadMarker || setPosition) body->SetCenterOfMass(marker);
    if (hadMarker) deltaCenterOfMass = originalCenterOfMass - marker;
    xlocalPosition = marker.x;
    ylocalPosition = marker.y;
    zlocalPosition = marker.z;
}

void CarDynamics::SetWheelsParams() {
    axles->ForEachAxle([&](const Axle& axle) {
        for (const Ref<Wheel>& wheel : axle.wheels) {
            // Assigns just the shared base part, so the wheel's running state survives; what
            // differs by axle or side follows.
            static_cast<CornerSettings&>(*wheel) = axle;
            wheel->pressure = axle.tiresPressure;
            wheel->optimalPressure = axle.optimalTiresPressure;
            wheel->SetTireStiffness();

            // The rear axle is recognised by its address, so the visitor must take axles by
            // reference. It steers against the front; other axles steer with it.
            wheel->maxSteeringAngle = &axle == &axles->rearAxle ? -axle.maxSteeringAngle : axle.maxSteeringAngle;
            wheel->axleWheelsLength = Count(axle.wheels);
            wheel->axlesNumber = Count(axles->otherAxles) + 2;
            const float side = wheel->IsRight() ? -1 : 1;
            // Camber is mirrored: -2 degrees on the axle is -2 on the left wheel and 2 on the
            // right.
            wheel->camber = side * axle.camber;
            wheel->deltaCamber = side * axle.deltaCamber;
        }
    });
}

void CarDynamics::SetBrakes() {
    frontRearBrakeBalance = Clamp01(frontRearBrakeBalance);
    frontRearHandBrakeBalance = Clamp01(frontRearHandBrakeBalance);
    SetAxleBrakes(axles->frontAxle, frontRearBrakeBalance, frontRearHandBrakeBalance);
    SetAxleBrakes(axles->rearAxle, 1 - frontRearBrakeBalance, 1 - frontRearHandBrakeBalance);
    // The balance divides braking between front and rear only; further axles brake in full.
    for (const Axle& axle : axles->otherAxles) SetAxleBrakes(axle, 1, 1);
}

void CarDynamics::SetTiresType() {
    axles->ForEachAxle([&](const Axle& axle) {
        for (const Ref<Wheel>& wheel : axle.wheels) LoadTiresData(*wheel, EnumName(axle.tires));
    });
}

// An unknown name leaves the wheel's parameters alone and clears tiresFound, which therefore
// speaks for the last wheel loaded. A tyre without its own `c` keeps the wheel's.
void CarDynamics::LoadTiresData(Wheel& wheel, std::string_view tiresName) {
    const std::optional<Tires> kind = ParseEnum<Tires>(tiresName);
    tiresFound = kind.has_value();
    if (kind) {
        const TireParameters& tire = TireParameters::Of(*kind);
        wheel.a = tire.a;
        wheel.b = tire.b;
        wheel.c = tire.c.value_or(wheel.c);
    }
    wheel.CalculateIdealSlipRatioIdealSlipAngle(kIdealSlipEntries);
}

void CarDynamics::OnPhysicsStep() {
    if (IsRemoteCopy()) return;

    // Lets a marker that is moved during play take effect without a call to SetCenterOfMass.
    if (centerOfMass) body->SetCenterOfMass(centerOfMass->LocalPosition());
    velo = std::abs(Dot(body->Velocity(), Owner().Forward()));
    if (InEditor()) ApplyEdits();
    ApplyAntiRollBars();
    MeasureLoads();
    MeasureForceFeedback();
}

void CarDynamics::ApplyEdits() {
    SetBrakes();
    SetController(EnumName(controller));

    bool camberChanged = false;
    // The exchange stores the new camber and yields the old one. `|=` does not short-circuit, so
    // every axle is brought up to date even after a change was found.
    axles->ForEachAxle([&](Axle& axle) { camberChanged |= std::exchange(axle.oldCamber, axle.camber) != axle.camber; });
    if (camberChanged) SetWheelsParams();
}

// The two forces cancel out, so the bar shifts load without adding any. Compressions of 0.12 and
// 0.08 m at 10000 N/m give 400 N on the left and -400 N on the right. An axle lacking either wheel
// is passed over.
void CarDynamics::ApplyAntiRollBars() {
    axles->ForEachAxle([&](const Axle& axle) {
        if (!axle.leftWheel || !axle.rightWheel) return;
        antiRollBarForce = (axle.leftWheel->compression - axle.rightWheel->compression) * axle.antiRollBarRate;
        axle.leftWheel->antiRollBarForce = antiRollBarForce;
        axle.rightWheel->antiRollBarForce = -antiRollBarForce;
    });
}

void CarDynamics::MeasureLoads() {
    normalForceF = MeanLoad(axles->frontAxle);
    normalForceR = MeanLoad(axles->rearAxle);
    // With no load on either axle, as in a jump, the last share stands. Loads of 3000 and 2000 N
    // give 0.6.
    if (const float sum = normalForceF + normalForceR; sum != 0) {
        frontRearWeightRepartition = RoundTo(normalForceF / sum, 2);
    }

    // Each metre of the centre of mass ahead of the middle moves a quarter of the weight from the rear to the front.
    constexpr float kQuarter = -0.25f;  // negative, as gravity points down
    constexpr float kTowardsEven = 0.25f;
    constexpr float kStiffestRear = 0.25f;
    // For 1200 kg and gravity of -9.81 this is 2943 N; a centre 0.2 m ahead then gives 3531.6 N in
    // front, 2354.4 N behind and a factor2 of 1.5.
    const float quarterWeight = body->Mass() * Physics::Get().Gravity().y * kQuarter;
    const float frontnforce = (1 + zlocalPosition) * quarterWeight;
    const float backnforce = (1 - zlocalPosition) * quarterWeight;
    if (normalForceR != 0) factor1 = normalForceF / normalForceR;
    if (backnforce != 0) factor2 = frontnforce / backnforce;

    // The further the load has moved from where it rests, the more the rear needs steadying.
    const float factor3 = LerpUnclamped(factor2, 1, kTowardsEven);
    const float deltaFactor = std::abs(factor3 - factor1);
    // With the centre in the middle factor3 is 1; measured loads of 3500 and 2500 N make factor1
    // 1.4, so the result is 1 - 0.4 = 0.6. A shift to either end lowers it, down to 0.25.
    factor = Clamp(factor3 - deltaFactor, kStiffestRear, 1);
}

void CarDynamics::MeasureForceFeedback() {
    forceFeedback = 0;
    if (!enableForceFeedback) return;

    int steered = 0;
    for (const Ref<Wheel>& wheel : axles->allWheels) {
        // Wheels that cannot steer are left out of the count too, so they don't dilute the mean.
        if (wheel->maxSteeringAngle == 0) continue;
        forceFeedback += wheel->Mz;
        ++steered;
    }
    if (steered > 0) forceFeedback /= static_cast<float>(steered);
}

float CarDynamics::GetCentrifugalAccel() const {
    float sum = 0;
    for (const Ref<Wheel>& wheel : axles->allWheels) sum += wheel->Fy;
    return sum * invAllWheelsLength / body->Mass();
}

// For 0.125 and two decimals, 12.5 rounds to 12 and the result is 0.12. Zero decimals round to a
// whole number.
float CarDynamics::RoundTo(float value, int decimals) {
    float scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    return Round(value * scale) / scale;
}

COMPONENT(CarDynamics) {
    FIELDS(controller, centerOfMass, inertiaFactor, frontRearBrakeBalance, frontRearHandBrakeBalance,
           transitionDamperVelo, dampAbsRoadVelo, airDensity, enableForceFeedback);
    FIELDS(velo, normalForceF, normalForceR, frontRearWeightRepartition, factor, antiRollBarForce, forceFeedback,
           tiresFound, xlocalPosition, ylocalPosition, zlocalPosition);
    METHODS(SetController, SetCenterOfMass, SetWheelsParams, SetBrakes, SetTiresType);
}

}  // namespace marvek
