/*
 * Checks the forest tools from the bottom up: first the formulas that turn texels, densities,
 * colours and directions into numbers, then the naming of the ground under a ray, and then the
 * tools at work in small scenes. Several tests call a tool's methods directly instead of playing a
 * frame, and read its tally and the captured log afterwards. The LodMaker tests line members up
 * before a camera and play frames, because the switch handles one member a frame.
 */
#include "world/plants/forest_tools.h"

#include "engine/assets/mesh.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "support/game_test.h"
#include "world/plants/forest_around_road.h"
#include "world/plants/forest_formula.h"
#include "world/plants/lod_maker.h"
#include "world/plants/map_forest_generator.h"
#include "world/plants/transform_extensions.h"

namespace marvek {
namespace {

TEST(ForestFormula, ATexelLiesOneTexelTowardZero) {
    // A 4 by 2 map from (10, 0, 20) to (50, 0, 40): texels 10 m by 10 m.
    const TexelArea first = TexelBox(0, 0, 4, 2, {10, 0, 20}, {50, 0, 40});
    // A texel is (50 - 10) / 4 = 10 m wide, and the centre of texel 0 lies half a texel before
    // "Zero": 10 - 5 = 5 in x and 20 - 5 = 15 in z. The extents are half-sizes, so the box spans
    // 0..10 in x.
    EXPECT_TRUE(Near(first.centre, {5, 0, 15}));
    EXPECT_TRUE(Near(first.extents, {5, 0, 5}));
    EXPECT_TRUE(Near(first.Min(), {0, 0, 10}));
    const TexelArea last = TexelBox(3, 1, 4, 2, {10, 0, 20}, {50, 0, 40});
    EXPECT_TRUE(Near(last.Min(), {30, 0, 20})) << "x 3 spans 30..40, and not 40..50";
    // With "Max" below "Zero" the half-extents turn negative, and the box is still one texel toward "Zero".
    const TexelArea flipped = TexelBox(1, 0, 2, 1, {0, 0, 0}, {-20, 0, -10});
    // A texel measures -10 m both ways here. Texel 1 in x is centred at 0 + 0.5 * -10 = -5, and
    // texel 0 in z at 0 - 0.5 * -10 = 5.
    EXPECT_TRUE(Near(flipped.centre, {-5, 0, 5}));
    EXPECT_TRUE(Near(flipped.extents, {-5, 0, -5}));
}

TEST(ForestFormula, ADensityGivesItsWholePartOrAChance) {
    // Above 1 the fraction is dropped, so 2.7 gives 2 whatever the draw. From 1 down the result is
    // 1 if the draw is below the density, so even a density of 1 gives nothing for a draw of
    // exactly 1. A density too large for an int, such as 3e9 or infinity, gives no value, since
    // converting it would be undefined behaviour.
    const struct {
        float density, draw;
        std::optional<int> count;
    } cases[] = {
        {2.7f, 0, 2},
        {2.7f, 1, 2},
        {1.0001f, 0.5f, 1},
        {1, 0.999f, 1},
        {1, 1, 0},
        {0.3f, 0.29f, 1},
        {0.3f, 0.3f, 0},
        {0, 0, 0},
        {2.1e9f, 0, 2100000000},
        {kInfinity, 0, std::nullopt},
        {3e9f, 0, std::nullopt},
    };
    for (const auto& [density, draw, count] : cases) {
        int draws = 0;
        // The comma expression counts the call and then returns the fixed draw. `draw` is captured
        // as a copy under its own name because lambdas before C++20 cannot capture a structured
        // binding directly.
        const std::optional<int> got = CountFromDensity(density, [&, draw = draw] { return ++draws, draw; });
        EXPECT_EQ(got, count) << density << " " << draw;
        EXPECT_EQ(draws, density <= 1 ? 1 : 0) << "only a density of 1 or less draws, " << density;
    }
}

TEST(ForestFormula, ColoursMatchWithinTwoHundredthsAndAlphaDoesNotCount) {
    const Color grass{0.25f, 0.5f, 0.125f, 1};
    // The bound holds for each channel by itself: two channels are off by 0.0199 at once and still
    // match, though together they lie about 0.028 away.
    EXPECT_TRUE(EqualColors(grass, {0.25f + 0.0199f, 0.5f - 0.0199f, 0.125f, 0}));
    EXPECT_FALSE(EqualColors({0, 0, 0, 1}, {0.02f, 0, 0, 1})) << "the bound is strict";
    EXPECT_FALSE(EqualColors({0, 0, 0, 1}, {0, 0, 0.03f, 1}));
}

TEST(ForestFormula, APlaceBesideTheRoadLiesWithinHalfItsReachSevenTimesInTen) {
    for (int draw = 0; draw < kSideDraws; ++draw) {
        // Draws 0 to 6 keep a place within 15 of the 30 m, and the remaining ones allow the full
        // reach, so places gather near the road.
        EXPECT_EQ(SideOffsetLimit(30, draw), draw < 7 ? 15 : 30) << draw;
    }
    // A node on a slope still looks level to the side.
    EXPECT_TRUE(Near(SideDirection({0.6f, 0.8f, 0}, -1), {-1, 0, 0}));
    // The height is dropped before the length is made 1, which is how (0.6, 0.8, 0) above becomes
    // a full unit along x. Straight up leaves nothing to normalise, and the result has to be zero,
    // not NaN.
    EXPECT_TRUE(Near(SideDirection({0, 1, 0}, 1), {0, 0, 0}));
}

TEST(ForestFormula, GroundWordsMatchAnywhereInTheName) {
    for (const auto& [name, bare] : {std::pair("grass", false),
                                     {"", false},
                                     {"oldasphaltroad", true},
                                     {"roads/way1/asphalttwolanes", true},
                                     {"birchforest", false},
                                     {"beton2", true}}) {
        EXPECT_EQ(HasAnyWord(name, kNoGrowthWords), bare) << name;
    }
    // The size and three positions pin the list, so a word that is dropped or added is noticed.
    ASSERT_EQ(kNoGrowthWords.size(), 35u);
    EXPECT_EQ(kNoGrowthWords.front(), "fence");
    EXPECT_EQ(kNoGrowthWords[24], "most-uganskaya-ob");
    EXPECT_EQ(kNoGrowthWords.back(), "border");
}

TEST(ForestFormula, AngleDirIsSignedAndKeepsItsSize) {
    // The value is the part of the cross product that points along up, not merely its sign:
    // doubling the target doubles the result. Its sign tells the side, but its size is not an
    // angle.
    EXPECT_EQ(AngleDir(kForward, kRight, kUp), 1) << "to the right";
    EXPECT_EQ(AngleDir(kForward, -kRight, kUp), -1);
    EXPECT_EQ(AngleDir(kForward, kRight * 2.0f, kUp), 2);
    EXPECT_EQ(AngleDir(kForward, kForward, kUp), 0);
}

class ForestToolsTest : public GameTest {
protected:
    /// A level floor: its left half, x < 0, is asphalt and its right half grass. Ground only for the half with a
    /// material when `bothMaterials` is false.
    Object& Floor(bool bothMaterials = true) {
        Mesh mesh;
        for (const float x0 : {-10.0f, 0.0f}) {
            // Read before the corners are added: 0 for the left half and 4 for the right. The
            // halves share no corners, and each is a part of two triangles, so triangles 0 and 1
            // are asphalt and 2 and 3 grass.
            const auto first = static_cast<std::uint32_t>(mesh.positions.size());
            const float x1 = x0 + 10;
            mesh.positions.insert(mesh.positions.end(), {{x0, 0, -10}, {x0, 0, 10}, {x1, 0, 10}, {x1, 0, -10}});
            mesh.parts.push_back({"", {first, first + 1, first + 2, first, first + 2, first + 3}});
        }
        // Renderer and collider share one mesh, so a triangle met by a ray on the collider can be
        // looked up among the renderer's parts.
        const Asset<Mesh> shared = std::make_shared<Mesh>(std::move(mesh));
        Object& floor = CreateObject("Floor");
        floor.SetLayer(Layer::kTerrain);
        auto& renderer = floor.Add<MeshRenderer>();
        renderer.SetSharedMesh(shared);
        std::vector<Asset<Material>> materials = {Load<Material>("Scenery/Ground/AsphaltTwoLanes")};
        if (bothMaterials) materials.push_back(Load<Material>("Scenery/Ground/Grass"));
        renderer.SetSharedMaterials(materials);
        floor.Add<MeshCollider>().SetMesh(shared);
        return floor;
    }

    static std::string NameBelow(const Vec3& point, WarningOnce& warnings) {
        // The word "nothing" keeps a ray that misses apart from a hit on ground without a name,
        // which gives an empty string. The caller holds `warnings`, so what was already said is
        // remembered from one call to the next.
        const std::optional<RayHit> hit = DownOnto(point, 5, 10, kDefaultRayLayers);
        return hit ? MaterialNameFromHit(*hit, warnings) : "nothing";
    }
};

TEST_F(ForestToolsTest, TheGroundIsNamedByTheMaterialOfTheTriangleThatARayMeets) {
    Floor();
    Spawn(R"({"name": "Crate", "position": [30, 0, 0], "components": {"BoxCollider": {},
              "MeshRenderer": {"mesh": "Meshes/Cube", "material": "Scenery/Brick"}}})");
    Spawn(R"({"name": "Wall", "position": [40, 0, 0], "components": {"BoxCollider": {}}})");
    Spawn(R"({"name": "Ball", "position": [50, 0, 0], "components": {"SphereCollider": {}}})");
    const LogCapture log;
    WarningOnce warnings;
    EXPECT_EQ(NameBelow({-5, 0, 0}, warnings), "AsphaltTwoLanes");
    EXPECT_EQ(NameBelow({5, 0, 5}, warnings), "Grass") << "the second part, past the first's six indices";
    EXPECT_EQ(NameBelow({30, 0, 0}, warnings), "Brick") << "a box goes by its first material";
    // A ball yields no name and no warning either, unlike the box without a renderer below.
    EXPECT_EQ(NameBelow({50, 0, 0}, warnings), "");
    EXPECT_EQ(log.Text(), "");
    for (int texel = 0; texel < 3; ++texel) EXPECT_EQ(NameBelow({40, 0, 0}, warnings), "");
    EXPECT_EQ(log.Text(), "Wall has no renderer to name the ground by\n") << "said once";
}

TEST_F(ForestToolsTest, APartWithoutAMaterialNamesNothingAndSaysSoOnce) {
    Floor(/*bothMaterials=*/false);
    const LogCapture log;
    WarningOnce warnings;
    EXPECT_EQ(NameBelow({5, 0, 0}, warnings), "");
    // Another point on the same part: the warning goes by object and slot, not by the place met,
    // so no second line appears.
    EXPECT_EQ(NameBelow({6, 0, 1}, warnings), "");
    EXPECT_EQ(NameBelow({-5, 0, 0}, warnings), "AsphaltTwoLanes");
    EXPECT_EQ(log.Text(), "Floor has no material in slot 1 to name the ground by\n");
}

TEST_F(ForestToolsTest, RotateAroundTurnsAboutThePivotByTheAngleOfTheRotation) {
    Object& post = Spawn(R"({"name": "Post", "position": [2, 0, 0]})");
    // The offset from the pivot is (1, 0, 0). A quarter turn makes it (0, 0, -1), which added to
    // the pivot gives (1, 0, -1), and the post itself turns by the same 90 degrees.
    TransformExtensions::RotateAround(post, Vec3(1, 0, 0), AngleAxis(90, kUp));
    EXPECT_TRUE(Near(post.Position(), {1, 0, -1})) << "a quarter turn right takes +x to -z";
    EXPECT_NEAR(post.EulerAngles().y, 90, 1e-3f);

    Object& pivot = Spawn(R"({"name": "Pivot", "position": [1, 1, -1]})");
    // The pivot is now 1 m above the post, so half a turn about x carries the post from 1 m below
    // it to 1 m above, at y = 2.
    TransformExtensions::RotateAround(post, pivot, AngleAxis(180, kRight));
    EXPECT_TRUE(Near(post.Position(), {1, 2, -1}, 1e-5f));
    // The identity has no definite axis, so this checks that the position comes through unchanged
    // and not as NaN.
    TransformExtensions::RotateAround(post, pivot, Quat());
    EXPECT_TRUE(Near(post.Position(), {1, 2, -1}, 1e-5f)) << "no rotation leaves it be";
}

TEST_F(ForestToolsTest, ARoadWithoutNodesOrWithoutAPlaceForPlantsGrowsNoForest) {
    const LogCapture log;
    Object& tool = Spawn(R"({"components": {"ForestAroundRoad": {"TreeCount": 10, "Trees": true}}})");
    game.Frame();
    // Both complaints come from the same frame: one missing object must not hide the other.
    EXPECT_THAT(log.Text(), testing::HasSubstr("no \"ScenePlants\" to grow under"));
    EXPECT_THAT(log.Text(), testing::HasSubstr("no road \"Road1\""));

    Spawn(R"({"name": "ScenePlants"})");
    Spawn(R"({"name": "Road1", "components": {"QorRoad": {}}})");
    // Called directly, because the objects it looks for were made after the frame in which the
    // tool ran. The road now exists but has no nodes, so no place is tested.
    tool.Get<ForestAroundRoad>()->CreateTrees();
    EXPECT_THAT(log.Text(), testing::HasSubstr("\"Road1\" has no nodes to grow a forest along"));
    EXPECT_EQ(tool.Get<ForestAroundRoad>()->tally.candidates, 0);
}

TEST_F(ForestToolsTest, PlacesBesideTheRoadReachNoFurtherThanWhatTheSideRayMeets) {
    Floor();
    Spawn(R"({"name": "Road1", "components": {"QorRoad": {"Navs": ["Nav0", "Nav1"]}}, "children": [
              {"name": "Nav0", "position": [0, 0, -10]}, {"name": "Nav1", "position": [0, 0, 10]}]})");
    // Its near face stands 7.5 m to the right of the road.
    Spawn(R"({"name": "Wall", "position": [8, 2, 0], "components": {"BoxCollider": {"size": [1, 4, 40]}}})");
    ForestAroundRoad& forest =
        *Spawn(R"({"components": {"ForestAroundRoad": {"SideMaxDistance": 30}}})").Get<ForestAroundRoad>();
    // No frame has been played, so the road that the sectors are measured along is set by hand.
    forest.road = FindRole<RoadNodes>("Road1");
    Random::Shared().Seed(5);
    for (const auto& [side, reach] : {std::pair(1, 7.5f), {-1, 30.0f}}) {
        // Cleared for each side, so that the 400 rays are those of 200 places on this side alone
        // and `farthestOut` does not carry over.
        forest.tally = {};
        forest.CreateNavSectorSide(0, 200, side);
        EXPECT_EQ(forest.tally.rays, 400) << "a ray to the side and one to the ground for each place";
        EXPECT_LE(forest.tally.farthestOut, reach) << side;
        // On the open side half the reach is 15 m, so only a draw that allows the full 30 m can
        // pass 27 m. About 60 of the 200 places get that chance, and the fixed seed keeps the
        // outcome the same from run to run.
        EXPECT_GT(forest.tally.farthestOut, reach * 0.9f) << "three times in ten it may go all the way, " << side;
    }
}

TEST_F(ForestToolsTest, TheMapGeneratorSkipsWhatItCannotPlantSayingSoOnce) {
    Floor();
    // Two texels over the floor, which lie one texel toward "Zero": the fir texel on the asphalt, the grass on grass.
    Object& tool = Spawn(R"({"name": "Woods", "components": {"MapForestGenerator": {
        "TotalFirCount": 2147483647, "TotalGrassCount": 8, "FirMapColor": [0, 0.4, 0, 1],
        "GrassMapColor": [0.4, 0.9, 0.2, 1], "TreeMapColor": [1, 1, 1, 1], "BushMapColor": [1, 1, 1, 1],
        "TreePlusBushMapColor": [1, 1, 1, 1], "SunFlowerMapColor": [1, 1, 1, 1]}},
        "children": [{"name": "Zero", "position": [0, 0, 10]}, {"name": "Max", "position": [20, 0, 30]}]})");
    MapForestGenerator& generator = *tool.Get<MapForestGenerator>();
    // Texels of 10 by 20 m, shifted one toward "Zero", cover exactly the halves of the floor: x
    // -10..0 and 0..10, both with z -10..10.
    generator.map_tex = std::make_shared<Texture>(2, 1);
    generator.map_tex->EditPixels().Set(0, 0, ToColor32(generator.FirMapColor));
    generator.map_tex->EditPixels().Set(1, 0, ToColor32(generator.GrassMapColor));
    const LogCapture log;
    generator.CreateTrees();
    EXPECT_EQ(generator.tally.candidates, 0);
    // As a float, 2147483647 firs on a single texel become 2147483648, one more than an int holds.
    // The number is worked out before a template is looked for, so the missing fir template goes
    // unmentioned.
    EXPECT_THAT(log.Text(), testing::HasSubstr("plants on a texel are more than Woods can count\n"
                                               "Woods has no template of the kind grass to plant\n"));
    // Split also returns the empty piece after the last line break, so two messages make three
    // pieces.
    EXPECT_EQ(Count(Split(log.Text(), '\n')), 3) << "one line each, and no more";

    generator.TotalFirCount = 2;
    generator.FirExamples = {Load<Template>("Plants/fir1")};
    generator.GrassExamples = {Load<Template>("Plants/grass1")};
    generator.CreateTrees();
    // Two firs are tried on the asphalt texel and eight tufts on the other, so only the tufts find
    // grass.
    EXPECT_EQ(generator.tally.candidates, 2 + 8);
    EXPECT_EQ(generator.tally.onGrass, 8);
    EXPECT_EQ(generator.tally.spaced, 10) << "even the points off the grass, at the origin";

    // A place off the grass is the origin, and still kept from what is recorded.
    generator.AddCreatedTreeToPosArray({0, 0, 0.5f});
    for (const auto& [spacing, spaced] : {std::pair(1.0f, 0), {0.4f, 1}, {0.0f, 0}}) {
        generator.tally = {};
        EXPECT_FALSE(generator.PlaceObjectOnTexel(nullptr, 0, 0, spacing));
        EXPECT_EQ(generator.tally.spaced, spaced) << spacing;
    }
}

class LodMakerTest : public GameTest {
protected:
    /// Members straight ahead of the camera at `distances`, each with a near and a far model.
    LodMaker& Members(const std::vector<float>& distances, std::string_view distancesJson) {
        Spawn(R"({"name": "Cam", "tag": "MainCamera", "components": {"Camera": {}}})");
        Json props = Json::Parse(
            fmt::format(R"({{"name": "Stacks", "components": {{"LodMaker": {}}}}})", distancesJson), "stacks");
        Json& maker = props["components"]["LodMaker"];
        for (int member = 0; member < Count(distances); ++member) {
            const std::string name = "Stack" + std::to_string(member);
            Json model = Json::Object({{"MeshRenderer", Json::Object({{"mesh", "Meshes/Cube"}})}});
            props["children"].Push(
                Json::Object({{"name", name},
                              {"position", Vec3(0, 0, distances[member])},
                              {"children", Json::Array({Json::Object({{"name", "Near"}, {"components", model}}),
                                                        Json::Object({{"name", "Far"}, {"components", model}})})}}));
            // Both lists are filled in the same pass because the switch pairs near and far models
            // by their index.
            maker["Lods0"].Push(name + "/Near");
            maker["Lods1"].Push(name + "/Far");
        }
        return *Spawn(props.Dump()).Get<LodMaker>();
    }

    /// Which of its models a member shows: "near", "far", "both" or "none".
    static std::string Shown(int member) {
        const std::string stack = "Stacks/Stack" + std::to_string(member);
        const bool near = Find<Renderer>(stack + "/Near")->Enabled(), far = Find<Renderer>(stack + "/Far")->Enabled();
        return near && far ? "both" : near ? "near" : far ? "far" : "none";
    }
};

TEST_F(LodMakerTest, AFarModelShowsBetweenTheTwoDistancesWhereTheSceneSetsThemSo) {
    const std::vector<float> distances = {100, 100.5f, 300, 300.5f, 10};
    LodMaker& maker = Members(distances, R"({"Lod1MaxDistance": 300, "Lod0MaxDistance": 100})");
    for (std::size_t frame = 0; frame < distances.size(); ++frame) game.Frame();
    // The limits are kept squared, so distances are compared without a square root: 100.5 m is
    // 10100.25, just past 10000, and goes to the far model.
    EXPECT_EQ(maker.Lod1MaxSquareDistance, 90000);
    EXPECT_EQ(maker.Lod0MaxSquareDistance, 10000);
    const char* expected[] = {"near", "far", "far", "none", "near"};
    for (int member = 0; member < Count(distances); ++member) {
        EXPECT_EQ(Shown(member), expected[member]) << "at " << distances[member] << " m; a threshold counts inside";
    }
}

TEST_F(LodMakerTest, ByItsDefaultsAMemberShowsNearOrNothing) {
    const std::vector<float> distances = {40, 50, 60, 250};
    Members(distances, "{}");
    for (std::size_t frame = 0; frame < distances.size(); ++frame) game.Frame();
    const char* expected[] = {"near", "near", "none", "none"};
    for (int member = 0; member < Count(distances); ++member) EXPECT_EQ(Shown(member), expected[member]);
}

TEST_F(LodMakerTest, ItHandlesOneMemberAFrameBeginningWithTheSecond) {
    LodMaker& maker = Members({400, 400, 400}, "{}");
    // Rows are frames and columns are members. Models start out enabled, so "both" marks a member
    // that has not been handled yet. The index moves on before it is used, which gives the order
    // 1, 2, 0 and leaves it at 0.
    const std::vector<std::vector<std::string>> frames = {
        {"both", "none", "both"}, {"both", "none", "none"}, {"none", "none", "none"}};
    for (const std::vector<std::string>& shown : frames) {
        game.Frame();
        for (int member = 0; member < 3; ++member) EXPECT_EQ(Shown(member), shown[member]) << maker.iterator;
    }
    EXPECT_EQ(maker.iterator, 0);
    EXPECT_EQ(maker.currentSquareDistance, 160000);
}

TEST_F(LodMakerTest, UnequalListsSwitchOnlyTheMembersThatHaveBoth) {
    const LogCapture log;
    LodMaker& maker = Members({400, 400}, "{}");
    // Cut before the first frame, so that the switch starts with uneven lists. `max_iteration` is
    // then the last index that has a pair, min(2, 1) - 1 = 0, and the member without a partner
    // keeps both states as they were.
    maker.Lods1.pop_back();
    game.Frame();
    game.Frame();
    EXPECT_THAT(log.Text(), testing::HasSubstr("Stacks has 2 near models and 1 far ones"));
    EXPECT_EQ(maker.max_iteration, 0);
    EXPECT_EQ(Shown(0), "none");
    EXPECT_EQ(Shown(1), "both");
}

}  // namespace
}  // namespace marvek
