/*
 * Builds meshes from flat faces, which Polygon triangulates, and from grids of points, which
 * AddGridTriangles joins row by row. Lathe, Extrude and Sweep turn their input into a list of
 * sections for Loft, and Cylinder, Sphere, Tube and Ribbon are thin layers over those. The order
 * of points decides the front: a grid faces Cross(along a row, to the next row), so running a row
 * or a profile backwards turns the surface inside out.
 */
#include "bake/mesh/solids.h"

#include <stdexcept>

namespace marvek {
namespace {

// Sums a fan from the first corner. Where the fan leaves a concave outline its triangles count
// negatively, so the length is still twice the true area.
Vec3 AreaNormal(const Path& corners) {
    Vec3 sum;
    for (std::size_t i = 2; i < corners.size(); ++i) sum += Cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    return sum;
}

Path Reversed(Path path) {
    std::ranges::reverse(path);
    return path;
}

/// Joins vertices that were added row by row.
void AddGridTriangles(Shape& shape, std::uint32_t rows, std::uint32_t rowLength) {
    // Indices start at 0, so the grid must be the first thing in the shape. With rows of 3
    // vertices, the first cell is 0, 1, 4 and 0, 4, 3.
    for (std::uint32_t row = 0; row + 1 < rows; ++row) {
        for (std::uint32_t i = row * rowLength; i + 1 < (row + 1) * rowLength; ++i) {
            shape.AddTriangle(i, i + 1, i + 1 + rowLength);
            shape.AddTriangle(i, i + 1 + rowLength, i + rowLength);
        }
    }
}

}  // namespace

Shape Polygon(const Path& corners) {
    Shape shape;
    const Vec3 area = AreaNormal(corners);
    if (Length(area) == 0) return shape;
    const Vec3 normal = area / Length(area);
    const Vec3 across = Normalized(Cross(normal, std::abs(normal.y) > 0.99f ? kForward : kUp));
    const Vec3 upwards = Cross(across, normal);
    Contour flat;
    for (const Vec3& corner : corners) {
        flat.emplace_back(Dot(corner, across), Dot(corner, upwards));
        shape.AddVertex({corner, normal, flat.back()});
    }
    // Cross(across, upwards) points against the normal: for a normal of -z they are +x and +y. A
    // counterclockwise triangle in `flat` would face backwards, so b and c are swapped.
    for (const auto [a, b, c] : Triangulate(flat)) shape.AddTriangle(a, c, b);
    return shape;
}

Shape Card(const Vec2& size) {
    return Polygon(Reversed(AtDepth(Rectangle(size), 0))).ProjectUvs(kRight / size.x, kUp / size.y, Vec2(0.5f));
}

Shape Box(const Vec3& size) {
    Shape box;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            Path face;
            // A negative width mirrors the rectangle and so reverses its corners, which turns the
            // face on the negative side outwards as well.
            for (const Vec2& point : Rectangle({side, 1})) {
                Vec3 corner;
                corner[axis] = side / 2;
                corner[(axis + 1) % 3] = point.x;
                corner[(axis + 2) % 3] = point.y;
                face.push_back(corner * size);
            }
            box += Polygon(face);
        }
    }
    return box;
}

Shape BoxBetween(const Vec3& corner, const Vec3& oppositeCorner) {
    return Box(glm::abs(oppositeCorner - corner)).Move((corner + oppositeCorner) / 2.0f);
}

Shape RoundedBox(const Vec3& size, float radius, int steps) {
    // A larger radius would push the corner centres past each other: {2, 1, 1} with 0.7 is held to
    // 0.5, which leaves a core of {0.5, 0, 0}.
    radius = std::min({radius, size.x / 2, size.y / 2, size.z / 2});
    const Vec3 core = size / 2.0f - radius;
    // A ball, pulled apart into its eight corners.
    Shape box;
    const auto addRing = [&](const Vec2& latitude, float end) {
        for (int quarter = 0; quarter <= 4; ++quarter) {
            const Contour arc = Arc(1, quarter * 90, quarter * 90 + 90, steps);
            // The signs pick the box corner for this quarter: (1, 0) + (0, 1) gives (1, 1).
            const Vec2 side = glm::sign(arc.front() + arc.back());
            for (const Vec2& longitude : arc) {
                const Vec3 normal(longitude * latitude.x, latitude.y);
                const Vec3 position = core * Vec3(side, end) + normal * radius;
                box.AddVertex({position, normal, Vec2(position)});
                if (quarter == 4) return;
            }
        }
    };
    for (const Vec2& latitude : Arc(1, -90, 0, steps)) addRing(latitude, -1);
    for (const Vec2& latitude : Arc(1, 0, 90, steps)) addRing(latitude, 1);
    const std::uint32_t quarter = steps + 1, ring = 4 * quarter + 1, last = box.vertices.size() - ring;
    AddGridTriangles(box, 2 * quarter, ring);
    // At the poles a quarter's vertices fall together on one corner, so the four quarter starts
    // span each flat end with two triangles.
    for (const std::uint32_t i : {quarter, 2 * quarter}) {
        box.AddTriangle(0, i + quarter, i);
        box.AddTriangle(last, last + i, last + i + quarter);
    }
    // Drops the grid triangles that shrank to nothing at the poles: with one step, 48 in the grid
    // + 4 in the ends - 8 = 44.
    return box.Weld();
}

Shape Cylinder(float bottomRadius, float topRadius, float height, int sides) {
    // Three separate surfaces keep the rims crisp. The bottom profile runs outwards to face down,
    // the top one inwards to face up. At 89 degrees a wall of 4 sides keeps its edges, while 5
    // sides, meeting at 72, shade as round.
    return Lathe({{bottomRadius, 0}, {topRadius, height}}, sides, 89) + Lathe({{0, 0}, {bottomRadius, 0}}, sides) +
           Lathe({{topRadius, height}, {0, height}}, sides);
}

Shape Sphere(float radius, int sides) {
    return Lathe(Arc(radius, -90, 90, std::max(2, sides / 2)), sides, 180);
}

Shape Loft(const std::vector<Path>& sections, const LoftOptions& options) {
    Shape shape;
    if (sections.size() < 2 || sections[0].empty()) return shape;
    // A closed ring repeats its first point, so that u can reach the full length around: a unit
    // square gets 0, 1, 2, 3, 4 instead of running back to 0.
    const std::size_t count = sections[0].size(), rowLength = count + options.closed;
    float along = 0;
    for (std::size_t row = 0; row < sections.size(); ++row) {
        const Path& section = sections[row];
        if (section.size() != count) throw std::invalid_argument("the sections of a loft differ in length");
        if (row > 0) along += Distance(sections[row - 1][count / 2], section[count / 2]);
        float around = 0;
        for (std::size_t i = 0; i < rowLength; ++i) {
            if (i > 0) around += Distance(section[i - 1], section[i % count]);
            shape.AddVertex({section[i % count], {}, {around, along}});
        }
    }
    AddGridTriangles(shape, sections.size(), rowLength);
    // Fills in the normals left blank above. The caps are added afterwards, so they keep their own
    // flat normals.
    shape.Crease(options.crease);
    if (options.capped) shape += Polygon(Reversed(sections.front())) + Polygon(sections.back());
    return shape;
}

Shape Sheet(const std::vector<float>& us, const std::vector<float>& vs, const std::function<Vec3(float, float)>& at) {
    constexpr float kProbe = 0.04f;  // of a cell
    constexpr float kSlightestKink = 5;
    Shape sheet;
    std::vector<std::vector<Vec3>> normalsAt(us.size() * vs.size());
    // Probes `at` a little way into the cell being built, so the two sides of a kink get different
    // normals and the index stays inside the grid. Inner grid points are evaluated once for each
    // of their four cells, so `at` must give the same answer every time.
    const auto corner = [&](std::size_t i, std::size_t j, int towardsU, int towardsV) {
        const float u = us[i], v = vs[j];
        const Vec3 position = at(u, v);
        const Vec3 withU = (at(Lerp(u, us[i + towardsU], kProbe), v) - position) * (towardsU / kProbe);
        const Vec3 withV = (at(u, Lerp(v, vs[j + towardsV], kProbe)) - position) * (towardsV / kProbe);
        const Vec3 normal = Normalized(Cross(Normalized(withU), Normalized(withV)));
        std::vector<Vec3>& known = normalsAt[j * us.size() + i];
        auto same =
            std::ranges::find_if(known, [&](const Vec3& other) { return Angle(other, normal) < kSlightestKink; });
        // A normal within 5 degrees of one already found at this grid point is replaced by it, so
        // that Weld can join the vertices.
        if (same == known.end()) same = known.insert(same, normal);
        return sheet.AddVertex({position, *same, {u, v}});
    };
    for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
        for (std::size_t i = 0; i + 1 < us.size(); ++i) {
            const std::uint32_t a = corner(i, j, 1, 1), b = corner(i + 1, j, -1, 1);
            const std::uint32_t c = corner(i + 1, j + 1, -1, -1), d = corner(i, j + 1, 1, -1);
            sheet.AddTriangle(a, b, c);
            sheet.AddTriangle(a, c, d);
        }
    }
    return sheet.Weld();
}

Shape Lathe(const Contour& profile, int sides, float crease) {
    const Contour circle = Circle(1, sides);
    std::vector<Path> rings;
    for (const Vec2& point : profile) {
        Path& ring = rings.emplace_back();
        // Direction (1, 0) lands on +z and (0, 1) on +x, which makes a rising profile face
        // outwards.
        for (const Vec2& direction : circle) ring.emplace_back(direction.y * point.x, point.y, direction.x * point.x);
    }
    return Loft(rings, {.closed = true, .crease = crease});
}

Shape Extrude(const Contour& contour, float depth, float bevel) {
    const Contour full = Oriented(contour);
    const float half = depth / 2;
    if (bevel <= 0) return Loft({AtDepth(full, -half), AtDepth(full, half)}, {.closed = true, .capped = true});
    const Contour face = Inset(full, bevel);
    // Depth 1 and bevel 0.1 put the sections at -0.5, -0.4, 0.4 and 0.5. The slopes meet the sides
    // at 45 degrees, which a crease of 40 keeps crisp and the default of 50 would smooth. Inset
    // must keep the number of points, or Loft throws.
    return Loft({AtDepth(face, -half), AtDepth(full, bevel - half), AtDepth(full, half - bevel), AtDepth(face, half)},
                {.closed = true, .capped = true, .crease = 40});
}

Shape Sweep(const Contour& profile, const Path& path, const SweepOptions& options) {
    constexpr float kSharpestMitre = 0.3f;  // cosine of half the bend
    const Contour section = options.solid ? Oriented(profile) : profile;
    const std::size_t count = path.size();
    std::vector<Path> sections;
    Vec3 up = kUp;
    for (std::size_t i = 0; i < count; ++i) {
        Vec3 before = Normalized(path[i] - path[(i + count - 1) % count]);
        Vec3 after = Normalized(path[(i + 1) % count] - path[i]);
        // An open path has no leg beyond its ends, so the wrapped one is replaced. A loop uses it,
        // and its path must not repeat the start.
        if (!options.loop && i == 0) before = after;
        if (!options.loop && i + 1 == count) after = before;
        const Vec3 forward = Normalized(before + after), bend = Normalized(after - before);
        // A mitred section is longer across the bend by 1 / cos(half the bend): a right angle adds
        // 1 / 0.707 - 1 = 0.41. The limit of 0.3 stops the total at 3.3 times.
        const float stretch = 1 / std::max(Dot(forward, after), kSharpestMitre) - 1;

        // Without a fixed up, the previous section's is carried on. If the way runs along up the
        // product is zero, and an axis well away from `forward` is projected instead.
        Vec3 right = Normalized(Cross(options.up == Vec3() ? up : options.up, forward));
        if (right == Vec3()) right = Normalized(ProjectOnPlane(std::abs(forward.x) < 0.9f ? kRight : kUp, forward));
        up = Cross(forward, right);
        Path& placed = sections.emplace_back();
        for (const Vec2& point : section) {
            const Vec3 offset = right * point.x + up * point.y;
            placed.push_back(path[i] + offset + bend * (Dot(offset, bend) * stretch));
        }
    }
    if (options.loop && count > 0) sections.push_back(sections.front());
    return Loft(sections, {options.solid, options.solid && !options.loop, options.crease});
}

Shape Tube(const Path& path, float radius, int sides, bool loop) {
    // Sides meet at 360 / sides degrees, just below 370 / sides, so even 3 sides shade as round.
    // The floor of 80 also smooths moderate bends in the path.
    return Sweep(Circle(radius, sides), path, {.loop = loop, .up = {}, .crease = std::max(80.0f, 370.0f / sides)});
}

Shape Ribbon(const Path& path, float width, const Vec3& up) {
    Shape ribbon = Sweep({{width / 2, 0}, {-width / 2, 0}}, path, {.solid = false, .up = up});
    // Loft measures u in metres from the right edge, so 0 there becomes 1, and the width on the
    // left becomes 0.
    return ribbon.Edit([](Shape::Vertex& vertex) { vertex.uv.x = vertex.uv.x > 0 ? 0 : 1; });
}

Shape HeightField(const Rect& area, int columns, int rows, const std::function<float(Vec2)>& height) {
    Shape ground;
    // Points run along +z and columns follow along +x, so Cross(+z, +x) faces up. 2 columns and 1
    // row ask for 3 * 2 = 6 heights; both counts must be at least 1, since they divide.
    for (int column = 0; column <= columns; ++column) {
        for (int row = 0; row <= rows; ++row) {
            const Vec2 place = area.position + area.size * Vec2(column, row) / Vec2(columns, rows);
            ground.AddVertex({{place.x, height(place), place.y}, {}, place});
        }
    }
    AddGridTriangles(ground, columns + 1, rows + 1);
    return ground.Crease(180);
}

}  // namespace marvek
