#include "garage/widgets/menu_button.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "garage/hub/garage.h"

namespace marvek {

void MenuButton::OnStart() {
    garage_ = Find<garage>("garage");
    if (!garage_) factory_ = FindRole<CommandSink>("factory");
    if (!garage_ && !factory_) gc = FindRole<DrivingScene>("GameControl");
}

void MenuButton::OnClick() {
    if (garage_) {
        garage_->ButonClick(command);
    } else if (factory_) {
        factory_->ButonClick(command);
    }
}

void HideUnlessOffered::Refresh() {
    const auto hub = FindRole<CommandSink>(Find("garage") ? "garage" : "factory");
    const bool offered = !hub || hub->Offers(command);
    // Only a change counts: the garage has reasons of its own to hide some buttons.
    if (std::exchange(offered_, offered) != offered) Owner().SetActive(offered);
}

COMPONENT(MenuButton) {
    FIELDS(command, garage_, factory_, gc);
    METHODS(OnClick);
}

COMPONENT(HideUnlessOffered) {
    FIELDS(command);
}

}  // namespace marvek
