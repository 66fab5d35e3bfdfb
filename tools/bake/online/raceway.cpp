// "mrw": a race circuit in flat, wooded country, with its pit lane, boxes, stands and kerbs in every bend.

#include "bake/backgrounds/architecture.h"
#include "bake/online/online_landscapes.h"
#include "bake/scenery/paving.h"
#include "bake/scenery/planting.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

constexpr float kHalfTrack = 7;    ///< m
constexpr float kUnder = -0.012f;  ///< where its ends overlap
const Rect kGrounds{{-130, -420}, {580, 840}};
constexpr Color kPaint = Rgb(0xE4E2DA), kRaceYellow = Rgb(0xE8B818), kRaceRed = Rgb(0xCC2C24),
                kRaceGreen = Rgb(0x1E7A44);

// An open path, not a closed ring: it ends at z = -175, 15 m past its own start at -190. The last
// points lie kUnder lower, so that the two layers of paving do not share a height there. It runs
// clockwise seen from above.
Path Lap() {
    return SmoothPath({{0, 0, -190},
                       {0, 0, -100},
                       {0, 0, 100},
                       {0, 0, 220},
                       {30, 0, 300},
                       {120, 0, 320},
                       {200, 0, 260},
                       {210, 0, 160},
                       {150, 0, 90},
                       {180, 0, 0},
                       {300, 0, -40},
                       {340, 0, -140},
                       {280, 0, -240},
                       {180, 0, -300},
                       {80, 0, -330},
                       {20, 0, -300},
                       {0, kUnder, -250},
                       {0, kUnder, -210},
                       {0, kUnder, -175}},
                      6);
}

// Both terms are 0 inside kGrounds, where the clamp makes outside 0, so the track and buildings
// stand on level land. Small swells reach full size 60 m out, and hills start at 80 m.
float Relief(Vec2 place) {
    const float outside = Distance(place, glm::clamp(place, kGrounds.position, kGrounds.Max()));
    return 4 * (FractalNoise(place.x / 200, place.y / 200, 3) - 0.5f) * Ramp(0, 60, outside) +
           30 * Ramp(80, 500, outside) * FractalNoise(place.x / 400, place.y / 400, 2);
}

void FurnishStraight(Landscape& land) {
    SignSheet& signs = land.Signs();
    // The grid: two columns, the right one half a row ahead.
    for (int slot = 0; slot < 10; ++slot) {
        // Slot 0 stands at x = -2.5, z = 38.2 and slot 1 at 2.5, 42.2; slot 2 is 8 m behind slot
        // 0. The integer division slot / 2 gives both places of a row the same number.
        const Vec3 line(slot % 2 ? 2.5f : -2.5f, 0, 42.2f - 8 * (slot / 2) - (slot % 2 ? 0 : 4));
        for (const float side : {-1.3f, 1.3f})
            land.Mark(PaintedLine({line + kRight * side, line + Vec3(side, 0, -1.4f)}, 0.14f, kPaint));
        // 1.37 is the side lines' 1.3 plus half their width of 0.14, which fills the corners.
        land.Mark(PaintedLine({line - kRight * 1.37f, line + kRight * 1.37f}, 0.14f, kPaint));
    }
    // Two rows of 14 squares of 1 m, just the track's width; a wider track needs a larger count. i
    // / 2 is the column and i has the parity of the row, so their sum alternates both ways.
    for (int i = 0; i < 28; ++i) {
        const Vec3 corner(-kHalfTrack + i / 2 * 1.0f, 0, 56 + i % 2 * 1.0f);
        land.Mark(PaintedLine({corner, corner + kRight * 1.0f}, 1, (i / 2 + i) % 2 ? kPaint : Rgb(0x202022)));
    }
    land.BuildAt(Gantry(2 * kHalfTrack + 3, signs.Add("СТАРТ", {7, 1.5f}, kRaceRed, kPaint)), {0, 0, 57});
    land.BuildAt(Gantry(2 * kHalfTrack + 3, signs.Add("МОСКОВСКОЕ КОЛЬЦО", {12, 1.7f}, kRaceGreen, kPaint)),
                 {0, 0, -140}, 180);
    land.BuildAt(Warehouse(150, Rgb(0xD8D6CE), signs.Add("БОКСЫ", {6, 1.3f}, kPaint, kRaceGreen)), {-62, 0, 0}, -90);
    land.BuildAt(ControlTower(), {-34, 0, 152}, -90);
    for (const float z : {-70.0f, -20.0f, 30.0f}) land.BuildAt(Grandstand(40), {16, 0, z}, 90);
    // The pit wall, with a gap at each end of the pit lane.
    for (int i = 0; i < 34; ++i) {
        // 5.94 m long on a 6 m step, which leaves 6 cm between blocks. The wall ends near z = -102
        // and 102, while the pit lane reaches -130 and 130.
        const Bounds block{{-0.25f, -0.3f, -2.97f}, {0.25f, 0.9f, 2.97f}};
        land.BuildAt({Block(block.min, block.max, kPainted.Tinted(i % 2 ? kPaint : kRaceRed)), {block}},
                     {-kHalfTrack - 1.6f, 0, 6 * i - 99});
        if (i % 4 == 1) land.AddLamp({-kHalfTrack - 2.6f, 6 * i - 99}, 90);
    }
    for (int i = 0; i < 4; ++i) land.Build(Flagpole({kWhite, Rgb(0x1C48B0), kRaceRed}), {-24, -142 - 5.0f * i}, 30);
}

/// Kerbs on both sides of every bend, and tyre walls beyond the outside of the sharp ones.
void FurnishBends(Landscape& land) {
    // Counts on RacewayGround listing the lap as the first route.
    const Path& lap = land.Ground().Routes()[0].centre;
    const float length = PathLength(lap);
    const auto heading = [&](float along) { return EulerAngles(PoseAlong(lap, along).rotation).y; };
    // The first 410 m or so are the straight, so the search begins just after it. Stopping 60 m
    // short also keeps along + 9 on the path.
    for (float along = 420; along < length - 60; along += 6) {
        // Degrees turned per 6 m step, averaged over 18 m: headings of 170 and 179 give 9 / 3 = 3,
        // enough for kerbs and tyres. SignedAngle keeps a bend across 180 degrees from looking
        // like almost a full turn.
        const float turn = SignedAngle(heading(along + 9) - heading(along - 9)) / 3;
        if (std::abs(turn) < 1.2f) continue;
        for (const float side : {-1.0f, 1.0f}) land.Mark(Kerb(lap, side * (kHalfTrack - 0.7f), along, along + 6));
        if (std::abs(turn) > 2.4f) {
            const Pose pose = PoseAlong(lap, along);
            // Yaw grows in a right-hand bend, whose outside is on the left, hence the minus.
            const Vec3 out = pose.rotation * kRight * -Sign(turn);
            for (float at = 0; at < 6; at += 0.8f)
                land.Scatter(scattered::kTyreStack,
                             OnMap(pose.position + out * (kHalfTrack + 9) + pose.rotation * kForward * at), 90 * at);
        }
    }
}

}  // namespace

GroundPlan RacewayGround() {
    const Yard pitLane{Outline({{-46, -130}, {32, 260}}), -0.024f, pavings::kConcrete};
    const Yard paddock{Outline({{-120, -60}, {46, 160}}), -0.024f, pavings::kAsphalt};
    return {{{-660, -760}, {1440, 1520}}, Relief, {{Lap(), 2 * kHalfTrack, pavings::kAsphalt}}, {pitLane, paddock}};
}

void BakeRaceway(Job& job, const std::string& path) {
    Landscape land(path, RacewayGround(), [](Vec2) { return 0.25f; });
    land.FenceIn(kGrounds);
    FurnishStraight(land);
    FurnishBends(land);
    SignSheet& signs = land.Signs();
    for (int i = 0; i < 3; ++i) {
        const Color doors[] = {Rgb(0x3C6CA8), Rgb(0xB04A34), Rgb(0x4C8060)};
        land.Build(Container(doors[i]), {-108, -40 + 8.0f * i}, 90);
    }
    land.Build(SignBoard(signs.Add("ПАДДОК", {6, 1.4f}, kRaceGreen, kPaint), 2), {-100, 96}, 90);
    const auto woods = [](Vec2 place) {
        // These bounds are kGrounds widened by 5 m and must follow it if it changes; inside them
        // the density is 0, and the infield gets its own planting below.
        const bool clear = place.x < -135 || place.x > 455 || place.y < -425 || place.y > 425;
        return clear ? 0.1f + 0.8f * Ramp(0.4f, 0.55f, FractalNoise(place.x / 90, place.y / 90, 2)) : 0.0f;
    };
    PlantWoods(land, {{{-620, -720}, {1360, 1440}}, 11, woods, 0.5f, 1.2f});
    const auto infield = [](Vec2 place) { return 0.35f * Ramp(0.55f, 0.65f, Noise(place.x / 50, place.y / 50, 6.5f)); };
    PlantWoods(land, {{{60, -200}, {200, 300}}, 9, infield, 0.3f, 1, 0.6f, 2});
    PlantVerges(land);
    land.Write(job);
}

}  // namespace marvek
