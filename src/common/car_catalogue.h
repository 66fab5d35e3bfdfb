#pragma once

#include "engine/assets/resources.h"

namespace marvek {

/// How the garage shows one car. The bake writes these from the rows of the table of cars.
struct ShowroomCar {
    std::string name;  ///< also the path of its template, and the start of its keys in the stores
    std::string titleEN, titleRU;
    bool topPrice = false;  ///< for sale at the dearest price, whatever its name says
    bool rollers = true;    ///< it fits on the dynamometer's rollers
    float orbit = 5;        ///< radius of the garage camera's circle about it, m
};

/// The cars that the garage shows, in the order of browsing: "Garage/Cars".
class CarCatalogue final : public Resource {
public:
    static constexpr std::string_view kSuffix = ".cars.json";
    static constexpr std::string_view kPath = "Garage/Cars";

    static Asset<CarCatalogue> FromFile(const ResourceFile& file);

    /// The one of the game's data.
    static Asset<CarCatalogue> Get() { return Load<CarCatalogue>(kPath); }

    /// A car that is not shown is its own title, and has the defaults.
    ShowroomCar Find(std::string_view name) const;

    std::vector<ShowroomCar> cars;
};

}  // namespace marvek
