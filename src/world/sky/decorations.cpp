/*
 * Turns a space backdrop, keeps rain in front of the camera and reads the shader of a cloud
 * material.
 */
#include "world/sky/decorations.h"

#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr Vec3 kSpaceTurnRate{0.3f, 0.4f, 0.5f};  // degrees/s
constexpr float kRainAhead = 30;                  // m

}  // namespace

void SpaceSphere::OnFrame() {
    Owner().Rotate(Euler(kSpaceTurnRate * Time::Delta()));
}

void RainFollow::OnCreate() {
    // Looked up only here, so the main camera has to exist by now; otherwise the rain stays where
    // it was placed.
    if (const Ref<Camera> camera = Camera::Main()) camera_ = camera->Owner();
}

void RainFollow::OnFrame() {
    // Taken along the view, so the rain rises and sinks as the camera tilts.
    if (camera_) Owner().SetPosition(camera_->Position() + camera_->Forward() * kRainAhead);
}

void CloudsAdapter::OnStart() {
    const auto renderer = Get<Renderer>();
    // Without a renderer and a material, `shader` stays as it was set.
    if (renderer && renderer->SharedMaterial()) shader = renderer->SharedMaterial()->GetShader();
}

COMPONENT(SpaceSphere) {}

COMPONENT(RainFollow) {}

COMPONENT(CloudsAdapter) {
    FIELDS(shader);
}

}  // namespace marvek
