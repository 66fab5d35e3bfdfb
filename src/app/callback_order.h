#pragma once

#include "engine/scene/scene.h"

namespace marvek {

/// The component types whose order within a callback the game relies on.
std::vector<CallbackOrder> CallbackOrders();

}  // namespace marvek
