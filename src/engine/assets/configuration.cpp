#include "engine/assets/configuration.h"

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/text.h"

namespace marvek {

Configuration::Configuration(const std::filesystem::path& playerFolder) : settings_(Load<Document>("config")->json) {
    const std::filesystem::path file = playerFolder / "config.json";
    if (!std::filesystem::exists(file)) return;
    // The parser's own message quotes the text, which may hold a key.
    std::optional<Json> overrides = Json::TryParse(ReadFile(file));
    if (overrides && overrides->IsObject()) {
        settings_.Merge(std::move(*overrides));
    } else {
        LogError("{} is not a JSON object and is ignored", file.string());
    }
}

std::string Configuration::Text(std::string_view path) const {
    const Json* setting = &settings_;
    for (const std::string& key : Split(path, '.')) {
        setting = setting && setting->IsObject() ? setting->Find(key) : nullptr;
    }
    return setting && setting->IsString() ? setting->AsString() : std::string();
}

}  // namespace marvek
