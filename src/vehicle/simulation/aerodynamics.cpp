/*
 * Adds air forces to the car's body in each physics step, both growing with the square of the
 * speed. Drag acts against the motion, while a wing pushes along its own down direction at its own
 * place, so it can also pitch the car.
 */
#include "vehicle/simulation/aerodynamics.h"

#include "engine/scene/describe.h"

namespace marvek {
namespace {

/// Below these squared speeds, m²/s², the air does nothing.
constexpr float kStillForDrag = 0.001f;
constexpr float kStillForWings = 0.1f;

}  // namespace

void AerodynamicResistance::OnPhysicsStep() {
    if (!car_ || car_->IsRemoteCopy()) return;

    const Vec3 velocity = car_->body->Velocity();
    const float speedSquared = LengthSquared(velocity);
    // With the default Cx and Area, an air density of 1.2 and 30 m/s, this is 0.5 * 0.3 * 1.858 *
    // 1.2 * 900, about 301 N.
    dragForce = speedSquared > kStillForDrag ? 0.5f * Cx * Area * car_->airDensity * speedSquared : 0;
    car_->body->AddForce(-dragForce * Normalized(velocity));
}

void Wing::OnPhysicsStep() {
    if (!car_ || !car_->body) return;

    const Vec3 velocity = car_->body->Velocity();
    // Vertical speed is left out, so a fall or a bounce adds no down force.
    const float speedSquared = Square(velocity.x) + Square(velocity.z);
    if (speedSquared <= kStillForWings) return;

    dragForce = 0.5f * dragCoefficient * area * car_->airDensity * speedSquared;
    downForce = dragForce * static_cast<float>(angleOfAttack);
    car_->body->AddForceAt(-Owner().Up() * downForce, Owner().Position());
}

COMPONENT(AerodynamicResistance) {
    FIELDS(Cx, Area, dragForce);
}

COMPONENT(Wing) {
    FIELDS(dragCoefficient, angleOfAttack, area, downForce, dragForce);
}

}  // namespace marvek
