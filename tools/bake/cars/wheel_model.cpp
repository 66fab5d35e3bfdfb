/*
 * Turns a row of the wheel table into three meshes: tyre, rim and a coarse wheel for far away.
 * Until the last step the axle is the y axis, y = 0 is the middle of the width and the face is up,
 * and the helpers that place, shade or texture by height or radius depend on that. The row's
 * "face" curve gives the height of the visible face by share of the rim's radius, and disc,
 * spokes, vents, nuts and cap all sit on it. Small dark parts join the tyre's mesh.
 */
#include "bake/cars/wheel_model.h"

#include "bake/cars/finishes.h"
#include "bake/cars/profile.h"
#include "bake/mesh/solids.h"

/// Wheels are made lying down with their face up, as they come off the lathe, and stood up at the end.
namespace marvek::cars {
namespace {

constexpr int kSides = 24;
constexpr int kLugs = 11;
constexpr float kLip = 0.016f;  // m

struct Sizes {
    float radius, rim, half;
};

// Spreads copies evenly about the axle. A count of 0 gives an empty shape, which is how a row goes
// without vents or nuts.
Shape Around(const Shape& one, int count) {
    Shape all;
    for (int i = 0; i < count; ++i) all += Shape(one).Turn(0, 360.0f * i / count, 0);
    return all;
}

/// Staggered blocks that run from the middle of the tread over each shoulder.
Shape Lugs(const Sizes& size, float depth) {
    // Blocks fill 0.68 of the pitch: at a radius of 0.4 the pitch is 0.228 and a block 0.155 wide.
    // `base` is the tread's radius in Tyre, and the blocks' feet lie below it so that they grow
    // out of the rubber.
    const float half = kPi * size.radius / kLugs * 0.68f, base = size.radius - depth;
    const auto section = [&](float z) {
        return Path{{base - 0.03f, size.half * 0.97f, z},
                    {size.radius - 0.012f, size.half * 0.95f, z},
                    {size.radius, size.half * 0.1f, z + half * 0.5f},
                    {base - 0.004f, size.half * 0.06f, z + half * 0.5f}};
    };
    const Shape lug = Loft({section(half), section(-half)}, {.capped = true, .crease = 30});
    // The half turn about x carries the block to the other shoulder, and half a pitch more
    // staggers it.
    return Around(lug + Shape(lug).Turn(180, 0, 0).Turn(0, 180.0f / kLugs, 0), kLugs);
}

Shape Tyre(Row row, const Sizes& size) {
    const float lugs = row("lugs"), outer = size.radius - lugs, wall = outer - size.rim, half = size.half;
    // Runs from the back bead over the tread to the front bead. `across` below has one entry for
    // each of these points, in the same order, so change both together.
    const Contour profile{{size.rim, -half * 0.85f},
                          {outer - wall * 0.3f, -half},
                          {outer, -half * 0.76f},
                          {outer, half * 0.76f},
                          {outer - wall * 0.2f, half * 0.97f},
                          {size.rim + wall * 0.38f, half * 1.02f},
                          {size.rim - 0.002f, half * 0.85f}};
    // The picture has the tread in its upper half and plain rubber below.
    const std::vector<float> across{0.3f, 0.45f, 0.56f, 0.94f, 1.05f, 1.15f, 1.3f};
    const int sides = lugs > 0 ? kLugs : kSides;
    Shape tyre = Lathe(profile, sides, 70).Paint(kTyre).Edit([&](Shape::Vertex& vertex) {
        const Vec2 here(Length(Vec2(vertex.position.x, vertex.position.z)), vertex.position.y);
        // The lathe's vertices carry no profile index, so the nearest profile point stands in for
        // it.
        const auto nearest =
            std::ranges::min_element(profile, {}, [&](const Vec2& point) { return Distance(point, here); });
        // The lathe's u is a length along the ring, and dividing it by the length of one side
        // gives the side's number. With 24 sides at a radius of 0.3 a side is 0.0783 long, so
        // 0.235 becomes 3. Rounding keeps the picture whole on each side.
        const float side = Round(vertex.uv.x / (2 * here.x * std::sin(kPi / sides)));
        vertex.uv = {side * 2, lugs > 0 ? 0.25f : across[nearest - profile.begin()]};
        // Darkens the ground between the lugs; the millimetre allows for rounding.
        if (lugs > 0 && here.x > outer - 0.001f) vertex.color = vertex.color * Grey(0.55f);
    });
    // Closes the back. The flats of a 12-sided disc lie at 0.966 of its radius, and the scale of
    // 1.04 brings them to 1.005, so no gap shows at the rim.
    Shape plain = Lathe({{0, -half * 0.85f}, {size.rim, -half * 0.85f}}, kSides / 2)
                      .Scale({1.04f, 1, 1.04f})
                      .Paint(Shaded(kTyre, 0.6f));
    if (lugs > 0) plain += Lugs(size, lugs).Paint(kTyre);
    return tyre + plain.ProjectUvs({}, {}, {0, 0.25f});
}

/// Darkens what lies deep in the wheel.
Shape& ShadeByDepth(Shape& shape, const Sizes& size) {
    // Full colour from 0.7 of the half width upwards, 0.45 of it 11 cm lower. With a half width of
    // 0.1 that is 1 at y = 0.07, 0.725 at 0.015 and 0.45 at -0.04.
    return shape.Edit([&](Shape::Vertex& vertex) {
        vertex.color = vertex.color *
                       Grey(Lerp(1, 0.45f, InverseLerp(size.half * 0.7f, size.half * 0.7f - 0.11f, vertex.position.y)));
    });
}

Shape Spokes(Row spokes, const Sizes& size, const Profile& face) {
    const Vec2 widths = spokes.Pair("width");
    const auto spoke = [&](float spread) {
        std::vector<Path> sections;
        for (const float share : {0.2f, 0.6f, 0.97f}) {
            const float half = Lerp(widths.x, widths.y, share) / 2, y = face(share), z = share * size.rim;
            // `spread` is a slope, so a split pair parts evenly from the axle: 0.1 at share 0.6 of
            // a 0.2 rim is 0.012 sideways. The twist grows with the share and so bends the spoke.
            const float x = (spread + spokes("twist") * share) * share * size.rim;
            // Each section is open at the back, which faces into the wheel.
            sections.push_back({{x + half * 1.3f, y - 0.028f, z},
                                {x + half, y, z},
                                {x - half, y, z},
                                {x - half * 1.3f, y - 0.028f, z}});
        }
        return Loft(sections);
    };
    const float split = spokes("split");
    return Around(split > 0 ? spoke(split) + spoke(-split) : spoke(0), RoundToInt(spokes("count")));
}

/// Dark openings in a pressed disc.
Shape Vents(Row vents, const Sizes& size, const Profile& face) {
    Path corners;
    for (const Vec2& point : Ellipse(vents.Pair("size") / 2.0f, 8)) {
        const Vec2 place(point.x, vents("at") * size.rim - point.y);
        // Each corner follows the face at its own distance from the axle, 5 mm above it so that
        // the opening is not hidden in the disc.
        corners.emplace_back(place.x, face(Length(place) / size.rim) + 0.005f, place.y);
    }
    return Around(Polygon(corners), RoundToInt(vents("count")));
}

}  // namespace

WheelModel BuildWheelModel(Row row) {
    const Sizes size{row("radius"), row("rim"), row("width") / 2};
    const float flange = size.half * 0.88f;
    const bool spoked = row["spokes"]("count") > 0;
    std::vector<Profile::Key> keys;
    for (const Vec2& key : row.Points("face")) keys.push_back({key.x, flange - key.y, true});
    const Profile face(keys);

    WheelModel model;
    // Between spokes one sees into the barrel, so its floor lies 7 cm below the face's edge; a
    // pressed disc needs no such depth.
    const float barrel = size.rim - kLip, floor = spoked ? face(1) - 0.07f : face(1);
    model.rim = Lathe(
        {{size.rim + 0.004f, flange - 0.002f}, {barrel + 0.004f, flange + 0.003f}, {barrel - 0.006f, floor - 0.004f}},
        kSides);
    Contour disc;
    for (const Profile::Key& key : keys) {
        // The front insertion reverses the keys, so the contour runs from the edge inwards. A
        // spoked wheel keeps only the hub's part of it.
        if (!spoked || key.at <= 0.35f) disc.insert(disc.begin(), {std::min(key.at * size.rim, barrel), key.value});
    }
    // Gives the hub a side wall 35 mm deep. A spoked wheel needs at least one face key at 0.35 or
    // less, or there is no front point to read.
    if (spoked) disc.insert(disc.begin(), disc.front() + Vec2(0.006f, -0.035f));
    model.rim += Lathe(disc, spoked ? 10 : kSides * 2 / 3, 35);
    if (spoked) model.rim += Spokes(row["spokes"], size, face);
    ShadeByDepth(model.rim.Paint(kPaint), size);

    // Hub, nuts and brake take the tyre's material, which saves a draw call.
    Shape dark = Vents(row["vents"], size, face).Paint(kVoid);
    const float nuts = row("nutCircle");
    // Each nut starts 3 mm under the face, so none floats on a sloping disc.
    dark += Around(Lathe({{0.013f, -0.003f}, {0, 0.016f}}, 5, 90).Move({0, face(nuts), nuts * size.rim}),
                   RoundToInt(row("nuts")))
                .Paint(Shaded(kSteel, 0.7f));
    // Barrel floor and brake disc show only between spokes.
    if (spoked) {
        dark += Lathe({{size.rim, floor}, {0, floor}}, kSides / 2).Paint(kVoid);
        dark += Lathe({{size.rim * 0.74f, floor + 0.012f}, {size.rim * 0.4f, floor + 0.012f}}, 16)
                    .Paint(Shaded(kSteel, 0.65f));
    }
    if (row.Has("cap")) {
        const Vec2 cap = row["cap"].Pair("size");
        // Takes the face's height at the cap's edge and sinks the foot 4 mm into it. A size of 0
        // leaves the cap out.
        const float foot = face(cap.x / size.rim) - 0.004f;
        if (cap.x > 0)
            dark += Lathe({{cap.x, foot}, {cap.x * 0.85f, foot + cap.y * 0.8f}, {0, foot + cap.y}}, 12, 40)
                        .Paint(ReadFinish(*row["cap"]["finish"]));
    }
    model.tyre = Tyre(row, size) + dark.SetMaterial(kTyre.material).ProjectUvs({}, {}, {0, 0.25f});

    // Eight sides, with no back and a flat hub in a darker shade of the set's colour.
    model.far = Lathe({{size.radius, -size.half}, {size.radius, size.half}, {size.rim, size.half}}, 8).Paint(kRubber);
    Path hub;
    for (const Vec2& point : Circle(size.rim, 8)) hub.emplace_back(point.y, size.half, point.x);
    model.far += Polygon(hub).Paint(kMatt.Tinted(row["colour"]->AsColor() * Grey(0.75f)));
    // Stands the wheel up: the face now looks along +x, as WheelPicture expects.
    for (Shape* shape : {&model.tyre, &model.rim, &model.far}) shape->Turn(0, 0, -90);
    return model;
}

}  // namespace marvek::cars
