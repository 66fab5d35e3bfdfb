/*
 * Steps the exact solution of the critically damped spring, so towards a resting target two half
 * steps land where one whole step does, rounding aside.
 */
#include "engine/core/math.h"

namespace marvek {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    constexpr float kShortestTime = 1e-4f;
    // The floor keeps a zero `smoothTime` from dividing by zero.
    const float rate = 2 / std::max(smoothTime, kShortestTime);
    const float decay = std::exp(-rate * deltaTime);
    const float offset = current - target;
    const float drift = (velocity + rate * offset) * deltaTime;
    velocity = (velocity - rate * drift) * decay;
    return target + (offset + drift) * decay;
}

}  // namespace marvek
