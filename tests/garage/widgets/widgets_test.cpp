/*
 * Checks small widgets on their own: the menu after a timed run, the driving buttons, the factory
 * bar and the game style option. Most tests spawn the widget from a JSON text and then compare
 * what it shows or what it changes in the car. Each test prepares its own store values or scene.
 */
#include "engine/ui/ui_rect.h"
#include "garage/garage_test.h"
#include "garage/widgets/room_widgets.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {
namespace {

using MenuWidgetsTest = GarageTest;

TEST_F(MenuWidgetsTest, TheTracksMenuShowsTheBestTimeAndOffersAnotherRun) {
    game.Run(R"(
        store protected b_result_100mkh true
        store protected result_100kmh 7.5
        load menu
        wait 0.5
        expect BestTime:Label.text == "My time: 07.50"
        tap btnAgain
        expect scene == "polygon" within 0.1
    )");
}

TEST_F(MenuWidgetsTest, CarButtonsWorkThePlayersCarAndDoNothingWithoutOne) {
    // The buttons are spawned at each press because loading a scene in between does away with the
    // earlier ones.
    const auto press = [&] {
        Spawn(R"({"components": {"CamSwitchButton": {}, "LightsButton": {}, "ExitLevelButton": {}}})");
        game.Run("call CamSwitchButton.OnClick\ncall LightsButton.OnClick\nwait 0.2");
    };
    // There is no player's car yet, so the clicks only have to pass without harm.
    press();

    game.Load("polygon");
    game.Wait(4);
    const AxisCarController& car = *FindFirst<AxisCarController>();
    // The two modes are copied before the press, since `car` is a reference and would show the new
    // values afterwards.
    const int lights = car.lightMode;
    const CameraMode view = car.cam->camMode;
    press();
    EXPECT_NE(car.lightMode, lights);
    EXPECT_NE(car.cam->camMode, view);
    game.Run("call ExitLevelButton.OnClick\nexpect scene == \"garage\" within 1");
}

TEST_F(MenuWidgetsTest, TheFactoryBarFillsItsShareFromTheLeft) {
    // Mission 5 fills a third of the 300 pixels, 99 stops at the full width and -3 at nothing.
    for (const auto& [mission, width] : {std::pair{5, 100}, {99, 300}, {-3, 0}}) {
        ProtectedStore().SetInt("FactoryMission", mission);
        Object& canvas = Spawn(R"({"components": {"Canvas": {}}, "children": [{"name": "Back",
            "components": {"UiRect": {"size": [300, 10]}, "ShowFactoryStatus": {"image": "Bar", "image_back": "."}},
            "children": [{"name": "Bar", "components": {"UiRect": {"anchor": "Fill"}}}]}]})");
        game.Wait(0.1);
        const auto corners = RectOf(*canvas.FindChild("Back/Bar")).ScreenCorners();
        // The left edge stays at 490 for every width, which is 150 to the left of a centre at 640;
        // the bar grows to the right only.
        EXPECT_NEAR(corners[0].x, 490, 0.01f);
        EXPECT_NEAR(corners[3].x - corners[0].x, width, 0.01f);
    }
}

TEST_F(MenuWidgetsTest, AGameStyleThatTheMapForbidsCannotBeChosen) {
    GameStyleOption& option =
        *Spawn(R"({"components": {"Label": {}, "GameStyleOption": {"Value": 2}}})").Get<GameStyleOption>();
    // The same click is made twice, so only SetEnabled can account for the different outcomes.
    option.SetEnabled(false);
    option.OnClick();
    EXPECT_FALSE(option.selected());
    option.SetEnabled(true);
    option.OnClick();
    EXPECT_TRUE(option.selected());
    EXPECT_EQ(option.label->color, (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace marvek
