/*
 * Small components on interface objects that pass a setting, a tap or a drag on to the engine, an
 * event or the garage's camera.
 */
#include "shell/ui/small_widgets.h"

#include "engine/device/device.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/fitters.h"

namespace marvek {

void AutoAspectRatio::UpdateAspectRatio(float forceAspect) {
    AspectFitter& fitter = *Get<AspectFitter>();
    if (forceAspect != 0) {
        fitter.SetRatio(forceAspect);
    } else if (const Asset<Texture>& texture = Get<UiPicture>()->texture) {
        // The cast keeps this from being an integer division: 512 by 1024 gives 0.5, not 0.
        fitter.SetRatio(static_cast<float>(texture->Width()) / texture->Height());
    }
}

void AlphaButton::OnStart() {
    // Copied once, so a later change of `alpha` does not reach the image.
    Get<UiImage>()->alphaThreshold = alpha;
}

void UrlButton::OnClick() {
    Device::Get().OpenAddress(url);
}

void CamRotatorEventHandler::OnDrag(const PointerEvent& event) {
    // Without `_g` the drag counts as outside a room and still turns the camera.
    const bool inRoom = _g && _g->Page() == GarageMode::OnlineGame;
    if (cam && !inRoom) cam->AddMove(event.delta.x, event.delta.y);
}

COMPONENT(AutoAspectRatio) {
    METHODS(UpdateAspectRatio);
}

COMPONENT(AlphaButton) {
    FIELDS(alpha);
}

COMPONENT(UrlButton) {
    FIELDS(url);
    METHODS(OnClick);
}

COMPONENT(ButtonAction) {
    FIELDS(action);
    METHODS(OnClick);
}

COMPONENT(CamRotatorEventHandler) {
    FIELDS(cam, _g);
}

}  // namespace marvek
