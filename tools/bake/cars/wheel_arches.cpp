#include "bake/cars/car_model.h"
#include "bake/mesh/convex.h"

namespace marvek::cars {
namespace {

// Inboard of the tyre, m.
constexpr float kSteeringRoom = 0.12f;
constexpr float kRollingRoom = 0.04f;

int ArchSteps(Detail detail) {
    return detail == Detail::Near ? 12 : 4;
}

/// The line over the wheel, from the rear up and over to the front, `margin` outside the opening.
Contour ArchLine(const CarLayout& layout, const AxleLayout& axle, float margin, int steps) {
    const Row arches = layout.row["arches"];
    const Vec2 radii = Vec2(layout.wheelRadius + margin) + arches.Pair("gap");
    const float power = 2 / Lerp(2, 5, arches("square")), slant = arches("slant");
    Contour line;
    for (const Vec2& direction : Arc(1, 180, 0, steps)) {
        const Vec2 point = glm::sign(direction) * glm::pow(glm::abs(direction) + 1e-9f, Vec2(power));
        line.push_back(Vec2(point.x * (1 - slant * point.y), std::max(point.y, 0.0f)) * radii);
    }
    line.insert(line.begin(), {line.front().x - slant * radii.x, -radii.y});
    line.push_back({line.back().x + slant * radii.x, -radii.y});
    return Moved(line, {axle.hub.z, axle.hub.y});
}

/// An arch line on the panels. What lies below the body gathers at its lower edge.
Trace OnPanels(const Bodyshell& shell, const Contour& line) {
    const Board side = Board::Side(shell.layout.halfWidth);
    Trace trace;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int inwards = i < line.size() / 2 ? 1 : -1;
        std::optional<Mark> mark;
        for (std::size_t from = i; !mark && from != line.size() / 2 + inwards; from += inwards) {
            for (const Vec2& point : Subdivided({line[from], line[from + inwards]}, 0.004f, false)) {
                if (!mark) mark = shell.skin.Touch(side, point);
            }
        }
        if (!mark) return {};
        trace.push_back(*mark);
    }
    return trace;
}

Path Shifted(const Trace& trace, float x) {
    Path path;
    for (const Mark& mark : trace) path.push_back(mark.point + kRight * x);
    return path;
}

/// A swelling of the panel that ends in a flat lip. It leaves the panel with the panel's own normals, so no edge shows.
Shape Flare(const Trace& edge, const Trace& lip, const Trace& root, float height) {
    const Path foot = Shifted(root, 0);
    Shape swell = Loft({foot, Shifted(lip, height)}, {.crease = 180}).Edit([&](Shape::Vertex& vertex) {
        const std::size_t i = std::ranges::find(foot, vertex.position) - foot.begin();
        // What the foot gives up of the mean slope, the lip gains.
        vertex.normal = i < foot.size() ? root[i].normal : Normalized(vertex.normal - kRight * 0.25f);
    });
    return swell + Loft({Shifted(lip, height), Shifted(edge, height), Shifted(edge, -0.02f)});
}

void LineWell(Bodyshell& shell, const Path& edge, float wall) {
    Path inner = edge;
    for (Vec3& point : inner) point.x = wall;
    shell.wellLiners += (Loft({edge, inner}) + Polygon(inner)).Paint(Shaded(kChassis, 0.6f)).AddMirrored();
}

}  // namespace

Contour ArchContour(const CarLayout& layout, const AxleLayout& axle, Detail detail) {
    return Wrapped(ArchLine(layout, axle, 0, ArchSteps(detail)));
}

void CutWheelArches(Bodyshell& shell) {
    constexpr float kLip = 0.022f;  // m
    const CarLayout& layout = shell.layout;
    const Row arches = layout.row["arches"];
    const int steps = ArchSteps(shell.detail);
    for (const AxleLayout& axle : layout.axles) {
        if (axle.hub.z < layout.body.rear.z) continue;  // under a lorry's load bed
        const auto line = [&](float margin) { return OnPanels(shell, ArchLine(layout, axle, margin, steps)); };
        const Trace edge = line(0);
        if (edge.empty()) continue;

        const float wall = axle.hub.x - layout.wheelWidth / 2 - (axle.hub.z > 0 ? kSteeringRoom : kRollingRoom);
        Region well = Prism(ArchContour(layout, axle, shell.detail), kForward, kUp);
        well.push_back({{wall, 0, 0}, -kRight});
        shell.CutBothSides(well);
        shell.wells.insert(shell.wells.end(), {well, Mirrored(well)});
        LineWell(shell, Shifted(edge, 0), wall);
        if (!shell.Near()) continue;

        const Vec2 flare = arches.Pair("flare");
        const Trace lip = line(kLip), root = line(flare.x);
        if (lip.empty() || root.empty()) arches->Fail("the flare reaches beyond the body");
        const Shape swell = Flare(edge, lip, root, flare.y).Paint(ReadFinish(*arches["finish"]));
        shell.parts += TwoToned(swell, layout).AddMirrored();
    }
}

}  // namespace marvek::cars
