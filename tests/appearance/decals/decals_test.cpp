/*
 * Checks how a car's decals travel from catalogue to store to material. Spawning the catalogue
 * seeds the store under keys made of car, place, decal and property; a car reads its decal's name
 * and values from there, sets them on the material of each place and switches the place on or off.
 * Edits go the same way back. The tests therefore look at both ends, the store and the materials,
 * and the order in which catalogue, car and edits come matters. The last test covers the simpler
 * component that shows one picture on one part.
 */
#include "appearance/decals/car_decal.h"
#include "appearance/decals/car_decals.h"
#include "appearance/decals/decals_db.h"
#include "engine/core/files.h"
#include "engine/device/device.h"
#include "engine/store/store.h"
#include "support/game_test.h"

namespace marvek {
namespace {

// A square of one colour; the tests give pictures different sizes and tell them apart by width.
std::string Png(int size) {
    return Bitmap(size, size, {200, 40, 40, 255}).EncodePng();
}

// Spawns cars and a catalogue from JSON, all for the car name Vaz2106, so that cars spawned one
// after the other share the same stored keys.
class CarDecalsTest : public GameTest {
protected:
    // Names of the car's child objects; the code under test calls the same places "top", "sides"
    // and so on in its keys.
    static constexpr std::string_view kPlaces[] = {"Top", "TopIn", "Sides", "Front", "Back"};

    // Stripes get a picture for the sides only, flames a single one for all places, so both ways
    // of naming a picture are covered.
    CarDecalsTest() {
        AddFile("Textures/Decals/stripes_sides.png", Png(2));
        AddFile("Textures/Decals/flames_all.png", Png(4));
    }

    /// A car with the five places, or without the front one.
    CarDecals& SpawnCar(bool withFront = true) {
        std::string children, fields;
        for (const std::string_view place : kPlaces) {
            if (place == "Front" && !withFront) continue;
            children += fmt::format(R"({}{{"name": "{}", "components": {{"MeshRenderer": {{"mesh": "Meshes/Plane",
                "material": "Materials/Cars/Matt"}}}}}})",
                                    children.empty() ? "" : ",", place);
        }
        // Links one field of the component to a child by name. Without the front child its field
        // is left out as well, so it refers to nothing.
        const auto field = [&](std::string_view name, std::string_view place) {
            // The comma leads, as these fields follow CarName, which is always written.
            if (place != "Front" || withFront) fields += fmt::format(R"(, "{}": "{}")", name, place);
        };
        field("decal_top", "Top");
        field("decal_top_inside", "TopIn");
        field("decal_sides", "Sides");
        field("decal_front", "Front");
        field("decal_back", "Back");
        return *Spawn(fmt::format(R"({{"name": "Car", "components": {{"CarDecals": {{"CarName": "Vaz2106"{}}}}},
                                      "children": [{}]}})",
                                  fields, children))
                    .Get<CarDecals>();
    }

    // Needs a place that the car was spawned with: after SpawnCar(false) there is no "Front" child
    // to find.
    static MeshRenderer& At(const CarDecals& car, std::string_view place) {
        return *car.Owner().FindChild(place)->Get<MeshRenderer>();
    }
    static Material& MaterialAt(const CarDecals& car, std::string_view place) { return *At(car, place).OwnMaterial(); }
    // Asks for the place's own switch, which is what choosing a decal changes.
    static bool Shows(const CarDecals& car, std::string_view place) { return At(car, place).Owner().ActiveSelf(); }

    /// Stripes on the sides and the top, flames everywhere but the front.
    void SpawnCatalogue() {
        // The first entry sets most of its values and the others leave them out, so that defaults
        // are seeded too. No entry names the front or the inside of the top; the latter follows
        // the top.
        Spawn(R"({"name": "Decals", "components": {"DecalsDB": {"decals": [
            {"full_caption": "Vaz2106_sides_stripes", "Xpos": 0.25, "Xscale": 2, "clrHighlight1": [0.5, 0.2, 1, 1],
             "texture": "stripes"},
            {"full_caption": "Vaz2106_top_stripes", "texture": "stripes"},
            {"full_caption": "Vaz2106_sides_flames", "texture": "flames_all"},
            {"full_caption": "Vaz2106_top_flames", "texture": "flames_all"},
            {"full_caption": "Vaz2106_back_flames", "texture": "flames_all", "Yscale": 0.5}]}}})");
    }
};

TEST_F(CarDecalsTest, ACarWithoutADecalShowsNoneAndRemembersThat) {
    SpawnCatalogue();
    const CarDecals& car = SpawnCar();
    EXPECT_EQ(car.decalName, "off");
    // Merely spawning the car writes "off" to the store, where there was no name before.
    EXPECT_EQ(ProtectedStore().GetString("Vaz2106_decalname"), "off");
    for (const std::string_view place : kPlaces) EXPECT_FALSE(Shows(car, place)) << place;
}

TEST_F(CarDecalsTest, TheCatalogueSeedsTheDecalThatTheCarShowsAndKeeps) {
    SpawnCatalogue();
    Store& store = ProtectedStore();
    EXPECT_EQ(store.GetString("Vaz2106_sides_stripes_full_caption"), "Vaz2106_sides_stripes");
    // 0.5 x 255 = 127.5 rounds to even, 0.2 x 255 = 51.
    EXPECT_EQ(store.GetColor("Vaz2106_sides_stripes_HighlightColor1"), (Color32{128, 51, 255, 255}));
    // The catalogue gives no second highlight for the stripes, so the store gets zeros, alpha
    // included.
    EXPECT_EQ(store.GetColor("Vaz2106_sides_stripes_HighlightColor2"), (Color32{0, 0, 0, 0}));

    CarDecals& car = SpawnCar();
    car.SetDecal("stripes");
    EXPECT_EQ(store.GetString("Vaz2106_decalname"), "stripes");
    EXPECT_TRUE(Shows(car, "Sides") && Shows(car, "Top") && Shows(car, "TopIn"));
    EXPECT_FALSE(Shows(car, "Front") || Shows(car, "Back"));  // no picture in the catalogue

    const Material& sides = MaterialAt(car, "Sides");
    EXPECT_EQ(sides.GetFloat("_XPos"), 0.25f);
    EXPECT_EQ(sides.GetFloat("_YPos"), 0);
    EXPECT_EQ(sides.GetFloat("_XScale"), 2);
    EXPECT_EQ(sides.GetFloat("_YScale"), 1);
    // The colour went through the store's eight bits, so red comes back as 128 / 255, about 0.502,
    // and not as 0.5.
    EXPECT_EQ(sides.GetColor("_HighlightColor1"), (Color{128 / 255.f, 51 / 255.f, 1, 1}));
    EXPECT_EQ(sides.MainTexture(), TryLoad<Texture>("Textures/Decals/stripes_sides"));
    // There is no picture of the stripes for the top: it shows with none.
    EXPECT_EQ(MaterialAt(car, "Top").MainTexture(), nullptr);

    // The first car goes at once, so the second can know its decal only from the store.
    DestroyNow(car.Owner());
    const CarDecals& again = SpawnCar();
    EXPECT_EQ(again.decalName, "stripes");
    EXPECT_TRUE(Shows(again, "Sides"));
}

TEST_F(CarDecalsTest, APictureNamedForAllPlacesServesEachOfThem) {
    EXPECT_EQ(CarDecals::TexturePathOf("stripes", "sides"), "Textures/Decals/stripes_sides");
    // A name that ends in "_all" is used as it is; other names get the place added, as in the line
    // above.
    EXPECT_EQ(CarDecals::TexturePathOf("flames_all", "sides"), "Textures/Decals/flames_all");
    EXPECT_EQ(CarDecals::KeyOf("Vaz2106", "top", "flames", "XPos"), "Vaz2106_top_flames_XPos");

    SpawnCatalogue();
    CarDecals& car = SpawnCar();
    car.SetDecal("flames");
    const Asset<Texture> flames = TryLoad<Texture>("Textures/Decals/flames_all");
    // The front is left out because the catalogue has no flames for it, though the picture would
    // serve there too.
    for (const std::string_view place : {"Top", "TopIn", "Sides", "Back"}) {
        EXPECT_TRUE(Shows(car, place)) << place;
        EXPECT_EQ(MaterialAt(car, place).MainTexture(), flames) << place;
    }
    EXPECT_EQ(MaterialAt(car, "Back").GetFloat("_YScale"), 0.5f);

    car.SetDecal("off");
    for (const std::string_view place : kPlaces) EXPECT_FALSE(Shows(car, place)) << place;
}

TEST_F(CarDecalsTest, WithoutTheCatalogueTheCodeDefaultsShowAndTheCataloguesValuesOutlastIt) {
    Store& store = ProtectedStore();
    // Stored before the catalogue spawns: seeding must keep these two values and fill in only what
    // is absent, such as the 0.25 for XPos.
    store.SetString("Vaz2106_sides_stripes_texture", "mine");
    store.SetFloat("Vaz2106_sides_stripes_XScale", 3);
    SpawnCatalogue();
    EXPECT_EQ(store.GetString("Vaz2106_sides_stripes_texture"), "mine");
    EXPECT_EQ(store.GetFloat("Vaz2106_sides_stripes_XScale"), 3);
    EXPECT_EQ(store.GetFloat("Vaz2106_sides_stripes_XPos"), 0.25f);

    CarDecals& car = SpawnCar();
    car.SetDecal("checks");
    for (const std::string_view place : kPlaces) EXPECT_FALSE(Shows(car, place)) << place;
    // The place is hidden, yet its material has been given the defaults: 1 for the numbers, white
    // and black for the highlights.
    const Material& top = MaterialAt(car, "Top");
    EXPECT_EQ(top.GetFloat("_XPos"), 1);
    EXPECT_EQ(top.GetFloat("_YScale"), 1);
    EXPECT_EQ(top.GetColor("_HighlightColor1"), kWhite);
    EXPECT_EQ(top.GetColor("_HighlightColor2"), kBlack);
}

TEST_F(CarDecalsTest, EditsAreStoredAndShowAtOnceOnTheirPlaceButTheTopInside) {
    // Out of the catalogue, so that nothing is stored.
    CarDecals& car = SpawnCar(false);
    // The choice fills the materials with the defaults of 1, which the checks below start from.
    car.SetDecal("checks");

    // Unstored, an edit starts from 0 while applying starts from 1.
    car.ChangeFloatProperty("top", "YPos", 0.25f);
    // A change is added to the stored value, here 0 + 0.25. Had it started from the 1 that the
    // material shows, it would be 1.25.
    EXPECT_EQ(ProtectedStore().GetFloat("Vaz2106_top_checks_YPos"), 0.25f);
    EXPECT_EQ(car.GetFloatProperty("top", "YPos"), 0.25f);
    EXPECT_EQ(MaterialAt(car, "Top").GetFloat("_YPos"), 0.25f);
    // Still the default: an edit of the top reaches the inside only when the decal is next
    // applied, as at the end of this test.
    EXPECT_EQ(MaterialAt(car, "TopIn").GetFloat("_YPos"), 1);
    car.ChangeFloatProperty("sides", "XPos", 0.5f);
    car.ChangeFloatProperty("sides", "XPos", 0.25f);
    // Two changes add up: 0 + 0.5 + 0.25.
    EXPECT_EQ(MaterialAt(car, "Sides").GetFloat("_XPos"), 0.75f);

    constexpr Color kGreen{0, 1, 0, 0.5f};
    EXPECT_EQ(car.GetColor2("sides"), kWhite);
    car.SaveColorProperty("sides", "HighlightColor2", kGreen);
    // The material takes the colour as given, with alpha 0.5, while the store rounds it to 128 /
    // 255, as the next line shows.
    EXPECT_EQ(MaterialAt(car, "Sides").GetColor("_HighlightColor2"), kGreen);
    EXPECT_EQ(car.GetColor2("sides"), (Color{0, 1, 0, 128 / 255.f}));
    // The same stored colour, but with its alpha replaced by 1.
    EXPECT_EQ(car.GetColor2A1("sides"), (Color{0, 1, 0, 1}));

    // A place without a renderer, or that is none, is stored and shown nowhere.
    car.SaveColorProperty("front", "HighlightColor1", kGreen);
    car.SaveFloatProperty("roof", "XPos", 2);
    // The edit is kept even though this car was spawned without a front, so only the store can
    // show it.
    EXPECT_EQ(car.GetColor1("front"), (Color{0, 1, 0, 128 / 255.f}));
    EXPECT_EQ(car.GetFloatProperty("roof", "XPos"), 2);

    car.SetDecal("checks");
    // Applying the decal again brings the top's stored 0.25 to its inside as well.
    EXPECT_EQ(MaterialAt(car, "TopIn").GetFloat("_YPos"), 0.25f);
}

TEST_F(CarDecalsTest, ACustomDecalShowsOnlyAPictureThatDecodesInsideThePlayersFolder) {
    const std::filesystem::path folder = Device::Get().PlayerFolder();
    WriteFile(folder / "mine.png", Png(8));
    WriteFile(folder / "broken.png", "not a picture");
    // Outside the player's folder, with a picture as good as the first, so that only its location
    // can be the reason to refuse it.
    const TemporaryFolder elsewhere;
    WriteFile(elsewhere.Path() / "theirs.png", Png(8));

    CarDecals& car = SpawnCar();
    // The four places try four kinds of path: absolute and inside, relative to the player's
    // folder, absolute and outside, and inside but not decodable.
    car.SaveCustomDecalPath("sides", (folder / "mine.png").string());
    car.SaveCustomDecalPath("top", "mine.png");
    car.SaveCustomDecalPath("back", (elsewhere.Path() / "theirs.png").string());
    car.SaveCustomDecalPath("front", "broken.png");
    // The path is stored as it was given, under the decal name "custom".
    EXPECT_EQ(ProtectedStore().GetString("Vaz2106_sides_custom_texture"), (folder / "mine.png").string());
    car.SetDecal("custom");

    for (const std::string_view place : {"Sides", "Top", "TopIn"}) {
        EXPECT_TRUE(Shows(car, place)) << place;
        const Asset<Texture> picture = MaterialAt(car, place).MainTexture();
        ASSERT_TRUE(picture) << place;
        // The width of mine.png, which shows that its picture was loaded and not merely that some
        // texture is set.
        EXPECT_EQ(picture->Width(), 8);
    }
    // The back's file decodes but lies outside; the front's lies inside but does not decode.
    // Either is enough to hide the place.
    EXPECT_FALSE(Shows(car, "Back"));
    EXPECT_FALSE(Shows(car, "Front"));

    // The same outside file, now reached by a relative path that climbs out of the player's
    // folder.
    car.SaveCustomDecalPath("back", relative(elsewhere.Path() / "theirs.png", folder).string());
    car.SetDecal("custom");
    EXPECT_FALSE(Shows(car, "Back"));

    // The link itself lies inside the folder, so a check of the path's text alone would let it
    // pass; what counts is where it leads.
    std::filesystem::create_symlink(elsewhere.Path() / "theirs.png", folder / "link.png");
    car.SaveCustomDecalPath("back", "link.png");
    car.SetDecal("custom");
    EXPECT_FALSE(Shows(car, "Back"));
}

class CarDecalTest : public GameTest {};

TEST_F(CarDecalTest, APartShowsThePictureNamedForItsCarOrGoes) {
    EXPECT_EQ(CarDecal::PictureFileName("decal_hood", "Vaz2106"), "Vaz2106_hood.png");
    // Each known word in the part's name adds a file name, so two words give two names run
    // together. No such file exists, which is why "hood_back" is hidden below.
    EXPECT_EQ(CarDecal::PictureFileName("hood_back", "Vaz2106"), "Vaz2106_hood.pngVaz2106_back.png");
    EXPECT_EQ(CarDecal::PictureFileName("roof", "Vaz2106"), "");

    const std::filesystem::path folder = Device::Get().PlayerFolder();
    WriteFile(folder / "Vaz2106_hood.png", Png(4));
    WriteFile(folder / "Vaz2106_back.png", "not a picture");
    // Only the hood has a picture that decodes: the sides have no file, the back's is not a
    // picture, and "roof" gives an empty file name.
    const struct {
        std::string_view name;
        bool shown;
    } cases[] = {
        {"decal_hood", true}, {"decal_sides", false}, {"decal_back", false}, {"hood_back", false}, {"roof", false}};
    for (const auto& [name, shown] : cases) {
        Object& part = Spawn(fmt::format(R"({{"name": "{}", "components": {{"CarDecal": {{"Carname": "Vaz2106"}},
            "MeshRenderer": {{"mesh": "Meshes/Plane", "material": "Materials/Cars/Matt"}}}}}})",
                                         name));
        EXPECT_EQ(part.ActiveSelf(), shown) << name;
        // A hidden part has no picture to look at, so the rest applies to the hood alone.
        if (!shown) continue;
        const Asset<Texture> picture = part.Get<MeshRenderer>()->SharedMaterial()->MainTexture();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), 4);
        EXPECT_EQ(picture->settings.anisotropy, 4);
    }
}

}  // namespace
}  // namespace marvek
