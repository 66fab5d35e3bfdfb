#include "appearance/decals/car_decal.h"

#include "engine/device/device.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

struct PartPicture {
    std::string_view word, suffix;
};

// In this order, and each word that the name holds adds its file name.
constexpr PartPicture kPartPictures[] = {{"hood", "_hood.png"}, {"sides", "_sides.png"}, {"back", "_back.png"}};

constexpr int kAnisotropy = 4;

}  // namespace

std::string CarDecal::PictureFileName(std::string_view objectName, std::string_view carname) {
    std::string name;
    for (const PartPicture& part : kPartPictures) {
        if (objectName.find(part.word) != objectName.npos) name += fmt::format("{}{}", carname, part.suffix);
    }
    return name;
}

void CarDecal::OnCreate() {
    const std::filesystem::path file = Device::Get().PlayerFolder() / PictureFileName(Owner().Name(), Carname);
    std::error_code error;
    if (!is_regular_file(file, error)) return Owner().SetActive(false);

    LogInfo("{}", file.string());
    const Asset<Texture> picture = LoadPictureFile(file, {.anisotropy = kAnisotropy});
    const Ref<Renderer> renderer = Get<Renderer>();
    // A file that is no picture shows nothing, as a missing one does.
    if (!picture || !renderer) return Owner().SetActive(false);
    if (const Asset<Material> material = renderer->OwnMaterial()) material->SetMainTexture(picture);
}

COMPONENT(CarDecal) {
    FIELDS(Carname);
}

}  // namespace marvek
