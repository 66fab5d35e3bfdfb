/*
 * Opens the SDL window with its OpenGL ES context, keeps its size in pixels, and tears both down
 * again. A windowed display opens in the constructor, while a headless one waits for
 * RequireContext and then draws to a hidden surface of the size it was given. Both go through
 * Open, where each failure ends in Fail, which cleans up before it throws.
 */
#include "engine/device/display.h"

#include <utility>

#include <SDL.h>

#include "engine/core/log.h"

namespace marvek {
namespace {

constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 320;

constexpr const char* kNoDisplay = "There is no display to open a window on. Start the game from a desktop session.";
constexpr const char* kNoGraphics = "OpenGL ES 3.0 is not available. Install or update the graphics driver.";

void ChooseDriver(bool headless) {
    // With a window, SDL turns SIGINT and SIGTERM into a quit event. Without one, nobody would read that event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, headless ? "1" : "0");
    // The override priority wins over a driver named in the environment, which a plain hint would
    // yield to.
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // This and the next hint keep touch and mouse apart, so that one tap does not arrive as two
    // kinds of event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
}

/// Finding no display, SDL settles for a driver that shows nothing.
bool FellBackToNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // SDL_GetHint also sees the environment, so a driver that somebody asked for is accepted. A
    // headless display passes because ChooseDriver has set the hint.
    return !SDL_GetHint(SDL_HINT_VIDEODRIVER) && (driver == "offscreen" || driver == "dummy");
}

void AskForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

Display::Display(const DisplayOptions& options)
    : headless_(options.headless), width_(options.width), height_(options.height) {
    if (headless_) return;
    Open(options.fullscreen);
    SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
    // Where it can, a late frame tears instead of waiting for a whole further refresh.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    Measure();
}

Display::~Display() {
    Close();
}

void Display::RequireContext() {
    // Repeated calls do nothing, nor does a call on a windowed display, which has its context
    // already.
    if (!context_) Open(/*fullscreen=*/false);
}

void Display::Swap() {
    if (!headless_) SDL_GL_SwapWindow(window_);
}

void Display::Measure() {
    if (headless_) return;
    int unitsAcross = 0;
    SDL_GetWindowSize(window_, &unitsAcross, nullptr);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    width_ = std::max(width_, 1);
    height_ = std::max(height_, 1);
    // On a high-density screen, 1280 units across 2560 pixels give 2. The lower bounds of 1 keep a
    // window without area from causing a division by zero.
    pixelsPerUnit_ = static_cast<float>(width_) / std::max(unitsAcross, 1);
}

void Display::Open(bool fullscreen) {
    ChooseDriver(headless_);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(kNoDisplay);
    SDL_ClearError();  // of the drivers that were tried first
    if (FellBackToNoDisplay()) Fail(kNoDisplay);

    AskForContext();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!headless_) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Without a window manager nobody else would stretch the window.
    if (SDL_Rect screen; fullscreen && SDL_GetDisplayBounds(0, &screen) == 0) {
        width_ = screen.w;
        height_ = screen.h;
    }
    window_ = SDL_CreateWindow("Marvek", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // Also catches a window that was not made, since the context then stays null.
    if (!context_) Fail(kNoGraphics);
}

void Display::Close() {
    // The context goes before its window. Each pointer is nulled as it is taken, so the destructor
    // can close again after a failed RequireContext.
    if (context_) SDL_GL_DeleteContext(std::exchange(context_, nullptr));
    if (window_) SDL_DestroyWindow(std::exchange(window_, nullptr));
    SDL_Quit();
}

void Display::Fail(const char* problem) {
    // Copied before Close, since shutting SDL down can discard the error text. Close is needed
    // here because no destructor runs when the constructor throws.
    const std::string detail = SDL_GetError();
    Close();
    throw DisplayError(detail.empty() ? problem : fmt::format("{} ({})", problem, detail));
}

}  // namespace marvek
