/*
 * Sets up the drivetrain and takes it through each physics step, from the gearbox and the engine's
 * torque through the clutch to the driven wheels. The calls in OnPhysicsStep talk through shared
 * members, so their order matters: MakeTorque leaves the engine's impulse, CoupleClutch weighs it
 * against the wheels' impulse, and TurnEngine and DrivePoweredWheels apply the outcome to either
 * side. A network copy is only set up in part and never stepped.
 */
#include "vehicle/simulation/drivetrain.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/fuel_tank.h"

namespace marvek {

void Drivetrain::OnCreate() {
    factoryMode = ProtectedStore().GetBool("FactoryMode");
    // BoundEngineSpeed then holds the engine at idle speed or above.
    if (factoryMode) canStall = false;
    startMaxRPM = maxRPM;
    ActualCapacity = EngineCapacity;
    nozzles_max_power = nozzle_limit * static_cast<float>(nozzle_count) * kHorsepowerPerNozzleUnit;
    // Clears the clutch's maxTorque as well, and a zero there makes OnStart work it out.
    clutch = {};

    body = Get<Rigidbody>();
    axles = Get<Axles>();
    ax = Get<AxisCarController>();
    // Keeps a controller that CarDynamics may already have handed over.
    if (!carController) carController = Get<CarController>();
    fuelTanks = Owner().GetAllInChildren<FuelTank>();
    // A provisional list: SetTransmission rebuilds it in OnStart, which a network copy leaves
    // before getting that far.
    poweredWheels = axles->rearAxle.wheels;
}

void Drivetrain::OnStart() {
    if (ax) netshadow = ax->netshadow;
    if (netshadow) return;

    // Zero in these settings asks for the default.
    if (shiftUpRPM == 0) shiftUpRPM = kShiftUpShare * maxRPM;
    if (shiftTime == 0) shiftTime = GearboxSettings().shiftTime;
    hasCustomLimiter = !custom_limiter.empty();
    FindNeutral();
    SetTransmission(transmission);
    PrepareFuelFigures();

    CalcengineMaxTorque(1, true);
    if (clutch.maxTorque == 0) CalcClutchTorque();
    maxPowerEngineTorque = CalcEngineTorque(1, kFrictionReckonedAt * maxRPM);
    // Relies on maxPowerEngineTorque from the line before, since the idle friction is a share of
    // it.
    CalcIdleThrottle();
    clutch.SetClutchPosition(0);
    StartEngine();
}

void Drivetrain::SetTransmission(Transmissions driven) {
    poweredWheels.clear();
    axles->ForEachAxle([&](Axle& axle) {
        const bool front = &axle == &axles->frontAxle;
        if (driven != Transmissions::XWD) {
            // Front-wheel drive powers the front axle alone; rear-wheel drive powers every axle
            // but the front, the additional ones included. XWD skips this and keeps the flags set
            // on each axle.
            axle.powered = driven == Transmissions::AWD || front == (driven == Transmissions::FWD);
        }
        for (const Ref<Wheel>& wheel : axle.wheels) {
            // Wipes what an earlier layout left, so a wheel that is no longer driven keeps no
            // locking impulse or added inertia.
            wheel->lockingTorqueImpulse = wheel->drivetrainInertia = 0;
            wheel->isPowered = axle.powered;
            if (axle.powered) poweredWheels.push_back(wheel);
        }
    });
    // Four driven wheels give 0.25. Zero for none keeps infinity out of the means.
    drivetrainFraction = poweredWheels.empty() ? 0 : 1 / static_cast<float>(poweredWheels.size());
}

bool Drivetrain::OnGround() const {
    return std::ranges::any_of(poweredWheels, [](const Ref<Wheel>& wheel) { return wheel->onGroundDown; });
}

float Drivetrain::EngineInertiaAtWheel() const {
    // The clutch clamps its impulse to the limit, so reaching the limit means that the plate
    // slips. While it grips, an engine of 0.3 kg·m² through a ratio of 10 adds 0.5 * 100 * 0.3 =
    // 15 kg·m² to each of two wheels, at a scale of 1.
    const bool gripping = std::abs(clutchDragImpulse) < clutch.impulseLimit;
    return gripping ? drivetrainFraction * Square(ratio) * engineInertia * InertiaScale() : 0;
}

void Drivetrain::OnPhysicsStep() {
    if (netshadow) return;

    velo = std::abs(Dot(body->Velocity(), Owner().Forward()));
    RegulateIdle();
    WorkGearbox();

    // The mean before this step's changes; both the clutch and the differential work from it.
    const float wheelSpeed = ReadPoweredWheels();
    // startTorque is still that of the previous step, so an engine being cranked is not thrown
    // into neutral.
    if (Stopped() && startTorque == 0) {
        differentialSpeed = wheelImpulse = 0;
        gear = kNeutralGear;
    }
    clutchSpeed = differentialSpeed * ratio;

    BurnFuel();
    if (turboPressureMax > 0) CalcBoost();
    MakeTorque();
    BoundEngineSpeed();
    CoupleClutch(wheelSpeed);
    TurnEngine();
    DrivePoweredWheels(wheelSpeed);
    TimeRevLimiter();
}

float Drivetrain::ReadPoweredWheels() {
    float wheelSpeed = 0;
    wheelImpulse = rotationalInertia = wheelTireVelo = 0;
    for (const Ref<Wheel>& wheel : poweredWheels) {
        wheelImpulse += wheel->wheelImpulse;
        rotationalInertia += wheel->rotationalInertia;
        wheelTireVelo += wheel->wheelTireVelo * drivetrainFraction;
        wheelSpeed += wheel->angularVelocity * drivetrainFraction;
    }
    return wheelSpeed;
}

void Drivetrain::CoupleClutch(float wheelSpeed) {
    const float drivenInertia = drivetrainInertia * InertiaScale() + rotationalInertia;
    // In neutral the ratio is 0 and GetDragImpulse would divide by it. With the drive parted, the
    // differential simply follows the wheels.
    if (ratio == 0 || clutch.GetClutchPosition() == 0) {
        clutchDragImpulse = 0;
        differentialSpeed = wheelSpeed;
        if (autoClutch) clutch.SetClutchPosition(0);
    } else {
        wheelImpulse = FiniteOrZero(wheelImpulse);
        clutchDragImpulse = clutch.GetDragImpulse(engineAngularVelo, clutchSpeed, engineInertia * InertiaScale(),
                                                  drivenInertia, ratio, wheelImpulse, netTorqueImpulse);
    }
    // The ratio turns the clutch's impulse into one at the wheels. A NaN or infinity must stop
    // here, or it would reach every driven wheel's speed.
    differentialSpeed = FiniteOrZero(differentialSpeed + (wheelImpulse + clutchDragImpulse * ratio) / drivenInertia);
}

/// The differential: all driven wheels gain the same speed, and its lock pulls each towards their mean.
void Drivetrain::DrivePoweredWheels(float wheelSpeed) {
    deltaDifferentialSpeed = differentialSpeed - wheelSpeed;
    // The wheel speed at which the engine reaches maxRPM in this gear: 7000 rpm through a ratio of
    // 10 is about 73.3 rad/s. In neutral the division gives infinity, so nothing is capped.
    const float fastest = revLimiter ? maxRPM / (std::abs(ratio) * angularVelo2RPM) : kInfinity;
    const float inertiaAtWheel =
        clutch.GetClutchPosition() * drivetrainFraction * Square(ratio) * drivetrainInertia * InertiaScale();

    slipRatio = idealSlipRatio = 0;
    for (const Ref<Wheel>& wheel : poweredWheels) {
        const float speed = std::min(wheel->angularVelocity, fastest);
        // With a mean of 50 rad/s and a coefficient of 100, a wheel at 48 gets +200 N·m and one at
        // 52 gets -200 N·m, each times the step.
        wheel->lockingTorqueImpulse = (wheelSpeed - speed) * differentialLockCoefficient * kPhysicsStep;
        wheel->angularVelocity = speed + deltaDifferentialSpeed;
        wheel->drivetrainInertia = inertiaAtWheel;
        slipRatio += wheel->slipRatio * drivetrainFraction;
        idealSlipRatio += wheel->idealSlipRatio * drivetrainFraction;
    }
}

COMPONENT(Drivetrain) {
    FIELDS(perfomance, minRPM, maxRPM, canStall, electric, revLimiter, revLimiterTime, engineInertia,
           engineFrictionFactor, engineOrientation, powerMultiplier, externalMultiplier, torque_modifier, nozzle_limit,
           nozzle_count, fuelConsumptionAtCostantSpeed, fuelConsumptionSpeed);
    FIELDS(EngineCapacity, ActualCapacity, turboPressureMax, turbo_engine_capacity_for_3000rpm_start, custom_turbo,
           turbo_spool_speed, turbo_loss, hideBlowOff);
    FIELDS(transmission, gearRatios, finalDriveRatio, drivetrainInertia, differentialLockCoefficient, shifter,
           automatic, autoReverse, shiftDownRPM, shiftUpRPM, custom_limiter, shiftTime, autoClutch, engageRPM,
           disengageRPM, onDyno, dynamometer_resistance, factoryMode, netshadow);

    FIELDS(neutral, first, firstReverse, hasCustomLimiter, nozzles_max_power, maxTorque, maxTorqueRPM, maxNetTorque,
           maxNetTorqueRPM, clutchMaxTorque, throttle, startEngine, in_water, engine_broken, rpm, engineAngularVelo,
           idlethrottle, torque, netTorque, revLimiterTriggered, limiter_sound, fuel, istantConsumption,
           currentConsumption, boost, actual_boost, gear, nextGear, ratio, changingGear, CanShiftAgain, clutch,
           engaging, velo, wheelTireVelo, slipRatio, idealSlipRatio);

    // The last two names differ by two swapped letters, and so does the effect: the first stops 50
    // rpm short of the power curve's end, the second goes all the way.
    METHODS(Shift, StartEngine, SetTransmission, SetMaxRPMFromPerfomance, SetMaxPRMFromPerfomance);
}

}  // namespace marvek
