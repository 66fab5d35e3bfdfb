#pragma once

#include "engine/scene/component.h"
#include "vehicle/controller/roles.h"

namespace marvek {

/// Shows the glow of those lamps that the car has with its present tuning parts. On the car's root.
class LightsController : public Component, public SignalLights {
public:
    std::vector<Ref<Object>> side_lights;
    std::vector<Ref<Object>> brake_lights;

    bool side_lights_on = false;
    bool brake_lights_on = false;

    void OnCreate() override;

    void SideLights(bool show) override { Switch(side_lights, side_lights_on, show); }
    void BrakeLights(bool show) override { Switch(brake_lights, brake_lights_on, show); }
    void HideAll();

    /// A lamp belongs to the car when an installed part brings it, or else when no such part takes it away and it has
    /// "stock" in its name or the tag "Flare".
    void ShowPartIfInstalled(Object& part, bool toShow);

    void UpdateNetPlayerLightsValues();

private:
    void Switch(const std::vector<Ref<Object>>& lamps, bool& on, bool show);
};

}  // namespace marvek
