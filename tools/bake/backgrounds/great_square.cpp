// "rs": a great cobbled square between a fortress wall and an arcade, with a many-domed cathedral at its end.

#include "bake/backgrounds/architecture.h"
#include "bake/backgrounds/grounds.h"
#include "bake/scenery/paving.h"
#include "bake/scenery/planting.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

// Corner and size: x from -130 to 70 and z from -190 to 160. BuildTown places its fronts just
// outside these edges by plain numbers, so they don't follow a change here.
const Rect kSquare{{-130, -190}, {200, 350}};
constexpr float kWallLine = -146;  ///< x

const Finish kRedBrick = kBrick.Tinted(Rgb(0xC8573F));
const Finish kGreenRoof = kPainted.Tinted(Rgb(0x3E7C62));
const Finish kGold{"Scenery/Steel", Rgb(0xF2C14A)};

/// Rows of worn setts.
Bitmap Cobbles() {
    // Stones across and rows down one picture. Whole numbers let the pattern repeat.
    constexpr Vec2 kStones{12, 18};
    const NoiseTile grain(128, 32, 3, 11);
    return PaintPicture(512, 512, [&](Vec2 point) {
        const float row = std::floor(point.y * kStones.y);
        // Each row is shifted by an amount seeded with its own number, so every point of a row
        // gets the same shift.
        const Vec2 place = point * kStones + Vec2(Random(RoundToInt(row)).Value(), 0);
        // Distance to the nearest joint, 0 on it and growing to the middle of the stone. Stones
        // are 18 / 12 = 1.5 times as wide as they are high, and the factor makes upright and level
        // joints equally thick.
        const Vec2 toJoint = (0.5f - glm::abs(glm::fract(place) - 0.5f)) * Vec2(1.5f, 1);
        // A seed for each stone. The column wraps at 12, so a stone cut by the picture's side edge
        // looks the same on both sides: with a shift of 0.4, column 12 at the right becomes column
        // 0 at the left. Columns stay below 100, so rows don't share seeds.
        Random stone(RoundToInt(row * 100 + Repeat(std::floor(place.x), kStones.x)));
        // 0 in the joint and 1 on the stone's flat top. The product also darkens the corners.
        const float crown = Ramp(0, 0.22f, toJoint.x) * Ramp(0, 0.22f, toJoint.y);
        const Color color = Lerp(Rgb(0x77746F), Rgb(0x8C8079), stone.Value());
        return Shaded(color, Lerp(0.5f, stone.Float(0.85f, 1.1f), crown) * (0.85f + 0.3f * grain.At(point)));
    });
}

/// Along x, with swallow-tailed merlons.
Prop FortressWall(float length) {
    constexpr float kHeight = 12;
    const Bounds body{{-length / 2, -1, -2}, {length / 2, kHeight, 2}};
    Shape wall = Block(body.min, body.max, kRedBrick);
    const Contour merlon{{-0.8f, 0}, {0.8f, 0}, {0.8f, 2.4f}, {0, 1.8f}, {-0.8f, 2.4f}};
    // Merlons 1.6 m wide at a pitch of 2.6 m leave gaps of 1 m. They stand along the front edge,
    // above the solid.
    for (float x = body.min.x + 1; x < body.max.x; x += 2.6f) {
        wall += Clad(Extrude(merlon, 0.6f).Crease(0).Move({x, kHeight, -1.7f}), kRedBrick);
    }
    return {wall, {body}};
}

/// Tiers under a tent roof; the gate tower has clocks and a star.
Prop FortressTower(float scale, bool gate) {
    // The radius of a prism reaches its corners, so four sides at radius 10 have their faces about
    // 7 m from the axis. That is where the arch and the solid go. Cornices start a little below
    // the top of their tier and wrap it.
    Shape tower = Prism(10, 9.6f, -1, 26, 4, kRedBrick) + Prism(10.4f, 10.4f, 25, 26.4f, 4, kChalk);
    tower += Prism(6.4f, 6.2f, 26, 40, 4, kRedBrick) + Prism(6.9f, 6.9f, 39.4f, 40.4f, 4, kChalk);
    tower += Prism(3.8f, 3.7f, 40, 46, 8, kRedBrick) + Prism(4.2f, 4.2f, 45.4f, 46.2f, 8, kChalk);
    tower += Prism(3.8f, 0.2f, 46, 62, 8, kGreenRoof);
    Shape face = Prism(0.8f, 0, 26, 32, 4, kChalk).Move({6.3f, 0, -6.3f});
    // The arch is 16 high about its middle. At height 0 half of it is buried and it makes a
    // gateway 8 m high; raised to 14 and narrowed to 0.4 it becomes a slit window.
    face += Extrude(RoundCorners(Rectangle({4, 16}), 2, 4), 0.4f)
                .Move({0, gate ? 0 : 14, -7})
                .Scale({gate ? 1 : 0.4f, 1, 1})
                .Paint(kTarred);
    if (gate) {
        // The dark dial is smaller but thicker than the gold disc, so it shows in front and leaves
        // a gold rim.
        face += Extrude(Circle(3, 20), 0.3f).Move({0, 34, -4.6f}).Paint(kGold) +
                Extrude(Circle(2.4f, 20), 0.5f).Move({0, 34, -4.6f}).Paint(kTarred);
        face +=
            (Box({0.3f, 2, 0.2f}).Move({0, 35, -4.9f}) + Box({1.5f, 0.3f, 0.2f}).Move({0.7f, 34, -4.9f})).Paint(kGold);
        Contour star;
        // Ten points, 36 degrees apart, alternate between radius 2.3 and 0.9: five rays, the first
        // pointing up.
        for (int i = 0; i < 10; ++i) star.push_back(Vec2(Euler(0, 0, 36.0f * i) * kUp) * (i % 2 ? 0.9f : 2.3f));
        tower += Extrude(star, 0.4f).Move({0, 64, 0}).Paint(kSignalRed);
    }
    // Turn changes `face` itself, so each pass adds it a quarter further round, with its corner
    // pinnacle.
    for (int side = 0; side < 4; ++side) tower += face.Turn(0, 90, 0);
    return {tower.Scale(Vec3(scale)), {{Vec3(-7, 0, -7) * scale, Vec3(7, 26, 7) * scale}}};
}

/// An onion dome in twisted stripes, with its cross.
Shape Dome(float radius, const Color& one, const Color& other) {
    constexpr int kStripes = 12;
    // Radius and height for a dome of radius 1. The last line scales it, cross included, so
    // `radius` is the half-width at the widest ring.
    const Contour profile{{0.62f, 0},     {0.92f, 0.3f},  {1, 0.62f},   {0.88f, 0.98f},
                          {0.52f, 1.36f}, {0.18f, 1.72f}, {0.02f, 2.2f}};
    Shape dome;
    for (int stripe = 0; stripe < kStripes; ++stripe) {
        std::vector<Path> rings;
        for (const Vec2& point : profile) {
            const auto at = [&](float turn) {
                // A stripe spans 30 degrees and is twisted by 50 degrees per unit of height, 110
                // at the tip. Neighbours compute their shared edge with the same angle, so they
                // meet without a gap.
                return Euler(0, turn * 360 / kStripes + 50 * point.y, 0) * Vec3(point, 0);
            };
            rings.push_back({at(stripe), at(stripe + 0.5f), at(stripe + 1)});
        }
        dome += Loft(rings, {.crease = 80}).Paint({"Scenery/Steel", stripe % 2 ? one : other});
    }
    dome += (Box({0.07f, 1.1f, 0.07f}).Move({0, 2.6f, 0}) + Box({0.5f, 0.07f, 0.07f}).Move({0, 2.85f, 0})).Paint(kGold);
    return dome.Scale(Vec3(radius));
}

// A wide lower drum up to 62% of the height, a sloping roof to 72%, and a narrow drum through the
// middle to the top. Other sizes follow from `radius` and `height`, apart from the thickness of
// bands and arches.
Shape Chapel(float radius, float height) {
    Shape chapel = Prism(radius, radius, 0, height * 0.62f, 8, kRedBrick) +
                   Prism(radius * 0.62f, radius * 0.62f, 0, height, 8, kRedBrick);
    chapel += Prism(radius * 1.08f, radius * 0.62f, height * 0.62f, height * 0.72f, 8, kGreenRoof);
    // Bands, as a share of the height and of the radius. The last one goes round the narrow drum,
    // hence its smaller width.
    for (const auto& [share, width] : {std::pair(0.4f, 1.04f), {0.6f, 1.1f}, {0.97f, 0.7f}}) {
        chapel += Prism(radius * width, radius * width, height * share, height * share + 0.7f, 8, kChalk);
    }
    for (int side = 0; side < 8; ++side) {
        const Shape arch = Extrude(RoundCorners(Rectangle({radius * 0.42f, height * 0.14f}), radius * 0.2f, 3), 0.3f);
        // An octagon's sides are about 0.92 of its radius from the axis, so the arches sit on the
        // wall. The copy is needed because Move and Turn change the shape they are called on.
        chapel += Shape(arch).Move({0, height * 0.51f, -radius * 0.92f}).Turn(0, 45.0f * side, 0).Paint(kChalk);
        chapel += Card({radius * 0.16f, height * 0.13f})
                      .Move({0, height * 0.84f, -radius * 0.6f})
                      .Turn(0, 45.0f * side, 0)
                      .Paint(kLitWindow);
    }
    return chapel;
}

Prop Cathedral() {
    constexpr std::pair<unsigned, unsigned> kStripes[] = {
        {0x2F6FC4, 0xF4F4F0}, {0xD63A2C, 0x2F8A52}, {0xF0C038, 0x2F8A52}, {0xD63A2C, 0xF4F4F0}};
    Prop cathedral = Palace({36, 8, 36}, {4, 6}, kRedBrick, kChalk);
    cathedral.shape += Chapel(6.5f, 32) + Prism(4.6f, 1, 32, 46, 8, kPainted.Tinted(Rgb(0xD8C8A0)));
    cathedral.shape += Dome(1.9f, kGold.color, kGold.color).Move({0, 46, 0});
    for (int i = 0; i < 8; ++i) {
        const float radius = i % 2 ? 3.4f : 4.8f, height = i % 2 ? 18 : 25;
        // Large chapels (even i) take pairs 0, 1, 2, 3 and small ones 2, 3, 0, 1. Each pair of
        // colours thus appears once large and once small, on chapels well apart: i = 0 and i = 5
        // share the first.
        const auto& [one, other] = kStripes[(i / 2 + i % 2 * 2) % 4];
        cathedral.shape +=
            (Chapel(radius, height) + Dome(radius * 0.92f, Rgb(one), Rgb(other)).Move({0, height + 0.4f, 0}))
                .Move({0, 0, -13})
                .Turn(0, 45.0f * i + 20, 0);
    }
    return cathedral;
}

/// A long front with a steep roof and two turrets.
Prop Arcade(float length, const Finish& wall, const Finish& roof) {
    constexpr float kHeight = 17;
    Prop arcade = Palace({length, kHeight, 20}, {4.4f, 5.2f}, wall, kChalk);
    // The gable is drawn across the depth, 10 to either side, and extruded along z, so it needs a
    // quarter turn to run along x.
    arcade.shape +=
        Clad(Extrude({{-10, kHeight}, {10, kHeight}, {0, kHeight + 6}}, length).Crease(0).Turn(0, 90, 0), roof);
    for (const float x : {-12.0f, 12.0f}) {
        // The turrets come 1.5 m forward of the front. Their height of 27 is repeated as the foot
        // of their roofs.
        Join(arcade, Palace({9, 27, 9}, {3, 5.2f}, wall, kChalk), {x, 0, -7});
        arcade.shape += Prism(6.4f, 0.2f, 27, 40, 4, roof).Move({x, 0, -7});
    }
    return arcade;
}

void BuildFortress(Landscape& land) {
    // Covers z from -250 to 190, and the towers below stand within that stretch, shifted 2 or 3 m
    // towards the square.
    land.BuildAt(FortressWall(440), {kWallLine, 0, -30}, -90);
    land.BuildAt(FortressTower(0.62f, true), {kWallLine + 3, 0, 4}, -90);
    for (const float z : {-235.0f, -90.0f, 80.0f, 150.0f})
        land.BuildAt(FortressTower(0.52f, false), {kWallLine + 2, 0, z}, -90);
    land.BuildAt(Palace({90, 22, 30}, {4.5f, 6}, kPainted.Tinted(Rgb(0xE6C868)), kChalk), {-180, 0, -50}, -90);
    for (float z = -160; z < 150; z += 9) {
        // Leaves out the firs at z = -7, 2 and 11, which would block the gate at z = 4.
        if (std::abs(z - 4) > 14) land.Scatter(scattered::kFir, {-136, z}, z * 37, 0.5f);
    }
}

void BuildTown(Landscape& land) {
    const Finish sandstone = kPainted.Tinted(Rgb(0xD9C7A2));
    land.BuildAt(Cathedral(), {-104, 0, -150}, 180);
    // With a depth of 20 this front lies at x = 72, 2 m outside the square, and its turrets at
    // 70.5.
    land.BuildAt(Arcade(230, sandstone, kGreenRoof), {82, 0, 20}, 90);
    land.BuildAt(Arcade(80, sandstone, kGreenRoof), {0, 0, -204}, 180);
    land.BuildAt(Arcade(120, kRedBrick, kZinc), {-16, 0, 174});
    land.BuildAt(Palace({70, 20, 24}, {4, 4.5f}, kPainted.Tinted(Rgb(0xE0B8A0)), kChalk), {92, 0, -140}, 90);
    for (float z = -150; z < 150; z += 24) {
        for (const float x : {-124.0f, 58.0f}) land.BuildAt(Lantern(), {x, 0, z}, 90);
    }
    for (const Vec2& place : {Vec2(-19, 7), Vec2(-3, -24), Vec2(12, 9)})
        land.BuildAt(Lantern(), {place.x, 0, place.y}, 40);
    for (const float x : {-70.0f, 40.0f}) land.Mark(PaintedLine({{x, 0, -130}, {x, 0, 150}}, 0.3f, Rgb(0xC8C4B8)));
}

}  // namespace

GroundPlan GreatSquareGround() {
    // The paving goes by the name of the picture that the recipe's first step writes, so rename
    // both together.
    const Yard square{Outline(kSquare), 0, {"Cobbles", "Track"}};
    return {{{-400, -400}, {800, 800}}, [](Vec2) { return 0.0f; }, {}, {square}};
}

RECIPE(GreatSquare) {
    plan.Add("Cobbles", [](Job& job) { job.WritePicture("Scenery/Ground/Cobbles", Cobbles()); });
    plan.Add("rs", [](Job& job) {
        Landscape land("Backgrounds/rs/Scenery", GreatSquareGround(), [](Vec2) { return 0.15f; });
        land.FenceIn({{-210, -270}, {360, 500}});
        BuildFortress(land);
        BuildTown(land);
        const auto parks = [](Vec2 place) {
            // Trees grow beyond z = -225 and 225, and where x is below -165 or above 115. Between
            // these the density is 0.
            return std::abs(place.y) > 225 || std::abs(place.x + 25) > 140 ? 0.7f : 0;
        };
        PlantWoods(land, {{{-260, -300}, {480, 580}}, 13, parks, 0.2f, 1.2f});
        land.Write(job);
    });
}

}  // namespace marvek
