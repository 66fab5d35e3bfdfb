/*
 * Reads the showroom's cars from a JSON list, in the order of the file, and looks them up by name.
 */
#include "common/car_catalogue.h"

namespace marvek {

Asset<CarCatalogue> CarCatalogue::FromFile(const ResourceFile& file) {
    auto catalogue = std::make_shared<CarCatalogue>();
    const Json rows = file.ParseJson();
    for (const Json& row : rows.Items()) {
        catalogue->cars.push_back({.name = row.At("name").AsString(),
                                   .titleEN = row.At("EN").AsString(),
                                   .titleRU = row.At("RU").AsString(),
                                   .topPrice = row.At("topPrice").AsBool(),
                                   .rollers = row.At("rollers").AsBool(),
                                   .orbit = row.At("orbit").AsFloat()});
    }
    return catalogue;
}

ShowroomCar CarCatalogue::Find(std::string_view name) const {
    // The search is exact and the first match wins; the caller gets a copy.
    const auto found = std::ranges::find(cars, name, &ShowroomCar::name);
    if (found != cars.end()) return *found;
    // An unlisted car is still usable: its name serves as both titles, and the other fields keep
    // their defaults.
    return {.name = std::string(name), .titleEN = std::string(name), .titleRU = std::string(name)};
}

}  // namespace marvek
