/*
 * Works the paint shop as a player would, by taps and drags, and checks that paint, neon and the
 * driver's clothes look right at once and are the same after a restart or in another scene. Looks
 * are mostly compared as the JSON of a setup, taken before and after; a few tests read pixels of a
 * rendered shot or positions on the screen instead. The garage must be open before the hub or its
 * car can be used.
 */
#include "appearance/neon/led_controller.h"
#include "appearance/outfit/outfit.h"
#include "appearance/plate/licence_plate.h"
#include "appearance/shop/qor_tuning.h"
#include "engine/assets/template.h"
#include "engine/device/display.h"
#include "engine/render/camera.h"
#include "garage/catalogue/cars.h"
#include "garage/garage_test.h"
#include "garage/tuning/workshop.h"
#include "vehicle/camera/followed_figure.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {
namespace {

using namespace std::string_literals;
using Part = Paint::PartType;

class PaintShopTest : public GarageTest {
protected:
    // The size of the screen is fixed because Flank reads a pixel at fixed coordinates; at another
    // size it would miss the car's side.
    PaintShopTest() : GarageTest({.playerFolder = {}, .width = 640, .height = 360}) {
        ProtectedStore().SetInt("helpers", 0);
    }

    void OpenShop() {
        OpenGarage();
        Tap("btnPaint");
    }

    static Object& Car() { return FindFirst<AxisCarController>()->Owner(); }
    // The first paint of a part speaks for them all, so the car must have at least one. The
    // default argument is evaluated at each call and so finds the present car, even after a
    // restart has replaced it.
    static Paint& PaintOf(Part part, const Object& car = Car()) { return *PaintsOf(car, part).front(); }

    /// All that can be seen of a look. The name of a style is not kept.
    static std::string Look(Part part, const Object& car = Car()) {
        Paint& paint = PaintOf(part, car);
        PaintSetup setup = paint.ToSetup();
        // Puts the shader's name where the style's was. Two paints that look the same then give
        // the same text, though one was just chosen and the other loaded.
        setup.material_name = paint.Get<MeshRenderer>()->SharedMaterial(paint.material_number)->GetShader()->name;
        return setup.ToJson();
    }

    static std::string Registration() {
        const LicencePlate& plate = *Car().GetInChildren<LicencePlate>();
        return plate.s0_letter1[0]->Text() + plate.s0_digits[0]->Text() + plate.s0_letters23[0]->Text() + " " +
               plate.s0_digits_reg[0]->Text();
    }

    /// A pixel of the car's flank.
    Color32 Flank() { return game.Shot().Get(300, 176); }
};

TEST_F(PaintShopTest, TheCarChangesUnderTheFingerAndStaysSo) {
    OpenShop();
    Tap("stylesBody/Viewport/Content/MetallicRed");
    game.Wait(2);  // the mist clears
    game.Run("press ColorPanel/Square\ndrag ColorPanel/Square 70 50\nrelease ColorPanel/Square");
    // The finger stays down through both drags, so the second ends 26 to the right of where it was
    // pressed. Both colours are read before the release, which shows that the paint follows the
    // finger and does not wait for it to lift.
    game.Run("press ColorPanel/Hues\ndrag ColorPanel/Hues -26 0");
    const Color32 green = Flank();
    game.Run("drag ColorPanel/Hues 52 0");
    const Color32 blue = Flank();
    game.Run("release ColorPanel/Hues");
    EXPECT_GT(green.g, green.b + 50);
    EXPECT_GT(blue.b, blue.g + 50);

    Tap("btnWindows");
    Tap("stylesGlass/Viewport/Content/GlassSmoke");
    Tap("btnRims");
    Tap("stylesRims/Viewport/Content/MatteBlack");
    // A function and not a value, since every restart brings a new car whose looks have to be read
    // afresh.
    const auto looks = [] {
        return std::array{Look(Part::Body), Look(Part::Windows), Look(Part::Rims), Registration()};
    };
    const auto chosen = looks();
    EXPECT_EQ(PaintOf(Part::Windows).paintType, PaintType::Glass);

    for (int restart = 0; restart < 3; ++restart) {
        game.Run("restart");
        game.Wait(2 * kPageChange);
        EXPECT_EQ(looks(), chosen) << "restart " << restart;
        // A save after a load is where a look could drift.
        for (const Part part : {Part::Body, Part::Windows, Part::Rims}) PaintOf(part).Save();
    }
    game.Load("polygon");
    game.Wait(1);
    EXPECT_EQ(looks(), chosen);
}

TEST_F(PaintShopTest, EveryStyleTravelsToAnotherCarAndHostileTextDoesNot) {
    OpenShop();
    const Ref<Object> other = Instantiate("Vesta");
    other->SetPosition({0, 0, -30});
    game.Frame();
    for (const char* style : {"MetallicBlue", "Candy", "Colorshift", "MatteBlack", "ShMatPlum", "DuoNight"}) {
        Hub().ButonClick(fmt::format("Shader:{}", style));
        // The setup makes the whole trip through text, as JSON out of one car and into the other.
        ASSERT_TRUE(PaintOf(Part::Body, *other).FromSetupJson(PaintOf(Part::Body).ToSetup().ToJson()));
        EXPECT_EQ(Look(Part::Body, *other), Look(Part::Body)) << style;
    }

    const std::string before = Look(Part::Body, *other);
    // Each text fails in its own way: empty, no object, cut short, not UTF-8, a value of the wrong
    // type, a number too large for a double, and 100,000 open brackets, which would exhaust the
    // stack of a parser that recurses without limit. All must be refused without changing
    // anything, even in part.
    for (const std::string& text :
         {""s, "null"s, "[]"s, "{"s, "\xff\xfe"s, R"({"color": "red"})"s, R"({"color": 1e999})"s,
          R"({"material_name": 7})"s, R"({"paintType": {}})"s, std::string(100'000, '[')}) {
        EXPECT_FALSE(PaintOf(Part::Body, *other).FromSetupJson(text)) << text.substr(0, 40);
        EXPECT_EQ(Look(Part::Body, *other), before);
    }

    // Both cars wear DuoNight by now, so this setup differs from the other car's in the material's
    // name alone. A name that climbs out of its folder must not bring in that material.
    PaintSetup escape = PaintOf(Part::Body).ToSetup();
    escape.material_name = "../Cars/Plastic";
    PaintOf(Part::Body, *other).FromSetup(escape);
    EXPECT_EQ(Look(Part::Body, *other), before);
}

TEST_F(PaintShopTest, TheRemoteCyclesTheNeonAndRemembersItsMode) {
    OpenGarage();
    InstallWithRequirements(*Upgradable::Of(Hub().car), "neon2");
    game.Run("restart");
    game.Wait(2 * kPageChange);
    Tap("btnPaint");
    const std::string before = Look(Part::Neon);
    Tap("btnLed");
    EXPECT_EQ(TextOf("LedMode/Text"), "Northern lights");
    EXPECT_NE(Look(Part::Neon), before);

    game.Run("restart");
    game.Wait(2 * kPageChange);
    EXPECT_EQ(Car().GetInChildren<LEDController>()->mode, 1);
}

TEST_F(PaintShopTest, PaintedBumpersFollowTheBodyAndTheDecalOutlastsARespray) {
    // The car is stored before the garage opens, since the garage shows the one that is stored at
    // that moment.
    U5::StoreCar("Vaz2107");
    OpenShop();
    Upgradable& u = *Upgradable::Of(Hub().car);
    // Asks for the material anew each time, as a respray may give the mesh another one.
    const auto shown = [](const char* mesh) { return Car().FindChild(mesh)->Get<MeshRenderer>()->SharedMaterial(); };
    InstallWithRequirements(u, "partcolor");
    EXPECT_EQ(shown("Bumpers")->MainColor(), shown("Body")->MainColor());

    InstallWithRequirements(u, "decal");
    // The respray comes after the decal on purpose: a new style must take the decal over and
    // colour the bumpers again.
    Hub().ButonClick("Shader:Candy");
    EXPECT_EQ(shown("Bumpers")->MainColor(), shown("Body")->MainColor());
    EXPECT_EQ(shown("Body")->GetTexture("_Decal"), Load<Texture>("Textures/Decals/Slashes"));
}

TEST_F(PaintShopTest, TheDriverIsDressedByTapsAndStepsOutSoAfterARestart) {
    OpenShop();
    // The order counts: the racer's page comes first, then the figure, then the hair, and
    // HairColor decides what the tap on the colour square will dye.
    for (const char* button :
         {"btnRacer", "btnNextMan", "btnNextMan", "Garments/hair/Up", "DriverColors/HairColor", "ColorPanel/Square"}) {
        Tap(button);
    }
    const auto outfit = [] { return FindFirst<Outfit>()->setup.ToJson(); };
    const std::string chosen = outfit();

    game.Run("restart");
    game.Load("polygon");
    game.Wait(2);
    game.Run("tap imCarExit\nexpect women1/hair_bob:active == true within 1");
    EXPECT_EQ(outfit(), chosen);
}

TEST_F(PaintShopTest, TheDriversHeadStaysClearOfTheTabsFromAbove) {
    OpenShop();
    for (const char* button : {"btnRacer", "btnColorPanel", "Garments/sunglasses/Up"}) Tap(button);
    game.Run("drag Turntable 0 -400\nwait 4");
    const Rect tabs = Find<UiRect>("Paint/Tabs")->ScreenRect();
    // The viewport gives the height as a share of the screen, so it is multiplied by the screen's
    // height below to compare with the tabs' edge in the same units.
    const Vec3 head = Camera::Main()->WorldToViewport(
        FindFirst<AxisCarController>()->tr_racer->Get<FollowedFigure>()->HeadPosition());
    EXPECT_LT(head.y * ScreenSize().y, tabs.position.y);
}

TEST_F(PaintShopTest, WithTheBestReflectionsThePaintMirrorsWhatStandsByNow) {
    ProtectedStore().SetInt("reflections", 3);
    OpenShop();
    Hub().ButonClick("Shader:Metallic2");
    const auto redness = [this] {
        // Lets 3 s pass in twelve steps and renders a shot in each, so that the reflections have
        // frames in which to catch up before the pixel is read.
        for (int frame = 0; frame < 12; ++frame) game.Wait(0.25), game.Shot();
        const Color32 flank = Flank();
        return flank.r - flank.g;
    };
    const int before = redness();
    // An unlit red keeps its full colour whatever the light, so more red on the flank can only
    // come from the wall being mirrored. The wall is 40 high and 60 long and stands beside the
    // car, so it fills much of what that side reflects.
    AddFile("Red.material.json", R"({"shader": "Unlit", "_Color": "#FF0000"})");
    Spawn(R"({"position": [9, 0, 0], "scale": [1, 40, 60],
              "components": {"MeshRenderer": {"mesh": "Meshes/Cube", "material": "Red"}}})");
    EXPECT_GT(redness(), before + 30);
}

}  // namespace
}  // namespace marvek
