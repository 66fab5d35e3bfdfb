/*
 * Opens the garage with a chosen car and checks what follows from it: browsing, price, ownership,
 * specifications, background, lights and the strings that describe it to an online room. Most
 * tests write the car or the time of day to a store first, since the garage reads them as it
 * opens. They then act through buttons or through calls on the hub, and compare its fields, the
 * labels and the stores. The hub's car is replaced during browsing and reopening, so it is fetched
 * again where it is needed.
 */
#include "garage/catalogue/cars.h"

#include <set>

#include "appearance/paint/paint.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "garage/garage_test.h"
#include "garage/upgrades/installed_parts.h"
#include "garage/upgrades/upgradable.h"
#include "garage/upgrades/upgrade.h"
#include "shell/utilities/color_codes.h"
#include "vehicle/camera/car_camera.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/drivetrain.h"
#include "webservice/local_user_r.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

using GarageCarsTest = GarageTest;

TEST_F(GarageCarsTest, LongTheArrowsGoRoundAllCarsAndLeaveOneStanding) {
    OpenGarage();
    Tap("btnCars");
    const std::vector<std::string> names = U5::CarNames();
    // Browsing starts at index 0, so tap i must show names[i], and the last tap wraps to names[0]
    // through the remainder. The assertion on the stored name ends the test at the first wrong
    // car, since the later ones would be out of step as well.
    for (int i = 1; i <= Count(names); ++i) {
        game.Run("tap btnNext\nwait 0.1");
        const std::string& name = names[i % names.size()];
        ASSERT_EQ(ProtectedStore().GetString("CarName"), name);
        EXPECT_EQ(TextOf("Browser/Name/Title"), U5::CarTitle(name));
        // A name without a template is shown with no car at all. With a template the count must be
        // exactly 1, which also proves that the car before it has gone.
        EXPECT_EQ(Count(FindAll<AxisCarController>()), TryLoad<Template>(name) ? 1 : 0) << name;
        EXPECT_EQ(Hub().CarPrice->Active(), U5::IsCarSellable(name)) << name;
    }
    // The round ended on the first car, so one step back wraps to the last.
    Tap("btnPrevious");
    EXPECT_EQ(Hub().CarName, "Supra");
    EXPECT_EQ(TextOf("Browser/Name/Number"), "47 / 47");
    EXPECT_NEAR(Hub().car->Position().y, 0, 0.15f);
}

TEST_F(GarageCarsTest, ALorryGetsAWiderOrbitAndNoDynamometer) {
    U5::StoreCar("Kamaz");
    OpenGarage();
    EXPECT_FALSE(Find("btnDyno"));
    EXPECT_EQ(Hub().cam->gCamMaxRadius, 5.5f);
    // One step on from the lorry reaches a car that may use the dynamometer, and its button must
    // come back without reopening the garage.
    for (const char* button : {"btnCars", "btnNext", "btnBack"}) Tap(button);
    EXPECT_TRUE(Find("btnDyno"));
}

TEST_F(GarageCarsTest, ACarThatTheCatalogueAddsIsBrowsedAndTakesItsPriceFromItsName) {
    // As the bake would list one more row of the table: the console's flying car, named here as a build for sale.
    const std::string file = "Garage/Cars.cars.json";
    // The row is added to the real catalogue, so the other cars keep their places and the new one
    // is the last.
    Json catalogue = Json::Parse(ReadFile(ApplicationOptions().gameData / file), file);
    catalogue.Push(Json::Parse(
        R"({"name": "Vovova", "EN": "Vovova V1", "RU": "Вовова V1", "topPrice": false, "orbit": 4, "rollers": false})",
        "row"));
    AddFile(file, catalogue.Dump());
    OpenGarage();
    Tap("btnCars");
    // Stepping back from the first car wraps to the new row, number 48 after the 47 already there.
    Tap("btnPrevious");
    EXPECT_EQ(Hub().CarName, "Vovova");
    EXPECT_EQ(TextOf("Browser/Name/Title"), "Vovova V1");
    EXPECT_EQ(TextOf("Browser/Name/Number"), "48 / 48");
    // The orbit of 4 in the row becomes the camera's largest radius, and rollers set to false
    // withdraw the dynamometer.
    EXPECT_EQ(Hub().cam->gCamMaxRadius, 4);
    EXPECT_FALSE(Hub().Offers("dynostand"));
    EXPECT_FALSE(U5::IsCarSellable("Vovova")) << "its name has no mark of a build";
    EXPECT_EQ(U5::CarPrice("Vovova"), 100);
}

TEST_F(GarageCarsTest, AStoredCarThatIsNoCarLeavesTheMenuWorking) {
    for (const char* name : {"NoSuchCar", "UI/Row"}) {
        // Browsing stores the name of the car it reaches, so each pass has to put the bad values
        // back. The index 900 lies far beyond the end of the list.
        ProtectedStore().SetString("CarName", name);
        ProtectedStore().SetInt("SelCar", 900);
        OpenGarage();
        EXPECT_FALSE(Hub().car);
        // The clock and the language must work while there is no car, and the first step of
        // browsing then finds a real one.
        for (const char* button : {"btnClock", "btnRU", "btnCars", "btnNext"}) Tap(button);
        EXPECT_EQ(Hub().car->Name(), "Uaz");
    }
}

TEST_F(GarageCarsTest, ACarBelongsToTheAccountThatBoughtIt) {
    U5::StoreCar("Supra");
    ProtectedStore().SetString("username", "Ivan");
    LocalUserR::UpdateR(1000);
    OpenGarage();
    // The first purchase is sent without a wait, so its sound can be looked for at once. The
    // second, in Command, must change nothing: 1000 less the price of 999 leaves 1.
    Hub().ButonClick("buy_car");
    EXPECT_TRUE(Find("Cam/audio"));
    Command("buy_car");
    EXPECT_EQ(LocalUserR::GetR(), 1) << "it is paid for once";
    // The key is the car's name followed by the account's, so another account on the same device
    // does not own the car.
    EXPECT_TRUE(ProtectedStore().GetBool("SupraIvan"));

    ProtectedStore().SetString("username", "Olga");
    OpenGarage();
    EXPECT_EQ(Hub().DriveRefusal(), GarageMode::SelectOtherCarBuy);
}

TEST_F(GarageCarsTest, SpecificationsFollowTheCar) {
    OpenGarage();
    Drivetrain& drivetrain = *Hub().car->Get<Drivetrain>();
    drivetrain.ActualCapacity = 2.5f;
    drivetrain.turboPressureMax = 1;
    drivetrain.transmission = Drivetrain::Transmissions::XWD;
    // The fields were changed behind the garage's back, so the captions have to be asked for
    // again. A maximum turbo pressure above zero adds the word turbo.
    Hub().ShowPlayerCarParams();
    EXPECT_EQ(Hub().engine_caption->Text(), "Engine 2.5 l. turbo");
    EXPECT_EQ(Hub().drive_label->Text(), "DRIVE: All-wheel");
    Upgradable& parts = *Hub().u;
    PartsUnder(parts.Owner()).front()->installed = true;
    Hub().UpdateSpecs();
    // The list begins with a line break that the label leaves out, hence the one put back here.
    EXPECT_EQ("\n" + Hub().specs_label->Text(), parts.GetUpgradesList()) << "under its heading, without a blank line";

    U5::StoreCar("CybertrackV5");
    Hub().LoadPlayerCar();
    game.Wait(0.2);
    EXPECT_EQ(Hub().engine_caption->Text(), "Two electric motors");
}

TEST_F(GarageCarsTest, ABackgroundReplacesOnlyTheRootsOfItsName) {
    OpenGarage();
    // Both objects bear the name that the garage clears away, but only the first is a root, so
    // only it may go.
    const Ref<Object> stray = CreateObject("Background");
    const Ref<Object> partOfPanel = CreateObject("Background", Find("Canvas"));
    std::set<std::string> drawn;
    for (int i = 0; i < 12; ++i) {
        Hub().LoadBackgroundForGarage();
        drawn.insert(Hub().active_background_name);
    }
    game.Frame();
    // Twelve draws need give only three different names, which leaves room for repeats. The name
    // noted must be that of the background drawn, not the word random.
    EXPECT_GE(drawn.size(), 3u);
    EXPECT_FALSE(drawn.contains("random"));
    EXPECT_FALSE(stray);
    EXPECT_TRUE(partOfPanel);
    EXPECT_EQ(std::ranges::count(Scene::Get().Roots(), "Background", [](Ref<Object> root) { return root->Name(); }), 1);
}

TEST_F(GarageCarsTest, TheClockBringsNightAndTheCarsLights) {
    // Asks the hub anew on each call, because reopening the garage makes another car.
    const auto lit = [] { return Hub().car->Get<AxisCarController>()->Spotlight->Active(); };
    PlainStore().SetFloat("DayTime", 19.5f);
    OpenGarage();
    EXPECT_FALSE(lit());
    Tap("btnClock");
    EXPECT_TRUE(Find<Sky>("Sky")->isNight);
    EXPECT_TRUE(lit());
    // The clock moves on an hour, from 19:30 to 20:30. The last digit is left out of the
    // comparison, so the minutes may drift a little.
    EXPECT_EQ(TextOf("btnClock/Label").substr(0, 4), "20:3");

    // Three taps lead from 20:30 to 23:30; the fourth passes midnight and lands on 0:00, not on
    // 0:30.
    for (int hour = 0; hour < 4; ++hour) Tap("btnClock");
    EXPECT_LT(PlainStore().GetFloat("DayTime"), 0.01f) << "past midnight it begins the day anew";
    OpenGarage();
    EXPECT_TRUE(lit()) << "a garage that opens at night has them on";
    // Nine hours on from midnight it is about nine in the morning, and the lights must be off.
    for (int hour = 0; hour < 9; ++hour) Tap("btnClock");
    EXPECT_FALSE(lit());
}

TEST_F(GarageCarsTest, TheOnlinePageTellsTheRoomOfTheCarsPartsWheelsAndLooks) {
    using Part = Paint::PartType;
    U5::StoreCar("Vaz2106");
    for (const char* code : {"muffler2", "carb1"}) ProtectedStore().SetInt(fmt::format("Vaz2106_{}", code), 1);
    ProtectedStore().SetString("Vaz2106_wheels", "stamped");
    OpenGarage();
    garage& hub = Hub();
    const std::vector<Ref<Paint>> bodies = PaintsOf(*hub.car, Part::Body);
    ASSERT_GE(bodies.size(), 2u);
    for (const Ref<Paint>& neon : PaintsOf(*hub.car, Part::Neon)) DestroyNow(neon);  // as on a car without lights
    // Only the last body gets a new colour, and the assertion below makes sure that the first and
    // last differ. Without that, the check of which body wins could pass whichever was taken.
    PaintSetup later = bodies.back()->ToSetup();
    later.color = U5::ColorToInt(Color{0.2f, 0.6f, 1, 1});
    bodies.back()->FromSetup(later);
    ASSERT_NE(bodies.front()->ToSetup(), bodies.back()->ToSetup());

    hub.SwitchMode(GarageMode::Online);
    // Every code has a comma before it, the first included, and the order is not the one in which
    // they were stored.
    EXPECT_EQ(hub.upgrades_string, ",carb1,muffler2");
    EXPECT_EQ(hub.installed_wheels_string, "stamped");
    EXPECT_EQ(PaintSetup::FromJson(hub.paint_body_setup), bodies.back()->ToSetup()) << "the later body wins";
    EXPECT_EQ(PaintSetup::FromJson(hub.paint_rims_setup), PaintsOf(*hub.car, Part::Rims).back()->ToSetup());
    // A car without neon still sends a complete setup of zeros and empty strings, while the ao
    // setup below is an empty string.
    EXPECT_EQ(hub.paint_neon_setup,
              R"({"partType":0,"paintType":"","material_name":"","color":0,"specColor":0,"reflectionColor":0,)"
              R"("HighlightColor1":0,"HighlightColor2":0,"HighlightColor3":0})");
    EXPECT_EQ(hub.paint_ao_setup, "");
}

}  // namespace
}  // namespace marvek
