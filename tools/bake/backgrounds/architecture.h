#pragma once

#include "bake/scenery/landscape.h"

/// Pieces of the grand buildings behind the garage's car. Each stands on the origin and shows its front to -z.
namespace marvek {

/// A faceted shaft, cone or drum, from height `from` to `to`.
Shape Prism(float bottomRadius, float topRadius, float from, float to, int sides, const Finish& finish);

/// A block with rows of windows on all four sides, a share of them lit at night, under a cornice.
Prop Palace(const Vec3& size, const Vec2& bay, const Finish& wall, const Finish& trim);

/// Adds `part`, with its solids and lamps, at `offset`.
void Join(Prop& whole, Prop part, const Vec3& offset);

/// A cast-iron post with three globes.
Prop Lantern();

Contour Outline(const Rect& area);

}  // namespace marvek
