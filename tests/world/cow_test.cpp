/*
 * Moves a player car to and from a herd of one cow and checks, by the sound near the herd and the
 * cow's pose, that the lowing ends once the player has run the cow over.
 */
#include "engine/audio/audio_source.h"
#include "support/game_test.h"
#include "support/listening.h"
#include "world/triggers/roadside_life.h"

namespace marvek {
namespace {

using CowTest = GameTest;

TEST_F(CowTest, TheHerdLowsForThePlayerUntilOneIsRunOverAndTrafficHarmsNone) {
    const Object& herd = Spawn(R"({"template": "Animals/Herd", "components": {"Cows": {"cows": ["Cow"]}},
                                   "children": [{"template": "Animals/Cow"}]})");
    Object& car = Spawn(R"({"layer": "Player", "position": [0, 1, 100], "components": {"AudioListener": {},
                            "BoxCollider": {}, "Rigidbody": {"useGravity": false}}})");
    Spawn(
        R"({"layer": "Traffic", "position": [0, 1, 0], "components": {"BoxCollider": {}, "Rigidbody": {"useGravity": false}}})");
    const auto driveTo = [&](float z, float seconds) {
        car.SetPosition({0, 1, z});
        game.Wait(seconds);
    };
    driveTo(100, 11);
    driveTo(30, 0.5f);
    const auto moo = Listen(game, 0.5);
    EXPECT_GT(Level(moo), 0.02f);
    // A traffic body has stood at the origin since the start and the cow is still alive, unlike
    // after the player's contact below.
    EXPECT_TRUE(Find<Cow>("Cow")->live);

    driveTo(1, 2);
    EXPECT_LT(Find("Cow/Body")->Up().y, 0.2f);
    driveTo(100, 11);
    driveTo(30, 0.5f);
    EXPECT_FALSE(herd.Get<AudioSource>()->Playing());
}

}  // namespace
}  // namespace marvek
