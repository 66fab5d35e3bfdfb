/*
 * Keeps the graphics card's copy of a texture in step with the one in main memory. Bind compares
 * the version and settings it remembers with the texture's, then sends everything, just the
 * changed rows or nothing. BindAsTarget and RefreshMipmaps go through Bind as well, so storage
 * exists before anything is drawn into it or scaled down from it. After drawing into a texture
 * with mipmaps, RefreshMipmaps has to follow, or its smaller levels still show the old picture.
 */
#include "engine/render/gl/gpu_texture.h"

#include <cstring>

#include "engine/device/device.h"
#include "engine/render/gl/driver.h"

namespace marvek {
namespace {

// Of GL_EXT_texture_filter_anisotropic.
constexpr GLenum kAnisotropy = 0x84FE;
constexpr GLenum kMaxAnisotropy = 0x84FF;

GLenum Binding(const Texture& texture) {
    return texture.IsCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

// OpenGL numbers the faces of a cube consecutively from positive X, so the face can simply be
// added. A flat texture ignores `face`.
GLenum FaceBinding(const Texture& texture, int face) {
    return texture.IsCube() ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
}

// The faces of a cube lie side by side in one strip, so its height is the edge of a face: for a
// strip 128 pixels high this gives 128, whatever its width.
int FaceWidth(const Texture& texture) {
    return texture.IsCube() ? texture.Height() : texture.Width();
}

/// With its top row first, as the graphics card keeps the faces of a cube.
Bitmap CutFace(const Bitmap& strip, int face) {
    const int size = strip.Height();
    Bitmap pixels(size, size);
    for (int y = 0; y < size; ++y) {
        // With faces of 128 pixels, face 2 is read from columns 256 to 383, and row 0 of the strip
        // lands in row 127.
        for (int x = 0; x < size; ++x) pixels.Set(x, size - 1 - y, strip.Get(face * size + x, y));
    }
    return pixels;
}

// Works on whatever texture is bound to `binding`, so it has to be bound first.
void SetSampling(GLenum binding, const TextureSettings& settings) {
    const bool smooth = settings.filter == TextureFilter::Linear;
    const GLint near = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint far = smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    const GLint wrap = settings.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(binding, GL_TEXTURE_MAG_FILTER, near);
    // Without mipmaps the filter must not ask for them: OpenGL's default does, and would leave a
    // texture with a single level incomplete.
    glTexParameteri(binding, GL_TEXTURE_MIN_FILTER, settings.mipmaps ? far : near);
    glTexParameteri(binding, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(binding, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

void GpuTexture::Bind(const Texture& texture, int anisotropy) {
    glBindTexture(Binding(texture), name_);
    // Changed settings need the full upload too, since `srgb` decides the format of the storage
    // itself.
    if (!version_ || settings_ != texture.settings) {
        Upload(texture);
    } else if (version_ != texture.Version()) {
        const std::optional<Texture::Rows> rows = texture.RowsChangedSince(*version_);
        // With no rows to go by, everything is sent. A cube is also sent whole, because one row of
        // its strip runs through all its faces.
        rows && !texture.IsCube() ? UploadRows(texture, *rows) : Upload(texture);
    }
    // The filter is remembered by the texture object, so the driver is told only when the value
    // changes.
    if (anisotropy > 0 && std::exchange(anisotropy_, anisotropy) != anisotropy) {
        glTexParameteri(Binding(texture), kAnisotropy, anisotropy);
    }
}

void GpuTexture::Upload(const Texture& texture) {
    version_ = texture.Version();
    settings_ = texture.settings;
    const auto upload = [&](int face, const Bitmap& pixels) {
        glTexImage2D(FaceBinding(texture, face), 0, settings_.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, pixels.Width(),
                     pixels.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels().data());
    };
    for (int face = 0; face < (texture.IsCube() ? Cubemap::kFaces : 1); ++face) {
        // A texture without pixels in main memory, such as one that is only drawn into, still
        // needs storage of the right size.
        if (!texture.HasPixels()) {
            upload(face, Bitmap(FaceWidth(texture), texture.Height()));
        } else if (texture.IsCube()) {
            upload(face, CutFace(texture.Pixels(), face));
        } else {
            upload(face, texture.Pixels());
        }
    }
    SetSampling(Binding(texture), settings_);
    if (settings_.mipmaps && texture.Height() > 0) glGenerateMipmap(Binding(texture));
}

void GpuTexture::UploadRows(const Texture& texture, Texture::Rows rows) {
    version_ = texture.Version();
    // `end` is exclusive. The version was noted above, so an empty range also counts as up to
    // date.
    if (rows.first >= rows.end) return;
    // Rows 10 to 14 of a texture 256 pixels wide start at pixel 2560 and send 4 rows.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, texture.Width(), rows.end - rows.first, GL_RGBA, GL_UNSIGNED_BYTE,
                    &texture.Pixels().Pixels()[rows.first * texture.Width()]);
    if (settings_.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void GpuTexture::BindAsTarget(const Texture& texture, int face) {
    Bind(texture, 0);
    // Unbound again, since reading a texture while it is being drawn into has undefined results.
    glBindTexture(Binding(texture), 0);
    // The framebuffer and its depth buffer are made on first use. The faces of a cube share them,
    // and only the colour attachment changes from call to call.
    if (!target_) {
        glBindRenderbuffer(GL_RENDERBUFFER, target_.emplace().depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, FaceWidth(texture), texture.Height());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, FaceBinding(texture, face), name_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_->depth);
}

// Drawing changes only the largest level, so the others are made from it again. The texture stays
// bound to the active unit.
void GpuTexture::RefreshMipmaps(const Texture& texture) {
    if (!settings_.mipmaps) return;
    Bind(texture, 0);
    glGenerateMipmap(Binding(texture));
}

int MaxAnisotropy() {
    const auto driverSays = [](GLenum topic, const char* word) {
        const auto* text = reinterpret_cast<const char*>(glGetString(topic));
        return text && std::strstr(text, word);
    };
    // The software rasteriser has the filter, but it is slow there and blurs even what is near.
    if (!driverSays(GL_EXTENSIONS, "GL_EXT_texture_filter_anisotropic") || IsSoftwareRenderer(GraphicsRendererName()))
        return 0;
    GLint most = 0;
    glGetIntegerv(kMaxAnisotropy, &most);
    return most;
}

}  // namespace marvek
