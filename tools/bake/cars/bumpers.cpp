/*
 * Makes the front and rear bumpers by sweeping a rectangular section along a line across the car.
 * A row with a positive "wrap" gets a line that follows the body round its corners; otherwise it
 * gets a straight beam on brackets. Both kinds of line run from left to right and go through the
 * same sweep in AddBumper.
 */
#include "bake/cars/car_model.h"
#include "bake/mesh/convex.h"

namespace marvek::cars {
namespace {

/// The line of a bumper over the right half of the body, from the middle to `wrap` behind the end.
Path HalfLine(const Bodyshell& shell, bool front, float y, float wrap) {
    const Hull& body = shell.layout.body;
    const float around = front ? Hull::kNose : Hull::kTail;
    // Turns the height into a share of the body's height at that end: between 0.2 and 0.6, a
    // bumper at 0.3 asks for the ring at 0.25.
    Path ring = body.HalfRing(InverseLerp(body.At(around, 0).y, body.At(around, 1).y, y), shell.detail);
    // The ring starts at the nose, and the code below needs `ring[0]` to be the middle of the
    // wanted end.
    if (!front) std::ranges::reverse(ring);
    Path line;
    for (const Vec3& point : ring) {
        const float behind = std::abs(point.z - ring[0].z);
        if (behind > wrap) {
            const float before = std::abs(line.back().z - ring[0].z);
            // Cuts the last stretch exactly at `wrap`. If the points lie 0.3 and 0.5 behind the
            // end and the wrap is 0.45, the line stops at 0.75 of the way. The first point is 0
            // behind, so with a positive wrap `line` is not empty here.
            line.push_back(Lerp(line.back(), Vec3(point.x, y, point.z), InverseLerp(before, behind, wrap)));
            break;
        }
        line.emplace_back(point.x, y, point.z);
    }
    return line;
}

/// Follows the body round its corners, standing less proud along the sides.
Path WrappedLine(const Bodyshell& shell, Row bumper, bool front) {
    const Path half = HalfLine(shell, front, bumper("y"), bumper("wrap"));
    Path line;
    // Stops before the middle point, which the right half supplies; a double point would give the
    // sweep a stretch of no length.
    for (auto point = half.rbegin(); point + 1 != half.rend(); ++point) line.push_back(*point * Vec3(-1, 1, 1));
    line.insert(line.end(), half.begin(), half.end());
    const float sideways = 1 - (bumper("depth") / 2 - 0.025f) / shell.layout.halfWidth;
    for (Vec3& point : line) point = point * Vec3(sideways, 1, 1) + Vec3(0, 0, bumper("proud") * (front ? 1 : -1));
    Path plain;
    for (const std::size_t i : TellingPoints(line, 0.004f)) plain.push_back(line[i]);
    return plain;
}

/// A straight beam on two brackets, with its ends swept back.
Path BeamLine(Bodyshell& shell, Row bumper, bool front) {
    const CarLayout& layout = shell.layout;
    const float outwards = front ? 1 : -1, y = bumper("y"), half = layout.halfWidth - 0.03f;
    const float z = (front ? layout.nose : layout.tail) + outwards * bumper("proud");
    if (shell.Near()) shell.AddBothSides(Box({0.07f, 0.08f, 0.4f}).Move({0.4f, y, z - outwards * 0.2f}), kChassis);
    const float swept = z - outwards * 0.05f;
    // The outer 20 cm on both sides bend 5 cm back towards the car.
    return {{-half, y, swept}, {0.2f - half, y, z}, {half - 0.2f, y, z}, {half, y, swept}};
}

void AddBumper(Bodyshell& shell, Row bumper, bool front) {
    // A row without a finish means a car without this bumper.
    if (!bumper.Has("finish")) return;
    const Path line = bumper("wrap") > 0 ? WrappedLine(shell, bumper, front) : BeamLine(shell, bumper, front);
    const Vec2 size(bumper("depth"), bumper("height"));
    const Contour section = shell.Near() ? RoundCorners(Rectangle(size), bumper("round"), 2) : Rectangle(size);
    (shell.Near() ? shell.bumpers : shell.parts) += Sweep(section, line).Paint(ReadFinish(*bumper["finish"]));
    if (bumper.Has("strip") && shell.Near()) {
        // On the same line but 16 mm deeper, so the strip stands out 8 mm from the bumper's face.
        shell.bumpers += Sweep(Rectangle({size.x + 0.016f, size.y * 0.32f}), line).Paint(ReadFinish(*bumper["strip"]));
    }
}

}  // namespace

void AddBumpers(Bodyshell& shell) {
    AddBumper(shell, shell.layout.row["bumpers"]["front"], true);
    AddBumper(shell, shell.layout.row["bumpers"]["rear"], false);
}

}  // namespace marvek::cars
