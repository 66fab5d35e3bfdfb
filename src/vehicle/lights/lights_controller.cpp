/*
 * Switches side and brake lamps, and reports each change to the car's publisher. Both public
 * switches go through Switch, which drops repeated requests, asks ShowPartIfInstalled about each
 * lamp, then stores the new state and publishes it.
 */
#include "vehicle/lights/lights_controller.h"

#include "engine/core/text.h"
#include "engine/scene/describe.h"
#include "vehicle/lights/roles.h"

namespace marvek {

void LightsController::OnCreate() {
    // Only a change reaches the lamps, and a model may come with any of them showing.
    side_lights_on = brake_lights_on = true;
    SideLights(false);
    BrakeLights(false);
}

void LightsController::HideAll() {
    SideLights(false);
    BrakeLights(false);
    // Switch publishes only on a change, so this sends the state even when both groups were
    // already off.
    UpdateNetPlayerLightsValues();
}

void LightsController::Switch(const std::vector<Ref<Object>>& lamps, bool& on, bool show) {
    if (show == on) return;
    for (const Ref<Object>& lamp : lamps) {
        if (lamp) ShowPartIfInstalled(*lamp, show);
    }
    // Set before publishing, because `on` refers to the very field that
    // UpdateNetPlayerLightsValues reads.
    on = show;
    UpdateNetPlayerLightsValues();
}

void LightsController::ShowPartIfInstalled(Object& part, bool toShow) {
    const auto tuning = Owner().GetAllInChildren<PartVisibility>();
    const auto listedAmong = [&](auto list) {
        return std::ranges::any_of(tuning, [&](const Ref<PartVisibility>& fitted) {
            return fitted->IsInstalled() && std::ranges::count((*fitted).*list, Ref<Object>(part)) > 0;
        });
    };
    if (listedAmong(&PartVisibility::visibleParts)) {
        part.SetActive(toShow);
    } else if (listedAmong(&PartVisibility::hiddenParts)) {
        // A part taken away stays dark even when toShow is true. Being listed as visible by an
        // installed part wins over this, as that is tested first.
        part.SetActive(false);
    } else if (Contains(ToUpper(part.Name()), "STOCK") || part.Tag() == "Flare") {
        part.SetActive(toShow);
    }
}

void LightsController::UpdateNetPlayerLightsValues() {
    if (const auto player = Get<LightsPublisher>()) player->PublishLights(side_lights_on, brake_lights_on);
}

COMPONENT(LightsController) {
    FIELDS(side_lights, brake_lights, side_lights_on, brake_lights_on);
    METHODS(SideLights, BrakeLights, HideAll, UpdateNetPlayerLightsValues);
}

}  // namespace marvek
