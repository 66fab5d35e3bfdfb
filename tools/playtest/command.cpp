#include "playtest/command.h"

#include "engine/core/text.h"
#include "playtest/values.h"

namespace marvek {
namespace {

std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

}  // namespace

bool ScriptLine::AtEnd() {
    rest_ = Trim(rest_);
    return rest_.empty() || rest_.starts_with('#');
}

void ScriptLine::End() {
    if (!AtEnd()) throw PlaytestFailure(fmt::format("unexpected \"{}\"", rest_));
}

/// White space ends a token only outside quotes and brackets.
std::string_view ScriptLine::Token() {
    if (AtEnd()) throw PlaytestFailure("an argument is missing");
    std::size_t end = 0;
    bool quoted = false;
    for (int depth = 0; end < rest_.size(); ++end) {
        const char c = rest_[end];
        if (quoted && c == '\\') {
            ++end;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            depth += (c == '[' || c == '{') - (c == ']' || c == '}');
            if (depth <= 0 && (c == ' ' || c == '\t')) break;
        }
    }
    const std::string_view token = rest_.substr(0, end);
    rest_.remove_prefix(token.size());
    return token;
}

std::string ScriptLine::Word() {
    return !AtEnd() && rest_.starts_with('"') ? Literal().AsString() : std::string(Token());
}

Json ScriptLine::Literal() {
    return Json::Parse(Token(), "literal");
}

Object& ScriptLine::NamedObject() {
    return FindScriptObject(Word());
}

bool RegisterCommand(std::string name, Command command) {
    return Commands().emplace(std::move(name), command).second;
}

void RunLine(Playtest& game, std::string_view text) {
    ScriptLine line(text);
    if (line.AtEnd()) return;
    const std::string name = line.Word();
    const auto command = Commands().find(name);
    if (command == Commands().end()) throw PlaytestFailure(fmt::format("unknown command \"{}\"", name));
    command->second(game, line);
    line.End();
    game.ThrowOnFault();
}

}  // namespace marvek
