#pragma once

#include <array>
#include <string>

#include "engine/assets/mesh.h"
#include "vehicle/controller/axis_car_controller.h"

/// Bare cars without bodywork, and ground to drive them on, for tests and benchmarks.
namespace marvek {

struct CarSpec {
    const char* name;
    float mass;
    const char* transmission;
    float wheelbase, track, height;
    float centreY, centreZ;
    float radius, width, pressure, wheelInertia;
    float travel, rate, bump, rebound, antiRoll;
    float brake, handbrake;
    const char *frontTires, *rearTires;
    float sideGrip;
    float peakTorque, idleRPM, topRPM;
    const char* ratios;
    float finalDrive, engineInertia, dragArea;
};

extern const CarSpec kSaloon, kOffRoader, kSportsCar, kLorry;

/// The car as it would stand in a template file. Its wheels are "WheelFL" to "WheelRR", each with a child "Model".
std::string CarJson(const CarSpec& spec);

/// With an automatic gearbox, and steered by `si`. It takes input only if there is an object "GameControl".
Object& SpawnCar(const CarSpec& spec, const Vec3& position = {}, const Quat& rotation = {});

/// A plane of 40 km through the origin. `surface` is "grass", or empty for track.
Object& SpawnFlatGround(const Quat& tilt = {}, std::string_view surface = {});

/// A square of `cells` cells each way about the origin, with bumps of up to `height` m.
Asset<Mesh> BumpyGround(int cells, float cellSize, float height);

}  // namespace marvek
