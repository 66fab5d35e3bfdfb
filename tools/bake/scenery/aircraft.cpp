#include <numbers>

#include "bake/mesh/model.h"
#include "bake/mesh/solids.h"
#include "bake/scenery/noise_tile.h"

// "Scenery/AircraftModel": a twin-engined airliner in a white and blue livery, nose along +z, for the sky over the
// roads. It is seen from far below, so it is one mesh of one material, coloured by its vertices.
namespace marvek {
namespace {

constexpr Color kSnow = Rgb(0xF2F4F6), kBelly = Rgb(0xB8BEC6), kBlue = Rgb(0x1C4C9C), kWindow = Rgb(0x30363E);
constexpr Color kWing = Rgb(0xC8CDD3), kEngine = Rgb(0x9AA2AC), kIntake = Rgb(0x202428);
constexpr float kRadius = 1.95f;  // m
constexpr int kSides = 24;

/// The fuselage's height and radius along it, from the tail (z < 0) to the nose.
struct Station {
    float z, y, radius;
};

constexpr Station kFuselage[] = {
    {-17, 1.35f, 0.12f}, {-15.5f, 1.05f, 0.55f}, {-13, 0.62f, 1.2f},  {-9.5f, 0.12f, 1.85f},
    {-6, 0, kRadius},    {9, 0, kRadius},        {12, -0.05f, 1.88f}, {14.5f, -0.2f, 1.55f},
    {16, -0.38f, 1.05f}, {16.8f, -0.5f, 0.55f},  {17, -0.55f, 0.08f},
};

/// The livery runs along the fuselage: a pale belly, a blue cheat line with the windows above it, and white on top.
Color LiveryAt(const Vec3& point, float radius) {
    const float up = radius > 0.3f ? point.y / radius : 1;
    if (up < -0.45f) return kBelly;
    if (up < 0.05f) return kSnow;
    if (up < 0.22f) return kBlue;
    if (up < 0.34f && point.z > -9 && point.z < 13.5f) return kWindow;
    return kSnow;
}

Shape Fuselage() {
    std::vector<Path> rings;
    for (const auto& [z, y, radius] : kFuselage) rings.push_back(AtDepth(Moved(Circle(radius, kSides), {0, y}), z));
    Shape body = Loft(rings, {.closed = true, .capped = true, .crease = 70});
    body.Edit([](Shape::Vertex& vertex) {
        const Station* nearest = &kFuselage[0];
        for (const Station& station : kFuselage) {
            if (std::abs(station.z - vertex.position.z) < std::abs(nearest->z - vertex.position.z)) nearest = &station;
        }
        vertex.color = LiveryAt(vertex.position - Vec3(0, nearest->y, 0), nearest->radius);
    });
    // The cockpit's windscreen, dark across the nose.
    body.Edit([](Shape::Vertex& vertex) {
        const Vec3& p = vertex.position;
        if (p.z > 14.2f && p.z < 16.2f && p.y > 0.05f && p.y < 0.75f) vertex.color = kWindow;
    });
    return body;
}

/// A thin lifting surface that reaches out along +z from its root: chord along x from the leading edge at 0, swept
/// back and raised as it goes.
Shape Surface(float span, float rootChord, float tipChord, float sweepDegrees, float dihedralDegrees, float thickness) {
    const float sweep = std::tan(sweepDegrees * std::numbers::pi_v<float> / 180);
    const float rise = std::tan(dihedralDegrees * std::numbers::pi_v<float> / 180);
    std::vector<Path> sections;
    for (const float share : {0.0f, 0.5f, 1.0f}) {
        const float chord = rootChord + (tipChord - rootChord) * share, z = span * share;
        const float t = thickness * chord / rootChord;
        const Contour airfoil{{0, 0},
                              {0.12f * chord, 0.45f * t},
                              {0.4f * chord, 0.5f * t},
                              {chord, 0.04f * t},
                              {chord, -0.02f * t},
                              {0.4f * chord, -0.3f * t},
                              {0.12f * chord, -0.28f * t}};
        sections.push_back(AtDepth(Moved(Oriented(airfoil), {z * sweep, z * rise}), z));
    }
    return Loft(sections, {.closed = true, .capped = true, .crease = 60});
}

/// A nacelle along z, its intake at the front.
Shape Engine() {
    Shape nacelle = Lathe({{0, -2.1f}, {0.55f, -2.0f}, {0.82f, -1.2f}, {0.85f, 0.6f}, {0.78f, 1.6f}, {0, 1.6f}}, 16);
    nacelle.Edit([](Shape::Vertex& vertex) { vertex.color = vertex.position.y > 1.55f ? kIntake : kEngine; });
    return nacelle.Turn(-90, 0, 0);
}

Shape Airliner() {
    Shape aircraft = Fuselage();
    // Right wing, from the fuselage's side to the tip; its chord lies along -z once it is turned out to +x.
    Shape wing = Surface(15.5f, 6.2f, 1.6f, 27, 5, 0.7f).Turn(0, 90, 0).Move({0.6f, -1.1f, 4.2f});
    wing.Edit([](Shape::Vertex& vertex) { vertex.color = kWing; });
    Shape engine = Engine().Move({5.6f, -1.75f, 5.2f});
    engine += Box({0.18f, 0.7f, 2.2f}).Move({5.6f, -1.05f, 3.4f}).Tint(kEngine);  // the pylon
    Shape tailplane = Surface(5.8f, 3.2f, 1.2f, 30, 6, 0.35f).Turn(0, 90, 0).Move({0.2f, 0.9f, -12.2f});
    tailplane.Edit([](Shape::Vertex& vertex) { vertex.color = kSnow; });
    aircraft += (wing + engine + tailplane).AddMirrored();
    Shape fin = Surface(6.2f, 5.2f, 1.9f, 38, 0, 0.4f).Turn(-90, 90, 0).Move({0, 1.2f, -10.8f});
    fin.Edit([](Shape::Vertex& vertex) { vertex.color = vertex.position.y > 2.4f ? kBlue : kSnow; });
    aircraft += fin;
    return aircraft.SetMaterial("Scenery/AircraftSkin");
}

}  // namespace

RECIPE(Aircraft) {
    plan.Add("Model", [](Job& job) { WriteModel(job, "Scenery/AircraftModel", Airliner()); });
}

}  // namespace marvek
