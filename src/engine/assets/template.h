#pragma once

#include "engine/assets/resources.h"

namespace marvek {

/// An object tree that is written once and instantiated any number of times. docs/content.md describes the format.
class Template final : public Resource {
public:
    static constexpr std::string_view kSuffix = ".template.json";
    static Asset<Template> FromFile(const ResourceFile& file);

    /// The dormant tree, to be read or instantiated. Built on first use; throws a `DataError` on bad data.
    const Object& Root();

    /// The file as it is written.
    const Json& Source() const { return source_; }

private:
    Json source_;
    std::unique_ptr<Object> root_;
};

/// Instantiates the template at `path`, which must be there.
inline Ref<Object> Instantiate(std::string_view path, Ref<Object> parent = {}) {
    return Instantiate(Load<Template>(path)->Root(), parent);
}

inline Ref<Object> Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                               Ref<Object> parent = {}) {
    return Instantiate(Load<Template>(path)->Root(), position, rotation, parent);
}

}  // namespace marvek
