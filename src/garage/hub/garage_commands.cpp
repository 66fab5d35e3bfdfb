/*
 * Turns the text commands of the garage's buttons into actions. ButonClick offers each command in
 * turn to the table of exact words, to tuning, to the reward flow, to the links and to the
 * screenshot test, so more than one of them may act on it. Handlers mostly ask for a page through
 * FadeMode, leave for another scene, or pass the work to a flow attached to the garage. Knows
 * tells whether a command means anything here, and Offers whether it can be used now; both rest on
 * the same table, so a new row serves all three.
 */
#include <algorithm>

#include "appearance/shop/qor_tuning.h"
#include "common/car_catalogue.h"
#include "engine/audio/audio_source.h"
#include "engine/core/numbers.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/store/store.h"
#include "engine/ui/widgets/button.h"
#include "garage/hub/garage.h"
#include "garage/hub/links.h"
#include "shell/language/lang_label.h"
#include "shell/scenes/fader_ui.h"
#include "shell/themes/ui_theme_manager.h"
#include "shell/utilities/u5.h"
#include "vehicle/camera/car_camera.h"
#include "world/reflections/reflections.h"

namespace marvek {
namespace {

using enum GarageMode;

// Driving

/// Shows the reason, if there is one.
bool Refuses(garage& g) {
    // A true result means that the page with the reason has already been asked for, so callers
    // just stop.
    const std::optional<GarageMode> reason = g.DriveRefusal();
    if (reason) g.FadeMode(*reason);
    return reason.has_value();
}

void CloseUpgradeView(garage& g) {
    if (g.tuning) g.tuning->HideNeedMore();
    g.cam->ChangeGCamMode(GarageCameraMode::Look);
    // Removes the hotspots altogether, while HideUpgradesAndPrepareCamToAnotherMode merely hides
    // them.
    if (g.gu) g.gu->DeleteHotspots();
    g.UpdateSpecs();
}

void GoToRoads(garage& g) {
    if (Refuses(g)) return;
    ProtectedStore().SetBool("FactoryMode", false);
    FadeToScene("map");
}

void GoToTrack(garage& g) {
    // Closing the view does not lift the refusal: an unbought car is still stopped by the next
    // line, which brings up the purchase page.
    if (g.DriveRefusal() == SelectOtherCarBuy) CloseUpgradeView(g);
    if (!Refuses(g)) FadeToScene("polygon");
}

bool FitsOnRollers(const garage& g) {
    return CarCatalogue::Get()->Find(g.CarName).rollers;
}

void GoToDynamometer(garage& g) {
    // The refusal is tested first, so a car that may not be driven gets its explanation even if it
    // would not fit on the rollers either.
    if (!Refuses(g) && FitsOnRollers(g)) FadeToScene("dynamometer");
}

void GoToMissions(garage& g) {
    // A player who never chose a scheme gets 3, which counts as automatic and leads to the notice
    // on controls; 1 or 2 goes straight to the factory.
    const int scheme = ProtectedStore().GetInt("ActiveSchemeIndex", 3);
    const bool automatic = scheme == 0 || scheme == 3 || scheme == 4;
    if (automatic) {
        g.FadeMode(FactoryControlAware);
    } else {
        FadeToScene("factory");
    }
}

void GoDrifting(garage&) {
    ProtectedStore().SetBool("DriftMode", true);
    FadeToScene("drift_garage");
}

// Between the pages

template <GarageMode Page>
void Open(garage& g) {
    // The page is a template argument, so every instance is a plain function that fits
    // Command::run.
    g.FadeMode(Page);
}

template <GarageMode Page, GarageCameraMode View>
void OpenWithView(garage& g) {
    g.cam->ChangeGCamMode(View);
    g.FadeMode(Page);
}

void OpenCars(garage& g) {
    // Has to be noted before the fade, while mode still names the page being left. Back uses it to
    // return to Online instead of Menu.
    g.SelCarsOnline = g.mode == Online;
    if (g.tuning) g.tuning->ShowCarColorToHSBSquare();
    OpenWithView<CarSelect, GarageCameraMode::CarLook>(g);
}

void OpenLeaders(garage& g) {
    LogInfo("command=leaders");
    g.FadeMode(OnlineLeaders);
}

void Back(garage& g) {
    if (const auto effects = Find<MarvekEffects>("MarvekEffects")) effects->UpdateReflectionRefreshMode();
    // Reads and clears the flag in one step, so it steers a single return; the next Back goes to
    // Menu again.
    if (std::exchange(g.SelCarsOnline, false)) return g.FadeMode(Online);
    // Leaving this page through Back is what records the setup as done.
    if (g.mode == FirstControlSetup) PlainStore().SetInt("FirstControlSetup", 1);
    if (g.mode == CarSelect) g.cam->ChangeGCamMode(GarageCameraMode::Look);
    g.FadeMode(Menu);
}

void BackFromMore(garage& g) {
    // While the notice is open, the first press only closes it and the second one leaves the page.
    if (g.tuning && g.tuning->more) return g.tuning->HideNeedMore();
    CloseUpgradeView(g);
    g.FadeMode(Menu);
}

void BackFromMessage(garage& g) {
    // A copy, since it may show another message.
    if (const auto action = g.MessageDoLast) return action();
    g.FadeMode(Menu);
}

void BackToServers(garage& g) {
    if (g.mode == OnlineRoomLobby) LogInfo("LeaveRoom");
    if (g.mode == OnlineCreateRoom) g.FadeMode(OnlineServers);
}

/// One level up; from any other page, out of the game.
void Exit(garage& g) {
    // Each pair is a page and the one above it. From EnterLockedRoom, repeated exits lead to
    // OnlineServers, then login, and from there out of the game, since login has no row as a page.
    constexpr std::pair<GarageMode, GarageMode> kPageAbove[] = {
        {Console, Menu},
        {Online, Menu},
        {OnlineAccountCreate, Menu},
        {CrossPromo, Menu},
        {OnlineAccountSettings, Online},
        {OnlineClansMenu, login},
        {OnlineClansTop, login},
        {OnlineLeaders, login},
        {OnlineChat, login},
        {OnlineServers, login},
        {OnlineClanCreate, OnlineCheckHasClan},
        {OnlineClanSettings, OnlineCheckHasClan},
        {OnlineCreateRoom, OnlineServers},
        {OnlineRoomLobby, OnlineServers},
        {EnterLockedRoom, OnlineServers},
    };
    for (const auto& [page, above] : kPageAbove) {
        if (page == g.mode) return g.FadeMode(above);
    }
    FadeToScene(std::string(FaderUI::kQuit));
}

// Cars, accounts and rooms

void Buy(garage& g) {
    // Tests again at the moment of purchase, so that a repeated command does not charge for a car
    // already owned.
    if (!g.CanBuyCar()) return;
    g.BuyCar();
    // The car is owned by now, so this takes the offer off the screen.
    g.CheckCarOffer();
}

/// Hands the command on to whatever plays that flow.
template <class Flow, void (Flow::*Step)()>
void Ask(garage& g) {
    // Does nothing when the garage has no such flow. Rows that should also be hidden then carry a
    // Has test for the same flow.
    if (const auto flow = g.Get<Flow>()) (*flow.*Step)();
}

void CreateAccount(garage& g) {
    if (U5C::CanCreateAccount()) Ask<AccountFlow, &AccountFlow::CreateAccount>(g);
}

void ToggleProfileStore(garage& g) {
    if (!g.ProfileStore) return;
    LogInfo("ProfileStore.isOn:{}", FormatBool(g.ProfileStore->IsOn()));
    // Switching the toggle off deletes nothing yet; it only asks. DeleteProfile or KeepProfile
    // then carries out the answer.
    if (!g.ProfileStore->IsOn()) g.FadeMode(DeletePersonalDataQuestion);
}

void KeepProfile(garage& g) {
    // The toggle was switched off to get to the question, so keeping the profile has to switch it
    // back on.
    if (g.ProfileStore) g.ProfileStore->SetOn(true);
    g.FadeMode(Menu);
}

void DeleteProfile(garage& g) {
    Ask<AccountFlow, &AccountFlow::DeleteAccount>(g);
    g.FadeMode(Menu);
}

void ShowServers(garage& g) {
    if (!Refuses(g)) g.FadeMode(OnlineServers);
}

void ConnectRoom(garage& g) {
    if (!g.cant_connect) Ask<RoomFlow, &RoomFlow::ConnectSelectedRoom>(g);
}

template <int Map>
void ChooseMap(garage& g) {
    // The number is stored before the flow refreshes its buttons and game styles, and stays stored
    // even if there is no flow.
    ProtectedStore().SetInt("CreateOnlineMap", Map);
    Ask<RoomFlow, &RoomFlow::RefreshMapButtons>(g);
    Ask<RoomFlow, &RoomFlow::RefreshGameStyles>(g);
}

template <class Flow>
bool Has(const garage& g) {
    return static_cast<bool>(g.Get<Flow>());
}

/// A help page shows only where it has an address in the garage's language.
template <std::string_view (*Link)(std::string_view)>
bool HasHelp(const garage& g) {
    // The flow comes first because it shows the help; an address alone is not enough.
    return Has<AccountFlow>(g) && !LinkAddress(Link(g.lang)).empty();
}

// A row of the command table. Both members are plain function pointers, which lambdas without
// captures convert to, so the table can be built at compile time.
struct Command {
    std::string_view word;
    void (*run)(garage&);
    bool (*offered)(const garage&) = nullptr;  ///< always, when there is no test
};

// Words are matched whole and with their case, and the first match wins, so each must appear once.
// The test in the third column only affects Offers: ButonClick runs the handler regardless, so a
// handler with a condition of its own has to check it itself, as GoToDynamometer does with the
// rollers.
constexpr Command kCommands[] = {
    {"ru", [](garage& g) { g.SetLanguage("RU"); }},
    {"en", [](garage& g) { g.SetLanguage("EN"); }},
    {"theme", [](garage&) { Find<UIThemeManager>("ThemeManager")->NextTheme(); }},

    {"start", GoToRoads, [](const garage&) { return SceneExists("way1"); }},
    {"champ", [](garage&) { ProtectedStore().SetBool("isChamp", true); }},
    {"tester", GoToMissions, [](const garage&) { return SceneExists("factory"); }},
    {"polygon", GoToTrack, [](const garage&) { return SceneExists("polygon"); }},
    {"dynostand", GoToDynamometer, [](const garage& g) { return SceneExists("dynamometer") && FitsOnRollers(g); }},
    {"drift", GoDrifting, [](const garage&) { return SceneExists("drift_garage"); }},

    {"cars", OpenCars},
    {"carpaint", OpenWithView<CarPaint, GarageCameraMode::PaintLook>, [](const garage& g) { return bool(g.tuning); }},
    {"carsettings", OpenWithView<CarSettings, GarageCameraMode::UpgradeLook>,
     [](const garage& g) { return bool(g.gu); }},
    {"options", Open<Options>},
    {"console", Open<Console>},
    {"leaders", OpenLeaders, Has<AccountFlow>},
    {"account", Open<OnlineAccountSettings>, Has<AccountFlow>},
    {"pdata", Open<PersonalData>, Has<AccountFlow>},
    {"chat", Open<OnlineChat>},
    {"clan_control", Open<OnlineClanControl>},
    {"go_create_room", Open<OnlineCreateRoom>},
    {"versioninfo:ok", Open<Menu>},
    {"back", Back},
    {"back_from_more", BackFromMore},
    {"back_from_message", BackFromMessage},
    {"back_to_servers", BackToServers},
    {"back_to_online", Open<Online>},
    {"exit", Exit},

    {"car-", [](garage& g) { g.StepCar(-1); }},
    {"car+", [](garage& g) { g.StepCar(1); }},
    {"buy_car", Buy},

    {"online", Ask<AccountFlow, &AccountFlow::GoOnline>, Has<AccountFlow>},
    {"login", Ask<AccountFlow, &AccountFlow::LogIn>},
    {"create_account", CreateAccount},
    {"unlogin", Ask<AccountFlow, &AccountFlow::LogOut>},
    {"update_account", Ask<AccountFlow, &AccountFlow::SaveAccount>},
    {"ToggleProfileStore", ToggleProfileStore},
    {"DeleteProfileNow", DeleteProfile},
    {"ReturnPersonalDataStore", KeepProfile},
    {"help:username", Ask<AccountFlow, &AccountFlow::ShowUsernameHelp>, HasHelp<UsernameHelpLink>},
    {"help:clanname", Ask<AccountFlow, &AccountFlow::ShowClanNameHelp>, HasHelp<ClanNameHelpLink>},

    {"showservers", ShowServers, Has<RoomFlow>},
    {"map:mrw", ChooseMap<0>},
    {"map:polygon_online", ChooseMap<1>},
    {"map:myachkovo", ChooseMap<2>},
    {"map:bridge", ChooseMap<3>},
    {"map:smotra", ChooseMap<4>},
    {"map:blackhole", ChooseMap<5>},
    {"map:rs", ChooseMap<6>},
    {"map:sochi", ChooseMap<7>},
    {"map:kosa", ChooseMap<8>},
    {"create_room", Ask<RoomFlow, &RoomFlow::CreateRoom>, Has<RoomFlow>},
    {"connect_room", ConnectRoom, Has<RoomFlow>},
    {"join_locked_room", Ask<RoomFlow, &RoomFlow::JoinLockedRoom>, Has<RoomFlow>},
    {"exit_room", Ask<RoomFlow, &RoomFlow::LeaveRoom>, Has<RoomFlow>},

    {"bonuses", Ask<RewardFlow, &RewardFlow::OpenBonuses>, Has<RewardFlow>},
};

const Command* FindCommand(std::string_view word) {
    // The result points into the static table and so stays valid; null means that the word has no
    // row.
    const auto found = std::ranges::find(kCommands, word, &Command::word);
    return found == std::end(kCommands) ? nullptr : found;
}

/// These are found anywhere in a command, which may carry a value beside them.
constexpr std::string_view kBonus = "bonus:";
constexpr std::string_view kFoundAnywhere[] = {kBonus, "gotostars", "getstars", "screenshot"};

void RunRewardCommand(RewardFlow& rewards, std::string_view command) {
    // The prefix is six characters long and is cut from the start: "bonus:5" passes on "5". The
    // command therefore has to begin with it.
    if (Contains(command, kBonus)) rewards.EarnBonus(Substring(command, Count(kBonus)));
    if (Contains(command, "gotostars")) rewards.OpenStars();
    if (Contains(command, "getstars")) rewards.EarnStars(U5::GetValue(command, ":"));
}

/// The link that the command opens, if it is of that kind.
std::optional<std::string_view> LinkOf(std::string_view command) {
    constexpr std::string_view kLinks[] = {"VK",    "Youtube",     "twitter",     "quorlane",
                                           "games", "load_avatar", kCommunityLink};
    // The address depends on the stored language, so this command is translated here, while the
    // words in kLinks are passed on as they are.
    if (command == "help:console") return ConsoleHelpLink(StoredLanguage());
    if (std::ranges::count(kLinks, command) > 0) return command;
    return {};
}

}  // namespace

void garage::ButonClick(std::string_view command) {
    // Commands that contain "Shader" make no click sound.
    if (const auto click = Find<AudioSource>("click_audio"); click && !Contains(command, "Shader")) click->Play();
    // No early return here: tuning, rewards and links still see a command that the table has
    // handled.
    if (const Command* known = FindCommand(command)) known->run(*this);
    if (tuning) tuning->ExecuteGarageCommand(command);
    if (const auto rewards = Get<RewardFlow>()) {
        RunRewardCommand(*rewards, command);
    } else if (Contains(command, "gotostars")) {
        // Without a reward flow the stars cannot be opened, so the player is told why instead of
        // seeing nothing happen.
        ShowMessageModal("Интернет недоступен", "Internet is not reachable");
    }
    if (const auto link = LinkOf(command)) OpenLink(*link);
    if (Contains(command, "screenshot")) StartRoutine(CaptureScreen());
}

bool garage::Knows(std::string_view command) const {
    const auto within = [&](std::string_view word) { return Contains(command, word); };
    // Looks only at the words and not at the state of the garage, so a command can be known and
    // still not be offered.
    return FindCommand(command) || LinkOf(command) || std::ranges::any_of(kFoundAnywhere, within) ||
           QorTuning::IsGarageCommand(command);
}

bool garage::Offers(std::string_view command) const {
    if (!Knows(command)) return false;
    // A link is judged by its address alone, before the table is consulted.
    if (const auto link = LinkOf(command)) return !LinkAddress(*link).empty();
    if (Contains(command, "gotostars")) return Has<RewardFlow>(*this);
    const Command* known = FindCommand(command);
    // Commands without a row, such as those of tuning, count as offered, and so do rows without a
    // test, such as "cars".
    return !known || !known->offered || known->offered(*this);
}

}  // namespace marvek
