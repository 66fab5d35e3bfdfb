#pragma once

#include <string>
#include <string_view>

/// The catalogue as it applies to one car, and the two texts in which a car's parts travel to other players.
namespace marvek {

class Upgradable;
class Upgrade;

namespace U5 {

/// The part's own caption, if it has one on this car.
std::string GetUpgradeTitle(std::string_view code, const Upgradable& u);

/// By the part's own price, if it has one.
int FullUpgradePriceStage(const Upgrade& part);

/// As ",cone_air_filter,turbo1".
std::string EncodeUpgrades(const Upgradable& u);

/// Installs what is listed, and removes nothing.
void DecodeUpgrades(std::string_view text, Upgradable& u);

/// A character for each six rows of the catalogue.
std::string EncodeUpgradable(const Upgradable& u);

/// Installs and removes to match, as far as the text goes.
void DecodeUpgradable(std::string_view text, Upgradable& u);

}  // namespace U5
}  // namespace marvek
