// Buttons that leave the scene. Only data refers to them.

#include "common/driving_roles.h"
#include "engine/scene/describe.h"
#include "engine/scene/engine.h"
#include "engine/store/store.h"
#include "garage/catalogue/cars.h"
#include "shell/scenes/fader_ui.h"

namespace marvek {

// Through the fader

/// Back to where the drive began.
struct ExitLevelButton : Component {
    void OnClick() {
        const auto drive = FindRole<DrivingScene>("GameControl");
        // With no drive found, or one outside factory mode, the way back is the garage.
        FadeToScene(drive && drive->InFactoryMode() ? "factory" : "garage");
    }
};

struct BtnLoadGarage : Component {
    void OnClick() { FadeToScene("garage"); }
};

struct RefreshButton : Component {
    // The fader gets the running scene's own name, so the same scene is loaded afresh.
    void OnClick() { FadeToScene(SceneName()); }
};

// At once

struct BtnLoadMap : Component {
    void OnClick() { LoadScene("map"); }
};

struct BtnMenuCarSelect : Component {
    void OnClick() { LoadScene("carselect"); }
};

// OnClick is inherited, so this button opens "carselect" as well; it is registered below as a type
// of its own.
struct ButtonExitBeach : BtnMenuCarSelect {};

struct BtnPolygon : Component {
    void OnClick() { LoadScene("polygon"); }
};

struct BtnLeaders : Component {
    void OnClick() { LoadScene("lb100kmh"); }
};

struct BackButton : Component {
    void OnClick() { LoadScene("menu"); }
};

struct BtnReloadScene : Component {
    std::string sceneName;

    // Whatever name the field holds is loaded, which need not be that of the running scene.
    void OnClick() { LoadScene(sceneName); }
};

struct SelectCarButton : Component {
    std::string setupCar;

    void OnClick() {
        // The choice is written in both places before the menu is asked for, so that the menu
        // cannot start with the car chosen earlier.
        ProtectedStore().SetString("PlayerCar", setupCar);
        U5::StoreCar(setupCar);
        LoadScene("menu");
    }
};

struct BtnExit : Component {
    void OnClick() { Quit(); }
};

// Marks without behaviour, which scenes may carry

struct BtnCarChange : Component {};
struct BtnsMenu : Component {};
struct BtnRefreshScore : Component {};

// clang-format off
COMPONENT(ExitLevelButton) { METHODS(OnClick); }
COMPONENT(BtnLoadGarage) { METHODS(OnClick); }
COMPONENT(RefreshButton) { METHODS(OnClick); }
COMPONENT(BtnLoadMap) { METHODS(OnClick); }
COMPONENT(BtnMenuCarSelect) { METHODS(OnClick); }
// The inherited OnClick is listed again, under this type's own entry.
COMPONENT(ButtonExitBeach) { METHODS(OnClick); }
COMPONENT(BtnPolygon) { METHODS(OnClick); }
COMPONENT(BtnLeaders) { METHODS(OnClick); }
COMPONENT(BackButton) { METHODS(OnClick); }
// The struct gives sceneName no value, so it stays empty unless data fills it through FIELDS.
COMPONENT(BtnReloadScene) { FIELDS(sceneName); METHODS(OnClick); }
COMPONENT(SelectCarButton) { FIELDS(setupCar); METHODS(OnClick); }
COMPONENT(BtnExit) { METHODS(OnClick); }
COMPONENT(BtnCarChange) {}
COMPONENT(BtnsMenu) {}
COMPONENT(BtnRefreshScore) {}
// clang-format on

}  // namespace marvek
