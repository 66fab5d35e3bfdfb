#pragma once

#include "engine/render/screen_pass.h"
#include "engine/scene/system.h"
#include "engine/ui/graphic_stack.h"
#include "engine/ui/layout/layout_queue.h"
#include "engine/ui/pointer_router.h"

namespace marvek {

/// Runs the screens: fingers at the start of a frame, layout at its end, and drawing. Game code uses ui.h.
class UiSystem final : public Service<UiSystem>, private ScreenPass {
public:
    UiSystem();
    ~UiSystem() override;

    GraphicStack stack;
    LayoutQueue layouts;
    PointerRouter pointers;
    Ref<Object> selected;

    void BeginFrame() override;
    void EndFrame() override;
    void Pause(bool paused) override;

private:
    void Paint(ScreenPainter& painter) override;

    std::unique_ptr<DrawList> drawList_;  ///< made for the first frame that is drawn
    Vec2 screenSize_;
};

}  // namespace marvek
