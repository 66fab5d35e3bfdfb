#pragma once

#include <optional>

#include "engine/scene/members.h"

namespace marvek {

/// The callbacks that the scene must know a type to have, or whose order across types matters.
enum class Callback {
    Create,
    Start,
    PhysicsStep,
    Frame,
    LateFrame,
    Overlay,
    SceneLoaded,
    Pause,
    Quit,
    Moved,
    Visibility,
    Count
};

/// What the engine knows of one component class. Each is made by a `COMPONENT` block and lives for good.
class ComponentType {
public:
    struct Traits {
        const char* name;
        const std::type_info& cppType;
        Component* (*create)();  ///< null for an abstract class
        void (*describe)(ComponentType&, Members&);
        unsigned callbacks;  ///< a bit for each `Callback` that the class overrides
        bool partOfEngine;
    };

    explicit ComponentType(const Traits& traits);
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    static std::span<const ComponentType* const> All();
    static const ComponentType* Find(std::string_view name);

    /// Throws for a class without a `COMPONENT` block.
    static const ComponentType& Of(const std::type_info& cppType);

    const std::string& Name() const { return name_; }

    /// The place in `All()`.
    std::size_t Index() const { return index_; }

    /// True for its own name and those of the types that it extends.
    bool Is(std::string_view name) const;
    bool Has(Callback callback) const { return traits_.callbacks >> static_cast<int>(callback) & 1; }
    bool PartOfEngine() const { return traits_.partOfEngine; }
    bool Abstract() const { return !traits_.create; }

    std::unique_ptr<Component> Create() const;
    const Members& Described() const;

    /// Takes over the members of `base`.
    void Extend(const ComponentType& base);

private:
    Traits traits_;
    std::string name_;
    std::size_t index_;
    const ComponentType* base_ = nullptr;
    std::optional<Members> members_;  ///< filled on first use, when every base is sure to be registered
};

}  // namespace marvek
