#include "garage/catalogue/cars.h"

#include <algorithm>

#include "common/car_catalogue.h"
#include "engine/core/text.h"
#include "engine/store/store.h"
#include "shell/utilities/u5.h"

namespace marvek::U5 {
namespace {

/// The dearest mark in a car's name sets its price.
constexpr std::pair<std::string_view, int> kPriceByBuild[] = {
    {"V8", 999}, {"V3", 850}, {"V4", 850}, {"V2", 750}, {"V1", 400}};
constexpr int kTopPrice = 999;
constexpr int kPriceOfFreeCars = 100;  ///< never charged

/// The sports cars, and one built up to their price.
bool HasTopPrice(std::string_view car) {
    return CarCatalogue::Get()->Find(car).topPrice;
}

}  // namespace

std::vector<std::string> CarNames() {
    const Asset<CarCatalogue> catalogue = CarCatalogue::Get();
    std::vector<std::string> names;
    for (const ShowroomCar& car : catalogue->cars) names.push_back(car.name);
    return names;
}

std::string CarTitle(std::string_view car) {
    const ShowroomCar shown = CarCatalogue::Get()->Find(car);
    return LangStr(shown.titleEN, shown.titleRU);
}

void StoreCar(std::string_view car) {
    const std::vector<std::string> names = CarNames();
    const auto listed = std::ranges::find(names, car);
    if (listed == names.end()) return;
    ProtectedStore().SetString("CarName", car);
    ProtectedStore().SetInt("SelCar", static_cast<int>(listed - names.begin()));
}

// Every car at the top price is for sale; of the rest, those with a mark of their build in their names.
bool IsCarSellable(std::string_view car) {
    return HasTopPrice(car) ||
           std::ranges::any_of(kPriceByBuild, [&](const auto& build) { return Contains(car, build.first); });
}

int CarPrice(std::string_view car) {
    if (HasTopPrice(car)) return kTopPrice;
    for (const auto& [build, price] : kPriceByBuild) {
        if (Contains(car, build)) return price;
    }
    return kPriceOfFreeCars;
}

}  // namespace marvek::U5
