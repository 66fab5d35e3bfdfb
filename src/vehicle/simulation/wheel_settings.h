#pragma once

#include "engine/scene/object.h"
#include "vehicle/simulation/tire_parameters.h"

namespace marvek {

enum class WheelPos { FRONT_LEFT, FRONT_RIGHT, REAR_LEFT, REAR_RIGHT };

/// What a wheel has in common with the other one on its axle.
struct CornerSettings {
    float suspensionTravel = 0.2f;  ///< m
    float suspensionRate = 20000;   ///< N/m
    float bumpRate = 4000;          ///< N·s/m
    float reboundRate = 4000;       ///< N·s/m
    float fastBumpFactor = 0.3f;    ///< the share of the damping that is left at high damper speeds
    float fastReboundFactor = 0.3f;
    float forwardGripFactor = 1;  ///< these two scale the tyre's grip
    float sidewaysGripFactor = 1;
};

/// What an author, the axle or an upgrade sets on a wheel.
struct WheelSettings : CornerSettings {
    WheelPos wheelPos = WheelPos::FRONT_LEFT;
    Ref<Object> model;
    Ref<Object> caliperModel;
    bool isPowered = false;
    int axleWheelsLength = 2;  ///< wheels on this axle
    int axlesNumber = 2;       ///< axles on the car

    float mass = 50;              ///< kg; at least 50
    float radius = 0.34f;         ///< unloaded, m
    float rimRadius = 0;          ///< m; 0 for a usual share of the radius
    float width = 0.2f;           ///< of the tyre and its skid marks, m
    float rotationalInertia = 0;  ///< kg·m²; at least that which the mass gives
    float maxSteeringAngle = 33;  ///< degrees; negative on a rear axle
    float camber = 0;             ///< degrees
    float deltaCamber = 0;        ///< degrees

    float brakeFrictionTorque = 1500;   ///< N·m; both brakes act with twice their figure
    float handbrakeFrictionTorque = 0;  ///< N·m
    float wheelFrictionTorque = 0.5f;   ///< of the bearing, N·m

    float pressure = 200;             ///< kPa
    float optimalPressure = 200;      ///< kPa
    bool tirePressureEnabled = true;  ///< the tyre is a spring of its own, and not rigid
    bool tirePuncture = false;

    LateralCoefficients a = TireParameters::Default().a;
    LongitudinalCoefficients b = TireParameters::Default().b;
    AligningCoefficients c = *TireParameters::Default().c;

    float razval = 0;             ///< more camber, degrees, for the eye only
    float down = 0;               ///< lowers the model, m
    float slipVeloThreshold = 2;  ///< marks and smoke begin at this sliding speed, m/s

    bool onDyno = false;  ///< the wheel turns, but no force reaches the body
    bool saveWheelModelOnDyno = false;
    bool vovova_mode = false;  ///< on a flying car: not simulated
    bool netshadow = false;    ///< on another player's car: not simulated
    bool online = false;       ///< the model's pose is kept for the network

    bool IsFront() const { return wheelPos == WheelPos::FRONT_LEFT || wheelPos == WheelPos::FRONT_RIGHT; }
    bool IsRight() const { return wheelPos == WheelPos::FRONT_RIGHT || wheelPos == WheelPos::REAR_RIGHT; }
};

}  // namespace marvek
