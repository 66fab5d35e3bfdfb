/*
 * Resolves textual references to objects and components, and applies data to C++ records through
 * their described fields. Links walks a path from its origin object or from the top of the scene.
 * Members looks fields up by name for Read and ListResources, and goes through its whole list for
 * Write and Copy.
 */
#include "engine/scene/members.h"

#include "engine/core/numbers.h"
#include "engine/core/text.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

template <class Member>
const Member* FindByName(const std::vector<std::shared_ptr<const Member>>& members, std::string_view name) {
    // The first match wins, which decides between members of the same name.
    const auto found = std::ranges::find(members, name, &Member::Name);
    return found == members.end() ? nullptr : found->get();
}

}  // namespace

Object& Links::FindObject(const Json& reference) const {
    if (!origin_) reference.Fail("a reference cannot stand here");
    const std::string path = Split(reference.AsString(), ':').front();
    Ref<Object> found = origin_;
    if (path.starts_with('/')) {
        found = FindFromTop(std::string_view(path).substr(1));
    } else {
        for (const std::string& step : Split(path, '/')) {
            // Once a step finds nothing, the remaining steps are skipped and the failure is
            // reported after the loop. From "Car/Body", the path "../WheelFL" goes to "Car" and
            // then to its child.
            if (!found || step == ".") continue;
            // "~" starts again from the origin, wherever in the path it stands. ".." from a root
            // gives nothing, so the reference fails.
            found = step == "~"    ? TemplateRoot(*origin_, reference)
                    : step == ".." ? found->Parent()
                                   : found->FindChild(step);
        }
    }
    if (!found) reference.Fail(fmt::format("there is no object \"{}\", seen from \"{}\"", path, origin_->Path()));
    return *found;
}

std::vector<Component*> Links::FindComponents(const Json& reference) const {
    const Object& object = FindObject(reference);
    const std::vector<std::string> parts = Split(reference.AsString(), ':');
    // "Horn:AudioSource#1" gives "AudioSource" and "1", which picks the second match. Without a
    // type, every component of the object matches.
    const std::vector<std::string> typeAndIndex = Split(parts.size() > 1 ? parts[1] : "", '#');
    std::vector<Component*> found;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (typeAndIndex[0].empty() || component.Type().Is(typeAndIndex[0])) found.push_back(&component);
    }
    if (typeAndIndex.size() == 1) return found;
    // An index that is not a number becomes -1 and, like one past the end, gives an empty list. It
    // is left to the caller to treat that as an error.
    const int index = ParseInt(typeAndIndex[1]).value_or(-1);
    return HasIndex(found, index) ? std::vector{found[index]} : std::vector<Component*>();
}

Ref<Object> Links::FindFromTop(std::string_view path) const {
    return Scene::Get().FindFromTop(path);
}

Ref<Object> Links::TemplateRoot(Object& origin, const Json&) const {
    return origin.Root();
}

// Call this after adding the type's own members, which then hide those of the base. Fields of the
// same name are skipped, so Write puts out one of them; methods are just appended, as FindMethod
// stops at the first.
void Members::AddAllOf(const Members& base) {
    for (const auto& field : base.fields_) {
        if (!FindField(field->Name())) fields_.push_back(field);
    }
    methods_.insert(methods_.end(), base.methods_.begin(), base.methods_.end());
}

const Field* Members::FindField(std::string_view name) const {
    return FindByName(fields_, name);
}

const Method* Members::FindMethod(std::string_view name) const {
    return FindByName(methods_, name);
}

// Fields are set in the order of the data, so those before an unknown name have already been
// changed when it fails.
void Members::Read(void* owner, const Json& json, const Links& links) const {
    for (const auto& [key, value] : json.Members()) {
        const Field* field = FindField(key);
        if (!field) value.Fail(fmt::format("{} has no field \"{}\"", name_, key));
        field->Read(owner, value, links);
    }
}

void Members::ListResources(const Json& json, ResourceList& list) const {
    if (!json.IsObject()) return;
    for (const auto& [key, value] : json.Members()) {
        if (const Field* field = FindField(key)) field->ListResources(value, list);
    }
}

Json Members::Write(const void* owner) const {
    Json::MemberList members;
    for (const auto& field : fields_) members.push_back({field->Name(), field->Write(owner)});
    return Json::Object(std::move(members));
}

// Both pointers must be to the type that these fields describe, since the fields see them as plain
// void pointers.
void Members::Copy(void* owner, const void* original, const Copies& copies) const {
    for (const auto& field : fields_) field->Copy(owner, original, copies);
}

}  // namespace marvek
