/*
 * Gathers the draws of one view and joins them into instanced batches. Collect sets view_, empties
 * the queue and lets the renderers in view submit; Add and AddSkinned append to added_ and
 * addedInstances_, and Merge builds batches_ and instances_ from these. Add reads view_, so it
 * must not run before the first Collect. A batch's first counts in addedInstances_ until Merge
 * rewrites it to count in instances_.
 */
#include "engine/render/draw_queue.h"

#include "engine/render/reflection_probe.h"

namespace marvek {
namespace {

using Batch = DrawQueue::Batch;

bool Opaque(const Batch& batch) {
    return batch.queue <= RenderQueue::kLastOpaque;
}

/// Opaque things from near to far, so that hidden pixels are never shaded; the others from far to near.
bool DrawnBefore(const Batch& a, const Batch& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    // Both have the same queue here, so Opaque(a) speaks for b too. At distances 5 and 9, an
    // opaque a at 5 goes first (true == true), a transparent one goes last (false == true).
    if (a.distance != b.distance) return Opaque(a) == (a.distance < b.distance);
    return a.order < b.order;
}

/// Brings together what may share a draw call.
bool MergedBefore(const Batch& a, const Batch& b) {
    // Transparent batches keep their order by distance, so they merge only when they are
    // neighbours in it.
    return a.queue == b.queue && Opaque(a) && a.look != b.look ? a.look < b.look : DrawnBefore(a, b);
}

}  // namespace

DrawQueue::Instance::Instance(const Mat4& toWorld) {
    for (int row = 0; row < 3; ++row) rows[row] = {toWorld[0][row], toWorld[1][row], toWorld[2][row], toWorld[3][row]};
}

bool DrawQueue::Instance::Mirrored() const {
    // The sign of the determinant: a scale of (-1, 1, 1) mirrors, while (-1, -1, 1) is just a
    // turn.
    return Dot(Cross(Vec3(rows[0]), Vec3(rows[1])), Vec3(rows[2])) < 0;
}

void DrawQueue::Add(const Renderer& renderer, const Asset<Mesh>& mesh, std::span<const Asset<Material>> materials,
                    const Mat4& toWorld, const Bounds& worldBounds) {
    Instance instance(toWorld);
    instance.lightmapScaleOffset = renderer.lightmapScaleOffset;
    Add(renderer, mesh, materials, {&instance, 1}, worldBounds);
}

void DrawQueue::Add(const Renderer& renderer, const Asset<Mesh>& mesh, std::span<const Asset<Material>> materials,
                    std::span<const Instance> copies, const Bounds& worldBounds) {
    // A distance that is NaN would break the strict ordering that the sorts in Merge rely on.
    if (!mesh || mesh->parts.empty() || copies.empty() || !IsFinite(worldBounds.Center())) return;
    const std::size_t first = addedInstances_.size();
    addedInstances_.insert(addedInstances_.end(), copies.begin(), copies.end());

    for (std::size_t slot = 0; slot < materials.size(); ++slot) {
        const Material* material = materials[slot].get();
        // Three materials on two parts draw parts 0, 1 and 1.
        const int part = static_cast<int>(std::min(slot, mesh->parts.size() - 1));
        if (!material || mesh->parts[part].indices.empty()) continue;

        Look look{material, mesh.get(), part, -1, -1, false, copies.front().Mirrored()};
        // In a shadow map these fields keep fixed values, so that copies differing only in them
        // still merge.
        if (!view_->shadowMap) {
            look.lightmap = renderer.lightmapIndex;
            look.probe = ProbeFor(renderer, *material, worldBounds);
            look.receiveShadows = renderer.receiveShadows;
        } else if (!material->state.Solid()) {
            continue;
        }
        Batch batch{look, &mesh, material->Queue(), 0, worldBounds, first, copies.size(), added_.size()};
        batch.distance =
            Opaque(batch) ? view_->DistanceTo(worldBounds) : Distance(view_->position, worldBounds.Center());
        added_.push_back(batch);
    }
}

void DrawQueue::AddSkinned(const Renderer& renderer, const Asset<Mesh>& mesh, const std::vector<Vec4>& jointRows) {
    const std::size_t first = added_.size();
    Add(renderer, mesh, Mat4(1));
    // Looks compare this pointer, so meshes with different joint arrays never share a batch.
    for (Batch& batch : std::span(added_).subspan(first)) batch.look.joints = &jointRows;
}

int DrawQueue::ProbeFor(const Renderer& renderer, const Material& material, const Bounds& worldBounds) {
    static const PropertyId kCube("_Cube");
    const int probe = NearestProbe(renderer.probeAnchor ? renderer.probeAnchor->Position() : worldBounds.Center());
    return probe >= 0 && material.HasProperty(kCube) && !material.GetTexture(kCube) ? probe : -1;
}

void DrawQueue::Collect(const View& view, const std::vector<Renderer*>& renderers) {
    view_ = &view;
    added_.clear();
    addedInstances_.clear();
    for (Renderer* renderer : renderers) {
        if (renderer->SeenBy(view)) renderer->Guard("Submit", [&] { renderer->Submit(view, *this); });
    }
    Merge();
}

void DrawQueue::Merge() {
    batches_.clear();
    instances_.clear();
    std::ranges::sort(added_, MergedBefore);
    for (const Batch& next : added_) {
        if (!batches_.empty() && batches_.back().look == next.look) {
            batches_.back().count += next.count;
            batches_.back().bounds.Include(next.bounds);
        } else {
            // This must come before the copies are appended, while the size is still the index of
            // the first one.
            batches_.emplace_back(next).first = instances_.size();
        }
        const auto copies = std::span(addedInstances_).subspan(next.first, next.count);
        instances_.insert(instances_.end(), copies.begin(), copies.end());
    }
    // Grouping by look has lost the order by distance. A merged opaque batch sorts by its nearest
    // member, which came first in its group.
    std::ranges::sort(batches_, DrawnBefore);
}

}  // namespace marvek
