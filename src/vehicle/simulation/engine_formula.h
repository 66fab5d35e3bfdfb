#pragma once

#include <span>

#include "engine/core/random.h"

namespace marvek {

/// Torque (N·m) times rpm, over this, is horsepower.
inline constexpr float kTorqueRpmPerHorsepower = 7021.3237f;

/// Reads a curve of (rpm, value) points in rising order. Outside the curve and exactly on a point it gives 0:
/// the peak search, and with it every car's clutch torque, is tuned to that.
float SampleRpmCurve(std::span<const Vec2> curve, float rpm);

/// What is left of `torque` when the injectors can feed `maxPower` hp. At the limit the engine stutters.
float InjectorLimitedTorque(float torque, float rpm, float maxPower, Random& random);

/// The share of the engine's full friction that acts at `rpm`.
float EngineFrictionShare(float rpm, float minRPM, float maxRPM);

/// The pressure that a turbo aims for: half of `maxPressure` at `startRPM`, all of it at `endRPM`, less beyond.
float TurboPressure(float rpm, float startRPM, float endRPM, float maxPressure);

}  // namespace marvek
