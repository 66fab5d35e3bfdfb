#pragma once

#include "bake/mesh/contour.h"
#include "bake/mesh/shape.h"

/// Cuts surfaces apart. Normals, colours and texture coordinates carry on across a cut, so it leaves no dent.
namespace marvek {

/// All that lies behind a plane.
struct HalfSpace {
    Vec3 point;
    Vec3 outwards;

    float Beyond(const Vec3& place) const { return Dot(place - point, outwards); }
};

/// What lies in all of some half-spaces.
using Region = std::vector<HalfSpace>;

/// The endless prism through a convex contour whose x and y run along two axes.
Region Prism(const Contour& convex, const Vec3& xAxis, const Vec3& yAxis);

/// Takes what lies in `region` out of `shape`, and returns it.
Shape CutOut(Shape& shape, const Region& region);

/// A copy of what lies in `region`. Inflated a little, it is a patch that hugs the surface.
Shape Clipped(const Shape& shape, const Region& region);

}  // namespace marvek
