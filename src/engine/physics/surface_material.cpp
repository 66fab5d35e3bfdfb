/*
 * Turns a JSON resource into a shared surface: the values are read over the defaults first, then
 * refused if friction is below 0 or bounciness lies outside 0..1.
 */
#include "engine/physics/surface_material.h"

#include "engine/scene/describe.h"

namespace marvek {

Asset<SurfaceMaterial> SurfaceMaterial::FromFile(const ResourceFile& file) {
    auto surface = std::make_shared<SurfaceMaterial>();
    const Json json = file.ParseJson();
    ReadValue(*surface, json);
    if (surface->friction < 0) json.Fail("friction cannot be negative");
    if (surface->bounciness != Clamp01(surface->bounciness)) json.Fail("bounciness must lie in 0..1");
    return surface;
}

RECORD(SurfaceMaterial) {
    FIELDS(friction, bounciness);
}

}  // namespace marvek
