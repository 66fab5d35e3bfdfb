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
    const float power = rpm * torque / kTorqueRpmPerHorsepower;
    if (!(power > maxPower)) return torque;
    const float stutter = random.Float(1 - 0.1f * power / (maxPower - 1.05f), 1);
    return stutter * kTorqueRpmPerHorsepower * maxPower / rpm;
}

float EngineFrictionShare(float rpm, float minRPM, float maxRPM) {
    const float standing = rpm < minRPM ? 1 - 0.9f * rpm / minRPM : 0.1f;
    return LerpUnclamped(standing, 1, rpm / maxRPM);
}

float TurboPressure(float rpm, float startRPM, float endRPM, float maxPressure) {
    constexpr float kSpoolRange = 1000;  // rpm
    if (rpm < startRPM) return 0.5f * maxPressure * InverseLerp(startRPM - kSpoolRange, startRPM, rpm);
    if (rpm <= endRPM) return maxPressure * Lerp(0.5f, 1, InverseLerp(startRPM, endRPM, rpm));
    return maxPressure - (rpm - endRPM) * maxPressure / endRPM;
}

}  // namespace marvek
