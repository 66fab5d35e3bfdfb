/*
 * Checks how the road scene places the player's car, tows it back, pays out at an exit, reports a
 * stall and copes with a missing car or mission. Choices such as the point, the car and the
 * mission mode are stored before Load(), which reads them as it sets up the scene. The tests then
 * move the car or change its state directly and look at the control object, the store or the next
 * scene.
 */
#include "driving/road_test.h"
#include "shell/messages/message_system.h"

namespace marvek {
namespace {

using GameControlTest = RoadTest;

TEST_F(GameControlTest, PlacesTheStoredCarAtTheStoredPointOrAtTheStart) {
    Load();
    EXPECT_EQ(control->car->Name(), "Uaz");
    EXPECT_NEAR(control->CarStartedAt.x, 2, 0.01f);
    EXPECT_EQ(control->nav_near_start, 10);

    ProtectedStore().SetString("PlayerPoint", "P8");
    Load();
    EXPECT_EQ(control->playerPoint, "StartPos");
}

TEST_F(GameControlTest, TheTowTruckFacesTheCarTheWayItHasBeenGoing) {
    Load();
    // Puts the car at a place along the road, has it restored and returns where it ends up. In the
    // cases below, node 1 lies at z 100 and node 2 at z 200; a car set down at x 2 faces up the
    // road, one at x -2 down it.
    const auto towFrom = [this](float z) {
        control->car->SetPosition({30, 0, z});
        control->RestorePlayer();
        return control->car->Position();
    };
    EXPECT_TRUE(Near(towFrom(2020), {2, 1, 1900})) << "never the last node";
    EXPECT_GT(control->car->Forward().z, 0.99f);
    EXPECT_TRUE(Near(towFrom(120), {-2, 1, 100}));
    EXPECT_LT(control->car->Forward().z, -0.99f);

    road->ClosedNavs = {1};
    EXPECT_TRUE(Near(towFrom(120), {-2, 1, 200}));
    // Node 1 is now in the list twice, which does no harm. With nodes 0 to 20 closed the car ends
    // at x -50, not on either side of the road.
    for (int node = 0; node <= 20; ++node) road->ClosedNavs.push_back(node);
    EXPECT_TRUE(Near(towFrom(120), {-50, 0, 1000}));
}

TEST_F(GameControlTest, AnExitOpensItsPointAndCreditsTheTripOnce) {
    // The exit needs a scene to lead to, and an empty one will do.
    AddFile("Scenes/map.scene.json", R"({"objects": []})");
    Load();
    Spawn(R"({"layer": "Zone", "position": [2, 0, 1500], "components": {
        "BoxCollider": {"size": [20, 10, 20], "isTrigger": true}, "QorTeleporter": {"GotoPoint": "P21"}}})");
    game.Wait(3);
    control->car->SetPosition({2, 0, 1500});
    game.Run(R"(expect scene == "map" within 1)");
    EXPECT_EQ(ProtectedStore().GetString("PlayerPoint"), "P21");
    EXPECT_TRUE(ProtectedStore().GetBool("P21"));
    EXPECT_NEAR(ProtectedStore().GetFloat("sa1"), 100, 0.1f);
    // The 3 is the time waited before the car was moved into the zone.
    EXPECT_NEAR(ProtectedStore().GetFloat("stime"), 3, 0.1f);
}

TEST_F(GameControlTest, AStalledEngineShowsAHintUntilItRunsAgain) {
    Load();
    game.Wait(2);
    EXPECT_FALSE(control->engineStoppedMsg);

    control->plDt->engineAngularVelo = 0;
    ASSERT_TRUE(game.WaitUntil([&] { return control->engineStoppedMsg; }, 3));
    EXPECT_EQ(Find<MessageSystem>("MessageSystem")->Caption->Text(), "Engine stalled!");
    game.Run("key E down\nkey W down\nexpect GameControl.engineStoppedMsg == false within 3");
}

TEST_F(GameControlTest, WithoutItsCarOrItsMissionTheSceneStillRunsAndCanBeLeft) {
    ProtectedStore().SetBool("FactoryMode", true);
    // Missions are numbered 0 to 14, so 15 is the first number without one.
    ProtectedStore().SetInt("FactoryMission", 15);
    Load();
    EXPECT_TRUE(control->car);
    EXPECT_FALSE(Find("FactoryMission"));

    ProtectedStore().SetBool("FactoryMode", false);
    for (const char* name : {"Moonbuggy", "UI/Panel"}) {
        ProtectedStore().SetString("CarName", name);
        Load();
        EXPECT_FALSE(control->car);
        game.Run("wait 1\nkey Escape down\nkey Escape up\nexpect scene == \"garage\" within 2");
    }
}

}  // namespace
}  // namespace marvek
