/*
 * Runs the bonus side of a room's map: it credits stars, fades the "+N" text, moves pickups
 * between places and swaps in the map's layer collisions. A taken pickup makes a round trip:
 * CompleteBonus credits the stars and sends the room a free place, and MoveBonus later puts the
 * pickup there and frees it to be taken again. OnStart applies the layer table and OnDestroy puts
 * the old settings back, because those settings live in the shared physics object and not in this
 * one.
 */
#include "driving/race/race.h"

#include <cmath>

#include "common/room_roles.h"
#include "driving/race/race_bonus.h"
#include "driving/race/race_lights.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/label.h"
#include "webservice/local_user_r.h"

namespace marvek {
namespace {

/// The text rises to full in a second and fades out by the next.
constexpr float kFadeRate = 1.5705f;  ///< radians/s

bool IsLayer(int layer) {
    return layer >= 0 && layer < Layer::kCount;
}

std::string PlaceName(int index) {
    return fmt::format("{}{}", Race::kPlacePrefix, index);
}

}  // namespace

RECORD(Race::LayersCollision) {
    FIELDS(layer1, layer2, hasCollision);
}

void Race::OnStart() {
    places = Owner().FindChild("Places");
    bonuses = Owner().GetAllInChildren<RaceBonus>(Search::All);
    txtBonus = Find<Label>("txtBonus");
    if (const auto lights = Find<RaceLights>("RaceLights")) {
        lights->ShowLights(RaceLights::RaceLightKind::rlkGreen, 0);
        if (!started) StartRace();
    }
    ApplyLayersPhysic(true);
}

void Race::OnFrame() {
    if (!showTxtBonus) return;
    const float t = Time::Now() - bonusGotTime;
    if (t >= kBonusTextSeconds) {
        showTxtBonus = false;
        return;
    }
    // Half a sine wave: alpha is about 1 at t = 1 and about 0.0006 at t = 2. The rate is just
    // under half of pi, so alpha doesn't turn negative before the text ends.
    if (txtBonus) txtBonus->color = Color{1, 1, 1, std::sin(t * kFadeRate)};
}

void Race::OnDestroy() {
    // The table holds only while the map is loaded, also when the room is left without reverting it.
    ApplyLayersPhysic(false);
}

void Race::StartRace() {
    LogInfo("Race.StartRace!");
    if (started) return;
    if (const auto lights = Find<RaceLights>("RaceLights")) lights->ShowLights(RaceLights::RaceLightKind::rlkGreen, 0);
    started = true;
}

void Race::ShowBonus(std::string_view bonus) {
    LogInfo("ShowBonus");
    FadeIn(std::string(bonus));
}

// There is one label and one timer, so a new text replaces the one on show and starts the fade
// afresh.
void Race::FadeIn(std::string text) {
    bonusGotTime = Time::Now();
    showTxtBonus = true;
    if (txtBonus) txtBonus->SetText(std::move(text));
}

void Race::GainStars(int stars) {
    FadeIn(fmt::format("+{}", stars));
    LocalUserR::UpdateR(stars);
}

// The stars are credited first, without waiting for the room. The pickup must still hang under its
// place here, as DrawFreePlace tells by the children which places are taken.
void Race::CompleteBonus(Object& bonus, int stars) {
    GainStars(stars);
    const Ref<RaceBonus> pickup = bonus.Get<RaceBonus>();
    const int number = pickup ? pickup->Number() : -1;
    if (number < 0) {
        LogError("{}: a bonus is named \"bonus\" and its number", bonus.Path());
        return;
    }
    const int place = DrawFreePlace(bonus);
    // The pickup stays where it is, taken, until the server's answer moves it, here as for everyone else.
    if (const auto link = Find<RoomLink>("MarvekNetworkManager")) {
        link->MoveBonusSendToServer(number, place);
    } else {
        LogWarning("{}: no room to tell that bonus {} was taken", Owner().Path(), number);
    }
}

// Places are looked up by name for as many numbers as there are children, so the names have to run
// from Place0 without gaps. With five places and pickups on 0, 2 and 3, taking the one on 2 draws
// from 1 and 4. Its own place still counts as taken, so it is not drawn while another is free.
int Race::DrawFreePlace(const Object& current) const {
    std::vector<int> free;
    int present = 0;
    const int count = places ? places->ChildCount() : 0;
    for (int k = 0; k < count; ++k) {
        const Ref<Object> place = places->FindChild(PlaceName(k));
        if (!place) continue;
        if (place->ChildCount() == 0) free.push_back(k);
        if (current.Parent() == place) present = k;
    }
    // Drawing again until a place is free would never end once every place holds a pickup.
    return free.empty() ? present : Random::Shared().Pick(free);
}

void Race::MoveBonus(int node, int pos) {
    const Ref<Object> place = places ? places->FindChild(PlaceName(pos)) : Ref<Object>();
    for (const Ref<RaceBonus>& bonus : bonuses) {
        if (!bonus || bonus->Number() != node) continue;
        // A place that this map lacks leaves the pickup where it is, free to be taken again.
        if (place) {
            // Played before the move, so the sound comes from where the pickup was taken.
            PlayClipAtPoint(Load<AudioClip>(kBonusSound), bonus->Owner().Position());
            bonus->Owner().SetParent(place);
            bonus->Owner().SetPosition(place->Position());
        } else {
            LogWarning("{}: there is no place {} for bonus {}", Owner().Path(), pos, node);
        }
        // Cleared on both paths. Otherwise RaceBonus would go on ignoring every car that touches
        // this pickup.
        bonus->completed = false;
    }
}

void Race::CompleteChicken(int bonus) {
    LogInfo("Race.CompleteChicken(bonus={})", bonus);
    GainStars(bonus);
}

// layersBefore_ doubles as the mark that the table is applied, even when the table is empty.
// Turning it on twice or off twice therefore does nothing the second time.
void Race::ApplyLayersPhysic(bool turnOn) {
    Physics& physics = Physics::Get();
    if (!turnOn) {
        if (!layersBefore_) return;
        // Backwards, because a pair may be listed twice. If it collided before and the table says
        // false, then true, the saved values are true, then false; undoing the last entry first
        // ends on true, as it was.
        for (auto pair = layersBefore_->rbegin(); pair != layersBefore_->rend(); ++pair)
            physics.SetLayersCollide(pair->layer1, pair->layer2, pair->hasCollision);
        layersBefore_.reset();
        return;
    }
    // A second pass would save the table's own values as the earlier ones, and the real ones would
    // be lost.
    if (layersBefore_) return;
    layersBefore_.emplace();
    for (const LayersCollision& pair : collisions) {
        if (!IsLayer(pair.layer1) || !IsLayer(pair.layer2)) {
            LogWarning("{}: there are no layers {} and {}", Owner().Path(), pair.layer1, pair.layer2);
            continue;
        }
        // The old value has to be read before the next line overwrites it.
        layersBefore_->push_back({pair.layer1, pair.layer2, physics.LayersCollide(pair.layer1, pair.layer2)});
        physics.SetLayersCollide(pair.layer1, pair.layer2, pair.hasCollision);
    }
}

COMPONENT(Race) {
    FIELDS(txtBonus, showTxtBonus, bonusGotTime, started, places, bonuses, collisions);
    METHODS(MoveBonus, CompleteChicken, ShowBonus, ApplyLayersPhysic, StartRace);
}

}  // namespace marvek
