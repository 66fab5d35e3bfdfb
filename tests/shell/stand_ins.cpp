/*
 * Describes StandIn to the engine, so that the listed members can be reached by name.
 */
#include "stand_ins.h"

#include "engine/scene/describe.h"

namespace marvek {

COMPONENT(StandIn) {
    FIELDS(modeOut, modeOutDelta, page, moved, calls);
    METHODS(Count);
}

}  // namespace marvek
