/*
 * Steers the reach goals of a figure's arms. The main component poses target objects from the
 * steering angle on each frame, and its `OnReach` then hands those poses to the animator, blending
 * in short gestures for the light, the gearbox and the starter. The poses recorded by
 * `SetLocations` are the base from which every placement starts, so they must be taken first. Two
 * simpler controls write the same goals: one picks the nearer-side grip points of a wheel, the
 * other aims at fixed objects.
 */
#include "vehicle/hands/hands.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

Pose LocalPose(const Object& object) {
    return {object.LocalPosition(), object.LocalRotation()};
}

void Place(Object& object, const Pose& local, const Quat& twist = {}) {
    object.SetLocalPose(local.position, local.rotation * twist);
}

void MoveBetween(Object& goal, const Object& from, const Object& to, float share) {
    goal.SetPose(Lerp(from.Position(), to.Position(), share), Lerp(from.Rotation(), to.Rotation(), share));
}

ReachGoal GoalAt(const Object& target, float weight) {
    return {target.Position(), target.Rotation(), weight, weight};
}

void Blend(ReachGoal& goal, const Object& target, float share) {
    goal.position = Lerp(goal.position, target.Position(), share);
    goal.rotation = Lerp(goal.rotation, target.Rotation(), share);
}

}  // namespace

// Share of a gesture after `t` seconds: up to 1 at 0.2 s, then back to 0 at 0.7 s. Both 0.1 s and
// 0.45 s give 0.5; the second branch falls because its bounds are reversed.
float hands::handTimeFunction(float t) {
    constexpr float kThere = 0.2f, kBack = 0.7f;  // s
    return t < kThere ? InverseLerp(0, kThere, t) : InverseLerp(kBack, kThere, t);
}

// Records the targets' present local poses as defaults, so it has to run while they are at rest
// and not while `Hold` has them displaced.
void hands::SetLocations() {
    left_ = {-1, leftIkTarget, leftIkTarget2, leftIkTarget3, leftIkTarget4, leftIkTarget5};
    right_ = {1, rightIkTarget, rightIkTarget2, rightIkTarget3, rightIkTarget4, rightIkTarget5};
    for (Hand* hand : {&left_, &right_}) {
        hand->goalDefault = LocalPose(*hand->goal);
        hand->gripDefault = LocalPose(*hand->grip);
        hand->backGripDefault = LocalPose(*hand->backGrip);
    }
    gripsDefault_ = rightIkTarget->Parent()->LocalRotation();
}

void hands::FollowWheel() {
    const float angle = wheel->current_steering_angle;
    // Zero while the wheel is within `gripReach`. With a reach of 100, an angle of 130 leaves 30,
    // and the grips' parent turns by that much.
    const float beyond = angle - Clamp(angle, -gripReach, gripReach);
    rightIkTarget->Parent()->SetLocalRotation(Euler(0, 0, -beyond) * gripsDefault_);
}

void hands::OnFrame() {
    constexpr float kLastGripChange = 340;  // degrees
    steerangle = Clamp(wheel->current_steering_angle, -kLastGripChange, kLastGripChange);
    const float now = Time::SinceSceneLoad();
    rhandDownStarterK = handTimeFunction(now - rhandDownStarterTime);
    rhandDownK = handTimeFunction(now - rhandDownTime);
    lhandDownK = handTimeFunction(now - lhandDownTime);
    // While this is set the defaults are recorded anew on each frame and nothing is posed, so
    // targets moved by hand stay where they are put.
    if (debug_update_locations) {
        SetLocations();
    } else {
        FollowWheel();
        UpdateLocations();
    }
}

void hands::UpdateLocations() {
    leftHandAngle = Clamp(steerangle - 40, 0, 60);
    anim->SetBool("rightOpen", right_.Hold(steerangle, rightHandAngle));
    // The left hand gets the negated angle, so one set of stages serves both hands as mirror
    // images.
    anim->SetBool("leftOpen", left_.Hold(-steerangle, leftHandAngle));
    leftHandAngle = std::abs(leftHandAngle);
}

bool hands::Hand::Hold(float turn, float& wrist) const {
    // Stages are tested in order and later ones overwrite earlier ones. Without this reset the
    // blends that start from the goal itself would creep further on each frame.
    Place(*goal, goalDefault);
    // Passes over to the next grip: at 75 the goal is halfway to `over`, at 90 it is there, and at
    // 105 it is halfway on to `grip`.
    if (turn > 60) MoveBetween(*goal, *goal, *over, turn / 30 - 2);
    if (turn > 90) MoveBetween(*goal, *over, *grip, turn / 30 - 3);
    if (turn > 110) Place(*goal, LocalPose(*grip), Twist(-60));
    if (turn > 200) {
        // At 200 the twist is still the -60 of the stage before, so the hand does not jump; it is
        // -30 at 230 and gone at 260.
        wrist = Clamp(turn - 260, -60, 0);
        Place(*goal, gripDefault, Twist(wrist));
    }

    if (turn < -110) MoveBetween(*goal, *goal, *back, turn / -50 - 2);
    if (turn < -150) MoveBetween(*goal, *goal, *backGrip, turn / -50 - 3);
    if (turn < -190) {
        // The wrist stays straight down to -280, then turns: 30 at -310 and 60 at -340.
        wrist = Clamp(-turn - 280, 0, 60);
        Place(*backGrip, backGripDefault, Twist(-wrist));
    }
    // True while the hand is changing its grip, which opens the fingers through the animator's
    // flags.
    return (turn > 60 && turn <= 110) || (turn < -110 && turn >= -190);
}

void hands::OnReach() {
    ReachGoal &left = anim->leftGoal, &right = anim->rightGoal;
    left = GoalAt(*leftIkTarget, ikWeightLeft1);
    right = GoalAt(*rightIkTarget, ikWeightRight1);
    left.hint = hintLeft->Position();
    right.hint = hintRight->Position();
    left.hintWeight = ikWeightLeft1;
    right.hintWeight = ikWeightRight1;

    // Using the right hand for the light forces shifting to the right as well. When one hand has
    // both tasks, each later blend starts from the result of the one before.
    ReachGoal& shifting = UseLeftHandForGearbox && !UseRightHandForLight ? left : right;
    Blend(UseRightHandForLight ? right : left, *lightSwitchHandTarget, lhandDownK);
    Blend(shifting, *gearBoxHandTarget, rhandDownK);
    Blend(shifting, *rhandStarterTarget, rhandDownStarterK);
}

void SteerWheelIKControl::OnReach() {
    if (!animator) return;
    // The centre looks back at the driver, so its right is the driver's left.
    Hold(rightHandObj, -1, right_, animator->rightGoal);
    Hold(leftHandObj, 1, left_, animator->leftGoal);
}

void SteerWheelIKControl::Hold(const std::vector<Ref<Object>>& points, float side, Grip& grip, ReachGoal& goal) const {
    constexpr float kHalfChange = 0.25f;  // s to let go, and again to take hold
    const auto point = std::ranges::find_if(points, [&](const Ref<Object>& candidate) {
        return side * Dot(candidate->Position() - SteeringCenter->Position(), SteeringCenter->Right()) > 0;
    });
    // With no point on this side the goal and the grip are left as they were.
    if (point == points.end()) return;
    const int index = static_cast<int>(point - points.begin());
    if (index != grip.index) grip = {index, Time::Now()};
    // The weight runs 1, 0, 1 after a change: 0.5 at 0.125 s, 0 at 0.25 s and 1 again at 0.5 s,
    // where the clamp holds it.
    goal = GoalAt(**point, Clamp01(std::abs((Time::Now() - grip.changedAt) / kHalfChange - 1)));
}

void IKControl::OnReach() {
    if (!ikActive) return;
    Animator& animator = *Get<Animator>();
    if (lookObj) animator.gaze = {lookObj->Position(), 1};
    if (rightHandObj) animator.rightGoal = GoalAt(*rightHandObj, 1);
}

COMPONENT(hands) {
    FIELDS(anim, wheel, ikWeightLeft1, ikWeightRight1, hintLeft, hintRight);
    FIELDS(leftIkTarget, leftIkTarget2, leftIkTarget3, leftIkTarget4, leftIkTarget5);
    FIELDS(rightIkTarget, rightIkTarget2, rightIkTarget3, rightIkTarget4, rightIkTarget5);
    FIELDS(gearBoxHandTarget, lightSwitchHandTarget, rhandStarterTarget, UseRightHandForLight, UseLeftHandForGearbox);
    FIELDS(debug_update_locations, gripReach, steerangle, rightHandAngle, leftHandAngle, rhandDownK, rhandDownStarterK,
           lhandDownK);
}

COMPONENT(SteerWheelIKControl) {
    FIELDS(animator, SteeringCenter, rightHandObj, leftHandObj);
}

COMPONENT(IKControl) {
    FIELDS(ikActive, rightHandObj, lookObj);
}

}  // namespace marvek
