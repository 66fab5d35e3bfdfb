#pragma once

#include "bake/cars/layout.h"

namespace marvek::cars {

/// At a point of a power curve: (rpm, N·m).
float Horsepower(const Vec2& point);

/// The name of an axle's wheel object: "WheelFL", "WheelRR", and "Wheel2RL" and so on for further axles.
std::string WheelName(std::size_t axle, bool right);

/// The components of a car's root that make it drive, worked out from the few numbers of its row.
Json RunningGear(const CarLayout& layout);

/// How far above the hub of the standing car a wheel's anchor lies: that is where the hub is at full bump, m.
float BumpTravel(const CarLayout& layout, std::size_t axle);

/// The fields of each `Wheel`.
Json WheelSettings(const CarLayout& layout);

Vec3 CentreOfMass(const CarLayout& layout);

}  // namespace marvek::cars
