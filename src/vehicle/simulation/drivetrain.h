#pragma once

#include "vehicle/simulation/axles.h"
#include "vehicle/simulation/drivetrain_settings.h"
#include "vehicle/simulation/drivetrain_state.h"

namespace marvek {

class FuelTank;

/// A car's engine, turbo, clutch, gearbox and differential.
class Drivetrain : public Component, public DrivetrainSettings, public DrivetrainState {
public:
    static constexpr float angularVelo2RPM = 9.549296f;
    static constexpr float RPM2angularVelo = 0.1047198f;
    static constexpr float KW2CV = 1.359f;
    static constexpr float CV2KW = 0.7358f;

    /// Below this the engine stands still.
    static constexpr float kStoppedRPM = 20;
    /// What one unit of injector size can feed.
    static constexpr float kHorsepowerPerNozzleUnit = 0.195f;

    Ref<Rigidbody> body;
    Ref<Axles> axles;
    Ref<CarController> carController;
    Ref<AxisCarController> ax;
    std::vector<Ref<FuelTank>> fuelTanks;
    std::vector<Ref<Wheel>> poweredWheels;

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    void SetTransmission(Transmissions driven);

    /// Whether any driven wheel touches the ground.
    bool OnGround() const;

    /// What the engine adds to one driven wheel through the gear, kg·m²; nothing while the clutch slips.
    float EngineInertiaAtWheel() const;

    // Engine

    void StartEngine();

    /// At full throttle, whatever is passed for it, with the boost and the injectors' limit of the moment.
    float CalcEngineTorque(float anyThrottle, float atRPM) const;
    float CalcEngineFrictionTorque(float scale, float atRPM) const;
    float LimitTorqueByNozzles(float wanted) const;

    /// Finds where the net torque, and with `rawToo` the torque before friction, rises for the last time.
    void CalcengineMaxTorque(float frictionScale, bool rawToo);
    void CalcIdleThrottle();
    float CalcRPMAtSpeedInLastGear(float speedKmh) const;

    /// Where the power curve ends; `maxRPM` when there is none.
    float GetMaxRPM() const;
    /// Sets `maxRPM` a little short of the curve's end.
    void SetMaxRPMFromPerfomance();
    /// Sets it to the very end, for a curve that an upgrade has put in.
    void SetMaxPRMFromPerfomance();

    void CalcBoost();
    void CalcBoostPressure();

    // Clutch and gearbox

    /// Begins a shift, unless one is running, there is no such gear, or a manual clutch is not pressed.
    void Shift(int toGear);
    void DoGearShifting();
    void EngageClutch();
    void CalcClutchTorque();

private:
    /// The automatic shifts up at this share of `maxRPM` unless it is told otherwise.
    static constexpr float kShiftUpShare = 0.98f;
    /// Where the usual table of gears has them; the turbo and a stopped engine go by these.
    static constexpr int kReverseGear = 0, kNeutralGear = 1;
    /// The engine's friction is a share of its torque at this share of `maxRPM`.
    static constexpr float kFrictionReckonedAt = 0.9f;

    bool Stopped() const { return rpm < kStoppedRPM && !electric; }
    float InertiaScale() const { return powerMultiplier * externalMultiplier; }
    bool ClutchPedalPressed() const;

    void FindNeutral();
    void PrepareFuelFigures();

    void RegulateIdle();
    void BurnFuel();
    void MakeTorque();
    void Crank();
    void BoundEngineSpeed();
    void TurnEngine();
    void TimeRevLimiter();

    void WorkGearbox();
    void WorkAutomaticClutch();
    void AdvanceShift();
    void ShiftAutomatically();
    void RestAutomatic();

    /// Gives their mean angular speed.
    float ReadPoweredWheels();
    void CoupleClutch(float wheelSpeed);
    void DrivePoweredWheels(float wheelSpeed);
};

}  // namespace marvek
