#pragma once

#include <map>

#include "engine/scene/object.h"
#include "playtest/playtest.h"

namespace marvek {

/// Drives the player's car along a list of points by pressing the keys that a player would.
class RouteDriver {
public:
    /// `route` has at least two points, and begins at or behind the car.
    RouteDriver(Playtest& game, Ref<Object> car, std::vector<Vec3> route);

    /// Sets the keys for the coming frame, so as to hold `speed` m/s.
    void Drive(float speed);

    /// `point` as the driver sees it: x to the right, z ahead.
    Vec3 Seen(const Vec3& point) const;

private:
    Vec3 Aim(float lookAhead);
    void Hold(const std::string& key, bool down);

    Playtest& game_;
    Ref<Object> car_;
    std::vector<Vec3> route_;
    std::size_t next_ = 1;
    std::map<std::string, bool> held_;
};

}  // namespace marvek
