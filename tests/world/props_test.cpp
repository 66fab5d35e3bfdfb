/*
 * Spawns roadside props from JSON and checks where they come to stand: wires between towers,
 * magnets, houses and fences on sloping ground, streamed road tiles, a forest backdrop and a
 * billboard. Most props act in the next frame, and one-shot flags such as set, SetNow or
 * GenerateNow are raised first and found cleared afterwards. Magnets and fences act as soon as
 * they are spawned or switched on, so whatever they look for has to exist by then. The editor flag
 * on the shared Engine changes how fences and tiles behave, and tests that raise it lower it
 * again.
 */
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "support/game_test.h"
#include "world/scenery/facing.h"
#include "world/scenery/far_forest.h"
#include "world/scenery/ground_snap.h"
#include "world/scenery/magnet.h"
#include "world/scenery/power_line.h"
#include "world/scenery/road_tiles.h"

namespace marvek {
namespace {

using PropsTest = GameTest;

TEST_F(PropsTest, AWireHangsHalfwayTurnedOntoItsSpanAndScaledByIt) {
    // Each tower has both a plain point and one with a suffix, at different places, so the wire's
    // final position tells which pair was used.
    Spawn(R"({"name": "Tower1", "position": [0, 0, 0], "children": [
                {"name": "Left_out", "position": [0, 10, 0]}, {"name": "Left", "position": [1, 10, 0]}]})");
    Spawn(R"({"name": "Tower2", "position": [30, 0, 40], "children": [
                {"name": "Left_in", "position": [0, 8, 0]}, {"name": "Left", "position": [1, 10, 0]}]})");
    Object& wire = Spawn(R"({"name": "Wire", "components": {"Provod": {"place": "Left", "set": true}}})");
    Provod& provod = *wire.Get<Provod>();
    // The request is already raised in the JSON, but it is served in the next frame, which leaves
    // time to hand over the towers here.
    provod.tower1 = Find("Tower1");
    provod.tower2 = Find("Tower2");
    game.Frame();
    // From (0, 10, 0) to (30, 8, 40): 50.04 m, against a model 100 units long.
    const float span = std::sqrt(30.0f * 30 + 2 * 2 + 40 * 40);
    EXPECT_FALSE(provod.set) << "a one-shot request";
    EXPECT_TRUE(Near(wire.Position(), {15, 9, 20}));
    EXPECT_TRUE(Near(wire.Forward(), Vec3(30, -2, 40) / span));
    EXPECT_TRUE(Near(wire.LocalScale(), Vec3(span / 100)));

    // The plain points are (1, 10, 0) and (31, 10, 40). Their middle is (16, 10, 20) and their
    // span is 50 m, which against a model length of 50 gives a scale of 1.
    provod.UseInOut = false;
    provod.length = 50;
    provod.set = true;
    game.Frame();
    EXPECT_TRUE(Near(wire.Position(), {16, 10, 20})) << "both ends at the point of the plain name";
    EXPECT_TRUE(Near(wire.Forward(), Normalized(Vec3(30, 0, 40))));
    EXPECT_TRUE(Near(wire.LocalScale(), Vec3(1)));
}

TEST_F(PropsTest, AWireWithoutItsPointOrTowerSaysSoOnceAndHangsAsItIs) {
    Spawn(R"({"name": "Tower1", "children": [{"name": "Left_out", "position": [0, 10, 0]}]})");
    Object& wire = Spawn(R"({"name": "Wire", "position": [1, 2, 3], "components": {"Provod": {"place": "Left"}}})");
    wire.Get<Provod>()->tower1 = Find("Tower1");
    // The second tower is left unset, so the far end cannot be found. The request is dropped even
    // though it failed, which is why the second frame adds no further line to the log.
    wire.Get<Provod>()->set = true;
    LogCapture log;
    game.Frame();
    game.Frame();
    EXPECT_TRUE(Near(wire.Position(), {1, 2, 3}));
    EXPECT_FALSE(wire.Get<Provod>()->set);
    const std::string text = log.Text();
    EXPECT_EQ(std::ranges::count(text, '\n'), 1) << text;
    EXPECT_THAT(text, testing::HasSubstr("Left_in"));

    Provod& lost = *wire.Get<Provod>();
    lost.tower1 = {};
    lost.set = true;
    LogCapture both;
    game.Frame();
    EXPECT_EQ(std::ranges::count(both.Text(), '\n'), 1) << "once for the request, though both ends are missing";
    EXPECT_TRUE(Near(wire.Position(), {1, 2, 3}));
}

TEST_F(PropsTest, FindingAChildGoesDepthFirstInOrderAndPassesOverTheParent) {
    // The deep match is at x = 1 and the shallow one at x = 2, so a search level by level would
    // return 2 and fail the test. The parent bears the sought name too, to show that the search
    // starts below it.
    Object& parent = Spawn(R"({"name": "Sign", "children": [
        {"name": "Frame", "children": [{"name": "Arm", "children": [{"name": "Sign", "position": [1, 0, 0]}]}]},
        {"name": "Sign", "position": [2, 0, 0]}, {"name": "sign", "position": [3, 0, 0]}]})");
    const Ref<Object> deep = Magnet::RecursiveFindChild(parent, "Sign");
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->Position().x, 1) << "the first child's subtree before the next child";
    EXPECT_EQ(Magnet::RecursiveFindChild(parent, "sign")->Position().x, 3) << "names match exactly";
    EXPECT_EQ(Magnet::RecursiveFindChild(*deep, "Sign"), nullptr) << "not itself";
    EXPECT_EQ(Magnet::RecursiveFindChild(parent, "Post"), nullptr);
}

TEST_F(PropsTest, AMagnetMovesItsTargetByTheHandleAndThenTurnsItAndPutsItBack) {
    // The point starts inactive, so the magnet does its work at SetActive(true) and not during the
    // spawn. The handle that gets pulled to the point is the target's child named "magnet".
    Object& root = Spawn(R"({"name": "Stand", "children": [
        {"name": "Point", "position": [5, 3, 0], "rotation": [0, 90, 0], "active": false,
         "components": {"Magnet": {"pointToMagnet": "Board", "applyRotation": true, "useOnDisable": true}}},
        {"name": "Board", "position": [0, 0, 0], "children": [{"name": "magnet", "position": [1, 0, 0]}]}]})");
    Object& point = *root.FindChild("Point");
    Object& board = *root.FindChild("Board");
    point.SetActive(true);
    const Magnet& magnet = *point.Get<Magnet>();
    EXPECT_EQ(magnet.target, &board);
    EXPECT_TRUE(Near(magnet.pointOldPosition, {0, 0, 0}));
    // Moved by (5, 3, 0) - (1, 0, 0), and then turned a quarter to the right about its own place, which swings the
    // handle from +x to -z.
    EXPECT_TRUE(Near(board.Position(), {4, 3, 0}));
    EXPECT_TRUE(Near(board.Forward(), point.Forward()));
    EXPECT_TRUE(Near(board.FindChild("magnet")->Position(), {4, 3, -1})) << "the turn comes after the move";

    // With useOnDisable, switching the point off restores both the position and the rotation that
    // the target had before the pull.
    point.SetActive(false);
    EXPECT_TRUE(Near(board.Position(), {0, 0, 0}));
    EXPECT_TRUE(Near(board.Forward(), kForward));
}

TEST_F(PropsTest, AMagnetFindsItsTargetByItsMode) {
    // The handle is at z = -2 in the world and the hitch at (0, 0.5, -1), so the trailer moves by
    // (0, 0.5, 1), from z = -4 to z = -3.
    Spawn(R"({"name": "Trailer", "position": [0, 0, -4], "children": [{"name": "magnet", "position": [0, 0, 2]}]})");
    Spawn(R"({"name": "Other", "position": [9, 0, 0], "children": [{"name": "magnet"}]})");
    Object& global = Spawn(R"({"name": "Hitch", "position": [0, 0.5, -1],
                                "components": {"Magnet": {"pointToMagnet": "Trailer", "getPointMode": 1}}})");
    EXPECT_TRUE(Near(Find("Trailer")->Position(), {0, 0.5, -3}));
    EXPECT_TRUE(Near(Find("Trailer")->Forward(), kForward)) << "no turn without applyRotation";
    EXPECT_FALSE(global.Get<Magnet>()->useOnDisable);

    // Mode 2 takes the target that code has assigned. The object is spawned inactive because the
    // target has to be in place before the magnet is enabled.
    Object& set = Spawn(R"({"name": "Set", "position": [1, 1, 1], "active": false,
                             "components": {"Magnet": {"getPointMode": 2}}})");
    set.Get<Magnet>()->target = Find("Other");
    set.SetActive(true);
    EXPECT_TRUE(Near(Find("Other")->Position(), {1, 1, 1}));

    LogCapture log;
    // Without a mode the search stays within the magnet's own tree. A Trailer does exist in the
    // scene, so finding it here would mean that the search had reached too far.
    Spawn(R"({"name": "Alone", "components": {"Magnet": {"pointToMagnet": "Trailer"}}})");
    EXPECT_THAT(log.Text(), testing::HasSubstr("Magnet.OnEnable.1"));
    EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr("Magnet.OnEnable.2"))) << "not in its own tree";
}

TEST_F(PropsTest, AMagnetWhoseTargetHasNoHandleSaysSoAndLeavesIt) {
    Spawn(R"({"name": "Board", "position": [2, 0, 0]})");
    LogCapture log;
    Spawn(R"({"name": "Post", "position": [0, 3, 0],
              "components": {"Magnet": {"pointToMagnet": "Board", "getPointMode": 1}}})");
    EXPECT_TRUE(Near(Find("Board")->Position(), {2, 0, 0}));
    EXPECT_THAT(log.Text(), testing::HasSubstr("no child \"magnet\""));
}

class GroundTest : public GameTest {
protected:
    /// A slab of terrain leaning 10 degrees about x, whose top passes through the origin.
    void SpawnSlope(int layer = Layer::kTerrain) {
        // The slab is 1 m thick, so its centre lies half a metre below its top along its own
        // leaning axis, at about (0, -0.49, -0.09). Lowering it straight down would leave the top
        // off the origin.
        const Vec3 centre = Euler({10, 0, 0}) * Vec3(0, -0.5f, 0);
        Spawn(fmt::format(R"({{"name": "Slope", "layer": {}, "position": [{}, {}, {}], "rotation": [10, 0, 0],
                               "components": {{"BoxCollider": {{"size": [200, 1, 200]}}}}}})",
                          layer, centre.x, centre.y, centre.z));
    }
    // The normal of the slab's top, which is up tipped towards +z: about (0, 0.98, 0.17). The
    // ground therefore falls as z grows.
    static Vec3 Downhill() { return Euler({10, 0, 0}) * kUp; }
};

TEST_F(GroundTest, AHouseSitsOnTheTerrainAndLeansWithIt) {
    SpawnSlope();
    Object& house = Spawn(R"({"name": "House", "position": [0, 6, 0], "rotation": [0, 30, 0],
                               "components": {"QorHouse": {"TerrainLayerMask": 1, "SetNow": true}}})");
    QorHouse& snap = *house.Get<QorHouse>();
    EXPECT_EQ(snap.TerrainLayerMask, 1024u) << "the terrain's layer, whatever it was given";
    game.Frame();
    EXPECT_FALSE(snap.SetNow);
    // The house comes to rest 2 cm above the surface, which is at height 0 under the origin.
    EXPECT_NEAR(house.Position().y, 0.02f, 1e-4f);
    EXPECT_EQ(house.Position().x, 0);
    EXPECT_TRUE(Near(house.Up(), Downhill()));
    EXPECT_NEAR(house.EulerAngles().y, 30, 1) << "it keeps its bearing as well as the slope lets it";

    // Ground 5 m along z lies tan(10°) x 5 lower.
    const float drop = std::tan(10 * kDegToRad) * 5;
    EXPECT_NEAR(snap.PointOnGround({0, 3, 5}).y, -drop, 1e-3f);
    EXPECT_TRUE(Near(snap.NormalToGround({0, 3, 5}), Downhill()));
    EXPECT_NEAR(snap.GetGround().y, 0, 1e-3f);

    // Seeding twice with the same number replays the same draws, so the test can foretell the
    // scatter. It relies on x being drawn before z, each from its own range of -3 to 3; swapping
    // or adding a draw in PointOnGround breaks it.
    Random::Shared().Seed(7);
    const float dx = Random::Shared().Float(-3, 3), dz = Random::Shared().Float(-3, 3);
    Random::Shared().Seed(7);
    const Vec3 scattered = snap.PointOnGround({1, 0, 1}, 3);
    EXPECT_NEAR(scattered.x, 1 + dx, 1e-4f);
    EXPECT_NEAR(scattered.z, 1 + dz, 1e-4f);
    EXPECT_NEAR(scattered.y, -std::tan(10 * kDegToRad) * (1 + dz), 1e-3f);
}

TEST_F(GroundTest, AHouseOverNoTerrainKeepsItsPlaceAndBearing) {
    // The slab is there but on another layer, so the house's search passes through it and finds
    // nothing, just as over empty space.
    SpawnSlope(Layer::kDefault);
    Object& house = Spawn(R"({"name": "House", "position": [0, 6, 0], "rotation": [0, 30, 0],
                               "components": {"QorHouse": {"SetNow": true}}})");
    LogCapture log;
    game.Frame();
    EXPECT_TRUE(Near(house.Position(), {0, 6, 0}));
    EXPECT_NEAR(house.EulerAngles().y, 30, 1e-3f);
    EXPECT_TRUE(Near(house.Up(), kUp));
    EXPECT_THAT(log.Text(), testing::HasSubstr("keeps its bearing"));
    EXPECT_EQ(house.Get<QorHouse>()->GetGround(), Vec3()) << "the zero point on a miss";
}

TEST_F(GroundTest, AFenceSitsDownOnlyInTheAuthoringTools) {
    SpawnSlope(Layer::kDefault);
    Object& fence = Spawn(R"({"name": "Fence", "position": [0, 4, 0], "components": {"QorFence": {}}})");
    EXPECT_TRUE(Near(fence.Position(), {0, 4, 0})) << "the game leaves it";
    EXPECT_EQ(fence.Get<QorFence>()->layerMask, kAllLayers);

    // The fence looks at this flag when it is spawned, so it is raised first. No frame is played
    // before the heights are checked.
    Engine::Get().editor = true;
    Object& authored = Spawn(R"({"name": "Fence", "position": [0, 4, 0], "components": {"QorFence": {}}})");
    // The box hangs at 2 m, between the fence at 4 m and the ground at 0. A fence that counted
    // trees as ground would stop on top of it.
    Spawn(R"({"name": "Tree", "layer": 17, "position": [0, 2, 0], "components": {"BoxCollider": {}}})");
    Object& behind = Spawn(R"({"name": "Fence", "position": [0, 4, 0], "components": {"QorFence": {}}})");
    Engine::Get().editor = false;
    EXPECT_NEAR(authored.Position().y, 0, 1e-3f);
    EXPECT_NEAR(behind.Position().y, 0, 1e-3f) << "through the trees";
    EXPECT_EQ(behind.Get<QorFence>()->layerMask, ~MaskOf(Layer::kTrees));
}

class TileTest : public GameTest {
protected:
    void SetUp() override {
        // The template has to be registered before any square asks for it by its PrefabName.
        AddFile("Road/Straight.template.json", R"({"name": "Straight", "children": [{"name": "Asphalt"}]})");
        camera = &Spawn(R"({"name": "Cam", "tag": "MainCamera", "components": {"Camera": {}}})");
    }
    Object* camera = nullptr;
};

TEST_F(TileTest, ATileIsMadeWithinItsRangeByBlockDistanceAndKeptAtIt) {
    Object& square = Spawn(R"({"name": "Square", "position": [100, 0, 0], "rotation": [0, 90, 0],
                                "components": {"TerrainSquare": {"PrefabName": "Straight", "VisibleRange": 400}}})");
    TerrainSquare& tile = *square.Get<TerrainSquare>();
    struct Step {
        Vec3 camera;
        bool tile;
    };
    // |dx| + |dy| + |dz| from (100, 0, 0): 401, 400, 399, 400, 401, 400. The straight line would be much shorter.
    const Step steps[] = {{{-200, 1, 100}, false}, {{-200, 0, 100}, false},  {{-199, 0, 100}, true},
                          {{-200, 0, 100}, true},  {{-200, -1, 100}, false}, {{-200, 0, 100}, false}};
    for (const Step& step : steps) {
        camera->SetPosition(step.camera);
        game.Frame();
        EXPECT_NEAR(tile.radius, BlockDistance(step.camera, square.Position()), 1e-3f);
        EXPECT_EQ(tile.hasTerrain, step.tile) << "at " << tile.radius;
        EXPECT_EQ(static_cast<bool>(Find("Straight")), step.tile) << "at " << tile.radius;
    }
    // The last step left the square without a tile, so the camera comes back to 10 m to have one
    // made whose pose can be compared with the square's.
    camera->SetPosition({100, 0, 10});
    game.Frame();
    ASSERT_TRUE(tile.terrain);
    EXPECT_TRUE(Near(tile.terrain->Position(), square.Position()));
    EXPECT_TRUE(Near(tile.terrain->Forward(), square.Forward()));
    EXPECT_FALSE(tile.terrain->Parent()) << "not under the square";
}

TEST_F(TileTest, AMissingTileIsSaidOnceAndTheAuthoringToolsWorkByHand) {
    Object& square = Spawn(R"({"name": "Square", "components": {"TerrainSquare": {"PrefabName": "Bend"}}})");
    LogCapture log;
    // The camera is at the square's own place, so the tile is wanted in both frames. A failed
    // attempt must not be repeated, or the log would gain a line a frame.
    game.Frame();
    game.Frame();
    EXPECT_EQ(std::ranges::count(log.Text(), '\n'), 1) << log.Text();
    EXPECT_FALSE(square.Get<TerrainSquare>()->hasTerrain);

    Engine::Get().editor = true;
    // At 9000 m from the camera the tile shows that GenerateNow works whatever the distance, and
    // that it is not taken away again for being far off.
    TerrainSquare& tile = *Spawn(R"({"name": "Square", "position": [0, 0, 9000],
                                     "components": {"TerrainSquare": {"PrefabName": "Straight"}}})")
                               .Get<TerrainSquare>();
    game.Frame();
    EXPECT_FALSE(tile.hasTerrain) << "no streaming";
    tile.GenerateNow = true;
    game.Frame();
    EXPECT_FALSE(tile.GenerateNow);
    EXPECT_TRUE(tile.hasTerrain);
    tile.DestroyNow = true;
    game.Frame();
    Engine::Get().editor = false;
    EXPECT_FALSE(tile.hasTerrain);
    EXPECT_FALSE(Find("Straight")) << "destroyed at once";
}

TEST_F(PropsTest, TheForestBackdropKeepsAheadOfTheCar) {
    Object& car = Spawn(R"({"name": "Car", "position": [10, 1, 20]})");
    Object& forest = Spawn(R"({"name": "Forest", "components": {"far_forest_obtacle": {}}})");
    forest.Get<far_forest_obtacle>()->car = &car;
    game.Frame();
    // The offset from the car is (0, -2, 150): 20 + 150 = 170 along z, and 1 - 2 = -1 in height.
    EXPECT_TRUE(Near(forest.Position(), {10, -1, 170}));
    car.SetPose({-5, 3, 400}, Euler({0, 120, 0}));
    game.Frame();
    EXPECT_TRUE(Near(forest.Position(), {-5, 1, 550})) << "along the world's z, whichever way the car faces";
}

TEST_F(PropsTest, ABillboardTurnsAboutTheUprightOnlyWhileInView) {
    Object& camera = Spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 20, -10],
                               "components": {"Camera": {}}})");
    camera.LookAt({0, 0, 0});
    // The card starts at 45 degrees, a bearing that none of the later checks expects, so a card
    // that never turned would fail the first of them.
    Object& card = Spawn(R"({"name": "Card", "position": [0, 0, 0], "rotation": [0, 45, 0],
                             "components": {"MeshRenderer": {"mesh": "Meshes/Cube"}, "UnitBillboard": {}}})");
    UnitBillboard& billboard = *card.Get<UnitBillboard>();
    EXPECT_EQ(billboard._camera, &camera);
    // Being seen and turning take a frame each: the first finds the card in view and wakes it, the
    // second turns it. The same pair follows each later move that brings the card into view.
    game.Frame();
    game.Frame();
    EXPECT_TRUE(billboard._is_true);
    EXPECT_TRUE(Near(billboard._target, {0, 0, -10}));
    EXPECT_TRUE(Near(card.Forward(), -kForward)) << "level, towards the camera";
    EXPECT_TRUE(Near(card.Up(), kUp));

    camera.SetPosition({10, 20, 0});
    camera.LookAt({0, 0, 0});
    game.Frame();
    game.Frame();
    EXPECT_TRUE(Near(card.Forward(), kRight));

    // From (10, 20, 0) the camera now looks level along -z, and the card is neither ahead of it
    // nor at its height. The move that follows keeps this direction, so the card remains out of
    // view until LookAt.
    camera.SetEulerAngles({0, 180, 0});
    game.Frame();
    EXPECT_FALSE(billboard._is_true);
    EXPECT_FALSE(billboard.Enabled()) << "off while out of view";
    camera.SetPosition({0, 20, 10});
    game.Frame();
    EXPECT_TRUE(Near(card.Forward(), kRight)) << "it stood still";
    camera.LookAt({0, 0, 0});
    game.Frame();
    game.Frame();
    EXPECT_TRUE(billboard.Enabled());
    EXPECT_TRUE(Near(card.Forward(), kForward));
}

}  // namespace
}  // namespace marvek
