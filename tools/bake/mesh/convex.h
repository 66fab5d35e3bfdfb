#pragma once

#include "bake/mesh/contour.h"

/// Convex contours. Unlike `Inset`, these cope with sides that vanish. All results have positive area.
namespace marvek {

/// The tightest convex contour around the points.
Contour Wrapped(Contour points);

/// What lies behind the line through `point`.
Contour Trimmed(const Contour& convex, const Vec2& point, const Vec2& outwards);

Contour Shrunk(const Contour& convex, float distance);

/// Corners become arcs, with a point about every `stepDegrees`.
Contour Grown(const Contour& convex, float distance, float stepDegrees = 25);

/// Which points of a line must stay so that it moves by less than `tolerance`; the ends always do.
std::vector<std::size_t> TellingPoints(const Path& path, float tolerance);

}  // namespace marvek
