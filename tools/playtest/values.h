#pragma once

#include "engine/store/store.h"
#include "playtest/playtest.h"

/// The things that a script names. Each function throws when there is no such thing.
namespace marvek {

/// The object is not there, though it may yet come.
class MissingObject : public PlaytestFailure {
public:
    using PlaytestFailure::PlaytestFailure;
};

/// A name or a path, active objects first and then inactive; or "@Component" for the first active carrier.
Object& FindScriptObject(std::string_view name);

/// "OBJECT:Component.name", or "Component.name" for the first active one. Further ".name" or ".index" steps lead into
/// records and lists.
struct ScriptMember {
    static ScriptMember Find(std::string_view text);

    Json Read() const;
    void Write(Json value) const;
    void Call(std::span<const Json> arguments) const;

    Component& component;
    std::string name;
    std::vector<std::string> steps;
};

/// "plain" or "protected".
Store& FindScriptStore(std::string_view name);

/// A member, "OBJECT:position" (also ".x", ".y", ".z"), "OBJECT:active", "plain:KEY", "protected:KEY" or "scene".
Json ReadScriptValue(std::string_view text);

}  // namespace marvek
