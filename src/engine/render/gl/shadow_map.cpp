#include "engine/render/gl/shadow_map.h"

#include "engine/render/gl/gpu_program.h"

namespace marvek {
namespace {

/// The share of the shadow distance by which the square's centre lies ahead of the camera.
constexpr float kLead = 0.38f;

/// How far towards the sun a thing may stand and still cast into the square, m.
constexpr float kCasterReach = 150;

// In texels: how far a point is lifted off its surface before it is looked up, and how far apart soft samples lie.
constexpr float kNormalOffset = 1.6f;
constexpr float kSoftSpread = 0.75f;

}  // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
    glActiveTexture(GL_TEXTURE0 + GpuProgram::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
}

View ShadowMap::Begin(const Light& sun, const View& camera, float distance) {
    const float radius = distance * (1 - kLead);
    const float texel = 2 * radius / size_;
    const Quat rotation = sun.Owner().Rotation();

    // The square keeps its size and moves by whole texels, so the edges of shadows stand still while the camera moves.
    const Vec3 ahead = camera.position + camera.rotation * kForward * (distance * kLead);
    const Vec3 center = rotation * (glm::round(Inverse(rotation) * ahead / texel) * texel);
    const View fromSun(center, rotation, Orthographic(Vec2(radius), -kCasterReach, 2 * radius));

    View view = camera;
    view.rotation = rotation;
    view.worldToClip = fromSun.worldToClip;
    view.frustum = fromSun.frustum;
    view.mirrored = false;
    view.shadowMap = true;
    worldToShadow_ = Compose(Vec3(0.5f), Quat(), Vec3(0.5f)) * view.worldToClip;
    filter_ = {sun.shadows == LightShadows::Soft ? kSoftSpread / size_ : 0, kNormalOffset * texel, 0, 0};

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(true);
    glClear(GL_DEPTH_BUFFER_BIT);
    return view;
}

void ShadowMap::Use(ViewUniforms& uniforms) const {
    glActiveTexture(GL_TEXTURE0 + GpuProgram::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, depth_);
    uniforms.worldToShadow = worldToShadow_;
    uniforms.shadowFilter = filter_;
}

}  // namespace marvek
