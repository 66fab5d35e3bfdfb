/*
 * Turns a picture towards the camera each frame and switches its renderer by distance. Only the
 * renderer is switched, so the hidden object goes on measuring and can show itself again.
 */
#include "world/scenery/qor_sprite_opt.h"

#include "common/ground_distance.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"

namespace marvek {

void QorSpriteOpt::OnFrame() {
    if (!cam && Camera::Main()) cam = Camera::Main()->Owner();
    if (!cam) return;
    const Vec3 eye = cam->Position();
    const float distance = SqrMagnitudeXZ(eye, Owner().Position());
    // Exactly at `far` neither test holds and the state stays; a call to `SetVisible()` beyond it
    // lasts only until the next frame.
    if (visible ? distance > far : distance < far) Show(!visible);
    if (visible) Owner().LookAt({eye.x, Owner().Position().y, eye.z});
}

void QorSpriteOpt::Show(bool show) {
    visible = show;
    if (const auto renderer = Get<Renderer>()) renderer->SetEnabled(show);
}

COMPONENT(QorSpriteOpt) {
    FIELDS(far, visible, cam);
    METHODS(SetVisible, SetInvisible);
}

}  // namespace marvek
