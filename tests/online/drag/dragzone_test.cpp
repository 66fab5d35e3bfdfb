/*
 * Drives drag races on a room clock that the tests set by hand. A zone reduces that clock to a 120
 * s cycle of red, yellow and green, colours its lane and the lamp board by it, and keeps two
 * lists: cars waiting in the start area and cars racing. Leaving the area in green moves a car
 * from the first list to the second, the finish marks it and pays the local player, and red
 * empties the race. DragzoneTest calls the triggers directly on a small lane, while DragStripTest
 * loads the airfield and lets moving cars set them off.
 */
#include "online/drag/dragzone.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "common/room_roles.h"
#include "driving/race/race.h"
#include "driving/race/race_lights.h"
#include "driving/scene/game_control.h"
#include "engine/assets/template.h"
#include "engine/core/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text/text_mesh.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "online/car/net_player.h"
#include "online/drag/drag_finish.h"
#include "shell/utilities/game_tables.h"
#include "shell/utilities/u5.h"
#include "support/game_test.h"
#include "support/test_car.h"
#include "support/web_server.h"
#include "vehicle/controls/control.h"
#include "webservice/local_user_r.h"

namespace marvek {

/// The room client as a drag zone sees it: its clock, which the test sets.
class DragClockLink : public Component, public RoomLink {
public:
    // Frames do not advance this; it stands still until a test writes it, so a phase lasts however
    // many frames a test needs.
    double time = 0;

    // The tests' own cars carry ids 3 and 7, not this one; they are marked as own through
    // isLocalPlayer.
    int OwnUserId() const override { return 1; }
    double RoomTime() const override { return time; }
    void MoveBonusSendToServer(int, int) override {}
    void SendLockActionToServer(int, int) override {}
    void SendChickenPosition(std::uint8_t, float, float, float, float) override {}
    void SetBall(RoomBall*) override {}
};
// Registers the type under its name, so that the scene descriptions below can create it.
COMPONENT(DragClockLink) {}

namespace {

using Mode = Dragzone::DragzoneMode;
using V = NetPlayerValues;

constexpr std::string_view kCar = "Uaz";
constexpr Vec3 kFinish{0, 0, 400};

/// A room's driving scene with the board, the race layer with its bonus text and a drag lane whose finish lies 400 m
/// ahead along z; cars are the room's, placed by hand, and the zone's triggers are called as the physics would.
class DragzoneTest : public GameTest {
protected:
    void SetUp() override {
        // The online flag is set before anything is spawned, so that the objects start up in a
        // room's conditions.
        U5::SetOnline(true);
        link = Spawn(R"({"name": "MarvekNetworkManager", "components": {"DragClockLink": {}}})").Get<DragClockLink>();
        // 50 lies in the red phase, so a test begins with no race open.
        link->time = 50;
        lights = Spawn(R"({"name": "Canvas", "components": {"Canvas": {}}, "children": [
                           {"template": "Race/RaceLights"},
                           {"name": "txtBonus", "components": {"Label": {"text": ""}}}]})")
                     .FindChild("RaceLights")
                     ->Get<RaceLights>();
        gc = Spawn(R"({"name": "GameControl", "components": {"GameControl": {}}})").Get<GameControl>();
        gc->race = Spawn(R"({"name": "RaceFree", "components": {"Race": {}}})").Get<Race>();
        // Zone and finish name each other by path, so both have to be spawned in one description
        // with these names.
        const Object& lane = Spawn(R"({"name": "Lane", "children": [
            {"name": "Dragzone1", "components": {"Dragzone": {
                "dz": ["OnlineMaps/DragzoneLane"], "finish": "../Dragzone1Finish:DragFinish"}}},
            {"name": "Dragzone1Finish", "position": [0, 0, 400], "components": {
                "DragFinish": {"dragzone": "../Dragzone1:Dragzone"}}}]})");
        zone = lane.FindChild("Dragzone1")->Get<Dragzone>();
        finish = lane.FindChild("Dragzone1Finish")->Get<DragFinish>();
        ASSERT_TRUE(lights && zone && finish);
        // One frame lets the components start and find each other before a test reads them.
        game.Frame();
    }

    void TearDown() override {
        GameTest::TearDown();
        // The flag is global and would otherwise carry over into the tests that run next.
        U5::SetOnline(false);
    }

    /// A room's car of player `id`, held still at `z` m along the lane.
    NetPlayer& Car(int id, std::string nick, bool local, float z = 0) {
        Ref<Object> car;
        {
            // The guard lives just for this block, so it covers the instantiation of the car and
            // nothing after it.
            const NetPlayer::RoomSpawn spawning;
            car = Instantiate(kCar, Vec3(0, 0.5f, z), Quat(1, 0, 0, 0));
        }
        // A kinematic body is not moved by gravity or contacts, so the car stays where the test
        // puts it.
        if (const auto body = car->Get<Rigidbody>()) body->SetKinematic(true);
        NetPlayer& player = *car->Get<NetPlayer>();
        player.SetValue<&V::id>(id);
        player.SetValue<&V::nick>(std::move(nick));
        player.isLocalPlayer = local;
        return player;
    }

    // One collider is enough to stand for the car. The search takes in inactive objects too, and
    // the car must have at least one collider, as front() has no meaning on an empty list.
    static Collider& ColliderOf(NetPlayer& car) { return *car.Owner().GetAllInChildren<Collider>(Search::All).front(); }
    void Enter(NetPlayer& car) { zone->OnTriggerEnter(ColliderOf(car)); }
    void Leave(NetPlayer& car) { zone->OnTriggerExit(ColliderOf(car)); }
    void Cross(NetPlayer& car) { finish->OnTriggerEnter(ColliderOf(car)); }

    /// The frame at `second` of a cycle some cycles into the room's life.
    void At(double second) {
        // Three full cycles are added, so At(114) sets the clock to 474 and the zone has to reduce
        // it to 114 again.
        link->time = 3 * 120 + second;
        game.Frame();
    }

    // The list's order is the order of places, leader first, so comparing ids compares the places
    // too.
    std::vector<int> Racers() const {
        std::vector<int> ids;
        for (const RacingPlayer& entry : zone->playersInRace) ids.push_back(entry.id);
        return ids;
    }
    std::vector<int> Waiting() const {
        std::vector<int> ids;
        for (const RacingPlayer& entry : zone->players) ids.push_back(entry.id);
        return ids;
    }

    Color LaneColour() const { return zone->dz.front()->MainColor(); }
    static std::string BonusText() { return Find<Label>("txtBonus")->Text(); }

    /// For each column: r a red lamp, g a green one, . both dark.
    std::string Board() const {
        std::string board;
        for (int i = 0; i < RaceLights::kColumns; ++i) {
            const bool red = lights->light_red[i]->ActiveSelf(), green = lights->light_green[i]->ActiveSelf();
            // A column with both lamps lit gives '?', which no expected board contains, so it
            // fails the comparison.
            board += red && green ? '?' : red ? 'r' : green ? 'g' : '.';
        }
        return board;
    }

    /// The board's first lamp, whose colour hides the whole board.
    float BoardAlpha() const { return lights->Owner().GetAllInChildren<UiImage>(Search::All).front()->color.a; }

    Ref<DragClockLink> link;
    Ref<RaceLights> lights;
    Ref<GameControl> gc;
    Ref<Dragzone> zone;
    Ref<DragFinish> finish;
};

TEST_F(DragzoneTest, ThePhasesAndTheBoardFollowTheRoomClock) {
    EXPECT_EQ(zone->Number, 1);
    EXPECT_TRUE(lights->dzMode);
    EXPECT_TRUE(Near(finish->Owner().Position(), zone->finishPos));
    NetPlayer& own = Car(7, "Ivan", true);
    Enter(own);
    EXPECT_TRUE(zone->ThisPlayerIN);
    struct Case {
        int second;
        Mode mode;
        std::string board;
    };
    const Color yellow{1, 235 / 255.0f, 4 / 255.0f, 1};
    // One red lamp goes out each second from 109 to 113, while the phase turns yellow at 111 and
    // green at 114. Green runs across the end of the cycle, through 119 and 0 to 29, and red
    // returns at 30.
    for (const auto& [second, mode, board] : std::vector<Case>{{30, Mode::dzRed, "rrrrr"},
                                                               {108, Mode::dzRed, "rrrrr"},
                                                               {109, Mode::dzRed, ".rrrr"},
                                                               {110, Mode::dzRed, "..rrr"},
                                                               {111, Mode::dzYellow, "...rr"},
                                                               {112, Mode::dzYellow, "....r"},
                                                               {113, Mode::dzYellow, "....."},
                                                               {114, Mode::dzGreen, "ggggg"},
                                                               {119, Mode::dzGreen, "ggggg"},
                                                               {0, Mode::dzGreen, "ggggg"},
                                                               {29, Mode::dzGreen, "ggggg"},
                                                               {30, Mode::dzRed, "rrrrr"}}) {
        SCOPED_TRACE(second);
        At(second);
        // The board turns a frame after the phase does.
        At(second + 0.5);
        EXPECT_EQ(zone->mode, mode);
        // The cycle time is the whole second, cut and not rounded: 113.5 still counts as 113, in
        // yellow.
        EXPECT_EQ(zone->ZoneCycleTime, second);
        EXPECT_EQ(Board(), board);
        const Color colour = LaneColour();
        const Color expected = mode == Mode::dzGreen ? Color{0, 1, 0, 1}
                               : mode == Mode::dzRed ? Color{1, 0, 0, 1}
                                                     : yellow;
        // Lane colours are compared with a small tolerance, since yellow's parts are fractions.
        EXPECT_NEAR(colour.r, expected.r, 1e-3f);
        EXPECT_NEAR(colour.g, expected.g, 1e-3f);
        EXPECT_NEAR(colour.b, expected.b, 1e-3f);
    }
    EXPECT_EQ(BoardAlpha(), 1) << "shown while the own car stands in the start area";
    // Leaving in red starts no race but still hides the board, which follows the own car's
    // presence.
    Leave(own);
    EXPECT_FALSE(zone->ThisPlayerIN);
    EXPECT_EQ(BoardAlpha(), 0);
    NetPlayer& other = Car(8, "Oleg", false);
    Enter(other);
    EXPECT_FALSE(zone->ThisPlayerIN);
    EXPECT_EQ(BoardAlpha(), 0) << "another's car leaves the board alone";
}

TEST_F(DragzoneTest, AZoneTakesTheBoardEvenAfterItWentOffByItselfAndShowsItForTheOwnCar) {
    // The race turns the board green when it starts; with nothing to restart its countdown, the board's own timing
    // puts it off at once, its object inactive, before a zone comes to drive it.
    lights->dzMode = false;
    // With dzMode off the board follows its own timer, and a zero off time lets the next frame put
    // it out.
    lights->ShowLights(RaceLights::RaceLightKind::rlkGreen, 0);
    lights->offtime = 0;
    game.Frame();
    ASSERT_FALSE(lights->Owner().Active());
    // The board is inactive when this zone arrives, so the zone must find it among inactive
    // objects, wake it and take it over again.
    const Ref<Dragzone> second =
        Spawn(R"({"name": "Dragzone2", "components": {"Dragzone": {"dz": ["OnlineMaps/DragzoneLane"]}}})")
            .Get<Dragzone>();
    game.Frame();
    EXPECT_EQ(second->raceLights, lights);
    EXPECT_TRUE(lights->dzMode);
    EXPECT_TRUE(lights->Owner().Active());
    EXPECT_EQ(BoardAlpha(), 0) << "hidden until the own car is in a start area";

    NetPlayer& own = Car(7, "Ivan", true);
    second->OnTriggerEnter(ColliderOf(own));
    At(111);
    At(111.5);
    EXPECT_EQ(BoardAlpha(), 1);
    EXPECT_EQ(Board(), "...rr");
    At(114);
    At(114.5);
    EXPECT_EQ(Board(), "ggggg");
    // The room clock stays at 114.5 during these six seconds, so the phase stays green and only
    // the board's own timer could put it out.
    game.Wait(6);
    EXPECT_TRUE(lights->Owner().Active()) << "the zone's board does not go off by its own timing";
    EXPECT_EQ(BoardAlpha(), 1);
}

TEST_F(DragzoneTest, AJumpOfTheRoomClockTakesThePhaseOfTheNewTimeAtOnceAndNoNumberIsIgnored) {
    struct Case {
        double from, to;
        Mode mode;
    };
    // The jumps go both ways and can skip whole phases, such as 20 to 112, from green over red
    // into yellow.
    for (const auto& [from, to, mode] : std::vector<Case>{{50, 10, Mode::dzGreen},
                                                          {115, 60, Mode::dzRed},
                                                          {20, 112, Mode::dzYellow},
                                                          {60, 119, Mode::dzGreen},
                                                          {111, 30, Mode::dzRed}}) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        link->time = from;
        // The first call makes `from` the zone's previous time, and the second has to settle the
        // phase without waiting for a frame.
        zone->SetServerTime();
        link->time = to;
        zone->SetServerTime();
        EXPECT_EQ(zone->mode, mode) << "set from the new time, not the last frame's";
        game.Frame();
        EXPECT_EQ(zone->mode, mode);
    }
    // The last jump ended at 30 in red. A clock that is not a finite number must leave exactly
    // that phase and second in place, which is why that case stands last.
    for (const double junk : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        link->time = junk;
        zone->SetServerTime();
        game.Frame();
        EXPECT_EQ(zone->mode, Mode::dzRed);
        EXPECT_EQ(zone->ZoneCycleTime, 30);
    }
}

TEST_F(DragzoneTest, OnlyCarsLeavingInGreenRaceAndTheLocalWinnerGetsStarsByTheRacersBehind) {
    NetPlayer& early = Car(1, "Early", false, 0);
    NetPlayer& other = Car(2, "Oleg", false, 0);
    NetPlayer& own = Car(3, "Ivan", true, 0);
    NetPlayer& third = Car(4, "Petr", false, 0);
    At(100);
    for (NetPlayer* car : {&early, &other, &own, &third}) Enter(*car);
    // A car can touch the start area more than once, so entering again must not add a second
    // entry.
    Enter(own);
    EXPECT_EQ(Waiting(), (std::vector{1, 2, 3, 4})) << "one entry a car";
    // Yellow still holds the start: a car leaving now is dropped from the waiting list without
    // joining the race.
    At(112);
    Leave(early);
    EXPECT_TRUE(Racers().empty()) << "leaving in yellow starts nothing";
    EXPECT_EQ(Waiting(), (std::vector{2, 3, 4}));
    At(114);
    Leave(other);
    Leave(third);
    Leave(own);
    // Racers are first listed in the order they left, with 3 at the end because it left last.
    EXPECT_EQ(Racers(), (std::vector{2, 4, 3}));
    EXPECT_EQ(BonusText(), "START!");
    EXPECT_TRUE(Waiting().empty());

    // The places sort themselves by the distance left, a pair a frame.
    other.Owner().SetPosition({0, 0.5f, 100});
    third.Owner().SetPosition({0, 0.5f, 200});
    own.Owner().SetPosition({0, 0.5f, 300});
    // The distances left are now 300, 200 and 100 m, the reverse of the list. Turning 2, 4, 3 into
    // 3, 4, 2 takes three swaps of neighbours, so it needs several frames.
    EXPECT_TRUE(FramesUntil(game, [&] { return Racers() == std::vector{3, 4, 2}; }));

    // This car left in yellow and is no racer, so its crossing must not push the own car out of
    // first place.
    Cross(early);
    const int stars = LocalUserR::GetR();
    Cross(own);
    // The second crossing finds the entry already finished and must not pay again.
    Cross(own);
    EXPECT_EQ(LocalUserR::GetR() - stars, U5::GetWinPointsInDZ(3, 1) * 5) << "counted once";
    // The plain number fixes the rule besides the formula: first of three has two racers behind,
    // and 2 * 5 gives 10 stars.
    EXPECT_EQ(LocalUserR::GetR() - stars, 10);
    EXPECT_EQ(BonusText(), "10");
    Cross(third);
    Cross(other);
    EXPECT_EQ(LocalUserR::GetR() - stars, 10) << "others' places give nothing here";
    for (const RacingPlayer& entry : zone->playersInRace) EXPECT_TRUE(entry.finished) << entry.id;
    game.Frame();
    // Finished racers are left out of the sorting, so wherever they drive next, their places hold
    // until red.
    EXPECT_EQ(Racers(), (std::vector{3, 4, 2})) << "finished racers keep their places";

    At(30);
    EXPECT_TRUE(Racers().empty()) << "red clears the race";
    Cross(early);
    EXPECT_EQ(LocalUserR::GetR() - stars, 10);
}

TEST_F(DragzoneTest, ACarStartingAfterTheWinnerFinishedDoesNotWin) {
    NetPlayer& winner = Car(2, "Oleg", false, 0);
    NetPlayer& slow = Car(4, "Petr", false, 0);
    NetPlayer& late = Car(3, "Ivan", true, 0);
    At(100);
    for (NetPlayer* car : {&winner, &slow, &late}) Enter(*car);
    At(112);
    At(114);
    Leave(winner);
    Leave(slow);
    // The winner stands 1 m before the finish and the slow car 390 m before it, so their order is
    // settled before the winner crosses.
    winner.Owner().SetPosition({0, 0.5f, 399});
    slow.Owner().SetPosition({0, 0.5f, 10});
    for (int i = 0; i < 4; ++i) At(115);
    Cross(winner);
    // 118 is still green, so a car that waited this long may start, although the race already has
    // a winner.
    At(118);
    Leave(late);
    EXPECT_EQ(Racers(), (std::vector{2, 4, 3})) << "the finished winner keeps first place, the late start is last";
    // The late car is now level with the winner. It may pass the slow car, with 390 m to go, but
    // not the one that has finished.
    late.Owner().SetPosition({0, 0.5f, 399});
    EXPECT_TRUE(FramesUntil(game, [&] { return Racers() == std::vector{2, 3, 4}; }));
    const int stars = LocalUserR::GetR();
    Cross(late);
    // Second of three has one racer behind, which gives 1 * 5 = 5 stars.
    EXPECT_EQ(LocalUserR::GetR() - stars, U5::GetWinPointsInDZ(3, 2) * 5);
    EXPECT_EQ(BonusText(), "5");
}

TEST_F(DragzoneTest, DrivingBackOrLeavingTheRoomTakesACarOutAndAGoneCarIsDropped) {
    NetPlayer& own = Car(3, "Ivan", true, 0);
    NetPlayer& other = Car(2, "Oleg", false, 0);
    NetPlayer& gone = Car(5, "Sasha", false, 0);
    At(100);
    for (NetPlayer* car : {&own, &other, &gone}) Enter(*car);
    At(112);
    At(115);
    for (NetPlayer* car : {&own, &other, &gone}) Leave(*car);
    EXPECT_EQ(Racers(), (std::vector{3, 2, 5}));

    // A car is in one list at a time: entering the start area takes it out of the race and puts it
    // among the waiting.
    Enter(own);
    EXPECT_EQ(Racers(), (std::vector{2, 5})) << "back in the start area, out of the race";
    EXPECT_EQ(Waiting(), (std::vector{3}));

    // Removal by id has to work on both lists. Here the player is racing; after entering again
    // below, the same call must take it from the waiting list.
    zone->RemovePlayerWithID(2);
    EXPECT_EQ(Racers(), (std::vector{5}));
    Enter(other);
    zone->RemovePlayerWithID(2);
    EXPECT_EQ(Waiting(), (std::vector{3})) << "the player left the room";

    Leave(own);
    // The car lost its old first place by driving back and joins again at the end.
    EXPECT_EQ(Racers(), (std::vector{5, 3}));
    // A destroyed car sends no trigger exit here, so the zone has to notice by itself that the
    // entry's car is gone.
    DestroyNow(&gone.Owner());
    game.Frame();
    game.Frame();
    EXPECT_EQ(Racers(), (std::vector{3})) << "a car that is gone leaves the race";
    const int stars = LocalUserR::GetR();
    Cross(own);
    EXPECT_EQ(LocalUserR::GetR() - stars, 0) << "a lone racer wins nothing";
    // No racer is behind, so the prize is 0, yet the finish is still shown.
    EXPECT_EQ(BonusText(), "0");
}

/// The airfield as a room loads it, its map and then its race, with two room cars on the first drag lane.
class DragStripTest : public GameTest {
protected:
    void SetUp() override {
        U5::SetOnline(true);
        link = Spawn(R"({"name": "MarvekNetworkManager", "components": {"DragClockLink": {}}})").Get<DragClockLink>();
        // 100 is in red, so cars can gather in the start area before the lane opens.
        link->time = 100;
        Instantiate("World/Sky");
        gc = Spawn(R"({"name": "GameControl", "components": {"GameControl": {}}})").Get<GameControl>();
        // The map, with its zones, comes before the race, with its board, so a zone must cope with
        // a board that appears later.
        background = Instantiate("Backgrounds/myachkovo/Background");
        race = Instantiate("Race/myachkovo/RaceFree");
        gc->race = race->Get<Race>();
        game.Frame();
    }

    void TearDown() override {
        GameTest::TearDown();
        U5::SetOnline(false);
    }

    Ref<Object> Car(int id, bool local, const Vec3& at, const Quat& facing) {
        Ref<Object> car;
        {
            // Unlike the cars of DragzoneTest, these are not made kinematic here, and their
            // triggers come from the physics.
            const NetPlayer::RoomSpawn spawning;
            car = Instantiate(kCar, at + kUp * 0.3f, facing);
        }
        NetPlayer& player = *car->Get<NetPlayer>();
        player.SetValue<&V::id>(id);
        player.SetValue<&V::nick>(local ? "Ivan" : "Oleg");
        player.isLocalPlayer = local;
        return car;
    }

    void SetTime(double second) {
        link->time = 120 * 5 + second;
        // One frame turns the phase and the second lets what follows the phase, such as the board,
        // catch up.
        game.Frame();
        game.Frame();
    }

    Ref<DragClockLink> link;
    Ref<GameControl> gc;
    Ref<Object> background, race;
};

TEST_F(DragStripTest, BothLanesRunTheirRacesAndACarDrivenThroughFinishesFirst) {
    for (const int lane : {1, 2}) {
        const Ref<Dragzone> zone = Find<Dragzone>(fmt::format("Dragzone{}", lane));
        ASSERT_TRUE(zone) << lane;
        EXPECT_EQ(zone->Number, lane);
        ASSERT_TRUE(zone->finish);
        EXPECT_EQ(zone->finish->dragzone, zone);
        ASSERT_EQ(zone->dz.size(), 1u);
        // The material itself is compared, not its colour, so two lanes sharing one material would
        // be noticed.
        EXPECT_EQ(Find(fmt::format("Dragzone{}/Pad", lane))->Get<MeshRenderer>()->SharedMaterial(), zone->dz.front())
            << "the zone colours its own pad";
        EXPECT_EQ(zone->mode, Mode::dzRed);
        EXPECT_EQ(zone->raceLights, Find<RaceLights>("RaceLights")) << "the race's board, loaded after the map";
    }
    const Ref<Dragzone> zone = Find<Dragzone>("Dragzone1");
    // The direction has length 1, so multiplying it by a number gives metres along the lane.
    const Vec3 start = zone->Owner().Position(), way = glm::normalize(zone->finishPos - start);
    const Quat facing = LookRotation(way);
    // The cars stand 2 m into the zone and 1.5 m to either side of its middle, 3 m apart.
    const Ref<Object> own = Car(3, true, start + way * 2.0f + kRight * 1.5f, facing);
    const Ref<Object> other = Car(2, false, start + way * 2.0f - kRight * 1.5f, facing);
    // Its name tag, as the room gives it.
    other->Get<NetPlayer>()->InitAvatar();
    // The zone must have seen both cars while it is red; a car that never entered could not leave
    // in green.
    ASSERT_TRUE(FramesUntil(game, [&] { return zone->players.size() == 2 && zone->ThisPlayerIN; }));

    SetTime(112);
    EXPECT_EQ(zone->mode, Mode::dzYellow);
    SetTime(114);
    EXPECT_EQ(zone->mode, Mode::dzGreen);
    EXPECT_EQ(zone->dz.front()->MainColor().g, 1);
    const int stars = LocalUserR::GetR();
    // Both drive off down the lane, the own car the faster.
    const auto drive = [&] {
        // The steps are metres per frame, 0.7 against 0.5, so the own car draws ahead steadily.
        // Setting the facing again each frame undoes any turn the physics gave the car.
        for (const auto& [car, step] : {std::pair(own, 0.7f), std::pair(other, 0.5f)}) {
            car->SetPosition(car->Position() + way * step);
            car->SetRotation(facing);
        }
    };
    ASSERT_TRUE(FramesUntil(game, [&] {
        drive();
        // Driving on until both are listed matters for the next wait: all_of is true for an empty
        // list and would end it at once.
        return zone->playersInRace.size() == 2;
    }));
    EXPECT_FALSE(zone->ThisPlayerIN);
    EXPECT_TRUE(zone->players.empty());
    ASSERT_TRUE(FramesUntil(
        game,
        [&] {
            drive();
            return std::ranges::all_of(zone->playersInRace, &RacingPlayer::finished);
        },
        60));
    ASSERT_EQ(zone->playersInRace.size(), 2u);
    EXPECT_EQ(zone->playersInRace[0].id, 3) << "the faster car is first";
    // The other car started behind the own one and stayed there, so no two racers ever swapped places: its tag has
    // its place all the same.
    const Ref<Object> tag = Find("avatar3d_2");
    ASSERT_TRUE(tag);
    const Ref<TextMesh> name = tag->FindChild("Face/Name")->Get<TextMesh>();
    ASSERT_TRUE(name);
    // The tag is written from the list when a place is given, so it must say second although no
    // swap took place.
    EXPECT_THAT(name->Text(), testing::StartsWith("<color=red>2. </color>"));
    EXPECT_EQ(LocalUserR::GetR() - stars, U5::GetWinPointsInDZ(2, 1) * 5);
    // Guards against both sides of the comparison above being zero.
    EXPECT_GT(LocalUserR::GetR() - stars, 0);
    SetTime(30);
    EXPECT_TRUE(zone->playersInRace.empty());
    EXPECT_EQ(zone->dz.front()->MainColor().r, 1);
}

TEST_F(DragStripTest, AnotherPlayersCarShownByItsPosesRacesAndFinishesInThisGame) {
    const Ref<Dragzone> zone = Find<Dragzone>("Dragzone1");
    const Vec3 start = zone->Owner().Position(), way = glm::normalize(zone->finishPos - start);
    const Quat facing = LookRotation(way);
    const Ref<Object> own = Car(3, true, start + way * 2.0f + kRight * 1.5f, facing);
    // The other player's car, as the room's client starts it and moves it: held by its owner, shown by its poses.
    const Ref<Object> other = Car(2, false, start - way * 30.0f, facing);
    NetPlayer& shown = *other->Get<NetPlayer>();
    shown.OnStartClient();
    // A body that is moved by poses must not also be moved by forces, or the two would pull it
    // apart.
    ASSERT_TRUE(other->Get<Rigidbody>()->IsKinematic());
    // The driving controls come after the map's zones, as when they were still hidden while the map loaded.
    Object& canvas = Spawn(R"({"name": "Canvas", "components": {"Canvas": {}}})");
    const Ref<Control> controls = Instantiate("Driving/Control", canvas)->Get<Control>();
    // The zone started before the controls existed, so it has no reference to them yet and must
    // pick them up later for the chat lines below to appear.
    ASSERT_FALSE(zone->co);
    Vec3 at = other->Position();
    const auto show = [&](float step) {
        at += way * step;
        // The velocity is the step times 50, as for fifty steps a second: 0.2 m a frame is shown
        // as 10 m/s.
        shown.ShowPose({.position = at, .rotation = facing, .velocity = way * step * 50.0f});
    };
    ASSERT_TRUE(FramesUntil(game, [&] {
        show(0.2f);
        return zone->players.size() == 2;
    })) << "the other car drives into the start area";
    SetTime(114);
    ASSERT_EQ(zone->mode, Mode::dzGreen);
    const int stars = LocalUserR::GetR();
    ASSERT_TRUE(FramesUntil(
        game,
        [&] {
            own->SetPosition(own->Position() + way * 0.5f);
            show(0.7f);
            // The size is checked as well, because all_of also holds while nobody has left the
            // start area.
            return std::ranges::all_of(zone->playersInRace, &RacingPlayer::finished) && zone->playersInRace.size() == 2;
        },
        60));
    EXPECT_EQ(zone->playersInRace[0].id, 2) << "the other car, the faster, is first";
    // Last of two has nobody behind, but the amount is still taken from the same table as the
    // prizes.
    EXPECT_EQ(LocalUserR::GetR() - stars, U5::GetWinPointsInDZ(2, 2) * 5);
    // The lines come in the order of crossing, and the other player's finish is announced in this
    // game too.
    EXPECT_THAT(controls->ChatLines(), testing::ElementsAre("Oleg win the race!", "Ivan gets 2 place!"));
}

}  // namespace
}  // namespace marvek
