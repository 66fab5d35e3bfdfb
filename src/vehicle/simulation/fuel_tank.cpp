/*
 * Hangs a weighted box on the car's body by a fixed joint and drains it while the engine turns.
 * Start-up has to find the drivetrain first, since the body that carries the mass is made only
 * then. Each physics step then takes this tank's share of the consumption and updates the mass.
 */
#include "vehicle/simulation/fuel_tank.h"

#include "engine/core/clock.h"
#include "engine/physics/fixed_joint.h"
#include "engine/scene/describe.h"

namespace marvek {

void FuelTank::SetTankCapacity(float litres) {
    tankCapacity_ = std::max(litres, 0.0f);
    // Clamps the fuel again: 40 litres in a tank cut to 30 become 30, while a larger tank gains
    // none.
    SetCurrentFuel(currentFuel_);
}

void FuelTank::OnStart() {
    constexpr Vec3 kSize{0.7f, 0.1f, 0.6f};
    drivetrain_ = Owner().GetInParents<Drivetrain>();
    if (!drivetrain_) return;

    Owner().SetLayer(drivetrain_->Owner().Layer());
    body_ = Owner().GetOrAdd<Rigidbody>();
    body_->linearDamping = body_->angularDamping = 0;
    body_->useGravity = true;
    BoxCollider& collider = Owner().GetOrAdd<BoxCollider>();
    collider.SetSize(kSize);
    // The car's body meets triggers for the whole car.
    collider.SetMeetsTriggers(false);
    Owner().GetOrAdd<FixedJoint>().connectedBody = drivetrain_->body;
    Weigh();
}

void FuelTank::OnPhysicsStep() {
    if (!drivetrain_ || drivetrain_->rpm < Drivetrain::kStoppedRPM || currentFuel_ == 0) return;

    // The share counts empty tanks too, so the others don't drain faster once one runs dry. At
    // least 1 keeps the division valid for an empty list.
    const auto tanks = static_cast<float>(std::max(Count(drivetrain_->fuelTanks), 1));
    SetCurrentFuel(currentFuel_ - drivetrain_->istantConsumption * kPhysicsStep / tanks);
    Weigh();
}

COMPONENT(FuelTank) {
    type.Property("tankCapacity", &FuelTank::TankCapacity, &FuelTank::SetTankCapacity);
    type.Property("currentFuel", &FuelTank::CurrentFuel, &FuelTank::SetCurrentFuel);
    type.Property("tankWeight", &FuelTank::TankWeight, &FuelTank::SetTankWeight);
    type.Property("fuelDensity", &FuelTank::FuelDensity, &FuelTank::SetFuelDensity);
}

}  // namespace marvek
