#pragma once

#include <string>

namespace marvek {

enum class LicencePlateStyle { normal, noFlag, military, police, taxi, federal, image };

/// Plain numbers, as they are stored and sent.
namespace PlateShape {

inline constexpr int kLong = 0;
inline constexpr int kSquare = 1;
inline constexpr int kPicture = 2;

}  // namespace PlateShape

namespace LobbyUtils {

/// A car's plate, as it travels to other players. A picture plate has no texts.
struct LicencePlateSetup {
    int playerID = 0;
    int style = 0;
    int shape = 0;
    std::string firstLetter, digits, second2Letters, digits_region;
    bool hasImage = false;

    bool operator==(const LicencePlateSetup&) const = default;
};

}  // namespace LobbyUtils
}  // namespace marvek
