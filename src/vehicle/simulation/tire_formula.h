#pragma once

#include <array>

#include "engine/core/math.h"

/// The Magic Formula of 1989, without its horizontal shifts. Loads are in kN, angles in degrees and forces in N.
namespace marvek {

using LateralCoefficients = std::array<float, 15>;
using LongitudinalCoefficients = std::array<float, 11>;
using AligningCoefficients = std::array<float, 18>;

/// The longitudinal formula takes slip ratios in percent, and its stiffness is per percent.
inline constexpr float kPercent = 100;

/// Stands in for the arctangent in every tyre formula. The tyre tables are tuned to it.
inline float PseudoAtan(float x) {
    const float size = std::abs(x);
    return x * (1 + 1.1f * size) / (1 + 2 * (1.6f * size + 1.1f * x * x) / kPi);
}

struct SlipForce {
    float force = 0;
    float stiffness = 0;  ///< the curve's slope at no slip: N for each percent or degree
};

/// In all three, `grip` scales the peak.
SlipForce LongitudinalForce(const LongitudinalCoefficients& b, float load, float slipRatio, float grip);

/// `rolling` (0..1) fades the camber thrust in, so that it does not push a standing car.
SlipForce LateralForce(const LateralCoefficients& a, float load, float slipAngle, float camber, float grip,
                       float rolling = 1);

/// N·m
float AligningMoment(const AligningCoefficients& c, float load, float slipAngle, float camber, float grip);

/// The formulas hold up to 20 kN. A heavier load is met with more grip instead.
struct TireLoad {
    float load = 0;  ///< kN
    float gripFactor = 1;
};

/// `normalForce` is in N.
TireLoad LoadOnTire(float normalForce);

}  // namespace marvek
