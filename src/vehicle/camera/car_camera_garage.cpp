#include "common/car_catalogue.h"
#include "common/driving_roles.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "vehicle/camera/car_camera.h"
#include "vehicle/camera/garage_framing.h"

namespace marvek {
namespace {

constexpr float kCarAimHeight = 0.4f;  ///< m
constexpr float kLowestOrbit = 1;      ///< in the world, m
constexpr float kHighestOrbit = 2.4f;
constexpr float kIntroSeconds = 5;
constexpr float kWidestViewOfFigure = 45;    ///< degrees
constexpr float kShareOfViewForCar = 0.85f;  ///< of each half angle of view, for a whole car
constexpr float kMiddleAboveAim = 0.6f;      ///< m, in a car of ordinary height; a taller one is aimed higher
constexpr float kHeadRoom = 0.6f;            ///< of the upper half of the view, below the figure's head

bool ShowsWholeCar(GarageCameraMode mode) {
    return mode != GarageCameraMode::ManLook && mode != GarageCameraMode::ManLookHead;
}

}  // namespace

void CarCamera::AwakeWithBackground() {
    LogInfo("<color=green>***** ------------------- AwakeWithBackground ------------- ******</color>");
    looklerp_speed = 1;
    gCamLookUpSide = {};
    dx = dy = y = 0;
    if (const Ref<Object> stand = Find("CarPos")) CarPos = stand->Position();
    if (const Ref<Object> start = Find("CamStartPos")) Owner().SetPose(start->Position(), start->Rotation());
    goPoint = Owner().Position();
    camMode = CameraMode::InsideCar;
    garage_start_time = Time::Now();
    gCamLookPoint = look_target = gGamRotateAround = CarPos + kUp * kCarAimHeight;
    gCamMaxRadius = car_size;

    const auto background = FindRole<Backdrop>("Background");
    if (!background) return;
    if (const auto camera = Get<Camera>()) camera->farClip = background->FarViewDistance();
    if (const auto sky = FindRole<SkyDome>("Sky")) sky->SetSphereScale(background->FarViewDistance() * 0.001f);
}

void CarCamera::SetUpForBackground() {
    AwakeWithBackground();
    if (ax) Init(*ax);
}

void CarCamera::SetCarname(std::string_view name) {
    car_size = CarCatalogue::Get()->Find(name).orbit;
    // The view does not change while the player goes from car to car, so the orbit has to follow here.
    if (garageMode == GarageCameraMode::Look || garageMode == GarageCameraMode::CarLook) gCamMaxRadius = car_size;
}

void CarCamera::ChangeGCamMode(GarageCameraMode mode) {
    if (std::exchange(garageMode, mode) == mode) return;
    gCamMaxRadius = car_size;
    gGamRotateAround = CarPos;
    gCamLookPoint = CarPos + kUp * kCarAimHeight;
    looklerp_speed = 1;
    gCamLookUpSide = {};

    const auto lookAtFigure = [this](float belowHead) {
        gCamMaxRadius = 3;
        const auto figure = ax && ax->tr_racer ? ax->tr_racer->Get<FollowedFigure>() : nullptr;
        if (!figure) return;
        gCamLookPoint = figure->HeadPosition() - kUp * belowHead;
        // From any other side the car would stand in the way.
        const Vec3 side = Normalized(ProjectOnPlane(gCamLookPoint - CarPos, kUp));
        if (Angle(ProjectOnPlane(goPoint - CarPos, kUp), side) < kWidestViewOfFigure) return;
        goPoint = CarPos + side * car_size + kUp * goPoint.y;
        look_target = gCamLookPoint;
        dx = 0;
    };
    switch (mode) {
        case GarageCameraMode::Look:
            break;
        case GarageCameraMode::UpgradeLook:
            looklerp_speed = 8;
            gCamLookUpSide = {1.5f, 0.1f};  // leaves room for the list of parts
            break;
        case GarageCameraMode::CarLook:
            gCamLookUpSide = {0, -0.2f};
            break;
        case GarageCameraMode::ManLook:
            lookAtFigure(0.6f);
            break;
        case GarageCameraMode::ManLookHead:
            lookAtFigure(0.1f);
            break;
        case GarageCameraMode::PaintLook:
            gCamLookPoint = CarPos + kUp;
            break;
    }
}

void CarCamera::GarageUpdate() {
    if (_g && _g->Page() == GarageMode::OnlineGame) return;
    AddKeys({10, 1});
    const float sinceStart = Time::Now() - garage_start_time;
    if (sinceStart < kIntroSeconds) dx += std::sin(sinceStart / 3.18f) * 0.2f;
    if ((dy > 0 && !up_blocked) || (dy < 0 && !down_blocked)) goPoint.y += dy * Time::Delta();
    GarageUpdateCam();
    // A sideways drag glides on, and an upward one stops at once.
    dx *= 1 - 2 * Time::Delta();
    dy *= Time::Delta();
}

void CarCamera::GarageUpdateCam() {
    down_blocked = goPoint.y <= kLowestOrbit;
    up_blocked = goPoint.y >= kHighestOrbit;
    goPoint.y = Clamp(goPoint.y, kLowestOrbit, kHighestOrbit);
    goPoint = RotatePointAroundPivot(goPoint, gGamRotateAround, {0, dx * Time::Delta(), 0});
    Vec3 lookPoint = gCamLookPoint;
    const float radius = FrameGarageView(lookPoint);
    goPoint = Lerp(goPoint, gGamRotateAround + Normalized(goPoint - gGamRotateAround) * radius, Time::Delta());

    Object& camera = Owner();
    camera.SetPosition(goPoint);
    const Vec3 aim = lookPoint + camera.DirectionToWorld(Vec3(gCamLookUpSide, 0));
    look_target = Lerp(look_target, aim, Time::Delta() * looklerp_speed);
    camera.LookAt(look_target);
}

/// The orbit of a preset suits an ordinary car on a wide screen. A lorry, a van or a narrow screen needs it wider to
/// show the whole car, and a tall one a higher aim; near the driver, the aim keeps the head clear of the page's top.
float CarCamera::FrameGarageView(Vec3& lookPoint) const {
    const auto camera = Get<Camera>();
    if (!ax || !camera) return gCamMaxRadius;
    const float halfUpright = camera->fieldOfView / 2;
    const Vec2 halfView(std::atan(std::tan(halfUpright * kDegToRad) * camera->Aspect()) / kDegToRad, halfUpright);

    if (ShowsWholeCar(garageMode)) {
        const CarRoom room = RoomAround(ax->Owner(), ax->Owner().Position());
        lookPoint += kUp * std::max(0.0f, room.height / 2 - kMiddleAboveAim - kCarAimHeight);
        const float aim = lookPoint.y - CarPos.y + gCamLookUpSide.y;
        return std::max(gCamMaxRadius, OrbitShowingWhole(room, goPoint.y - CarPos.y, aim, gCamLookUpSide.x,
                                                         halfView * kShareOfViewForCar));
    }
    if (const auto figure = ax->tr_racer ? ax->tr_racer->Get<FollowedFigure>() : nullptr) {
        const Vec3 head = figure->HeadPosition();
        const float away = Length(ProjectOnPlane(head - goPoint, kUp));
        lookPoint.y = std::max(lookPoint.y, head.y - away * std::tan(kHeadRoom * halfUpright * kDegToRad));
    }
    return gCamMaxRadius;
}

}  // namespace marvek
