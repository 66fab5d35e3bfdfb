#include <fmt/core.h>

#include "bake/roads/road_map.h"
#include "engine/core/random.h"

// Firs far from the road, as flat cut-outs that turn to face the driver: a wall on the horizon ahead, which travels
// with the car, and the shelter belts that line the fields of the steppe.
namespace marvek {
namespace {

constexpr const char* kBackdrop = "Scenery/ForestBackdrop";
constexpr const char* kCutOut = "Scenery/Plants/Fir0CutOut";
constexpr float kHalfWidth = 480, kNearest = 260, kDepth = 160;  // of the band of firs, beyond the backdrop's place, m
constexpr float kSpacing = 16, kSunk = 6;                        // m
constexpr int kRows = 3;

constexpr float kBeltOffset = 115, kBeltLength = 320, kBeltSpacing = 8;  // from the centre line, and along it, m
constexpr float kBeltEvery = 900;                                        // along the road, m

Json CutOut(std::string name, const Vec3& position, float scale) {
    Json card = Json::Object({{"name", std::move(name)}, {"position", position}, {"scale", Vec3(scale)}});
    card["components"]["MeshRenderer"] =
        Json::Object({{"mesh", kCutOut}, {"material", kCutOut}, {"castShadows", "Off"}, {"receiveShadows", false}});
    card["components"]["UnitBillboard"] = Json::Object();
    return card;
}

Json Card(Random& random, int row, int column) {
    const float x = -kHalfWidth + (column + random.Float(0, 0.8f)) * kSpacing;
    const float z = kNearest + (row + random.Float(0, 0.9f)) * kDepth / kRows;
    const float scale = random.Float(1.7f, 2.6f);
    return CutOut(fmt::format("Fir{}_{}", row, column), {x, -kSunk * scale, z}, scale);
}

void WriteBackdrop(Job& job) {
    Random random(7);
    Json cards = Json::Array();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column * kSpacing < 2 * kHalfWidth; ++column) cards.Push(Card(random, row, column));
    }
    Json backdrop = Json::Object({{"name", "ForestBackdrop"}, {"children", cards}});
    backdrop["components"]["far_forest_obtacle"] = Json::Object();
    job.WriteTemplate(kBackdrop, backdrop);
}

}  // namespace

void AddForestBackdrop(Landscape& land, const RoadLayout& layout) {
    if (layout.Number("backdrop")) land.AddObject(Json::Object({{"template", kBackdrop}}));
}

void PlantShelterBelts(Landscape& land, const RoadLayout& layout) {
    if (!layout.Number("belts")) return;
    Random random(layout.Seed());
    Json belts = Json::Array();
    int count = 0;
    for (float start = kBeltEvery / 2, side = 1; start + kBeltLength < layout.Length();
         start += kBeltEvery, side = -side) {
        for (float along = 0; along < kBeltLength; along += kBeltSpacing) {
            const float station = start + along + random.Float(0, kBeltSpacing / 2);
            const Vec2 place = layout.Beside(station, side * (kBeltOffset + random.Float(-3, 3)));
            if (land.Ground().Clearance(place) < 4) continue;
            const Vec3 foot = land.Ground().OnGround(place) - kUp * 0.5f;
            belts.Push(CutOut(fmt::format("Fir{}", count++), foot, random.Float(0.8f, 1.25f)));
        }
    }
    land.AddObject(Json::Object({{"name", "ShelterBelts"}, {"children", belts}}));
}

RECIPE(ForestBackdrop) {
    plan.Add("ForestBackdrop", WriteBackdrop);
}

}  // namespace marvek
