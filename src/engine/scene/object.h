#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/layers.h"
#include "engine/scene/ref.h"

namespace marvek {

class Component;
class ComponentType;
class Scene;

/// Whether a search also sees inactive objects.
enum class Search { Active, All };

/// Which pose an object keeps when it gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// A named place in the scene that carries components and children.
///
/// An object made with the constructor is dormant: it belongs to no scene and its components get no callbacks, as
/// in a template. Objects of the running game come from `CreateObject`, `Instantiate` or a scene file.
class Object final : public Tracked {
public:
    explicit Object(std::string name = {});
    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    /// The names from its root down to it, as in "Canvas/Control/imGearbox".
    std::string Path() const;

    /// True when this and all its parents are switched on.
    bool Active() const { return active_; }
    bool ActiveSelf() const { return activeSelf_; }
    void SetActive(bool active);

    // Hierarchy

    /// Empty for a root.
    Ref<Object> Parent() const;
    Object& Root();
    void SetParent(Ref<Object> parent, Keep keep = Keep::WorldPose);

    /// True for the object itself, too.
    bool IsWithin(const Object& ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object& Child(int index) const;

    /// A copy of the list, so the loop over it may add, move and destroy children.
    std::vector<Ref<Object>> Children() const;

    /// A child by name or by a path such as "Cameras/CarCam", active or not.
    Ref<Object> FindChild(std::string_view path) const;

    int SiblingIndex() const;

    /// Clamped, so a large index means last.
    void SetSiblingIndex(int index);

    /// Calls `visit` for this and everything under it, parents first. It must not change the hierarchy.
    template <class Visit>
    void ForEachInTree(Visit&& visit, Search search = Search::All) {
        visit(*this);
        for (const auto& child : children_) {
            if (search == Search::All || child->activeSelf_) child->ForEachInTree(visit, search);
        }
    }

    // Pose in the parent's space

    const Vec3& LocalPosition() const { return local_.position; }
    const Quat& LocalRotation() const { return local_.rotation; }
    const Vec3& LocalScale() const { return localScale_; }
    Vec3 LocalEulerAngles() const { return marvek::EulerAngles(local_.rotation); }
    void SetLocalPosition(const Vec3& position) { SetLocalPose(position, local_.rotation); }
    void SetLocalRotation(const Quat& rotation) { SetLocalPose(local_.position, rotation); }
    void SetLocalEulerAngles(const Vec3& angles) { SetLocalRotation(Euler(angles)); }
    void SetLocalPose(const Vec3& position, const Quat& rotation);
    void SetLocalScale(const Vec3& scale);

    // Pose in the world, cached until something above moves

    Vec3 Position() const { return Vec3(World().matrix[3]); }
    Quat Rotation() const { return World().rotation; }
    Vec3 EulerAngles() const { return marvek::EulerAngles(Rotation()); }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    const Mat4& LocalToWorld() const { return World().matrix; }

    /// The product of the scales above; exact unless a stretched parent has a turned child.
    Vec3 WorldScale() const { return World().scale; }

    /// Changes whenever the world pose may have.
    std::uint32_t PoseVersion() const { return World().version; }

    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(const Vec3& angles) { SetRotation(Euler(angles)); }
    void SetPose(const Vec3& position, const Quat& rotation);
    void LookAt(const Vec3& target, const Vec3& up = kUp);

    /// Turns about the object's own axes.
    void Rotate(const Quat& turn) { SetLocalRotation(local_.rotation * turn); }
    void RotateAround(const Vec3& pivot, const Vec3& axis, float degrees);

    /// Points are scaled, directions only turned.
    Vec3 PointToWorld(const Vec3& local) const { return TransformPoint(LocalToWorld(), local); }
    Vec3 PointToLocal(const Vec3& world) const;
    Vec3 DirectionToWorld(const Vec3& local) const { return Rotation() * local; }
    Vec3 DirectionToLocal(const Vec3& world) const { return Inverse(Rotation()) * world; }

    // Components. `T` is a component class, one of its bases, or a role interface.

    /// On an active object the component's `OnCreate` and `OnEnable` run before this returns.
    template <class T>
    T& Add() {
        return static_cast<T&>(Add(typeid(T)));
    }
    Component& Add(const ComponentType& type);

    template <class T>
    Ref<T> Get() const {
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return {};
    }

    template <class T>
    T& GetOrAdd() {
        const Ref<T> existing = Get<T>();
        return existing ? *existing : Add<T>();
    }

    template <class T>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> found;
        Collect(found);
        return found;
    }

    /// On this object or the nearest parent.
    template <class T>
    Ref<T> GetInParents() const {
        const Ref<T> own = Get<T>();
        return own || !parent_ ? own : parent_->GetInParents<T>();
    }

    /// On this object or under it, depth first.
    template <class T>
    Ref<T> GetInChildren(Search search = Search::Active) const {
        Ref<T> found = Get<T>();
        for (auto child = children_.begin(); !found && child != children_.end(); ++child) {
            if (search == Search::All || (*child)->activeSelf_) found = (*child)->GetInChildren<T>(search);
        }
        return found;
    }

    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::Active) const {
        std::vector<Ref<T>> found;
        const_cast<Object*>(this)->ForEachInTree([&](const Object& object) { object.Collect(found); }, search);
        return found;
    }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component& ComponentAt(int index) const;

    /// Builds dormant trees: this and `child` must both be dormant.
    Object& AddDormantChild(std::unique_ptr<Object> child);

private:
    friend class Component;
    friend class Scene;

    struct WorldPose {
        Mat4 matrix;
        Quat rotation;
        Vec3 scale;
        std::uint32_t version = 0;
        bool stale = true;
    };

    const WorldPose& World() const {
        if (world_.stale) RefreshWorld();
        return world_;
    }

    template <class T>
    void Collect(std::vector<Ref<T>>& found) const {
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) found.emplace_back(match);
        }
    }

    Component& Add(const std::type_info& type);
    void RefreshWorld() const;
    void InvalidateWorld(const Object& written);
    void CountMoveWatchers(int change);
    Object& Attach(std::unique_ptr<Object> child);
    std::unique_ptr<Object> Detach();
    bool IsSceneTop() const { return scene_ && !parent_; }

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool active_ = false;
    bool dying_ = false;
    bool keptAcrossScenes_ = false;
    int moveWatchers_ = 0;    ///< components in this tree that have an `OnMoved`
    std::uint64_t tree_ = 0;  ///< the same for all objects that were made together; orders their starts

    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;  ///< for a root, the scene's hidden top object
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Pose local_;
    Vec3 localScale_{1};
    mutable WorldPose world_;
};

}  // namespace marvek
