/*
 * Plays the factory missions from menu to result and checks their rules, texts, vehicles, weather
 * and traffic. A test stores a mission number, opens the menu, presses start and closes the
 * briefing; then it either lets MissionDriver hold the keys or changes the mission's state
 * directly. The number in the store links the scenes: the menu reads it, and a completed mission
 * raises it by one. Loading a scene replaces its objects, so the mission and other references are
 * looked up again after each start.
 */
#include "driving/factory/factory.h"
#include "driving/missions/championship.h"
#include "driving/traffic/qor_road.h"
#include "driving/traffic/vehicle.h"
#include "engine/core/clock.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/graphics.h"
#include "engine/store/store.h"
#include "engine/ui/widgets/button.h"
#include "shell/messages/message_system.h"
#include "shell/utilities/u5.h"
#include "support/game_test.h"
#include "support/mission_driver.h"
#include "support/pixels.h"
#include "support/screen_check.h"
#include "vehicle/simulation/aerodynamics.h"
#include "world/sky/sky.h"
#include "world/sky/weather.h"

namespace marvek {
namespace {

class MissionTest : public GameTest {
protected:
    // The log level is global, so the destructor sets it back to Info for the tests that follow.
    explicit MissionTest(PlaytestOptions options = {}) : GameTest(std::move(options)) {
        SetLogLevel(LogLevel::Warning);
    }
    ~MissionTest() override { SetLogLevel(LogLevel::Info); }

    // The number and the championship flag are stored before the load, because the scene reads
    // them as it starts.
    void OpenMenu(int number, const std::string& scene = "factory") {
        ProtectedStore().SetBool("isChamp", false);
        ProtectedStore().SetInt("FactoryMission", number);
        game.Load(scene);
        game.Wait(0.6);
    }

    /// From the menu, through the briefing.
    void PressStart() {
        game.Run("tap btnStart\nexpect scene contains \"mission\" within 1\nwait 1");
        // The mission lives in the scene that has just been loaded, so a reference kept from an
        // earlier start is replaced here.
        mission = Find<FactoryMission>("FactoryMission");
        CloseMessage();
        game.Wait(0.5);
    }

    void Begin(int number) {
        OpenMenu(number);
        PressStart();
    }

    // Serves the briefing and the result alike. The layout is checked while the message is still
    // open, and the button is tapped by its path because it is found through the message system.
    void CloseMessage() {
        EXPECT_TRUE(IsTidy(*Find("Canvas")));
        game.Run("tap " + Messages().buttonArea->GetInChildren<Button>()->Owner().Path());
    }

    void DriveUntil(const std::function<bool()>& done) {
        MissionDriver driver;
        // Gives up after 18000 frames, five minutes at 60 a second, without reporting it, so
        // callers must check the outcome themselves. The condition is tested before each frame,
        // and if it already holds nothing is driven.
        for (int frame = 0; frame < 300 * 60 && !done(); ++frame) {
            driver.Drive();
            game.Frame();
        }
    }

    static MessageSystem& Messages() { return *Find<MessageSystem>("MessageSystem"); }
    static int NextMission() { return ProtectedStore().GetInt("FactoryMission"); }
    // A reference into the live database, so a test can change the target of the running mission.
    // It needs a mission that has been started.
    MissionTarget& Target() { return mission->database->missions[mission->mission_Number].target; }

    Ref<FactoryMission> mission;
};

class EachMissionTest : public MissionTest, public testing::WithParamInterface<int> {};

TEST_P(EachMissionTest, LongIsCompletedByKeysWithinItsLimits) {
    const int number = GetParam();
    Begin(number);
    const FactoryMissionDescription row = mission->database->Row(number);
    EXPECT_EQ(mission->gc->car->Name(), row.car);
    // Ends on success and on failure alike; the assertion on completed below tells them apart,
    // with the figures of the run as its message.
    DriveUntil([&] { return mission->Decided(); });

    const std::string result = fmt::format("{:.1f} s of {}, {} s for cones, gate {} of {}, at {:.0f} km/h",
                                           mission->mm->result_maxtime, row.target.valueTime, mission->penalty_time,
                                           mission->CurrentNode, mission->nodes.size(), mission->mm->result_maxspeed);
    RecordProperty("result", result);
    ASSERT_TRUE(mission->completed) << result;
    // Completing mission 14 leaves 15 in the store, a number without a mission, which is why the
    // menu then has no start button.
    EXPECT_EQ(NextMission(), number + 1);
    EXPECT_EQ(ProtectedStore().GetBool("WtccOpened"), number == 14);
    EXPECT_EQ(Messages().Message->Text(), row.sucess_en);
    const auto road = Find<QorRoad>("Road1");
    // Some sites have no Road1 at all, and that counts as no traffic.
    EXPECT_EQ(road && road->vehId > 0, number == 6 || number == 7) << "traffic";

    game.Wait(0.5);
    CloseMessage();
    game.Run("expect scene == \"factory\" within 1\nwait 0.6");
    // The rest concerns the last mission alone: it opens a car, which must then load on the test
    // track from the garage.
    if (number < 14) return;
    EXPECT_FALSE(Find("btnStart"));
    game.Run(R"(store plain FirstControlSetup 1
                store protected CarName "ZurirIrir"
                tap btnGarage
                expect scene == "garage" within 1
                wait 1
                tap btnPolygon
                expect scene == "polygon" within 1
                expect ZurirIrir:active == true within 1)");
}

// The end of the range is left out, so the missions are 0 to 14.
INSTANTIATE_TEST_SUITE_P(, EachMissionTest, testing::Range(0, 15));

using Size = std::pair<int, int>;

/// At 4:3 and at 21:9, in either language.
class MissionTextTest : public MissionTest, public testing::WithParamInterface<std::tuple<Size, const char*>> {
protected:
    // The screen size has to reach the base constructor, before the game exists, while the
    // language can be stored in the body because no test scene is loaded yet.
    MissionTextTest()
        : MissionTest({.width = std::get<Size>(GetParam()).first, .height = std::get<Size>(GetParam()).second}) {
        PlainStore().SetString("Lang", std::get<const char*>(GetParam()));
    }
};

TEST_P(MissionTextTest, EveryTaskBriefingAndResultFitsTheScreen) {
    for (int number = 0; number < 15; ++number) {
        OpenMenu(number);
        EXPECT_TRUE(IsTidy(*Find("Canvas"))) << "menu of mission " << number;
    }
    // One started mission is enough for the texts of every row, since they are all shown in the
    // same message box.
    Begin(0);
    const bool english = U5::english();
    for (const FactoryMissionDescription& row : mission->database->missions) {
        // Both arms build an array of three strings, so the loop works on copies of the texts in
        // the chosen language.
        for (const std::string& text : english ? std::array{row.description_en, row.sucess_en, row.failed_en}
                                               : std::array{row.description_ru, row.sucess_ru, row.failed_ru}) {
            mission->gc->ShowMessage(U5::LangStr("Message", "Сообщение"), text, /*modal=*/true);
            game.Frame();
            EXPECT_EQ(Messages().Message->Text(), text);
            EXPECT_TRUE(IsTidy(*Find("Canvas"))) << text;
            mission->gc->HideMessage();
        }
    }
}

// Two sizes and two languages make four runs.
INSTANTIATE_TEST_SUITE_P(, MissionTextTest,
                         testing::Combine(testing::Values(Size(1024, 768), Size(1680, 720)),
                                          testing::Values("EN", "RU")));

TEST_F(MissionTest, TheClockWaitsForTheDriverAndAConeFliesAndCostsThreeSecondsOnce) {
    Begin(0);
    game.Wait(2);
    // Two seconds have passed without a key, and the clock must not have counted them.
    ASSERT_FALSE(mission->mm->started);

    Object& cone = Find("FactoryMission/Cones")->Child(0);
    // Puts the cone in the car's path before the first gate, so that the driver is sure to hit it.
    cone.SetPosition({0, 0, 25});
    DriveUntil([&] { return mission->CurrentNode == 1; });
    EXPECT_EQ(mission->penalty_time, 3);
    // The penalty is part of the result: 8 seconds of driving with one cone count as 11. A cone
    // charged twice would give 14.
    EXPECT_NEAR(mission->mm->result_maxtime, Time::SinceSceneLoad() - mission->mm->start_time + 3, 0.05f);
    // The cone was put at z 25, so it has been knocked at least 5 m up the road.
    EXPECT_GT(cone.Position().z, 30);
    // A passed gate disappears and the next one takes its place.
    EXPECT_FALSE(mission->nodes[0]->Active());
    EXPECT_TRUE(mission->nodes[1]->Active());
    EXPECT_THAT(mission->mm->laTime->Text(), testing::MatchesRegex(R"(Time: [0-9]+\.[0-9]{2} s)"));
    EXPECT_TRUE(IsTidy(*Find("Canvas")));
}

TEST_F(MissionTest, AGearAloneStartsTheClockAsTheWaitingCaptionSays) {
    Begin(0);
    EXPECT_THAT(mission->mm->laWait->Text(), testing::HasSubstr("gear"));
    game.Run("key Up down\nkey Up up\nexpect MissionMeasure.started == true within 1");
    // The speed is still 0, so it was the gear and not any movement that started the clock.
    EXPECT_EQ(mission->mm->laSpeed->Text(), "Speed:0 km/h");
    EXPECT_FALSE(mission->mm->laWait->Owner().Active());
}

TEST_F(MissionTest, ALateFinishFailsAfterTheGraceAndCanBeTriedAgain) {
    PlainStore().SetString("Lang", "RU");
    Begin(0);
    // Stops the driver shortly before the gate, with the car still rolling towards it.
    DriveUntil([&] { return mission->CurrentNode == 4 && mission->gc->car->Position().z > 380; });
    // Making the time used so far the limit means that the car can cross the gate only too late.
    Target().valueTime = mission->mm->result_maxtime;
    game.Wait(1.5);
    EXPECT_EQ(mission->CurrentNode, 5);
    EXPECT_FALSE(mission->Decided());
    // Together with the wait above this makes 2.1 seconds: the mission is still open after 1.5 and
    // has failed by now.
    game.Wait(0.6);
    ASSERT_TRUE(mission->failed);
    EXPECT_EQ(Messages().Message->Text(), mission->database->Row(0).failed_ru);
    EXPECT_EQ(NextMission(), 0);

    CloseMessage();
    // The menu counts from 1, so mission 0 is level 1.
    game.Run("expect scene == \"factory\" within 1\nwait 0.6\nexpect Level:Label.text == \"(УРОВЕНЬ 1)\"");
    PressStart();
    DriveUntil([&] { return mission->Decided(); });
    EXPECT_EQ(NextMission(), 1);
}

TEST_F(MissionTest, ASpeedOnTheWayCountsAsItIsDisplayedAndDecidesAtTheLastGate) {
    // Speeds are compared after rounding, with halves going to the even number: 99.5 counts as 100
    // and meets 100, but 100.5 also counts as 100 and misses 101.
    for (const auto& [speed, wanted, enough] : {std::tuple(99.5f, 100.0f, true), {100.5f, 101.0f, false}}) {
        Begin(5);
        Target().valueSpeed = wanted;
        mission->mm->result_maxspeed = speed;
        // The mission needs a frame to notice the speed. It is then cleared, so success at the
        // last gate depends on the mission having remembered it.
        game.Frame();
        mission->mm->result_maxspeed = 0;
        // The second gate is offered first and must not count; the loop then passes them all in
        // order.
        mission->CompleteNode(*mission->nodes[1]);
        EXPECT_EQ(mission->CurrentNode, 0) << "out of turn";
        for (const Ref<Object>& gate : mission->nodes) mission->CompleteNode(*gate);
        game.Frame();
        EXPECT_EQ(mission->completed, enough);
        EXPECT_EQ(mission->failed, !enough);
    }
}

TEST_F(MissionTest, ARowLoadsTheVanAndSlimsThePrototype) {
    Begin(4);
    // The template holds the untouched car, so the load is measured as a difference from it.
    const Object& stock = Load<Template>("Buhanka")->Root();
    const Object& van = *mission->gc->car;
    EXPECT_EQ(van.Get<Rigidbody>()->Mass(), stock.Get<Rigidbody>()->Mass() + 450);
    EXPECT_NEAR(van.Get<Rigidbody>()->CenterOfMass().y, stock.FindChild("COG")->LocalPosition().y + 0.12f, 0.01f);
    EXPECT_TRUE(Near(van.FindChild("VanLoad")->LocalPosition(), {}));

    Begin(10);
    EXPECT_EQ(mission->gc->car->Get<AerodynamicResistance>()->Cx, 0.26f);
}

float Brightest(const Color& color) {
    // The strongest channel stands for the brightness, whatever the tint of the light.
    return std::max({color.r, color.g, color.b});
}

/// The share of the upper third of the screen that is blue sky. Below that a driver wears blue.
float BlueSky(const Bitmap& shot) {
    int blue = 0, all = 0;
    // Rows count from the bottom, so the upper third begins at two thirds of the height: row 480
    // of 720.
    for (int y = shot.Height() * 2 / 3; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x, ++all) {
            const Color32 pixel = shot.Get(x, y);
            // Grey cloud has about as much red as blue, so the margin of 40 keeps it out of the
            // count.
            blue += pixel.b > pixel.r + 40;
        }
    }
    return static_cast<float>(blue) / static_cast<float>(all);
}

TEST_F(MissionTest, TheRainMissionRunsUnderRainCloudAndADryOneOnTheSameSiteDoesNot) {
    PlainStore().SetFloat("DayTime", 12);
    Begin(2);
    ASSERT_FALSE(mission->Get<QorWeather>());
    const Sky& sky = *Find<Sky>("Sky");
    // These figures are kept as values, because the sky they come from goes with its scene when
    // the next mission loads.
    const float clear = BlueSky(game.Shot());
    const float sunlight = Brightest(sky.l->color), clearFogEnd = Graphics::Get().environment.fogEnd;
    EXPECT_EQ(sky.cloudCover, 0);
    EXPECT_FALSE(Find("Rain"));

    Begin(9);
    const float gathering = BlueSky(game.Shot());
    EXPECT_GT(Find<Sky>("Sky")->cloudCover, 0.8f) << "before the rain";
    EXPECT_FALSE(mission->Get<QorWeather>()->activated);
    // The rain waits for the driver as the clock does: it starts to build up once the car is
    // driven off, and the wait lets it reach its full strength.
    game.Run("key W down\nexpect QorWeather.weather_lerp > 0 within 2\nkey W up\nwait 20");
    const Sky& rainy = *Find<Sky>("Sky");
    EXPECT_EQ(rainy.cloudCover, 1);
    EXPECT_LT(Brightest(rainy.l->color), sunlight * 0.6f);
    EXPECT_LT(Graphics::Get().environment.fogEnd, clearFogEnd * 0.7f);
    EXPECT_LT(Distance(Find("Rain")->Position(), mission->gc->car->Position()), 6);
    // Without a fair share of blue in the dry shot, the comparisons with a fifth of it would mean
    // little. A clear share of 0.30 sets the limit at 0.06.
    EXPECT_GT(clear, 0.05f);
    EXPECT_LT(gathering, clear / 5);
    EXPECT_LT(BlueSky(game.Shot()), clear / 5);
}

TEST_F(MissionTest, OnTheWorksRoadAVanDrivesAheadAndALorryComesTheOtherWayTillTheyAreLeftBehind) {
    Begin(6);
    const std::vector<Ref<Vehicle>> vehicles = FindAll<Vehicle>();
    ASSERT_EQ(vehicles.size(), 2u);
    std::vector<Vec3> from;
    // The starting points are copied, since the vehicles move during the wait.
    for (const Ref<Vehicle>& vehicle : vehicles) from.push_back(vehicle->Owner().Position());
    game.Wait(3);
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const Object& car = vehicles[i]->Owner();
        SCOPED_TRACE(car.Name());
        // Either 1 or -1, as one vehicle drives up the road and the other down it.
        const float way = car.Forward().z;
        EXPECT_NEAR(std::abs(way), 1, 1e-4f);
        // Multiplying by the direction makes progress positive for both: from z 100 to 70 with -1
        // is 30, right for 3 seconds at a speed of 10.
        EXPECT_NEAR((car.Position().z - from[i].z) * way, 3 * vehicles[i]->startspeed, 1);
        EXPECT_NEAR(car.Position().x, from[i].x, 0.01f);
        // The ray starts 2 m above the vehicle and reaches 2 m below it, so a hit at 2 means that
        // it stands on the surface, and the road is still found if it floats or sinks a little.
        const auto road = Raycast({car.Position() + kUp * 2.0f, -kUp}, 4, MaskOf(Layer::kRoad), Triggers::Ignore);
        ASSERT_TRUE(road);
        EXPECT_NEAR(road->distance, 2, 0.1f);  // it keeps to the road as it falls and rises
        EXPECT_GT(vehicles[i]->wheel_circle_length, 1);
    }

    // The tow truck sets the driver down far up the road, and both are gone.
    Object& player = *mission->gc->car;
    player.SetPosition(player.Position() + Vec3(0, 0, 700));
    game.Wait(0.1);
    EXPECT_TRUE(FindAll<Vehicle>().empty());
}

TEST_F(MissionTest, BothMenusLeadThroughTheirPagesToTheMissionAndBackToTheGarage) {
    PlainStore().SetInt("FirstControlSetup", 1);
    // The two scenes share one menu class, and running each in a different language covers both
    // layouts.
    for (const auto& [scene, language] : {std::pair("factory", "EN"), {"drift_garage", "RU"}}) {
        PlainStore().SetString("Lang", language);
        OpenMenu(2, scene);
        const MissionMenu& menu = *Find<MissionMenu>("factory");
        using enum MissionMenu::Page;
        // The order matters, since each button is pressed on the page the one before it opened.
        // The tab leads to the page already shown and must leave it open.
        for (const auto& [button, page] : {std::pair("btnOptions", Options),
                                           {"tabGarage", Options},
                                           {"btnConsole", Console},
                                           {"btnBack", Menu},
                                           {"btnOptions", Options},
                                           {"btnBack", Menu}}) {
            game.Run(fmt::format("tap {}\nwait 0.6", button));
            EXPECT_EQ(menu.mode, page) << button;
            EXPECT_TRUE(IsTidy(*Find("Canvas"))) << button;
            EXPECT_FALSE(Find("btnGames") || Find("btnHelp")) << "this menu has no such commands";
        }
        PressStart();
        EXPECT_EQ(mission->mission_Number, 2);

        OpenMenu(2, scene);
        // The mission mode must be off almost at once, before the garage has loaded.
        game.Run(
            "tap btnGarage\nexpect protected:FactoryMode == false within 0.1\nexpect scene == \"garage\" within 1");
    }
}

TEST_F(MissionTest, TheKeysTurnTheCameraWithinItsHeightsAndLeaveTheCarStanding) {
    OpenMenu(0);
    // S raises the camera and W lowers it. Four seconds are long enough to reach either end, so
    // the bounds show that it stops there.
    game.Run(R"(key S down
                wait 4
                key S up
                expect Cam:position.y > 3.9
                expect Cam:position.y < 4.7
                key W down
                wait 4
                expect Cam:position.y < 1.3
                expect Cam:position.y > 0.5)");
    // The same keys drive a car elsewhere, so the one on show must not have moved from the origin.
    EXPECT_LT(Length(Find("Vaz2101")->Position()), 0.3f);
}

TEST_F(MissionTest, AStoredNumberOutOfRangeOffersNoStart) {
    for (const int number : {-1, 15, 99}) {
        OpenMenu(number);
        EXPECT_FALSE(Find("btnStart"));
        // Without a button to tap, the command is called directly, and it too must leave the
        // player in the menu.
        game.Run("call factory.ButonClick \"start\"\nwait 0.5\nexpect scene == \"factory\"");
    }
}

TEST_F(MissionTest, TheChampionshipLoadsItsRace) {
    ProtectedStore().SetBool("isChamp", true);
    ProtectedStore().SetInt("FactoryMission", 14);
    // Loads the track itself, because OpenMenu() would clear the championship flag.
    game.Load("polygon");
    const GameControl& control = *Find<GameControl>("GameControl");
    // There is one child for each racer on the list. at() throws if the race is missing, so the
    // test cannot pass on an empty entry.
    EXPECT_EQ(control.fmis->ChildCount(), Count(control.cd->races.at(14).racersList));
    EXPECT_EQ(control.car->Name(), "Uaz");
}

}  // namespace
}  // namespace marvek
