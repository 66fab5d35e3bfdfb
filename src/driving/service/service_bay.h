#pragma once

#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

/// A bay by the road, in which the scene's few parts are fitted and removed for nothing.
namespace marvek {

class MessageSystem;
class Upgrade;

/// One part in the window.
class UpgradeButton : public Component {
public:
    Ref<UiPicture> icon;
    Ref<Label> labelCaption, labelState;

    std::string upgrade_caption;  ///< the part's code
    std::string lang;
    Ref<Upgrade> u;  ///< empty when the car takes no such part
    bool installed = false;
    bool canInstall = true;  ///< these two are settled by `Init`, once
    bool needMore = false;

    void Init();
    void CheckInstalled();
    void OnClick();
    void PlayAudio(std::string_view path);

private:
    void ShowIcon();
    void Write(Label& label, std::string_view english, std::string_view russian) const;
};

class wndUpgrades : public Component {
public:
    Ref<Object> UpgradeButtonsList;
    bool set = false;  ///< the buttons have been made

    void OnStart() override;
    void SetupUpgradeButtons();
};

/// Shows the window while something stands in its trigger.
class UpgradesTrigger : public Component {
public:
    Ref<wndUpgrades> ub;
    Ref<MessageSystem> ms;
    bool FactoryMode = false;

    void OnStart() override;
    void OnTriggerEnter(Collider&) override;
    void OnTriggerExit(Collider&) override;
};

}  // namespace marvek
