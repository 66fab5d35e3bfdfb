/*
 * Scatters trees, bushes, grass and flowers by random tries, each dropped if it comes too near
 * paving or a prop. Seeded generators pick the places and smooth noise gathers kinds into patches.
 * Roads, yards and props must be in the land before planting, since `IsFree` tests against what is
 * there.
 */
#include "bake/scenery/planting.h"

#include <utility>

#include "engine/core/random.h"

namespace marvek {
namespace {

// What each keeps from the nearest paving, m.
constexpr float kTreeClearance = 8, kBushClearance = 5.5f, kTuftClearance = 1.9f;

constexpr float kStandSize = 110;  // m
constexpr float kTuftsPerMetre = 3.2f;
constexpr float kLongGrassWidth = 10;  // m

bool IsFree(const Landscape& land, const Vec2& place, float clearance) {
    return land.Ground().Clearance(place) > clearance && !land.IsBuiltOn(place, clearance / 2);
}

/// On both sides of a line, from `inner` m out.
void PlantAlong(Landscape& land, const Vec2& from, const Vec2& to, float inner, Random& random) {
    const Vec2 way = Normalized(to - from);
    // A 10 m line gets 64 tries, half on each side as `left` alternates between odd and even.
    for (int left = RoundToInt(2 * kTuftsPerMetre * Distance(from, to)); left > 0; --left) {
        // Squaring crowds the tufts towards the paving: a draw of 0.5 adds 2.5 m, not 5 m.
        const float out = inner + kTuftClearance + kLongGrassWidth * Square(random.Value());
        const Vec2 onLine = Lerp(from, to, random.Value());
        const Vec2 place = onLine + Vec2(way.y, -way.x) * (left % 2 ? out : -out);
        const float lushness = Noise(place.x / 7, place.y / 7);
        // The same noise thins the grass and sizes it, so sparse patches are also short. At a
        // lushness of 0.45 half the tries pass, with scales from 0.55 to 1.05.
        if (!random.Chance(Ramp(0.3f, 0.6f, lushness)) || !IsFree(land, place, kTuftClearance)) continue;
        const bool flowers = random.Chance(Ramp(0.54f, 0.9f, Noise(place.x / 16, place.y / 16, 5.5f)));
        const float yaw = random.Float(0, 360);
        land.Scatter(flowers ? scattered::kFlowers : scattered::kTuft, place, yaw, lushness + random.Float(0.1f, 0.6f));
    }
}

}  // namespace

void PlantWoods(Landscape& land, const Woods& woods) {
    Random random(woods.seed);
    // The spacing must be above zero, or the loops would not end. The jitter may carry a tree up
    // to 0.6 of a spacing outside the area.
    for (float z = 0; z < woods.area.size.y; z += woods.spacing) {
        for (float x = 0; x < woods.area.size.x; x += woods.spacing) {
            const Vec2 place = woods.area.position + Vec2(x, z) + random.InUnitCircle() * (0.6f * woods.spacing);
            if (!random.Chance(woods.density(place)) || !IsFree(land, place, kTreeClearance)) continue;

            const float stand = Noise(place.x / kStandSize, place.y / kStandSize, 2.5f);
            // Noise shifts the share of firs to form stands: with `firs` at 0.4, a stand value of
            // 0.7 gives 0.9, and 0.3 gives -0.1, which means birches.
            const bool fir = random.Chance(woods.firs + 2.5f * (stand - 0.5f));
            const float yaw = random.Float(0, 360);
            land.Scatter(fir ? scattered::kFir : scattered::kBirch, place, yaw, woods.scale * random.Float(0.7f, 1.2f));

            const Vec2 beside = place + random.InUnitCircle() * woods.spacing;
            // Bushes are tried only beside a tree that was planted, and need less room than it.
            if (random.Chance(woods.bushes) && IsFree(land, beside, kBushClearance)) {
                land.Scatter(scattered::kBush, beside, yaw, random.Float(0.6f, 1.4f));
            }
        }
    }
}

void PlantVerges(Landscape& land) {
    Random random(1);
    for (const Route& route : land.Ground().Routes()) {
        for (std::size_t i = 1; i < route.centre.size(); ++i) {
            PlantAlong(land, OnMap(route.centre[i - 1]), OnMap(route.centre[i]), route.width / 2, random);
        }
    }
    for (const Yard& yard : land.Ground().Yards()) {
        // Starting at the last corner includes the side that closes the outline. `inner` is 0
        // because the outline is itself the edge, unlike a route's centre line.
        Vec2 from = yard.outline.back();
        for (const Vec2& to : yard.outline) PlantAlong(land, std::exchange(from, to), to, 0, random);
    }
}

}  // namespace marvek
