#include "bake/cars/car_model.h"

namespace marvek::cars {
namespace {

const Finish kSkin = kMatt.Tinted({0.86f, 0.66f, 0.54f});
const Finish kHair = kMatt.Tinted({0.24f, 0.17f, 0.12f});
const Finish kJacket = kMatt.Tinted({0.2f, 0.29f, 0.42f});
const Finish kTrousers = kMatt.Tinted({0.16f, 0.18f, 0.22f});

/// About the point between the eyes.
Shape Head() {
    Shape head = Lathe({{0.045f, -0.17f},
                        {0.047f, -0.12f},
                        {0.07f, -0.075f},
                        {0.079f, 0},
                        {0.068f, 0.06f},
                        {0.04f, 0.092f},
                        {0, 0.1f}},
                       8, 90);
    head.Scale({1, 1, 1.18f}).Paint(kSkin);
    const Shape hair = CutOut(head, {{{0, 0.005f, 0}, Normalized(Vec3(0, -1, 0.62f))}}).Inflate(0.005f).Paint(kHair);
    const Shape glasses = Clipped(head, {{{0, 0.016f, 0}, kUp}, {{0, -0.016f, 0}, -kUp}, {{0, 0, 0.035f}, -kForward}})
                              .Inflate(0.004f)
                              .Paint(kVoid);
    return (head + hair + glasses).Move({0, 0, -0.08f});
}

Shape Torso(const Vec3& hip, const Vec3& neck) {
    const struct {
        float share;
        Vec2 radii;
    } kLevels[] = {{-0.15f, {0.17f, 0.11f}}, {0.4f, {0.165f, 0.11f}}, {0.85f, {0.21f, 0.1f}}, {1, {0.06f, 0.055f}}};
    std::vector<Path> rings;
    for (const auto& [share, radii] : kLevels) {
        Path& ring = rings.emplace_back();
        for (const Vec2& point : Ellipse(radii, 8))
            ring.push_back(hip + (neck - hip) * share + Vec3(point.x, 0, -point.y));
    }
    return Loft(rings, {.closed = true, .crease = 90}).Paint(kJacket);
}

}  // namespace

Shape BuildDriver(const CockpitLayout& cockpit) {
    const Vec3 hip = cockpit.hip, neck = cockpit.eye + Vec3(0, -0.15f, -0.09f);
    Shape driver = Head().Move(cockpit.eye) + Torso(hip, neck);
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 shoulder = Lerp(hip, neck, 0.82f) + Vec3(side * 0.18f, 0, 0);
        const Vec3 hand = cockpit.steeringWheel.position +
                          cockpit.steeringWheel.rotation * Vec3(side * 0.93f, 0.2f, 0) * cockpit.steeringRadius;
        const Vec3 elbow = Lerp(shoulder, hand, 0.5f) + Vec3(side * 0.03f, -0.12f, 0);
        driver += Tube({shoulder, elbow, Lerp(elbow, hand, 0.85f)}, 0.044f, 5).Paint(kJacket);
        driver += Sphere(0.042f, 6).Move(hand).Paint(kSkin);
        const Vec3 thigh = hip + Vec3(side * 0.09f, -0.02f, 0), knee = thigh + Vec3(side * 0.03f, 0.09f, 0.44f);
        driver += Tube({thigh, knee, {knee.x, cockpit.floor + 0.08f, cockpit.dashFace}}, 0.068f, 5).Paint(kTrousers);
    }
    return driver;
}

}  // namespace marvek::cars
