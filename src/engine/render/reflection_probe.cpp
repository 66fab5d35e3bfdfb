/*
 * Handles requests for cube map pictures and sets up the view for each face. `Render` prepares the
 * texture, marks the probe as due and hands out a rising number, which `IsFinished` checks against
 * the frame count. Enabled probes stand in a list of `Graphics`, and `NearestProbe` returns
 * indices into it, which shift when an earlier probe leaves.
 */
#include "engine/render/reflection_probe.h"

#include "engine/core/clock.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr LayerMask kMovingLayers = MaskOf(Layer::kPlayer, Layer::kWheel, Layer::kMan, Layer::kTraffic);
constexpr int kLargestFace = 1024;

/// Reflections are small and bent, so far versions of things do.
constexpr float kDetail = 0.4f;

}  // namespace

int ReflectionProbe::Render() {
    const int faceSize = Clamp(resolution, 1, kLargestFace);
    // The cube map is kept between requests and replaced when the face size changes; holders of
    // the old one keep the old picture.
    if (!texture_ || texture_->FaceSize() != faceSize) {
        texture_ = std::make_shared<Cubemap>(faceSize);
        texture_->name = Owner().Name();
    }
    due_ = true;
    // Only the first request of a frame moves `earlierRequests_`. If 2 requests came before frame
    // 10 and two more come in it, numbers 3 and 4, it stays at 2: `IsFinished(3)` is false in
    // frame 10 and true in frame 11.
    if (std::exchange(requestFrame_, Time::FrameCount()) != Time::FrameCount()) earlierRequests_ = requests_;
    return ++requests_;
}

bool ReflectionProbe::IsFinished(int request) const {
    return request > 0 && request <= (Time::FrameCount() > requestFrame_ ? requests_ : earlierRequests_);
}

View ReflectionProbe::FaceView(int face) const {
    // The graphics card keeps the faces of a cube with their top row first.
    Mat4 projection = Perspective(90, 1, nearClip, farClip);
    projection[1][1] = -projection[1][1];
    View view(Owner().Position(), Cubemap::FaceRotation(face), projection);
    view.layers = renderDynamicObjects ? cullingMask : cullingMask & ~kMovingLayers;
    // At a quality detail of 1 this gives 0.4, so a level of detail that reaches 50 m ends at 20 m
    // in the reflection.
    view.detail = Graphics::Get().GetQuality().detail * kDetail;
    return view;
}

void ReflectionProbe::OnEnable() {
    Graphics::Get().probes_.push_back(this);
}

void ReflectionProbe::OnStart() {
    if (renderOnStart) Render();
}

void ReflectionProbe::OnDisable() {
    std::erase(Graphics::Get().probes_, this);
}

int NearestProbe(const Vec3& point) {
    int nearest = -1;
    float least = kInfinity;
    for (int index = 0; const ReflectionProbe* probe : Graphics::Get().Probes()) {
        const Vec3 offset = point - probe->Owner().Position();
        // The box is centred on the probe and follows the world axes, whatever the object's
        // rotation.
        const bool holds = Bounds{-probe->size / 2.0f, probe->size / 2.0f}.Contains(offset);
        if (holds && probe->GetTexture() && LengthSquared(offset) < least) {
            nearest = index;
            least = LengthSquared(offset);
        }
        // Counts probes that were passed over too, as the result is an index into the whole list.
        ++index;
    }
    return nearest;
}

ENGINE_COMPONENT(ReflectionProbe) {
    FIELDS(resolution, size, nearClip, farClip, cullingMask, clear, backgroundColor, renderDynamicObjects);
    FIELDS(renderOnStart);
    METHODS(Render);
}

}  // namespace marvek
