/*
 * Builds what stands beside a road, from small posts, tyres and cones to lamps, signs, gantries
 * and power lines. The public functions return a `Prop`, whose solids are often the very boxes
 * that its visible posts are made from. The recipe writes the small kinds as templates that vanish
 * beyond a distance. Power lines come in two forms that should look alike: `PowerLine` makes poles
 * and wires as one shape, and `WritePowerLine` writes one pole and one wire to be stretched
 * between poles.
 */
#include "bake/mesh/model.h"
#include "bake/scenery/landscape.h"

namespace marvek {
namespace {

using namespace finishes;

constexpr float kCladdingSize = 2;  // of one repeat of a finish's picture, m

// A square post standing on the ground. The same box can serve as a solid and, through `Solid`, as
// a visible shape.
Bounds Post(float x, float z, float width, float height) {
    return {{x - width / 2, 0, z - width / 2}, {x + width / 2, height, z + width / 2}};
}

// Reaches 0.3 m below the box, so that no gap shows under it on uneven ground. The box itself
// stays as it was.
Shape Solid(const Bounds& box, const Finish& finish) {
    return Block(box.min - kUp * 0.3f, box.max, finish);
}

Shape MarkerPost() {
    // The dark band stands 4 mm proud of the post. Flush faces would flicker.
    return Solid(Post(0, 0, 0.12f, 0.95f), kChalk) + Block({-0.064f, 0.6f, -0.064f}, {0.064f, 0.82f, 0.064f}, kTarred);
}

Shape TyreStack() {
    constexpr float kTyreHeight = 0.22f;
    Shape stack;
    for (int i = 0; i < 4; ++i) {
        const Contour tyre{{0.29f, 0}, {0.36f, kTyreHeight / 2}, {0.29f, kTyreHeight}};
        // From the ground up: dark, red, dark, white. Odd tyres sit 2 cm aside, so the stack looks
        // piled by hand.
        stack += Clad(Lathe(tyre, 8, 90), i == 3   ? kChalk
                                          : i == 1 ? kSignalRed
                                                   : kTarred)
                     .Move({0.02f * (i % 2), i * kTyreHeight, 0});
    }
    // A funnel from the top rim down to the axis one tyre lower closes the stack, yet still looks
    // like a hole.
    return stack + Clad(Lathe({{0.29f, 4 * kTyreHeight}, {0, 3 * kTyreHeight}}, 8), kTarred);
}

Shape FencePanel() {
    const float half = kFencePanelLength / 2;
    // The face runs along z and reaches 0.6 m into the ground, which hides its lower edge on
    // slopes.
    Shape face = Card({kFencePanelLength, 3.2f}).Move({0, 1, 0}).Turn(0, 90, 0).AddBackFaces();
    // A post at the +z end alone, since the next panel's face starts there. The first panel of a
    // row has none at its beginning.
    return face.Paint({"Scenery/Diamonds"}) + Block({-0.12f, -0.6f, half - 0.1f}, {0.12f, 2.7f, half + 0.1f}, kCement);
}

Shape Cone() {
    const Finish orange = kPainted.Tinted(Rgb(0xFF5A14));
    // Each part begins at the radius and height where the one below ends, so the bands meet
    // without a step. The last point, on the axis, closes the top.
    return Block({-0.18f, 0, -0.18f}, {0.18f, 0.03f, 0.18f}, orange) +
           Clad(Lathe({{0.13f, 0.03f}, {0.09f, 0.22f}}, 10), orange) +
           Clad(Lathe({{0.09f, 0.22f}, {0.06f, 0.36f}}, 10), kChalk) +
           Clad(Lathe({{0.06f, 0.36f}, {0.025f, 0.52f}, {0, 0.52f}}, 10), orange);
}

/// Four chords with a zigzag on the front and the back, along x.
Shape Truss(float length, float depth) {
    // An even number makes the zigzag end on the same chord it starts from. A gantry's beam of
    // 24.9 m by 1.1 m gets 22 bays, its legs of 5.8 m get 6. A truss shorter than its depth gets
    // 0, which leaves the chords alone.
    const int bays = 2 * RoundToInt(length / depth / 2);
    Shape truss;
    for (const float z : {-depth / 2, depth / 2}) {
        for (const float y : {0.0f, depth}) truss += Strut({-length / 2, y, z}, {length / 2, y, z}, 0.07f, kZinc);
        const auto joint = [&](int i) { return Vec3(length * i / bays - length / 2, i % 2 * depth, z); };
        for (int i = 0; i < bays; ++i) truss += Strut(joint(i), joint(i + 1), 0.04f, kZinc);
    }
    return truss;
}

// Expects a sign centred on the origin and facing -z. The plate sits 3 cm behind it, so that the
// two do not flicker.
Shape Backed(Shape sign, const Vec3& center) {
    const Vec3 half = sign.Extent().Extents();
    return (sign + Block({-half.x, -half.y, 0.03f}, {half.x, half.y, 0.08f}, kZinc)).Move(center);
}

}  // namespace

// Writes a single level, so the thing disappears beyond `distance` with no simpler version to
// follow.
void WriteScattered(Job& job, const Scattered& kind, const Shape& shape, float distance) {
    Json level = WriteModel(job, "Scenery/" + kind.name, shape);
    level["distance"] = distance;
    Json object = Json::Object({{"name", kind.name}});
    object["components"]["InstancedRenderer"]["levels"].Push(level);
    job.WriteTemplate("Scenery/" + kind.name, object);
}

Shape Clad(Shape shape, const Finish& finish) {
    return shape.Paint(finish).Edit([](Shape::Vertex& vertex) {
        // Takes the picture's place from the position, along the two axes that the face mostly
        // lies in: a point at z = 0.5 and y = 1 on a wall facing x gets (0.25, 0.5). Clad a shape
        // before moving or turning it, or the picture will follow the new place instead of the
        // shape.
        const Vec3 facing = glm::abs(vertex.normal), at = vertex.position / kCladdingSize;
        vertex.uv = facing.y > 0.9f ? Vec2(at.x, at.z) : Vec2(facing.x > facing.z ? at.z : at.x, at.y);
    });
}

Prop LampPost() {
    Shape post = Clad(Lathe({{0.15f, -0.3f}, {0.08f, 8}}, 6, 70), kCement);
    post += Clad(Tube({{0, 7.6f, 0}, {0, 8.6f, 0.25f}, {0, 9.1f, 1.1f}, {0, 9.3f, 2.2f}}, 0.05f, 4), kCement);
    post += Block({-0.18f, 9.26f, 2}, {0.18f, 9.4f, 2.9f}, kCement) +
            Block({-0.14f, 9.16f, 2.2f}, {0.14f, 9.26f, 2.85f}, kLamp);
    // The bulb lies 1 cm below the glowing panel, outside the lamp's own body. The post brings no
    // solids.
    return {post, {}, {{0, 9.15f, 2.5f}}};
}

Prop GuardRail(float length, float side) {
    constexpr float kPostSpacing = 4;
    const Contour wave{{0, 0.52f},     {0.08f, 0.57f}, {0.08f, 0.62f}, {0.01f, 0.68f},
                       {0.08f, 0.74f}, {0.08f, 0.79f}, {0, 0.84f}};
    Shape rail = Loft({AtDepth(wave, 0), AtDepth(wave, length)}, {.crease = 20}).AddBackFaces().Paint(kZinc);
    // The bound goes 1 m past the end and `min` pulls the last post back: for 92 m the posts stand
    // at 0.1, 4.1 and so on to 88.1, then at 91.9 instead of 92.1.
    for (float z = 0.1f; z < length + 1; z += kPostSpacing) {
        rail += Solid(Post(-0.06f, std::min(z, length - 0.1f), 0.11f, 0.8f), kZinc.Tinted(Rgb(0x808488)));
    }
    // A `side` of -1 mirrors the rail to face the other way. The solid is symmetrical in x and so
    // fits both.
    return {rail.Scale({side, 1, 1}), {{{-0.15f, -0.3f, 0}, {0.15f, 0.9f, length}}}};
}

// `clearance` is the height of the sign's lower edge. The posts end behind the middle of the sign
// and grow with its width: one of 11 m gets posts 0.21 m thick.
Prop SignBoard(const Shape& sign, float clearance) {
    const Vec3 half = sign.Extent().Extents();
    Prop board{Backed(sign, {0, clearance + half.y, 0})};
    for (const float side : {-0.7f, 0.7f}) {
        board.solids.push_back(Post(side * half.x, 0.15f, 0.1f + 0.02f * half.x, clearance + half.y));
        board.shape += Solid(board.solids.back(), kZinc);
    }
    return board;
}

Prop Gantry(float span, const Shape& sign) {
    constexpr float kClearance = 5.8f, kDepth = 1.1f;
    // Longer than the span by one depth, so the beam covers the legs to their outer edges.
    Prop gantry{Truss(span + kDepth, kDepth).Move({0, kClearance, 0})};
    gantry.shape += Backed(sign, {0, kClearance + kDepth / 2, -kDepth / 2 - 0.2f});
    // Turned about the origin after being put in place, this copy lands on the other face and
    // reads correctly from behind.
    gantry.shape += Backed(sign, {0, kClearance + kDepth / 2, -kDepth / 2 - 0.2f}).Turn(0, 180, 0);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * span / 2;
        // The concrete feet are the gantry's solids. Beam and legs have none.
        gantry.solids.push_back(Post(x, 0, 1.5f, 0.9f));
        gantry.shape += Solid(gantry.solids.back(), kCement);
        // A truss lies along x with its depth on one side of the axis. Stood upright it extends to
        // -x, so half a depth is added to centre it on its foot.
        gantry.shape += Truss(kClearance, kDepth).Turn(0, 0, 90).Move({x + kDepth / 2, kClearance / 2, 0});
        const Vec3 lamp(x * 0.45f, kClearance - 0.2f, -kDepth / 2);
        gantry.shape += Box({0.6f, 0.16f, 0.3f}).Move(lamp).Paint(kLamp);
        gantry.lamps.push_back(lamp);
    }
    return gantry;
}

Prop Barrier(float length) {
    constexpr float kHeight = 2.4f, kStripe = 1.5f;
    Shape wall = Block({-length / 2, -0.3f, 0}, {length / 2, kHeight, 1.5f}, kChalk);
    // Draws the +x half and mirrors it. A chevron is set where its full 3 m step fits: a 30 m wall
    // gets five on each half, the last from x = 12.
    for (float x = 0; x + 2 * kStripe <= length / 2; x += 2 * kStripe) {
        const Contour chevron{{x + 1, 0},
                              {x, kHeight / 2},
                              {x + 1, kHeight},
                              {x + 1 + kStripe, kHeight},
                              {x + kStripe, kHeight / 2},
                              {x + 1 + kStripe, 0}};
        wall += Clad(Extrude(chevron, 0.1f), kSignalRed).AddMirrored();
    }
    return {wall};
}

Prop Flagpole(const std::vector<Color>& stripes) {
    constexpr float kHeight = 9, kDrop = 1.4f;
    Shape pole = Clad(Cylinder(0.07f, 0.035f, kHeight, 6), kChalk);
    // An empty list gives a bare pole, as the loop that uses this height does not run.
    const float stripe = kDrop / stripes.size();
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        // `u` runs from the pole to the free end, `v` downwards. The wave and the droop are both 0
        // at the pole, where the cloth is held. Neighbouring stripes share this function and an
        // edge, so they meet without a gap.
        const auto cloth = [&](float u, float v) {
            return Vec3(2.1f * u, kHeight - 0.1f - v - 0.45f * u * u, 0.22f * u * std::sin(9 * u + 2 * v));
        };
        const std::vector<float> along{0, 0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 1};
        pole += Sheet(along, {i * stripe, (i + 1) * stripe}, cloth).AddBackFaces().Paint(kPainted.Tinted(stripes[i]));
    }
    return {pole, {Post(0, 0, 0.14f, kHeight)}};
}

namespace {

// With the half metre that `PoleShape` adds on top, the pole ends at 10 m, which is `kPoleTop` in
// the header. Keep the two in step.
constexpr float kPoleHeight = 9.5f, kArmReach = 1.1f, kWireRise = 0.1f;  // m
constexpr float kInsulatorGap = 0.06f;                                   // from the arm to either end of a wire, m
constexpr float kWireModelLength = 100, kWireModelSag = 2, kWireModelRadius = 0.036f;  // in the model's own units

const Finish kTimber = kPainted.Tinted(Rgb(0x6A5A48));

/// Its foot at the origin and its crossarm along x.
Shape PoleShape() {
    // The pole goes 1 m into the ground. The white insulators are 0.18 m tall, so a wire at
    // `kWireRise` ends within their height.
    const Vec3 top = kUp * kPoleHeight, across = kRight * (kArmReach + 0.1f);
    Shape pole = Strut(-kUp, top + kUp * 0.5f, power_line::kPoleWidth / 2, kTimber) +
                 Strut(top - across, top + across, 0.08f, kTimber);
    for (const float side : {-kArmReach, kArmReach})
        pole += Block(top + Vec3(side - 0.05f, 0, -0.05f), top + Vec3(side + 0.05f, 0.18f, 0.05f), kChalk);
    return pole;
}

/// Along z from -50 to 50 units, hanging lowest halfway. It is scaled alike on all axes to its span, so that a longer
/// span sags more.
Shape WireShape() {
    Path wire;
    for (int i = 0; i <= 8; ++i) {
        const float t = i / 8.0f;
        // The product 4t(1 - t) is 0 at both ends and 1 halfway. For a span of 55 m the scale is
        // 0.55, which gives a sag of 1.1 m and a radius of about 0.02 m, the same as in
        // `PowerLine`.
        wire.push_back({0, -4 * kWireModelSag * t * (1 - t), (t - 0.5f) * kWireModelLength});
    }
    return Sweep(Circle(kWireModelRadius, 3), wire).Paint(kTarred);
}

void WritePowerLine(Job& job) {
    using namespace power_line;
    job.WriteMesh(kPole, ToMesh(PoleShape()));
    Json pole = Json::Object({{"name", "PowerPole"}});
    // One material is enough for the whole pole, since its finishes differ in tint alone.
    pole["components"]["MeshRenderer"] =
        Json::Object({{"mesh", kPole}, {"material", kPainted.material}, {"castShadows", "Off"}});
    for (const char* place : kPlaces) {
        // Compares text, not pointers. The name is repeated here, so renaming a place in `kPlaces`
        // means changing this line too.
        const float x = std::string_view(place) == "Left" ? -kArmReach : kArmReach;
        for (const auto& [end, z] : {std::pair("_in", -kInsulatorGap), std::pair("_out", kInsulatorGap)}) {
            pole["children"].Push(
                Json::Object({{"name", std::string(place) + end}, {"position", Vec3(x, kPoleHeight + kWireRise, z)}}));
        }
    }
    job.WriteTemplate(kPole, pole);

    job.WriteMesh(kWire, ToMesh(WireShape()));
    Json wire = Json::Object({{"name", "Wire"}});
    wire["components"]["MeshRenderer"] =
        Json::Object({{"mesh", kWire}, {"material", kPainted.material}, {"castShadows", "Off"}});
    // The model's length at a scale of 1, against which a span is measured.
    wire["components"]["Provod"] = Json::Object({{"length", kWireModelLength}});
    job.WriteTemplate(kWire, wire);
}

}  // namespace

Prop PowerLine(const Path& feet) {
    // Needs at least two feet, the first and last in different places. The crossarms take their
    // direction from the whole line, so they stay parallel even where it bends.
    const Vec3 across = Normalized(Cross(kUp, feet.back() - feet.front()));
    const Shape pole = PoleShape();
    Prop line;
    for (std::size_t i = 0; i < feet.size(); ++i) {
        // Copies the pole, because turning and moving change a shape in place.
        line.shape += Shape(pole).Turn(FromToRotation(kRight, across)).Move(feet[i]);
        line.solids.push_back({feet[i] - Vec3(0.15f), feet[i] + kUp * kPoleHeight + Vec3(0.15f)});
        if (i == 0) continue;
        for (const float side : {-kArmReach, kArmReach}) {
            Path wire;
            for (const float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                // The sag is 1.1 m in the middle whatever the span, so this suits poles spaced
                // about 55 m apart.
                const float sag = 1.1f * 4 * t * (1 - t);
                wire.push_back(Lerp(feet[i - 1], feet[i], t) + kUp * (kPoleHeight + kWireRise - sag) + across * side);
            }
            line.shape += Sweep(Circle(0.02f, 3), wire).Paint(kTarred);
        }
    }
    return line;
}

RECIPE(Roadside) {
    plan.Add("Scattered", [](Job& job) {
        WriteScattered(job, scattered::kMarkerPost, MarkerPost(), 260);
        WriteScattered(job, scattered::kTyreStack, TyreStack(), 170);
        WriteScattered(job, scattered::kFencePanel, FencePanel(), 420);
        // Just the shape is kept here. The halo is a kind of its own and shows up to 1400 m, so a
        // lamp can still glow where its post is no longer drawn.
        WriteScattered(job, scattered::kLampPost, LampPost().shape, 800);
        WriteScattered(job, scattered::kLampHalo, Card(Vec2(4.5f)).Paint({"Scenery/Halo"}), 1400);
        job.WriteMesh("Scenery/Cone", ToMesh(Cone()));
    });
    plan.Add("PowerLine", WritePowerLine);
}

}  // namespace marvek
