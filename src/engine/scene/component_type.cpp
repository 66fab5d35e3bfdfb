/*
 * Keeps the registry of component types, which can be looked up by place, by name or by C++ type.
 * A ComponentType enters itself there from its constructor, while its member list waits until
 * Described is first called. Describing runs the function held in the traits, which may call
 * Extend and so describe a base type in turn.
 */
#include "engine/scene/component_type.h"

#include <typeindex>

#include "engine/scene/describe.h"

namespace marvek {
namespace {

struct Registry {
    std::vector<const ComponentType*> all;
    std::unordered_map<std::string_view, const ComponentType*> byName;
    std::unordered_map<std::type_index, const ComponentType*> byCppType;
};

// A local static is built on the first call, so types defined as statics in different source files
// can register in whatever order they are initialised.
Registry& Types() {
    static Registry registry;
    return registry;
}

}  // namespace

ComponentType::ComponentType(const Traits& traits) : traits_(traits), name_(traits.name), index_(Types().all.size()) {
    // The key is a view of name_, so the type must stay at its address for as long as the registry
    // is used.
    if (!Types().byName.emplace(name_, this).second) throw std::logic_error("two components are named " + name_);
    Types().byCppType.emplace(traits.cppType, this);
    Types().all.push_back(this);
}

std::span<const ComponentType* const> ComponentType::All() {
    return Types().all;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto found = Types().byName.find(name);
    return found == Types().byName.end() ? nullptr : found->second;
}

const ComponentType& ComponentType::Of(const std::type_info& cppType) {
    const auto found = Types().byCppType.find(cppType);
    if (found == Types().byCppType.end()) throw std::logic_error(fmt::format("{} has no COMPONENT", cppType.name()));
    return *found->second;
}

// Asks Described() and not name_, because describing is what sets base_.
bool ComponentType::Is(std::string_view name) const {
    return Described().Name() == name || (base_ && base_->Is(name));
}

std::unique_ptr<Component> ComponentType::Create() const {
    if (Abstract()) throw std::logic_error(name_ + " is abstract");
    return std::unique_ptr<Component>(traits_.create());
}

const Members& ComponentType::Described() const {
    if (!members_) {
        auto& self = const_cast<ComponentType&>(*this);
        // The list is put in place before describe runs, since Extend adds to members_ during that
        // call.
        Members& members = self.members_.emplace(name_);
        Description<Component> common(members);
        common.Property("enabled", &Component::Enabled, &Component::SetEnabled);
        common.Method("SetEnabled", &Component::SetEnabled);
        traits_.describe(self, members);
    }
    return *members_;
}

void ComponentType::Extend(const ComponentType& base) {
    base_ = &base;
    members_->AddAllOf(base.Described());
}

}  // namespace marvek
