/*
 * Places the driving camera once per late frame, in the view that camMode selects. Init binds a
 * car and its fixed camera places, and until then no view runs. Most views set wantPos and
 * look_target and hand them to CamProcessTarget, which adds the lag and eases the turn; the lag it
 * keeps in curDistance carries over from view to view. Flights blend between two places by the
 * time since SwitchViewTime and then set camMode to the view they lead to. UpdateRotator turns
 * camPivot, and the orbit view reads the result from camRotator beneath it.
 */
#include "vehicle/camera/car_camera.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

constexpr float kBehindFigure = 3;  // m
constexpr float kFlightSeconds = 1;
constexpr float kAimHeight = 1;  ///< above the car's origin, m

// Against the lag of `CamProcessTarget`.
constexpr float kCockpitStiffness = 150;
constexpr float kChaseStiffness = 10;
constexpr float kStiffness = 100;

// Includes the figure's surroundings and the car, and possibly the figure's own colliders, which
// StopShortOfObstacles therefore sorts out by owner.
constexpr LayerMask kFigureViewObstacles =
    MaskOf(Layer::kTerrain, Layer::kDefault, Layer::kPlayer, Layer::kTraffic, Layer::kRoad, Layer::kMan);

}  // namespace

void CarCamera::OnStart() {
    dx = dy = 0;
    _g = FindRole<GaragePages>("garage");
}

void CarCamera::Init(AxisCarController& car) {
    ax = car;
    carTr = car.Owner();
    playerRb = car.Get<Rigidbody>();
    carcam = carTr->FindChild("Cameras/CarCam");
    CamP1 = carTr->FindChild("CamP1");
    CamP2 = carTr->FindChild("CamP2");
    CamP3 = carTr->FindChild("CamP3");
    camPivot = carTr->FindChild("CamPivot");
    camRotator = carTr->FindChild("CamPivot/CamRotator");

    if (U5C::IsGarageOrFactoryNow() && !U5::IsOnline()) {
        camMode = CameraMode::GarageRotator;
    } else {
        Owner().SetPose(CamP3->Position(), CamP3->Rotation());
    }
    // Lets OnLateFrame run the views, which use the children found above without checking them.
    inited = true;
}

void CarCamera::SetToP1() {
    Owner().SetPose(CamP1->Position(), CamP1->Rotation());
}

// Does not set SwitchViewTime. Whoever starts a flight must set it on the clock of
// Time::SinceSceneLoad, or FlightTime may already exceed the flight's length and the view jumps to
// its end.
void CarCamera::SwitchMode(CameraMode mode) {
    camMode = mode;
    switch (mode) {
        case CameraMode::InsideCar:
            wantPos = carcam->Position();
            break;
        case CameraMode::FlyOutside:
        case CameraMode::Outside:
            wantPos = CamP2->Position();
            break;
        case CameraMode::Rotator:
            wantPos = camRotator->Position();
            break;
        case CameraMode::LookAtRacer:
            StartBehindFigure(kBehindFigure);
            break;
        case CameraMode::RacerFPS:
            StartBehindFigure(0);
            break;
        case CameraMode::Dynamometr:
            ShowCarFrom(/*inside=*/false);
            ax->UpdateLightFromMode();
            break;
        default:
            break;
    }
}

void CarCamera::OnLateFrame() {
    // In the order of `CameraMode`. The garage and the dynamometer move the camera themselves.
    static constexpr void (CarCamera::*kViews[])() = {
        &CarCamera::SitInside, &CarCamera::FlyOut, &CarCamera::Chase,        &CarCamera::FlyToOrbit,
        &CarCamera::Orbit,     &CarCamera::FlyIn,  &CarCamera::FollowFigure, &CarCamera::LookThroughFigure,
    };
    const int view = static_cast<int>(camMode);
    // A mode past the end of the table moves nothing here, so a mode added to the enumeration
    // among the first eight needs its view at the same place in the table.
    if (inited && ax && HasIndex(kViews, view)) (this->*kViews[view])();
}

void CarCamera::SitInside() {
    wantPos = look_target = carcam->Position();
    CamProcessTarget(wantPos, kCockpitStiffness, 0.1f, false);
    // Takes half of the remaining turn each frame, so 10 degrees become 5 and then 2.5. The
    // position is already set, and CamProcessTarget was told not to turn the camera.
    Owner().SetRotation(Lerp(Owner().Rotation(), carcam->Rotation(), 0.5f));
}

void CarCamera::Chase() {
    wantPos = CamP2->Position();
    AimAboveCar();
    CamProcessTarget(wantPos, kChaseStiffness, 3, true);
}

void CarCamera::Orbit() {
    wantPos = camRotator->Position();
    AimAboveCar();
    // Must come before CamProcessTarget, which eases from the camera's present direction towards
    // look_target. Each frame thus starts from the rotator's direction and not from the last
    // frame's.
    Owner().SetRotation(camRotator->Rotation());
    CamProcessTarget(wantPos, kStiffness, 0.1f, true);
}

void CarCamera::FlyOut() {
    if (FlightTime() > kFlightSeconds) {
        ShowCarFrom(/*inside=*/false);
        // Chase takes over on the next frame; this one still finishes with the flight's own
        // movement below.
        camMode = CameraMode::Outside;
        ax->UpdateLightFromMode();
    }
    AimAboveCar();
    FlyBetween(*CamP1, *CamP2, 0.2f, true);
}

void CarCamera::FlyToOrbit() {
    if (FlightTime() > kFlightSeconds) camMode = CameraMode::Rotator;
    AimAboveCar();
    FlyBetween(*CamP2, *camRotator, 0.1f, true);
}

void CarCamera::FlyIn() {
    if (FlightTime() > kFlightSeconds) {
        // The inside is shown only on arrival, so the car keeps its outside while the camera
        // approaches.
        ShowCarFrom(/*inside=*/true);
        if (ax->Hands) ax->Hands->SetActive(ax->useHands);
        camMode = CameraMode::InsideCar;
        ax->UpdateLightFromMode();
        ax->CheckMufflerVolume();
        if (ax->mirror && ax->mirror->ChildCount() > 0) {
            if (const auto mirrorCamera = ax->mirror->Child(0).Get<Camera>()) mirrorCamera->SetEnabled(true);
        }
    }
    FlyBetween(*camRotator, *CamP1, 0.2f, false);
}

void CarCamera::FlyBetween(const Object& from, const Object& to, float longestLag, bool turn) {
    const float progress = FlightTime() / kFlightSeconds;
    // Both ends are read anew each frame, so the flight keeps up with a moving car.
    wantPos = Lerp(from.Position(), to.Position(), progress);
    Owner().SetRotation(Lerp(from.Rotation(), to.Rotation(), progress));
    CamProcessTarget(wantPos, kStiffness, longestLag, turn);
}

void CarCamera::AimAboveCar() {
    look_target = carTr->Position() + kUp * kAimHeight;
}

void CarCamera::ShowCarFrom(bool inside) {
    // The wheels follow whichever call comes last, and both agree on them.
    ax->SetMeshes(true, inside);
    ax->SetMeshes(false, !inside);
    ax->RefreshHands(inside);
}

void CarCamera::CamProcessTarget(const Vec3& target, float springForce, float max_distance, bool setRotation) {
    constexpr float kFullSpeed = 100 / 3.6f;  // m/s, from which on the lag is shortened by a quarter
    constexpr float kGazeDistance = 3;        // m
    constexpr float kTurnPerFrame = 0.1f;

    Object& camera = Owner();
    const float speed = Length(playerRb->Velocity());
    // Gaining speed lengthens the lag and losing it shortens it: 0.5 m/s gained in a frame of 0.02
    // s at stiffness 10 adds 0.001 m. The clamp also cuts a long lag at once when a view with a
    // smaller limit takes over.
    curDistance = Clamp(curDistance + (speed - lastVeloMagnitude) * Time::Delta() / springForce, 0, max_distance);
    lastVeloMagnitude = speed;
    // At 50 km/h the factor is 0.875, so 2 m become 1.75 m; from 100 km/h on it is 0.75, which
    // gives 1.5 m.
    const float lag = curDistance * (1 - 0.25f * Clamp01(speed / kFullSpeed));
    // The camera trails on the side of the target where it already stands, so its previous
    // position decides the direction of the lag.
    camera.SetPosition(target + Normalized(camera.Position() - target) * lag);
    if (setRotation)
        camera.LookAt(Lerp(camera.Position() + camera.Forward() * kGazeDistance, look_target, kTurnPerFrame));
}

void CarCamera::StartBehindFigure(float distance) {
    ShowCarFrom(/*inside=*/false);
    rc = ax->tr_racer ? ax->tr_racer->Get<FollowedFigure>() : nullptr;
    if (!rc) return;
    // At distance 0 the camera sits in the head and must look where the figure faces, so no swing
    // applies.
    figureSwing_ = distance > 0 ? SwingClearOfCar() : 0;
    const Vec3 forward = Euler(0, figureSwing_, 0) * ax->tr_racer->Forward();
    look_target = rc->HeadPosition() + forward * 5.0f;
    Owner().SetPosition(rc->HeadPosition() - forward * distance);
    Owner().LookAt(look_target);
}

// The driver steps out with his back to the car, where the camera would see nothing but its roof.
float CarCamera::SwingClearOfCar() const {
    constexpr float kStep = 10, kWidest = 100, kMargin = 20;  // degrees
    const Object& figure = *ax->tr_racer;
    const auto clear = [&](float swing) {
        // Runs from 1 m above the figure's origin to 3 m behind and 2 m above it, the same place
        // that FollowFigure chooses for this swing. The two must change together.
        const Vec3 toCamera = kUp - Euler(0, swing, 0) * figure.Forward() * kBehindFigure;
        return !Raycast({figure.Position() + kUp, toCamera}, Length(toCamera), MaskOf(Layer::kPlayer),
                        Triggers::Ignore);
    };
    // Once the camera has swung to one side, only that side is searched, so it does not flip
    // across the figure. From 0 both sides are tried, the positive one first.
    const float side = figureSwing_ < 0 ? -1 : 1;
    if (clear(0)) return 0;
    for (float swing = kStep; swing <= kWidest; swing += kStep) {
        // The margin carries the view past the car's edge: if 30 degrees is the first clear step,
        // the result is 50.
        if (clear(side * swing)) return side * (swing + kMargin);
        if (figureSwing_ == 0 && clear(-swing)) return -swing - kMargin;
    }
    return 0;
}

void CarCamera::FollowFigure() {
    if (!rc) return;
    const Object& figure = *ax->tr_racer;
    constexpr float kSwingRate = 120;  // degrees a second
    // Turns gradually towards the wanted swing, 60 degrees taking half a second. The value reached
    // feeds the next search, which takes its side from the sign.
    figureSwing_ = MoveTowards(figureSwing_, SwingClearOfCar(), kSwingRate * Time::Delta());
    const Vec3 ahead = Euler(0, figureSwing_, 0) * figure.Forward();
    look_target = figure.Position() + ahead * 2.0f + kUp * rc->AimHeight();
    if (const auto point = rc->StationaryCameraPoint()) {
        StopShortOfObstacles(*point);
    } else {
        wantPos = figure.Position() + kUp * 2.0f - ahead * kBehindFigure;
    }
    CamProcessTarget(wantPos, kStiffness, rc->LongestCameraLag(), true);
}

void CarCamera::StopShortOfObstacles(const Vec3& wanted) {
    constexpr float kClearance = 0.3f;  // m
    const Vec3 origin = rc->HeadPosition() + kUp * 0.25f;
    const auto hit = Raycast({origin, wanted - origin}, Distance(origin, wanted), kFigureViewObstacles);
    if (!hit) {
        wantPos = wanted;
    } else if (!hit->collider->Owner().IsWithin(*ax->tr_racer)) {
        // Stands off the surface along its normal. When the ray meets the figure itself, neither
        // branch runs and wantPos keeps its earlier value.
        wantPos = hit->point + hit->normal * kClearance;
        LogInfo("cam hit with:{}", hit->collider->Owner().Name());
    }
}

void CarCamera::LookThroughFigure() {
    if (rc) Owner().SetPose(rc->HeadPosition(), LookRotation(ax->tr_racer->Forward()));
}

void CarCamera::UpdateRotator() {
    constexpr float kTurnRate = 7;  // degrees a second for each unit of input
    constexpr float kLowest = 1.2f, kHighest = 4;

    AddKeys({0.1f, 0.1f});
    for (const Finger& finger : Input::Get().Fingers()) {
        // A finger replaces the stored turn only when it moves faster, so a slow touch does not
        // cut short a glide that is still dying away.
        if (std::abs(finger.delta.x) > std::abs(dx)) dx = finger.delta.x;
        if (std::abs(finger.delta.y) > std::abs(dy)) dy = finger.delta.y;
    }
    const float turn = kTurnRate * Time::Delta();
    if (std::abs(dx) > 0.001f) camPivot->SetRotation(AngleAxis(dx * turn, kUp) * camPivot->Rotation());
    y = Owner().Position().y - carTr->Position().y;
    // A limit blocks only movement further beyond it: at 4.5 m a negative dy, which raises the
    // camera, is ignored, while a positive one still brings it down.
    if ((dy < 0 && y < kHighest) || (dy > 0 && y > kLowest)) camPivot->Rotate(AngleAxis(-dy * turn, kRight));
    // Leaves 0.96 of the turn after a frame of 0.02 s, so the orbit glides to rest.
    const float left = 1 - 2 * Time::Delta();
    dx *= left;
    dy *= left;
}

void CarCamera::AddMove(float right, float up) {
    dx += right;
    // Subtracted because UpdateRotator raises the camera for a negative dy.
    dy -= up;
}

void CarCamera::AddKeys(const Vec2& step) {
    const auto held = [](std::string_view key) { return Input::Get().Key(key).held ? 1.0f : 0.0f; };
    dx += (held("D") - held("A")) * step.x;
    dy += (held("W") - held("S")) * step.y;
}

COMPONENT(CarCamera) {
    FIELDS(camMode, garageMode, NeedSwitchView, SwitchViewTime, ax, inited, dx, dy, y, wantPos, look_target,
           curDistance, car_size, gCamMaxRadius, gCamLookPoint);
    METHODS(SwitchMode, SetToP1, AddMove, SetCarname, ChangeGCamMode);
}

}  // namespace marvek
