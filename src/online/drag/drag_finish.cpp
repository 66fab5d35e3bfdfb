/*
 * Settles a racer's result when his car enters the finish trigger in green. The place is his index
 * in the zone's place-ordered list, not a count of arrivals kept here. The zone shows the text if
 * the local player is racing, and points are credited only for the local player's own car.
 */
#include "online/drag/drag_finish.h"

#include <fmt/format.h>

#include "driving/race/race.h"
#include "driving/scene/game_control.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "online/car/net_player.h"
#include "online/drag/dragzone.h"
#include "shell/utilities/game_tables.h"
#include "shell/utilities/u5.h"
#include "webservice/local_user_r.h"

namespace marvek {

void DragFinish::InitGC() {
    if (!gc) gc = Find<GameControl>("GameControl");
}

std::string DragFinish::RacerFinishedString(int place) {
    // The texts begin with a space because the trigger appends them directly to the nick.
    if (place == 1) return U5::LangStr(" win the race!", " выиграл гонку!");
    if (place <= 3) return U5::LangStr(fmt::format(" gets {} place!", place), fmt::format(" занял {} место!", place));
    return U5::LangStr(fmt::format(" gets {} place.", place), fmt::format(" занял {} место.", place));
}

void DragFinish::ShowMessage(std::string_view msg) {
    LogInfo("ShowMessage");
    InitGC();
    if (!dragzone || !gc || !gc->race) return;
    for (const RacingPlayer& entry : dragzone->playersInRace) {
        if (entry.np && entry.np->isLocalPlayer) gc->race->ShowBonus(msg);
    }
}

void DragFinish::OnTriggerEnter(Collider& other) {
    if (!dragzone || dragzone->mode != Dragzone::DragzoneMode::dzGreen) return;
    const Ref<NetPlayer> car = other.Owner().Root().Get<NetPlayer>();
    if (!car) return;
    std::vector<RacingPlayer>& racers = dragzone->playersInRace;
    // Entries whose car is gone leave before places are counted: with one such entry ahead, the
    // third of four becomes second of three.
    std::erase_if(racers, [](const RacingPlayer& entry) { return !entry.np || !entry.tr; });
    const int id = car->Value<&NetPlayerValues::id>();
    const auto found = std::ranges::find(racers, id, &RacingPlayer::id);
    if (found == racers.end() || found->finished) return;
    // Set before anything is awarded, so that another collider of the same car, or a second
    // crossing, finds him finished and stops above.
    found->finished = true;
    const int place = static_cast<int>(found - racers.begin()) + 1;
    dragzone->ShowMessageToThisPlayerInRace(car->Value<&NetPlayerValues::nick>() + RacerFinishedString(place));
    if (!car->isLocalPlayer) return;
    // The factor applies to both the bonus shown and the credit: a result of 2 gives 10.
    const int points = U5::GetWinPointsInDZ(static_cast<int>(racers.size()), place) * 5;
    InitGC();
    if (!gc || !gc->race) return;
    gc->race->ShowBonus(std::to_string(points));
    LocalUserR::UpdateR(points);
}

COMPONENT(DragFinish) {
    FIELDS(dragzone, gc);
    METHODS(InitGC);
}

}  // namespace marvek
