/*
 * Checks that Heli_flyout keeps still until there is a MissionMeasure whose result_maxtime has
 * passed 10, and that it then climbs straight up at 0.3 a second.
 */
#include "driving/missions/heli_flyout.h"

#include "engine/core/clock.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using HeliFlyoutTest = GameTest;

TEST_F(HeliFlyoutTest, ItRisesPointThreeMetresASecondOnceTheMissionHasRunTenSeconds) {
    Object& heli = Spawn(R"({"name": "Heli", "position": [4, 0, 30], "components": {"Heli_flyout": {}}})");
    game.Frame();
    EXPECT_FALSE(heli.Get<Heli_flyout>()->mm);
    game.Frame();
    EXPECT_TRUE(Near(heli.Position(), {4, 0, 30})) << "no mission, no flight";

    // The mission makes its clock as it begins, after the helicopter has started.
    Object& clock = Spawn(R"({"template": "Factory/MissionMeasure", "name": "MissionMeasure"})");
    MissionMeasure& measure = *clock.Get<MissionMeasure>();
    // The last value is the limit itself: at exactly 10 the helicopter still rests.
    for (const float time : {0.0f, 9.5f, 10.0f}) {
        measure.result_maxtime = time;
        game.Frame();
        EXPECT_TRUE(Near(heli.Position(), {4, 0, 30})) << time;
    }
    EXPECT_EQ(heli.Get<Heli_flyout>()->mm, &measure);

    measure.result_maxtime = 10.01f;
    game.Frame();
    EXPECT_NEAR(heli.Position().y, 0.3f * Time::Delta(), 1e-6f);
    game.Wait(1);
    // The climb covers the single frame above and the second just waited, 61 frames of 1/60 s in
    // all, so about 0.305.
    EXPECT_NEAR(heli.Position().y, 0.3f * (1 + 1 / 60.0f), 1e-4f);
    EXPECT_NEAR(heli.Position().x, 4, 1e-6f);
    EXPECT_NEAR(heli.Position().z, 30, 1e-6f);
}

}  // namespace
}  // namespace marvek
