#pragma once

#include <vector>

#include "engine/core/rotation.h"

/// What the simulation changes on a wheel.
namespace marvek {

/// Written by the rest of the car before each step.
struct WheelInputs {
    float brake = 0;                 ///< 0..1
    float handbrake = 0;             ///< 0..1
    float steering = 0;              ///< -1..1
    float deltaSteering = 0;         ///< its change since the controller last steered
    float drivetrainInertia = 0;     ///< kg·m²
    float lockingTorqueImpulse = 0;  ///< from the differential, N·m·s
    float antiRollBarForce = 0;      ///< N
    float gripSlip = 0;              ///< these two add to the ground's grip factor
    float gripVelo = 0;
};

/// Where and on what the wheel touches the ground.
struct WheelContact {
    bool onGroundDown = false;
    Vec3 pos;            ///< of the anchor, which is the hub at full bump
    Vec3 modelPosition;  ///< of the hub, where the forces act
    Vec3 up = kUp;       ///< the line of the suspension
    Vec3 right;          ///< the axle, as steered
    Vec3 groundNormal;
    Vec3 rightNormal;  ///< the wheel's right and forward, laid on the ground
    Vec3 forwardNormal;
    float cos = 0;           ///< of the angle between `up` and the ground's normal
    float inclination = 0;   ///< camber against the ground, degrees
    float roadDistance = 0;  ///< from the anchor down to the ground, m

    Vec3 wheelVelo;  ///< of the anchor, m/s
    /// Of the car, km/h and not m/s as every other speed here: the relaxation lengths grow with it by that unit.
    float velo = 0;
    float wheelRoadVelo = 0;     ///< the anchor's along the ground, m/s
    float wheelRoadVeloLat = 0;  ///< and across, m/s
    float absRoadVelo = 0;       ///< m/s

    float gripMaterial = 1;                     ///< of the ground, a factor
    float rollingFrictionCoefficient = 0.018f;  ///< the share of the load that holds the tread back
    float staticFrictionCoefficient = 1;        ///< the share of the weight that holds a wheel on a slope
    bool isSkidSmoke = false;                   ///< the ground is of a kind on which tyres smoke
};

/// The spring and the tyre's carcass, which carry the load in series.
struct WheelSuspension {
    float springLength = 0;     ///< m
    float compression = 0;      ///< 0..`suspensionTravel`, m
    float overTravel = 0;       ///< beyond the travel, m; negative within it
    float nextCompression = 0;  ///< as the next step would find it, m
    float normalVelocity = 0;   ///< towards the ground, m/s
    float deltaVelocity = 0;    ///< its change in this step, m/s

    float springForce = 0;  ///< these five in N
    float suspensionForce = 0;
    float bumpStopForce = 0;
    float tireForce = 0;
    float normalForce = 0;  ///< the load on the tyre

    float radiusLoaded = 0;           ///< m
    float sidewallHeight = 0;         ///< m
    float tireDeflection = 0;         ///< m
    float deflectionVelocity = 0;     ///< m/s
    float lateralTireDeflection = 0;  ///< m
    float overTurningMoment = 0;      ///< N·m
    float verticalTireStiffness = 0;  ///< these three in N/m
    float lateralTireStiffness = 0;
    float longitudinalTireStiffness = 0;
    float tireDampingRate = 0;  ///< N·s/m
    float pressureFactor = 1;   ///< pressure over the optimal one
    float gripPressure = 1;     ///< what the pressure does to the grip, a factor
    bool rimScraping = false;
};

/// How the tread slips, and the forces that come of it.
struct WheelSlip {
    float differentialSlipRatio = 0;  ///< these two follow the sliding speeds over the relaxation lengths
    float tanSlipAngle = 0;
    float relaxLong = 0;  ///< relaxation lengths, m for each percent or degree of slip
    float relaxLat = 0;

    float slipRatio = 0;         ///< sliding speed over rolling speed
    float slipAngle = 0;         ///< degrees
    float idealSlipRatio = 0;    ///< where the force peaks under this load
    float idealSlipAngle = 0;    ///< degrees
    float longitudinalSlip = 0;  ///< as shares of the ideal: beyond 1 the tyre slides
    float lateralSlip = 0;
    std::vector<float> slipRatio_hat;  ///< the ideal values for loads of 0.5 kN, 1 kN and so on
    std::vector<float> slipAngle_hat;

    float m_gripMaterial = 1;  ///< the grip in force, a factor
    float Fx = 0;              ///< along the ground, N
    float Fy = 0;              ///< across it, N
    float Mz = 0;              ///< aligning moment, N·m
    Vec3 roadForce;            ///< N

    float longitunalSlipVelo = 0;  ///< sliding speeds, m/s
    float lateralSlipVelo = 0;
    float slipVelo = 0;
    float slipVeloSmoke = 0;  ///< a measure of its own for smoke, roughly m/s
};

struct WheelSpin {
    float angularVelocity = 0;             ///< rad/s
    float wheelTireVelo = 0;               ///< of the tread, m/s
    float totalRotationalInertia = 0;      ///< with the drivetrain's share, kg·m²
    float totalFrictionTorque = 0;         ///< bearing, rolling and brakes, N·m
    float totalFrictionTorqueImpulse = 0;  ///< over this step, N·m·s
    float roadTorqueImpulse = 0;           ///< N·m·s
    float wheelImpulse = 0;                ///< what road and brakes ask of the drivetrain in this step, N·m·s
};

/// What is seen of the wheel.
struct WheelLook {
    float rotation = 0;        ///< radians
    float localScale = 1;      ///< turns metres into the anchor's units
    float inverseAngle = 0;    ///< a left wheel is the right one's model turned by 180°,
    float inverseK = 1;        ///< which then spins the other way
    int lastSkid = -1;         ///< the end of the open strip of marks
    float slipSkidAmount = 0;  ///< these two are 1 at a full slide
    float slipSmokeAmount = 0;

    Vec3 wheelOnlinePos;  ///< the model's local pose, m, to be sent
    Quat wheelOnlineRot;
    Vec3 wheelLastOnlinePos;  ///< on another player's car, the two poses to move between
    Quat wheelLastOnlineRot;
    Vec3 wheelNewOnlinePos;
    Quat wheelNewOnlineRot;
};

struct WheelState : WheelInputs, WheelContact, WheelSuspension, WheelSlip, WheelSpin, WheelLook {};

}  // namespace marvek
