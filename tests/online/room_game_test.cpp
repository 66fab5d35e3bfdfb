#include "account/seed.h"
#include "account/service_process.h"
#include "driving/race/chicken.h"
#include "driving/race/race.h"
#include "driving/race/race_bonus.h"
#include "driving/scene/game_control.h"
#include "engine/assets/configuration.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "engine/core/text.h"
#include "engine/store/store.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets/input_field.h"
#include "garage/account/online_account.h"
#include "garage/garage_test.h"
#include "garage/rooms/online_rooms.h"
#include "garage/rooms/room_entry.h"
#include "online/ball/soccer_ball.h"
#include "online/doors/door.h"
#include "online/doors/lock.h"
#include "online/lobby/users_list.h"
#include "online/network/marvek_network_manager.h"
#include "room_client.h"
#include "room_process.h"
#include "shell/utilities/u5.h"
#include "support/web_server.h"
#include "webservice/account/muser.h"

namespace marvek {
namespace {

using namespace LobbyUtils;

struct Account {
    int id = 0;
    std::string name;
    std::string password;
};

/// The real garage against a real account service, in rooms of a real room server or of its own, with bare
/// players of the room layer beside it.
class RoomGameTest : public GarageTest {
protected:
    /// The room's server keeps to the wall clock, and passes on only so much a second, as a real game sends it.
    RoomGameTest()
        : GarageTest({.realtime = true}),
          service(folder.Path() / "service", ""),
          client(service.Host(), service.Port()),
          settings(account::LoadSettings(ProgramFolder() / account::kSettingsFile, folder.Path() / "service")),
          calls(client, settings) {
        Configuration::Get().SetForRun("service.address", service.Url() + "/");
        OpenGarage();
        manager = Find<MarvekNetworkManager>("MarvekNetworkManager");
        rooms = Find<OnlineRooms>("garage");
    }

    /// What the room server reads of a map, as the bake wrote it.
    static Json Facts(const std::string& map) {
        const std::string file = fmt::format("Rooms/{}.json", map);
        return Json::Parse(ReadBoundedFile(ProgramFolder() / "data" / file, 1 << 20).value_or(""), file);
    }

    Account MakeAccount(const std::string& name) {
        const std::string password = name + "-secret";
        EXPECT_EQ(calls.AddUser(name, password).body, "1");
        const std::string user = calls.GetUser(name, password).body;
        return {std::stoi(user.substr(0, user.find('|'))), name, password};
    }

    void LogIn(const Account& account) {
        OnlineAccount& online = *Find<OnlineAccount>("garage");
        online.user->id = account.id;
        online.user->username = account.name;
        Hub().saved_password = account.password;
    }

    void StartRoomServer(const std::string& map) {
        server = std::make_unique<RoomProcess>(
            folder.Path() / "room.log", std::vector<std::string>{"--service", service.Url(), "--listen", "127.0.0.1:0",
                                                                 "--map", map, "--name", "Airfield"});
    }

    std::string ListedRooms() const {
        return calls.Call("rooms.php", {{"hash", calls.Sign("starthash")}, {"starthash", "starthash"}}).body;
    }

    /// Frames of the game, with the bare players heard, until `condition` holds.
    bool Until(const std::function<bool()>& condition, double seconds = 20) {
        return FramesUntil(
            game,
            [&] {
                for (const auto& player : players) player->Poll();
                return condition();
            },
            seconds);
    }

    /// A bare player that the room has taken in, its car standing at `at`.
    RoomClient& Player(const Account& account, std::uint16_t port, Vec3 at) {
        players.push_back(std::make_unique<RoomClient>(U5C::Version()));
        RoomClient& player = *players.back();
        player.Connect(port);
        EXPECT_TRUE(Until([&] { return player.Up(); }));
        player.Send(PlayerRecord(account.id, account.name, account.password, "Vesta", at));
        EXPECT_TRUE(Until([&] { return player.Count<SetRoomTime>() > 0 || player.Lost(); })) << account.name;
        EXPECT_FALSE(player.Lost()) << account.name;
        return player;
    }

    /// The game joins the room that the list shows first, by its row, as a player does.
    void JoinListed() {
        Command("showservers");
        ASSERT_TRUE(Until([&] { return rooms->RoomListContent->ChildCount() > 0; }));
        for (const Ref<Object>& row : rooms->RoomListContent->Children()) {
            if (const auto entry = row->Get<RoomEntry>()) {
                entry->OnClick();
                break;
            }
        }
        Command("connect_room");
        ASSERT_EQ(Hub().mode, GarageMode::OnlineGame);
        ASSERT_TRUE(Until([&] { return manager->inRoom; }));
    }

    /// The room spaces a lock's starts by its own clock, which here runs slower than the game's.
    void SpaceLockStarts() {
        const auto spaced = std::chrono::steady_clock::now() + std::chrono::duration<float>(2 * Lock::kSwitchSpacing);
        ASSERT_TRUE(Until([&] { return std::chrono::steady_clock::now() > spaced; }));
    }

    bool DoorsAre(DoorStatus status) const {
        const auto doors = FindAll<Door>();
        return !doors.empty() &&
               std::ranges::all_of(doors, [&](const Ref<Door>& door) { return door->status == status; });
    }

    /// The place that holds a bonus now, or -1.
    static int PlaceOf(int bonus) {
        const Ref<Object> star = Find(fmt::format("bonus{}", bonus));
        const Ref<Object> place = star ? star->Parent() : nullptr;
        if (!place || !place->Name().starts_with("Place")) return -1;
        return ParseInt(place->Name().substr(5)).value_or(-1);
    }

    TemporaryFolder folder;
    account::ServiceProcess service;
    account::HttpClient client;
    account::ServiceSettings settings;
    account::GameCalls calls;
    std::unique_ptr<RoomProcess> server;
    std::vector<std::unique_ptr<RoomClient>> players;
    Ref<MarvekNetworkManager> manager;
    Ref<OnlineRooms> rooms;
};

TEST_F(RoomGameTest, StarsGateAndBallFollowTheRoomForEveryPlayerAndALateJoinerFindsTheGateAsItStands) {
    const Json facts = Facts("myachkovo");
    const Vec3 ballAt = facts.At("ball").At("position").AsVec3();
    ASSERT_EQ(facts.At("locks").Items().size(), 1u);
    const int lockId = facts.At("locks").Items().front().At("id").AsInt();
    const Account driver = MakeAccount("Driver"), rival = MakeAccount("Rival");
    StartRoomServer("myachkovo");

    // The rival comes first, with the car on the ball, and opens the gate before the driver is there.
    RoomClient& other = Player(rival, server->Port(), ballAt);
    other.Send(LockActionToServer{.lockId = lockId, .actionPos = 0, .playerId = rival.id});
    ASSERT_TRUE(Until([&] {
        other.Send(LockGetStatusToServer{.lockId = lockId, .playerId = rival.id});
        const auto heard = other.Heard<LockGetStatusToClient>();
        return !heard.empty() && heard.back().actionPos == 2;
    })) << "the room steps the lock to rest after the opening";

    LogIn(driver);
    ASSERT_NO_FATAL_FAILURE(JoinListed());
    const auto locks = FindAll<Lock>();
    ASSERT_EQ(locks.size(), 1u);
    // The pieces came after the map's own requests; now the map asks as it does when it loads with them.
    manager->LoadRoomObjects();
    EXPECT_TRUE(Until([&] { return locks.front()->actionPos == 2 && DoorsAre(DoorStatus::dsOpened); }))
        << "the gate stands open at once, and the lock waits to close it";

    // The ball stands where the room says, pushed off its spot by the rival's car.
    const auto ball = FindFirst<SoccerBall>();
    ASSERT_TRUE(ball);
    ASSERT_TRUE(Until([&] { return ball->getModelPosTime != SoccerBall::kNoneYet; }));
    EXPECT_GT(Length(ball->serverPos - ballAt), 1.0f);
    const auto told = other.Heard<BallPosToClient>();
    ASSERT_FALSE(told.empty());
    EXPECT_LT(Length(ball->serverPos - Vec3(told.back().x, told.back().y, told.back().z)), 0.01f);

    // The rival closes the gate on the driver's screen; the driver, in a car, opens it on the rival's.
    other.Forget();
    ASSERT_NO_FATAL_FAILURE(SpaceLockStarts());
    other.Send(LockActionToServer{.lockId = lockId, .actionPos = 2, .playerId = rival.id});
    ASSERT_TRUE(Until([&] { return other.Count<LockActionToClient>() > 0; }));
    EXPECT_TRUE(Until([&] { return DoorsAre(DoorStatus::dsClosed) && locks.front()->actionPos == 0; }));
    manager->gc->car = &CreateObject("car_stand_in");
    other.Forget();
    ASSERT_NO_FATAL_FAILURE(SpaceLockStarts());
    locks.front()->Switch(false);
    ASSERT_TRUE(Until([&] { return other.Count<LockActionToClient>() > 0; }));
    EXPECT_EQ(other.Heard<LockActionToClient>().front(),
              (LockActionToClient{.lockId = lockId, .actionPos = 0, .excludePlayerId = driver.id}));
    EXPECT_TRUE(Until([&] { return DoorsAre(DoorStatus::dsOpened); })) << "and the driver's own gate opens";
    game.Wait(1);
    EXPECT_EQ(locks.front()->actionPos, 2) << "its own start does not come back to run twice";

    // A star that the rival takes moves for the driver; one that the driver takes moves for both.
    std::vector<int> firstPlaces;
    for (const Json& place : facts.At("bonuses").Items()) firstPlaces.push_back(place.AsInt());
    ASSERT_EQ(firstPlaces, (std::vector<int>{1, 4, 5}));
    ASSERT_EQ(PlaceOf(1), 1);
    other.Send(PlayerGetBonusToServer{.bonusNumber = 1, .newBonusPos = 0});
    EXPECT_TRUE(Until([&] { return PlaceOf(1) == 0; }));
    const Ref<GameControl> scene = manager->gc;
    ASSERT_TRUE(scene && scene->race);
    other.Forget();
    scene->race->CompleteBonus(*Find("bonus2"), 1);
    ASSERT_TRUE(Until([&] { return other.Count<PlayerGetBonusToClients>() > 0; }));
    const PlayerGetBonusToClients moved = other.Heard<PlayerGetBonusToClients>().front();
    EXPECT_EQ(moved.bonusNumber, 2);
    EXPECT_THAT(moved.newBonusPos, testing::AllOf(testing::Ge(0), testing::Ne(0), testing::Ne(4), testing::Ne(5)))
        << "a free place";
    EXPECT_TRUE(Until([&] { return PlaceOf(2) == moved.newBonusPos; }));
}

TEST_F(RoomGameTest, AChickenThatACarMeetsTumblesAndItsStarsGoToThatPlayerAlone) {
    const Json facts = Facts("bridge");
    ASSERT_FALSE(facts.At("chickens").Items().empty());
    const Vec3 chickenAt = facts.At("chickens").Items().front().At("position").AsVec3();
    const Account driver = MakeAccount("Driver"), rival = MakeAccount("Rival");
    StartRoomServer("bridge");
    LogIn(driver);
    ASSERT_NO_FATAL_FAILURE(JoinListed());
    const Ref<GameControl> scene = manager->gc;
    ASSERT_TRUE(scene && scene->race);

    RoomClient& other = Player(rival, server->Port(), chickenAt);
    ASSERT_TRUE(Until([&] { return other.Count<PlayerHitChicken>() > 0; }));
    const PlayerHitChicken hit = other.Heard<PlayerHitChicken>().front();
    EXPECT_EQ(hit.playerId, rival.id);
    const Ref<Object> body = Find(fmt::format("chicken{}", hit.chickenId));
    ASSERT_TRUE(body);
    EXPECT_TRUE(Until([&] { return body->Get<Chicken>()->Tumbling(); }));
    EXPECT_FALSE(scene->race->showTxtBonus) << "the rival's stars are not the driver's";
    EXPECT_EQ(manager->chickens.size(), 7u);

    // Whatever the numbers, a hit skips what is not there, and gives stars only for the own player.
    struct Case {
        PlayerHitChicken message;
        bool stars;
    };
    for (const Case& tried : {Case{{Vec3(0), rival.id, 1, 99}, false}, Case{{Vec3(0), driver.id, 3, -1}, true},
                              Case{{Vec3(std::nanf("")), driver.id, 3, 0}, false}}) {
        scene->race->showTxtBonus = false;
        manager->OnPlayerHitChicken(tried.message);
        EXPECT_EQ(scene->race->showTxtBonus, tried.stars) << tried.message.chickenId;
    }
    manager->OnChickenPosToClient({.id = 200, .x = 1, .y = 2, .z = 3});
}

/// The panel of the room's players lies over the touch controls' corner: open, it is drawn and touched above them;
/// closed, the controls there take their taps again.
TEST_F(RoomGameTest, TheOpenPlayersPanelLiesOverTheTouchControls) {
    const Account driver = MakeAccount("Driver");
    StartRoomServer("myachkovo");
    LogIn(driver);
    ASSERT_NO_FATAL_FAILURE(JoinListed());
    const Ref<Object> controls = Find("Control");
    const Ref<Object> panel = Find("RoomPlayers");
    ASSERT_TRUE(controls && panel);
    const auto under = [](const Graphic* graphic, const Ref<Object>& root) {
        return graphic && graphic->Owner().IsWithin(*root);
    };
    // The controls' graphics where the open panel would lie, by the pixels at their middles.
    std::vector<Vec2> covered;
    ASSERT_TRUE(Until([&] {
        panel->Get<RoomPlayersList>()->ShowMe();
        game.Frame();
        const Rect open = panel->Get<UiRect>()->ScreenRect();
        panel->Get<RoomPlayersList>()->HideMe();
        game.Frame();
        covered.clear();
        for (const GraphicStack::Shown& shown : UiSystem::Get().stack.AllShown()) {
            const Rect both = Intersection(shown.box, open);
            if (shown.touchable && under(shown.graphic, controls) && HasArea(both)) covered.push_back(both.Center());
        }
        return !covered.empty();
    })) << "the controls have a button in the panel's corner";

    for (const Vec2& pixel : covered) {
        EXPECT_TRUE(under(UiSystem::Get().stack.GraphicAt(pixel), controls))
            << "closed, at " << pixel.x << " " << pixel.y;
    }
    game.Run("tap btnShowPlayers");
    game.Wait(kPageChange);
    for (const Vec2& pixel : covered) {
        EXPECT_TRUE(under(UiSystem::Get().stack.GraphicAt(pixel), panel)) << "open, at " << pixel.x << " " << pixel.y;
    }
    EXPECT_NO_THROW(game.Run("tap btnHidePlayers")) << "its close button is not covered";
    game.Wait(kPageChange);
    EXPECT_TRUE(panel->Get<RoomPlayersList>()->hidden);
    for (const Vec2& pixel : covered) {
        EXPECT_TRUE(under(UiSystem::Get().stack.GraphicAt(pixel), controls))
            << "closed again, at " << pixel.x << " " << pixel.y;
    }
}

TEST_F(RoomGameTest, AHostServesItsRoomToAPlayerFromTheListAndEndsItForBoth) {
    const Account driver = MakeAccount("Driver"), rival = MakeAccount("Rival");
    LogIn(driver);
    ProtectedStore().SetBool("ishost", true);
    ProtectedStore().SetInt("playerscount", 2);
    Command("showservers");
    Command("go_create_room");
    Command("map:myachkovo");
    rooms->inputServerName->SetText("Airfield");
    rooms->inputIpAddress->SetText("127.0.0.1");
    // A port that the system has just given out is free.
    std::uint16_t port = 0;
    {
        NetServer probe;
        ASSERT_TRUE(probe.Start("127.0.0.1", 0));
        port = probe.Port();
    }
    rooms->inputPort->SetText(std::to_string(port));
    Command("create_room");
    ASSERT_EQ(Hub().mode, GarageMode::OnlineGame);
    EXPECT_FALSE(manager->IsServerOnly());
    ASSERT_TRUE(Until([&] { return manager->inRoom; }));

    // The other player finds it in the list and is let in, checked with the service like the host.
    std::string listed;
    ASSERT_TRUE(Until([&] { return Contains(listed = ListedRooms(), "Airfield"); })) << listed;
    EXPECT_THAT(listed, testing::HasSubstr(fmt::format("|||127.0.0.1|||{}|||Airfield|||", port)));
    RoomClient& other = Player(rival, port, Vec3(0));
    EXPECT_TRUE(Until([&] { return Contains(ListedRooms(), "|||Airfield|||2|||4|||2|||"); }))
        << "both players are counted: " << ListedRooms();

    manager->ExitRoom();
    ASSERT_TRUE(Until([&] { return other.Count<ServerStopping>() > 0; }));
    EXPECT_EQ(other.Heard<ServerStopping>().front().messageEN, "The server is stopped.");
    ASSERT_TRUE(Until([&] { return other.Lost() && !manager->inRoom; }, 30));
    game.Wait(kPageChange);
    EXPECT_EQ(Hub().mode, GarageMode::Menu);
    EXPECT_TRUE(Hub().car);
    EXPECT_FALSE(U5::IsOnline());
    EXPECT_TRUE(Until([&] { return !Contains(ListedRooms(), "Airfield"); }));
}

}  // namespace
}  // namespace marvek
