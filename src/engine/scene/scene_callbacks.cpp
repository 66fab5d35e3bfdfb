// The order in which components are called.

#include "engine/scene/scene.h"

namespace marvek {

void Scene::SetOrder(const CallbackOrder& order) {
    // Checks every name before anything changes, so a throw leaves the old order in force.
    for (const std::string_view name : order.types) {
        if (name != "*" && !ComponentType::Find(name)) throw std::logic_error(fmt::format("no component {}", name));
    }
    const auto place = [&order](std::string_view name) {
        return std::ranges::find(order.types, name) - order.types.begin();
    };
    std::vector<const ComponentType*> sorted(ComponentType::All().begin(), ComponentType::All().end());
    std::ranges::sort(sorted, {}, [&](const ComponentType* type) {
        const bool named = place(type->Name()) < std::ssize(order.types);
        // For the order "B", "*", "A", B gets group 0, unnamed game types 1, A 2 and unnamed
        // engine types -1. Without "*" the search yields the list's size, which puts unnamed game
        // types last. Names decide within a group.
        const auto group = named ? place(type->Name()) : (type->PartOfEngine() ? -1 : place("*"));
        return std::pair(group, std::string_view(type->Name()));
    });

    const auto callback = static_cast<std::size_t>(order.callback);
    receivers_[callback].clear();
    for (int rank = 0; const ComponentType* type : sorted) {
        TypeState& state = types_[type->Index()];
        // Each type gets a rank, even without this callback, because RefreshStates and RunStarts
        // sort by it. Ranks begin at 1, so that negated ones lie below all others and sleepers go
        // before wakers in a mixed list.
        state.rank[callback] = ++rank;
        if (type->Has(order.callback)) receivers_[callback].push_back(&state);
    }
}

void Scene::RunStarts() {
    // An OnStart may enable further components, which queue up for another round.
    while (!unstarted_.empty()) {
        std::vector<Ref<Component>> batch = std::exchange(unstarted_, {});
        // Empty references must go before the sort, whose key uses the owner and would throw.
        std::erase(batch, Ref<Component>());
        std::ranges::sort(batch, {}, [this](const Ref<Component>& component) {
            return std::tuple(component->Owner().tree_, Rank(*component, Callback::Start), component->Serial());
        });
        for (const Ref<Component>& ref : batch) {
            Component* component = ref.Pointer();
            // Looks again because an earlier OnStart may have destroyed or disabled this one. A
            // disabled one is dropped here and queues again when enabled. One enabled twice before
            // its start is listed twice, and the stage check skips the repeat.
            if (!component || !component->running_ || component->stage_ == Component::Stage::Started) continue;
            // Set before the call, so that switching off and on inside OnStart does not queue it
            // again.
            component->stage_ = Component::Stage::Started;
            StateOf(*component).started.emplace(component->Serial(), component);
            component->Guard("OnStart", [component] { component->OnStart(); });
        }
    }
}

void Scene::Broadcast(Callback callback, std::string_view what, const std::function<void(Component&)>& call) {
    // The new scene's objects wait with their starts until the kept ones have heard of it.
    const bool startsFirst = callback != Callback::SceneLoaded;
    CallEach(&TypeState::started, callback, startsFirst, what, call);
}

void Scene::BroadcastAlsoDisabled(Callback callback, std::string_view what,
                                  const std::function<void(Component&)>& call) {
    const auto listening = [&call](Component& component) {
        if (component.stage_ >= Component::Stage::Created && !component.dying_ && component.Owner().Active())
            call(component);
    };
    CallEach(&TypeState::all, callback, /*startsFirst=*/true, what, listening);
}

void Scene::CallEach(Instances TypeState::*among, Callback callback, bool startsFirst, std::string_view what,
                     const std::function<void(Component&)>& call) {
    if (startsFirst) RunStarts();
    for (const TypeState* type : receivers_[static_cast<std::size_t>(callback)]) {
        const Instances& instances = type->*among;
        if (instances.empty()) continue;
        // What is made during this pass waits for the next, or a component that makes its like would never let it end.
        const std::uint64_t newest = instances.rbegin()->first;
        for (auto next = instances.begin(); next != instances.end() && next->first <= newest;) {
            // Copied, as the call may erase this very entry.
            const auto [serial, component] = *next;
            const std::uint64_t removalsBefore = removals_;
            component->Guard(what, [&call, component = component] { call(*component); });
            if (startsFirst) RunStarts();
            // Insertions leave map iterators valid, but a removal may have hit the current entry.
            // With serials 3, 5, 8 and 5 removed during its own call, upper_bound(5) leads on to
            // 8.
            next = removals_ == removalsBefore ? std::next(next) : instances.upper_bound(serial);
        }
    }
}

void Scene::ResumeRoutines(Wait::Phase phase) {
    // Pending OnStart calls come before any task is resumed.
    RunStarts();
    routines_.Resume(phase);
}

}  // namespace marvek
