#pragma once

#include "vehicle/simulation/wheel.h"

namespace marvek {

/// A pair of wheels, and the settings that `CarDynamics` hands to both.
struct Axle : CornerSettings {
    Ref<Wheel> leftWheel;
    Ref<Wheel> rightWheel;
    bool powered = false;

    float antiRollBarRate = 10000;      ///< N/m
    float brakeFrictionTorque = 1500;   ///< N·m
    float handbrakeFrictionTorque = 0;  ///< N·m
    float maxSteeringAngle = 0;         ///< degrees
    float camber = 0;                   ///< -10..10 degrees
    float deltaCamber = 0;              ///< degrees

    Tires tires = Tires::competition_front;
    float tiresPressure = 200;         ///< kPa
    float optimalTiresPressure = 200;  ///< kPa

    std::vector<Ref<Wheel>> wheels;  ///< those that are there, left first
    float oldCamber = 0;             ///< degrees, as last handed to the wheels

    static void Describe(Description<Axle>& type);
};

/// Groups a car's wheels.
class Axles : public Component {
public:
    Axle frontAxle;
    Axle rearAxle;
    std::vector<Axle> otherAxles;

    std::vector<Ref<Wheel>> otherWheels;
    std::vector<Ref<Wheel>> allWheels;  ///< front, rear, then the others

    void OnCreate() override { SetWheels(); }
    void OnStart() override { CheckWheels(); }

    /// Tells the wheels where they are, and rebuilds the lists.
    void SetWheels();

    /// Warns of the first wheel that is missing.
    void CheckWheels() const;

    /// Front, rear, then the others.
    template <class Visit>
    void ForEachAxle(Visit&& visit) {
        visit(frontAxle);
        visit(rearAxle);
        for (Axle& axle : otherAxles) visit(axle);
    }
};

}  // namespace marvek
