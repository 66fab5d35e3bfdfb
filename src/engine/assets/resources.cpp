/*
 * Maps file names to disk paths or bytes in memory, and caches what was loaded by path and kind. A
 * request tries the cache, then the file map, then the kind's loader, and Keep stores the result
 * under its key. Load works only on the thread that constructed the service, while Preload runs
 * just the loaders in parallel and fills the cache afterwards. After a scene load, the next frame
 * start drops the entries that nothing but the cache holds.
 */
#include "engine/assets/resources.h"

#include <cstring>

#include "engine/assets/tree_builder.h"
#include "engine/core/files.h"
#include "engine/core/parallel.h"

namespace marvek {
namespace {

constexpr std::string_view kSceneSuffix = ".scene.json";

std::string ScenePath(std::string_view name) {
    return fmt::format("Scenes/{}", name);
}

}  // namespace

Resources::Resources(const std::filesystem::path& folder) : folder_(folder) {
    const Json index = Json::Parse(ReadFile(folder / kIndexFile), kIndexFile);
    for (const Json& file : index.Items()) files_.emplace(file.AsString(), folder / file.AsString());
}

void Resources::AddFile(std::string name, std::string bytes) {
    // Replaces a path or bytes already under that name. A resource loaded from the old entry stays
    // in the cache as it was.
    files_[std::move(name)].emplace<std::string>(std::move(bytes));
}

bool Resources::Has(std::string_view path, std::string_view suffix) const {
    return files_.contains(std::string(path).append(suffix));
}

std::optional<ResourceFile> Resources::Open(std::string_view path, std::string_view suffix) const {
    const auto entry = files_.find(std::string(path).append(suffix));
    if (entry == files_.end()) return {};
    const auto* file = std::get_if<std::filesystem::path>(&entry->second);
    return ResourceFile{std::string(path), entry->first, file ? ReadFile(*file) : std::get<std::string>(entry->second)};
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view suffix) const {
    const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
    std::vector<std::string> paths;
    // The map is sorted, so names with the prefix lie next to each other and the walk stops at the
    // first one without it. The slash in the prefix keeps "Effects" from matching
    // "Effects2/Smoke".
    for (auto entry = files_.lower_bound(prefix); entry != files_.end() && entry->first.starts_with(prefix); ++entry) {
        const std::string& name = entry->first;
        if (name.ends_with(suffix)) paths.push_back(name.substr(0, name.size() - suffix.size()));
    }
    std::ranges::sort(paths, [](const auto& a, const auto& b) { return strverscmp(a.c_str(), b.c_str()) < 0; });
    return paths;
}

Asset<Resource> Resources::Load(std::string_view path, std::string_view suffix, const std::type_info& kind,
                                Loader loader) {
    if (std::this_thread::get_id() != thread_) {
        throw std::logic_error(
            fmt::format("\"{}{}\" is loaded off the main thread, by a kind that cannot be preloaded", path, suffix));
    }
    const std::pair<std::string, std::string_view> key(path, kind.name());
    if (const auto known = loaded_.find(key); known != loaded_.end()) return known->second;
    std::optional<ResourceFile> file = Open(path, suffix);
    if (!file) return nullptr;

    // The insert fails when the same path and kind is already being loaded further up the call
    // stack. If A loads B and B loads A, the second request for A ends here instead of recursing
    // without end.
    if (!loading_.insert(key).second) file->Fail("it refers to itself");
    Asset<Resource> resource;
    try {
        resource = loader(*file);
    } catch (...) {
        // A key left behind would make the next attempt look like a self-reference and hide the
        // real error.
        loading_.erase(key);
        throw;
    }
    loading_.erase(key);
    return Keep(std::move(file->path), kind, std::move(resource));
}

Asset<Resource> Resources::Keep(std::string path, const std::type_info& kind, Asset<Resource> resource) {
    // A name set by the loader stays. Without a slash rfind gives npos, and adding 1 wraps to 0,
    // so "Horn" keeps its whole path as the name.
    if (resource->name.empty()) resource->name = path.substr(path.rfind('/') + 1);
    resource->path_ = path;
    return loaded_[{std::move(path), kind.name()}] = std::move(resource);
}

void Resources::Preload(std::span<const std::string> paths, std::string_view suffix, const std::type_info& kind,
                        Loader loader) {
    std::vector<ResourceFile> files;
    std::set<std::string_view> seen;
    for (const std::string& path : paths) {
        // A repeated path is read once. The set holds views into the strings of `paths`, which do
        // not change during the loop.
        if (loaded_.contains({path, kind.name()}) || !seen.insert(path).second) continue;
        if (std::optional<ResourceFile> file = Open(path, suffix)) files.push_back(std::move(*file));
    }
    // Each worker writes only the slot of its own index, so the results need no lock.
    std::vector<Asset<Resource>> made(files.size());
    ParallelFor(files.size(), [&](std::size_t i) {
        try {
            made[i] = loader(files[i]);
        } catch (const DataError&) {
            // `Load` reports it, where it is asked for.
        }
    });
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (made[i]) Keep(std::move(files[i].path), kind, std::move(made[i]));
    }
}

bool Resources::HasScene(std::string_view name) const {
    return Has(ScenePath(name), kSceneSuffix);
}

Scene::Trees Resources::BuildScene(std::string_view name) {
    // For a name that HasScene denies, value() throws std::bad_optional_access and not a
    // DataError.
    return BuildSceneTrees(Open(ScenePath(name), kSceneSuffix).value().ParseJson());
}

void Resources::SceneChanging() {
    for (const auto& [key, resource] : loaded_) resource->Revert();
}

/// A frame after the load, when the new scene's starts have taken what they need of the old one's resources.
void Resources::BeginFrame() {
    // The exchange makes the sweep run once per scene load. It repeats until a pass frees nothing:
    // if A holds B and B is visited first, B still counts 2 and goes only in the next pass.
    if (!std::exchange(releaseUnused_, false)) return;
    // Letting one go may free others that only it held.
    while (std::erase_if(loaded_, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
}

Asset<Document> Document::FromFile(const ResourceFile& file) {
    auto document = std::make_shared<Document>();
    document->json = file.ParseJson();
    return document;
}

}  // namespace marvek
