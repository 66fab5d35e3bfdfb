#pragma once

#include "engine/scene/object.h"
#include "online/messages/network_id.h"

namespace marvek {

/// `NetworkId` of the object as it stands now; a root counts its parent's name as empty.
int NetworkIdOf(const Object& object);

}  // namespace marvek
