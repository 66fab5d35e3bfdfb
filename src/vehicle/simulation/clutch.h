#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// A friction plate between two spinning masses: the engine, and the gearbox with the driven wheels.
struct Clutch {
    float maxTorque = 0;        ///< N·m
    float speedDiff = 0;        ///< engine side less gearbox side, rad/s
    float clutch_position = 0;  ///< 0 open .. 1 engaged
    float impulseLimit = 0;     ///< the most that it could pass on in the last step, N·m·s

    void SetClutchPosition(float position) { clutch_position = position; }
    float GetClutchPosition() const { return clutch_position; }

    /// The impulse that would bring both sides to one speed in this step, as far as the plate can carry it.
    /// `drivetrainInertia` and `wheelImpulse` are as at the wheels; `ratio` must not be 0.
    float GetDragImpulse(float engineSpeed, float clutchSpeed, float engineInertia, float drivetrainInertia,
                         float ratio, float wheelImpulse, float engineImpulse);

    static void Describe(Description<Clutch>& type);
};

}  // namespace marvek
