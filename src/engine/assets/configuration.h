#pragma once

#include <filesystem>

#include "engine/core/json.h"
#include "engine/scene/system.h"

namespace marvek {

/// What differs between builds and deployments: version, addresses and keys. It comes from "config.json" of the game's
/// data; a file of that name in the player's folder is laid over it. Keys must never reach the log.
class Configuration final : public Service<Configuration> {
public:
    explicit Configuration(const std::filesystem::path& playerFolder);

    /// A setting by a path such as "links.VK"; empty when it is not set.
    std::string Text(std::string_view path) const;

    /// Stands in for a setting for this run alone, as a command line asks; nothing is written.
    void SetForRun(std::string_view path, std::string value);

private:
    Json settings_;
};

}  // namespace marvek
