#pragma once

#include <string>

namespace marvek {

/// On the object "garage", while the player is in an online room.
class OnlineMap {
public:
    std::string online_map_name;  ///< the scene whose ground the room is played on

protected:
    virtual ~OnlineMap() = default;
};

}  // namespace marvek
