#pragma once

#include "vehicle/simulation/roles.h"

/// What an author or an upgrade sets on a drivetrain.
namespace marvek {

struct EngineSettings {
    std::vector<Vec2> perfomance;  ///< the power curve: (rpm, N·m) in rising order
    float minRPM = 1000;           ///< idle, rpm
    float maxRPM = 6000;           ///< rpm
    bool canStall = false;
    bool electric = false;
    bool revLimiter = false;
    float revLimiterTime = 0.1f;         ///< how long it cuts the throttle, s
    float engineInertia = 0.3f;          ///< kg·m²
    float engineFrictionFactor = 0.25f;  ///< the friction's share of the torque near the top of the revs
    Vec3 engineOrientation = kForward;   ///< of the crankshaft
    float powerMultiplier = 1;           ///< these two scale the inertias
    float externalMultiplier = 1;
    float torque_modifier = 1;  ///< scales the torque of the curve

    float nozzle_limit = 0;  ///< injector size; without injectors there is no torque
    int nozzle_count = 0;

    float fuelConsumptionAtCostantSpeed = 4.3f;  ///< litres for 100 km
    float fuelConsumptionSpeed = 130;            ///< at this speed, km/h
};

struct TurboSettings {
    float EngineCapacity = 1.6f;                        ///< litres, as built
    float ActualCapacity = 1.6f;                        ///< and as tuned
    float turboPressureMax = 0;                         ///< bar; 0 without a turbo
    float turbo_engine_capacity_for_3000rpm_start = 0;  ///< litres
    Ref<TurboCurve> custom_turbo;
    float turbo_spool_speed = 2;  ///< 1/s
    float turbo_loss = 0;         ///< the share of the boost that gives no torque
    bool hideBlowOff = false;
};

struct GearboxSettings {
    /// XWD drives the axles that are marked `powered`.
    enum class Transmissions { RWD, FWD, AWD, XWD };

    Transmissions transmission = Transmissions::RWD;
    std::vector<float> gearRatios{-2.66f, 0, 2.66f, 1.91f, 1.39f, 1, 0.71f};  ///< 0 is neutral
    float finalDriveRatio = 6.09f;
    float drivetrainInertia = 0.02f;         ///< kg·m²
    float differentialLockCoefficient = 80;  ///< N·m for each rad/s between a wheel and the mean of the driven ones

    bool shifter = false;  ///< an H-pattern lever: shifts take no time, and there is no automatic
    bool automatic = true;
    bool autoReverse = true;          ///< braking at a standstill selects reverse
    float shiftDownRPM = 2000;        ///< rpm
    float shiftUpRPM = 0;             ///< rpm; 0 for just under `maxRPM`
    std::vector<int> custom_limiter;  ///< `shiftUpRPM` for each gear
    float shiftTime = 0.5f;           ///< s

    bool autoClutch = true;
    float engageRPM = 1500;     ///< rpm
    float disengageRPM = 1000;  ///< rpm
};

struct DrivetrainSettings : EngineSettings, TurboSettings, GearboxSettings {
    bool onDyno = false;
    float dynamometer_resistance = 0;  ///< s: the bench weighs on the engine as heavily as its run is long
    bool factoryMode = false;          ///< the engine cannot stall
    bool netshadow = false;            ///< on another player's car: not simulated
};

}  // namespace marvek
