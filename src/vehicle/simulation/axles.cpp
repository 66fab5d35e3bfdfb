/*
 * Gathers the wheels assigned to the axles into lists for each axle and for the whole car, and
 * tells each corner wheel its position. The lists are copies, so SetWheels must run again after a
 * wheel is assigned or removed; it rebuilds them from nothing.
 */
#include "vehicle/simulation/axles.h"

#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr float kMostCamber = 10;

// Picks out one wheel by two member pointers, so that one table serves both the writing of
// positions and the check for gaps.
struct Corner {
    Axle Axles::*axle;
    Ref<Wheel> Axle::*wheel;
    WheelPos position;
    const char* name;
};

constexpr Corner kCorners[] = {
    {&Axles::frontAxle, &Axle::leftWheel, WheelPos::FRONT_LEFT, "front left"},
    {&Axles::frontAxle, &Axle::rightWheel, WheelPos::FRONT_RIGHT, "front right"},
    {&Axles::rearAxle, &Axle::leftWheel, WheelPos::REAR_LEFT, "rear left"},
    {&Axles::rearAxle, &Axle::rightWheel, WheelPos::REAR_RIGHT, "rear right"},
};

}  // namespace

void Axles::SetWheels() {
    for (const Corner& corner : kCorners) {
        if (const Ref<Wheel> wheel = this->*corner.axle.*corner.wheel) wheel->wheelPos = corner.position;
    }

    allWheels.clear();
    ForEachAxle([&](Axle& axle) {
        axle.camber = Clamp(axle.camber, -kMostCamber, kMostCamber);
        axle.wheels = {axle.leftWheel, axle.rightWheel};
        // Empty places are dropped here, so neither the axle's list nor allWheels holds a null
        // wheel.
        std::erase(axle.wheels, Ref<Wheel>());
        allWheels.insert(allWheels.end(), axle.wheels.begin(), axle.wheels.end());
    });
    // Relies on ForEachAxle going front, rear, then the others. The wheels present are counted:
    // with two in front and one behind, three are skipped, not four.
    otherWheels.assign(allWheels.begin() + Count(frontAxle.wheels) + Count(rearAxle.wheels), allWheels.end());
}

void Axles::CheckWheels() const {
    for (const Corner& corner : kCorners) {
        if (this->*corner.axle.*corner.wheel) continue;
        // Leaves at the first gap in the table's order, so one call warns of one wheel at most.
        return LogWarning("Torvane: {} wheel not assigned  ({})", corner.name, Owner().Name());
    }
}

RECORD(Axle) {
    FIELDS(leftWheel, rightWheel, powered, suspensionTravel, suspensionRate, bumpRate, reboundRate, fastBumpFactor,
           fastReboundFactor, antiRollBarRate, brakeFrictionTorque, handbrakeFrictionTorque, maxSteeringAngle,
           forwardGripFactor, sidewaysGripFactor, camber, deltaCamber, tires, tiresPressure, optimalTiresPressure);
}

COMPONENT(Axles) {
    FIELDS(frontAxle, rearAxle, otherAxles);
    METHODS(SetWheels, CheckWheels);
}

}  // namespace marvek
