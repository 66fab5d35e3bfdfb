/*
 * Loads a small scene of plants with a main camera and a settings object, then moves the camera or
 * changes the tree quality and checks how the plants answer. Plant() writes the scene as JSON,
 * loads it and lets it run for a moment, and the tests then look their subjects up by name or
 * type. Flags and camera moves take effect in later frames, so they are followed by a frame or a
 * short wait. A stored quality has to be set before Plant(), because the scene starts with it.
 */
#include "engine/render/graphics.h"
#include "engine/store/store.h"
#include "shell/graphics/marvek_settings.h"
#include "shell/utilities/game_tables.h"
#include "support/game_test.h"
#include "world/plants/scene_plants.h"
#include "world/plants/tree.h"
#include "world/plants/tree_quality_controller.h"

namespace marvek {
namespace {

/// One of each plant, 30 m before the camera, a record that names none, and a wood of one tree.
class PlantsTest : public GameTest {
protected:
    void Plant() {
        Json scene = Json::Parse(R"({"objects": [
            {"components": {"TreeQualityController": {}}, "children": [
                {"name": "ScenePlants", "position": [7, 0, 7], "rotation": [0, 40, 0], "components": {"ScenePlants": {}}},
                {"template": "Scenery/Fir0", "components": {"InstancedRenderer": {"placements": [[0, 0, 20, 0, 1]]}}}]},
            {"name": "Cam", "tag": "MainCamera", "position": [0, 2, 0], "components": {"Camera": {}}},
            {"template": "Shell/MarvekSettings"}]})",
                                 "plants");
        Json& records = scene["objects"].Items()[0]["children"].Items()[0]["components"]["ScenePlants"]["records"];
        // The bound is inclusive, so one record past the last kind goes in to provoke the refusal
        // in the log. The kinds stand a metre apart along x: kind 35 lands at 35 - 18 = 17.
        for (int kind = 0; kind <= Count(U5C::plants); ++kind) {
            records.Push(Json::Object({{"plant_type", kind}, {"posX", kind - 18}, {"posZ", 30}, {"under_posY", 0.5}}));
        }
        AddFile("Scenes/plants.scene.json", scene.Dump());
        game.Load("plants");
        game.Wait(0.2);
    }

    void MoveCamera(const Vec3& place) {
        Find("Cam")->SetPosition(place);
        game.Wait(0.2);
    }

    static int Triangles() {
        Graphics::Get().ReadScreen();
        return Graphics::Get().Stats().triangles;
    }
};

TEST_F(PlantsTest, RecordsBecomePlantsAndPlantsRecords) {
    const LogCapture log;
    Plant();
    EXPECT_THAT(log.Text(), testing::HasSubstr("no plant of the kind 36"));
    ScenePlants& root = *Find<ScenePlants>("ScenePlants");
    ASSERT_EQ(root.Owner().ChildCount(), 36);
    // The root stands at (7, 0, 7), turned by 40 degrees, yet the plant is at its record's own
    // coordinates: records are in world space, not relative to the root.
    EXPECT_TRUE(Near(Find("tree9")->Position(), {17, 0, 30}));

    root.CreateData = true;
    game.Frame();
    ASSERT_EQ(root.records.size(), 36u);
    for (int kind = 0; kind < 36; ++kind) {
        EXPECT_EQ(root.records[kind].plant_type, kind);
        EXPECT_NEAR(root.records[kind].posX, kind - 18, 1e-3f);
        EXPECT_NEAR(root.records[kind].under_posY, 0.5f, 1e-3f);
    }
    root.CreateData = false;
    game.Frame();
    EXPECT_TRUE(root.records.empty());
}

TEST_F(PlantsTest, DetailComesAndGoesWithTheCamera) {
    Plant();
    // At 100 m the trunk and the far model are on together, so the two ranges overlap and a change
    // of detail leaves no gap.
    for (const auto& [distance, near, far] :
         {std::tuple(400.0f, false, true), {100.0f, true, true}, {10.0f, true, false}}) {
        MoveCamera({-distance, 2, 30});
        EXPECT_EQ(Find<Renderer>("fir11/Trunk")->Enabled(), near) << distance;
        EXPECT_EQ(Find<Renderer>("fir11/Far")->Enabled(), far) << distance;
        EXPECT_EQ(Find<Renderer>("grass1")->Enabled(), near) << distance;
    }
    EXPECT_TRUE(Near(Find("grass1")->Forward(), -kRight, 0.01f));
}

TEST_F(PlantsTest, ATreeSwaysAndFansItsCardsOnlyWhileItIsSeen) {
    Plant();
    const Tree& tree = *Find<Tree>("tree1");
    game.Wait(2);
    EXPECT_GT(Angle(tree.trunk->Up(), kUp), 0.2f);
    std::set<int> ranks;
    for (const Ref<TreeBranch>& card : tree.branches) {
        ranks.insert(card->pos_from_light);
        // The offset from the line to the camera grows with the card's own angle value: at 0 it
        // faces the camera, at 1 it stands 31 degrees aside.
        EXPECT_NEAR(Angle(card->Owner().Forward(), Find("Cam")->Position() - card->Owner().Position()),
                    31 * card->angle, 3);
    }
    EXPECT_EQ(ranks.size(), tree.branches.size());

    // The camera looks along +z and the plants stand at z = 30, so from z = 100 they are behind
    // it. The long wait lets the tree come to rest before its time is sampled.
    MoveCamera({0, 2, 100});
    game.Wait(3);
    const float rested = tree.time;
    game.Wait(0.2);
    EXPECT_EQ(tree.time, rested);
    MoveCamera({0, 2, 0});
    EXPECT_GT(tree.time, rested) << "a card wakes it before its next check";
}

TEST_F(PlantsTest, AStaticTreeTurnsAllItsCardsAlike) {
    Plant();
    const Object& tree = Spawn(R"({"position": [0, 2, 9], "children": [{"name": "A", "components": {"TreeBranch": {},
        "MeshRenderer": {"mesh": "Plants/Card", "material": "Plants/Leaves"}}},
        {"position": [3, 0, 0], "components": {"TreeBranch": {}}}],
        "components": {"LodGroup": {"levels": [{"objects": ["A"]}]}, "Script_StaticTree": {}}})");
    MoveCamera({1, 2, 0});
    // Child 1 stands at x = 3, so its own direction to the camera would be (-2, 0, -9). The
    // expected (1, 0, -9) is the direction from the tree's origin, which the cards share.
    EXPECT_TRUE(Near(tree.Child(1).Forward(), Normalized(Vec3(1, 0, -9)), 0.01f));
}

TEST_F(PlantsTest, TheLowestTreeQualityDrawsCardsForSingleTreesAndWoods) {
    ProtectedStore().SetInt("TreeQuality", TreeQualityController::kFlat);
    Plant();
    EXPECT_LT(Triangles(), 200);
    EXPECT_TRUE(Find("tree1/Flat"));
    FindFirst<TreeQualityController>()->SwitchMode(true);
    EXPECT_GT(Triangles(), 5000);
    EXPECT_EQ(Find<InstancedRenderer>("Fir0")->Levels().size(), 2u);
}

TEST_F(PlantsTest, AutomaticQualitySettlesAfterSixSwitches) {
    ProtectedStore().SetInt("TreeQuality", TreeQualityController::kByFrameRate);
    Plant();
    const auto settings = Find<MarvekSettings>("MarvekSettings");
    const auto quality = FindFirst<TreeQualityController>();
    std::string seen;
    // 20 turns the trees flat, 60 turns them full, and 40 keeps whichever is in force. The sixth
    // switch comes with the last 60, so the 20 after it no longer changes anything.
    for (const float fps : {20, 40, 60, 40, 20, 60, 20, 60, 20}) {
        settings->fps = fps;
        quality->OnFrame();
        seen += Find("tree1/Flat") ? '_' : 'T';
    }
    EXPECT_EQ(seen, "__TT_T_TT");
}

}  // namespace
}  // namespace marvek
