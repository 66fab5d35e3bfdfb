#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

/// The arithmetic of the forest tools, apart from the scene.
namespace marvek {

/// A place beside the road lies within half the free reach seven times in ten, and anywhere within it otherwise.
inline constexpr int kSideDraws = 10, kNearSideDraws = 7;

/// How far out from the road a place may lie for a draw of 0..`kSideDraws` - 1 and the side ray's free `reach`.
inline float SideOffsetLimit(float reach, int draw) {
    return draw < kNearSideDraws ? reach * 0.5f : reach;
}

/// Level and to one side (-1 left, +1 right) of a node whose right is `right`; zero when that points straight up.
Vec3 SideDirection(const Vec3& right, int side);

/// Whether a lower-case material name holds one of `words`. An empty name holds none.
bool HasAnyWord(const std::string& lowerName, const std::vector<std::string>& words);

/// Two map colours are one when red, green and blue each differ by less than this; alpha does not count.
inline constexpr float kColorTolerance = 0.02f;
bool EqualColors(const Color& c1, const Color& c2);

/// A box by its centre and half-extents, which are negative along an axis on which "Max" lies below "Zero".
struct TexelArea {
    Vec3 centre;
    Vec3 extents;

    Vec3 Min() const { return centre - extents; }
};

/// The ground under texel (`x`, `y`) of a `width` by `height` map laid from `zero` to `max` (x along x, y along z), at
/// height 0. Texel x spans zero.x + (x - 1) dx / width to zero.x + x dx / width: one texel toward "Zero", on which the
/// maps that were painted for it rely.
TexelArea TexelBox(int x, int y, int width, int height, const Vec3& zero, const Vec3& max);

/// A count of plants is held in an int; a density from this on is more than that.
inline constexpr float kBeyondCount = 2147483648.0f;

/// How many plants a texel gets at `density` plants per texel: its whole part above 1, else one with that chance, for
/// which `draw` gives 0..1. Empty when the density is beyond a count, infinity included.
template <class Draw>
std::optional<int> CountFromDensity(float density, Draw&& draw) {
    if (density >= kBeyondCount) return std::nullopt;
    if (density > 1) return static_cast<int>(density);
    return draw() < density ? 1 : 0;
}

}  // namespace marvek
