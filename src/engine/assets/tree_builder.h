#pragma once

#include "engine/core/json.h"
#include "engine/scene/scene.h"

/// Dormant objects from data. Both throw a `DataError` that names the file and line of whatever is wrong.
namespace marvek {

/// From one object's description.
std::unique_ptr<Object> BuildTree(Json description);

/// From a scene file, {"objects": [...]}. An object with "unpack": true stands for its children, as roots.
Scene::Trees BuildSceneTrees(Json scene);

}  // namespace marvek
