/*
 * Moves the garage from page to page. FadeMode notes the wanted page and starts the fade;
 * SwitchMode makes the change, using the table of pages to raise one flag, show the matching panel
 * through SetGUIConfig and run the page's own preparation. Until SwitchMode ends, mode still names
 * the page being left, and several steps rely on that. Modal messages take the same path, with
 * their texts and closing action stored beforehand.
 */
#include <algorithm>

#include "appearance/shop/qor_tuning.h"
#include "engine/core/clock.h"
#include "engine/device/device.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "garage/hub/garage.h"
#include "shell/messages/help_message.h"
#include "shell/scenes/pages.h"
#include "shell/utilities/u5.h"
#include "vehicle/camera/car_camera.h"

namespace marvek {
namespace {

void EnterMenu(garage& g, GarageMode) {
    // Reaching the main menu always ends online play, whichever page the player came from.
    U5::SetOnline(false);
    g.ShowRespectAtGarage();
}

void EnterAccountPage(garage& g, GarageMode page) {
    if (const auto account = g.Get<AccountFlow>()) account->EnterAccountPage(page);
}

void EnterRoomPage(garage& g, GarageMode page) {
    if (const auto rooms = g.Get<RoomFlow>()) rooms->EnterRoomPage(page);
}

void AskRoomPassword(garage& g, GarageMode) {
    if (g.txtLockedRoom) g.txtLockedRoom->SetText(g.lockedRoom);
}

void EnterPaint(garage& g, GarageMode) {
    if (!g.tuning) return;
    g.tuning->ShowSelPartStyles();
    g.tuning->ShowCarColorToHSBSquare();
}

void EnterTuning(garage& g, GarageMode) {
    g.ShowRespectAtGarage();
    if (g.gu) {
        // The buttons are emptied before the hotspots appear, so the page does not open with the
        // parts of an earlier visit.
        g.gu->EmptyPartButtons();
        g.gu->ShowHotspots();
    }
    if (g.tuning) g.tuning->ShowTuningLevel();
}

void EnterPlates(garage& g, GarageMode) {
    if (const auto editor = g.trCarPlates ? g.trCarPlates->Get<PlateEditor>() : nullptr) editor->PreparePlatePage();
}

// One page: the flag it raises, the panel that the flag controls and the work to do on entry. A
// row with a panel needs a flag too, since SetGUIConfig reads the flag of every row that has a
// panel.
struct PageRow {
    GarageMode mode;
    bool GuiConfig::*flag = nullptr;  ///< with neither flag nor panel, all panels are hidden
    Ref<Object> GaragePanels::*panel = nullptr;
    void (*enter)(garage&, GarageMode) = nullptr;
};

using enum GarageMode;
using C = GuiConfig;
using P = GaragePanels;

/// A page that is not here leaves the panels as they are.
constexpr PageRow kPages[] = {
    {Menu, &C::bMenu, &P::trGUIMainMenu, EnterMenu},
    {Options, &C::bOptionsPnl, &P::trOptionsPnl},
    {CarSelect, &C::bCarSpecs, &P::trGUICarSelection},
    {Console, &C::bConsole, &P::trConsole},
    {SelectOtherCarM5, &C::bMessageM5, &P::trMessage},
    {SelectOtherCarWTCC, &C::bMessageWtcc, &P::trMessageVesta},
    {SelectOtherCarBeInFuture, &C::bMessageKamaz, &P::trMessageCarBeInFuture},
    {Online, &C::bOnline, &P::trOnline, EnterAccountPage},
    {OnlineAccountSettings, &C::bOnlineAccountSettings, &P::trOnlineAccountSettings, EnterAccountPage},
    {OnlineAccountCreate, &C::bOnlineAccountCreate, &P::trOnlineAccountCreate, EnterAccountPage},
    {login, &C::bLogin, &P::trOnlineLogin, EnterAccountPage},
    {OnlineLeaders, &C::bLeadersPanel, &P::trLeaders, EnterAccountPage},
    {OnlineChat},
    {OnlineServers, &C::bServers, &P::trServers, EnterRoomPage},
    {OnlineCreateRoom, &C::bCreateServer, &P::trCreateServer, EnterRoomPage},
    {OnlineRoomLobby},
    {EnterLockedRoom, &C::bEnterLockedRoom, &P::trEnterPassword, AskRoomPassword},
    {VersionInfo, &C::bVersionInfo, &P::trVerInfo},
    {FactoryControlAware, &C::bFactroryControlAware, &P::trFactoryControlTypeAware},
    {FirstControlSetup, &C::bControlSetup, &P::trFirstControlSetup},
    {PersonalData, &C::bPersonalData, &P::trPersonalData},
    {DeletePersonalDataQuestion, &C::bDeletePDataQuestion, &P::trDeleteProfile},
    {SelectOtherCarBuy, &C::bMessageBuy, &P::trMessageBuy},
    {AdsStarsAward, &C::bAdAwards, &P::trAdsAward},
    {ModalMessage, &C::bModalMessage, &P::trModalMessage},
    {Bonuses, &C::bBonuses, &P::trBonuses},
    {CarPaint, &C::bCarPaint, &P::trCarPaint, EnterPaint},
    {CarSettings, &C::bCarSettings, &P::trCarSettings, EnterTuning},
    {OnlineGame, &C::bOnlineGame, &P::trOnlineGame},
    {CrossPromo, &C::bCrossPromo, &P::trCrossPromo},
    {LicPlates, &C::bLicPlates, &P::trCarPlates, EnterPlates},
};

}  // namespace

void garage::FadeMode(GarageMode page) {
    // Leaves mode alone, so code that runs after this call still sees the old page.
    newMode = page;
    BeginFade();
}

void garage::SwitchMode(GarageMode page) {
    // One message may follow another, and then needs its own text.
    if (page == mode && page != ModalMessage) return;
    // A waiting message starts a fade of its own to ModalMessage, while the switch to Menu goes on
    // below.
    if (page == Menu) ShowServerStopMessage();
    if (page == OnlineServers && !Device::Get().InternetReachable()) {
        ShowMessageModal("Интернет недоступен", "Internet is not reachable");
        // Returns before anything has changed: mode and the panels stay on the old page until the
        // message replaces them.
        return;
    }
    if (const auto row = std::ranges::find(kPages, page, &PageRow::mode); row != std::end(kPages)) {
        // All flags start as false, so raising one hides every other panel. OnlineChat has no flag
        // and therefore hides them all.
        GuiConfig config{};
        if (row->flag) config.*row->flag = true;
        SetGUIConfig(config);
        // Runs once the panels are set but before mode changes, which is why the page is passed as
        // an argument: a handler that read mode would get the old one.
        if (row->enter) row->enter(*this, page);
    }
    // Also reached by pages without a row, which change the mode but not what is on screen.
    mode = page;
}

void garage::SetGUIConfig(const GuiConfig& config) {
    const Ref<UIPageHidden> pages = Find<UIPageHidden>("Canvas");
    for (const PageRow& row : kPages) {
        // Goes through the whole table and not just the new page, as the panel of the page before
        // has to be hidden as well.
        if (pages && row.panel && this->*row.panel) pages->Show(this->*row.panel, config.*row.flag);
    }
    // With another language the label keeps the text it had.
    if (config.bModalMessage && (lang == "EN" || lang == "RU")) {
        lbModalMessageText->SetText(lang == "EN" ? ModalMessage_text_en : ModalMessage_text_ru);
    }
    LastSwitchModeTime = Time::Now();
    if (const auto balloon = Find<HelpMessage>("HelpMessage")) balloon->Deactivate();
}

void garage::ShowMessageModal(std::string_view messageRU, std::string_view messageEN, std::function<void()> doLast) {
    // Comes before the fade, while mode can still tell whether the upgrade page is being left.
    HideUpgradesAndPrepareCamToAnotherMode();
    // Kept until the message is closed, when BackFromMessage runs it. An empty one means a return
    // to Menu. It is replaced with each message, so an old action cannot run for a new text.
    MessageDoLast = std::move(doLast);
    // Both texts are kept because the language is chosen only when SetGUIConfig shows the page.
    ModalMessage_text_ru = messageRU;
    ModalMessage_text_en = messageEN;
    FadeMode(ModalMessage);
}

/// The network leaves these texts behind when a room's server stops.
void garage::ShowServerStopMessage() {
    constexpr std::string_view kEnglishKey = "server_stop_message_en";
    constexpr std::string_view kRussianKey = "server_stop_message_ru";
    Store& store = ProtectedStore();
    // The English text alone decides whether there is a message; a missing Russian one is replaced
    // by the default.
    if (store.GetString(kEnglishKey).empty()) return;
    ShowMessageModal(store.GetString(kRussianKey, "Сервер остановлен"),
                     store.GetString(kEnglishKey, "Server is stopped"));
    // Deleted once used, or the message would come back on each return to Menu.
    store.DeleteKey(kEnglishKey);
    store.DeleteKey(kRussianKey);
}

void garage::HideUpgradesAndPrepareCamToAnotherMode() {
    LogInfo("HideUpgradesAndPrepareCamToAnotherMode");
    // Only the upgrade page has hotspots and a notice to put away; the camera goes back to Look
    // from any page.
    if (mode == CarSettings) {
        if (tuning) tuning->HideNeedMore();
        if (gu) gu->HideHotspots();
    }
    cam->ChangeGCamMode(GarageCameraMode::Look);
}

}  // namespace marvek
