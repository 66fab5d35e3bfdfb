#pragma once

#include "bake/scenery/props.h"

/// What workshops have in common.
namespace marvek {

/// Level, centred and facing up, with vertices enough for contact shading.
Shape Slab(const Vec2& size);

/// Its drawers face -z.
Shape ToolChest(const Finish& body, const Finish& top, const Finish& handles);

}  // namespace marvek
