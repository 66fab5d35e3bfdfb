// The lifetimes of objects and components.

#include "engine/scene/scene.h"

namespace marvek {

// Sized once for the registered component types. `receivers_` keeps pointers to these elements, so
// the vector must not grow later.
Scene::Scene() : types_(ComponentType::All().size()) {
    top_.scene_ = this;
    // An object is active only if its parent is, so without this no root could ever become active.
    top_.active_ = true;
    for (std::size_t callback = 0; callback < kCallbackCount; ++callback) SetOrder({static_cast<Callback>(callback)});
}

Scene::~Scene() = default;

Ref<Object> Scene::Adopt(std::unique_ptr<Object> tree, Ref<Object> parent) {
    if (parent && (!parent->scene_ || parent->dying_)) throw std::logic_error(parent->Name() + " can take no child");
    Object& placed = Place(std::move(tree), parent ? *parent : top_);
    // Callbacks run in here and may destroy the new object. Its memory stays until
    // CollectDestroyed, so the reference returned below is simply empty then.
    RefreshActivity(placed);
    return placed;
}

void Scene::Load(std::string name, Trees roots) {
    name_ = std::move(name);
    // Every object can be found before the first is created.
    std::vector<Component*> components;
    for (auto& root : roots) MarkActivity(Place(std::move(root), top_), components);
    RefreshStates(std::move(components));
}

void Scene::Unload(bool keptToo) {
    unloading_ = true;
    // A dying object may make new ones, which must go as well.
    for (bool any = true; std::exchange(any, false);) {
        // Each pass works on a snapshot, last root first. An entry may have become empty through
        // an earlier destruction. Kept roots do not set `any`, so a pass that finds nothing else
        // to destroy ends the loop.
        const std::vector<Ref<Object>> roots = Roots();
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
            if (!*root || ((*root)->keptAcrossScenes_ && !keptToo)) continue;
            DestroyNow(**root);
            any = true;
        }
    }
    CollectDestroyed();
    unloading_ = false;
}

Object& Scene::Place(std::unique_ptr<Object> tree, Object& parent) {
    Object& root = parent.Attach(std::move(tree));
    root.InvalidateWorld(root);
    root.ForEachInTree([&](Object& object) {
        object.scene_ = this;
        // The whole placed tree shares its root's serial, by which RunStarts keeps its starts
        // together.
        object.tree_ = root.Serial();
        ++objectCount_;
        for (const auto& component : object.components_) Enlist(*component);
    });
    return root;
}

void Scene::Enlist(Component& component) {
    StateOf(component).all.emplace(component.Serial(), &component);
}

// Flags and indices are settled for the whole tree before the first callback runs, so that no
// callback sees it half switched.
void Scene::RefreshActivity(Object& object) {
    std::vector<Component*> changed;
    MarkActivity(object, changed);
    RefreshStates(std::move(changed));
}

void Scene::MarkActivity(Object& object, std::vector<Component*>& changed) {
    const bool active = object.activeSelf_ && !object.dying_ && object.parent_->active_;
    // With no change here nothing below can change either, so the subtree is skipped. Otherwise
    // the flag must be written before the recursion, as the children read it through `parent_`.
    if (std::exchange(object.active_, active) == active) return;
    if (active) {
        byName_.Add(object.name_, object);
        byTag_.Add(object.tag_, object);
    } else {
        byName_.Remove(object.name_, object);
        byTag_.Remove(object.tag_, object);
    }
    for (const auto& component : object.components_) {
        // Stopping is final: switching the object on again does not bring its tasks back.
        if (!active) routines_.StopAllOf(*component);
        changed.push_back(component.get());
    }
    for (const auto& child : object.children_) MarkActivity(*child, changed);
}

void Scene::RefreshStates(std::vector<Component*> components) {
    // Types wake in their order of creation and go to sleep in the reverse, so the engine's are there throughout.
    std::ranges::stable_sort(components, {}, [this](const Component* component) {
        // Types ranked 1, 2, 3 wake in that order; asleep they count as -1, -2, -3 and so go 3, 2,
        // 1. The stable sort keeps components of one type in the order they were collected.
        return Rank(*component, Callback::Create) * (component->Owner().active_ ? 1 : -1);
    });
    // A component destroyed by an earlier callback keeps its memory until CollectDestroyed, so
    // these pointers hold throughout the loop.
    for (Component* component : components) RefreshState(*component);
}

/// Brings the component's callbacks up to date with its switches. Any callback may change those again, so each step
/// looks afresh, and calling this once too often does no harm.
void Scene::RefreshState(Component& component) {
    using Stage = Component::Stage;
    const auto live = [&component] { return component.Owner().active_ && !component.dying_; };

    if (component.stage_ == Stage::New && live()) {
        // While in this stage, a nested call neither repeats OnCreate nor enables the component,
        // as it is no longer New and not yet Created.
        component.stage_ = Stage::Creating;
        component.Guard("OnCreate", [&] { component.OnCreate(); });
        component.stage_ = Stage::Created;
    }
    const bool run = component.stage_ >= Stage::Created && component.enabled_ && live();
    // The flag changes before the callback, so a nested call with the same switches returns here
    // and does not call OnEnable or OnDisable twice.
    if (std::exchange(component.running_, run) == run) return;
    if (!run) {
        // Counts 1 if the component had started and 0 if not; a raised count makes a running
        // CallEach look up its place anew.
        removals_ += StateOf(component).started.erase(component.Serial());
        component.Guard("OnDisable", [&] { component.OnDisable(); });
        return;
    }
    // OnStart comes once in a lifetime. A component that has had it rejoins the receivers
    // directly, while others queue for RunStarts.
    if (component.stage_ == Stage::Started) {
        StateOf(component).started.emplace(component.Serial(), &component);
    } else {
        unstarted_.emplace_back(component);
    }
    component.Guard("OnEnable", [&] { component.OnEnable(); });
}

void Scene::DestroyNow(Object& object) {
    if (object.dying_) return;
    if (!object.scene_) throw std::logic_error("the template " + object.Name() + " cannot be destroyed");

    std::vector<Component*> components;
    // Marks the whole tree before any callback, so that Adopt refuses new children under it and a
    // nested destroy returns at once. The components are gathered now because callbacks may change
    // the tree.
    object.ForEachInTree([&components](Object& dying) {
        dying.dying_ = true;
        for (const auto& component : dying.components_) components.push_back(component.get());
    });
    // Everything that was running gets OnDisable here, before the first OnDestroy below.
    RefreshActivity(object);
    std::ranges::stable_sort(components, std::greater(), [this](auto* one) { return Rank(*one, Callback::Create); });
    for (Component* component : components) Retire(*component);

    // A callback may have destroyed a parent meanwhile, which took all of this along.
    if (object.Destroyed()) return;
    object.ForEachInTree([this](Object& dead) {
        for (const auto& component : dead.components_) Forget(*component);
        dead.Expire();
        dead.scene_ = nullptr;
        --objectCount_;
    });
    // Ownership moves to `destroyed_`, so a callback still running on the object has its memory
    // until CollectDestroyed.
    destroyed_.push_back(object.Detach());
}

void Scene::DestroyNow(Component& component) {
    Object& owner = component.Owner();
    if (component.dying_) return;
    if (!owner.scene_) throw std::logic_error("the template " + owner.Name() + " cannot be changed");
    Retire(component);
    // OnDestroy may have destroyed the owner, which has then already forgotten this component.
    if (component.Destroyed()) return;
    Forget(component);
    if (component.Type().Has(Callback::Moved)) owner.CountMoveWatchers(-1);
    const auto place = std::ranges::find(owner.components_, &component, &std::unique_ptr<Component>::get);
    // Moved out before the erase, which would otherwise free the component at once.
    destroyed_.push_back(std::move(*place));
    owner.components_.erase(place);
}

void Scene::Retire(Component& component) {
    // Once this is set the component no longer counts as live, so RefreshState sends a running one
    // OnDisable before its OnDestroy. One that never reached OnCreate gets no OnDestroy.
    if (std::exchange(component.dying_, true)) return;
    RefreshState(component);
    if (component.stage_ != Component::Stage::New) component.Guard("OnDestroy", [&] { component.OnDestroy(); });
}

void Scene::Forget(Component& component) {
    removals_ += StateOf(component).all.erase(component.Serial());
    component.Expire();
}

void Scene::CollectDestroyed() {
    while (!doomed_.empty()) {
        // Takes the list away first, since callbacks may add to it; those additions get another
        // round. Targets listed twice or already gone read as empty and are passed over.
        for (const Ref<Tracked>& target : std::exchange(doomed_, {})) {
            try {
                marvek::DestroyNow(target);
            } catch (const std::logic_error& error) {
                ReportFault(error.what());
            }
        }
    }
    // Tasks are freed while the destroyed components that owned them are still in memory.
    routines_.Sweep();
    destroyed_.clear();
}

void DestroyNow(Ref<Tracked> target) {
    if (const auto object = target.As<Object>()) Scene::Get().DestroyNow(*object);
    if (const auto component = target.As<Component>()) Scene::Get().DestroyNow(*component);
}

Object& CreateObject(std::string name, Ref<Object> parent) {
    return *Scene::Get().Adopt(std::make_unique<Object>(std::move(name)), parent);
}

}  // namespace marvek
