#pragma once

#include "common/driving_roles.h"
#include "common/shell_roles.h"
#include "engine/scene/component.h"

namespace marvek {

class garage;

/// Sends its command to the controller of the scene's menus.
class MenuButton : public Component {
public:
    std::string command;

    Ref<garage> garage_;
    Ref<CommandSink> factory_;
    Ref<DrivingScene> gc;  ///< which takes no commands

    void OnStart() override;
    void OnClick();
};

/// Reports a fault for each menu button of the scene, shown or not, whose command `hub` does not know: such a button
/// would do nothing.
void ReportUnknownCommands(const CommandSink& hub);

/// Hides its object unless the scene's menu offers the command.
class HideUnlessOffered : public Component {
public:
    std::string command;

    void Refresh();
    void OnStart() override { Refresh(); }

private:
    bool offered_ = true;
};

}  // namespace marvek
