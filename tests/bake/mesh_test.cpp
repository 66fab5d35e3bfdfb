/*
 * Measures shapes made by the mesh tools against results known from geometry. Volume and area are
 * the two gauges: the volume shows that solids are closed and face outwards, and the area that
 * cutting neither loses nor doubles any surface. Rays then show where a hole is, and vertex
 * colours and materials show what shading and simplifying leave in place. Most tests work on a
 * flat floor of 4 by 4 around the origin, whose area of 16 the expected numbers rest on.
 */
#include <gtest/gtest.h>

#include "bake/mesh/contact_shading.h"
#include "bake/mesh/cutting.h"
#include "bake/mesh/simplify.h"
#include "bake/mesh/solids.h"

namespace marvek {
namespace {

/// Right only for a closed surface that faces outwards. Measured from off centre, so that a missing face shows.
float Volume(const Shape& shape) {
    float volume = 0;
    for (const Shape::Triangle& triangle : shape.triangles) {
        // Each triangle forms a tetrahedron with the fixed point. The area normal is twice as long
        // as the area, so a third of base times height becomes a sixth.
        volume += Dot(shape.vertices[triangle.corners[0]].position - Vec3(3, 4, 5), shape.AreaNormal(triangle)) / 6;
    }
    return volume;
}

float Area(const Shape& shape) {
    float area = 0;
    for (const Shape::Triangle& triangle : shape.triangles) area += Length(shape.AreaNormal(triangle)) / 2;
    return area;
}

Shape Floor(int cells) {
    return HeightField({{-2, -2}, {4, 4}}, cells, cells, [](Vec2) { return 0.0f; });
}

TEST(Solids, AreClosedAndFaceOutwards) {
    // A square of 2 by 2 without one quarter, so its area is 3 and its outline is 8 long.
    const Contour letterL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    // The rounded box is a core of 1, six slabs making 3, twelve quarter rods making 0.75 pi, and
    // eight corners making one ball of pi / 6. A bevel of 0.1 takes 0.005 off per unit of edge,
    // over 8 units at both ends: 0.08. The ring is 2 pi² times 2 times 0.5².
    const struct {
        const char* name;
        Shape shape;
        float volume;
    } cases[] = {
        {"box", Box({1, 2, 3}), 6},
        {"mirrored", Box({1, 2, 3}).Move({2, 0, 0}).Turn(10, 20, 30).AddMirrored(), 12},
        {"rounded box", RoundedBox({2, 2, 2}, 0.5f, 8), 1 + 3 + 0.75f * kPi + kPi / 6},
        {"cone", Cylinder(1, 0, 3, 64), kPi},
        {"sphere", Sphere(1, 64), 4 * kPi / 3},
        {"concave", Extrude(letterL, 2), 6},
        {"bevelled", Extrude(letterL, 2, 0.1f), 6 - 8 * 0.01f},
        {"mitred", Sweep(Rectangle({1, 1}), {{0, 0, 0}, {0, 0, 2}, {3, 0, 2}}), 5},
        {"upright tube", Tube({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}}, 0.5f, 64), kPi},
        {"ring", Tube(AtDepth(Circle(2, 64), 0), 0.5f, 64, true), kPi * kPi},
    };
    for (const auto& [name, shape, volume] : cases) {
        // Flat facets cut a little off round forms, hence a tolerance of 0.6 percent.
        EXPECT_NEAR(Volume(shape), volume, volume * 0.006f) << name;
        for (const Shape::Triangle& triangle : shape.triangles) {
            // The winding of a triangle and its stored normal have to agree, or it would be lit
            // from the wrong side.
            ASSERT_GT(Dot(shape.AreaNormal(triangle), shape.vertices[triangle.corners[0]].normal), 0) << name;
        }
    }
}

TEST(Solids, RibbonsAndGroundFaceUp) {
    for (const Shape::Vertex& vertex : Ribbon({{0, 0, 0}, {0, 0, 5}}, 2).vertices) {
        EXPECT_EQ(vertex.normal, kUp);
        // Across the width of 2, u runs from 0 to 1, so x = 0.5 gives 0.75. Along the ribbon v is
        // in metres.
        EXPECT_EQ(vertex.uv, Vec2((vertex.position.x + 1) / 2, vertex.position.z));
    }
    for (const Shape::Vertex& vertex : Floor(2).vertices) EXPECT_EQ(vertex.normal, kUp);
}

TEST(Shape, CreasesKeepRimsCrispAndWallsRound) {
    // Twelve sides meet at 30 degrees, under the limit of 40, and are smoothed. The rims meet at
    // 90 and stay sharp.
    const Shape cylinder = Cylinder(1, 1, 1, 12).Crease(40).Weld().Scale({1, 3, 1});
    for (const Shape::Vertex& vertex : cylinder.vertices) {
        const Vec3 radial(vertex.position.x, 0, vertex.position.z);
        // The radius is 1, so the position without its height is already the unit normal of the
        // wall.
        EXPECT_TRUE(std::abs(vertex.normal.y) > 0.999f || Distance(vertex.normal, radial) < 1e-3f);
    }
}

TEST(Cutting, SharesTheSurfaceOutAndKeepsItsMaterials) {
    Shape floor = Floor(3).Paint({"Stone"}) + Floor(1).Move({10, 0, 0}).Paint({"Wood"});
    const Contour hole = Moved(Circle(1, 12), {0.3f, 0.2f});

    // The floor is changed in place and loses exactly what is returned.
    const Shape piece = CutOut(floor, Prism(hole, kRight, kForward));

    // A circle of twelve sides has the area 6 sin 30°, which is 3. The two floors together have
    // 32.
    EXPECT_NEAR(Area(piece), 3, 1e-3f);
    EXPECT_NEAR(Area(floor), 32 - 3, 1e-3f);
    EXPECT_EQ(piece.materials[piece.triangles[0].slot], "Stone");
    EXPECT_EQ(floor.materials[floor.triangles.back().slot], "Wood");
    // The hole reaches 1 from x = 0.3, so 1.2 lies within it and 1.4 just outside.
    EXPECT_FALSE(RayCaster(floor).Cast({{1.2f, 1, 0.2f}, -kUp}));
    EXPECT_FLOAT_EQ(RayCaster(floor).Cast({{1.4f, 1, 0.2f}, -kUp}).value().distance, 1);
}

TEST(Cutting, CopesWithHolesInsideOneFaceAndThroughCorners) {
    // One hole lies inside a single triangle, one has a corner on the floor's own corner, and one
    // runs the full width and leaves two pieces.
    for (const Contour& hole :
         {Moved(Circle(0.4f, 7), {1, -1}), Contour{{-2, -2}, {2, 0}, {0, 2}}, Rectangle({4, 1})}) {
        Shape floor = Floor(1);
        EXPECT_NEAR(Area(CutOut(floor, Prism(hole, kRight, kForward))), SignedArea(hole), 1e-3f);
        EXPECT_NEAR(Area(floor), 16 - SignedArea(hole), 1e-3f);
    }
}

TEST(ContactShading, DarkensOnlyWhatIsCovered) {
    Shape floor = Floor(4);
    ShadeContacts(floor, RayCaster(floor + Box({1.5f, 0.1f, 1.5f}).Move({0, 0.2f, 0})), {});
    for (const Shape::Vertex& vertex : floor.vertices) {
        // With cells of 1 m, only the middle vertex lies under the box, which reaches 0.75 out.
        // Those between it and 2 m may be shaded in part and are not checked.
        if (Length(vertex.position) == 0) {
            EXPECT_LT(vertex.color.r, 0.65f);
        } else if (Length(vertex.position) >= 2) {
            EXPECT_GT(vertex.color.r, 0.999f);
        }
    }
}

TEST(Simplified, KeepsTheFormAndMaterialsWithinTheBudget) {
    const Shape near = Sphere(1, 48).Paint({"Leaves"}) + RoundedBox({1, 1, 4}, 0.1f, 6).Move({3, 0, 0}).Paint({"Bark"});

    const Shape far = Simplified(near, 300);

    EXPECT_LE(far.triangles.size(), 300u);
    EXPECT_NEAR(Volume(far), Volume(near), Volume(near) * 0.12f);
    for (const Shape::Triangle& triangle : far.triangles) {
        // The ball ends at x = 1 and the box begins at 2.5, so 2 tells which one a triangle came
        // from.
        ASSERT_EQ(far.materials[triangle.slot], far.vertices[triangle.corners[0]].position.x > 2 ? "Bark" : "Leaves");
    }
}

}  // namespace
}  // namespace marvek
