#pragma once

#include <functional>

#include "bake/mesh/contour.h"
#include "bake/mesh/shape.h"

/// The shapes that models are put together from. All come white and unpainted, with normals, and with texture
/// coordinates in metres unless they say otherwise.
namespace marvek {

/// Edges sharper than this stay crisp. `Shape::Crease` changes it afterwards.
inline constexpr float kDefaultCrease = 50;

/// One flat face, which may be concave. Its front is as for a triangle of its corners.
Shape Polygon(const Path& corners);

/// A card in the plane z = 0, centred, that reads the right way round from -z. Its texture runs 0..1.
Shape Card(const Vec2& size);

/// Centred on the origin.
Shape Box(const Vec3& size);
Shape BoxBetween(const Vec3& corner, const Vec3& oppositeCorner);

/// Centred. One step bevels the edges (44 triangles), yet shades them as round.
Shape RoundedBox(const Vec3& size, float radius, int steps = 1);

/// Stands on the origin along +y, closed. A top radius of 0 gives a cone.
Shape Cylinder(float bottomRadius, float topRadius, float height, int sides);

/// Centred.
Shape Sphere(float radius, int sides);

struct LoftOptions {
    bool closed = false;  ///< each section is a ring
    bool capped = false;  ///< the first and last sections are filled
    float crease = kDefaultCrease;
};

/// A skin over sections that have the same number of points. Its front is Cross(along a section, to the next
/// section): sections that run from +x towards +y and follow each other along +z face outwards.
Shape Loft(const std::vector<Path>& sections, const LoftOptions& options = {});

/// The surface `at(u, v)` over a grid of rising values, with its front along Cross(with u, with v). Its normals are
/// those of the true surface, so a coarse grid shades smoothly, and a kink along a grid line is crisp however slight.
Shape Sheet(const std::vector<float>& us, const std::vector<float>& vs, const std::function<Vec3(float, float)>& at);

/// Turns a profile of (radius, height) about the y axis. A profile that rises faces outwards.
Shape Lathe(const Contour& profile, int sides, float crease = kDefaultCrease);

/// A closed contour in x and y, which may be concave, made solid from z = -depth / 2 to depth / 2.
Shape Extrude(const Contour& contour, float depth, float bevel = 0);

struct SweepOptions {
    bool loop = false;  ///< the path returns to its start
    bool solid = true;  ///< the profile is closed and the ends are filled; else it is a sheet, as for `Loft`
    Vec3 up = kUp;      ///< where the profile's y points; zero carries it along without twist
    float crease = kDefaultCrease;
};

/// Carries a profile along a path, mitred at the bends; the profile's x is to the right of the way.
Shape Sweep(const Contour& profile, const Path& path, const SweepOptions& options = {});

/// A round pipe or wire.
Shape Tube(const Path& path, float radius, int sides, bool loop = false);

/// A flat strip that faces `up`. u runs 0..1 from left to right, and v is metres along.
Shape Ribbon(const Path& path, float width, const Vec3& up = kUp);

/// Ground over `area` (x and z), facing up; `height` is asked for each grid point.
Shape HeightField(const Rect& area, int columns, int rows, const std::function<float(Vec2)>& height);

}  // namespace marvek
