/*
 * Moves steering and pedals towards the driver's input by a limited amount in each physics step.
 */
#include "vehicle/controller/input_smoothing.h"

#include "engine/core/clock.h"
#include "engine/core/math.h"

namespace marvek {

float InputSmoothing::SmoothSteering(float steering, float input, float velo) const {
    // Negative when the input lies nearer the centre than the steering, or beyond it. From exactly
    // 0 the steering times apply, not the release times.
    const bool returning = steering * (input - steering) < 0;
    float rate = 1 / (returning ? steerReleaseTime + veloSteerReleaseTime * velo : steerTime + veloSteerTime * velo);
    if (steering * input < 0) rate *= 1 + std::abs(std::abs(steering) - std::abs(input)) * steerCorrectionFactor;
    return MoveTowards(steering, input, rate * kPhysicsStep);
}

float SmoothPedal(float pedal, float input, float pressTime, float releaseTime) {
    if (input <= 0) return pedal - kPhysicsStep / releaseTime;
    return MoveTowards(pedal, input, kPhysicsStep / (pedal < input ? pressTime : releaseTime));
}

}  // namespace marvek
