#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The forms that the fields of a request must have. A missing field (null) has none of them.
namespace marvek::account {

inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr std::size_t kPasshashLength = 32;

/// A user or clan name: not empty, bounded, no control character and none of the separators of the replies that it
/// appears in (",", "|" and "&&&").
bool ValidUserName(std::string_view name);
bool ValidUserName(const std::string* name);

/// A room's name or address (neither empty) or password: no "|" and no "&", which separate the room list.
bool ValidRoomText(const std::string* text, bool mayBeEmpty);

/// 32 lower-case hexadecimal digits, as the game's MD5 writes them.
bool ValidPasshash(const std::string* passhash);

/// Only letters, digits, "_" and "-", so that it can be part of a file name and never name a folder.
bool FileWord(std::string_view word, std::size_t maxBytes);

bool ValidCarName(const std::string* car);

}  // namespace marvek::account
