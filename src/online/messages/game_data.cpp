/*
 * Loads the game's configuration once and derives from it the version number and the signing texts
 * for account service requests.
 */
#include "online/messages/game_data.h"

#include <fmt/core.h>

#include "engine/core/digest.h"
#include "engine/core/files.h"
#include "engine/core/math.h"
#include "engine/core/numbers.h"

namespace marvek {

// The three parts are joined without separators, so whoever checks the signature must join them in
// the same order.
std::string ServiceLink::Sign(std::string_view keyText) const {
    std::string text = signingPrefix;
    text.append(keyText).append(signingKey);
    return Crypto::Md5Hex(text);
}

GameData::GameData(const std::filesystem::path& folder) : folder_(folder.empty() ? ProgramFolder() / "data" : folder) {
    configuration_ = Json::Parse(Read("config.json"), (folder_ / "config.json").string());
    const std::optional<float> version = ParseFloat(configuration_.At("version").AsString());
    if (!version) configuration_.At("version").Fail("the game's version is no number");
    // Rounds rather than truncates: "1.15" has to give 115 even if the float product falls just
    // short of it.
    version_ = RoundToInt(*version * 100);
}

std::string GameData::Read(std::string_view file) const {
    const std::filesystem::path path = folder_ / file;
    const std::optional<std::string> text = ReadBoundedFile(path, kMaxFileBytes);
    if (!text) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
    return *text;
}

ServiceLink GameData::Service(std::string_view url) const {
    while (url.ends_with('/')) url.remove_suffix(1);
    // Looked up on each call; the constructor does not check that these entries exist, so their
    // absence first shows here.
    const Json& signing = configuration_.At("service");
    return {.url = std::string(url),
            .signingPrefix = signing.At("signingPrefix").AsString(),
            .signingKey = signing.At("signingKey").AsString()};
}

}  // namespace marvek
