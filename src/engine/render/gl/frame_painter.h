#pragma once

#include "engine/render/camera.h"
#include "engine/render/gl/draw_context.h"
#include "engine/render/gl/screen_buffer.h"
#include "engine/render/gl/shadow_map.h"

namespace marvek {

/// Draws a frame: the shadow map, the probes that are due, the cameras, and then the screen passes.
class FramePainter final : private ScreenPainter {
public:
    void PaintScene(bool toWindow);
    ScreenPainter& BeginScreenPass();

    /// With `wait`, returns when the graphics card has done its work.
    DrawStats Finish(bool wait);

    /// Of a frame that was not drawn to the window.
    Bitmap ReadScreen();
    Bitmap ReadTexture(const Asset<RenderTexture>& texture);

private:
    /// Where a view is drawn, and over what.
    struct Backdrop {
        Rect pixels;
        CameraClear clear;
        Vec4 color;  ///< as the target takes it
    };

    Vec2 Size() const override { return size_; }
    void Draw(const Asset<Mesh>& mesh, const Material& material, const Options& options) override;

    void PaintShadowMap(const Camera* camera);
    void PaintProbe(ReflectionProbe& probe);
    void PaintIntoTexture(const Camera& camera);
    void PaintScreenCameras(std::span<const Camera* const> cameras);
    void PaintView(const View& view, const Backdrop& backdrop);
    void PaintBatch(const DrawQueue::Batch& batch, const View& view, ViewLights& lights);
    void PaintSkybox(const Material& material, const View& view);

    DrawContext context_;
    DrawQueue queue_;
    std::optional<ShadowMap> shadowMap_;
    bool shadows_ = false;  ///< the shadow map is of this frame
    ScreenBuffer multisampled_;
    ScreenBuffer scaled_;
    ScreenBuffer inMemory_;
    GLuint screen_ = 0;
    PixelSize size_{0};
    Asset<Mesh> skyCube_ = std::make_shared<Mesh>(CubeMesh());
};

}  // namespace marvek
