// The room server's messages to this client, and leaving the room.
#include <cmath>
#include <utility>

#include "appearance/paint/paint.h"
#include "appearance/paint/paint_setup.h"
#include "driving/race/audio_manager.h"
#include "driving/race/chicken.h"
#include "driving/race/race.h"
#include "driving/scene/game_control.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/net/codec.h"
#include "engine/net/object_client.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "garage/hub/garage.h"
#include "garage/rooms/online_rooms.h"
#include "online/doors/door.h"
#include "online/doors/lock.h"
#include "online/lobby/users_list.h"
#include "online/network/marvek_network_manager.h"
#include "online/network/net_physic.h"
#include "online/network/roles.h"
#include "online/tags/name_tags.h"
#include "shell/utilities/chat_rules.h"
#include "shell/utilities/u5.h"
#include "vehicle/camera/car_camera.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/controls/control.h"
#include "vehicle/driver/racer_controller.h"
#include "webservice/service/qor_server.h"
#include "world/sky/sky.h"
#include "world/water/in_water.h"

namespace marvek {
namespace {

using namespace LobbyUtils;

constexpr std::string_view kDragZones[] = {"Dragzone1", "Dragzone2"};
constexpr std::string_view kBonuses[] = {"bonus1", "bonus2", "bonus3"};
constexpr std::string_view kStopEN = "The server is stopped.";
constexpr std::string_view kStopRU = "Сервер остановлен.";

// Tests all three parts, since a single NaN or infinity is enough to spoil a position or a force.
bool Finite(const Vec3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

// An absent text reads as empty, so the callers need no case of their own for it.
std::string TextOf(const NetText& text) {
    return text.value_or(std::string());
}

Ref<Control> FindControl() {
    return Find<Control>("Control");
}

}  // namespace

void MarvekNetworkManager::RegisterHandlers() {
    // One generic wrapper serves all the handlers: the message type is deduced from the member
    // function's parameter, its kNetId picks the slot, and the payload is decoded before the
    // member runs. A new message needs a line below and its id in RemoveHandlers.
    const auto on = [this]<class Message>(void (MarvekNetworkManager::*handler)(const Message&)) {
        client_.On(Message::kNetId, [this, handler](NetConnectionId, std::string_view payload) {
            Message message;
            try {
                // A payload that does not decode is logged and dropped here, so the handlers see
                // only complete messages. Nothing here closes the connection for it.
                message = DecodeFields<Message>(payload);
            } catch (const NetReadError& error) {
                return LogWarning("the room sent a message {} that does not read: {}", Message::kNetId, error.what());
            }
            (this->*handler)(message);
        });
    };
    on(&MarvekNetworkManager::OnSetRoomTime);
    on(&MarvekNetworkManager::OnPlayerHitImpulse);
    on(&MarvekNetworkManager::OnPlayerHitForce);
    on(&MarvekNetworkManager::OnPlayerLeaveRoom);
    on(&MarvekNetworkManager::OnServerStopping);
    on(&MarvekNetworkManager::OnMessageToClient);
    on(&MarvekNetworkManager::OnClientGetAllBonusPos);
    on(&MarvekNetworkManager::OnPlayerGetBonusToClients);
    on(&MarvekNetworkManager::OnLockActionToClient);
    on(&MarvekNetworkManager::OnLockGetStatusToClient);
    on(&MarvekNetworkManager::OnDoorGetStatusToClient);
    on(&MarvekNetworkManager::OnChickenPosToClient);
    on(&MarvekNetworkManager::OnBallPosToClient);
    on(&MarvekNetworkManager::OnPlayerHitChicken);
}

void MarvekNetworkManager::RemoveHandlers() {
    // These must stay the same ids that RegisterHandlers binds; one left out would keep its
    // callback on the client.
    for (const std::uint16_t id :
         {SetRoomTime::kNetId, HitImpulse::kNetId, HitForce::kNetId, PlayerLeaveRoom::kNetId, ServerStopping::kNetId,
          MarvekMessageToClient::kNetId, AllBonusPos::kNetId, PlayerGetBonusToClients::kNetId,
          LockActionToClient::kNetId, LockGetStatusToClient::kNetId, DoorGetStatusToClient::kNetId,
          ChickenPosToClient::kNetId, BallPosToClient::kNetId, PlayerHitChicken::kNetId}) {
        client_.Off(id);
    }
}

// The room's clock

void MarvekNetworkManager::OnSetRoomTime(const SetRoomTime& message) {
    // A clock that is not finite is dropped whole: the race lights take their state from
    // `roomTime`, and a NaN would spread from there.
    if (!std::isfinite(message.roomTime)) return;
    if (const auto sky = Find<Sky>("Sky")) sky->FollowRoomClock(message.roomTime);
    LogInfo(" -------------------------- Old room time:{}", roomTime);
    LogInfo(" -------------------------- New room time:{}", message.roomTime);
    roomTime = message.roomTime;
    RegisterRoom();
}

// Pushes between cars. The networked physics of the own car takes them, and does nothing with them.

Ref<NetPhysic> MarvekNetworkManager::OwnCarPhysic() {
    // The lookup is repeated on later calls for as long as there is no car or the car has no such
    // component.
    if (!carNetPhysic && gc && gc->car) carNetPhysic = gc->car->Get<NetPhysic>();
    return carNetPhysic;
}

void MarvekNetworkManager::OnPlayerHitImpulse(const HitImpulse& message) {
    if (!Finite(message.point) || !Finite(message.velocity)) return;
    if (const auto physic = OwnCarPhysic()) {
        physic->ApplyImpulseFromOtherClient(message.idTarget, message.point, message.velocity,
                                            static_cast<float>(message.mass));
    }
}

void MarvekNetworkManager::OnPlayerHitForce(const HitForce& message) {
    if (!Finite(message.point) || !Finite(message.force)) return;
    const Ref<Object> car = gc ? gc->car : nullptr;
    // The force comes before the point here, while the impulse above takes its point before the
    // velocity.
    if (const auto physic = car ? car->Get<NetPhysic>() : nullptr)
        physic->AddForceAtPosition(message.force, message.point);
}

// Players and the bonuses

void MarvekNetworkManager::OnPlayerLeaveRoom(const PlayerLeaveRoom& message) {
    const int id = message.playerId;
    LogInfo("OnPlayerLeaveRoom, id:{}", id);
    // The race zones hear of the departure by id first, while the player's objects still exist.
    for (const std::string_view zone : kDragZones) {
        if (const auto follower = FindRole<RoomClockFollower>(zone)) follower->RemovePlayerWithID(id);
    }
    // The own id means that this client is out of the room; its objects are still removed below.
    if (id == OwnUserId()) inRoom = false;
    // The player's objects are found by name alone: for id 12 these are "man_12", "avatar3d_12",
    // "avatar_12" and "car_12". Whichever of them is missing is passed over. A connection that
    // never had a player arrives as id 0.
    for (const std::string_view kind : {"man_", "avatar3d_", "avatar_", "car_"}) {
        if (const Ref<Object> object = Find(fmt::format("{}{}", kind, id))) DestroyNow(object);
    }
    DeletePlayerFromCollisionsList(id);
}

void MarvekNetworkManager::OnClientGetAllBonusPos(const AllBonusPos& message) {
    // The three places pair with "bonus1" to "bonus3" by index. Each is handled by itself, so a
    // missing object or a place that is not finite leaves the other two unaffected.
    const Vec3 places[] = {message.pos1, message.pos2, message.pos3};
    for (int i = 0; i < 3; ++i) {
        const Ref<Object> bonus = Find(kBonuses[i]);
        if (bonus && Finite(places[i])) bonus->SetPosition(places[i]);
    }
}

void MarvekNetworkManager::OnPlayerGetBonusToClients(const PlayerGetBonusToClients& message) {
    // A place that the map lacks leaves the pickup where it is.
    if (gc && gc->race) gc->race->MoveBonus(message.bonusNumber, message.newBonusPos);
}

// Doors and locks

void MarvekNetworkManager::OnLockActionToClient(const LockActionToClient& message) {
    // The server sends a lock action to all, the player who started it included, and that player's
    // client drops it here.
    if (message.excludePlayerId == OwnUserId()) return;
    // The search does not end at the first match, so locks that share an id act together.
    for (const Ref<Lock>& lock : FindAll<Lock>()) {
        // A position outside the program is ignored by the lock.
        if (lock->id == message.lockId) lock->DoActionAtPos(message.actionPos, true);
    }
}

void MarvekNetworkManager::OnLockGetStatusToClient(const LockGetStatusToClient& message) {
    // The server copies this id from the question into its answer, so an answer counts only if the
    // question carried this client's own id.
    if (message.playerId != OwnUserId()) return;
    for (const Ref<Lock>& lock : FindAll<Lock>()) {
        if (lock->id == message.lockId) lock->SetActionPos(message.actionPos);
    }
}

void MarvekNetworkManager::OnDoorGetStatusToClient(const DoorGetStatusToClient& message) {
    if (message.playerId != OwnUserId()) return;
    for (const Ref<Door>& door : FindAll<Door>()) {
        if (door->id == message.doorId) door->SetImmeadiately(message.isOpened);
    }
}

// The ball and the chickens

void MarvekNetworkManager::OnBallPosToClient(const BallPosToClient& message) {
    if (sball) sball->GetModelPos(Vec3(message.x, message.y, message.z));
}

void MarvekNetworkManager::FillChickens() {
    LogInfo("FillChickens");
    // One slot for each id, null where the scene has no such chicken, so that an id indexes the
    // list directly. A later call rebuilds the whole list, which picks up chickens that have
    // appeared since.
    chickens.assign(kChickens, nullptr);
    for (int i = 0; i < kChickens; ++i) {
        if (const Ref<Object> chicken = Find(fmt::format("chicken{}", i))) chickens[i] = chicken->Get<Chicken>();
    }
}

void MarvekNetworkManager::OnChickenPosToClient(const ChickenPosToClient& message) {
    // The server sends the id as an unsigned byte, so the upper bound is the only one to test.
    if (message.id >= kChickens) return;
    if (chickens.empty()) FillChickens();
    const Ref<Chicken>& chicken = chickens[message.id];
    // An empty slot spends this message on a refill, and a later one finds the chicken if it is
    // there by then. Positions are sent again with each run of the toys, so one lost message
    // matters little.
    if (!chicken) return FillChickens();
    const Vec3 target(message.x, message.y, message.z);
    const Vec3 now = chicken->Owner().Position();
    // The first argument is the way to go with the height left out: from (1, 0, 2) to (4, 5, 6) it
    // is (3, 0, 4). The target beside it keeps its height.
    chicken->LerpTo(Vec3(target.x - now.x, 0, target.z - now.z), target, message.a);
}

void MarvekNetworkManager::OnPlayerHitChicken(const PlayerHitChicken& message) {
    LogInfo("OnPlayerHitChicken ({}, {}, {})", message.pos.x, message.pos.y, message.pos.z);
    if (!Finite(message.pos)) return;
    if (!audioManager) audioManager = Find<AudioManager>("AudioManager");
    if (audioManager) audioManager->PlaySoundById(message.pos, Random::Shared().Int(0, 2));
    // The sound above plays for everyone, but the reward is for the player who hit the chicken. It
    // is given before the chicken's id is looked at, so it does not depend on the chicken being
    // found.
    if (message.playerId == OwnUserId() && gc && gc->race) gc->race->CompleteChicken(message.bonus);
    // This id is signed, unlike the one in the position message, so both ends are checked before
    // it indexes the list.
    if (message.chickenId < 0 || message.chickenId >= kChickens) return;
    // One refill is tried at most; a chicken that is still missing after it is passed over.
    if (chickens.empty() || !chickens[message.chickenId]) FillChickens();
    if (const Ref<Chicken>& chicken = chickens[message.chickenId]) chicken->Hit();
}

// Paint and chat

void MarvekNetworkManager::OnMessageToClient(const MarvekMessageToClient& message) {
    // Paint passes in two directions: a SendPaintSettingsToServer message asks this client for the
    // paint of one part, and a SendPaintSettingsToClient message brings another player's answer.
    // Other kinds are ignored.
    switch (message.messsageKind) {
        case MessageToClientKind::SendPaintSettingsToServer:
            return AnswerPaintRequest(message);
        case MessageToClientKind::SendPaintSettingsToClient: {
            LogInfo("Пришли настройки краски от сервака");
            // Read, and kept to no part: the room's cars take their paint from their synchronised values.
            if (Find(fmt::format("car_{}", message.ClientId))) (void)PaintSetup::FromJson(TextOf(message.value));
            return;
        }
        case MessageToClientKind::RetranslateClientChatMessage:
            return ShowChatLine(message);
        default:
            return;
    }
}

void MarvekNetworkManager::AnswerPaintRequest(const MarvekMessageToClient& message) {
    const Ref<Object> car = Find(fmt::format("car_{}", message.ClientId));
    // The value carries the part's number as text, so "3" asks for the paints whose partType is 3.
    // Text that is no number, or a car that is not in the scene, ends the request without a reply.
    const std::optional<int> part = ParseInt(TextOf(message.value));
    if (!car || !part) return;
    for (const auto& paint : car->GetAllInChildren<Paint>()) {
        if (!paint->Running() || static_cast<int>(paint->partType) != *part) continue;
        // Each running paint of the part sends a message of its own. The server passes it on only
        // if ClientId is the sending player's id.
        Send(MarvekMessageToServer{.messsageKind = MessageToServerKind::ClientSendPaintSettings,
                                   .ClientId = message.ClientId,
                                   .value = paint->ToSetup().ToJson()});
    }
}

void MarvekNetworkManager::ShowChatLine(const MarvekMessageToClient& message) {
    const std::string text = TextOf(message.value);
    if (!U5::IsValidChatMessage(text)) return;
    // With hideSpam on, a line is dropped if the same player also wrote the last line kept and the
    // two texts together count fewer than kDistinctCharsNotSpam characters. A dropped line is not
    // kept, so the next one is compared with the last line that was accepted.
    if (ProtectedStore().GetBool("hideSpam") && !lastMessages.empty() &&
        lastMessages.back().ClientId == message.ClientId &&
        U5C::CountUniqueCharacters(TextOf(lastMessages.back().value), text) < kDistinctCharsNotSpam) {
        return;
    }
    // The size tag is taken out before the width is cut, so the cut cannot fall inside the tag.
    const std::string name = U5C::LimitWidth(U5C::RemoveSizeTag(GetPlayerNameFromID(message.ClientId)), kNameWidth);
    chatWaiting.push_back(name + ":" + U5::GetValidMessageFrom(text));
    // Lines pile up only while there is no control to show them; beyond kChatWaiting the oldest
    // one goes.
    if (chatWaiting.size() > kChatWaiting) chatWaiting.erase(chatWaiting.begin());
    ShowWaitingChat();
    // Kept for the spam comparison above. When the list reaches kMessagesKept it is emptied whole,
    // and the next line then passes with nothing to be compared to.
    lastMessages.push_back(message);
    if (lastMessages.size() >= kMessagesKept) lastMessages.clear();
}

void MarvekNetworkManager::ShowWaitingChat() {
    if (chatWaiting.empty()) return;
    const auto control = FindControl();
    if (!control) return;
    // The exchange empties the queue before the first line is shown, so a line queued during the
    // loop goes into the fresh list and does not disturb the iteration.
    for (const std::string& line : std::exchange(chatWaiting, {})) control->AddMessage(line, true);
}

// Leaving

void MarvekNetworkManager::OnServerStopping(const ServerStopping& message) {
    // A host sends this message from its own ExitRoom and must not enter that again from here, so
    // only a plain client reacts.
    if (mode != Mode::ClientOnly) return;
    LogInfo("<color=#ff99ff>OnServerStopping</color>");
    // Both texts are put in the store before ExitRoom takes the room down.
    ProtectedStore().SetString("server_stop_message_en", TextOf(message.messageEN));
    ProtectedStore().SetString("server_stop_message_ru", TextOf(message.messageRU));
    if (const auto control = FindControl()) control->SetAllCEActiveToFalse();
    ExitRoom();
}

void MarvekNetworkManager::ExitRoom() {
    LogInfo("<color=yellow>ExitRoom</color>");
    switch (mode) {
        case Mode::ClientOnly:
            if (const auto control = FindControl()) control->ClearRoomMessages();
            StopClient();
            // The mode changes before the map is taken down, so another ExitRoom during that work
            // ends at the Offline case.
            mode = Mode::Offline;
            return DisconnectOnlineMap();
        case Mode::ServerOnly:
        case Mode::Host: {
            // The notice goes out while the server still runs. With the shutdown object below, the
            // clients have about 3 s to receive it and leave by themselves.
            SendToAll(ServerStopping{.messageEN = std::string(kStopEN), .messageRU = std::string(kStopRU)});
            if (const auto service = Find<QorServer>("WebService")) service->DelRoom(roomName);
            if (const Asset<Template> shutdown = TryLoad<Template>("Utility/ServerShutdown")) {
                // Until this object calls StopHostOrServer the mode stays ServerOnly or Host, and
                // the room goes on being served.
                Instantiate(shutdown->Root());
            } else {
                // Without the delayed stop the room would never end.
                StopHostOrServer();
                DisconnectOnlineMap();
            }
            return;
        }
        case Mode::Offline:
            return;
    }
}

void MarvekNetworkManager::StopHostOrServer() {
    // The mode is Offline at the end of this method, so a second call does nothing.
    if (mode != Mode::ServerOnly && mode != Mode::Host) return;
    StopClient();
    // The object layer is detached before the hosting is stopped and destroyed, so that it is not
    // left attached to something that is gone.
    objects_->DetachHost();
    if (hosting_) hosting_->Stop();
    hosting_.reset();
    mode = Mode::Offline;
}

void MarvekNetworkManager::DestroyAllAvatars() {
    LogInfo("<color=#gray>DeleteAllAvatars</color>");
    for (const auto& tag : FindAll<PlayerTag>(Search::All)) DestroyNow(&tag->Owner());
}

void MarvekNetworkManager::CameraOutWater() {
    if (const auto water = Find<QorWaterCamera>("Cam")) water->SwitchWater(false);
}

// Goes back from the online map to the garage: the race and the room's state are cleared first,
// then the map's scene roots, and then the hub gets its background, menu and car back. It does not
// stop the network itself; ExitRoom and ServerShutdown do that before they call it.
void MarvekNetworkManager::DisconnectOnlineMap() {
    // The race's layers first, while the race is still there.
    if (gc && gc->race) gc->race->ApplyLayersPhysic(false);
    inRoom = false;
    chatWaiting.clear();
    DestroyAllAvatars();
    for (const auto& figure : FindAll<RacerController>(Search::All)) DestroyNow(&figure->Owner());
    CameraOutWater();
    if (!usersList) usersList = Find<UsersList>("UsersList");
    if (usersList) usersList->Clear();
    players.clear();
    U5::SetOnline(false);
    for (const std::string_view name : {"RaceFree", "Background"}) {
        // All roots with the name are destroyed, not just the first one found.
        for (const Ref<Object>& root : Scene::Get().Roots()) {
            if (root->Name() == name) DestroyNow(root);
        }
    }
    garage* hub = Garage();
    // Without a garage the online state is already cleared by now, and only the return to the menu
    // is left out.
    if (!hub) return;
    hub->LoadBackgroundForGarage();
    const auto control = FindFirst<Control>(Search::All);
    if (control) {
        control->active = 0;
        control->online = false;
    }
    if (const auto flow = hub->Get<OnlineRooms>()) {
        flow->ActivateGameControl(false);
        flow->ActivateControl(false);
    }
    hub->FadeMode(GarageMode::Menu);
    hub->LoadPlayerCar();
    // Read after LoadPlayerCar, so that the camera is set up with the car just loaded and not with
    // an earlier one.
    const auto controller = hub->car ? hub->car->Get<AxisCarController>() : nullptr;
    if (const auto camera = Find<CarCamera>("Cam"); camera && controller) camera->Init(*controller);
}

}  // namespace marvek
