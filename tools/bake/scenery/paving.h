#pragma once

#include "bake/scenery/ground_plan.h"

/// The shapes of roads, yards and what is painted on them. They come without a material.
namespace marvek {

/// u is metres to the right of the centre line, and v is metres along it.
Shape RoadSurface(const Route& route);
Shape YardSurface(const Yard& yard);

/// These run down to the terrain, and fade out on the way.
Shape Verges(const Route& route, const GroundPlan& ground);
Shape Verges(const Yard& yard, const GroundPlan& ground);

/// A band of paint along a line on the ground.
Shape PaintedLine(const Path& line, float width, const Color& color);

/// The rubber that a pair of spinning tyres leaves along `line`: darkest at first, and gone at the end.
Shape TyreMarks(const Path& line, float darkness);

/// Red and white kerbstones, `offset` m to the right of a path, from one distance along it to another.
Shape Kerb(const Path& path, float offset, float from, float to);

}  // namespace marvek
