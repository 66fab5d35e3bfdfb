/*
 * Makes the meshes of the map unit and fits the unit to a car. The recipe writes the screen and
 * its symbols once, under "Navigator", while AddNavigator writes a housing for the car and hangs
 * the shared template beneath it, so both follow one pose. The symbols are flat outlines from
 * Figure, stacked a fraction of a millimetre apart so that their layers do not share a plane.
 */
#include "bake/cars/cockpit/cockpit.h"
#include "bake/mesh/model.h"

/// The map screen. "Navigator/Navigator" puts its meshes together.
namespace marvek::cars {
namespace {

constexpr Vec2 kScreen{0.159f, 0.1138f};  // m, as `QorNavigator` expects

Shape Figure(const Contour& outline, const Color& color, float depth = 0) {
    // The figure faces -z, so a negative depth brings a layer nearer to the reader.
    return Polygon(AtDepth(Oriented(outline), depth)).Flip().Paint({"Materials/Cars/Luminous", color});
}

/// The first two corners are the lower left and the upper right.
Mesh Screen() {
    Mesh mesh;
    for (const Vec2& corner : {Vec2(-0.5f, -0.5f), Vec2(0.5f, 0.5f), Vec2(0.5f, -0.5f), Vec2(-0.5f, 0.5f)}) {
        mesh.positions.emplace_back(corner * kScreen, 0);
        mesh.normals.push_back(-kForward);
        // Both directions are divided by the width, so the map is not stretched: u runs from 0 to
        // 1, but v only from about 0.142 to 0.858.
        mesh.uvs.push_back(0.5f + corner * kScreen / kScreen.x);
    }
    // Both triangles run clockwise as seen from -z, in agreement with the normals.
    mesh.parts = {{"Map", {0, 1, 2, 1, 0, 3}}};
    return mesh;
}

/// Lies flat and points along +z, as does the north arrow.
Shape Arrow() {
    const auto dart = [](float size) {
        return Contour{{0, size}, {-0.75f * size, -0.8f * size}, {0, -0.4f * size}, {0.75f * size, -0.8f * size}};
    };
    // The smaller blue dart lies 0.2 mm above the white one, which shows round it as a border. The
    // turn takes the outline's y to +z and its front to +y.
    return (Figure(dart(0.0115f), kWhite) + Figure(dart(0.008f), {0.08f, 0.36f, 0.95f}, -0.0002f)).Turn(90, 0, 0);
}

Shape North() {
    // A negative tip makes the outline run the other way round, which is why Figure has to orient
    // it before the flip.
    const auto half = [](float tip) { return Contour{{0, tip}, {-0.0036f, 0}, {0.0036f, 0}}; };
    return (Figure(half(0.008f), {1, 0.25f, 0.2f}) + Figure(half(-0.008f), kWhite)).Turn(90, 0, 0);
}

/// A spanner on a disc.
Shape Service() {
    constexpr Color kDisc{0.85f, 0.2f, 0.12f};
    Shape spanner = Figure(Moved(Rectangle({0.0024f, 0.009f}), {0, -0.0015f}), kWhite, -0.0002f);
    spanner += Figure(Moved(Circle(0.003f, 10), {0, 0.003f}), kWhite, -0.0002f);
    // In the disc's colour and above the white, this bar looks like a gap in the head: it runs
    // from 2.8 to 6.8 mm, past the head's top at 6 mm, and so leaves the jaws open.
    spanner += Figure(Moved(Rectangle({0.002f, 0.004f}), {0, 0.0048f}), kDisc, -0.0004f);
    return Figure(Circle(0.008f, 16), kDisc) + spanner.Turn(0, 0, -45);
}

Shape Housing() {
    // The box's front lies 1.5 mm behind the unit's origin.
    Shape housing = RoundedBox(Vec3(kScreen + 0.014f, 0.016f), 0.005f).Move({0, 0, 0.0095f});
    housing += Box({0.07f, 0.06f, 0.014f}).Move({0, -kScreen.y / 2 - 0.015f, 0.018f});
    return housing.Paint(kRubber);
}

}  // namespace

void AddNavigator(CarTemplate& car) {
    const CockpitLayout& cockpit = car.layout.cockpit;
    const Vec3 place(0.01f, cockpit.dashTop + 0.02f, cockpit.console.position.z - 0.035f);
    Json unit = ShownPart("NavigatorHousing", car.WriteMesh("NavigatorHousing", Housing()), {place, Euler(12, 20, 0)});
    unit["children"].Push(Json::Object({{"template", "Navigator/Navigator"}}));
    car.Override("Cockpit")["children"].Push(unit);
}

RECIPE(Navigator) {
    plan.Add("Meshes", [](Job& job) {
        job.WriteMesh("Navigator/Screen", Screen());
        WriteModel(job, "Navigator/Bar", Figure(Rectangle({kScreen.x, 0.02f}), {0.06f, 0.08f, 0.13f}));
        WriteModel(job, "Navigator/Arrow", Arrow());
        WriteModel(job, "Navigator/North", North());
        WriteModel(job, "Navigator/Service", Service());
    });
}

}  // namespace marvek::cars
