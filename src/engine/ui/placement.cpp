#include "engine/ui/placement.h"

#include <algorithm>
#include <array>

#include "engine/core/checked.h"

namespace marvek {
namespace {

Rect Grown(const Rect& rect, float by) {
    return {rect.position - by, rect.size + 2 * by};
}

/// What brings `rect` inside `within` on each axis on which it fits.
Rect KeptInside(Rect rect, const Rect& within) {
    for (const int axis : {kAcross, kUpright}) {
        if (rect.size[axis] > within.size[axis]) continue;
        rect.position[axis] =
            std::clamp(rect.position[axis], within.position[axis], within.Max()[axis] - rect.size[axis]);
    }
    return rect;
}

/// The eight places round `other` where `rect` just touches it: four along one axis, and four at its corners.
std::array<Rect, 8> Around(const Rect& rect, const Rect& other) {
    const float left = other.position.x - rect.size.x, right = other.Max().x;
    const float below = other.position.y - rect.size.y, above = other.Max().y;
    const Vec2 at = rect.position;
    const auto place = [&](float x, float y) { return Rect{{x, y}, rect.size}; };
    return {place(left, at.y),  place(right, at.y),  place(at.x, below), place(at.x, above),
            place(left, below), place(right, below), place(left, above), place(right, above)};
}

/// The free place nearest to `wanted` among those that touch what is taken; `wanted` itself when none is free.
/// Beyond the outermost of what is taken, one of them always is, unless the room is full.
Rect NearestFree(const Rect& wanted, std::span<const Rect> taken, const Rect& room) {
    std::vector<Rect> tries{KeptInside(wanted, room)};
    for (const Rect& other : taken) {
        for (const Rect& place : Around(wanted, other)) tries.push_back(KeptInside(place, room));
    }
    std::ranges::sort(tries, {}, [&](const Rect& place) { return Length(place.position - wanted.position); });
    const auto free = [&](const Rect& place) {
        return std::ranges::none_of(taken, [&](const Rect& other) { return HasArea(Intersection(place, other)); });
    };
    const auto found = std::ranges::find_if(tries, free);
    return found == tries.end() ? wanted : *found;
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
    std::vector<Rect> taken;
    for (const Rect& rect : fixed) taken.push_back(Grown(rect, half));
    const Rect room = Grown(within, half);

    // In their order: an earlier one keeps its place, and a later one takes the nearest that is left.
    std::vector<Vec2> moves;
    for (const Rect& rect : rects) {
        const Rect wanted = Grown(rect, half);
        taken.push_back(NearestFree(wanted, taken, room));
        moves.push_back(taken.back().position - wanted.position);
    }
    return moves;
}

}  // namespace marvek
