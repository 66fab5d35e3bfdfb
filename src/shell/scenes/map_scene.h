#pragma once

#include "engine/scene/component.h"
#include "shell/scenes/page_fade.h"

namespace marvek {

/// Runs the scene "map": one transition, half way through which the first page appears.
class MapScene : public Component, public PageFade {
public:
    void OnStart() override { BeginFade(); }
    void OnFrame() override;
};

}  // namespace marvek
