#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector.h"
#include "online/messages/lock_action.h"

namespace marvek {

/// What a room server must know of its map, written by the bake from the same tables as the map's scene:
/// "Rooms/<map>.json" in the data folder.
struct RoomFacts {
    struct Door {
        int id = 0;
        bool opened = false;
        float openingTime = 1.2f;  ///< s
        float closingTime = 1.0f;  ///< s
    };

    struct Lock {
        int id = 0;
        std::vector<int> doors;  ///< door ids; the first one's times pace the steps
        std::vector<LockAction> program;
    };

    struct Ball {
        Vec3 position;
        float radius = 1;  ///< m
    };

    struct Chicken {
        int id = 0;  ///< 0 to 6
        Vec3 position;
    };

    std::string map;
    std::vector<Vec3> start;   ///< where cars appear
    std::vector<Vec3> places;  ///< where a bonus may stand
    std::vector<int> bonuses;  ///< the place of bonus 1, 2 and 3 at first
    std::vector<Door> doors;
    std::vector<Lock> locks;
    std::optional<Ball> ball;
    std::vector<Chicken> chickens;

    /// Throws `DataError` naming `file` when the text is not a room map's facts, or they contradict themselves
    /// (a bonus on no place, two bonuses on one, a lock of an unknown door, repeated ids, a chicken id beyond 6).
    static RoomFacts Parse(std::string_view text, std::string_view file);

    const Door* FindDoor(int id) const;
    const Lock* FindLock(int id) const;
};

/// The car templates that a player may bring into a room: the names of the garage's car list ("Garage/Cars" in the
/// data folder). Throws `DataError` when the text is not such a list.
std::set<std::string, std::less<>> ParseRoomCars(std::string_view text, std::string_view file);

/// The garage's online maps in the order of its list, which numbers them in the account service's room list.
inline constexpr std::string_view kOnlineMaps[] = {
    "mrw", "polygon_online", "myachkovo", "bridge", "smotra", "blackhole", "rs", "sochi", "kosa"};

/// The map's number in that list, or nothing for a map that is not there.
std::optional<int> OnlineMapIndex(std::string_view map);

}  // namespace marvek
