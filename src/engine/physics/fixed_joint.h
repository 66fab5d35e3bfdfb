#pragma once

#include "engine/physics/rigidbody.h"

namespace marvek {

/// Holds the body of its object to another as the two stand at the next step. They do not collide with each other.
class FixedJoint final : public Component {
public:
    Ref<Rigidbody> connectedBody;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace marvek
