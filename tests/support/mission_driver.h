#pragma once

#include "driving/missions/mission_measure.h"
#include "driving/scene/game_control.h"
#include "playtest/driver_hands.h"

namespace marvek {

/// Drives the running mission as a careful player does: along the marks on the ground, with nothing but the pedals and
/// the steering. It waits behind traffic and never overtakes.
class MissionDriver {
public:
    explicit MissionDriver(DriverHands::Way way = DriverHands::Way::kKeys);

    /// Once before each frame.
    void Drive();

private:
    Vec3 PointAhead(float distance) const;
    float SafeSpeed() const;
    float SpeedBehindTraffic() const;
    void Steer(float speed);

    DriverHands hands_;
    Ref<Object> car_;
    Ref<AxisCarController> controller_;
    std::vector<Vec3> line_;
    int passed_ = 0;  ///< the car is between this point of the line and the next
};

}  // namespace marvek
