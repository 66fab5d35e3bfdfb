#pragma once

#include "playtest/driver_hands.h"

namespace marvek {

/// Drives the player's car along a list of points by pressing what a player would.
class RouteDriver {
public:
    /// `route` has at least two points, and begins at or behind the car.
    RouteDriver(Ref<Object> car, std::vector<Vec3> route, DriverHands::Way way = DriverHands::Way::kKeys);

    /// Drives on along `route` instead, under the same conditions.
    void Follow(std::vector<Vec3> route);

    /// Sets the controls for the coming frame, so as to hold `speed` m/s.
    void Drive(float speed);

    /// `point` as the driver sees it: x to the right, z ahead.
    Vec3 Seen(const Vec3& point) const;

private:
    Vec3 Aim(float lookAhead);

    DriverHands hands_;
    Ref<Object> car_;
    std::vector<Vec3> route_;
    std::size_t next_ = 1;
};

}  // namespace marvek
