/*
 * Builds the inside of a cabin from a finished body shell and its layout. BuildInterior reads the
 * finishes from the row, makes the seats and the tub, and joins them with the lining and an
 * optional cage into `model.interior`; the door furniture is added to `model.controls` instead.
 * Side pieces are made once and doubled by AddMirrored, so whatever must stand only once, such as
 * the rear bench, is added after the mirroring. The wheel wells are cut out last, from the tub and
 * the seats alike.
 */
#include "bake/cars/car_model.h"
#include "bake/mesh/convex.h"

namespace marvek::cars {
namespace {

constexpr float kCardDepth = 0.05f;  // m, inside the cabin's foot
constexpr float kSeatPitch = 0.86f;  // m, from row to row

/// Door cards and floor: a tub that hangs from the foot of the cabin.
Shape Tub(const Bodyshell& shell, const Finish& trim, const Finish& cloth) {
    const CarLayout& layout = shell.layout;
    const float floor = layout.cockpit.floor;
    const Path foot = layout.cabin.HalfRing(0, Detail::Near);
    const float middle = (foot.front().z + foot.back().z) / 2, halfLength = foot.front().z - middle;
    // `depth` is 0 at the cabin's foot and 1 at the floor, unclamped so that -0.012 begins a
    // little above the foot. `inset` is in metres at the widest point and at the ends: x and z are
    // scaled towards the centre, so points on the middle line stay at x = 0 and meet their mirror
    // images.
    const auto ring = [&](float inset, float depth) {
        Path path;
        // The points are picked from the foot itself, not from the moved ring, so each ring has
        // the same number of them for Loft to join.
        for (const std::size_t i : TellingPoints(foot, 0.012f)) {
            const Vec3& point = foot[i];
            path.emplace_back(point.x * (1 - inset / layout.cabin.halfWidth), LerpUnclamped(point.y, floor, depth),
                              middle + (point.z - middle) * (1 - inset / halfLength));
        }
        return path;
    };
    Shape tub = Loft({ring(0.004f, -0.012f), ring(kCardDepth, -0.008f), ring(kCardDepth + 0.015f, 0.05f),
                      ring(kCardDepth + 0.015f, 0.18f)})
                    .Paint(trim);
    tub += Loft({ring(kCardDepth + 0.015f, 0.18f), ring(kCardDepth, 0.22f), ring(kCardDepth, 0.55f)}).Paint(cloth);
    tub += Loft({ring(kCardDepth, 0.55f), ring(kCardDepth + 0.03f, 1)}).Paint(trim);
    std::vector<Path> strips;
    for (const Vec3& point : ring(kCardDepth + 0.03f, 1)) strips.push_back({point * Vec3(0, 1, 1), point});
    tub += Loft(strips).Paint(Shaded(trim, 0.7f));
    tub.AddMirrored();
    for (const Region& well : shell.wells) CutOut(tub, well);

    // Liners are kept only above the floor and inside the cabin's plan, whose edge here lies a
    // centimetre within the card so that the two overlap. The planes of a region face outwards,
    // hence -kUp for the floor.
    Region within = Prism(Shrunk(layout.cabin.Plan(0), kCardDepth - 0.01f), kRight, kForward);
    within.push_back({{0, floor, 0}, -kUp});
    return tub + Clipped(shell.wellLiners, within).Flip().Inflate(0.002f).Paint(Shaded(trim, 0.7f));
}

/// About the hip point, facing +z.
Shape Seat(float width, float backHeight, const Finish& cloth, const Finish& side, bool headrests) {
    const bool bench = width > 0.7f;
    const auto pad = [&](float length) {
        // The section across a cushion: a flat middle between two bolsters.
        const float half = width / 2, rise = bench ? 0.012f : 0.04f;
        const Contour section{{half, -0.1f},     {half, rise * 0.5f},   {half - 0.045f, rise}, {half - 0.11f, 0},
                              {0.11f - half, 0}, {0.045f - half, rise}, {-half, rise * 0.5f},  {-half, -0.1f}};
        // Heights shrink about y = -0.05, widths by only 0.3 as much: at scale 0.5 the top of a
        // front seat's bolster drops from 0.04 to -0.005, while x keeps 0.85 of its size.
        const auto at = [&](float z, float scale) {
            Path path = AtDepth(section, z);
            for (Vec3& point : path) point = {point.x * Lerp(1, scale, 0.3f), (point.y + 0.05f) * scale - 0.05f, z};
            return path;
        };
        Shape shape =
            Loft({at(0, 1), at(length * 0.55f, 1), at(length - 0.04f, 0.92f), at(length, 0.5f)}, {true, true, 65})
                .Paint(side);
        // CutOut hands back what it removes, here the flat middle above y = -0.045, so that this
        // piece can be painted as cloth while the bolsters keep `side`.
        return shape +
               CutOut(shape, {{{half - 0.11f, 0, 0}, kRight}, {{0.11f - half, 0, 0}, -kRight}, {{0, -0.045f, 0}, -kUp}})
                   .Paint(cloth);
    };
    Shape back = pad(backHeight);
    for (const float x : bench ? std::vector{-width * 0.28f, width * 0.28f} : std::vector{0.0f}) {
        if (!headrests) break;
        back += RoundedBox({0.23f, 0.09f, 0.16f}, 0.04f).Move({x, -0.04f, backHeight + 0.1f}).Paint(side);
        back += Box({0.12f, 0.012f, 0.06f}).Move({x, -0.05f, backHeight + 0.01f}).Paint(Shaded(side, 0.5f));
    }
    // A pad lies along +z. The half turn points it backwards with its top still up, and the 74
    // degrees then raise it to 16 short of upright, its cushioned face forwards.
    back.Turn(0, 180, 0).Turn(74, 0, 0).Move({0, -0.1f, -0.1f});
    return back + pad(0.5f).Turn(-7, 0, 0).Move({0, -0.1f, -0.13f});
}

Shape Seats(const CarLayout& layout, const Finish& trim, const Finish& cloth) {
    const Row inside = layout.row["interior"];
    const CockpitLayout& cockpit = layout.cockpit;
    const Finish side = Shaded(cloth, 0.7f);
    const bool headrests = inside.Flag("headrests");
    // hip.x is negative, so halfWidth + hip.x is the room between the seat's middle and the wall.
    // A cabin half width of 0.5 with the hip at -0.235 gives 2 * (0.265 - 0.07) = 0.39 m.
    const float width = std::min(0.5f, 2 * (layout.cabin.halfWidth + cockpit.hip.x - 0.07f));
    Shape seats = Seat(width, 0.6f, cloth, side, headrests).Move(cockpit.hip);
    seats += BoxBetween(cockpit.hip + Vec3(-0.18f, -0.15f, -0.12f),
                        {cockpit.hip.x + 0.18f, cockpit.floor, cockpit.hip.z + 0.28f})
                 .Paint(trim);
    seats.AddMirrored();
    if (!inside.Flag("rearSeat")) return seats;

    // The bench stands between the wheel wells, with its back clear of the rear window.
    const float z = std::max(cockpit.hip.z - kSeatPitch, layout.cabin.At(Hull::kTail, 0.3f).z + 0.45f);
    const float belt = layout.Belt(z), between = 2 * (layout.axles[1].hub.x - layout.wheelWidth / 2 - 0.05f);
    seats +=
        Seat(between, Clamp(belt + 0.16f - cockpit.hip.y, 0.45f, 0.6f), cloth, side, false).Move({0, cockpit.hip.y, z});
    if (inside.Flag("shelf")) {
        Path shelf;
        // Only the part of the outline behind the bench is kept, from 0.28 m behind its hip point.
        for (const Vec2& point : Trimmed(Shrunk(layout.cabin.Plan(0), 0.03f), {0, z - 0.28f}, {0, 1})) {
            shelf.emplace_back(point.x, belt - 0.02f, point.y);
        }
        seats += Polygon(shelf).Flip().Paint(trim);
    }
    return seats;
}

/// An armrest, a latch and a winder on each front door.
Shape DoorFurniture(const CarLayout& layout, const Finish& trim) {
    const float z = layout.cockpit.eye.z + 0.3f, belt = layout.Belt(z);
    const float x = layout.cabin.halfWidth * layout.cabin.taper(z) - kCardDepth;
    Shape furniture = RoundedBox({0.11f, 0.05f, 0.42f}, 0.022f).Move({x, belt - 0.27f, z - 0.05f}).Paint(trim);
    furniture += Box({0.02f, 0.05f, 0.12f}).Move({x - 0.002f, belt - 0.17f, z + 0.22f}).Paint(kVoid);
    // Both boxes are equally thick, so the extra centimetre of offset makes this one stand out
    // from the dark one behind it.
    furniture +=
        Box({0.02f, 0.016f, 0.09f}).Move({x - 0.012f, belt - 0.17f, z + 0.22f}).Paint(kMatt.Tinted(Grey(0.7f)));
    return furniture.AddMirrored();
}

/// A hoop behind the seats, braced across and to the rear, with a bar over each door.
Shape RollCage(const CarLayout& layout) {
    constexpr float kRadius = 0.02f, kClearance = 0.085f;  // m
    const Hull& cabin = layout.cabin;
    const float z = layout.cockpit.eye.z - 0.36f, floor = layout.cockpit.floor, belt = layout.Belt(z);
    // `high` follows the wall's inset at the rim, so the hoop leans in with the cabin's side.
    const float low = cabin.halfWidth - kClearance, high = low - cabin.sideInset(1);
    const Vec3 corner(high, cabin.lid(high, z) - kClearance, z);
    const float front = cabin.At(Hull::kSideFront, 1).z - 0.1f;
    Shape side = Tube(RoundCorners(Path{{low, floor, z}, {low, belt, z}, corner, {0, corner.y + 0.02f, z}}, 0.08f, 1),
                      kRadius, 5);
    side += Tube({corner, {high, cabin.lid(high, front) - 0.06f, front}}, kRadius, 5);
    side += Tube({corner, {high - 0.05f, belt - 0.1f, cabin.At(Hull::kTail, 0).z + 0.4f}}, kRadius, 5);
    // This one crosses to the other side, and its mirror image completes the X.
    side += Tube({corner, {-low, belt - 0.3f, z}}, kRadius, 5);
    return side.AddMirrored();
}

}  // namespace

void BuildInterior(const Bodyshell& shell, CarModel& model) {
    const Row inside = shell.layout.row["interior"];
    const Finish trim = ReadFinish(*inside["trim"]), cloth = ReadFinish(*inside["cloth"]);
    Shape seats = Seats(shell.layout, trim, cloth);
    for (const Region& well : shell.wells) CutOut(seats, well);
    model.interior = Shape(shell.lining).Paint(ReadFinish(*inside["lining"])) + Tub(shell, trim, cloth) + seats;
    if (inside.Has("cage")) model.interior += RollCage(shell.layout).Paint(ReadFinish(*inside["cage"]));
    model.controls += DoorFurniture(shell.layout, trim);
}

}  // namespace marvek::cars
