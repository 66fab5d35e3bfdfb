/*
 * Answers searches by path, tag and component type without changing the scene. A path takes its
 * first name from the index of active objects and follows the rest down through active children.
 * Type searches go through the per-type instance lists instead, which also hold inactive
 * components.
 */
#include "engine/scene/scene.h"

namespace marvek {
namespace {

Ref<Object> FindActiveChild(const Object& parent, std::string_view path) {
    const std::size_t slash = path.find('/');
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Object& child = parent.Child(i);
        if (!child.Active() || child.Name() != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        // A failed branch is not the end: later siblings of the same name are tried too.
        if (const Ref<Object> found = FindActiveChild(child, path.substr(slash + 1))) return found;
    }
    return {};
}

}  // namespace

Ref<Object> Scene::Find(std::string_view path) const {
    const bool fromRoot = path.starts_with('/');
    if (fromRoot) path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    // For "Canvas/Control", each active "Canvas" is tried from the oldest on until one has an
    // active child "Control".
    for (const auto& [serial, first] : byName_.Find(path.substr(0, slash))) {
        if (fromRoot && first->Parent()) continue;
        if (slash == std::string_view::npos) return first;
        if (const Ref<Object> found = FindActiveChild(*first, path.substr(slash + 1))) return found;
    }
    return {};
}

std::vector<Component*> Scene::FindComponents(Filter filter, Search search, std::size_t limit) const {
    std::vector<Component*> found;
    for (const TypeState& type : types_) {
        // One instance answers for its whole list, as all in it share a type.
        if (type.all.empty() || !filter(type.all.begin()->second)) continue;
        const std::size_t before = found.size();
        // The limit applies to each type separately, since a later type may hold older components.
        // With limit 2 and serials 1, 4, 7 and 2, 3, this gathers 1, 4, 2, 3, and the sort and cut
        // below leave 1, 2.
        for (auto next = type.all.begin(); next != type.all.end() && found.size() - before < limit; ++next) {
            if (search == Search::All || next->second->Owner().Active()) found.push_back(next->second);
        }
    }
    std::ranges::sort(found, {}, &Component::Serial);
    found.resize(std::min(found.size(), limit));
    return found;
}

Ref<Object> FindWithTag(std::string_view tag) {
    const ObjectIndex::Bucket& tagged = Scene::Get().ByTag().Find(tag);
    return tagged.empty() ? nullptr : tagged.begin()->second;
}

std::vector<Ref<Object>> FindAllWithTag(std::string_view tag) {
    std::vector<Ref<Object>> found;
    for (const auto& [serial, object] : Scene::Get().ByTag().Find(tag)) found.emplace_back(object);
    return found;
}

}  // namespace marvek
