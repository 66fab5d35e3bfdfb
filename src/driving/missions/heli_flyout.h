#pragma once

#include "driving/missions/mission_measure.h"

namespace marvek {

/// A helicopter in the factory's yard that lifts off once a mission has run for a while.
class Heli_flyout : public Component {
public:
    static constexpr float kTakeOffAfter = 10;  ///< s of the mission's clock
    static constexpr float kClimbRate = 0.3f;   ///< m/s

    Ref<Object> tr;  ///< what climbs: its own object
    Ref<MissionMeasure> mm;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace marvek
