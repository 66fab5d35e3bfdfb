#pragma once

#include "driving/traffic/qor_traffic_car.h"

namespace marvek {

/// The plates that traffic draws from, on the object "CarNumbers". The last entry of each list is a spare, never drawn.
class CarNumbers : public Component {
public:
    std::vector<Asset<Material>> numbers, regions, cool_numbers, cool_regions;
};

/// Gives a traffic car a plate, and shows it from nearby.
class QorCarNumber : public Component {
public:
    /// Ordinary; a special number; a special number and region.
    enum class CarNumberStyle { cnsProstoi, cnsBlatnoy, cnsPravitelstvo };

    CarNumberStyle style = CarNumberStyle::cnsProstoi;
    Ref<Renderer> number_mesh;
    Ref<Renderer> region_mesh;

    void OnCreate() override;
    void OnFrame() override;

private:
    Ref<QorTrafficCar> tc;
};

}  // namespace marvek
