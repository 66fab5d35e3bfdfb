/*
 * Computes engine torque from a curve, its cut when the injectors run short, the friction share
 * and a turbo's target pressure. The functions keep no state; only the caller's random source
 * makes a result vary.
 */
#include "vehicle/simulation/engine_formula.h"

namespace marvek {

float SampleRpmCurve(std::span<const Vec2> curve, float rpm) {
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const Vec2 &from = curve[i - 1], &to = curve[i];
        if (from.x < rpm && rpm < to.x) return Lerp(from.y, to.y, (rpm - from.x) / (to.x - from.x));
    }
    return 0;
}

float InjectorLimitedTorque(float torque, float rpm, float maxPower, Random& random) {
    constexpr float kStutterDepth = 0.1f;    // the share of the torque that it may lose at the limit
    constexpr float kStutterMargin = 1.05f;  // hp
    const float power = rpm * torque / kTorqueRpmPerHorsepower;
    if (!(power > maxPower)) return torque;
    // The further demand exceeds the limit, the deeper the stutter: 200 hp wanted with 101.05
    // available draws a factor between 0.8 and 1.
    const float stutter = random.Float(1 - kStutterDepth * power / (maxPower - kStutterMargin), 1);
    return stutter * kTorqueRpmPerHorsepower * maxPower / rpm;
}

float EngineFrictionShare(float rpm, float minRPM, float maxRPM) {
    constexpr float kAtIdle = 0.1f;  // all of it at a standstill and at `maxRPM`
    const float standing = rpm < minRPM ? 1 - (1 - kAtIdle) * rpm / minRPM : kAtIdle;
    // Unclamped, so the share passes 1 above `maxRPM`. With limits of 1000 and 6000, 500 rpm
    // blends 0.55 up to about 0.59.
    return LerpUnclamped(standing, 1, rpm / maxRPM);
}

float TurboPressure(float rpm, float startRPM, float endRPM, float maxPressure) {
    constexpr float kSpoolRange = 1000;  // rpm
    constexpr float kAtStart = 0.5f;     // of the most pressure
    if (rpm < startRPM) return kAtStart * maxPressure * InverseLerp(startRPM - kSpoolRange, startRPM, rpm);
    if (rpm <= endRPM) return maxPressure * Lerp(kAtStart, 1, InverseLerp(startRPM, endRPM, rpm));
    // Falls in a straight line to zero at twice `endRPM`: 1 bar with an end of 4000 leaves 0.75 at
    // 5000.
    return maxPressure - (rpm - endRPM) * maxPressure / endRPM;
}

}  // namespace marvek
