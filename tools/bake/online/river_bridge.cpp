// "bridge": a steel arch bridge that carries a road high over a broad river, on long embankments, with roads along
// both banks below.

#include "bake/online/online_landscapes.h"
#include "bake/scenery/paving.h"
#include "bake/scenery/planting.h"
#include "bake/scenery/waterside.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

// Heights are plain y values: with the water at -2, the deck runs 12 m above its surface.
constexpr float kDeck = 10;                        ///< the road's height over the river, m
constexpr float kRiverHalf = 150, kBedHalf = 105;  ///< from the river's middle, z, m
constexpr float kWaterLevel = -2, kBed = -7;       ///< m
constexpr float kHalfRoad = 7, kBankRoad = 400;    ///< m; z of the roads along the banks
constexpr float kSpan = 200, kArchRise = 30;       ///< of the main arches, m
const Rect kGrounds{{-450, -650}, {900, 1300}};
const Finish kSteel = kPainted.Tinted(Rgb(0x3E78A8));

// Clamping to the grounds gives their nearest point, so the distance is 0 inside them and no hills
// rise there. The plan reaches 310 m past the grounds along either axis and about 438 m at its
// corners, so the hills stay below their full 25 m.
float Relief(Vec2 place) {
    return 2.5f * (FractalNoise(place.x / 160, place.y / 160, 3) - 0.5f) +
           25 * Ramp(40, 500, Distance(place, glm::clamp(place, kGrounds.position, kGrounds.Max())));
}

/// The river runs along x, and its banks fall to a bed that the bridge's piers stand in.
float Carve(Vec2 place, float height) {
    // Ground 150 m or more from the middle keeps its height, and within 105 m it is flat bed.
    // Halfway, at 127.5 m, a height of 0 becomes -3.5.
    return Lerp(height, kBed, Ramp(kRiverHalf, kBedHalf, std::abs(place.y)));
}

// A parabola of 25 points over z from -100 to 100, with its feet at y = 11 and its crown at 41. A
// quarter of the way along, at z = -50, it stands at 11 + 30 * 0.75 = 33.5.
Path Arch(float x) {
    Path arch;
    for (int i = 0; i <= 24; ++i) {
        const float share = i / 24.0f, z = (share - 0.5f) * kSpan;
        arch.emplace_back(x, kDeck + 1 + kArchRise * (1 - 4 * (share - 0.5f) * (share - 0.5f)), z);
    }
    return arch;
}

Prop Bridge() {
    // The bridge ends at z = ±170, within the stretch up to ±175 where RiverGround keeps the road
    // level.
    constexpr float kHalf = kRiverHalf + 20, kEdge = kHalfRoad + 1.8f;
    Prop bridge;
    Shape& shape = bridge.shape;
    // The girders stand well under the paving, which is drawn first; the footways beside it cover its edges.
    shape += Block({-kEdge, kDeck - 1.9f, -kHalf}, {kEdge, kDeck - 0.7f, kHalf}, kCement);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (kHalfRoad + 1.2f);
        const Bounds parapet{{x - 0.3f, kDeck - 0.1f, -kHalf}, {x + 0.3f, kDeck + 1, kHalf}};
        // On the negative side the mirrored x values swap their order, so min and max sort them
        // again for the box's corners.
        const Bounds footway{{std::min(side * (kHalfRoad - 0.1f), x), kDeck - 0.7f, -kHalf},
                             {std::max(side * (kHalfRoad - 0.1f), x), kDeck + 0.12f, kHalf}};
        shape += Block(parapet.min, parapet.max, kCement) + Block(footway.min, footway.max, kCement);
        bridge.solids.push_back(parapet);
        const Path arch = Arch(x);
        shape += Tube(arch, 0.9f, 8).Paint(kSteel);
        // The two points at either end are left out: there the arch meets the deck, and the first
        // hanger would have no length. The shortest one drawn, at i = 2, is about 9.2 m.
        for (int i = 2; i < Count(arch) - 2; ++i) shape += Strut({x, kDeck + 1, arch[i].z}, arch[i], 0.1f, kSteel);
        for (float z = -kHalf + 10; z < kHalf; z += 30) bridge.lamps.emplace_back(x, kDeck + 6, z);
        // These posts and lamp heads must keep the same steps in z as the lights above, from -160
        // to 140.
        for (float z = -kHalf + 10; z < kHalf; z += 30)
            shape += Strut({x, kDeck + 1, z}, {x, kDeck + 6.2f, z}, 0.08f, kZinc) +
                     Block({x - 0.2f, kDeck + 6, z - 0.3f}, {x + 0.2f, kDeck + 6.3f, z + 0.3f}, kLamp);
    }
    // The lowest braces, at i = 4 and 20, cross about 17.7 m above the deck. Only y and z are read
    // from Arch(0), so its x doesn't matter.
    for (int i = 4; i <= 20; i += 2) {
        const float z = Arch(0)[i].z;
        shape += Strut({-kHalfRoad - 1.2f, Arch(0)[i].y, z}, {kHalfRoad + 1.2f, Arch(0)[i].y, z}, 0.35f, kSteel);
    }
    // The piers at ±100 stand under the arches' feet. All reach 1 m below the bed and end at y =
    // 8.5, inside the girders, which begin at 8.1.
    for (const float z : {-kSpan / 2, kSpan / 2, -kRiverHalf + 5, kRiverHalf - 5}) {
        const Bounds pier{{-kEdge + 1, kBed - 1, z - 2.5f}, {kEdge - 1, kDeck - 1.5f, z + 2.5f}};
        shape += Block(pier.min, pier.max, kCement);
    }
    return bridge;
}

void Furnish(Landscape& land) {
    land.BuildAt(Bridge(), {});
    SignSheet& signs = land.Signs();
    for (const float end : {-1.0f, 1.0f}) {
        // The sign goes on the opposite bank from this pass's lamps and houses, 60 m before the
        // bridge begins.
        land.Build(SignBoard(signs.Add("р. ОКА", {5, 1.4f}, Rgb(0xF0F0EA), Rgb(0x1C4C9C)), 2),
                   {-(kHalfRoad + 5) * end, end * -(kRiverHalf + 80)}, end > 0 ? 0 : 180);
        for (float x = -420; x < 420; x += 40) {
            // Leaves out the lamps at x = -20 and 20, which keeps the crossing with the main road
            // open.
            if (std::abs(x) > 20) land.AddLamp({x, end * (kBankRoad + 8)}, end > 0 ? 180 : 0);
        }
        for (int i = 0; i < 4; ++i) {
            const float x = (i < 2 ? -1 : 1) * (90 + 60.0f * (i % 2));
            land.Build(BrickBlock(9, 3 + i % 2, i % 2 ? Rgb(0xE0D6BC) : Rgb(0xB87458)), {x, end * (kBankRoad + 40)},
                       end > 0 ? 180 : 0);
        }
    }
    for (const float side : {-1.0f, 1.0f}) {
        for (float z = -kBankRoad + 30; z < kBankRoad - 20; z += 6) {
            // Posts stand only off the bridge, the nearest at z = -172 and 170.
            if (std::abs(z) > kRiverHalf + 18) land.Scatter(scattered::kMarkerPost, {side * (kHalfRoad + 2.4f), z}, 0);
        }
    }
}

}  // namespace

GroundPlan RiverGround() {
    using namespace pavings;
    const Route road{SmoothPath({{0, 0, -600},
                                 {0, 0, -420},
                                 {0, 3, -310},
                                 {0, kDeck, -175},
                                 {0, kDeck, 175},
                                 {0, 3, 310},
                                 {0, 0, 420},
                                 {0, 0, 600}},
                                10),
                     2 * kHalfRoad, kTwoLanes};
    std::vector<Route> routes{road};
    for (const float end : {-1.0f, 1.0f}) {
        routes.push_back(
            {SmoothPath({{-430, -0.012f, end * kBankRoad}, {430, -0.012f, end * kBankRoad}}, 20), 9, kTwoLanes});
    }
    GroundPlan plan({{-760, -960}, {1520, 1920}}, Relief, routes, {});
    // Carve looks at z alone, so the ground beneath the bridge is cut along with the rest of the
    // river.
    plan.Reshape(Carve);
    return plan;
}

void BakeRiver(Job& job, const std::string& path) {
    Landscape land(path, RiverGround(), [](Vec2 place) { return 0.2f + 0.4f * Noise(place.x / 90, place.y / 90); });
    land.FenceIn(kGrounds);
    Furnish(land);
    const auto woods = [](Vec2 place) {
        const bool meadow = std::abs(place.y) < kBankRoad - 30 && std::abs(place.x) < 300;
        const float thick = Ramp(0.45f, 0.58f, FractalNoise(place.x / 110, place.y / 110, 2));
        // Beyond the meadow the river and 10 m of either bank stay bare. Elsewhere the value runs
        // from 0.05 to 0.85, so even the thin patches get a few trees.
        return meadow ? 0.0f : (std::abs(place.y) < kRiverHalf + 10 ? 0 : 0.05f + 0.8f * thick);
    };
    PlantWoods(land, {{{-740, -940}, {1480, 1880}}, 11, woods, 0.35f, 1.2f});
    PlantVerges(land);
    // The water reaches 20 m past the river's edges, so that its rim lies hidden under the banks.
    Flood(job, land, path, "WaterArea1", {{{-760, -kRiverHalf - 20}, {1520, 2 * kRiverHalf + 40}}, kWaterLevel});
    land.Write(job);
}

}  // namespace marvek
