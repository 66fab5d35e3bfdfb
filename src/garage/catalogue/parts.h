#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The catalogue of tuning parts. A part's code is the name of its object under a car's "Upgradable".
namespace marvek::U5 {

struct CataloguePart {
    std::string_view code;
    int price;  ///< from which the prices in stars and in stage points are made
    std::string_view titleEN, titleRU;
    std::string_view descriptionEN, descriptionRU;
};

/// A part's row is its bit in the code that peers exchange, so new parts go at the end.
extern const std::array<CataloguePart, 99> upgrades;

// In the player's language; empty for an unknown code.
std::string GetUpgradeTitle(std::string_view code);
std::string GetUpgradeDescription(std::string_view code);

/// The title: in English when `lang` is "EN".
std::string GetUpgradeInfo(std::string_view code, std::string_view lang);

// 5 for an unknown code.
int UpgradePriceStars(std::string_view code);
int UpgradePriceStage(std::string_view code);

inline constexpr int kStagePointsPerPrice = 50;

/// Of a kind of hotspot, such as "Engine"; empty for an unknown one.
std::string GetUpgradePointCaption(std::string_view kind);

/// The kinds of part that a kind of hotspot offers; one empty text for an unknown one.
std::vector<std::string> AutopartSubtypesFrom(std::string_view kind);

/// Six bits as a character.
char Byte6xToChar(int value);

/// 255 for a character that stands for no value.
int CharToByte6x(char32_t character);

}  // namespace marvek::U5
