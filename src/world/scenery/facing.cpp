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
    Owner().RotateAround(Owner().Position(), kUp, kTurnRate * Time::Delta() * kRadToDeg);
}

COMPONENT(BonusRotator) {}

}  // namespace marvek
