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

}  // namespace marvek
