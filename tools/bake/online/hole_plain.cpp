// "blackhole": a plain of dark gravel under a strange sky, where a glowing road runs out towards the black hole, which
// hangs far off over its end and draws in whoever drives too near.

#include "bake/backgrounds/architecture.h"
#include "bake/online/online_landscapes.h"
#include "bake/scenery/paving.h"
#include "bake/scenery/planting.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

constexpr float kRoadHalf = 12, kRoadEnd = 1700;  ///< m, along z
const Rect kGrounds{{-320, -200}, {640, 2000}};
constexpr Color kGlow = Rgb(0x6C8CFF);

float Relief(Vec2 place) {
    const float dunes = 6 * FractalNoise(place.x / 140, place.y / 140, 3) - 3;
    return dunes * Ramp(20, 90, std::abs(place.x)) +
           60 * Ramp(40, 600, Distance(place, glm::clamp(place, kGrounds.position, kGrounds.Max())));
}

/// Standing stones of black glass, some of them fallen.
Prop Monolith(float height) {
    const Finish glass{"Scenery/Steel", Rgb(0x202434)};
    return {Block({-1.2f, -1, -0.5f}, {1.2f, height, 0.5f}, glass), {{{-1.2f, -1, -0.5f}, {1.2f, height, 0.5f}}}};
}

void Furnish(Landscape& land) {
    for (const float side : {-1.0f, 1.0f}) {
        land.Mark(PaintedLine({{side * (kRoadHalf - 0.6f), 0, -150}, {side * (kRoadHalf - 0.6f), 0, kRoadEnd}}, 0.35f,
                              kGlow));
        for (float z = -100; z < kRoadEnd; z += 100) land.AddLamp({side * (kRoadHalf + 3), z}, -90 * side);
    }
    for (float z = -100; z < kRoadEnd; z += 100)
        land.Mark(PaintedLine({{-kRoadHalf + 1, 0, z}, {kRoadHalf - 1, 0, z}}, 1.2f, kGlow));
    for (int i = 0; i < 40; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const Vec2 place(side * (40 + 220 * Noise(i * 0.37f, 1.5f)), -120 + 45.0f * i);
        land.Build(Monolith(4 + 10 * Noise(i * 0.61f, 4.5f)), place, 37.0f * i);
    }
}

}  // namespace

GroundPlan HolePlainGround() {
    const Route road{SmoothPath({{0, 0, -170}, {0, 0, kRoadEnd}}, 20), 2 * kRoadHalf, pavings::kAsphalt};
    const Yard start{Outline({{-40, -140}, {80, 120}}), -0.012f, pavings::kConcrete};
    return {{{-700, -600}, {1400, 2800}}, Relief, {road}, {start}};
}

void BakeHolePlain(Job& job, const std::string& path) {
    Landscape land(
        path, HolePlainGround(), [](Vec2) { return 1.0f; }, pavings::kGravel);
    land.FenceIn(kGrounds);
    Furnish(land);
    land.Write(job);
}

}  // namespace marvek
