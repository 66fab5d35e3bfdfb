#pragma once

#include <functional>

#include "appearance/roles.h"
#include "common/services.h"
#include "common/shell_roles.h"
#include "engine/scene/component.h"
#include "garage/hub/garage_widgets.h"
#include "garage/hub/roles.h"
#include "shell/scenes/page_fade.h"
#include "webservice/cards/user_record.h"

namespace marvek {

class CarCamera;
class QorTuning;
class ServiceSettings;
class Upgradable;

/// Runs the hub of the game, on the object "garage": its pages, the commands of their buttons, and the car on show.
/// Each of the groups below has a source file of its own.
class garage : public Component,
               public GaragePanels,
               public GarageWidgets,
               public Showroom,
               public PageFade,
               public GaragePages,
               public PaintShopHost,
               public CommandSink,
               public RespectBoard {
public:
    Ref<QorTuning> tuning;
    Ref<Hotspots> gu;
    Ref<CarCamera> cam;
    Ref<ServiceSettings> server;

    std::string lang;
    std::string saved_username;
    std::string saved_password;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    /// Stores the language, and has every text rewritten.
    void SetLanguage(std::string_view language);
    void UpdExp();

    /// 0 for the characters that separate the fields of the service's replies.
    static char32_t UNValidate(char32_t character);

    // Pages

    GarageMode mode = GarageMode::Undefined;
    GarageMode newMode = GarageMode::Undefined;  ///< where the running fade leads
    float LastSwitchModeTime = 0;
    bool SelCarsOnline = false;  ///< the cars were opened from the online page, to which "back" returns
    std::string lockedRoom;

    std::function<void()> MessageDoLast;  ///< run in place of going to the menu when the message is closed
    std::string ModalMessage_text_en;
    std::string ModalMessage_text_ru;

    /// A second call during the fade starts it again, towards the new page.
    void FadeMode(GarageMode page);
    void SwitchMode(GarageMode page);
    void SetGUIConfig(const GuiConfig& config);
    void ShowMessageModal(std::string_view messageRU, std::string_view messageEN, std::function<void()> doLast = {});
    void HideUpgradesAndPrepareCamToAnotherMode();

    GarageMode Page() const override { return mode; }
    float PageSwitchTime() const override { return LastSwitchModeTime; }

    // Commands

    bool cant_connect = true;  ///< no room is selected

    void ButonClick(std::string_view command) override;

    /// Of the garage itself, its links, its rewards or its paint shop.
    bool Knows(std::string_view command) const override;

    /// False for a command that would lead nowhere: it is unknown, its scene, flow or address is missing, or it is
    /// not for this car.
    bool Offers(std::string_view command) const override;

    /// Makes a thumbnail of the screen without its panels.
    Task CaptureScreen();

    // The car

    std::string CarName;
    int SelCar = 0;  ///< into `U5::CarNames()`
    bool WtccOpened = false;
    Ref<Object> car;  ///< empty when `CarName` names none
    Ref<Upgradable> u;
    std::string installed_wheels_string;  ///< the set that the player takes into a room

    // What a room is told of the car: its parts, and one look of each kind of painted part as JSON.
    std::string upgrades_string;
    std::string paint_body_setup, paint_chrome_setup, paint_rims_setup, paint_windows_setup, paint_shade_setup,
        paint_shade2_setup, paint_neon_setup, paint_racer_setup;
    std::string paint_ao_setup;  ///< only ever set in the scene

    void LoadPlayerCar();

    /// Fills the strings above from the car on show. A kind of part that the car lacks gives a look of defaults.
    void SaveCurrentCarParamsToString();

    /// Goes on through the list of cars, and round at its ends.
    void StepCar(int step);
    void UpdateCarLightFromTime();
    Ref<Object> ShownCar() const override { return car; }

    // Buying

    bool PlayerOwnCar() const;
    bool CanBuyCar() const;

    /// The page that tells why the car may not be driven; none when it may.
    std::optional<GarageMode> DriveRefusal() const;
    void CheckCarOffer();
    void BuyCar();
    void ShowRespectAtGarage() override;
    void UpdateRespectLabels();
    void ShowMyRating() { ShowRespectAtGarage(); }

    // Specifications

    bool needShowCarParams = false;

    void ShowPlayerCarParams();
    void UpdateSpecs();

    /// Shows the remote control while the car has an LED controller.
    void CheckLedInstalled();

    // The background

    Ref<Object> active_background;

    void LoadBackgroundForGarage();

    /// With "random", any of `U5::backgrounds`.
    void LoadBackground(std::string_view name);
    void UpdateWaterCameras();

private:
    void ShowServerStopMessage();
    void RemoveCar();
    void ShowCarTitle();
    std::string OwnershipKey() const { return CarName + saved_username; }
};

}  // namespace marvek
