#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/room_roles.h"
#include "common/services.h"
#include "engine/core/task.h"
#include "engine/net/client.h"
#include "engine/net/codec.h"
#include "engine/scene/component.h"
#include "garage/hub/roles.h"
#include "online/messages/lobby_utils.h"
#include "online/messages/room_hosting.h"
#include "vehicle/controls/roles.h"

namespace marvek {

class AudioManager;
class Chicken;
class GameControl;
class NetCarSpawner;
class NetObjectClient;
class NetPhysic;
class QorServer;
class UsersList;
class garage;

/// The game's room client, on the object "MarvekNetworkManager": the list of rooms from the web service, joining a
/// room and building the room game in the garage, the room server's messages and the game's own, and leaving. Every
/// other component finds it by that name.
class MarvekNetworkManager : public Component,
                             public RoomDirectory,
                             public RoomScenery,
                             public RoomConnection,
                             public RoomLink,
                             public NetworkHost {
public:
    /// The numbers that the rest of the game reads.
    enum class Mode { Offline = 0, ServerOnly = 1, ClientOnly = 2, Host = 3 };

    static constexpr int kStartPlaces = 10;          ///< "StartPos0" to "StartPos9"
    static constexpr float kStartClearance = 3;      ///< m from a start place to the nearest car for it to be free
    static constexpr double kSkyDay = 1200;          ///< s of the room clock that make one day of the sky
    static constexpr float kSkyReinitHours = 0.5f;   ///< a bigger jump of the sky starts its samples afresh
    static constexpr int kDistinctCharsNotSpam = 6;  ///< a line that differs from the last by fewer is a repeat
    static constexpr std::size_t kMessagesKept = 10'001;
    static constexpr int kNameWidth = 20;            ///< characters of a sender's name in a chat line
    static constexpr std::size_t kChatWaiting = 20;  ///< lines kept for the touch controls, the newest
    static constexpr int kChickens = 7;              ///< "chicken0" to "chicken6"

    struct ImpulseRecord {
        Vec3 impulse;
        float time = 0;
    };
    struct ForceRecord {
        Vec3 point;
        Vec3 force;
        float time = 0;
        int forces = 0;
        int points = 0;
    };
    struct PlayerInfo {
        std::string nick;
        Ref<Object> go;
        int connectionId = 0;
    };

    double roomTime = 0;  ///< s, the room's clock
    std::string roomAdress;
    int room_port = 0;
    std::string roomName;
    std::string roomPass;
    std::string roomMap;
    std::map<int, LobbyUtils::RoomInfo> rooms;
    Ref<QorServer> server;
    bool RefreshingRooms = false;  ///< from the request until its reply has ended, however it ended
    Ref<GameControl> gc;
    Ref<Object> trp;  ///< where the player's car is made
    std::string playerCar;
    bool inRoom = false;
    Ref<garage> _g;
    std::map<int, ImpulseRecord> impulse_collisions;
    std::map<int, ForceRecord> force_collisions;
    std::map<int, PlayerInfo> players;
    Ref<UsersList> usersList;
    Ref<NetPhysic> carNetPhysic;         ///< of the own car, found when a push first arrives
    std::vector<Ref<Chicken>> chickens;  ///< by id; empty until the first chicken message
    Ref<RoomBall> sball;                 ///< the room's ball, which registers itself
    Ref<AudioManager> audioManager;
    std::vector<LobbyUtils::MarvekMessageToClient> lastMessages;
    std::vector<std::string> chatWaiting;  ///< lines heard before the touch controls were up, the oldest first

    Mode mode = Mode::Offline;
    std::string networkAddress;
    std::uint16_t port = 0;  ///< of the transport

    MarvekNetworkManager();
    ~MarvekNetworkManager() override;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    // The list of rooms
    void RefreshRoomLabels(std::function<void()> doLast) override;
    void WriteServerTextToRooms();
    void AddRoom(int id, const std::string& address, int port, const std::string& room_name, int players,
                 int max_players, int map, const std::string& password, int rversion);
    std::vector<ListedRoom> ListedRooms() const override;

    // Choosing and joining
    void SelectRoom(const ChosenRoom& room) override;
    ChosenRoom SelectedRoom() const override;
    void ConnectRoom(const std::string& address, std::uint16_t port) override;
    void RegisterRoom() override;
    bool StartRoom(const HostedRoom& room) override;
    void LoadRace() override;
    /// `LoadDoors`, then `LoadLocks`: a status request for each of the map's doors and locks.
    void LoadRoomObjects() override;
    void LoadDoors();
    void LoadLocks();

    // The room game
    void LoadRoomGame();
    /// A start place of the map where no car of the room stands, beginning from one that the player's id picks, so
    /// that players who come at once start apart; the first one when every place is taken.
    Ref<Object> GetPositionForPlayerCreate() const;
    void LoadPlayerOnline();

    // Senders
    void MoveBonusSendToServer(int bonusNumber, int newPlace) override;
    void SendLockActionToServer(int lockId, int actionPos) override;
    void SwitchMan(int id, const Vec3& pos, int manIndex, bool show);
    void SendMessageAsClient(const LobbyUtils::MarvekMessageToServer& msg);
    void SendChatLine(int clientId, std::string_view line) override;

    // Handlers
    void OnSetRoomTime(const LobbyUtils::SetRoomTime& message);
    void OnPlayerHitImpulse(const LobbyUtils::HitImpulse& message);
    void OnPlayerHitForce(const LobbyUtils::HitForce& message);
    void OnPlayerLeaveRoom(const LobbyUtils::PlayerLeaveRoom& message);
    void OnServerStopping(const LobbyUtils::ServerStopping& message);
    void OnMessageToClient(const LobbyUtils::MarvekMessageToClient& message);
    void OnClientGetAllBonusPos(const LobbyUtils::AllBonusPos& message);
    void OnPlayerGetBonusToClients(const LobbyUtils::PlayerGetBonusToClients& message);
    void OnLockActionToClient(const LobbyUtils::LockActionToClient& message);
    void OnLockGetStatusToClient(const LobbyUtils::LockGetStatusToClient& message);
    void OnDoorGetStatusToClient(const LobbyUtils::DoorGetStatusToClient& message);
    void OnChickenPosToClient(const LobbyUtils::ChickenPosToClient& message);
    void OnBallPosToClient(const LobbyUtils::BallPosToClient& message);
    void OnPlayerHitChicken(const LobbyUtils::PlayerHitChicken& message);
    void FillChickens();

    // Players
    void AddUserToList(int id, Ref<Object> usrObj);
    std::string GetPlayerNameFromID(int id) const;
    void DeletePlayerFromCollisionsList(int id);
    void AddNewPlayerToLists(Ref<Object> usrObj, int id, int connectionId, const std::string& nick);
    /// Only for an id not yet known: an entry that is there keeps its connection.
    void UpdatePlayerConnectionId(Ref<Object> usrObj, int id, int connectionId, const std::string& nick);
    int GetConnectionCount() const;
    /// A connection of the room served here has ended.
    void OnServerDisconnect(int connectionId);

    // Leaving
    void ExitRoom() override;
    void StopHostOrServer();
    void DisconnectOnlineMap();
    void CameraOutWater();
    void SendChickenPosition(std::uint8_t id, float x, float y, float z, float a) override;
    void SetBall(RoomBall* ball) override;

    bool IsServerOnly() const override { return mode == Mode::ServerOnly; }
    NetClient& Client() { return client_; }
    /// The room's cars on this client.
    NetObjectClient& Objects() { return *objects_; }

    /// The own account's id, 0 when none is loaded.
    int OwnUserId() const override;
    double RoomTime() const override { return roomTime; }

private:
    garage* Garage();
    Task LoadRooms(std::function<void()> doLast);
    void OnClientConnect();
    void OnClientDisconnect();
    void RegisterHandlers();
    void RemoveHandlers();
    void ShowChatLine(const LobbyUtils::MarvekMessageToClient& message);
    /// The lines that waited for the touch controls, once they are up.
    void ShowWaitingChat();
    void AnswerPaintRequest(const LobbyUtils::MarvekMessageToClient& message);
    void DestroyAllAvatars();
    Ref<NetPhysic> OwnCarPhysic();
    template <class Message>
    void Send(const Message& message) {
        client_.Send(Message::kNetId, EncodeFields(message));
    }
    /// From the room served here, to every client of it.
    template <class Message>
    void SendToAll(const Message& message) {
        if (hosting_) hosting_->Server().SendToAll(Message::kNetId, EncodeFields(message));
    }

    /// Stops the client, which destroys the room's cars.
    void StopClient();

    NetClient client_;
    std::unique_ptr<NetCarSpawner> spawner_;
    std::unique_ptr<NetObjectClient> objects_;
    std::unique_ptr<RoomHosting> hosting_;
};

}  // namespace marvek
