/*
 * Does arithmetic on vectors, names and colours that reads nothing from the scene.
 */
#include "world/plants/forest_formula.h"

#include <algorithm>

#include "engine/core/text.h"

namespace marvek {

Vec3 SideDirection(const Vec3& right, int side) {
    // Flattening comes before normalizing, so a tilted node still gives a direction of length 1.
    return Normalized(ProjectOnPlane(right * static_cast<float>(side), kUp));
}

bool HasAnyWord(const std::string& lowerName, const std::vector<std::string>& words) {
    return !lowerName.empty() &&
           std::ranges::any_of(words, [&](const std::string& word) { return Contains(lowerName, word); });
}

bool EqualColors(const Color& c1, const Color& c2) {
    return std::abs(c1.r - c2.r) < kColorTolerance && std::abs(c1.g - c2.g) < kColorTolerance &&
           std::abs(c1.b - c2.b) < kColorTolerance;
}

TexelArea TexelBox(int x, int y, int width, int height, const Vec3& zero, const Vec3& max) {
    const float dx = max.x - zero.x, dz = max.z - zero.z;
    // With zero.x 0, max.x 100 and width 10, texel 3 has a half-extent of 5 and its centre at 30 -
    // 5 = 25, so it spans 20 to 30.
    const float ex = dx / static_cast<float>(width) * 0.5f, ez = dz / static_cast<float>(height) * 0.5f;
    const Vec3 centre(static_cast<float>(x) / static_cast<float>(width) * dx + zero.x - ex, 0,
                      static_cast<float>(y) / static_cast<float>(height) * dz + zero.z - ez);
    return {centre, {ex, 0, ez}};
}

}  // namespace marvek
