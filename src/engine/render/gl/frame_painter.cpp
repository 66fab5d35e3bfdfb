/*
 * Paints a frame in a fixed order: the shadow map, the reflection probes that are due, the cameras
 * that draw into textures, then those on the screen. `PaintScene` settles `size_`, `screen_` and
 * `shadows_`, on which the later steps rely, so it runs before `BeginScreenPass` and `ReadScreen`.
 * Each view refills the one `queue_`, uploads its instances and hands its batches to `context_`.
 * The screen pass then draws flat meshes over the result, and `Finish` closes the frame.
 */
#include "engine/render/gl/frame_painter.h"

#include "engine/core/clock.h"
#include "engine/render/reflection_probe.h"

namespace marvek {
namespace {

/// Pushes what the shadow map holds away from the sun, so that no surface shades itself.
constexpr float kShadowDepthBias = -1.5f;

Vec4 AsVector(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

void CallOnPixels(decltype(glScissor) call, const Rect& rect) {
    const PixelSize low(RoundToInt(rect.position.x), RoundToInt(rect.position.y));
    // Both edges are rounded, not the width, so that neighbours meet without a gap: 10.4 to 20.8
    // becomes 10 to 21, 11 pixels, where the width alone would round to 10. GL refuses a negative
    // size, hence the limit at 0.
    const Vec2 size = glm::max(glm::round(rect.Max()) - Vec2(low), 0.0f);
    call(low.x, low.y, RoundToInt(size.x), RoundToInt(size.y));
}

void Clip(const std::optional<Rect>& rect) {
    SetEnabled(GL_SCISSOR_TEST, rect.has_value());
    if (rect) CallOnPixels(glScissor, *rect);
}

void Clear(CameraClear clear, const Vec4& color) {
    if (clear == CameraClear::Nothing) return;
    glClearColor(color.r, color.g, color.b, color.a);
    // `glClear` obeys the depth mask, which the last draw may have left off.
    glDepthMask(true);
    glClear(GL_DEPTH_BUFFER_BIT | (clear == CameraClear::Depth ? 0 : GL_COLOR_BUFFER_BIT));
}

/// The sky box has no size for an orthographic camera to show.
CameraClear ClearOf(const Camera& camera) {
    return camera.orthographic && camera.clear == CameraClear::Skybox ? CameraClear::Color : camera.clear;
}

}  // namespace

void FramePainter::PaintScene(bool toWindow) {
    const Graphics& graphics = Graphics::Get();
    size_ = glm::max(PixelSize(ScreenSize()), 1);
    screen_ = toWindow ? 0 : inMemory_.Prepare(size_, 0);

    // Textures first, so that the screen shows them as they are in this frame.
    std::vector<const Camera*> cameras(graphics.Cameras().begin(), graphics.Cameras().end());
    std::ranges::sort(cameras, {}, [](const Camera* camera) {
        // False sorts before true, so cameras with a target texture come first. Within each group
        // a lower depth is painted earlier, and the serial settles ties.
        return std::tuple(!camera->targetTexture, camera->depth, camera->Serial());
    });
    const auto firstOnScreen = std::ranges::find(cameras, nullptr, &Camera::targetTexture);

    const Camera* shadowed = Camera::Main().Pointer();
    // Without a main camera the shadows follow the first one on the screen or, failing that, the
    // first that draws into a texture.
    if (!shadowed && !cameras.empty()) shadowed = firstOnScreen == cameras.end() ? cameras.front() : *firstOnScreen;
    PaintShadowMap(shadowed);
    for (ReflectionProbe* probe : graphics.Probes()) {
        if (std::exchange(probe->due_, false)) PaintProbe(*probe);
    }
    for (const Camera* camera : std::span(cameras.begin(), firstOnScreen)) PaintIntoTexture(*camera);
    PaintScreenCameras({firstOnScreen, cameras.end()});
}

/// One map serves all the views of a frame; they have shadows where it reaches.
void FramePainter::PaintShadowMap(const Camera* camera) {
    const Graphics& graphics = Graphics::Get();
    const Quality& quality = graphics.GetQuality();
    const Light* sun = graphics.Sun();
    // Set anew for each frame, so a map left from an earlier one is not used once the sun, its
    // shadows or the quality setting rules it out.
    shadows_ = camera && sun && sun->shadows != LightShadows::None && sun->intensity > 0 && quality.shadowMapSize > 0;
    if (!shadows_) return;

    if (!shadowMap_ || shadowMap_->Size() != quality.shadowMapSize) shadowMap_.emplace(quality.shadowMapSize);
    const View view = shadowMap_->Begin(*sun, camera->GetView(), std::min(quality.shadowDistance, camera->farClip));
    queue_.Collect(view, graphics.Renderers());
    context_.SetView(UniformsFor(view));
    context_.SetInstances(queue_.Instances());
    for (const DrawQueue::Batch& batch : queue_.Batches()) {
        const DrawQueue::Look& look = batch.look;
        // Both sides cast, since models leave out the faces that no camera sees.
        const RenderState state{.blend = look.material->state.blend, .cull = Cull::Off, .depthBias = kShadowDepthBias};
        context_.Draw({*batch.mesh,
                       look.part,
                       *look.material,
                       state,
                       {.shadowPass = true},
                       nullptr,
                       {},
                       look.mirrored,
                       batch.first,
                       batch.count,
                       look.joints});
    }
}

void FramePainter::PaintProbe(ReflectionProbe& probe) {
    const Rect pixels{{}, Vec2(probe.texture_->FaceSize())};
    for (int face = 0; face < Cubemap::kFaces; ++face) {
        context_.BeginTexture(probe.texture_, face);
        PaintView(probe.FaceView(face), {pixels, probe.clear, ToLinear(probe.backgroundColor)});
    }
    context_.EndTexture();
}

void FramePainter::PaintIntoTexture(const Camera& camera) {
    const Color& background = camera.backgroundColor;
    // An sRGB target encodes what is written to it, so the colour has to be linear to come out as
    // given.
    const Vec4 color = camera.targetTexture->settings.srgb ? ToLinear(background) : AsVector(background);
    context_.BeginTexture(camera.targetTexture, 0);
    PaintView(camera.GetView(), {camera.PixelRect(), ClearOf(camera), color});
    context_.EndTexture();
}

void FramePainter::PaintScreenCameras(std::span<const Camera* const> cameras) {
    const Quality& quality = Graphics::Get().GetQuality();
    const PixelSize size = glm::max(PixelSize(Vec2(size_) * quality.resolutionScale), 1);
    // A window of 1920 by 1080 at a scale of 0.5 with 4 samples is drawn into `multisampled_` at
    // 960 by 540, resolved into `scaled_` and stretched onto `screen_`. At full size without
    // samples, or with no camera at all, the screen is drawn to directly.
    const bool direct = cameras.empty() || (size == size_ && quality.samples == 0);
    const GLuint resolved = direct ? screen_ : scaled_.Prepare(size, 0);
    const GLuint drawn = direct || quality.samples == 0 ? resolved : multisampled_.Prepare(size, quality.samples);

    glBindFramebuffer(GL_FRAMEBUFFER, drawn);
    Clip({});
    Clear(CameraClear::Color, AsVector(kBlack));
    for (const Camera* camera : cameras) {
        const Rect pixels{camera->viewport.position * Vec2(size), camera->viewport.size * Vec2(size)};
        PaintView(camera->GetView(), {pixels, ClearOf(*camera), AsVector(camera->backgroundColor.WithAlpha(1))});
    }
    // Samples can be resolved only into a buffer of the same size and format, which a window need not be.
    if (drawn != resolved) Blit(drawn, size, resolved, size);
    if (resolved != screen_) Blit(resolved, size, screen_, size_);
}

void FramePainter::PaintView(const View& view, const Backdrop& backdrop) {
    CallOnPixels(glViewport, backdrop.pixels);
    // The viewport does not limit `glClear` but the scissor does, so cameras that share a target
    // leave each other's pixels alone when they clear.
    Clip(backdrop.pixels);
    Clear(backdrop.clear, backdrop.color);
    Clip({});

    const Graphics& graphics = Graphics::Get();
    queue_.Collect(view, graphics.Renderers());
    ViewUniforms uniforms = UniformsFor(view);
    if (shadows_) shadowMap_->Use(uniforms);
    context_.SetView(uniforms);

    ViewLights lights(view);
    const std::vector<DrawQueue::Batch>& batches = queue_.Batches();
    // Relies on the batches being sorted by queue. The sky goes between the two halves: blended
    // surfaces mix with what is already in the buffer, so it has to be there before them.
    const auto blended = std::ranges::upper_bound(batches, RenderQueue::kLastOpaque, {}, &DrawQueue::Batch::queue);
    context_.SetInstances(queue_.Instances());
    for (const DrawQueue::Batch& batch : std::span(batches.begin(), blended)) PaintBatch(batch, view, lights);
    if (backdrop.clear == CameraClear::Skybox && graphics.environment.skybox) {
        PaintSkybox(*graphics.environment.skybox, view);
    }
    for (const DrawQueue::Batch& batch : std::span(blended, batches.end())) PaintBatch(batch, view, lights);
}

void FramePainter::PaintBatch(const DrawQueue::Batch& batch, const View& view, ViewLights& lights) {
    static const PropertyId kCube("_Cube");
    static const PropertyId kLightmap("_Lightmap");
    const Graphics& graphics = Graphics::Get();
    const std::vector<Lightmap>& lightmaps = graphics.environment.lightmaps;
    const DrawQueue::Look& look = batch.look;

    // Has to outlive the `Draw` below, which reads it through a pointer.
    PropertySet over;
    const bool lightmapped = look.lightmap >= 0 && look.lightmap < std::ssize(lightmaps);
    if (lightmapped) over.SetTexture(kLightmap, lightmaps[look.lightmap].color);
    if (look.probe >= 0) over.SetTexture(kCube, graphics.Probes()[look.probe]->GetTexture());
    // Two mirrorings cancel out, so the winding is flipped only when just one of the mesh and the
    // view is mirrored.
    context_.Draw({*batch.mesh,
                   look.part,
                   *look.material,
                   look.material->state,
                   {.shadows = shadows_ && look.receiveShadows},
                   &over,
                   lights.Reaching(batch.bounds, lightmapped),
                   look.mirrored != view.mirrored,
                   batch.first,
                   batch.count,
                   look.joints});
}

void FramePainter::PaintSkybox(const Material& material, const View& view) {
    const DrawQueue::Instance aroundEye(Compose(view.position, Quat(), Vec3(100)));
    context_.SetInstances({&aroundEye, 1});
    context_.Draw({skyCube_, 0, material, {.cull = Cull::Off, .depthWrite = false}, {.skybox = true}});
    // The blended batches still to come read their places from this buffer, so it gets the queue's
    // instances back.
    context_.SetInstances(queue_.Instances());
}

ScreenPainter& FramePainter::BeginScreenPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    glViewport(0, 0, size_.x, size_.y);
    // Centred on half the size and reaching half the size each way: for 800 by 600 it spans (0, 0)
    // to (800, 600), so meshes are placed in pixels.
    const View flat(Vec3(Size() / 2.0f, 0), Quat(), Orthographic(Size() / 2.0f, -1, 1));
    context_.SetView({.worldToClip = flat.worldToClip, .eye = Vec4(flat.position, Time::SinceSceneLoad())});
    const DrawQueue::Instance inPlace(Mat4(1));
    context_.SetInstances({&inPlace, 1});
    return *this;
}

void FramePainter::Draw(const Asset<Mesh>& mesh, const Material& material, const Options& options) {
    if (!mesh) return;
    Clip(options.clip);
    // Without a depth test the order of the calls decides what lies on top. Only the blend mode is
    // taken from the material's state.
    const RenderState state{.blend = material.state.blend, .cull = Cull::Off, .depthTest = false};
    context_.Draw({mesh, options.part, material, state, {}, options.over});
}

DrawStats FramePainter::Finish(bool wait) {
    // Takes off the clip that the last screen draw may have left, which would also limit later
    // clears.
    Clip({});
    if (wait) {
        glFinish();
        if (const GLenum error = glGetError()) ReportFault(fmt::format("the graphics driver reports {:#x}", error));
    }
    return context_.EndFrame();
}

Bitmap FramePainter::ReadScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    Bitmap pixels = ReadPixels(size_);
    // Blending can leave other alphas behind, but a picture of the screen is to be opaque.
    for (Color32& pixel : pixels.Pixels()) pixel.a = 255;
    return pixels;
}

Bitmap FramePainter::ReadTexture(const Asset<RenderTexture>& texture) {
    context_.BeginTexture(texture, 0);
    Bitmap pixels = ReadPixels({texture->Width(), texture->Height()});
    context_.EndTexture();
    return pixels;
}

}  // namespace marvek
