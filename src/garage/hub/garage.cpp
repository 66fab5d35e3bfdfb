/*
 * Starts the garage scene, drives it frame by frame and changes its language. OnCreate clears what
 * is left of the last drive, loads the background and reads the saved account; OnStart then picks
 * the language and the car and begins the fade to the first page. From there OnFrame carries fades
 * through to SwitchMode and keeps the camera moving. The protected store holds the progress and
 * the account, while the plain store holds the language and whether the controls have been set up.
 */
#include "garage/hub/garage.h"

#include "appearance/shop/qor_tuning.h"
#include "engine/audio/audio_listener.h"
#include "engine/device/device.h"
#include "engine/device/display.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/input_field.h"
#include "garage/catalogue/cars.h"
#include "garage/console/marvek_console.h"
#include "garage/upgrades/upgradable.h"
#include "garage/widgets/best_time_label.h"
#include "garage/widgets/menu_button.h"
#include "shell/graphics/marvek_settings.h"
#include "shell/language/lang_dropdowns.h"
#include "shell/language/lang_label.h"
#include "shell/messages/help_message.h"
#include "shell/utilities/u5.h"
#include "vehicle/camera/car_camera.h"
#include "webservice/service_settings.h"

namespace marvek {
namespace {

constexpr int kFrameRate = 60;
constexpr float kDefaultVolume = 0.9f;

/// Every way out of a drive leads here, so this is where its kind is forgotten.
void ClearModeFlags() {
    ProtectedStore().DeleteKey("LRUT1");
    for (const char* flag : {"isOnline", "FactoryMode", "isChamp", "DriftMode"}) ProtectedStore().SetBool(flag, false);
}

// Used until a language has been stored. Russian and Ukrainian systems get "RU", all others "EN".
std::string_view SystemLanguage() {
    const std::string& language = Device::Get().language;
    return language == "ru" || language == "uk" ? "RU" : "EN";
}

// Each kind of widget that keeps its own text has a loop here. A new kind needs one as well, or it
// stays in the old language until something else refreshes it.
void RewriteTexts(const Object& canvas) {
    for (const auto& label : canvas.GetAllInChildren<LangLabel>(Search::All)) label->UpdateText();
    for (const auto& list : canvas.GetAllInChildren<LangPopup>(Search::All)) list->UpdateText();
    for (const auto& list : canvas.GetAllInChildren<DropDownLang>(Search::All)) list->UpdateLang();
    for (const auto& time : canvas.GetAllInChildren<lbResult100kmh>(Search::All)) time->UpdateText();
    for (const auto& console : canvas.GetAllInChildren<MarvekConsole>(Search::All)) console->UpdateLanguage();
    for (const auto& balloon : canvas.GetAllInChildren<HelpMessage>(Search::All)) balloon->UpdateLanguage();
}

}  // namespace

void garage::OnCreate() {
    Store& store = ProtectedStore();
    // Comes before the rest of the set-up, so that nothing below sees the flags of the last drive.
    ClearModeFlags();
    U5C::SetDefaultParameter("hideSpam", true);
    manIndex = store.GetInt("manIndex");
    Display::Get().targetFrameRate = kFrameRate;
    server = FindRole<ServiceSettings>("WebService");

    LoadBackgroundForGarage();
    AudioListener::SetVolume(store.GetFloat("volume", kDefaultVolume));
    U5::SetOnline(false);

    // The key of a car's ownership is its name followed by `saved_username`, so the name is read
    // here, before OnStart loads the car.
    saved_username = store.GetString("username");
    saved_password = store.GetString("password");
    // A scene may lack either field. Both pass what is typed through UNValidate, character by
    // character.
    for (const Ref<InputField>& field : {mUsername, inputUsernameNew}) {
        if (field) field->filter = [](const std::string&, int, char32_t character) { return UNValidate(character); };
    }
}

// Relies on OnCreate for the background and the saved name. The scene must have the objects "Cam"
// and "MarvekSettings", which are used without a test.
void garage::OnStart() {
    Store& store = ProtectedStore();
    server = FindRole<ServiceSettings>("WebService");
    if (server) server->RequestActiveSettings();

    if (!store.HasKey("SelCar")) store.SetInt("SelCar", 0);
    // The system's language is only a default and is not stored here, so it is asked again at the
    // next start until the player chooses one.
    lang = PlainStore().GetString(kLanguageKey, SystemLanguage());
    // Keeps a stored index inside the present list: with 10 cars, a stored 12 becomes 9.
    SelCar = Clamp(store.GetInt("SelCar"), 0, Count(U5::CarNames()) - 1);
    WtccOpened = store.GetBool("WtccOpened");

    cam = Find<CarCamera>("Cam");
    cam->AwakeWithBackground();
    LoadPlayerCar();
    Find<MarvekSettings>("MarvekSettings")->UpdateSettings();
    UpdExp();
    ReportUnknownCommands(*this);

    // The first page is reached by a fade like the others, so `mode` changes only when OnFrame
    // sees the fade reach its switch. A stored 0 leads to the set-up of the controls.
    FadeMode(PlainStore().GetInt("FirstControlSetup") == 0 ? GarageMode::FirstControlSetup : GarageMode::Menu);
    // There is no car when the stored name matches none.
    if (car) U5C::UpdateReflections(*car);
}

// The camera comes last, so it already works with the page that this frame may have switched to.
void garage::OnFrame() {
    // The car's figures wait here until its parts have loaded, since they can't be shown before
    // that.
    if (needShowCarParams && u && u->loaded) ShowPlayerCarParams();
    if (StepFade()) SwitchMode(newMode);
    // Rooms are refreshed only while their page is open, and only if the object has a RoomFlow.
    if (mode == GarageMode::OnlineServers) {
        if (const auto rooms = Get<RoomFlow>()) rooms->UpdateRoomList();
    }
    cam->GarageUpdate();
}

// The language must be stored before the texts are rewritten: the console compares its own with
// the stored one, and would otherwise find nothing to change.
void garage::SetLanguage(std::string_view language) {
    PlainStore().SetString(kLanguageKey, language);
    lang = language;
    if (const Ref<Object> canvas = Find("Canvas")) RewriteTexts(*canvas);
    // A help page may have an address in one language only.
    for (const auto& button : FindAll<HideUnlessOffered>(Search::All)) button->Refresh();
    // These texts are put together by the garage itself, so RewriteTexts does not reach them.
    UpdExp();
    ShowCarTitle();
    ShowPlayerCarParams();
}

// Typing "a|b" passes 'a', 0 and 'b'. Other characters come back unchanged.
char32_t garage::UNValidate(char32_t character) {
    return character == '|' || character == ',' ? 0 : character;
}

COMPONENT(garage) {
    FIELDS(trGUIMainMenu, trGUICarSelection, trOptionsPnl, trConsole, trFirstControlSetup, trVerInfo, trMessage,
           trMessageVesta, trMessageCarBeInFuture, trMessageBuy, trModalMessage, trFactoryControlTypeAware, trCarPaint,
           trCarSettings, trCarPlates, trOnline, trOnlineAccountCreate, trOnlineLogin, trOnlineAccountSettings,
           trLeaders, trPersonalData, trDeleteProfile, trServers, trCreateServer, trEnterPassword, trOnlineGame,
           trAdsAward, trBonuses, trCrossPromo);
    FIELDS(lbModalMessageText, exps, ratings, userPanel, carTitles, carNumber, engine_caption, engine_power,
           engine_torque, engine_power_dyno, engine_torque_dyno, weight_label, drive_label, specs_label, CarPrice,
           CarPriceText, btnBuyCar, NotEnoughMoney, LedControllerBtn, LedControllerMode, mUsername, inputUsernameNew,
           ProfileStore, txtLockedRoom);
    FIELDS(tuning, gu, cam, lang, manIndex, saved_username, mode, newMode, switching_mode, modeout, modeoutdelta,
           LastSwitchModeTime, SelCarsOnline, lockedRoom, ModalMessage_text_en, ModalMessage_text_ru, cant_connect,
           CarName, SelCar, WtccOpened, car, u, installed_wheels_string, upgrades_string, paint_body_setup,
           paint_chrome_setup, paint_rims_setup, paint_windows_setup, paint_shade_setup, paint_shade2_setup,
           paint_neon_setup, paint_racer_setup, paint_ao_setup, needShowCarParams, active_background,
           active_background_name);
    METHODS(ButonClick, FadeMode, SwitchMode, HideUpgradesAndPrepareCamToAnotherMode, UpdExp, LoadPlayerCar,
            UpdateCarLightFromTime, CheckCarOffer, ShowRespectAtGarage, UpdateRespectLabels, ShowMyRating,
            ShowPlayerCarParams, UpdateSpecs, SaveCurrentCarParamsToString, LoadBackgroundForGarage, LoadBackground,
            UpdateWaterCameras);
}

}  // namespace marvek
