/*
 * Sets up a drive when its scene starts, then watches the engine and shows messages to the player.
 * `OnStart` leads to `Activate`, which offline loads a mission or championship, places and
 * prepares the car, and starts the roads or the measuring; online it places no car and only sets
 * the probes and the start lights going. `PrepareParams` fills `plDt` and `plAx` from `car`, and
 * until both are set `OnFrame` does nothing. Messages go through the scene's `MessageSystem`, in
 * the language that `Activate` picks before it loads anything.
 */
#include "driving/scene/game_control.h"

#include "driving/missions/championship.h"
#include "driving/missions/factory_mission.h"
#include "driving/race/race.h"
#include "driving/test_track/measure.h"
#include "driving/traffic/qor_road.h"
#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/graphics/marvek_settings.h"
#include "shell/messages/message_system.h"
#include "shell/utilities/u5.h"
#include "vehicle/controls/control.h"
#include "vehicle/mirror/mirror.h"
#include "vehicle/stored_car.h"
#include "world/triggers/exits.h"

namespace marvek {
namespace {

constexpr std::string_view kRoads[] = {"Road1", "Road2"};
constexpr float kStalledRpm = 20;

/// Empty, with a line in the log, when there is no such template.
Ref<Object> InstantiateAs(const std::string& path, std::string name) {
    const Asset<Template> source = TryLoad<Template>(path);
    if (!source) {
        LogError("there is no template \"{}\"", path);
        return {};
    }
    const Ref<Object> object = Instantiate(source->Root());
    if (object) object->SetName(std::move(name));
    return object;
}

}  // namespace

// Offline the car is placed before the controls are activated. In the garage nothing runs here,
// and the setup waits for a separate call to `Activate`.
void GameControl::OnStart() {
    if (SceneName() == "garage") return;
    Activate();
    if (const auto control = Find<Control>("Control")) control->Activate(true);
}

void GameControl::Activate() {
    // Both values must be settled before loading, because a mission shows its opening text during
    // the load and `InLanguage` picks that text by `lang`.
    online = U5::IsOnline();
    lang = U5::english() ? 1 : 0;
    if (online) {
        // Without a car this changes nothing; `PrepareParams` repeats it online once `car` is set.
        SetReflectionProbeAnchor();
        if (const auto lights = FindRole<StartLights>("RaceLights")) lights->Activate();
        return;
    }
    LoadLocalPlayerCarOffline();
    if (!car) return;
    if (SceneName() != "polygon") {
        ActivateRoads(kRoads);
    } else if (const auto measure = Find<Measure>("measure")) {
        measure->Activate();
    }
    // Only now, since a road may have no chain until it is activated.
    nav_near_start = NearestNavToPoint(CarStartedAt);
}

void GameControl::LoadLocalPlayerCarOffline() {
    const Store& store = ProtectedStore();
    FactoryMode = store.GetBool("FactoryMode");
    // With no stored "isChamp" the drive counts as a championship. `FactoryMode` is tested first
    // below, so it wins when both are true.
    ChampMode = store.GetBool("isChamp", true);
    factory_mission = store.GetInt("FactoryMission");
    if (FactoryMode) {
        LoadMission();
    } else if (ChampMode) {
        LoadChampionship();
    }

    // The mission's row names the car only when both the database and the mission object were
    // loaded. `LoadChampionship` does not set `fd`, so a championship uses the stored car, and so
    // does a mission that could not be loaded.
    car = PlayerTransform = PlaceCar(fd && fmis ? fd->Row(factory_mission).car : StoredCarName(), *ChooseStartPoint());
    if (!car) {
        // With no car there is nothing to drive, but the way back to the garage must still show.
        if (const auto control = Find<Control>("Control")) control->LoadElementsForGame();
        return;
    }
    // The origin for `TripSoFar`, and for `nav_near_start`, which `Activate` works out after the
    // roads are active.
    CarStartedAt = car->Position();
    CarStartedAtTime = Time::Now();

    PrepareParams();
    // The same test as for the choice of car, since `BeginMission` dereferences both. It also
    // needs the car in place, to apply the mission's settings to it.
    if (fd && fmis) BeginMission();
    U5C::UpdateReflections(*car);
}

// A failure leaves `fmis` empty, and the caller then carries on as a drive without a mission.
// `HasMission` guards the later calls of `Row`, which are made without another check.
void GameControl::LoadMission() {
    const Ref<Object> database = InstantiateAs("Factory/FactoryDatabase", "FactoryDatabase");
    fd = database ? database->Get<FactoryDatabase>() : nullptr;
    if (!fd || !fd->HasMission(factory_mission)) return LogError("there is no mission {}", factory_mission);
    fmis = InstantiateAs(fmt::format("Factory/FactoryMission{}", factory_mission), "FactoryMission");
}

// The race number is the stored "FactoryMission" value too: 3 loads
// "Championship/ChampionshipRace3". The object gets the same name as a factory mission's.
void GameControl::LoadChampionship() {
    const Ref<Object> database = InstantiateAs("Championship/ChampionshipDB", "ChampionshipDB");
    cd = database ? database->Get<AllStreetRaces>() : nullptr;
    fmis = InstantiateAs(fmt::format("Championship/ChampionshipRace{}", factory_mission), "FactoryMission");
}

void GameControl::BeginMission() {
    const FactoryMissionDescription& row = fd->Row(factory_mission);
    fmis->Get<FactoryMission>()->StartMission();
    ShowMissionText(row.description_en, row.description_ru, {});
    fd->ApplyCarSettings(factory_mission, *car);
}

// Like `ShowMissionFailed`, this needs `fd` to be loaded with a row for the current mission.
void GameControl::ShowCompleteFactoryMission() {
    const FactoryMissionDescription& row = fd->Row(factory_mission);
    ShowMissionText(row.sucess_en, row.sucess_ru, "factory");
}

void GameControl::ShowMissionFailed() {
    const FactoryMissionDescription& row = fd->Row(factory_mission);
    ShowMissionText(row.failed_en, row.failed_ru, "factory");
}

void GameControl::ShowMissionText(std::string_view english, std::string_view russian, std::string_view scene) {
    ShowMessage(InLanguage("Message", "Сообщение"), InLanguage(english, russian), /*modal=*/true, scene);
}

// A stored point that the scene lacks gives way to "StartPos", and in factory mode
// "StartPosFactoryMode" overrides either if it exists. The caller dereferences the result, so the
// scene must hold the point that is finally chosen.
Ref<Object> GameControl::ChooseStartPoint() {
    playerPoint = ProtectedStore().GetString("PlayerPoint", "StartPos");
    if (!Find(playerPoint)) playerPoint = "StartPos";
    if (FactoryMode && Find("StartPosFactoryMode")) playerPoint = "StartPosFactoryMode";
    return Find(playerPoint);
}

// Names that the scene lacks are skipped, so one list serves scenes with two roads, one or none.
void GameControl::ActivateRoads(std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        if (const auto road = Find<QorRoad>(name)) road->Activate();
    }
}

// Needs `car` to be set and a "Control" object in the scene. It may run without `Activate` having
// placed the car, as it does for a room.
void GameControl::PrepareParams() {
    LoadMirror();
    plDt = car->Get<Drivetrain>();
    plAx = car->Get<AxisCarController>();
    PlayerCarIsLoaded = true;
    Find<Control>("Control")->LoadElementsForGame();
    if (const auto settings = Find<MarvekSettings>("MarvekSettings")) {
        settings->InitIfNeed();
        settings->UpdateSettings();
    }
    // A room's scene is activated before its car arrives.
    if (online) SetReflectionProbeAnchor();
}

void GameControl::LoadMirror() {
    const Ref<Object> mount = car->FindChild("MirrorCamPos");
    // Only the value 1 turns the mirror on, and a car without a "MirrorCamPos" gets none.
    if (ProtectedStore().GetInt("mirror") != 1 || !mount) return;
    const Ref<Object> mirror = Instantiate("Effects/MirrorCamera", mount->Position(), mount->Rotation(), mount);
    // The mirror should see as far as the main view, which is "SkyCam" where there is one and
    // otherwise "Cam". With neither, the template's own `farClip` stays.
    if (const auto view = Find<Camera>(Find("SkyCam") ? "SkyCam" : "Cam"))
        mirror->Get<Camera>()->farClip = view->farClip;
    mirror->Get<QorMirrorReflection>()->InitMirror();
    if (const auto custom = car->Get<CustomMirror>()) custom->Init(*mirror);
}

void GameControl::SetReflectionProbeAnchor() {
    for (const Ref<ProbeFollower>& follower : PlayerProbeAnchors) {
        if (follower && car) follower->SetPlayerAsAnchor(*car);
    }
}

void GameControl::OnFrame() {
    if (!plDt || !plAx) return;
    if (plDt->rpm < kStalledRpm && !plDt->electric && !plAx->racerOut) {
        // `exchange` returns the old flag, so the message is shown on the first stalled frame and
        // not on each one after it. A broken engine returns before the flag is touched, so it
        // gives no such message.
        if (plDt->engine_broken || std::exchange(engineStoppedMsg, true)) return;
        ShowMessage(InLanguage("Engine stalled!", "Двигатель заглох!"),
                    InLanguage("To start the engine, press a key on the left and on the accelerator",
                               "Чтобы завести двигатель нажмите на ключ слева и нажмите на газ"),
                    /*modal=*/false);
    } else if ((plDt->rpm > plDt->minRPM || plAx->racerOut) && std::exchange(engineStoppedMsg, false)) {
        // Reached once per stall, because the flag is cleared on the way in. The gap between the
        // two limits stops flicker: with a `minRPM` of 800, an engine turning at 300 neither hides
        // the message nor shows it again.
        HideMessage();
    }
}

void GameControl::ShowMessage(std::string_view title, std::string_view text, bool modal, std::string_view scene,
                              std::function<void()> action) {
    // Stored before the lookup, so a message without an action clears the previous one, even in a
    // scene with no `MessageSystem`.
    doLast = std::move(action);
    const auto messages = Find<MessageSystem>("MessageSystem");
    if (!messages) return;
    if (modal) {
        messages->ModalMessage(title, text, scene, doLast);
    } else {
        messages->NonModalMessage(title, text, scene, doLast);
    }
}

void GameControl::HideMessage() {
    if (const auto messages = Find<MessageSystem>("MessageSystem")) messages->Hide();
}

// The distance is a straight line from the start, not the way driven: a loop back to the starting
// point counts as 0.
DrivingScene::Trip GameControl::TripSoFar() const {
    return {car ? Distance(car->Position(), CarStartedAt) : 0, Time::Now() - CarStartedAtTime, online};
}

void GameControl::GotoNextLevel() {
    constexpr float kReach = 100000;  // m
    const auto road = Find<QorRoad>("Road1");
    // Exits are judged by their distance from the road's last node, so without nodes there is
    // nothing to measure from and no exit is triggered.
    if (!road || road->Navs.empty()) return;
    const Vec3 end = road->Navs.back()->Position();
    Ref<QorTeleporter> last;
    for (const Ref<QorTeleporter>& exit : FindAll<QorTeleporter>()) {
        if (Distance(exit->Owner().Position(), end) < kReach) last = exit;
    }
    if (last) last->Trigger();
}

COMPONENT(GameControl) {
    FIELDS(caption_en, caption_ru, north_angle, reverse_player_arrow, upgrades, PlayerProbeAnchors);
    FIELDS(online, lang, FactoryMode, ChampMode, factory_mission, car, PlayerTransform, PlayerCarIsLoaded, playerPoint,
           CarStartedAt, CarStartedAtTime, nav_near_start, nav_near_dtp, engineStoppedMsg);
    FIELDS(race0, race);
    METHODS(Activate, HideMessage, RestorePlayer, UpdateOnlinePlayerPosition, GotoNextLevel);
}

}  // namespace marvek
