#include "engine/assets/configuration.h"

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace marvek {
namespace {

/// Room for every setting the game has, many times over; what is longer is not read at all.
constexpr std::size_t kMaxOverrideBytes = 256 << 10;

/// The player's own settings, or nothing. Whatever is wrong with them costs one line and never the start.
std::optional<Json> ReadOverrides(const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = ReadBoundedFile(file, kMaxOverrideBytes);
    } catch (const UnreadableFile& error) {
        LogError("{}; it is ignored", error.what());
        return {};
    }
    if (!text) return {};
    // The parser's own message quotes the text, which may hold a key.
    std::optional<Json> overrides = Json::TryParse(*text, kMaxOverrideBytes);
    if (overrides && overrides->IsObject()) return overrides;
    LogError("{} is not a JSON object and is ignored", file.string());
    return {};
}

}  // namespace

Configuration::Configuration(const std::filesystem::path& playerFolder) : settings_(Load<Document>("config")->json) {
    if (std::optional<Json> overrides = ReadOverrides(playerFolder / "config.json")) {
        settings_.Merge(std::move(*overrides));
    }
}

std::string Configuration::Text(std::string_view path) const {
    const Json* setting = &settings_;
    for (const std::string& key : Split(path, '.')) {
        setting = setting && setting->IsObject() ? setting->Find(key) : nullptr;
    }
    return setting && setting->IsString() ? setting->AsString() : std::string();
}

void Configuration::SetForRun(std::string_view path, std::string value) {
    Json* setting = &settings_;
    for (const std::string& key : Split(path, '.')) {
        if (!setting->IsObject()) *setting = Json::Object();
        setting = &(*setting)[key];
    }
    *setting = std::move(value);
}

}  // namespace marvek
