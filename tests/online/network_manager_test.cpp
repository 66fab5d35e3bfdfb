/*
 * Runs the real garage and its network manager against a local web server and, where a room is
 * needed, a room server on the same machine. The web server answers the list of rooms and notes
 * what is announced; the room server receives the player's messages and sends replies, chat and
 * cars. The fixtures build on one another: the garage with its web service, then a room that can
 * be joined, then a room that also spawns cars. Time passes in game frames, so the tests wait for
 * a condition and poll by hand those network ends that the game does not drive.
 */
#include <numeric>

#include "driving/scene/game_control.h"
#include "engine/assets/configuration.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/net/object_client.h"
#include "engine/net/object_server.h"
#include "engine/net/server.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/widgets/input_field.h"
#include "garage/account/online_account.h"
#include "garage/garage_test.h"
#include "garage/rooms/online_rooms.h"
#include "garage/rooms/room_entry.h"
#include "online/car/net_player.h"
#include "online/doors/door.h"
#include "online/network/marvek_network_manager.h"
#include "online/network/net_physic.h"
#include "online/network/roles.h"
#include "online/tags/name_tags.h"
#include "shell/messages/user_message.h"
#include "shell/utilities/u5.h"
#include "support/web_server.h"
#include "vehicle/controls/control.h"
#include "webservice/account/muser.h"
#include "webservice/service/qor_server.h"
#include "world/sky/background.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

using namespace LobbyUtils;
using testing::HasSubstr;

constexpr int kOwnId = 42;

/// A player's car in the room, with its name.
struct TestCar : Component, RoomCar {
    std::string nick;
    std::string PlayerNick() const override { return nick; }
};
COMPONENT(TestCar) {
    FIELDS(nick);
}

/// Serves a room in the test, and notes what it was asked.
struct TestHosting : RoomHosting {
    // Static because the factory gives each hosting away as a unique_ptr: the tests reach the
    // objects and steer them through these. The values outlast a test, so one that counts rooms
    // clears the list first.
    static inline std::vector<Room> started;
    static inline bool refuse = false;
    // Not an owner; valid while the hosting that started last still exists.
    static inline TestHosting* last = nullptr;
    NetServer server{NetSettings{.version = U5C::Version()}};
    // Notes the room even when it then refuses, so refused attempts count in the list. Port 0 lets
    // the system choose a free one, so the room's own port is noted but not listened on.
    bool Start(const Room& room) override {
        started.push_back(room);
        last = this;
        return !refuse && server.Start("127.0.0.1", 0);
    }
    void Stop() override { server.Stop(); }
    void Poll() override { server.Poll(); }
    NetServer& Server() override { return server; }
    void OnPlayers(Joined, Left) override {}
};

/// The real garage with its network manager, against a web service that the test answers.
class NetworkManagerTest : public GarageTest {
protected:
    NetworkManagerTest() {
        // The address and an answer are in place before the garage opens, so that requests made
        // while it starts reach the test's server. Members are built before this body runs, so the
        // server already has its address.
        Configuration::Get().SetForRun("service.address", web.Address() + "/");
        web.Answer(200, "");
        OpenGarage();
        manager = Find<MarvekNetworkManager>("MarvekNetworkManager");
        rooms = Find<OnlineRooms>("garage");
    }

    // The factory is shared by the whole process; emptying it keeps a TestHosting from serving the
    // next test.
    ~NetworkManagerTest() override { RoomHostingFactory() = {}; }

    /// The account of the player, as if logged in.
    void LogIn() {
        OnlineAccount& account = *Find<OnlineAccount>("garage");
        // The id also names the player's car, car_42, and picks the start place.
        account.user->id = kOwnId;
        account.user->username = "Driver";
        Hub().saved_password = "secret";
    }

    /// A refresh of the list, until it has ended; true when its completion ran.
    bool Refresh(const std::string& reply) {
        web.Answer(200, reply);
        bool done = false;
        // The end of a refresh and its completion are separate things: a list that breaks off
        // clears RefreshingRooms without calling the completion, which makes the result false.
        manager->RefreshRoomLabels([&done] { done = true; });
        EXPECT_TRUE(FramesUntil(game, [&] { return !manager->RefreshingRooms; }));
        return done;
    }

    WebServer web;
    Ref<MarvekNetworkManager> manager;
    Ref<OnlineRooms> rooms;
};

TEST_F(NetworkManagerTest, TheListOfRoomsReadsWholeRecordsAndEndsEveryRefresh) {
    EXPECT_TRUE(Refresh(""));
    EXPECT_TRUE(manager->rooms.empty());

    // Fields are parted by ||| and a record ends with &&&. In order they are id, address, port,
    // name, players, most players, map, password and version; the six bars in a row enclose an
    // empty password.
    ASSERT_TRUE(Refresh("12|||10.0.0.5|||27|||Друзья|||3|||10|||2||||||150&&&"));
    ASSERT_EQ(manager->rooms.size(), 1u);
    const RoomInfo& room = manager->rooms.at(12);
    EXPECT_EQ(room, (RoomInfo{12, "10.0.0.5", 27, 3, 10, 2, "Друзья", "", 150}));

    // A bad record ends the list there; what came before it stays, and the next refresh may ask again.
    struct Case {
        const char* reply;
        std::size_t kept;
    };
    // The first reply lacks the version in its second record, so one room is kept. The second has
    // a player count that is no number in its first record, so none is. The third repeats id 1,
    // and the room read first stays.
    for (const Case& bad : {Case{"1|||a|||2|||n|||0|||4|||0|||p|||1&&&2|||b|||3|||m|||0|||4|||0|||p&&&", 1},
                            Case{"1|||a|||2|||n|||x|||4|||0|||p|||1&&&", 0},
                            Case{"1|||a|||2|||n|||0|||4|||0|||p|||1&&&1|||b|||3|||m|||0|||4|||0|||p|||1&&&", 1}}) {
        SCOPED_TRACE(bad.reply);
        EXPECT_FALSE(Refresh(bad.reply));
        EXPECT_EQ(manager->rooms.size(), bad.kept);
        EXPECT_FALSE(manager->RefreshingRooms);
    }

    // One that fails on the wire ends as well, and keeps the list.
    web.Answer(500, "");
    bool done = false;
    manager->RefreshRoomLabels([&done] { done = true; });
    ASSERT_TRUE(FramesUntil(game, [&] { return !manager->RefreshingRooms; }));
    EXPECT_FALSE(done);
    // The one room is that of the last bad reply above.
    EXPECT_EQ(manager->rooms.size(), 1u);
}

TEST_F(NetworkManagerTest, ARefreshAskedForWhileOneRunsIsIgnored) {
    // The third value holds back the replies to requests for rooms until ReleaseHeld, which keeps
    // the first refresh running while the second is asked for.
    web.SetHandler([](const WebRequest& request) { return WebReply{200, "", Contains(request.target, "rooms")}; });
    const auto asked = [&] {
        return std::ranges::count_if(web.Requests(), [](const WebRequest& r) { return Contains(r.target, "rooms"); });
    };
    int first = 0, second = 0;
    manager->RefreshRoomLabels([&first] { ++first; });
    manager->RefreshRoomLabels([&second] { ++second; });
    // The request must have reached the server before the release, or there would be no reply to
    // let go.
    ASSERT_TRUE(FramesUntil(game, [&] { return asked() == 1; }));
    web.ReleaseHeld();
    ASSERT_TRUE(FramesUntil(game, [&] { return !manager->RefreshingRooms; }));
    EXPECT_EQ(first, 1);
    // The second completion is dropped, not kept for later, so a caller cannot count on its being
    // run.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(asked(), 1);
}

TEST_F(NetworkManagerTest, TheRowsCountThePlayersAndALockedRoomJoinsOnlyWithItsPassword) {
    LogIn();
    const int version = U5C::Version();
    // The first room is open, with 3 players on map 2; the second has 5 players, map 99 and the
    // password "pass". Their ports are 1 and 2, which tells below which one was joined.
    web.Answer(200, fmt::format("1|||127.0.0.1|||1|||Open|||3|||10|||2||||||{0}&&&"
                                "2|||127.0.0.1|||2|||Locked|||5|||10|||99|||pass|||{0}&&&",
                                version));
    Command("showservers");
    ASSERT_TRUE(FramesUntil(game, [&] { return rooms->RoomListContent->ChildCount() == 2; }));
    ASSERT_FALSE(rooms->txtPlayersOnline.empty());
    // The total over the rooms: 3 + 5.
    EXPECT_EQ(rooms->txtPlayersOnline.front()->Text(), "8");
    EXPECT_TRUE(Hub().cant_connect) << "no row is chosen yet";

    std::vector<Ref<RoomEntry>> rows;
    for (const Ref<Object>& row : rooms->RoomListContent->Children()) {
        if (const auto entry = row->Get<RoomEntry>()) rows.push_back(entry);
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->roomName, "Locked") << "more players go first";
    EXPECT_EQ(rows[0]->mapname, "kosa") << "a map beyond the list is the last";
    // A click chooses the row: it lets the player connect and hands the room's map to the manager.
    rows[0]->OnClick();
    EXPECT_FALSE(Hub().cant_connect);
    EXPECT_EQ(manager->roomMap, "kosa");

    Command("connect_room");
    EXPECT_EQ(Hub().mode, GarageMode::EnterLockedRoom);
    EXPECT_EQ(Hub().lockedRoom, "Locked");
    rooms->inputLockedPassword->SetText("wrong");
    Command("join_locked_room");
    EXPECT_EQ(Hub().mode, GarageMode::EnterLockedRoom);
    // The port is still the 0 from before any join, so the wrong password was stopped before the
    // manager took over the room.
    EXPECT_EQ(manager->port, 0) << "nothing was joined";
    EXPECT_TRUE(rooms->btnWrongPassword->Active());
    rooms->inputLockedPassword->SetText("pass");
    rooms->JoinLockedRoom();
    EXPECT_EQ(Hub().mode, GarageMode::OnlineGame);
    EXPECT_EQ(manager->port, 2);
    // Nothing listens there: the garage comes back.
    ASSERT_TRUE(FramesUntil(game, [&] { return !manager->Client().Active(); }));
    // The connection ends first and the page follows after its change, so the mode is checked only
    // after this pause.
    game.Wait(kPageChange);
    EXPECT_EQ(Hub().mode, GarageMode::Menu);
}

TEST_F(NetworkManagerTest, MakingARoomChecksItsFieldsAndAnnouncesOnlyARoomThatIsServed) {
    // The list is static and may hold rooms from an earlier test.
    TestHosting::started.clear();
    ProtectedStore().SetInt("playerscount", 6);
    ProtectedStore().SetInt("gamestyle", 3);
    Command("showservers");
    Command("go_create_room");
    ASSERT_EQ(Hub().mode, GarageMode::OnlineCreateRoom);
    EXPECT_FALSE(rooms->inputServerName->Text().empty());
    EXPECT_FALSE(rooms->CreateRoomError->Active());

    // The black hole has a map of its own.
    rooms->inputServerName->SetText(" черная  Дыра ");
    rooms->ServerTextEdit();
    EXPECT_TRUE(rooms->btnBH->Active());
    EXPECT_NE(rooms->inputServerName->Text(), " черная  Дыра ");

    // Sochi allows free ride and laps; myachkovo none, so laps fall back to the last style.
    Command("map:sochi");
    EXPECT_EQ(ProtectedStore().GetInt("gamestyle"), 3);
    EXPECT_TRUE(rooms->lbLaps->Active());
    Command("map:bridge");
    EXPECT_EQ(ProtectedStore().GetInt("gamestyle"), 2);
    EXPECT_FALSE(rooms->lbLaps->Active());

    rooms->inputIpAddress->SetText("127.0.0.1");
    struct Case {
        const char* name;
        const char* port;
    };
    // Ports run from 1 to 65535. A name may hold neither | nor &, the characters that part the
    // fields and records in the list of rooms.
    for (const Case& bad :
         {Case{"Room", "0"}, Case{"Room", "65536"}, Case{"Room", "x"}, Case{"A|B", "7000"}, Case{"A&B", "7000"}}) {
        SCOPED_TRACE(bad.name + std::string(" ") + bad.port);
        // Hidden again for each case, or the error of the case before would pass for this one's.
        rooms->CreateRoomError->SetActive(false);
        rooms->inputServerName->SetText(bad.name);
        rooms->inputPort->SetText(bad.port);
        Command("create_room");
        EXPECT_TRUE(rooms->CreateRoomError->Active());
    }
    EXPECT_TRUE(TestHosting::started.empty());

    // A game that cannot serve rooms says so.
    RoomHostingFactory() = {};
    rooms->CreateRoomError->SetActive(false);
    rooms->inputServerName->SetText("Room");
    rooms->inputPort->SetText("7000");
    Command("create_room");
    EXPECT_TRUE(rooms->CreateRoomError->Active());
    EXPECT_EQ(Hub().mode, GarageMode::OnlineCreateRoom);
    RoomHostingFactory() = [] { return std::make_unique<TestHosting>(); };

    // A room that cannot be served is not announced.
    const std::size_t asked = web.RequestCount();
    TestHosting::refuse = true;
    rooms->inputServerName->SetText("Room");
    rooms->inputPort->SetText("7000");
    Command("create_room");
    TestHosting::refuse = false;
    EXPECT_TRUE(rooms->CreateRoomError->Active());
    // Gives an announcement time to arrive, since its absence can be judged only after a wait.
    game.Wait(0.5);
    for (std::size_t i = asked; i < web.Requests().size(); ++i) {
        EXPECT_THAT(web.Requests()[i].target, testing::Not(HasSubstr("addroom")));
    }

    // 40 is beyond the list of maps, so the last one, kosa, is taken, as in the list of rooms. The
    // stored style 2 is too high for it and becomes 1.
    ProtectedStore().SetInt("CreateOnlineMap", 40);
    rooms->CreateRoomError->SetActive(false);
    Command("create_room");
    // The refused attempt was noted too, so the room that is served is the second.
    ASSERT_EQ(TestHosting::started.size(), 2u);
    // The stored playerscount of 6 is not the number of players itself: the room made from it
    // takes 8.
    EXPECT_EQ(TestHosting::started.back().maxPlayers, 8);
    EXPECT_EQ(TestHosting::started.back().gameStyle, 1) << "the last style that the spit allows";
    EXPECT_EQ(TestHosting::started.back().map, "kosa");
    EXPECT_EQ(TestHosting::started.back().port, 7000);
    EXPECT_EQ(Hub().mode, GarageMode::OnlineGame);
    ASSERT_TRUE(FramesUntil(game, [&] {
        for (const WebRequest& request : web.Requests()) {
            // The first announcement found decides the result, by whether its body carries the
            // player limit.
            if (Contains(request.target, "addroom")) return Contains(request.body, "max_players=8");
        }
        return false;
    }));
    EXPECT_TRUE(manager->IsServerOnly());
}

TEST_F(NetworkManagerTest, AServedRoomTellsItsPlayersThatItStopsAndEndsAfterAPause) {
    RoomHostingFactory() = [] { return std::make_unique<TestHosting>(); };
    ASSERT_TRUE(manager->StartRoom({{"127.0.0.1", 0, "Friends", "", "sochi"}, 10, false}));
    // Refers into the hosting that the manager's room uses, so it is read only before the room
    // ends.
    NetServer& served = TestHosting::last->server;
    NetClient player(NetSettings{.version = U5C::Version()});
    std::vector<ServerStopping> heard;
    player.On(ServerStopping::kNetId, [&heard](NetConnectionId, std::string_view payload) {
        heard.push_back(DecodeFields<ServerStopping>(payload));
    });
    player.Connect("127.0.0.1", served.Port());
    // Both ends must know of the connection: the player may count as connected before the server
    // lists it, and a notice sent too early would miss it. The player is not part of the game and
    // needs its own Poll.
    ASSERT_TRUE(FramesUntil(game, [&] {
        player.Poll();
        return player.Connected() && served.Connections().size() == 1;
    }));

    manager->ExitRoom();
    ASSERT_TRUE(FramesUntil(game, [&] {
        player.Poll();
        return !heard.empty();
    }));
    EXPECT_EQ(heard.front(), (ServerStopping{"The server is stopped.", "Сервер остановлен."}));
    EXPECT_TRUE(manager->IsServerOnly()) << "the room is served until the pause is over";
    // Half a second past the pause, so that the end does not hang on one frame. By then the helper
    // object is gone, and the request that takes the room off the list follows.
    game.Wait(ServerShutdown::kDelay + 0.5f);
    EXPECT_FALSE(manager->IsServerOnly());
    EXPECT_FALSE(Find("ServerShutdown"));
    ASSERT_TRUE(FramesUntil(game, [&] {
        return std::ranges::any_of(web.Requests(), [](const WebRequest& request) {
            return Contains(request.target, "delroom") && Contains(request.body, "room_name=Friends");
        });
    }));
}

TEST_F(NetworkManagerTest, ARoomClockOf1500SecondsShowsSixInTheMorning) {
    const Ref<Background> background = Find<Background>("Background");
    ASSERT_TRUE(background);
    // With this set, a day of the sky lasts 1200 seconds of room time. 1500 is one whole day and
    // 300 seconds, and 300 / 1200 * 24 = 6 hours. The room time itself is kept at 1500 and not
    // folded into one day.
    background->SetSkyCycleWithServerTimeDiv1200 = true;
    manager->OnSetRoomTime({1200 + 300});
    EXPECT_EQ(manager->roomTime, 1500);
    EXPECT_FLOAT_EQ(Find<Sky>("Sky")->DayTime, 6);
    manager->OnSetRoomTime({std::nan("")});
    EXPECT_EQ(manager->roomTime, 1500) << "a clock that is no number is ignored";
    game.Wait(1);
    // The clock runs on by itself between two messages from the server; the bound is loose because
    // frames need not add up to exactly one second.
    EXPECT_GT(manager->roomTime, 1500.5);
}

TEST_F(NetworkManagerTest, TheOwnLeaveEndsTheRoomAndLeavingOfflineDoesNothing) {
    LogIn();
    // Set by hand, without a connection, so that the message alone has to end the room.
    manager->inRoom = true;
    CreateObject(fmt::format("car_{}", kOwnId));
    manager->OnPlayerLeaveRoom({kOwnId});
    EXPECT_FALSE(manager->inRoom);
    EXPECT_FALSE(Find(fmt::format("car_{}", kOwnId)));

    const GarageMode page = Hub().mode;
    // Starts after the leave above, so the log holds the lines of the second call alone. ExitRoom
    // notes itself, but outside a room it must not go on to the clean-up that logs
    // DeleteAllAvatars.
    const LogCapture log;
    manager->ExitRoom();
    EXPECT_THAT(log.Text(), HasSubstr("ExitRoom"));
    EXPECT_THAT(log.Text(), testing::Not(HasSubstr("DeleteAllAvatars")));
    EXPECT_EQ(Hub().mode, page);
}

TEST_F(NetworkManagerTest, ALeavingPlayersTagsGoWithTheCarAndLeavingTheRoomTakesEveryTag) {
    manager->inRoom = true;
    // Two players with a tag of each kind, four in all. InitAvatar names each tag by the id, as
    // avatar_5 or avatar3d_5, and those names are what the checks look for.
    for (const int id : {5, 6}) {
        CreateObject(fmt::format("car_{}", id)).Add<TestCar>().nick = fmt::format("Player {}", id);
        for (const char* kind : {"GUI/UserAvatar", "GUI/Avatar3D"}) {
            Instantiate(Load<Template>(kind)->Root())->Get<PlayerTag>()->InitAvatar(id);
        }
    }
    ASSERT_TRUE(Find<UserAvatar>("avatar_5"));
    ASSERT_TRUE(Find<Avatar3D>("avatar3d_5"));
    manager->OnPlayerLeaveRoom({5});
    EXPECT_FALSE(Find("avatar_5"));
    EXPECT_FALSE(Find("avatar3d_5"));
    EXPECT_TRUE(Find("avatar_6"));

    // Hidden ones too.
    Find("avatar3d_6")->SetActive(false);
    manager->DisconnectOnlineMap();
    // Search::All takes in inactive objects; without it the tag hidden above could remain
    // unnoticed.
    EXPECT_TRUE(FindAll<PlayerTag>(Search::All).empty());
}

TEST_F(NetworkManagerTest, RepeatedChatIsDroppedOnlyFromTheSamePlayerWithHideSpamOn) {
    CreateObject("car_5").Add<TestCar>().nick = "Anna";
    CreateObject("car_6").Add<TestCar>().nick = "Boris";
    const auto line = [](int id, std::string text) {
        return MarvekMessageToClient{MessageToClientKind::RetranslateClientChatMessage, id, std::move(text)};
    };
    struct Case {
        bool hideSpam;
        int second;
        std::size_t shown;
    };
    // The second line differs from the first by one character, so close likeness counts as
    // repetition, not just equal text. With hideSpam on, player 5 repeating himself shows one
    // line, and the same words from player 6 show both; with it off, nothing is dropped.
    for (const Case& chat : {Case{true, 5, 1}, Case{true, 6, 2}, Case{false, 5, 2}}) {
        // Otherwise the lines of the case before would count, and could themselves make the first
        // line a repetition.
        manager->lastMessages.clear();
        ProtectedStore().SetBool("hideSpam", chat.hideSpam);
        manager->OnMessageToClient(line(5, "hello all"));
        manager->OnMessageToClient(line(chat.second, "hello all!"));
        EXPECT_EQ(manager->lastMessages.size(), chat.shown) << chat.hideSpam << " " << chat.second;
    }
    manager->lastMessages.clear();
    manager->OnMessageToClient({MessageToClientKind::RetranslateClientChatMessage, 5, std::nullopt});
    EXPECT_EQ(manager->lastMessages.size(), 1u) << "a missing text reads as empty";
}

TEST_F(NetworkManagerTest, ANewCarStartsAtAFreePlaceThatTheOwnIdPicksFirst) {
    LogIn();
    std::vector<Ref<Object>> places;
    // Numbers that the map lacks are skipped, so an index into the list need not be the number in
    // a place's name.
    for (int place = 0; place < MarvekNetworkManager::kStartPlaces; ++place) {
        if (const Ref<Object> found = Find(fmt::format("StartPos{}", place))) places.push_back(found);
    }
    ASSERT_GE(places.size(), 3u) << "the map's start places";
    // The search starts at the id modulo the number of places: with ten places, 42 % 10 = 2. From
    // there it goes up and wraps round at the end.
    const std::size_t first = kOwnId % places.size();
    const auto at = [&](std::size_t step) { return places[(first + step) % places.size()]; };
    struct Case {
        std::vector<std::size_t> taken;  ///< places with a car beside them, counted from the one that the id picks
        std::size_t start;
    };
    // The case where all places are taken: the one that the id picks is used all the same, so a
    // start is still found.
    std::vector<std::size_t> every(places.size());
    std::iota(every.begin(), every.end(), 0);
    for (const Case& c : {Case{{}, 0}, Case{{0}, 1}, Case{{0, 1}, 2}, Case{{1}, 0}, Case{every, 0}}) {
        std::vector<Ref<Object>> cars;
        for (const std::size_t step : c.taken) {
            cars.push_back(&CreateObject(fmt::format("car_{}", cars.size() + 1)));
            cars.back()->Add<TestCar>();
            // Beside the place, a little over one unit off, so that a place counts as taken when a
            // car is near and not just exactly on it.
            cars.back()->SetPosition(at(step)->Position() + Vec3(0.5f, 0, 1));
        }
        const Ref<Object> start = manager->GetPositionForPlayerCreate();
        ASSERT_TRUE(start);
        EXPECT_EQ(start->Name(), at(c.start)->Name()) << c.taken.size() << " taken";
        // Removed at once, or these cars would still hold their places in the next case.
        for (const Ref<Object>& car : cars) DestroyNow(car);
    }
}

/// A room in the test, on the room layer's own server, that notes what it hears.
class JoinTest : public NetworkManagerTest {
protected:
    JoinTest() {
        // EXPECT, because an ASSERT returns from the function and cannot be used in a constructor.
        EXPECT_TRUE(room.Start("127.0.0.1", 0));
        room.OnConnected([this](NetConnectionId connection) { client = connection; });
        for (const std::uint16_t id :
             {DoorGetStatusToServer::kNetId, CreatePlayer::kNetId, MarvekMessageToServer::kNetId}) {
            // Each handler keeps its own copy of the id, and the payload is copied into a string
            // because it comes as a view. The list thus holds the messages in the order of their
            // arrival.
            room.On(id, [this, id](NetConnectionId, std::string_view payload) {
                heard.emplace_back(id, std::string(payload));
            });
        }
    }

    // The room is not driven by the game's frames, so it is polled here before each look at the
    // condition; waiting with FramesUntil alone would leave it silent.
    bool Until(const std::function<bool()>& condition) {
        return FramesUntil(game, [&] {
            room.Poll();
            return condition();
        });
    }

    template <class Message>
    void Tell(const Message& message) {
        // Needs a player who has connected, as client is 0 until then. The id goes beside the
        // fields, so EncodeFields is used and not EncodeMessage.
        room.Send(client, Message::kNetId, EncodeFields(message));
    }

    void Join() {
        LogIn();
        // The door must stand before the join, because the player asks for the state of the doors
        // on the way in. That request and CreatePlayer are the two messages waited for below.
        CreateObject("Door7").Add<Door>().id = 7;
        manager->SelectRoom({"127.0.0.1", room.Port(), "Room", "", "sochi"});
        rooms->ConnectSelectedRoom();
        EXPECT_EQ(Hub().mode, GarageMode::OnlineGame);
        // These checks are fatal only inside Join, so a test wraps the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(Until([&] { return heard.size() >= 2; }));
        ASSERT_TRUE(manager->inRoom);
    }

    NetServer room{NetSettings{.version = U5C::Version()}};
    NetConnectionId client = 0;
    std::vector<std::pair<std::uint16_t, std::string>> heard;
};

TEST_F(JoinTest, TheStatusRequestsGoAheadOfThePlayerAndChatGoesBothWays) {
    ASSERT_NO_FATAL_FAILURE(Join());
    // The door is asked about ahead of the player's own car, and the request carries the door's id
    // and the player's.
    ASSERT_EQ(heard[0].first, DoorGetStatusToServer::kNetId);
    EXPECT_EQ(DecodeFields<DoorGetStatusToServer>(heard[0].second), (DoorGetStatusToServer{7, kOwnId}));
    ASSERT_EQ(heard[1].first, CreatePlayer::kNetId);
    const CreatePlayer player = DecodeFields<CreatePlayer>(heard[1].second);
    EXPECT_EQ(player.id, kOwnId);
    EXPECT_EQ(player.password, "secret");
    EXPECT_EQ(player.nick, "Driver");
    EXPECT_EQ(player.template_name, ProtectedStore().GetString("CarName", "Uaz"));
    EXPECT_EQ(player.upgrades, Hub().upgrades_string);
    EXPECT_EQ(player.paint_body_setup, Hub().paint_body_setup);

    // The touch controls' chat entry says it to the room, which says it back to all with the sender's name.
    const auto control = FindFirst<Control>();
    ASSERT_TRUE(control);
    control->input->SetText("привет");
    control->ChatEnter();
    ASSERT_TRUE(Until([&] { return heard.size() == 3; }));
    EXPECT_EQ(DecodeFields<MarvekMessageToServer>(heard[2].second),
              (MarvekMessageToServer{MessageToServerKind::ClientSendChatMessageToServer, kOwnId, "привет"}));
    // 25 letters: the line below shows the first 20 and two dots in place of the rest.
    CreateObject("car_9").Add<TestCar>().nick = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    Tell(MarvekMessageToClient{MessageToClientKind::RetranslateClientChatMessage, 9, "здравствуй"});
    ASSERT_TRUE(Until([&] { return !FindAll<UserMessage>().empty(); }));
    EXPECT_EQ(FindAll<UserMessage>().back()->text->Text(), "ABCDEFGHIJKLMNOPQRST..:здравствуй");
}

TEST_F(JoinTest, ChatThatComesBeforeTheTouchControlsAreUpWaitsForThem) {
    ASSERT_NO_FATAL_FAILURE(Join());
    const auto control = FindFirst<Control>();
    ASSERT_TRUE(control);
    rooms->ActivateControl(false);
    CreateObject("car_9").Add<TestCar>().nick = "Anna";
    for (const char* line : {"first", "second"})
        Tell(MarvekMessageToClient{MessageToClientKind::RetranslateClientChatMessage, 9, line});
    // The lines arrive and are recorded while the controls are off; what waits is their display,
    // which later keeps the order of arrival.
    ASSERT_TRUE(Until([&] { return manager->lastMessages.size() == 2; }));
    EXPECT_TRUE(control->ChatLines().empty());
    rooms->ActivateControl(true);
    EXPECT_TRUE(Until([&] { return control->ChatLines() == std::vector<std::string>{"Anna:first", "Anna:second"}; }));

    // Lines that wait in a room that is left are not shown in the next.
    rooms->ActivateControl(false);
    Tell(MarvekMessageToClient{MessageToClientKind::RetranslateClientChatMessage, 9, "third"});
    ASSERT_TRUE(Until([&] { return manager->lastMessages.size() == 3; }));
    // Leaving must empty the queue, not just stop showing it: the third line has arrived but was
    // never shown.
    manager->DisconnectOnlineMap();
    EXPECT_TRUE(manager->chatWaiting.empty());
}

TEST_F(JoinTest, AStoppingServerLeavesItsNoticeAndTheGarageComesBack) {
    ASSERT_NO_FATAL_FAILURE(Join());
    Tell(ServerStopping{"Bye.", "Пока."});
    ASSERT_TRUE(Until([&] { return !manager->inRoom && !manager->Client().Active(); }));
    // The modal page comes up with the change of page, after the connection has ended.
    game.Wait(kPageChange);
    EXPECT_EQ(Hub().mode, GarageMode::ModalMessage) << "the stored notice shows on the way to the menu";
    EXPECT_EQ(Hub().ModalMessage_text_en, "Bye.");
    EXPECT_EQ(Hub().ModalMessage_text_ru, "Пока.");
    EXPECT_TRUE(Hub().car);
    EXPECT_FALSE(U5::IsOnline());
}

TEST_F(JoinTest, ALostConnectionRestoresTheGarage) {
    ASSERT_NO_FATAL_FAILURE(Join());
    room.Stop();
    // The room has stopped and needs no more polling, so the game's frames alone must notice the
    // loss.
    ASSERT_TRUE(FramesUntil(game, [&] { return !manager->inRoom && !manager->Client().Active(); }));
    game.Wait(kPageChange);
    EXPECT_EQ(Hub().mode, GarageMode::Menu);
    EXPECT_TRUE(Hub().car);
    // The loss has already restored the garage; leaving again must neither change the page nor
    // take the car away.
    manager->DisconnectOnlineMap();
    game.Wait(kPageChange);
    EXPECT_EQ(Hub().mode, GarageMode::Menu) << "a second restore changes nothing";
    EXPECT_TRUE(Hub().car);
}

/// The room serves the room's objects as well: the players' cars.
class RoomCarTest : public JoinTest {
protected:
    // Refers to the room of the base class. Being a member of the derived one, it is destroyed
    // before that room.
    NetObjectServer cars{room};
};

TEST_F(RoomCarTest, ThePlayersCarComesFromTheRoomAsTheOwnCarAndGoesWhenTheConnectionEnds) {
    ASSERT_NO_FATAL_FAILURE(Join());
    // The id makes the car's name, car_42, and being the player's own it makes the car the one to
    // drive instead of a shadow of someone else's.
    NetSyncBehaviour<NetPlayerFields> values({.id = kOwnId, .nick = "Driver"});
    const NetObjectId id = cars.Spawn(client, ProtectedStore().GetString("CarName", "Uaz"), {&values});
    // Having the object and owning it are both waited for, as the checks below need the car to be
    // the player's own.
    ASSERT_TRUE(Until([&] { return manager->Objects().Has(id) && manager->Objects().Owns(id); }));
    const Ref<Object> car = Find("car_42");
    ASSERT_TRUE(car);
    const auto player = car->Get<NetPlayer>();
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->netshadow);
    EXPECT_TRUE(player->online_game);
    EXPECT_EQ(manager->carNetPhysic, car->Get<NetPhysic>());
    EXPECT_EQ(FindFirst<GameControl>(Search::All)->car, car) << "the room's car is the one driven";

    room.Stop();
    ASSERT_TRUE(FramesUntil(game, [&] { return !manager->Client().Active(); }));
    // One more frame, so that the removal that follows the end of the connection is done; the
    // reference then reads as empty.
    game.Frame();
    EXPECT_FALSE(car) << "the room's cars go with its connection";
}

}  // namespace
}  // namespace marvek
