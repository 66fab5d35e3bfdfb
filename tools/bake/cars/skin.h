#pragma once

#include "bake/mesh/cutting.h"
#include "bake/mesh/ray_caster.h"

namespace marvek::cars {

/// A drawing board held in front of the car: what is drawn on it is thrown straight onto the panels.
struct Board {
    Vec3 origin;
    Vec3 right, up;
    Vec3 out;            ///< away from the car
    float depth = 0.4f;  ///< panels count this far before and behind it, m

    /// Of the right side; a drawing on it is in the car's own (z, y).
    static Board Side(float halfWidth) { return {{halfWidth, 0, 0}, kForward, kUp, kRight, halfWidth * 0.6f}; }

    Vec3 At(const Vec2& point) const { return origin + right * point.x + up * point.y; }
    Vec2 Flatten(const Vec3& point) const { return {Dot(point - origin, right), Dot(point - origin, up)}; }
    Region Through(const Contour& convex) const;
};

/// A point on a panel.
struct Mark {
    Vec3 point;
    Vec3 normal;
};

/// A line over the panels. A closed one ends where it began.
using Trace = std::vector<Mark>;

/// The car's uncut panels, to draw on.
class Skin {
public:
    explicit Skin(Shape panels) : panels_(std::move(panels)), caster_(panels_) {}

    std::optional<Mark> Touch(const Board& board, const Vec2& point) const;

    /// What misses the panels is left out.
    Trace Line(const Board& board, const Contour& line) const;

    /// Runs so that a bead's positive side is the outside.
    Trace Around(const Board& board, const Contour& contour) const;

    /// A copy of the panels that face the board within a convex contour.
    Shape Patch(const Board& board, const Contour& convex) const;

    const RayCaster& Caster() const { return caster_; }

private:
    Shape panels_;
    RayCaster caster_;
};

/// A strip along a trace: a seam, a seal or a moulding. The profile is (sideways, height) and runs with sideways
/// rising.
Shape Bead(const Trace& trace, const Contour& profile, float crease = 70);

/// The same trace with every normal replaced, for beads that stand straight out of a board.
Trace Facing(Trace trace, const Vec3& normal);

/// The region's reflection in the car's middle plane.
Region Mirrored(Region region);

}  // namespace marvek::cars
