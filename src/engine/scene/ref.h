#pragma once

#include <concepts>
#include <cstdint>
#include <typeinfo>

namespace marvek {

/// Something that a `Ref` can point at: an object or a component.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    /// Its memory stays until the end of the frame, so a callback that destroyed its own owner may run to its end.
    bool Destroyed() const { return !lease_.Valid(); }

    /// Rises in order of creation.
    std::uint64_t Serial() const { return serial_; }

protected:
    Tracked();

    /// Empties every reference to this.
    void Expire();

private:
    template <class T>
    friend class Ref;

    /// A counter in a table that is never freed. It moves on when its holder dies, which all copies then see.
    struct Lease {
        std::uint64_t* counter = nullptr;
        std::uint64_t value = 0;

        bool Valid() const { return counter && *counter == value; }
    };

    Lease lease_;
    std::uint64_t serial_;
};

[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType);

/// A reference to an object, a component or a component's role that reads as empty once its target is destroyed.
/// Using an empty one throws, which ends the running callback with a fault: test it first wherever it may be empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* target) : target_(target) {
        if (const auto* tracked = dynamic_cast<const Tracked*>(target)) lease_ = tracked->lease_;
    }

    template <class U>
    requires std::convertible_to<U*, T*> Ref(U& target) : Ref(&target) {}

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : target_(other.Pointer()), lease_(other.lease_) {}

    explicit operator bool() const { return lease_.Valid(); }

    /// Null when empty. Not to be kept beyond the call.
    T* Pointer() const { return lease_.Valid() ? target_ : nullptr; }

    T* operator->() const {
        if (!lease_.Valid()) ThrowEmptyRef(typeid(T*));
        return target_;
    }

    T& operator*() const { return *operator->(); }

    /// Empty when the target is no `U`.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Pointer());
    }

    bool operator==(const Ref& other) const { return Pointer() == other.Pointer(); }

private:
    template <class U>
    friend class Ref;

    T* target_ = nullptr;
    Tracked::Lease lease_;
};

}  // namespace marvek
