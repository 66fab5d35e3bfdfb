#include "garage/catalogue/cars.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/store/store.h"
#include "shell/utilities/u5.h"

namespace marvek::U5 {
namespace {

struct CarEntry {
    std::string_view name, titleEN, titleRU;
};

constexpr CarEntry kCars[] = {
    {"Uaz", "Uaz", "Уаз"},
    {"Vesta", "Vesta", "Веста"},
    {"Camry", "Camry", "Камри"},
    {"Gelik", "Gelik", "Гелик"},
    {"VestaNG", "Vesta NG", "Веста NG"},
    {"Priora", "Priora", "Приора"},
    {"Accord", "Accord", "Аккорд"},
    {"A5", "A5", "A5"},
    {"S600", "S600", "S600"},
    {"E34", "E34", "E34"},
    {"CybertrackV5", "Cybertrack", "Кибертрак"},
    {"BmwX5", "X5", "X5"},
    {"M4", "M4", "M4"},
    {"Octavia", "Octavia", "Октавия"},
    {"Polo", "Polo", "Поло"},
    {"Iskra", "Iskra", "Искра"},
    {"Trueno", "Trueno", "Труэно"},
    {"Vaz2107", "Vaz 2107", "Ваз 2107"},
    {"Granta", "Granta", "Гранта"},
    {"Vaz2106", "Vaz 2106", "Ваз 2106"},
    {"Vaz21099", "Vaz 21099", "Ваз 21099"},
    {"Vaz2110", "Vaz 2110", "Ваз 2110"},
    {"M5", "M5", "M5"},
    {"Vaz2101", "Vaz 2101", "Ваз 2101"},
    {"Samara2", "Samara 2", "Самара 2"},
    {"Solaris", "Solaris", "Солярис"},
    {"Niva", "Niva", "Нива"},
    {"Xray", "Xray", "Иксрей"},
    {"Volga", "Volga", "Волга"},
    {"Oka", "Oka", "Ока"},
    {"Zaz", "Zaz", "Заз"},
    {"Gazelle", "Gazelle", "Газель"},
    {"Buhanka", "Buhanka", "Буханка"},
    {"Zil", "Zil", "Зил"},
    {"Kamaz", "Kamaz", "Камаз"},
    {"ZurirIrir", "Zurir Irir", "Зурир Ирир"},
    {"SamaraV1", "Samara V1", "Самара V1"},
    {"PrioraV1", "Priora V1", "Приора V1"},
    {"GrantaV1", "Granta V1", "Гранта V1"},
    {"GrantaV2", "Granta V2", "Гранта V2"},
    {"Vaz2107V2", "Vaz 2107 V2", "Ваз 2107 V2"},
    {"FocusRS", "Focus RS", "Фокус RS"},
    {"EvoX", "Evo X", "Эво X"},
    {"Impreza", "Impreza", "Импреза"},
    {"VolgaV8", "Volga V8", "Волга V8"},
    {"Skyline", "Skyline", "Скайлайн"},
    {"Supra", "Supra", "Супра"},
};

constexpr std::string_view kSportsCars[] = {"Skyline", "Supra", "EvoX", "Impreza", "FocusRS"};

/// The dearest mark in a car's name sets its price.
constexpr std::pair<std::string_view, int> kPriceByBuild[] = {
    {"V8", 999}, {"V3", 850}, {"V4", 850}, {"V2", 750}, {"V1", 400}};
constexpr int kTopPrice = 999;
constexpr int kPriceOfFreeCars = 100;  ///< never charged

bool IsSportsCar(std::string_view car) {
    return std::ranges::count(kSportsCars, car) > 0;
}

}  // namespace

constexpr std::array<std::string_view, 47> CarNames = [] {
    std::array<std::string_view, std::size(kCars)> names;
    std::ranges::transform(kCars, names.begin(), &CarEntry::name);
    return names;
}();

std::string CarTitle(std::string_view car) {
    const auto entry = std::ranges::find(kCars, car, &CarEntry::name);
    return entry == std::end(kCars) ? std::string(car) : LangStr(entry->titleEN, entry->titleRU);
}

void StoreCar(std::string_view car) {
    const auto listed = std::ranges::find(CarNames, car);
    if (listed == CarNames.end()) return;
    ProtectedStore().SetString("CarName", car);
    ProtectedStore().SetInt("SelCar", static_cast<int>(listed - CarNames.begin()));
}

bool IsCarSellable(std::string_view car) {
    return IsSportsCar(car) ||
           std::ranges::any_of(kPriceByBuild, [&](const auto& build) { return Contains(car, build.first); });
}

int CarPrice(std::string_view car) {
    if (IsSportsCar(car) || car == "Vaz2107V2") return kTopPrice;
    for (const auto& [build, price] : kPriceByBuild) {
        if (Contains(car, build)) return price;
    }
    return kPriceOfFreeCars;
}

}  // namespace marvek::U5
