#pragma once

#include "appearance/roles.h"
#include "engine/scene/component.h"

namespace marvek {

/// Fetches another player's plate picture from the account service, as WebP. On the object "WebService".
class PlatePictures : public Component, public PlatePictureSource {
public:
    void DownloadPlatePicture(int playerId, std::string_view car,
                              std::function<void(std::shared_ptr<Texture>)> done) override;
};

}  // namespace marvek
