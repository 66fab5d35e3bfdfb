/*
 * Steps the start lights from red through green to off, driven by OnFrame and the game clock.
 * Activate starts the countdown, CountDown redraws the red lamps each frame and then hands over to
 * the race, and the board switches its own object off when offtime has passed.
 */
#include "driving/race/race_lights.h"

#include "driving/race/race.h"
#include "driving/scene/game_control.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"

namespace marvek {

void RaceLights::Activate() {
    starttime = Time::Now();
    mode = RaceLightKind::rlkRed;
    offtime = starttime + kRedSeconds;
}

// With red and a count of 2, columns 0 and 1 are covered and 2 to 4 are lit, while the green row
// stays covered. Off covers both rows.
void RaceLights::ShowLights(RaceLightKind kind, int count) {
    mode = kind;
    for (int i = 0; i < kColumns; ++i) {
        const bool red = kind == RaceLightKind::rlkRed, green = kind == RaceLightKind::rlkGreen;
        Show(lights_black_down, i, !red || i < count);
        Show(light_red, i, red && i >= count);
        Show(light_green, i, green);
        Show(lights_black_up, i, !green);
    }
}

void RaceLights::Show(const std::vector<Ref<Object>>& row, int column, bool shown) const {
    // A row may have fewer than five lamps or empty slots; those are passed over.
    if (column < Count(row) && row[column]) row[column]->SetActive(shown);
}

// Changes only the alpha of the pictures, so the object stays active and its countdown runs on
// unseen.
void RaceLights::SetActive(bool isActive) {
    for (const Ref<UiImage>& image : Owner().GetAllInChildren<UiImage>(Search::All)) image->color.a = isActive ? 1 : 0;
}

void RaceLights::OnFrame() {
    if (dzMode) return;
    switch (mode) {
        case RaceLightKind::rlkRed:
            return CountDown();
        case RaceLightKind::rlkGreen:
            if (Time::Now() > offtime) {
                mode = RaceLightKind::rlkOff;
                Owner().SetActive(false);
            }
            return;
        case RaceLightKind::rlkOff:
            return;
    }
}

void RaceLights::CountDown() {
    const float since = Time::Now() - starttime;
    // The count is rounded, so the first lamp goes dark at about 0.5 s and the fifth at about 4.5
    // s, shortly before green.
    ShowLights(RaceLightKind::rlkRed, RoundToInt(since));
    if (since <= kRedSeconds) return;
    // Set here as well as by the race, which does nothing if it has already started; otherwise the
    // countdown would go on and keep pushing offtime back.
    mode = RaceLightKind::rlkGreen;
    offtime = Time::Now() + kGreenSeconds;
    // The race turns the board green, once; a countdown that ends after that leaves it dark until it goes.
    if (const auto control = Find<GameControl>("GameControl"); control && control->race) control->race->StartRace();
}

COMPONENT(RaceLights) {
    FIELDS(lights_black_down, lights_black_up, light_red, light_green, mode, offtime, starttime, dzMode);
    METHODS(Activate, ShowLights, SetActive);
}

}  // namespace marvek
