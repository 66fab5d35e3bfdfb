#pragma once

namespace marvek {

class Engine;

/// Runs and shows frames by the real clock, at the display's target rate, until the game or the system asks to quit.
/// While the window is minimised the game is paused and no frames run.
void RunMainLoop(Engine& engine);

}  // namespace marvek
