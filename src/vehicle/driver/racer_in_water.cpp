// The driver's floating, swimming and climbing out.

#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "vehicle/driver/racer_controller.h"

namespace marvek {
namespace {

// Moments of the climbing clip, as shares of its length.
constexpr float kHandsOnLedge = 0.24f, kPastReturning = 0.8f, kStepBegins = 0.81f, kStepEnds = 0.87f,
                kClimbEnds = 0.99f;

}  // namespace

void RacerController::DiveEnd() {
    LogInfo("<color=#55ff33>DiveEnd DiveEnd DiveEnd DiveEnd DiveEnd DiveEnd</color>");
    animator->SetBool("Dive", false);
}

// Asks for a climb when a ledge is within reach and none is under way, then lets `GrabIfWant`
// search in the same call. Clearing `hangPos` first keeps the place of an earlier attempt out of
// the new one.
void RacerController::Swim() {
    constexpr float kTurnRate = 10;  // degrees a second
    if (!animator->GetBool("Grab") && CanJumpOutWater()) {
        want_jump_in = true;
        hangPos = Vec3(0);
    }
    GrabIfWant();
    Owner().SetRotation(AngleAxis(dx * kTurnRate * kPhysicsStep, kUp) * Owner().Rotation());
    // A foot under `ground_up` lifts the figure by what it lacks; a foot above gives 0, so this
    // step cannot push down.
    for (const Ref<Object>& foot : foots) Move(kUp * std::max(ground_up - foot->Position().y, 0.0f));
}

// Vertical speed of one body part, upwards positive. In water the rise grows to 0.5 m/s at 5 m and
// then fades: at 10 m it is 0.5 * (1 - 0.75) = 0.125, at 15 m it has become -0.25.
float RacerController::SpeedFromDeepAndGroundHeight(float height, float deep) const {
    constexpr float kFastestRise = 0.5f, kFall = 9.8f;  // m/s
    constexpr float kMostBuoyant = 5, kHeaviest = 15;   // m under the surface
    if (height <= 0) return 0;
    // If an earlier part has already risen in water during this pass, a part 0.1 m above the
    // surface sinks at 0.2 m/s instead of falling freely.
    if (deep <= 0) return bodyInWater ? 2 * deep : -kFall;
    if (deep < kMostBuoyant) return kFastestRise * deep / kMostBuoyant;
    return kFastestRise * (1 - 1.5f * InverseLerp(kMostBuoyant, kHeaviest, deep));
}

float RacerController::AllForcesY() {
    bodyInWater = false;
    if (stand_on_foots) return 0;

    float sum = 0;
    // The order of the parts matters: `bodyInWater` can turn true midway and then changes the
    // speed of the parts that follow.
    for (auto& [object, share, lastSpeed] : bodyParts) {
        const Vec3 place = object->Position();
        const float speed = share * SpeedFromDeepAndGroundHeight(place.y - ground_up, water_up - place.y);
        bodyInWater |= speed > 0;
        // `lastSpeed` still holds the previous pass here; it is overwritten below, so the
        // comparison must come first.
        if (Sign(speed) * Sign(lastSpeed) < 0) GenerateSplash({place.x, water_up + 0.01f, place.z}, share * 10);
        sum += lastSpeed = speed;
    }
    return sum;
}

void RacerController::GenerateSplash(const Vec3& position, float size) {
    const Asset<Template> ring = TryLoad<Template>("Effects/WaterSplashRound");
    if (!ring) return;
    const Ref<Object> splash = Instantiate(ring->Root());
    splash->SetPosition(position);
    splash->Get<Splash>()->Init(size);
}

bool RacerController::CanJumpOutWater() const {
    const float aboveHead = aroundInfo1m.floorHeight - head->Position().y;
    return aboveHead > 0 && aboveHead < 1;
}

void RacerController::GrabIfWant() {
    if (!want_jump_in || !CanJumpOutWater()) return;
    // The flag limits the ray search to one success per attempt. A failed search also drops the
    // wish, and `ProcessGrab` clears the flag once the climb runs.
    if (!get_grab_pos) {
        hangPos = GetCornerPosForHang();
        get_grab_pos = want_jump_in = hangPos != Vec3(0);
        if (!get_grab_pos) return;
    }
    SetAnimAction("true", "Grab");
    SetAnimAction("false", "Swim");
}

Vec3 RacerController::GetCornerPosForHang() {
    constexpr float kReach = 3, kBehindEdge = 0.3f, kWristAbove = 0.05f, kWristBefore = 0.06f;  // m
    const auto wall = Solid({spine->Position(), Owner().Forward()}, kReach);
    if (!wall) {
        LogInfo("позиция для подъема не найдена");
        return Vec3(0);
    }
    hang_plane_normal = ProjectOnPlane(wall->normal, kUp);
    // The height comes from the floor 0.3 m behind the wall's face, not from where the ray struck.
    // With that floor at 2 m the hands go to 2.05 m, 6 cm out from a vertical wall.
    const float floor = GetFloorHeight(wall->point - hang_plane_normal * kBehindEdge);
    return Vec3(wall->point.x, floor + kWristAbove, wall->point.z) + hang_plane_normal * kWristBefore;
}

float RacerController::GetFloorHeight(const Vec3& point) {
    const auto floor = Solid({point + kUp * 2.0f, -kUp}, -kNone);
    return floor ? floor->point.y : kNone;
}

void RacerController::LedgeGrabBegin() {
    LogInfo("<color=#0055ff>LedgeGrabBegin</color>");
    camera_max_distance = 5;
    camera_stationary_world_pos = Owner().Position() - Owner().Forward() * 3.0f + kUp * 2.0f;
    camMode = ManFollowCameraMode::mcStationaryLookAtPoint;
}

void RacerController::ProcessGrab() {
    constexpr float kCameraDrift = 0.5f, kStepSpeed = 0.8f;  // m/s
    ntime = animator->NormalizedTime();
    get_grab_pos = false;
    Move(animator->RootStep().position);
    camera_stationary_world_pos += (Owner().Forward() + kUp) * kPhysicsStep * kCameraDrift;

    // Runs after the clip's own step, so the correction of the hands includes that movement.
    if (!hang_on_hands) TakeHold();
    if (ntime > kStepBegins && ntime < kStepEnds) {
        Move(Owner().Forward() * kStepSpeed * Time::Delta());
    } else if (ntime > kClimbEnds && animator->GetBool("Grab")) {
        StandOnLedge();
    }
}

void RacerController::TakeHold() {
    if (hangPos != Vec3(0)) {
        hang_on_hands = ntime >= kHandsOnLedge;
        // Before 0.24 of the clip the figure is moved only if its hands have risen past the ledge.
        // From then on they are put exactly on `hangPos`, and `hang_on_hands` stops further
        // corrections.
        if (hang_on_hands || handsMiddlPos().y > hangPos.y) Move(hangPos - handsMiddlPos());
    } else if (ntime < kPastReturning) {
        SetAnimAction("false", "Grab");
        SetAnimAction("true", "Swim");
        EndGrab();
    }
}

void RacerController::StandOnLedge() {
    SetAnimAction("trigger", "Stand");
    SetAnimAction("false", "Swim");
    SetAnimAction("false", "Grab");
    // The root has stayed down in the water. It is lifted a little too far, and the figure lands with a hop.
    Move(kUp * 2.5f + Owner().Forward() * 0.3f);
    SetAnimAction("play", "Idle");
    EndGrab();
}

// Shared by a finished and an abandoned climb. A zero `hangPos` means that no hold is known, so
// the next grab has to search again.
void RacerController::EndGrab() {
    want_jump_in = hang_on_hands = false;
    hangPos = Vec3(0);
    camMode = ManFollowCameraMode::mcFollowLookAtFront;
    camera_max_distance = kCameraLag;
}

}  // namespace marvek
