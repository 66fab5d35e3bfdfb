// "sochi": the grid of a race circuit, with pits, stands and snowy mountains behind.

#include "bake/backgrounds/architecture.h"
#include "bake/backgrounds/grounds.h"
#include "bake/mesh/model.h"
#include "bake/scenery/paving.h"
#include "bake/scenery/planting.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

constexpr float kHalfTrack = 9;  ///< m
constexpr Color kPaint = Rgb(0xE4E2DA), kRaceBlue = Rgb(0x1C58B8), kRaceRed = Rgb(0xCC2C24);

// The line starts at z = -120 and ends at z = -110, so its last 10 m run over its first, 12 mm
// lower. The points at x = 0 keep the grid straight, which FurnishStraight relies on, as it places
// things by plain x and z.
Path Lap() {
    constexpr float kUnder = -0.012f;  // where its ends overlap
    return SmoothPath({{0, 0, -120},
                       {0, 0, -60},
                       {0, 0, 60},
                       {0, 0, 160},
                       {20, 0, 250},
                       {110, 0, 280},
                       {170, 0, 210},
                       {130, 0, 110},
                       {200, 0, 20},
                       {270, 0, -90},
                       {220, 0, -220},
                       {110, 0, -290},
                       {22, 0, -260},
                       {0, kUnder, -190},
                       {0, kUnder, -140},
                       {0, kUnder, -110}},
                      6);
}

/// A ring of peaks, too far off to need the terrain's detail.
Prop Mountains() {
    // Both arguments go from 0 to 1: `turn` round the horizon, `out` from the inner rim at 520 m
    // to the outer at 900 m.
    const auto point = [](float turn, float out) {
        const Vec3 way = Euler(0, -360 * turn, 0) * kForward, foot = way * Lerp(520, 900, out);
        // Greatest where the noise crosses 0.5, which folds smooth noise into sharp crests.
        // Squaring it below narrows them further.
        const float ridges = 1 - 2.6f * std::abs(FractalNoise(foot.x / 300, foot.z / 300, 4, 2.5f) - 0.5f);
        // Full height towards -x and -z, down to a quarter on the opposite side.
        const float range = Lerp(0.25f, 1, Ramp(-0.3f, 0.7f, Dot(way, Vec3(-0.7f, 0, -0.7f))));
        // At the inner rim the ramp is 0, which leaves the foot 3 m below the level ground and
        // hides the edge, since the ground reaches beyond 520 m.
        return foot + kUp * (215 * range * ridges * ridges * Ramp(0, 0.8f, out) - 3);
    };
    std::vector<Path> rings(13);
    for (int ring = 0; ring < Count(rings); ++ring) {
        // Stops at 149/150 of the turn without repeating the first point, because the loft is
        // closed.
        for (int i = 0; i < 150; ++i) rings[ring].push_back(point(i / 150.0f, ring / 12.0f));
    }
    return {Loft(rings, {.closed = true, .crease = 25}).Flip().Paint(kPainted).Edit([](Shape::Vertex& vertex) {
        const float height = vertex.position.y;
        // Green turns to rock between 50 and 105 m, and rock to snow between 112 and 135 m. On the
        // low side the crests reach about 215 * 0.25 - 3 = 51 m and so stay green.
        vertex.color = Lerp(Lerp(Rgb(0x3C5C38), Rgb(0x77787C), Ramp(50, 105, height)), kWhite, Ramp(112, 135, height));
    })};
}

/// Garages under a glazed storey, along x.
Prop Pits(SignSheet& signs, int boxes) {
    constexpr float kBox = 7;
    const float half = boxes * kBox / 2;
    // A single solid covers both storeys. The canopy, the blue fascia and the doors stand out in
    // front of it and have none.
    Prop pits{Block({-half, -1, 0}, {half, 4.6f, 14}, kChalk), {{{-half, 0, 0}, {half, 9, 14}}}};
    pits.shape += Block({-half, 4.6f, 0.8f}, {half, 7.8f, 13}, kLitWindow) +
                  Block({-half - 1, 7.8f, -2.5f}, {half + 1, 8.3f, 14}, kChalk);
    pits.shape += Block({-half, 4.2f, -1.2f}, {half, 5.2f, 0}, kPainted.Tinted(kRaceBlue));
    for (int box = 0; box < boxes; ++box) {
        // Middle of the box: with 14 boxes `half` is 49, so box 0 is at 3.5 - 49 = -45.5.
        const float x = (box + 0.5f) * kBox - half;
        pits.shape +=
            Block({x - 2.7f, 0, -0.06f}, {x + 2.7f, 3.3f, 0}, kRibbed.Tinted(box % 2 ? kRaceRed : Rgb(0x70767E)));
        // The number fits between the door's top at 3.3 and the fascia's lower edge at 4.2.
        pits.shape += signs.Add(std::to_string(box + 1), {1.2f, 0.7f}, kPaint, kRaceBlue).Move({x, 3.75f, -0.08f});
        pits.shape += Block({x + 3.3f, 4.6f, 0.5f}, {x + 3.7f, 7.8f, 0.9f}, kChalk);
        // Every third box has a lamp under the fascia, starting with the second: five lamps for 14
        // boxes.
        if (box % 3 == 1) pits.lamps.emplace_back(x, 4.1f, -1);
    }
    return pits;
}

/// A shell of white ribs over glass.
Prop Arena() {
    // Pairs of radius and height, used for the glass and again as the line of the ribs.
    const Contour profile{{60, 0}, {57, 12}, {46, 23}, {26, 31}, {0, 34}};
    Shape arena = Lathe(profile, 28).Paint({"Scenery/Steel", Rgb(0x7CA8D0)});
    // As many ribs as the lathe has sides, so change both counts together. The stretch at the end
    // makes the round plan 168 m by 120 m.
    for (int rib = 0; rib < 28; ++rib)
        arena += Tube(AtDepth(profile, 0), 1, 4).Turn(0, rib * 360.0f / 28, 0).Paint(kChalk);
    return {arena.Scale({1.4f, 1, 1})};
}

void FurnishStraight(Landscape& land) {
    SignSheet& signs = land.Signs();
    for (int slot = -6; slot <= 3; ++slot) {
        // Places are staggered 8 m apart. Odd slots, negative ones too, stand at x = 5 and even
        // ones at x = 0. Slot 0 has its front line at z = 3.2, just ahead of the origin.
        const Vec3 line(slot % 2 ? 5 : 0, 0, 3.2f + slot * 8);
        for (const float side : {-1.6f, 1.6f})
            land.Mark(PaintedLine({line + kRight * side, line + Vec3(side, 0, -1.6f)}, 0.14f, kPaint));
        // Reaches half a line's width past the side lines, 1.6 + 0.07, to close the corners.
        land.Mark(PaintedLine({line - kRight * 1.67f, line + kRight * 1.67f}, 0.14f, kPaint));
        land.Mark(TyreMarks(SmoothPath({line - kForward * 4.0f, line + Vec3(0.1f, 0, 8), line + Vec3(-0.3f, 0, 24)}, 3),
                            0.3f));
    }
    // This gantry is turned round and the next is not, so both show their signs to the grid
    // between them. The span leaves 1.5 m beyond either edge of the track.
    land.BuildAt(Gantry(2 * kHalfTrack + 3, signs.Add("АВТОДРОМ", {10, 1.7f}, kRaceBlue, kPaint)), {0, 0, -52}, 180);
    land.BuildAt(Gantry(2 * kHalfTrack + 3, signs.Add("СТАРТ", {7, 1.5f}, kRaceRed, kPaint)), {0, 0, 42});
    // A front faces -z, so a turn of -90 makes it look along +x and a turn of 90 along -x. Both
    // sides thus face the track.
    land.BuildAt(Pits(signs, 14), {-30, 0, 14}, -90);
    land.BuildAt(ControlTower(), {-34, 0, -46}, -90);
    for (const float z : {-45.0f, 0.0f, 45.0f}) land.BuildAt(Grandstand(40), {17, 0, z}, 90);
    land.BuildAt(Grandstand(50), {-24, 0, -110}, -90);

    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (kHalfTrack + 1.2f);
        land.Mark(
            PaintedLine({{side * (kHalfTrack - 0.6f), 0, -110}, {side * (kHalfTrack - 0.6f), 0, 150}}, 0.2f, kPaint));
        for (int i = 0; i < 24; ++i) {
            const Color colors[] = {kPaint, kRaceBlue, kRaceRed};
            const Bounds block{{-0.25f, -0.3f, -2.97f}, {0.25f, 0.9f, 2.97f}};
            // Barrier blocks are 5.94 m long at a pitch of 6 m, from z = -72 to 66, and carry
            // their own solids. They stand 1.2 m outside the track's edge.
            land.BuildAt({Block(block.min, block.max, kPainted.Tinted(colors[i % 3])), {block}}, {x, 0, 6 * i - 72});
            // Lamps stand a metre behind the barrier and are turned by side to light the track.
            if (i % 4 == 1) land.AddLamp({x + side, 6 * i - 72}, -90 * side);
        }
    }
    for (int i = 0; i < 5; ++i) land.Build(Flagpole({kWhite, kRaceBlue, kRaceRed}), {-14, -60 - 5 * i}, 30);
}

}  // namespace

GroundPlan CircuitGround() {
    // Lower than both heights used in Lap, because the yard reaches under the track, whose asphalt
    // must stay on top.
    const Yard pitLane{Outline({{-46, -80}, {76, 160}}), -0.024f, pavings::kConcrete};
    return {{{-560, -560}, {1120, 1120}},
            [](Vec2) { return 0.0f; },
            {{Lap(), 2 * kHalfTrack, pavings::kAsphalt}},
            {pitLane}};
}

RECIPE(Circuit) {
    plan.Add("sochi", [](Job& job) {
        // The same path that CircuitGround paves, so the kerbs follow the road exactly.
        const Path lap = Lap();
        Landscape land("Backgrounds/sochi/Scenery", CircuitGround(), [](Vec2) { return 0.2f; });
        land.FenceIn({{-70, -330}, {380, 650}});
        FurnishStraight(land);
        // The straight ends about 280 m along the path, so kerbs begin after it. The limit of 90
        // lets the last one, 70 m long, finish before the path does.
        for (float along = 300; along < PathLength(lap) - 90; along += 150) {
            for (const float side : {-1.0f, 1.0f}) land.Mark(Kerb(lap, side * (kHalfTrack - 0.9f), along, along + 70));
        }
        land.Build(Arena(), {-120, -290}, 20);
        // The mountains get a template of their own and are placed as an object, apart from the
        // scenery that `land` writes.
        WriteModelTemplate(job, "Backgrounds/sochi/Mountains", Mountains().shape);
        land.AddObject(Json::Object({{"template", "Backgrounds/sochi/Mountains"}}));
        PlantWoods(land, {{{-460, -460}, {920, 920}},
                          20,
                          [](Vec2 place) { return Ramp(330, 380, Length(place)) * 0.8f + 0.02f; },
                          0.4f,
                          1.1f});
        land.Write(job);
    });
}

}  // namespace marvek
