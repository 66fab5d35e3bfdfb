#pragma once

#include <vector>

#include "engine/core/rotation.h"

/// What the simulation changes on a wheel. Lengths are in m, speeds in m/s, forces in N and torques in N·m.
namespace marvek {

/// Written by the rest of the car before each step.
struct WheelInputs {
    float brake = 0;      ///< 0..1
    float handbrake = 0;  ///< 0..1
    float steering = 0;   ///< -1..1
    float deltaSteering = 0;
    float drivetrainInertia = 0;     ///< kg·m²
    float lockingTorqueImpulse = 0;  ///< from the differential, N·m·s
    float antiRollBarForce = 0;
    float gripSlip = 0;  ///< these two add to the ground's grip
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
    float cos = 0;          ///< of the angle between `up` and the ground's normal
    float inclination = 0;  ///< camber against the ground, degrees
    float roadDistance = 0;

    Vec3 wheelVelo;
    float velo = 0;  ///< of the car, km/h
    float wheelRoadVelo = 0;
    float wheelRoadVeloLat = 0;
    float absRoadVelo = 0;

    float gripMaterial = 1;
    float rollingFrictionCoefficient = 0.018f;
    float staticFrictionCoefficient = 1;
    bool isSkidSmoke = false;  ///< the ground is of a kind on which tyres smoke
};

/// The spring and the tyre's carcass, which carry the load in series.
struct WheelSuspension {
    float springLength = 0;
    float compression = 0;
    float overTravel = 0;
    float nextCompression = 0;
    float normalVelocity = 0;  ///< towards the ground
    float deltaVelocity = 0;   ///< its change in this step

    float springForce = 0;
    float suspensionForce = 0;
    float bumpStopForce = 0;
    float tireForce = 0;
    float normalForce = 0;  ///< the load on the tyre

    float radiusLoaded = 0;
    float sidewallHeight = 0;
    float tireDeflection = 0;
    float deflectionVelocity = 0;
    float lateralTireDeflection = 0;
    float overTurningMoment = 0;
    float verticalTireStiffness = 0;  ///< N/m
    float lateralTireStiffness = 0;
    float longitudinalTireStiffness = 0;
    float tireDampingRate = 0;  ///< N·s/m
    float pressureFactor = 1;
    float gripPressure = 1;
    bool rimScraping = false;
};

/// How the tread slips, and the forces that come of it.
struct WheelSlip {
    float differentialSlipRatio = 0;  ///< these two follow the sliding speeds over the relaxation lengths
    float tanSlipAngle = 0;
    float relaxLong = 0;
    float relaxLat = 0;

    float slipRatio = 0;
    float slipAngle = 0;       ///< degrees
    float idealSlipRatio = 0;  ///< where the force peaks under this load
    float idealSlipAngle = 0;
    float longitudinalSlip = 0;  ///< as shares of the ideal: beyond 1 the tyre slides
    float lateralSlip = 0;
    std::vector<float> slipRatio_hat;  ///< the ideal values for loads of 0.5 kN, 1 kN and so on
    std::vector<float> slipAngle_hat;

    float m_gripMaterial = 1;  ///< the grip in force
    float Fx = 0;
    float Fy = 0;
    float Mz = 0;  ///< aligning moment
    Vec3 roadForce;

    float longitunalSlipVelo = 0;
    float lateralSlipVelo = 0;
    float slipVelo = 0;
    float slipVeloSmoke = 0;
};

struct WheelSpin {
    float angularVelocity = 0;  ///< rad/s
    float wheelTireVelo = 0;    ///< of the tread
    float totalRotationalInertia = 0;
    float totalFrictionTorque = 0;
    float totalFrictionTorqueImpulse = 0;
    float roadTorqueImpulse = 0;
    float wheelImpulse = 0;  ///< what road and brakes ask of the drivetrain in this step, N·m·s
};

/// What is seen of the wheel.
struct WheelLook {
    float rotation = 0;      ///< radians
    float localScale = 1;    ///< turns metres into the anchor's units
    float inverseAngle = 0;  ///< a left wheel is the right one's model turned by 180°,
    float inverseK = 1;      ///< which then spins the other way
    int lastSkid = -1;       ///< the end of the open strip of marks
    float slipSkidAmount = 0;
    float slipSmokeAmount = 0;

    Vec3 wheelOnlinePos;  ///< the model's local pose, to be sent
    Quat wheelOnlineRot;
    Vec3 wheelLastOnlinePos;  ///< on another player's car, the two poses to move between
    Quat wheelLastOnlineRot;
    Vec3 wheelNewOnlinePos;
    Quat wheelNewOnlineRot;
};

struct WheelState : WheelInputs, WheelContact, WheelSuspension, WheelSlip, WheelSpin, WheelLook {};

}  // namespace marvek
