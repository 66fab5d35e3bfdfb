/*
 * Turns a list of members into field and method objects that act on an owner given as an untyped
 * pointer. A Description adds these objects to a Members list, and they convert values through the
 * codecs. For a component, the registering macro defines a static ComponentType whose traits carry
 * the describe function, to be run later on demand. A record has no such type: MembersOf builds
 * its list on first use, and its Codec forwards to that list, so records can themselves be fields.
 */
#pragma once

#include <tuple>

#include "engine/scene/codec.h"
#include "engine/scene/component_type.h"

/// A component lists its public fields and bindable methods once, at the end of its source file. That one list serves
/// loading from data, copying on instantiation, and playtests:
///
///     COMPONENT(Wing) {
///         FIELDS(dragCoefficient, area, downForce);
///         METHODS(Retract);
///         type.Property("angle", &Wing::Angle, &Wing::SetAngle);
///     }
///
/// A plain record declares `static void Describe(Description<Axle>& type);` and defines it as `RECORD(Axle) { ... }`.
/// A field's type is any that has a `Codec`: see codec.h, event.h and resources.h.
namespace marvek {
namespace detail {

template <class T>
T& OwnerAs(const void* owner) {
    using Base = std::conditional_t<std::derived_from<T, Component>, Component, T>;
    // A component's pointer must have been a Component* before it became void*, and a record's a
    // T*. Casting straight to T would give a wrong address where Component does not lie at the
    // start of T. The const is removed so that reading and writing can share this one function.
    return static_cast<T&>(*static_cast<Base*>(const_cast<void*>(owner)));
}

template <class T, class Value>
class DataField final : public Field {
public:
    DataField(const char* name, Value T::*member) : Field(name), member_(member) {}

    void Read(void* owner, const Json& json, const Links& links) const override { ReadValue(In(owner), json, links); }
    Json Write(const void* owner) const override { return WriteValue(In(owner)); }
    void Copy(void* owner, const void* original, const Copies& copies) const override {
        CopyValue(In(owner), In(original), copies);
    }
    // Works from the type and the data alone, so resources can be listed before an owner exists.
    void ListResources(const Json& json, ResourceList& list) const override { ListResourcesOf<Value>(json, list); }

private:
    Value& In(const void* owner) const { return OwnerAs<T>(owner).*member_; }

    Value T::*member_;
};

// Get and set go through std::invoke, so the getter and setter may be member functions or free
// callables that take the component first. A Setter of type nullptr_t marks the property as
// read-only at compile time.
template <class T, class Getter, class Setter>
class PropertyField final : public Field {
public:
    PropertyField(const char* name, Getter get, Setter set) : Field(name), get_(get), set_(set) {}

    void Read(void* owner, const Json& json, const Links& links) const override {
        if constexpr (std::is_null_pointer_v<Setter>) {
            json.Fail(Name() + " can only be read");
        } else {
            // The value is read into a local copy and handed over in a single call, so the setter
            // sees it only when finished, and is not called if reading throws.
            auto value = In(owner);
            ReadValue(value, json, links);
            std::invoke(set_, OwnerAs<T>(owner), std::move(value));
        }
    }
    Json Write(const void* owner) const override { return WriteValue(In(owner)); }
    void Copy(void* owner, const void* original, const Copies& copies) const override {
        // A read-only property is passed over here, whereas naming one in data fails in Read:
        // copying goes through the whole list, so it must tolerate them.
        if constexpr (!std::is_null_pointer_v<Setter>) {
            auto value = In(original);
            CopyValue(value, In(original), copies);
            std::invoke(set_, OwnerAs<T>(owner), std::move(value));
        }
    }

    void ListResources(const Json& json, ResourceList& list) const override {
        if constexpr (!std::is_null_pointer_v<Setter>) {
            // A getter may return a const reference, while codecs are chosen by the plain type.
            ListResourcesOf<std::remove_cvref_t<std::invoke_result_t<Getter, T&>>>(json, list);
        }
    }

private:
    // The plain auto return type drops references, so callers get a copy that they can change
    // without touching the component.
    auto In(const void* owner) const { return std::invoke(get_, OwnerAs<T>(owner)); }

    Getter get_;
    Setter set_;
};

// Parameters is spelled out apart from Function so that the argument count and the types to read
// are known without taking the signature apart again.
template <class T, class Function, class... Parameters>
class BoundMethod final : public Method {
public:
    BoundMethod(const char* name, Function function) : Method(name, sizeof...(Parameters)), function_(function) {}

    void Call(Component& component, std::span<const Json> arguments, const Links& links) const override {
        // The tuple from ReadAll lives until the call has returned, so parameters that are
        // references or views stay valid during the method, but not after it. The values are
        // passed as lvalues.
        std::apply([&](auto&&... values) { (static_cast<T&>(component).*function_)(values...); },
                   ReadAll(arguments, links));
    }
    // Does the same conversion as Call and drops the result, so unreadable arguments come to light
    // without running the method.
    void Check(std::span<const Json> arguments, const Links& links) const override { ReadAll(arguments, links); }

private:
    /// A method that takes a view of a text is handed a string.
    template <class Parameter, class Plain = std::remove_cvref_t<Parameter>>
    using Stored = std::conditional_t<std::same_as<Plain, std::string_view>, std::string, Plain>;

    // The caller must supply at least as many arguments as there are parameters, as the span's
    // length is not checked here. For a method taking (std::string_view, float) the tuple is
    // (std::string, float), and the string owns the text that the view will refer to.
    static auto ReadAll(std::span<const Json> arguments, const Links& links) {
        std::tuple<Stored<Parameters>...> values;
        [[maybe_unused]] auto argument = arguments.begin();
        // A fold over the comma operator runs from left to right, so the first argument goes to
        // the first parameter and so on.
        std::apply([&](auto&... value) { (ReadValue(value, *argument++, links), ...); }, values);
        return values;
    }

    Function function_;
};

}  // namespace detail

template <class T>
class Description {
public:
    using Described = T;

    // The type is needed by Extends alone; it stays null for records and for the members common to
    // components.
    explicit Description(Members& members, ComponentType* type = nullptr) : members_(members), type_(type) {}

    // Base is deduced apart from T, because a pointer to an inherited member names the class that
    // declares it.
    template <class Value, class Base>
    void Field(const char* name, Value Base::*member) {
        members_.AddField(new detail::DataField<T, Value>(name, member));
    }

    /// A field behind a getter and, unless it can only be read, a setter. Setters also run on dormant components.
    template <class Getter, class Setter = std::nullptr_t>
    void Property(const char* name, Getter get, Setter set = nullptr) {
        members_.AddField(new detail::PropertyField<T, Getter, Setter>(name, get, set));
    }

    template <class Result, class Base, class... Parameters>
    void Method(const char* name, Result (Base::*function)(Parameters...)) {
        members_.AddMethod(new detail::BoundMethod<T, decltype(function), Parameters...>(name, function));
    }

    // Const member functions have a type of their own, which the overload above does not match.
    template <class Result, class Base, class... Parameters>
    void Method(const char* name, Result (Base::*function)(Parameters...) const) {
        members_.AddMethod(new detail::BoundMethod<T, decltype(function), Parameters...>(name, function));
    }

    /// Takes over the members of a base component.
    template <class Base>
    requires std::derived_from<T, Base>
    void Extends() { type_->Extend(ComponentType::Of(typeid(Base))); }

private:
    Members& members_;
    ComponentType* type_;
};

// Satisfied by a T with a static Describe that can be called from here.
template <class T>
concept Record = requires(Description<T>& type) {
    T::Describe(type);
};

// The list is built once, on first use, and shared by the record's values.
template <Record T>
const Members& MembersOf() {
    static const Members members = [] {
        Members described("the record");
        Description<T> type(described);
        T::Describe(type);
        return described;
    }();
    return members;
}

template <Record T>
struct Codec<T> {
    static void Read(T& value, const Json& json, const Links& links) { MembersOf<T>().Read(&value, json, links); }
    static Json Write(const T& value) { return MembersOf<T>().Write(&value); }
    static void Copy(T& value, const T& original, const Copies& copies) {
        MembersOf<T>().Copy(&value, &original, copies);
    }
    static void ListResources(const Json& json, ResourceList& list) { MembersOf<T>().ListResources(json, list); }
};

namespace detail {

// The type of &T::OnFrame names the class that declares the function, so a callback that nobody
// overrides yields Component and no bit. A class overriding OnStart and OnFrame gets 1 << 1 | 1 <<
// 3, which is 10. An override inherited from a base in between counts too. Since the addresses are
// taken here, the overrides must be accessible.
template <class T>
constexpr unsigned OverriddenCallbacks() {
    const auto bit = []<class Owner, class Function>(Callback callback, Function Owner::*) {
        return std::same_as<Owner, Component> ? 0u : 1u << static_cast<int>(callback);
    };
    return bit(Callback::Create, &T::OnCreate) | bit(Callback::Start, &T::OnStart) |
           bit(Callback::PhysicsStep, &T::OnPhysicsStep) | bit(Callback::Frame, &T::OnFrame) |
           bit(Callback::LateFrame, &T::OnLateFrame) | bit(Callback::Overlay, &T::OnOverlay) |
           bit(Callback::SceneLoaded, &T::OnSceneLoaded) | bit(Callback::Pause, &T::OnPause) |
           bit(Callback::Quit, &T::OnQuit) | bit(Callback::Moved, &T::OnMoved) |
           bit(Callback::Visibility, &T::OnBecameVisible) | bit(Callback::Visibility, &T::OnBecameInvisible);
}

// Describe is a template argument and not a parameter, so the lambda below needs no capture and
// can become a plain function pointer.
template <class T, void (*Describe)(Description<T>&)>
ComponentType::Traits TraitsOf(const char* name, bool partOfEngine) {
    Component* (*create)() = nullptr;
    // An abstract class cannot be default-initialised, so create stays null, which is what
    // Abstract() tests.
    if constexpr (std::default_initializable<T>) create = []() -> Component* { return new T; };
    const auto describe = [](ComponentType& type, Members& members) {
        Description<T> description(members, &type);
        Describe(description);
    };
    return {name, typeid(T), create, describe, OverriddenCallbacks<T>(), partOfEngine};
}

}  // namespace detail
}  // namespace marvek

// The braces written after the macro become the body of the describe function, which is declared
// first so that the static type can refer to it. T must be a plain identifier, since it is pasted
// into names and becomes the type's name. Use it in a source file: in a header, each including
// file would register the name again, and the constructor throws on that.
#define MARVEK_REGISTER(T, partOfEngine)                                                                    \
    static void Describe##T(::marvek::Description<T>& type);                                                \
    static ::marvek::ComponentType typeOf##T(::marvek::detail::TraitsOf<T, Describe##T>(#T, partOfEngine)); \
    static void Describe##T([[maybe_unused]] ::marvek::Description<T>& type)

#define COMPONENT(T) MARVEK_REGISTER(T, false)

/// The engine's components get each callback before the game's, so that they are ready when the game asks.
#define ENGINE_COMPONENT(T) MARVEK_REGISTER(T, true)

// Nothing is pasted here, so a qualified name such as Outer::Inner works too.
#define RECORD(T) void T::Describe(::marvek::Description<T>& type)

/// Up to 64 names each; write several lines for more.
#define FIELDS(...) MARVEK_RESCAN(MARVEK_EACH(Field, __VA_ARGS__))
#define METHODS(...) MARVEK_RESCAN(MARVEK_EACH(Method, __VA_ARGS__))

// clang-format off
#define MARVEK_EACH(Add, name, ...) \
    type.Add(#name, &std::remove_reference_t<decltype(type)>::Described::name) \
    __VA_OPT__(; MARVEK_EACH_AGAIN MARVEK_PARENS (Add, __VA_ARGS__))
// A macro is not expanded again within its own expansion, so MARVEK_EACH leaves this name behind,
// with its parentheses still held back by MARVEK_PARENS. A later scan joins the two and handles
// the next name. FIELDS(a, b) thus becomes type.Field("a", ...); type.Field("b", ...), and the
// last semicolon is the user's.
#define MARVEK_EACH_AGAIN() MARVEK_EACH
#define MARVEK_PARENS ()
// Four nested calls on each of three levels make 4 x 4 x 4 = 64 innermost scans.
#define MARVEK_RESCAN(...) MARVEK_RESCAN_16(MARVEK_RESCAN_16(MARVEK_RESCAN_16(MARVEK_RESCAN_16(__VA_ARGS__))))
#define MARVEK_RESCAN_16(...) MARVEK_RESCAN_4(MARVEK_RESCAN_4(MARVEK_RESCAN_4(MARVEK_RESCAN_4(__VA_ARGS__))))
#define MARVEK_RESCAN_4(...) MARVEK_RESCAN_1(MARVEK_RESCAN_1(MARVEK_RESCAN_1(MARVEK_RESCAN_1(__VA_ARGS__))))
#define MARVEK_RESCAN_1(...) __VA_ARGS__
// clang-format on
