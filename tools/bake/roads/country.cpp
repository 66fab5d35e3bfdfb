/*
 * Decides what stands on the land beside a road and builds the models for part of it. Woodland,
 * IsSunflowerField and IsBare judge a single place from the road's row, and the planting steps ask
 * them before they put anything down, so that fields, woods, hay and rock keep out of each other's
 * way. PlantCountry runs those steps and DressGround hands matching limits to the soil. Places are
 * tried at random from the layout's seed, and a rejected one is dropped, not tried again. The
 * recipe at the end writes the boulder, the rick and the sunflowers.
 */
#include "bake/mesh/model.h"
#include "bake/roads/road_map.h"
#include "bake/scenery/herd.h"
#include "bake/scenery/planting.h"
#include "bake/scenery/single_plants.h"
#include "engine/core/random.h"

// What grows and grazes along a road.
namespace marvek {
namespace {

constexpr float kNearWoods = 70;  // up to here from a road, trees have their true size and spacing, m
constexpr float kFieldFrom = 14, kFieldTo = 110, kClumpSpacing = 2.6f;  // of sunflowers, m

const Scattered kSunflowers{"Sunflowers"};
const Scattered kBoulder{"Boulder", 1, 1.3f, 1.4f};
const Scattered kHaystack{"Haystack", 1, 2.6f, 3};
// A rick shows whole up to the first and as a coarse cone up to the second, m. It is large and stands in the open, so
// it is seen far off.
constexpr float kHayNear = 150, kHayFar = 700;

/// 1 within `reach` m of the station of that name along the road, and 0 a little further away.
float Around(const RoadLayout& layout, std::string_view key, const Vec2& place, float reach) {
    // Places have the way along the road in y, so y compares directly with a station. For a reach
    // of 230 the result falls to 0 at 280 m along the road, and it also fades out between 110 and
    // 170 m to the side. A road without such a station gets 0.
    const auto station = layout.Station(key);
    return station ? Ramp(reach + 50, reach, std::abs(place.y - *station)) * Ramp(170, 110, layout.FromRoad(place)) : 0;
}

bool IsSunflowerField(const RoadLayout& layout, const Vec2& place) {
    constexpr float kFieldLength = 330, kHeadland = 24;  // m
    // Each side is cut into lengths of 330 m, and one in five lies fallow. The side of greater x
    // counts one ahead, so its first gap starts at 990 m and that of the other side at 1320 m: the
    // two never lie opposite each other.
    const int field = FloorToInt(place.y / kFieldLength) + (place.x > layout.Centre(place.y).x);
    return layout.Number("sunflowers") && field % 5 != 4 && place.y > 0 && place.y < layout.Length() &&
           std::fmod(place.y, kFieldLength) > kHeadland && layout.FromRoad(place) < kFieldTo &&
           Around(layout, "village", place, 230) == 0;
}

/// 0 on fields and 1 in woods. Woods close in beyond the exits, to hide where the road stops.
float Woodland(const RoadLayout& layout, const Vec2& place) {
    // Negative between the two ends of the road, otherwise the metres past the nearer end.
    const float beyond = std::max(-place.y, place.y - layout.Length());
    // The sign of "sea" tells the side on which the water lies, positive for greater x. That side
    // stays treeless only between the ends, so that woods can still close in beyond them.
    if (beyond < 0 && layout.Number("sea") * (place.x - layout.Centre(place.y).x) > 0) return 0;
    // Starts at the row's own share and rises to 1 from 60 to 200 m past an end. This fades out
    // between 80 and 200 m from the road.
    const float share = Lerp(layout.Number("woods"), 1, Ramp(60, 200, beyond) * Ramp(200, 80, layout.FromRoad(place)));
    const float pattern = 0.75f * layout.Pattern(place, 260, 4) + 0.25f * layout.Pattern(place, 70, 5);
    // The largest counts, so clearings that overlap do not add up to more than 1.
    const float open = std::max({Around(layout, "village", place, 230), Around(layout, "town", place, 330),
                                 Around(layout, "works", place, 330), Around(layout, "cows", place, 70),
                                 Around(layout, "river", place, 110)});
    // Wood stands where the pattern lies below a threshold that grows with the share, with a soft
    // edge of 0.02 to either side. A share of 0.5 puts it at 0.485: a pattern of 0.46 gives full
    // wood, one of 0.51 none.
    return Ramp(0.02f, -0.02f, pattern - Lerp(0.25f, 0.72f, share)) * (1 - open);
}

/// A few plants that face -z, with more or less of their detail.
Shape SunflowerClump(bool near) {
    const Finish leaf = finishes::kPainted.Tinted(Rgb(0x4A7028)), petals = finishes::kPainted.Tinted(Rgb(0xF8C414));
    const auto disc = [](float radius, int sides) {
        Path corners;
        for (const Vec2& corner : Ellipse(Vec2(radius), sides)) corners.emplace_back(corner, 0);
        return Polygon(corners).AddBackFaces();
    };
    // Petals lit as the ground is, whichever way the flower looks and on both faces. It has to
    // come after the turn, which would tilt the normals again.
    const auto facingTheSky = [](Shape::Vertex& vertex) { vertex.normal = kUp; };
    // Both models start from the same seed and draw the same numbers per flower, so the two far
    // flowers stand where the first two near ones do. A draw made for only one of them would break
    // this.
    Random random(1);
    Shape clump;
    for (int i = 0; i < (near ? 5 : 2); ++i) {
        // Up to 1.56 m from the middle, more than half the spacing of 2.6 m, so neighbouring
        // clumps mingle and the rows don't show.
        const Vec2 foot = random.InUnitCircle() * (0.6f * kClumpSpacing);
        const Vec3 head(foot.x, random.Float(1.3f, 1.8f), foot.y);
        Shape flower = disc(near ? 0.24f : 0.5f, near ? 7 : 3).Paint(petals);
        if (near) {
            flower += disc(0.12f, 5).Move({0, 0, -0.02f}).Paint(finishes::kPainted.Tinted(Rgb(0x40280C)));
            clump += Cylinder(0.36f, 0, head.y, 3).Move({foot.x, 0, foot.y + 0.1f}).Paint(leaf);
        }
        clump += flower.Turn(25, random.Float(-50, 50), 0).Move(head).Edit(facingTheSky);
    }
    return clump;
}

void SowSunflowers(Landscape& land, const RoadLayout& layout) {
    constexpr float kDepth = 46;  // further in, the rows in front hide the rest, m
    Random random(layout.Seed());
    for (float station = 0; station < layout.Length(); station += kClumpSpacing) {
        // The step widens with the distance, from 1.8 m at the first row to twice that at 28 m.
        // Nothing is sown past 60 m, though the field counts as one up to kFieldTo and keeps trees
        // off.
        for (float out = kFieldFrom; out < kFieldFrom + kDepth; out += kClumpSpacing * out / kFieldFrom * 0.7f) {
            for (const float side : {-1.0f, 1.0f}) {
                // Shifted before the tests, so the field's edges hold for the spot where the clump
                // really stands.
                const Vec2 place = layout.Beside(station, side * out) + random.InUnitCircle();
                if (!IsSunflowerField(layout, place) || land.Ground().Clearance(place) < 7) continue;
                land.Scatter(kSunflowers, place, random.Float(-40, 40), random.Float(0.9f, 1.2f));
            }
        }
    }
}

Shape Boulder() {
    // The noise depends on the position alone, so vertices that share a point move together and
    // the surface stays closed.
    const auto roughen = [](Shape::Vertex& vertex) {
        Vec3& point = vertex.position;
        point *=
            Vec3(1.1f, 0.8f, 0.9f) * (0.6f + 0.8f * Noise(1.7f * point.x + 5, 1.7f * point.y + 5, 1.7f * point.z + 5));
    };
    return Sphere(1, 7).Edit(roughen).Crease(0).Move(kUp * 0.15f).Paint(finishes::kPainted.Tinted(Rgb(0x8C887E)));
}

/// They lie in screes, and the larger ones further from the road.
void StrewBoulders(Landscape& land, const RoadLayout& layout) {
    constexpr float kTriesPerMetre = 2.5f, kFurthest = 260;  // the second in m
    Random random(layout.Seed());
    for (int left = RoundToInt(kTriesPerMetre * layout.Number("rocks") * layout.Length()); left > 0; --left) {
        // The square crowds the tries towards the road: half of them fall within 76 m, the rest
        // reach out to 271 m.
        const float out = 11 + kFurthest * Square(random.Value());
        const Vec2 place = layout.Beside(random.Float(0, layout.Length()), left % 2 ? out : -out);
        // At 11 m from the road sizes run from about 0.5 to 1.8, at the far limit from about 3.5
        // to 12.
        const float size = (0.4f + Square(random.Value())) * (1 + out / 35), yaw = random.Float(0, 360);
        // Places low in the pattern are skipped, which gathers the stones into screes. The room
        // asked for grows with the stone.
        if (layout.Pattern(place, 60, 6) < 0.5f || land.Ground().Clearance(place) < 4 + size) continue;
        if (!land.IsBuiltOn(place, 2 * size)) land.Scatter(kBoulder, place, yaw, size);
    }
}

/// The share of height to distance beyond which soil slides off and leaves bare rock.
float CragSlope(const RoadLayout& layout) {
    // Measured as 1 less the cosine of the slope's angle, as IsBare does: 0.3 is a slope of about
    // 46 degrees, 0.035 one of about 15.
    return Lerp(0.3f, 0.035f, layout.Number("crags"));
}

/// Rock, snow or sand, where nothing grows but grass.
bool IsBare(const RoadLayout& layout, const GroundPlan& ground, const Vec2& place) {
    constexpr float kStep = 3, kBelowSnow = 40;  // m
    const float height = ground.HeightAt(place);
    if (layout.Row().Find("snow") && height > layout.Number("snow") - kBelowSnow) return true;
    if (!layout.Number("crags")) return false;
    const float across = ground.HeightAt(place + Vec2(kStep, 0)) - ground.HeightAt(place - Vec2(kStep, 0));
    const float along = ground.HeightAt(place + Vec2(0, kStep)) - ground.HeightAt(place - Vec2(0, kStep));
    const float upright = 1 / std::sqrt(1 + (Square(across) + Square(along)) / Square(2 * kStep));
    // A rise of 3 m over the 6 m between samples gives an upright part of 0.894, so 0.106, which
    // is bare at crags of 1 (limit 0.0245) but not at 0.5 (0.117). The factor of 0.7 stops plants
    // on gentler slopes than the limit that DressGround gives the soil.
    return 1 - upright > 0.7f * CragSlope(layout);
}

Shape Haystack(bool near) {
    // Both outlines share their foot and their tip, so a rick keeps its height when the models
    // switch. The foot reaches 0.4 m below the origin, to stay buried on uneven ground.
    const Contour stack{{2.1f, -0.4f}, {2.4f, 1}, {2.2f, 2.2f}, {1.5f, 3.3f}, {0.5f, 4}, {0, 4.15f}};
    const Contour cone{{2.1f, -0.4f}, {2.4f, 1.2f}, {1.5f, 3.3f}, {0, 4.15f}};
    Shape hay = Lathe(near ? stack : cone, near ? 9 : 6, 70).Paint(finishes::kPainted.Tinted(Rgb(0xC4A05C)));
    if (near) hay += Cylinder(0.05f, 0.03f, 1.2f, 4).Move({0, 3.8f, 0}).Paint(finishes::kPainted.Tinted(Rgb(0x5C4A38)));
    return hay;
}

/// A rick with its near and its far model, of which a `LodMaker` over all of them shows one.
void WriteHaystack(Job& job) {
    Json object = Json::Object({{"name", kHaystack.name}});
    for (const bool near : {true, false}) {
        Json model = WriteModel(job, near ? "Scenery/Haystack" : "Scenery/HaystackFar", Haystack(near));
        // Until its switch first comes to it, a rick shows its near model alone.
        if (!near) model["enabled"] = false;
        // StackHay finds the models by these names, as "/Near" and "/Far" under each rick.
        object["children"].Push(
            Json::Object({{"name", near ? "Near" : "Far"}, {"components", Json::Object({{"MeshRenderer", model}})}}));
    }
    job.WriteTemplate("Scenery/" + kHaystack.name, object);
}

/// Ricks in rows on the mown meadows, under one switch between their near and far models.
void StackHay(Landscape& land, const RoadLayout& layout) {
    constexpr float kRowsPerLeg = 2.5f, kApart = 14, kNearest = 22, kFurthest = 160;  // the rest in m
    // A seed of its own, or the draws would repeat those that place the boulders.
    Random random(layout.Seed() + 1);
    Json stacks = Json::Array(), nearModels = Json::Array(), farModels = Json::Array();
    for (int left = RoundToInt(kRowsPerLeg * layout.Length() / RoadLayout::kLeg); left > 0; --left) {
        const float station = random.Float(0, layout.Length());
        const float out = Lerp(kNearest, kFurthest, Square(random.Value()));
        const Vec2 start = layout.Beside(station, left % 2 ? out : -out), way = Normalized(random.InUnitCircle());
        for (int stack = random.Int(3, 7); stack > 0; --stack) {
            // The count runs down to 1, so the row begins 14 m from its start, give or take 2 m.
            const Vec2 place = start + way * (stack * kApart) + random.InUnitCircle() * 2.0f;
            // Tested for each rick, since a row may run in any direction, even back to the road. A
            // refused rick leaves a gap in its row.
            if (Woodland(layout, place) > 0.05f || IsSunflowerField(layout, place) ||
                land.Ground().Clearance(place) < kNearest / 2 || land.IsBuiltOn(place, 6))
                continue;
            const float yaw = random.Float(0, 360), scale = random.Float(0.8f, 1.15f);
            land.Settle(kHaystack, place, yaw, scale);
            // Numbered by the ricks kept so far, so names stay unique and without gaps. The lists
            // below refer to them, relative to the "Haystacks" object.
            const std::string name = kHaystack.name + std::to_string(stacks.Items().size());
            stacks.Push(Json::Object({{"name", name},
                                      {"template", "Scenery/" + kHaystack.name},
                                      {"position", land.Ground().OnGround(place)},
                                      {"rotation", Vec3(0, yaw, 0)},
                                      {"scale", Vec3(scale)}}));
            nearModels.Push(name + "/Near");
            farModels.Push(name + "/Far");
        }
    }
    const Json lods = Json::Object(
        {{"Lod1MaxDistance", kHayFar}, {"Lod0MaxDistance", kHayNear}, {"Lods0", nearModels}, {"Lods1", farModels}});
    land.AddObject(Json::Object(
        {{"name", "Haystacks"}, {"components", Json::Object({{"LodMaker", lods}})}, {"children", std::move(stacks)}}));
}

}  // namespace

void DressGround(Landscape& land, const RoadLayout& layout) {
    constexpr float kBeach = 1.6f;  // above the water, m
    if (const Json* grass = layout.Row().Find("grass")) land.TuneSoil("_Sward", *grass);
    if (layout.Number("crags")) land.TuneSoil("_CragSlope", CragSlope(layout));
    if (layout.Row().Find("snow")) land.TuneSoil("_SnowLine", layout.Number("snow"));
    // A river's level is that at its bridge, which the land upstream may lie below.
    if (layout.Number("sea")) land.TuneSoil("_BeachLine", *layout.WaterLevel() + kBeach);
}

float DrynessAt(const RoadLayout& layout, const Vec2& place) {
    // A pattern of 0.5 leaves the row's value as it is. With "dry" at 0.5, a pattern of 0.7 gives
    // 0.68.
    return Clamp01(layout.Number("dry") + 0.9f * (layout.Pattern(place, 210, 4) - 0.5f));
}

void PlantCountry(Landscape& land, const RoadLayout& layout) {
    // The herd stands 32 m off the road, inside the clearing that Woodland keeps around this
    // station.
    if (const auto station = layout.Station("cows")) AddHerd(land, layout.Beside(*station, -32), 7);
    if (layout.Number("sunflowers")) SowSunflowers(land, layout);
    StrewBoulders(land, layout);
    if (layout.Number("hay")) StackHay(land, layout);

    // Without water the shore is at minus infinity, so that every height passes.
    const float shore = layout.WaterLevel().value_or(-kInfinity) + 1, firs = layout.Number("firs");
    const auto grows = [&](Vec2 place) {
        return land.Ground().HeightAt(place) > shore && !IsSunflowerField(layout, place) &&
               !IsBare(layout, land.Ground(), place);
    };
    // A thin scatter of trees outside the woods too, from 0.004 to 0.034 as "woods" goes from 0 to
    // 1. Only the near planting has it.
    const float strays = 0.004f + 0.03f * layout.Number("woods");
    const auto near = [&](Vec2 place) {
        return layout.FromRoad(place) < kNearWoods && grows(place) ? strays + 0.8f * Woodland(layout, place) : 0;
    };
    // The exact complement of `near` at kNearWoods, so no place is planted by both.
    const auto far = [&](Vec2 place) {
        return layout.FromRoad(place) >= kNearWoods && grows(place) ? Woodland(layout, place) : 0;
    };
    // Drawn in by 10 m on every side.
    const Rect area{layout.Area().position + 10.0f, layout.Area().size - 20.0f};
    PlantWoods(land, {area, 7.5f, near, firs, 1, 0.35f, layout.Seed()});
    PlantWoods(land, {area, 18, far, firs, 1.5f, 0, layout.Seed()});
    PlantVerges(land);

    // The first match wins: a row with "dry" at 0.7 and "woods" at 0.8 is steppe.
    const Habitat habitat = layout.Number("dry") > 0.6f     ? Habitat::Steppe
                            : layout.Number("woods") > 0.6f ? Habitat::Wood
                            : layout.WaterLevel()           ? Habitat::Ditch
                                                            : Habitat::Meadow;
    AddSinglePlants(land, layout.Routes()[0],
                    {.habitat = habitat, .trees = 24, .firs = Clamp01(firs), .seed = layout.Seed(), .grows = grows});
}

RECIPE(Country) {
    plan.Add("Boulder", [](Job& job) { WriteScattered(job, kBoulder, Boulder(), 600); });
    plan.Add("Haystack", WriteHaystack);
    plan.Add("Sunflowers", [](Job& job) {
        Json plant = Json::Object({{"name", kSunflowers.name}, {"layer", Layer::kTrees}});
        // A reference into `plant`, so what is set through it is in the template when that is
        // written below.
        Json& renderer = plant["components"]["InstancedRenderer"];
        renderer["castShadows"] = "Off";
        // The near model comes first and serves up to 55 m, the far one up to 400 m.
        for (const auto& [near, distance] : {std::pair(true, 55), {false, 400}}) {
            Json level =
                WriteModel(job, near ? "Scenery/SunflowersNear" : "Scenery/SunflowersFar", SunflowerClump(near));
            level["distance"] = distance;
            renderer["levels"].Push(level);
        }
        job.WriteTemplate("Scenery/" + kSunflowers.name, plant);
    });
}

}  // namespace marvek
