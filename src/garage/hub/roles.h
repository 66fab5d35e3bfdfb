#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/garage_mode.h"

/// The flows that the garage hands its pages and commands on to. It offers no button for one that nothing plays.
namespace marvek {

class Object;

/// The garage's `gu`: the places on the car at which parts are offered.
class Hotspots {
public:
    virtual void EmptyPartButtons() = 0;
    virtual void ShowHotspots() = 0;
    virtual void HideHotspots() = 0;
    virtual void DeleteHotspots() = 0;

protected:
    ~Hotspots() = default;
};

/// On the panel `trCarPlates`.
class PlateEditor {
public:
    virtual void PreparePlatePage() = 0;

protected:
    ~PlateEditor() = default;
};

/// Beside the garage: logging in, the account and the leaders.
class AccountFlow {
public:
    virtual void EnterAccountPage(GarageMode page) = 0;
    virtual void GoOnline() = 0;
    virtual void LogIn() = 0;
    virtual void CreateAccount() = 0;
    virtual void LogOut() = 0;
    virtual void SaveAccount() = 0;
    virtual void DeleteAccount() = 0;
    virtual void ShowUsernameHelp() = 0;
    virtual void ShowClanNameHelp() = 0;

protected:
    ~AccountFlow() = default;
};

/// Beside the garage: finding, making and joining rooms.
class RoomFlow {
public:
    virtual void EnterRoomPage(GarageMode page) = 0;

    /// Every frame while the list of rooms shows.
    virtual void UpdateRoomList() = 0;
    virtual void RefreshMapButtons() = 0;
    virtual void RefreshGameStyles() = 0;
    virtual void CreateRoom() = 0;
    virtual void ConnectSelectedRoom() = 0;
    /// With the password typed on the page of a locked room.
    virtual void JoinLockedRoom() = 0;
    virtual void LeaveRoom() = 0;

protected:
    ~RoomFlow() = default;
};

/// A room that the service lists.
struct ListedRoom {
    int id = 0;
    std::string address;
    int port = 0;
    int players = 0;
    int maxPlayers = 0;
    int map = 0;  ///< into the garage's list of online maps
    std::string roomName;
    std::string password;  ///< empty for an open room
    int version = 0;       ///< of the game that made it, times 100
};

/// The room that a row of the list hands over when it is chosen, or that the garage makes.
struct ChosenRoom {
    std::string address;
    std::uint16_t port = 0;
    std::string name;
    std::string password;
    std::string map;
};

/// A room to serve from this game, as host with its own player or as a server alone.
struct HostedRoom {
    ChosenRoom room;
    int maxPlayers = 0;
    int gameStyle = 0;  ///< 0 to 3, one that the map allows
    bool host = false;
};

/// On the object "MarvekNetworkManager": the rooms that the service lists, the one chosen, and the way in.
class RoomDirectory {
public:
    /// Ignored while a refresh runs; `doLast` runs once the reply has been read whole.
    virtual void RefreshRoomLabels(std::function<void()> doLast) = 0;
    /// In the order of their ids.
    virtual std::vector<ListedRoom> ListedRooms() const = 0;

    virtual void SelectRoom(const ChosenRoom& room) = 0;
    virtual ChosenRoom SelectedRoom() const = 0;

    virtual void ConnectRoom(const std::string& address, std::uint16_t port) = 0;
    /// Brings the room's clock to the drag zones.
    virtual void RegisterRoom() = 0;
    /// False when the room could not be served, and then nothing has changed.
    virtual bool StartRoom(const HostedRoom& room) = 0;
    virtual void ExitRoom() = 0;

protected:
    ~RoomDirectory() = default;
};

/// Beside the garage: the account that is logged in, as the rewards see it.
class AccountHolder {
public:
    virtual int UserId() const = 0;
    /// The service has answered for it (`muLoaded`).
    virtual bool UserLoaded() const = 0;
    virtual bool UserHasName() const = 0;
    /// Asks the service for the account; `finish` runs once it has answered.
    virtual void LoadUser(std::function<void()> finish) = 0;
    virtual void SaveUserToDevice() = 0;

protected:
    ~AccountHolder() = default;
};

/// Beside the garage: stars and bonuses for videos.
class RewardFlow {
public:
    virtual void OpenStars() = 0;
    virtual void EarnStars(int count) = 0;
    virtual void OpenBonuses() = 0;

    /// As "rndMap".
    virtual void EarnBonus(std::string_view bonus) = 0;
    virtual void GiveRandomStars30() = 0;

protected:
    ~RewardFlow() = default;
};

/// On the object "MarvekNetworkManager": fills the background of a room.
class RoomScenery {
public:
    virtual void LoadRace() = 0;
    virtual void LoadRoomObjects() = 0;

protected:
    ~RoomScenery() = default;
};

}  // namespace marvek
