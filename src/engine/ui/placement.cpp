#include "engine/ui/placement.h"

#include "engine/core/checked.h"

namespace marvek {

Rect AnchorArea(UiAnchor anchor) {
    // clang-format off
    static const Rect kAreas[] = {
        {{0, 1},    {0, 0}}, {{0.5f, 1},    {0, 0}}, {{1, 1},    {0, 0}},
        {{0, 0.5f}, {0, 0}}, {{0.5f, 0.5f}, {0, 0}}, {{1, 0.5f}, {0, 0}},
        {{0, 0},    {0, 0}}, {{0.5f, 0},    {0, 0}}, {{1, 0},    {0, 0}},
        {{0, 1},    {1, 0}}, {{0, 0.5f},    {1, 0}}, {{0, 0},    {1, 0}},
        {{0, 0},    {0, 1}}, {{0.5f, 0},    {0, 1}}, {{1, 0},    {0, 1}},
        {{0, 0},    {1, 1}},
    };
    // clang-format on
    return At(kAreas, static_cast<int>(anchor));
}

void Codec<Margins>::Read(Margins& margins, const Json& json, const Links&) {
    if (json.IsNumber()) {
        margins = {Vec2(json.AsFloat()), Vec2(json.AsFloat())};
    } else if (json.Items().size() == 2) {
        margins = {json.AsVec2(), json.AsVec2()};
    } else {
        const Vec4 sides = json.AsVec4();
        margins = {{sides.x, sides.y}, {sides.z, sides.w}};
    }
}

Json Codec<Margins>::Write(const Margins& margins) {
    return Vec4(margins.low, margins.high);
}

Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.position, b.position);
    return {low, glm::max(glm::min(a.Max(), b.Max()) - low, Vec2(0))};
}

}  // namespace marvek
