/*
 * Bends a limb of two bones to a goal and turns a head to a gaze, on top of the pose the bones
 * already have. ReachFor finds the elbow with MiddleJoint, then swings each bone into line with
 * Aim.
 */
#include "engine/animation/reach.h"

namespace marvek {
namespace {

constexpr float kWidestHeadTurn = 80;  // degrees

/// Turns `bone` so that `child` lies towards `target`.
void Aim(Object& bone, const Object& child, const Vec3& target) {
    const Vec3 origin = bone.Position();
    bone.SetRotation(FromToRotation(child.Position() - origin, target - origin) * bone.Rotation());
}

}  // namespace

Vec3 MiddleJoint(const Vec3& root, const Vec3& target, float upperLength, float lowerLength, const Vec3& bend) {
    const Vec3 direction = Normalized(target - root);
    // The law of cosines places the joint: lengths 3 and 4 with a span of 5 give 1.8 along the
    // line and 2.4 aside. The lower limit keeps the span above 0 for the division, the upper one
    // leaves the limb straight.
    const float span =
        Clamp(Distance(root, target), std::abs(upperLength - lowerLength) + 1e-5f, upperLength + lowerLength);
    const float along = (Square(upperLength) - Square(lowerLength) + Square(span)) / (2 * span);
    const float aside = std::sqrt(std::max(Square(upperLength) - Square(along), 0.0f));
    const Vec3 side = Normalized(ProjectOnPlane(bend, direction));
    // A bend that runs along the limb has no sideways part, so some perpendicular stands in.
    return root + direction * along + (side == Vec3() ? LookRotation(direction) * -kUp : side) * aside;
}

void ReachFor(Object& end, const ReachGoal& goal) {
    if (goal.positionWeight > 0 && IsFinite(goal.position)) {
        Object& lower = *end.Parent();
        Object& upper = *lower.Parent();
        const Vec3 root = upper.Position(), middle = lower.Position(), tip = end.Position();
        const Vec3 target = Lerp(tip, goal.position, goal.positionWeight);
        const Vec3 direction = Normalized(target - root);
        // The elbow's present side is carried over to the new line, so without a hint the limb
        // keeps its own bend.
        const Vec3 ownBend = FromToRotation(tip - root, direction) * (middle - root);
        const Vec3 bend = Lerp(Normalized(ProjectOnPlane(ownBend, direction)),
                               Normalized(ProjectOnPlane(goal.hint - root, direction)), goal.hintWeight);
        // The upper bone goes first, because turning it moves the lower one, from whose new place
        // the second Aim starts.
        Aim(upper, lower, MiddleJoint(root, target, Distance(root, middle), Distance(middle, tip), bend));
        Aim(lower, end, target);
    }
    if (goal.rotationWeight > 0) end.SetRotation(Lerp(end.Rotation(), goal.rotation, goal.rotationWeight));
}

void LookTowards(Object& head, const Gaze& gaze) {
    const Vec3 direction = Normalized(gaze.position - head.Position());
    if (gaze.weight <= 0 || direction == Vec3()) return;
    // The limit counts from the head's present facing: a gaze 120 degrees away is cut to 80, and a
    // weight of 0.5 then turns it by 40.
    const Quat facing = RotateTowards(head.Rotation(), LookRotation(direction, head.Up()), kWidestHeadTurn);
    head.SetRotation(Slerp(head.Rotation(), facing, gaze.weight));
}

}  // namespace marvek
