/*
 * Turns objects towards the camera, or spins them about the upright. The components that face it
 * on each frame look for the main camera again while they have none, and leave the object unturned
 * until one is found.
 */
#include "world/scenery/facing.h"

#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"

namespace marvek {

Ref<Object> MainCameraObject() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? Ref<Object>(&camera->Owner()) : Ref<Object>();
}

void LookAtCamera::LookCam() {
    if (!lookAtCamera) lookAtCamera = MainCameraObject();
    if (lookAtCamera) Owner().LookAt(lookAtCamera->Position());
}

void LookAtCamera::OnStart() {
    // With `lookOnce` this is the only attempt made here: without a camera by now, the object
    // stays unturned until `LookCam` is called from elsewhere.
    if (lookOnce) LookCam();
}

void LookAtCamera::OnFrame() {
    if (!lookOnce) LookCam();
}

COMPONENT(LookAtCamera) {
    FIELDS(lookAtCamera, lookOnce);
    METHODS(LookCam);
}

void QorSpriteVA::OnCreate() {
    if (!cam) cam = MainCameraObject();
}

void QorSpriteVA::OnFrame() {
    // A camera made after it, or one that took over, is found on the next frame.
    if (!cam) cam = MainCameraObject();
    if (cam) Owner().LookAt(cam->Position());
}

COMPONENT(QorSpriteVA) {
    FIELDS(cam);
}

void BonusRotator::OnFrame() {
    // The rate is in radians and the turn in degrees: a frame of 0.02 s gives 5 x 0.02 = 0.1 rad,
    // about 5.7 degrees.
    Owner().RotateAround(Owner().Position(), kUp, kTurnRate * Time::Delta() * kRadToDeg);
}

COMPONENT(BonusRotator) {}

void UnitBillboard::OnCreate() {
    _transform = &Owner();
    _target = {};
    _camera = MainCameraObject();
}

void UnitBillboard::OnFrame() {
    if (!_camera) _camera = MainCameraObject();
    if (!_is_true || !_camera) return;
    // Its own height keeps the cut-out upright: standing at height 2, with the camera at (3, 10,
    // 4), it looks at (3, 2, 4).
    _target = {_camera->Position().x, Owner().Position().y, _camera->Position().z};
    Owner().LookAt(_target);
}

void UnitBillboard::OnBecameVisible() {
    SetEnabled(true);
    _is_true = true;
}

void UnitBillboard::OnBecameInvisible() {
    // This stops the turning while out of view, so the way back depends on `OnBecameVisible`
    // reaching a component that is switched off.
    SetEnabled(false);
    _is_true = false;
}

COMPONENT(UnitBillboard) {
    FIELDS(_transform, _camera, _target, _is_true);
}

}  // namespace marvek
