/*
 * Works out the box that a light can reach, and keeps each enabled light in the pointer list of
 * `Graphics`, which it joins on enabling and leaves on disabling.
 */
#include "engine/render/light.h"

#include "engine/render/graphics.h"
#include "engine/scene/describe.h"

namespace marvek {

Bounds Light::Reach() const {
    const Vec3 position = Owner().Position();
    const Bounds sphere{position - range, position + range};
    if (type != LightType::Spot || spotAngle >= 180) return sphere;

    // A 60 degree spot with range 10 gets a radius of 10 * sin(30°) = 5. Past 180 degrees the sine
    // would shrink again, hence the sphere above.
    const float radius = range * std::sin(spotAngle / 2 * kDegToRad);
    const Bounds cone =
        Bounds{{-radius, -radius, 0}, {radius, radius, range}}.Transformed(Compose(position, Owner().Rotation()));
    // Turning the box can push its corners outside the sphere, so the overlap is the tighter
    // bound.
    return {glm::max(cone.min, sphere.min), glm::min(cone.max, sphere.max)};
}

void Light::OnEnable() {
    Graphics::Get().lights_.push_back(this);
}

void Light::OnDisable() {
    std::erase(Graphics::Get().lights_, this);
}

ENGINE_COMPONENT(Light) {
    FIELDS(type, color, intensity, range, spotAngle, shadows, shadowStrength);
}

}  // namespace marvek
