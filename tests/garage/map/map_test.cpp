/*
 * Checks the travel map's table, its taps and the fit of its picture. The first test works on the
 * data alone, joining points that share a place or a road; the next two drive loaded scenes
 * through scripts and posted finger events and read the result from the scene name and the
 * protected store. Empty scenes stand in as destinations, so they must be added before a tap can
 * lead to them.
 */
#include <set>

#include "engine/core/files.h"
#include "engine/device/display.h"
#include "engine/input/input.h"
#include "garage/garage_test.h"
#include "shell/utilities/game_tables.h"

namespace marvek {
namespace {

using TravelMapTest = GarageTest;

TEST_F(TravelMapTest, EveryPointLiesOnItsRoadAndCanBeReachedFromTheFirst) {
    const Json table = Json::Parse(ReadFile(SourceFolder() / "content/tables/route_map.json"), "route_map");
    // A place and a road count alike here: whoever is at one point of a group can get to the
    // others. A point listed in two groups is what joins them.
    std::vector<Json::ItemList> groups;  // of points between which one can go
    for (const Json& place : table.At("places").Items()) groups.push_back(place.At("points").Items());
    for (const Json& road : table.At("roads").Items()) {
        groups.push_back(road.At("points").Items());
        for (const Json& point : groups.back())
            EXPECT_EQ(U5C::WayFromPoint(point.AsString()), road.At("scene").AsString());
    }

    // Each round that achieves anything opens at least one further group, so as many rounds as
    // there are groups are enough, whatever order the table lists them in.
    std::set<std::string, std::less<>> reached{"P0"};
    for (std::size_t round = 0; round < groups.size(); ++round) {
        for (const Json::ItemList& group : groups) {
            if (std::ranges::none_of(group, [&](const Json& point) { return reached.contains(point.AsString()); }))
                continue;
            for (const Json& point : group) reached.insert(point.AsString());
        }
    }
    for (const U5C::MapPoint& point : U5C::MapPoints()) EXPECT_TRUE(reached.contains(point.point)) << point.point;
}

TEST_F(TravelMapTest, OnlyPlacesThatWereReachedShowAndATapStartsThere) {
    AddEmptyScene("way2");
    AddEmptyScene("way3");
    // The second half lives on what the first one stored: the tap on P4 marks it as reached, and
    // after the reload the red pin has moved there from P0.
    game.Run(R"(
        store protected P3 true
        load map
        wait 1
        expect Places/P0/Pin:UiImage.color == [1, 0, 0, 1]
        expect Places/P2:active == false
        tap Places/P4
        expect lbLoading:Label.color.3 == 1
        expect scene == "way3" within 1
        expect protected:P4 == true

        load map
        wait 1
        expect Places/P0/Pin:UiImage.color.2 > 0.5
        expect Places/P4/Pin:UiImage.color == [1, 0, 0, 1]
        store protected PlayerPoint "P32"
        tap btnContinue
        expect scene == "way2" within 1
    )");
}

TEST_F(TravelMapTest, TheLevelMapStartsThePresentLevelOrOnceCompletedTheOneTouched) {
    std::string markers;
    for (int level = 1; level <= 9; ++level) {
        markers += fmt::format(R"(, {{"name": "Level{}", "position": [{}, 288.5, 0]}})", level, level * 103.7f);
        AddEmptyScene(fmt::format("highway{}", level));
    }
    AddFile("Scenes/levels.scene.json", R"({"objects": [{"components": {"Map": {}}})" + markers + "]}");
    const auto touch = [&](Vec2 place) {
        for (const FingerPhase phase : {FingerPhase::Down, FingerPhase::Up}) {
            Input::Get().Post(FingerEvent{.phase = phase, .position = place});
            game.Wait(0.1);
        }
    };

    // Level 40 lies past the nine markers, so the last one, highway9, is expected, and the touch
    // lands far from it.
    ProtectedStore().SetInt("Level", 40);
    game.Load("levels");
    touch({100, 100});
    EXPECT_EQ(SceneName(), "levels") << "not in the first second";
    game.Wait(1);
    touch({100, 100});
    EXPECT_EQ(SceneName(), "highway9");

    ProtectedStore().SetInt("GameCompleted", 1);
    game.Load("levels");
    // The two touches lie 33.5 and 30.4 from `third`, one just outside the marker's reach and one
    // just inside. The second comes 0.2 s after the load, so the opening pause is not expected
    // once GameCompleted is set.
    const Vec2 third{384, 360};
    touch(third + Vec2(30, -15));
    EXPECT_EQ(SceneName(), "levels");
    touch(third + Vec2(30, -5));
    EXPECT_EQ(SceneName(), "highway3");
}

class TravelMapOnAScreen : public GarageTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    TravelMapOnAScreen() : GarageTest(Screen(GetParam())) {}
};

TEST_P(TravelMapOnAScreen, ThePictureCoversTheScreen) {
    game.Load("map");
    game.Wait(kPageChange);
    // The picture may hang over the edges, but may not leave a strip bare on any side.
    const Rect land = Find<UiRect>("Land")->ScreenRect();
    EXPECT_LE(land.position.x, 0);
    EXPECT_LE(land.position.y, 0);
    EXPECT_GE(land.Max().x, ScreenSize().x);
    EXPECT_GE(land.Max().y, ScreenSize().y);
}

INSTANTIATE_TEST_SUITE_P(FourByThreeToTwentyOneByNine, TravelMapOnAScreen,
                         testing::Values(std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2560, 1080},
                                         std::pair{3440, 1440}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

}  // namespace
}  // namespace marvek
