/*
 * Drives the plate page of an opened garage: its commands are bought with stars, its four fields
 * are submitted, and the results are read from the car's plate and from the protected store. A
 * second fixture adds the gallery picker and the sync queue, to follow a picture from the player's
 * folder to the plate, the saved file and the queue. The character validators and the string
 * helpers are tested directly, and a last test goes through the real page by taps and typing.
 */
#include "appearance/plate/licence_plate.h"
#include "appearance/plate/string_extensions.h"
#include "engine/assets/bitmap.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics/image.h"
#include "garage/garage_test.h"
#include "garage/plates/plates_button_commands.h"
#include "shell/pictures/gallery_picker.h"
#include "vehicle/car_description.h"
#include "webservice/local_user_r.h"
#include "webservice/storage/sync_queue.h"

namespace marvek {
namespace {

using testing::HasSubstr;

/// The plate page of the real garage, with its four fields and a picture box.
class PlateEditorTest : public GarageTest {
protected:
    // The garage is opened first because the fields, the editor and the picture box are created in
    // it, and because Plate and Car read the hub's car. The box is handed to the editor here since
    // the page is built bare.
    void SetUp() override {
        OpenGarage();
        for (const char* name :
             {"ifLicPlateFirstLetter", "ifLicPlateLetters23", "ifLicPlateDigits", "ifLicPlateRegion"})
            Spawn(fmt::format(R"({{"name": "{}", "template": "UI/InputField"}})", name));
        Object& page = CreateObject("Plates");
        editor = &page.Add<PlatesButtonCommands>();
        editor->imgLicPlateImage = &CreateObject("Box").Add<UiPicture>();
    }

    static LicencePlate& Plate() { return *Hub().car->FindChild("LicencePlate")->Get<LicencePlate>(); }
    static std::string Car() { return Hub().car->Get<QorCarDescription>()->car_name; }
    // Reads a value kept under the current car's name, such as plate_<car>_shape. The default of
    // -1 tells a missing key from a stored shape 0.
    static int Stored(std::string_view suffix) {
        return ProtectedStore().GetInt(fmt::format("plate_{}{}", Car(), suffix), -1);
    }

    // Puts text into the field and does no more. The tests then call the matching OnSubmit
    // handler, which takes no argument and so has to find the text in the field.
    void Submit(std::string_view field, std::string text) { Find<InputField>(field)->SetTextSilently(std::move(text)); }

    // Joins the labels in the order they are read on a plate: first letter, digits, the other two
    // letters, a space and the region, as in "K123XO 05".
    std::string Shown() const {
        const LicencePlate& plate = Plate();
        return plate.s0_letter1[0]->Text() + plate.s0_digits[0]->Text() + plate.s0_letters23[0]->Text() + " " +
               plate.s0_digits_reg[0]->Text();
    }

    PlatesButtonCommands* editor = nullptr;
};

TEST_F(PlateEditorTest, EveryCommandSetsItsShapeAndStyleForItsPrice) {
    struct Case {
        const char* command;
        int price, shape;
        LicencePlateStyle style;
    };
    using enum LicencePlateStyle;
    const Case cases[] = {
        {"simple", 0, 0, normal},          {"square", 0, 1, normal},
        {"simple_noflag", 500, 0, noFlag}, {"square_noflag", 500, 1, noFlag},
        {"taxi", 1000, 0, taxi},           {"taxi_square", 1000, 1, taxi},
        {"military", 3000, 0, military},   {"military_square", 3000, 1, military},
        {"police", 3000, 0, police},       {"police_square", 3000, 1, police},
        {"image", 10000, 2, image},        {"flag", 25000, 0, federal},
    };
    for (const Case& test : cases) {
        // Refilled for each command, as the prices add up to 50000 and one balance of 30000 would
        // run out on the way.
        ProtectedStore().SetInt("offline_stars", 30000);
        editor->OnClick(test.command);
        EXPECT_EQ(LocalUserR::GetR(), 30000 - test.price) << test.command;
        EXPECT_EQ(Plate().getShape(), test.shape) << test.command;
        // The plate on the car and the store are checked separately: a command must change what is
        // seen and also what is kept.
        EXPECT_EQ(Stored("_shape"), test.shape) << test.command;
        EXPECT_EQ(Stored("_style"), static_cast<int>(test.style)) << test.command;
    }
}

TEST_F(PlateEditorTest, ThePriceIsChargedEachTimeAndExactlyEnoughStarsSuffice) {
    // Two purchases at 1000 each: 2000 becomes 1000, then exactly 0. The second one buys a style
    // the plate already has and is charged all the same.
    ProtectedStore().SetInt("offline_stars", 2000);
    editor->OnClick("taxi");
    editor->OnClick("taxi");
    EXPECT_EQ(LocalUserR::GetR(), 0);
    EXPECT_EQ(Stored("_style"), static_cast<int>(LicencePlateStyle::taxi));

    // One star short: nothing changes, and the garage is asked for stars, which offline it cannot give.
    ProtectedStore().SetInt("offline_stars", 2999);
    editor->OnClick("police");
    EXPECT_EQ(LocalUserR::GetR(), 2999);
    // Still taxi from the purchases above, so the refused command has not touched the stored
    // style.
    EXPECT_EQ(Stored("_style"), static_cast<int>(LicencePlateStyle::taxi));
    game.Wait(kPageChange);
    EXPECT_EQ(Hub().mode, GarageMode::ModalMessage);
}

TEST_F(PlateEditorTest, AFreeCommandLeavesTheStarsAlone) {
    // With the key removed, even writing back an unchanged balance would show, because the key
    // would exist again. An unknown command has to leave it alone too.
    ProtectedStore().DeleteKey("offline_stars");
    editor->OnClick("simple");
    editor->OnClick("content_different");
    editor->OnClick("no such command");
    EXPECT_FALSE(ProtectedStore().HasKey("offline_stars"));
    EXPECT_EQ(Plate().getShape(), 0);
}

TEST_F(PlateEditorTest, PermissionsAreBoughtTogetherOrApart) {
    struct Case {
        const char* command;
        int price;
        bool sameDigits, specSeries;
    };
    // Both permissions together cost 25000, not the 11000 of the two bought apart. Every command
    // sets both flags: content_spec_letters takes back the same digits allowed just before it, and
    // content_different clears the pair that the third case bought.
    const Case cases[] = {{"content_same_digits", 1000, true, false},
                          {"content_spec_letters", 10000, false, true},
                          {"content_spec_and_digits", 25000, true, true},
                          {"content_different", 0, false, false}};
    for (const Case& test : cases) {
        ProtectedStore().SetInt("offline_stars", 25000);
        editor->OnClick(test.command);
        EXPECT_EQ(LocalUserR::GetR(), 25000 - test.price) << test.command;
        EXPECT_EQ(Plate().acceptSameDigits, test.sameDigits) << test.command;
        EXPECT_EQ(Plate().acceptSpecSeries, test.specSeries) << test.command;
    }
}

TEST_F(PlateEditorTest, TheRegistrationTakesOnlyWhatAPlateMayCarry) {
    editor->OnClick("simple");
    // Two letters are given to a field for one; K alone is expected on the plate.
    Submit("ifLicPlateFirstLetter", "KB");
    editor->LicPlateFirstLetterOnSubmit();
    Submit("ifLicPlateLetters23", "ХО");  // Cyrillic Х is not among the letters
    editor->LicPlateLetters23OnSubmit();
    Submit("ifLicPlateLetters23", "XO");
    editor->LicPlateLetters23OnSubmit();
    // A letter among the digits is refused, and of the four digits in the next entry the plate is
    // to show 123.
    Submit("ifLicPlateDigits", "12a");
    editor->LicPlateLettersDigitsSubmit();
    Submit("ifLicPlateDigits", "1234");
    editor->LicPlateLettersDigitsSubmit();
    // One digit, four digits and a letter among them are each tried before a valid region, and
    // none may be left on the plate at the end.
    for (const char* region : {"5", "1234", "0a"}) {
        Submit("ifLicPlateRegion", region);
        editor->LicPlateRegionOnSubmit();
    }
    // The zero in front has to survive, so a region is handled as text and not as a number.
    Submit("ifLicPlateRegion", "05");
    editor->LicPlateRegionOnSubmit();
    EXPECT_EQ(Shown(), "K123XO 05");

    Submit("ifLicPlateFirstLetter", "k");
    editor->LicPlateFirstLetterOnSubmit();
    Submit("ifLicPlateFirstLetter", "У");
    editor->LicPlateFirstLetterOnSubmit();
    // The Cyrillic У has replaced K, while the digits, the other letters and the region stay as
    // they were.
    EXPECT_EQ(Shown(), "У123XO 05");

    // What was stored comes back into the fields.
    for (const char* field : {"ifLicPlateFirstLetter", "ifLicPlateDigits", "ifLicPlateRegion"}) Submit(field, "");
    // The three fields checked below were emptied just before, so whatever they show now was put
    // there by this call.
    editor->PreparePlatePage();
    EXPECT_EQ(Find<InputField>("ifLicPlateFirstLetter")->Text(), "У");
    EXPECT_EQ(Find<InputField>("ifLicPlateDigits")->Text(), "123");
    EXPECT_EQ(Find<InputField>("ifLicPlateRegion")->Text(), "05");
}

TEST_F(PlateEditorTest, ASpecialSeriesNeedsItsPermission) {
    editor->OnClick("simple");
    Submit("ifLicPlateFirstLetter", "A");
    editor->LicPlateFirstLetterOnSubmit();
    Submit("ifLicPlateLetters23", "MP");
    editor->LicPlateLetters23OnSubmit();
    // Nothing here has bought content_spec_letters, so A and MP must not meet on the plate. The
    // check leaves open which of the two parts was turned down.
    EXPECT_NE(Plate().s0_letter1[0]->Text() + Plate().s0_letters23[0]->Text(), "AMP");
}

TEST_F(PlateEditorTest, TheValidatorsAppendAllowedCharactersWhereverTheCaretIs) {
    LicPlateDigitsValidator digits;
    LicPlateLetterValidator letters;
    struct Case {
        InputValidator* validator;
        char32_t character;
        bool allowed;
    };
    // A digit from another script is refused although Unicode counts it as a digit. Among letters,
    // capital У and X pass, while small x, Ж and D do not.
    const Case cases[] = {{&digits, U'7', true},   {&digits, U'a', false},  {&digits, U'٣', false},
                          {&letters, U'У', true},  {&letters, U'X', true},  {&letters, U'x', false},
                          {&letters, U'Ж', false}, {&letters, U'D', false}, {&letters, U'1', false}};
    for (const Case& test : cases) {
        std::string text = "AB";
        // The caret stands between A and B, yet an accepted 7 gives "AB7" and not "A7B", and the
        // caret moves on by one to 2. A refused character returns U'\0' and leaves both text and
        // caret untouched.
        int caret = 1;
        const char32_t returned = test.validator->Validate(text, caret, test.character);
        EXPECT_EQ(returned, test.allowed ? test.character : U'\0');
        EXPECT_EQ(text, test.allowed ? "AB" + EncodeUtf8(test.character) : "AB");
        EXPECT_EQ(caret, test.allowed ? 2 : 1);
    }
}

TEST(StringExtensions, PiecesAreCountedInCharacters) {
    using namespace ExtensionMethods::StringExtensions;
    // A Cyrillic letter takes two bytes in UTF-8, so counting bytes would return one letter here
    // instead of two.
    EXPECT_EQ(Left("АВС123", 2), "АВ");
    EXPECT_EQ(Left("AB", 5), "AB");
    EXPECT_EQ(Right("АВС123", 2), "23");
    EXPECT_EQ(Right("AB", 5), "AB");
    // Positions start at 0: in this text 4 is the character 2, which leaves "23". A start beyond
    // the end gives an empty string, and a length that is too long is cut to what is there.
    EXPECT_EQ(Mid("АВС123", 4), "23");
    EXPECT_EQ(Mid("AB", 9), "");
    EXPECT_EQ(Mid("АВС123", 1, 2), "ВС");
    EXPECT_EQ(Mid("AB", 1, 9), "B");
    EXPECT_EQ(Mid("AB", 5, 2), "");
    const std::string plate = "А123ВС";
    // The source is const and the changed text is returned. Its six characters have positions 0 to
    // 5, which is why 6 throws below.
    EXPECT_EQ(ReplaceAt(&plate, 0, U'У'), "У123ВС");
    EXPECT_THROW(ReplaceAt(nullptr, 0, U'A'), std::invalid_argument);
    EXPECT_THROW(ReplaceAt(&plate, 6, U'A'), std::out_of_range);
    // Spaces and punctuation both separate words, and several in a row count as one break:
    // "two.three" is two words, and ",,." has none.
    const std::string words[] = {"", "   ", "one", "one, two.three?  four", ",,."};
    const int counts[] = {0, 0, 1, 4, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(WordCount(&words[i]), counts[i]) << words[i];
    // A null pointer counts as no words here, whereas ReplaceAt throws for it.
    EXPECT_EQ(WordCount(nullptr), 0);
}

// The picture plate

class PicturePlateTest : public PlateEditorTest {
protected:
    // The base has to run first, since the queue and the picker belong to the garage that it
    // opens. The device is made unreachable before any picture is picked, and the tests then
    // expect a queued item to be still in the list.
    void SetUp() override {
        PlateEditorTest::SetUp();
        Device::Get().reachable = false;
        queue = &*Find<SyncQueue>("SyncQueue");            // the garage's own
        picker = &*FindFirst<GalleryPicker>(Search::All);  // the garage's own page
    }

    // Writes a real PNG of one colour into the player's Pictures folder and returns its path,
    // which is what the picker is given to choose.
    std::filesystem::path Picture(std::string_view name, int width, int height) {
        const std::filesystem::path file = Device::Get().PlayerFolder() / "Pictures" / name;
        WriteFile(file, Bitmap(width, height, {250, 200, 0, 255}).EncodePng());
        return file;
    }

    SyncQueue* queue = nullptr;
    GalleryPicker* picker = nullptr;
};

/// The desktop names its pictures folder, often in the user's language, in a list of the user's folders; a variable
/// set for the program comes before the list, and a home without either keeps its pictures in Pictures.
TEST_F(PicturePlateTest, ThePlayersPicturesAreWhereTheDesktopSaysTheyAre) {
    const TemporaryFolder home, config;
    const std::filesystem::path bilder = home.Path() / "Bilder";
    struct Case {
        const char* variable;
        std::string list;
        std::filesystem::path expected;
    };
    // Each row gives the variable, the text of the list and the folder expected first. In the
    // third the variable wins over the list. "$HOME/" with nothing after it, a value without
    // quotes, a relative path and an empty list all fall back to Pictures in the home.
    const Case cases[] = {
        {nullptr, "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         bilder},
        {nullptr, "XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
        {"/mnt/pictures", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/mnt/pictures"},
        {nullptr, "XDG_PICTURES_DIR=\"$HOME/\"", home.Path() / "Pictures"},
        {nullptr, "XDG_PICTURES_DIR=$HOME/Bilder\nXDG_PICTURES_DIR=\"relative\"", home.Path() / "Pictures"},
        {nullptr, "", home.Path() / "Pictures"},
    };
    // The value is copied at once because a later setenv or unsetenv may invalidate the pointer
    // from getenv. An empty optional means the variable was not set, which differs from being set
    // to nothing.
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> oldHome = saved("HOME"), oldConfig = saved("XDG_CONFIG_HOME"),
                                     oldPictures = saved("XDG_PICTURES_DIR");
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    for (const Case& test : cases) {
        if (test.variable) {
            setenv("XDG_PICTURES_DIR", test.variable, 1);
        } else {
            // Clears what an earlier row has set: without this, "/mnt/pictures" from the third row
            // would win in the rows after it.
            unsetenv("XDG_PICTURES_DIR");
        }
        WriteFile(config.Path() / "user-dirs.dirs", test.list);
        const std::vector<std::filesystem::path> folders = GalleryPicker::Folders();
        // Stops the test before the index below could run past the end. Only the first folder
        // depends on the desktop's settings checked here.
        ASSERT_EQ(folders.size(), 2u) << test.list;
        EXPECT_EQ(folders[0], test.expected) << test.list;
    }

    // Up to now Bilder was just a path in the list. Listing pictures needs the folder and a file
    // in it.
    std::filesystem::create_directories(bilder);
    WriteFile(bilder / "dacha.jpg", Bitmap(4, 4, {0, 120, 0, 255}).EncodePng());
    unsetenv("XDG_PICTURES_DIR");
    // The last row left an empty list behind, so the first row's list, which points to Bilder, is
    // written again.
    WriteFile(config.Path() / "user-dirs.dirs", cases[0].list);
    EXPECT_THAT(GalleryPicker::Pictures(GalleryPicker::Folders()), testing::Contains(bilder / "dacha.jpg"));

    for (const auto& [name, value] :
         {std::pair{"HOME", oldHome}, {"XDG_CONFIG_HOME", oldConfig}, {"XDG_PICTURES_DIR", oldPictures}}) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            // A variable that did not exist before the test is removed again, not left empty.
            unsetenv(name);
        }
    }
}

TEST_F(PicturePlateTest, APickedPictureIsShownOnTheCarSavedAndQueuedUnderTheCarsName) {
    // Larger than what is kept: 512 by 256 comes out as 128 by 64, a quarter of each side, so the
    // proportions hold.
    const std::filesystem::path file = Picture("flag.png", 512, 256);
    editor->OnClick("simple");
    editor->PickImageFromGalleryAndPutOnNetStorage();
    // Choosing makes sense only on an open page, so the test ends here if the picker did not open.
    ASSERT_TRUE(picker->IsOpen());
    EXPECT_THAT(GalleryPicker::Pictures(GalleryPicker::Folders()), testing::Contains(file));
    picker->Choose(file);

    const Asset<Texture>& shown = editor->imgLicPlateImage->texture;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Width(), 128);
    EXPECT_EQ(shown->Height(), 64);
    // The plate's material must use the very texture that the box shows, not another one loaded
    // from the same file.
    EXPECT_EQ(Plate().s2_plateBack[0]->OwnMaterial()->MainTexture(), shown);
    EXPECT_TRUE(ProtectedStore().GetBool(fmt::format("plate_{}_hasImage", Car())));

    const std::filesystem::path saved = Device::Get().PlayerFolder() / fmt::format("plate_{}_image.png", Car());
    const auto bytes = ReadBoundedFile(saved, kMaxPictureFileBytes);
    ASSERT_TRUE(bytes);
    // Decoding the saved file shows that the reduced picture was written, not a copy of the 512
    // wide original.
    EXPECT_EQ(Bitmap::Decode(*bytes)->Width(), 128);
    ASSERT_EQ(queue->queueWrapper.items.size(), 1u);
    // The queue's id is "plate_" and the car's name, without the "_image.png" of the file, whose
    // full path goes into localPath.
    EXPECT_EQ(queue->queueWrapper.items[0].fileId, "plate_" + Car());
    EXPECT_EQ(queue->queueWrapper.items[0].carName, Car());
    EXPECT_EQ(queue->queueWrapper.items[0].localPath, saved.string());
}

TEST_F(PicturePlateTest, ACancelledOrUnreadablePickChangesNothing) {
    WriteFile(Device::Get().PlayerFolder() / "Pictures" / "broken.png", "not a picture");
    // The first round cancels and the second chooses a file whose content is not a picture. The
    // page is opened afresh for each, and both must leave the box, the store and the queue empty.
    for (int attempt = 0; attempt < 2; ++attempt) {
        editor->PickImageFromGalleryAndPutOnNetStorage();
        const LogCapture log;
        if (attempt == 0) {
            picker->Cancel();
        } else {
            picker->Choose(Device::Get().PlayerFolder() / "Pictures" / "broken.png");
            EXPECT_THAT(log.Text(), HasSubstr("Couldn't load texture from"));
        }
        EXPECT_FALSE(editor->imgLicPlateImage->texture);
        EXPECT_FALSE(ProtectedStore().HasKey(fmt::format("plate_{}_hasImage", Car())));
        EXPECT_TRUE(queue->queueWrapper.items.empty());
    }
}

TEST_F(PicturePlateTest, WithoutAPictureNothingIsSavedOrQueued) {
    const LogCapture log;
    // Called directly, without a pick, while the box has no texture.
    editor->UploadPlateImage();
    EXPECT_THAT(log.Text(), HasSubstr("no plate picture"));
    EXPECT_TRUE(queue->queueWrapper.items.empty());
}

}  // namespace
}  // namespace marvek

namespace marvek {
namespace {

using PlatePageTest = GarageTest;

TEST_F(PlatePageTest, ThePageSellsByTapAndItsFieldsTakeOnlyPlateCharacters) {
    OpenGarage();
    // Enough for one taxi plate at 1000: the first tap leaves 500, and the second finds too
    // little.
    ProtectedStore().SetInt("offline_stars", 1500);
    Hub().FadeMode(GarageMode::LicPlates);
    game.Wait(kPageChange);
    Tap("ifLicPlateDigits");
    Find<InputField>("ifLicPlateDigits")->SetTextSilently("");  // as the player clears it
    // The letters are dropped while typing, so "4a5b6" becomes 456. The line break ends the entry,
    // after which the plate itself shows the digits.
    game.Run("type \"4a5b6\\n\"");
    EXPECT_EQ(Find<InputField>("ifLicPlateDigits")->Text(), "456");
    const LicencePlate& plate = *Hub().car->FindChild("LicencePlate")->Get<LicencePlate>();
    EXPECT_EQ(plate.s0_digits[0]->Text(), "456");

    Tap("btn_taxi");
    EXPECT_EQ(LocalUserR::GetR(), 500);
    Tap("btn_taxi");
    EXPECT_EQ(LocalUserR::GetR(), 500) << "short of stars, nothing is sold";
    EXPECT_NE(Hub().mode, GarageMode::LicPlates) << "and the garage goes for stars";
}

}  // namespace
}  // namespace marvek
