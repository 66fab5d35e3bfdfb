/*
 * Lays out the test track and furnishes it. `LayOut` fixes the paving and the relief, and the
 * recipe builds a landscape on it, which the steps then fill one after another with markings,
 * props, lamps and plants. They share nothing but that landscape, yet they depend on common
 * numbers: the order of the routes, the places of the gantries and the strip's end. Plants come
 * after the props because they keep off whatever already stands. In a `Vec2` place, y is the
 * world's z.
 */
#include "bake/scenery/proving_ground.h"

#include "bake/scenery/navigator_map.h"
#include "bake/scenery/paving.h"
#include "bake/scenery/planting.h"
#include "bake/scenery/settlement_glow.h"
#include "bake/scenery/single_plants.h"
#include "engine/core/random.h"

// The test track: a measured strip along +z from the origin, an apron behind it, and a winding way back, inside a
// fence in a wooded valley.
namespace marvek {
namespace {

// The shoulder comes to 11.9 m from the centre line, 3.4 m off the edge of the paving.
constexpr float kStripWidth = 17, kStripEnd = 1600;  // m
constexpr float kShoulder = kStripWidth / 2 + 3.4f;  // where things stand beside the strip, m
constexpr float kUnder = -0.012f;                    // the height of paving that runs under other paving, m

// A corner and a size: the valley runs from -700 to 900 in x and from -800 to 2400 in z, the
// fenced grounds from -72 to 276 and from -212 to 1648.
const Rect kValley{{-700, -800}, {1600, 3200}};
const Rect kGrounds{{-72, -212}, {348, 1860}};
const Rect kApron{{-48, -180}, {176, 160}};

constexpr Color kLinePaint = Rgb(0xD2D0C6), kYellowPaint = Rgb(0xD8B030);
constexpr Color kSignWhite = Rgb(0xF0F0EA), kSignBlack = Rgb(0x1C1C20), kSignBlue = Rgb(0x1C4C9C),
                kSignRed = Rgb(0xB82820);

// Distance in metres to the nearest point of the grounds, and 0 anywhere inside: (300, 0) is held
// to (276, 0) and gives 24.
float OutsideFence(const Vec2& place) {
    return Distance(place, glm::clamp(place, kGrounds.position, kGrounds.Max()));
}

/// The hills rise right up to the edge of the valley, which therefore lies behind the skyline.
float Relief(Vec2 place) {
    // Inside the fence and up to 30 m beyond it just the hummocks count. The ramp ends at 640 m,
    // while the valley's sides in x lie 628 and 624 m out, so the ground is still rising there.
    const float hills = FractalNoise(place.x / 520, place.y / 520, 3, 1.5f);
    const float hummocks = 9 * (FractalNoise(place.x / 130, place.y / 130, 2) - 0.45f);
    return hummocks + Ramp(30, 640, OutsideFence(place)) * (14 + 95 * Ramp(0.3f, 0.75f, hills));
}

/// 0 on fields and 1 in woods.
float Woodland(const Vec2& place) {
    // The narrow ramp gives woods a sharp edge. Far from the fence up to 0.2 is added to the
    // noise, which makes woods more likely on the hills.
    return Ramp(0.46f, 0.5f,
                FractalNoise(place.x / 340, place.y / 340, 2, 4.5f) + 0.2f * Ramp(430, 600, OutsideFence(place)));
}

float Dryness(Vec2 place) {
    // Grass is an even 0.3 up to 20 m outside the fence, then shifts until, 90 m out, it is 0.85
    // on fields and 0 in woods. The test for 0 gives the same value as the blend would and saves
    // the noise.
    const float outside = Ramp(20, 90, OutsideFence(place));
    return outside > 0 ? Lerp(0.3f, Lerp(0.85f, 0, Woodland(place)), outside) : 0.3f;
}

// Noise moves the points in or out along their rays from the centre, so the outline gets uneven
// without crossing itself. It is sampled at the place on the map, which gives ovals in different
// places different outlines.
Contour Oval(const Vec2& center, const Vec2& radii) {
    Contour oval = Ellipse(radii, 28);
    for (Vec2& point : oval)
        point = center + point * (0.7f + 0.6f * Noise((center.x + point.x) / 30, (center.y + point.y) / 30));
    return oval;
}

// Begins on the strip's centre line, just below its surface, and leaves it after z = 1500. The
// last points sink again, to run in under the apron.
Path WayBack() {
    return SmoothPath({{0, kUnder, 1440},
                       {0, kUnder, 1500},
                       {20, kUnder, 1560},
                       {110, 0, 1570},
                       {190, 0.5f, 1480},
                       {200, 2, 1330},
                       {110, 2, 1220},
                       {120, 2, 1080},
                       {230, 4, 980},
                       {225, 4, 850},
                       {150, 2, 780},
                       {160, 1, 620},
                       {235, 1, 520},
                       {215, 0.5f, 390},
                       {135, 0, 330},
                       {170, 0, 190},
                       {108, kUnder, 90},
                       {108, kUnder, 10},
                       {108, kUnder, -30}},
                      6);
}

// The order of the routes is relied on elsewhere: strip 0, way back 1, dirt track 2.
// `FurnishWayBack` and `Plant` ask for number 1.
GroundPlan LayOut() {
    using namespace pavings;
    // Both ends lie 4 m from the strip's centre line and 4 cm down, so its paving hides them.
    const Path dirtTrack = SmoothPath({{4, -0.04f, 440},
                                       {45, -0.04f, 460},
                                       {85, 0, 560},
                                       {55, 0, 680},
                                       {90, 0.5f, 820},
                                       {48, 0, 920},
                                       {40, -0.04f, 1040},
                                       {4, -0.04f, 1070}},
                                      6);
    // Where pavings overlap, height decides which one shows: the strip at 0, the apron at -0.006,
    // and the way back's ends and the asphalt yard at -0.012. Equal heights would flicker.
    return {kValley,
            Relief,
            {{SmoothPath({{0, 0, -26}, {0, 0, kStripEnd + 4}}, 20), kStripWidth, kThreeLanes},
             {WayBack()},
             {dirtTrack, 4, kDirt, kDirt}},
            {{RoundCorners(Moved(Rectangle(kApron.size), kApron.Center()), 14, 5), kUnder / 2},
             {{{22, -22}, {46, -22}, {46, 92}, {22, 92}}, kUnder, kAsphalt},
             {Oval({52, 170}, {24, 42}), 0, kGravel, kGravel},
             {Oval({60, 300}, {30, 50}), 0, kSand, kSand}}};
}

void PaintStrip(Landscape& land) {
    constexpr float kStartLine = 3.4f, kSquare = 0.75f, kHalf = 7.5f;
    for (int i = 0; i < 40; ++i) {
        // `i / 2` is the column and `i % 2` the row, so 20 columns of 0.75 m fill the 15 m between
        // the edge lines. The colour test gives dark, light for the first column and light, dark
        // for the next, which makes the chequers.
        const Vec3 corner(-kHalf + i / 2 * kSquare, 0, kStartLine + i % 2 * kSquare);
        land.Mark(
            PaintedLine({corner, corner + kRight * kSquare}, kSquare, (i / 2 + i) % 2 ? kLinePaint : Rgb(0x303032)));
    }
    // The same distances at which `FurnishStrip` puts its gantries. Change them together.
    for (const float z : {400.0f, 1000.0f}) land.Mark(PaintedLine({{-kHalf, 0, z}, {kHalf, 0, z}}, 1, kLinePaint));

    Random random(2);
    for (int i = 0; i < 21; ++i) {
        // Seven marks in each of three lanes, at x = -5, 0 and 5. Multiplying by 0 in y keeps the
        // random offset on the ground.
        const Vec3 start = Vec3(5 * (i % 3 - 1), 0, 0) + random.InUnitSphere() * Vec3(0.45f, 0, 4);
        const Vec3 end = start + Vec3(0, 0, 44) + random.InUnitSphere() * Vec3(0.8f, 0, 28);
        const Vec3 wag = Lerp(start, end, 0.4f) + kRight * random.Float(-0.6f, 0.6f);
        land.Mark(TyreMarks(SmoothPath({start, wag, end}, 3), random.Float(0.15f, 0.45f)));
    }
}

Path ArcOnGround(const Vec2& center, float radius, float from, float to) {
    Path arc;
    for (const Vec2& point : Moved(Arc(radius, from, to, 56), center)) arc.emplace_back(point.x, 0, point.y);
    return arc;
}

void FurnishApron(Landscape& land) {
    const Vec2 skidPad(66, -104);
    land.Mark(PaintedLine(ArcOnGround(skidPad, 18, 0, 360), 0.3f, kYellowPaint));
    land.Mark(PaintedLine(ArcOnGround(skidPad, 40, 0, 360), 0.3f, kLinePaint));
    Random random(3);
    // Odd marks circle the pad, 20 to 32 m in radius. Even ones are tight loops up to 48 m away,
    // and with 9 m of radius they still end within the apron: x from 9 to 123, z from -161 to -47.
    for (int i = 0; i < 16; ++i) {
        const Vec2 center = skidPad + random.InUnitCircle() * (i % 2 ? 5.0f : 48.0f);
        const float from = random.Float(0, 360), radius = i % 2 ? random.Float(20, 32) : random.Float(4, 9);
        land.Mark(TyreMarks(ArcOnGround(center, radius, from, from + 330), 0.5f));
    }
    for (float z = -150; z <= -40; z += 15) {
        land.AddObject(Json::Object({{"template", "Scenery/Cone"}, {"position", Vec3(-24, 0, z)}}));
    }
    // Lamps stand 3.5 m outside the edge with their arms turned inwards: 0 points along +z and 90
    // along +x. The front edge has just two, which leaves the way onto the strip open.
    for (float x = -30; x < 125; x += 36) land.AddLamp({x, kApron.position.y - 3.5f}, 0);
    for (const float x : {58.0f, 90.0f}) land.AddLamp({x, kApron.Max().y + 3.5f}, 180);
    for (float z = -150; z < -30; z += 38) {
        land.AddLamp({kApron.position.x - 3.5f, z}, 90);
        land.AddLamp({kApron.Max().x + 3.5f, z}, -90);
    }
}

void FurnishStrip(Landscape& land) {
    SignSheet& signs = land.Signs();
    for (const float side : {-1.0f, 1.0f}) land.AddLamp({side * kShoulder, -3}, -90 * side);
    land.BuildAt(Gantry(2 * kShoulder, signs.Add("СТАРТ", {7, 1.5f}, kSignRed, kSignWhite)), {0, 0, 28});
    // Distances that get a gantry over the road skip the boards beside it.
    for (int z = 100; z < kStripEnd; z += 100) {
        const std::string distance = std::to_string(z);
        if (z == 400 || z == 1000) {
            land.BuildAt(Gantry(2 * kShoulder, signs.Add(distance + " м", {9, 2.6f}, kSignBlue, kSignWhite)),
                         {0, 0, z});
            continue;
        }
        const Prop board = SignBoard(signs.Add(distance, {3.4f, 1.8f}, kSignWhite, kSignBlack), 1.3f);
        for (const float side : {-1.0f, 1.0f}) {
            // The right-hand board is left out at 1500, where the way back turns off to that side.
            if (side < 0 || z < kStripEnd - 100) land.Build(board, {side * (kShoulder + 2.4f), z});
        }
    }
    for (const float side : {-1.0f, 1.0f}) {
        // The rail is told the opposite side, since it should face the road: the one at +x faces
        // -x.
        land.BuildAt(GuardRail(92, -side), {side * (kShoulder - 1.4f), -0.05f, 30});
        for (float z = 70; z < kStripEnd - 20; z += 50) {
            const Vec2 place(side * kShoulder, z);
            // A lamp is 3.4 m from the strip's own edge and passes. Those near the mouth of
            // another road drop out.
            if (land.Ground().Clearance(place) > 2) land.AddLamp(place, -90 * side);
        }
        // Starts beyond the guard rails, which end at z = 122. The posts stand 2.2 m from the
        // strip's edge, barely over the 2 m asked for, so moving them in by 0.3 m would lose the
        // whole row.
        for (float z = 135; z < kStripEnd; z += 20) {
            const Vec2 place(side * (kShoulder - 1.2f), z);
            if (land.Ground().Clearance(place) > 2) land.Scatter(scattered::kMarkerPost, place, 0);
        }
    }
    land.Build(SignBoard(signs.Add("РАЗВОРОТ →", {7, 1.6f}, kSignBlue, kSignWhite), 2), {kShoulder + 5, 1440});
}

/// Kerbs on the inside of each bend, tyres on the outside of the tightest, and a lamp now and then.
void FurnishWayBack(Landscape& land) {
    constexpr float kStep = 8, kKerbedTurn = 2.2f, kGuardedTurn = 4.4f;  // m; degrees in a step
    // Number 1 is the way back, by the order in `LayOut`.
    const Route& road = land.Ground().Routes()[1];
    const float length = PathLength(road.centre), edge = road.width / 2;
    // A positive offset is to the right of the direction of travel.
    const auto beside = [&](float along, float offset) {
        const Pose pose = PoseAlong(road.centre, along);
        return OnMap(pose.position + pose.rotation * kRight * offset);
    };
    const auto heading = [&](float along) { return EulerAngles(PoseAlong(road.centre, along).rotation).y; };
    // Skips the first 136 m, where the route shares the strip and swings out of it, and the last
    // 40 m, where it runs onto the apron.
    for (int step = 17; step * kStep < length - 40; ++step) {
        // Measured over three steps and divided by 3, which smooths the bend. `SignedAngle` keeps
        // a heading that passes from 350 to 10 degrees at 20 instead of -340. A result of 5
        // degrees in 8 m is a radius of about 92 m and earns both kerbs and tyres.
        const float along = step * kStep,
                    turn = SignedAngle(heading(along + 1.5f * kStep) - heading(along - 1.5f * kStep)) / 3;
        if (std::abs(turn) > kKerbedTurn)
            land.Mark(Kerb(road.centre, Sign(turn) * (edge + 0.05f), along, along + kStep));
        // The turn is tested in the loop's condition, so gentle bends place nothing. Stacks are
        // 0.72 m wide and stand 0.8 m apart, almost closed.
        for (float at = 0; at < kStep && std::abs(turn) > kGuardedTurn; at += 0.8f) {
            land.Scatter(scattered::kTyreStack, beside(along + at, -Sign(turn) * (edge + 7)), 100 * at);
        }
        // The lamp stands on the right, so its arm is turned a quarter to the left, over the road.
        if (step % 9 == 0) land.AddLamp(beside(along, edge + 3.5f), heading(along) - 90);
        if (step % 3 == 1) {
            for (const float side : {-1.0f, 1.0f})
                land.Scatter(scattered::kMarkerPost, beside(along, side * (edge + 2.4f)), heading(along));
        }
    }
}

// Fronts look to -z before turning: -90 turns them to +x and 90 to -x, so the tower, the stand and
// the hangars face the strip from both sides, and 180 makes the long block look at the apron.
void BuildPaddock(Landscape& land) {
    SignSheet& signs = land.Signs();
    land.Build(ControlTower(), {-21, 50}, -90);
    land.Build(Grandstand(36), {-17, 88}, -90);
    land.Build(BrickBlock(11, 2, Rgb(0xE0D6BC)), {-44, 30}, -90);
    land.Build(BrickBlock(15, 3, Rgb(0xB87458)), {40, -198}, 180);
    land.Build(SignBoard(signs.Add("АВТОПОЛИГОН", {11, 1.9f}, kSignBlue, kSignWhite), 2.6f), {-27, -13}, 0);
    const Color doors[] = {Rgb(0x3C6CA8), Rgb(0x4C8060), Rgb(0xB04A34)};
    // Hangars stand 25 m apart along the asphalt yard. The containers use the door colours in
    // reverse and are turned 4 degrees further each time, to look set down by hand.
    for (int i = 0; i < 3; ++i) {
        const Shape number = signs.Add("БОКС " + std::to_string(i + 1), {4.4f, 1.3f}, kSignWhite, kSignBlack);
        land.BuildAt(Hangar(doors[i], number), {45, 0, 26 + 25 * i}, 90);
        land.Build(Container(doors[2 - i]), {-54, -60 - 7.5f * i}, 90 + 4 * i);
    }
    land.Build(Container(Rgb(0xC88C30)), {33, 89});
    const std::vector<Color> flags[] = {{kWhite, Rgb(0x1C48B0), Rgb(0xD82820)}, {Rgb(0xF0C020)}, {Rgb(0x28904C)}};
    for (int i = 0; i < 3; ++i) land.Build(Flagpole(flags[i]), {16.5f, 46 + 6 * i}, 20);
    for (int i = 0; i < 14; ++i)
        land.Scatter(scattered::kTyreStack, {13.5f + 0.75f * (i % 7), 9.5f + 0.7f * (i / 7)}, 50 * i);
}

void BuildSurroundings(Landscape& land) {
    land.Build(WaterTower(), {-110, 230});
    land.Build(Chimney(), {-215, 560});
    land.Build(BrickBlock(13, 4, Rgb(0xB87458)), {-190, 520}, -70);
    for (int i = 0; i < 3; ++i) land.Build(BrickBlock(17, 5, Rgb(0xDCD8CC)), {430 + 45 * i, 760 + 70 * i}, 25);
    // Feet are places in the world, so the line is built without an offset. The wires run along x
    // = -27, inside the lane from -33 to -15 that `Plant` keeps free of copses.
    Path poles;
    for (float z = 130; z < kStripEnd; z += 55) poles.push_back(land.Ground().OnGround({-27, z}));
    land.BuildAt(PowerLine(poles), {});
}

/// The wall that ends a run. It floats a little, so that nothing but a car ever touches it.
void BuildEndWall(Landscape& land) {
    constexpr float kWidth = 30, kHeight = 6, kThickness = 3;
    land.BuildAt(Barrier(kWidth), {0, 0, kStripEnd});
    land.BuildAt(SignBoard(land.Signs().Add("ФИНИШ", {12, 3}, kSignRed, kSignWhite), 3.4f), {0, 0, kStripEnd + 1});
    for (const float side : {-1.0f, 1.0f}) land.AddLamp({side * (kShoulder + 1), kStripEnd - 6}, -90 * side);
    // `Barrier` brings no solids, so this box is what stops a car. It spans 0.1 to 6.1 m in height
    // and starts 0.1 m in front of the visible wall, so the car meets it first.
    Json wall = Json::Object({{"name", "measure"}, {"position", Vec3(0, 0, kStripEnd)}});
    wall["components"]["BoxCollider"] = Json::Object(
        {{"center", Vec3(0, kHeight / 2 + 0.1f, kThickness / 2 - 0.1f)}, {"size", Vec3(kWidth, kHeight, kThickness)}});
    land.AddObject(wall);
}

void Plant(Landscape& land) {
    // The 0.02 leaves a lone tree here and there where the noise gives no copse.
    const auto copses = [](Vec2 place) {
        const bool clearOfPaddock = place.y > 110 || place.x < -52 || place.x > 130;
        const bool clearOfWires = std::abs(place.x + 24) > 9;
        return clearOfPaddock && clearOfWires
                   ? 0.02f + 0.75f * Ramp(0.55f, 0.66f, Noise(place.x / 60, place.y / 85, 7.5f))
                   : 0;
    };
    // The noise varies along z alone, so the whole width of the row thickens and thins together.
    const auto avenue = [](Vec2 place) { return 0.7f * Ramp(0.3f, 0.5f, Noise(0.5f, place.y / 70, 3.5f)); };
    // Full density up to 25 m from the fence, then down to nothing at 75 m, which is why its area
    // is the grounds widened by 80 m. The forest sets in at 60 m, so the two overlap.
    const auto belt = [](Vec2 place) {
        const float outside = OutsideFence(place);
        return outside > 3 ? Ramp(75, 25, outside) * Ramp(0.3f, 0.42f, Noise(place.x / 210, place.y / 210, 9.5f)) : 0;
    };
    const auto forest = [](Vec2 place) { return OutsideFence(place) > 60 ? Woodland(place) : 0; };
    // Each call has a seed of its own, the last number.
    PlantWoods(land, {{kGrounds.position + 6.0f, kGrounds.size - 12.0f}, 8, copses, 0.22f, 1, 0.9f, 1});
    const auto groves = [](Vec2 place) { return 0.6f * Ramp(0.5f, 0.6f, Noise(4.5f, place.y / 90, 3.5f)); };
    PlantWoods(land, {{{18, 360}, {16, 1060}}, 6, groves, 0.1f, 1, 1, 5});
    PlantWoods(land, {{{-50, 112}, {14, 1480}}, 7, avenue, -1, 1, 0.8f, 2});
    PlantWoods(land, {{kGrounds.position - 80.0f, kGrounds.size + 160.0f}, 7, belt, 0.55f, 1.1f, 0, 3});
    PlantWoods(land, {{kValley.position + 10.0f, kValley.size - 20.0f}, 16, forest, 0.55f, 1.5f, 0, 4});
    PlantVerges(land);
    AddSinglePlants(land, land.Ground().Routes()[1], {.trees = 24, .weeds = 70});
}

}  // namespace

// Returned by value, since the plan it comes from lives just for this statement.
std::vector<Route> ProvingGroundRoutes() {
    return LayOut().Routes();
}

GroundPlan ProvingGroundPlan() {
    return LayOut();
}

RECIPE(ProvingGround) {
    plan.Add("Polygon", [](Job& job) {
        Landscape land("Tracks/Polygon", LayOut(), Dryness);
        land.AddObject(Json::Object({{"name", "StartPos"}}));
        land.FenceIn(kGrounds);
        // The list compiles because the steps have one signature. A new prop belongs before
        // `Plant`, or trees may grow through it.
        for (const auto step : {PaintStrip, FurnishStrip, FurnishApron, FurnishWayBack, BuildPaddock, BuildSurroundings,
                                BuildEndWall, Plant}) {
            step(land);
        }
        AddSettlementGlow(land);
        AddNavigatorMap(job, land, "polygon");
        land.Write(job);
    });
}

}  // namespace marvek
