// Buttons that show, hide and move panels. Only data refers to them.

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/ui_rect.h"
#include "shell/language/lang_label.h"
#include "world/sky/sky.h"

namespace marvek {

struct PauseButton : Component {
    Ref<Object> MenuPanel;

    void OnClick() { MenuPanel->SetActive(!MenuPanel->ActiveSelf()); }
};

struct ButtonHideObject : Component {
    Ref<Object> HideObject;  ///< without one, the root above the button

    void OnClick() { (HideObject ? *HideObject : Owner().Root()).SetActive(false); }
};

/// Goes between a menu, of which each language has its own, and its options.
struct BtnTimeSelMode : Component {
    Ref<Object> EnPanel, RuPanel, OptionsPanel;
    bool showOptions = false;

    void OnClick() {
        if (StoredLanguage() == "EN") EnPanel->SetActive(!showOptions);
        if (StoredLanguage() == "RU") RuPanel->SetActive(!showOptions);
        OptionsPanel->SetActive(showOptions);
    }
};

/// A choice on such a panel of options, which then gives way to the menu.
struct PanelChoice : Component {
    Ref<Object> EnPanel, RuPanel, TimePanel;

    void ReturnToMenu() {
        EnPanel->SetActive(StoredLanguage() == "EN");
        RuPanel->SetActive(StoredLanguage() == "RU");
        TimePanel->SetActive(false);
    }
};

struct BtnTime : PanelChoice {
    float time = 0;  ///< h

    void OnClick() {
        Sky& sky = *Find<Sky>("Sky");
        sky.SetDayTime(time);
        sky.SaveDayTime();
        ReturnToMenu();
    }
};

struct BtnControl : PanelChoice {
    bool useGyro = false;

    void OnStart() override { Owner().FindChild("Label")->Get<LangLabel>()->UpdateText(); }

    void OnClick() {
        ProtectedStore().SetBool("UseGyro", useGyro);
        ReturnToMenu();
    }
};

struct CarPanelScroll : Component {
    Ref<Object> CarPanel;
    float deltaX = 0, minX = 0, maxX = 0;

    void OnClick() {
        Vec3 place = CarPanel->LocalPosition();
        place.x = std::min(std::max(place.x + deltaX, minX), maxX);
        CarPanel->SetLocalPosition(place);
    }
};

/// Shortens a bar that covers `image_back` to the share of the factory's missions that are done.
struct ShowFactoryStatus : Component {
    static constexpr int kMissions = 15;

    Ref<UiRect> image, image_back;

    void OnStart() override {
        const int left = kMissions - Clamp(ProtectedStore().GetInt("FactoryMission"), 0, kMissions);
        const Vec2 cut{image_back->Size().x * left / kMissions, 0};
        image->SetSizeOffset(image->SizeOffset() - cut);
        image->SetAnchoredPosition(image->AnchoredPosition() - cut * image->Pivot().x);
    }
};

// clang-format off
COMPONENT(PauseButton) { FIELDS(MenuPanel); METHODS(OnClick); }
COMPONENT(ButtonHideObject) { FIELDS(HideObject); METHODS(OnClick); }
COMPONENT(BtnTimeSelMode) { FIELDS(EnPanel, RuPanel, OptionsPanel, showOptions); METHODS(OnClick); }
COMPONENT(BtnTime) { FIELDS(EnPanel, RuPanel, TimePanel, time); METHODS(OnClick); }
COMPONENT(BtnControl) { FIELDS(EnPanel, RuPanel, TimePanel, useGyro); METHODS(OnClick); }
COMPONENT(CarPanelScroll) { FIELDS(CarPanel, deltaX, minX, maxX); METHODS(OnClick); }
COMPONENT(ShowFactoryStatus) { FIELDS(image, image_back); }
// clang-format on

}  // namespace marvek
