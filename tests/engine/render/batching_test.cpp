/*
 * Draws scenes of many objects and compares the counted draw calls and triangles with numbers
 * worked out by hand. Seen then reads the colour at a world position, so that a low count cannot
 * come from things that are missing. Separate renderers, instanced placements, level groups and
 * static batches are covered in turn, and last a mesh that is edited in place.
 */
#include "engine/render/instanced_renderer.h"
#include "engine/render/lod_group.h"
#include "engine/render/static_batch.h"
#include "render_test.h"

namespace marvek {
namespace {

using BatchingTest = RenderTest;

TEST_F(BatchingTest, FiveThousandCopiesTakeADrawCallForEachMaterial) {
    camera.Owner().SetPosition({50, 25, -100});
    // A grid of 100 columns and 50 rows: rows 0 to 24 are red, the rest green. The quads are 1.2
    // wide at a spacing of 1, so neighbours overlap and leave no gaps.
    for (int i = 0; i < 5000; ++i) Place("Quad", i < 2500 ? "Red" : "Green", Vec3(i % 100, i / 100, i % 3), Vec3(1.2f));
    // This lies behind the camera at z -100, and must add neither a draw call nor triangles.
    Place("Sphere", "Red", {0, 0, -200});
    const DrawStats drawn = Drawn();
    EXPECT_EQ(drawn.drawCalls, 2);
    EXPECT_EQ(drawn.triangles, 10000);
    EXPECT_TRUE(IsColor(Seen({95, 5, 0}), "#FF0000"));
    EXPECT_TRUE(IsColor(Seen({5, 45, 0}), "#00FF00"));
}

TEST_F(BatchingTest, AForestCullsEachTreeAndPicksItsLevel) {
    Object& forest = Spawn(R"({"components": {"InstancedRenderer": {"material": "Red", "levels": [
        {"mesh": "Meshes/Cube", "distance": 20}, {"mesh": "Meshes/Quad", "materials": ["Green"], "distance": 100}],
        "placements": [[-2, 0, 0, 45, 1], [2, 0, 0, 0, 1], [0, 0, 40, 0, 5], [0, 9, 200, 0, 1], [0, 0, -15, 0, 1]]}}})");
    // Two near cubes of 12 triangles and one quad of 2. The tree at z 200 is beyond the last
    // level, and the one at z -15 is behind the camera.
    EXPECT_EQ(Drawn().triangles, 2 * 12 + 2);
    EXPECT_TRUE(IsColor(Seen({2, 0, 0}), "#FF0000"));
    EXPECT_TRUE(IsColor(Seen({0, 0, 40}), "#00FF00"));
    forest.SetPosition({0, 0, 70});
    // Moved by 70, the tree from z 40 is now too far away, while the one from behind has come into
    // view. With the first two that makes three quads.
    EXPECT_EQ(Drawn().triangles, 3 * 2);
}

TEST_F(BatchingTest, ALodGroupShowsOneLevelByDistanceAndQuality) {
    Object& tree = Spawn(R"({"components": {"LodGroup": {"levels": [
            {"distance": 20, "objects": ["Near"]}, {"distance": 50, "renderers": ["Far"]}]}},
        "children": [{"name": "Near", "components": {"MeshRenderer": {"mesh": "Meshes/Cube", "material": "Red"}}},
                     {"name": "Far", "components": {"MeshRenderer": {"mesh": "Meshes/Quad", "material": "Red"}}}]})");
    // The original is destroyed at once, so the levels of the copy have to refer to the copy's own
    // children.
    Object& copy = *Instantiate(tree);
    DestroyNow(tree);
    // Distance, quality and expected triangles. The same place shows the cube at level 4 and the
    // quad at level 0, and at z 60 the quad is gone at level 4 but back at level 6: quality
    // stretches the distances.
    const std::tuple<float, int, int> cases[] = {{0, 4, 12}, {20, 4, 2}, {60, 4, 0}, {0, 0, 2}, {60, 6, 2}};
    for (const auto& [z, quality, triangles] : cases) {
        copy.SetPosition({0, 0, z});
        graphics.SetQualityLevel(quality);
        game.Frame();
        EXPECT_EQ(Drawn().triangles, triangles) << z << " m at level " << quality;
        EXPECT_EQ(copy.Child(1).Get<Renderer>()->IsVisible(), triangles == 2);
    }
}

TEST_F(BatchingTest, AStaticBatchMergesDifferentMeshesAndLetsGoOfWhatChanges) {
    Object& village = CreateObject("Village");
    village.Add<StaticBatch>();
    MeshRenderer& cube = Place("Cube", "Red", {-3, 0, 0});
    MeshRenderer& sphere = Place("Sphere", "Red");
    // A negative scale reverses the winding of the triangles, so merging must turn them round or
    // this quad would be culled as a back face.
    MeshRenderer& mirrored = Place("Quad", "Red", {3, 0, 0}, {-1, 1, 1});
    for (MeshRenderer* house : {&cube, &sphere, &mirrored}) house->Owner().SetParent(village);
    game.Frame();
    // The batch formed in the frame before. Moving its root must carry the merged geometry along
    // and keep it to one draw call.
    village.SetPosition({0, 2, 0});
    EXPECT_EQ(Drawn().drawCalls, 1);
    EXPECT_TRUE(IsColor(Seen({3, 2, 0}), "#FF0000"));

    DestroyNow(cube.Owner());
    // A material of its own takes the sphere out of the batch, as destruction did the cube. What
    // is left must show neither the old cube nor a red sphere.
    sphere.OwnMaterial()->SetMainColor(kWhite);
    EXPECT_TRUE(IsColor(Seen({-3, 2, 0}), "#000000"));
    EXPECT_TRUE(IsColor(Seen({0, 2, 0}), "#FFFFFF"));
    village.SetActive(false);
    EXPECT_EQ(Drawn().drawCalls, 0);
    village.SetActive(true);
    EXPECT_TRUE(IsColor(Seen({3, 2, 0}), "#FF0000"));
}

TEST_F(BatchingTest, AnEditedMeshIsDrawnAndCulledAsItNowIs) {
    MeshRenderer& edited = Place("Quad", "Red", {100, 0, 0}, Vec3(4));
    EXPECT_EQ(Drawn().drawCalls, 0);
    Mesh& mesh = *edited.OwnMesh();
    // Vertices are in local space: -25 at scale 4 is -100 m, which brings the quad from x 100 to
    // the middle. Culling by the old bounds would still hide it.
    for (Vec3& position : mesh.positions) position.x -= 25;
    // This has to be a copy, since replacing the parts below destroys the indices it came from.
    const std::vector<std::uint32_t> both = mesh.parts[0].indices;
    mesh.parts = {{"", {both.begin(), both.begin() + 3}}, {"", {both.begin() + 3, both.end()}}};
    mesh.Changed();
    edited.SetSharedMaterial(Load<Material>("Green"), 1);
    // The two points lie in different triangles. Which one is red depends on the diagonal, so the
    // sums ask for one of each colour in either order.
    const Color32 upper = Seen({0, 1.5f, 0}), lower = Seen({0, -1.5f, 0});
    EXPECT_EQ(upper.r + lower.r, 255);
    EXPECT_EQ(upper.g + lower.g, 255);
    // The edit went to the renderer's own mesh and left the shared one whole.
    EXPECT_EQ(Load<Mesh>("Meshes/Quad")->parts.size(), 1u);
}

}  // namespace
}  // namespace marvek
