/*
 * Turns the JSON of an object into a finished Blueprint. Read first builds the template, if one is
 * named, by filling in its parameters and reading it in turn, and Apply then lays the object's own
 * data over the result. Children go through Read as well, so templates nest to any depth as long
 * as none contains itself.
 */
#include "engine/assets/blueprint.h"

#include "engine/assets/template.h"
#include "engine/core/text.h"

namespace marvek {
namespace {

/// Replaces each text "$name" by the value of that parameter.
void Substitute(Json& json, const Json& parameters) {
    // Only a text that is "$name" as a whole is replaced, and it takes on the value's own type,
    // such as a number or a list. Unknown names stay as they are, and object keys are left alone.
    if (json.IsArray()) {
        for (Json& item : json.Items()) Substitute(item, parameters);
    } else if (json.IsObject()) {
        for (Json::Member& member : json.Members()) Substitute(member.value, parameters);
    } else if (json.IsString() && json.AsString().starts_with('$')) {
        if (const Json* value = parameters.Find(json.AsString().substr(1))) json = *value;
    }
}

/// Lays a component's own fields over those of the style that it names.
Json WithStyle(Json fields, std::string_view type, int depth = 0) {
    // A style may name another style, so this recurses and lays the nearer fields over the farther
    // ones. Eight styles may follow one another; a ninth counts as a loop.
    constexpr int kLongestChain = 8;
    const std::optional<Json> name = fields.Take("$style");
    if (!name) return fields;
    const auto styles = TryLoad<Document>(fmt::format("Styles/{}", type));
    const Json* style = styles ? styles->json.Find(name->AsString()) : nullptr;
    if (!style) name->Fail(fmt::format("Styles/{}.json has no style {}", type, name->Dump()));
    if (depth == kLongestChain) name->Fail("the style builds on itself");
    Json styled = WithStyle(*style, type, depth + 1);
    styled.Merge(std::move(fields));
    return styled;
}

void ApplyComponents(Blueprint& blueprint, Json components) {
    for (auto& [type, fields] : components.Members()) {
        // Null removes an inherited component, a list replaces whatever was there, and an object
        // is merged field by field. Styles are worked out before the merge, so a style named here
        // also wins over the template's fields.
        if (fields.IsNull()) {
            if (!blueprint.components.Take(type)) fields.Fail(fmt::format("there is no {} to remove", type));
        } else if (fields.IsArray()) {
            for (Json& one : fields.Items()) one = WithStyle(std::move(one), type);
            blueprint.components[type] = std::move(fields);
        } else {
            blueprint.components[type].Merge(WithStyle(std::move(fields), type));
        }
    }
}

class BlueprintReader {
public:
    Blueprint Read(Json json) {
        Blueprint blueprint;
        std::optional<Json> arguments = json.Take("with");
        // "template" and "with" are taken out here, since Apply rejects keys it does not know. An
        // override goes straight to Apply and so cannot swap a child's template.
        if (const std::optional<Json> path = json.Take("template")) {
            blueprint = ReadTemplate(*path, arguments.value_or(Json::Object()));
        } else if (arguments) {
            arguments->Fail("\"with\" needs a \"template\"");
        }
        Apply(blueprint, std::move(json));
        return blueprint;
    }

private:
    Blueprint ReadTemplate(const Json& path, const Json& arguments) {
        Asset<Template> used;
        ReadValue(used, path);
        if (!used) path.Fail("expected a text, found null");
        // open_ holds the templates being read at this moment, so the same one may appear twice
        // side by side but not within itself.
        if (std::ranges::count(open_, used)) path.Fail(fmt::format("{} contains itself", path.Dump()));

        Json json = used->Source();
        // The template's own "parameters" are both the defaults and the full list of names that
        // "with" may set.
        Json parameters = json.Take("parameters").value_or(Json::Object());
        for (const auto& [name, value] : arguments.Members()) {
            if (!parameters.Find(name)) value.Fail(fmt::format("{} has no parameter \"{}\"", path.Dump(), name));
            parameters[name] = value;
        }
        // This must precede Read, so that a parameter can also fill the "template" or "with" of
        // something nested inside.
        if (!parameters.Members().empty()) Substitute(json, parameters);
        if (!json.Find("name")) json["name"] = used->name;

        open_.push_back(used);
        Blueprint blueprint = Read(std::move(json));
        open_.pop_back();
        // Inner templates have added themselves by now: if A builds on B, the list holds B, then
        // A.
        blueprint.rootOf.push_back(used->Source().File());
        return blueprint;
    }

    void Apply(Blueprint& blueprint, Json json) {
        if (auto components = json.Take("components")) ApplyComponents(blueprint, std::move(*components));
        // Overrides come before the new children, so they reach those from the template and not
        // the ones added here.
        if (auto overrides = json.Take("overrides")) {
            for (auto& [path, change] : overrides->Members()) Override(blueprint, path, std::move(change));
        }
        if (auto children = json.Take("children")) {
            for (Json& child : children->Items()) blueprint.children.push_back(Read(std::move(child)));
        }
        json.AllowOnly({"name", "tag", "layer", "active", "position", "rotation", "scale"});
        blueprint.properties.Merge(std::move(json));
    }

    /// Changes the object at `path` under `parent`; null removes it.
    void Override(Blueprint& parent, std::string_view path, Json change) {
        // A path is walked one name at a time: "Arm/Hand" finds the child "Arm", then looks for
        // "Hand" under it. Among children of the same name, the first is meant.
        const std::size_t slash = path.find('/');
        const Json name = path.substr(0, slash);
        const auto child = std::ranges::find_if(parent.children, [&name](const Blueprint& candidate) {
            const Json* own = candidate.properties.Find("name");
            return own && *own == name;
        });
        if (child == parent.children.end()) change.Fail(fmt::format("there is no child {} to override", name.Dump()));
        if (slash != std::string_view::npos) {
            Override(*child, path.substr(slash + 1), std::move(change));
        } else if (change.IsNull()) {
            parent.children.erase(child);
        } else {
            Apply(*child, std::move(change));
        }
    }

    std::vector<Asset<Template>> open_;
};

}  // namespace

Blueprint Blueprint::Read(Json json) {
    return BlueprintReader().Read(std::move(json));
}

}  // namespace marvek
