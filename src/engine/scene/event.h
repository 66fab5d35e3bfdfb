#pragma once

#include "engine/scene/codec.h"

namespace marvek {

/// The calls that data has bound to an event:
///
///     "onClick": [{"target": "/garage:garage", "method": "ButonClick", "argument": "polygon"}]
///
/// Without "argument", a method that takes one gets the event's value; a method that takes several gets them as a
/// list, "arguments". "SetActive" also binds to a plain object.
class EventBindings {
public:
    void Read(const Json& json, const Links& links, bool hasValue);
    Json Write() const;
    void Copy(const EventBindings& original, const Copies& copies);

    bool Empty() const { return calls_.empty(); }
    void Invoke(const Json& value) const;

private:
    struct Call {
        Ref<Object> object;
        Ref<Component> component;
        const Method* method = nullptr;  ///< null for the object's `SetActive`
        std::vector<Json> arguments;     ///< empty: the event's value, for a method that takes one
    };

    static Call ReadCall(const Json& json, const Links& links, bool hasValue);

    std::vector<Call> calls_;
};

/// Something that happens, with at most one value, for data and code to listen to.
template <class... Value>
class Event {
public:
    /// Listens until `listener` is destroyed or removed.
    void Add(Component& listener, std::function<void(const Value&...)> action) {
        std::erase_if(listeners_, [](const Listener& old) { return !old.owner; });
        listeners_.push_back({listener, std::move(action)});
    }

    void Remove(const Component& listener) {
        std::erase_if(listeners_, [&](const Listener& old) { return old.owner.Pointer() == &listener; });
    }

    void Invoke(const Value&... value) const {
        if (!bindings_.Empty()) bindings_.Invoke(Json(WriteValue(value)...));
        for (const Listener& listener : std::vector(listeners_)) {
            if (listener.owner) listener.owner->Guard("an event", [&] { listener.action(value...); });
        }
    }

private:
    friend struct Codec<Event>;

    struct Listener {
        Ref<Component> owner;
        std::function<void(const Value&...)> action;
    };

    EventBindings bindings_;
    std::vector<Listener> listeners_;
};

template <class... Value>
struct Codec<Event<Value...>> {
    using Bound = Event<Value...>;

    static void Read(Bound& event, const Json& json, const Links& links) {
        event.bindings_.Read(json, links, sizeof...(Value) > 0);
    }
    static Json Write(const Bound& event) { return event.bindings_.Write(); }
    static void Copy(Bound& event, const Bound& original, const Copies& copies) {
        event.bindings_.Copy(original.bindings_, copies);
    }
};

}  // namespace marvek
