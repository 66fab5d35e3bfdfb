/*
 * Keeps the list of rooms that the web service returns, joins a chosen room or serves one in this
 * process, and builds the online game once the connection stands. `SelectRoom` only stores a
 * choice; `ConnectRoom` or `StartRoom` sets the client going, and the callback set in `OnCreate`
 * then leads through `OnClientConnect` and `LoadRoomGame` to `LoadPlayerOnline`, which asks the
 * server for the player's car. `OnFrame` drives it all by polling the served room, the client and
 * the cars. The start place in `trp` is shared with the car spawner, while `players` and the two
 * collision maps are keyed by player id.
 */
#include "online/network/marvek_network_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "driving/race/race.h"
#include "driving/race/race_lights.h"
#include "driving/scene/game_control.h"
#include "driving/scene/roles.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/checked.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/net/codec.h"
#include "engine/net/object_client.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "garage/account/online_account.h"
#include "garage/hub/garage.h"
#include "garage/rooms/online_rooms.h"
#include "online/car/net_car_spawner.h"
#include "online/doors/lock.h"
#include "online/lobby/users_list.h"
#include "online/network/net_physic.h"
#include "online/network/roles.h"
#include "shell/utilities/u5.h"
#include "webservice/account/muser.h"
#include "webservice/service/qor_server.h"
#include "webservice/service/replies.h"

namespace marvek {
namespace {

constexpr std::string_view kRecordSeparator = "&&&";
constexpr std::string_view kFieldSeparator = "|||";
// A record's fields by index: 0 id, 1 address, 2 port, 3 room name, 4 players, 5 most players, 6
// map, 7 password, 8 version.
constexpr std::size_t kRoomFields = 9;

/// The list of rooms is read by the garage, which may not see the rooms' own records.
ListedRoom Listed(const LobbyUtils::RoomInfo& room) {
    // Filled by position, so the order must follow the members of `ListedRoom`. It is not the
    // order of a record's fields: here the map comes before the room name.
    return {room.id,  room.address,  room.port,     room.players, room.maxPlayers,
            room.map, room.roomName, room.password, room.version};
}

}  // namespace

// The members are built in the order in which the header declares them, and `objects_` takes
// references to the two before it, so that order must stay. The spawner gets a function rather
// than a value because `trp` is still empty here and is set later by `LoadPlayerOnline`.
MarvekNetworkManager::MarvekNetworkManager()
    : client_(NetSettings{.version = U5C::Version()}),
      spawner_(std::make_unique<NetCarSpawner>([this] { return trp; })),
      objects_(std::make_unique<NetObjectClient>(client_, *spawner_)) {
    // The object client and the spawner need each other; this second link can be made only once
    // both exist.
    spawner_->Attach(*objects_);
}

// Defined here because the header only forward-declares `NetCarSpawner` and `NetObjectClient`, and
// a `unique_ptr` needs the complete type to delete what it holds.
MarvekNetworkManager::~MarvekNetworkManager() = default;

void MarvekNetworkManager::OnCreate() {
    server = Find<QorServer>("WebService");
    rooms.clear();
    lastMessages.clear();
    client_.OnConnected([this](NetConnectionId) { OnClientConnect(); });
    client_.OnLost([this](NetConnectionId, const std::string& reason) {
        LogInfo("the room's connection ended: {}", reason);
        OnClientDisconnect();
    });
}

// The room clock runs on by the frame's time. The served room is polled before the own client, and
// the cars are updated last, after whatever this frame's polls have brought.
void MarvekNetworkManager::OnFrame() {
    roomTime += Time::Delta();
    if (hosting_) hosting_->Poll();
    client_.Poll();
    objects_->Update(Clock::Shared().Now());
    ShowWaitingChat();
}

// `StartRoom` may have attached `objects_` to an object server that belongs to `hosting_`, so the
// cars are stopped and that link is cut before the hosting itself stops.
void MarvekNetworkManager::OnDestroy() {
    StopClient();
    objects_->DetachHost();
    if (hosting_) hosting_->Stop();
}

void MarvekNetworkManager::StopClient() {
    objects_->Stop();
}

// Searches by name only while `_g` is empty. The result is null when there is no garage, so
// callers test it.
garage* MarvekNetworkManager::Garage() {
    if (!_g) _g = Find<garage>("garage");
    return _g.Pointer();
}

// Being const, this cannot fill the `_g` cache through `Garage()` and searches the scene on each
// call; loops should fetch the id once. A missing garage gives 0 as well.
int MarvekNetworkManager::OwnUserId() const {
    const auto hub = Find<garage>("garage");
    const auto account = hub ? hub->Get<AccountHolder>() : nullptr;
    return account ? account->UserId() : 0;
}

// The list of rooms

void MarvekNetworkManager::RefreshRoomLabels(std::function<void()> doLast) {
    // One request at a time: a call made while another is under way returns at once, and its
    // `doLast` is dropped, not queued.
    if (RefreshingRooms || !server) return;
    RefreshingRooms = true;
    StartRoutine(LoadRooms(std::move(doLast)));
}

// `doLast` is taken by value and `arrived` is a local of the coroutine, so both outlive the wait
// for the web service. `RefreshingRooms` carries a second meaning here: `WriteServerTextToRooms`
// clears it only after reading the whole text, which is how this routine learns whether the list
// is complete.
Task MarvekNetworkManager::LoadRooms(std::function<void()> doLast) {
    bool arrived = false;
    co_await server->DisplayRooms([&arrived] { arrived = true; });
    if (arrived) WriteServerTextToRooms();
    // A list that stopped at a bad record leaves the flag set, and the rows as they were.
    const bool whole = arrived && !RefreshingRooms;
    RefreshingRooms = false;  // however the request ended, the next refresh may ask again
    // After a list cut short `doLast` does not run, though `rooms` already holds the records read
    // before the bad one.
    if (whole && doLast) doLast();
}

// Rebuilds `rooms` from the service's text. An empty text, or no service, gives an empty list that
// still counts as whole.
void MarvekNetworkManager::WriteServerTextToRooms() {
    rooms.clear();
    const std::string text = server ? server->DisplayText : std::string();
    for (const std::string& record : Split(text, kRecordSeparator)) {
        // An empty piece, as a separator at the end of the text can leave, is not a bad record and
        // does not stop the reading.
        if (record.empty()) continue;
        const std::vector<std::string> fields = Split(record, kFieldSeparator);
        std::array<std::optional<int>, kRoomFields> numbers{};
        // The fields are indexed only after the count is known to suffice. A record with more than
        // nine still reads, and the extra ones are ignored.
        if (fields.size() >= kRoomFields) {
            for (const std::size_t field : {0, 2, 4, 5, 6, 8}) numbers[field] = ServiceReplies::Integer(fields[field]);
        }
        const bool readable = fields.size() >= kRoomFields && numbers[0] && numbers[2] && numbers[4] && numbers[5] &&
                              numbers[6] && numbers[8];
        // An id that is already listed stops the reading just as a malformed number does: ids 4,
        // 7, 4 leave rooms 4 and 7. The test for `readable` must come first, since only then does
        // `numbers[0]` hold a value.
        if (!readable || rooms.contains(*numbers[0])) {
            // What was read before it stays; the flag tells the caller that the list is not whole.
            LogInfo("rooms: a record does not read; the rest of the list is left out");
            return;
        }
        AddRoom(*numbers[0], fields[1], *numbers[2], fields[3], *numbers[4], *numbers[5], *numbers[6], fields[7],
                *numbers[8]);
    }
    // Reached only when no record stopped the loop; `LoadRooms` reads the cleared flag as the sign
    // of a whole list.
    RefreshingRooms = false;
}

// The parameters follow the order of a record's fields. An entry with the same id is overwritten,
// so `WriteServerTextToRooms` checks for duplicates before it calls.
void MarvekNetworkManager::AddRoom(int id, const std::string& address, int port, const std::string& room_name,
                                   int players, int max_players, int map, const std::string& password, int rversion) {
    rooms[id] = LobbyUtils::RoomInfo{.id = id,
                                     .address = address,
                                     .port = port,
                                     .players = players,
                                     .maxPlayers = max_players,
                                     .map = map,
                                     .roomName = room_name,
                                     .password = password,
                                     .version = rversion};
}

// The rooms come out in ascending id, the order of the map, not in the order in which the service
// sent them.
std::vector<ListedRoom> MarvekNetworkManager::ListedRooms() const {
    std::vector<ListedRoom> listed;
    for (const auto& [id, room] : rooms) listed.push_back(Listed(room));
    return listed;
}

// Choosing and joining

void MarvekNetworkManager::SelectRoom(const ChosenRoom& room) {
    roomAdress = room.address;
    room_port = room.port;
    roomName = room.name;
    roomPass = room.password;
    roomMap = room.map;
}

ChosenRoom MarvekNetworkManager::SelectedRoom() const {
    // The row's password may be left out; the list's own record has it.
    std::string password = roomPass;
    // A room is recognised by address and port together. With no match the password given to
    // `SelectRoom` stands; if several records match, the one with the highest id wins.
    for (const auto& [id, room] : rooms) {
        if (room.address == roomAdress && room.port == room_port) password = room.password;
    }
    return {roomAdress, static_cast<std::uint16_t>(room_port), roomName, password, roomMap};
}

// The mode is set before the connection is begun, so that a loss reported from then on finds
// `ClientOnly` and `OnClientDisconnect` can put it back to `Offline`.
void MarvekNetworkManager::ConnectRoom(const std::string& address, std::uint16_t toPort) {
    port = toPort;
    networkAddress = address;
    mode = Mode::ClientOnly;
    client_.Connect(address, toPort);
}

void MarvekNetworkManager::RegisterRoom() {
    for (const std::string_view zone : {"Dragzone1", "Dragzone2"}) {
        if (const auto follower = FindRole<RoomClockFollower>(zone)) follower->SetServerTime();
    }
}

// Until the hosting has started, no member is changed, so a return of false leaves the manager as
// it was. `hosting` is a local until then and is destroyed on failure.
bool MarvekNetworkManager::StartRoom(const HostedRoom& room) {
    const RoomHostingMaker& maker = RoomHostingFactory();
    std::unique_ptr<RoomHosting> hosting = maker ? maker() : nullptr;
    if (!hosting) {
        LogWarning("this game cannot serve a room");
        return false;
    }
    if (!hosting->Start({room.room.map, room.room.name, room.room.address, room.room.port, room.maxPlayers,
                         room.room.password, room.host, room.gameStyle})) {
        return false;
    }
    // The room reports its players by connection, and the lists here are kept by player id. Each
    // entry therefore stores the connection's number, by which `OnServerDisconnect` finds the
    // player again; it is made without an object.
    hosting->OnPlayers(
        [this](int id, NetConnectionId connection, const std::string& nick) {
            AddNewPlayerToLists(nullptr, id, static_cast<int>(connection), nick);
        },
        [this](int, NetConnectionId connection) { OnServerDisconnect(static_cast<int>(connection)); });
    hosting_ = std::move(hosting);
    roomMap = room.room.map;
    roomName = room.room.name;
    networkAddress = room.room.address;
    port = room.room.port;
    mode = room.host ? Mode::Host : Mode::ServerOnly;
    // Only a host has a player of its own. Its object client is attached to the served objects
    // before the local connection is made, so the link is there when `OnClientConnect` builds the
    // game. A server alone makes no client connection here.
    if (room.host) {
        if (NetObjectServer* served = hosting_->Objects()) objects_->AttachHost(*served);
        client_.ConnectLocal(hosting_->Server());
    }
    return true;
}

void MarvekNetworkManager::LoadRace() {
    if (!gc) gc = FindFirst<GameControl>(Search::All);
    // The map's name is part of the path: a `roomMap` of "Town" loads "Race/Town/RaceFree". A map
    // without that template is allowed and only logged.
    const Asset<Template> race = TryLoad<Template>("Race/" + roomMap + "/RaceFree");
    if (!race) {
        LogWarning("the map {} has no race", roomMap);
    } else {
        const Ref<Object> made = Instantiate(race->Root());
        made->SetName("RaceFree");
        if (gc) {
            gc->race0 = made;
            gc->race = made->Get<Race>();
        }
    }
    // Outside the branch above, so the lights are activated even when the map has no race
    // template.
    if (const auto lights = Find<RaceLights>("RaceLights")) lights->Activate();
}

void MarvekNetworkManager::LoadRoomObjects() {
    LoadDoors();
    LoadLocks();
}

void MarvekNetworkManager::LoadDoors() {
    const int own = OwnUserId();
    for (const Ref<Door>& door : FindAll<Door>()) {
        Send(LobbyUtils::DoorGetStatusToServer{.doorId = door->id, .playerId = own});
    }
}

void MarvekNetworkManager::LoadLocks() {
    const int own = OwnUserId();
    for (const Ref<Lock>& lock : FindAll<Lock>()) {
        Send(LobbyUtils::LockGetStatusToServer{.lockId = lock->id, .playerId = own});
    }
}

// The room game

void MarvekNetworkManager::OnClientConnect() {
    if (inRoom) return;
    Garage();
    LogInfo("*** *** OnClientConnect *** ***");
    if (!client_.IsReady()) client_.MarkReady();
    inRoom = true;
    LoadRoomGame();
}

void MarvekNetworkManager::OnClientDisconnect() {
    LogInfo("OnClientDisconnect");
    // Only a plain client goes offline here. A host or a server alone keeps its mode, as losing
    // the client's connection does not by itself end the room served here.
    if (mode == Mode::ClientOnly) mode = Mode::Offline;
    DisconnectOnlineMap();
}

void MarvekNetworkManager::LoadRoomGame() {
    LogInfo("<color=black>LoadRoomGame</color>");
    U5::TurnGravity(false);
    garage* hub = Garage();
    if (hub) DestroyNow(hub->car);
    if (!U5::IsOnline()) return RemoveHandlers();
    LogInfo("LoadRoomGame.U5.Isonline()");
    if (const auto flow = hub ? hub->Get<OnlineRooms>() : nullptr) flow->ActivateGameControl(true);
    LoadPlayerOnline();
    RegisterHandlers();
}

Ref<Object> MarvekNetworkManager::GetPositionForPlayerCreate() const {
    std::vector<Ref<Object>> places;
    // Missing numbers are skipped, so a map may have fewer places or gaps. The arithmetic below
    // therefore uses `places.size()`, and the test for an empty list also keeps it from dividing
    // by zero.
    for (int place = 0; place < kStartPlaces; ++place) {
        if (const Ref<Object> found = Find(fmt::format("StartPos{}", place))) places.push_back(found);
    }
    if (places.empty()) return {};
    std::vector<Vec3> cars;
    for (const Ref<RoomCar>& car : FindAll<RoomCar>()) {
        // `RoomCar` is a role and gives no position itself; the cast reaches the component behind
        // it, whose owner has one.
        if (const auto* component = dynamic_cast<const Component*>(car.Pointer()))
            cars.push_back(component->Owner().Position());
    }
    const auto free = [&](const Object& place) {
        // Squares are compared to spare the root: with a clearance of 3 m a car closer than 9
        // square metres in these terms blocks the place, and one at exactly 3 m does not.
        return std::ranges::none_of(
            cars, [&](const Vec3& car) { return LengthSquared(car - place.Position()) < Square(kStartClearance); });
    };
    // Two who join together see each other's cars only later; ids keep them apart, chance alone would not.
    const int id = OwnUserId();
    // With ten places, id 27 begins at index 7 and then tries 8, 9, 0 and so on round to 6. Ids
    // that are equal modulo the number of places begin at the same one.
    const std::size_t first = id > 0 ? static_cast<std::size_t>(id) % places.size()
                                     : static_cast<std::size_t>(Random::Shared().Int(0, Count(places)));
    for (std::size_t step = 0; step < places.size(); ++step) {
        const Ref<Object>& place = places[(first + step) % places.size()];
        if (free(*place)) return place;
    }
    return places[first];
}

void MarvekNetworkManager::LoadPlayerOnline() {
    LogInfo("<color=yellow>!!!! LoadPlayerOnline !!!! </color>");
    // `trp` must be set before the request goes out, because the spawner reads it when it makes
    // the car. The same place is sent to the server as the car's position.
    trp = GetPositionForPlayerCreate();
    playerCar = ProtectedStore().GetString("CarName", "Uaz");
    const garage* hub = Garage();
    if (!hub) return;
    if (!trp) LogWarning("the map has no start places; the car starts at the origin");
    const auto account = hub->Get<OnlineAccount>();
    // Designated initialisers must keep the order in which `CreatePlayer` declares its members.
    // The nick falls back to the saved name when no account's user is loaded, and the id is then
    // whatever `OwnUserId` finds, which may be 0.
    LobbyUtils::CreatePlayer player{
        .id = OwnUserId(),
        .password = hub->saved_password,
        .pos = trp ? trp->Position() : Vec3(),
        .template_name = playerCar,
        .upgrades = hub->upgrades_string,
        .nick = account && account->user ? account->user->username : hub->saved_username,
        .wheels_name = hub->installed_wheels_string,
        .led_controlller_mode = hub->led_controller_mode,
        .paint_body_setup = hub->paint_body_setup,
        .paint_chrome_setup = hub->paint_chrome_setup,
        .paint_rims_setup = hub->paint_rims_setup,
        .paint_windows_setup = hub->paint_windows_setup,
        .paint_shade_setup = hub->paint_shade_setup,
        .paint_shade2_setup = hub->paint_shade2_setup,
        .paint_neon_setup = hub->paint_neon_setup,
        .paint_ao_setup = hub->paint_ao_setup,
        .paint_racer_setup = hub->paint_racer_setup,
        .manIndex = hub->manIndex,
    };
    Send(player);
}

// Senders

void MarvekNetworkManager::MoveBonusSendToServer(int bonusNumber, int newPlace) {
    // Only tells the server; nothing changes on this client until a message comes back.
    Send(LobbyUtils::PlayerGetBonusToServer{.bonusNumber = bonusNumber, .newBonusPos = newPlace});
}

void MarvekNetworkManager::SendLockActionToServer(int lockId, int actionPos) {
    // Only a player who is in the room with a car may move a lock.
    if (!gc || !gc->car) return;
    Send(LobbyUtils::LockActionToServer{.lockId = lockId, .actionPos = actionPos, .playerId = OwnUserId()});
}

void MarvekNetworkManager::SwitchMan(int id, const Vec3& pos, int manIndex, bool show) {
    Send(LobbyUtils::SwitchManMessage{.id = id, .pos = pos, .modelIndex = manIndex, .show = show});
}

void MarvekNetworkManager::SendMessageAsClient(const LobbyUtils::MarvekMessageToServer& msg) {
    Send(msg);
}

void MarvekNetworkManager::SendChatLine(int clientId, std::string_view line) {
    Send(LobbyUtils::MarvekMessageToServer{
        .messsageKind = LobbyUtils::MessageToServerKind::ClientSendChatMessageToServer,
        .ClientId = clientId,
        .value = std::string(line)});
}

// Goes out through the room served here, unlike the senders above, which use the client's
// connection. In a game that serves no room it does nothing.
void MarvekNetworkManager::SendChickenPosition(std::uint8_t id, float x, float y, float z, float a) {
    SendToAll(LobbyUtils::ChickenPosToClient{.id = id, .x = x, .y = y, .z = z, .a = a});
}

void MarvekNetworkManager::SetBall(RoomBall* ball) {
    sball = ball;
}

// Players

void MarvekNetworkManager::AddUserToList(int id, Ref<Object> usrObj) {
    if (!usersList) usersList = Find<UsersList>("UsersList");
    // A player whose object is already in the list is left alone, so repeated calls add no second
    // row.
    if (usersList && !usersList->GetUserObject(id)) usersList->AddUser(id, std::move(usrObj));
}

// Cars are found by name, "car_12" for player 12. The result is empty when that player has no car
// here.
std::string MarvekNetworkManager::GetPlayerNameFromID(int id) const {
    const auto car = FindRole<RoomCar>(fmt::format("car_{}", id));
    return car ? car->PlayerNick() : std::string();
}

// Does more than its name says: it also destroys the player's car and takes the player off the
// users list. It leaves `players` alone, so a caller that wants the player gone altogether erases
// that entry itself, as `OnServerDisconnect` does.
void MarvekNetworkManager::DeletePlayerFromCollisionsList(int id) {
    LogInfo("DeletePlayerFromCollisionsList, id:{}", id);
    if (const Ref<Object> car = Find(fmt::format("car_{}", id))) DestroyNow(car);
    impulse_collisions.erase(id);
    force_collisions.erase(id);
    if (!usersList) usersList = Find<UsersList>("UsersList");
    if (usersList) usersList->DeleteUser(id);
}

// `try_emplace` leaves known ids untouched, so a second call resets neither the collision records
// nor the stored connection. New records begin with zero vectors and the present time.
void MarvekNetworkManager::AddNewPlayerToLists(Ref<Object> usrObj, int id, int connectionId, const std::string& nick) {
    const float now = Time::Now();
    impulse_collisions.try_emplace(id, ImpulseRecord{Vec3(), now});
    force_collisions.try_emplace(id, ForceRecord{Vec3(), Vec3(), now, 0, 0});
    players.try_emplace(id, PlayerInfo{nick, std::move(usrObj), connectionId});
}

// Unlike `AddNewPlayerToLists`, this makes no collision records.
void MarvekNetworkManager::UpdatePlayerConnectionId(Ref<Object> usrObj, int id, int connectionId,
                                                    const std::string& nick) {
    players.try_emplace(id, PlayerInfo{nick, std::move(usrObj), connectionId});
}

int MarvekNetworkManager::GetConnectionCount() const {
    return hosting_ ? static_cast<int>(hosting_->Server().Connections().size()) : 0;
}

void MarvekNetworkManager::OnServerDisconnect(int connectionId) {
    LogInfo("<color=#ff55AA>** OnServerDisconnect **</color>, disconnect client with connection id:{}", connectionId);
    int id = 0;
    // The map is keyed by player id and only the connection is known, so every entry has to be
    // looked at.
    for (const auto& [player, info] : players) {
        if (info.connectionId == connectionId) id = player;
    }
    // The drag zones drop the player first, while the car still exists;
    // `DeletePlayerFromCollisionsList` below destroys it.
    for (const std::string_view zone : {"Dragzone1", "Dragzone2"}) {
        if (const auto follower = FindRole<RoomClockFollower>(zone)) follower->RemovePlayerWithID(id);
    }
    LogInfo("OnServerDisconnect, disconnected ClientID:{}", id);
    players.erase(id);
    DeletePlayerFromCollisionsList(id);
    // The room's server side has told its players already.
}

// Members are listed here by name, so renaming one in the class means changing it here too. The
// list is a selection: `rooms`, `players` and `mode`, for instance, are not in it.
COMPONENT(MarvekNetworkManager) {
    FIELDS(roomTime, roomAdress, room_port, roomName, roomPass, roomMap, server, RefreshingRooms, gc, trp, playerCar,
           inRoom, usersList, carNetPhysic, networkAddress, port);
    METHODS(WriteServerTextToRooms, RegisterRoom, LoadRace, LoadRoomObjects, LoadRoomGame, LoadPlayerOnline, ExitRoom,
            StopHostOrServer, DisconnectOnlineMap, CameraOutWater);
}

}  // namespace marvek
