#pragma once

#include "engine/scene/object.h"

/// What the driving scene's controller needs of the things that only some scenes hold.
namespace marvek {

/// On the object "RaceLights" of an online race.
class StartLights {
public:
    virtual void Activate() = 0;

protected:
    ~StartLights() = default;
};

}  // namespace marvek
