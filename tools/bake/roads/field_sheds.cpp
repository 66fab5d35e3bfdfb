#include <fmt/core.h>

#include "bake/mesh/model.h"
#include "bake/roads/road_map.h"
#include "engine/core/random.h"

// Plank sheds by the hay meadows, each with a tin board on a post by its door. A shed sits down on the terrain as the
// map loads, where the ground's triangles lie a little off the height that the bake works with, and its board is
// hung on the post by the board's handle.
namespace marvek {
namespace {

using namespace finishes;

constexpr const char* kShed = "Scenery/FieldShed";
constexpr const char* kBoard = "Scenery/FieldShedBoard";
constexpr float kHalfWidth = 2.2f, kDepth = 3.2f, kEaves = 2.3f, kRidge = 3.3f;  // m
constexpr Vec3 kPostTop{kHalfWidth + 0.7f, 1.9f, -0.4f};                         // in front, beside the door, m
constexpr Vec2 kBoardSize{0.8f, 0.55f};                                          // m
constexpr float kSpacing = 700, kNearest = 28, kFurthest = 60;                   // along and off the road, m

Shape ShedShape() {
    const Finish planks = kPainted.Tinted(Rgb(0x7C6A56)), dark = kPainted.Tinted(Rgb(0x4A3E34));
    Shape shed = Block({-kHalfWidth, -0.4f, 0}, {kHalfWidth, kEaves, kDepth}, planks);
    shed += Clad(Extrude({{-kHalfWidth, kEaves}, {kHalfWidth, kEaves}, {0, kRidge - 0.05f}}, kDepth)
                     .Crease(0)
                     .Move({0, 0, kDepth / 2}),
                 planks);
    const float over = kHalfWidth + 0.3f, low = kEaves - 0.25f;
    const Contour slopes{{-over, low},        {0, kRidge},         {over, low},
                         {over, low + 0.12f}, {0, kRidge + 0.12f}, {-over, low + 0.12f}};
    shed += Clad(Extrude(slopes, kDepth + 0.5f).Crease(0).Move({0, 0, kDepth / 2}), kTarred);
    shed += Block({-0.6f, 0, -0.04f}, {0.6f, 1.9f, 0.02f}, dark);
    shed += Strut({kPostTop.x, -0.4f, kPostTop.z}, kPostTop + kUp * 0.1f, 0.06f, dark);
    return shed;
}

/// Its handle, the child "magnet", is at the middle of its top edge, on its back.
Shape BoardShape() {
    const Vec2 half = kBoardSize / 2.0f;
    Shape board = Block({-half.x, -half.y, 0}, {half.x, half.y, 0.03f}, kPainted.Tinted(Rgb(0x2A5CA8)));
    board += Block({-half.x + 0.05f, -half.y + 0.05f, -0.005f}, {half.x - 0.05f, half.y - 0.05f, 0}, kChalk);
    // A sheaf of hay on the tin.
    for (const float x : {-0.1f, 0.0f, 0.1f})
        board += Block({x - 0.025f, -0.15f, -0.01f}, {x + 0.025f, 0.12f, -0.005f}, kPainted.Tinted(Rgb(0xC4A05C)));
    return board;
}

void WriteShed(Job& job) {
    const auto look = [](const char* mesh) {
        return Json::Object({{"mesh", mesh}, {"material", kPainted.material}, {"castShadows", "Off"}});
    };
    job.WriteMesh(kShed, ToMesh(ShedShape()));
    job.WriteMesh(kBoard, ToMesh(BoardShape()));
    Json board = Json::Object({{"name", "Board"}, {"position", Vec3(0, 1, kDepth / 2)}});
    board["components"]["MeshRenderer"] = look(kBoard);
    board["children"].Push(Json::Object({{"name", "magnet"}, {"position", Vec3(0, kBoardSize.y / 2, 0.03f)}}));
    Json point = Json::Object({{"name", "BoardHook"}, {"position", kPostTop + Vec3(0, 0, -0.08f)}});
    // By a reference of its own, since a search by name from the root would find the first shed's board on the map.
    constexpr int kSetByAuthor = 2;
    point["components"]["Magnet"] =
        Json::Object({{"getPointMode", kSetByAuthor}, {"target", "../Board"}, {"applyRotation", true}});

    Json shed = Json::Object({{"name", "FieldShed"}, {"children", Json::Array({board, point})}});
    shed["components"]["MeshRenderer"] = look(kShed);
    shed["components"]["QorHouse"] = Json::Object({{"SetNow", true}});
    job.WriteTemplate(kShed, shed);
}

}  // namespace

void BuildFieldSheds(Landscape& land, const RoadLayout& layout) {
    if (!layout.Number("hay")) return;
    Random random(layout.Seed() + 2);
    int count = 0;
    for (float station = kSpacing / 2; station < layout.Length(); station += kSpacing) {
        const float side = count % 2 ? 1 : -1, out = random.Float(kNearest, kFurthest);
        const Vec2 place = layout.Beside(station, side * out);
        if (land.Ground().Clearance(place) < kNearest / 2 || land.IsBuiltOn(place, 8)) continue;
        // Its door to the road.
        const float yaw = layout.HeadingAt(station) + 90 * side;
        land.BuildAt({.solids = {{{-kHalfWidth, 0, 0}, {kHalfWidth, kRidge, kDepth}}}}, land.Ground().OnGround(place),
                     yaw);
        land.AddObject(Json::Object({{"name", fmt::format("FieldShed{}", count++)},
                                     {"template", kShed},
                                     {"position", land.Ground().OnGround(place)},
                                     {"rotation", Vec3(0, yaw, 0)}}));
    }
}

RECIPE(FieldSheds) {
    plan.Add("FieldShed", WriteShed);
}

}  // namespace marvek
