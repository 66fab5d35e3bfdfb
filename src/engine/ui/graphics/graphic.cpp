/*
 * Registers the fields that images, pictures and labels take over through `Extends<Graphic>`.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/render/material.h"
#include "engine/scene/describe.h"

namespace marvek {

ENGINE_COMPONENT(Graphic) {
    FIELDS(color, material, touchable);
}

}  // namespace marvek
