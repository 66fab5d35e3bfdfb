/*
 * Runs the garage's online pages: it lists rooms, joins one or makes one, and then turns the
 * garage over to the room's map. The directory holds the rooms and the chosen one, the store holds
 * the chosen map and style, and the garage holds the mode, the car and the camera.
 * UpdateRoomListView rebuilds the rows and is handed to the directory to run after a reply.
 * Joining goes through ConnectRoom and making through StartRoom, but both ways end in
 * SwitchToOnlineRoom.
 */
#include "garage/rooms/online_rooms.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/core/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/widgets/input_field.h"
#include "garage/hub/garage.h"
#include "garage/rooms/room_entry.h"
#include "garage/widgets/room_widgets.h"
#include "shell/themes/ui_color_element.h"
#include "shell/utilities/chat_rules.h"
#include "shell/utilities/game_tables.h"
#include "shell/utilities/u5.h"
#include "vehicle/camera/car_camera.h"
#include "vehicle/controls/control.h"
#include "webservice/service/qor_server.h"
#include "world/water/marvek_physics.h"

namespace marvek {
namespace {

using enum GarageMode;

constexpr std::string_view kMapKey = "CreateOnlineMap";
constexpr std::string_view kStyleKey = "gamestyle";
constexpr int kLapsStyle = 3;
// Both a marker for "none" and a usable style number: FallbackStyle returns it when the map allows
// nothing.
constexpr int kNoStyleAllowed = 1;
constexpr Color kFrameChosen{1, 0, 0, 1};
constexpr Color kFrameOther{1, 1, 1, 1};
constexpr int kHighestPort = 65535;

/// Two spellings of the black hole, which has a button of its own rather than a room of that name.
constexpr std::string_view kBlackHoleNames[] = {"ЧЕРНАЯДЫРА", "BLACKHOLE"};

std::string TextOf(const Ref<InputField>& field) {
    return field ? field->Text() : std::string();
}

void Show(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Works on decoded characters, so that Cyrillic letters stay whole. Only the plain space is
// dropped, not tabs or other blanks.
std::string WithoutSpaces(std::string_view text) {
    std::string kept;
    for (const char32_t character : DecodeUtf8(text)) {
        if (character != U' ') kept += EncodeUtf8(character);
    }
    return kept;
}

}  // namespace

garage& OnlineRooms::Garage() const {
    // This component must sit on the same object as the garage, since the result is used
    // unchecked.
    return *Owner().Get<garage>();
}

Ref<RoomDirectory> OnlineRooms::Directory() const {
    return FindRole<RoomDirectory>("MarvekNetworkManager");
}

std::string OnlineRooms::MapName(int index) const {
    // With five maps, index 7 gives the last one and -1 the first. An empty name comes back only
    // when there are no maps, and CreateRoom refuses it.
    return maps.empty() ? std::string() : maps[std::clamp(index, 0, Count(maps) - 1)];
}

int OnlineRooms::ChosenMap() const {
    return maps.empty() ? 0 : std::clamp(ProtectedStore().GetInt(kMapKey), 0, Count(maps) - 1);
}

int OnlineRooms::UserId() const {
    const auto account = Get<AccountHolder>();
    // Zero stands for nobody logged in, which is why the callers ask for an id above 0.
    return account ? account->UserId() : 0;
}

// CreateRoom keeps these two characters out of name, address and password: a room called "a|b" is
// refused.
bool OnlineRooms::BreaksRoomLists(std::string_view text) {
    return Contains(text, "|") || Contains(text, "&");
}

void OnlineRooms::EnterRoomPage(GarageMode page) {
    // Other pages need no preparation here and pass through without effect.
    if (page == OnlineServers) return EnterServers();
    if (page == OnlineCreateRoom) return EnterCreateRoom();
}

// The list of rooms

void OnlineRooms::EnterServers() {
    // Connecting is barred until a row is chosen. The first refresh is asked for whether or not
    // the player is logged in, unlike the repeated ones.
    GrayButton(true);
    if (const auto directory = Directory()) directory->RefreshRoomLabels(Completion([this] { UpdateRoomListView(); }));
}

void OnlineRooms::UpdateRoomList() {
    const bool loggedIn = UserId() > 0;
    Show(btnConnect, loggedIn);
    // Runs every frame, so the interval is what limits the requests. Without a login the list is
    // not asked for again.
    if (!loggedIn || Time::Now() - roomListUpdateLastTime <= kListRefreshInterval) return;
    // Also when the reply fails, so that a service that is down is asked every 10 s and not every frame.
    roomListUpdateLastTime = Time::Now();
    if (const auto directory = Directory()) directory->RefreshRoomLabels(Completion([this] { UpdateRoomListView(); }));
}

void OnlineRooms::UpdateRoomListView() {
    // Set again at the reply, so the wait counts from the answer: asked at 100 s and answered at
    // 103 s, the next request comes after 113 s.
    roomListUpdateLastTime = Time::Now();
    if (!RoomListContent) return;
    for (const Ref<Object>& row : RoomListContent->Children()) {
        // Only rows that carry a RoomEntry go; other children of the list, such as a template kept
        // there, survive.
        if (row->Get<RoomEntry>()) DestroyNow(row);
    }
    // The old rows took their choice with them.
    GrayButton(true);
    const auto directory = Directory();
    const std::vector<ListedRoom> rooms = directory ? directory->ListedRooms() : std::vector<ListedRoom>();
    int players = 0;
    for (const ListedRoom& room : rooms) {
        // Counted before the template is checked, so the total of players is right even when no
        // rows can be made.
        players += room.players;
        if (!roomTemplate) continue;
        const Ref<Object> row = Instantiate(*roomTemplate, RoomListContent);
        row->SetActive(true);
        if (const auto entry = row->Get<RoomEntry>()) entry->Initialize(room, 0);
    }
    for (const Ref<Label>& label : txtPlayersOnline) {
        if (label) label->SetText(std::to_string(players));
    }
}

void OnlineRooms::GrayButton(bool isGray) {
    // The flag is set even when there is no button to colour, since the garage holds it apart from
    // the button's look.
    Garage().cant_connect = isGray;
    if (!btnConnect) return;
    for (const auto& element : btnConnect->GetAllInChildren<UIColorElement>(Search::All)) {
        element->isGray = isGray;
        element->UpdateColor();
    }
}

// Joining

void OnlineRooms::ConnectSelectedRoom() {
    const auto directory = Directory();
    if (!directory) return;
    const ChosenRoom room = directory->SelectedRoom();
    // A locked room is not joined yet. Its page is opened with an empty field and no warning left
    // from an earlier try, and JoinLockedRoom goes on from there.
    if (!room.password.empty()) {
        Garage().lockedRoom = room.name;
        if (inputLockedPassword) inputLockedPassword->SetTextSilently("");
        Show(btnWrongPassword, false);
        return Garage().FadeMode(EnterLockedRoom);
    }
    Join(room);
}

void OnlineRooms::JoinLockedRoom() {
    const auto directory = Directory();
    if (!directory) return;
    // Asks for the selected room again, as the page in between was given only its name.
    const ChosenRoom room = directory->SelectedRoom();
    // A mismatch shows the warning and stays on the page, so the player can type again.
    if (TextOf(inputLockedPassword) != room.password) return Show(btnWrongPassword, true);
    Join(room);
}

// Both callers have found the directory already; it is used unchecked here, so a new caller must
// do the same.
void OnlineRooms::Join(const ChosenRoom& room) {
    if (UserId() <= 0) {
        return Garage().ShowMessageModal("Вход в аккаунт невозможен, проверьте сеть или пароль",
                                         "Account not loaded, check pass or network");
    }
    const auto directory = Directory();
    directory->ConnectRoom(room.address, room.port);
    SwitchToOnlineRoom(room.map, true);
    directory->RegisterRoom();
}

// Making a room

void OnlineRooms::EnterCreateRoom() {
    RefreshMapButtons();
    Show(CreateRoomError, false);
    if (const auto names = Find<ServerNames>("ServerNames"); names && inputServerName) {
        inputServerName->SetTextSilently(names->GetName());
    }
    RefreshGameStyles();
}

void OnlineRooms::RefreshMapButtons() {
    const std::string chosen = MapName(ChosenMap());
    for (const std::string& map : maps) {
        // Buttons are found by name: a map "abc" needs an object "btn_abc" with a child
        // "sel_frame". A map without them is passed over.
        const Ref<Object> button = Find("btn_" + map);
        const Ref<Object> frame = button ? button->FindChild("sel_frame") : nullptr;
        const auto graphic = frame ? frame->Get<Graphic>() : nullptr;
        if (graphic) graphic->color = map == chosen ? kFrameChosen : kFrameOther;
    }
}

int OnlineRooms::FallbackStyle(const std::string& map) const {
    int fallback = kNoStyleAllowed;
    for (int style = 0; style < Count(gameStyleOptions); ++style) {
        // The last allowed style wins: if the map allows 0 and 2, the result is 2.
        if (U5::IsPlayStyleForMapAvialable(map, style)) fallback = style;
    }
    return fallback;
}

int OnlineRooms::StyleFor(const std::string& map) const {
    const int stored = ProtectedStore().GetInt(kStyleKey);
    // The range is tested first, so a stored number beyond the offered options is never tried on
    // the map. With 0 and 2 allowed, a stored 2 is kept, while a stored 1 becomes 2.
    const bool offered = stored >= 0 && stored < Count(gameStyleOptions);
    return offered && U5::IsPlayStyleForMapAvialable(map, stored) ? stored : FallbackStyle(map);
}

void OnlineRooms::RefreshGameStyles() {
    const std::string map = MapName(ChosenMap());
    const int fallback = FallbackStyle(map);
    for (int style = 0; style < Count(gameStyleOptions); ++style) {
        // All options are switched before the next loop reads `enabled`; that loop moves the
        // stored style off an option the map has ruled out.
        if (gameStyleOptions[style]) gameStyleOptions[style]->SetEnabled(U5::IsPlayStyleForMapAvialable(map, style));
    }
    for (const Ref<GameStyleOption>& option : gameStyleOptions) {
        if (option && !option->enabled && option->selected()) ProtectedStore().SetInt(kStyleKey, fallback);
    }
    for (const Ref<GameStyleOption>& option : gameStyleOptions) {
        // Colours come after the store is settled, so that they can follow the corrected choice.
        // The laps label reads the store afresh for the same reason.
        if (option) option->UpdateColor();
    }
    Show(lbLaps, ProtectedStore().GetInt(kStyleKey) == kLapsStyle);
}

void OnlineRooms::ServerTextEdit() {
    if (!inputServerName) return;
    // Case and spaces do not matter: "Black Hole" becomes "BLACKHOLE" and matches, while "Black
    // Hole 2" does not. A match shows the button and puts another name in the field.
    const std::string name = ToUpper(WithoutSpaces(inputServerName->Text()));
    if (std::ranges::find(kBlackHoleNames, name) == std::end(kBlackHoleNames)) return;
    Show(btnBH, true);
    if (const auto names = Find<ServerNames>("ServerNames")) inputServerName->SetTextSilently(names->GetName());
}

void OnlineRooms::ShowCreateError() {
    Show(CreateRoomError, true);
}

void OnlineRooms::CreateRoom() {
    const Store& store = ProtectedStore();
    const int map = ChosenMap();
    HostedRoom hosted;
    hosted.room.map = MapName(map);
    hosted.room.name = U5::MakeRoomnameValid(TextOf(inputServerName));
    hosted.room.password = TextOf(inputRoomPassword);
    hosted.room.address = TextOf(inputIpAddress);
    hosted.maxPlayers = static_cast<std::uint8_t>(store.GetInt("playerscount") + kLeastPlayers);
    hosted.host = store.GetBool("ishost");
    // The choice of the page, which the map may since have ruled out.
    hosted.gameStyle = StyleFor(hosted.room.map);
    const std::optional<int> port = ParseInt(Trim(TextOf(inputPort)));
    const auto directory = Directory();
    // " 7777 " is trimmed and accepted; "0", "70000" and text that is no number are refused. The
    // upper bound matters for the cast below, which would turn 70000 into 4464.
    const bool readable =
        port && *port >= 1 && *port <= kHighestPort && !hosted.room.map.empty() && !hosted.room.address.empty();
    // Everything is checked before the room is started, so a refusal leaves the car, the mode and
    // the service as they were.
    if (!readable || BreaksRoomLists(hosted.room.name) || BreaksRoomLists(hosted.room.address) ||
        BreaksRoomLists(hosted.room.password) || !directory) {
        return ShowCreateError();
    }
    hosted.room.port = static_cast<std::uint16_t>(*port);
    // Only a room that is served is announced.
    if (!directory->StartRoom(hosted)) return ShowCreateError();
    if (const auto service = Find<QorServer>("WebService")) {
        // The service is given the map as an index into `maps`, while the room and the background
        // go by its name. Reordering `maps` therefore changes which map a listed number means.
        service->AddRoomOnline(hosted.room.address, hosted.room.port, hosted.room.name, 0, hosted.maxPlayers, map,
                               hosted.room.password, U5C::Version());
    }
    directory->RegisterRoom();
    // Only now that the room is being served may the garage's car go; a failed start has returned
    // above with the car still there.
    DestroyNow(Garage().car);
    SwitchToOnlineRoom(hosted.room.map, true);
}

// The room's map in the garage

void OnlineRooms::SwitchToOnlineRoom(const std::string& mapname, bool saveCar) {
    garage& g = Garage();
    // The online page sets it on the usual way here; a room is online whichever way it was reached.
    U5::SetOnline(true);
    // Marks the camera as not set up, since the scene around it is about to be replaced.
    if (g.cam) g.cam->inited = false;
    g.SwitchMode(OnlineGame);
    if (!saveCar) DestroyNow(g.car);
    for (const Ref<Object>& root : Scene::Get().Roots()) {
        // The old background goes at once, before the new one is loaded, so that the two never
        // stand in the scene together.
        if (root->Name() == "Background") DestroyNow(root);
    }
    g.LoadBackground(mapname);
    if (const auto physics = Find<MarvekPhysics>("MarvekPhysics")) physics->Init();
    online_map_name = mapname;
    // Driving and touch controls come last, when the mode is set and the room's background has
    // been asked for.
    ActivateGameControl(true);
    ActivateControl(true);
}

void OnlineRooms::ActivateGameControl(bool active) {
    // The garage keeps it inactive until a room begins.
    const Ref<DriveStarter> starter = FindFirst<DriveStarter>(Search::All);
    // DriveStarter does not itself give the object it sits on, so the cast reaches for the
    // component behind it. A null starter casts to null, and one check covers both cases.
    const auto* component = dynamic_cast<const Component*>(starter.Pointer());
    if (!component) return;
    component->Owner().SetActive(active);
    if (active) starter->Activate();
}

void OnlineRooms::ActivateControl(bool active) {
    // The garage keeps the touch controls inactive until a room begins.
    const auto control = FindFirst<Control>(Search::All);
    if (!control) return;
    // The order mirrors itself: the object is switched on before its control is activated, and off
    // only after the control has been told to stop.
    if (active) control->Owner().SetActive(true);
    control->Activate(active);
    if (!active) control->Owner().SetActive(false);
}

void OnlineRooms::LeaveRoom() {
    if (const auto directory = Directory()) directory->ExitRoom();
}

COMPONENT(OnlineRooms) {
    FIELDS(RoomListContent, roomTemplate, txtPlayersOnline, btnConnect, maps, gameStyleOptions, lbLaps, btnBH,
           CreateRoomError, inputServerName, inputRoomPassword, inputIpAddress, inputPort, inputLockedPassword,
           btnWrongPassword, online_map_name);
    METHODS(ServerTextEdit, UpdateRoomListView, ActivateGameControl, ActivateControl);
}

}  // namespace marvek
