#pragma once

#include "playtest/playtest.h"

/// A script command is written once, in the file of its topic:
///
///     PLAYTEST_COMMAND(wait) {
///         game.Wait(line.Number());
///     }
namespace marvek {

/// The rest of a script line, read from left to right. Whatever is missing or malformed throws.
class ScriptLine {
public:
    explicit ScriptLine(std::string_view text) : rest_(text) {}

    /// True when only white space or a comment is left.
    bool AtEnd();
    void End();

    /// Up to the next white space, or in double quotes.
    std::string Word();
    Json Literal();
    double Number() { return Literal().AsDouble(); }

    /// The object that the next word names; see `FindScriptObject`.
    Object& NamedObject();

private:
    std::string_view Token();

    std::string_view rest_;
};

using Command = void (*)(Playtest& game, ScriptLine& line);

bool RegisterCommand(std::string name, Command command);

/// Runs one line; a blank one or a comment does nothing.
void RunLine(Playtest& game, std::string_view text);

}  // namespace marvek

#define PLAYTEST_COMMAND(name)                                                                      \
    static void Command_##name(::marvek::Playtest& game, ::marvek::ScriptLine& line);               \
    [[maybe_unused]] static const bool kHasCommand_##name = RegisterCommand(#name, Command_##name); \
    static void Command_##name([[maybe_unused]] ::marvek::Playtest& game, [[maybe_unused]] ::marvek::ScriptLine& line)
