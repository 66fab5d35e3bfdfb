/*
 * Runs the mission menu: its pages, its commands and its circling camera. Each frame gathers the
 * player's push in dx and dy, turns the pivot by it, places the camera at the anchor that the
 * pivot carries, and then lets the push fade. Commands arrive as words and are looked up in one
 * table, which ButonClick, Knows and Offers share. A page change starts with FadeMode and takes
 * effect in SwitchMode, once StepFade reports that the moment has come.
 */
#include "driving/factory/factory.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "garage/hub/links.h"
#include "garage/widgets/menu_button.h"
#include "shell/language/lang_label.h"
#include "shell/scenes/fader_ui.h"
#include "shell/themes/ui_theme_manager.h"

namespace marvek {
namespace {

constexpr float kTurnRate = 7;      // degrees a second for each unit of push
constexpr float kIdleTurnRate = 3;  // degrees a second
constexpr float kFaintestPush = 0.001f;
constexpr float kPushDecay = 2;                         // 1/s
constexpr float kLowestTilt = 1.2f, kHighestTilt = 4;   // heights between which the player moves the camera, m
constexpr float kLowestView = -1.3f, kHighestView = 6;  // m

// Does nothing when no mission is left, the case in which OnStart also hides the start button.
void Start(MissionMenu& menu) {
    if (!menu.fDb->HasMission(menu.mission)) return;
    ProtectedStore().SetBool("FactoryMode", true);
    FadeToScene(menu.fDb->Row(menu.mission).level);
}

// On the console page this only leads back to the menu. From the other pages it clears the
// "FactoryMode" flag, which OnStart has set, before it leaves for the garage.
void Exit(MissionMenu& menu) {
    if (menu.mode == MissionMenu::Console) return menu.FadeMode(MissionMenu::Menu);
    ProtectedStore().SetBool("FactoryMode", false);
    FadeToScene("garage");
}

struct Command {
    std::string_view word;
    void (*run)(MissionMenu&) = nullptr;  ///< with none, the word is a link's name
};

// A new command needs only a row here. A row without a function makes ButonClick open the link of
// that name.
constexpr Command kCommands[] = {
    {"start", Start},
    {"options", [](MissionMenu& menu) { menu.FadeMode(MissionMenu::Options); }},
    {"console", [](MissionMenu& menu) { menu.FadeMode(MissionMenu::Console); }},
    {"back", [](MissionMenu& menu) { menu.FadeMode(MissionMenu::Menu); }},
    {"exit", Exit},
    {"theme", [](MissionMenu&) { Find<UIThemeManager>("ThemeManager")->NextTheme(); }},
    {"VK"},
    {"Youtube"},
    {"quorlane"},
    {"twitter"},
};

// The match is exact, including case. The result points into the table, or is null for an unknown
// word.
const Command* FindCommand(std::string_view word) {
    const auto found = std::ranges::find(kCommands, word, &Command::word);
    return found == std::end(kCommands) ? nullptr : found;
}

// Gives -1, 0 or 1; two opposite keys held together cancel out.
float KeysBetween(std::string_view negative, std::string_view positive) {
    return static_cast<float>(Input::Get().Key(positive).held - Input::Get().Key(negative).held);
}

}  // namespace

void MissionMenu::OnStart() {
    mission = ProtectedStore().GetInt(kNextMissionKey);
    lang = StoredLanguage();
    cam = Find("Cam");
    camPos = Find("CamPos");
    CarStartPos = Find("CarPos");
    CamPivot = Find("CamPivot");
    ProtectedStore().SetBool("FactoryMode", true);
    ReportUnknownCommands(*this);

    if (fDb->HasMission(mission)) {
        // Missions count from 0 but are shown from 1, so mission 0 reads "(LEVEL 1)". The first
        // half of the text brings the opening bracket, the format the closing one.
        buttonMissionText->SetText(fmt::format("{}{})", lang == "EN" ? "(LEVEL " : "(УРОВЕНЬ ", mission + 1));
    } else {
        btnStart->SetActive(false);
    }
    // The mode is still Undefined here, so SwitchMode does not take the menu for the page already
    // shown.
    FadeMode(Menu);
}

void MissionMenu::OnFrame() {
    ReadPush();
    Orbit();
    SetCamPos();
    // The push shrinks in proportion to the frame's length: after 0.02 s, 1 - 2 * 0.02 = 0.96 of
    // it is left.
    const float kept = 1 - kPushDecay * Time::Delta();
    dx *= kept;
    dy *= kept;
    if (StepFade()) SwitchMode(newMode);
}

void MissionMenu::ReadPush() {
    dx += KeysBetween("A", "D");
    dy += KeysBetween("S", "W");
    // A finger replaces the push instead of adding to it, and only when it moves further than the
    // push that is left. The sign is kept, so a strong swipe can turn the camera back at once.
    for (const Finger& finger : Input::Get().Fingers()) {
        if (std::abs(finger.delta.x) > std::abs(dx)) dx = finger.delta.x;
        if (std::abs(finger.delta.y) > std::abs(dy)) dy = finger.delta.y;
    }
}

void MissionMenu::Orbit() {
    // Without a noticeable push the yard goes on turning slowly by itself.
    const float turnRate = std::abs(dx) < kFaintestPush ? kIdleTurnRate : dx * kTurnRate;
    CamPivot->RotateAround(CamPivot->Position(), kUp, turnRate * Time::Delta());
    y = camPos->Position().y;
    // Each limit stops only the push that leads beyond it, so a camera that has overshot can still
    // come back.
    if ((dy < 0 && y < kHighestTilt) || (dy > 0 && y > kLowestTilt)) {
        CamPivot->Rotate(AngleAxis(-dy * kTurnRate * Time::Delta(), kRight));
    }
}

// Must follow Orbit, which moves the anchor. Only the camera's height is clamped, not the
// anchor's, and these bounds are wider than the tilt limits, so they act only on an overshoot.
void MissionMenu::SetCamPos() {
    const Vec3 anchor = camPos->Position();
    y = Clamp(anchor.y, kLowestView, kHighestView);
    cam->SetPosition({anchor.x, y, anchor.z});
    cam->LookAt(CamPivot->Position());
}

void MissionMenu::ButonClick(std::string_view command) {
    const Command* known = FindCommand(command);
    if (!known) return;
    if (known->run) {
        known->run(*this);
    } else {
        OpenLink(command);
    }
}

bool MissionMenu::Knows(std::string_view command) const {
    return FindCommand(command) != nullptr;
}

// Stricter than Knows: a link without an address is known, but not offered.
bool MissionMenu::Offers(std::string_view command) const {
    const Command* known = FindCommand(command);
    return known && (known->run || !LinkAddress(command).empty());
}

void MissionMenu::FadeMode(int _newMode) {
    newMode = _newMode;
    BeginFade();
}

void MissionMenu::SwitchMode(int page) {
    if (page == mode) return;
    // Any other page, such as Info, is recorded as the mode but leaves the panels as they are.
    if (page == Menu || page == Options || page == Console) {
        SetGUIConfig(page == Menu, page == Options, page != Menu, page == Console);
    }
    mode = page;
}

void MissionMenu::SetGUIConfig(bool bMenu, bool bOptionsPnl, bool /*bBack*/, bool bConsole) {
    PageHidden->Show(trMenu, bMenu);
    PageHidden->Show(trOptionsPnl, bOptionsPnl);
    PageHidden->Show(trConsole, bConsole);
}

COMPONENT(MissionMenu) {
    FIELDS(trMenu, trOptionsPnl, trConsole, PageHidden, fDb, buttonMissionText, btnStart);
    FIELDS(lang, mission, mode, newMode, switching_mode, modeout, modeoutdelta, dx, dy, y);
    METHODS(ButonClick, FadeMode, SwitchMode, SetGUIConfig, SetCamPos);
}

COMPONENT(factory) {
    type.Extends<MissionMenu>();
}

COMPONENT(Drift) {
    type.Extends<MissionMenu>();
}

}  // namespace marvek
