#include "engine/input/input.h"
#include "playtest/command.h"

namespace marvek {

/// Runs one frame, in which the game sees the change.
PLAYTEST_COMMAND(key) {
    const std::string name = line.Word();
    const std::string way = line.Word();
    if (way != "down" && way != "up") throw PlaytestFailure("a key goes down or up");
    Input::Get().PostKey(name, way == "down");
    game.Frame();
}

}  // namespace marvek
