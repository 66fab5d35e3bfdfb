/*
 * Decides which of a car's meshes are drawn and steps the camera from one view to the next.
 * `SwitchView` answers the camera's request and, for a view of the car, shows the outside through
 * `ShowOnly`, which sets both mesh groups through `SetMeshes`. On cars with `netshadow` set,
 * `ChooseDetailByDistance` then rules the wheels and the body on each frame. Both paths meet in
 * `ShowOutsideMeshes`, where `racerOut` keeps the seated driver hidden while he is on foot.
 */
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {
namespace {

constexpr std::string_view kSeatedDriver = "racer";

}  // namespace

void CarFittings::SetAllEnabled(const Renderers& renderers, bool enabled) {
    for (const Ref<Renderer>& renderer : renderers) {
        // An entry may be empty, for a part the car lacks or one since destroyed.
        if (renderer) renderer->SetEnabled(enabled);
    }
}

void CarFittings::SetAllActive(const Objects& objects, bool active) {
    for (const Ref<Object>& object : objects) {
        if (object) object->SetActive(active);
    }
}

void CarFittings::AddMeshRendererToAll(Ref<Renderer> renderer) {
    std::erase(AllWheelsRenderers, Ref<Renderer>());  // those of wheels that have been taken off
    AllWheelsRenderers.push_back(renderer);
}

void CarFittings::AddMeshLowPolyRendererToAll(Ref<Renderer> renderer) {
    std::erase(AllWheelsLowPolyRenderers, Ref<Renderer>());
    AllWheelsLowPolyRenderers.push_back(renderer);
}

void AxisCarController::SetMeshes(bool inside, bool enabled) {
    // On a server both groups follow `enabled` whatever `inside` says, so the later of the two
    // calls in `ShowOnly` decides.
    if (serverOnly) {
        SetAllEnabled(Inside_meshes, enabled);
        SetAllEnabled(Outside_meshes, enabled);
    } else {
        SimpleSetMeshes(inside, enabled);
    }
}

void AxisCarController::SimpleSetMeshes(bool inside, bool enabled) {
    if (inside) {
        SetAllEnabled(Inside_meshes, enabled);
    } else {
        ShowOutsideMeshes(enabled);
    }
    SetAllActive(inside ? Inside_Object : OutSide_Object, enabled);
    // Wheels belong to the outside view: showing the inside or hiding the outside turns them off,
    // the other two cases turn them on. Both calls in `ShowOnly` thus agree.
    SetAllEnabled(AllWheelsRenderers, inside != enabled);
    SetAllEnabled(AllWheelsLowPolyRenderers, false);
}

void AxisCarController::ShowOnly(bool inside) {
    SetMeshes(true, inside);
    SetMeshes(false, !inside);
}

void AxisCarController::ShowOutsideMeshes(bool show) {
    for (const Ref<Renderer>& renderer : Outside_meshes) {
        if (!renderer) continue;
        // Any name that contains the word counts here, while the choice by distance below compares
        // the whole name.
        const bool isDriver = renderer->Owner().Name().find(kSeatedDriver) != std::string::npos;
        renderer->SetEnabled(show && !(isDriver && racerOut));
    }
}

void AxisCarController::ChooseDetailByDistance() {
    constexpr float kLowPolyBeyond = 30;  // m
    if (!mainCamTransfrom) return;

    sqrDistanceToMainCamera = LengthSquared(mainCamTransfrom->Position() - Owner().Position());
    // Squares are compared to save a root: 31 m gives 961, which is over 900, and exactly 30 m
    // still counts as near.
    const bool far = isFarEnoughToLowPoly = sqrDistanceToMainCamera > Square(kLowPolyBeyond);
    SetAllEnabled(AllWheelsRenderers, !far);
    SetAllEnabled(AllWheelsLowPolyRenderers, far);
    // The wheels are switched before this return, so a car without a simple body still changes its
    // wheels.
    if (LowPolyFar_ShowMesh.empty()) return;

    for (const Ref<Renderer>& renderer : LowPolyFar_ShowMesh) {
        if (renderer && renderer->Owner().Name() != kSeatedDriver) renderer->SetEnabled(far);
    }
    for (const Ref<Renderer>& renderer : LowPolyFar_HideMesh) {
        // The seated driver does not go by distance in this list, only by whether he has got out.
        if (renderer) renderer->SetEnabled(renderer->Owner().Name() == kSeatedDriver ? !racerOut : !far);
    }
    // Runs last, so for a renderer that is also in one of the lists above this setting stands.
    ShowOutsideMeshes(!far);
}

void AxisCarController::SwitchView() {
    struct Change {
        CameraMode from;
        CameraMode to;
        bool driving;
    };
    // Modes that are not a `from` here, such as `FlyOutside`, have no next view, so a request
    // during the flight changes no view.
    static constexpr Change kChanges[] = {
        {CameraMode::InsideCar, CameraMode::FlyOutside, true},
        {CameraMode::Outside, CameraMode::OutSideMoveToRotator, true},
        {CameraMode::Rotator, CameraMode::FlyInside, true},
        {CameraMode::LookAtRacer, CameraMode::RacerFPS, false},
        {CameraMode::RacerFPS, CameraMode::LookAtRacer, false},
    };
    if (!cam) return;

    // Cleared before the lookup, so a request that finds no change is dropped and not repeated on
    // the next frame.
    cam->NeedSwitchView = false;
    const auto* change = std::ranges::find(kChanges, cam->camMode, &Change::from);
    if (change != std::end(kChanges)) {
        cam->SwitchViewTime = Time::SinceSceneLoad();
        cam->SwitchMode(change->to);
        // This holds for `FlyInside` too: the car is still seen from outside while the camera
        // flies in.
        if (change->driving) ShowFromOutside();
        if (change->from == CameraMode::InsideCar) SwitchMirrorOff();
    }
    UpdateLightFromMode();
}

void AxisCarController::ShowFromOutside() {
    ShowOnly(false);
    if (sc) sc->mufflerVolume = muffler_vol_out_car;
}

void AxisCarController::SwitchMirrorOff() {
    if (!mirror || mirror->ChildCount() == 0) return;
    // The mirror's camera would otherwise go on drawing a picture that is not seen from outside.
    if (const Ref<Camera> camera = mirror->Child(0).Get<Camera>()) camera->SetEnabled(false);
}

void AxisCarController::RefreshHands(bool inside) {
    LogInfo("RefreshHands: usehands:{}, not netshadow:{}, inside:{}", useHands, !netshadow, inside);
    if (Hands) Hands->SetActive(inside && useHands && !netshadow);
}

void AxisCarController::CheckMufflerVolume() {
    // Without a camera the car counts as heard from outside.
    const bool inside = cam && cam->camMode == CameraMode::InsideCar;
    if (const auto sound = Get<MufflerSound>())
        sound->mufflerVolume = inside ? muffler_vol_in_car : muffler_vol_out_car;
}

}  // namespace marvek
