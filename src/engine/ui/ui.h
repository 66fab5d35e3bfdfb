#pragma once

#include "engine/ui/ui_rect.h"

/// What the game asks of the screens as a whole. Positions are pixels, y up.
namespace marvek::Ui {

/// The object of the topmost graphic that takes a touch there; empty when the touch would reach the world.
Ref<Object> ObjectAt(const Vec2& pixel);

inline bool IsOver(const Vec2& pixel) {
    return static_cast<bool>(ObjectAt(pixel));
}

/// Whether this finger came down on a graphic and has not lifted since.
bool HoldsFinger(int finger);

/// Layouts and fitters catch up at the end of each frame; this makes them do so now.
void UpdateLayouts();

/// Lays out the object and all under it now, whether or not anything has changed.
void RebuildLayout(Object& object);

/// The widget that was last pressed or selected. An input field loses the focus when it stops being the one.
Ref<Object> Selected();
void Select(Ref<Object> object);

}  // namespace marvek::Ui
