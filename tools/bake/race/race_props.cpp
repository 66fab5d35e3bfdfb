#include <algorithm>
#include <array>

#include "bake/mesh/model.h"
#include "bake/mesh/solids.h"
#include "bake/scenery/noise_tile.h"
#include "engine/core/math.h"
#include "engine/core/rotation.h"

// The pieces of an online room's race: the star that is picked up, the chicken in its parts, which its clips move,
// and the ball with its panels.
namespace marvek {
namespace {

constexpr Color kFeathers = Rgb(0xF4EEE0), kComb = Rgb(0xD0241C), kHorn = Rgb(0xF0A81E), kEye = Rgb(0x141210);
constexpr Color kPanelDark = Rgb(0x1A1C22), kPanelLight = Rgb(0xF6F6F2), kSeam = Rgb(0x5A5C60);

/// A flat triangle, front to the side where the corners run anticlockwise.
void AddFacet(Shape& shape, const Vec3& a, const Vec3& b, const Vec3& c, const Color& color, std::uint32_t slot) {
    const Vec3 normal = Normalized(Cross(b - a, c - a));
    const auto corner = [&](const Vec3& p) { return shape.AddVertex({p, normal, {}, color}); };
    const std::uint32_t i = corner(a), j = corner(b), k = corner(c);
    shape.AddTriangle(i, j, k, slot);
}

/// A five-pointed star, cut like a gem: each face of a point leans back from a ridge to its tip.
Shape Star(float outer, float inner, float depth) {
    Shape star;
    const std::uint32_t slot = star.Slot("Race/Star");
    std::array<Vec3, 10> rim;
    for (int i = 0; i < 10; ++i) {
        const float angle = (90 + 36.0f * i) * kDegToRad;
        rim[i] = Vec3(std::cos(angle), std::sin(angle), 0) * (i % 2 ? inner : outer);
    }
    const Vec3 front(0, 0, depth), back(0, 0, -depth);
    for (int i = 0; i < 10; ++i) {
        const Vec3 &a = rim[i], &b = rim[(i + 1) % 10];
        const Color shade = i % 2 ? Rgb(0xDCDCDC) : kWhite;
        AddFacet(star, front, a, b, shade, slot);
        AddFacet(star, back, b, a, shade, slot);
    }
    return star;
}

Shape Egg(const Vec3& radii, const Color& color, int sides = 14) {
    return Sphere(1, sides).Scale(radii).Tint(color);
}

/// From the feet up: a hen of about 0.55 m that looks along +z. The parts hang from their joints.
Shape ChickenBody() {
    Shape body = Egg({0.15f, 0.14f, 0.2f}, kFeathers, 16).Move({0, 0.3f, -0.01f});
    body += Egg({0.11f, 0.12f, 0.1f}, kFeathers).Turn(-25, 0, 0).Move({0, 0.31f, 0.12f});  // the breast
    for (const float fan : {-1.0f, 0.0f, 1.0f}) {
        body += Egg({0.03f, 0.12f, 0.05f}, kFeathers, 10)
                    .Move({0, 0.1f, 0})
                    .Turn(-35 + 18 * fan, 0, 0)
                    .Turn(0, 0, 14 * fan)
                    .Move({0, 0.34f, -0.17f});
    }
    return body;
}

Shape ChickenHead() {
    Shape head = Egg({0.05f, 0.11f, 0.055f}, kFeathers, 12).Turn(12, 0, 0).Move({0, 0.05f, 0});  // the neck
    head += Egg(Vec3(0.058f), kFeathers, 12).Move({0, 0.14f, 0.02f});
    head += Cylinder(0.018f, 0, 0.06f, 8).Turn(95, 0, 0).Move({0, 0.13f, 0.07f}).Tint(kHorn);
    head += Egg({0.012f, 0.025f, 0.018f}, kComb, 8).Move({0, 0.09f, 0.07f});
    for (const float along : {-0.03f, 0.0f, 0.03f})
        head += Egg({0.014f, 0.035f - 20 * along * along, 0.02f}, kComb, 8).Move({0, 0.2f, 0.02f + along});
    Shape eye = Egg(Vec3(0.011f), kEye, 8).Move({0.05f, 0.15f, 0.045f});
    return head + eye.AddMirrored();
}

/// The right wing, from its shoulder.
Shape ChickenWing() {
    Shape wing = Egg({0.03f, 0.09f, 0.15f}, kFeathers, 12).Turn(15, 0, 0).Move({0.01f, -0.04f, -0.05f});
    wing += Egg({0.02f, 0.06f, 0.08f}, Rgb(0xE2DCCE), 10).Move({0.015f, -0.07f, -0.16f});
    return wing;
}

/// A leg from the hip.
Shape ChickenLeg() {
    Shape leg = Egg({0.035f, 0.05f, 0.04f}, kFeathers, 10).Move({0, -0.02f, 0});  // the thigh
    leg += Tube({{0, -0.04f, 0}, {0, -0.1f, -0.01f}, {0, -0.16f, 0.005f}}, 0.009f, 6).Tint(kHorn);
    for (const float toe : {-30.0f, 0.0f, 30.0f})
        leg += Tube({{0, -0.16f, 0}, {0, -0.165f, 0.055f}}, 0.006f, 5).Turn(0, toe, 0).Tint(kHorn);
    leg += Tube({{0, -0.16f, 0}, {0, -0.165f, -0.03f}}, 0.006f, 5).Tint(kHorn);
    return leg;
}

/// The mirror image, still facing out.
Shape Mirrored(Shape shape) {
    return shape.Scale({-1, 1, 1}).Flip();
}

/// Spherical triangles between `centre`, `a` and `b`, cut into `steps` along each side, outward.
void AddSpherePatch(Shape& shape, const Vec3& centre, const Vec3& a, const Vec3& b, float radius, int steps,
                    const Color& color, std::uint32_t slot) {
    const auto at = [&](int i, int j) {
        const Vec3 p = Normalized(centre + (a - centre) * (float(i) / steps) + (b - centre) * (float(j) / steps));
        return shape.AddVertex({p * radius, p, {}, color});
    };
    const bool outward = Dot(Cross(a - centre, b - centre), centre) > 0;
    const auto triangle = [&](std::uint32_t x, std::uint32_t y, std::uint32_t z) {
        if (outward) {
            shape.AddTriangle(x, y, z, slot);
        } else {
            shape.AddTriangle(x, z, y, slot);
        }
    };
    for (int i = 0; i < steps; ++i) {
        for (int j = 0; i + j < steps; ++j) {
            triangle(at(i, j), at(i + 1, j), at(i, j + 1));
            if (i + j + 1 < steps) triangle(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
}

/// A panel about `centre` through `ring`, in any order, a little shy of its edges.
void AddPanel(Shape& shape, const Vec3& centre, std::vector<Vec3> ring, float radius, const Color& color,
              std::uint32_t slot) {
    constexpr float kShy = 0.93f;  // of the way out to the corners
    const Vec3 across = Normalized(ring[0] - centre * Dot(ring[0], centre)), side = Cross(centre, across);
    std::sort(ring.begin(), ring.end(), [&](const Vec3& p, const Vec3& q) {
        return std::atan2(Dot(p, side), Dot(p, across)) < std::atan2(Dot(q, side), Dot(q, across));
    });
    for (Vec3& corner : ring) corner = centre + (corner - centre) * kShy;
    for (std::size_t k = 0; k < ring.size(); ++k)
        AddSpherePatch(shape, centre, ring[k], ring[(k + 1) % ring.size()], radius, 4, color, slot);
}

/// The panels of a football, as the faces of a cut icosahedron blown up to a sphere: twelve dark pentagons amid
/// twenty light hexagons, over a grey ball that shows in the seams.
Shape Ball(float radius) {
    const float phi = (1 + std::sqrt(5.0f)) / 2;
    std::vector<Vec3> tips;
    for (const float a : {-1.0f, 1.0f}) {
        for (const float b : {-phi, phi}) {
            tips.push_back(Normalized(Vec3(0, a, b)));
            tips.push_back(Normalized(Vec3(a, b, 0)));
            tips.push_back(Normalized(Vec3(b, 0, a)));
        }
    }
    const float edge = 2 / std::sqrt(1 + phi * phi);
    const auto joined = [&](std::size_t i, std::size_t j) {
        return i != j && std::abs(Distance(tips[i], tips[j]) - edge) < 1e-3f;
    };
    // A third of the way from one tip to the next.
    const auto cut = [&](std::size_t i, std::size_t j) { return Normalized(tips[i] * (2.0f / 3) + tips[j] / 3.0f); };

    Shape ball = Sphere(radius * 0.992f, 40).Tint(kSeam);
    const std::uint32_t slot = ball.Slot("");
    for (std::size_t i = 0; i < tips.size(); ++i) {
        std::vector<Vec3> ring;
        for (std::size_t j = 0; j < tips.size(); ++j) {
            if (joined(i, j)) ring.push_back(cut(i, j));
        }
        AddPanel(ball, tips[i], ring, radius, kPanelDark, slot);
        for (std::size_t j = i + 1; j < tips.size(); ++j) {
            for (std::size_t k = j + 1; k < tips.size(); ++k) {
                if (!joined(i, j) || !joined(j, k) || !joined(i, k)) continue;
                const Vec3 middle = Normalized(tips[i] + tips[j] + tips[k]);
                AddPanel(ball, middle, {cut(i, j), cut(j, i), cut(j, k), cut(k, j), cut(k, i), cut(i, k)}, radius,
                         kPanelLight, slot);
            }
        }
    }
    return ball;
}

/// A soft round glow, white, for an additive material to colour.
Bitmap Glow() {
    return PaintPicture(128, 128, [](Vec2 uv) {
        const float reach = Clamp01(1 - Distance(uv, Vec2(0.5f)) * 2);
        return Color{1, 1, 1, reach * reach * reach};
    });
}

}  // namespace

RECIPE(RaceProps) {
    plan.Add("Star", [](Job& job) {
        WriteModel(job, "Race/Star", Star(0.6f, 0.26f, 0.16f));
        job.WritePicture("Race/Glow", Glow());
    });
    plan.Add("Chicken", [](Job& job) {
        const std::pair<const char*, Shape> parts[] = {{"Body", ChickenBody()},  {"Head", ChickenHead()},
                                                       {"WingR", ChickenWing()}, {"WingL", Mirrored(ChickenWing())},
                                                       {"LegR", ChickenLeg()},   {"LegL", Mirrored(ChickenLeg())}};
        for (const auto& [name, shape] : parts)
            WriteModel(job, std::string("Race/Chicken/") + name, Shape(shape).SetMaterial("Race/Chicken/Feathers"));
    });
    plan.Add("Ball", [](Job& job) { WriteModel(job, "Race/Ball", Ball(1).SetMaterial("Race/BallPanels")); });
}

}  // namespace marvek
