#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/physics_step.h"

namespace marvek {

/// The game's clocks, in seconds. The engine winds them; a test may too.
struct Clock {
    double frameTime = 0;      ///< game time of this frame
    double stepTime = 0;       ///< game time of the latest physics step
    double realTime = 0;       ///< like `frameTime`, but with long frames counted in full
    double sceneLoadTime = 0;  ///< game time at which the scene was loaded
    float frameDelta = 0;
    float realDelta = 0;
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;

    /// When set, the calendar reads this (Unix seconds, as UTC) plus `realTime`, and not the system's clock.
    std::optional<std::int64_t> calendarStart;

    static Clock& Shared() {
        static constinit Clock shared;
        return shared;
    }

    double Now() const { return inPhysicsStep ? stepTime : frameTime; }
};

/// In physics callbacks these three read the step clock, elsewhere the frame clock.
namespace Time {

/// Game time since the application started.
inline float Now() {
    return static_cast<float>(Clock::Shared().Now());
}

inline float SinceSceneLoad() {
    const double elapsed = Clock::Shared().Now() - Clock::Shared().sceneLoadTime;
    return elapsed > 0 ? static_cast<float>(elapsed) : 0;
}

inline float Delta() {
    return Clock::Shared().inPhysicsStep ? kPhysicsStep : Clock::Shared().frameDelta;
}

/// Time since the application started, with long frames counted in full.
inline float Real() {
    return static_cast<float>(Clock::Shared().realTime);
}

inline float RealDelta() {
    return Clock::Shared().realDelta;
}

inline std::int64_t FrameCount() {
    return Clock::Shared().frameCount;
}

/// Seconds since 1970.
std::int64_t Unix();

struct Calendar {
    int year, month, day, hour, minute, second, millisecond;
};

/// The date and time on the player's wall.
Calendar Local();

}  // namespace Time
}  // namespace marvek
