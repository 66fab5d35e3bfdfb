#pragma once

#include <string>
#include <vector>

#include "common/online_map.h"
#include "engine/scene/component.h"
#include "garage/hub/roles.h"
#include "vehicle/controls/roles.h"

namespace marvek {

class GameStyleOption;
class InputField;
class Label;
class garage;

/// The garage's rooms side, on the object "garage": the list of rooms, making one, joining one (a locked one with its
/// password), and turning the garage into the room's map and back.
class OnlineRooms : public Component, public RoomFlow, public OnlineMap, public LoggedInUser {
public:
    static constexpr double kListRefreshInterval = 10;  ///< s
    static constexpr int kLeastPlayers = 2;             ///< added to the stored "playerscount"

    // On the pages; any may be missing.
    Ref<Object> RoomListContent;
    Ref<Object> roomTemplate;  ///< the room entry
    std::vector<Ref<Label>> txtPlayersOnline;
    Ref<Object> btnConnect;
    std::vector<std::string> maps;  ///< the online maps, in the order of the "map:" commands
    std::vector<Ref<GameStyleOption>> gameStyleOptions;
    Ref<Object> lbLaps, btnBH, CreateRoomError;
    Ref<InputField> inputServerName, inputRoomPassword, inputIpAddress, inputPort;
    Ref<InputField> inputLockedPassword;  ///< on the page of a locked room
    Ref<Object> btnWrongPassword;         ///< shown after a wrong password

    double roomListUpdateLastTime = 0;  ///< s, game time of the last rebuild of the rows

    /// For the room's chat, 0 when no account is loaded.
    int UserId() const override;

    // RoomFlow
    void EnterRoomPage(GarageMode page) override;
    void UpdateRoomList() override;
    void RefreshMapButtons() override;
    void RefreshGameStyles() override;
    void CreateRoom() override;
    void ConnectSelectedRoom() override;
    void JoinLockedRoom() override;
    void LeaveRoom() override;

    void UpdateRoomListView();
    /// Greys the connect button while no room that may be joined is chosen.
    void GrayButton(bool isGray);
    void ServerTextEdit();
    void SwitchToOnlineRoom(const std::string& mapname, bool saveCar);
    void ActivateGameControl(bool active);
    void ActivateControl(bool active);

    /// The name of the map at `index`, which is clamped to the list; empty without maps.
    std::string MapName(int index) const;
    /// The stored map choice, clamped to the list.
    int ChosenMap() const;

    /// A room name, address or password that would break the service's lists.
    static bool BreaksRoomLists(std::string_view text);

private:
    garage& Garage() const;
    Ref<RoomDirectory> Directory() const;
    void EnterServers();
    void EnterCreateRoom();
    void Join(const ChosenRoom& room);
    void ShowCreateError();
    /// The stored game style when `map` allows it, else the last style of the page that it allows.
    int StyleFor(const std::string& map) const;
    int FallbackStyle(const std::string& map) const;
};

}  // namespace marvek
