/*
 * Runs a real room and real clients over loopback connections and checks what the clients hear and
 * what the room keeps, after first testing the room's parts (facts, locks, ball, chickens) on
 * their own. A test pumps both sides by hand: one call updates the room at a time the fixture
 * chooses, then polls the clients, and every wait repeats that pump until a condition holds. The
 * room's clock therefore stands still while messages travel and moves only where a test advances
 * it. Joining takes several steps: connect, send the player record, answer the queued account
 * check, then wait for the room's reply. The car tests add a client-side object layer with a clock
 * of its own, so poses and values can flow while the room's time is frozen.
 */
#include "online/room/room.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <gmock/gmock.h>

#include "engine/core/json.h"
#include "engine/net/frames.h"
#include "online/room/served_room.h"
#include "room_client.h"

namespace marvek {
namespace {

using namespace LobbyUtils;
using testing::ElementsAre;
using testing::Pair;

/// An account service of the test's own: it knows the accounts it is given and answers when the test says so.
class TestAccounts final : public RoomAccounts {
public:
    // Looks the account up at once but queues the verdict, so a test can look at the room while a
    // check is still pending. The queued call keeps an iterator into `accounts`, so the entry must
    // not be erased before `Answer` runs.
    void CheckPlayer(int id, const std::string& nick, const std::string& password,
                     std::function<void(bool)> done) override {
        const auto found = accounts.find(id);
        checks.push_back([found, end = accounts.end(), nick, password, done = std::move(done)] {
            // The id must be known before the iterator is dereferenced, and name and password must
            // both match. Id 6 with "Vasya" and "pw5" fails, although that pair is right for id 5.
            done(found != end && found->second == std::pair(nick, password));
        });
    }
    void ReportPlayers(int players) override { reported.push_back(players); }
    void AddRoom(std::uint16_t port) override { listedPort = port; }
    void RemoveRoom() override { removed = true; }

    // Gives every pending verdict, in the order the room asked. The list is emptied before the
    // loop, so a check queued by one of the callbacks waits for the next `Answer` instead of
    // changing the vector being walked. With nothing pending it does nothing, so it may be called
    // inside a wait.
    void Answer() {
        for (auto& check : std::exchange(checks, {})) check();
    }

    std::map<int, std::pair<std::string, std::string>> accounts{
        {5, {"Vasya", "pw5"}}, {6, {"Petya", "pw6"}}, {7, {"Kolya", "pw7"}}};
    // Verdicts still owed to the room. Tests read its size to learn that the room has asked.
    std::vector<std::function<void()>> checks;
    // Every player count the room reported, in order, so a test can check the whole history and
    // not just the last number.
    std::vector<int> reported;
    // Empty until the room lists itself, which tells "not listed" from any port number.
    std::optional<std::uint16_t> listedPort;
    bool removed = false;
};

// Fixture with one running room, its account service and any number of clients. The declaration
// order of the members matters: they are destroyed in reverse, so the clients go first, then the
// room, and last the accounts that the room was built with.
class RoomTest : public testing::Test {
protected:
    void SetUp() override { Open(RoomFacts::Parse(kTestRoomFacts, "facts")); }

    // Builds and starts a room on a port the system picks, as port 0 asks for any free one;
    // clients read the real one from `Port()`. Only "Uaz" and "Vesta" are known cars here, which
    // is what makes "Tank" an unknown one. The assertion leaves only this function when the start
    // fails, not the calling test.
    void Open(RoomFacts facts, int maxPlayers = 10) {
        room_ = std::make_unique<Room>(
            RoomSettings{.name = "Test", .maxPlayers = maxPlayers, .startTime = 100, .net = {.version = kVersion}},
            std::move(facts), std::set<std::string, std::less<>>{"Uaz", "Vesta"}, accounts_);
        ASSERT_TRUE(room_->Start("127.0.0.1", 0, now_));
    }

    // Given to the room and to its clients alike, so that both sides speak the same version.
    static constexpr std::int32_t kVersion = 100;

    // Adds a client and waits until its connection is up; the room has no player for it yet. The
    // client lives behind a `unique_ptr`, so the returned reference stays good when the vector
    // grows. The wait uses EXPECT because the ASSERT macros cannot be used in a function that
    // returns a value.
    RoomClient& Connect() {
        clients_.push_back(std::make_unique<RoomClient>(kVersion));
        RoomClient& client = *clients_.back();
        client.Connect(room_->Port());
        EXPECT_TRUE(Until([&] { return client.Up(); }));
        return client;
    }

    /// A connected player that the room has taken in.
    RoomClient& Join(int id, Vec3 position = Vec3(0)) {
        RoomClient& client = Connect();
        // The id must be one of the test accounts, as `at` throws for any other.
        const auto& [nick, password] = accounts_.accounts.at(id);
        client.Send(PlayerRecord(id, nick, password, "Uaz", position));
        // The verdict can be given only once the room has asked for it. Any check left over from
        // another client would end this wait too early and be answered along with this one.
        EXPECT_TRUE(Until([&] { return !accounts_.checks.empty(); }));
        accounts_.Answer();
        // The room's list alone is not enough: the clock message shows that the client has heard
        // of its acceptance too, so callers can count messages from a known point.
        EXPECT_TRUE(Until([&] { return room_->Players().contains(id) && client.Count<SetRoomTime>() > 0; }));
        return client;
    }

    /// Once this returns, the room has handled what `client` sent before, and `client` has heard what the room sent
    /// it until then: the room answers each connection in the order it asks.
    void Settle(RoomClient& client) {
        // Counted before asking, so an answer from an earlier call cannot end the wait.
        const std::size_t answers = client.Count<AllBonusPos>();
        client.Send(PlayerNeedAllBonusPos{});
        EXPECT_TRUE(Until([&] { return client.Count<AllBonusPos>() > answers; }));
    }

    // One round without moving time: the room handles what arrived, then each client takes in what
    // reached it. Everything runs on the test's thread, so tests may read the room's state between
    // rounds.
    void Pump() {
        room_->Update(now_);
        for (const auto& client : clients_) client->Poll();
    }
    // Pumps until the condition holds and returns whether it did. `now_` does not change here, so
    // the room's timed work does not progress however long the wait takes.
    bool Until(const std::function<bool()>& condition) {
        return PollUntil([this] { Pump(); }, condition);
    }
    /// Lets the room's clock run, in its own steps.
    void Advance(double seconds) {
        // The last step is shortened to land exactly on `end`, so the total is `seconds` even when
        // that is no multiple of the interval. One big jump would give the room a single update
        // instead of a series.
        for (const double end = now_ + seconds; now_ < end;) {
            now_ = std::min(end, now_ + Room::kToyInterval);
            Pump();
        }
    }

    TestAccounts accounts_;
    std::unique_ptr<Room> room_;
    std::vector<std::unique_ptr<RoomClient>> clients_;
    // The room's time in seconds, set by the tests alone. It differs from the start time of 100 on
    // purpose of the clock test: a room opened at 1000 must still announce 100.
    double now_ = 1000;
};

// Pins the names as well as their order. Two of them differ from the record's own fields:
// `upgrades` becomes "ustring" and `paint_shade_setup` becomes "paint_shade1_setup".
TEST(CarValuesTest, FillsTheCarsValuesByName) {
    const CreatePlayer record = PlayerRecord(5, "Vasya", "pw5");
    const auto values = CarValuesOf(record);
    std::vector<std::string> names;
    for (const auto& [name, value] : values) names.push_back(name);
    EXPECT_THAT(names,
                ElementsAre("id", "nick", "wheels_name", "ustring", "led_controller_mode", "paint_rims_setup",
                            "paint_body_setup", "paint_chrome_setup", "paint_windows_setup", "paint_shade1_setup",
                            "paint_shade2_setup", "paint_neon_setup", "paint_racer_setup", "manIndex"));
    // Dereferences the result without a check, so it may only be asked for names in the list
    // above.
    const auto value = [&](std::string_view name) {
        return std::ranges::find(values, name, &std::pair<std::string, RoomCarValue>::first)->second;
    };
    EXPECT_EQ(value("id"), RoomCarValue(5));
    EXPECT_EQ(value("ustring"), RoomCarValue(record.upgrades));
    EXPECT_EQ(value("led_controller_mode"), RoomCarValue(2));
    EXPECT_EQ(value("paint_shade1_setup"), RoomCarValue(record.paint_shade_setup));
    EXPECT_EQ(value("paint_body_setup"), RoomCarValue(record.paint_body_setup));
    EXPECT_EQ(value("manIndex"), RoomCarValue(3));
}

TEST(RoomFactsTest, ReadsTheMapsFacts) {
    const RoomFacts facts = RoomFacts::Parse(kTestRoomFacts, "facts");
    EXPECT_EQ(facts.map, "mrw");
    EXPECT_EQ(facts.places.size(), 4u);
    // Bonuses are indices into `places`, so of the four places the one with index 3 starts free.
    // The bonus test further down relies on that.
    EXPECT_THAT(facts.bonuses, ElementsAre(0, 1, 2));
    // Stops the test on a missing lock, since the next line dereferences the result.
    ASSERT_NE(facts.FindLock(77), nullptr);
    EXPECT_THAT(facts.FindLock(77)->program, ElementsAre(LockAction::Open, LockAction::endAction, LockAction::Close,
                                                         LockAction::endAction, LockAction::cmdBack4pos));
    EXPECT_FLOAT_EQ(facts.FindDoor(2393)->openingTime, 1.2f);
    ASSERT_TRUE(facts.ball);
    EXPECT_FLOAT_EQ(facts.ball->radius, 1.1f);
    EXPECT_EQ(facts.chickens.size(), 2u);
}

TEST(RoomFactsTest, RefusesFactsThatContradictThemselves) {
    // Four places give the valid indices 0 to 3. That is why a bonus at 4 is refused below, as are
    // two bonuses on one place and a list of only two bonuses.
    const std::string places = R"("start": [[0,0,0]], "places": [[0,0,0],[1,0,0],[2,0,0],[3,0,0]])";
    for (const std::string body : {
             R"("bonuses": [0, 1, 4])",
             R"("bonuses": [0, 1, 1])",
             R"("bonuses": [0, 1])",
             R"("bonuses": [0, 1, 2], "locks": [{"id": 1, "doors": [9], "program": ["Open"]}])",
             R"("bonuses": [0, 1, 2], "locks": [{"id": 1, "doors": [], "program": ["Open"]}])",
             R"("bonuses": [0, 1, 2], "doors": [{"id": 1}], "locks": [{"id": 1, "doors": [1], "program": ["Jump"]}])",
             R"("bonuses": [0, 1, 2], "doors": [{"id": 1}, {"id": 1}])",
             R"("bonuses": [0, 1, 2], "chickens": [{"id": 7, "position": [0, 0, 0]}])",
             R"("bonuses": [0, 1, 2], "ball": {"position": [0, 0, 0], "radius": 0}})",
         }) {
        const std::string text = R"({"map": "mrw", )" + places + ", " + body + "}";
        // Prints the body on failure, since all cases share this one line.
        EXPECT_THROW(RoomFacts::Parse(text, "facts"), DataError) << body;
    }
    // Well-formed JSON is not enough: a map with no start, no places and no bonuses is refused as
    // well.
    EXPECT_THROW(RoomFacts::Parse(R"({"map": "mrw", "start": [], "places": [], "bonuses": []})", "facts"), DataError);
}

// Follows one full round of the five-step program Open, endAction, Close, endAction, cmdBack4pos.
// The first switch runs Open at 0, and endAction at 1 moves on to 2, where the lock rests. The
// second runs Close at 2, endAction at 3 moves on to 4, and cmdBack4pos goes back to 4 - 4 = 0.
TEST(RoomLocksTest, StepsTheUsualProgramToRestWithTheDoorsTimes) {
    const RoomFacts facts = RoomFacts::Parse(kTestRoomFacts, "facts");
    RoomLocks locks(facts);
    EXPECT_FALSE(locks.Switch(99, 0, 0)) << "an unknown lock";
    EXPECT_FALSE(locks.Switch(77, 5, 0)) << "a position beyond the program";
    // A negative position is refused like one past the end; the program has positions 0 to 4.
    EXPECT_FALSE(locks.Switch(77, -1, 0));

    ASSERT_TRUE(locks.Switch(77, 0, 10));
    // Stepping at the very time of the switch must change nothing; 0.01 s later the program runs.
    locks.Step(10);
    EXPECT_EQ(locks.Position(77), 0) << "a step waits for the next moment";
    locks.Step(10.01);
    EXPECT_EQ(locks.Position(77), 2) << "opened, resting on Close";
    EXPECT_EQ(locks.DoorOpened(2393), true);
    locks.Step(20);
    EXPECT_EQ(locks.Position(77), 2);

    EXPECT_TRUE(locks.Switch(77, 2, 20));
    // Only 0.1 s after the start at 20, so it is turned down although lock and position are valid.
    // The refusal must not disturb the start already accepted, which the next step still carries
    // out.
    EXPECT_FALSE(locks.Switch(77, 2, 20.1)) << "within the spacing of two starts";
    locks.Step(20.2);
    EXPECT_EQ(locks.Position(77), 0) << "closed and back to the start";
    EXPECT_EQ(locks.DoorOpened(2393), false);
    EXPECT_FALSE(locks.Stopped(77));
}

TEST(RoomLocksTest, TimesPlainStepsFromTheSwitchAndStopsAProgramThatRunsOff) {
    RoomFacts facts = RoomFacts::Parse(kTestRoomFacts, "facts");
    // Without an endAction between them, Open and Close run from a single switch, so the door's
    // opening time of 1.2 s decides when Close may start. The endAction at 2 then moves to 3, past
    // the last position of this three-step program.
    facts.locks[0].program = {LockAction::Open, LockAction::Close, LockAction::endAction};
    RoomLocks locks(facts);
    ASSERT_TRUE(locks.Switch(77, 0, 0));
    locks.Step(0.1);
    EXPECT_EQ(locks.DoorOpened(2393), true);
    // 1.1 s after the switch is still short of 1.2 s, while 1.3 s is beyond it.
    locks.Step(1.1);
    EXPECT_EQ(locks.Position(77), 1) << "Close waits for the opening time, counted from the switch";
    locks.Step(1.3);
    EXPECT_EQ(locks.DoorOpened(2393), false);
    EXPECT_TRUE(locks.Stopped(77)) << "endAction moved the position past the end";
    // The spacing between starts is long over at 5 s, so the refusal comes from the lock being
    // stopped, which is lasting.
    EXPECT_FALSE(locks.Switch(77, 0, 5));

    // Commands alone that loop for ever stop as well.
    facts.locks[0].program = {LockAction::endAction, LockAction::cmdBack1pos};
    // endAction leads from 0 to 1 and cmdBack1pos from 1 back to 0, and neither takes time. A
    // single `Step` must notice this and return with the lock stopped instead of circling inside
    // the call.
    RoomLocks looping(facts);
    ASSERT_TRUE(looping.Switch(77, 0, 0));
    looping.Step(0.1);
    EXPECT_TRUE(looping.Stopped(77));
}

TEST(RoomLocksTest, ALockedDoorStaysAsItIs) {
    RoomFacts facts = RoomFacts::Parse(kTestRoomFacts, "facts");
    // Two halves of three steps each. The first half tries Open on a door it has just locked and
    // must rest at 3 with the door closed; the second half unlocks the door first, so the same
    // Open works.
    facts.locks[0].program = {LockAction::Lock,   LockAction::Open, LockAction::endAction,
                              LockAction::Unlock, LockAction::Open, LockAction::endAction};
    RoomLocks locks(facts);
    ASSERT_TRUE(locks.Switch(77, 0, 0));
    // Runs in small steps to about 3 s, well past the opening time of 1.2 s, so that steps which
    // wait have finished before the state is checked.
    for (double time = 0.1; time < 3; time += 0.1) locks.Step(time);
    EXPECT_EQ(locks.Position(77), 3);
    EXPECT_EQ(locks.DoorOpened(2393), false);
    ASSERT_TRUE(locks.Switch(77, 3, 5));
    for (double time = 5.1; time < 8; time += 0.1) locks.Step(time);
    EXPECT_EQ(locks.DoorOpened(2393), true);
}

TEST(RoomRollingBallTest, ACarPushesTheBallOutOfItsDiscAndGivesItItsSpeed) {
    RoomRollingBall ball({.position = Vec3(0, 0.5f, 0), .radius = 1});
    // Ball and car count as discs seen from above, so they touch when their centres are the sum of
    // both radii apart.
    const float reach = 1 + kRoomCarRadius;
    ball.Step(std::vector<RoomCar>{{.playerId = 1, .position = Vec3(10, 0, 0)}}, 0.05f);
    EXPECT_EQ(ball.Position(), Vec3(0, 0.5f, 0)) << "a car far away leaves it be";

    // A car that stands on it pushes it aside, on the ball's own plane.
    ball.Step(std::vector<RoomCar>{{.playerId = 1, .position = Vec3(-1, 3, 0)}}, 0.05f);
    // The car is 1 m from the ball's centre on the plane, closer than `reach`, so the ball is
    // moved straight away from it to x = -1 + reach. The car's height of 3 plays no part, and the
    // ball keeps its own height.
    EXPECT_NEAR(ball.Position().x, -1 + reach, 1e-4);
    EXPECT_FLOAT_EQ(ball.Position().y, 0.5f);

    // Driving into it at 10 m/s along z sends it on along z, and it rolls out.
    RoomRollingBall kicked({.position = Vec3(0, 0.5f, 0), .radius = 1});
    for (int step = 0; step < 10; ++step) {
        // 0.5 m in each step of 0.05 s makes the 10 m/s. The car starts 1 m short of contact,
        // first overlaps the ball at step 3, and ends at z = 3.5 - reach, which puts the ball near
        // z = 3.5.
        const float z = -reach - 1 + 0.5f * static_cast<float>(step);
        // The car record carries only a position here, so the speed passed on to the ball has to
        // come from how far the car moved since the step before.
        kicked.Step(std::vector<RoomCar>{{.playerId = 1, .position = Vec3(0, 0, z)}}, 0.05f);
    }
    EXPECT_NEAR(kicked.Velocity().z, 10, 1);
    EXPECT_NEAR(kicked.Velocity().x, 0, 1e-4);
    const float before = kicked.Position().z;
    // 400 steps of 0.05 s are 20 s without any car. The velocity is compared exactly, so the ball
    // must really stop and not just creep ever more slowly.
    for (int step = 0; step < 400; ++step) kicked.Step({}, 0.05f);
    EXPECT_GT(kicked.Position().z, before + 5);
    EXPECT_EQ(kicked.Velocity(), Vec3(0)) << "it comes to rest";
}

TEST(RoomBallTest, ACarStoppedByTheBallsBodyWithItsNoseOnItStillPushesIt) {
    // In a game the ball is a body too: a car driving into it at 3 m/s stops with its nose on it, and then the room's
    // ball must still move on before it, or no player could push it.
    RoomRollingBall ball({.position = Vec3(0, 0.5f, 0), .radius = 1});
    // The car's position is its middle, so with its nose on a ball of radius 1 it stands one
    // radius plus half its length away.
    const float touching = -(1 + kRoomCarHalfLength);
    for (int step = 0; step < 40; ++step) {
        // 0.15 m per 0.05 s is 3 m/s. The car covers its 3 m in 20 steps and then stays at
        // `touching` for the rest, so the ball has to get going from a car that comes no closer
        // than that.
        const float z = std::min(touching, touching - 3 + 0.15f * static_cast<float>(step));
        ball.Step(std::vector<RoomCar>{{.playerId = 1, .position = Vec3(0, 0, z)}}, 0.05f);
    }
    EXPECT_GT(ball.Position().z, 0.3f);
    EXPECT_NEAR(ball.Position().x, 0, 1e-4);
}

// A hit needs a car near the chicken, goes to the nearest car alone, and blocks that chicken for
// the cool-down of 3 s given here.
TEST(RoomChickensTest, ACarThatMeetsAChickenScoresItOnceInACoolDown) {
    RoomChickens chickens({{.id = 4, .position = Vec3(0, 0, 0)}, {.id = 6, .position = Vec3(100, 0, 0)}}, 3);
    // One second with a car 50 m from both homes: no hits, and the chickens may wander but stay
    // within 1 m of home.
    for (int step = 0; step < 20; ++step) {
        EXPECT_TRUE(chickens.Step(std::vector<RoomCar>{{.playerId = 1, .position = Vec3(50, 0, 0)}}, step * 0.05, 0.05f)
                        .empty());
    }
    for (const auto& chicken : chickens.Chickens()) EXPECT_LE(Distance(chicken.position, chicken.home), 1.0f);

    // Read after the wandering, as the chicken is no longer exactly at its home. The cars are
    // placed relative to this spot.
    const Vec3 at = chickens.Chickens()[0].position;
    // Both cars are close enough to compete: player 8 is 1 m away, player 9 about 0.54 m. The
    // farther one comes first in the list, so taking simply the first car would fail.
    const std::vector<RoomCar> cars{{.playerId = 8, .position = at + Vec3(1, 0, 0)},
                                    {.playerId = 9, .position = at + Vec3(0.2f, 0.5f, 0)}};
    const auto hits = chickens.Step(cars, 10, 0.05f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].chickenId, 4);
    EXPECT_EQ(hits[0].playerId, 9) << "the nearer car";
    // The hit was at 10, so 12 is only 2 s later, while 13.1 further down is 3.1 s later and
    // scores again.
    EXPECT_TRUE(chickens.Step(cars, 12, 0.05f).empty()) << "in the cool-down";
    // The chicken may have moved since, so its position is read anew before a car is put on it.
    const Vec3 later = chickens.Chickens()[0].position;
    EXPECT_EQ(chickens.Step(std::vector<RoomCar>{{.playerId = 8, .position = later}}, 13.1, 0.05f).size(), 1u);
    // A car above it on a bridge does not.
    RoomChickens under({{.id = 0, .position = Vec3(0, 0, 0)}}, 3);
    // Unlike the ball, a chicken takes height into account: the car is right above it on the plane
    // but 5 m up.
    EXPECT_TRUE(under.Step(std::vector<RoomCar>{{.playerId = 1, .position = Vec3(0, 5, 0)}}, 0, 0.05f).empty());
}

// Each record differs from an acceptable one in a single respect. Player 5 joins first so that one
// of the cases can ask for an id already taken, and so that the checks at the end show an
// untouched room.
TEST_F(RoomTest, RefusesAPlayerItCannotTakeIn) {
    struct Case {
        std::string what;
        CreatePlayer record;
    };
    Join(5);
    const std::vector<Case> cases{
        {"no account's id", PlayerRecord(0, "Nobody", "")},
        {"a negative id", PlayerRecord(-6, "Petya", "pw6")},
        {"an id in the room", PlayerRecord(5, "Vasya", "pw5")},
        {"an unknown car", PlayerRecord(6, "Petya", "pw6", "Tank")},
        {"a missing car",
         [] {
             CreatePlayer record = PlayerRecord(6, "Petya", "pw6");
             // Takes the field out altogether, which is a different case from naming a car the
             // room does not know.
             record.template_name.reset();
             return record;
         }()},
        {"a wrong password", PlayerRecord(6, "Petya", "pw5")},
        {"another account's name", PlayerRecord(6, "Vasya", "pw5")},
    };
    for (const Case& refused : cases) {
        RoomClient& client = Connect();
        client.Send(refused.record);
        // Answers inside the wait because a refusal can come before the account check or only
        // after it. Where no check was queued the answer does nothing.
        EXPECT_TRUE(Until([&] {
            accounts_.Answer();
            return client.Lost();
        })) << refused.what;
        // Accepted players get the room's clock, so hearing none shows that the client was not let
        // in even for a moment.
        EXPECT_EQ(client.Count<SetRoomTime>(), 0u) << refused.what;
    }
    EXPECT_THAT(room_->Players(), ElementsAre(Pair(5, testing::_)));
    // One report, for player 5. Refused players must not show up in the count, not even briefly.
    EXPECT_THAT(accounts_.reported, ElementsAre(1));
}

TEST_F(RoomTest, AFullRoomRefusesTheNextPlayer) {
    // Assigning a new room straight away would construct it while the old one is still alive with
    // the same accounts, so the room from `SetUp` is destroyed first.
    room_.reset();
    Open(RoomFacts::Parse(kTestRoomFacts, "facts"), 2);
    Join(5);
    // Two ask at once while one place is left: the first to ask gets it.
    RoomClient& first = Connect();
    RoomClient& second = Connect();
    first.Send(PlayerRecord(6, "Petya", "pw6"));
    // Waits until the first request is with the account service, so it is certain who asked first.
    EXPECT_TRUE(Until([&] { return accounts_.checks.size() == 1; }));
    second.Send(PlayerRecord(7, "Kolya", "pw7"));
    // Nobody has answered the first check yet, so the room lists only one player of two. The
    // second is refused all the same, which means a pending check already holds a place.
    EXPECT_TRUE(Until([&] { return second.Lost(); }));
    accounts_.Answer();
    EXPECT_TRUE(Until([&] { return room_->Players().size() == 2 && first.Count<SetRoomTime>() > 0; }));
    EXPECT_FALSE(first.Lost());
}

TEST(ServedRoomTest, AGamesRoomTakesTheLimitAndTheGameStyleItWasMadeWith) {
    // Borrowed from the service made below, which belongs to the served room. It stays null until
    // the factory has run, hence the check after the start.
    TestAccounts* accounts = nullptr;
    ServedRoom served(
        {.facts = [](const std::string&) { return std::optional(RoomFacts::Parse(kTestRoomFacts, "facts")); },
         .cars = {"Uaz"},
         .accounts = [&accounts](const RoomHosting::Room&) -> std::unique_ptr<RoomAccounts> {
             auto made = std::make_unique<TestAccounts>();
             accounts = made.get();
             return made;
         },
         .version = 100});
    ASSERT_TRUE(served.Start(
        {.map = "mrw", .name = "Friends", .address = "127.0.0.1", .port = 0, .maxPlayers = 1, .gameStyle = 2}));
    // Stops here if either is missing, since both are dereferenced from now on.
    ASSERT_TRUE(served.Served() && accounts);
    EXPECT_EQ(served.Served()->Settings().gameStyle, 2);

    std::vector<std::unique_ptr<RoomClient>> players;
    const auto pump = [&] {
        served.Poll();
        for (const auto& player : players) player->Poll();
    };
    // Both players hold valid accounts, so only the limit of one can keep the second out.
    for (const int id : {5, 6}) {
        RoomClient& player = *players.emplace_back(std::make_unique<RoomClient>(100));
        player.Connect(served.Server().Port());
        ASSERT_TRUE(PollUntil(pump, [&] { return player.Up(); }));
        const auto& [nick, password] = accounts->accounts.at(id);
        player.Send(PlayerRecord(id, nick, password));
        // The first player leads to a check, while the second can be refused without one. Waiting
        // for a check alone would hang on the second.
        ASSERT_TRUE(PollUntil(pump, [&] { return !accounts->checks.empty() || player.Lost(); }));
        accounts->Answer();
    }
    EXPECT_TRUE(PollUntil(pump, [&] { return players[1]->Lost(); })) << "one player fills the room";
    EXPECT_FALSE(players[0]->Lost());
    EXPECT_EQ(served.Served()->Players().size(), 1u);
}

TEST_F(RoomTest, KeepsTheAcceptedPlayerWithoutItsPassword) {
    Join(5, Vec3(4, 0, 1));
    const RoomPlayer& player = room_->Players().at(5);
    EXPECT_EQ(player.nick, "Vasya");
    EXPECT_EQ(player.record.template_name, "Uaz");
    // The password serves the account check only. It is gone from the record that the room keeps,
    // while the car's values still match that record in number.
    EXPECT_FALSE(player.record.password.has_value());
    EXPECT_EQ(player.values.size(), CarValuesOf(player.record).size());
    ASSERT_EQ(room_->Cars().size(), 1u);
    EXPECT_EQ(room_->Cars()[0].position, Vec3(4, 0, 1)) << "where the player asked it to appear";
}

TEST_F(RoomTest, SendsTheRoomClockOnJoiningAndEveryTenSeconds) {
    RoomClient& client = Join(5);
    ASSERT_EQ(client.Count<SetRoomTime>(), 1u);
    EXPECT_DOUBLE_EQ(client.Heard<SetRoomTime>()[0].roomTime, 100) << "the start time, as the room just opened";
    // 25 s after opening, the clock has been sent at 100, 110 and 120. The fourth would be due at
    // 130, so the last one heard is near 120, give or take one step of the room.
    Advance(25);
    // The messages were sent while time advanced but may still be on their way; this wait delivers
    // them without moving the room's clock.
    EXPECT_TRUE(Until([&] { return client.Count<SetRoomTime>() >= 3; }));
    const auto times = client.Heard<SetRoomTime>();
    EXPECT_NEAR(times.back().roomTime, 120, Room::kToyInterval + 1e-6) << "within the room's step";
}

// The sender is identified by its connection: Vasya writes 6 in the message and is still shown as
// 5. A connection without a player is not allowed to talk, yet hears what others say.
TEST_F(RoomTest, ChatGoesToEveryoneWithTheSendersRealId) {
    RoomClient& vasya = Join(5);
    RoomClient& petya = Join(6);
    RoomClient& stranger = Connect();
    stranger.Send(MarvekMessageToServer{
        .messsageKind = MessageToServerKind::ClientSendChatMessageToServer, .ClientId = 6, .value = "not me"});
    vasya.Send(MarvekMessageToServer{
        .messsageKind = MessageToServerKind::ClientSendChatMessageToServer, .ClientId = 6, .value = "привет"});
    const auto said = [](const RoomClient& client) {
        std::vector<std::pair<int, std::string>> lines;
        for (const auto& message : client.Heard<MarvekMessageToClient>()) {
            EXPECT_EQ(message.messsageKind, MessageToClientKind::RetranslateClientChatMessage);
            // Makes a message without text visible in a failure instead of letting it pass for an
            // empty one.
            lines.emplace_back(message.ClientId, message.value.value_or("missing"));
        }
        return lines;
    };
    Settle(stranger);
    EXPECT_TRUE(Until([&] { return !said(vasya).empty() && !said(petya).empty() && !said(stranger).empty(); }));
    // The first message alone would not show that nothing else follows. After settling every
    // client, an extra line would have arrived and would break the exact lists below.
    for (RoomClient* client : {&vasya, &petya, &stranger}) Settle(*client);
    EXPECT_THAT(said(vasya), ElementsAre(Pair(5, "привет")));
    EXPECT_THAT(said(petya), ElementsAre(Pair(5, "привет")));
    EXPECT_THAT(said(stranger), ElementsAre(Pair(5, "привет")));
}

TEST_F(RoomTest, PassesAPaintOnOnlyFromItsOwnCar) {
    RoomClient& vasya = Join(5);
    RoomClient& petya = Join(6);
    // Petya asks for Vasya's body paint: the request goes to Vasya alone.
    petya.Send(MarvekMessageToServer{
        .messsageKind = MessageToServerKind::ClientNeedPaintSettings, .ClientId = 5, .value = "0"});
    petya.Send(MarvekMessageToServer{
        .messsageKind = MessageToServerKind::ClientNeedPaintSettings, .ClientId = 5, .value = "x"});
    // The order matters: settling Petya makes sure the room has handled both requests, and
    // settling Vasya then makes sure she has heard what came of them. The request with "x" must
    // have vanished, so she holds exactly one message.
    Settle(petya);
    Settle(vasya);
    ASSERT_EQ(vasya.Count<MarvekMessageToClient>(), 1u);
    const MarvekMessageToClient asked = vasya.Heard<MarvekMessageToClient>()[0];
    EXPECT_EQ(asked.messsageKind, MessageToClientKind::SendPaintSettingsToServer);
    EXPECT_EQ(asked.ClientId, 5);
    EXPECT_EQ(asked.value, "0");

    // Petya claims a paint for Vasya's car, which nobody hears; Vasya's own answer reaches the others.
    petya.Send(MarvekMessageToServer{
        .messsageKind = MessageToServerKind::ClientSendPaintSettings, .ClientId = 5, .value = "{\"fake\":1}"});
    // The false paint is fully handled before the real one is sent, so if it were passed on it
    // would turn up in the counts below.
    Settle(petya);
    vasya.Send(MarvekMessageToServer{
        .messsageKind = MessageToServerKind::ClientSendPaintSettings, .ClientId = 5, .value = "{\"real\":1}"});
    Settle(vasya);
    Settle(petya);
    ASSERT_EQ(petya.Count<MarvekMessageToClient>(), 1u);
    const MarvekMessageToClient paint = petya.Heard<MarvekMessageToClient>()[0];
    EXPECT_EQ(paint.messsageKind, MessageToClientKind::SendPaintSettingsToClient);
    EXPECT_EQ(paint.ClientId, 5);
    EXPECT_EQ(paint.value, "{\"real\":1}");
    // The one message is still the request from before, as her own answer did not come back to
    // her.
    EXPECT_EQ(vasya.Count<MarvekMessageToClient>(), 1u) << "the owner has its own paint";
}

TEST_F(RoomTest, TellsEveryoneWhoLeaves) {
    RoomClient& vasya = Join(5);
    // Closes the connection from the client's side without a word to the room, which has to notice
    // the loss by itself.
    Join(6).Net().Stop();
    EXPECT_TRUE(Until([&] { return !vasya.Heard<PlayerLeaveRoom>().empty(); }));
    EXPECT_EQ(vasya.Heard<PlayerLeaveRoom>()[0].playerId, 6);
    EXPECT_FALSE(room_->Players().contains(6));
    // One on Vasya's joining, two on Petya's, one again after Petya has gone.
    EXPECT_THAT(accounts_.reported, ElementsAre(1, 2, 1));
    // The same id may come back.
    Join(6);
}

TEST_F(RoomTest, KeepsAndMovesTheBonuses) {
    RoomClient& vasya = Join(5);
    // Connected but not a player. It may ask for the positions and hears changes, though it may
    // not move anything.
    RoomClient& early = Connect();
    early.Send(PlayerNeedAllBonusPos{.idTarget = 0});
    EXPECT_TRUE(Until([&] { return early.Count<AllBonusPos>() == 1; }));
    EXPECT_EQ(early.Heard<AllBonusPos>()[0],
              (AllBonusPos{.pos1 = Vec3(10, 0, 10), .pos2 = Vec3(20, 0, 10), .pos3 = Vec3(30, 0, 10)}));

    early.Send(PlayerGetBonusToServer{.bonusNumber = 1, .newBonusPos = 3});  // no player
    // Bonuses are numbered 1 to 3 and places 0 to 3. So 0 and 4 are no bonuses, 4 and -1 are no
    // places, and place 1 is occupied, since the bonuses start on 0, 1 and 2.
    for (const auto& [bonus, place] : std::vector<std::pair<int, int>>{{0, 3}, {4, 3}, {1, 4}, {1, -1}, {1, 1}}) {
        vasya.Send(PlayerGetBonusToServer{.bonusNumber = bonus, .newBonusPos = place});
    }
    // The one valid move: place 3 is free. Bonus 2 then stands at (40, 0, 10), which the last
    // check reads as `pos2`.
    vasya.Send(PlayerGetBonusToServer{.bonusNumber = 2, .newBonusPos = 3});
    // First brings the early client's own attempt to the room, then Vasya's moves, and then lets
    // the early client hear their outcome.
    Settle(early);
    Settle(vasya);
    Settle(early);
    EXPECT_THAT(vasya.Heard<PlayerGetBonusToClients>(),
                ElementsAre(PlayerGetBonusToClients{.bonusNumber = 2, .newBonusPos = 3}));
    EXPECT_EQ(early.Heard<PlayerGetBonusToClients>().size(), 1u);

    // Asks for the positions again, now that the move has been handled.
    Settle(vasya);
    EXPECT_EQ(vasya.Heard<AllBonusPos>().back().pos2, Vec3(40, 0, 10));
}

TEST_F(RoomTest, RelaysALockAndAnswersALateJoinerWithWhereItRests) {
    // Status questions are answered on a connection that has no player yet; each answer repeats
    // the `playerId` of the question.
    RoomClient& early = Connect();
    early.Send(LockGetStatusToServer{.lockId = 77, .playerId = 6});
    early.Send(DoorGetStatusToServer{.doorId = 2393, .playerId = 6});
    early.Send(LockGetStatusToServer{.lockId = 1, .playerId = 6});
    EXPECT_TRUE(
        Until([&] { return early.Count<LockGetStatusToClient>() == 1 && early.Count<DoorGetStatusToClient>() == 1; }));
    EXPECT_EQ(early.Heard<LockGetStatusToClient>()[0],
              (LockGetStatusToClient{.lockId = 77, .actionPos = 0, .playerId = 6}));
    EXPECT_EQ(early.Heard<DoorGetStatusToClient>()[0],
              (DoorGetStatusToClient{.doorId = 2393, .playerId = 6, .isOpened = false}));

    RoomClient& vasya = Join(5);
    RoomClient& petya = Join(6);
    vasya.Send(LockActionToServer{.lockId = 77, .actionPos = 9, .playerId = 5});  // outside the program
    petya.Send(LockActionToServer{.lockId = 77, .actionPos = 0, .playerId = 5});  // Petya, saying it is Vasya
    // The excluded player is 6, taken from the connection, not the 5 that Petya wrote. Had the
    // room believed the message, Vasya would have been told to skip her own copy.
    EXPECT_TRUE(Until([&] { return vasya.Count<LockActionToClient>() == 1; }));
    EXPECT_EQ(vasya.Heard<LockActionToClient>()[0],
              (LockActionToClient{.lockId = 77, .actionPos = 0, .excludePlayerId = 6}));
    // Long enough for the door's 1.2 s. The lock has run Open and endAction by then and rests at
    // 2, before Close, so a late joiner is told position 2 and an open door.
    Advance(2);

    RoomClient& late = Connect();
    late.Send(LockGetStatusToServer{.lockId = 77, .playerId = 7});
    late.Send(DoorGetStatusToServer{.doorId = 2393, .playerId = 7});
    EXPECT_TRUE(
        Until([&] { return late.Count<LockGetStatusToClient>() == 1 && late.Count<DoorGetStatusToClient>() == 1; }));
    EXPECT_EQ(late.Heard<LockGetStatusToClient>()[0],
              (LockGetStatusToClient{.lockId = 77, .actionPos = 2, .playerId = 7}));
    EXPECT_EQ(late.Heard<DoorGetStatusToClient>()[0],
              (DoorGetStatusToClient{.doorId = 2393, .playerId = 7, .isOpened = true}));
    Settle(vasya);
    EXPECT_EQ(vasya.Count<LockActionToClient>(), 1u) << "the refused start went nowhere";
}

TEST_F(RoomTest, SendsTheBallAndTheChickensAndScoresAHit) {
    // Starts on the ball's place, so the ball has to be pushed out as soon as the car appears.
    RoomClient& vasya = Join(5, Vec3(0, 0, 49));
    // The ball's place on joining may leave in the network thread's next batch, after the newcomer's car.
    ASSERT_TRUE(Until([&] { return vasya.Count<BallPosToClient>() >= 1; }));
    Advance(0.5);
    // Half a second is expected to give at least ten sends for each of the two chickens.
    EXPECT_TRUE(Until([&] { return vasya.Count<ChickenPosToClient>() >= 2 * 10; }));
    const std::optional<Vec3> ball = room_->BallPosition();
    ASSERT_TRUE(ball);
    // Compared on the plane with the height removed, as the push is on the plane too. The last
    // millimetre allows for rounding.
    EXPECT_GE(Distance(Vec3(ball->x, 0, ball->z), Vec3(0, 0, 49)), 1.1f + kRoomCarRadius - 1e-3f)
        << "the car that appeared on it pushed it away";
    const BallPosToClient sent = vasya.Heard<BallPosToClient>().back();
    // Exact equality works because the room's clock stands still while waiting, so the ball has
    // not moved since it was last sent.
    EXPECT_EQ(Vec3(sent.x, sent.y, sent.z), *ball);
    std::set<int> ids;
    for (const auto& pose : vasya.Heard<ChickenPosToClient>()) ids.insert(pose.id);
    EXPECT_THAT(ids, ElementsAre(0, 3));

    // The replication tells where the car goes: onto chicken 3.
    const Vec3 chicken = room_->Chickens().Chickens()[1].position;
    // Puts the car on the chicken. The two calls after it must have no effect: a position that is
    // not a number would otherwise replace this one and lose the hit, and 99 is no player in the
    // room.
    room_->SetCarPosition(5, chicken);
    room_->SetCarPosition(5, Vec3(std::numeric_limits<float>::quiet_NaN()));
    room_->SetCarPosition(99, Vec3(0));
    Advance(0.1);
    EXPECT_TRUE(Until([&] { return vasya.Count<PlayerHitChicken>() == 1; }));
    const PlayerHitChicken hit = vasya.Heard<PlayerHitChicken>()[0];
    EXPECT_EQ(hit.playerId, 5);
    EXPECT_EQ(hit.chickenId, 3);
    EXPECT_EQ(hit.bonus, 1);
    EXPECT_LT(Distance(hit.pos, chicken), 1.0f);
}

class RoomCarsTest : public RoomTest {
protected:
    /// A player with the room layer's objects on its connection, taken in by the room.
    struct Driver {
        // `role` is declared before `objects` because the object client is built with it; on
        // destruction the client therefore goes first.
        explicit Driver(RoomClient& room) : room(room), objects(room.Net(), role) {}

        /// The car of player `id` as this client has it.
        RoomTestCar* Car(int id) {
            // Returns null while this client does not have the car, so tests use it both to wait
            // for a car and to see it go. The pointer is good only as long as the car stays in the
            // role.
            const NetObjectId object = ObjectOf(id);
            return object == 0 ? nullptr : role.cars.at(object).get();
        }
        // Searches by the replicated player id, not by an object number known beforehand. 0 means
        // not found. A client that overwrites its own car's id loses it to this lookup until the
        // room's value comes back.
        NetObjectId ObjectOf(int id) const {
            for (const auto& [object, car] : role.cars) {
                if (car->values.Get<&NetPlayerValues::id>() == id) return object;
            }
            return 0;
        }
        template <class Call>
        void Command(int car, const Call& call) {
            // Sends the call for the car's object as this client knows it. Whether the client owns
            // that car is not checked here, so a test can also send commands the room should turn
            // down.
            objects.Command(ObjectOf(car), 0, Call::kCallId, EncodeFields(call));
        }

        RoomClient& room;
        RoomTestCarRole role;
        NetObjectClient objects;
    };

    Driver& Drive(int id, Vec3 position = Vec3(0)) {
        RoomClient& client = Connect();
        // Set up before the player record goes out, so the object client is in place when the
        // first cars are announced.
        Driver& driver = *drivers_.emplace_back(std::make_unique<Driver>(client));
        client.Net().MarkReady();
        const auto& [nick, password] = accounts_.accounts.at(id);
        client.Send(PlayerRecord(id, nick, password, "Uaz", position));
        EXPECT_TRUE(Until([&] { return !accounts_.checks.empty(); }));
        accounts_.Answer();
        // Waits for the player's own car on its own client, which shows that the room accepted the
        // player and that the car has spawned there.
        EXPECT_TRUE(DriveUntil([&] { return driver.Car(id) != nullptr; }));
        return driver;
    }

    /// The room and every client, each client's objects on a clock of its own.
    void PumpCars() {
        Pump();
        // Moves the clients' clock at every round although the room's time stands still. Their
        // poses and values keep going out during a wait, while ball and chickens do not move.
        clock_ += 0.02;
        for (const auto& driver : drivers_) driver->objects.Update(clock_);
    }
    bool DriveUntil(const std::function<bool()>& condition) {
        return PollUntil([this] { PumpCars(); }, condition);
    }
    /// Lets the room's clock run with the cars.
    void DriveFor(double seconds) {
        for (const double end = now_ + seconds; now_ < end;) {
            now_ = std::min(end, now_ + Room::kToyInterval);
            PumpCars();
        }
    }

    // Destroyed before the base class's members, so each driver goes before the `RoomClient` it
    // refers to.
    std::vector<std::unique_ptr<Driver>> drivers_;
    double clock_ = 50;
};

TEST_F(RoomCarsTest, SpawnsEachCarForEveryoneFlaggedForItsOwnerAndGivesALateJoinerTheirLatestValuesAndPoses) {
    Driver& vasya = Drive(5, Vec3(3, 0, 4));
    RoomTestCar& own = *vasya.Car(5);
    EXPECT_TRUE(vasya.objects.Owns(vasya.ObjectOf(5)));
    // The values that `CreatePlayer` gave, by name.
    const CreatePlayer record = PlayerRecord(5, "Vasya", "pw5");
    const NetPlayerValues& values = own.values.Values();
    EXPECT_EQ(values.nick, "Vasya");
    EXPECT_EQ(values.wheels_name, *record.wheels_name);
    EXPECT_EQ(values.ustring, *record.upgrades);
    EXPECT_EQ(values.led_controller_mode, 2);
    EXPECT_EQ(values.paint_body_setup, *record.paint_body_setup);
    EXPECT_EQ(values.paint_shade1_setup, *record.paint_shade_setup);
    // The record gives a single shade, which fills the first one; the second stays empty.
    EXPECT_EQ(values.paint_shade2_setup, "");
    EXPECT_EQ(values.manIndex, 3);

    // The owner moves and changes its car before the next player comes.
    own.pose = {.position = Vec3(8, 0, 4), .velocity = Vec3(0)};
    own.values.Set<&NetPlayerValues::et>(0.02f);
    own.values.Set<&NetPlayerValues::byte_state>(0x84);
    // The room must hold both the value and the pose before Petya connects. Otherwise she could
    // receive them as later changes, and the test would not show that a late joiner gets the
    // latest state. Both lookups can be empty, hence the guards.
    ASSERT_TRUE(DriveUntil([&] {
        const NetPlayerValues* held = room_->CarValues(5);
        const auto pose = room_->Objects().Pose(vasya.ObjectOf(5));
        return held && held->byte_state == 0x84 && pose && pose->position == Vec3(8, 0, 4);
    }));

    Driver& petya = Drive(6);
    ASSERT_TRUE(DriveUntil([&] { return petya.Car(5) && vasya.Car(6); }));
    EXPECT_FALSE(petya.objects.Owns(petya.ObjectOf(5)));
    EXPECT_TRUE(petya.objects.Owns(petya.ObjectOf(6)));
    EXPECT_FALSE(vasya.objects.Owns(vasya.ObjectOf(6)));
    RoomTestCar& seen = *petya.Car(5);
    EXPECT_EQ(seen.values.Values().nick, "Vasya");
    EXPECT_EQ(seen.values.Values().paint_body_setup, *record.paint_body_setup);
    EXPECT_FLOAT_EQ(seen.values.Values().et, 0.02f);
    EXPECT_EQ(seen.values.Values().byte_state, 0x84);
    // A pose is shown only after one has arrived and been worked through, so `shown` starts out
    // empty.
    ASSERT_TRUE(DriveUntil([&] { return seen.shown.has_value(); }));
    EXPECT_LT(Distance(seen.shown->position, Vec3(8, 0, 4)), 1e-3f);
}

TEST_F(RoomCarsTest, PassesTheOwnersValuesOnButNeitherANewIdOrNickNorANumberThatIsNotFinite) {
    Driver& vasya = Drive(5);
    Driver& petya = Drive(6);
    ASSERT_TRUE(DriveUntil([&] { return petya.Car(5) != nullptr; }));
    // Both references are taken now because setting the id to 999 below hides the car from Vasya's
    // own lookup by player id.
    RoomTestCar& own = *vasya.Car(5);
    RoomTestCar& seen = *petya.Car(5);

    own.values.Set<&NetPlayerValues::wheels_name>("Wheels/NoSuchWheels");  // the clients judge the name
    own.values.Set<&NetPlayerValues::front_sh>(0.03f);
    // A number that is not finite must be dropped by itself: the good values set alongside it
    // still pass, and the bad fields keep their defaults of zero.
    own.values.Set<&NetPlayerValues::man_depth>(std::numeric_limits<float>::quiet_NaN());
    own.values.Set<&NetPlayerValues::man_position>(Vec3(1, std::numeric_limits<float>::infinity(), 0));
    own.values.Set<&NetPlayerValues::id>(999);
    own.values.Set<&NetPlayerValues::nick>("user123");
    ASSERT_TRUE(DriveUntil([&] { return seen.values.Values().wheels_name == "Wheels/NoSuchWheels"; }));
    EXPECT_FLOAT_EQ(seen.values.Values().front_sh, 0.03f);
    EXPECT_EQ(seen.values.Values().man_depth, 0);
    EXPECT_EQ(seen.values.Values().man_position, Vec3(0));
    // The owner's own copy hears its id and nick back.
    ASSERT_TRUE(DriveUntil([&] { return own.values.Values().id == 5; }));
    EXPECT_EQ(own.values.Values().nick, "Vasya");
    // Checks the room's copy as well as the other client's, as a value could be held back from one
    // and still slip into the other.
    for (const NetPlayerValues* held : {&seen.values.Values(), room_->CarValues(5)}) {
        EXPECT_EQ(held->id, 5);
        EXPECT_EQ(held->nick, "Vasya");
        EXPECT_FLOAT_EQ(held->front_sh, 0.03f);
    }

    // Another player's values for the car go nowhere, and cost it nothing.
    std::string change;
    NetWriter writer(change);
    NetPlayerFields::WriteChanges(writer, NetPlayerValues{.paint_body_setup = "stolen"},
                                  NetPlayerFields::Bit<&NetPlayerValues::paint_body_setup>());
    // Builds the message by hand, since Petya does not own this car. The settle afterwards makes
    // sure the room has handled it, so the unchanged value is its decision and not a matter of
    // timing.
    petya.room.SendRaw(net_object::kState, EncodeState(petya.ObjectOf(5), 0, change));
    Settle(petya.room);
    EXPECT_NE(room_->CarValues(5)->paint_body_setup, "stolen");
    EXPECT_FALSE(petya.room.Lost());
}

// Sends a table of commands about Vasya's car and compares what both clients hear for it. The
// arguments alone do not decide: the same wheel poses pass from the owner and are dropped from
// Petya.
TEST_F(RoomCarsTest, RelaysEachCommandToEveryoneTheOwnerTooWhenItsSenderMayChangeThatCar) {
    using namespace NetPlayerCalls;
    Driver& vasya = Drive(5);
    Driver& petya = Drive(6);
    ASSERT_TRUE(DriveUntil([&] { return petya.Car(5) && vasya.Car(6); }));
    const std::vector<NetPos> wheels{{.position = Vec3(0.8f, 0.3f, 1.2f), .rotation = Quat(1, 0, 0, 0)}, {}};
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case {
        std::string what;
        Driver* sender;
        std::function<void(Driver&)> send;  ///< on Vasya's car
        // The call id and encoded arguments that both clients must hear, or empty when nobody may
        // hear anything.
        std::optional<std::pair<std::uint16_t, std::string>> relayed;
    };
    // Encodes the expected call with the same function the commands use, so the comparison is byte
    // for byte.
    const auto call = [](const auto& record) {
        return std::optional(std::pair(std::remove_cvref_t<decltype(record)>::kCallId, EncodeFields(record)));
    };
    const std::vector<Case> cases{
        {"wheel poses from the owner", &vasya, [&](Driver& d) { d.Command(5, CmdSetWheelsPos{wheels}); },
         call(RpcSetWheelsPos{wheels})},
        {"wheel poses from another", &petya, [&](Driver& d) { d.Command(5, CmdSetWheelsPos{wheels}); }, {}},
        {"wheel poses that are not finite",
         &vasya,
         [&](Driver& d) {
             d.Command(5, CmdSetWheelsPos{{{.position = Vec3(nan)}, {}}});
         },
         {}},
        {"the LED mode", &vasya,
         [&](Driver& d) {
             d.Command(5, CmdInstallLEDControllerModeRemotely{3, 5});
         },
         call(RpcInstallLEDControllerModeRemotely{3, 5})},
        {"settings", &vasya,
         [&](Driver& d) {
             d.Command(5, CmdInstallSettingsRemotely{101, 0.01f, 0.02f, 0.03f, 5});
         },
         call(RpcInstallSettingsRemotely{101, 0.01f, 0.02f, 0.03f, 5})},
        {"settings that are not finite",
         &vasya,
         [&](Driver& d) {
             d.Command(5, CmdInstallSettingsRemotely{101, nan, 0, 0, 5});
         },
         {}},
        {"the own wheels", &vasya,
         [&](Driver& d) {
             d.Command(5, CmdInstallWheelsRemotely{"Wheels/Drift", true, 5});
         },
         call(RpcInstallWheelsRemotely{"Wheels/Drift", true, 5})},
        {"another player's wheels",
         &petya,
         [&](Driver& d) {
             d.Command(5, CmdInstallWheelsRemotely{"Wheels/Ugly", false, 5});
         },
         {}},
        {"a paint asked for by its asker", &petya,
         [&](Driver& d) {
             d.Command(5, CmdNeedPaintSettings{6, 5, 0});
         },
         call(RpcGetPaintSettings{6, 5, 0})},
        {"a paint asked for in another's name",
         &petya,
         [&](Driver& d) {
             d.Command(5, CmdNeedPaintSettings{5, 6, 0});
         },
         {}},
        {"the own paint", &vasya,
         [&](Driver& d) {
             d.Command(5, ServerSendPaintSettings{6, 5, 0, "{}"});
         },
         call(ClientGetPaintSettings{6, 5, 0, "{}"})},
        {"another player's paint",
         &petya,
         [&](Driver& d) {
             d.Command(5, ServerSendPaintSettings{6, 5, 0, "{}"});
         },
         {}},
        {"an impulse", &vasya, [&](Driver& d) { d.Command(5, CmdSendImpulse{.id = 5, .mass = 1000}); }, {}},
        {"a force", &vasya, [&](Driver& d) { d.Command(5, CmdSendForce{.id = 5}); }, {}},
        {"upgrades",
         &vasya,
         [&](Driver& d) {
             d.Command(5, CmdInstallUpgradesRemotely{",1", 5});
         },
         {}},
        {"an impulse on another's car", &petya, [&](Driver& d) { d.Command(5, CmdSendImpulse{}); }, {}},
        {"a client call as a command", &vasya, [&](Driver& d) { d.Command(5, RpcSetWheelsPos{wheels}); }, {}},
    };
    // Raised for every case, so each closing message is unique and cannot be mistaken for an
    // earlier one.
    int marker = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Clears only Vasya's car, as that is the one compared. Calls on Petya's car pile up,
        // which does no harm because only the last is looked at.
        for (Driver* driver : {&vasya, &petya}) driver->Car(5)->calls.clear();
        test.send(*test.sender);
        // The sender's own LED mode comes after it, to everyone, in the order the room handled them.
        const int ownCar = test.sender == &vasya ? 5 : 6;
        // Ends each case with a command that is known to be relayed. The room handles one sender's
        // messages in order, so once this one is heard, anything the tested command caused has
        // been heard too. That turns "nothing arrived" into a firm result without waiting for a
        // time to pass.
        test.sender->Command(ownCar, CmdInstallLEDControllerModeRemotely{++marker, ownCar});
        ASSERT_TRUE(DriveUntil([&] {
            return std::ranges::all_of(std::array{&vasya, &petya}, [&](Driver* driver) {
                const auto& calls = driver->Car(ownCar)->calls;
                return !calls.empty() &&
                       calls.back().second == EncodeFields(RpcInstallLEDControllerModeRemotely{marker, ownCar});
            });
        }));
        for (Driver* driver : {&vasya, &petya}) {
            std::vector<std::pair<std::uint16_t, std::string>> heard = driver->Car(5)->calls;
            // If Vasya is the sender, the closing message is on the compared car and has to come
            // off first. If Petya is, it went to car 6 and is not in this list.
            if (ownCar == 5) heard.pop_back();
            if (test.relayed) {
                EXPECT_THAT(heard, ElementsAre(*test.relayed));
            } else {
                EXPECT_THAT(heard, testing::IsEmpty());
            }
        }
    }
    EXPECT_FALSE(vasya.room.Lost() || petya.room.Lost());

    // Arguments that do not read drop their sender alone.
    petya.objects.Command(petya.ObjectOf(6), 0, CmdSetWheelsPos::kCallId, std::string("\x7f", 1));
    EXPECT_TRUE(DriveUntil([&] { return petya.room.Lost() && vasya.Car(6) == nullptr; }));
    EXPECT_FALSE(vasya.room.Lost());
}

TEST_F(RoomCarsTest, TheCarGoesFromEveryClientWithItsPlayer) {
    Driver& vasya = Drive(5);
    Driver& petya = Drive(6);
    Driver& kolya = Drive(7);
    // Both remaining clients must have all three cars first, or the later count of two could be
    // reached before the third had even spawned.
    ASSERT_TRUE(DriveUntil([&] { return vasya.role.cars.size() == 3 && kolya.role.cars.size() == 3; }));
    petya.room.Net().Stop();
    ASSERT_TRUE(DriveUntil([&] { return !vasya.room.Heard<PlayerLeaveRoom>().empty(); }));
    EXPECT_EQ(vasya.room.Heard<PlayerLeaveRoom>()[0].playerId, 6);
    // Waits again because the word that a player left and the removal of its car are separate
    // messages.
    ASSERT_TRUE(DriveUntil([&] { return vasya.role.cars.size() == 2 && kolya.role.cars.size() == 2; }));
    EXPECT_EQ(vasya.Car(6), nullptr);
    EXPECT_EQ(kolya.Car(6), nullptr);
    EXPECT_EQ(room_->CarValues(6), nullptr);
    // The room's own objects shrink as well, so a player who joins later is not shown the car.
    EXPECT_EQ(room_->Objects().Objects().size(), 2u);
}

TEST_F(RoomCarsTest, TheOwnersPosesReachTheOthersAndPushTheBall) {
    Driver& vasya = Drive(5, Vec3(0, 0.5f, 40));
    Driver& petya = Drive(6, Vec3(20, 0, 0));
    ASSERT_TRUE(DriveUntil([&] { return petya.Car(5) != nullptr; }));
    const Vec3 ball = *room_->BallPosition();

    // Vasya drives through the ball along z, half a metre at each of the room's steps.
    RoomTestCar& own = *vasya.Car(5);
    const NetObjectId car = vasya.ObjectOf(5);
    // Starts behind the ball and goes on for 40 half metres, so z runs from 46 to 66, through the
    // ball and well beyond its old place.
    Vec3 position(0, 0.5f, 46);
    for (int step = 0; step < 40; ++step) {
        position.z += 0.5f;
        // The velocity agrees with the movement: half a metre in one interval of the room.
        own.pose = {.position = position, .velocity = Vec3(0, 0, 0.5f / Room::kToyInterval)};
        // The room must hold exactly this pose before its clock moves on, so that each step sees
        // the car half a metre further. Were poses to bunch up, the car would jump and the ball
        // could get a different speed.
        ASSERT_TRUE(DriveUntil([&] { return room_->Objects().Pose(car)->position == position; }));
        DriveFor(Room::kToyInterval);
    }
    // With no velocity there is nothing to carry the shown car beyond its last pose, so it can
    // settle at `position`.
    own.pose.velocity = Vec3(0);
    ASSERT_TRUE(DriveUntil([&] {
        const auto shown = petya.Car(5)->shown;
        return shown && Distance(shown->position, position) < 0.01f;
    }));
    EXPECT_EQ(room_->Cars()[0].position, position);
    EXPECT_GT(room_->BallPosition()->z, ball.z + 1) << "the car pushed the ball on";
    Settle(petya.room);
    ASSERT_FALSE(petya.room.Heard<BallPosToClient>().empty());
    EXPECT_GT(petya.room.Heard<BallPosToClient>().back().z, ball.z + 1);
    // Nobody else's poses move a car: Petya's for Vasya's car are ignored.
    const Vec3 before = room_->Objects().Pose(vasya.ObjectOf(5))->position;
    // The time stamp lies far ahead of any real pose here, so the message cannot be dropped as
    // outdated; only the missing ownership is left as the reason.
    petya.room.SendRaw(net_object::kPose,
                       EncodePose({.object = petya.ObjectOf(5), .pose = {.time = 1e6, .position = Vec3(-50)}}));
    Settle(petya.room);
    EXPECT_EQ(room_->Objects().Pose(vasya.ObjectOf(5))->position, before);
}

/// Poses and values have a budget of their own, so that one peer cannot have the room send each of the others
/// thousands: the pace at which the layer sends them goes on for ever, a flood is dropped.
TEST_F(RoomCarsTest, APeerThatFloodsItsCarsPosesOrValuesIsDroppedAndTheOthersHearLittleOfIt) {
    // Poses 0.05 s and half a metre apart, so the position tells which step the room has reached.
    const auto pose = [](NetObjectId car, int step) {
        return EncodePose({.object = car, .pose = {.time = 60 + step * 0.05, .position = Vec3(step * 0.5f, 0, 0)}});
    };
    const auto values = [](NetObjectId car, int step) {
        std::string bytes;
        NetWriter writer(bytes);
        // A state change starts with the bits of the changed fields, followed by their values;
        // here it is one field of one byte. The cast lets the value wrap after 255.
        writer.WriteVarUInt(NetPlayerFields::Bit<&NetPlayerValues::byte_state>());
        writer.WriteByte(static_cast<std::uint8_t>(step));
        return EncodeState(car, 0, bytes);
    };
    Driver& vasya = Drive(5);
    Driver& petya = Drive(6);
    Driver& kolya = Drive(7);
    ASSERT_TRUE(DriveUntil([&] { return vasya.role.cars.size() == 3; }));

    // Twenty of each a second, for longer than the burst; the room's clock goes on as they arrive.
    const NetObjectId own = petya.ObjectOf(6);
    // Twice the burst in total, so the steady pace survives only if the budget refills as the
    // room's clock moves on.
    for (int step = 1; step <= 2 * Room::kSyncBurst; ++step) {
        petya.room.SendRaw(net_object::kPose, pose(own, step));
        petya.room.SendRaw(net_object::kState, values(own, step));
        now_ += net_object::kSendInterval;
        // Waits for each pose before sending the next, which keeps the messages from bunching. A
        // lost connection ends the wait as well, and the check after the loop then reports it.
        ASSERT_TRUE(Until([&] { return petya.room.Lost() || room_->Objects().Pose(own)->position.x == step * 0.5f; }));
    }
    Settle(petya.room);
    ASSERT_FALSE(petya.room.Lost());

    constexpr int kFlood = 3000;
    struct Flood {
        Driver* driver;
        int id;
        std::uint16_t envelope;
        std::function<std::string(NetObjectId, int)> message;
    };
    for (const Flood& flood :
         {Flood{&petya, 6, net_object::kPose, pose}, Flood{&kolya, 7, net_object::kState, values}}) {
        SCOPED_TRACE(flood.envelope);
        const NetObjectId car = flood.driver->ObjectOf(flood.id);
        // Everything relayed to Vasya before has arrived.
        Settle(vasya.room);
        const std::uint64_t heard = vasya.room.Net().ReceivedBytes();
        const std::size_t frame = kNetLengthBytes + kNetIdBytes + flood.message(car, 0).size();
        // All sent at one moment of the room's clock, which stands still through the waits below,
        // so nothing is refilled and only the burst can pass.
        for (int step = 0; step < kFlood; ++step) flood.driver->room.SendRaw(flood.envelope, flood.message(car, step));
        EXPECT_TRUE(DriveUntil([&] { return flood.driver->room.Lost(); }));
        // Vasya's copy of the car has gone, so whatever the room relayed for it before the drop
        // has reached her and the byte count is complete.
        ASSERT_TRUE(DriveUntil([&] { return vasya.Car(flood.id) == nullptr; }));
        // Allows the burst plus 50 further frames for other traffic, a small part of the 3000
        // sent.
        EXPECT_LT(vasya.room.Net().ReceivedBytes() - heard, (Room::kSyncBurst + 50) * frame)
            << "of " << kFlood * frame << " bytes sent";
        EXPECT_FALSE(vasya.room.Lost());
    }
    EXPECT_THAT(room_->Players(), ElementsAre(Pair(5, testing::_)));
}

TEST_F(RoomTest, DropsAPeerThatSendsJunkAndNobodyElseNotices) {
    RoomClient& vasya = Join(5);
    RoomClient& hostile = Join(6);
    // The length is given explicitly, so the string holds exactly these five bytes.
    hostile.SendRaw(MarvekMessageToServer::kNetId, std::string("\x04\x0a\xff\xff\xff", 5));
    EXPECT_TRUE(Until([&] { return hostile.Lost() && !vasya.Heard<PlayerLeaveRoom>().empty(); }));
    EXPECT_FALSE(vasya.Lost());

    // Nor does a flood of chat reach the others past the room's budget.
    RoomClient& flood = Join(7);
    for (int line = 0; line < 500; ++line) {
        flood.Send(MarvekMessageToServer{
            .messsageKind = MessageToServerKind::ClientSendChatMessageToServer, .ClientId = 7, .value = "spam"});
    }
    EXPECT_TRUE(Until([&] { return flood.Lost(); }));
    // Up to the burst may get through before the sender is dropped; the 5 leave a little room
    // beyond that, far below the 500 lines sent.
    EXPECT_LE(vasya.Count<MarvekMessageToClient>(), static_cast<std::size_t>(Room::kRelayBurst) + 5);
    // Vasya's own chat still works, so the budget that ran out belonged to the other connection
    // and not to the room as a whole.
    vasya.Send(MarvekMessageToServer{
        .messsageKind = MessageToServerKind::ClientSendChatMessageToServer, .ClientId = 5, .value = "still here"});
    EXPECT_TRUE(Until([&] {
        const auto lines = vasya.Heard<MarvekMessageToClient>();
        return !lines.empty() && lines.back().value == "still here";
    }));

    // A start place that is not a number is ignored, not taken.
    RoomClient& nan = Connect();
    nan.Send(PlayerRecord(6, "Petya", "pw6", "Uaz", Vec3(std::numeric_limits<float>::infinity(), 0, 0)));
    // Proves that the room has read the record, so the empty list of checks means it was ignored
    // and not merely still on its way. Id 6 is free again here, as its earlier player was dropped.
    Settle(nan);
    EXPECT_TRUE(accounts_.checks.empty());
    EXPECT_FALSE(nan.Lost());
}

TEST_F(RoomTest, TellsEveryoneBeforeItStops) {
    RoomClient& vasya = Join(5);
    // The room lists the port it really got, although it was started with port 0.
    EXPECT_EQ(accounts_.listedPort, room_->Port());
    room_->Stop();
    EXPECT_TRUE(accounts_.removed);
    // Polls only the client, since the room is stopped and must not be updated any more. The
    // goodbye has to arrive before the connection ends, so it is counted only after the loss.
    EXPECT_TRUE(PollUntil([&] { vasya.Poll(); }, [&] { return vasya.Lost(); }));
    ASSERT_EQ(vasya.Count<ServerStopping>(), 1u);
    EXPECT_EQ(vasya.Heard<ServerStopping>()[0].messageEN, "The server is stopped.");
    EXPECT_EQ(vasya.Heard<ServerStopping>()[0].messageRU, "Сервер остановлен.");
}

}  // namespace
}  // namespace marvek
