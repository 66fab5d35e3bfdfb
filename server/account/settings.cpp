/*
 * Builds the service's settings from two JSON files and checks them on the way, so that a wrong
 * member stops the start. The data folder's members are laid over the program's before the checks
 * run, so these see the merged result. SettingsReply then prints seven of the fields as one line.
 */
#include "settings.h"

#include <fmt/core.h>

#include "engine/core/files.h"
#include "engine/core/json.h"

namespace marvek::account {
namespace {

// The game checks their lengths, so a mistyped value shows at the start and not as every request refused.
constexpr std::size_t kPrefixLength = 29;
constexpr std::size_t kKeyLength = 22;
constexpr std::size_t kMaxIdTextLength = 51;

constexpr std::size_t kMaxSettingsBytes = 64 << 10;

Json ReadSettingsFile(const std::filesystem::path& file) {
    return Json::Parse(ReadFile(file), file.string());
}

// The match is exact: a signingKey of 21 or 23 bytes fails, so a stray space copied with it is
// caught.
std::string SigningValue(const Json& settings, std::string_view key, std::size_t length) {
    const Json& value = settings.At(key);
    if (value.AsString().size() != length) value.Fail(fmt::format("{} must have {} characters", key, length));
    return value.AsString();
}

void ReadReplySettings(const Json& reply, ServiceSettings& settings) {
    reply.AllowOnly({"lowestVersion", "adRate", "promo", "text", "startingStars", "promoVersion", "link"});
    settings.lowestVersion = reply.At("lowestVersion").AsInt();
    settings.adRate = reply.At("adRate").AsInt();
    settings.promo = reply.At("promo").AsInt();
    settings.text = reply.At("text").AsString();
    // The text goes out unescaped as the fourth of seven fields, so "a,b" would make eight and
    // shift startingStars and all after it by one.
    if (settings.text.find(',') != std::string::npos) reply.At("text").Fail("the text must hold no \",\"");
    settings.startingStars = reply.At("startingStars").AsInt();
    settings.promoVersion = reply.At("promoVersion").AsInt();
    settings.link = reply.At("link").AsInt();
}

}  // namespace

// The order is the format, as the line carries no names: lowestVersion 3 with the other defaults
// gives "3,50,0,,0,0,0".
std::string ServiceSettings::SettingsReply() const {
    return fmt::format("{},{},{},{},{},{},{}", lowestVersion, adRate, promo, text, startingStars, promoVersion, link);
}

ServiceSettings LoadSettings(const std::filesystem::path& programFile, const std::filesystem::path& dataFolder) {
    Json json = ReadSettingsFile(programFile);
    if (const auto local = ReadBoundedFile(dataFolder / kSettingsFile, kMaxSettingsBytes))
        json.Merge(Json::Parse(*local, (dataFolder / kSettingsFile).string()));
    // Runs after the merge, so that one call covers the members of both files.
    json.AllowOnly({"signingPrefix", "signingKey", "maxIdText", "settings", "roomLifetime"});

    ServiceSettings settings;
    settings.signingPrefix = SigningValue(json, "signingPrefix", kPrefixLength);
    settings.signingKey = SigningValue(json, "signingKey", kKeyLength);
    settings.maxIdText = SigningValue(json, "maxIdText", kMaxIdTextLength);
    ReadReplySettings(json.At("settings"), settings);
    settings.roomLifetime = json.At("roomLifetime").AsInt();
    if (settings.roomLifetime < 1) json.At("roomLifetime").Fail("a room must live a second at least");
    return settings;
}

}  // namespace marvek::account
