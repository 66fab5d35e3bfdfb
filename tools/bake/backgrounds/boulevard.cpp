// "smotra": a boulevard along the brow of a hill, with a university's tower on one side and the city below the other.

#include "bake/backgrounds/architecture.h"
#include "bake/backgrounds/grounds.h"
#include "bake/scenery/paving.h"
#include "bake/scenery/planting.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

constexpr float kBrow = 22;  ///< z of the balustrade
// The front faces -z, so the turn of 216 degrees in the recipe points it from here back to the
// origin. Plant and the avenue also take their direction from this point, and moving it means
// working out that turn again.
constexpr Vec2 kUniversity{-290, -400};

// Level at 0 as far as z = 50, then down to -55 at z = 230. The road, terrace and balustrade lie
// before the fall, and BuildCity's houses beyond it.
float Relief(Vec2 place) {
    return -55 * Ramp(50, 230, place.y);
}

/// Wings that step up to a tiered tower and a gilded spire.
Prop University() {
    const Finish stone = kPainted.Tinted(Rgb(0xDCCBB0)), trim = kPainted.Tinted(Rgb(0xF0E8D8));
    const auto block = [&](const Vec3& size) { return Palace(size, {5, 6}, stone, trim); };
    Prop university = block({40, 74, 36});
    // The height offsets are sums of the blocks below: 74, then 74 + 22 = 96, then 96 + 15 = 111,
    // where the spire's first prism starts.
    Join(university, block({27, 22, 26}), {0, 74, 0});
    Join(university, block({16, 15, 16}), {0, 96, 0});
    university.shape +=
        Prism(5.5f, 5, 111, 119, 8, trim) + Prism(3, 0.2f, 119, 152, 8, {"Scenery/Steel", Rgb(0xF2C14A)});
    // The wings abut, so widths and offsets change together: the middle block ends at x = 20, the
    // next covers 20 to 54, then 54 to 78, 78 to 130 and 130 to 150.
    for (const float side : {-1.0f, 1.0f}) {
        Join(university, block({34, 48, 26}), {side * 37, 0, 0});
        Join(university, block({24, 60, 30}), {side * 66, 0, -4});
        Join(university, block({52, 32, 24}), {side * 104, 0, -10});
        Join(university, block({20, 42, 28}), {side * 140, 0, -14});
        // Pinnacles, given as the x and the top of the block that carries them. The heights repeat
        // those of the blocks above (60, 42 and 74), so a change there leaves a pinnacle floating
        // or sunk.
        for (const auto& [x, top] : {std::pair(66.0f, 60.0f), {140.0f, 42.0f}, {17.0f, 74.0f}}) {
            university.shape += (Prism(4, 4, top, top + 6, 4, trim) + Prism(3, 0, top + 6, top + 15, 4, stone))
                                    .Move({side * x, 0, -14});
        }
    }
    return university;
}

/// Polished granite, along x.
Prop Balustrade(float length) {
    const Finish granite = kPainted.Tinted(Rgb(0x9C6E62));
    // Serves both as the measure of the rail and as its solid. It starts a metre below the ground.
    const Bounds body{{-length / 2, -1, -0.22f}, {length / 2, 1.1f, 0.22f}};
    Shape rail = Block(body.min, {body.max.x, 0.22f, body.max.z}, granite) +
                 Block({body.min.x, 0.92f, body.min.z}, body.max, granite);
    // A baluster every half metre, and a thick post at every twelfth, 6 m apart. A length that is
    // a multiple of 6 gets a post at both ends: for 150, i runs from 0 to 300.
    for (int i = 0; i * 0.5f <= length; ++i) {
        const Vec3 foot(body.min.x + i * 0.5f, 0, 0);
        rail += (i % 12 == 0 ? Prism(0.42f, 0.42f, 0, 1.3f, 4, granite) : Prism(0.13f, 0.07f, 0.2f, 0.95f, 4, granite))
                    .Move(foot);
    }
    return {rail, {body}};
}

Prop Bench() {
    Shape bench = Block({-0.9f, 0, -0.25f}, {-0.8f, 0.42f, 0.25f}, kTarred).AddMirrored();
    // Pairs of depth and height: three slats for the seat, then two that lean back as they rise.
    for (const Vec2& slat :
         {Vec2(-0.18f, 0.45f), Vec2(0, 0.45f), Vec2(0.18f, 0.47f), Vec2(0.27f, 0.66f), Vec2(0.3f, 0.84f)}) {
        bench += Box({2, 0.09f, 0.12f}).Move({0, slat.y, slat.x}).Paint(kPainted.Tinted(Rgb(0xA8703C)));
    }
    return {bench, {{{-1, 0, -0.3f}, {1, 0.8f, 0.3f}}}};
}

void FurnishTerrace(Landscape& land) {
    land.BuildAt(Balustrade(150), {0, 0, kBrow});
    for (float x = -72; x <= 72; x += 18) {
        land.BuildAt(Lantern(), {x + 4, 0, -13});
        land.BuildAt(Lantern(), {x, 0, kBrow - 1.2f});
        // Turned by 180 degrees, the benches look across the road to the balustrade.
        land.BuildAt(Bench(), {x - 3, 0, -13}, 180);
    }
    // Parking bays 3 m wide. Starting at -58.5 puts lines at -1.5 and 1.5, so the origin is in the
    // middle of a bay.
    for (float x = -58.5f; x < 60; x += 3) land.Mark(PaintedLine({{x, 0, -2.8f}, {x, 0, 2.8f}}, 0.1f, Rgb(0xD2D0C6)));
    for (float x = -300; x <= 300; x += 30) {
        // Street lamps start at 120 m on either side, as the stretch between has the lanterns.
        if (std::abs(x) > 90) land.AddLamp({x, -4}, 0);
    }
}

// The fixed seed gives the same city at each bake. The places start no nearer than z = 285, past
// the foot of the slope, where blocks of up to 50 m end below the boulevard's level and the towers
// of 70 m and more rise above it.
void BuildCity(Landscape& land) {
    Random random(7);
    for (int i = 0; i < 46; ++i) {
        // Twelve to a row, by whole-number division: i = 45 gives column 9 and row 3, so x = 340
        // and z = 510 before the random shift.
        const Vec2 place(-560 + i % 12 * 100 + random.Float(-25, 25), 300 + i / 12 * 70 + random.Float(-15, 15));
        const Vec3 size(random.Float(24, 50), random.Chance(0.2f) ? random.Float(70, 130) : random.Float(24, 50), 20);
        const Finish wall = kPainted.Tinted(Lerp(Rgb(0xE4DCCC), Rgb(0x9CB0C4), random.Value()));
        land.Build(Palace(size, {7, 8}, wall, kChalk), place, random.Float(-25, 25));
    }
}

void Plant(Landscape& land) {
    // Nothing tall stands in the way of the view of the tower.
    const auto park = [](Vec2 place) {
        // Distance from the line through the origin and the university, measured along its
        // perpendicular.
        const float offAxis = std::abs(Dot(place, Normalized(Vec2(-kUniversity.y, kUniversity.x))));
        // The clearing widens with distance: 44 m to either side at 100 m, and about 162 m at the
        // tower, enough for wings that reach 150 m. The dot product limits it to the university's
        // side of the origin.
        return offAxis < 14 + 0.3f * Length(place) && Dot(place, kUniversity) > 0 && Length(place) < 560 ? 0 : 0.55f;
    };
    PlantWoods(land, {{{-420, -420}, {760, 395}}, 13, park, 0.3f, 0.9f, 0.5f});
    PlantWoods(land, {{{-500, 110}, {1000, 150}}, 15, [](Vec2) { return 0.7f; }, 0.2f, 1.2f, 0, 2});
    const Vec2 along = Normalized(kUniversity), across(-along.y, along.x);
    // Two rows along the avenue, 13 m from the axis, where half the paving is 8.5 m. Bushes up to
    // 150 m keep the near view low, and firs follow.
    for (float distance = 45; distance < 400; distance += 7) {
        for (const float side : {-1.0f, 1.0f}) {
            land.Scatter(distance < 150 ? scattered::kBush : scattered::kFir, along * distance + across * (side * 13),
                         distance * 31, distance < 150 ? 0.8f : 0.55f);
        }
    }
    PlantVerges(land);
}

}  // namespace

GroundPlan BoulevardGround() {
    using namespace pavings;
    // Where pavings overlap, each has its own height: the terrace at 0, the brow road 12 mm lower
    // and the avenue 12 mm below that. At equal heights their surfaces would flicker through each
    // other.
    constexpr float kUnder = -0.012f;
    const Route brow{SmoothPath({{-420, kUnder, 7}, {420, kUnder, 7}}, 20), 17, kThreeLanes};
    const Route avenue{SmoothPath({{-8, -0.024f, -8}, {kUniversity.x * 0.88f, -0.024f, kUniversity.y * 0.88f}}, 20), 17,
                       kThreeLanes};
    const Yard terrace{Outline({{-78, -15}, {156, kBrow + 16}}), 0, kAsphalt};
    return {{{-640, -560}, {1280, 1160}}, Relief, {brow, avenue}, {terrace}};
}

RECIPE(Boulevard) {
    plan.Add("smotra", [](Job& job) {
        Landscape land("Backgrounds/smotra/Scenery", BoulevardGround(), [](Vec2) { return 0.1f; });
        // Ends at z = 95, on the slope, so the city stays out of reach as a view.
        land.FenceIn({{-425, -425}, {850, 520}});
        land.Build(University(), kUniversity, 216);
        for (const auto step : {FurnishTerrace, BuildCity, Plant}) step(land);
        land.Write(job);
    });
}

}  // namespace marvek
