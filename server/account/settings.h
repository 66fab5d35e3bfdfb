#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace marvek::account {

/// What the service is told by its settings file: the signing values that it shares with the game, and the settings
/// reply that the game reads at its start.
struct ServiceSettings {
    std::string signingPrefix;
    std::string signingKey;
    std::string maxIdText;  ///< signs the highest-id request by itself

    int lowestVersion = 1;  ///< the lowest game version that may go online
    int adRate = 50;
    int promo = 0;
    std::string text;  ///< no ",", which separates the reply's fields
    int startingStars = 0;
    int promoVersion = 0;
    int link = 0;  ///< 1 shows the garage's corner link

    /// A room that has not reported for this long leaves the list.
    int roomLifetime = 30;  ///< s

    /// "1,50,0,,0,0,0" by default.
    std::string SettingsReply() const;
};

/// The settings file beside the program, with the members of `dataFolder`/service.json laid over it when that is
/// there. Throws a `DataError` naming the file and the member that is wrong.
ServiceSettings LoadSettings(const std::filesystem::path& programFile, const std::filesystem::path& dataFolder);

/// The name of the settings file, beside the program and in the data folder.
inline constexpr std::string_view kSettingsFile = "service.json";

}  // namespace marvek::account
