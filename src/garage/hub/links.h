#pragma once

#include <string>
#include <string_view>

/// Web pages outside the game. Their addresses stand under "links" in the configuration.
namespace marvek {

/// Empty when none is configured.
std::string LinkAddress(std::string_view link);

/// False when it has no address, or the browser did not take it.
bool OpenLink(std::string_view link);

/// The console's help has a page for each language.
inline std::string_view ConsoleHelpLink(std::string_view lang) {
    return lang == "EN" ? "consoleHelpEN" : "consoleHelpRU";
}

/// What a user name may hold, a page for each language.
inline std::string_view UsernameHelpLink(std::string_view lang) {
    return lang == "EN" ? "usernameHelpEN" : "usernameHelpRU";
}

/// What a clan name may hold, a page for each language.
inline std::string_view ClanNameHelpLink(std::string_view lang) {
    return lang == "EN" ? "clanNameHelpEN" : "clanNameHelpRU";
}

/// The players' community, which the garage's corner button opens.
inline constexpr std::string_view kCommunityLink = "community";

}  // namespace marvek
