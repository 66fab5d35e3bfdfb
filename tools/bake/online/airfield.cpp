// "myachkovo": a country airfield: a long concrete runway, on which the drag strip is marked, a taxiway beside it,
// and an apron with hangars, a tower and parked light aircraft.

#include "bake/backgrounds/architecture.h"
#include "bake/online/online_landscapes.h"
#include "bake/scenery/paving.h"
#include "bake/scenery/planting.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

// Half the width: AirfieldGround doubles it to 45 m, while edge lines and lamps are measured from
// it. The runway reaches 700 m both ways from z = 0.
constexpr float kRunwayHalf = 22.5f, kRunwayEnd = 700;  ///< m, along z
constexpr float kTaxiway = -110;                        ///< x
const Rect kApron{{-270, -170}, {140, 340}};
// Position and size, so this reaches from (-330, -760) to (100, 760). The bounds of the woods in
// BakeAirfield lie 10 m outside it and have to move with it.
const Rect kGrounds{{-330, -760}, {430, 1520}};
constexpr Color kPaint = Rgb(0xE8E6DE), kSignBlue = Rgb(0x1C4C9C), kSignRed = Rgb(0xB82820);

// The clamp gives a place inside kGrounds back unchanged, so outside is 0 there and the land stays
// level under the paving and buildings; hills begin to rise 60 m beyond that rectangle.
float Relief(Vec2 place) {
    const float outside = Distance(place, glm::clamp(place, kGrounds.position, kGrounds.Max()));
    return 18 * Ramp(60, 600, outside) * FractalNoise(place.x / 300, place.y / 300, 3);
}

void MarkRunway(Landscape& land) {
    // Dashes of 30 m with 20 m gaps. The last runs from 580 to 610, clear of the bars, which begin
    // at 660.
    for (float z = -kRunwayEnd + 80; z < kRunwayEnd - 80; z += 50)
        land.Mark(PaintedLine({{0, 0, z}, {0, 0, z + 30}}, 0.9f, kPaint));
    for (const float end : {-1.0f, 1.0f}) {
        for (int bar = 0; bar < 8; ++bar) {
            // Four bars on each side, centred 4, 8.5, 13 and 17.5 m from the middle: bar 5 gives 4
            // + 1 * 4.5 = 8.5 on the right.
            const float x = (bar < 4 ? -1 : 1) * (4 + bar % 4 * 4.5f);
            land.Mark(PaintedLine({{x, 0, end * (kRunwayEnd - 10)}, {x, 0, end * (kRunwayEnd - 40)}}, 1.8f, kPaint));
        }
    }
    for (const float side : {-1.0f, 1.0f}) {
        land.Mark(
            PaintedLine({{side * (kRunwayHalf - 1), 0, -kRunwayEnd + 5}, {side * (kRunwayHalf - 1), 0, kRunwayEnd - 5}},
                        0.5f, kPaint));
        for (float z = -kRunwayEnd + 30; z < kRunwayEnd; z += 60)
            land.AddLamp({side * (kRunwayHalf + 4), z}, -90 * side);
    }
    // The drag strip: two lanes from a start line, with the finish a quarter of a mile on.
    constexpr Color kYellow = Rgb(0xE8C020);
    for (const float x : {-14.5f, -1.5f, 1.5f, 14.5f})
        land.Mark(PaintedLine({{x, 0, -612}, {x, 0, -190}}, 0.25f, kYellow));
    for (const float z : {-590.0f, -198.0f}) land.Mark(PaintedLine({{-15, 0, z}, {15, 0, z}}, 0.6f, kPaint));
    SignSheet& signs = land.Signs();
    land.BuildAt(Gantry(34, signs.Add("СТАРТ", {7, 1.5f}, kSignRed, kPaint)), {0, 0, -588});
    land.BuildAt(Gantry(34, signs.Add("ФИНИШ 402 м", {10, 1.5f}, kSignBlue, kPaint)), {0, 0, -196}, 180);
    for (int i = 0; i < 12; ++i) {
        const float x = -14 + 2.4f * i;
        land.Mark(TyreMarks(SmoothPath({{x, 0, -592}, {x + 0.2f, 0, -560}, {x - 0.1f, 0, -500}}, 3), 0.45f));
    }
}

void BuildApron(Landscape& land) {
    SignSheet& signs = land.Signs();
    const Color doors[] = {Rgb(0x3C6CA8), Rgb(0x4C8060), Rgb(0xB04A34), Rgb(0x70767E)};
    for (int i = 0; i < 4; ++i) {
        const Shape number = signs.Add("АНГАР " + std::to_string(i + 1), {4.4f, 1.3f}, kPaint, kSignBlue);
        land.BuildAt(Hangar(doors[i], number), {-290, 0, -120 + 60.0f * i}, -90);
    }
    land.BuildAt(ControlTower(), {-150, 0, -200}, 180);
    land.Build(SignBoard(signs.Add("АЭРОДРОМ МЯЧКОВО", {12, 1.9f}, kSignBlue, kPaint), 2.6f), {-200, -185});
    for (int i = 0; i < 6; ++i) land.Build(Container(doors[i % 4]), {-255 + 7.5f * i, 200}, 4 * i);
    for (float z = kApron.position.y; z <= kApron.Max().y; z += 40) {
        land.AddLamp({kApron.position.x - 3, z}, 90);
        land.AddLamp({kApron.Max().x + 3, z}, -90);
    }
    land.Build(Flagpole({kWhite, kSignBlue, kSignRed}), {-140, -178}, 20);
    // The bounds cover just the lowest 3 m of the pole, not the sleeve at 6.6 m.
    const Prop windsock = {Strut({0, 0, 0}, {0, 7, 0}, 0.08f, kZinc) +
                               Cylinder(0.5f, 0.25f, 3, 10).Turn(90, 0, 0).Move({0, 6.6f, 0.2f}).Paint(kSignalRed),
                           {{{-0.2f, 0, -0.2f}, {0.2f, 3, 0.2f}}}};
    land.Build(windsock, {-40, 300}, 60);
}

}  // namespace

// Built from constants alone, so each call gives the same plan: BakeAirfield builds on one, and
// BakeMap asks for another to find the heights of start points and places.
GroundPlan AirfieldGround() {
    using namespace pavings;
    const Route runway{SmoothPath({{0, 0, -kRunwayEnd}, {0, 0, kRunwayEnd}}, 20), 2 * kRunwayHalf, kConcrete};
    const Route taxiway{SmoothPath({{kTaxiway, -0.012f, -650}, {kTaxiway, -0.012f, 650}}, 20), 18, kAsphalt};
    std::vector<Route> routes{runway, taxiway};
    // Each link runs from the taxiway's middle to 2 m inside the runway's edge, so that no gap
    // shows at either joint. Runway, taxiway and links lie at 0, -0.012 and -0.024 m, so that no
    // two of them share a height where they overlap.
    for (const float z : {-620.0f, 0.0f, 620.0f}) {
        routes.push_back({SmoothPath({{kTaxiway, -0.024f, z}, {-kRunwayHalf + 2, -0.024f, z}}, 10), 14, kAsphalt});
    }
    const Yard apron{Outline(kApron), -0.024f, kConcrete};
    return {{{-700, -1100}, {1200, 2200}}, Relief, routes, {apron}};
}

// Signs, marks and props gather in land, and job is handed over in Write alone, so whatever
// belongs to the landscape has to be added before that call.
void BakeAirfield(Job& job, const std::string& path) {
    Landscape land(path, AirfieldGround(), [](Vec2 place) { return 0.45f + 0.3f * Noise(place.x / 80, place.y / 80); });
    land.FenceIn(kGrounds);
    MarkRunway(land);
    BuildApron(land);
    const auto woods = [](Vec2 place) {
        const bool beyond = place.x < -340 || place.x > 110 || std::abs(place.y) > 770;
        return beyond ? 0.15f + 0.8f * Ramp(0.42f, 0.55f, FractalNoise(place.x / 120, place.y / 120, 2)) : 0.0f;
    };
    PlantWoods(land, {{{-660, -1060}, {1120, 2120}}, 12, woods, 0.55f, 1.3f});
    PlantVerges(land);
    land.Write(job);
}

}  // namespace marvek
