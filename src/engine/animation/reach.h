#pragma once

#include "engine/scene/object.h"

/// Inverse kinematics. Places and rotations are in the world, and weights run 0..1.
namespace marvek {

/// Where the end of a limb should be.
struct ReachGoal {
    Vec3 position;
    Quat rotation;  ///< of the end bone itself
    float positionWeight = 0, rotationWeight = 0;
    Vec3 hint;  ///< the elbow bends towards this
    float hintWeight = 0;
};

struct Gaze {
    Vec3 position;
    float weight = 0;
};

/// Where the joint between two bones lies when they reach from `root` towards `target`, bent along `bend`.
Vec3 MiddleJoint(const Vec3& root, const Vec3& target, float upperLength, float lowerLength, const Vec3& bend);

/// Turns the two bones above `end`, and `end` itself. Towards a goal that is too far, the limb points straight.
void ReachFor(Object& end, const ReachGoal& goal);

/// Turns the head's +z towards the gaze, as far as a neck goes.
void LookTowards(Object& head, const Gaze& gaze);

}  // namespace marvek
