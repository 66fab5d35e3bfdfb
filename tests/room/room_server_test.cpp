/*
 * Plays against a real account service and a real room server, both run as processes, with bare
 * clients in the test's own thread. A test makes accounts, starts the room, then connects or joins
 * clients; `SetUp` has already written the data and started the service. What a client hears comes
 * in through `Until`, which polls the whole set of clients, while the public list of rooms is
 * asked from the service over HTTP. Each wait has a time limit, so a missing answer fails the test
 * instead of hanging it.
 */
#include <csignal>
#include <memory>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "game_calls.h"
#include "online/room/room_facts.h"
#include "online/room/room_toys.h"
#include "room_client.h"
#include "room_process.h"
#include "service_process.h"
#include "settings.h"

namespace marvek {
namespace {

using namespace LobbyUtils;
using testing::HasSubstr;
using testing::Not;

struct Account {
    int id = 0;
    std::string name;
    std::string password;
};

/// A real account service with accounts on it, and a real room server that it lists.
class RoomServerTest : public testing::Test {
protected:
    void SetUp() override {
        WriteRoomData(folder_.Path() / "data");
        // The service starts before its settings are loaded from the same folder and before the
        // HTTP client, which needs its port.
        service_ = std::make_unique<account::ServiceProcess>(folder_.Path() / "service", "");
        settings_ = account::LoadSettings(ProgramFolder() / account::kSettingsFile, folder_.Path() / "service");
        client_ = std::make_unique<account::HttpClient>(service_->Host(), service_->Port());
    }

    account::GameCalls Calls() const { return {*client_, settings_}; }

    Account MakeAccount(const std::string& name) {
        const Account account{.name = name, .password = name + "-secret"};
        EXPECT_EQ(Calls().AddUser(account.name, account.password).body, "1");
        const std::string user = Calls().GetUser(account.name, account.password).body;
        // The answer starts with the id, up to the first bar: "7|..." gives 7. An answer that does
        // not start with a number makes `stoi` throw, which fails the test.
        return {.id = std::stoi(user.substr(0, user.find('|'))), .name = account.name, .password = account.password};
    }

    // `rooms` must match the number of rooms that `extra` asks for, as `RoomProcess` waits for
    // that many lines. Port 0 lets the system choose, so tests ask `Port` for the real one.
    void StartRoom(std::vector<std::string> extra = {}, int rooms = 1) {
        std::vector<std::string> arguments{"--service",    service_->Url(),
                                           "--listen",     "127.0.0.1:0",
                                           "--map",        "mrw",
                                           "--name",       "Room 1",
                                           "--max",        "4",
                                           "--data-dir",   (folder_.Path() / "data").string(),
                                           "--start-time", "500"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        room_ = std::make_unique<RoomProcess>(folder_.Path() / "room.log", arguments, rooms);
    }

    std::string Rooms() const {
        return Calls().Call("rooms.php", {{"hash", Calls().Sign("starthash")}, {"starthash", "starthash"}}).body;
    }
    /// Waits until the service's list satisfies `condition`.
    bool ListUntil(const std::function<bool(const std::string&)>& condition) {
        // Each check is a new request to the service, so the pause keeps them 20 ms apart. The
        // clients are not polled during this wait; what they are sent is read at the next `Until`.
        return PollUntil([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); },
                         [&] { return condition(Rooms()); });
    }

    // Brings up the connection without a player in the room. The reference stays good when more
    // clients are added, since the vector holds pointers.
    RoomClient& Connect(int room = 0) {
        clients_.push_back(std::make_unique<RoomClient>(kTestRoomVersion));
        RoomClient& client = *clients_.back();
        client.Connect(room_->Port(room));
        EXPECT_TRUE(Until([&] { return client.Up(); }));
        return client;
    }

    RoomClient& Join(const Account& account, Vec3 position = Vec3(0)) {
        RoomClient& client = Connect();
        client.Send(PlayerRecord(account.id, account.name, account.password, "Vesta", position));
        // `SetRoomTime` is the sign that the player was let in. A lost connection ends the wait
        // too, so a refusal shows at once and not after ten seconds.
        EXPECT_TRUE(Until([&] { return client.Count<SetRoomTime>() > 0 || client.Lost(); }));
        EXPECT_FALSE(client.Lost()) << account.name;
        return client;
    }

    void PollAll() {
        // The other clients are polled along with the one waited for, so that what they hear is
        // kept as well.
        for (const auto& client : clients_) client->Poll();
    }
    bool Until(const std::function<bool()>& condition) {
        return PollUntil([this] { PollAll(); }, condition);
    }

    std::string Log() const { return ReadBoundedFile(room_->LogFile(), 1 << 22).value_or(""); }

    // Members are destroyed from the last to the first: the clients, the room, then the service,
    // and the folder that holds their files at the end.
    TemporaryFolder folder_;
    std::unique_ptr<account::ServiceProcess> service_;
    account::ServiceSettings settings_;
    std::unique_ptr<account::HttpClient> client_;
    std::unique_ptr<RoomProcess> room_;
    std::vector<std::unique_ptr<RoomClient>> clients_;
};

TEST_F(RoomServerTest, IsListedTakesInCheckedPlayersAndTellsWhoLeaves) {
    const Account vasya = MakeAccount("Vasya"), petya = MakeAccount("Petya");
    StartRoom();
    EXPECT_EQ(room_->Listening()[0], fmt::format("127.0.0.1:{}", room_->Port()));
    // The part of the room's row up to its name, to which the checks add the number of players: 0
    // in the empty room, 2 with both in, 1 after Petya has left. The 4 behind it is the `--max` of
    // `StartRoom`.
    const std::string listed = fmt::format("|||127.0.0.1|||{}|||Room 1|||", room_->Port());
    EXPECT_TRUE(ListUntil([&](const std::string& rooms) { return Contains(rooms, listed + "0|||4|||0||||||100&&&"); }))
        << Rooms();

    // The account service vouches for the account, its name and its id, or nobody comes in.
    for (const CreatePlayer& refused : {PlayerRecord(vasya.id, vasya.name, petya.password, "Vesta"),
                                        PlayerRecord(petya.id, vasya.name, vasya.password, "Vesta"),
                                        PlayerRecord(vasya.id, vasya.name, vasya.password, "Tank"),
                                        PlayerRecord(0, vasya.name, vasya.password, "Vesta")}) {
        // A refused client loses its connection, so each record gets a new one. The records fail
        // in turn on another account's password, another account's id, a car that is not in the
        // list of `WriteRoomData`, and an id of 0.
        RoomClient& client = Connect();
        client.Send(refused);
        EXPECT_TRUE(Until([&] { return client.Lost(); }));
        EXPECT_EQ(client.Count<SetRoomTime>(), 0u);
    }

    RoomClient& first = Join(vasya);
    EXPECT_GE(first.Heard<SetRoomTime>()[0].roomTime, 500) << "the start time, run on since the room opened";
    // This record is the same as the one that was let in; it is refused because Vasya is already
    // in the room. The list must therefore show 2 players below, and not 3.
    RoomClient& twin = Connect();
    twin.Send(PlayerRecord(vasya.id, vasya.name, vasya.password, "Vesta"));
    EXPECT_TRUE(Until([&] { return twin.Lost(); })) << "the same player twice";
    RoomClient& second = Join(petya);
    EXPECT_TRUE(ListUntil([&](const std::string& rooms) { return Contains(rooms, listed + "2|||"); })) << Rooms();

    // Petya sends the line under Vasya's id, yet both hear it with Petya's: the room names the
    // sender by his connection and not by what the message claims.
    second.Send(MarvekMessageToServer{
        .messsageKind = MessageToServerKind::ClientSendChatMessageToServer, .ClientId = vasya.id, .value = "привет"});
    for (RoomClient* client : {&first, &second}) {
        EXPECT_TRUE(Until([&] { return client->Count<MarvekMessageToClient>() == 1; }));
        const MarvekMessageToClient line = client->Heard<MarvekMessageToClient>()[0];
        EXPECT_EQ(line.ClientId, petya.id);
        EXPECT_EQ(line.value, "привет");
    }

    // Petya closes his own connection without any message of leaving; the room has to notice it
    // and tell Vasya who is gone.
    second.Net().Stop();
    EXPECT_TRUE(Until(
        [&] { return std::ranges::count(first.Heard<PlayerLeaveRoom>(), PlayerLeaveRoom{.playerId = petya.id}); }));
    EXPECT_TRUE(ListUntil([&](const std::string& rooms) { return Contains(rooms, listed + "1|||"); })) << Rooms();
    EXPECT_THAT(Log(), Not(HasSubstr(vasya.password)));
    EXPECT_THAT(Log(), Not(HasSubstr(petya.password)));
}

TEST_F(RoomServerTest, StepsALockForALateJoinerAndPlaysWithTheBallAndTheChickens) {
    const Account vasya = MakeAccount("Vasya"), petya = MakeAccount("Petya");
    StartRoom();
    // Vasya's car appears next to the ball and on chicken 3.
    RoomClient& first = Join(vasya, Vec3(100, 0, 0));
    // The room sends the step back to Vasya too, and names him in `excludePlayerId`.
    first.Send(LockActionToServer{.lockId = 77, .actionPos = 0, .playerId = vasya.id});
    EXPECT_TRUE(Until([&] { return first.Count<LockActionToClient>() == 1; }));
    EXPECT_EQ(first.Heard<LockActionToClient>()[0],
              (LockActionToClient{.lockId = 77, .actionPos = 0, .excludePlayerId = vasya.id}));
    EXPECT_TRUE(Until([&] { return first.Count<PlayerHitChicken>() >= 1; }));
    const PlayerHitChicken hit = first.Heard<PlayerHitChicken>()[0];
    EXPECT_EQ(hit.playerId, vasya.id);
    EXPECT_EQ(hit.chickenId, 3);
    // Twenty positions show a chicken that keeps being reported after the hit, and not a single
    // message.
    EXPECT_TRUE(Until([&] { return first.Count<ChickenPosToClient>() >= 20; }));

    // A late joiner asks, before its player, where the lock and its door have come to rest.
    RoomClient& late = Connect();
    // This connection has no player yet, so the requests themselves carry Petya's id.
    late.Send(LockGetStatusToServer{.lockId = 77, .playerId = petya.id});
    late.Send(DoorGetStatusToServer{.doorId = 2393, .playerId = petya.id});
    late.Send(PlayerRecord(petya.id, petya.name, petya.password, "Vesta", Vec3(0, 0, 48.5f)));
    EXPECT_TRUE(
        Until([&] { return late.Count<LockGetStatusToClient>() == 1 && late.Count<DoorGetStatusToClient>() == 1; }));
    // Step 0 of the lock's program, "Open", was played and step 1, "endAction", closed it, so the
    // lock rests at 2, the "Close" that comes next. The door is open to match.
    EXPECT_EQ(late.Heard<LockGetStatusToClient>()[0],
              (LockGetStatusToClient{.lockId = 77, .actionPos = 2, .playerId = petya.id}));
    EXPECT_TRUE(late.Heard<DoorGetStatusToClient>()[0].isOpened);

    // Petya's car appeared on the ball, which rolls away from it, and everyone hears where.
    EXPECT_TRUE(Until([&] {
        // The car stands at z 48.5 and the ball starts at 50 with a radius of 1.1. The ball has to
        // roll until the two no longer overlap along z, which is past 49.6 plus the car's radius;
        // the 0.01 allows for rounding.
        const auto poses = late.Heard<BallPosToClient>();
        return !poses.empty() && poses.back().z > 48.5f + 1.1f + kRoomCarRadius - 0.01f;
    }));
    // For Vasya it is enough that the ball has left its starting z of 50.
    EXPECT_TRUE(
        Until([&] { return first.Count<BallPosToClient>() > 0 && first.Heard<BallPosToClient>().back().z > 50; }));
}

TEST_F(RoomServerTest, SpawnsEachPlayersCarForEveryoneMovesItByItsOwnersPosesAndTakesItAwayWithItsPlayer) {
    const Account vasya = MakeAccount("Vasya"), petya = MakeAccount("Petya");
    StartRoom();
    // Joins a connection to the object layer, which fills `role` with the cars that the room
    // spawns. `objects` is built from `role` and so is declared after it.
    struct Driver {
        explicit Driver(RoomClient& room) : room(room), objects(room.Net(), role) {}
        // Finds a car by its account id among the synced values, since the map's keys are the
        // network's object ids. Gives null before the spawn and after the despawn.
        RoomTestCar* Car(int id) {
            for (const auto& [object, car] : role.cars) {
                if (car->values.Get<&NetPlayerValues::id>() == id) return car.get();
            }
            return nullptr;
        }
        RoomClient& room;
        RoomTestCarRole role;
        NetObjectClient objects;
    };
    // Held by pointer so that a driver never moves: `objects` was built from a reference to the
    // `role` beside it.
    std::vector<std::unique_ptr<Driver>> drivers;
    // The time given to the object layer, which is not real time: each round adds 0.02, so 50
    // rounds make one unit however long they take.
    double clock = 0;
    const auto until = [&](const std::function<bool()>& condition) {
        return PollUntil(
            [&] {
                PollAll();
                clock += 0.02;
                for (const auto& driver : drivers) driver->objects.Update(clock);
            },
            condition);
    };
    for (const Account* account : {&vasya, &petya}) {
        RoomClient& client = Connect();
        drivers.push_back(std::make_unique<Driver>(client));
        // The driver exists by now, so the object layer is in place before the connection says
        // that it is ready. `Join` is not used here, as its wait would poll without updating the
        // drivers.
        client.Net().MarkReady();
        client.Send(PlayerRecord(account->id, account->name, account->password, "Vesta", Vec3(20, 0, 0)));
    }
    Driver& first = *drivers[0];
    Driver& second = *drivers[1];
    // An assertion, because the lines below use the cars without checking for null.
    ASSERT_TRUE(until([&] {
        return std::ranges::all_of(drivers,
                                   [&](const auto& driver) { return driver->Car(vasya.id) && driver->Car(petya.id); });
    }));
    for (Driver* driver : {&first, &second}) {
        for (const Account* account : {&vasya, &petya}) {
            // These values left in one player's record and have come back through the room to both
            // clients, each of which holds both cars.
            const NetPlayerValues& values = driver->Car(account->id)->values.Values();
            EXPECT_EQ(values.nick, account->name);
            EXPECT_EQ(values.wheels_name, "Wheels/Drift");
        }
    }
    // Ownership is asked by object id, so the account's car is looked up first. A missing car
    // would also give false, but the wait above has shown that both are there.
    const auto owns = [](Driver& driver, int id) {
        for (const auto& [object, car] : driver.role.cars) {
            if (car->values.Get<&NetPlayerValues::id>() == id) return driver.objects.Owns(object);
        }
        return false;
    };
    EXPECT_TRUE(owns(first, vasya.id));
    EXPECT_FALSE(owns(first, petya.id));
    EXPECT_TRUE(owns(second, petya.id));
    EXPECT_FALSE(owns(second, vasya.id));

    // Vasya drives onto the ball; Petya sees the car there and the ball roll away.
    first.Car(vasya.id)->pose = {.position = Vec3(0, 0.5f, 49)};
    EXPECT_TRUE(until([&] {
        // `shown` stays empty until the first pose arrives for Petya's copy of the car.
        const auto shown = second.Car(vasya.id)->shown;
        return shown && Distance(shown->position, Vec3(0, 0.5f, 49)) < 0.01f;
    }));
    EXPECT_TRUE(until([&] {
        // With the car at z 49 the ball must pass 49 + 1.1 - 0.01 = 50.09 plus the car's radius.
        // It starts at 50, so it cannot meet this without being pushed.
        const auto poses = second.room.Heard<BallPosToClient>();
        return !poses.empty() && poses.back().z > 49 + 1.1f + kRoomCarRadius - 0.01f;
    }));

    first.room.Net().Stop();
    // The despawn erases the car from Petya's role, so the lookup gives null; his own car must
    // stay.
    EXPECT_TRUE(until([&] { return second.Car(vasya.id) == nullptr; }));
    EXPECT_NE(second.Car(petya.id), nullptr);
}

TEST_F(RoomServerTest, TellsThePlayersAndLeavesTheListWhenItStops) {
    const Account vasya = MakeAccount("Vasya");
    // The 3 is given twice: to the program as its number of rooms, and to `RoomProcess` as the
    // number of lines to wait for.
    StartRoom({"--rooms", "3"}, 3);
    EXPECT_EQ(room_->Port(1), room_->Port(0) + 1);
    EXPECT_EQ(room_->Port(2), room_->Port(0) + 2);
    // The first room keeps the given name and the others get their number after it, so "Room 1 2"
    // is the second room of "Room 1". The first one's port was picked by the system and the others
    // follow it one by one.
    EXPECT_TRUE(ListUntil([&](const std::string& rooms) {
        return Contains(rooms, "|||Room 1|||") && Contains(rooms, "|||Room 1 2|||") &&
               Contains(rooms, fmt::format("|||{}|||Room 1 3|||", room_->Port(2)));
    })) << Rooms();
    RoomClient& player = Join(vasya);

    // `Stop` returns when the process has ended, and nobody polls the player meanwhile. The
    // farewell and the loss of the connection are read by the `Until` that follows.
    EXPECT_EQ(room_->Stop(), 0);
    EXPECT_TRUE(Until([&] { return player.Lost(); }));
    // An assertion, as the next line takes the first message.
    ASSERT_EQ(player.Count<ServerStopping>(), 1u);
    EXPECT_EQ(player.Heard<ServerStopping>()[0],
              (ServerStopping{.messageEN = "The server is stopped.", .messageRU = "Сервер остановлен."}));
    EXPECT_EQ(Rooms(), "") << "every room has left the list";
}

TEST_F(RoomServerTest, DoesNotStartWithoutItsMapOrOnAPortTaken) {
    const std::string data = (folder_.Path() / "data").string();
    const auto start = [&](const std::string& map, const std::string& listen) {
        // The object is a temporary: the constructor is expected to throw, and a room that did
        // start would be stopped at the end of this statement.
        RoomProcess(folder_.Path() / "bad.log", {"--service", service_->Url(), "--listen", listen, "--map", map,
                                                 "--name", "Bad", "--data-dir", data});
    };
    EXPECT_THROW(start("atlantis", "127.0.0.1:0"), std::runtime_error) << "no online map";
    EXPECT_THROW(start("kosa", "127.0.0.1:0"), std::runtime_error) << "an online map without its facts";
    // The account service already listens on this port, so the map and its facts are good and the
    // address alone is at fault.
    EXPECT_THROW(start("mrw", fmt::format("127.0.0.1:{}", service_->Port())), std::runtime_error);
    // The three starts share one log. The texts of the first two are still found after the third,
    // so the log has to be appended to, not begun anew.
    const std::string log = ReadBoundedFile(folder_.Path() / "bad.log", 1 << 20).value_or("");
    EXPECT_THAT(log, HasSubstr("\"atlantis\" is no online map"));
    EXPECT_THAT(log, HasSubstr("Rooms/kosa.json"));
    EXPECT_EQ(Rooms(), "");
}

/// On the game's own data, as it is baked: the room takes each map's facts, lets a player in and answers for every
/// door and lock of the map, which it knows by the ids that the facts give them.
TEST_F(RoomServerTest, StartsOnEveryMapOfTheGameFromItsBakedFacts) {
    const Account player = MakeAccount("Wanderer");
    // The baked data beside the programs, not the small folder that `SetUp` writes.
    const std::filesystem::path data = ProgramFolder() / "data";
    int doors = 0;
    for (const std::string_view map : kOnlineMaps) {
        SCOPED_TRACE(map);
        const std::string file = fmt::format("Rooms/{}.json", map);
        // The test reads the same facts file as the room, which is how it knows the ids to ask for
        // and the place to start from.
        const RoomFacts facts = RoomFacts::Parse(ReadBoundedFile(data / file, 1 << 20).value_or(""), file);
        // The clients go before their room, and the old room before the new one: an assignment
        // alone would start the new process while the old object still existed.
        clients_.clear();
        room_.reset();
        room_ = std::make_unique<RoomProcess>(
            folder_.Path() / fmt::format("{}.log", map),
            std::vector<std::string>{"--service", service_->Url(), "--listen", "127.0.0.1:0", "--map", std::string(map),
                                     "--name", fmt::format("On {}", map), "--data-dir", data.string()});
        ASSERT_EQ(room_->Listening().size(), 1u);
        EXPECT_THAT(room_->Listening()[0], testing::StartsWith("127.0.0.1:"));

        RoomClient& client = Connect();
        for (const RoomFacts::Door& door : facts.doors)
            client.Send(DoorGetStatusToServer{.doorId = door.id, .playerId = player.id});
        for (const RoomFacts::Lock& lock : facts.locks)
            client.Send(LockGetStatusToServer{.lockId = lock.id, .playerId = player.id});
        client.Send(PlayerRecord(player.id, player.name, player.password, "Vesta", facts.start.front()));
        // Each door and lock must be answered once. On a map without any, 0 equals 0 from the
        // start and the wait is for the player's entry alone.
        EXPECT_TRUE(Until([&] {
            return client.Count<SetRoomTime>() > 0 && client.Count<DoorGetStatusToClient>() == facts.doors.size() &&
                   client.Count<LockGetStatusToClient>() == facts.locks.size();
        })) << client.Count<DoorGetStatusToClient>()
            << " doors and " << client.Count<LockGetStatusToClient>() << " locks answered";
        // Nobody has worked a lock in this fresh room, so no door may be open.
        for (const DoorGetStatusToClient& door : client.Heard<DoorGetStatusToClient>()) EXPECT_FALSE(door.isOpened);
        doors += Count(facts.doors);
        EXPECT_EQ(room_->Stop(), 0);
    }
    // Without this sum the test would pass even if the facts listed no doors at all, since the
    // checks on doors would have nothing to go through.
    EXPECT_GE(doors, 2) << "the airfield's gate";
}

}  // namespace
}  // namespace marvek
