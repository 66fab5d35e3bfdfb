#pragma once

#include "engine/render/flat/draw_list.h"
#include "engine/render/screen_pass.h"

namespace marvek {

/// Calls `OnOverlay` for each frame that is drawn, and draws what that asks for.
class OverlayPass final : public Service<OverlayPass>, private ScreenPass {
public:
    OverlayPass();
    ~OverlayPass() override;

    /// Throws outside `OnOverlay`.
    DrawList& List();

private:
    void Paint(ScreenPainter& painter) override;

    DrawList list_;
    bool painting_ = false;
};

}  // namespace marvek
