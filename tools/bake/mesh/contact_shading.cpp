#include "bake/mesh/contact_shading.h"

namespace marvek {
namespace {

constexpr float kGoldenAngle = 2.39996323f;  // radians
constexpr float kLiftShare = 0.02f;          // of the reach: rays start clear of the surface and its patches

}  // namespace

float LightAt(const Vec3& point, const Vec3& normal, const RayCaster& surroundings, const ContactShading& shading) {
    const Quat frame = LookRotation(normal);
    const Vec3 origin = point + normal * (shading.reach * kLiftShare);
    float shade = 0;
    for (int i = 0; i < shading.rays; ++i) {
        // An even spiral over the disc, lifted onto the dome, weights each direction as a matt surface does.
        const float spread = std::sqrt((i + 0.5f) / shading.rays), angle = i * kGoldenAngle;
        const Vec3 direction =
            frame * Vec3(spread * std::cos(angle), spread * std::sin(angle), std::sqrt(1 - Square(spread)));
        float free = shading.reach;
        if (shading.ground && direction.y < 0) free = Clamp((*shading.ground - origin.y) / direction.y, 0, free);
        if (const auto hit = surroundings.Cast({origin, direction}, free)) free = hit->distance;
        shade += 1 - Square(free / shading.reach);
    }
    return 1 - shading.strength * shade / shading.rays;
}

void ShadeContacts(Shape& shape, const RayCaster& surroundings, const ContactShading& shading) {
    shape.Edit([&](Shape::Vertex& vertex) {
        const Vec4 lit = ToLinear(vertex.color) * LightAt(vertex.position, vertex.normal, surroundings, shading);
        vertex.color = {LinearToSrgb(lit.x), LinearToSrgb(lit.y), LinearToSrgb(lit.z), vertex.color.a};
    });
}

}  // namespace marvek
