/*
 * Goes through the garage, the map and the menu by tapping named buttons, and checks the layout of
 * the canvas after every tap made through Walk. The store is prepared before a scene is loaded, as
 * it decides which page or buttons appear. Each test ends by checking that the buttons led to the
 * expected scene, and both run for every pairing of screen size and language.
 */
#include "garage/catalogue/cars.h"
#include "garage/garage_test.h"
#include "shell/utilities/game_tables.h"
#include "support/screen_check.h"
#include "webservice/local_user_r.h"

namespace marvek {
namespace {

/// Walks through every page by taps, and back again.
class ScreensTest : public GarageOnScreenTest {
protected:
    // Checks the page it starts on, then each page after its change is over. The buttons must be
    // given in an order in which each is present once the one before has been tapped.
    void Walk(std::initializer_list<std::string_view> buttons) {
        EXPECT_TRUE(IsTidy(*Find("Canvas")));
        for (const std::string_view button : buttons) {
            Tap(button);
            game.Wait(kPageChange);
            EXPECT_TRUE(IsTidy(*Find("Canvas"))) << "after " << button << " in " << SceneName();
        }
    }
};

TEST_P(ScreensTest, ThePagesOfTheGarageAreTidyAndLeadBack) {
    // With every scene that a button may lead to, the menu is at its fullest.
    for (const char* scene : {"way1", "factory", "dynamometer", "drift_garage"}) AddEmptyScene(scene);
    // Set before the garage opens, so that it starts with the choice of controls, where imControl3
    // is tapped first.
    PlainStore().SetInt("FirstControlSetup", 0);
    OpenGarage();
    Walk({"imControl3", "btnOptions", "tabDriving", "btnScheme", "btnBack", "tabGarage", "btnConsole", "btnBack"});
    Walk({"btnOptions", "btnBack", "btnMissions", "btnBack"});
    Walk({"btnTuning", "iconWheel", "iconGearbox", "btnBack"});
    Walk({"btnPaint", "btnRims", "btnWindows", "btnShade", "btnNeon", "btnRacer", "btnNextMan", "btnBack"});
    Walk({"btnCars", "btnPrevious", "btnBack", "btnPolygon", "btnBack", "btnBack"});
    // Gives the player enough stars for the purchase that the next walk makes with btnBuyCar.
    LocalUserR::UpdateR(1'000'000);
    Walk({"btnCars", "btnNext", "btnPrevious", "btnBuyCar", "btnBack"});

    U5::StoreCar("ZurirIrir");
    // Storing the car's name does not change the car in the scene; this call brings in the stored
    // one.
    Hub().LoadPlayerCar();
    Walk({"btnPolygon", "btnBack", "btnBack"});
    Hub().ShowMessageModal("Для получения бонусов необходим интернет\nНа данный момент интернет недоступен",
                           "Internet is required to receive bonuses\nInternet is not available at the moment");
    game.Wait(kPageChange);
    Walk({"btnBack"});
    EXPECT_EQ(Hub().mode, GarageMode::Menu);

    Walk({"btnMissions"});
    // A plain tap, because it leads to one of the empty scenes added above, where Walk would look
    // for a Canvas to check.
    Tap("btnGoOn");
    EXPECT_EQ(SceneName(), "factory");
}

TEST_P(ScreensTest, TheMapAndTheScreensOfTheTrackAreTidyAndLeadBack) {
    // All points are opened before the map loads, so that it is checked with every one of them
    // available.
    for (const U5C::MapPoint& point : U5C::MapPoints()) ProtectedStore().SetBool(point.point, true);
    game.Load("map");
    game.Wait(2 * kPageChange);
    Walk({"btnGarage"});
    EXPECT_EQ(SceneName(), "garage");

    game.Load("menu");
    game.Wait(kPageChange);
    Walk({"btnRecord", "btnBack", "btnCars", "btnBack", "btnCars", "btnOka", "btnGarage"});
    // The car chosen in the menu must be the one standing in the garage afterwards.
    EXPECT_EQ(Hub().car->Name(), "Oka");
}

using Size = GarageOnScreenTest::Size;

// Three sizes and two languages give six runs of each test.
INSTANTIATE_TEST_SUITE_P(AllScreens, ScreensTest,
                         testing::Combine(testing::Values(Size{1024, 768}, Size{1280, 720}, Size{2340, 1080}),
                                          testing::Values("EN", "RU")),
                         ScreensTest::Name);

}  // namespace
}  // namespace marvek
