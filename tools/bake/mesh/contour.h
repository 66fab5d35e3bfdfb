#pragma once

#include <array>
#include <vector>

#include "engine/core/vector.h"

/// The flat figures and the lines in space that solids are made from.
namespace marvek {

using Contour = std::vector<Vec2>;
using Path = std::vector<Vec3>;

/// Centred on the origin. These run from +x towards +y, which makes their area positive.
Contour Rectangle(const Vec2& size);
Contour Ellipse(const Vec2& radii, int sides);
inline Contour Circle(float radius, int sides) {
    return Ellipse(Vec2(radius), sides);
}

/// `steps` + 1 points about the origin; angles run from +x towards +y.
Contour Arc(float radius, float fromDegrees, float toDegrees, int steps);

Contour Moved(Contour contour, const Vec2& offset);

float SignedArea(const Contour& contour);

/// The same closed contour, running so that its area is positive.
Contour Oriented(Contour contour);

/// Moves each side of a closed contour inwards; a negative distance moves it outwards.
Contour Inset(const Contour& contour, float distance);

/// Replaces each corner by a curve of `steps` pieces that begins `reach` before it, or halfway along a short side.
Contour RoundCorners(const Contour& contour, float reach, int steps, bool closed = true);
Path RoundCorners(const Path& path, float reach, int steps, bool closed = false);

/// Adds points so that no side is longer than `longest`.
Contour Subdivided(const Contour& contour, float longest, bool closed = true);

/// Fills a closed contour, which may be concave but does not cross itself. The triangles have positive area.
std::vector<std::array<int, 3>> Triangulate(const Contour& contour);

/// Stands a contour up in the plane at `z`, with its x and y kept.
Path AtDepth(const Contour& contour, float z);

}  // namespace marvek
