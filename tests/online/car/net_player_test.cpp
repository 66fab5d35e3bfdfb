#include "online/car/net_player.h"

#include <map>
#include <memory>

#include "appearance/paint/paint.h"
#include "appearance/paint/paint_setup.h"
#include "driving/race/race_bonus.h"
#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "engine/net/object_server.h"
#include "engine/net/server.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "garage/upgrades/upgradable.h"
#include "garage/upgrades/upgrade.h"
#include "online/car/net_car_spawner.h"
#include "online/network/net_physic.h"
#include "online/tags/name_tags.h"
#include "shell/utilities/u5.h"
#include "support/game_test.h"
#include "support/test_car.h"
#include "support/web_server.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/driver/racer_controller.h"
#include "vehicle/lights/lights_controller.h"
#include "vehicle/simulation/axles.h"
#include "vehicle/simulation/drivetrain.h"
#include "vehicle/simulation/wheel.h"

namespace marvek {
namespace {

using V = NetPlayerValues;
namespace Calls = NetPlayerCalls;

constexpr std::string_view kCar = "Uaz";

/// A colour as a paint setup holds it: four bytes read as a signed number.
constexpr std::int64_t Colour(std::uint32_t rgba) {
    return static_cast<std::int32_t>(rgba);
}

/// The server's copy of a car: its values alone.
using ServerCar = NetSyncBehaviour<NetPlayerFields>;

/// A room in the test: a real server whose car commands come back as the client calls of the same arguments, and
/// players, each a real client with the game's car spawner, in the one scene of the test.
class NetCarTest : public GameTest {
protected:
    struct Player {
        /// Its own car is made at `start`.
        Player(std::uint16_t port, Ref<Object> start)
            : client(NetSettings{.version = U5C::Version()}),
              spawner([start] { return start; }),
              objects(client, spawner) {
            spawner.Attach(objects);
            client.Connect("127.0.0.1", port);
            client.MarkReady();
        }
        NetClient client;
        NetCarSpawner spawner;
        NetObjectClient objects;

        NetPlayer& Car(NetObjectId object) { return *spawner.Car(object)->Get<NetPlayer>(); }
    };

    NetCarTest() {
        U5::SetOnline(true);
        SpawnFlatGround();
        EXPECT_TRUE(server.Start("127.0.0.1", 0));
        server.OnLost([this](NetConnectionId connection, const std::string&) { objects.Lost(connection); });
        objects.OnCommand([this](const NetCommand& command) {
            commands.push_back(command.call);
            static const std::map<std::uint16_t, std::uint16_t> kRelays{
                {Calls::CmdSetWheelsPos::kCallId, Calls::RpcSetWheelsPos::kCallId},
                {Calls::CmdNeedPaintSettings::kCallId, Calls::RpcGetPaintSettings::kCallId},
                {Calls::ServerSendPaintSettings::kCallId, Calls::ClientGetPaintSettings::kCallId},
            };
            if (command.call == Calls::ServerSendPaintSettings::kCallId)
                answers.push_back(DecodeFields<Calls::ServerSendPaintSettings>(command.arguments));
            if (const auto relay = kRelays.find(command.call); relay != kRelays.end())
                objects.CallClients(command.object, command.component, relay->second, command.arguments);
        });
    }

    ~NetCarTest() override {
        players.clear();
        U5::SetOnline(false);
    }

    Player& Join(const Vec3& start = {}) {
        Object& place = CreateObject("start");
        place.SetPosition(start);
        players.push_back(std::make_unique<Player>(server.Port(), &place));
        EXPECT_TRUE(Until([&] {
            return players.back()->client.Connected() && !server.Connections().empty() &&
                   server.IsReady(server.Connections().back());
        }));
        return *players.back();
    }

    /// A car of player `id`, owned by the connection of that player, or by the server for none.
    NetObjectId SpawnCar(const Player* owner, V values, Vec3 at = {}) {
        cars.push_back(std::make_unique<ServerCar>(std::move(values)));
        NetConnectionId connection = 0;
        for (std::size_t i = 0; i < players.size(); ++i) {
            if (players[i].get() == owner) connection = server.Connections().at(i);
        }
        const NetObjectId id = objects.Spawn(connection, std::string(kCar), {cars.back().get()},
                                             NetBodyPose{.time = 0, .position = at, .rotation = Quat(1, 0, 0, 0)});
        EXPECT_TRUE(Until([&] {
            return std::ranges::all_of(players,
                                       [&](const auto& player) { return static_cast<bool>(player->spawner.Car(id)); });
        }));
        return id;
    }

    void Poll() {
        server.Poll();
        objects.SendChanges();
        for (auto& player : players) {
            player->client.Poll();
            player->objects.Update(Clock::Shared().Now());
        }
    }

    bool Until(const std::function<bool()>& condition) {
        return FramesUntil(game, [&] {
            Poll();
            return condition();
        });
    }

    /// What the body paint of `car` looks like now.
    static PaintSetup BodyPaint(const Object& car) {
        const auto paints = PaintsOf(car, Paint::PartType::Body, Search::Active);
        return paints.empty() ? PaintSetup{} : paints.front()->ToSetup();
    }

    static PaintSetup Recoloured(const Object& car, std::int64_t colour) {
        PaintSetup setup = BodyPaint(car);
        setup.color = colour;
        return setup;
    }

    NetServer server{NetSettings{.version = U5C::Version()}};
    NetObjectServer objects{server};
    std::vector<std::unique_ptr<ServerCar>> cars;
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::uint16_t> commands;
    std::vector<Calls::ServerSendPaintSettings> answers;
};

TEST_F(NetCarTest, ACarThatNoRoomMadeDropsItsPlayerAndDrivesOffline) {
    for (const bool online : {false, true}) {
        U5::SetOnline(online);
        const Ref<Object> car = Instantiate(kCar);
        EXPECT_FALSE(car->Get<NetPlayer>()) << "online " << online;
        EXPECT_FALSE(car->Get<CarOwner>());
        EXPECT_TRUE(car->Get<NetPhysic>());
        game.Frame();
        EXPECT_FALSE(car->Get<AxisCarController>()->netshadow);
        Destroy(car);
    }
    // A room's car in a game that has gone offline ends its first frame without its player.
    U5::SetOnline(false);
    Ref<Object> spawned;
    {
        const NetPlayer::RoomSpawn spawning;
        spawned = Instantiate(kCar);
    }
    EXPECT_TRUE(spawned->Get<NetPlayer>());
    game.Frame();
    EXPECT_FALSE(spawned->Get<NetPlayer>());
}

TEST_F(NetCarTest, TheHooksRebuildTheCarOncePerChangeAndTheOwnCarKeepsItsOwnLightsAndParts) {
    Player& player = Join();
    const NetObjectId own = SpawnCar(&player, {.id = 2});
    const NetObjectId nameless = SpawnCar(nullptr, {.id = 0});
    const NetObjectId other = SpawnCar(nullptr, {.id = 1, .et = 0.02f, .front_sh = 0.03f, .rear_sh = 0.01f});

    // The id names the car; a player without one leaves the template's name.
    EXPECT_EQ(player.spawner.Car(own)->Name(), "car_2");
    EXPECT_EQ(player.spawner.Car(other)->Name(), "car_1");
    EXPECT_EQ(player.spawner.Car(nameless)->Name(), kCar);
    EXPECT_TRUE(player.Car(own).IsLocalPlayer());
    EXPECT_FALSE(player.Car(own).netshadow);
    EXPECT_TRUE(player.Car(other).netshadow);

    // Three offsets in one initial state move the wheels once by each, as one application of all three.
    const Ref<Object> plain = Instantiate(kCar);
    const auto anchor = [](const Object& car) {
        const auto& wheel = *car.Get<Axles>()->allWheels.front();
        return wheel.Owner().LocalPosition();
    };
    const Vec3 moved = anchor(*player.spawner.Car(other)) - anchor(*plain);
    EXPECT_NEAR(std::abs(moved.x), 0.02f, 1e-5f);
    EXPECT_NEAR(moved.y, -0.03f, 1e-5f) << "the first wheel is a front one";

    // The same paint twice repaints once: a part changed in between keeps its change.
    ServerCar& server = *cars.back();
    Object& shadow = *player.spawner.Car(other);
    const PaintSetup red = Recoloured(shadow, Colour(0xFF0000FF));
    server.values.Set<&V::paint_body_setup>(red.ToJson());
    ASSERT_TRUE(Until([&] { return BodyPaint(shadow).color == red.color; }));
    PaintsOf(shadow, Paint::PartType::Body).front()->FromSetup(Recoloured(shadow, Colour(0x00FF00FF)));
    server.values.Set<&V::paint_body_setup>(red.ToJson());
    server.values.Set<&V::nick>("marker");
    ASSERT_TRUE(Until([&] { return player.Car(other).PlayerNick() == "marker"; }));
    EXPECT_EQ(BodyPaint(shadow).color, Colour(0x00FF00FF));
    // Text that is no paint leaves the paint as it is.
    server.values.Set<&V::paint_body_setup>("{not json");
    server.values.Set<&V::nick>("marker2");
    ASSERT_TRUE(Until([&] { return player.Car(other).PlayerNick() == "marker2"; }));
    EXPECT_EQ(BodyPaint(shadow).color, Colour(0x00FF00FF));

    // The own car drives itself; another's is moved and shown only.
    Object& mine = *player.spawner.Car(own);
    EXPECT_FALSE(mine.Get<AxisCarController>()->netshadow);
    EXPECT_FALSE(mine.Get<Drivetrain>()->netshadow);
    EXPECT_FALSE(mine.Get<Axles>()->allWheels.front()->netshadow);
    EXPECT_TRUE(shadow.Get<AxisCarController>()->netshadow);
    EXPECT_TRUE(shadow.Get<Rigidbody>()->IsKinematic());

    // The lights and parts of another's car follow its values; the own car keeps its own, which its garage chose.
    const auto uninstalled = [](Object& car) {
        for (const Ref<Upgrade>& part : Upgradable::Of(&car)->Owner().GetAllInChildren<Upgrade>(Search::All)) {
            if (!part->installed && part->Owner().Parent() == Upgradable::Of(&car)->Owner()) return part;
        }
        return Ref<Upgrade>();
    };
    const Ref<Upgrade> minePart = uninstalled(mine);
    ASSERT_TRUE(minePart);
    const Ref<Upgrade> theirPart = FindPart(Upgradable::Of(&shadow)->Owner(), minePart->Owner().Name());
    ASSERT_TRUE(theirPart);
    ASSERT_FALSE(theirPart->installed);
    player.Car(own).online_game = false;  // so that its own frame does not send its lamps back
    for (ServerCar* car : {cars.front().get(), &server}) {
        car->values.Set<&V::sideLights>(true);
        car->values.Set<&V::brakeLights>(true);
        car->values.Set<&V::ustring>("," + minePart->Owner().Name());
    }
    ASSERT_TRUE(Until([&] { return shadow.Get<LightsController>()->side_lights_on && theirPart->installed; }));
    EXPECT_TRUE(shadow.Get<LightsController>()->brake_lights_on);
    EXPECT_FALSE(mine.Get<LightsController>()->side_lights_on);
    EXPECT_FALSE(mine.Get<LightsController>()->brake_lights_on);
    EXPECT_FALSE(minePart->installed);
}

TEST_F(NetCarTest, TheOwnCarSendsItsWheelsOnlyStrictlyAfterTheIntervalAndTheShadowEasesItsEngineAndDriver) {
    Player& owner = Join();
    Player& watcher = Join();
    const NetObjectId id = SpawnCar(&owner, {.id = 1});
    NetPlayer& own = owner.Car(id);
    NetPlayer& shadow = watcher.Car(id);
    ASSERT_TRUE(Until([&] { return shadow.wheelsInited; })) << "the own car's wheel poses reach the other";

    // The timing, on the own car's clock within one frame; a paint request after it marks the end of what it sent.
    const auto contains = [&](std::uint16_t call) { return std::ranges::find(commands, call) != commands.end(); };
    const auto drain = [&] {
        const auto marks = [&] { return std::ranges::count(commands, Calls::CmdNeedPaintSettings::kCallId); };
        const auto before = marks();
        own.CmdNeedPaintSettings(0, 77, 0);
        EXPECT_TRUE(Until([&] { return marks() > before; }));
    };
    struct Case {
        float sinceLast;
        bool exact;  ///< the interval is exactly the time since the last send
        bool sends;
    };
    for (const Case c : {Case{0.25f, true, false}, Case{0.1f, false, false}, Case{0.26f, false, true}}) {
        own.WHEEL_UPDATE_INTERVAL = 1000;
        drain();
        commands.clear();
        const float now = Time::Now();
        own.wheels_update_last_time = now - c.sinceLast;
        own.WHEEL_UPDATE_INTERVAL = c.exact ? now - own.wheels_update_last_time : 0.25f;
        own.OnFrame();
        own.WHEEL_UPDATE_INTERVAL = 1000;
        drain();
        EXPECT_EQ(contains(Calls::CmdSetWheelsPos::kCallId), c.sends) << c.sinceLast;
    }

    // The own car's state byte: low and high beam light the headlamp bit, side lights alone do not.
    for (const auto& [mode, bits] : {std::pair(0, 0x00), std::pair(1, 0x00), std::pair(2, 0x40), std::pair(3, 0x40)}) {
        own.ac->lightMode = mode;
        own.OnFrame();
        EXPECT_EQ(own.Value<&V::byte_state>() & 0xF0, bits) << "light mode " << mode;
    }

    // Throttle at a quarter of the engine's speed: the other's engine eases 30 % of the way each frame.
    own.online_game = false;
    own.SetValue<&V::byte_state>(0x84);
    ASSERT_TRUE(Until([&] { return shadow.Value<&V::byte_state>() == 0x84; }));
    shadow.state_rpm = 0;
    const float target = 4 * shadow.dt->maxRPM / 15;
    shadow.OnFrame();
    EXPECT_FLOAT_EQ(shadow.state_rpm, 0.3f * target);
    shadow.OnFrame();
    EXPECT_FLOAT_EQ(shadow.state_rpm, 0.51f * target);
    EXPECT_TRUE(shadow.state_throttle);
    EXPECT_FALSE(shadow.playerOut);

    // The driver gets out: the other's figure appears at the car's door, then walks half the way to the owner's.
    own.SetValue<&V::man_position>(Vec3(30, 0, 0));
    own.SetValue<&V::byte_state>(0x20);
    ASSERT_TRUE(Until([&] { return static_cast<bool>(shadow.ac->tr_racer); }));
    Object& figure = *shadow.ac->tr_racer;
    EXPECT_EQ(figure.Name(), "man_1");
    const Vec3 before = figure.Position();
    shadow.OnFrame();
    EXPECT_TRUE(Near(figure.Position(), before + (Vec3(30, 0, 0) - before) * 0.5f, 1e-3f));
    own.SetValue<&V::byte_state>(0x00);
    ASSERT_TRUE(Until([&] { return !shadow.ac->tr_racer; })) << "and gets back in";
}

TEST_F(NetCarTest, EveryOtherPlayersCarGetsTheTagOfTheOptionAndARacePlaceReachesTheTagThatIsThere) {
    Player& player = Join();
    Spawn(R"({"name": "Cam", "components": {"Camera": {}}})");
    Spawn(R"({"name": "Canvas", "template": "Shell/Canvas"})");
    for (const int id : {1, 3})
        Spawn(fmt::format(R"({{"name": "roomplayer_{}", "template": "Garage/Account/UserRow"}})", id));

    ProtectedStore().SetInt("ava2D", 1);
    const NetObjectId flat = SpawnCar(nullptr, {.id = 1, .nick = "Anna"});
    const NetObjectId own = SpawnCar(&player, {.id = 2, .nick = "Me"});
    ProtectedStore().SetInt("ava2D", 0);
    const NetObjectId world = SpawnCar(nullptr, {.id = 3, .nick = "Boris"});

    const Ref<UserAvatar> label = Find<UserAvatar>("avatar_1");
    ASSERT_TRUE(label);
    EXPECT_FALSE(Find("avatar3d_1"));
    EXPECT_EQ(label->carpos, player.spawner.Car(flat));
    EXPECT_TRUE(label->init) << "the player's card was there and loaded";
    EXPECT_EQ(label->lbUsername->Text(), "Anna");
    EXPECT_FALSE(Find("avatar_2") || Find("avatar3d_2")) << "the own car carries none";
    const Ref<Avatar3D> tag = Find<Avatar3D>("avatar3d_3");
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->carpos, player.spawner.Car(world));
    EXPECT_EQ(tag->text->Text(), "Boris");

    // The option is off now, yet the place goes into the flat label that the first car has.
    player.Car(flat).SetAvatarTextWithPlace("2");
    EXPECT_EQ(label->lbUsername->Text(), "<color=red>2. </color>Anna");
    player.Car(world).SetAvatarTextWithPlace("1");
    EXPECT_EQ(tag->text->Text(), "<color=red>1. </color>Boris");
    player.Car(own).SetAvatarTextWithPlace("3");
    player.Car(world).SetAvatarTextWithPlace("");
    EXPECT_EQ(tag->text->Text(), "Boris");
}

TEST_F(NetCarTest, TheRoomSpawnsOnlyTheGamesCars) {
    struct Case {
        const char* name;
        bool known;
    };
    for (const Case c : {Case{"Uaz", true}, Case{"GUI/UserAvatar", false}, Case{"Cars/Base", false},
                         Case{"Garage/Cars", false}, Case{"NoSuchCar", false}, Case{"", false}}) {
        EXPECT_EQ(NetCarSpawner::IsKnownCar(c.name), c.known) << c.name;
    }
    Player& player = Join();
    const NetObjectId known = SpawnCar(&player, {.id = 2});
    ServerCar stray;
    const NetObjectId unknown = objects.Spawn(0, "Props/Cone", {&stray});
    const NetObjectId marker = SpawnCar(nullptr, {.id = 3});
    EXPECT_TRUE(player.objects.Has(known));
    EXPECT_TRUE(player.objects.Has(marker));
    EXPECT_FALSE(player.objects.Has(unknown)) << "refused, though the objects after it come";

    // A car that the game destroys itself, as when its player leaves, is forgotten by the room's client; the others
    // go when the client stops.
    DestroyNow(player.spawner.Car(marker));
    EXPECT_FALSE(player.objects.Has(marker));
    const Ref<Object> car = player.spawner.Car(known);
    player.objects.Stop();
    EXPECT_FALSE(car);
}

TEST_F(NetCarTest, TheOwnDriversStoredClothesGoWithTheCarsFirstValuesBeforeHeStepsOut) {
    ProtectedStore().SetString("racer2_setup", R"({"top_num": 1})");
    ProtectedStore().SetString("man1_setup", R"({"top_num": 2, "hair_num": 1})");
    ProtectedStore().SetString("women1_setup", "[1]");
    struct Case {
        int manIndex;
        std::string sent;  ///< empty for nothing
    };
    Player& owner = Join();
    Player& other = Join();
    int id = 1;
    for (const Case& c :
         {Case{0, R"({"top_num": 1})"}, Case{3, R"({"top_num": 2, "hair_num": 1})"}, Case{2, ""}, Case{1, ""}}) {
        const NetObjectId car = SpawnCar(&owner, {.id = id++, .manIndex = c.manIndex});
        EXPECT_EQ(owner.Car(car).OutfitJson(), c.sent) << "driver " << c.manIndex;
        EXPECT_FALSE(owner.Car(car).Get<AxisCarController>()->tr_racer) << "the driver is still seated";
        if (c.sent.empty()) continue;
        EXPECT_TRUE(Until([&] { return other.Car(car).OutfitJson() == c.sent; })) << "driver " << c.manIndex;
    }
}

TEST_F(NetCarTest, TheOwnCarTakesAStarOnItsWayAndAnothersCarLeavesItForItsOwnGame) {
    Player& player = Join();
    const NetObjectId own = SpawnCar(&player, {.id = 2});
    const NetObjectId other = SpawnCar(nullptr, {.id = 1});
    for (const auto& [car, takes] : {std::pair(other, false), std::pair(own, true)}) {
        Object& star = CreateObject("bonus1");
        star.SetTag(std::string(RaceBonus::kTag));
        RaceBonus& bonus = star.Add<RaceBonus>();
        Collider& trigger = star.Add<BoxCollider>();
        trigger.SetTrigger(true);
        player.Car(car).OnTriggerEnter(trigger);
        EXPECT_EQ(bonus.completed, takes);
    }
}

TEST_F(NetCarTest, PaintGoesByRequestAndRemoteInstallsCheckTheVersionAndTheCar) {
    Player& player = Join();
    const NetObjectId own = SpawnCar(&player, {.id = 2});
    const NetObjectId other = SpawnCar(nullptr, {.id = 1});
    Object& mine = *player.spawner.Car(own);
    Object& theirs = *player.spawner.Car(other);

    // Only the own car of the player asked about answers, with each body part's paint.
    PaintsOf(mine, Paint::PartType::Body).front()->FromSetup(Recoloured(mine, Colour(0x123456FF)));
    const int body = static_cast<int>(Paint::PartType::Body);
    player.Car(other).CmdNeedPaintSettings(0, 1, body);
    player.Car(own).CmdNeedPaintSettings(0, 2, body);
    const std::size_t parts = PaintsOf(mine, Paint::PartType::Body, Search::Active).size();
    ASSERT_TRUE(Until([&] {
        return std::ranges::count(commands, Calls::CmdNeedPaintSettings::kCallId) == 2 && answers.size() == parts;
    }));
    EXPECT_EQ(PaintSetup::FromJson(answers.front().settings)->color, Colour(0x123456FF));
    EXPECT_TRUE(std::ranges::all_of(answers, [](const auto& answer) { return answer.aboutClientId == 2; }));

    // An answer paints the car it is about, on the game of the player who asked alone.
    const std::string blue = Recoloured(theirs, Colour(0x0000FFFF)).ToJson();
    const PaintSetup before = BodyPaint(theirs);
    player.Car(own).ClientGetPaintSettings(5, 1, body, blue);
    EXPECT_EQ(BodyPaint(theirs), before) << "another player asked";
    player.Car(own).ClientGetPaintSettings(0, 1, body, "{not json");
    EXPECT_EQ(BodyPaint(theirs), before);
    player.Car(own).ClientGetPaintSettings(0, 1, body, blue);
    EXPECT_EQ(BodyPaint(theirs).color, Colour(0x0000FFFF));

    struct Case {
        const char* what;
        NetPlayer* car;
        int version;
        int id;
        bool applies;
    };
    const Case cases[] = {
        {"a newer game's", &player.Car(other), U5C::Version() + 1, 1, false},
        {"another car's", &player.Car(other), U5C::Version(), 9, false},
        {"the own car's", &player.Car(own), U5C::Version(), 2, false},
        {"this car's", &player.Car(other), U5C::Version(), 1, true},
    };
    for (const Case& c : cases) {
        const Ref<Upgradable> u = Upgradable::Of(&c.car->Owner());
        const float before = u->last_et;
        c.car->RpcInstallSettingsRemotely(c.version, before + 0.01f, 0, 0, c.id);
        EXPECT_EQ(u->last_et != before, c.applies) << c.what;
    }
}

TEST_F(NetCarTest, TwoPlayersSeeEachOthersCarsWithTheirPaintWheelsAndLightsAndTheBodiesFollow) {
    Player& a = Join(Vec3(0, 1, 0));
    Player& b = Join(Vec3(10, 1, 0));
    const NetObjectId carA = SpawnCar(&a, {.id = 1}, Vec3(0, 1, 0));
    const NetObjectId carB = SpawnCar(&b, {.id = 2}, Vec3(10, 1, 0));

    // Each owner sets its look as the garage's parts would; the other sees it.
    struct Look {
        Player& owner;
        Player& other;
        NetObjectId car;
        std::int64_t colour;
    };
    // Both games share this test's scene, where a copy would push its own car: the owners hold their cars still.
    for (const auto& [owner, car] : {std::pair(&a, carA), std::pair(&b, carB)})
        owner->Car(car).Get<Rigidbody>()->SetKinematic(true);
    int frames = 0;
    ASSERT_TRUE(Until([&] { return ++frames == 3; })) << "the cars have started";
    for (const Look& look : {Look{a, b, carA, Colour(0xAA0000FF)}, Look{b, a, carB, Colour(0x0000AAFF)}}) {
        Object& own = look.owner.Car(look.car).Owner();
        const Ref<Paint> body = PaintsOf(own, Paint::PartType::Body).front();
        body->FromSetup(Recoloured(own, look.colour));
        body->SetToNetPlayerSyncVar();
        own.Get<LightsController>()->SideLights(true);
    }
    const std::string classic = Load<Template>("Wheels/classic")->Root().Name();
    const Ref<Wheel> wheel = b.Car(carA).Get<Axles>()->allWheels.front();
    ASSERT_TRUE(wheel->model);
    ASSERT_NE(wheel->model->Name(), classic) << "the car's own wheels are another set";
    a.Car(carA).PublishBuild("", "classic");
    for (const Look& look : {Look{a, b, carA, Colour(0xAA0000FF)}, Look{b, a, carB, Colour(0x0000AAFF)}}) {
        NetPlayer& shadow = look.other.Car(look.car);
        ASSERT_TRUE(Until([&] {
            return BodyPaint(shadow.Owner()).color == look.colour && shadow.Get<LightsController>()->side_lights_on &&
                   shadow.wheelsInited;
        }));
        EXPECT_FALSE(shadow.Get<LightsController>()->brake_lights_on);
        // The wheels rest on the owner's latest poses.
        const NetPlayer& own = look.owner.Car(look.car);
        ASSERT_EQ(shadow.wheels.size(), own.wheels.size());
        EXPECT_TRUE(Until(
            [&] { return Near(shadow.wheels.front()->wheelNewOnlinePos, own.wheels.front()->wheelOnlinePos, 1e-3f); }));
    }

    // A's wheel set reaches B's copy.
    EXPECT_TRUE(Until([&] { return wheel->model && wheel->model->Name() == classic; }));

    // A's car is carried off; B's copy follows it, a little behind, and comes to rest with it.
    Object& ownA = a.Car(carA).Owner();
    Object& shadowA = b.Car(carA).Owner();
    ownA.SetPosition(Vec3(0, 1, 20));
    EXPECT_TRUE(Until([&] { return Distance(shadowA.Position(), ownA.Position()) < 0.05f; }));
    EXPECT_TRUE(shadowA.Get<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(Until([&] { return Distance(b.Car(carB).Owner().Position(), a.Car(carB).Owner().Position()) < 0.05f; }))
        << "B's car stands where its owner left it on both games";
}

}  // namespace
}  // namespace marvek
