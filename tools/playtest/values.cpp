/*
 * Turns the text names used by scripts into live objects, component members and store values, and
 * reads, writes or calls them. A name is first resolved to an object or component, then to a
 * described field or method, and any remaining steps are followed through a Json copy of the
 * field. Writing therefore changes the copy first and hands it back to the field. Failures surface
 * as exceptions, with a separate type for things that may still appear.
 */
#include "playtest/values.h"

#include "engine/core/numbers.h"
#include "engine/core/text.h"
#include "engine/scene/codec.h"

namespace marvek {
namespace {

// Does not test whether an object is active, so it depends on the caller having tried the active
// ones first. A leading slash anchors the path at the top; otherwise its first part may match at
// any depth.
Ref<Object> FindInactive(std::string_view path) {
    if (path.starts_with('/')) return Scene::Get().FindFromTop(path.substr(1));
    const std::size_t slash = path.find('/');
    Ref<Object> found;
    for (const Ref<Object>& root : Scene::Get().Roots()) {
        root->ForEachInTree([&](Object& object) {
            if (found || object.Name() != path.substr(0, slash)) return;
            // A match without the wanted child leaves the result empty and the search goes on. For
            // "Panel/Ok" with two Panels, the one that has Ok is found.
            found = slash == std::string_view::npos ? object : object.FindChild(path.substr(slash + 1));
        });
    }
    return found;
}

// An unknown type name fails differently from a known type with no carrier, so a caller can tell a
// misspelling from something worth waiting for.
Component& FirstOfType(const std::vector<Ref<Component>>& components, std::string_view type) {
    if (!ComponentType::Find(type)) throw PlaytestFailure(fmt::format("unknown component \"{}\"", type));
    const auto found = std::ranges::find_if(components, [type](const auto& one) { return one->Type().Is(type); });
    if (found == components.end()) throw MissingObject(fmt::format("there is no {}", type));
    return **found;
}

/// Follows member names, list indices and x, y, z, w into a value.
Json& Descend(Json& root, std::span<const std::string> steps) {
    Json* value = &root;
    for (const std::string& step : steps) {
        if (value->IsArray()) {
            // A single letter maps to its position, so "z" gives 2, while anything else gives -1.
            // A number takes precedence over this fallback.
            const int axis = step.size() == 1 ? static_cast<int>(std::string_view("xyzw").find(step)) : -1;
            value = &At(value->Items(), ParseInt(step).value_or(axis));
        } else if (!(value = value->Find(step))) {
            throw PlaytestFailure(fmt::format("there is no member \"{}\"", step));
        }
    }
    return *value;
}

const Field& FieldOf(const ScriptMember& member) {
    const ComponentType& type = member.component.Type();
    if (const Field* field = type.Described().FindField(member.name)) return *field;
    throw PlaytestFailure(fmt::format("{} has no field \"{}\"", type.Name(), member.name));
}

// An absent key gives a default Json instead of an exception.
Json StoredValue(const Store& store, std::string_view key) {
    const auto entry = store.All().find(key);
    if (entry == store.All().end()) return {};
    return std::visit([](const auto& value) { return WriteValue(value); }, entry->second);
}

}  // namespace

Object& FindScriptObject(std::string_view name) {
    if (name.starts_with('@')) return FirstOfType(FindAll<Component>(), name.substr(1)).Owner();
    if (const Ref<Object> active = Find(name)) return *active;
    if (const Ref<Object> inactive = FindInactive(name)) return *inactive;
    throw MissingObject(fmt::format("there is no object \"{}\"", name));
}

// The last colon separates object from member, so object names may contain colons.
// "Door:Lock.slots.2" gives the component Lock on Door, the name "slots" and the steps {"2"}. The
// result holds a plain reference, so use it only while the component lives.
ScriptMember ScriptMember::Find(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    const std::vector<std::string> path = Split(text.substr(colon + 1), '.');
    if (path.size() < 2) throw PlaytestFailure(fmt::format("expected Component.name, found \"{}\"", text));
    const std::vector<Ref<Component>> candidates = colon == std::string_view::npos
                                                       ? FindAll<Component>()
                                                       : FindScriptObject(text.substr(0, colon)).GetAll<Component>();
    return {FirstOfType(candidates, path[0]), path[1], {path.begin() + 2, path.end()}};
}

Json ScriptMember::Read() const {
    Json whole = FieldOf(*this).Write(&component);
    return Descend(whole, steps);
}

// The field's Write produces Json and its Read applies it, so nothing reaches the component before
// the last line. Setting step "x" of [1, 2, 3] to 9 passes on the whole list [9, 2, 3].
void ScriptMember::Write(Json value) const {
    if (!steps.empty()) {
        Json whole = FieldOf(*this).Write(&component);
        Descend(whole, steps) = std::move(value);
        // Of a record only the member that changes is read again, so the references beside it stay as they are.
        value = whole.IsObject() ? Json::Object({{steps[0], whole.At(steps[0])}}) : whole;
    }
    FieldOf(*this).Read(&component, value, Links(component.Owner()));
}

void ScriptMember::Call(std::span<const Json> arguments) const {
    // Further steps after the method name count as no method.
    const Method* method = steps.empty() ? component.Type().Described().FindMethod(name) : nullptr;
    if (!method) throw PlaytestFailure(fmt::format("{} has no method \"{}\"", component.Type().Name(), name));
    if (method->Arity() != arguments.size()) {
        throw PlaytestFailure(fmt::format("{} takes {} arguments", name, method->Arity()));
    }
    method->Call(component, arguments, Links(component.Owner()));
}

Store& FindScriptStore(std::string_view name) {
    if (name != "plain" && name != "protected") throw PlaytestFailure("expected \"plain\" or \"protected\"");
    return name == "plain" ? PlainStore() : ProtectedStore();
}

Json ReadScriptValue(std::string_view text) {
    if (text == "scene") return SceneName();
    if (text.starts_with("plain:") || text.starts_with("protected:")) {
        // Splits at the first colon, so "plain:a:b" reads the key "a:b".
        return StoredValue(FindScriptStore(text.substr(0, text.find(':'))), text.substr(text.find(':') + 1));
    }
    if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        const std::vector<std::string> path = Split(text.substr(colon + 1), '.');
        // These two names belong to the object itself and are taken before any component is looked
        // up.
        if (path[0] == "active" || path[0] == "position") {
            const Object& object = FindScriptObject(text.substr(0, colon));
            Json whole = path[0] == "active" ? Json(object.Active()) : Json(object.Position());
            return Descend(whole, std::span(path).subspan(1));
        }
    }
    return ScriptMember::Find(text).Read();
}

}  // namespace marvek
