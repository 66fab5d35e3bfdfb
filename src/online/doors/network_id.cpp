/*
 * Derives an object's network id from the lengths of its own and its parent's name plus its
 * position.
 */
#include "online/doors/network_id.h"

#include "engine/core/text.h"

namespace marvek {

int NetworkIdOf(const Object& object) {
    const Ref<Object> parent = object.Parent();
    return NetworkId(parent ? CharCount(parent->Name()) : 0, CharCount(object.Name()), object.Position());
}

}  // namespace marvek
