/*
 * Keeps a lock's touch handle over the lock on the canvas. Init supplies the lock and its place,
 * OnStart finds the camera and canvas, and until all are present the late frame does nothing. Each
 * late frame then measures the distance, moves the handle, picks a status with a target alpha and
 * fades toward it. A touch goes straight to the lock.
 */
#include "online/doors/screen_handle_ui.h"

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "online/doors/lock.h"
#include "shell/ui/ui_geometry.h"
#include "vehicle/camera/car_camera.h"

namespace marvek {
namespace {

constexpr float kVisibleAlpha = 0.25f;

}  // namespace

void ScreenHandleUI::OnStart() {
    cam = Find("Cam");
    camera = cam ? cam->Get<Camera>() : nullptr;
    carCamera = cam ? cam->Get<CarCamera>() : nullptr;
    canvas = Find<Canvas>("Canvas");
    // The canvas itself stands in for a scene that has no place for handles.
    Ref<Object> place = Find("screenHandles");
    if (!place && canvas) place = canvas->Owner();
    if (place) Owner().SetParent(place, Keep::LocalPose);
    // The serial number in the name tells several handles under one parent apart.
    Owner().SetName(fmt::format("screenHandle{}", Owner().Serial()));
    rt = Get<UiRect>();
    // Untouchable until the first full late frame sets this from the status.
    SetRaycastTarget(false);
}

void ScreenHandleUI::Init(Object& obj, Lock& lock) {
    tr = obj;
    _lock = lock;
}

void ScreenHandleUI::OnLateFrame() {
    if (!tr || !carCamera || !camera || !canvas || !rt) return;
    // Stays squared to spare the root, so it may only be compared with squared limits.
    SquareCamDistance = LengthSquared(carCamera->look_target - tr->Position());
    // This is still the status of the frame before: a handle that has just come into range is
    // first placed one frame later.
    if (status != ScreenHandleStatus::shHidden) {
        Follow();
        UpdateColors();
    }
    ComputeStatusAndAlpha();
    // Runs for a hidden handle too, so that it fades out where it last stood instead of vanishing
    // at once.
    UpdateColors();
    // Out of sight it lets touches through to what lies under its last place.
    SetRaycastTarget(status != ScreenHandleStatus::shHidden);
}

void ScreenHandleUI::Follow() {
    const Vec3 lock = tr->Position();
    // Behind the camera the projection would mirror it onto the screen: it waits beyond the canvas's edge instead.
    const bool inFront = camera->WorldToViewport(lock).z > 0;
    rt->SetAnchoredPosition(inFront ? CanvasExt::WorldToCanvas(*canvas, lock, camera) : canvas->Size() * 2.0f);
    // Must follow the move, or the rectangle would describe the previous place.
    worldRect = RectTransformExtensions::GetWorldRect(*rt);
}

// At 11 m the square is 121 and the handle hides; at 5 m it is 25, giving shVisible and 0.25; at 3
// m it is 9, giving shActive and 1.
void ScreenHandleUI::ComputeStatusAndAlpha() {
    if (SquareCamDistance > kHiddenBeyond) {
        status = ScreenHandleStatus::shHidden;
        goAlpha = 0;
    } else if (SquareCamDistance > kActiveWithin) {
        status = ScreenHandleStatus::shVisible;
        goAlpha = kVisibleAlpha;
    } else if (SquareCamDistance < kActiveWithin) {
        status = ScreenHandleStatus::shActive;
        goAlpha = 1;
    }
}

void ScreenHandleUI::UpdateColors() {
    // Each call closes a share of the gap equal to the frame time: at 0.02 s, alpha 0 with a goal
    // of 1 becomes 0.02. The clamp keeps a frame longer than a second from overshooting.
    alpha += (goAlpha - alpha) * Clamp01(Time::Delta());
    for (const Ref<UiImage>& image : images) {
        if (image) image->color = kWhite.WithAlpha(alpha);
    }
    for (const Ref<Label>& label : labels) {
        if (label) label->color = kWhite.WithAlpha(alpha);
    }
    if (textBack) textBack->color = kBlack.WithAlpha(alpha);
}

void ScreenHandleUI::OnClick() {
    // False marks the start as made here, so an online lock reports it to the room.
    if (_lock) _lock->Switch(false);
}

void ScreenHandleUI::SetLabel(std::string_view txt) {
    for (const Ref<Label>& label : labels) {
        if (label) label->SetText(std::string(txt));
    }
}

void ScreenHandleUI::SetRaycastTarget(bool value) {
    for (const Ref<UiImage>& image : images) {
        if (image) image->touchable = value;
    }
    for (const Ref<Label>& label : labels) {
        if (label) label->touchable = value;
    }
}

COMPONENT(ScreenHandleUI) {
    FIELDS(images, labels, textBack, status, tr, SquareCamDistance, worldRect, alpha, goAlpha);
    METHODS(OnClick, SetLabel, SetRaycastTarget, ComputeStatusAndAlpha, UpdateColors);
}

}  // namespace marvek
