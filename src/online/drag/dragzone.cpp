#include "online/drag/dragzone.h"

#include <algorithm>
#include <cmath>

#include "common/room_roles.h"
#include "driving/race/race_lights.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "online/car/net_player.h"
#include "online/drag/drag_finish.h"
#include "shell/utilities/u5.h"
#include "vehicle/controls/control.h"

namespace marvek {
namespace {

using Mode = Dragzone::DragzoneMode;
using Kind = RaceLights::RaceLightKind;

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color kRed{1, 0, 0, 1};

/// The networked car that `other` belongs to, if any.
Ref<NetPlayer> CarOf(Collider& other) {
    return other.Owner().Root().Get<NetPlayer>();
}

int IdOf(const NetPlayer& car) {
    return car.Value<&NetPlayerValues::id>();
}

bool IsLocal(const RacingPlayer& entry) {
    return entry.np && entry.np->isLocalPlayer;
}

float SquaredDistance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

/// The start board, which the zone drives from now on. The board may already have gone off by its own timing, its
/// object inactive, before any zone took it: it is found all the same and put back, shown only by its colours.
Ref<RaceLights> TakeBoard(bool shown) {
    Ref<RaceLights> board;
    for (const Ref<RaceLights>& found : FindAll<RaceLights>(Search::All)) {
        if (found->Owner().Name() == "RaceLights") {
            board = found;
            break;
        }
    }
    if (!board) return board;
    board->dzMode = true;
    board->Owner().SetActive(true);
    board->SetActive(shown);
    return board;
}

}  // namespace

void Dragzone::OnCreate() {
    LogInfo("** Dragzone Start, {}", Owner().Name());
    const std::string& name = Owner().Name();
    Number = name.size() > 8 && name[8] >= '0' && name[8] <= '9' ? name[8] - '0' : 0;
    MNManager = Find<RoomLink>("MarvekNetworkManager");
    co = Find<Control>("Control");
    raceLights = TakeBoard(false);
    if (finish) finishPos = finish->Owner().Position();
    players.clear();
    playersInRace.clear();
    SwitchMode(Mode::dzRed);
}

bool Dragzone::ReadCycleTime() {
    if (!MNManager) MNManager = Find<RoomLink>("MarvekNetworkManager");
    if (!MNManager || cycle <= 0) return false;
    const double time = MNManager->RoomTime();
    // A peer's clock that reads no number keeps the phase that was.
    if (!std::isfinite(time)) return false;
    const long long seconds = static_cast<long long>(std::trunc(time));
    long long inCycle = seconds % cycle;
    if (inCycle < 0) inCycle += cycle;
    ZoneCycleTime = static_cast<float>(inCycle);
    return true;
}

void Dragzone::ShowCountdown() {
    if (!ThisPlayerIN || !raceLights) return;
    const int left = std::clamp(static_cast<int>(std::nearbyint(start_time - ZoneCycleTime)), 0, RaceLights::kColumns);
    raceLights->ShowLights(Kind::rlkRed, RaceLights::kColumns - left);
}

void Dragzone::OnFrame() {
    if (!raceLights) raceLights = TakeBoard(ThisPlayerIN);
    if (!ReadCycleTime()) return;
    switch (mode) {
        case Mode::dzRed:
            if (ZoneCycleTime > warning_time) {
                SwitchMode(Mode::dzYellow);
            } else {
                ShowCountdown();
            }
            break;
        case Mode::dzYellow:
            if (ZoneCycleTime > start_time) {
                SwitchMode(Mode::dzGreen);
            } else {
                ShowCountdown();
            }
            break;
        case Mode::dzGreen:
            if (ZoneCycleTime >= kGreenUntil && ZoneCycleTime <= start_time) {
                SwitchMode(Mode::dzRed);
            } else {
                if (ThisPlayerIN && raceLights) raceLights->ShowLights(Kind::rlkGreen, 0);
                CalculatePlayersPlaces1Iterate();
            }
            break;
        case Mode::dzInactive:
            break;
    }
}

void Dragzone::SetServerTime() {
    // The clock may have jumped since the last frame: the phase follows where it is now.
    ReadCycleTime();
    if (ZoneCycleTime < kGreenUntil || ZoneCycleTime > start_time) {
        SwitchMode(Mode::dzGreen);
    } else if (ZoneCycleTime < warning_time) {
        SwitchMode(Mode::dzRed);
    } else {
        SwitchMode(Mode::dzYellow);
    }
}

void Dragzone::RemovePlayerWithID(int id) {
    std::erase_if(players, [id](const RacingPlayer& entry) { return entry.id == id; });
    std::erase_if(playersInRace, [id](const RacingPlayer& entry) { return entry.id == id; });
}

void Dragzone::SetDZColor(const Color& color) {
    for (const Asset<Material>& material : dz) {
        if (material) material->SetColor("_Color", color);
    }
}

void Dragzone::SwitchMode(DragzoneMode newMode) {
    switch (newMode) {
        case Mode::dzGreen:
            SetDZColor(kGreen);
            if (ThisPlayerIN) UpdateAllRacePlayersAvatars();
            break;
        case Mode::dzYellow:
            SetDZColor(kYellow);
            break;
        case Mode::dzRed:
            SetDZColor(kRed);
            for (RacingPlayer& entry : playersInRace) {
                entry.finished = true;
                if (entry.np) entry.np->SetAvatarTextWithPlace("");
            }
            playersInRace.clear();
            break;
        case Mode::dzInactive:
            break;
    }
    mode = newMode;
}

void Dragzone::OnTriggerEnter(Collider& other) {
    const Ref<NetPlayer> car = CarOf(other);
    if (!car) return;
    const int id = IdOf(*car);
    if (car->isLocalPlayer) {
        ThisPlayerIN = true;
        if (raceLights) raceLights->SetActive(true);
    }
    if (std::ranges::none_of(players, [id](const RacingPlayer& entry) { return entry.id == id; }))
        players.emplace_back(id, 0.0f, &other.Owner(), car, false);
    // Driving back into the start area takes the car out of the running race.
    if (const auto racing = std::ranges::find(playersInRace, id, &RacingPlayer::id); racing != playersInRace.end())
        playersInRace.erase(racing);
}

void Dragzone::OnTriggerExit(Collider& other) {
    const Ref<NetPlayer> car = CarOf(other);
    if (!car) return;
    const int id = IdOf(*car);
    if (car->isLocalPlayer) {
        ThisPlayerIN = false;
        if (raceLights) raceLights->SetActive(false);
    }
    if (mode == Mode::dzGreen) {
        if (const auto waiting = std::ranges::find(players, id, &RacingPlayer::id); waiting != players.end()) {
            playersInRace.push_back(*waiting);
            // The sorting step writes places only when it swaps two racers: one who starts behind and stays there
            // would race with no place over his car.
            car->SetAvatarTextWithPlace(std::to_string(playersInRace.size()));
            if (car->isLocalPlayer) {
                UpdateAllRacePlayersAvatars();
                if (finish) finish->ShowMessage(U5::LangStr("START!", "СТАРТ!"));
            }
        }
    }
    std::erase_if(players, [id](const RacingPlayer& entry) { return entry.id == id; });
}

void Dragzone::DropDeadRacers() {
    std::erase_if(playersInRace, [](const RacingPlayer& entry) { return !entry.np || !entry.tr; });
}

void Dragzone::CalculatePlayersPlaces1Iterate() {
    DropDeadRacers();
    const int count = static_cast<int>(playersInRace.size());
    ++pp;
    if (pp >= count) pp = 0;
    pp1 = pp + 1;
    if (pp1 >= count) return;
    RacingPlayer& ahead = playersInRace[pp];
    RacingPlayer& behind = playersInRace[pp1];
    ahead.magnitude = SquaredDistance(ahead.tr->Position(), finishPos);
    behind.magnitude = SquaredDistance(behind.tr->Position(), finishPos);
    if (ahead.magnitude > behind.magnitude && !ahead.finished && !behind.finished) {
        std::swap(ahead, behind);
        if (ahead.np) ahead.np->SetAvatarTextWithPlace(std::to_string(pp + 1));
        if (behind.np) behind.np->SetAvatarTextWithPlace(std::to_string(pp1 + 1));
    }
}

void Dragzone::UpdateAllRacePlayersAvatars() {
    DropDeadRacers();
    // Finished racers keep their places; those still running are ranked among the places left, by where they are
    // now, so that a car that has only just started is not put first.
    std::vector<RacingPlayer> running;
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < playersInRace.size(); ++i) {
        RacingPlayer& entry = playersInRace[i];
        if (entry.finished) continue;
        entry.magnitude = SquaredDistance(entry.tr->Position(), finishPos);
        running.push_back(entry);
        slots.push_back(i);
    }
    std::ranges::stable_sort(running, {}, &RacingPlayer::magnitude);
    for (std::size_t i = 0; i < slots.size(); ++i) playersInRace[slots[i]] = running[i];
    for (std::size_t i = 0; i < playersInRace.size(); ++i) {
        if (playersInRace[i].np) playersInRace[i].np->SetAvatarTextWithPlace(std::to_string(i + 1));
    }
}

bool Dragzone::ThisPlayerInRace() const {
    return std::ranges::any_of(playersInRace, IsLocal);
}

void Dragzone::ShowMessageToThisPlayerInRace(std::string_view message) {
    // The driving controls may still have been hidden when the map made the zone.
    if (!co) co = Find<Control>("Control");
    if (co && ThisPlayerInRace()) co->AddMessage(message, true);
}

COMPONENT(Dragzone) {
    FIELDS(mode, dz, finish, cycle, warning_time, start_time, ZoneCycleTime, pp, pp1, ThisPlayerIN, raceLights,
           finishPos, co, MNManager, Number);
    METHODS(SetServerTime, RemovePlayerWithID, SwitchMode, UpdateAllRacePlayersAvatars);
}

}  // namespace marvek
