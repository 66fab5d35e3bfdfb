// "kosa": a spit of sand between the sea and a lagoon, with a lighthouse, a landing stage and a ford to a sandbank.

#include "bake/backgrounds/architecture.h"
#include "bake/backgrounds/grounds.h"
#include "bake/scenery/planting.h"
#include "bake/scenery/waterside.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

const Rect kCoast{{-800, -800}, {1600, 1600}};
// Shared by the ford, the landing stage, the water and the waves, which must agree on it.
constexpr float kSeaLevel = -0.45f;
constexpr Vec2 kLighthouse{-140, 0};

/// The spit runs along +x from its tip, where the car stands. A ford leaves it at x = 80 for a bank at z = -100, and
/// the lighthouse has a shoal of its own.
float Relief(Vec2 place) {
    // 0 on the spit's rectangle, x from 0 to 480 and z from 0 to 40, and the distance to its edge
    // elsewhere.
    const float offshore = Distance(place, glm::clamp(place, Vec2(0, 0), Vec2(480, 40)));
    // Noise below 0.45 gives flat sand. The ramp keeps the first 40 m from the tip level.
    const float dunes = 6 * std::max(FractalNoise(place.x / 50, place.y / 50, 2) - 0.45f, 0.0f) * Ramp(40, 90, place.x);
    // Falls to the sea floor over 60 m. From sand at 0 the waterline comes 60 * 0.45 / 5 = 5.4 m
    // out.
    const float spit = Lerp(dunes, -5, offshore / 60);
    // 35 cm under water within 22 m of x = 80, for z from -110 to 10, so it joins the spit to the
    // bank at either end. Beyond that it drops away on both axes.
    const float ford =
        kSeaLevel - 0.35f - 4 * Ramp(22, 50, std::abs(place.x - 80)) - 4 * Ramp(60, 90, std::abs(place.y + 50));
    const auto shoal = [place](const Vec2& middle) { return 0.6f - 6 * Ramp(12, 70, Distance(place, middle)); };
    // The highest form wins at every point, and -5 is the floor for the rest.
    return std::max({spit, ford, shoal({80, -100}), shoal(kLighthouse), -5.0f});
}

Prop Lighthouse() {
    constexpr float kHeight = 26;
    Shape tower;
    for (int band = 0; band < 5; ++band) {
        // The radius at a joint between bands. A band's top uses the same value as the next one's
        // foot, so the taper has no steps.
        const auto radius = [](int at) { return Lerp(3.4f, 2.1f, at / 5.0f); };
        tower += Cylinder(radius(band), radius(band + 1), kHeight / 5, 16)
                     .Move({0, band * kHeight / 5, 0})
                     .Paint(band % 2 ? kSignalRed : kChalk);
    }
    tower += Prism(4.2f, 4, -3, 1, 8, kCement) + Prism(3.1f, 3.1f, kHeight, kHeight + 0.9f, 12, kTarred);
    tower += Prism(1.7f, 1.7f, kHeight, kHeight + 3.6f, 8, kLamp) +
             Prism(2.2f, 0, kHeight + 3.6f, kHeight + 6, 8, kSignalRed);
    // The lamp hangs at 28.2, inside the glowing drum that goes from 26 to 29.6.
    return {tower, {{{-3, 0, -3}, {3, kHeight, 3}}}, {{0, kHeight + 2.2f, 0}}};
}

/// With two loungers under it.
Prop Parasol(const Color& stripe) {
    Shape parasol = Strut({}, {0, 2.5f, 0}, 0.03f, kChalk);
    for (int gore = 0; gore < 10; ++gore) {
        const Vec3 rim(0, 2.05f, 1.5f);
        // One triangle of 36 degrees, repeated ten times. Back faces let the canopy be seen from
        // beneath.
        parasol += Polygon({{0, 2.55f, 0}, rim, Euler(0, 36, 0) * rim})
                       .Turn(0, 36.0f * gore, 0)
                       .AddBackFaces()
                       .Paint(gore % 2 ? kChalk : kPainted.Tinted(stripe));
    }
    Shape lounger = Box({0.6f, 0.07f, 1.3f}).Move({0.85f, 0.28f, -0.4f}) +
                    Box({0.6f, 0.07f, 0.7f}).Turn(-35, 0, 0).Move({0.85f, 0.47f, 0.52f});
    for (const float z : {-0.9f, 0.2f}) lounger += Box({0.56f, 0.4f, 0.06f}).Move({0.85f, 0.06f, z});
    // Mirroring applies to the lounger alone and gives the second one on the other side of the
    // pole.
    return {parasol + lounger.Paint(kChalk).AddMirrored()};
}

Prop BeachHut(const Color& color) {
    const Bounds body{{-1.5f, -1, -1.5f}, {1.5f, 2.3f, 1.5f}};
    Shape hut =
        Block(body.min, body.max, kRibbed.Tinted(color)) + Block({-0.5f, 0, -1.55f}, {0.5f, 1.9f, -1.5f}, kChalk);
    hut += Clad(Extrude({{-1.8f, 2.3f}, {1.8f, 2.3f}, {0, 3.3f}}, 3.6f).Crease(0), kChalk);
    return {hut, {body}};
}

void FurnishBeach(Landscape& land) {
    const Color colors[] = {Rgb(0xE0503C), Rgb(0x2C88C8), Rgb(0xF0B830), Rgb(0x38A878)};
    land.Build(Lighthouse(), kLighthouse);
    AddLanding(land, {-7, -12}, 208, 54, kSeaLevel);
    for (int i = 0; i < 4; ++i) {
        // The first parasol stands by itself beyond the tip; the others line up at x = 7, 14 and
        // 21.
        land.Build(Parasol(colors[i]), i == 0 ? Vec2(-11, 4) : Vec2(7 * i, -10), 15.0f * i);
        land.Build(BeachHut(colors[i]), {-4 + 5 * i, 24});
    }
    for (const Vec2& place : {Vec2(-3, -11), Vec2(10, 12), Vec2(-8, 12)}) land.Build(Lantern(), place);

    Random random(4);
    // These are tries, and most conditions below can reject one. They come after the buildings
    // because IsBuiltOn has to know them. The size is drawn just for bushes that pass, so altering
    // a test or what is built moves the later bushes too.
    for (int i = 0; i < 1500; ++i) {
        const Vec2 place(random.Float(-160, 480), random.Float(-20, 60));
        // The limit of -0.2 is 25 cm above the sea.
        const bool dry =
            land.Ground().HeightAt(place) > -0.2f && land.Ground().Clearance(place) > 1 && !land.IsBuiltOn(place, 2);
        // Slow noise gathers the bushes in clumps with bare sand between.
        if (dry && Noise(place.x / 25, place.y / 25, 3.5f) > 0.55f)
            land.Scatter(scattered::kBush, place, 47.0f * i, random.Float(0.25f, 0.6f));
    }
}

/// Surf along both shores of the spit and round its tip, but neither over the ford, whose shallows break no waves, nor
/// under the landing stage.
void BreakWaves(Landscape& land) {
    // The listed southern points leave a gap round the landing stage, from x = -30 to 14.
    std::vector<Vec2> north, south{{-30, 2}, {14, 2}, {36, 2}}, tip;
    for (float x = -2; x < 260; x += 21) {
        north.emplace_back(x, 38);
        // The loop resumes at x = 145, so with the last listed point at 36 the ford at x = 80
        // stays free of surf.
        if (x > 125) south.emplace_back(x, 2);
    }
    for (float z = 4; z < 36; z += 14) tip.emplace_back(2, z);
    // The direction points out to sea: +z from the north shore, -z from the south and -x from the
    // tip.
    AddShoreWaves(land, north, {0, 1}, kSeaLevel);
    AddShoreWaves(land, south, {0, -1}, kSeaLevel);
    AddShoreWaves(land, tip, {-1, 0}, kSeaLevel);
}

}  // namespace

GroundPlan SpitGround() {
    const Yard stand{Outline({{-4, -4}, {60, 22}}), 0, pavings::kSand, pavings::kSand};
    return {kCoast, Relief, {}, {stand}};
}

RECIPE(Spit) {
    plan.Add("kosa", [](Job& job) {
        Landscape land(
            "Backgrounds/kosa/Scenery", SpitGround(), [](Vec2) { return 1.0f; }, pavings::kSand);
        FurnishBeach(land);
        // The water covers the same area as the ground plan, so both end at the same edge.
        Flood(job, land, "Backgrounds/kosa", "WaterArea1", {kCoast, kSeaLevel, /*sea=*/true});
        BreakWaves(land);
        land.Write(job);
    });
}

}  // namespace marvek
