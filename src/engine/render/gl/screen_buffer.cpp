/*
 * Holds the framebuffer that a screen is drawn into, and moves colours between framebuffers and
 * into main memory. Multisampled colours cannot be read directly, so they have to pass through
 * Blit before ReadPixels.
 */
#include "engine/render/gl/screen_buffer.h"

namespace marvek {

GLuint ScreenBuffer::Prepare(const PixelSize& size, int samples) {
    // This path binds nothing, so callers must bind the returned framebuffer themselves.
    if (size == size_ && samples == samples_) return framebuffer_;
    size_ = size;
    // Keeps the number asked for, not the capped one. Otherwise asking for 8 where 4 is the most
    // would allocate anew at each call.
    samples_ = samples;
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);

    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(samples, mostSamples), format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    attach(color_, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(depth_, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    return framebuffer_;
}

void Blit(GLuint from, const PixelSize& fromSize, GLuint to, const PixelSize& toSize) {
    // The scissor rectangle would clip the copy too.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                      fromSize == toSize ? GL_NEAREST : GL_LINEAR);
}

Bitmap ReadPixels(const PixelSize& size) {
    Bitmap pixels(size.x, size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels().data());
    return pixels;
}

}  // namespace marvek
