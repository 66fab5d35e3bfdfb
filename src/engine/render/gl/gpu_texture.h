#pragma once

#include "engine/render/gl/gl_object.h"
#include "engine/render/texture.h"

namespace marvek {

/// A texture on the graphics card.
class GpuTexture {
public:
    /// Binds it to the active unit, after bringing it up to date with `texture`. An `anisotropy` of 0 leaves that be.
    void Bind(const Texture& texture, int anisotropy);

    /// Makes one face of it, with a depth buffer, what is drawn into and read from.
    void BindAsTarget(const Texture& texture, int face);

    /// After it has been drawn into.
    void RefreshMipmaps(const Texture& texture);

private:
    struct Target {
        GlFramebuffer framebuffer;
        GlRenderbuffer depth;
    };

    void Upload(const Texture& texture);
    void UploadRows(const Texture& texture, Texture::Rows rows);

    GlTexture name_;
    std::optional<Target> target_;
    std::optional<std::uint32_t> version_;
    TextureSettings settings_;
    int anisotropy_ = 0;
};

/// The most that the graphics card can do; 0 when it has no such filter.
int MaxAnisotropy();

}  // namespace marvek
