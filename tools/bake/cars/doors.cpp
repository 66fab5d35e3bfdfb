/*
 * Draws the shut lines of doors, bonnet and boot on the skin of a bodyshell, with door handles and
 * hinges. AddDoors walks the "edges" of the row from front to rear, and each neighbouring pair
 * bounds one door. Outlines are laid out flat, as (z, y) for the side or from above for the lids,
 * then projected on the skin and drawn as thin beads. Door parts are made for one side and added
 * to both.
 */
#include "bake/cars/car_model.h"
#include "bake/mesh/convex.h"

namespace marvek::cars {
namespace {

// The cross-section of a seam: a flat strip 7 mm wide, 3 mm off the skin.
const Contour kSeam{{-0.0035f, 0.003f}, {0.0035f, 0.003f}};
constexpr float kSillHeight = 0.075f;  // m

/// Moves a point along the car, towards the middle of its door, until it is clear of the wheel arches.
Vec2 ClearOfArches(const CarLayout& layout, Vec2 point, float doorMiddle) {
    const float margin = layout.row["arches"].Pair("flare").x + 0.015f;
    for (const AxleLayout& axle : layout.axles) {
        const Region arch = Prism(ArchContour(layout, axle, Detail::Near), kRight, kUp);
        // A point counts as inside the widened arch while it is less than `margin` beyond every
        // one of its sides. The loop then shifts it 2 mm at a time and leaves its height alone, so
        // an edge bends round the arch.
        const auto within = [&](const HalfSpace& side) { return side.Beyond({point, 0}) < margin; };
        while (std::ranges::all_of(arch, within)) point.x += doorMiddle > axle.hub.z ? 0.002f : -0.002f;
    }
    return point;
}

/// A door's upright edge, from the belt line down, as (z, y).
Contour DoorEdge(const CarLayout& layout, float z, float doorMiddle) {
    // Cut into short pieces because only the points are moved: with the two ends alone, the line
    // between them would still cross an arch. The sill is taken at the door's middle, so both
    // edges end at the same level.
    Contour edge = Subdivided({{z, layout.Belt(z) - 0.004f}, {z, layout.Sill(doorMiddle) + kSillHeight}}, 0.07f, false);
    for (Vec2& point : edge) point = ClearOfArches(layout, point, doorMiddle);
    return edge;
}

void AddSeams(Bodyshell& shell, float front, float rear, bool first) {
    const CarLayout& layout = shell.layout;
    const Board side = Board::Side(layout.halfWidth);
    const float middle = (front + rear) / 2;
    Contour line = DoorEdge(layout, front, middle);
    if (!first) line = {line.back()};  // the door before it has drawn that edge
    const Contour back = DoorEdge(layout, rear, middle);
    // Reversed, since the line goes down the front edge, along the sill and up the rear one. It
    // stays open at the belt.
    line.insert(line.end(), back.rbegin(), back.rend());
    shell.AddBothSides(Bead(shell.skin.Line(side, RoundCorners(line, 0.03f, 2, false)), kSeam), kVoid);

    if (!layout.row["doors"].Flag("framed")) return;
    // The outline of the cabin's side, cut to this door's length; the directions point at what is
    // cut away.
    const Contour frame = Trimmed(Trimmed(Shrunk(CabinSide(layout), 0.008f), {front, 0}, {1, 0}), {rear, 0}, {-1, 0});
    shell.AddBothSides(Bead(shell.skin.Around(side, frame), kSeam), kVoid);
}

void AddHandle(Bodyshell& shell, float rear) {
    const Row doors = shell.layout.row["doors"];
    const Board side = Board::Side(shell.layout.halfWidth);
    const Vec2 place(rear + 0.15f, shell.layout.Belt(rear) - doors("handleDrop"));
    const std::optional<Mark> mark = shell.skin.Touch(side, place);
    // A row without "handle", or a place that misses the skin, gets neither hollow nor handle.
    if (!mark || !doors.Has("handle")) return;
    const Contour hollow = Moved(Ellipse({0.05f, 0.034f}, 8), place);
    shell.AddBothSides(shell.skin.Patch(side, hollow).Move({0.003f, 0, 0}), Shaded(kPaint, 0.55f));
    shell.AddBothSides(RoundedBox({0.04f, 0.026f, 0.16f}, 0.011f).Move(mark->point + Vec3(0.011f, 0.004f, 0)),
                       ReadFinish(*doors["handle"]));
}

void AddHinges(Bodyshell& shell, float front) {
    const CarLayout& layout = shell.layout;
    // Shares of the height from sill to belt: between 0.3 and 0.9 m, the hinges sit at about 0.52
    // and 0.78.
    for (const float share : {0.36f, 0.8f}) {
        const Vec2 place(front - 0.02f, Lerp(layout.Sill(front), layout.Belt(front), share));
        if (const std::optional<Mark> mark = shell.skin.Touch(Board::Side(layout.halfWidth), place)) {
            const Contour leaf{
                {-0.005f, 0.045f}, {0.024f, 0.04f}, {0.024f, 0.015f}, {0.008f, -0.06f}, {-0.005f, -0.06f}};
            shell.AddBothSides(Extrude(leaf, 0.04f).Turn(90, 0, 0).Move(mark->point), Shaded(kPaint, 0.8f));
        }
    }
}

/// The shut line of the bonnet or the boot lid, between two places along the car.
void AddLidSeam(Bodyshell& shell, Row lid) {
    const CarLayout& layout = shell.layout;
    const Vec3 numbers = lid->AsVec3();  // from, to, margin at the sides
    Contour contour = Shrunk(layout.body.Plan(1), numbers.z);
    // "From" must lie ahead of "to", or the two cuts leave nothing.
    contour = Trimmed(Trimmed(contour, {0, layout.Along(numbers.x)}, {0, 1}), {0, layout.Along(numbers.y)}, {0, -1});
    const Board above{{0, layout.Belt(layout.Along(numbers.y)), 0}, kRight, kForward, kUp};
    // The contour spans the whole width already, so it goes to the parts once and not to both
    // sides.
    shell.parts += Bead(shell.skin.Around(above, contour), kSeam).Paint(kVoid);
}

}  // namespace

void AddDoors(Bodyshell& shell) {
    const Row doors = shell.layout.row["doors"];
    const std::vector<float> edges = doors.Numbers("edges");
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const float front = shell.layout.Along(edges[i]), rear = shell.layout.Along(edges[i + 1]);
        AddSeams(shell, front, rear, i == 0);
        AddHandle(shell, rear);
        if (doors.Flag("hinges")) AddHinges(shell, front);
    }
    for (const char* lid : {"bonnet", "boot"}) {
        if (doors.Has(lid)) AddLidSeam(shell, doors[lid]);
    }
}

}  // namespace marvek::cars
