/*
 * Turns the words of the plate page's buttons into paid changes of the car's licence plate, and
 * typed fields or a picked picture into its registration or image. OnClick looks the word up,
 * takes the stars and changes the plate, while the submit methods check a field before they apply
 * and save it. A picked picture is loaded, shown, given to the plate, written as a PNG and queued,
 * in that order, since the later steps read what the earlier ones left. The car and its plate are
 * looked up afresh on each call rather than kept.
 */
#include "garage/plates/plates_button_commands.h"

#include <algorithm>

#include "appearance/plate/licence_plate.h"
#include "appearance/plate/string_extensions.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/image.h"
#include "garage/hub/garage.h"
#include "shell/pictures/gallery_picker.h"
#include "shell/utilities/u5.h"
#include "vehicle/car_description.h"
#include "webservice/local_user_r.h"
#include "webservice/storage/sync_queue.h"

namespace marvek {
namespace {

using namespace ExtensionMethods::StringExtensions;

constexpr std::u32string_view kEditorLetters = U"ABEKMHOPCTУX";

// What a purchase does to the two acceptance flags of the plate. Keep leaves them alone, which
// suits rows that sell a shape or style; Different clears both.
enum class Permission { Keep, Different, SameDigits, SpecLetters, Both };

// One row of the price list. An empty `shape` or `style` means that the purchase leaves that side
// of the plate as it is, which a value of 0 could not say, since 0 is a shape of its own.
struct PlateCommand {
    std::string_view word;
    int price = 0;  ///< stars
    std::optional<int> shape;
    std::optional<LicencePlateStyle> style;
    Permission permission = Permission::Keep;
};

using enum LicencePlateStyle;

// Rows are found by their word alone, so each word must stay unique. "taxi_square" costs 1000 and
// sets shape 1 and the taxi style, with permissions kept; "content_same_digits" costs the same but
// touches only the permissions.
constexpr PlateCommand kCommands[] = {
    {"simple", 0, 0, normal},
    {"square", 0, 1, normal},
    {"simple_noflag", 500, 0, noFlag},
    {"square_noflag", 500, 1, noFlag},
    {"taxi", 1000, 0, taxi},
    {"taxi_square", 1000, 1, taxi},
    {"military", 3000, 0, military},
    {"military_square", 3000, 1, military},
    {"police", 3000, 0, police},
    {"police_square", 3000, 1, police},
    {"image", 10000, 2, image},
    {"flag", 25000, 0, federal},
    {"content_different", 0, {}, {}, Permission::Different},
    {"content_same_digits", 1000, {}, {}, Permission::SameDigits},
    {"content_spec_letters", 10000, {}, {}, Permission::SpecLetters},
    {"content_spec_and_digits", 25000, {}, {}, Permission::Both},
};

void Grant(LicencePlate& plate, Permission permission) {
    if (permission == Permission::Keep) return;
    // Both flags are written each time, so a new permission replaces the last one instead of
    // adding to it. After SameDigits, buying SpecLetters turns the same digits off again; only
    // Both leaves the two on.
    plate.acceptSameDigits = permission == Permission::SameDigits || permission == Permission::Both;
    plate.acceptSpecSeries = permission == Permission::SpecLetters || permission == Permission::Both;
}

// Decodes first, so that a letter of several bytes is tested as one character. An empty text
// passes, which is why the callers check the length themselves.
bool AllOf(std::string_view text, bool (*allowed)(char32_t)) {
    const std::u32string characters = DecodeUtf8(text);
    return std::ranges::all_of(characters, allowed);
}

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

/// Appends an allowed character wherever the caret stands, as the plate's fields always have.
char32_t Append(std::string& text, int& caret, char32_t character, bool allowed) {
    // Zero tells the field that the character was refused; text and caret are then left untouched.
    if (!allowed) return 0;
    text += EncodeUtf8(character);
    ++caret;
    return character;
}

}  // namespace

bool PlatesButtonCommands::IsEditorLetter(char32_t character) {
    return kEditorLetters.find(character) != std::u32string_view::npos;
}

// Null when there is no garage, no car in it, or no child "LicencePlate" on the car. Callers must
// check it.
Ref<LicencePlate> PlatesButtonCommands::Plate() const {
    const auto hub = Find<garage>("garage");
    if (!hub || !hub->car) return nullptr;
    const Ref<Object> plate = hub->car->FindChild("LicencePlate");
    return plate ? plate->Get<LicencePlate>() : nullptr;
}

// Empty without a car or its description. The name becomes part of store keys, the picture's file
// name and the queue's item, so a changed name no longer finds what was stored under the old one.
std::string PlatesButtonCommands::CarName() const {
    const auto hub = Find<garage>("garage");
    const auto description = hub && hub->car ? hub->car->Get<QorCarDescription>() : nullptr;
    return description ? description->car_name : std::string();
}

void PlatesButtonCommands::PreparePlatePage() {
    SetPanelsForPlates();
    FillInputBoxes();
}

// Commands

void PlatesButtonCommands::OnClick(std::string_view command) {
    // An unknown word costs nothing and changes no plate, but the panels below are still brought
    // up to date.
    const auto known = std::ranges::find(kCommands, command, &PlateCommand::word);
    if (known != std::end(kCommands)) {
        // A free command touches the stars not at all, so that it can never lose them.
        if (known->price > 0) {
            // Too few stars end the command here, before anything is taken or changed, and
            // CheckStars has already sent the garage to its stars page.
            if (!CheckStars(known->price)) return;
            StarsM(known->price);
        }
        if (const auto plate = Plate()) {
            // The optionals are tested for presence, not for their value, so shape 0 is applied
            // like the others.
            if (known->shape) plate->SetPlateShape(*known->shape, true);
            if (known->style) plate->ApplyStyle(*known->style, true);
            Grant(*plate, known->permission);
        }
    }
    SetPanelsForPlates();
}

bool PlatesButtonCommands::CheckStars(int price) {
    // The price itself is enough: with exactly 500 stars a plate of 500 can be bought, leaving 0.
    if (LocalUserR::GetR() >= price) return true;
    if (const auto hub = Find<garage>("garage")) hub->ButonClick("gotostars");
    return false;
}

void PlatesButtonCommands::StarsM(int price) {
    // Takes the price without looking at the balance, so CheckStars has to come first. The labels
    // are refreshed afterwards to show the new sum.
    LocalUserR::UpdateR(-price);
    if (const auto hub = Find<garage>("garage")) hub->UpdateRespectLabels();
}

// Panels

void PlatesButtonCommands::SetPanelsForPlates() {
    LogInfo("SetPanelsForPlates.begin");
    const auto plate = Plate();
    // Without a plate the panels stay as they were, since there is no shape to choose by.
    if (!plate) return;
    const int shape = plate->getShape();
    LogInfo("SetPanelsForPlates.lp.getShape()={}", shape);
    const bool picture = shape == PlateShape::kPicture;
    // Exactly one of the two panels is on: shape 2 shows the picture, shapes 0 and 1 the
    // registration.
    if (pnlImage) pnlImage->SetActive(picture);
    if (pnlNumber) pnlNumber->SetActive(!picture);
    if (picture) FillImageBox();
}

void PlatesButtonCommands::FillInputBoxes() {
    const std::string car = CarName();
    const Store& store = ProtectedStore();
    constexpr std::pair<std::string_view, std::string_view> kFields[] = {{"_region", "ifLicPlateRegion"},
                                                                         {"_digits", "ifLicPlateDigits"},
                                                                         {"_letter1", "ifLicPlateFirstLetter"},
                                                                         {"_letters23", "ifLicPlateLetters23"}};
    for (const auto& [suffix, name] : kFields) {
        if (const auto field = Find<InputField>(name)) {
            // The key joins car and suffix: for a car named "abc" the region stands under
            // "plate_abc_region". These texts come from the store, not from the plate, so they
            // show what was last saved there.
            field->SetTextSilently(store.GetString(fmt::format("plate_{}{}", car, suffix)));
        }
    }
}

void PlatesButtonCommands::FillImageBox() {
    const auto plate = Plate();
    if (imgLicPlateImage) imgLicPlateImage->texture = plate ? plate->GetImage() : nullptr;
}

// The registration

std::string PlatesButtonCommands::FieldText(std::string_view name) const {
    const auto field = Find<InputField>(name);
    return field ? field->Text() : std::string();
}

void PlatesButtonCommands::LicPlateFirstLetterOnSubmit() {
    LogInfo("LicPlateFirstLetterOnSubmit");
    const std::string text = FieldText("ifLicPlateFirstLetter");
    const auto plate = Plate();
    // Only the first character counts and the rest is ignored. The length is tested before AllOf,
    // which would let an empty text through.
    if (!plate || CharCount(text) < 1 || !AllOf(Left(text, 1), IsEditorLetter)) return;
    plate->ApplyLetter1(Left(text, 1));
    plate->CheckLetters();
    plate->SaveToDevice();
}

void PlatesButtonCommands::LicPlateLetters23OnSubmit() {
    const std::string text = FieldText("ifLicPlateLetters23");
    const auto plate = Plate();
    // Both letters are needed: "A" alone is refused, while "ABE" applies "AB". A refusal leaves
    // the plate and its saved state unchanged.
    if (!plate || CharCount(text) < 2 || !AllOf(Left(text, 2), IsEditorLetter)) return;
    plate->ApplyLetters23(Left(text, 2));
    plate->CheckLetters();
    plate->SaveToDevice();
}

void PlatesButtonCommands::LicPlateLettersDigitsSubmit() {
    const std::string text = FieldText("ifLicPlateDigits");
    const std::string digits = Left(text, 3);
    LogInfo("chars={}", digits);
    LogInfo("{}LicPlateLettersDigitsSubmit.begin, digits={}", Owner().Name(), text);
    // Only for the closing log line: it holds the typed text unless the plate takes the digits and
    // hands back its own.
    std::string applied = text;
    const auto plate = Plate();
    // "1234" is cut to "123" and applied; "12" is too short and "1A3" has a letter, so neither
    // reaches the plate.
    if (plate && CharCount(digits) == 3 && AllOf(digits, IsDigit)) {
        applied = plate->ApplyDigits(digits);
        plate->SaveToDevice();
    }
    LogInfo("{}LicPlateLettersDigitsSubmit.end, digits={}", Owner().Name(), applied);
}

void PlatesButtonCommands::LicPlateRegionOnSubmit() {
    const std::string text = FieldText("ifLicPlateRegion");
    const int length = CharCount(text);
    const auto plate = Plate();
    // The region is not cut like the other fields. "77" and "177" pass, while "7" and "1777" are
    // refused whole.
    if (!plate || length < 2 || length > 3 || !AllOf(text, IsDigit)) return;
    plate->ApplyRegion(text);
    plate->SaveToDevice();
}

void PlatesButtonCommands::ShowHideFrontLicPlate(bool show) {
    if (const auto plate = Plate()) plate->ShowFront(show);
}

// The picture

void PlatesButtonCommands::PickImageFromGalleryAndPutOnNetStorage() {
    PickImage(kPictureSize, Completion([this](std::optional<std::filesystem::path> file) {
                  LogInfo("Image path: {}", file ? file->string() : "");
                  // No file means that nothing was picked, and the present picture stays.
                  if (file) TakePicture(*file, kPictureSize);
              }));
}

void PlatesButtonCommands::PickImage(int /*maxSize*/,
                                     std::function<void(std::optional<std::filesystem::path>)> onSuccess) {
    // Search::All is used to reach a picker that is not active. Without one, `onSuccess` is never
    // called.
    const auto picker = FindFirst<GalleryPicker>(Search::All);
    if (!picker) {
        LogWarning("there is no gallery to pick a picture from");
        return;
    }
    picker->Open(U5::LangStr("Select image on licence plate", "Выберите картинку на номер"), std::move(onSuccess));
}

void PlatesButtonCommands::TakePicture(const std::filesystem::path& file, int maxSize) {
    const Asset<Texture> picture = LoadPickedPicture(file, maxSize);
    // Leaves before the old picture is dropped, so a file that cannot be read costs the player
    // nothing.
    if (!picture) return LogInfo("Couldn't load texture from {}", file.string());
    const auto plate = Plate();
    // The previous picture goes from every holder, the plate's remembered ones too.
    if (plate) plate->loadedTextureFromDevice = plate->loadedTextureFromNetStore = nullptr;
    // Must be set before UploadPlateImage, which takes its pixels from here and not from the
    // plate.
    if (imgLicPlateImage) imgLicPlateImage->texture = picture;
    if (!plate) return;
    plate->setImage(picture, true);
    // It is now the picture of the car's file, which the page shows when it next opens.
    plate->loadedTextureFromDevice = picture;
    UploadPlateImage();
}

void PlatesButtonCommands::UploadPlateImage() {
    const Asset<Texture> picture = imgLicPlateImage ? imgLicPlateImage->texture : nullptr;
    // A picture without readable pixels or with an empty side cannot be encoded, so no file is
    // written and nothing queued.
    if (!picture || !picture->HasPixels() || picture->Width() == 0 || picture->Height() == 0) {
        return LogError("there is no plate picture to save");
    }
    const std::string car = CarName();
    const std::filesystem::path file = Device::Get().PlayerFolder() / fmt::format("plate_{}_image.png", car);
    LogInfo("Saving image for sync queue to: {}", file.string());
    // Encoding or writing may throw. The failure is logged and ends the upload, so that the queue
    // is not given a path whose file was not written.
    try {
        WriteFile(file, picture->Pixels().EncodePng());
    } catch (const std::exception& failure) {
        return LogError("the plate picture could not be saved to {}: {}", file.string(), failure.what());
    }
    LogInfo("PNG successfully saved to: {}", file.string());
    const auto queue = Find<SyncQueue>("SyncQueue");
    if (!queue) return LogError("Критическая ошибка: Класс SyncQueue не найден на сцене!");
    // Each car's picture has its own item, so that one car's unsent picture is not lost to another's.
    queue->AddToSyncQueue("plate_" + car, file.string(), car, NetworkStorage::ResourceType::LicencePlateImage);
    LogInfo("[Queue] Задача загрузки номера для {} добавлена в очередь.", car);
}

// The validators

char32_t LicPlateDigitsValidator::Validate(std::string& text, int& caret, char32_t character) {
    return Append(text, caret, character, IsDigit(character));
}

char32_t LicPlateLetterValidator::Validate(std::string& text, int& caret, char32_t character) {
    return Append(text, caret, character, PlatesButtonCommands::IsEditorLetter(character));
}

COMPONENT(PlatesButtonCommands) {
    FIELDS(imgLicPlateImage, pnlNumber, pnlImage);
    METHODS(OnClick, SetPanelsForPlates, FillInputBoxes, FillImageBox, LicPlateFirstLetterOnSubmit,
            LicPlateLetters23OnSubmit, LicPlateLettersDigitsSubmit, LicPlateRegionOnSubmit, ShowHideFrontLicPlate,
            PickImageFromGalleryAndPutOnNetStorage, UploadPlateImage);
}

COMPONENT(LicPlateDigitsValidator) {}
COMPONENT(LicPlateLetterValidator) {}

}  // namespace marvek
