/*
 * Turns system events and the real clock into frames. Each round handles the waiting events, then
 * either sleeps briefly because the game is paused, or runs a frame, shows it and sleeps until the
 * next deadline. Window events change the pause state and the display's size here, between frames,
 * and what the loop has no use for goes to the input.
 */
#include "engine/device/main_loop.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/device/display.h"
#include "engine/input/sdl_input.h"
#include "engine/scene/engine.h"

namespace marvek {
namespace {

using RealClock = std::chrono::steady_clock;
using Duration = std::chrono::duration<double>;

/// How often a paused game looks for a signal to quit, which does not wake it.
constexpr int kPausedPollMilliseconds = 100;

void HandleWindowEvent(Engine& engine, const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetPaused(true);
    if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED ||
        event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        engine.SetPaused(false);
    }
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) Display::Get().Measure();
}

void HandleEvents(Engine& engine, SdlInput& input) {
    input.FollowKeyboardCapture();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine.SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.SetPaused(false);
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(engine, event.window);
                break;
            default:
                input.Handle(event);
        }
    }
}

/// Keeps to a grid of deadlines, so that oversleeping once does not lower the rate. A slow frame is not made up for.
RealClock::time_point NextDeadline(RealClock::time_point last, int frameRate) {
    // A rate of 60 gives about 16.7 ms. A rate of 0 or less gives no period, so the deadline is
    // now and nothing sleeps.
    const Duration period(frameRate > 0 ? 1.0 / frameRate : 0);
    // With a deadline of 100 ms and a frame done at 110, the next is 116.7, even if the sleep
    // ended late at 102. A frame done at 130 starts the grid anew from there.
    return std::max(last + std::chrono::duration_cast<RealClock::duration>(period), RealClock::now());
}

}  // namespace

void RunMainLoop(Engine& engine) {
    Display& display = Display::Get();
    SdlInput input;
    RealClock::time_point lastFrame = RealClock::now();
    RealClock::time_point deadline = lastFrame;
    // Events are handled before the first frame and after each round, so a request to quit is seen
    // before another frame runs.
    for (HandleEvents(engine, input); !engine.QuitRequested(); HandleEvents(engine, input)) {
        const RealClock::time_point now = RealClock::now();
        // Taken in paused rounds too. Otherwise the first frame after a pause would get the whole
        // pause as its elapsed time.
        const Duration elapsed = now - std::exchange(lastFrame, now);
        if (engine.Paused()) {
            // With a null event SDL leaves what woke it in the queue, for HandleEvents to fetch.
            SDL_WaitEventTimeout(nullptr, kPausedPollMilliseconds);
            continue;
        }
        engine.RunFrame(elapsed.count(), /*draw=*/true);
        display.Swap();
        deadline = NextDeadline(deadline, display.targetFrameRate);
        std::this_thread::sleep_until(deadline);
    }
}

}  // namespace marvek
