#pragma once

#include "engine/core/vector.h"
#include "engine/scene/system.h"

struct SDL_Window;

namespace marvek {

/// The machine cannot show the game. The message is meant for the player.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DisplayOptions {
    bool headless = false;  ///< a surface in memory, of a fixed size, in place of a window
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
};

/// The window and its OpenGL ES 3.0 context. It makes no GL calls of its own.
class Display final : public Service<Display> {
public:
    /// Opens the window, or throws a `DisplayError`. Without a window nothing is made until `RequireContext`.
    explicit Display(const DisplayOptions& options);
    ~Display() override;

    bool Headless() const { return headless_; }

    /// In pixels. These change only between frames.
    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {width_, height_}; }

    /// Call before the first GL call. The context stays current on the main thread until the display is destroyed.
    /// Framebuffer 0 is plain RGB8 with a depth buffer, neither sRGB nor multisampled.
    void RequireContext();
    bool HasContext() const { return context_; }

    /// Shows what was drawn. The main loop calls it, after the routines that read the screen back.
    void Swap();

    /// Takes over the window's present size.
    void Measure();

    /// From the window system's units, y down, to pixels, y up.
    Vec2 WindowToScreen(Vec2 point) const { return {point.x * pixelsPerUnit_, height_ - point.y * pixelsPerUnit_}; }

    /// The most frames a second that the main loop runs; no limit when it is not above 0.
    int targetFrameRate = 60;

private:
    void Open(bool fullscreen);
    void Close();
    [[noreturn]] void Fail(const char* problem);

    bool headless_;
    int width_;
    int height_;
    float pixelsPerUnit_ = 1;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

/// The size of the screen in pixels.
inline Vec2 ScreenSize() {
    return Display::Get().Size();
}

}  // namespace marvek
