// The commands that need no screen, sound or pointer.

#include <ostream>

#include "engine/core/text.h"
#include "engine/scene/codec.h"
#include "playtest/command.h"
#include "playtest/values.h"

namespace marvek {
namespace {

// The type of the literal picks the stored type: true stays a bool, 7 becomes an int, 1.5 a float,
// and an array is read as a colour. Integers must come after the test for fractions, since that
// test sends everything that is not an integer to float.
Store::Value ToStored(const Json& literal) {
    if (literal.IsBool()) return literal.AsBool();
    if (literal.IsString()) return literal.AsString();
    if (literal.IsArray()) return ToColor32(literal.AsColor());
    if (!literal.IsInteger()) return literal.AsFloat();
    // An integer keeps 64 bits only when an int cannot hold it: 5000000000 does, 7 does not.
    return std::in_range<int>(literal.AsInt64()) ? Store::Value(literal.AsInt()) : Store::Value(literal.AsInt64());
}

using Comparison = bool (*)(const Json& actual, const Json& expected);

Comparison FindComparison(const std::string& name) {
    static const std::map<std::string, Comparison> kComparisons = {
        {"==", [](const Json& a, const Json& b) { return a == b; }},
        {"!=", [](const Json& a, const Json& b) { return a != b; }},
        {"<", [](const Json& a, const Json& b) { return a.IsNumber() && a.AsDouble() < b.AsDouble(); }},
        {">", [](const Json& a, const Json& b) { return a.IsNumber() && a.AsDouble() > b.AsDouble(); }},
        {"contains",
         [](const Json& a, const Json& b) {
             // An array needs an element equal to the whole of b, while a string needs only a
             // part: "abc" contains "b", but ["abc"] does not.
             if (a.IsArray()) return std::ranges::count(a.Items(), b) > 0;
             return a.IsString() && Contains(a.AsString(), b.AsString());
         }},
    };
    const auto found = kComparisons.find(name);
    // Thrown before expect runs any frame, so a misspelt comparison fails at once instead of after
    // the wait.
    if (found == kComparisons.end()) throw PlaytestFailure(fmt::format("unknown comparison \"{}\"", name));
    return found->second;
}

Json TreeOf(const Object& object) {
    Json components = Json::Array(), children = Json::Array();
    for (int i = 0; i < object.ComponentCount(); ++i) components.Push(object.ComponentAt(i).Type().Name());
    for (int i = 0; i < object.ChildCount(); ++i) children.Push(TreeOf(object.Child(i)));
    return Json::Object(
        {{"name", object.Name()}, {"active", object.Active()}, {"components", components}, {"children", children}});
}

}  // namespace

PLAYTEST_COMMAND(store) {
    Store& store = FindScriptStore(line.Word());
    const std::string key = line.Word();
    const Json literal = line.Literal();
    // A null literal removes the key, so null itself is never stored.
    if (literal.IsNull()) return store.DeleteKey(key);
    store.Set(key, ToStored(literal));
}

PLAYTEST_COMMAND(start) {
    game.Start();
}

PLAYTEST_COMMAND(restart) {
    // Restart leaves the game without a scene, so it has to boot again.
    game.Restart();
    game.Start();
}

PLAYTEST_COMMAND(load) {
    game.Load(line.Word());
}

PLAYTEST_COMMAND(wait) {
    game.Wait(line.Number());
}

PLAYTEST_COMMAND(call) {
    const ScriptMember member = ScriptMember::Find(line.Word());
    std::vector<Json> arguments;
    while (!line.AtEnd()) arguments.push_back(line.Literal());
    member.Call(arguments);
}

PLAYTEST_COMMAND(set) {
    const ScriptMember member = ScriptMember::Find(line.Word());
    member.Write(line.Literal());
}

PLAYTEST_COMMAND(print) {
    game.Print(ReadScriptValue(line.Word()));
}

PLAYTEST_COMMAND(tree) {
    game.Print(TreeOf(line.NamedObject()));
}

PLAYTEST_COMMAND(expect) {
    const std::string value = line.Word();
    const Comparison holds = FindComparison(line.Word());
    const Json expected = line.Literal();
    // Without "within", WaitUntil tests the condition once and runs no frame. With "within 0.5" it
    // runs up to 30 frames and tests before each and once after the last.
    double seconds = 0;
    if (!line.AtEnd()) {
        if (line.Word() != "within") throw PlaytestFailure("expected \"within\"");
        seconds = line.Number();
    }

    // Overwritten at each test, so the failure tells what the last one saw.
    std::string found;
    const auto met = [&] {
        try {
            const Json actual = ReadScriptValue(value);
            found = "it is " + actual.Dump();
            return holds(actual, expected);
        } catch (const MissingObject& missing) {
            // An object that does not exist yet counts as not met, so a script can wait for it to
            // appear. Other exceptions end the wait at once.
            found = missing.what();
            return false;
        }
    };
    if (!game.WaitUntil(met, seconds)) throw PlaytestFailure(found);
}

}  // namespace marvek
