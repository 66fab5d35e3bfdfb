/*
 * Builds background props from simple shapes: prisms, a palace with windows, and a lantern. A Prop
 * carries its shape together with the boxes that are solid and the points of its lamps, and Join
 * keeps the three in step when props are combined.
 */
#include "bake/backgrounds/architecture.h"

#include "engine/core/random.h"

namespace marvek {

using namespace finishes;

Shape Prism(float bottomRadius, float topRadius, float from, float to, int sides, const Finish& finish) {
    // Turning by half a side, 45 degrees for four sides, swaps the places of corners and flats.
    return Clad(
        Cylinder(bottomRadius, topRadius, to - from, sides).Crease(20).Turn(0, 180.0f / sides, 0).Move(kUp * from),
        finish);
}

Prop Palace(const Vec3& size, const Vec2& bay, const Finish& wall, const Finish& trim) {
    constexpr float kFooting = 3;  // m
    const Vec3 corner(size.x / 2, size.y, size.z / 2), low(-corner.x, -kFooting, -corner.z), ledge(0.5f, 0, 0.5f);
    Shape palace = Block(low, corner, wall);
    palace += Block(Vec3(low.x, size.y - 0.6f, low.z) - ledge, corner + ledge + kUp * 0.3f, trim);

    // Seeded from the size, so a palace of the same measurements gets the same lit windows in each
    // bake.
    Random random(RoundToInt(size.x + size.y));
    for (int side = 0; side < 4; ++side) {
        const float width = side % 2 ? size.z : size.x, out = side % 2 ? corner.x : corner.z;
        // Only whole bays fit: a 40 m side with 6 m bays has 6 columns, centred from -15 to 15. A
        // metre at the top stays free of rows.
        const int columns = FloorToInt(width / bay.x), rows = FloorToInt((size.y - 1) / bay.y);
        Shape facade;
        for (int column = 0; column < columns; ++column) {
            const float x = (column - (columns - 1) / 2.0f) * bay.x;
            facade += Card({bay.x * 0.14f, size.y}).Move({x + bay.x / 2, size.y / 2, -0.15f}).Paint(trim);
            for (int row = 0; row < rows; ++row) {
                facade += Card(bay * Vec2(0.45f, 0.6f))
                              .Move({x, (row + 0.6f) * bay.y, -0.15f})
                              .Paint(random.Chance(0.45f) ? kLitWindow : kWindow);
            }
        }
        // Each front is built facing -z, pushed out to its wall and only then turned; turning
        // first would push all four the same way.
        palace += facade.Move({0, 0, -out}).Turn(0, 90.0f * side, 0);
    }
    return {palace, {{low, corner}}};
}

// The part is taken by value, so the caller's prop keeps its place and can be joined again
// elsewhere.
void Join(Prop& whole, Prop part, const Vec3& offset) {
    whole.shape += part.shape.Move(offset);
    for (const Bounds& solid : part.solids) whole.solids.push_back({solid.min + offset, solid.max + offset});
    for (const Vec3& lamp : part.lamps) whole.lamps.push_back(lamp + offset);
}

Prop Lantern() {
    Shape post = Lathe({{0.26f, 0}, {0.2f, 0.7f}, {0.1f, 0.95f}, {0.06f, 4.7f}, {0, 4.7f}}, 8).Paint(kTarred);
    post += Tube({{0, 3.7f, 0}, {0.5f, 3.7f, 0}, {0.65f, 4.05f, 0}}, 0.035f, 5).Paint(kTarred).AddMirrored();
    post += (Sphere(0.22f, 8).Move({0.65f, 4.22f, 0}).AddMirrored() + Sphere(0.26f, 8).Move({0, 4.9f, 0})).Paint(kLamp);
    return {post, {{{-0.2f, 0, -0.2f}, {0.2f, 3, 0.2f}}}, {{0, 4.7f, 0}}};
}

Contour Outline(const Rect& area) {
    return RoundCorners(Moved(Rectangle(area.size), area.Center()), 4, 3);
}

}  // namespace marvek
