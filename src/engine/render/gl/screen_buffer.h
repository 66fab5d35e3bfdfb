#pragma once

#include "engine/assets/bitmap.h"
#include "engine/render/gl/gl_object.h"

namespace marvek {

using PixelSize = glm::ivec2;

/// Colour and depth in the graphics card's memory, to draw a screen into.
class ScreenBuffer {
public:
    /// Gives it this size and number of samples, unless it has them, and returns its framebuffer.
    GLuint Prepare(const PixelSize& size, int samples);

private:
    GlFramebuffer framebuffer_;
    GlRenderbuffer color_;
    GlRenderbuffer depth_;
    PixelSize size_{0};
    int samples_ = 0;
};

/// Copies the colours of one framebuffer over the whole of another.
void Blit(GLuint from, const PixelSize& fromSize, GLuint to, const PixelSize& toSize);

/// Of the framebuffer that is bound.
Bitmap ReadPixels(const PixelSize& size);

}  // namespace marvek
