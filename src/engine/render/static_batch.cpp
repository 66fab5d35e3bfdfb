/*
 * Gathers the solid mesh renderers under the batch's object into patches and submits one merged
 * mesh for each patch in view. `OnLateFrame` gathers once, and `Submit` merges a patch when it is
 * first seen. `Release` takes a renderer out and drops the meshes it was part of, so that the next
 * `Submit` merges what remains. A gathered renderer points back through `batch_` and is unlisted;
 * `OnDisable` undoes this, and a later `OnLateFrame` gathers afresh.
 */
#include "engine/render/static_batch.h"

#include <glm/matrix.hpp>

#include "engine/render/draw_queue.h"
#include "engine/scene/describe.h"

namespace marvek {

Bounds StaticBatch::WorldBounds() const {
    return bounds_.Transformed(Owner().LocalToWorld());
}

// Its patches have layers and shadows of their own.
bool StaticBatch::SeenBy(const View& view) const {
    return view.frustum.Touches(WorldBounds());
}

void StaticBatch::Submit(const View& view, DrawQueue& queue) {
    for (Patch& patch : patches_) {
        // `Release` can leave a patch without parts, and then there is no first one to ask.
        if (patch.parts.empty()) continue;
        // Layer and shadow settings belong to the key in `Gather`, so the first part speaks for
        // the patch.
        const MeshRenderer& sample = *patch.parts.front().first;
        const Bounds bounds = patch.bounds.Transformed(Owner().LocalToWorld());
        if (!sample.ShowsIn(view) || !view.Sees(bounds, sample.Owner().Layer())) continue;
        if (!patch.mesh) Merge(patch);
        queue.Add(sample, patch.mesh, {&patch.material, 1}, Owner().LocalToWorld(), bounds);
    }
}

// Late, when all that was loaded or switched on with it has settled.
void StaticBatch::OnLateFrame() {
    if (!std::exchange(gathered_, true)) Gather();
}

void StaticBatch::Gather() {
    using Key = std::tuple<const Material*, int, ShadowCasting, bool, int, int>;
    // Holds indices, since pointers into `patches_` would break when it grows.
    std::map<Key, std::size_t> patchOf;
    const Mat4 toLocal = glm::inverse(Owner().LocalToWorld());
    for (const Ref<MeshRenderer>& renderer : Owner().GetAllInChildren<MeshRenderer>()) {
        if (!CanMerge(*renderer)) continue;
        renderer->batch_ = this;
        renderer->SetListed(false);
        const Bounds bounds = renderer->mesh_->GetBounds().Transformed(toLocal * renderer->Owner().LocalToWorld());
        // With a patch size of 150, a centre at x 200 and z -40 gives 1.33 and -0.27, which is
        // square (1, 0). The centre alone decides, so a patch's bounds may reach beyond its
        // square.
        const Vec3 square = bounds.Center() / patchSize;
        for (int slot = 0; const Asset<Material>& material : renderer->SharedMaterials()) {
            const Key key(material.get(), renderer->Owner().Layer(), renderer->castShadows, renderer->receiveShadows,
                          RoundToInt(square.x), RoundToInt(square.z));
            const auto [entry, isNew] = patchOf.emplace(key, patches_.size());
            if (isNew) patches_.push_back({.material = material});
            // A renderer with two materials becomes a part of two patches, with slot 0 in one and
            // slot 1 in the other.
            patches_[entry->second].parts.emplace_back(renderer, slot++);
            patches_[entry->second].bounds.Include(bounds);
        }
        bounds_.Include(bounds);
    }
}

void StaticBatch::OnDisable() {
    Renderer::OnDisable();
    gathered_ = false;
    // The list is emptied before the loop, so `Release` finds no patches to erase from while their
    // parts are being walked.
    for (const Patch& patch : std::exchange(patches_, {})) {
        for (const auto& [renderer, slot] : patch.parts) {
            if (renderer) Release(*renderer);
        }
    }
}

bool StaticBatch::CanMerge(const MeshRenderer& renderer) {
    const std::vector<Asset<Material>>& materials = renderer.SharedMaterials();
    // A slot is used as an index into the mesh's parts in `Merge`, hence no more materials than
    // parts.
    return renderer.Running() && !renderer.batch_ && renderer.mesh_ && !renderer.ownsMesh_ && !renderer.InLodGroup() &&
           renderer.lightmapIndex < 0 && !renderer.probeAnchor && materials.size() <= renderer.mesh_->parts.size() &&
           std::ranges::all_of(materials, [](const auto& material) { return material && material->state.Solid(); });
}

void StaticBatch::Release(MeshRenderer& renderer) {
    renderer.batch_ = {};
    renderer.SetListed(renderer.Running());
    // When all goes at once, `OnDisable` is about to drop the patches whole.
    if (!Owner().Active()) return;
    const auto isIt = [&](const auto& part) { return !part.first || part.first.Pointer() == &renderer; };
    for (Patch& patch : patches_) {
        if (std::erase_if(patch.parts, isIt) > 0) patch.mesh = nullptr;
    }
}

void StaticBatch::Merge(Patch& patch) const {
    patch.mesh = std::make_shared<Mesh>();
    patch.mesh->parts.resize(1);
    const Mat4 toLocal = glm::inverse(Owner().LocalToWorld());
    for (const auto& [renderer, slot] : patch.parts) {
        const Mesh& source = *renderer->mesh_;
        // Vertices are stored in the batch's space, so the object can move without a new merge.
        AppendTriangles(*patch.mesh, source, source.parts.at(slot).indices, toLocal * renderer->Owner().LocalToWorld());
    }
}

ENGINE_COMPONENT(StaticBatch) {
    FIELDS(patchSize);
}

}  // namespace marvek
