#pragma once

#include <array>
#include <optional>

#include "engine/scene/component_type.h"
#include "engine/scene/object_index.h"
#include "engine/scene/routines.h"
#include "engine/scene/system.h"

namespace marvek {

/// For one callback, the component types that get it in a fixed order. "*" stands for all types not named, in order
/// of name; without it they come last. The engine's own types come first unless they are named.
struct CallbackOrder {
    Callback callback;
    std::vector<std::string_view> types;
};

/// The running objects: their lifetimes, callbacks and indices. Game code uses the functions after this class.
class Scene final : public Service<Scene> {
public:
    using Trees = std::vector<std::unique_ptr<Object>>;
    using Filter = bool (*)(Component*);

    Scene();
    ~Scene() override;

    /// Throws on a name that is no component.
    void SetOrder(const CallbackOrder& order);

    const std::string& Name() const { return name_; }
    int ObjectCount() const { return objectCount_; }
    std::vector<Ref<Object>> Roots() const { return top_.Children(); }

    /// Brings a dormant tree to life, under `parent` or as a root.
    Ref<Object> Adopt(std::unique_ptr<Object> tree, Ref<Object> parent = {});

    void Destroy(Tracked& target) { doomed_.emplace_back(target); }
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);
    void KeepAcrossScenes(Object& object) { object.Root().keptAcrossScenes_ = true; }

    Ref<Object> Find(std::string_view path) const;

    /// Also sees inactive objects.
    Ref<Object> FindFromTop(std::string_view path) const { return top_.FindChild(path); }
    const ObjectIndex& ByTag() const { return byTag_; }

    /// The oldest `limit` components of the types that pass `filter`, oldest first.
    std::vector<Component*> FindComponents(Filter filter, Search search, std::size_t limit) const;

    // The steps of a frame, for the engine's loop

    void RunStarts();
    void Broadcast(Callback callback, std::string_view what, const std::function<void(Component&)>& call);

    /// The same for every created component on an active object, also those that are switched off, as a renderer's
    /// coming into view is news to a component that waits for it to switch itself on.
    void BroadcastAlsoDisabled(Callback callback, std::string_view what, const std::function<void(Component&)>& call);
    void ResumeRoutines(Wait::Phase phase);

    /// Carries out deferred destruction and frees all that is destroyed. Never from inside a callback.
    void CollectDestroyed();

    /// Destroys the roots that are not kept across scenes, or all of them.
    void Unload(bool keptToo);
    bool Unloading() const { return unloading_; }
    void Load(std::string name, Trees roots);

private:
    friend class Component;
    friend class Object;

    using Instances = std::map<std::uint64_t, Component*>;
    static constexpr auto kCallbackCount = static_cast<std::size_t>(Callback::Count);

    struct TypeState {
        Instances all;
        Instances started;  ///< running and past `OnStart`
        std::array<int, kCallbackCount> rank{};
    };

    TypeState& StateOf(const Component& component) { return types_[component.Type().Index()]; }
    int Rank(const Component& component, Callback callback) {
        return StateOf(component).rank[static_cast<std::size_t>(callback)];
    }

    void CallEach(Instances TypeState::*among, Callback callback, bool startsFirst, std::string_view what,
                  const std::function<void(Component&)>& call);
    Object& Place(std::unique_ptr<Object> tree, Object& parent);
    void Enlist(Component& component);
    void RefreshActivity(Object& object);
    void MarkActivity(Object& object, std::vector<Component*>& changed);
    void RefreshStates(std::vector<Component*> components);
    void RefreshState(Component& component);
    void Retire(Component& component);
    void Forget(Component& component);

    std::string name_;
    Object top_;
    int objectCount_ = 0;
    bool unloading_ = false;
    ObjectIndex byName_;
    ObjectIndex byTag_;

    std::vector<TypeState> types_;
    std::array<std::vector<const TypeState*>, kCallbackCount> receivers_;  ///< the types that have each callback
    std::uint64_t removals_ = 0;  ///< counts removals from any `Instances`, after which iterators must be renewed
    std::vector<Ref<Component>> unstarted_;

    std::vector<Ref<Tracked>> doomed_;
    std::vector<std::unique_ptr<Tracked>> destroyed_;
    Routines routines_;
};

inline const std::string& SceneName() {
    return Scene::Get().Name();
}

/// A new, empty and active object.
Object& CreateObject(std::string name, Ref<Object> parent = {});

/// A deep copy with the same name and local pose. References inside the tree point into the copy.
/// The result is empty if the copy destroyed itself while it was being created.
Ref<Object> Instantiate(const Object& original, Ref<Object> parent = {});

/// The same, at a place in the world that it has before its `OnCreate` runs.
Ref<Object> Instantiate(const Object& original, const Vec3& position, const Quat& rotation, Ref<Object> parent = {});

/// Destroys an object with all under it, or one component, at the end of the frame. Safe twice and when empty.
inline void Destroy(Ref<Tracked> target) {
    if (target) Scene::Get().Destroy(*target);
}

/// The same at once.
void DestroyNow(Ref<Tracked> target);

/// Lets the object's whole tree live through scene loads.
inline void KeepAcrossScenes(Object& object) {
    Scene::Get().KeepAcrossScenes(object);
}

/// The oldest active object with this name, or at the end of a path such as "Canvas/Control". A path may begin at
/// any depth; with a leading "/" it begins at a root.
inline Ref<Object> Find(std::string_view path) {
    return Scene::Get().Find(path);
}

/// The component `T` of the object that `Find` gives; empty when either is missing.
template <class T>
Ref<T> Find(std::string_view path) {
    const Ref<Object> object = Find(path);
    return object ? object->Get<T>() : Ref<T>();
}

/// Whatever plays `Role` on the named object; empty when nothing does, and the caller then skips its step.
template <class Role>
Ref<Role> FindRole(std::string_view path) {
    return Find<Role>(path);
}

/// Active objects, oldest first.
Ref<Object> FindWithTag(std::string_view tag);
std::vector<Ref<Object>> FindAllWithTag(std::string_view tag);

/// Every component of a type or role, enabled or not, oldest first.
template <class T>
std::vector<Ref<T>> FindAll(Search search = Search::Active, std::size_t limit = SIZE_MAX) {
    const auto isT = [](Component* component) { return dynamic_cast<T*>(component) != nullptr; };
    std::vector<Ref<T>> found;
    for (Component* match : Scene::Get().FindComponents(isT, search, limit)) found.push_back(dynamic_cast<T*>(match));
    return found;
}

template <class T>
Ref<T> FindFirst(Search search = Search::Active) {
    const std::vector<Ref<T>> found = FindAll<T>(search, 1);
    return found.empty() ? Ref<T>() : found.front();
}

}  // namespace marvek
