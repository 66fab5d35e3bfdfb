#pragma once

#include <span>

#include "engine/scene/codec.h"

namespace marvek {

/// An index into a `Vec2`.
enum Axis2 { kAcross = 0, kUpright = 1 };

// clang-format off
/// The usual places of a rectangle in its parent. The first nine are points; the others stretch.
enum class UiAnchor {
    TopLeft,    Top,    TopRight,
    Left,       Center, Right,
    BottomLeft, Bottom, BottomRight,
    TopEdge,  MiddleRow,    BottomEdge,
    LeftEdge, MiddleColumn, RightEdge,
    Fill,
};
// clang-format on

/// The part of the parent that the anchor covers: (0, 0) is the parent's lower left corner, (1, 1) its upper right.
Rect AnchorArea(UiAnchor anchor);

/// Room kept free inside a rectangle. In data: one number, [sides, top and bottom], or [left, bottom, right, top].
struct Margins {
    Vec2 low;   ///< left and bottom
    Vec2 high;  ///< right and top

    Vec2 Total() const { return low + high; }
    Rect Inside(const Rect& rect) const { return {rect.position + low, rect.size - Total()}; }
    bool operator==(const Margins&) const = default;
};

template <>
struct Codec<Margins> {
    static void Read(Margins& margins, const Json& json, const Links&);
    static Json Write(const Margins& margins);
};

/// The part that both cover; of no size when they are apart.
Rect Intersection(const Rect& a, const Rect& b);

inline bool HasArea(const Rect& rect) {
    return rect.size.x > 0 && rect.size.y > 0;
}

/// How far each of `rects` has to move so that none overlaps another or any of `fixed`, with `gap` between them all,
/// and each stays inside `within` on each axis on which it fits. They are placed in their order: each keeps its place
/// if it is free, and else takes the nearest free one beside what has been placed.
std::vector<Vec2> SpreadApart(std::span<const Rect> rects, std::span<const Rect> fixed, const Rect& within, float gap);

}  // namespace marvek
