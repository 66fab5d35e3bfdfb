/*
 * Moves the walking driver in two stages. Each physics step measures water and ground, aims by the
 * stick, chooses animations by the terrain and sets the height, which leaves `actualVelocity` and
 * `depth` for the animator. The animation's own step then carries the figure forward in
 * `OnRootMotion`, unless something stands in the way. Another player's figure skips the measuring
 * and animates from the values it is given; one led by a brain leaves the feeding of the animator
 * to that brain.
 */
#include "vehicle/driver/racer_controller.h"

#include "engine/core/clock.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "vehicle/driver/roles.h"

namespace marvek {
namespace {

using enum TerrainStatusAtCoords;

constexpr LayerMask kWaterLayers = MaskOf(Layer::kNoIteraction, Layer::kWater);
constexpr float kSky = 10000, kLongestRay = 20000;  // m
constexpr float kKneeHeight = 0.55f;                // m

std::optional<RayHit> WaterBelow(const Vec3& origin) {
    return Raycast({origin, -kUp}, kLongestRay, kWaterLayers);
}

}  // namespace

void RacerController::StepOutOf(Object& ownCar, bool remote) {
    car = &ownCar;
    UpdateNetShadow(remote);
}

void RacerController::UpdateNetShadow(bool remote) {
    SetKinematic(remote);
    netShadow = remote;
}

void RacerController::SetKinematic(bool kinematic) {
    for (const Ref<Rigidbody>& body : Owner().GetAllInChildren<Rigidbody>()) body->SetKinematic(kinematic);
}

void RacerController::OnStart() {
    stand_time_begin = Time::Now();
    physics = FindRole<WaterProbe>("MarvekPhysics");
    FillBodyPartsArray();
    locomotion = Locomotion(animator);
    animator->SetBool("HumanMod", true);
    animator->SetFloat("Depth", depth);
    SetKinematic(true);
}

void RacerController::FillBodyPartsArray() {
    constexpr float kBodyMass = 85;  // kg
    bodyParts.clear();
    for (const Ref<Rigidbody>& body : Owner().GetAllInChildren<Rigidbody>()) {
        bodyParts.push_back({&body->Owner(), body->Mass() / kBodyMass});
    }
}

void RacerController::SetAnimAction(std::string_view action, std::string_view param) {
    LogInfo("SetAnimAction, action:{}, param:{}", action, param);
    // The tests are independent, and an unknown action passes through them all without touching
    // the animator.
    if (action == "true" || action == "false") animator->SetBool(param, action == "true");
    if (action == "trigger") animator->SetTrigger(param);
    if (action == "reset_trigger") animator->ResetTrigger(param);
    if (action == "play") animator->Play(param);

    // Only the player's own figure publishes; a copy that did so would send received changes out
    // again.
    const Ref<AnimActionPublisher> player = car && !netShadow ? car->Get<AnimActionPublisher>() : nullptr;
    if (player) player->PublishAnimAction(action, param);
}

std::optional<Vec3> RacerController::StationaryCameraPoint() const {
    if (camMode != ManFollowCameraMode::mcStationaryLookAtPoint) return {};
    return camera_stationary_world_pos;
}

void RacerController::OnPhysicsStep() {
    if (!netShadow) GetActualVelocity();
    if (!ledByBrain) SetupAgentLocomotion();
}

void RacerController::GetActualVelocity() {
    constexpr float kWadingPace = 0.2f, kDivingHeight = 1.5f;
    // Noted before the terrain and the water act on the animator, so `ProcessGrab` and the dive
    // test go by the state at the start of the step.
    const bool climbing = IsClimbing();
    const Vec3 forward = Owner().Forward();

    ScanWaterUpAndGroundUpAtPlayerCoords();
    aroundInfo1m = physics ? physics->WhatAround(head->Position() + forward + kUp) : WhatAroundInfo{false, 0, kNone};
    // This may push the figure away from an obstacle, so it comes before the lines that read its
    // position.
    AimAndKeepOffObstacles();
    targetPointAt1m = Owner().Position() + forward;
    // Uses the `water_up` just scanned: a surface at 10 m and a spine at 9.2 m give a depth of 0.8
    // m.
    depth = water_up - spine->Position().y;
    desiredVelocity = targetPoint - Owner().Position();
    terrainUnderFeet = PointStatusAt(Owner().Position());
    terrainAt1m = PointStatusAt(targetPointAt1m);

    AnimateByTerrain();
    if (IsSwimming()) Swim();
    if (climbing) ProcessGrab();
    // Taken back when it no longer holds, or one who has swum would dive again on reaching the shore.
    if (!climbing && terrainUnderFeet == psDeepWater && Owner().Position().y > ground_up + kDivingHeight) {
        animator->SetTrigger("Dive");
    } else {
        animator->ResetTrigger("Dive");
    }

    const bool blocked = isObstacleAhead(1);
    // Takes the wish before the next line clears it, so a blocked figure can still step back or
    // aside. In low water, a wish of 6 becomes 1.2.
    actualVelocity = blocked && dy > 0 ? Vec3(0) : desiredVelocity * (terrainUnderFeet == psLowWater ? kWadingPace : 1);
    if (blocked) desiredVelocity = Vec3(0);
    // Asked afresh, since the climb may have ended during this step. While it lasts, the height is
    // not set from forces and ground.
    if (!IsClimbing()) FollowGround();
}

void RacerController::ScanWaterUpAndGroundUpAtPlayerCoords() {
    const Vec3 position = Owner().Position();
    // The ray starts far overhead, so it finds the surface even when the figure is below it.
    const auto water = WaterBelow(position + kUp * kSky);
    // Starting 2 m above the feet keeps a bridge or roof overhead from passing for the ground. The
    // second try, from the sky, serves a figure that has sunk beneath the terrain.
    auto ground = Solid({position + kUp * 2.0f, -kUp}, kLongestRay);
    if (!ground) ground = Solid({position + kUp * kSky, -kUp}, kLongestRay);
    water_up = water ? water->point.y : kNone;
    ground_up = ground ? ground->point.y : kNone;
}

TerrainStatusAtCoords RacerController::PointStatusAt(const Vec3& point) {
    constexpr float kAboveAllWater = 8000, kAnkleDeep = 0.2f, kWaistDeep = 1;  // m
    const auto water = WaterBelow({point.x, kAboveAllWater, point.z});
    if (!water) return psGround;
    const auto ground = Solid({point + kUp * 2.0f, -kUp}, kLongestRay);
    // Water without a bottom counts as infinitely deep. A surface at 10 m over ground at 9.5 m is
    // low water, over 8.5 m deep water, and over 9.9 m still ground.
    const float deep = ground ? water->point.y - ground->point.y : kInfinity;
    if (deep > kWaistDeep) return psDeepWater;
    return deep > kAnkleDeep && deep < kWaistDeep ? psLowWater : psGround;
}

void RacerController::AimAndKeepOffObstacles() {
    constexpr float kClearance = 0.8f;  // m
    const Vec3 position = Owner().Position(), waist = position + kUp;
    targetPoint = position + Owner().Forward() * dy + Owner().Right() * dx;
    if (IsClimbing()) return;

    const auto hit = Solid({waist, targetPoint - position + kUp}, Distance(position, targetPoint));
    if (!hit) return;
    // The ray ran at the waist, so a metre is taken off to bring the target down to the feet.
    targetPoint = hit->point - kUp;
    // Sets the figure back along the line from the hit to the waist: at 0.5 m from a wall, it
    // moves 0.3 m away.
    if (hit->distance < kClearance) Owner().SetPosition(hit->point + Normalized(waist - hit->point) * kClearance - kUp);
}

// Cars are also looked for at the knees, since a bonnet is lower than the waist; and those of the traffic are triggers.
bool RacerController::IsWayBlocked(const Vec3& direction, float distance) const {
    const Vec3 position = Owner().Position();
    return Solid({position + kUp, direction}, distance) ||
           Raycast({position + kUp * kKneeHeight, direction}, distance, kVehicles);
}

void RacerController::AnimateByTerrain() {
    if (terrainUnderFeet == psGround) {
        AnimateOnGround();
    } else if (terrainUnderFeet == psLowWater) {
        // Wading needs no action of its own; only one who arrives swimming or climbing is told to
        // stand.
        if (!IsDivePose()) return;
        SetAnimAction("trigger", "Stand");
        SetAnimAction("false", "Swim");
    } else if (!animator->GetBool("Dive") && !IsClimbing() && !animator->GetBool("Grab")) {
        SetAnimAction("true", "Swim");
        // A "Stand" still pending from the shore could otherwise end the swimming pose.
        SetAnimAction("reset_trigger", "Stand");
    }
}

void RacerController::AnimateOnGround() {
    constexpr float kPatience = 40;  // s
    if (terrainAt1m != psDeepWater) {
        if (IsDivePose()) {
            SetAnimAction("false", "Dive");
            SetAnimAction("trigger", "Stand");
        } else if (Time::Now() - stand_time_begin > kPatience) {
            SetAnimAction("trigger", "Yawn");
        }
    } else if (LengthSquared(desiredVelocity) > 0.1f) {
        LogInfo("<color=#7700ff>Dive=true</color>");
        SetAnimAction("true", "Dive");
        SetAnimAction("reset_trigger", "Stand");
    } else if (IsDivePose()) {
        SetAnimAction("trigger", "Stand");
    }
}

void RacerController::FollowGround() {
    constexpr float kTouching = 0.05f;  // m
    Vec3 position = Owner().Position();
    const float newPosY = position.y + AllForcesY() * kPhysicsStep;
    // On foot from 5 cm above the ground downwards. A swimmer or climber never counts as standing,
    // even when touching the bottom.
    stand_on_foots = newPosY <= ground_up + kTouching && !IsDivePose();
    // Goes half way to the ground instead of snapping: a kerb 0.2 m higher lifts the feet by 0.1
    // m, then by 0.05 m, leaving aside the vertical speed.
    position.y = stand_on_foots ? (ground_up + newPosY) / 2 : newPosY;
    Owner().SetPosition(position);
}

void RacerController::SetupAgentLocomotion() {
    // A velocity that is not finite is taken as standing still, so it never reaches the animator's
    // damped values.
    const Vec3 velocity = IsFinite(actualVelocity) ? Owner().DirectionToLocal(actualVelocity) : Vec3(0);
    // In the figure's own axes, (1, 0, 1) gives 45 degrees to the right.
    const float direction = velocity == Vec3(0) ? 0 : std::atan2(velocity.x, velocity.z) * 180 / 3.14159f;
    locomotion.Do(Length(velocity), direction, depth);
}

// A runner takes some steps to stop, which must not carry him into a wall or a car.
void RacerController::OnRootMotion() {
    constexpr float kBodyRadius = 0.35f;  // m
    const auto& [step, turn] = animator->RootStep();
    const Vec3 position = Owner().Position();
    // A step of zero has no direction to cast a ray in, so it is ruled out first. The ray reaches
    // a body's radius beyond the step, which stops the figure before it touches. Climbers are
    // exempt, as they move against a wall, and so are other players' figures, whose pose is given.
    const bool blocked =
        !netShadow && !IsClimbing() && Normalized(step) != Vec3(0) && IsWayBlocked(step, Length(step) + kBodyRadius);
    const Quat rotation = ledByBrain ? Owner().Rotation() : Normalized(Owner().Rotation() * turn);
    // A blocked figure loses only its step and still turns, so it can face away from the obstacle.
    Owner().SetPose(blocked ? position : position + step, rotation);
}

void RacerController::OnAnimationEvent(std::string_view name) {
    if (name == "DiveEnd") DiveEnd();
}

COMPONENT(RacerController) {
    FIELDS(animator, head, spine, r_hand, l_hand, foots, ly, car, netShadow, ledByBrain, dx, dy);
    FIELDS(water_up, ground_up, depth, desiredVelocity, actualVelocity, terrainUnderFeet, terrainAt1m, stand_on_foots);
    FIELDS(hangPos, ntime, camMode);
    METHODS(SetAnimAction, UpdateNetShadow, DiveEnd);
}

}  // namespace marvek
