#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace marvek {

/// Resources are shared by reference.
template <class T>
using Asset = std::shared_ptr<T>;

/// A file of the game's data, as a resource's loader gets it.
struct ResourceFile {
    std::string path;  ///< as the game asks for it: "Effects/TireSmoke"
    std::string name;  ///< for messages: "Effects/TireSmoke.template.json"
    std::string bytes;

    Json ParseJson() const { return Json::Parse(bytes, name); }
    [[noreturn]] void Fail(std::string_view problem) const;
};

/// Something that can be loaded by path. A kind of resource also declares
///
///     static constexpr std::string_view kSuffix = ".wav";
///     static Asset<AudioClip> FromFile(const ResourceFile& file);  // throws a DataError on bad data
class Resource {
public:
    virtual ~Resource() = default;

    /// Empty for one that was made at run time.
    const std::string& Path() const { return path_; }

    /// The last part of the path, unless it has been changed.
    std::string name;

    /// For a loaded resource that the game may change: goes back to what the file says. Called between scenes.
    virtual void Revert() {}

private:
    friend class Resources;

    std::string path_;
};

}  // namespace marvek
