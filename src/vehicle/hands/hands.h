#pragma once

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "vehicle/controls/roles.h"
#include "vehicle/parts/steering_wheel.h"

namespace marvek {

/// The driver's arms as the driver sees them. They hold the wheel, change grip as it turns, and reach for the gear
/// lever, the light switch and the key. The goals and waypoints turn with the wheel.
class hands : public Component, public HandCues, public AnimatorListener {
public:
    Ref<Animator> anim;
    Ref<SteeringWheel> wheel;
    float ikWeightLeft1 = 1, ikWeightRight1 = 1;

    /// Turning its own way, a hand goes by waypoint 2 to a new grip at 3; turning the other way, by 4 to 5.
    Ref<Object> leftIkTarget, leftIkTarget2, leftIkTarget3, leftIkTarget4, leftIkTarget5;
    Ref<Object> rightIkTarget, rightIkTarget2, rightIkTarget3, rightIkTarget4, rightIkTarget5;
    Ref<Object> hintLeft, hintRight;  ///< for the elbows
    Ref<Object> gearBoxHandTarget, lightSwitchHandTarget, rhandStarterTarget;

    bool UseRightHandForLight = false;  ///< with either of these, that hand does all the reaching
    bool UseLeftHandForGearbox = false;
    bool debug_update_locations = false;  ///< for tuning: the goals stay where they are put

    /// The grips turn with the wheel this far each way, degrees; beyond it the rim slides through the hands, which
    /// would otherwise come round over the dials.
    float gripReach = 270;

    float steerangle = 0;
    float rightHandAngle = 0, leftHandAngle = 0;  ///< how far each wrist gives near the lock
    float rhandDownK = 0, rhandDownStarterK = 0, lhandDownK = 0;

    hands() { rhandDownTime = lhandDownTime = rhandDownStarterTime = -kInfinity; }

    /// How far a hand has gone towards what it reaches for, `t` s after it began.
    static float handTimeFunction(float t);

    /// Takes the present places of the goals and of the grips as their defaults.
    void SetLocations();
    void UpdateLocations();

    void OnStart() override { SetLocations(); }
    void OnFrame() override;
    void OnReach() override;

private:
    /// One hand's places. `side` is 1 for the right, and -1 for the left, which mirrors it.
    struct Hand {
        float side = 1;
        Ref<Object> goal, over, grip, back, backGrip;
        Pose goalDefault, gripDefault, backGripDefault;

        /// `turn` is positive in the hand's own direction. Gives whether the hand is open.
        bool Hold(float turn, float& wrist) const;
        Quat Twist(float degrees) const { return Euler(degrees, 0, -side * degrees / 2); }
    };

    /// Holds the grips back when the wheel turns past `gripReach`.
    void FollowWheel();

    Hand left_, right_;
    Quat gripsDefault_;  ///< the grips' own turn on the wheel
};

/// Puts a character's hands on the first of their grip points that is on their side of a turning wheel.
class SteerWheelIKControl : public Component, public AnimatorListener {
public:
    Ref<Animator> animator;
    Ref<Object> SteeringCenter;
    std::vector<Ref<Object>> rightHandObj, leftHandObj;

    void OnStart() override { right_.changedAt = left_.changedAt = Time::Now() - 1; }
    void OnReach() override;

private:
    struct Grip {
        int index = 0;
        float changedAt = 0;
    };

    void Hold(const std::vector<Ref<Object>>& points, float side, Grip& grip, ReachGoal& goal) const;

    Grip right_, left_;
};

/// Points a character's right hand and gaze at two objects.
class IKControl : public Component, public AnimatorListener {
public:
    bool ikActive = false;
    Ref<Object> rightHandObj, lookObj;

    void OnReach() override;
};

}  // namespace marvek
