/*
 * Ties the joints of a mesh to scene objects by name in `OnCreate`, then works out vertex
 * positions, bounds and joint matrices from wherever those objects are at the time of the call.
 * `bones_` keeps the order of `mesh->joints`, which lets one joint index serve both lists.
 */
#include "engine/render/skinned_renderer.h"

#include "engine/render/draw_queue.h"
#include "engine/scene/describe.h"

namespace marvek {

void SkinnedRenderer::OnCreate() {
    if (!mesh) return;
    if (mesh->joints.empty()) throw DataError(fmt::format("the mesh \"{}\" has no skin", mesh->name));

    std::vector<Bone> bones(mesh->joints.size());
    (skeleton ? skeleton : Owner().Parent())->ForEachInTree([&](Object& object) {
        const auto joint = std::ranges::find(mesh->joints, object.Name(), &Mesh::Joint::name);
        // When several objects bear a joint's name, the last one visited is kept.
        if (joint != mesh->joints.end()) bones[joint - mesh->joints.begin()].object = &object;
    });
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (!bones[i].object) throw DataError(fmt::format("there is no bone \"{}\"", mesh->joints[i].name));
    }
    const std::vector<float>& reach = mesh->JointReach();
    for (std::size_t i = 0; i < bones.size(); ++i) bones[i].reach = reach[i];
    // Moved in only when complete: a missing bone throws before `bones_` is touched.
    bones_ = std::move(bones);
}

Mat4 SkinnedRenderer::JointMatrix(std::size_t joint) const {
    // Read from the right: from the mesh into the joint's space, then to where the joint's object
    // is in the world.
    return bones_.at(joint).object->LocalToWorld() * mesh->joints.at(joint).fromMesh;
}

Vec3 SkinnedRenderer::SkinnedPosition(int vertex) const {
    const auto& [joints, weights] = At(mesh->influences, vertex);
    Vec3 position(0);
    for (int k = 0; k < 4; ++k)
        position += TransformPoint(JointMatrix(joints[k]), mesh->positions[vertex]) * weights[k];
    return position;
}

Bounds SkinnedRenderer::WorldBounds() const {
    Bounds bounds;
    for (const auto& [object, reach] : bones_) {
        if (!object) return {};
        // A uniform scale of 2 has the length 2√3, so a reach of 0.5 gives extents of 1.
        const Vec3 extents(reach * Length(object->WorldScale()) / std::numbers::sqrt3_v<float>);
        if (reach > 0) bounds.Include(Bounds{object->Position() - extents, object->Position() + extents});
    }
    return bounds;
}

void SkinnedRenderer::Submit(const View&, DrawQueue& queue) {
    jointRows_.clear();
    for (std::size_t joint = 0; joint < bones_.size(); ++joint) {
        std::ranges::copy(DrawQueue::Instance(JointMatrix(joint)).rows, std::back_inserter(jointRows_));
    }
    queue.AddSkinned(*this, mesh, jointRows_);
}

ENGINE_COMPONENT(SkinnedRenderer) {
    type.Extends<Renderer>();
    FIELDS(mesh, skeleton);
}

}  // namespace marvek
