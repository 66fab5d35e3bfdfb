#include <fmt/core.h>

#include "bake/mesh/model.h"
#include "bake/roads/road_map.h"

// An old road of concrete slabs on a low bank, which keeps beside the main road on its left. It is made in stretches
// that the game lays only while the camera is near them, from the template "Road/Slabs", and a car may drive on it.
namespace marvek {
namespace {

using namespace finishes;

constexpr const char* kTileName = "Slabs";  // under the folder that `TerrainSquare` takes its tiles from
const std::string kTile = fmt::format("Road/{}", kTileName);
constexpr float kTileLength = 50, kSlabLength = 5, kSlabWidth = 3;  // m
constexpr float kBank = 1.8f, kBankFoot = 8;                        // its height, and its half width at the foot, m
constexpr float kFromRoad = -55;                                    // to the left of the main road's centre line, m
constexpr float kVisibleRange = 450;                                // by |dx| + |dy| + |dz|, m

/// Along z from 0 to its length, two slabs wide, with a joint between each pair of slabs.
Shape TileShape() {
    const Finish earth = kPainted.Tinted(Rgb(0x8C8A62)), concrete = kCement.Tinted(Rgb(0xD4D0C4));
    const Contour bank{{-kBankFoot, -0.6f},
                       {kBankFoot, -0.6f},
                       {kSlabWidth + 0.4f, kBank - 0.02f},
                       {-kSlabWidth - 0.4f, kBank - 0.02f}};
    Shape tile = Clad(Extrude(bank, kTileLength).Move({0, 0, kTileLength / 2}), earth);
    for (float z = 0; z < kTileLength; z += kSlabLength) {
        for (const float side : {-1.0f, 1.0f}) {
            const float inner = side * 0.04f, outer = side * kSlabWidth;
            tile += Block({std::min(inner, outer), kBank - 0.05f, z + 0.05f},
                          {std::max(inner, outer), kBank + 0.08f, z + kSlabLength - 0.05f}, concrete);
        }
    }
    return tile;
}

void WriteTile(Job& job) {
    job.WriteMesh(kTile, ToMesh(TileShape()));
    Json tile = Json::Object({{"name", "Slabs"}});
    tile["components"]["MeshRenderer"] =
        Json::Object({{"mesh", kTile}, {"material", kPainted.material}, {"castShadows", "Off"}});
    tile["components"]["MeshCollider"] = Json::Object({{"mesh", kTile}, {"material", "Surfaces/Track"}});
    tile["layer"] = Layer::kRoad;
    job.WriteTemplate(kTile, tile);
}

}  // namespace

void LaySlabRoad(Landscape& land, const RoadLayout& layout) {
    if (!layout.Number("slabs")) return;
    Json squares = Json::Array();
    int count = 0;
    for (float station = -RoadLayout::kLeg; station < layout.Length() + RoadLayout::kLeg; station += kTileLength) {
        const Vec3 from = land.Ground().OnGround(layout.Beside(station, kFromRoad));
        const Vec3 to = land.Ground().OnGround(layout.Beside(station + kTileLength, kFromRoad));
        Json square = Json::Object({{"name", fmt::format("Square{}", count++)},
                                    {"position", from - kUp * 0.1f},
                                    {"rotation", EulerAngles(LookRotation(to - from))}});
        square["components"]["TerrainSquare"] =
            Json::Object({{"PrefabName", kTileName}, {"VisibleRange", kVisibleRange}});
        squares.Push(std::move(square));
    }
    land.AddObject(Json::Object({{"name", "SlabRoad"}, {"children", squares}}));
}

RECIPE(SlabRoad) {
    plan.Add("Slabs", WriteTile);
}

}  // namespace marvek
