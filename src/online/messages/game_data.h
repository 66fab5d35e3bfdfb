#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace marvek {

/// Where the account service is and how the game signs its requests.
struct ServiceLink {
    std::string url;  ///< without a "/" at the end
    std::string signingPrefix;
    std::string signingKey;

    /// The MD5 of the prefix, then `keyText`, then the signing key, as the game signs a request.
    std::string Sign(std::string_view keyText) const;
};

/// The game's own data as the programs beside it read it (the room server, the bots), so that they sign their requests
/// and give their version as the game does, and know the maps and the cars that it knows.
class GameData {
public:
    /// Of `folder`, or of the data beside the program when that is empty. Throws when its configuration cannot be read
    /// or gives no version.
    explicit GameData(const std::filesystem::path& folder);

    /// The text of one of its files, such as "Garage/Cars.cars.json". Throws when it cannot be read.
    std::string Read(std::string_view file) const;

    /// The account service at `url`, with or without a "/" at the end.
    ServiceLink Service(std::string_view url) const;

    /// The game's version as the rooms compare it: a hundred times the configuration's.
    std::int32_t Version() const { return version_; }

    /// Far more than any of its files takes.
    static constexpr std::size_t kMaxFileBytes = 16 << 20;

private:
    std::filesystem::path folder_;
    Json configuration_;
    std::int32_t version_ = 0;
};

}  // namespace marvek
