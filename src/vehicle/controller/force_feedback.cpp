/*
 * Drives a force-feedback steering wheel from the moment that CarDynamics reports. OnStart opens
 * the device and starts its effect, OnFrame limits, scales and sends the force, and OnQuit stops
 * the effect before it frees the device.
 */
#include "vehicle/controller/force_feedback.h"

#include "engine/scene/describe.h"

namespace marvek {

void ForceFeedback::OnStart() {
    cardynamics_ = Get<CarDynamics>();
    Initialise();
    wheel_.SetAutoCenter(false);
}

void ForceFeedback::Initialise() {
    if (forceFeedbackEnabled) {
        return LogWarning("Torvane: Force feedback attempted to initialise but was aleady running!");
    }
    wheel_.InitDevice();
    wheel_.StartEffect();
    forceFeedbackEnabled = true;
}

void ForceFeedback::OnFrame() {
    const auto limit = static_cast<float>(clampValue);
    forceFeedback = Clamp(cardynamics_->forceFeedback, -limit, limit);
    // Truncating before factor applies makes the force move in whole steps: at the defaults 5 N·m
    // gives 2.5, cut to 2, and so 2000, while anything under 2 N·m gives 0.
    force = (invertForceFeedback ? -1 : 1) * factor * TruncateToInt(forceFeedback * multiplier);
    wheel_.SetDeviceForcesXY(force, 0);
}

void ForceFeedback::OnQuit() {
    wheel_.StopEffect();
    if (!forceFeedbackEnabled) return LogWarning("Torvane:  Force feedback attempted to shutdown but wasn't running!");
    wheel_.FreeDevice();
}

COMPONENT(ForceFeedback) {
    FIELDS(clampValue, multiplier, factor, invertForceFeedback, forceFeedback, force);
}

}  // namespace marvek
