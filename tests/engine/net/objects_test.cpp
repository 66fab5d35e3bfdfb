#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/net/host.h"
#include "engine/net/object_client.h"
#include "engine/net/object_server.h"

namespace marvek {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::uint16_t kHonk = 700, kHonked = 701;

struct Lamp {
    int id = 0;
    std::string name;
    float level = 0;
};

using LampFields = NetSyncFields<&Lamp::id, &Lamp::name, &Lamp::level>;

/// A behaviour that writes down its hooks, calls and starts, each with the values it sees at that moment.
class LampBehaviour : public NetSyncBehaviour<LampFields> {
public:
    explicit LampBehaviour(std::vector<std::string>& log, Lamp initial = {})
        : NetSyncBehaviour(std::move(initial)), log_(log) {
        values.OnChange<&Lamp::id>([this](int old, int now) { Say(fmt::format("id {}>{}", old, now)); });
        values.OnChange<&Lamp::name>(
            [this](const std::string& old, const std::string& now) { Say(fmt::format("name {}>{}", old, now)); });
    }

    void OnClientCall(std::uint16_t call, NetReader& arguments) override {
        Say(fmt::format("call {} {}", call, arguments.ReadInt()));
    }
    std::string CallName(std::uint16_t call) const override { return call == kHonk ? "CmdHonk" : "RpcHonked"; }
    void OnStartClient() override { Say("start"); }
    void OnStartLocalPlayer() override { Say("local"); }

private:
    void Say(const std::string& what) {
        log_.push_back(fmt::format("{} [{} {}]", what, values.Get<&Lamp::name>(), values.Get<&Lamp::level>()));
    }

    std::vector<std::string>& log_;
};

class FakeBody : public NetBody {
public:
    NetBodyPose CurrentPose() const override { return pose; }
    void ShowPose(const NetBodyPose& shown) override { this->shown.push_back(shown); }

    NetBodyPose pose;
    std::vector<NetBodyPose> shown;
};

/// The game's side: templates "Lamp" (one behaviour and a body) and "Pair" (two), no other.
class TestRole : public NetObjectRole {
public:
    struct Made {
        std::vector<std::unique_ptr<LampBehaviour>> behaviours;
        FakeBody body;
        bool owned = false;
    };

    std::optional<NetSpawned> Spawn(const NetSpawnRequest& request) override {
        const int count = request.templateName == "Lamp" ? 1 : request.templateName == "Pair" ? 2 : 0;
        if (count == 0) return std::nullopt;
        log.push_back(fmt::format("spawn {} {}{}", request.object, request.templateName, request.owned ? " own" : ""));
        auto& made = objects[request.object];
        made = std::make_unique<Made>();
        made->owned = request.owned;
        NetSpawned spawned{.body = &made->body};
        for (int index = 0; index < count; ++index) {
            made->behaviours.push_back(std::make_unique<LampBehaviour>(log));
            spawned.behaviours.push_back(made->behaviours.back().get());
        }
        return spawned;
    }

    void Despawn(NetObjectId object) override {
        log.push_back(fmt::format("despawn {}", object));
        objects.erase(object);
    }

    LampBehaviour& Behaviour(NetObjectId object, std::size_t index = 0) {
        return *objects.at(object)->behaviours.at(index);
    }

    std::vector<std::string> log;
    std::map<NetObjectId, std::unique_ptr<Made>> objects;
};

NetSettings Quick() {
    return {.version = 3, .keepAlive = std::chrono::milliseconds(50), .silenceTime = std::chrono::milliseconds(2000)};
}

bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& condition, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        poll();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool Has(const std::vector<std::string>& lines, std::string_view line) {
    return std::ranges::find(lines, line) != lines.end();
}

/// A real server and real clients on a port that the system chose. Each client's clock is `now`, which the test
/// moves.
class NetObjectsTest : public testing::Test {
protected:
    struct Player {
        explicit Player(std::uint16_t port) : client(Quick()), objects(client, role) {
            client.Connect("127.0.0.1", port);
            client.MarkReady();
        }
        NetClient client;
        TestRole role;
        NetObjectClient objects;
    };

    void SetUp() override {
        ASSERT_TRUE(server.Start("127.0.0.1", 0));
        server.OnLost([this](NetConnectionId connection, const std::string&) {
            lost.push_back(connection);
            objects.Lost(connection);
        });
        objects.OnCommand([this](const NetCommand& command) {
            NetReader reader(command.arguments);
            const int value = reader.ReadInt();
            commands.push_back(fmt::format("{} from {}{}: {}", command.call, command.from,
                                           command.fromOwner ? " (owner)" : "", value));
            std::string arguments;
            NetWriter(arguments).WriteInt(value * 10);
            objects.CallClients(command.object, command.component, kHonked, arguments);
        });
    }

    Player& Join() {
        players.push_back(std::make_unique<Player>(server.Port()));
        EXPECT_TRUE(Until([&] {
            const auto active =
                std::ranges::count_if(players, [](const auto& player) { return player->client.Active(); });
            return players.back()->client.Connected() && std::ssize(server.Connections()) == active &&
                   server.IsReady(server.Connections().back());
        }));
        return *players.back();
    }

    NetConnectionId ConnectionOf(std::size_t player) const { return server.Connections().at(player); }

    void PollAll() {
        now += step;
        server.Poll();
        for (auto& player : players) {
            player->client.Poll();
            player->objects.Update(now);
        }
    }

    bool Until(const std::function<bool()>& condition) {
        return PollUntil([&] { PollAll(); }, condition);
    }

    NetServer server{Quick()};
    NetObjectServer objects{server};
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::string> commands;
    std::vector<NetConnectionId> lost;
    double now = 100;
    double step = 0.01;  ///< how far the clocks move at each poll
};

TEST_F(NetObjectsTest, ASpawnReachesEveryReadyClientFlaggedForItsOwnerAndOnlyTheOwnersChangesTravel) {
    Player& owner = Join();
    Player& other = Join();
    std::vector<std::string> serverLog;
    LampBehaviour lamp(serverLog, {.id = 5, .name = "a", .level = 1});
    const NetObjectId id = objects.Spawn(ConnectionOf(0), "Lamp", {&lamp});
    ASSERT_TRUE(Until([&] { return owner.objects.Has(id) && other.objects.Has(id); }));
    EXPECT_TRUE(owner.objects.Owns(id));
    EXPECT_FALSE(other.objects.Owns(id));
    // The initial state's hooks run before the start, each as its value is read, before the later ones are stored,
    // outside a first batch; the owner starts as the local player as well.
    EXPECT_THAT(owner.role.log,
                ElementsAre("spawn 1 Lamp own", "id 0>5 [ 0]", "name >a [a 0]", "start [a 1]", "local [a 1]"));
    EXPECT_THAT(other.role.log, ElementsAre("spawn 1 Lamp", "id 0>5 [ 0]", "name >a [a 0]", "start [a 1]"));

    owner.role.log.clear();
    other.role.log.clear();
    owner.role.Behaviour(id).values.Set<&Lamp::name>("b");
    owner.role.Behaviour(id).values.Set<&Lamp::level>(2);
    other.role.Behaviour(id).values.Set<&Lamp::name>("stolen");
    ASSERT_TRUE(Until([&] { return lamp.values.Get<&Lamp::level>() == 2 && !other.role.log.empty(); }));
    EXPECT_EQ(lamp.values.Get<&Lamp::name>(), "b");
    // The hook of the other client runs while the level is still the old one; the owner hears no echo.
    EXPECT_THAT(other.role.log, ElementsAre("name stolen>b [b 1]"));
    EXPECT_THAT(owner.role.log, IsEmpty());

    // The server's own change goes to both, the owner too.
    lamp.values.Set<&Lamp::id>(6);
    objects.SendChanges();
    ASSERT_TRUE(Until([&] { return owner.role.log.size() == 1 && other.role.log.size() == 2; }));
    EXPECT_THAT(owner.role.log, ElementsAre("id 5>6 [b 2]"));

    objects.Destroy(id);
    ASSERT_TRUE(Until([&] { return !owner.objects.Has(id) && !other.objects.Has(id); }));
    EXPECT_TRUE(Has(owner.role.log, "despawn 1"));
    EXPECT_TRUE(other.role.objects.empty());
}

TEST_F(NetObjectsTest, ANewcomerGetsTheObjectsAlreadyThereAsOneBatchWithTheirHooksDeferred) {
    Player& first = Join();
    std::vector<std::string> serverLog;
    LampBehaviour a(serverLog, {.id = 1, .name = "a", .level = 3});
    LampBehaviour b0(serverLog, {.id = 2, .name = "b", .level = 4}), b1(serverLog, {.id = 3});
    LampBehaviour gone(serverLog, {.id = 9});
    // The lamp is the server's own (no connection owns it), so that only the server moves its body.
    const NetObjectId lampId = objects.Spawn(0, "Lamp", {&a}, NetBodyPose{.time = 5, .position = {1, 2, 3}});
    objects.Spawn(ConnectionOf(0), "Pair", {&b0, &b1});
    const NetObjectId goneId = objects.Spawn(ConnectionOf(0), "Lamp", {&gone});
    objects.Spawn(ConnectionOf(0), "Unknown", {&gone});
    objects.Destroy(goneId);
    ASSERT_TRUE(Until([&] { return first.objects.Objects().size() == 2; }));

    Player& late = Join();
    ASSERT_TRUE(Until([&] { return late.objects.Objects().size() == 2 && !late.objects.InFirstBatch(); }));
    // Each object is set up whole, one after the other; its hooks see every value of it stored, the later level
    // too, and run in bit order, component by component.
    EXPECT_THAT(late.role.log, ElementsAre("spawn 1 Lamp", "id 0>1 [a 3]", "name >a [a 3]", "start [a 3]",  //
                                           "spawn 2 Pair", "id 0>2 [b 4]", "name >b [b 4]", "id 0>3 [ 0]",
                                           "start [b 4]", "start [ 0]"));
    // The body starts where the server had it.
    ASSERT_THAT(late.role.objects.at(lampId)->body.shown, Not(IsEmpty()));
    EXPECT_EQ(late.role.objects.at(lampId)->body.shown.back().position, Vec3(1, 2, 3));
}

TEST_F(NetObjectsTest, CommandsGoToTheHandlerWithTheirSenderAndClientCallsToEveryClientThatHasTheObject) {
    Player& owner = Join();
    Player& other = Join();
    std::vector<std::string> serverLog;
    LampBehaviour lamp0(serverLog), lamp1(serverLog);
    const NetObjectId id = objects.Spawn(ConnectionOf(0), "Pair", {&lamp0, &lamp1});
    ASSERT_TRUE(Until([&] { return owner.objects.Has(id) && other.objects.Has(id); }));
    owner.role.log.clear();
    other.role.log.clear();

    std::string arguments;
    NetWriter(arguments).WriteInt(4);
    other.objects.Command(id, 1, kHonk, arguments);
    ASSERT_TRUE(Until([&] { return !owner.role.log.empty() && !other.role.log.empty(); }));
    EXPECT_THAT(commands, ElementsAre(fmt::format("700 from {}: 4", ConnectionOf(1))));
    EXPECT_THAT(owner.role.log, ElementsAre("call 701 40 [ 0]"));
    EXPECT_THAT(other.role.log, ElementsAre("call 701 40 [ 0]"));
    owner.objects.Command(id, 0, kHonk, arguments);
    ASSERT_TRUE(Until([&] { return commands.size() == 2; }));
    EXPECT_EQ(commands[1], fmt::format("700 from {} (owner): 4", ConnectionOf(0)));

    // A command for a component that the object lacks is the caller's fault and goes nowhere.
    TakeFaults();
    owner.objects.Command(id, 2, kHonk, arguments);
    EXPECT_EQ(TakeFaults().count, 1);

    // A command whose arguments do not read drops its sender, and nobody else.
    const NetConnectionId otherConnection = ConnectionOf(1);
    other.objects.Command(id, 0, kHonk, "");
    ASSERT_TRUE(Until([&] { return !lost.empty() && !other.client.Active(); }));
    EXPECT_THAT(lost, ElementsAre(otherConnection));
    EXPECT_TRUE(other.role.objects.empty());  // a client that is no longer active destroys what it spawned
    EXPECT_TRUE(owner.client.Connected());
    EXPECT_FALSE(objects.SentTo(otherConnection, id));
}

TEST_F(NetObjectsTest, CallsThatArriveOnTheWrongSideAreLoggedAndBadBytesDropOnlyWhatTheyShould) {
    Player& owner = Join();
    std::vector<std::string> serverLog;
    LampBehaviour lamp(serverLog);
    const NetObjectId id = objects.Spawn(ConnectionOf(0), "Lamp", {&lamp});
    ASSERT_TRUE(Until([&] { return owner.objects.Has(id); }));

    LogCapture log;
    const std::string call = EncodeCall({.object = id, .component = 0, .call = kHonk, .arguments = "\x02"});
    server.Send(ConnectionOf(0), net_object::kCommand, call);
    owner.client.Send(net_object::kClientCall, EncodeCall({.object = id, .component = 0, .call = kHonked}));
    ASSERT_TRUE(Until([&] {
        return log.Text().find("Command CmdHonk called on client.") != std::string::npos &&
               log.Text().find("RPC RpcHonked called on server.") != std::string::npos;
    }));

    // A client drops a message that does not read and stays; the server drops a client whose message does not.
    server.Send(ConnectionOf(0), net_object::kState, EncodeState(id, 0, "\x07\x01"));
    server.Send(ConnectionOf(0), net_object::kPose, "\x01");
    owner.role.log.clear();
    lamp.values.Set<&Lamp::name>("still");
    objects.SendChanges();
    ASSERT_TRUE(Until([&] { return !owner.role.log.empty(); }));
    EXPECT_THAT(owner.role.log, ElementsAre("name >still [still 0]"));
    EXPECT_THAT(log.Text(), HasSubstr("a values message that does not read"));
    EXPECT_THAT(log.Text(), HasSubstr("a pose that does not read"));

    owner.client.Send(net_object::kState, EncodeState(id, 0,
                                                      std::string("\x02\x09\x00"
                                                                  "ab",
                                                                  5)));
    // What the lost client owned is gone, once the server hears of the loss.
    ASSERT_TRUE(Until([&] { return !owner.client.Active() && !objects.Has(id); }));
    EXPECT_TRUE(owner.role.objects.empty());
}

TEST_F(NetObjectsTest, AClientWhoseEnvelopeDoesNotReadOrIsTheServersIsDroppedAndNobodyElseNotices) {
    Player& watcher = Join();
    std::vector<std::string> serverLog;
    LampBehaviour lamp(serverLog);
    const NetObjectId id = objects.Spawn(ConnectionOf(0), "Lamp", {&lamp});
    struct Case {
        std::uint16_t envelope;
        std::string payload;
    };
    const std::string pose = EncodePose({.object = id});
    for (const Case& bad : {
             Case{net_object::kSpawn, EncodeSpawn({.object = 1, .templateName = "Lamp", .components = {""}})},
             Case{net_object::kDestroy, EncodeDestroy(id)},
             Case{net_object::kBatchBegin, ""},
             Case{net_object::kState, EncodeState(0, 0, "\x01")},
             Case{net_object::kState, ""},
             Case{net_object::kCommand, EncodeCall({.object = id, .component = 64})},
             Case{net_object::kCommand, EncodeCall({.object = id, .component = 3, .call = kHonk})},
             Case{net_object::kPose, pose.substr(0, pose.size() - 1)},
             Case{net_object::kPose, pose + "x"},
         }) {
        Player& hostile = Join();
        hostile.client.Send(bad.envelope, bad.payload);
        ASSERT_TRUE(Until([&] { return !hostile.client.Active(); })) << bad.envelope << " of " << bad.payload.size();
    }
    ASSERT_TRUE(Until([&] { return lost.size() == 9; }));
    EXPECT_TRUE(watcher.client.Connected());
    EXPECT_TRUE(watcher.objects.Has(id));
    EXPECT_THAT(lost, Not(testing::Contains(ConnectionOf(0))));
}

TEST_F(NetObjectsTest, AValueThatIsNotFiniteStopsAtTheServerAndTheRestOfItsBlockGoesOn) {
    Player& owner = Join();
    Player& other = Join();
    std::vector<std::string> serverLog;
    LampBehaviour lamp(serverLog, {.level = 1});
    const NetObjectId id = objects.Spawn(ConnectionOf(0), "Lamp", {&lamp});
    ASSERT_TRUE(Until([&] { return owner.objects.Has(id) && other.objects.Has(id); }));
    std::string values;
    NetWriter writer(values);
    LampFields::WriteChanges(writer, {.name = "x", .level = std::numeric_limits<float>::quiet_NaN()}, 0b110);
    owner.client.Send(net_object::kState, EncodeState(id, 0, values));
    ASSERT_TRUE(Until([&] { return other.role.Behaviour(id).values.Get<&Lamp::name>() == "x"; }));
    EXPECT_EQ(lamp.values.Get<&Lamp::level>(), 1);
    EXPECT_EQ(other.role.Behaviour(id).values.Get<&Lamp::level>(), 1);
}

TEST_F(NetObjectsTest, TheOwnersPosesReachTheOthersAndShowSmoothlyButANonFiniteOneNever) {
    Player& owner = Join();
    Player& other = Join();
    std::vector<std::string> serverLog;
    LampBehaviour lamp(serverLog);
    const NetObjectId id = objects.Spawn(ConnectionOf(0), "Lamp", {&lamp});
    ASSERT_TRUE(Until([&] { return owner.objects.Has(id) && other.objects.Has(id); }));

    // From rest at the origin, where the owner's body has been so far.
    step = 0;
    const double start = now;
    FakeBody& driven = owner.role.objects.at(id)->body;
    FakeBody& shown = other.role.objects.at(id)->body;
    // Each pose as it arrives, before it is shown; the owner hears none of its own.
    std::vector<NetBodyPose> heard;
    other.objects.OnPoseHeard([&](NetObjectId object, const NetBodyPose& pose) {
        EXPECT_EQ(object, id);
        heard.push_back(pose);
    });
    owner.objects.OnPoseHeard([](NetObjectId, const NetBodyPose&) { ADD_FAILURE() << "its own pose"; });
    // A body going 10 m/s along x; the clocks move a frame at a time, and each frame waits for the server to have
    // the owner's latest pose. A pose that is not finite, sent past the layer's own check, goes nowhere.
    for (int frame = 0; frame < 120; ++frame) {
        now += 1.0 / 60;
        driven.pose.position = {10 * static_cast<float>(now - start), 0, 0};
        driven.pose.velocity = {10, 0, 0};
        if (frame == 60) {
            NetBodyPose bad = driven.pose;
            bad.time = now + 1;
            bad.position.y = std::numeric_limits<float>::quiet_NaN();
            owner.client.Send(net_object::kPose, EncodePose({.object = id, .pose = bad}));
        }
        ASSERT_TRUE(Until([&] { return frame < 3 || (objects.Pose(id) && objects.Pose(id)->time >= now - 0.1); }));
        // Never ahead of the owner's moment 100 ms ago, however late the poses come, once it has more than the first
        // pose it heard.
        if (!shown.shown.empty()) {
            EXPECT_LE(shown.shown.back().position.x,
                      std::max(shown.shown.front().position.x, driven.pose.position.x - 0.99f))
                << frame << ", showing the moment " << shown.shown.back().time - start;
        }
    }
    ASSERT_GT(shown.shown.size(), 60u);
    for (std::size_t index = 0; index < shown.shown.size(); ++index) {
        const NetBodyPose& pose = shown.shown[index];
        EXPECT_EQ(pose.position.y, 0) << index;
        if (index > 0) {
            EXPECT_LT(Distance(pose.position, shown.shown[index - 1].position), 1.0f) << index;
        }
    }
    EXPECT_EQ(objects.Pose(id)->velocity, Vec3(10, 0, 0));
    ASSERT_GT(heard.size(), 20u) << "of some 40 sent";
    for (std::size_t index = 0; index < heard.size(); ++index) {
        EXPECT_TRUE(NetPoseUsable(heard[index])) << index;
        if (index > 0) {
            EXPECT_GT(heard[index].time, heard[index - 1].time) << index;
        }
    }
    // Once the owner stops, the body comes to rest where the owner left it.
    driven.pose.velocity = {};
    step = 0.01;
    ASSERT_TRUE(Until([&] { return Distance(shown.shown.back().position, driven.pose.position) < 0.01f; }));
}

TEST_F(NetObjectsTest, APoseCountsFromWhenItCameOffTheNetworkHoweverLateTheGameUpdates) {
    Player& owner = Join();
    Player& other = Join();
    // From here the clocks keep the steady clock's pace, as a game's do.
    const auto begin = std::chrono::steady_clock::now();
    const double origin = now + 1;
    const auto clock = [&] {
        return origin + std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    };
    const auto until = [&](const std::function<bool()>& condition) {
        return PollUntil(
            [&] {
                server.Poll();
                for (auto& player : players) {
                    player->client.Poll();
                    player->objects.Update(clock());
                }
            },
            condition);
    };
    // How long the game waits, after its poll has taken a pose in, before its next update: none, or most of a frame.
    for (const double wait : {0.0, 0.03}) {
        SCOPED_TRACE(wait);
        // A new body each time, so that what was learnt of the way before does not carry over.
        std::vector<std::string> serverLog;
        LampBehaviour lamp(serverLog);
        const NetObjectId id = objects.Spawn(ConnectionOf(0), "Lamp", {&lamp});
        ASSERT_TRUE(until([&] { return owner.objects.Has(id) && other.objects.Has(id); }));
        FakeBody& driven = owner.role.objects.at(id)->body;
        FakeBody& shown = other.role.objects.at(id)->body;
        const double start = clock();
        double sent = start;        // the last update of the wait above may just have sent
        std::vector<float> behind;  ///< how far the shown body is from where the owner's was 100 ms before, m
        for (int frame = 0; frame < 30; ++frame) {
            // Frames no shorter than the owner's sends, so that each frame sends a pose.
            while (clock() < sent + net_object::kSendInterval)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sent = clock();
            driven.pose.position = {10 * static_cast<float>(sent - start), 0, 0};
            driven.pose.velocity = {10, 0, 0};
            owner.objects.Update(sent);
            // Once the server has relayed it, the other game polls, waits and then shows.
            ASSERT_TRUE(
                PollUntil([&] { server.Poll(); }, [&] { return objects.Pose(id) && objects.Pose(id)->time >= sent; }));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            other.client.Poll();
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            const double shownAt = clock();
            other.objects.Update(shownAt);
            ASSERT_FALSE(shown.shown.empty());
            if (frame >= 22)
                behind.push_back(10 * static_cast<float>(shownAt - 0.1 - start) - shown.shown.back().position.x);
        }
        // Were the poses timed at the update, the body would be shown 10 m/s * the wait further back.
        ASSERT_EQ(behind.size(), 8u);
        for (const float metres : behind) EXPECT_NEAR(metres, 0, 0.12f);
        objects.Destroy(id);
        ASSERT_TRUE(until([&] { return !other.objects.Has(id); }));
    }
}

TEST(NetObjectsHost, OnAHostCommandsRunAtOnceAndFirstSpawnsAndSettersRunTheHooks) {
    NetHost host(Quick());
    ASSERT_TRUE(host.Start("127.0.0.1", 0));
    NetObjectServer objects(host.Server());
    TestRole role;
    NetObjectClient client(host.Client(), role);
    client.AttachHost(objects);
    std::vector<std::string> commands;
    objects.OnCommand([&](const NetCommand& command) {
        commands.push_back(
            fmt::format("{} from {}{}", command.call, command.from, command.fromOwner ? " (owner)" : ""));
    });
    host.Client().MarkReady();
    ASSERT_TRUE(PollUntil([&] { host.Poll(); }, [&] { return host.Server().Connections().size() == 1; }));
    const NetConnectionId own = host.Server().Connections()[0];
    EXPECT_TRUE(host.Server().IsLocal(own));

    std::vector<std::string> serverLog;
    LampBehaviour lamp(serverLog);
    const NetObjectId id = objects.Spawn(own, "Lamp", {&lamp});
    ASSERT_TRUE(PollUntil([&] { host.Poll(); }, [&] { return client.Has(id); }));
    // Unchanged values run their hooks on the host's first spawn.
    EXPECT_THAT(role.log, ElementsAre("spawn 1 Lamp own", "id 0>0 [ 0]", "name > [ 0]", "start [ 0]", "local [ 0]"));

    client.Command(id, 0, kHonk, "");
    EXPECT_THAT(commands, ElementsAre(fmt::format("700 from {} (owner)", own)));

    role.log.clear();
    role.Behaviour(id).values.Set<&Lamp::name>("host");
    EXPECT_THAT(role.log, ElementsAre("name >host [host 0]"));

    client.Stop();
    EXPECT_THAT(role.log, ElementsAre("name >host [host 0]", "despawn 1"));
}

TEST_F(NetObjectsTest, OwnersSendTogetherAtTheStartOfEachIntervalOfTheServersClockAndCommandsGoWithThem) {
    Player& first = Join();
    Player& second = Join();
    ASSERT_TRUE(Until([&] { return first.client.ServerClock() && second.client.ServerClock(); }));
    // Both hear the same clock of the server's.
    const auto apart = *first.client.ServerClock() - *second.client.ServerClock();
    EXPECT_LT(std::chrono::abs(apart), std::chrono::milliseconds(20));

    // Clocks that keep the steady clock's pace, as a game's do; the second body comes a part of an interval after the
    // first, so that sends timed from each one's first would never meet.
    const auto clock = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    std::vector<std::string> serverLog;
    LampBehaviour lamp0(serverLog), lamp1(serverLog);
    const NetObjectId one = objects.Spawn(ConnectionOf(0), "Lamp", {&lamp0});
    const auto round = [&] {
        server.Poll();
        for (auto& player : players) player->client.Poll();
    };
    ASSERT_TRUE(PollUntil(round, [&] { return first.objects.Has(one); }));
    first.objects.Update(clock());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const NetObjectId two = objects.Spawn(ConnectionOf(1), "Lamp", {&lamp1});
    ASSERT_TRUE(PollUntil(round, [&] { return second.objects.Has(two); }));

    // Each round updates both at once, a frame apart; a send shows as bytes sent.
    int both = 0, alone = 0;
    std::string arguments;
    NetWriter(arguments).WriteInt(3);
    for (int frame = 0; frame < 120; ++frame) {
        round();
        const std::uint64_t before[2] = {first.client.SentBytes(), second.client.SentBytes()};
        if (frame == 60) first.objects.Command(one, 0, kHonk, arguments);
        const double now = clock();
        first.objects.Update(now);
        second.objects.Update(now);
        const bool sent[2] = {first.client.SentBytes() > before[0], second.client.SentBytes() > before[1]};
        if (sent[0] && sent[1]) ++both;
        if (sent[0] != sent[1]) ++alone;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The first frames may send on each one's own first, and each guesses the server's clock to within half its
    // quickest round trip, which on a busy machine may put an interval's start between the two now and again.
    EXPECT_GE(both, 6);
    EXPECT_LE(alone, both) << both << " together";
    // The command went with a send, and reached the server.
    ASSERT_TRUE(PollUntil(round, [&] { return !commands.empty(); }));
    EXPECT_EQ(commands[0], fmt::format("700 from {} (owner): 3", ConnectionOf(0)));
}

}  // namespace
}  // namespace marvek
