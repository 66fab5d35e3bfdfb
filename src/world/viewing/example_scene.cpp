#include "world/viewing/example_scene.h"

#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/device/device.h"
#include "engine/render/flat/overlay.h"
#include "engine/render/obj_import.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

const Rect kReport{{0, 0}, {1000, 600}};  // pixels from the upper left

}  // namespace

std::optional<std::filesystem::path> ExampleScene::FileOf(std::string_view suffix) const {
    // The name comes from the scene, but the folder is the player's: it may not lead out of it.
    return FileInsideFolder(Device::Get().PlayerFolder(), FilePath + std::string(suffix));
}

void ExampleScene::OnStart() {
    const std::string dataPath = Resources::Get().Folder().string();
    PathOnMobile = Device::Get().PlayerFolder().string() + s;
    debugString = "APK Path:" + dataPath + "\n" + "APP Data Path:" + PathOnMobile + "\n";
    debugString += "Start.. Try load:" + PathOnMobile + FilePath + ".obj";

    // The importer looks for pictures in the model's own folder alone.
    const ObjImporter importer;
    const std::optional<std::filesystem::path> obj = FileOf(".obj");
    model = obj ? importer.LoadModel(*obj) : nullptr;
    debugString += model ? "\nobject loaded ok" : "\nobject not loaded";
    if (const std::optional<std::filesystem::path> mtl = FileOf(".mtl")) mtls = importer.LoadMaterials(*mtl);
    if (!model) return;
    model->SetPose({}, Quat());
    model->SetName("model");
}

void ExampleScene::OnFrame() {
    if (model) model->RotateAround(model->Position(), kUp, kSpinRate * Time::Delta() * kRadToDeg);
}

void ExampleScene::OnOverlay() {
    Overlay::Label(kReport, debugString);
}

COMPONENT(ExampleScene) {
    FIELDS(FilePath, PathOnMobile, PathOnPC, mtls, debugString, model);
}

}  // namespace marvek
