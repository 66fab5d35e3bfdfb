#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// A wall of forest on the horizon that travels with the car, so that it is never reached.
class far_forest_obtacle : public Component {
public:
    static constexpr Vec3 kAhead{0, -2, 150};  ///< from the car, along the world's axes, m

    Ref<Object> car;  ///< the player's car unless set

    void OnFrame() override;
};

}  // namespace marvek
