#pragma once

#include "engine/render/flat/draw_list.h"

/// Immediate-mode labels and pictures, over everything else, for `Component::OnOverlay`. Rectangles are in pixels and,
/// as is usual for read-outs, measured from the screen's UPPER left corner, y down.
namespace marvek::Overlay {

inline constexpr float kTextSize = 15;

/// Rich text from the box's upper left corner, wrapped, with a dark edge so that it reads on any background.
void Label(const Rect& box, std::string_view text, const Color& color = kWhite, float size = kTextSize);

/// A dark panel with a centred title.
void Box(const Rect& box, std::string_view title = {});

/// Stretched over the box. Nothing for a null texture.
void Picture(const Rect& box, const Asset<Texture>& texture, const Color& color = kWhite);

}  // namespace marvek::Overlay
