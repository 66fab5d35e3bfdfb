#include "engine/physics/physics.h"
#include "shell/scenes/fader_ui.h"
#include "support/game_test.h"

namespace marvek {
namespace {

class ScenesTest : public GameTest {
protected:
    ScenesTest() {
        AddFile("Scenes/yard.scene.json", R"({"objects": [{"template": "Shell/Fader"}]})");
        AddFile("Scenes/garage.scene.json", R"({"objects": [
            {"name": "garage", "components": {"StandIn": {}}, "children": [{"name": "Car"}]}, {"template": "Shell/Fader"},
            {"template": "Shell/Canvas", "children": [{"name": "Logo", "components": {
                "UiRect": {"size": [10, 10], "position": [0, 20]}, "UIOut": {"kd": [0, 300], "back_inverse": true}}}]}]})");
    }
};

TEST_F(ScenesTest, ASecondRequestChangesTheSceneButNotTheTiming) {
    EXPECT_TRUE(Near(Physics::Get().Gravity(), {0, -9.8f, 0})) << "the game starts with the gravity of every fade";
    game.Load("garage");
    // Weaker than the usual gravity, so that the check at the end can tell that the fade has put
    // it back.
    Physics::Get().SetGravity({0, -1.6f, 0});
    FadeToScene("Quit");
    EXPECT_FALSE(Find("Car"));
    game.Wait(0.15);
    // The new target takes over the fade begun 0.15 s earlier: the scene changes within 0.25 s of
    // the first request, and the earlier wish to quit is dropped.
    FadeToScene("yard");
    game.Wait(0.1);
    EXPECT_EQ(SceneName(), "yard");
    EXPECT_FALSE(game.GetEngine().QuitRequested());
    EXPECT_TRUE(Near(Physics::Get().Gravity(), {0, -9.8f, 0}));
}

TEST_F(ScenesTest, AnUnknownSceneLeadsToTheGarageAndQuitQuits) {
    game.Load("yard");
    const LogCapture log;
    FadeToScene("nowhere");
    game.Wait(0.25);
    EXPECT_EQ(SceneName(), "garage");
    EXPECT_THAT(log.Text(), testing::HasSubstr("nowhere"));

    FadeToScene("Quit");
    game.Wait(0.15);
    EXPECT_FALSE(game.GetEngine().QuitRequested());
    // Quitting waits for the fade too: not yet at 0.15 s, but by 0.25 s.
    EXPECT_TRUE(game.WaitUntil([&] { return game.GetEngine().QuitRequested(); }, 0.1));
}

// Half of the 300 units is 150, so from its place at 20 the logo goes to 20 + 150 = 170. With the
// delta negative the same distance is taken the other way, 20 - 150 = -130.
TEST_F(ScenesTest, AnElementLeavesOneWayAndComesBackFromTheOther) {
    game.Run(R"(
        load garage
        set StandIn.modeOut 0.5
        set StandIn.modeOutDelta 1
        expect Logo:UiRect.position == [0, 170] within 0.05
        set StandIn.modeOutDelta -1
        expect Logo:UiRect.position == [0, -130] within 0.05
    )");
}

TEST_F(ScenesTest, TheMapBringsInItsFirstPageHalfWayThroughItsIntro) {
    AddFile("Scenes/map.scene.json", R"({"objects": [{"name": "MapScene", "components": {"MapScene": {}}},
        {"template": "Shell/Canvas", "components": {"UIPageHidden": {"pages": ["Page"]}},
         "children": [{"template": "UI/Page", "active": false}]}]})");
    // The page becomes active between 0.15 s and 0.25 s, at first far off the canvas, and is moved
    // to its place within the next 0.05 s.
    game.Run(R"(
        load map
        wait 0.15
        expect Page:active == false
        expect Page:active == true within 0.1
        expect Page:UiRect.position == [-2000, -2000]
        expect Page:UiRect.position == [0, 0] within 0.05
        expect MapScene.switching_mode == false within 0.25
        expect MapScene.modeout == 0
    )");
}

}  // namespace
}  // namespace marvek
