/*
 * Builds simple workshop furnishings out of basic solids, ready to be placed by a caller.
 */
#include "bake/scenery/indoors.h"

namespace marvek {

Shape Slab(const Vec2& size) {
    // Cells are at most half a metre wide: 3.2 m gives ceil(6.4) = 7.
    return HeightField({size / -2.0f, size}, CeilToInt(size.x * 2), CeilToInt(size.y * 2), [](Vec2) { return 0.0f; });
}

Shape ToolChest(const Finish& body, const Finish& top, const Finish& handles) {
    Shape chest = RoundedBox({1.3f, 1, 0.55f}, 0.03f).Move({0, 0.56f, 0}).Paint(body);
    chest += Box({1.36f, 0.05f, 0.6f}).Move({0, 1.08f, 0}).Paint(top);
    for (int drawer = 0; drawer < 5; ++drawer) {
        chest += Box({1.1f, 0.03f, 0.04f}).Move({0, 0.24f + drawer * 0.17f, -0.28f}).Paint(handles);
    }
    return chest;
}

}  // namespace marvek
