#pragma once

#include <functional>

/// Hands work from other threads to the main thread, where all game state lives.
namespace marvek::Dispatcher {

/// Safe from any thread. The action runs at the start of the next frame.
void Post(std::function<void()> action);

/// Runs what has been posted so far, in order. An action that throws is a fault.
void RunPosted();

void DropPosted();

}  // namespace marvek::Dispatcher
