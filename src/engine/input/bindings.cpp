/*
 * Turns the bindings' JSON into key sets, so that key names are looked up here and `Input` can
 * test bits. `FromJson` hands its three tables to `ReadEach`, which applies one reader to each
 * named value. A key or source that is not known is reported through the JSON value that holds it.
 */
#include "engine/input/bindings.h"

#include <fmt/core.h>

#include "engine/core/enum_names.h"

namespace marvek {
namespace {

// Several names join in one set, and any of them will do; a repeated name changes nothing. `Fail`
// must not return, since `key` is dereferenced next.
KeySet ReadKeys(const Json& names) {
    KeySet keys;
    for (const Json& name : names.Items()) {
        const std::optional<KeyCode> key = FindKey(name.AsString());
        if (!key) name.Fail(fmt::format("there is no key \"{}\"", name.AsString()));
        keys.set(*key);
    }
    return keys;
}

KeySet KeysAt(const Json& json, std::string_view member) {
    // An absent member gives the empty set, of which no key is ever held, so a missing "unless"
    // never applies.
    const Json* names = json.Find(member);
    return names ? ReadKeys(*names) : KeySet();
}

template <class T>
ByName<T> ReadEach(const Json& json, T (*read)(const Json&)) {
    ByName<T> all;
    for (const auto& [name, value] : json.Members()) all.emplace(name, read(value));
    return all;
}

AxisBinding ReadAxis(const Json& json) {
    json.AllowOnly({"source", "positive", "negative", "unless", "scale", "rate"});
    AxisBinding axis{
        .positive = KeysAt(json, "positive"), .negative = KeysAt(json, "negative"), .unless = KeysAt(json, "unless")};
    // Without a source the axis stays with Keys.
    if (const Json* name = json.Find("source")) {
        const auto source = ParseEnum<AxisBinding::Source>(name->AsString());
        if (!source) name->Fail("an axis reads Keys, MouseX, MouseY or Wheel");
        axis.source = *source;
    }
    if (const Json* scale = json.Find("scale")) axis.scale = scale->AsFloat();
    if (const Json* rate = json.Find("rate")) axis.rate = rate->AsFloat();
    return axis;
}

ActionSet ReadActionSet(const Json& json) {
    json.AllowOnly({"actions", "unless"});
    return {ReadEach(json.At("actions"), ReadKeys), KeysAt(json, "unless")};
}

}  // namespace

Bindings Bindings::FromJson(const Json& json) {
    json.AllowOnly({"axes", "buttons", "actionSets"});
    return {ReadEach(json.At("axes"), ReadAxis), ReadEach(json.At("buttons"), ReadKeys),
            ReadEach(json.At("actionSets"), ReadActionSet)};
}

}  // namespace marvek
