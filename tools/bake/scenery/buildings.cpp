/*
 * Builds the larger props beside the roads and paints the pictures for their cladding. Each
 * builder adds up simple solids in metres, with the ground at y = 0, and returns the shape
 * together with a few plain boxes as its solids, which are often coarser than what is seen. Most
 * fronts face -z, so details are set at slightly smaller z than the wall behind them. Repeated
 * parts are made once at the front and then turned or mirrored into place.
 */
#include "bake/recipe.h"
#include "bake/scenery/props.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

constexpr float kFooting = 2;  // walls go this far down, for sloping ground, m

const Finish kRoofing = kRibbed.Tinted(Rgb(0x6C8CB0));

/// In the plane z = 0, with a frame, a sill and one glazing bar.
Shape Window(const Vec2& center, const Vec2& size, bool lit) {
    // The frame is 0.08 wider than the glass on every side. It stands 0.03 before the wall and the
    // panes 0.06, as surfaces in one plane would flicker.
    Shape window = Card(size + 0.16f).Move({0, 0, -0.03f}).Paint(kChalk);
    for (const float side : {-1.0f, 1.0f}) {
        // For a width of 2 a pane is 0.96 wide and centred at 0.52, so it reaches from 0.04 to 1.
        // The two leave a bar of 0.08 between them, where the frame shows through.
        window += Card({size.x / 2 - 0.04f, size.y})
                      .Move({side * (size.x / 4 + 0.02f), 0, -0.06f})
                      .Paint(lit ? kLitWindow : kWindow);
    }
    return window.Move({center, 0});
}

/// Darkens a wall towards the ground, where damp and shade gather.
Shape Wall(const Vec3& corner, const Vec3& opposite, const Finish& finish) {
    return Block(corner, opposite, finish).Edit([&](Shape::Vertex& vertex) {
        // The test is exact, so the first corner has to be the lower one and Block has to keep its
        // height unchanged. The vertices above keep their colour, and the shade fades out between
        // them.
        if (vertex.position.y == corner.y) vertex.color = Shaded(vertex.color, 0.8f);
    });
}

/// Round a rectangle about the y axis.
Shape Railing(const Vec2& half, float floor) {
    Shape railing;
    Path corners;
    for (const Vec2& at : Subdivided(Rectangle(half * 2.0f), 1.8f))
        railing += Strut({at.x, floor, at.y}, {at.x, floor + 1, at.y}, 0.03f, kZinc);
    for (const Vec2& at : Rectangle(half * 2.0f)) corners.emplace_back(at.x, floor + 1, at.y);
    railing += Tube(corners, 0.035f, 4, true).Paint(kZinc);
    // The copy squeezed to half height becomes the middle rail, and its posts vanish inside the
    // full ones. With a floor at 9.5 the top rail at 10.5 goes to 5.25 + 4.75 = 10, while the feet
    // stay at 9.5.
    return railing + Shape(railing).Scale({1, 0.5f, 1}).Move({0, floor / 2, 0});
}

void WriteCladding(Job& job) {
    const NoiseTile stains(256, 4, 6, 31, 0.7f);
    const auto stain = [&](Vec2 uv) { return 0.95f + 0.14f * (stains.At(uv) - 0.5f); };
    job.WritePicture("Scenery/Weathering", PaintPicture(128, 128, [&](Vec2 uv) { return Shaded(kWhite, stain(uv)); }));
    job.WritePicture("Scenery/Ribbed", PaintPicture(128, 128, [&](Vec2 uv) {
                         // A fixed second coordinate draws the stains out into streaks along the
                         // ribs. The sine makes 8 whole waves across the picture, so its edges
                         // join when it repeats.
                         return Shaded(kWhite, stain({uv.x, 0.3f}) * (0.9f + 0.1f * std::sin(uv.x * 16 * kPi)));
                     }));
    job.WritePicture("Scenery/Brick", PaintPicture(256, 256, [&](Vec2 uv) {
                         const int course = FloorToInt(uv.y * 16);
                         // Odd courses are shifted by half a brick. The number of courses is even,
                         // so the bond carries on across the picture's upper and lower edges.
                         const float along = uv.x * 6 + 0.5f * (course % 2);
                         const bool joint = Repeat(uv.y * 16, 1) < 0.14f || Repeat(along, 1) < 0.05f;
                         return Shaded(
                             kWhite,
                             stain(uv) * (joint ? 0.74f : Random(course * 6 + FloorToInt(along) % 6).Float(0.88f, 1)));
                     }));
    // The fence of every works and barracks: cast panels with a grid of raised facets.
    job.WritePicture(
        "Scenery/Diamonds", PaintPicture(256, 256, [&](Vec2 uv) {
            const Vec2 cell = glm::fract(uv * Vec2(9, 8)) - 0.5f;
            const bool raised = uv.y > 0.375f && uv.y < 0.97f && std::abs(cell.x) < 0.42f && std::abs(cell.y) < 0.42f;
            // The larger offset from the middle tells which of four triangular facets the pixel is
            // on. The one towards higher uv.y is lightest at 1.09 and the one opposite darkest at
            // 0.79, as if lit from above.
            const float facet =
                std::abs(cell.x) > std::abs(cell.y) ? 0.96f + 0.05f * Sign(cell.x) : 0.94f + 0.15f * Sign(cell.y);
            return Shaded(Rgb(0xB8B4AA), Square(stain(uv)) * (raised ? facet : 1) * Lerp(0.7f, 1.05f, uv.y * 2));
        }));
}

}  // namespace

Prop Hangar(const Color& doors, const Shape& sign) {
    constexpr float kRadius = 9, kLength = 30, kPlinth = 0.6f;
    const Contour arch = Moved(Arc(kRadius, 0, 180, 14), {0, kPlinth});
    Shape roof = Loft({AtDepth(arch, -0.5f), AtDepth(arch, kLength + 0.5f)}).Paint(kRibbed.Tinted(Rgb(0x929AA2)));
    // The roof is a single sheet that overhangs the body by 0.5 at both ends, so it needs faces on
    // its underside as well.
    Shape hangar = roof.ProjectUvs(kForward / 14.0f, kUp).AddBackFaces();
    // The body is 0.1 smaller in radius than the roof, which keeps its curved side hidden under
    // the sheet while its flat ends close the hangar.
    hangar += Clad(Extrude(Moved(Arc(kRadius - 0.1f, 0, 180, 14), {0, kPlinth}), kLength).Move({0, 0, kLength / 2}),
                   kRibbed.Tinted(Rgb(0xDCDAD0)));
    hangar += Wall({-kRadius - 0.1f, -kFooting, -0.05f}, {kRadius + 0.1f, kPlinth, kLength + 0.05f}, kCement);
    for (float z = 0; z <= kLength; z += kLength / 6) {
        const Contour rib = Moved(Arc(kRadius + 0.06f, 0, 180, 14), {0, kPlinth});
        hangar += Clad(Loft({AtDepth(rib, z - 0.15f), AtDepth(rib, z + 0.15f)}), kPainted.Tinted(Rgb(0x60686E)));
    }
    // One leaf is mirrored into the other, with a gap of 0.08 at the middle. The dark post added
    // next stands behind the leaves and fills that gap.
    hangar += Wall({0.04f, 0, -0.25f}, {4, 4.8f, 0}, kRibbed.Tinted(doors)).AddMirrored();
    hangar += Block({-7, 4.8f, -0.35f}, {7, 5.05f, 0}, kTarred) + Block({-0.1f, 0, -0.1f}, {0.1f, 4.8f, 0}, kTarred);
    hangar += Window({6.2f, 2.4f}, {2, 1.3f}, true) + Window({-6.2f, 2.4f}, {2, 1.3f}, false);
    hangar += Shape(sign).Move({0, 6.9f, -0.1f}) + Block({-0.35f, 5.25f, -0.6f}, {0.35f, 5.4f, 0}, kLamp);
    // The solid starts at the doors' outer face, so the hangar is closed. The last point lies just
    // in front of the lamp.
    return {hangar, {{{-kRadius, 0, -0.25f}, {kRadius, 8, kLength}}}, {{0, 5.3f, -0.8f}}};
}

Prop ControlTower() {
    constexpr float kFloor = 9.5f, kSill = kFloor + 1, kEaves = kFloor + 3.1f;
    Shape tower = Wall({-2.4f, -kFooting, -2.4f}, {2.4f, kFloor, 2.4f}, kBrick.Tinted(Rgb(0xE4E0D4)));
    tower += Block({-4.3f, kFloor - 0.3f, -4.3f}, {4.3f, kFloor, 4.3f}, kCement) + Railing({4.2f, 4.2f}, kFloor);
    tower +=
        Block({-3, kFloor, -3}, {3, kSill, 3}, kRoofing) + Block({-4, kEaves, -4}, {4, kEaves + 0.4f, 4}, kSignalRed);
    // The glass leans outwards, from 3 at the sill to 3.4 at the eaves.
    Shape side =
        Polygon({{-3, kSill, -3}, {-3.4f, kEaves, -3.4f}, {3.4f, kEaves, -3.4f}, {3, kSill, -3}}).Paint(kLitWindow);
    // There is no bar at 1, because the next side's bar at -1 stands on that corner once the side
    // has been turned.
    for (const float x : {-1.0f, -0.5f, 0.0f, 0.5f})
        side += Strut({3 * x, kSill, -3}, {3.4f * x, kEaves, -3.4f}, 0.08f, kChalk);
    for (const float y : {4.0f, 7.2f}) side += Window({0, y}, {1.2f, 1.5f}, false).Move({0, 0, -2.4f});
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) tower += Shape(side).Turn(0, yaw, 0);
    tower += Block({-0.6f, 0, -2.5f}, {0.6f, 2.1f, -2.4f}, kRoofing) +
             Block({-1.1f, 2.2f, -3.4f}, {1.1f, 2.35f, -2.4f}, kCement);
    tower += Strut({2, kEaves, 2}, {2, kEaves + 6, 2}, 0.05f, kZinc) +
             Strut({1.2f, kEaves + 4.6f, 2}, {2.8f, kEaves + 4.6f, 2}, 0.03f, kZinc);
    // The solid follows the shaft, not the gallery and cabin that jut out above it.
    return {tower, {{{-2.4f, 0, -2.4f}, {2.4f, kEaves, 2.4f}}}};
}

Prop Grandstand(float length) {
    constexpr int kRows = 6;
    constexpr float kTread = 0.9f, kRise = 0.5f, kSection = 6, kDepth = kRows * kTread;
    const Color seats[] = {Rgb(0xE8E6DE), Rgb(0x2C5CA8), Rgb(0xC4362A)};
    const float half = length / 2;
    Shape stand;
    for (int row = 0; row < kRows; ++row) {
        const float z = row * kTread, y = (row + 1) * kRise + 0.3f;
        // Every row reaches down to the footing, so the rows together form solid steps, with tops
        // from 0.8 to 3.3.
        stand += Wall({-half, -kFooting, z}, {half, y, z + kTread}, kCement);
        // The margin of 1 absorbs rounding in x, so that no extra section starts at the far end. A
        // length of 24 gives four sections here, and the posts below, with the margin added
        // instead, come to five.
        for (float x = -half; x < half - 1; x += kSection) {
            stand += Block({x + 0.5f, y + 0.2f, z + 0.4f}, {x + kSection - 0.5f, y + 0.48f, z + 0.8f},
                           kPainted.Tinted(seats[2 - row / 2]));
        }
    }
    for (float x = -half; x < half + 1; x += kSection) {
        stand += Strut({x, 0, kDepth}, {x, 6.3f, kDepth}, 0.12f, kChalk) +
                 Strut({x, 4.2f, kDepth}, {x, 6.85f, 0.6f}, 0.08f, kChalk);
    }
    stand += Clad(Box({length + 1, 0.16f, kDepth + 1.8f}), kRoofing).Turn(7, 0, 0).Move({0, 6.7f, kDepth / 2 - 0.4f});
    return {stand, {{{-half, 0, 0}, {half, 6, kDepth}}}};
}

Prop BrickBlock(int bays, int storeys, const Color& tint, bool far) {
    constexpr float kBay = 3.2f, kStorey = 3.1f, kHalfDepth = 6;
    const float half = bays * kBay / 2, height = storeys * kStorey + 0.8f;
    Shape block = Wall({-half, -kFooting, -kHalfDepth}, {half, height, kHalfDepth}, kBrick.Tinted(tint));
    block += Block({-half - 0.06f, -kFooting, -kHalfDepth - 0.06f}, {half + 0.06f, 0.6f, kHalfDepth + 0.06f},
                   kPainted.Tinted(Rgb(0x6C6660)));
    const Contour gable{{-kHalfDepth - 0.6f, height}, {kHalfDepth + 0.6f, height}, {0, height + 2.4f}};
    block += Clad(Extrude(gable, 2 * half + 0.8f).Crease(0).Turn(0, 90, 0), kRibbed.Tinted(Rgb(0x7C4A3C)));

    // Seeding by the number of bays lights the same windows each time a block of one size is
    // built.
    Random random(bays);
    const auto facade = [&](int windows, float distance, float yaw) {
        for (int i = 0; i < windows * storeys; ++i) {
            // Windows are counted along a storey and then upwards, and i / windows must stay an
            // integer division. Four in a row are centred at -4.8, -1.6, 1.6 and 4.8.
            const Vec2 center((i % windows - (windows - 1) / 2.0f) * kBay, i / windows * kStorey + 2.2f);
            const Vec2 size(1.7f, 1.5f);
            // Drawn before the choice between near and far, so both versions of a block have the
            // same windows lit.
            const bool lit = random.Chance(0.4f);
            Shape window =
                far ? Card(size).Move({center, -0.03f}).Paint(lit ? kLitWindow : kWindow) : Window(center, size, lit);
            // The window is pushed out to the wall's distance first and turned afterwards, so one
            // facade serves all four sides.
            block += window.Move({0, 0, -distance}).Turn(0, yaw, 0);
        }
    };
    for (const float yaw : {0.0f, 180.0f}) {
        facade(bays, kHalfDepth, yaw);
        facade(2, half, yaw + 90);
    }
    block += Block({-1.2f, -kFooting, -kHalfDepth - 0.2f}, {1.2f, 3.1f, -kHalfDepth}, kPainted.Tinted(Rgb(0x5A4030)));
    block += Block({-2, 3.1f, -kHalfDepth - 1.6f}, {2, 3.3f, -kHalfDepth}, kCement);
    return {block, {{{-half, 0, -kHalfDepth}, {half, height, kHalfDepth}}}};
}

Prop Container(const Color& color) {
    const Bounds box{{-3, -0.2f, -1.2f}, {3, 2.6f, 1.2f}};
    const Finish frame = kPainted.Tinted(Shaded(color, 0.8f));
    // The frame stands 0.03 out from the walls, which keeps its faces from lying in theirs.
    Shape container =
        Wall(box.min, box.max, kRibbed.Tinted(color)) + Block({-3.03f, 2.48f, -1.23f}, {3.03f, 2.63f, 1.23f}, frame);
    container += Block({2.88f, -0.2f, -1.23f}, {3.03f, 2.48f, 1.23f}, frame).AddMirrored();
    return {container, {box}};
}

Prop WaterTower() {
    const Contour profile{{0.8f, -kFooting}, {0.8f, 15}, {2, 16.5f}, {2, 22}, {0, 23.2f}};
    // The solid covers the narrow shaft up to 15, and the wider tank above has none.
    return {Clad(Lathe(profile, 12, 35), kPainted.Tinted(Rgb(0x94705A))), {{{-0.8f, 0, -0.8f}, {0.8f, 15, 0.8f}}}};
}

Prop Chimney() {
    constexpr int kBands = 9;
    constexpr float kBand = 7;
    Shape chimney;
    for (int i = 0; i < kBands; ++i) {
        // A band's upper radius is the next one's lower radius, 2.65 after the first, so the taper
        // has no steps.
        const Contour band{{2.8f - 0.15f * i, i * kBand - kFooting}, {2.65f - 0.15f * i, (i + 1) * kBand - kFooting}};
        // The four lowest bands are plain. Above them red and white take turns, and both the first
        // of these and the topmost are red.
        chimney += Clad(Lathe(band, 12), i < 4 ? kCement : i % 2 ? kChalk : kSignalRed);
    }
    return {chimney, {{{-2.4f, 0, -2.4f}, {2.4f, kBands * kBand, 2.4f}}}};
}

Prop GarageRow(int count, int seed) {
    constexpr float kWidth = 3.4f, kDepth = 6.5f, kHeight = 2.8f, kDoor = 2.3f;
    constexpr Color kDoors[] = {Rgb(0x7A4A30), Rgb(0x3C6450), Rgb(0x4C6C90), Rgb(0x8C8C88), Rgb(0x5C5850)};
    const float half = count * kWidth / 2;
    Shape row = Wall({-half, -kFooting, 0}, {half, kHeight, kDepth}, kBrick.Tinted(Rgb(0xC8B49C)));
    row += Block({-half - 0.15f, kHeight, -0.45f}, {half + 0.15f, kHeight + 0.25f, kDepth + 0.15f}, kTarred);
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const float x = (i + 0.5f) * kWidth - half;
        // The limit of 5 goes with the number of door colours, so the two have to change together.
        row += Block({x - kDoor / 2, 0, -0.06f}, {x + kDoor / 2, 2.25f, 0}, kRibbed.Tinted(kDoors[random.Int(0, 5)]));
        row += Block({x - kDoor / 2 - 0.1f, 2.25f, -0.08f}, {x + kDoor / 2 + 0.1f, 2.4f, 0}, kCement);
    }
    return {row, {{{-half, 0, 0}, {half, kHeight, kDepth}}}};
}

Prop Warehouse(float length, const Color& walls, const Shape& sign) {
    constexpr float kHalfDepth = 11, kEaves = 7, kRidge = 9, kDoor = 5;
    const float half = length / 2;
    Shape shed = Wall({-half, -kFooting, -kHalfDepth}, {half, kEaves, kHalfDepth}, kRibbed.Tinted(walls));
    const Contour gable{{-kHalfDepth - 0.4f, kEaves}, {kHalfDepth + 0.4f, kEaves}, {0, kRidge}};
    shed += Clad(Extrude(gable, length + 0.6f).Crease(0).Turn(0, 90, 0), kRibbed.Tinted(Rgb(0x8C9498)));
    shed += Block({-half - 0.05f, -kFooting, -kHalfDepth - 0.05f}, {half + 0.05f, 0.9f, kHalfDepth + 0.05f}, kCement);
    // Doors stand 15 apart, beginning 5 from the end: a length of 60 puts them at -25, -10, 5 and
    // 20. The windows below sit above the lintels, so the two rows need not line up.
    for (float x = kDoor - half; x < half - kDoor; x += 3 * kDoor) {
        shed += Block({x - kDoor / 2, 0, -kHalfDepth - 0.1f}, {x + kDoor / 2, 4.6f, -kHalfDepth},
                      kRibbed.Tinted(Rgb(0x5C6A74)));
        shed +=
            Block({x - kDoor / 2 - 0.3f, 4.6f, -kHalfDepth - 0.3f}, {x + kDoor / 2 + 0.3f, 4.9f, -kHalfDepth}, kTarred);
    }
    for (float x = 2 - half; x < half - 1; x += 4)
        shed += Window({x, 5.9f}, {2.6f, 0.8f}, false).Move({0, 0, -kHalfDepth});
    shed += Shape(sign).Move({0, kEaves - 0.1f, -kHalfDepth - 0.1f});
    return {shed, {{{-half, 0, -kHalfDepth}, {half, kEaves, kHalfDepth}}}};
}

Prop Pipeline(const Path& feet) {
    constexpr float kHeight = 4.2f, kBig = 0.32f, kSmall = 0.18f;
    const Finish frame = kPainted.Tinted(Rgb(0x6C6A66));
    Prop line;
    Path big, small;
    for (std::size_t i = 0; i < feet.size(); ++i) {
        // A foot between two others takes its direction from the one before to the one after, so
        // the frame halves the bend. The first and last use themselves in place of the missing
        // neighbour, so the path needs at least two different feet.
        const Vec3 way = Normalized(feet[std::min(i + 1, feet.size() - 1)] - feet[i > 0 ? i - 1 : 0]);
        const Vec3 across = Normalized(Cross(kUp, way)), top = feet[i] + kUp * kHeight;
        // The legs start 1 m below the foot, which hides their ends where the ground slopes.
        line.shape += Strut(feet[i] - kUp - across * 0.7f, top - across * 0.7f, 0.1f, frame) +
                      Strut(feet[i] - kUp + across * 0.7f, top + across * 0.7f, 0.1f, frame) +
                      Strut(top - across, top + across, 0.09f, frame);
        for (const float side : {-0.7f, 0.7f})
            line.solids.push_back({feet[i] + across * side - Vec3(0.12f), top + across * side + Vec3(0.12f)});
        // Each pipe is raised by its own radius, so that it rests on the crossbar's axis.
        big.push_back(top + kUp * kBig - across * 0.45f);
        small.push_back(top + kUp * kSmall + across * 0.5f);
    }
    line.shape += Tube(big, kBig, 8).Paint(kZinc) + Tube(small, kSmall, 6).Paint(kPainted.Tinted(Rgb(0xC8A040)));
    return line;
}

RECIPE(Cladding) {
    plan.Add("Pictures", WriteCladding);
}

}  // namespace marvek
