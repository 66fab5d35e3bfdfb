#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game_calls.h"

namespace marvek::account {

/// The accounts and clans on which the leaders and the lists of players are tried: accounts 1 to 45 over three
/// leader pages of 20, with respect that ties on purpose (so that the order by id shows), staff levels 1 to 3 on the
/// first three, account 44 banned and every fifth with a picture; ten clans, the last without a picture, the first
/// with five members. Ids are those of a fresh service.
namespace seed {

inline constexpr int kAccounts = 45;
inline constexpr int kClans = 10;
inline constexpr int kBanned = 44;
inline constexpr int kFirstClanMembers[] = {7, 3, 12, 30, 1};  ///< in the order in which they join

std::string Name(int index);
std::string Password(int index);
int Respect(int index);
inline int Staff(int index) {
    return index <= 3 ? index : 0;
}
inline bool HasPicture(int index) {
    return index % 5 == 0;
}
std::string ClanName(int clan);
inline constexpr const char* kClanDescription = "Дальнобойщики";

/// The ids in leader order: by respect down, then by id.
std::vector<int> Ranked();

}  // namespace seed

/// Makes the seed on a fresh service through the game's requests and the operator's subcommands, which reach the
/// service through its data folder and database. Throws a `std::runtime_error` that names the step that failed.
/// What it made, a line each.
std::vector<std::string> SeedService(const GameCalls& calls, const std::filesystem::path& dataFolder,
                                     const std::string& database);

}  // namespace marvek::account
