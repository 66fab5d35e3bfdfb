/*
 * Instantiates an object with its components and children as a dormant tree, then hands it to the
 * scene. The first pass builds the objects and empty components and records which copy belongs to
 * which original; the second copies the component fields with that complete record. Both
 * Instantiate functions use a fresh copier, because its records belong to a single tree.
 */
#include "engine/scene/scene.h"

namespace marvek {
namespace {

/// Copies a tree in two passes, since a field may refer to what is copied after it.
class TreeCopier {
public:
    std::unique_ptr<Object> Copy(const Object& original) {
        std::unique_ptr<Object> tree = CopyShape(original);
        for (const auto& [from, to] : components_) from->Type().Described().Copy(to, from, copies_);
        return tree;
    }

private:
    std::unique_ptr<Object> CopyShape(const Object& original) {
        auto copy = std::make_unique<Object>(original.Name());
        copies_.emplace(&original, copy.get());
        copy->SetTag(original.Tag());
        copy->SetLayer(original.Layer());
        copy->SetActive(original.ActiveSelf());
        copy->SetLocalPose(original.LocalPosition(), original.LocalRotation());
        copy->SetLocalScale(original.LocalScale());
        for (int i = 0; i < original.ComponentCount(); ++i) {
            const Component& from = original.ComponentAt(i);
            // The copy belongs to no scene yet, so adding a component runs no callbacks before its
            // fields are filled in.
            Component& to = copy->Add(from.Type());
            copies_.emplace(&from, &to);
            components_.emplace_back(&from, &to);
        }
        for (int i = 0; i < original.ChildCount(); ++i) copy->AddDormantChild(CopyShape(original.Child(i)));
        return copy;
    }

    Copies copies_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace

Ref<Object> Instantiate(const Object& original, Ref<Object> parent) {
    return Scene::Get().Adopt(TreeCopier().Copy(original), parent);
}

// The position and rotation are meant in the world, so they are converted to the parent's space.
// Under an unturned, unscaled parent at (10, 0, 0), a position of (12, 0, 0) becomes a local (2,
// 0, 0). The local scale stays that of the original.
Ref<Object> Instantiate(const Object& original, const Vec3& position, const Quat& rotation, Ref<Object> parent) {
    std::unique_ptr<Object> copy = TreeCopier().Copy(original);
    copy->SetLocalPose(parent ? parent->PointToLocal(position) : position,
                       parent ? Inverse(parent->Rotation()) * rotation : rotation);
    return Scene::Get().Adopt(std::move(copy), parent);
}

}  // namespace marvek
