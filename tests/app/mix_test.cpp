#include <cmath>

#include "garage/garage_test.h"
#include "support/listening.h"

namespace marvek {
namespace {

using MixTest = GarageTest;

float Decibels(float level) {
    return 20 * std::log10(level);
}

/// The player's car on the track, heard from where the player hears it, as the player left the volume.
TEST_F(MixTest, AFullThrottleRunIsLoudWithoutClippingAndIdleSitsWellBelowIt) {
    OpenGarage();
    game.Run("tap btnPolygon\nexpect scene == \"polygon\" within 2\nwait 2");
    const float idle = Decibels(Level(Listen(game, 2)));
    game.Run("key W down\nwait 1");
    const Pcm run = Listen(game, 6);
    const float full = Decibels(Level(run));
    RecordProperty("idle_dBFS", fmt::format("{:.1f}", idle));
    RecordProperty("full_throttle_dBFS", fmt::format("{:.1f}", full));
    RecordProperty("peak", fmt::format("{:.3f}", Peak(run)));
    EXPECT_NEAR(full, -16, 1.5);
    EXPECT_LT(Peak(run), 0.99f) << "the crests stay below full scale";
    EXPECT_LT(idle, full - 4);
    EXPECT_GT(idle, full - 12) << "an idling engine is still heard";
}

}  // namespace
}  // namespace marvek
