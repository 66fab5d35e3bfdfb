#pragma once

#include "bake/mesh/ray_caster.h"

namespace marvek {

struct ContactShading {
    float reach = 1;              ///< what is further away casts no shade, m
    float strength = 0.8f;        ///< the share of the light that a wholly closed-in vertex loses
    int rays = 24;                ///< for each vertex
    std::optional<float> ground;  ///< the height of a level floor that casts shade too
};

/// How much light reaches a point on a surface, from 1 in the open down to 1 - strength.
float LightAt(const Vec3& point, const Vec3& normal, const RayCaster& surroundings, const ContactShading& shading);

/// Darkens the vertex colours in corners, hollows and undersides. A large face needs vertices where shade should show.
void ShadeContacts(Shape& shape, const RayCaster& surroundings, const ContactShading& shading);
inline void ShadeContacts(Shape& shape, const ContactShading& shading) {
    ShadeContacts(shape, RayCaster(shape), shading);
}

}  // namespace marvek
