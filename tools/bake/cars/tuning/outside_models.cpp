/*
 * Builds the tuning parts that go on the outside of a car. AddOutsideModel finds the model by
 * name, has its function return one painted shape in the car's space, and brings that in as a
 * single part. The functions measure the car through its layout, its finished model and the
 * bodywork's surface queries, and so follow whatever body they are given. Most parts with two
 * sides are built on the right and mirrored, and whatever spans the middle must be added after or
 * outside that mirroring, or it would be doubled.
 */
#include "bake/cars/tuning/part_work.h"
#include "bake/mesh/convex.h"

/// The parts that are seen from outside, fitted to whatever body the car has. Metres.
namespace marvek::cars {
namespace {

const Finish kPolished = kGloss.Tinted(Grey(0.78f));
const Finish kTubing = kGloss.Tinted(Grey(0.11f));

Shape Bent(const Path& corners, float radius, float bend) {
    return Tube(RoundCorners(corners, bend, 3), radius, 7);
}

/// An open pipe along +y.
Shape PipeEnd(float radius, float length) {
    Shape pipe = Lathe({{0, 0}, {radius, 0.02f}, {radius, length}, {radius * 0.85f, length}}, 12).Paint(kPolished);
    // The pipe only looks hollow: a dark cone runs from the inner edge of the lip to a point 3 cm
    // down.
    return pipe + Lathe({{radius * 0.85f, length}, {0, length - 0.03f}}, 12).Paint(kVoid);
}

/// A round lamp that shines along +z.
Shape Spotlamp(float radius) {
    Shape lamp = Lathe({{0, -radius}, {radius * 0.8f, -radius * 0.7f}, {radius, 0}}, 10).Paint(kTubing);
    lamp += Lathe({{radius, 0}, {0, radius * 0.2f}}, 10).Paint(kGloss.Tinted({1, 0.95f, 0.72f}));
    // The lathe's axis is y, with the lens at the top; the quarter turn points it along +z.
    return lamp.Turn(90, 0, 0);
}

Shape Spoiler(PartWork& work) {
    const CarLayout& layout = work.car.layout;
    const float bootEnd = layout.body.At(Hull::kTail, 1).z;
    // A cabin that ends more than 20 cm ahead of the body's tail leaves a boot to stand on.
    // Otherwise the wing goes on the rear edge of the roof, lower and nearly as wide as the roof.
    const bool boot = layout.cabin.rear.z - bootEnd > 0.2f;
    const float z = boot ? bootEnd + 0.11f : layout.cabin.At(Hull::kTail, 1).z + 0.02f;
    const float half = boot ? 0.88f * layout.halfWidth : layout.cabin.At(Hull::kSideRear, 1).x + 0.02f;
    const Vec3 foot = work.body.Top(0.58f * half, z), wing(0, foot.y + (boot ? 0.2f : 0.08f), z - 0.08f);

    const Contour aerofoil{{0.14f, 0},      {0.11f, 0.014f},   {-0.03f, 0.014f},
                           {-0.14f, 0.05f}, {-0.04f, -0.012f}, {0.08f, -0.018f}};
    // The turn makes the contour's +x point forwards, so its end at (-0.14, 0.05) becomes a raised
    // trailing edge.
    Shape spoiler = Extrude(aerofoil, 2 * half).Turn(0, -90, 0).Move(wing).Paint(kPaint);
    Shape side = RoundedBox({0.014f, 0.13f, 0.33f}, 0.006f).Move(wing + Vec3(half, 0.015f, 0));
    // The strut starts 3 cm under the surface, so that no gap shows where the body slopes.
    side += Sweep(Rectangle({0.016f, 0.09f}), {foot - kUp * 0.03f, wing + kRight * foot.x}, {.up = kForward});
    return spoiler + side.Paint(kBlackGloss).AddMirrored();
}

/// The flat of the roof, at the height of a rack's floor.
Bounds RackFloor(const CarLayout& layout, float longest) {
    const Hull& cabin = layout.cabin;
    const float front = cabin.At(Hull::kSideFront, 1).z - 0.06f, rear = cabin.At(Hull::kSideRear, 1).z + 0.06f;
    // Half the rack's length: with a roof from -1.3 to 0.3 and a longest of 1.3, the half span of
    // 0.8 is cut to 0.65 and the rack runs from -1.15 to 0.15. A short roof still gets 0.8 m.
    const float middle = (front + rear) / 2, reach = Clamp((front - rear) / 2, 0.4f, longest / 2);
    // The narrower end of the roof sets the width, so that the rack overhangs neither.
    const float half = std::min(cabin.At(Hull::kSideFront, 1).x, cabin.At(Hull::kSideRear, 1).x),
                y = layout.height + 0.07f;
    return {{-half, y, middle - reach}, {half, y, middle + reach}};
}

Shape Basket(const Bodywork& body, const Bounds& floor, float height, float radius) {
    const float x = floor.max.x, y = floor.min.y, front = floor.max.z, rear = floor.min.z;
    const Path rail = RoundCorners(Path{{-x, y, rear}, {x, y, rear}, {x, y, front}, {-x, y, front}}, 0.09f, 2, true);
    Shape basket = Tube(rail, radius, 6, true);
    // Move changes a shape in place, so the upper rail is made from a copy.
    basket += Shape(basket).Move(kUp * height);
    // This counts gaps, and there is one bar more: 1.3 m gives 4 gaps and 5 bars. The least is 2,
    // which also keeps the division below from being by zero.
    const int bars = std::max(RoundToInt((front - rear) / 0.3f), 2);
    for (int i = 0; i <= bars; ++i) {
        const float z = Lerp(rear + 0.1f, front - 0.1f, static_cast<float>(i) / static_cast<float>(bars));
        basket += Tube({{-x, y + height, z}, {-x, y, z}, {x, y, z}, {x, y + height, z}}, 0.7f * radius, 5);
        const bool stands = i == 0 || i == bars;
        // Only the end bars have legs. They reach down to the roof's real height at that spot and
        // 2 cm into it, as the roof may curve away under the flat floor.
        if (stands) basket += Tube({body.Top(x, z) - kUp * 0.02f, {x, y, z}}, 1.3f * radius, 5).AddMirrored();
    }
    return basket;
}

Shape Luggage(const Vec3& size, const Color& colour) {
    Shape trunk = RoundedBox(size, 0.03f).Paint(kMatt.Tinted(colour));
    // The straps are 8 mm larger than the trunk across and in height, so they stand 4 mm proud of
    // it.
    trunk += Box({size.x + 0.008f, size.y + 0.008f, 0.035f}).Move(kForward * 0.27f * size.z).Paint(kRubber);
    trunk += Box({size.x + 0.008f, size.y + 0.008f, 0.035f}).Move(kForward * -0.27f * size.z).Paint(kRubber);
    // Puts the origin 1 cm under the trunk, so that callers can place it by the rack's floor.
    return trunk.Move(kUp * (size.y / 2 + 0.01f));
}

Shape RoofRack(PartWork& work) {
    const Bounds floor = RackFloor(work.car.layout, 1.3f);
    const float x = floor.max.x;
    // The first trunk covers -0.905 to -0.055 of the half-width and the second 0.13 to 0.83, which
    // leaves room for its 7° turn.
    Shape load = Luggage({0.85f * x, 0.19f, 0.68f}, {0.5f, 0.27f, 0.13f}).Move(kRight * -0.48f * x);
    load += Luggage({0.7f * x, 0.15f, 0.5f}, {0.16f, 0.33f, 0.42f}).Turn(0, 7, 0).Move(kRight * 0.48f * x);
    return Basket(work.body, floor, 0.09f, 0.011f).Paint(kPolished) + load.Move(floor.Center());
}

Shape ExpeditionRack(PartWork& work) {
    const Bounds floor = RackFloor(work.car.layout, 2.4f);
    const float x = floor.max.x, reach = floor.Size().z / 2;
    Shape load = Luggage({0.9f * x, 0.3f, 0.9f * reach}, {0.33f, 0.38f, 0.22f}).Move({-0.45f * x, 0, -0.4f * reach});
    load += Luggage({1.5f * x, 0.2f, 0.4f * reach}, {0.72f, 0.6f, 0.38f}).Move({0, 0, 0.5f * reach});
    // The cans are 0.45 of the reach apart. At RackFloor's least reach of 0.4 m that is 18 cm,
    // just enough for cans 16 cm deep.
    for (const float along : {-0.7f, -0.25f}) {
        Shape can = RoundedBox({0.34f, 0.36f, 0.16f}, 0.03f).Move(kUp * 0.19f);
        can += Bent({{-0.1f, 0.36f, 0}, {-0.1f, 0.42f, 0}, {0.1f, 0.42f, 0}, {0.1f, 0.36f, 0}}, 0.012f, 0.02f);
        load += can.Paint(kGloss.Tinted({0.72f, 0.13f, 0.09f})).Move({0.55f * x, 0, along * reach});
    }
    for (const float across : {0.25f, 0.72f})
        load += Spotlamp(0.075f).Move({across * x, 0.08f, reach + 0.09f}).AddMirrored();
    // The load is still placed about the rack's middle here, and is moved as a whole. It has its
    // own paint, so only the basket is painted.
    return Basket(work.body, floor, 0.16f, 0.017f).Paint(kTubing) + load.Move(floor.Center());
}

Shape Snorkel(PartWork& work) {
    constexpr float kRadius = 0.045f;
    const Hull& cabin = work.car.layout.cabin;
    const Vec3 foot = cabin.At(Hull::kSideFront, 0), top = cabin.At(Hull::kSideFront, cabin.edgeLevel);
    const float flank = work.car.layout.halfWidth + 0.6f * kRadius;
    // How far the pipe runs forward along the wing: 1.2 m from the pillar's foot to the nose gives
    // the full 0.4, and a cab with less than 0.45 m ahead of it gives none.
    const float reach = Clamp(work.car.layout.nose - foot.z - 0.45f, 0, 0.4f);
    // With no run forward the inlet drops to 0.4 below the foot. At 0.13 it would be only 3 cm
    // from the next corner, too near for bends of 8 cm.
    const Vec3 inlet(flank, foot.y - (reach > 0 ? 0.13f : 0.4f), foot.z + reach + 0.03f);
    const Vec3 head = top + Vec3(1.4f * kRadius, 0.16f, 0.03f);
    // Starts 14 cm inside the flank, so that the pipe seems to come out of the body.
    Shape pipe = Bent({inlet - kRight * 0.14f, inlet, {flank, foot.y - 0.1f, foot.z + 0.03f}, head - kUp * 0.16f, head},
                      kRadius, 0.08f);
    pipe += RoundedBox({0.12f, 0.12f, 0.18f}, 0.03f).Move(head + kForward * 0.035f);
    // The dark mouth stands 3 mm in front of the head's face, and so hides it without a cut.
    return pipe.Paint(kPlastic) + Box({0.09f, 0.085f, 0.01f}).Move(head + kForward * 0.123f).Paint(kVoid);
}

Shape BumperGuard(PartWork& work) {
    constexpr float kRadius = 0.03f;
    const CarLayout& layout = work.car.layout;
    const float z = work.body.Front() + 0.04f, x = 0.42f * layout.halfWidth, wide = 0.93f * layout.halfWidth;
    const float low = layout.Sill(layout.nose) - 0.03f, bar = work.car.model.frontPlate.position.y + 0.12f;
    // Follows the top of the nose but stays 0.2 to 0.55 above the bar: with the bar at 0.57 and
    // the nose at 0.75 it is 0.79.
    const float high = Clamp(layout.body.At(Hull::kNose, 1).y + 0.04f, bar + 0.2f, bar + 0.55f);
    Shape guard = Bent({{-x, low, z - 0.3f},
                        {-x, low, z},
                        {-x, high, z - 0.03f},
                        {x, high, z - 0.03f},
                        {x, low, z},
                        {x, low, z - 0.3f}},
                       1.2f * kRadius, 0.12f);
    guard += Tube({{-x, bar, z}, {x, bar, z}}, kRadius, 7);
    // The side loops start and end on the main hoop, and they alone are mirrored, as the hoop and
    // the bar already cross the car.
    guard += Bent({{x, bar, z}, {wide, bar, z - 0.08f}, {wide, high - 0.05f, z - 0.1f}, {x, high - 0.05f, z - 0.03f}},
                  0.75f * kRadius, 0.08f)
                 .AddMirrored();
    // The lamp's centre is 0.11 above the bar and its radius 0.08, so it rests on top of a tube of
    // radius 0.03.
    return guard.Paint(kPolished) + Spotlamp(0.08f).Move({0.48f * x, bar + 0.11f, z + 0.04f}).AddMirrored();
}

Shape Arches(PartWork& work) {
    constexpr float kOut = 0.075f, kWide = 0.1f;
    const CarLayout& layout = work.car.layout;
    Shape flares;
    for (const AxleLayout& axle : layout.axles) {
        const Vec2 hub(axle.hub.z, axle.hub.y);
        Contour edge = ArchContour(layout, axle, Detail::Near);
        // Keeps the arch over the wheel, down to 1 cm below the hub, and drops the rest of the
        // closed contour.
        std::erase_if(edge, [&](const Vec2& point) { return point.y < hub.y - 0.01f; });
        // The angle is measured from straight up, so it runs from rear to front with no jump in
        // between. The loft joins its sections in this order, and the contour may have begun in
        // the middle of the arch.
        std::ranges::sort(edge, {}, [&](const Vec2& point) { return std::atan2(point.x - hub.x, point.y - hub.y); });
        std::vector<Path> sections;
        for (const Vec2& point : edge) {
            Vec2 outer = point + Normalized(point - hub) * kWide;
            // Held 3 cm under the belt line, where the flank ends.
            outer.y = std::min(outer.y, layout.Belt(outer.x) - 0.03f);
            const auto lip = work.body.Side(point.y, point.x), root = work.body.Side(outer.y, outer.x);
            // Where the body has no flank at either height, the section is left out and the loft
            // joins its neighbours.
            if (!lip || !root) continue;
            // From the lip straight out, along the flare's edge, back in towards the body, and
            // lastly 1 cm into the panel so that the joint is closed.
            sections.push_back({*lip, *lip + kRight * kOut, Lerp(*lip, *root, 0.3f) + kRight * kOut,
                                *root + kRight * 0.012f, *root - kRight * 0.01f});
        }
        if (sections.size() > 1) flares += Loft(sections, {.capped = true}).AddBackFaces();
    }
    return flares.Paint(kPlastic).AddMirrored();
}

/// Bars over the windows behind the driver, and wires that lift branches over the windscreen.
Shape WindowBars(PartWork& work) {
    const CarLayout& layout = work.car.layout;
    const Hull& cabin = layout.cabin;
    const float front = layout.cockpit.eye.z - 0.2f, rear = cabin.At(Hull::kSideRear, cabin.edgeLevel).z + 0.08f;
    const float low = layout.Belt(front) + 0.05f, high = cabin.At(Hull::kSideRear, cabin.edgeLevel).y - 0.04f;
    const auto over = [&](float y, float z) {
        // Where there is no panel to measure, the bar keeps to the cabin's half-width. The 2.5 cm
        // holds it clear of the glass.
        return work.body.Side(y, z).value_or(Vec3(cabin.halfWidth, y, z)) + kRight * 0.025f;
    };
    Shape bars;
    for (float z = rear; z < front; z += 0.11f) bars += Tube({over(low, z), over(high, z)}, 0.007f, 4);
    for (const float y : {low, (low + high) / 2, high}) bars += Tube({over(y, rear), over(y, front)}, 0.011f, 4);
    // Both ends lie half a step before kSideFront: the wire goes from the top of the body to 3 cm
    // above the top of the cabin.
    bars += Tube({layout.body.At(Hull::kSideFront - 0.5f, 1), cabin.At(Hull::kSideFront - 0.5f, 1) + kUp * 0.03f},
                 0.005f, 4);
    return bars.Paint(kTubing).AddMirrored();
}

/// A stack behind the cab, for a car that has no pipe at its tail.
Shape Tailpipe(PartWork& work) {
    const CarLayout& layout = work.car.layout;
    const float radius = work.part.row("size"), stock = layout.row["exhaust"]("radius");
    // A radius of zero means that there is no pipe to cover. The stack's length is taken from its
    // foot, so it ends 0.3 m above the car whatever the sill's height.
    if (stock <= 0) {
        const Vec3 foot(layout.halfWidth - 0.12f, layout.Sill(layout.body.rear.z), layout.body.rear.z - 0.08f);
        return PipeEnd(1.5f * radius, layout.height + 0.3f - foot.y).Move(foot).AddMirrored();
    }
    // Always wider than the stock pipe, to swallow it: a size of 0.04 over a stock 0.035 gives
    // 0.043. The turn points it backwards and 4° up.
    Shape can = PipeEnd(std::max(radius, stock + 0.2f * radius), 0.36f).Turn(-86, 0, 0);
    // It begins 0.23 ahead of the stock pipe's end and is 0.36 long, so about 0.13 sticks out
    // behind.
    can.Move(work.car.model.exhaust + Vec3(0, -0.02f, 0.23f));
    return layout.row["exhaust"].Flag("paired") ? can.AddMirrored() : can;
}

Shape SidePipes(PartWork& work) {
    const CarLayout& layout = work.car.layout;
    // The mouth's place, 0.32 m ahead of the second axle's tyre.
    const float z = layout.axles[1].hub.z + layout.wheelRadius + 0.32f;
    // The pipe is laid pointing outwards and swung 25° back. Over 0.4 m that takes it 0.36 out, 6
    // cm past the flank, and 0.17 back, which is why it starts 0.17 ahead of `z`.
    Shape pipe = PipeEnd(0.036f, 0.4f)
                     .Turn(0, 0, -90)
                     .Turn(0, 25, 0)
                     .Move({layout.halfWidth - 0.3f, layout.Sill(z) - 0.02f, z + 0.17f});
    return (pipe + Shape(pipe).Move(kForward * 0.09f)).AddMirrored();
}

/// A splitter under the nose, and skirts between the wheels.
Shape BodyKit(PartWork& work) {
    const CarLayout& layout = work.car.layout;
    const float clear = layout.wheelRadius + 0.07f, front = layout.axles[0].hub.z, rear = layout.axles[1].hub.z;
    Path lip = layout.body.HalfRing(0, Detail::Near);
    // Keeps only the part of the lower edge that is ahead of the front tyre. Less than two points
    // leave nothing to sweep along, and then there is no splitter.
    std::erase_if(lip, [&](const Vec3& point) { return point.z < front + clear; });
    const Contour blade{{-0.07f, -0.03f}, {0.07f, -0.03f}, {0.07f, -0.018f}, {0, 0.025f}, {-0.07f, -0.018f}};
    const float x = layout.halfWidth - 0.035f;
    Shape kit = Sweep(blade, {{x, layout.Sill(0), rear + clear}, {x, layout.Sill(0), front - clear}});
    if (lip.size() > 1) kit += Sweep(blade, lip);
    return kit.Paint(kBlackGloss).AddMirrored();
}

/// A skin over the stock bonnet, with a scoop.
Shape Bonnet(PartWork& work) {
    const CarLayout& layout = work.car.layout;
    const float rear = layout.cabin.front.z + 0.05f, front = layout.nose - 0.3f, half = 0.72f * layout.halfWidth;
    Region over = Prism({{-half, rear}, {half, rear}, {0.85f * half, front}, {-0.85f * half, front}}, kRight, kForward);
    // Cuts off everything lower than the wheels are tall. The prism has no floor of its own and
    // would also take in panels far below the bonnet.
    over.push_back({{0, 2 * layout.wheelRadius, 0}, -kUp});
    // The copy is raised 6 mm, as it would otherwise lie in the same plane as the stock bonnet.
    Shape skin = Clipped(work.car.model.paint, over).Move(kUp * 0.006f);

    const float mouth = Lerp(rear, front, 0.62f);
    // A cross-section of the scoop that stands on the bonnet's own surface. With a height of 0 it
    // lies flat on it, which lets the scoop grow out of the bonnet without a step.
    const auto section = [&](float z, float wide, float high) {
        return Path{work.body.Top(wide, z), work.body.Top(0.8f * wide, z) + kUp * high,
                    work.body.Top(-0.8f * wide, z) + kUp * high, work.body.Top(-wide, z)};
    };
    skin += Loft({section(Lerp(rear, front, 0.1f), 0.17f, 0), section(mouth - 0.1f, 0.22f, 0.06f),
                  section(mouth, 0.22f, 0.065f)});
    skin.Paint(kGloss).ProjectUvs(kRight, kForward);
    // The dark opening is set 1 cm inside the mouth. The scoop is 0.0645 high there, so 0.063
    // keeps it from poking through.
    return skin + Polygon(section(mouth - 0.01f, 0.22f, 0.063f)).Paint(kGloss.Tinted(Grey(0.05f))).AddBackFaces();
}

/// The fifth wheel of a tractor unit.
Shape Saddle(PartWork& work) {
    const CarLayout& layout = work.car.layout;
    // Midway between the second and the last axle, which on a car with two axles is right over the
    // rear one. Without a "frame" height the wheel's diameter serves.
    const Vec3 place(0, layout.row["chassis"]("frame", 2 * layout.wheelRadius),
                     (layout.axles[1].hub.z + layout.axles.back().hub.z) / 2);
    Contour plate = Arc(0.46f, -70, 250, 14);
    // The arc leaves out 40° at the bottom, and the centre point makes a wedge of that. Laid down
    // by the 84° turn, the wedge opens to the rear and dips by about 4.5 cm.
    plate.push_back({0, 0});
    Shape saddle = Extrude(plate, 0.07f).Turn(84, 0, 0).Move(kUp * 0.24f).Paint(kSteel);
    return (saddle + Box({0.8f, 0.22f, 0.4f}).Move(kUp * 0.1f).Paint(kChassis)).Move(place);
}

/// A racing number's disc on each door, in a stripe.
Shape Roundels(PartWork& work) {
    const CarLayout& layout = work.car.layout;
    const float z = layout.cockpit.eye.z + 0.3f, low = layout.Sill(z), high = layout.Belt(z);
    // If the driver sits above or ahead of the front wheel, or less than 0.7 m behind it, the disc
    // moves up the door, away from the arch.
    const Vec2 middle(z, Lerp(low, high, layout.cockpit.eye.z > layout.axles[0].hub.z - 0.7f ? 0.72f : 0.5f));
    const float radius = std::min(0.21f, 0.33f * (high - low));
    const Skin skin(work.car.model.paint);
    // The figures must be convex, as Skin::Patch needs. Each layer has a lift of its own, 9, 11
    // and 13 mm, so that stripe, disc and digits don't share a surface.
    const auto patch = [&](const Contour& figure, float lift, const Color& colour) {
        return skin.Patch(Board::Side(layout.halfWidth), Moved(figure, middle))
            .Move(kRight * lift)
            .Paint(kGloss.Tinted(colour));
    };
    Shape side = patch(Circle(1.1f * radius, 24), 0.009f, Grey(0.08f)) + patch(Circle(radius, 24), 0.011f, Grey(0.95f));
    // Eleven reads the same from both sides.
    for (const float at : {-0.3f, 0.3f})
        side += patch(Moved(Rectangle(Vec2(0.26f, 1.1f) * radius), {at * radius, 0}), 0.013f, Grey(0.08f));
    return side.AddMirrored();
}

/// The part's own "fittings", as a car's row has them.
Shape Drawn(PartWork& work) {
    Bodyshell shell(work.car.layout, Detail::Near);
    for (const Row fitting : work.part.row.Entries("fittings")) AddFitting(shell, fitting);
    return shell.parts;
}

constexpr std::pair<std::string_view, Shape (*)(PartWork&)> kModels[] = {
    {"spoiler", Spoiler},
    {"roofRack", RoofRack},
    {"expeditionRack", ExpeditionRack},
    {"snorkel", Snorkel},
    {"bumperGuard", BumperGuard},
    {"arches", Arches},
    {"windowBars", WindowBars},
    {"tailpipe", Tailpipe},
    {"sidePipes", SidePipes},
    {"bodyKit", BodyKit},
    {"bonnet", Bonnet},
    {"saddle", Saddle},
    {"roundels", Roundels},
    {"drawn", Drawn},
};

}  // namespace

bool AddOutsideModel(PartWork& work, std::string_view model) {
    for (const auto& [name, make] : kModels) {
        if (name != model) continue;
        const std::string path = work.Bring(make(work));
        // The carbon component needs the path that Bring has just returned, so it can't be set up
        // inside Bonnet.
        if (make == Bonnet) {
            work.Component("UpgradeCarbon") =
                Json::Object({{"parts", Json::Array({"~/" + path})}, {"myCarbon", "Materials/Cars/Carbon"}});
        }
        return true;
    }
    return false;
}

}  // namespace marvek::cars
