/*
 * Shows a car's licence plate, keeps it in the protected store under keys that contain the car's
 * name, and exchanges it with other players in a room. The scene objects double as working state:
 * the active shape object tells the shape, and the rear text meshes hold the registration that
 * SaveToDevice reads back. A load therefore sets the shape, then the texts, saves them, and
 * applies the style, which depends on the shape. Publishing reads the store, so changes have to be
 * saved before UpdateNetPlayerLPValue. A received setup also goes through shape, style and texts,
 * but is not saved.
 */
#include "appearance/plate/licence_plate.h"

#include "appearance/car_identity.h"
#include "appearance/plate/registration.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"

namespace marvek {
namespace {

using namespace Registration;

constexpr int kRear = 1;  ///< the plate whose state is read
// Marks a shape whose back material a style leaves as it is.
constexpr int kUnchanged = -1;
// Index into `backMaterials`; setImage replaces this entry with the car's own copy.
constexpr int kPictureBack = 13;
// In characters, and equal to the longest region for which kRegionBoxes has positions.
constexpr int kLongestRegion = 3;

struct StyleLook {
    // Indices into `backMaterials`, picked by the shape's number, so the order is long, square,
    // picture. With police, {4, 11, kUnchanged}, a square plate gets material 11 and a picture
    // plate keeps its back.
    std::array<int, 3> backs;  ///< for each shape
    // Index into `frontMaterials`: 0 is dark, 1 is light.
    int front;
};

// In the order of `LicencePlateStyle`.
constexpr StyleLook kStyles[] = {
    {{0, 7, kUnchanged}, 0},
    {{1, 8, kUnchanged}, 0},
    {{3, 10, kUnchanged}, 1},
    {{4, 11, kUnchanged}, 1},
    {{2, 9, kUnchanged}, 0},
    {{12, 12, 12}, 0},
    {{kPictureBack, kPictureBack, kPictureBack}, 1},
};

/// On the long plate, m.
struct RegionBox {
    // Length of the region in characters, the key by which SetDividerPosition finds the entry.
    int digits;
    Vec3 divider, anchor;
};

constexpr RegionBox kRegionBoxes[] = {
    {2, {0.1331f, 0.0037f, 0.0002f}, {0.1331f, 0.0057f, -0.054f}},
    {3, {0.1221f, 0.0027f, 0.0002f}, {0.1285f, 0.0057f, -0.054f}},
};

void Show(const PlatePieces::Texts& texts, std::string_view text) {
    for (const Ref<TextMesh>& mesh : texts) {
        mesh->richText = false;  // a peer may have written it
        mesh->SetText(std::string(text));
    }
}

// Long and square plates get the same text, so a change of shape needs no copying and SaveToDevice
// can read whichever one shows.
void Show(const PlatePieces::Texts& onLong, const PlatePieces::Texts& onSquare, std::string_view text) {
    Show(onLong, text);
    Show(onSquare, text);
}

void SetAllActive(const PlatePieces::Objects& objects, bool active) {
    for (const Ref<Object>& object : objects) object->SetActive(active);
}

}  // namespace

// A car counts as being in a room only if it is online and carries a LookPublisher. Another
// player's car stops early there: a load would put on it what this device stores under the same
// car name. The player's own car loads first, because publishing reads the store that the load
// fills.
void LicencePlate::Init(bool online, bool netShadow) {
    LogInfo("<color=yellow>LP.HasImage={}</color>", FormatBool(ProtectedStore().GetBool(Key("_hasImage"))));
    const bool inRoom = online && CarOf(Owner()).Get<LookPublisher>();
    if (inRoom && netShadow) return;
    LoadFromDevice();
    if (inRoom) UpdateNetPlayerLPValue();
}

std::string LicencePlate::CarName() const {
    return CarNameOf(CarOf(Owner()));
}

std::string LicencePlate::Key(std::string_view suffix) const {
    return fmt::format("plate_{}{}", CarName(), suffix);
}

// The result refers to this component's own lists and copies nothing. Every shape but square gets
// the long plate's texts, a picture included, so callers sort out pictures beforehand.
LicencePlate::Lettering LicencePlate::LetteringOf(int shape) const {
    if (shape == PlateShape::kSquare) return {s1_letter1, s1_digits, s1_letters23, s1_digits_reg};
    return {s0_letter1, s0_digits, s0_letters23, s0_digits_reg};
}

// The store

void LicencePlate::LoadFromDevice() {
    LogInfo("{}.LoadFromDevice", Owner().Name());
    const Store& store = ProtectedStore();
    const int shape = store.GetInt(Key("_shape"));
    // Not saved, since the number has just been read. One out of range leaves the shape that
    // shows, and SaveToDevice below then stores that shape instead.
    SetPlateShape(shape, false);
    // Also behind a picture, or a change of shape would save empty texts over the registration.
    LoadRegistration();
    // On a long or square plate this stores the digits and region that LoadRegistration drew for
    // missing keys. Without it the next load would draw others.
    SaveToDevice();
    // After SetPlateShape, because the style picks its back material by the shape that shows;
    // before ShowPicture, because it may assign the picture plate's shared material again.
    ApplyStyle(static_cast<LicencePlateStyle>(store.GetInt(Key("_style"))), true);
    if (shape != PlateShape::kPicture) return;

    LogInfo("{}.LoadFromDevice, shape=2 <color=#aa5511>(image)</color>", Owner().Name());
    if (!store.GetBool(Key("_hasImage"))) return;
    loadedTextureFromDevice = LoadTextureFast();
    if (!loadedTextureFromDevice) return LogInfo("<colro=yellow>image = null</color>");
    ShowPicture(loadedTextureFromDevice);
}

void LicencePlate::LoadRegistration() {
    const Store& store = ProtectedStore();
    Show(s0_digits, s1_digits, store.GetString(Key("_digits"), RandomDigits(3)));
    LoadLetters();
    const std::string region = store.GetString(Key("_region"), RandomDigits(2));
    Show(s0_digits_reg, s1_digits_reg, region);
    SetDividerPosition(region);
}

void LicencePlate::LoadLetters() {
    Store& store = ProtectedStore();
    // Drawn on each load, but used only where a key is missing. The first character goes to
    // letter1 and the rest to letters23: "ABE" splits into "A" and "BE".
    const std::string series = FreshSeries();
    if (store.HasKey(Key("_letter1"))) {
        LogInfo("HasKey letter1 ! ! !");
    } else {
        store.SetString(Key("_letter1"), Substring(series, 0, 1));
        store.SetString(Key("_letters23"), Substring(series, 1));
    }
    const std::string first = store.GetString(Key("_letter1"), Substring(series, 0, 1));
    // The default matters here for a store that has letter1 but lacks letters23.
    const std::string rest = store.GetString(Key("_letters23"), Substring(series, 1));
    LogInfo("letters:{}", series);
    LogInfo("letter1:{}", first);
    LogInfo("letters23:{}", rest);
    Show(s0_letter1, s1_letter1, first);
    Show(s0_letters23, s1_letters23, rest);
}

Asset<Texture> LicencePlate::LoadTextureFast() const {
    const std::filesystem::path file = Device::Get().PlayerFolder() / Key("_image.png");
    LogInfo("<color=#aa8822>LoadTextureFast:</color>{}", file.string());
    // With an error code, is_regular_file answers false on a failure instead of throwing, so a
    // path that can't be examined ends like a missing file: logged, with null returned.
    if (std::error_code error; !is_regular_file(file, error)) {
        LogError("File not found at: {}", file.string());
        return nullptr;
    }
    Asset<Texture> picture = LoadPictureFile(file);
    LogInfo("{}", picture ? "Texture loaded.. (hmm)" : "Texture null but file exist.. (hmm)");
    return picture;
}

// The texts come from the meshes, so what ApplyDigits, ApplyRegion and the letter methods show is
// stored only once this runs.
void LicencePlate::SaveToDevice() const {
    Store& store = ProtectedStore();
    const int shape = getShape();
    store.SetInt(Key("_shape"), shape);
    // Behind a picture the stored registration stays untouched. Going on would save the long
    // plate's texts, which LetteringOf returns for this shape.
    if (shape == PlateShape::kPicture) return;
    const Lettering shown = LetteringOf(shape);
    store.SetString(Key("_digits"), At(shown.digits, kRear)->Text());
    store.SetString(Key("_letter1"), At(shown.letter, kRear)->Text());
    store.SetString(Key("_letters23"), At(shown.letters, kRear)->Text());
    store.SetString(Key("_region"), At(shown.region, kRear)->Text());
}

// Stores the choice only; the plate's objects stay as they are.
void LicencePlate::ShowFront(bool show) const {
    ProtectedStore().SetBool(Key("_front"), show);
}

// Other players

void LicencePlate::UpdateNetPlayerLPValue() const {
    LogInfo("UpdateNetPlayerLPValue.1");
    const Object& car = CarOf(Owner());
    const auto link = car.Get<LookPublisher>();
    if (!link) return;

    const Store& store = ProtectedStore();
    LobbyUtils::LicencePlateSetup setup;
    // A LookPublisher sits beside a CarOwner on the car's root, so once the first is found the
    // second is used without a check.
    setup.playerID = car.Get<CarOwner>()->PlayerId();
    setup.shape = store.GetInt(Key("_shape"));
    setup.style = store.GetInt(Key("_style"));
    // A picture plate sends no registration; hasImage tells the receiver whether there is a
    // picture to fetch.
    if (setup.shape == PlateShape::kPicture) {
        LogInfo("UpdateNetPlayerLPValue.shape=2");
        setup.hasImage = store.GetBool(Key("_hasImage"));
    } else {
        setup.digits = store.GetString(Key("_digits"), RandomDigits(3));
        setup.firstLetter = store.GetString(Key("_letter1"), RandomLetters(1));
        setup.second2Letters = store.GetString(Key("_letters23"), RandomLetters(2));
        setup.digits_region = store.GetString(Key("_region"), RandomDigits(2));
    }
    LogInfo("UpdateNetPlayerLPValue.hasImage={}", FormatBool(setup.hasImage));
    link->PublishPlate(setup);
}

void LicencePlate::ApplySetup(const LobbyUtils::LicencePlateSetup& setup) {
    const std::string& car = CarOf(Owner()).Name();
    // A peer's texts are cut to what the plate holds, counted in characters: a region of "1234"
    // becomes "123".
    const std::string digits = Substring(setup.digits, 0, 3),
                      region = Substring(setup.digits_region, 0, kLongestRegion);
    LogInfo("LicencePlate.ApplySetup with playerID:{} to car:{}", setup.playerID, car);
    LogInfo("LicencePlate.ApplySetup with digits:{} to car:{}", digits, car);
    LogInfo("LicencePlate.ApplySetup has image:{} to car:{}", FormatBool(setup.hasImage), car);
    SetPlateShape(setup.shape, false);
    ApplyStyle(static_cast<LicencePlateStyle>(setup.style), false);

    if (setup.shape == PlateShape::kPicture && setup.hasImage) DownloadPicture(setup.playerID);
    // A picture needs no texts. An unknown shape number has to stop here too, as LetteringOf would
    // hand back the long plate for it.
    if (setup.shape != PlateShape::kLong && setup.shape != PlateShape::kSquare) return;
    // Only the lists of the shape that shows are filled, whereas a load fills both.
    const Lettering texts = LetteringOf(setup.shape);
    Show(texts.letter, Substring(setup.firstLetter, 0, 1));
    Show(texts.digits, digits);
    Show(texts.letters, Substring(setup.second2Letters, 0, 2));
    Show(texts.region, region);
    SetAllActive(setup.shape == PlateShape::kLong ? s0_divider : s1_divider, true);
    SetDividerPosition(region);
}

void LicencePlate::DownloadPicture(int playerId) {
    LogInfo("<color=green>LoadImageFromNetworkStorage</color>");
    const auto source = FindFirst<PlatePictureSource>();
    if (!source) return;
    source->DownloadPlatePicture(playerId, CarName(), Completion([this](Asset<Texture> picture) {
                                     // Kept in a field of its own, to which GetImage falls back
                                     // when the device gave no picture. Null leaves the plate's
                                     // back as the style made it.
                                     if (picture) ShowPicture(loadedTextureFromNetStore = std::move(picture));
                                 }));
}

// Shape and style

int LicencePlate::getShape() const {
    // Judged by the rear plate alone. With no shape active the answer is long, so the result is
    // always a valid index into `StyleLook::backs`.
    if (At(shape0, kRear)->ActiveSelf()) return PlateShape::kLong;
    if (At(shape1, kRear)->ActiveSelf()) return PlateShape::kSquare;
    return At(shape2, kRear)->ActiveSelf() ? PlateShape::kPicture : PlateShape::kLong;
}

void LicencePlate::SetPlateShape(int shape, bool save) {
    if (save) ProtectedStore().SetInt(Key("_shape"), shape);
    if (shape < PlateShape::kLong || shape > PlateShape::kPicture) return;
    SetAllActive(shape0, shape == PlateShape::kLong);
    SetAllActive(shape1, shape == PlateShape::kSquare);
    SetAllActive(shape2, shape == PlateShape::kPicture);
}

void LicencePlate::ApplyStyle(LicencePlateStyle style, bool save) {
    if (save) ProtectedStore().SetInt(Key("_style"), static_cast<int>(style));
    // Federal plates show no region. Only the text objects are switched off; their strings stay,
    // and SaveToDevice still reads them.
    ShowRegionTexts(style != LicencePlateStyle::federal);
    // The cast turns a negative number into a huge one, so a single comparison rejects both ends.
    if (static_cast<std::size_t>(style) >= std::size(kStyles)) return;

    const StyleLook& look = kStyles[static_cast<std::size_t>(style)];
    const int shape = getShape();
    if (const int back = look.backs[shape]; back != kUnchanged) {
        // Indexed by shape like `look.backs`, so the order has to match the numbers in PlateShape.
        const std::array backs{&s0_plateBack, &s1_plateBack, &s2_plateBack};
        for (const Ref<MeshRenderer>& renderer : *backs[shape]) renderer->SetSharedMaterial(At(backMaterials, back));
    }
    ApplySymbolsAndFrameMaterial(look.front);
}

void LicencePlate::ShowRegionTexts(bool show) const {
    for (const Texts* texts : {&s0_digits_reg, &s1_digits_reg}) {
        for (const Ref<TextMesh>& text : *texts) text->Owner().SetActive(show);
    }
}

void LicencePlate::ApplySymbolsAndFrameMaterial(int index) const {
    LogInfo("ApplySymbolsAndFrameMaterial");
    const Asset<Material>& front = At(frontMaterials, index);
    for (const Renderers* frames : {&s0_plateFrame, &s1_plateFrame, &s2_plateFrame}) {
        for (const Ref<MeshRenderer>& frame : *frames) frame->SetSharedMaterial(front);
    }
    for (const Objects* dividers : {&s0_divider, &s1_divider}) {
        for (const Ref<Object>& divider : *dividers) divider->Get<MeshRenderer>()->SetSharedMaterial(front);
    }
    // Letters take the main colour of the frames' material, so both change together.
    for (const Ref<TextMesh>& text : Owner().GetAllInChildren<TextMesh>(Search::All)) text->color = front->MainColor();
}

void LicencePlate::SetDividerPosition(std::string_view region) const {
    LogInfo("SetDividerPosition");
    // Two characters find the first box and three the second; any other length leaves the pieces
    // where they were. Only the long plate's divider and anchor move.
    const RegionBox* box = std::ranges::find(kRegionBoxes, CharCount(region), &RegionBox::digits);
    if (box == std::end(kRegionBoxes)) return;
    for (const Ref<Object>& divider : s0_divider) divider->SetLocalPosition(box->divider);
    for (const Ref<Object>& anchor : s0_regionTr) anchor->SetLocalPosition(box->anchor);
}

// Texts

void LicencePlate::ApplyLetter1(std::string_view text) {
    // Kept for CheckLetters, which joins it with letters23.
    letter1 = text;
    Show(s0_letter1, s1_letter1, letter1);
}

void LicencePlate::ApplyLetters23(std::string_view text) {
    letters23 = text;
    Show(s0_letters23, s1_letters23, letters23);
}

std::string LicencePlate::ApplyDigits(std::string_view text) {
    LogInfo("{}.ApplyDigits.begin, digits={}", Owner().Name(), text);
    LogInfo("Is digits! ! !");
    // Decoded so that a whole character can be replaced, not one byte of it.
    std::u32string digits = DecodeUtf8(text);
    // The empty test comes before front(), which needs a character. If none differs from the
    // first, all are equal, as in "777"; a single digit counts too.
    if (!acceptSameDigits && !digits.empty() && digits.find_first_not_of(digits.front()) == digits.npos) {
        LogInfo("Same digits! ! !");
        char32_t& changed = Random::Shared().Pick(digits);
        changed = U'0' + Random::Shared().Int(1, 10);
    }
    const std::string shown = EncodeUtf8(digits);
    Show(s0_digits, s1_digits, shown);
    LogInfo("{}.ApplyDigits.end, digits={}", Owner().Name(), shown);
    // May differ from the argument, so a caller that keeps the digits has to take this value.
    return shown;
}

void LicencePlate::ApplyRegion(std::string_view text) {
    const std::string region = Substring(text, 0, kLongestRegion);
    Show(s0_digits_reg, s1_digits_reg, region);
    SetDividerPosition(region);
}

void LicencePlate::CheckLetters() {
    LogInfo("CheckLetters");
    // Judges the halves as last applied, so ApplyLetter1 and ApplyLetters23 both have to run
    // first: "A" and "MP" join to "AMP", which is replaced unless special series are accepted.
    if (acceptSpecSeries || !IsSpecialSeries(letter1 + letters23)) return;
    const std::string series = FreshSeries();
    ApplyLetter1(Substring(series, 0, 1));
    ApplyLetters23(Substring(series, 1));
}

std::string LicencePlate::CorrectLetters(std::string_view text) {
    // Being static, this can't consult acceptSpecSeries, so a special series is replaced whatever
    // the car accepts.
    return IsSpecialSeries(text) ? FreshSeries() : std::string(text);
}

// The picture

void LicencePlate::setImage(Asset<Texture> picture, bool save) {
    // A copy, or every other car with this style would wear the picture too.
    Asset<Material>& back = At(backMaterials, kPictureBack);
    back = back->Copy();
    // The list entry serves later calls of ApplyStyle with the image style, while ShowPicture
    // changes what the renderers wear now.
    back->SetMainTexture(picture);
    ShowPicture(picture);
    if (save) ProtectedStore().SetBool(Key("_hasImage"), true);
}

void LicencePlate::ShowPicture(const Asset<Texture>& picture) const {
    for (const Ref<MeshRenderer>& back : s2_plateBack) back->OwnMaterial()->SetMainTexture(picture);
}

Asset<Texture> LicencePlate::GetImage() const {
    LogInfo("GetImage");
    // The device's picture wins if both are set.
    return loadedTextureFromDevice ? loadedTextureFromDevice : loadedTextureFromNetStore;
}

COMPONENT(LicencePlate) {
    FIELDS(shape0, shape1, shape2, s0_letter1, s0_digits, s0_letters23, s0_digits_reg, s0_divider, s0_regionTr,
           s1_letter1, s1_digits, s1_letters23, s1_digits_reg, s1_divider, s1_regionTr, s0_plateBack, s0_plateFrame,
           s1_plateBack, s1_plateFrame, s2_plateBack, s2_plateFrame, backMaterials, frontMaterials, acceptSameDigits,
           acceptSpecSeries, letter1, letters23, loadedTextureFromDevice, loadedTextureFromNetStore);
    METHODS(LoadFromDevice, SaveToDevice, SetPlateShape, ApplyStyle, ApplyLetter1, ApplyLetters23, ApplyDigits,
            ApplyRegion, CheckLetters, ShowFront);
}

}  // namespace marvek
