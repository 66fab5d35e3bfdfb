/*
 * Finds the name of the ground material that a ray met, and holds small ray and scene helpers. For
 * a mesh, the triangle gives the mesh part, and the part number serves as the renderer's material
 * slot; a box uses slot 0. A name that can't be found comes back empty.
 */
#include "world/plants/forest_tools.h"

#include "engine/assets/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

/// The part of the mesh that holds `triangle`, counted through all parts in order; -1 past the end.
int PartOfTriangle(const Mesh& mesh, int triangle) {
    // Three indices make a triangle. With parts of 300 and 600 indices, triangle 120 starts at
    // 360, which is 60 into the second part, so the result is 1.
    std::size_t index = static_cast<std::size_t>(triangle) * 3;
    for (int part = 0; part < Count(mesh.parts); ++part) {
        const std::size_t size = mesh.parts[part].indices.size();
        if (size > index) return part;
        index -= size;
    }
    return -1;
}

std::string NameInSlot(const Object& object, int slot, WarningOnce& warnings) {
    const Ref<Renderer> renderer = object.Get<Renderer>();
    if (!renderer) {
        warnings.Warn("{} has no renderer to name the ground by", object.Name());
        return {};
    }
    const Asset<Material> material = renderer->SharedMaterial(slot);
    if (!material) {
        warnings.Warn("{} has no material in slot {} to name the ground by", object.Name(), slot);
        return {};
    }
    return material->name;
}

}  // namespace

std::string MaterialNameFromHit(const RayHit& hit, WarningOnce& warnings) {
    if (!hit.collider) return {};
    const Object& object = hit.collider->Owner();
    if (const Ref<MeshCollider> mesh = hit.collider.As<MeshCollider>()) {
        // A negative triangle must stop here, for it would wrap to a huge unsigned index.
        if (!mesh->SharedMesh() || hit.triangle < 0) return {};
        const int part = PartOfTriangle(*mesh->SharedMesh(), hit.triangle);
        return part < 0 ? std::string() : NameInSlot(object, part, warnings);
    }
    if (hit.collider.As<BoxCollider>()) return NameInSlot(object, 0, warnings);
    return {};
}

float AngleDir(const Vec3& fwd, const Vec3& targetDir, const Vec3& up) {
    // With fwd (0, 0, 1) and up (0, 1, 0), a targetDir of (1, 0, 0) gives 1, its opposite -1, and
    // straight ahead 0.
    return Dot(Cross(fwd, targetDir), up);
}

std::optional<RayHit> DownOnto(const Vec3& point, float above, float length, LayerMask layers) {
    return Raycast({point + kUp * above, -kUp}, length, layers);
}

void DestroyChildrenNow(Object& parent) {
    for (const Ref<Object>& child : parent.Children()) DestroyNow(child);
}

}  // namespace marvek
