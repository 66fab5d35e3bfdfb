#pragma once

#include "vehicle/simulation/clutch.h"

/// What the simulation changes in a drivetrain. Torques are in N·m, impulses in N·m·s and angular speeds in rad/s.
namespace marvek {

/// What follows from the settings; worked out at the start, and again by upgrades.
struct DrivetrainFigures {
    int neutral = 1;  ///< indices into `gearRatios`
    int first = 2;
    int firstReverse = 0;
    bool hasCustomLimiter = false;
    float startMaxRPM = 0;             ///< `maxRPM` before any upgrade, rpm
    float nozzles_max_power = 0;       ///< hp
    float maxTorque = 0;               ///< N·m
    float maxTorqueRPM = 0;            ///< rpm
    float maxNetTorque = 0;            ///< less the friction, N·m
    float maxNetTorqueRPM = 0;         ///< rpm
    float maxPowerEngineTorque = 0;    ///< near the top of the revs, N·m; the friction is a share of it
    float idleNetTorque = 0;           ///< N·m
    float idlethrottleMinRPMDown = 0;  ///< the throttle that holds the idle speed, 0..1
    float clutchMaxTorque = 0;         ///< N·m
    float drivetrainFraction = 0;      ///< of one driven wheel
    float lastGearRatio = 0;           ///< with the final drive
    float RPMAtSpeedInLastGear = 0;    ///< at `fuelConsumptionSpeed`, rpm
    float secondsToCover100Km = 0;     ///< at that speed, s
};

struct EngineState {
    float throttle = 0;        ///< 0..1, from the controller
    bool startEngine = false;  ///< the key is held
    bool in_water = false;
    bool engine_broken = false;

    float rpm = 0;                ///< rpm
    float engineAngularVelo = 0;  ///< rad/s
    float idlethrottle = 0;       ///< the least throttle that the controller may give just now, 0..1
    float torque = 0;             ///< these three in N·m
    float frictionTorque = 0;
    float netTorque = 0;
    float netTorqueImpulse = 0;  ///< N·m·s

    float startThrottle = 0;     ///< 0..1
    float startTorque = 0;       ///< the starter's, N·m
    float duration = 0;          ///< when the starter's pulse ends, s; 0 outside one
    float nextStartImpulse = 0;  ///< and when the next may begin, s

    bool revLimiterTriggered = false;  ///< the controller cuts the throttle
    bool revLimiterReleased = false;   ///< for one step after that
    float timer = 0;                   ///< since the cut began, s
    bool limiter_sound = false;
    float limiter_sound_on_time = 0;  ///< s

    bool fuel = true;
    float istantConsumption = 0;   ///< litres a second
    float currentConsumption = 0;  ///< litres for 100 km
};

struct TurboState {
    float newboost = 0;  ///< the pressure that it spools towards, bar
    float boost = 0;     ///< bar
    float actual_boost = 0;
    float turbo_start_rpm = 0;  ///< rpm
    float turbo_end_rpm = 0;
    bool blowOffPlay = false;  ///< asks for the sound, which answers with the next
    bool boffsoundPlayed = false;
};

struct GearboxState {
    int gear = 1;
    int nextGear = 0;
    float ratio = 0;  ///< of gear and final drive together
    bool changingGear = false;
    bool shiftImmediately = false;
    float lastShiftTime = -1;     ///< when the running shift began, s
    float shiftTimer = 0;         ///< how far it has come, 0..1
    bool shiftTriggered = false;  ///< asks for the sound, which answers with the next
    bool soundPlayed = false;

    bool CanShiftAgain = true;   ///< the automatic rests after each shift
    float ShiftDelay = -1;       ///< when the rest began, s
    float TimeToShiftAgain = 0;  ///< how much of it is over, 0..1

    Clutch clutch;
    bool engaging = false;
    float clutchEngageSpeed = 0;  ///< the time for the whole travel, s
    float clutchSpeed = 0;        ///< of its gearbox side, rad/s
    float clutchDragImpulse = 0;  ///< N·m·s
};

/// The driven wheels, taken together.
struct DrivenState {
    float velo = 0;                    ///< of the car, forwards or backwards, m/s
    float differentialSpeed = 0;       ///< rad/s
    float deltaDifferentialSpeed = 0;  ///< what the last step added to the wheels, rad/s
    float wheelImpulse = 0;            ///< N·m·s
    float rotationalInertia = 0;       ///< kg·m²
    float wheelTireVelo = 0;           ///< m/s
    float slipRatio = 0;               ///< the driven wheels' mean, and where it would peak
    float idealSlipRatio = 0;
};

struct DrivetrainState : DrivetrainFigures, EngineState, TurboState, GearboxState, DrivenState {};

}  // namespace marvek
