/*
 * Passes a button's command to whichever menu controller the scene has, and hides buttons whose
 * command that controller does not offer. The garage is looked for first and the factory after it;
 * in a scene with neither, a click does nothing.
 */
#include "garage/widgets/menu_button.h"

#include "engine/core/log.h"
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
    // Without a controller everything counts as offered. As offered_ starts out true, the first
    // refresh touches the object only to hide it.
    const bool offered = !hub || hub->Offers(command);
    // Only a change counts: the garage has reasons of its own to hide some buttons.
    if (std::exchange(offered_, offered) != offered) Owner().SetActive(offered);
}

void ReportUnknownCommands(const CommandSink& hub) {
    const auto check = [&](const Component& button, std::string_view command) {
        if (!hub.Knows(command))
            ReportFault(fmt::format("{} sends \"{}\", which the menu does not know", button.Owner().Path(), command));
    };
    for (const auto& button : FindAll<MenuButton>(Search::All)) check(*button, button->command);
    for (const auto& shown : FindAll<HideUnlessOffered>(Search::All)) {
        const auto button = shown->Get<MenuButton>();
        // A button that carries both components with one command was checked in the loop above,
        // and would be reported twice.
        if (!button || button->command != shown->command) check(*shown, shown->command);
    }
}

COMPONENT(MenuButton) {
    FIELDS(command, garage_, factory_, gc);
    METHODS(OnClick);
}

COMPONENT(HideUnlessOffered) {
    FIELDS(command);
}

}  // namespace marvek
