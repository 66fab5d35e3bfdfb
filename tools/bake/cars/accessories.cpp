/*
 * Adds what is fixed to the outside of a finished body: the row's extras, a spare wheel, mirrors,
 * wipers, a rain channel, mud flaps and the holders of the number plates. Positions come from the
 * layout, or from rays cast at the body where a part has to lie on it. In these coordinates x runs
 * to the right, y up and z forwards. AddAccessories must come before AddPlateHolders, which looks
 * for the furthest surface among all the parts added so far.
 */
#include "bake/cars/body_kit.h"

/// What is bolted to the outside of the body.
namespace marvek::cars {
namespace {

void AddMirrors(Bodyshell& shell) {
    const CarLayout& layout = shell.layout;
    const Row mirrors = layout.row["mirrors"];
    const Vec2 size = mirrors.Pair("size"), reach = mirrors.Pair("reach");
    const Vec3 foot = layout.cabin.At(Hull::kSideFront, 0);
    const float z = foot.z - mirrors("back");
    const Vec3 root(layout.cabin.At(Hull::kSideFront + 0.1f, 0).x, layout.Belt(z), z);
    // The head's centre lies half its size beyond the reach, so that the reach measures the gap to
    // its near edge. A reach of 0.05 and a width of 0.2 put the centre 0.15 out from the root.
    const Vec3 middle = root + Vec3(reach.x + size.x / 2, reach.y + size.y / 2, 0);

    const Contour face = RoundCorners(Rectangle(size), std::min(size.x, size.y) * mirrors("round"), 2);
    const auto ring = [&](float scale, float depth) {
        Path path = AtDepth(face, depth);
        for (Vec3& point : path) point *= Vec3(scale, scale, 1);
        return path;
    };
    const float depth = mirrors("depth");
    // Runs from the back forwards. The second ring sits 4 mm behind the first, which makes a rim
    // around the sunk glass, and the last has shrunk to a point and closes the front.
    Shape head =
        Loft({ring(0.9f, 0), ring(1, -0.004f), ring(0.97f, depth * 0.5f), ring(0.62f, depth), ring(0, depth * 1.1f)},
             {.closed = true, .crease = 65})
            .Paint(ReadFinish(*mirrors["finish"]));
    shell.parts += head.Turn(0, 14, 0).Move(middle).AddMirrored();

    // Each glass shows its own outer part of the rear-view camera's picture, which is already as a mirror shows it.
    constexpr float kShare = 0.4f;  // of the picture's width
    // The texture coordinates are set while the glass is still centred on the origin: its left
    // edge at -0.45 of the width gives 0, its right edge gives 1. After the turn and the move this
    // sum would no longer work.
    const Shape glass = Polygon(ring(0.9f, 0)).Flip().Paint(kSideMirrorGlass).Edit([&size](Shape::Vertex& vertex) {
        vertex.uv = Vec2(vertex.position) / (0.9f * size) + 0.5f;
    });
    for (const float side : {-1.0f, 1.0f}) {
        Shape one = Shape(glass).Turn(0, 14, 0).Move(middle);
        if (side < 0) one.Scale({-1, 1, 1});
        shell.parts += one.Edit([side](Shape::Vertex& vertex) {
            // Scaling x by -1 also swaps the edges of the left glass, so its coordinate is turned
            // round first. The left glass then spans 0 at its outer edge to 0.4, and the right one
            // 0.6 to 1 at its outer edge.
            const float across = side < 0 ? 1 - vertex.uv.x : vertex.uv.x;
            vertex.uv.x = side < 0 ? across * kShare : 1 - kShare + across * kShare;
        });
    }

    const Vec3 neck = middle + Vec3(0, -size.y * 0.3f, depth * 0.5f),
               elbow(neck.x - size.x * 0.15f, root.y + 0.005f, neck.z);
    shell.AddBothSides(
        Tube(RoundCorners(Path{root - Vec3(0.02f, 0.02f, -0.03f), elbow, neck}, 0.04f, 2), mirrors("arm"), 5),
        kPlastic);
}

void AddWipers(Bodyshell& shell) {
    const Hull& cabin = shell.layout.cabin;
    const Vec3 foot = cabin.At(Hull::kNose, 0), up = Normalized(cabin.At(Hull::kNose, 0.5f) - foot);
    const Board screen{foot, kRight, up, Cross(kRight, up), 0.3f};
    const float reach = cabin.halfWidth * 0.6f, rest = shell.layout.row["cabin"]["screen"]["frame"]->AsVec3().y;
    // Finds the point of the body over (x, y) on the plane of the screen, then goes `height`
    // metres outwards. Where the ray meets nothing, the flat plane stands in for the surface.
    const auto over = [&](float x, float y, float height) {
        const std::optional<Mark> mark = shell.skin.Touch(screen, {x, y});
        return (mark ? mark->point : screen.At({x, y})) + screen.out * height;
    };
    // Both wipers point to the right, so they are not mirrored. With a half width of 0.7 the
    // blades cover about -0.40 to -0.04 and 0.13 to 0.48, and do not overlap.
    for (const float pivot : {-0.72f * cabin.halfWidth, 0.02f}) {
        const Vec3 joint = over(pivot + reach * 0.68f, rest + 0.04f, 0.028f);
        // The arm starts 5 mm below the surface, so that no gap shows at the pivot.
        const Shape arm =
            Tube({over(pivot, rest * 0.4f, -0.005f), over(pivot, rest * 0.4f, 0.025f), joint}, 0.0055f, 4);
        const Shape blade = Tube({over(pivot + reach * 0.25f, rest + 0.022f, 0.012f), joint - screen.out * 0.012f,
                                  over(pivot + reach * 1.1f, rest + 0.05f, 0.012f)},
                                 0.007f, 4);
        shell.parts += (arm + blade).Paint(kRubber);
    }
}

/// The rain channel around an old roof.
void AddGutter(Bodyshell& shell, const Finish& finish) {
    const Hull& cabin = shell.layout.cabin;
    constexpr float kUprightLean = 0.3f;  // m
    const float level = cabin.edgeLevel + 0.005f;
    Path line = cabin.HalfRing(level, Detail::Near);
    if (cabin.front.inset(1) > kUprightLean) {
        // Raked glass reaches up into the roof, so the channel keeps to the sides.
        const float front = cabin.At(Hull::kSideFront - 0.5f, level).z,
                    rear = cabin.At(Hull::kSideRear + 0.5f, level).z;
        // The line covers the right half of the car, and AddBothSides supplies the left.
        std::erase_if(line, [&](const Vec3& point) { return point.z > front || point.z < rear; });
    }
    shell.AddBothSides(
        Sweep({{0.004f, 0.004f}, {-0.016f, 0.008f}, {-0.014f, -0.008f}, {0.004f, -0.01f}}, line, {.solid = false}),
        finish);
}

void AddMudFlaps(Bodyshell& shell) {
    const CarLayout& layout = shell.layout;
    const Row arches = layout.row["arches"];
    // A middle axle gets no flaps.
    for (const AxleLayout& axle : {layout.axles.front(), layout.axles.back()}) {
        const float z = axle.hub.z - layout.wheelRadius - arches.Pair("gap").x - 0.005f;
        // The top is at least 6 cm above the sill, which hides it behind the body, or at hub
        // height if that is higher. The lower edge hangs at 0.55 of the wheel's radius: 0.176 m
        // above the ground for a radius of 0.32.
        const float top = std::max(layout.Sill(z) + 0.06f, axle.hub.y), half = layout.wheelWidth / 2 + 0.025f;
        shell.AddBothSides(
            BoxBetween({axle.hub.x - half, top, z}, {axle.hub.x + half, layout.wheelRadius * 0.55f, z - 0.012f}),
            kRubber);
    }
}

void AddSpareWheel(Bodyshell& shell, Shape wheel) {
    const CarLayout& layout = shell.layout;
    const Vec2 place = layout.row.Pair("spareWheel");
    // The quarter turn points the wheel's axle along the car. Half its width and 2 cm more keep it
    // clear of the tail.
    shell.parts += wheel.Turn(0, 90, 0).Move({place, layout.tail - layout.wheelWidth / 2 - 0.02f});
}

/// A box or a bent pipe that the row places in metres: right of the middle, above the ground, behind the nose.
void AddExtra(Bodyshell& shell, Row extra, Shape& mesh) {
    constexpr float kSmallestFarFace = 0.15f;  // m²
    // An empty kit still counts as handled; it means that the extra is left out at this detail.
    if (const std::optional<Shape> kit = BodyKit(shell, extra)) {
        mesh += *kit;
        return;
    }
    extra->AllowOnly({"box", "pipe", "radius", "round", "pitch", "finish", "repeat", "paired"});
    Path points;
    for (const Json& point : extra[extra.Has("box") ? "box" : "pipe"]->Items()) {
        // The row counts z backwards from the nose: with the nose at 2.1, a point 0.5 behind it
        // lands at 1.6.
        points.push_back(point.AsVec3() * Vec3(1, 1, -1) + Vec3(0, 0, shell.layout.nose));
    }
    if (points.size() < 2) extra->Fail("this needs two points");
    const float round = shell.Near() ? extra("round", 0) : 0;
    Shape one;
    if (extra.Has("box")) {
        const Vec3 size = glm::abs(points[1] - points[0]);
        // From afar a box of 0.4 by 0.3 by 0.2 is dropped, as its largest face is 0.12 m², while
        // one of 1 by 0.2 by 0.1 stays with 0.2 m².
        if (!shell.Near() && std::max({size.x * size.y, size.y * size.z, size.x * size.z}) < kSmallestFarFace) return;
        one = round > 0 ? RoundedBox(size, round) : Box(size);
        // The size is absolute and the place is the midpoint, so the two corners can be given in
        // either order. The pitch turns the box about its own centre.
        one.Turn(extra("pitch", 0), 0, 0).Move((points[0] + points[1]) / 2.0f);
    } else if (shell.Near()) {
        one = Tube(round > 0 ? RoundCorners(points, round, 2) : points, extra("radius"),
                   extra("radius") > 0.08f ? 12 : 6);
    }
    one.Paint(ReadFinish(*extra["finish"]));
    if (extra.Flag("paired")) one.AddMirrored();
    // Holds the count, then the step to the right, up and backwards: (3, 0, 0, 0.5) makes three
    // copies at 0, 0.5 and 1 m further back. Pairs are mirrored beforehand, so a step to the right
    // moves both halves to the right.
    const Vec4 repeat = extra.Has("repeat") ? extra["repeat"]->AsVec4() : Vec4(1, 0, 0, 0);
    for (int i = 0; i < repeat.x; ++i) {
        mesh += one;
        one.Move({repeat.y, repeat.z, -repeat.w});
    }
}

}  // namespace

void AddAccessories(Bodyshell& shell, const Shape& spareWheel) {
    const Row row = shell.layout.row;
    for (const auto& [name, extra] : row["extras"]->Members()) {
        Shape& apart = name.starts_with("cargo") ? shell.cargo : name == "overriders" ? shell.bumpers : shell.parts;
        // At far detail everything goes into `parts`, since BuildFar does not collect `cargo` or
        // `bumpers`. A null entry switches an extra off.
        if (!extra.IsNull()) AddExtra(shell, extra, shell.Near() ? apart : shell.parts);
    }
    if (row.Has("spareWheel")) AddSpareWheel(shell, spareWheel);
    if (!shell.Near()) return;
    AddMirrors(shell);
    AddWipers(shell);
    if (row["cabin"].Has("gutter")) AddGutter(shell, ReadFinish(*row["cabin"]["gutter"]));
    if (row["arches"].Flag("mudFlaps")) AddMudFlaps(shell);
}

void AddPlateHolders(Bodyshell& shell, CarModel& model) {
    constexpr Vec3 kHolder{0.535f, 0.125f, 0.03f};
    // Built once, before either holder is added, so the holders themselves are never hit.
    const RayCaster car(shell.panels + shell.parts + shell.bumpers + shell.cargo);
    const auto add = [&](Row place, float outwards) {
        // Stands clear of whatever is furthest out behind it.
        float furthest = -kInfinity;
        for (const Vec2& corner : {Vec2(), Vec2(0, 0.05f), Vec2(0, -0.05f), Vec2(0.25f, 0), Vec2(-0.25f, 0)}) {
            // Starts a car's length out and ends at the middle of the car, so a hit belongs to the
            // wanted end. Multiplying by `outwards` makes "furthest" the largest value at the rear
            // as well: a hit at z = -2.2 counts as 2.2.
            const Ray ray{{place->AsVec2() + corner, outwards * shell.layout.length}, {0, 0, -outwards}};
            if (const auto hit = car.Cast(ray, shell.layout.length))
                furthest = std::max(furthest, hit->point.z * outwards);
        }
        // Rays slip between the bars of a sunk grille, but not past the panel that it was cut from.
        const Ray middle{{place->AsVec2(), outwards * shell.layout.length}, {0, 0, -outwards}};
        if (const auto hit = shell.skin.Caster().Cast(middle, shell.layout.length)) {
            furthest = std::max(furthest, hit->point.z * outwards);
        }
        // Still minus infinity when no ray has hit anything.
        if (furthest < 0) place->Fail("there is nothing here to fix a plate to");
        const Pose pose{{place->AsVec2(), outwards * (furthest + 0.012f)}, LookRotation({0, 0, -outwards})};
        // The holder starts 2 mm behind the plate and is 30 mm deep. As the plate stands 12 mm off
        // the furthest hit, 20 mm of the holder reach into the car.
        shell.parts += Box(kHolder).Move({0, 0, kHolder.z / 2 + 0.002f}).Place(pose).Paint(kRubber);
        return pose;
    };
    model.frontPlate = add(shell.layout.row["plates"]["front"], 1);
    model.rearPlate = add(shell.layout.row["plates"]["rear"], -1);
}

}  // namespace marvek::cars
