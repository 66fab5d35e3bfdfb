/*
 * Grows birches, firs, a bush and a grass tuft out of textured cards and writes them as meshes,
 * materials and templates. The functions that build a `Shape` write nothing, and the `Write...`
 * functions turn their results into files. A tree or bush goes out as two levels, the full model
 * and a single card with its portrait, so the pictures painted on the model are needed again to
 * draw the far version. Random numbers come from fixed seeds, and the fir's cut-out relies on
 * this, as it grows the same fir a second time.
 */
#include "bake/mesh/model.h"
#include "bake/mesh/solids.h"
#include "bake/scenery/foliage_pictures.h"
#include "bake/scenery/landscape.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

// Must stay above the finishes, which read it while the constants are initialised in order of
// definition.
const std::string kFolder = "Scenery/Plants/";
const Finish kSprays{kFolder + "Sprays"}, kBark{kFolder + "Bark"}, kBough{kFolder + "Bough"};

// Up to which each version shows at the default quality, m.
constexpr float kNearTree = 115, kFarTree = 1600, kNearBush = 60, kFarBush = 400, kNearTuft = 80;

// In degrees. Successive limbs point to 0, 137.5, 275 and 52.5, so they fill one another's gaps
// instead of lining up.
constexpr float kGoldenAngle = 137.5f;

// Lays a level ring round each point of the spine and skins them. The spine needs at least two
// points, because the taper divides by their count less one. A radius of 0.21 shrinks to about
// 0.03 at the last point.
Shape Trunk(const Path& spine, float radius, int sides) {
    std::vector<Path> rings;
    for (int i = 0; i < Count(spine); ++i) {
        Path& ring = rings.emplace_back();
        for (const Vec2& point : Circle(radius * Lerp(1, 0.15f, i / (Count(spine) - 1.0f)), sides)) {
            ring.push_back(spine[i] + Vec3(point.x, 0, -point.y));
        }
    }
    return Loft(rings, {.closed = true, .crease = 180}).Paint(kBark).ProjectUvs({1.6f, 0, 1.1f}, {0, 0.3f, 0});
}

/// Lights a crown of cards as the one round mass that it is: bright outside and on top, dark within and below.
Shape& ShadeAsCrown(Shape& cards, const Vec3& center, const Vec3& radii) {
    // Measures each vertex in units of the radii, so that 1 is the crown's surface. It darkens the
    // colour already there: at the centre the factors are 0.68 and 0.92, which leaves about 0.63
    // of the clump's tint. The result refers to the caller's own shape.
    return cards.Edit([&](Shape::Vertex& vertex) {
        const Vec3 out = (vertex.position - center) / radii;
        vertex.normal = Normalized(Normalized(out) + Vec3(0, 0.35f, 0));
        vertex.color = Shaded(vertex.color, Lerp(0.68f, 1, Length(out)) * Lerp(0.84f, 1, 0.5f + 0.6f * out.y));
    });
}

// A card faces -z, so the half turn makes it look outwards along the bearing before the random
// lean is added. The order of the draws matters: one more or one fewer changes the clumps that
// follow.
Shape Clump(Random& random, const Vec3& at, float size, float bearing) {
    const Vec3 lean = random.InUnitSphere() * Vec3(38, 60, 18);
    const Color tint = Shaded(kWhite, random.Float(0.8f, 1.04f));
    return Card(Vec2(size)).Turn(lean.x + 12, bearing + 180 + lean.y, lean.z).Move(at).Paint(kSprays.Tinted(tint));
}

// Higher variants are taller and slimmer and carry their crown higher: variant 0 is 14 m with its
// crown from 3.1 m, variant 1 is 15.5 m with its crown from 4.3 m.
Shape Birch(int variant) {
    constexpr int kLimbs = 20, kClumpsOnLimb = 5;
    Random random(40 + variant);
    const float height = 14.0f + 1.5f * variant, crownFoot = height * (0.22f + 0.06f * variant),
                spread = 3.1f - 0.25f * variant;
    // Starts below the ground so that the foot does not hang in the air on a slope. Sideways
    // wobble adds up from point to point, while the height is set afresh for each.
    Path spine{{0, -0.4f, 0}};
    for (int i = 1; i <= 5; ++i)
        spine.push_back(Vec3(spine.back().x, height * i / 5.3f, spine.back().z) + random.InUnitSphere() * 0.3f);

    Shape wood = Trunk(spine, 0.21f, 6), leaves;
    // Has to run before the limbs are added, since it overwrites the colours and would wipe out
    // their tint.
    wood.Edit([](Shape::Vertex& vertex) { vertex.color = Shaded(kWhite, vertex.position.y < 0.5f ? 0.5f : 1); });
    for (int limb = 0; limb < kLimbs; ++limb) {
        const float up = (limb + 0.5f) / kLimbs, bearing = limb * kGoldenAngle;
        // The sine makes the crown widest about a third of the way up and nearly closes it at the
        // top.
        const float reach = spread * std::sin(kPi * Lerp(0.24f, 0.97f, up)) * random.Float(0.7f, 1.15f);
        // A length along the spine stands in for a height. As the spine begins 0.4 m underground,
        // forks sit roughly that much lower than the numbers say.
        const Vec3 fork = PoseAlong(spine, Lerp(crownFoot, height - 1.2f, up)).position;
        const Vec3 tip = fork + Euler(0, bearing, 0) * Vec3(0, 0.5f * reach + 0.5f, reach);
        // Seven of the twenty limbs get wood, the even ones from 0 to 12. The others are leaves
        // alone. The wood leaves the trunk 1 m below the fork, so it climbs more steeply than the
        // row of clumps.
        if (limb % 2 == 0 && up < 0.7f) wood += Trunk({fork - kUp, tip}, 0.06f, 3).Tint(Rgb(0xA09A90));
        for (int i = 1; i <= kClumpsOnLimb; ++i) {
            const Vec3 at = Lerp(fork, tip, 0.2f + 0.8f * i / kClumpsOnLimb) + random.InUnitSphere() * 0.6f;
            leaves += Clump(random, at, Lerp(2.5f, 1.7f, up), bearing);
        }
    }
    return wood + ShadeAsCrown(leaves, {0, (crownFoot + height) / 2, 0}, {spread, (height - crownFoot) / 2, spread});
}

/// Grows along +z, and hangs down on both sides of its spine like a tent.
Shape Bough(float length) {
    // Two rows of three vertices, the row at the trunk first. The sizes scale with the length: a
    // bough of 3.9 m is 3.1 m wide and its edges hang 1.2 m below the spine.
    Shape bough;
    for (const float v : {0.0f, 1.0f}) {
        for (const float u : {0.0f, 0.5f, 1.0f}) {
            const Vec3 position = Vec3((u - 0.5f) * 0.8f, -std::abs(u - 0.5f) * 0.62f, v) * length;
            bough.AddVertex({position, kUp, {u, v}, Shaded(kWhite, Lerp(0.5f, 1.1f, v) * (u == 0.5f ? 1 : 0.86f))});
        }
    }
    // The indices rely on the order of the loops above: 0 to 2 lie at the trunk and 3 to 5 at the
    // tip, so a vertex and its partner are 3 apart.
    for (const std::uint32_t first : {0, 1}) {
        bough.AddTriangle(first, first + 3, first + 4);
        bough.AddTriangle(first, first + 4, first + 1);
    }
    bough.materials = {kBough.material};
    return bough;
}

// Winds its boughs up the trunk in one spiral, long and drooping at the foot, short and nearly
// level at the top.
Shape Fir(int variant) {
    constexpr int kBoughs = 92;
    Random random(60 + variant);
    const float height = 15.0f + 4 * variant, foot = 2.2f + variant;
    Shape boughs;
    for (int i = 0; i < kBoughs; ++i) {
        // The power below 1 spaces the boughs wider at the foot and closer towards the top:
        // halfway through the count they are already 54% of the way up.
        const float up = std::pow(i / (kBoughs - 1.0f), 0.88f);
        const float length = Lerp(3.9f, 0.55f, up) * random.Float(0.8f, 1.15f);
        const float droop = Lerp(26, 4, up * up) + random.Float(-8, 8);
        boughs += Bough(length).Turn(droop, i * kGoldenAngle, 0).Move({0, Lerp(foot, height - 0.5f, up), 0});
    }
    // Two crossed cards make the tip. They reach from 1.2 m below the nominal height to 0.6 m
    // above it and so cover the end of the trunk.
    for (const float yaw : {0.0f, 90.0f})
        boughs += Card({0.6f, 1.8f}).Turn(0, yaw, 0).Move({0, height - 0.3f, 0}).Paint(kBough);
    // Needs the boughs in their final places, as the normals point away from the trunk's axis and
    // somewhat up. The trunk joins afterwards and keeps its own normals.
    boughs.Edit([](Shape::Vertex& vertex) {
        vertex.normal = Normalized(Normalized(vertex.position * Vec3(1, 0, 1)) + Vec3(0, 0.6f, 0));
    });
    return Trunk({{0, -0.4f, 0}, {0, height - 1, 0}}, 0.26f, 5).Tint(Rgb(0x584434)) + boughs;
}

Shape Bush() {
    Random random(80);
    Shape leaves;
    for (int i = 0; i < 16; ++i) {
        const float up = i / 15.0f, bearing = i * kGoldenAngle;
        leaves += Clump(random, Euler(0, bearing, 0) * Vec3(0, Lerp(0.5f, 1.5f, up), Lerp(1.1f, 0.3f, up * up)), 1.7f,
                        bearing);
    }
    return ShadeAsCrown(leaves, {0, 0.7f, 0}, {1.6f, 1.4f, 1.6f}).Tint(Rgb(0xDCE6D8));
}

Shape Tuft() {
    Shape tuft;
    // The cards are raised first and tilted afterwards, so they lean from the ground. The doubled
    // yaw gives 0, 120 and 240 degrees, which makes them lean three different ways.
    for (const float yaw : {0.0f, 60.0f, 120.0f}) tuft += Card({1.3f, 0.7f}).Move({0, 0.33f, 0}).Turn(14, 2 * yaw, 0);
    return tuft.Edit([](Shape::Vertex& vertex) {
        vertex.normal = kUp;
        vertex.color = Shaded(kWhite, Lerp(0.74f, 1.1f, vertex.uv.y));
    });
}

// The picture, its settings and the material share one path. Clamping keeps the picture's opposite
// edge from bleeding in at the border of a card.
void WriteCardMaterial(Job& job, const std::string& path, const Bitmap& picture,
                       const std::string& shader = "Foliage") {
    job.WritePicture(path, picture);
    job.Write(path + ".texture.json", R"({"wrap": "Clamp"})");
    job.WriteMaterial(path, Json::Object({{"shader", shader}, {"_MainTex", path}}));
}

Json WriteLevel(Job& job, const std::string& name, const Shape& shape, float distance) {
    Json level = WriteModel(job, kFolder + name, shape);
    level["distance"] = distance;
    return level;
}

// Levels are passed nearest first. A plant on the default layer also takes over the template
// "Scenery/Wood".
void WritePlant(Job& job, const std::string& name, int layer, Json::ItemList levels) {
    Json plant = Json::Object({{"name", name}, {"layer", layer}});
    plant["components"]["InstancedRenderer"]["levels"] = Json::Array(std::move(levels));
    if (layer == Layer::kDefault) plant["template"] = "Scenery/Wood";
    job.WriteTemplate("Scenery/" + name, plant);
}

/// Of the plant's portrait: as wide as its crown either side of the trunk, and as tall as it.
Rect PortraitFrame(const Shape& plant) {
    // Centred on the trunk and not on the crown: a plant from -2.8 to 3.3 m gets a frame from -3.3
    // to 3.3, so its card turns about the trunk.
    const Bounds extent = plant.Extent();
    const float half = std::max(-extent.min.x, extent.max.x);
    return {{-half, extent.min.y}, {2 * half, extent.Size().y}};
}

/// One card with the plant's portrait, which the shader "FarFoliage" turns to the eye.
Shape FarVersion(Job& job, const std::string& name, const Shape& plant, const std::map<std::string, Bitmap>& pictures) {
    // Keeps the order of the plant's material slots. A material missing from `pictures` makes `at`
    // throw, so a new finish on a tree needs an entry there too.
    std::vector<const Bitmap*> bySlot;
    for (const std::string& material : plant.materials)
        bySlot.push_back(material.empty() ? nullptr : &pictures.at(material));
    const Rect frame = PortraitFrame(plant);
    WriteCardMaterial(job, kFolder + name, Portrait(plant, frame, bySlot), "FarFoliage");
    // The shader ignores z. It is there to make the bounds hold the card whichever way it turns.
    return Card(frame.size).Move({frame.Center(), 0}).Paint({kFolder + name}).Edit([](Shape::Vertex& vertex) {
        vertex.position.z = vertex.position.x;
    });
}

/// The far version's portrait on a flat card that stays as it is turned, for a component to turn: `CutOut`.
void WriteCutOut(Job& job, const std::string& name, const Shape& plant) {
    // Borrows the picture that `FarVersion` wrote under the name with "Far", so it must get the
    // same plant for the frame to fit it.
    const std::string path = kFolder + name + "CutOut";
    job.WriteMaterial(path, Json::Object({{"shader", "Foliage"}, {"_MainTex", kFolder + name + "Far"}}));
    const Rect frame = PortraitFrame(plant);
    // It faces +z, where the component turns it, and is lit as if it were round, as the far version is.
    Shape card = Card(frame.size).Turn(0, 180, 0).Move({frame.Center(), 0}).Paint({path});
    card.Edit([](Shape::Vertex& vertex) {
        vertex.normal = Normalized(Vec3(2.6f * vertex.uv.x - 1.3f, 1.2f * vertex.uv.y - 0.2f, 0.7f));
    });
    job.WriteMesh(path, ToMesh(card));
}

void WriteTrees(Job& job) {
    const std::map<std::string, Bitmap> pictures{
        {kSprays.material, BirchSprays()}, {kBark.material, BirchBark()}, {kBough.material, FirBough()}};
    for (const Finish& cards : {kSprays, kBough}) WriteCardMaterial(job, cards.material, pictures.at(cards.material));
    job.WritePicture(kBark.material, pictures.at(kBark.material));
    job.WriteMaterial(kBark.material, Json::Object({{"shader", "Lit"}, {"_MainTex", kBark.material}}));

    // Takes the portrait from the full model, so any change to a plant carries over to its far
    // version.
    const auto write = [&](const std::string& name, const Shape& plant, int layer, float near, float far) {
        const Shape card = FarVersion(job, name + "Far", plant, pictures);
        WritePlant(job, name, layer, {WriteLevel(job, name, plant, near), WriteLevel(job, name + "Far", card, far)});
    };
    // Woods make the skyline, so they are not on the layer of trees, which is cut off at a few hundred metres.
    for (const auto& [kind, grow] : {std::pair(scattered::kBirch, &Birch), {scattered::kFir, &Fir}}) {
        // The index serves as the suffix of the name, as the variant and, through it, as the seed.
        for (int i = 0; i < kind.variants; ++i)
            write(kind.name + std::to_string(i), grow(i), Layer::kDefault, kNearTree, kFarTree);
    }
    // Grown anew from the same seed, this fir equals the one whose portrait the loop has written.
    WriteCutOut(job, scattered::kFir.name + "0", Fir(0));
    write(scattered::kBush.name, Bush(), Layer::kTrees, kNearBush, kFarBush);
}

/// Each landscape gives these a material of its own.
void WriteGrass(Job& job) {
    // Plain and flowering tufts share this mesh and differ in their picture. They have no far
    // level and end at 80 m.
    const std::string mesh = kFolder + "Tuft";
    job.WriteMesh(mesh, ToMesh(Tuft()));
    for (const auto& [name, inFlower] : {std::pair(scattered::kTuft.name, false), {scattered::kFlowers.name, true}}) {
        job.WritePicture(kFolder + name, GrassBlades(inFlower));
        job.Write(kFolder + name + ".texture.json", R"({"wrap": "Clamp"})");
        WritePlant(job, name, Layer::kGrass, {Json::Object({{"mesh", mesh}, {"distance", kNearTuft}})});
    }
}

}  // namespace

RECIPE(Plants) {
    plan.Add("Trees", WriteTrees);
    plan.Add("Grass", WriteGrass);
}

}  // namespace marvek
