#include "engine/ui/placement.h"

#include <algorithm>

#include "engine/core/checked.h"

namespace marvek {
namespace {

constexpr int kSpreadRounds = 200;  // a dozen on one spot settle in fewer

Rect Grown(const Rect& rect, float by) {
    return {rect.position - by, rect.size + 2 * by};
}

/// The shorter way for `rect` to leave `other`; nothing when they are apart. Of two with one centre, `tie` says
/// which way this one goes.
Vec2 WayOut(const Rect& rect, const Rect& other, float tie) {
    const Rect overlap = Intersection(rect, other);
    if (!HasArea(overlap)) return {};
    const int axis = overlap.size.x < overlap.size.y ? kAcross : kUpright;
    const float away = rect.Center()[axis] - other.Center()[axis];
    Vec2 way{};
    way[axis] = (away > 0 ? 1 : away < 0 ? -1 : tie) * overlap.size[axis];
    return way;
}

/// What brings `rect` inside `within` on each axis on which it fits.
Vec2 WayIn(const Rect& rect, const Rect& within) {
    Vec2 way{};
    for (const int axis : {kAcross, kUpright}) {
        if (rect.size[axis] > within.size[axis]) continue;
        const float lowest = within.position[axis];
        const float highest = within.Max()[axis] - rect.size[axis];
        way[axis] = std::clamp(rect.position[axis], lowest, highest) - rect.position[axis];
    }
    return way;
}

}  // namespace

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

std::vector<Vec2> SpreadApart(std::span<const Rect> rects, std::span<const Rect> fixed, const Rect& within, float gap) {
    // Each rectangle keeps half the gap around itself, so that two of them keep all of it between them.
    const float half = gap / 2;
    std::vector<Rect> placed;
    for (const Rect& rect : rects) placed.push_back(Grown(rect, half));
    std::vector<Rect> obstacles;
    for (const Rect& rect : fixed) obstacles.push_back(Grown(rect, half));
    const Rect room = Grown(within, half);

    for (int round = 0; round < kSpreadRounds; ++round) {
        bool crowded = false;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                const Vec2 way = WayOut(placed[i], placed[j], -1);
                placed[i].position += way / 2.0f;
                placed[j].position -= way / 2.0f;
                crowded |= way != Vec2();
            }
            for (const Rect& obstacle : obstacles) {
                const Vec2 way = WayOut(placed[i], obstacle, 1);
                placed[i].position += way;
                crowded |= way != Vec2();
            }
        }
        for (Rect& rect : placed) {
            const Vec2 way = WayIn(rect, room);
            rect.position += way;
            crowded |= way != Vec2();
        }
        if (!crowded) break;
    }

    std::vector<Vec2> moves;
    for (std::size_t i = 0; i < placed.size(); ++i)
        moves.push_back(placed[i].position - Grown(rects[i], half).position);
    return moves;
}

}  // namespace marvek
