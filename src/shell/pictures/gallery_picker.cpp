#include "shell/pictures/gallery_picker.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/input_field.h"

namespace marvek {
namespace {

constexpr std::string_view kPictureSuffixes[] = {".png", ".jpg", ".jpeg", ".webp"};

bool IsPictureFile(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    if (!entry.is_regular_file(error)) return false;
    const std::string suffix = ToLower(entry.path().extension().string());
    return std::ranges::count(kPictureSuffixes, suffix) > 0;
}

std::filesystem::path FolderIn(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

/// Where the desktop keeps the user's pictures: XDG_PICTURES_DIR when it is set, else ~/Pictures.
std::filesystem::path UserPictures() {
    if (const auto named = FolderIn("XDG_PICTURES_DIR"); named.is_absolute()) return named;
    if (const auto home = FolderIn("HOME"); home.is_absolute()) return home / "Pictures";
    return {};
}

}  // namespace

std::vector<std::filesystem::path> GalleryPicker::Folders() {
    std::vector<std::filesystem::path> folders;
    if (auto user = UserPictures(); !user.empty()) folders.push_back(std::move(user));
    folders.push_back(Device::Get().PlayerFolder() / "Pictures");
    return folders;
}

std::vector<std::filesystem::path> GalleryPicker::Pictures(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> pictures;
    for (const std::filesystem::path& folder : folders) {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            if (IsPictureFile(*entry)) found.push_back(entry->path());
        }
        std::ranges::sort(found);
        for (std::filesystem::path& file : found) {
            if (pictures.size() == kMostListed) return pictures;
            pictures.push_back(std::move(file));
        }
    }
    return pictures;
}

void GalleryPicker::Open(std::string_view caption, Picked onPicked) {
    // A second opening replaces the first, which hears that nothing was chosen.
    Finish(std::nullopt);
    onPicked_ = std::move(onPicked);
    if (title) title->SetText(std::string(caption));
    if (pathField) pathField->SetTextSilently("");
    FillList();
    Owner().SetActive(true);
}

void GalleryPicker::FillList() {
    if (!list) return;
    for (const Ref<Object>& old : list->Children()) Destroy(old);
    for (const std::filesystem::path& file : Pictures(Folders())) {
        const Ref<Object> entry = Instantiate(entryTemplate, list);
        if (const auto label = entry->GetInChildren<Label>()) label->SetText(file.filename().string());
        if (const auto button = entry->Get<Button>()) button->onClick.Add(*this, [this, file] { Choose(file); });
    }
}

void GalleryPicker::ChoosePath() {
    const std::string typed(pathField ? Trim(pathField->Text()) : std::string_view());
    if (typed.empty()) return;
    Choose(typed);
}

void GalleryPicker::Choose(const std::filesystem::path& file) {
    Finish(file);
}

void GalleryPicker::Cancel() {
    Finish(std::nullopt);
}

void GalleryPicker::Finish(std::optional<std::filesystem::path> file) {
    if (!onPicked_) return;
    Owner().SetActive(false);
    std::exchange(onPicked_, nullptr)(std::move(file));
}

COMPONENT(GalleryPicker) {
    FIELDS(title, pathField, list, entryTemplate);
    METHODS(ChoosePath, Cancel);
}

std::shared_ptr<Texture> LoadPickedPicture(const std::filesystem::path& file, int largestSide) {
    Asset<Texture> picture = LoadPictureFile(file);
    if (!picture) return nullptr;
    if (const int larger = std::max(picture->Width(), picture->Height()); larger > largestSide) {
        const auto side = [&](int length) { return std::max(1, length * largestSide / larger); };
        picture = std::make_shared<Texture>(picture->Pixels().Resized(side(picture->Width()), side(picture->Height())));
    }
    return picture;
}

}  // namespace marvek
