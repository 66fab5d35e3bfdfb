#pragma once

namespace marvek {

/// How quickly pedals and steering follow the driver. Each time is that of the whole travel, s.
struct InputSmoothing {
    bool smoothInput = true;
    float throttleTime = 0.1f;
    float throttleReleaseTime = 0.1f;
    float brakesTime = 0.1f;
    float brakesReleaseTime = 0.1f;
    float steerTime = 0.1f;
    float steerReleaseTime = 0.1f;
    float veloSteerTime = 0.05f;  ///< these two are added for each m/s
    float veloSteerReleaseTime = 0.05f;
    float steerCorrectionFactor = 0;  ///< hurries the return when the driver steers the other way

    /// The steering after one more step, at `velo` m/s.
    float SmoothSteering(float steering, float input, float velo) const;
};

/// A pedal after one more step. A released one falls on below 0, and the caller sets its floor.
float SmoothPedal(float pedal, float input, float pressTime, float releaseTime);

}  // namespace marvek
