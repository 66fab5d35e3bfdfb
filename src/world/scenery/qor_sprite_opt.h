#pragma once

#include "engine/render/renderer.h"

namespace marvek {

/// An upright picture that turns to face the camera, and is hidden from afar.
class QorSpriteOpt : public Component {
public:
    float far = 250;  ///< by `SqrMagnitudeXZ`, m
    bool visible = true;
    Ref<Object> cam;  ///< the main camera unless set

    void SetVisible() { Show(true); }
    void SetInvisible() { Show(false); }

    void OnFrame() override;

private:
    void Show(bool show);
};

}  // namespace marvek
