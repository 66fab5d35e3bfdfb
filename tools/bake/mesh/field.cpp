/*
 * Turns distance functions into triangles, and cuts shapes along the zero line of such a function.
 * SurfaceNet first samples the whole grid, then looks for grid edges whose ends differ in sign and
 * puts a quad around each, with one vertex from each of the four cells that share the edge. Cells
 * make their vertices on demand and remember them, so neighbouring quads are joined. Slice works
 * on a finished shape instead, and Within drops one side of what Slice leaves.
 */
#include "bake/mesh/field.h"

#include <map>
#include <utility>

namespace marvek {
namespace {

using Cell = glm::ivec3;

/// Samples a field on a grid, and makes a vertex in each cell that its surface passes through.
class SurfaceNet {
public:
    // Keeps a reference to the field, which must outlive this object. The sizes below depend on
    // members being declared in this order.
    SurfaceNet(const DistanceField& field, const Bounds& bounds, float cell)
        : field_(field),
          origin_(bounds.min),
          cell_(cell),
          size_(Cell(bounds.Size() / cell) + 2),
          values_(size_.x * size_.y * size_.z),
          vertices_(values_.size(), -1) {}

    Shape Build() {
        ForEach(Cell(0), size_, kBlock, [this](const Cell& corner) { SampleBlock(corner); });
        // A quad needs the cells before its point and the sample after it, so the outermost points
        // are left out. A surface that reaches the rim of the grid stays open there.
        ForEach(Cell(1), size_ - 1, 1, [this](const Cell& point) {
            for (int axis = 0; axis < 3; ++axis) AddQuadAround(point, axis);
        });
        return std::move(shape_);
    }

private:
    static constexpr int kBlock = 4;

    static void ForEach(const Cell& from, const Cell& to, int step, auto visit) {
        for (int z = from.z; z < to.z; z += step) {
            for (int y = from.y; y < to.y; y += step) {
                for (int x = from.x; x < to.x; x += step) visit(Cell(x, y, z));
            }
        }
    }

    static Cell Step(int axis) { return {axis == 0, axis == 1, axis == 2}; }
    int Index(const Cell& at) const { return (at.z * size_.y + at.y) * size_.x + at.x; }
    Vec3 Place(const Cell& at) const { return origin_ + Vec3(at) * cell_; }
    bool Inside(const Cell& at) const { return values_[Index(at)] < 0; }

    /// Far from the surface only the sign matters, so one sample does for the block.
    void SampleBlock(const Cell& corner) {
        const float middle = field_(Place(corner) + Vec3(cell_ * (kBlock - 1) / 2));
        // The limit is 5 cells, while the block's furthest sample is about 2.6 cells from the
        // middle. A field that changes by no more than the distance moved can't change sign in
        // between.
        const bool far = std::abs(middle) > 1.25f * kBlock * cell_;
        ForEach(corner, glm::min(corner + kBlock, size_), 1,
                [&](const Cell& at) { values_[Index(at)] = far ? middle : field_(Place(at)); });
    }

    // The vertex starts at the mean of the points where the surface crosses the cell's edges. Call
    // this only for a cell with such a crossing, since `sum.w` counts them and is divided by.
    std::uint32_t VertexIn(const Cell& cell) {
        int& vertex = vertices_[Index(cell)];
        if (vertex >= 0) return vertex;
        Vec4 sum(0);
        ForEach(cell, cell + 2, 1, [&](const Cell& from) {
            for (int axis = 0; axis < 3; ++axis) {
                const Cell to = from + Step(axis);
                // Keeps the edges that start on the cell's near side: four for each axis, twelve
                // in all.
                if (from[axis] != cell[axis] || Inside(from) == Inside(to)) continue;
                sum += Vec4(Lerp(Place(from), Place(to), InverseLerp(values_[Index(from)], values_[Index(to)], 0)), 1);
            }
        });
        const Vec3 place = Vec3(sum) / sum.w;
        const Vec3 normal = FieldNormal(field_, place, cell_ / 3);
        // The mean lies a little off a curved surface, so it moves along the normal by the field's
        // value, by half a cell at most.
        return vertex = shape_.AddVertex({place - normal * Clamp(field_(place), -cell_ / 2, cell_ / 2), normal});
    }

    void AddQuadAround(const Cell& point, int axis) {
        if (Inside(point) == Inside(point + Step(axis))) return;
        const Cell u = Step((axis + 1) % 3), v = Step((axis + 2) % 3);
        std::array corners{VertexIn(point - u - v), VertexIn(point - v), VertexIn(point), VertexIn(point - u)};
        // The order above faces along `axis`, which is outwards if `point` is inside. Otherwise
        // swapping two opposite corners turns the quad round.
        if (!Inside(point)) std::swap(corners[1], corners[3]);
        const auto span = [&](int a, int b) {
            return Distance(shape_.vertices[corners[a]].position, shape_.vertices[corners[b]].position);
        };
        // Both triangles share the diagonal from 0 to 2. Rotating makes that the shorter one and
        // keeps the winding.
        if (span(0, 2) > span(1, 3)) std::ranges::rotate(corners, corners.begin() + 1);
        shape_.AddTriangle(corners[0], corners[1], corners[2]);
        shape_.AddTriangle(corners[0], corners[2], corners[3]);
    }

    const DistanceField& field_;
    Vec3 origin_;
    float cell_;
    Cell size_;
    std::vector<float> values_;
    std::vector<int> vertices_;
    Shape shape_;
};

}  // namespace

// An estimate that is exact along the axes: with radii (2, 1, 1), a point 3 along x gives 1.5 *
// 0.5 / 0.75 = 1. At the centre the slope is 0, so the smallest radius is used.
float ToEllipsoid(const Vec3& point, const Vec3& centre, const Vec3& radii) {
    const Vec3 scaled = (point - centre) / radii;
    const float slope = Length(scaled / radii), out = Length(scaled);
    return slope > 0 ? out * (out - 1) / slope : -std::min({radii.x, radii.y, radii.z});
}

// `from` and `to` must differ, as their distance is divided by. Halfway along a rod with radii 1
// and 2, a point 4 from the axis gives 4 - 1.5 = 2.5.
float ToRod(const Vec3& point, const Vec3& from, const Vec3& to, float fromRadius, float toRadius) {
    const float along = Clamp01(Dot(point - from, to - from) / LengthSquared(to - from));
    return Distance(point, Lerp(from, to, along)) - Lerp(fromRadius, toRadius, along);
}

Vec3 FieldNormal(const DistanceField& field, const Vec3& point, float step) {
    const auto rise = [&](const Vec3& axis) { return field(point + axis * step) - field(point - axis * step); };
    return Normalized(Vec3(rise(kRight), rise(kUp), rise(kForward)) / step);
}

Shape FieldSurface(const DistanceField& field, const Bounds& bounds, float cell) {
    return SurfaceNet(field, bounds, cell).Build();
}

void Slice(Shape& shape, const DistanceField& side) {
    std::vector<float> sides;
    for (const Shape::Vertex& vertex : shape.vertices) sides.push_back(side(vertex.position));

    // Keyed by the edge in either direction, so two triangles that share an edge also share its
    // new vertex and no crack opens.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> crossings;
    const auto crossing = [&](std::uint32_t a, std::uint32_t b) {
        const auto [known, added] = crossings.try_emplace(std::minmax(a, b));
        if (!added) return known->second;
        // Copies, because AddVertex may move the vertices in memory.
        const Shape::Vertex from = shape.vertices[a], to = shape.vertices[b];
        const float t = InverseLerp(sides[a], sides[b], 0);
        return known->second =
                   shape.AddVertex({Lerp(from.position, to.position, t), Normalized(Lerp(from.normal, to.normal, t)),
                                    Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)});
    };
    // The list is emptied first and refilled in the loop, so new triangles are not cut again.
    // `sides` has no entries for their new corners.
    for (auto [corners, slot] : std::exchange(shape.triangles, {})) {
        const auto below = [&](int corner) { return sides[corners[corner]] < 0; };
        if (below(0) == below(1) && below(1) == below(2)) {
            shape.triangles.push_back({corners, slot});
            continue;
        }
        while (below(1) != below(2)) std::ranges::rotate(corners, corners.begin() + 1);
        const std::uint32_t first = crossing(corners[0], corners[1]), second = crossing(corners[0], corners[2]);
        shape.AddTriangle(corners[0], first, second, slot);
        shape.AddTriangle(first, corners[1], corners[2], slot);
        shape.AddTriangle(first, corners[2], second, slot);
    }
}

// Only triangles are removed. Their vertices stay, and count in Extent, until Weld drops them.
Shape Within(Shape shape, const DistanceField& side) {
    Slice(shape, side);
    // By its oldest corner, since those that slicing adds lie on the line.
    std::erase_if(shape.triangles, [&](const Shape::Triangle& triangle) {
        return side(shape.vertices[std::ranges::min(triangle.corners)].position) >= 0;
    });
    return shape;
}

Vec3 Centroid(const Shape& shape, const Shape::Triangle& triangle) {
    Vec3 sum(0);
    for (const std::uint32_t corner : triangle.corners) sum += shape.vertices[corner].position;
    return sum / 3.0f;
}

}  // namespace marvek
