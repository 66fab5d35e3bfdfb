#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <thread>

#include "engine/assets/resource.h"
#include "engine/scene/codec.h"
#include "engine/scene/engine.h"

namespace marvek {

/// The game's data folder. Only files that its index lists are opened, so no path from outside can reach another.
/// What is loaded stays while it is used, and at least until the next scene load.
class Resources final : public Service<Resources>, public SceneSource {
public:
    static constexpr std::string_view kIndexFile = "index.json";

    explicit Resources(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return folder_; }

    /// Adds a file that lives in memory, or hides one of the folder with it. `name` includes the suffix.
    void AddFile(std::string name, std::string bytes);

    bool Has(std::string_view path, std::string_view suffix) const;
    std::optional<ResourceFile> Open(std::string_view path, std::string_view suffix) const;

    /// The paths with this suffix in `folder` and below, in natural order: "smoke2" before "smoke10".
    std::vector<std::string> List(std::string_view folder, std::string_view suffix) const;

    using Loader = Asset<Resource> (*)(const ResourceFile&);
    Asset<Resource> Load(std::string_view path, std::string_view suffix, const std::type_info& kind, Loader loader);

    /// Loads those of `paths` that are not loaded yet side by side, on the machine's cores, so that `Load` then finds
    /// them. Only for a kind that reads its own file and loads nothing else. One that is not there or does not load
    /// is left to `Load`, which reports it.
    void Preload(std::span<const std::string> paths, std::string_view suffix, const std::type_info& kind,
                 Loader loader);

    bool HasScene(std::string_view name) const override;
    Scene::Trees BuildScene(std::string_view name) override;

    void SceneChanging() override;
    void SceneLoaded() override { releaseUnused_ = true; }
    void BeginFrame() override;
    void Shutdown() override { loaded_.clear(); }

private:
    Asset<Resource> Keep(std::string path, const std::type_info& kind, Asset<Resource> resource);

    /// A file of the folder, or the bytes themselves.
    using Source = std::variant<std::filesystem::path, std::string>;

    std::filesystem::path folder_;
    std::map<std::string, Source, std::less<>> files_;
    std::map<std::pair<std::string, std::string_view>, Asset<Resource>> loaded_;  ///< by path and kind
    std::set<std::pair<std::string, std::string_view>> loading_;
    bool releaseUnused_ = false;
    std::thread::id thread_ = std::this_thread::get_id();  ///< the only one that loads
};

/// Null when there is no such resource. Throws a `DataError` when it is broken.
template <std::derived_from<Resource> T>
Asset<T> TryLoad(std::string_view path) {
    const auto loader = [](const ResourceFile& file) -> Asset<Resource> { return T::FromFile(file); };
    return std::static_pointer_cast<T>(Resources::Get().Load(path, T::kSuffix, typeid(T), loader));
}

/// See `Resources::Preload`.
template <std::derived_from<Resource> T>
void Preload(std::span<const std::string> paths) {
    const auto loader = [](const ResourceFile& file) -> Asset<Resource> { return T::FromFile(file); };
    Resources::Get().Preload(paths, T::kSuffix, typeid(T), loader);
}

/// For a resource that must be there.
template <std::derived_from<Resource> T>
Asset<T> Load(std::string_view path) {
    if (Asset<T> resource = TryLoad<T>(path)) return resource;
    throw DataError(fmt::format("there is no resource \"{}{}\"", path, T::kSuffix));
}

template <std::derived_from<Resource> T>
std::vector<Asset<T>> LoadAll(std::string_view folder) {
    std::vector<Asset<T>> all;
    for (const std::string& path : Resources::Get().List(folder, T::kSuffix)) all.push_back(Load<T>(path));
    return all;
}

/// The resource's path, or null.
template <class T>
struct Codec<Asset<T>> {
    static void Read(Asset<T>& resource, const Json& json, const Links&) {
        resource = json.IsNull() ? nullptr : TryLoad<T>(json.AsString());
        if (!resource && !json.IsNull()) {
            json.Fail(fmt::format("there is no resource \"{}{}\"", json.AsString(), T::kSuffix));
        }
    }
    static Json Write(const Asset<T>& resource) {
        if (!resource) return {};
        return resource->Path().empty() ? resource->name : resource->Path();
    }
    /// Kinds that read their own file alone say so by `static constexpr bool kPreloaded = true`.
    static void ListResources(const Json& json, ResourceList& list) {
        if constexpr (requires { requires T::kPreloaded; }) {
            if (json.IsString()) list.Add(&Preload<T>, json.AsString());
        }
    }
};

/// A plain JSON file: a table, a list of styles.
class Document final : public Resource {
public:
    static constexpr std::string_view kSuffix = ".json";
    static Asset<Document> FromFile(const ResourceFile& file);

    Json json;
};

}  // namespace marvek
