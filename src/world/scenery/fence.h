#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// A fence that stands until it is hit hard enough, and then falls as a loose body.
class Fence : public Component {
public:
    float MinImpactForce = 1;       ///< of the hit, by relative speed × mass, kg·m/s
    float MassOfFinalObject = 200;  ///< kg, of the fallen fence

    void OnContactBegin(const Contact& contact) override;
};

}  // namespace marvek
