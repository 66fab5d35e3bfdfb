/*
 * Builds a seated figure that fits itself to a cockpit layout. BuildDriver hangs the head on the
 * eye point, stretches the torso from the hip to a neck below the eye, and leads the arms to the
 * steering wheel and the legs to the dashboard's foot. Bodies are rings joined by Stacked, limbs
 * are tubes. There is no skeleton, so a new cockpit changes the pose by its points alone.
 */
#include "bake/cars/car_model.h"

namespace marvek::cars {
namespace {

const Finish kSkin = kMatt.Tinted({0.86f, 0.66f, 0.54f});
const Finish kHair = kMatt.Tinted({0.24f, 0.17f, 0.12f});
const Finish kCap = kMatt.Tinted({0.24f, 0.25f, 0.27f});
const Finish kJacket = kSuit;
const Finish kTrousers = kMatt.Tinted({0.16f, 0.18f, 0.22f});

/// A level ring of a body: an ellipse about a point.
struct Slice {
    Vec3 middle;
    Vec2 radii;
};

// Joins rings of eight points each, listed from the bottom up. In `radii`, x is across the body
// and y is fore and aft.
Shape Stacked(const std::vector<Slice>& slices, const Finish& finish) {
    std::vector<Path> rings;
    for (const auto& [middle, radii] : slices) {
        Path& ring = rings.emplace_back();
        for (const Vec2& point : Ellipse(radii, 8)) ring.push_back(middle + Vec3(point.x, 0, -point.y));
    }
    return Loft(rings, {.closed = true, .crease = 80}).Paint(finish);
}

/// In a peaked cap, about the point between the eyes.
Shape Head() {
    Shape head = Stacked({{{0, -0.16f, -0.095f}, {0.052f, 0.052f}},
                          {{0, -0.12f, -0.088f}, {0.05f, 0.055f}},
                          {{0, -0.11f, -0.066f}, {0.055f, 0.078f}},
                          {{0, -0.05f, -0.076f}, {0.075f, 0.092f}},
                          {{0, 0.03f, -0.084f}, {0.08f, 0.098f}}},
                         kSkin);
    // Takes the back of the skull out of the head and puts it back painted as hair: what lies
    // behind the slanting plane and above y = -0.08. No second layer is needed over the skin.
    head += CutOut(head, {{{0, -0.085f, -0.13f}, Normalized(Vec3(0, -0.5f, 1))}, {{0, -0.08f, 0}, -kUp}}).Paint(kHair);
    head += Cylinder(0.017f, 0, 0.05f, 3).Move({0, -0.045f, 0.01f}).Paint(Shaded(kSkin, 0.92f));
    head += Card({0.024f, 0.012f}).Turn(0, 200, 0).Move({0.031f, -0.002f, 0.004f}).Paint(kHair).AddMirrored();
    // The last ring has no radius and closes the crown in a point.
    head += Stacked(
        {{{0, 0.025f, -0.084f}, {0.086f, 0.104f}}, {{0, 0.08f, -0.084f}, {0.068f, 0.084f}}, {{0, 0.1f, -0.084f}, {}}},
        kCap);
    const Path peak{
        {-0.07f, 0.03f, -0.03f}, {-0.055f, 0.024f, 0.075f}, {0.055f, 0.024f, 0.075f}, {0.07f, 0.03f, -0.03f}};
    // The peak is a single sheet, so it needs back faces to be seen from below.
    return head + Polygon(peak).AddBackFaces().Paint(kCap);
}

Shape Torso(const Vec3& hip, const Vec3& neck) {
    // Shares may go past the ends: with 0.5 m from hip to neck, -0.15 starts the jacket 7.5 cm
    // below the hip.
    const auto at = [&](float share) { return hip + (neck - hip) * share; };
    return Stacked({{at(-0.15f), {0.17f, 0.11f}},
                    {at(0.45f), {0.18f, 0.12f}},
                    {at(0.9f), {0.225f, 0.1f}},
                    {at(1), {0.07f, 0.07f}},
                    {at(1.03f), {0.05f, 0.05f}}},
                   kJacket);
}

}  // namespace

Shape BuildDriver(const CockpitLayout& cockpit) {
    const Vec3 hip = cockpit.hip, neck = cockpit.eye + Vec3(0, -0.14f, -0.095f);
    Shape driver = Head().Move(cockpit.eye) + Torso(hip, neck);
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 shoulder = Lerp(hip, neck, 0.82f) + Vec3(side * 0.18f, 0, 0);
        // In the wheel's own frame, then turned with it. The offset is about 0.95 radii long, so
        // the hands lie near the rim, a little above its middle.
        const Vec3 hand = cockpit.steeringWheel.position +
                          cockpit.steeringWheel.rotation * Vec3(side * 0.93f, 0.2f, 0) * cockpit.steeringRadius;
        const Vec3 elbow = Lerp(shoulder, hand, 0.5f) + Vec3(side * 0.03f, -0.12f, 0);
        // The sleeve stops at 85% of the forearm and leaves the rest to the hand.
        driver += Tube({shoulder, elbow, Lerp(elbow, hand, 0.85f)}, 0.044f, 5).Paint(kJacket);
        driver += Sphere(0.042f, 6).Move(hand).Paint(kSkin);
        // Fixed lengths from the hip; only the foot follows the cockpit, 8 cm above its floor.
        const Vec3 thigh = hip + Vec3(side * 0.09f, -0.02f, 0), knee = thigh + Vec3(side * 0.03f, 0.09f, 0.44f);
        driver += Tube({thigh, knee, {knee.x, cockpit.floor + 0.08f, cockpit.dashFace}}, 0.068f, 5).Paint(kTrousers);
    }
    return driver;
}

}  // namespace marvek::cars
