#pragma once

// The plate as it travels to other players, `LobbyUtils::LicencePlateSetup`, is one of the rooms' records.
#include "online/messages/lobby_utils.h"

namespace marvek {

enum class LicencePlateStyle { normal, noFlag, military, police, taxi, federal, image };

/// Plain numbers, as they are stored and sent.
namespace PlateShape {

inline constexpr int kLong = 0;
inline constexpr int kSquare = 1;
inline constexpr int kPicture = 2;

}  // namespace PlateShape

}  // namespace marvek
