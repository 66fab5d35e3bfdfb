/*
 * Builds the village, the town and the works that a row may ask for, each around its own station
 * on the main road. Every builder walks along the road in even steps, turns a station and a
 * sideways offset into a place, and leaves out many of the places where other paving comes too
 * close. Each starts a fresh `Random` from the layout's seed, so its choices do not depend on what
 * the others have drawn. `MarkStreet` then adds lamps and name boards over the same length of
 * road.
 */
#include <fmt/core.h>

#include "bake/roads/road_map.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

constexpr float kVillageHalf = 200, kTownHalf = 300;  // along the road, m
// A cottage's fence is 22 m long, which leaves 3 m between neighbours.
constexpr float kPlot = 25;                           // m

Finish Boards(const Color& color) {
    return kPainted.Tinted(color);
}

/// With a white frame, a carved head and shutters.
Shape CottageWindow(const Color& shutters, bool lit) {
    // The cards are stacked 2 cm apart towards the viewer so that they do not flicker through each
    // other. The shutters are one card behind the frame: 1.9 m against 1.1 m leaves 0.4 m showing
    // on each side.
    return Card({1.9f, 1.3f}).Move({0, 0, -0.03f}).Paint(Boards(shutters)) +
           Card({1.1f, 1.5f}).Move({0, 0, -0.05f}).Paint(kChalk) +
           Polygon({{-0.7f, 0.75f, -0.05f}, {0, 1.1f, -0.05f}, {0.7f, 0.75f, -0.05f}}).Paint(kChalk) +
           Card({0.84f, 1.2f}).Move({0, 0, -0.07f}).Paint(lit ? kLitWindow : kWindow);
}

/// A wooden house with its gable and a board fence to the street.
Prop Cottage(Random& random) {
    // The front wall is at z = 0 and the street lies towards -z. `kSunk` takes the footing below
    // the ground, so that no gap opens on a slope.
    constexpr float kHalf = 3.4f, kEaves = 3.3f, kRidge = 5.9f, kSunk = -1.5f, kFenceAt = -5, kFenceHalf = 11;
    constexpr Color kWalls[] = {Rgb(0x4C7C58), Rgb(0x4C78A8), Rgb(0x7C5838),
                                Rgb(0xC8A850), Rgb(0x5C4838), Rgb(0x9C5040)};
    constexpr Color kRoofs[] = {Rgb(0x8C8C88), Rgb(0x84402C), Rgb(0x3C6450), Rgb(0x686C74)};
    // The bounds given to `Int` are array sizes, so the upper one must never be drawn. Shutters
    // use just the first two colours.
    const Color walls = kWalls[random.Int(0, 6)], shutters = kWalls[random.Int(0, 2)];
    const Finish roof = kRibbed.Tinted(kRoofs[random.Int(0, 4)]);
    const float depth = random.Float(7, 10);

    Shape house = Block({-kHalf - 0.05f, kSunk, -0.05f}, {kHalf + 0.05f, 0.5f, depth + 0.05f}, kCement);
    // Four courses of 0.7 m from 0.5 m up end exactly at `kEaves`, 3.3 m; every other one is
    // darker, to look like logs.
    for (int log = 0; log < 4; ++log) {
        house += Block({-kHalf, 0.5f + 0.7f * log, 0}, {kHalf, 1.2f + 0.7f * log, depth},
                       Boards(Shaded(walls, log % 2 ? 1 : 0.9f)));
    }
    house +=
        Clad(Extrude({{-kHalf, kEaves}, {kHalf, kEaves}, {0, kRidge - 0.1f}}, depth).Crease(0).Move({0, 0, depth / 2}),
             kRibbed.Tinted(Shaded(walls, 1.2f)));
    // The underside falls from 5.8 m at the ridge to 2.9 m at 3.95 m out, so it passes the wall,
    // at 3.4 m, about 3.3 m up and rests on the eaves. Change one of these numbers and the roof
    // lifts off or cuts into the wall.
    const float over = kHalf + 0.55f, low = kEaves - 0.4f;
    const Contour slopes{{-over, low},        {0, kRidge - 0.1f}, {over, low},
                         {over, low + 0.18f}, {0, kRidge + 0.1f}, {-over, low + 0.18f}};
    house += Clad(Extrude(slopes, depth + 1).Crease(0).Move({0, 0, depth / 2}), roof);
    house += Block({0.8f, kEaves, depth / 2}, {1.4f, kRidge + 0.6f, depth / 2 + 0.6f}, kBrick.Tinted(Rgb(0xB87458)));
    const bool awake = random.Chance(0.75f);
    for (const float x : {-2.1f, 0.0f, 2.1f}) house += CottageWindow(shutters, awake).Move({x, 1.9f, 0});
    for (const float side : {-1.0f, 1.0f}) {
        // Side windows are lit only in a house that is awake. A dark house skips these draws,
        // which shifts the draws of the houses after it.
        house += CottageWindow(shutters, awake && random.Chance(0.6f))
                     .Turn(0, -90 * side, 0)
                     .Move({side * kHalf, 1.9f, depth / 2});
    }
    const Bounds shed{{5.5f, kSunk, 5}, {9.5f, 2.3f, 9}},
        fence{{-kFenceHalf, kSunk, kFenceAt}, {kFenceHalf, 1.15f, kFenceAt + 0.08f}};
    house +=
        Block(shed.min, shed.max, kRibbed.Tinted(Rgb(0x74624C))) + Block({5.2f, 2.3f, 4.7f}, {9.8f, 2.45f, 9.3f}, roof);
    house += Block(fence.min, fence.max, kRibbed.Tinted(random.Chance(0.5f) ? shutters : Rgb(0x8C7C64)));
    // Only the house, shed and fence are solid; the eaves and the chimney are not.
    return {house, {{{-kHalf, 0, 0}, {kHalf, kRidge, depth}}, shed, fence}};
}

/// White, with a gilded onion dome.
Prop Church() {
    const Bounds nave{{-5, -2, 0}, {5, 9, 10}};
    const Contour onion{{1.9f, 16}, {2.8f, 17.2f}, {2.9f, 18.4f}, {2, 19.9f}, {0.6f, 21.2f}, {0, 22.8f}};
    const Finish gold = kPainted.Tinted(Rgb(0xE8B430));
    // Four sides turned by 45 degrees make a square roof: 7.6 m at the corners is about 5.4 m at
    // the sides, just over the nave's 5. The drum above it ends at 16 m, where the onion begins.
    Shape tower = Cylinder(7.6f, 2, 2.6f, 4).Turn(0, 45, 0).Move({0, 9, 0}).Paint(Boards(Rgb(0x3C6450))) +
                  Cylinder(2, 2, 6, 10).Move({0, 10, 0}).Paint(kChalk) + Lathe(onion, 12).Paint(gold) +
                  Block({-0.08f, 22, -0.08f}, {0.08f, 25.2f, 0.08f}, gold) +
                  Block({-0.8f, 24.1f, -0.08f}, {0.8f, 24.3f, 0.08f}, gold);
    // Three windows to a wall: `i % 3` sets the place and the whole part of `i / 3` the wall, so 7
    // is the middle window of the third wall.
    for (int i = 0; i < 12; ++i)
        tower += Card({1, 3}).Move({3 * (i % 3 - 1), 5, -5.05f}).Turn(0, 90.0f * (i / 3), 0).Paint(kLitWindow);
    return {Block(nave.min, nave.max, kChalk) + tower.Move({0, 0, 5}), {nave}};
}

/// With its front to the road, unless other paving is in the way.
void BuildBeside(Landscape& land, const RoadLayout& layout, const Prop& prop, float station, float offset) {
    const Vec2 place = layout.Beside(station, offset);
    // The main road itself must not count as in the way, so the room asked for is 1 m less than
    // the distance to its edge: on a road 8 m wide, an offset of 17 asks for 12 m. Far from the
    // road, 30 m is enough.
    const float room = std::min(std::abs(offset) - layout.Kind().width / 2 - 1, 30.0f);
    if (land.Ground().Clearance(place) > room) land.Build(prop, place, layout.HeadingAt(station) + 90 * Sign(offset));
}

/// Street lamps, and the name at both ends.
void MarkStreet(Landscape& land, const RoadLayout& layout, float middle, float half, const std::string& name) {
    constexpr float kLampSpacing = 40;  // m
    const float edge = layout.Kind().width / 2;
    float side = 1;
    // The side changes at each lamp, even one left out at a junction, so lamps on one side are 80
    // m apart.
    for (float station = middle - half; station <= middle + half; station += kLampSpacing, side = -side) {
        const Vec2 place = layout.Beside(station, side * (edge + 3.2f));
        if (land.Ground().Clearance(place) > 2) land.AddLamp(place, layout.HeadingAt(station) - 90 * side);
    }
    const Prop board = SignBoard(land.Signs().Add(name, {4.4f, 1}, Rgb(0xF0F0EA), Rgb(0x1C1C20)), 1.8f);
    for (const float way : {-1.0f, 1.0f}) {
        // Each board stands 25 m before the street on the right of the cars that arrive: for a
        // middle of 1000 and a half of 200, at 775 on the right, and at 1225 on the left and
        // turned round.
        const float station = middle - way * (half + 25);
        land.Build(board, layout.Beside(station, way * (edge + 5)), layout.HeadingAt(station) + 90 - 90 * way);
    }
}

void BuildVillage(Landscape& land, const RoadLayout& layout, float middle) {
    Random random(layout.Seed());
    const float line = layout.Kind().width / 2 + 13;
    for (float along = -kVillageHalf; along <= kVillageHalf; along += kPlot) {
        for (const float side : {-1.0f, 1.0f}) {
            // No houses on the sea's side; without a sea the number is 0, which matches neither
            // side.
            if (side == layout.Number("sea")) continue;
            // Steps of 25 from -200 are exact in a float, so `along` does reach 0. The church
            // takes the middle plot on the left when the seed is odd, and stands 3 m further back
            // than the houses.
            if (along == 0 && side < 0 && layout.Seed() % 2) {
                BuildBeside(land, layout, Church(), middle, -line - 3);
            } else if (random.Chance(0.85f)) {
                BuildBeside(land, layout, Cottage(random), middle + along, side * line);
            }
        }
    }
    // On the left, unless the sea is there.
    land.Build(WaterTower(), layout.Beside(middle + 90, layout.Number("sea") < 0 ? 70 : -70));
}

/// Blocks of flats along the street; beside a divided road, tall ones far back behind noise walls.
void BuildTown(Landscape& land, const RoadLayout& layout, float middle) {
    constexpr Color kBricks[] = {Rgb(0xDCD8CC), Rgb(0xB87458), Rgb(0xE0D0A8)};
    const bool bypass = layout.Kind().divided;
    const float spacing = bypass ? 50 : 75, edge = layout.Kind().width / 2;  // m
    Random random(layout.Seed());
    for (float along = -kTownHalf; along <= kTownHalf; along += spacing) {
        // Each side is drawn for itself, so a station beside a bypass may get two blocks, one or
        // none.
        for (const float side : {-1.0f, 1.0f}) {
            // Beside a bypass, one side at a time, to keep the skyline cheap.
            if (bypass && random.Chance(0.5f)) continue;
            const int bays = random.Int(9, 15), storeys = bypass ? random.Int(9, 13) : random.Int(3, 6);
            const float back = bypass ? random.Float(70, 220) : 21;
            // `bypass` counts as 0 or 1 here, so only blocks beside a divided road are shifted
            // along it.
            BuildBeside(land, layout, BrickBlock(bays, storeys, kBricks[random.Int(0, 3)], bypass),
                        middle + along + random.Float(-10, 10) * bypass, side * (edge + back));
        }
    }
    if (bypass) {
        constexpr float kWallOut = 7, kWallHeight = 4.2f;  // m
        // The foot goes 1 m into the ground, which hides dips between points 8 m apart.
        const Contour wall{{-0.12f, -1}, {0.12f, -1}, {0.12f, kWallHeight}, {-0.12f, kWallHeight}};
        for (const float side : {-1.0f, 1.0f}) {
            Path line;
            for (float station = middle - kTownHalf; station <= middle + kTownHalf; station += 8) {
                const Vec2 place = layout.Beside(station, side * (edge + kWallOut));
                if (land.Ground().Clearance(place) > kWallOut - 1) line.push_back(land.Ground().OnGround(place));
            }
            land.BuildAlong(line, wall, kRibbed.Tinted(Rgb(0x6A9AA4)));
        }
    }
    for (const float along : {140.0f, 175.0f}) land.Build(Chimney(), layout.Beside(middle + along, -130));
}

/// Lock-up garages and a pipeline on one side, and on the other a works behind its concrete fence.
void BuildWorks(Landscape& land, const RoadLayout& layout, float middle) {
    constexpr float kGaragesOut = 14, kPipesOut = 28, kFenceOut = 12, kGate = 8, kLot = 70;  // m
    const float edge = layout.Kind().width / 2;
    Random random(layout.Seed());
    for (float along = -kTownHalf; along < kTownHalf; along += 38) {
        BuildBeside(land, layout, GarageRow(10, random.Int(0, 1000)), middle + along, -(edge + kGaragesOut));
    }
    Path feet;
    for (float station = middle - kTownHalf; station <= middle + kTownHalf; station += 16) {
        const Vec2 place = layout.Beside(station, -(edge + kPipesOut));
        // The garages must be built before this, so that no foot of the pipeline lands on one.
        if (land.Ground().Clearance(place) > 8 && !land.IsBuiltOn(place, 1))
            feet.push_back(land.Ground().OnGround(place));
    }
    // The feet are already places on the map, so the prop goes in at the origin.
    land.BuildAt(Pipeline(feet), {});

    // A solid without a shape: `Scatter` supplies the panel that is seen, and this the box that
    // stops a car, at the same place and heading.
    const Prop panel{{}, {{{-0.12f, 0, -kFencePanelLength / 2}, {0.12f, 2.6f, kFencePanelLength / 2}}}};
    for (float along = -kTownHalf; along < kTownHalf; along += kFencePanelLength) {
        const float station = middle + along;
        const Vec2 place = layout.Beside(station, edge + kFenceOut);
        // Leaves a gateway 8 m wide every 140 m, that is, at every second lot, and a gap where
        // another road comes near. A panel 145 m from the start gives 5 and is left out.
        if (std::fmod(along + kTownHalf, 2 * kLot) < kGate || land.Ground().Clearance(place) < kFenceOut - 1) continue;
        land.Scatter(scattered::kFencePanel, place, layout.HeadingAt(station));
        land.Build(panel, place, layout.HeadingAt(station));
    }
    constexpr Color kSheds[] = {Rgb(0xC8CCC8), Rgb(0x8CA0B0), Rgb(0xB8A888)};
    const std::string& name = layout.Row().At("name").AsString();
    // Lots begin after the first gateway, and each building stands at the middle of its lot: the
    // first is 257 m before the works' middle. The loop stops early enough for the last lot to end
    // before the fence does.
    for (float along = kGate - kTownHalf; along < kTownHalf - kLot; along += kLot) {
        const float station = middle + along + kLot / 2, offset = edge + kFenceOut + random.Float(16, 40);
        if (random.Chance(0.35f)) {
            BuildBeside(land, layout, Hangar(Rgb(0x4C6C90), land.Signs().Add(name, {6, 1.1f}, kSignWhite, kSignBlue)),
                        station, offset);
        } else {
            const Shape sign =
                land.Signs().Add(fmt::format("Склад № {}", random.Int(1, 12)), {5, 1}, kSignWhite, kSignBlue);
            BuildBeside(land, layout, Warehouse(random.Float(36, 56), kSheds[random.Int(0, 3)], sign), station,
                        offset + 11);
        }
    }
    for (const float along : {-60.0f, -20.0f}) land.Build(Chimney(), layout.Beside(middle + along, edge + 150));
    land.Build(WaterTower(), layout.Beside(middle + 120, edge + 110));
    // Containers 7 m apart, every other one turned crosswise, just inside the fence at the far
    // end. All take the heading at the works' middle.
    for (int i = 0; i < 6; ++i) {
        const Color colour = kSheds[random.Int(0, 3)];
        land.Build(Container(Shaded(colour, 0.8f)), layout.Beside(middle + 230 + 7 * i, edge + kFenceOut + 6),
                   layout.HeadingAt(middle) + 90 * (i % 2));
    }
}

}  // namespace

// A row may have more than one of these, and all of them then carry the same "name".
void BuildSettlements(Landscape& land, const RoadLayout& layout) {
    if (const auto middle = layout.Station("village")) {
        BuildVillage(land, layout, *middle);
        MarkStreet(land, layout, *middle, kVillageHalf, layout.Row().At("name").AsString());
    }
    if (const auto middle = layout.Station("town")) {
        BuildTown(land, layout, *middle);
        MarkStreet(land, layout, *middle, kTownHalf, layout.Row().At("name").AsString());
    }
    if (const auto middle = layout.Station("works")) {
        BuildWorks(land, layout, *middle);
        MarkStreet(land, layout, *middle, kTownHalf, layout.Row().At("name").AsString());
    }
}

}  // namespace marvek
