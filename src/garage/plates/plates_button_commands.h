#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/widgets/input_field.h"
#include "garage/hub/roles.h"

namespace marvek {

class LicencePlate;
class UiPicture;

/// The garage's plate page: shapes, styles and permissions bought for stars, the registration typed in, and a
/// picture in place of it, which other players download once it has reached the account service.
class PlatesButtonCommands : public Component, public PlateEditor {
public:
    /// The largest side of a plate picture, in pixels.
    static constexpr int kPictureSize = 128;

    Ref<UiPicture> imgLicPlateImage;
    Ref<Object> pnlNumber;  ///< the registration, for shapes 0 and 1
    Ref<Object> pnlImage;   ///< the picture, for shape 2

    void PreparePlatePage() override;

    void OnClick(std::string_view command);
    void SetPanelsForPlates();
    void FillInputBoxes();
    void FillImageBox();

    void LicPlateFirstLetterOnSubmit();
    void LicPlateLetters23OnSubmit();
    void LicPlateLettersDigitsSubmit();
    void LicPlateRegionOnSubmit();
    void ShowHideFrontLicPlate(bool show);

    void PickImageFromGalleryAndPutOnNetStorage();
    void PickImage(int maxSize, std::function<void(std::optional<std::filesystem::path>)> onSuccess);
    void UploadPlateImage();

    /// True when the stars reach the price; otherwise the garage is sent to earn them.
    bool CheckStars(int price);
    void StarsM(int price);

    /// The twelve letters that a plate may carry.
    static bool IsEditorLetter(char32_t character);

private:
    Ref<LicencePlate> Plate() const;
    std::string CarName() const;
    std::string FieldText(std::string_view name) const;
    void TakePicture(const std::filesystem::path& file, int maxSize);
};

/// Lets only digits into an input field.
class LicPlateDigitsValidator : public Component, public InputValidator {
public:
    char32_t Validate(std::string& text, int& caret, char32_t character) override;
};

/// Lets only the plate's twelve letters into an input field.
class LicPlateLetterValidator : public Component, public InputValidator {
public:
    char32_t Validate(std::string& text, int& caret, char32_t character) override;
};

}  // namespace marvek
