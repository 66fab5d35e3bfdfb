/*
 * Builds what shows beneath a car: floor, wheel wells, ladder frame, axle beams, engine block and
 * exhaust. BuildUnderside puts them together in the model and also records where the exhaust ends.
 * It takes the wells and their liners from the bodyshell, so the wheel arches must be cut before
 * it runs.
 */
#include "bake/cars/car_model.h"

namespace marvek::cars {
namespace {

/// A ladder frame, for cars that stand high enough to show one.
Shape Frame(const CarLayout& layout, float top) {
    constexpr float kRailX = 0.4f;
    const float railHeight = top * 0.24f;
    const float front = layout.nose - 0.15f, rear = layout.tail + 0.08f;
    Shape frame = BoxBetween({kRailX - 0.035f, top, front}, {kRailX + 0.035f, top - railHeight, rear}).AddMirrored();
    for (const float share : {0.03f, 0.45f, 0.97f}) {
        frame += Box({2 * kRailX, 0.08f, 0.08f}).Move({0, top - railHeight / 2, Lerp(front, rear, share)});
    }
    return frame.Paint(kChassis);
}

// Sets `mouth` even when the radius is 0 and no pipe is drawn, so the caller has a position either
// way.
Shape Exhaust(const CarLayout& layout, float floor, Vec3& mouth) {
    const Row exhaust = layout.row["exhaust"];
    const float radius = exhaust("radius"), x = exhaust("x") * layout.halfWidth, y = floor - 0.015f;
    // Follows the bow of the rear end: at x = 0.6 of the half width, 0.36 of the bow counts.
    const float z = layout.tail + layout.body.rear.inset(0) + layout.body.rear.bow * Square(exhaust("x")) - 0.01f;
    // Hangs below the sill by the drop, but no lower than the pipe under the floor.
    mouth = {x, std::max(layout.Sill(z + 0.1f) - radius * 0.25f - exhaust("drop"), y), z};
    if (radius <= 0) return {};
    const Vec3 bend(x, mouth.y, mouth.z + 0.25f);
    const float inner = std::copysign(0.2f, x), axle = layout.axles[1].hub.z;
    Shape pipe = Tube({{inner, y, layout.axles[0].hub.z - 0.3f}, {inner, y, axle}, bend}, 0.024f, 5);
    pipe += Tube({{inner, y, axle + 1}, {inner, y, axle + 0.45f}}, 0.065f, 6);
    pipe.Paint(kMatt.Tinted({0.33f, 0.29f, 0.26f}));
    Shape tip = Lathe({{radius, 0}, {radius, 0.27f}, {radius * 0.8f, 0.27f}}, 10).Paint(kSteel);
    tip += Lathe({{radius * 0.8f, 0.27f}, {0, 0.24f}}, 10).Paint(kVoid);
    // The tip is 0.27 long and starts 0.25 ahead of the mouth, so it sticks out 2 cm behind it.
    tip.Turn(-90, 0, 0).Move(bend);
    // Only the tip is mirrored; a paired exhaust still has one pipe, on the side of `x`.
    return pipe + (exhaust.Flag("paired") ? tip.AddMirrored() : tip);
}

}  // namespace

// Axle 0 is the front one, and every later axle counts as rear. A drive other than "RWD" or "FWD"
// drives them all.
bool IsDriven(const CarLayout& layout, std::size_t axle) {
    return layout.row["gearbox"].Text("drive") != (axle == 0 ? "RWD" : "FWD");
}

Shape AxleBeam(const CarLayout& layout, std::size_t axle, float half) {
    const float radius = layout.wheelRadius * 0.11f;
    Contour profile{{radius, -half}, {radius, half}};
    if (IsDriven(layout, axle)) {
        // The differential goes between the two ends to keep the profile in order along the beam,
        // so `half` must exceed 0.2.
        profile.insert(profile.begin() + 1,
                       {{radius * 1.2f, -0.2f}, {radius * 3, -0.06f}, {radius * 3, 0.06f}, {radius * 1.2f, 0.2f}});
    }
    return Lathe(profile, 8).Turn(0, 0, 90).Paint(kChassis);
}

void BuildUnderside(const Bodyshell& shell, CarModel& model) {
    const CarLayout& layout = shell.layout;
    const Row chassis = layout.row["chassis"];
    const float floor = chassis("frame", layout.Sill(0));

    Shape under = layout.body.Floor(Detail::Near).Paint(kChassis);
    // Cut while `under` is the bare floor, so that liners, frame and beams stay whole.
    for (const Region& well : shell.wells) CutOut(under, well);
    under += shell.wellLiners;
    if (chassis.Has("frame")) under += Frame(layout, floor);
    for (std::size_t i = 0; i < layout.axles.size() && !chassis.Flag("movingAxles"); ++i) {
        const Vec3 hub = layout.axles[i].hub;
        under += AxleBeam(layout, i, hub.x - 0.05f).Move({0, hub.y, hub.z});
    }
    // The block reaches below the floor by a quarter of its height, at most 0.14: a floor at 0.4
    // gives 0.1.
    const float drop = std::min(0.14f, floor * 0.25f);
    under += RoundedBox({0.4f, drop * 2, 0.9f}, 0.05f).Move({0, floor, layout.axles[0].hub.z - 0.45f}).Paint(kChassis);
    model.underside = under + Exhaust(layout, floor, model.exhaust);
}

}  // namespace marvek::cars
