/*
 * Plays scenes on baked maps to check the tools that plant forests and the switch between near and
 * far models. The fixture loads a map, quiets its traffic and keeps the road and the parent of the
 * plants for its helpers and the tests, so Open has to come first. The forest tests spawn a tool,
 * turn `Trees` on for one frame and read its tally of places and rays, since no new plants may
 * appear in the scene. Two of them then turn `Trees` off, which has to clear the plants that came
 * with the map.
 */
#include "driving/traffic/qor_road.h"
#include "driving/traffic/qor_traffic_car.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "support/game_test.h"
#include "world/plants/forest_around_road.h"
#include "world/plants/lod_maker.h"
#include "world/plants/map_forest_generator.h"

namespace marvek {
namespace {

/// The forest tools on a road map as it is baked, with its traffic stopped so that nothing else comes or goes.
class ForestOnRoadMapTest : public GameTest {
protected:
    void Open(const std::string& map) {
        game.Load(map);
        game.Wait(1);
        road = Find<QorRoad>("Road1");
        // The limit is set before the cars are destroyed, so that the road does not fill their
        // places again. The frame at the end lets the removal finish; a car that went later would
        // look like a change made by the tool under test.
        road->MaxVehicles = 0;
        for (const Ref<QorTrafficCar>& each : FindAll<QorTrafficCar>()) each->DestroyCar();
        plants = Find("ScenePlants");
        game.Frame();
    }

    std::vector<std::string> PlantNames() const {
        std::vector<std::string> names;
        for (const Ref<Object>& plant : plants->Children()) names.push_back(plant->Name());
        return names;
    }

    /// Sets `Trees` and plays the frame in which the tool runs, and tells whether the scene is as it was.
    template <class Tool>
    testing::AssertionResult RunLeavesTheSceneAlone(Tool& tool) {
        // Both records are taken before the switch is set. The object count covers the whole
        // scene, so a plant made under another parent shows up too, while the names catch one
        // plant replaced by another.
        const int objects = Scene::Get().ObjectCount();
        const std::vector<std::string> before = PlantNames();
        tool.Trees = true;
        game.Frame();
        // An idle tool would leave the scene alone as well, so it must first prove that it ran.
        if (!tool.TreesCreated) return testing::AssertionFailure() << "it did not run";
        if (Scene::Get().ObjectCount() != objects) {
            return testing::AssertionFailure() << Scene::Get().ObjectCount() << " objects where there were " << objects;
        }
        if (PlantNames() != before) return testing::AssertionFailure() << "the plants changed";
        return testing::AssertionSuccess();
    }

    template <class Tool>
    void DeleteEmptiesThePlants(Tool& tool) {
        // With no plants to begin with, the check for 0 would pass without a deletion. A failed
        // ASSERT returns from this helper alone, and the calling test goes on.
        ASSERT_GT(plants->ChildCount(), 100) << "the map's single plants";
        tool.Trees = false;
        game.Frame();
        EXPECT_EQ(plants->ChildCount(), 0);
    }

    Ref<QorRoad> road;
    Ref<Object> plants;
};

TEST_F(ForestOnRoadMapTest, TheRoadsideForestTestsItsPlacesAndTurnsDownTheRoad) {
    Open("way1");
    const int navs = Count(road->Navs);
    ASSERT_GT(navs, 100);
    ForestAroundRoad& forest = *Spawn(fmt::format(R"({{"name": "Forest", "components": {{"ForestAroundRoad": {{
        "SideMaxDistance": 60, "TreeCount": {}, "RandomFirs": {}, "RandomTrees": {},
        "TreeExamples": ["Plants/tree1"], "FirExamples": ["Plants/fir1"]}}}}}})",
                                                  2 * navs, navs, navs))
                                    .Get<ForestAroundRoad>();
    const LogCapture log;
    ASSERT_TRUE(RunLeavesTheSceneAlone(forest));
    EXPECT_THAT(log.Text(), testing::HasSubstr("CreateTrees. treesPerNav = 2"));

    // Per stretch and side: two places by the side ray, one fir and one tree anywhere.
    const ForestAroundRoad::Tally& tally = forest.tally;
    // A stretch has two sides with 2 + 1 + 1 places each, 8 in all, and two side rays on each
    // side, 4 in all. With 101 nodes that makes 800 places and 1200 rays.
    EXPECT_EQ(tally.candidates, (navs - 1) * 8);
    EXPECT_EQ(tally.rays, tally.candidates + (navs - 1) * 4) << "a ground ray for each place, and the side rays";
    EXPECT_GT(tally.excluded, tally.candidates / 20) << "places on the road";
    EXPECT_GT(tally.accepted, tally.candidates / 2) << "places on the fields and in the woods";
    EXPECT_LE(tally.accepted + tally.excluded, tally.candidates);
    EXPECT_LE(tally.farthestOut, 60);

    const Object& nav = *road->Navs[40];
    // The name is read straight after each call, because the next call replaces it. The offset of
    // 40 m is in the node's own axes, to its right.
    EXPECT_FALSE(forest.IsValidPlaceAtPoint(nav.Position()));
    EXPECT_THAT(forest.new_object_name, testing::HasSubstr("asphalt"));
    EXPECT_TRUE(forest.IsValidPlaceAtPoint(nav.PointToWorld({40, 0, 0})));
    EXPECT_EQ(forest.new_object_name, "grass");

    DeleteEmptiesThePlants(forest);
    EXPECT_THAT(log.Text(), testing::HasSubstr("DeleteTrees"));
}

TEST_F(ForestOnRoadMapTest, TooFewPlacesForTheNodesTestNone) {
    Open("way1");
    // One tree fewer than there are nodes leaves a whole-number share of 0 per node, as in 119 /
    // 120, so not even the side rays are cast. The run still has to count as done.
    ForestAroundRoad& forest = *Spawn(fmt::format(R"({{"components": {{"ForestAroundRoad": {{
        "SideMaxDistance": 60, "TreeCount": {}}}}}}})",
                                                  Count(road->Navs) - 1))
                                    .Get<ForestAroundRoad>();
    ASSERT_TRUE(RunLeavesTheSceneAlone(forest));
    EXPECT_EQ(forest.tally.candidates, 0);
    EXPECT_EQ(forest.tally.rays, 0);
}

TEST_F(ForestOnRoadMapTest, TheMapGeneratorLooksForGrassUnderEachTexelOfItsColours) {
    Open("way1");
    // A map of 4 by 4 texels, 25 m each, over the fields beside the road: its left half firs, then a column of
    // trees with bushes, then one of grass.
    const Color fir{0, 0.4f, 0, 1}, treeAndBush{0.6f, 0.3f, 0, 1}, grass{0.4f, 0.9f, 0.2f, 1};
    auto map = std::make_shared<Texture>(4, 4);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) map->EditPixels().Set(x, y, ToColor32(x < 2 ? fir : x == 2 ? treeAndBush : grass));
    }
    const Object& nav = *road->Navs[40];
    // The offset to `zero` follows the node's axes, but the 100 m to `max` run along the world's,
    // so the map stays square to the world whichever way the road heads.
    const Vec3 zero = nav.PointToWorld({40, 0, -50}), max = zero + Vec3(100, 0, 100);
    Object& tool = Spawn(fmt::format(R"({{"name": "Woods", "components": {{"MapForestGenerator": {{
        "TotalFirCount": 22, "TotalTreeCount": 4, "TotalGrassCount": 8,
        "FirExamples": ["Plants/fir1"], "TreeExamples": ["Plants/tree1"], "GrassExamples": ["Plants/grass1"]}}}},
        "children": [{{"name": "Zero", "position": [{}, 0, {}]}}, {{"name": "Max", "position": [{}, 0, {}]}}]}})",
                                     zero.x, zero.z, max.x, max.z));
    MapForestGenerator& generator = *tool.Get<MapForestGenerator>();
    generator.map_tex = map;
    generator.FirMapColor = fir;
    generator.TreePlusBushMapColor = treeAndBush;
    generator.GrassMapColor = grass;
    // White occurs nowhere on the map, so these kinds match no texel of their own. Trees and
    // bushes still get the four texels of the mixed colour, which counts for both.
    generator.TreeMapColor = generator.BushMapColor = generator.SunFlowerMapColor = {1, 1, 1, 1};
    const LogCapture log;
    ASSERT_TRUE(RunLeavesTheSceneAlone(generator));

    EXPECT_EQ(generator.fir_pixels_count, 8);
    EXPECT_EQ(generator.tree_pixels_count, 4);
    EXPECT_EQ(generator.bush_pixels_count, 4);
    EXPECT_EQ(generator.grass_pixels_count, 4);
    // 22 firs over 8 texels are 2.75 each. Bushes have texels but a total of 0, while sunflowers
    // divide 0 by 0, which gives NaN and must not become a number of plants.
    EXPECT_EQ(generator.fir_pixel_density, 2.75f);
    EXPECT_EQ(generator.bush_pixel_density, 0);
    EXPECT_TRUE(std::isnan(generator.sun_flowers_pixel_density)) << "no sunflowers on no texels";
    // Two firs on each fir texel, a tree on each of the next column, and two tufts on each grass texel.
    EXPECT_EQ(generator.tally.candidates, 8 * 2 + 4 + 4 * 2);
    EXPECT_GT(generator.tally.onGrass, generator.tally.candidates * 3 / 4);
    EXPECT_EQ(generator.tally.spaced, generator.tally.candidates) << "nothing is recorded to keep away from";
    EXPECT_EQ(MapForestGenerator::TerrainLayerMask, 1024u);
    EXPECT_EQ(log.Text(), "") << "no kind lacks what it needs";

    DeleteEmptiesThePlants(generator);
}

TEST_F(ForestOnRoadMapTest, TheRicksOfAHayMapShowTheirFarModelsFromAfarAndNothingBeyond) {
    Open("way2");
    const LodMaker& maker = *Find<LodMaker>("Haystacks");
    ASSERT_GT(Count(maker.Lods0), 50);
    ASSERT_EQ(maker.Lods0.size(), maker.Lods1.size());
    ASSERT_GT(maker.Lod1MaxDistance, maker.Lod0MaxDistance);
    for (const Vec3& place : {maker.Lods0.front()->Owner().Position(), maker.Lods0.back()->Owner().Position()}) {
        // Each rick is looked at once in as many frames as there are ricks. The car's camera comes back to the car
        // late in each frame, after the switch has looked.
        for (int frame = 0; frame <= Count(maker.Lods0); ++frame) {
            Find("Cam")->SetPosition(place);
            game.Frame();
        }
        std::set<std::string> seen;
        for (int rick = 0; rick < Count(maker.Lods0); ++rick) {
            // Measured from `place`, where the camera stood when the switch looked, because the
            // camera itself may be back at the car by now.
            const float distance = Distance(place, maker.Lods0[rick]->Owner().Position());
            const bool near = maker.Lods0[rick]->Enabled(), far = maker.Lods1[rick]->Enabled();
            EXPECT_EQ(near, distance < maker.Lod0MaxDistance) << rick << " at " << distance << " m";
            EXPECT_EQ(far, distance > maker.Lod0MaxDistance && distance < maker.Lod1MaxDistance) << rick;
            seen.insert(near ? "near" : far ? "far" : "none");
        }
        // Without this the comparisons above could hold although no rick stood in one of the three
        // ranges.
        EXPECT_EQ(seen.size(), 3u) << "ricks near, far and out of sight";
    }
}

}  // namespace
}  // namespace marvek
