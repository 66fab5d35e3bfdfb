#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// In the first scene: gives a new installation its quality level and language, and goes on to the garage.
class Startup : public Component {
public:
    void OnCreate() override;
};

/// Makes Russian the language of the first launch, whatever the system's is.
class SetRuFirstLaunch : public Component {
public:
    void OnStart() override;
};

}  // namespace marvek
