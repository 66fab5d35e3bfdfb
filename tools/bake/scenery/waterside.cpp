/*
 * Makes water for a landscape: flooded surfaces with their trigger volumes, a landing stage with
 * its boat, and waves along a beach. Flood cuts its surface out of the terrain and writes it as a
 * model of its own. The boat and the foam are instead baked once as templates by the recipe at the
 * end, and AddLanding and AddShoreWaves place them by the names "Water/Boat" and
 * "Water/ShoreWave", which must stay the same in both places. Heights are measured from the water
 * level that the caller passes in.
 */
#include "bake/scenery/waterside.h"

#include "bake/mesh/model.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

constexpr float kDeckHeight = 0.75f;  ///< above the water, m
constexpr float kHalfDeck = 1.5f;

/// The flooded triangles of the terrain, raised to the level, each vertex with its depth.
Shape Surface(const GroundPlan& ground, const Waters& waters) {
    // A stride of 1 leaves `highest` at the level itself; a stride of 2 lifts it by half a grid
    // cell.
    Shape surface = ground.Terrain(waters.stride);
    // The true shore may lie between the corners of a coarser grid.
    const float highest = waters.level + (waters.stride - 1) * GroundPlan::kCell / 2;
    // One corner that is low enough and inside the area keeps the whole triangle, so the surface
    // runs on a little under the banks and past the edge of the area instead of stopping short of
    // the shore.
    std::erase_if(surface.triangles, [&](const Shape::Triangle& triangle) {
        return std::ranges::none_of(triangle.corners, [&](std::uint32_t corner) {
            const Vec3& point = surface.vertices[corner].position;
            return point.y < highest && waters.area.Contains(OnMap(point));
        });
    });
    return surface.Edit([&](Shape::Vertex& vertex) {
        // The depth comes from the old height of the ground, which this same assignment replaces.
        // It is negative at corners that lie above the water.
        vertex = {{vertex.position.x, waters.level, vertex.position.z}, kUp, {waters.level - vertex.position.y, 0}};
    });
}

/// Its deck is at height 0 and runs along +z.
Prop LandingStage(float length) {
    constexpr float kPlank = 0.3f, kPileDepth = 6, kSkirt = 1.5f;  // m
    const Finish timber = kPainted.Tinted(Rgb(0x5C4A38));
    Shape stage;
    for (int plank = 0; plank * kPlank < length; ++plank) {
        // The remainder runs 0, 2, 4, 1, 3 and repeats, so neighbouring planks differ in shade,
        // between 0.85 and 1.05 of the base colour.
        const Finish weathered = kPainted.Tinted(Shaded(Rgb(0xA08868), 0.85f + 0.05f * (plank * 7 % 5)));
        // Planks fill 93% of their spacing, which leaves gaps of about 2 cm. The last one may
        // stick out past `length`: at 10 m it ends at 10.18 m.
        stage += Block({-kHalfDeck, -0.06f, plank * kPlank}, {kHalfDeck, 0, (plank + 0.93f) * kPlank}, weathered);
    }
    stage += Block({0.05f - kHalfDeck, -kSkirt, 0}, {kHalfDeck - 0.05f, -0.06f, length - 0.05f}, timber);
    // Piles are set from the far end back towards the shore: a stage of 10 m has them at 9.7, 5.7
    // and 1.7 m.
    for (float z = length - 0.3f; z > 0; z -= 4) {
        stage +=
            Cylinder(0.13f, 0.12f, kPileDepth + 0.35f, 7).Move({kHalfDeck, -kPileDepth, z}).Paint(timber).AddMirrored();
    }
    return {stage, {{{-kHalfDeck, -kPileDepth, 0}, {kHalfDeck, 0, length}}}};
}

/// A cabin launch, afloat at height 0 with its bow to +z.
Shape Boat() {
    const auto hull = [](float from, float to) {
        std::vector<Path> sections;
        for (const auto& [z, beam] :
             {std::pair(-2.8f, 0.95f), {-1.0f, 1.1f}, {1.0f, 1.0f}, {2.3f, 0.6f}, {3.2f, 0.02f}}) {
            // The rim of the hull climbs towards the bow only, since the factor is 1 for any z up
            // to 0: it stands at 0.75 m at the stern and at about 1.21 m at the bow.
            const float sheer = 1 + 0.06f * std::max(z, 0.0f) * z;
            const auto side = [&](float height) {
                return Vec3(beam * Lerp(0.45f, 1, height), Lerp(-0.6f, 0.75f * sheer, height), z);
            };
            const Vec3 mirror(-1, 1, 1);
            sections.push_back({side(from), side(to), side(to) * mirror, side(from) * mirror});
        }
        return Loft(sections, {.closed = true, .capped = true});
    };
    // `from` and `to` are shares of the hull's height. Both parts must meet at the same share,
    // here 0.62, or a gap or an overlap shows between the two colours.
    Shape boat = hull(0, 0.62f).Paint(kPainted.Tinted(Rgb(0x1F5C96))) + hull(0.62f, 1).Paint(kChalk);
    boat += RoundedBox({1.45f, 1.1f, 1.9f}, 0.14f).Move({0, 1.2f, 0.1f}).Paint(kChalk);
    boat += RoundedBox({1.48f, 0.4f, 1.93f}, 0.1f).Move({0, 1.36f, 0.1f}).Paint(kWindow);
    boat += RoundedBox({1.6f, 0.08f, 2.3f}, 0.03f).Move({0, 1.77f, 0}).Paint(kSignalRed);
    return boat + Strut({0, 1.8f, -0.4f}, {0, 2.9f, -0.55f}, 0.02f, kZinc);
}

/// The foam of a shore wave with its crest along x at y = 0, standing up out of the water (+z), and its trail out to
/// +y. Its ends thin out.
Shape ShoreWave() {
    constexpr float kHalfLength = 12, kStep = 2, kEnds = 5;  // m
    struct Row {
        float y, z, v;  // m out, m up, share of the trail
    };
    constexpr Row kRows[] = {{0, 0, 0}, {0.5f, 0.7f, 0.1f}, {1.4f, 0.45f, 0.26f}, {5, 0, 1}};
    Shape foam;
    for (float x = -kHalfLength; x <= kHalfLength; x += kStep) {
        // Foam is clear at x = 12, about a third opaque at x = 10, and full from x = 7 inwards.
        const Color thinned = kWhite.WithAlpha(SmoothStep((kHalfLength - std::abs(x)) / kEnds));
        for (const Row& row : kRows) foam.AddVertex({{x, row.y, row.z}, {0, 0, 1}, {x, row.v}, thinned});
    }
    constexpr auto kRowCount = static_cast<std::uint32_t>(std::size(kRows));
    // Vertices lie in columns of four, one for each row, so `back` is the same row one column
    // earlier. Corner 5 joins with 0, 1 and 4 into the two triangles of a quad.
    for (std::uint32_t corner = kRowCount; corner < foam.vertices.size(); ++corner) {
        // The first row has no row below it; `corner - 1` would belong to the column before.
        if (corner % kRowCount == 0) continue;
        const std::uint32_t back = corner - kRowCount;
        foam.AddTriangle(back - 1, corner - 1, back);
        foam.AddTriangle(back, corner - 1, corner);
    }
    return foam.Paint({"Water/Foam"});
}

}  // namespace

void Flood(Job& job, Landscape& land, const std::string& folder, const std::string& name, const Waters& waters) {
    constexpr float kDepth = 40;  // of the volume, m
    const Shape surface = Surface(land.Ground(), waters).Paint({waters.sea ? "Water/Sea" : "Water/River"}).Weld();
    // Half the depth down undoes the parent's half up, so the mesh, whose vertices already hold
    // the water level, stays where it is.
    Json skin = Json::Object({{"name", "Surface"}, {"position", Vec3(0, -kDepth / 2, 0)}});
    skin["components"]["MeshRenderer"] = WriteModel(job, folder + "/" + name, surface);
    skin["components"]["MeshRenderer"]["castShadows"] = "Off";
    // A river's ripples run with it; the sea's swell rolls slowly.
    if (waters.sea)
        skin["components"]["Water5Ocean"]["delta"] = 0.3f;
    else
        skin["components"]["Water5Ctrl"] = Json::Object();

    // Under water, the game takes the box's own centre and height for the level: this placing makes them add up to it.
    const Vec2 middle = waters.area.Center(), size = waters.area.size;
    Json area =
        Json::Object({{"name", name}, {"tag", "water"}, {"layer", "Water"}, {"position", Vec3(0, kDepth / 2, 0)}});
    // With a level of 3 the centre is at -37, and -37 + 40 gives 3. The box's real top is there
    // too: 20 for the object, -37 for the centre and 20 for half the height. Change the depth, the
    // centre and the object's position together.
    area["components"]["BoxCollider"] = Json::Object({{"center", Vec3(middle.x, waters.level - kDepth, middle.y)},
                                                      {"size", Vec3(size.x, kDepth, size.y)},
                                                      {"isTrigger", true}});
    area["components"]["WaterDescription"] =
        Json::Object({{"color", waters.sea ? "#1D6672" : "#2F4F3C"}, {"fog_density", 0.2f}});
    area["children"].Push(skin);
    land.AddObject(area);
}

void AddLanding(Landscape& land, const Vec2& shore, float yaw, float length, float waterLevel) {
    const Vec3 start(shore.x, waterLevel, shore.y);
    land.BuildAt(LandingStage(length), start + kUp * kDeckHeight, yaw);
    // The berth is 2 m clear of the deck's edge and 5 m short of its end. It starts from the water
    // level, not from the raised deck, because the boat's model floats at height 0.
    const Vec3 berth = start + AngleAxis(yaw, kUp) * Vec3(kHalfDeck + 2, 0, length - 5);
    Json boat = Json::Object({{"template", "Water/Boat"}, {"position", berth}, {"rotation", Vec3(0, yaw, 0)}});
    boat["components"]["Kater"] = Json::Object();
    boat["components"]["BoxCollider"] = Json::Object({{"center", Vec3(0, 0.1f, 0)}, {"size", Vec3(2, 1.3f, 5.4f)}});
    land.AddObject(boat);
}

void AddShoreWaves(Landscape& land, const std::vector<Vec2>& ashore, const Vec2& seaward, float waterLevel) {
    constexpr float kFarthest = 80, kStep = 0.25f;  // m, where the waterline is looked for
    constexpr float kAfloat = 0.05f;                // above the water, m
    // Seeded with the number of points, so adding or removing one changes the timing of the other
    // waves as well.
    Random random(Count(ashore));
    for (const Vec2& inland : ashore) {
        // `out` counts metres only if `seaward` has length 1. A point that is already under water
        // gets its wave right where it is.
        float out = 0;
        while (out < kFarthest && land.Ground().HeightAt(inland + seaward * out) >= waterLevel) out += kStep;
        if (out >= kFarthest) continue;
        const Vec2 waterline = inland + seaward * out;
        // The foam is modelled standing along +z with its trail along +y; this rotation turns +z
        // up and +y out to sea.
        Json wave = Json::Object({{"template", "Water/ShoreWave"},
                                  {"position", Vec3(waterline.x, waterLevel + kAfloat, waterline.y)},
                                  {"rotation", EulerAngles(LookRotation(kUp, {seaward.x, 0, seaward.y}))}});
        wave["components"]["Water5Wave"] =
            Json::Object({{"distance", 16}, {"MovingTime", random.Float(8, 11)}, {"delta", 0.5f}, {"fps", 12}});
        land.AddObject(wave);
    }
}

RECIPE(Waterside) {
    plan.Add("Boat", [](Job& job) { WriteModelTemplate(job, "Water/Boat", Boat()); });
    plan.Add("ShoreWave", [](Job& job) {
        Json components = Json::Object({{"MeshRenderer", WriteModel(job, "Water/ShoreWave", ShoreWave())}});
        components["MeshRenderer"]["castShadows"] = "Off";
        components["AudioSource"] = Json::Object(
            {{"clip", "Water/Sounds/surf"}, {"playOnCreate", false}, {"spatialBlend", 1}, {"minDistance", 6}});
        job.WriteTemplate("Water/ShoreWave", Json::Object({{"components", components}}));
    });
}

}  // namespace marvek
