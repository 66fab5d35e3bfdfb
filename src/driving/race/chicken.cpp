/*
 * Drives a chicken in one of two ways. Where it runs by itself, Run decides on hops, steps and
 * turns by changing the speed and heading, and ApplyForces then turns the speed into movement; the
 * online master also sends the result to the room. A shadow decides nothing: LerpTo moves it
 * towards received poses, and Follow picks its clip and spins it after a hit. Run uses the
 * altitude that ApplyForces measured a frame earlier, and ApplyForces uses the obstacle distance
 * that Run has just measured.
 */
#include "driving/race/chicken.h"

#include "common/room_roles.h"
#include "engine/animation/animation.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/rotation.h"
#include "engine/physics/raycast.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

constexpr float kGroundRayStart = 8000;    ///< m above the chicken
constexpr float kGroundRayLength = 12000;  ///< m
constexpr float kEyeHeight = 0.2f;         ///< m, of the ray ahead
constexpr float kNoDirection = 1e-10f;     ///< squared length

}  // namespace

void Chicken::OnCreate() {
    if (!tr) tr = Owner();
}

void Chicken::OnFrame() {
    switch (mode) {
        case ChickenMode::OnlineMaster:
            Run();
            ApplyForces();
            if (Time::Now() - last_sendPos_time > SENDPOS_INTERVAL) SendPose();
            return;
        case ChickenMode::OnlineShadow:
            return Follow();
        case ChickenMode::Offline:
            Run();
            ApplyForces();
            return;
    }
}

void Chicken::SendPose() {
    // Stamped before the link is looked up, so that without a link the next try also waits for the
    // interval.
    last_sendPos_time = Time::Now();
    const auto link = Find<RoomLink>("MarvekNetworkManager");
    if (!link) return;
    const Vec3 position = Body().Position();
    link->SendChickenPosition(static_cast<std::uint8_t>(id), position.x, position.y, position.z,
                              Body().EulerAngles().y);
}

/// The poses come from the room; the chicken only keeps its feet and its tumble.
void Chicken::Follow() {
    floor_height = GroundHeight();
    altitude = Body().Position().y - floor_height;
    // By its height above the ground, as a chicken that runs by itself chooses: flapping while in the air.
    Play(altitude < kOnGround ? "run" : "runAngry");
    if (!localRotationSpeedEnabled) return;
    if (Time::Now() - last_hit_time < kTumbleSeconds) {
        Body().Rotate(Euler(rotateAxis));
    } else {
        localRotationSpeedEnabled = false;
    }
}

void Chicken::Run() {
    obstacle_distance = ObstacleDistance();
    // A blocked chicken turns every frame until it faces a free way.
    if (Time::Now() - last_jumping_time > JUMPING_TIME_INTERVAL) {
        if (obstacle_distance > kFreeAhead) {
            JumpAhead();
        } else {
            TurnRandomly();
        }
    }
    if (Time::Now() - last_step_time > STEP_TIME_INTERVAL && altitude < kOnGround) {
        if (obstacle_distance > kFreeAhead) {
            StepAhead();
        } else {
            TurnRandomly();
        }
    }
}

// Against the weak gravity a hop of 1 m/s from flat ground rises about 0.5 m and lasts about 2 s,
// so it is over before the next one is due after 3 s.
void Chicken::JumpAhead() {
    last_jumping_time = Time::Now();
    speed += Vec3(0, kHop, 0);
    Play("runAngry");
}

void Chicken::StepAhead() {
    last_step_time = Time::Now();
    speed += Body().Forward() * kStep;
    if (altitude < kOnGround) Play("run");
}

// The speed is kept in world axes, so without clearing x and z the chicken would go on sliding
// along its old heading. The vertical part stays, and a turn in mid-air doesn't break the fall.
void Chicken::TurnRandomly() {
    speed.x = 0;
    speed.z = 0;
    Body().Rotate(AngleAxis(static_cast<float>(Random::Shared().Int(0, 360)), kUp));
}

// Run may have added a hop to the speed earlier in the same frame. On landing only a downward
// speed is cut to zero, so a chicken slightly below the ground can still take off.
void Chicken::ApplyForces() {
    const float dt = Time::Delta();
    Object& body = Body();
    speed -= body.Forward() * (dt * kDrag);
    floor_height = GroundHeight();
    Vec3 position = body.Position();
    altitude = position.y - floor_height;
    if (altitude > 0) {
        speed.y -= kGravity * dt;
    } else if (altitude < 0) {
        position.y = floor_height;
        // Landed: kept falling, it could never hop again.
        speed.y = std::max(speed.y, 0.0f);
    }
    Vec3 move = speed * dt;
    // Height still changes in front of an obstacle, so a chicken that is blocked in mid-hop comes
    // down instead of hanging there.
    if (obstacle_distance < kBlocked) move = Vec3(0, move.y, 0);
    body.SetPosition(position + move);
}

// The ray starts far overhead, so it finds the ground even when the chicken has sunk below it. It
// reaches down to 4000 m under the chicken.
float Chicken::GroundHeight() const {
    const Ray down{Body().Position() + Vec3(0, kGroundRayStart, 0), -kUp};
    const auto hit = Raycast(down, kGroundRayLength, interactLM, Triggers::Ignore);
    return hit ? hit->point.y : kNoGround;
}

// The ray runs 0.2 m up, but the distance is taken from the chicken's own position, so an upright
// wall 1 m ahead on level ground reads about 1.02.
float Chicken::ObstacleDistance() const {
    const Vec3 position = Body().Position();
    const Ray ahead{position + Vec3(0, kEyeHeight, 0), Body().Forward()};
    const auto hit = Raycast(ahead, kLookAhead, interactLM, Triggers::Ignore);
    return hit ? Distance(position, hit->point) : kLookAhead;
}

void Chicken::LerpTo(const Vec3& forward, const Vec3& position, float /*y_rotation*/) {
    // A peer's numbers must not carry the chicken off to nowhere.
    if (!IsFinite(forward) || !IsFinite(position)) return;
    Object& body = Body();
    // Covers a share of the remaining way: a frame of 0.02 s closes a tenth of it. The clamp keeps
    // a frame longer than 0.2 s from overshooting.
    body.SetPosition(Lerp(body.Position(), position, Clamp01(Time::Delta() * kFollowRate)));
    // While it tumbles, Follow owns the rotation. A forward of almost no length gives no direction
    // to look in, so the old heading stays.
    if (!localRotationSpeedEnabled && LengthSquared(forward) >= kNoDirection) body.SetRotation(LookRotation(forward));
}

// A second hit during a tumble restarts the three seconds and draws a new axis.
void Chicken::Hit() {
    last_hit_time = Time::Now();
    localRotationSpeedEnabled = true;
    rotateAxis = Random::Shared().OnUnitSphere() * kTumbleRate;
}

void Chicken::Play(std::string_view clip) const {
    if (anim) anim->Play(clip);
}

COMPONENT(Chicken) {
    FIELDS(tr, id, speed, interactLM, last_jumping_time, last_step_time, altitude, floor_height, obstacle_distance,
           anim, mode, last_sendPos_time, last_hit_time, localRotationSpeedEnabled, rotateAxis);
    METHODS(Hit);
}

}  // namespace marvek
