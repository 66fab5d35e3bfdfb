/*
 * Registers itself as a screen pass, gathers the shapes that components add during the `OnOverlay`
 * broadcast, and flushes them straight after it; the flag `painting_` opens the list for just that
 * time.
 */
#include "engine/render/flat/overlay_pass.h"

#include "engine/render/graphics.h"

namespace marvek {

OverlayPass::OverlayPass() {
    Graphics::Get().AddScreenPass(*this, ScreenOrder::kOverlay);
}

OverlayPass::~OverlayPass() {
    Graphics::Get().RemoveScreenPass(*this);
}

DrawList& OverlayPass::List() {
    if (!painting_) throw std::logic_error("the overlay can only be drawn on in OnOverlay");
    return list_;
}

void OverlayPass::Paint(ScreenPainter& painter) {
    painting_ = true;
    Scene::Get().Broadcast(Callback::Overlay, "OnOverlay", &Component::OnOverlay);
    painting_ = false;
    list_.Flush(painter);
}

}  // namespace marvek
