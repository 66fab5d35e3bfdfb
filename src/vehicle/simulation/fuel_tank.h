#pragma once

#include "vehicle/simulation/drivetrain.h"

namespace marvek {

/// A tank on a child of the car. It is a body of its own, which grows lighter as the engine drains it.
class FuelTank : public Component {
public:
    /// Litres.
    float TankCapacity() const { return tankCapacity_; }
    void SetTankCapacity(float litres);
    float CurrentFuel() const { return currentFuel_; }
    void SetCurrentFuel(float litres) { currentFuel_ = Clamp(litres, 0, tankCapacity_); }

    /// When empty, kg.
    float TankWeight() const { return tankWeight_; }
    void SetTankWeight(float kg) { tankWeight_ = kg > 0 ? kg : 0.001f; }

    /// kg a litre.
    float FuelDensity() const { return fuelDensity_; }
    void SetFuelDensity(float density) { fuelDensity_ = std::max(density, 0.0f); }

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void Weigh() { body_->SetMass(tankWeight_ + fuelDensity_ * currentFuel_); }

    float tankCapacity_ = 50;
    float currentFuel_ = 50;
    float tankWeight_ = 10;
    float fuelDensity_ = 0.73f;
    Ref<Drivetrain> drivetrain_;
    Ref<Rigidbody> body_;
};

}  // namespace marvek
