/*
 * Passes requests for plate pictures on to the network storage as a routine of this component.
 */
#include "appearance/plate/plate_pictures.h"

#include "engine/scene/describe.h"
#include "webservice/storage/network_storage.h"

namespace marvek {

void PlatePictures::DownloadPlatePicture(int playerId, std::string_view car,
                                         std::function<void(std::shared_ptr<Texture>)> done) {
    // The routine gets its own copy of the name, as `car` is only a view.
    StartRoutine(NetworkStorage::DownloadResourceAsync(
        playerId, std::string(car), NetworkStorage::ResourceType::LicencePlateImage, std::move(done)));
}

COMPONENT(PlatePictures) {}

}  // namespace marvek
