/*
 * Models a cow, paints its coats and puts herds on a landscape. Body parts are lofted from ribs by
 * Ribbed; Coated lays the patchy coat on them, while Plain pins parts such as hooves and horns to
 * a white place in the same picture and tints them, so one material serves the whole animal.
 * AddHerd picks a coat for each cow by the names that the recipe writes.
 */
#include "bake/scenery/herd.h"

#include "bake/mesh/model.h"
#include "engine/core/random.h"

// "Animals/Cow" puts the meshes together: the head turns about the root of the neck, and the tail about its own.
namespace marvek {
namespace {

constexpr Color kHorn = Rgb(0xD8CCB0), kHoof = Rgb(0x302A26), kPink = Rgb(0xDCA498);

/// A section across something that runs along z.
struct Rib {
    float z, y;
    Vec2 radii;
};

Shape Ribbed(const std::vector<Rib>& ribs, int sides) {
    std::vector<Path> rings;
    for (const auto& [z, y, radii] : ribs) rings.push_back(AtDepth(Moved(Ellipse(radii, sides), {0, y}), z));
    return Loft(rings, {.closed = true, .capped = true, .crease = 100});
}

/// The coat's picture lies on the flanks, and a little aslant, so that it is not drawn out across the back.
Shape Coated(Shape shape, const Vec2& offset = {0.5f, 0}) {
    return shape.ProjectUvs({0.12f, 0, 0.45f}, {0.2f, 0.66f, 0}, offset);
}

/// The foot of the picture is white.
Shape Plain(Shape shape, const Color& color) {
    // Zero axes take the vertex's place out of the sum, so the whole part lands on one point of
    // the picture, where Coat leaves no patch.
    return shape.ProjectUvs({}, {}, {0.5f, 0.05f}).Tint(color);
}

/// `joints` hold height, z and radius, from the ground up.
Shape Leg(float x, const std::vector<Vec3>& joints) {
    std::vector<Rib> ribs;
    // Ribs run along z, so the height goes in as z and the place along the body, negated, as y.
    // The turn by -90 degrees then stands the leg up and puts both where they belong.
    for (const Vec3& joint : joints) ribs.push_back({joint.x, -joint.y, {joint.z * 0.8f, joint.z}});
    const Shape hoof = Plain(Cylinder(0.068f, 0.052f, 0.09f, 6), kHoof).Move({x, 0, joints.front().y + 0.01f});
    return Coated(Ribbed(ribs, 6).Turn(-90, 0, 0).Move({x, 0, 0})) + hoof;
}

Shape Body() {
    Shape body = Coated(Ribbed({{-0.9f, 1.17f, {0.12f, 0.18f}},
                                {-0.78f, 1.08f, {0.28f, 0.31f}},
                                {-0.5f, 1.03f, {0.34f, 0.37f}},
                                {-0.15f, 0.95f, {0.4f, 0.41f}},
                                {0.2f, 0.95f, {0.38f, 0.41f}},
                                {0.52f, 1.0f, {0.3f, 0.4f}},
                                {0.72f, 1.02f, {0.21f, 0.32f}},
                                {0.82f, 1.02f, {0.1f, 0.18f}}},
                               10));
    for (const float side : {-1.0f, 1.0f}) {
        // Shifts left and right feet in opposite ways, and hind feet against front ones: at side 1
        // they stand at 0.56 and -0.76, at side -1 at 0.44 and -0.64. The upper joints leave the
        // shift out, so both legs of a pair meet the body level with each other.
        const float step = side * 0.06f;
        body += Leg(side * 0.19f, {{0.08f, 0.5f + step, 0.052f},
                                   {0.3f, 0.5f + step, 0.05f},
                                   {0.4f, 0.51f + step, 0.07f},
                                   {0.55f, 0.5f, 0.08f},
                                   {1, 0.5f, 0.16f}});
        body += Leg(side * 0.2f, {{0.08f, -0.7f - step, 0.052f},
                                  {0.36f, -0.75f - step, 0.052f},
                                  {0.48f, -0.77f - step, 0.075f},
                                  {0.75f, -0.66f, 0.14f},
                                  {1.15f, -0.63f, 0.2f}});
    }
    // Built around the origin, so that the mirrored teats match; two rounds of mirrored pairs make
    // four.
    Shape udder = Sphere(0.17f, 6);
    for (const float z : {-0.06f, 0.06f})
        udder += Cylinder(0.012f, 0.022f, 0.1f, 3).Move({0.06f, -0.23f, z}).AddMirrored();
    return body + Plain(udder, kPink).Move({0, 0.62f, -0.43f});
}

Shape Head() {
    // Moves the head's coordinates into the dark spot that Coat paints around (0.84, 0.72); change
    // one with the other.
    constexpr Vec2 kInPatch{0.75f, 0.72f};
    Shape face = Coated(Ribbed({{-0.08f, 0, {0.07f, 0.08f}},
                                {0, 0, {0.125f, 0.14f}},
                                {0.14f, -0.01f, {0.125f, 0.14f}},
                                {0.36f, -0.005f, {0.08f, 0.09f}}},
                               8),
                        kInPatch);
    face += Plain(
        Ribbed({{0.35f, -0.005f, {0.082f, 0.092f}}, {0.43f, 0, {0.088f, 0.085f}}, {0.47f, 0, {0.06f, 0.055f}}}, 8),
        kPink);
    Shape side = Coated(Sphere(1, 5).Scale({0.1f, 0.045f, 0.025f}).Move({0.2f, 0.04f, -0.01f}), kInPatch);
    side += Plain(Cylinder(0.026f, 0.004f, 0.17f, 4).Turn(-25, 0, -42), kHorn).Move({0.07f, 0.09f, -0.02f});
    side += Plain(Sphere(0.02f, 4), kBlack).Move({0.105f, 0.06f, 0.14f});
    face += side.AddMirrored();
    const Shape neck =
        Ribbed({{-0.1f, 0, {0.17f, 0.27f}}, {0.25f, 0.06f, {0.13f, 0.22f}}, {0.52f, 0.15f, {0.1f, 0.13f}}}, 8);
    return Coated(neck, kInPatch - Vec2(0.1f, 0)) + face.Turn(32, 0, 0).Move({0, 0.2f, 0.52f});
}

Shape Tail() {
    return Plain(Tube({{0, 0, 0.04f}, {0, -0.07f, -0.06f}, {0, -0.66f, -0.07f}}, 0.02f, 4), kWhite) +
           Plain(Sphere(1, 5).Scale({0.04f, 0.14f, 0.04f}).Move({0, -0.74f, -0.07f}), kHoof);
}

Bitmap Coat(const Color& patches, float seed) {
    return PaintPicture(256, 256, [&](Vec2 uv) {
        const float head = Ramp(0.3f, 0.15f, Distance(uv, Vec2(0.84f, 0.72f)));
        // The spot for the head lowers the bar: where it is full, noise of 0.2 is enough to reach
        // 0.5. Towards the foot of the picture up to 1 is taken off, which keeps the lower legs
        // white.
        const float dark = FractalNoise(uv.x * 4.5f, uv.y * 4.5f, 2, seed) + 0.3f * head - Ramp(0.45f, 0.2f, uv.y);
        // The narrow ramp from 0.48 to 0.5 gives the patches sharp edges.
        return Lerp(Rgb(0xECE8DE), patches, Ramp(0.48f, 0.5f, dark));
    });
}

}  // namespace

void AddHerd(Landscape& land, const Vec2& centre, int count) {
    constexpr float kRoom = 3, kSpread = 4.2f, kGoldenAngle = 137.5f;  // m; m; degrees
    const GroundPlan& ground = land.Ground();
    const Vec3 middle = ground.OnGround(centre);
    Random random(count);
    Json herd = Json::Object({{"template", "Animals/Herd"}, {"position", middle}});
    // Tries at most eight spots per cow, so a crowded place ends with fewer cows instead of
    // looping forever.
    for (int spot = 0, placed = 0; placed < count && spot < 8 * count; ++spot) {
        // The golden angle with the square root spreads the spots evenly outwards: spot 0 lies
        // about 3 m from the centre and spot 8 about 12.2 m.
        const Vec3 out = Euler(0, spot * kGoldenAngle, 0) * kForward * (kSpread * std::sqrt(spot + 0.5f));
        const Vec2 place = centre + OnMap(out) + random.InUnitCircle();
        if (ground.Clearance(place) < kRoom || land.IsBuiltOn(place, kRoom)) continue;
        const std::string name = "Cow" + std::to_string(placed++);
        // The turn about the upright axis acts first, then the slope tilts the turned cow;
        // swapped, it would lean the wrong way.
        const Quat turn = ground.SlopeAt(place) * Euler(0, random.Float(0, 360), 0);
        // The count has already gone up here, so Cow2 is the first red one, with Cow5 next.
        const Json looks = Json::Object({{"coat", placed % 3 ? "Animals/Cow/Black" : "Animals/Cow/Red"},
                                         {"doing", random.Chance(0.6f) ? "graze" : "idle"}});
        // Children are placed relative to the herd, hence the subtraction.
        Json& cow = herd["children"].Push(Json::Object({{"name", name},
                                                        {"template", "Animals/Cow"},
                                                        {"with", looks},
                                                        {"position", ground.OnGround(place) - middle},
                                                        {"rotation", EulerAngles(turn)}}));
        cow["components"]["Animation"]["speed"] = random.Float(0.8f, 1.2f);
        herd["components"]["Cows"]["cows"].Push(name);
    }
    land.AddObject(herd);
}

RECIPE(Cow) {
    plan.Add("Model", [](Job& job) {
        for (const auto& [name, shape] : {std::pair("Body", Body()), {"Head", Head()}, {"Tail", Tail()}}) {
            WriteModel(job, std::string("Animals/Cow/") + name, Shape(shape).SetMaterial("Animals/Cow/Black"));
        }
        for (const auto& [path, coat] : {std::pair("Animals/Cow/Black", Coat(Rgb(0x26242A), 1.5f)),
                                         {"Animals/Cow/Red", Coat(Rgb(0x8C4A26), 6.5f)}}) {
            job.WritePicture(path, coat);
            job.WriteMaterial(path, Json::Object({{"shader", "Lit"}, {"_MainTex", path}}));
        }
    });
}

}  // namespace marvek
