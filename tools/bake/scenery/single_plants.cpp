/*
 * Bakes the templates of single firs, weeds and birches, and scatters records of such plants along
 * a road. A record names its plant by number alone: firs come first, then weeds, then the other
 * trees, and the recipe numbers its templates in the same order. Both kinds of tree are put
 * together by SingleTree, to which the birch adds a crown of swaying cards. Scattering draws a
 * place beside the road, tests it, and only then writes the record.
 */
#include "bake/scenery/single_plants.h"

#include "bake/mesh/model.h"
#include "bake/scenery/weed_pictures.h"
#include "engine/core/random.h"

// The templates "Plants/NAME". The first child of each is the shade under it.
namespace marvek {
namespace {

// In the order of the game's table of plants.
constexpr int kFirs = 11, kTrees = 9, kFirstWeed = kFirs, kFirstTree = kFirs + kWeedKinds;
constexpr int kWeedsInHabitat = 4;
constexpr int kCards = 8;

// The model gives way to its portrait here at the default quality. `Lod2Parts` keeps both ready at every quality. m
constexpr float kNearTree = 95, kFarTree = 900, kEarliestFar = 0.35f * kNearTree, kLatestNear = 1.7f * kNearTree;

constexpr float kTreeShade = 3.2f, kWeedShade = 1.2f;  // across, m

const std::string kLibrary = "Scenery/Plants/";

Json Shown(const std::string& name, const std::string& mesh, Json materials) {
    Json part = Json::Object({{"name", name}});
    part["components"]["MeshRenderer"] = Json::Object({{"mesh", mesh}, {"materials", std::move(materials)}});
    return part;
}

Json Shade(float size) {
    return Json::Object(
        {{"name", "under"}, {"template", "Plants/Shade"}, {"position", kUp * 0.03f}, {"scale", Vec3(size, 1, size)}});
}

/// A tree of the woods, drawn to other proportions. `crown` names what moves with its trunk.
Json SingleTree(const std::string& model, const std::string& foliage, const Vec3& stretch, const Json& crown) {
    Json trunk = Shown("Trunk", kLibrary + model, Json::Array({kLibrary + "Bark", kLibrary + foliage}));
    Json far = Shown("Far", kLibrary + model + "Far", Json::Array({kLibrary + model + "Far"}));
    trunk["scale"] = far["scale"] = stretch;
    Json flat = far;
    flat.Merge(Json::Object({{"name", "Flat"}, {"active", false}}));

    // Paths from the tree's root. The same list serves the LodGroup and `Lod2Parts`, so both
    // switch the crown together with the trunk.
    Json near = Json::Array({"Trunk"});
    for (const Json& part : crown.Items()) near.Push(part);
    Json tree = Json::Object({{"tag", "Tree"}, {"children", Json::Array({Shade(kTreeShade), trunk, far, flat})}});
    Json& components = tree["components"];
    // Three metres high whatever the size of the tree, and centred at half of that so that it
    // stands on the ground. Only its width follows the girth.
    components["BoxCollider"] =
        Json::Object({{"center", kUp * 1.5f}, {"size", Vec3(0.4f * stretch.x, 3, 0.4f * stretch.x)}});
    components["LodGroup"]["levels"] =
        Json::Array({Json::Object({{"distance", kNearTree}, {"renderers", near}}),
                     Json::Object({{"distance", kFarTree}, {"renderers", Json::Array({"Far"})}})});
    // The overlap distances are squared: 33.25 m is written as about 1106 and 161.5 m as about
    // 26082. Between the two, either form may be needed.
    components["Lod2Parts"] = Json::Object({{"overlap_near", Square(kEarliestFar)},
                                            {"overlap_far", Square(kLatestNear)},
                                            {"lod0", near},
                                            {"lod1", Json::Array({"Far"})},
                                            {"complexObjects", Json::Array({"Trunk", "Far"})},
                                            {"simpleObject", "Flat"}});
    return tree;
}

/// From a sapling to an old tree, each a little broader or more slender than the last.
Vec3 Stretch(int number, int count) {
    // Needs a count above 1. Of eleven firs, number 0 has size 0.4 and girth 0.96, so it is
    // stretched by (0.384, 0.4, 0.384); number 10 reaches 1.15 in height. Odd numbers are the
    // broad ones.
    const float size = Lerp(0.4f, 1.15f, number / (count - 1.0f)), girth = number % 2 ? 1.14f : 0.96f;
    return Vec3(girth, 1, girth) * size;
}

Json Fir(int number) {
    // There are fewer models than firs wherever the remainder wraps, and then the stretch alone
    // tells two trees of one model apart.
    return SingleTree("Fir" + std::to_string(number % scattered::kFir.variants), "Bough", Stretch(number, kFirs),
                      Json::Array());
}

Json SwayingBirch(int number) {
    constexpr float kGoldenAngle = 137.5f;
    // Starting two steps up leaves out the smallest saplings: the first birch has size 0.55, and
    // the last still reaches 1.15.
    const Vec3 stretch = Stretch(number + 2, kTrees + 2);
    Json leaves = Json::Object({{"name", "Leaves"}}), cards = Json::Array();
    for (int i = 0; i < kCards; ++i) {
        const float up = i / (kCards - 1.0f);
        Json& card =
            leaves["children"].Push(Shown("Card" + std::to_string(i), "Plants/Card", Json::Array({"Plants/Leaves"})));
        // Each card turns 137.5 degrees on from the one below, so neighbours do not line up, and
        // the tree's number turns the whole crown. Cards rise from 6.5 to 12.5 m while drawing in
        // from 1.9 to 0.6 m. `Leaves` has no scale of its own, so the stretch is applied here to
        // keep the cards on the stretched trunk.
        card["position"] =
            Euler(0, (i + number) * kGoldenAngle, 0) * Vec3(0, Lerp(6.5f, 12.5f, up), Lerp(1.9f, 0.6f, up)) * stretch;
        card["scale"] = Lerp(4, 2.8f, up) * stretch.x;
        card["components"]["TreeBranch"] = Json::Object();
        cards.Push("Leaves/Card" + std::to_string(i));
    }
    Json tree = SingleTree("Birch" + std::to_string(number % scattered::kBirch.variants), "Sprays", stretch, cards);
    // Appended after the tree is built, so that the shade remains the first child. The paths in
    // `cards` rely on the name `Leaves`.
    tree["children"].Push(leaves);
    tree["components"]["Lod2Parts"]["complexObjects"].Push("Leaves");
    tree["components"]["Tree"] = Json::Object({{"enableLeaves", true},
                                               {"windMultiplier", 0.6},
                                               {"kangle", 0.6},
                                               {"branches", cards},
                                               {"trunk", "Trunk"},
                                               {"leaves", "Leaves"}});
    return tree;
}

Json Weed(Job& job, int kind) {
    const float height = WeedHeight(kind);
    // Kinds fill the sheet row by row from the top, while v runs upwards, so kind 0 lies in the
    // highest cell. The divisions are whole, so the kinds must fill their last row.
    const Vec2 cells(kWeedColumns, kWeedKinds / kWeedColumns),
        cell(kind % kWeedColumns, cells.y - 1 - kind / kWeedColumns);
    const Shape card =
        Card(Vec2(height)).Move({0, 0.47f * height, 0}).Paint({"Plants/Weeds"}).Edit([&](Shape::Vertex& vertex) {
            // Darker at the foot than at the tip. This has to read `uv` before the next line
            // narrows it to one cell of the sheet.
            vertex.color = Shaded(kWhite, Lerp(0.75f, 1.05f, vertex.uv.y));
            vertex.uv = (cell + vertex.uv) / cells;
            // Lights the card as the ground is lit, whichever way it faces.
            vertex.normal = kUp;
        });
    Json weed = Json::Object({{"layer", "Grass"}, {"children", Json::Array({Shade(kWeedShade)})}});
    weed["components"]["MeshRenderer"] = WriteModel(job, "Plants/grass" + std::to_string(kind + 1), card);
    // Must follow the assignment above, which replaces the whole component.
    weed["components"]["MeshRenderer"]["castShadows"] = "Off";
    weed["components"]["QorVegetable"]["far"] = 130;
    return weed;
}

Json Record(const GroundPlan& ground, int kind, const Vec2& place, float yaw, float scale, float shade) {
    Json record = Json::Object({{"plant_type", kind}});
    const auto put = [&](const std::string& prefix, std::initializer_list<float> values) {
        // The index picks the letter that ends the field's name, as in `posX` or `rotW`, so at
        // most four values fit.
        for (int i = 0; const float value : values) record[prefix + "XYZW"[i++]] = value;
    };
    const Vec3 at = ground.OnGround(place);
    // The plant stands upright and only turns about its axis, while the shade under it lies along
    // the slope.
    const Quat turn = Euler(0, yaw, 0), slope = ground.SlopeAt(place);
    put("pos", {at.x, at.y, at.z});
    put("rot", {turn.x, turn.y, turn.z, turn.w});
    put("scale", {scale, scale, scale});
    put("under_pos", {at.x, at.y + 0.03f, at.z});
    put("under_rot", {slope.x, slope.y, slope.z, slope.w});
    // Not multiplied by the plant's scale: the shade keeps its width.
    put("under_scale", {shade, 1, shade});
    return record;
}

}  // namespace

void AddSinglePlants(Landscape& land, const Route& road, const SinglePlants& plants) {
    constexpr float kTreeClearance = 6, kWeedClearance = 2.6f;  // m
    constexpr int kWeedsInClump = 3;
    // All choices come from this one stream, in order. An added, removed or moved draw changes
    // every plant that follows, even with the same seed.
    Random random(plants.seed);
    Json records = Json::Array();
    const float length = PathLength(road.centre);
    const auto beside = [&](float clearance, float depth) {
        const Pose pose = PoseAlong(road.centre, random.Float(0, length));
        // On a road 8 m wide, a clearance of 6 and a depth of 4 put a tree 10.2 to 14 m from the
        // centre line, on either side.
        const float out = road.width / 2 + clearance + random.Float(0.2f, depth);
        return OnMap(pose.position + pose.rotation * kRight * (random.Chance(0.5f) ? out : -out));
    };
    const auto plant = [&](int kind, const Vec2& place, float clearance, float shade) {
        // Tested again for each plant, because the scatter in a clump can bring a weed up to 1.5 m
        // nearer the road than `beside` placed it. A refused plant is not tried elsewhere and
        // draws no yaw or scale.
        if (land.Ground().Clearance(place) < clearance || land.IsBuiltOn(place, clearance / 2)) return;
        if (plants.grows && !plants.grows(place)) return;
        const float yaw = random.Float(0, 360);
        records.Push(Record(land.Ground(), kind, place, yaw, random.Float(0.85f, 1.15f), shade));
    };
    for (int i = 0; i < plants.trees; ++i) {
        const int kind = random.Chance(plants.firs) ? random.Int(0, kFirs) : kFirstTree + random.Int(0, kTrees);
        plant(kind, beside(kTreeClearance, 4), kTreeClearance, kTreeShade);
    }
    for (int i = 0; i < plants.weeds; ++i) {
        // The order of `Habitat` is the order of the weeds in the table: Steppe is 2, so its block
        // starts at 11 + 2 * 4 = 19.
        const int kind =
            kFirstWeed + static_cast<int>(plants.habitat) * kWeedsInHabitat + random.Int(0, kWeedsInHabitat);
        const Vec2 clump = beside(kWeedClearance, 3);
        for (int j = 0; j < kWeedsInClump; ++j)
            plant(kind, clump + random.InUnitCircle() * 1.5f, kWeedClearance, kWeedShade);
    }
    Json root = Json::Object({{"name", "ScenePlants"}});
    root["components"]["ScenePlants"]["records"] = records;
    land.AddObject(root);
}

RECIPE(SinglePlants) {
    plan.Add("All", [](Job& job) {
        job.WritePicture("Plants/Weeds", WeedSheet());
        job.WriteMaterial("Plants/Weeds", Json::Object({{"shader", "Foliage"}, {"_MainTex", "Plants/Weeds"}}));
        // Adding an offset to the position makes the normals fan out over the card, so it is
        // shaded more like a rounded tuft than a flat sheet.
        WriteModel(job, "Plants/Card", Card(Vec2(1)).Paint({"Plants/Leaves"}).Edit([](Shape::Vertex& vertex) {
            vertex.normal = Normalized(vertex.position + Vec3(0, 0.4f, 0.5f));
        }));
        // Template names count from 1 and kinds from 0: kind 0 is `fir1`, and kind 11 is `grass1`.
        for (int i = 0; i < kFirs; ++i) job.WriteTemplate("Plants/fir" + std::to_string(i + 1), Fir(i));
        for (int i = 0; i < kWeedKinds; ++i) job.WriteTemplate("Plants/grass" + std::to_string(i + 1), Weed(job, i));
        for (int i = 0; i < kTrees; ++i) job.WriteTemplate("Plants/tree" + std::to_string(i + 1), SwayingBirch(i));
    });
}

}  // namespace marvek
