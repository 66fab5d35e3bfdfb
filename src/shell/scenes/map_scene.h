#pragma once

#include "common/shell_roles.h"
#include "engine/scene/component.h"

namespace marvek {

/// Runs the scene "map": one transition, half way through which the first page appears.
class MapScene : public Component, public PageTransition {
public:
    float modeout = 0;
    float modeoutdelta = 0;
    bool switching_mode = false;

    float ModeOut() const override { return modeout; }
    float ModeOutDelta() const override { return modeoutdelta; }

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace marvek
