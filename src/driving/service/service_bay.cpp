/*
 * Runs the window in which parts are fitted to the car and taken off again. `UpgradesTrigger`
 * opens the window when something enters and has `wndUpgrades` make its buttons the first time,
 * one for each code in the `upgrades` of `GameControl`. Each `UpgradeButton` works out in `Init`
 * whether its part can go on this car, and a click then fits or removes it. The car's `Upgradable`
 * holds the real state; `installed` is a copy that `CheckInstalled` renews.
 */
#include "driving/service/service_bay.h"

#include "driving/scene/game_control.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "garage/catalogue/parts.h"
#include "garage/upgrades/installed_parts.h"
#include "garage/upgrades/upgradable.h"
#include "shell/messages/message_system.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

constexpr float kIconSide = 100;
constexpr float kWindowShareOfHeight = 0.9f;

Ref<Upgradable> CarParts() {
    return Find<Upgradable>("Upgradable");
}

}  // namespace

void UpgradeButton::Init() {
    const Ref<Upgradable> car = CarParts();
    if (!car) return;

    u = FindPart(car->Owner(), upgrade_caption);
    for (const std::string& code : u ? u->requireList : Upgrade::Codes()) {
        LogInfo("{}", code);
        // A required code counts only if the car has a part for it. If A and B are required and
        // the car knows only A, then A must be installed and B is ignored.
        if (FindPart(car->Owner(), code) && !u->SiblingInstalled(code)) needMore = true;
    }
    canInstall = u && !needMore;
    lang = PlainStore().GetString(kLanguageKey, "RU");
    // Comes after `canInstall` and `lang`, since it reads both to choose the texts.
    CheckInstalled();
    ShowIcon();
}

void UpgradeButton::ShowIcon() {
    icon->texture = TryLoad<Texture>("GUI/Upgrades/" + upgrade_caption);
    icon->SetEnabled(icon->texture != nullptr);
    if (!icon->texture) return;
    // Scales the longer side to 100 and keeps the proportions: 200 by 50 becomes 100 by 25, and a
    // 50 by 50 picture grows to 100 by 100.
    const Vec2 size(icon->texture->Width(), icon->texture->Height());
    RectOf(icon->Owner()).SetSize(size * (kIconSide / std::max(size.x, size.y)));
}

void UpgradeButton::Write(Label& label, std::string_view english, std::string_view russian) const {
    // With any other language the label keeps the text it had.
    if (lang == "EN" || lang == "RU") label.SetText(std::string(lang == "EN" ? english : russian));
}

void UpgradeButton::CheckInstalled() {
    const Ref<Upgradable> car = CarParts();
    if (!car) return;

    if (canInstall) {
        LogInfo("{}.CheckInstalled.CanInstall=true", upgrade_caption);
        installed = car->IsInstalled(upgrade_caption);
        // The title comes as a single text, so it is passed for both languages.
        const std::string title = U5::GetUpgradeTitle(upgrade_caption, *car);
        Write(*labelCaption, title, title);
        return Write(*labelState, installed ? "installed" : "", installed ? "установлено" : "");
    }

    LogInfo("{}.CheckInstalled.CanInstall=false", upgrade_caption);
    LogInfo("{}.CheckInstalled.CanInstall=false.{}", upgrade_caption, u ? 2 : 1);
    // The part's own caption is preferred. A part that the car lacks, or one with an empty English
    // caption, is described by its code alone.
    if (u && !u->cap_eng.empty()) {
        Write(*labelCaption, u->cap_eng, u->cap_rus);
    } else {
        Write(*labelCaption, U5::GetUpgradeInfo(upgrade_caption, "EN"), U5::GetUpgradeInfo(upgrade_caption, "RU"));
    }
    if (needMore) {
        Write(*labelState, "(to istall this you need additional parts)", "(для установки нужны другие запчасти)");
    } else {
        Write(*labelState, "(can not be installed on this car)", "(не устанавливается в эту машину)");
    }
}

void UpgradeButton::OnClick() {
    const Ref<Upgradable> car = CarParts();
    // A part that cannot be installed is not even looked up, so it ends in the error sound just
    // like a missing car or part.
    const Ref<Upgrade> part = car && canInstall ? FindPart(car->Owner(), upgrade_caption) : Ref<Upgrade>();
    if (!part) return PlayAudio("GUI/Sounds/error");

    // `installed` dates from the last `CheckInstalled` and decides the direction of the click. The
    // loop below includes this button, so its copy is renewed before the next click.
    installed ? car->UnistallUpgrade(part->Owner(), false) : car->InstallUpgrade(part->Owner(), false);
    // All of them, since this part may have taken others off.
    for (const Ref<UpgradeButton>& button : FindAll<UpgradeButton>()) button->CheckInstalled();
    car->SetDynoStatusNotMeasured();
    PlayAudio("GUI/Sounds/upgrade");
}

void UpgradeButton::PlayAudio(std::string_view path) {
    Object& speaker = CreateObject("audio", Owner());
    AudioSource& source = speaker.Add<AudioSource>();
    // Set before the clip is given, so that the sound starts only with the explicit `Play` below.
    source.playOnCreate = false;
    source.SetClip(Load<AudioClip>(path));
    // The clip's length sets the delay, so the speaker object is removed once the sound has had
    // time to finish.
    source.Play();
    // Timed by the scene, since the window may close first.
    Find<MessageSystem>("MessageSystem")->After(source.Clip()->Length(), [gone = Ref<Object>(speaker)] {
        Destroy(gone);
    });
}

void wndUpgrades::OnStart() {
    UiRect& rect = RectOf(Owner());
    // The width stays, while the height follows the root canvas: a canvas 1000 high gives a window
    // of 900.
    rect.SetSize({rect.Size().x, kWindowShareOfHeight * RootCanvasOf(Owner())->Size().y});
}

void wndUpgrades::SetupUpgradeButtons() {
    // `set` turns true on the first call, so entering the bay again does not add the buttons a
    // second time.
    if (std::exchange(set, true)) return;
    for (const std::string& code : Find<GameControl>("GameControl")->upgrades) {
        UpgradeButton& button = *Instantiate("GUI/UpgradeButton", UpgradeButtonsList)->Get<UpgradeButton>();
        button.Owner().SetName(code + "Btn");
        // Must come before `Init`, which finds the part and the icon by this code.
        button.upgrade_caption = code;
        button.Init();
    }
}

void UpgradesTrigger::OnStart() {
    FactoryMode = ProtectedStore().GetBool("FactoryMode");
    // Factory missions have no service bay, so the trigger removes its whole object and leaves
    // `ub` and `ms` empty.
    if (FactoryMode) return Destroy(Owner());
    ms = Find<MessageSystem>("MessageSystem");
    if (ms && ms->wndUpgrades) ub = ms->wndUpgrades->Get<wndUpgrades>();
}

void UpgradesTrigger::OnTriggerEnter(Collider&) {
    // `ub` can be set only through `ms`, so this one check covers both.
    if (!ub) return;
    ub->SetupUpgradeButtons();
    ms->ShowHideUpgrades(true);
}

void UpgradesTrigger::OnTriggerExit(Collider&) {
    if (ms) ms->ShowHideUpgrades(false);
}

COMPONENT(UpgradeButton) {
    FIELDS(upgrade_caption, icon, labelCaption, labelState, lang, installed, canInstall, u, needMore);
    METHODS(Init, CheckInstalled, OnClick, PlayAudio);
}

COMPONENT(wndUpgrades) {
    FIELDS(UpgradeButtonsList, set);
    METHODS(SetupUpgradeButtons);
}

COMPONENT(UpgradesTrigger) {
    FIELDS(ub, ms, FactoryMode);
}

}  // namespace marvek
