#pragma once

#include <map>

#include "driving/missions/mission_measure.h"
#include "driving/scene/game_control.h"

namespace marvek {

/// Drives the running mission as a careful player at a keyboard does: along the marks on the ground, with nothing but
/// W, A, S and D. It waits behind traffic and never overtakes.
class MissionDriver {
public:
    MissionDriver();
    ~MissionDriver();

    /// Once before each frame.
    void Drive();

private:
    Vec3 PointAhead(float distance) const;
    float SafeSpeed() const;
    float SpeedBehindTraffic() const;
    void Steer(float speed);
    void Hold(const std::string& key, bool down);

    Ref<Object> car_;
    Ref<AxisCarController> controller_;
    std::vector<Vec3> line_;
    int passed_ = 0;  ///< the car is between this point of the line and the next
    std::map<std::string, bool> held_;
};

}  // namespace marvek
