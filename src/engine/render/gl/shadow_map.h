#pragma once

#include "engine/render/gl/gl_object.h"
#include "engine/render/gl/view_lighting.h"

namespace marvek {

/// The depth of the scene as the sun sees it, over a square of ground ahead of one camera.
class ShadowMap {
public:
    explicit ShadowMap(int size);

    int Size() const { return size_; }

    /// Clears it, makes it what is drawn into, and returns the view to draw.
    View Begin(const Light& sun, const View& camera, float distance);

    /// Binds it for reading and tells the shaders how.
    void Use(ViewUniforms& uniforms) const;

private:
    int size_;
    GlTexture depth_;
    GlFramebuffer framebuffer_;
    Mat4 worldToShadow_{1};
    Vec4 filter_;
};

}  // namespace marvek
