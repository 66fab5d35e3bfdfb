#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/task.h"

namespace marvek {

class Texture;

/// Moves the players' own pictures between the device and the account service: PNG up, WebP down.
class NetworkStorage {
public:
    enum class ResourceType { LicencePlateImage = 0, CarVinyl = 1, PlayerAvatar = 2 };

    using TextureReceiver = std::function<void(std::shared_ptr<Texture>)>;
    using UploadReceiver = std::function<void(bool, const std::string&)>;
    using UploadResult = std::function<void(bool)>;

    static constexpr std::string_view kUploadPath = "/users/uploadResource.php";

    /// Throws `std::invalid_argument` naming "type" for a value outside the three kinds.
    static std::string BuildResourceUrl(int playerId, std::string_view car, ResourceType type);

    /// A routine for the caller's own component; a routine stopped by its owner gives up the download unreported.
    /// `onComplete` gets null for a picture that did not come or does not decode.
    static Task DownloadResourceAsync(int playerId, std::string car, ResourceType type, TextureReceiver onComplete);

    /// Starts at once, on the object "WebService", and reports through `onComplete`. `password` is the plain
    /// password; only its hash travels.
    static void UploadResource(const std::string& username, const std::string& password, const std::string& car,
                               ResourceType type, std::shared_ptr<Texture> texture, UploadReceiver onComplete = {});

    /// Ends by handing `onComplete` true for a transfer that succeeded, whatever the service replied.
    static Task UploadResourceBytesAsync(std::string username, std::string password, std::string car, ResourceType type,
                                         std::string pngBytes, UploadResult onComplete = {});

    /// "LicencePlateImage", "CarVinyl", "PlayerAvatar".
    static std::string_view Name(ResourceType type);
    static bool IsKnown(int type) { return type >= 0 && type <= static_cast<int>(ResourceType::PlayerAvatar); }
};

}  // namespace marvek
