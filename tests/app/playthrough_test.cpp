// A new player tries everything with a finger, as on a phone, quits, and finds it all again.

#include "appearance/paint/paint.h"
#include "driving/dynamometer/dynamometer.h"
#include "driving/missions/factory_mission.h"
#include "driving/scene/game_control.h"
#include "driving/traffic/qor_road.h"
#include "driving/traffic/qor_traffic_car.h"
#include "engine/scene/engine.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/widgets/button.h"
#include "garage/upgrades/qor_exp.h"
#include "playtest/route_driver.h"
#include "shell/messages/message_system.h"
#include "support/game_test.h"
#include "support/mission_driver.h"

namespace marvek {
namespace {

// Also the prefix of this car's keys in the store, such as Vesta_flywheel below.
constexpr std::string_view kCar = "Vesta";
constexpr Color32 kRacingRed{196, 20, 15};  // of the paint shop's first style
// Waited after each tap, so that the next one meets a page at rest.
constexpr double kPageChange = 0.5;         // s

// The steps of the playthrough, each done through the game's own controls by finger; the stores
// are only read, to check what the play has left there.
class PlaythroughTest : public GameTest {
protected:
    // Raised for the length of the test and set to Info at its end, whatever it was before.
    PlaythroughTest() { SetLogLevel(LogLevel::Warning); }
    ~PlaythroughTest() override { SetLogLevel(LogLevel::Info); }

    void Tap(std::string_view object) {
        game.Run(fmt::format("tap {}", object));
        game.Wait(kPageChange);
    }

    /// Once its fade has cleared and its pages have come to rest.
    void ExpectScene(std::string_view scene) {
        // The scene's name comes first and the fader second: the name can already match while the
        // fade still covers the page.
        game.Run(fmt::format("expect scene == \"{}\" within 5", scene));
        game.Run("expect FaderUI.mode == 2 within 3");  // off
        game.Wait(kPageChange);
    }

    /// Along the right-hand lane of the first road until an exit takes the car to the travel map.
    void DriveToTheExit() {
        constexpr float kCruise = 14, kCreeping = 2;  // m/s
        constexpr float kGap = 25;                    // to traffic ahead in the lane, m
        const Ref<Object> car = Find<GameControl>("GameControl")->car;
        const Ref<QorRoad> road = Find<QorRoad>("Road1");
        std::vector<Vec3> route;
        // One point for each node of the road, all on lane 0, the same lane that the traffic check
        // below looks at.
        for (int node = 0; node < Count(road->Navs); ++node) route.push_back(road->LanePoint(node, 0));
        RouteDriver driver(car, route, DriverHands::Way::kFingers);
        // The stored point serves as the signal that an exit was reached: the loop ends on the
        // first frame in which it differs from this one.
        const std::string start = ProtectedStore().GetString("PlayerPoint");
        // At most 36,000 frames, ten minutes at 60 a second, so a car that gets stuck fails the
        // check below instead of hanging the test.
        for (int frame = 0; frame < 60 * 600 && ProtectedStore().GetString("PlayerPoint") == start; ++frame) {
            const auto inTheWay = [&](const Ref<QorTrafficCar>& other) {
                // The other car's place as the driver sees it, where a positive z lies ahead. A
                // car 20 m ahead in lane 0 slows the driver to 2 m/s; one 20 m behind or in
                // another lane does not.
                const Vec3 seen = driver.Seen(other->Owner().Position());
                return other->lane == 0 && seen.z > 0 && Length(seen) < kGap;
            };
            driver.Drive(std::ranges::any_of(FindAll<QorTrafficCar>(), inTheWay) ? kCreeping : kCruise);
            game.Frame();
        }
        EXPECT_NE(ProtectedStore().GetString("PlayerPoint"), start);
    }

    void CompleteTheMission() {
        game.Run(R"(tap btnStart
                    expect scene contains "mission" within 2
                    wait 1)");
        // The button is looked up under the message's button area and tapped by its path, so the
        // test needs no fixed name for it.
        Tap(Find<MessageSystem>("MessageSystem")->buttonArea->GetInChildren<Button>()->Owner().Path());
        const Ref<FactoryMission> mission = Find<FactoryMission>("FactoryMission");
        MissionDriver driver(DriverHands::Way::kFingers);
        for (int frame = 0; frame < 300 * 60 && !mission->Decided(); ++frame) {
            driver.Drive();
            game.Frame();
        }
        // Decided may also mean lost, and the loop may have run out of its 18,000 frames, so the
        // result is checked by itself. A failed assertion leaves only this helper; the caller has
        // to ask HasFailure().
        ASSERT_TRUE(mission->completed);
    }

    static std::string Text(std::string_view label) { return Find<Label>(label)->Text(); }

    /// Of the car that the garage shows.
    static Color32 BodyColour() {
        // The first paint of the body decides; the car's other painted parts are passed over.
        for (const Ref<Paint>& paint : FindAll<Paint>()) {
            if (paint->partType == Paint::PartType::Body) return ToColor32(paint->MaterialGetColor("_Color"));
        }
        return {};
    }
};

// One long chain in which each stage needs the one before: the drive earns the points that buy the
// flywheel, and the values read on the way are compared again after the restart.
TEST_F(PlaythroughTest, LongANewPlayerTriesEverythingByTapsAndFindsItAllAfterARestart) {
    game.Start();
    // A new player is met by mode 28 and reaches mode 1 by a tap; after the restart the garage has
    // to open in mode 1 at once.
    game.Run("expect garage.mode == 28 within 3");
    game.Wait(1);
    Tap("imControl3");
    game.Run("expect garage.mode == 1 within 3");

    Tap("btnCars");
    Tap("btnNext");
    ASSERT_EQ(Text("Browser/Name/Title"), kCar);
    Tap("btnBack");

    Tap("btnPaint");
    Tap("MetallicRed");
    Tap("btnBack");
    ASSERT_EQ(BodyColour(), kRacingRed);

    Tap("btnStart");
    ExpectScene("map");
    Tap("Places/P0");
    ExpectScene("way1");
    DriveToTheExit();
    ExpectScene("map");
    game.Run("expect Places/P2/Pin:UiImage.color == [1, 0, 0, 1]");
    Tap("btnGarage");
    ExpectScene("garage");
    // Asserted above zero because the flywheel below is paid from it.
    const int earned = Find<QorExp>("QorExp")->GetExp();
    ASSERT_GT(earned, 0);

    Tap("btnTuning");
    Tap("iconEngine");
    Tap("flywheelBtn");
    EXPECT_EQ(ProtectedStore().GetInt("Vesta_flywheel"), 1);
    const int left = Find<QorExp>("QorExp")->GetExp();
    EXPECT_LT(left, earned) << "the part is paid for with points";
    Tap("btnBack");

    Tap("btnDyno");
    ExpectScene("dynamometer");
    const Ref<Dynamometer> bench = Find<Dynamometer>("Dynamometer");
    // The power is read only once the bench reports its run as finished, with 20 s allowed for it.
    ASSERT_TRUE(game.WaitUntil([&] { return bench->test_finish; }, 20));
    const int power = ProtectedStore().GetInt(bench->u->car_name + "_DynoMaxPower");
    Tap("btnGarage");
    ExpectScene("garage");

    Tap("btnPolygon");
    ExpectScene("polygon");
    // The pedal is held until the 100 km/h result is in, then the brake until the car is almost at
    // rest, and only then is the scene left.
    game.Run(R"(press imAccelerator
                expect Measure.score100kmh == true within 40
                release imAccelerator
                press imBrake
                expect AxisCarController.veloKmh < 5 within 15
                release imBrake)");
    const float sprint = ProtectedStore().GetFloat("result_100kmh");
    Tap("imExit");
    ExpectScene("garage");

    Tap("btnMissions");
    Tap("btnGoOn");  // with the automatic gearbox that the scheme has
    ExpectScene("factory");
    CompleteTheMission();
    // Stops here if the mission was not completed, since the assertion inside the helper does not
    // end this test.
    ASSERT_FALSE(HasFailure());
    Tap("MessageSystem/Window/Buttons/btnOK");
    ExpectScene("factory");
    Tap("btnGarage");
    ExpectScene("garage");

    Tap("btnQuit");
    ASSERT_TRUE(game.WaitUntil([&] { return game.GetEngine().QuitRequested(); }, 3));
    // From here on nothing is bought, painted or driven: what shows must come from what was
    // stored. Objects found before this belong to the earlier run, so they are looked up anew.
    game.Restart();
    game.Start();
    game.Run("expect garage.mode == 1 within 3");
    game.Wait(1);
    EXPECT_EQ(Text("Car/Title"), kCar);
    // The title shows one decimal, so a stored 12.34 is looked for as "12.3".
    EXPECT_THAT(Text("Car/BestTime"), testing::HasSubstr(fmt::format("{:.1f}", sprint)));
    EXPECT_EQ(BodyColour(), kRacingRed);
    EXPECT_EQ(Find<QorExp>("QorExp")->GetExp(), left);
    EXPECT_EQ(ProtectedStore().GetInt("FactoryMission"), 1);
    Tap("btnCars");
    EXPECT_THAT(Text("Build/Dyno/Power/Text"), testing::HasSubstr(std::to_string(power)));
    EXPECT_THAT(Text("Build/Parts/Viewport/Content/Text"), testing::HasSubstr("Lightened flywheel"));
    Tap("btnBack");
    Tap("btnStart");
    ExpectScene("map");
    game.Run("expect Places/P2/Pin:UiImage.color == [1, 0, 0, 1]");
}

}  // namespace
}  // namespace marvek
