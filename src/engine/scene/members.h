#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/component.h"

/// Fields and methods as data sees them. describe.h makes these from C++ members.
namespace marvek {

/// Turns the references in data into objects. A reference is a path, and for a component optionally its type:
///
///     "Cameras/CarCam"      under the object that holds the reference; "." is that object and ".." its parent
///     "~/WheelFL"           from the root of the template in whose file the reference stands
///     "/Canvas/Menu"        from the top of the scene
///     "Horn:AudioSource#1"  the second AudioSource of that object; without ":" the first component that fits
class Links {
public:
    /// For a record that stands alone: any reference is an error.
    Links() = default;

    /// From an object of the running scene.
    explicit Links(Object& origin) : origin_(&origin) {}

    virtual ~Links() = default;

    Object& FindObject(const Json& reference) const;

    /// The components that the reference may mean, in order.
    std::vector<Component*> FindComponents(const Json& reference) const;

protected:
    virtual Ref<Object> FindFromTop(std::string_view path) const;
    virtual Ref<Object> TemplateRoot(Object& origin, const Json& reference) const;

private:
    Object* origin_ = nullptr;
};

/// The copies of the objects and components of a tree that is being instantiated, by their originals.
using Copies = std::unordered_map<const Tracked*, Tracked*>;

/// The resources that data about to be read names, gathered so that they load side by side first. Only kinds that
/// `Preload` suits are listed.
class ResourceList {
public:
    using Preloader = void (*)(std::span<const std::string> paths);

    void Add(Preloader preload, std::string path) { paths_[preload].push_back(std::move(path)); }
    void PreloadAll() const {
        for (const auto& [preload, paths] : paths_) preload(paths);
    }

private:
    std::map<Preloader, std::vector<std::string>> paths_;
};

/// `owner` is the record itself, or the `Component` base of a component.
class Field {
public:
    explicit Field(std::string name) : name_(std::move(name)) {}
    virtual ~Field() = default;

    const std::string& Name() const { return name_; }

    virtual void Read(void* owner, const Json& json, const Links& links) const = 0;
    virtual Json Write(const void* owner) const = 0;

    /// References into the copied tree are pointed at the copies.
    virtual void Copy(void* owner, const void* original, const Copies& copies) const = 0;

    /// Adds the resources that `json` would load when read.
    virtual void ListResources(const Json& json, ResourceList& list) const = 0;

private:
    std::string name_;
};

class Method {
public:
    Method(std::string name, std::size_t arity) : name_(std::move(name)), arity_(arity) {}
    virtual ~Method() = default;

    const std::string& Name() const { return name_; }
    std::size_t Arity() const { return arity_; }

    /// There are exactly `Arity()` arguments.
    virtual void Call(Component& component, std::span<const Json> arguments, const Links& links) const = 0;

    /// Throws what `Call` would throw on reading these arguments.
    virtual void Check(std::span<const Json> arguments, const Links& links) const = 0;

private:
    std::string name_;
    std::size_t arity_;
};

/// The described members of a record or a component, in the order of their description.
class Members {
public:
    explicit Members(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    void AddField(Field* field) { fields_.emplace_back(field); }
    void AddMethod(Method* method) { methods_.emplace_back(method); }
    void AddAllOf(const Members& base);

    const Field* FindField(std::string_view name) const;
    const Method* FindMethod(std::string_view name) const;

    /// Sets the fields that `json` names and leaves the others. An unknown name is an error.
    void Read(void* owner, const Json& json, const Links& links) const;
    Json Write(const void* owner) const;
    void Copy(void* owner, const void* original, const Copies& copies) const;

    /// Adds the resources that reading `json` would load. What `Read` would refuse is passed over.
    void ListResources(const Json& json, ResourceList& list) const;

private:
    std::string name_;
    std::vector<std::shared_ptr<const Field>> fields_;
    std::vector<std::shared_ptr<const Method>> methods_;
};

}  // namespace marvek
