#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace marvek {

class InputField;
class Label;
class Texture;

/// The desktop's stand-in for a phone's gallery: a page that lists the pictures in the player's Pictures folder and
/// in the data folder's Pictures, and takes any path typed into its field.
class GalleryPicker : public Component {
public:
    using Picked = std::function<void(std::optional<std::filesystem::path>)>;

    /// Far more than a player scrolls through; the rest is reached by its path.
    static constexpr std::size_t kMostListed = 48;

    Ref<Label> title;
    Ref<InputField> pathField;
    Ref<Object> list;  ///< where a button for each picture goes
    std::string entryTemplate = "Shell/PictureEntry";

    /// Shows the page; `onPicked` runs once, with the chosen file or with none when the player cancels.
    void Open(std::string_view caption, Picked onPicked);
    bool IsOpen() const { return onPicked_ != nullptr; }

    /// The file named in the path field.
    void ChoosePath();
    void Choose(const std::filesystem::path& file);
    void Cancel();

    /// The player's Pictures folder (as the desktop names it), then the data folder's.
    static std::vector<std::filesystem::path> Folders();

    /// PNG, JPEG and WebP files directly in `folders`, by name within each folder, at most `kMostListed`.
    static std::vector<std::filesystem::path> Pictures(const std::vector<std::filesystem::path>& folders);

private:
    void Finish(std::optional<std::filesystem::path> file);
    void FillList();

    Picked onPicked_;
};

/// A picked picture, made smaller, in its proportions, when its longer side is above `largestSide`; null when the file
/// does not load as a picture.
std::shared_ptr<Texture> LoadPickedPicture(const std::filesystem::path& file, int largestSide);

}  // namespace marvek
