#pragma once

#include "common/shell_roles.h"
#include "engine/scene/event.h"
#include "engine/ui/pointer.h"

namespace marvek {

/// Keeps the picture on its object in proportion, through the aspect fitter there.
class AutoAspectRatio : public Component {
public:
    /// With 0 the ratio is that of the texture, if there is one.
    void UpdateAspectRatio(float forceAspect);
};

/// Lets touches through where the image on its object is more transparent than `alpha`.
class AlphaButton : public Component {
public:
    float alpha = 0.95f;

    void OnStart() override;
};

class UrlButton : public Component {
public:
    std::string url;

    void OnClick();
};

class ButtonAction : public Component {
public:
    Event<> action;

    void OnClick() { action.Invoke(); }
};

/// A surface over which a drag turns the garage's camera.
class CamRotatorEventHandler : public Component, public DragListener {
public:
    Ref<OrbitCamera> cam;
    Ref<GaragePages> _g;

    void OnDrag(const PointerEvent& event) override;
};

}  // namespace marvek
