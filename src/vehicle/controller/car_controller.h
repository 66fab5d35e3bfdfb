#pragma once

#include "vehicle/controller/input_smoothing.h"
#include "vehicle/simulation/car_dynamics.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {

/// Each aid acts above its own speed, km/h. Thresholds are in shares of the ideal slip.
struct DrivingAids {
    bool steerAssistance = true;
    float SteerAssistanceMinVelocity = 20;
    bool TCS = true;
    float TCSThreshold = 0;
    float externalTCSThreshold = 0;
    float TCSMinVelocity = 20;
    bool ABS = true;
    float ABSThreshold = 0;
    float ABSMinVelocity = 20;
    bool ESP = true;
    float ESPStrength = 2;
    float ESPMinVelocity = 35;
};

/// Takes a driver's inputs in each frame, and in each step turns them into what wheels and engine get.
class CarController : public Component, public InputSmoothing, public DrivingAids {
public:
    float maxThrottleInReverse = 1;
    bool debug_steering = false;  ///< in the editor: the steering stays where it is left
    bool onDyno = false;          ///< takes no input
    bool netshadow = false;       ///< another player's car, which takes none either
    bool online = false;

    float throttleInput = 0;  ///< as the driver gives them: 0..1, and -1..1 for the steering
    float brakeInput = 0;
    float steerInput = 0;
    float handbrakeInput = 0;
    float clutchInput = 0;
    bool startEngineInput = false;
    bool start_engine = false;  ///< the ignition key is held
    bool accelKey = false;      ///< which pedal acts, once reversing has swapped them
    bool brakeKey = false;
    bool reverse = false;

    float throttle = 0;  ///< as the car gets them
    float brake = 0;
    float steering = 0;
    float oldSteering = 0;
    float deltaSteering = 0;

    float maxSteer = 1;  ///< what the aids allow
    float maxThrottle = 1;
    float steerTimer = 0;  ///< how long the steering assistance has acted, s
    float steeringVelo = 0;
    bool TCSTriggered = false;
    bool ESPTriggered = false;
    bool ABSTriggered = false;

    float velo = 0;  ///< m/s
    float veloKmh = 0;

    Ref<Rigidbody> body;
    Ref<CarDynamics> cardynamics;
    Ref<Drivetrain> drivetrain;
    Ref<Axles> axles;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    virtual void GetInput(float& throttleIn, float& brakeIn, float& steerIn, float& handbrakeIn, float& clutchIn,
                          bool& startEngineIn, int& targetGear) = 0;

private:
    bool ShiftingAutomatically() const { return drivetrain->automatic && drivetrain->changingGear; }

    void ReverseAutomatically();
    void FollowInputs();
    void LimitThrottle();
    void DriveCar();

    void ApplyAids();
    void AssistSteering();
    void ControlTraction();
    void ControlStability();
    void PreventLocking();
};

}  // namespace marvek
