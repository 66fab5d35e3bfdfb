/*
 * Makes the lit look of a car's lamps: a painted copy of the lenses, with a halo card over each
 * separate lamp. LampsOf sorts the lens triangles into boxes, Glowing uses those boxes to set
 * texture coordinates and size the halos, and AddLampGlow hangs the results under the matching
 * "Lamps" parts. Glowing also serves lenses that are not part of the car model, such as those of
 * pop-up lamps.
 */
#include "bake/cars/cockpit/cockpit.h"

namespace marvek::cars {
namespace {

const Finish kHalo{"Materials/Cars/Halo"};

constexpr Glow kParkingGlow{"Materials/Cars/GlowDim", {1, 0.8f, 0.48f, 0.5f}, 0.07f};
constexpr Glow kTailGlow{"Materials/Cars/GlowDim", {0.62f, 0.02f, 0.015f, 0.8f}, 0.08f};
constexpr Glow kBrakeGlow{"Materials/Cars/GlowBrake", {1, 0.1f, 0.05f}, 0.3f};
constexpr Glow kReverseGlow{"Materials/Cars/GlowBright", {0.95f, 0.97f, 1}, 0.13f};

bool Touch(const Bounds& a, const Bounds& b) {
    constexpr float kGap = 0.004f;  // m
    // The widest gap along any axis decides, and it is negative where boxes overlap on all three.
    // Boxes 0.1 m wide with centres 0.103 m apart leave 3 mm and count as one lamp; at 0.105 m
    // they are two.
    const Vec3 apart = glm::abs(a.Center() - b.Center()) - a.Extents() - b.Extents();
    return std::max({apart.x, apart.y, apart.z}) < kGap;
}

/// The box around each separate lamp.
std::vector<Bounds> LampsOf(const Shape& lenses) {
    std::vector<Bounds> lamps;
    for (const Shape::Triangle& triangle : lenses.triangles) {
        Bounds joined;
        for (const std::uint32_t corner : triangle.corners) joined.Include(lenses.vertices[corner].position);
        for (auto lamp = lamps.begin(); lamp != lamps.end();) {
            if (Touch(*lamp, joined)) {
                joined.Include(*lamp);
                lamps.erase(lamp);
                // The grown box may now touch lamps that were passed over before, so the search
                // starts again. This keeps the finished boxes apart whatever the order of the
                // triangles.
                lamp = lamps.begin();
            } else {
                ++lamp;
            }
        }
        lamps.push_back(joined);
    }
    return lamps;
}

/// The colourless lenses at the back.
Shape ReversingLenses(const CarModel& model) {
    Shape lenses = Shape(model.trim).Take(kPlainLens.material);
    // The first corner speaks for the whole triangle: it goes if that corner is in the front half
    // of the car or visibly coloured.
    std::erase_if(lenses.triangles, [&](const Shape::Triangle& triangle) {
        const Shape::Vertex& corner = lenses.vertices[triangle.corners[0]];
        return corner.position.z > 0 || ToHsv(corner.color).saturation > 0.1f;
    });
    return lenses.Weld();
}

}  // namespace

Shape Glowing(const Shape& lenses, const Vec3& facing, const Glow& glow) {
    Shape lit = Shape(lenses).Paint({glow.material, glow.color});
    Shape halos;
    for (const Bounds& lamp : LampsOf(lenses)) {
        // The shader finds the bulb where the texture coordinates are 0.
        lit.Edit([&](Shape::Vertex& vertex) {
            // The lamp's edges come to -1 and 1, so a vertex 0.05 m from the middle of a lamp 0.2
            // m wide gets 0.5. The floor of 0.01 m keeps a very thin lens from dividing by zero.
            if (lamp.Contains(vertex.position))
                vertex.uv = Vec2(vertex.position - lamp.Center()) / glm::max(Vec2(lamp.Extents()), 0.01f);
        });
        // The halo is added on both sides: a lamp 0.3 m wide with a halo of 0.3 m gets a card of
        // 0.9 m.
        halos += Card(Vec2(lamp.Size()) + 2 * glow.halo).Place({lamp.Center(), LookRotation(-facing)});
    }
    return lit + halos.Paint(kHalo.Tinted(glow.color));
}

void AddLampGlow(CarTemplate& car) {
    const CarModel& model = car.model;
    const Shape tail = Glowing(model.tailLamps, -kForward, kTailGlow);
    const std::pair<std::string, Shape> glows[] = {
        {"Parking", Glowing(model.headLamps, kForward, kParkingGlow) + tail},
        {"StockSide", Glowing(model.headLamps, kForward, kBeamGlow) + tail},
        {"StockBrake", Glowing(model.tailLamps, -kForward, kBrakeGlow)},
        {"Reverse", Glowing(ReversingLenses(model), -kForward, kReverseGlow)},
    };
    for (const auto& [name, shape] : glows) {
        // A car without such lenses, for instance with no colourless ones at the back, gets no
        // glow part here.
        if (!shape.Empty())
            car.Override("Lamps/" + name)["children"].Push(ShownPart("Glow", car.WriteMesh("Glow" + name, shape)));
    }
    car.Override("Lamps/Reverse/Beam")["position"] = Vec3(0, model.rearPlate.position.y, car.layout.tail - 0.15f);
}

}  // namespace marvek::cars
