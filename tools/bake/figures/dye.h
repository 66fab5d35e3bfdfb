#pragma once

#include "bake/mesh/field.h"
#include "engine/core/json.h"

/// How a figure is coloured. The shader "Figure" mixes its three colours by a vertex's red, green and blue.
namespace marvek::figures {

/// `dye` 1 to 3 picks one of the material's three colours; 0 is for a material that has only one.
Finish Dyed(const std::string& material, int dye, float shade = 1);

/// Paints `shape` in `base`, and then the boxes of a garment's `zones` whose "on" is `region`. Those are measured in
/// the space that `toZoneSpace` leads to.
Shape Zoned(Shape shape, const Finish& base, const Json& garment, std::string_view region = "",
            const std::function<Vec3(const Vec3&)>& toZoneSpace = std::identity());

/// Darkens what lies in hollows of `field` that are up to `reach` deep.
Shape& ShadeHollows(Shape& shape, const DistanceField& field, float reach);

/// The surface of a small, detailed thing, with no more than `triangles`.
Shape Sculpted(const DistanceField& field, const Bounds& bounds, float cell, std::size_t triangles);

/// With a fraction of the triangles, each in one colour so that stripes do not bleed.
Shape FromAfar(const Shape& shape);

float NumberOr(const Json& json, std::string_view key, float otherwise);

}  // namespace marvek::figures
