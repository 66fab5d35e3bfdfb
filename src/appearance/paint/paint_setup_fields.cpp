/*
 * Lists the members of `PaintSetup` by name for the engine's description of records.
 */
#include "appearance/paint/paint_setup.h"
#include "engine/scene/describe.h"

namespace marvek {

RECORD(PaintSetup) {
    FIELDS(partType, paintType, material_name, color, specColor, reflectionColor, HighlightColor1, HighlightColor2,
           HighlightColor3);
}

}  // namespace marvek
