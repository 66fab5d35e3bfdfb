#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The cars and backgrounds of the garage, and what the cars cost.
namespace marvek::U5 {

/// In the order of browsing, as the table of cars gives them. Each is also the path of the car's template, and begins
/// its keys in the stores.
std::vector<std::string> CarNames();

/// Each is the template "Backgrounds/<name>/Background".
inline constexpr std::array<std::string_view, 5> backgrounds = {"magadan_garage", "rs", "smotra", "sochi", "kosa"};

/// What the player reads, in the player's language. An unknown name is its own title.
std::string CarTitle(std::string_view car);

/// Makes it the car that the garage shows and every drive takes. Nothing for a name that is not listed.
void StoreCar(std::string_view car);

bool IsCarSellable(std::string_view car);

/// It must be owned before it can be driven.
inline bool CarIsBuyable(std::string_view car) {
    return IsCarSellable(car);
}

/// In stars.
int CarPrice(std::string_view car);

inline bool EnoughMoneyToBuy(int money, std::string_view car) {
    return money >= CarPrice(car);
}

}  // namespace marvek::U5
