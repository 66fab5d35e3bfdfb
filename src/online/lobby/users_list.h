#pragma once

#include <map>

#include "engine/scene/component.h"

namespace marvek {

class UiImage;
class UserRecord;

/// The side panel of a room's players, which slides out of view and back.
class RoomPlayersList : public Component {
public:
    static constexpr float kHiddenX = -600;  ///< canvas units

    Ref<Object> PlayersGrid;
    bool hidden = false;
    Ref<UiImage> background;

    void OnStart() override { Activate(); }

    void Activate();
    void HideMe();
    void ShowMe();
};

/// One card for each player in the room, named "roomplayer_" + id, which the name tags find by that name. On the
/// object "UsersList".
class UsersList : public Component {
public:
    std::map<int, Ref<UserRecord>> users;
    std::map<int, Ref<Object>> userObjs;  ///< each player's car
    Ref<Object> recordTemplate;
    Ref<Object> PlayersList;  ///< under which the cards are made

    void AddUser(int id, Ref<Object> userObj);
    /// Empty once the object is gone.
    Ref<Object> GetUserObject(int id) const;
    void DeleteUser(int id);
    void Clear();
    void CheckRoomPlayersGrid();
};

}  // namespace marvek
