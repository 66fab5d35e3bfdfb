/*
 * Fits tyre forces and the aligning moment with Pacejka's magic formula. Each function derives
 * peak, stiffness and curvature from load and its coefficients, then passes them with the slip
 * through one shared curve. The two force functions also return the stiffness they used.
 */
#include "vehicle/simulation/tire_formula.h"

namespace marvek {
namespace {

float MagicFormula(float slip, float stiffness, float shape, float peak, float curvature) {
    // Dividing by shape and peak makes `stiffness` the curve's slope at zero slip. Both must
    // therefore be nonzero, which rules out zero load or grip.
    const float x = stiffness / (shape * peak) * slip;
    return peak * std::sin(shape * PseudoAtan(x - curvature * (x - PseudoAtan(x))));
}

}  // namespace

SlipForce LongitudinalForce(const LongitudinalCoefficients& b, float load, float slipRatio, float grip) {
    // Grip scales the peak but not the stiffness, so a slippery surface starts off as steeply and
    // saturates at less slip.
    const float squared = Square(load);
    const float peak = (b[1] * squared + b[2] * load) * grip;
    const float stiffness = (b[3] * squared + b[4] * load) * std::exp(-b[5] * load);
    const float curvature = b[6] * squared + b[7] * load + b[8];
    return {MagicFormula(kPercent * slipRatio, stiffness, b[0], peak, curvature), stiffness};
}

SlipForce LateralForce(const LateralCoefficients& a, float load, float slipAngle, float camber, float grip,
                       float rolling) {
    const float peak = (a[1] * Square(load) + a[2] * load) * grip;
    // Stiffness rises with load until it equals `a[4]`, where the sine reaches 1, and falls
    // beyond. Camber to either side reduces it.
    const float stiffness = a[3] * std::sin(2 * PseudoAtan(load / a[4])) * (1 - a[5] * std::abs(camber));
    const float curvature = a[6] * load + a[7];
    // Added after the curve, so it acts even at zero slip angle and isn't scaled by grip.
    const float shift = a[12] * load + a[13] - a[11] * load * std::abs(rolling * camber);
    return {MagicFormula(slipAngle, stiffness, a[0], peak, curvature) + shift, stiffness};
}

float AligningMoment(const AligningCoefficients& c, float load, float slipAngle, float camber, float grip) {
    const float squared = Square(load);
    const float peak = (c[1] * squared + c[2] * load) * grip;
    const float stiffness = (c[3] * squared + c[4] * load) * (1 - c[6] * std::abs(camber)) * std::exp(-c[5] * load);
    const float curvature = (c[7] * squared + c[8] * load + c[9]) * (1 - c[10] * std::abs(camber));
    const float shift = c[17] + (c[14] * squared + c[15] * load) * camber + c[16] * load;
    return MagicFormula(slipAngle, stiffness, c[0], peak, curvature) + shift;
}

TireLoad LoadOnTire(float normalForce) {
    constexpr float kHighestLoad = 20;  // kN
    constexpr float kNewtonsPerKilonewton = 1000;
    constexpr float kMostGripFactor = 2;
    const float load = normalForce / kNewtonsPerKilonewton;
    // Load above the cap is returned as a factor instead: 30 kN gives 20 and 1.5, and from 40 kN
    // the factor stays at 2.
    return {std::min(load, kHighestLoad), Clamp(load / kHighestLoad, 1, kMostGripFactor)};
}

}  // namespace marvek
