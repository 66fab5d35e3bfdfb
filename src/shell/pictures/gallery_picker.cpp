/*
 * Lists picture files from the user's and the game's own folders as buttons, and hands one answer
 * back to whoever opened the page. A button, the typed path and cancelling all end in Finish,
 * which hides the page and gives up the stored callback; that callback is also what marks the page
 * as open. The folder search reads the desktop's settings and treats whatever it cannot read as
 * absent, so a broken setup shortens the list instead of stopping the page.
 */
#include "shell/pictures/gallery_picker.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/template.h"
#include "engine/core/files.h"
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
    // With an error code, an entry that cannot be examined counts as no picture instead of
    // throwing.
    if (!entry.is_regular_file(error)) return false;
    // Lower case, so that "PHOTO.JPG" matches ".jpg".
    const std::string suffix = ToLower(entry.path().extension().string());
    return std::ranges::count(kPictureSuffixes, suffix) > 0;
}

std::filesystem::path FolderIn(const char* variable) {
    const char* value = std::getenv(variable);
    // An unset variable gives an empty path, which is not absolute and so fails the callers'
    // checks.
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

/// The pictures folder that the desktop's own list of the user's folders names, as a line
/// `XDG_PICTURES_DIR="$HOME/Bilder"` of user-dirs.dirs in the configuration folder; empty when it names none.
std::filesystem::path NamedInUserDirs(const std::filesystem::path& home) {
    constexpr std::size_t kLongestList = 64 * 1024;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=", kHome = "$HOME";
    std::filesystem::path config = FolderIn("XDG_CONFIG_HOME");
    if (!config.is_absolute()) config = home.empty() ? std::filesystem::path() : home / ".config";
    if (config.empty()) return {};
    std::optional<std::string> list;
    try {
        list = ReadBoundedFile(config / "user-dirs.dirs", kLongestList);
    } catch (const UnreadableFile&) {
        return {};
    }
    if (!list) return {};
    for (const std::string& line : Split(*list, '\n')) {
        std::string_view value = Trim(line);
        if (!value.starts_with(kKey)) continue;
        value.remove_prefix(kKey.size());
        // The length test keeps a lone quote from passing as both ends, and the subtraction below
        // from wrapping round.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.starts_with(kHome)) {
            if (home.empty()) continue;
            value.remove_prefix(kHome.size());
            // With the home folder /home/user, "$HOME/Bilder" leaves "/Bilder" and then "Bilder",
            // giving /home/user/Bilder. With the slash kept, joining would drop the home folder,
            // since an absolute right side replaces the left.
            if (!value.empty() && value.front() == '/') value.remove_prefix(1);
            // The home folder itself means that the desktop keeps no pictures folder.
            if (value.empty()) return {};
            return home / value;
        }
        // A relative or empty value is skipped, and a later line may still name the folder.
        if (const std::filesystem::path folder(value); folder.is_absolute()) return folder;
    }
    return {};
}

/// Where the desktop keeps the user's pictures: XDG_PICTURES_DIR when it is set, else the folder that the desktop's
/// list of user folders names, else ~/Pictures.
std::filesystem::path UserPictures() {
    if (const auto named = FolderIn("XDG_PICTURES_DIR"); named.is_absolute()) return named;
    std::filesystem::path home = FolderIn("HOME");
    // A relative home counts as none, so neither the list nor ~/Pictures is built on it.
    if (!home.is_absolute()) home.clear();
    if (auto listed = NamedInUserDirs(home); !listed.empty()) return listed;
    if (!home.empty()) return home / "Pictures";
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
        // A folder that is missing or cannot be opened adds nothing; an error part way keeps the
        // files found so far.
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            if (IsPictureFile(*entry)) found.push_back(entry->path());
        }
        // Directory order is unspecified. Sorting before the cut means the limit drops the last
        // names, not random ones.
        std::ranges::sort(found);
        for (std::filesystem::path& file : found) {
            // The limit spans all folders: 40 pictures in the first leave room for 8 from the
            // second.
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
        // The path is captured by copy, since the list it comes from is gone when the loop ends.
        if (const auto button = entry->Get<Button>()) button->onClick.Add(*this, [this, file] { Choose(file); });
    }
}

void GalleryPicker::ChoosePath() {
    const std::string typed(pathField ? Trim(pathField->Text()) : std::string_view());
    // An empty field is no answer: the page stays open.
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
    // Without a callback there is nobody to answer, so a repeated choice or cancel does nothing.
    if (!onPicked_) return;
    Owner().SetActive(false);
    // The callback is cleared and the page hidden before the call, so the callback may open the
    // picker again without having its new request wiped.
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
        // For a limit of 1024, 4000 x 3000 becomes 1024 x 768. A very thin picture would round
        // down to 0 on its short side, so 1 is the least.
        const auto side = [&](int length) { return std::max(1, length * largestSide / larger); };
        picture = std::make_shared<Texture>(picture->Pixels().Resized(side(picture->Width()), side(picture->Height())));
    }
    return picture;
}

}  // namespace marvek
