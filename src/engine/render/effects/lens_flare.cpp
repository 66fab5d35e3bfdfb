/*
 * Casts rays between flares and the main camera, and paints the flares as rectangles of one draw
 * list. Enabled flares stand in running_ of the service. EndFrame moves their visibility_ towards
 * 0 or 1, and Paint just reads it, so both must pick the same camera for the picture to fit.
 */
#include "engine/render/effects/lens_flare.h"

#include "engine/core/clock.h"
#include "engine/physics/raycast.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

/// Each flare casts its rays once in this many frames.
constexpr int kFramesBetweenLooks = 4;

/// A lamp next to the camera must not blind the whole picture.
constexpr float kLargestBrightness = 3;

constexpr Rect kPicture{{0, 0}, {1, 1}};

}  // namespace

void LensFlare::OnEnable() {
    LensFlares::Get().running_.push_back(this);
}

void LensFlare::OnDisable() {
    // The list holds plain pointers, so a disabled flare must leave it.
    std::erase(LensFlares::Get().running_, this);
    visibility_ = 0;
    hidden_.reset();
}

void LensFlare::Fade(const Camera& camera, bool lookAgain) {
    if (!InView(camera)) {
        hidden_.reset();
    } else if (lookAgain || !hidden_.has_value()) {
        hidden_ = HiddenFrom(camera.Owner().Position());
    }
    // Unknown counts as hidden, so a flare that leaves the view fades out. At a fadeSpeed of 8 the
    // full way takes 1/8 s.
    visibility_ = MoveTowards(visibility_, hidden_.value_or(true) ? 0 : 1, fadeSpeed * Time::Delta());
}

bool LensFlare::InView(const Camera& camera) const {
    if (!(brightness > 0) || !(camera.cullingMask & MaskOf(Owner().Layer()))) return false;
    const Vec3 at = camera.WorldToViewport(Owner().Position());
    return at.z > camera.nearClip && at.z < camera.farClip && kPicture.Contains(Vec2(at));
}

/// Only what rays meet from both ends counts: a lamp sits inside its car's collider, and so may the camera.
bool LensFlare::HiddenFrom(const Vec3& eye) const {
    const Vec3 lamp = Owner().Position();
    const float distance = Distance(lamp, eye);
    const std::vector<RayHit> fromLamp = RaycastAll({lamp, eye - lamp}, distance, hiddenBy);
    // A collider has to be in both lists to count, so the second cast can be spared.
    if (fromLamp.empty()) return false;
    return std::ranges::any_of(RaycastAll({eye, lamp - eye}, distance, hiddenBy), [&](const RayHit& hit) {
        return std::ranges::count(fromLamp, hit.collider, &RayHit::collider) > 0;
    });
}

LensFlares::LensFlares() {
    Graphics::Get().AddScreenPass(*this, ScreenOrder::kFlares);
}

LensFlares::~LensFlares() {
    Graphics::Get().RemoveScreenPass(*this);
}

void LensFlares::EndFrame() {
    if (running_.empty()) return;
    const Ref<Camera> camera = Camera::Main();
    for (int i = 0; camera && i < Count(running_); ++i) {
        // The index spreads the casts: of eight flares, two look again in each frame.
        running_[i]->Fade(*camera, (Time::FrameCount() + i) % kFramesBetweenLooks == 0);
    }
}

void LensFlares::Paint(ScreenPainter& painter) {
    const Ref<Camera> camera = Camera::Main();
    if (running_.empty() || !camera || camera->targetTexture) return;
    list_.SetMaterial(Load<Material>("Effects/Flare"));
    list_.SetClip(camera->PixelRect());
    for (const LensFlare* flare : running_) {
        const Vec3 at = camera->WorldToScreen(flare->Owner().Position());
        // A flare may still be fading after the camera has turned away, and a point behind the
        // camera would also project to a place on the screen.
        if (flare->visibility_ <= 0 || !(flare->brightness > 0) || at.z <= 0) continue;
        // At size 0.2 and brightness 1, a picture 1080 pixels high gives 216 pixels; from
        // brightness 3 on it stays at 648.
        const float across = flare->size * std::min(flare->brightness, kLargestBrightness) * camera->PixelRect().size.y;
        // The fourth root dims slowly: brightness 0.0625 still gives half the strength.
        const float strength = flare->visibility_ * std::pow(Clamp01(flare->brightness), 0.25f);
        list_.AddRect({Vec2(at) - across / 2, Vec2(across)}, flare->color * kWhite.WithAlpha(strength));
    }
    list_.Flush(painter);
}

ENGINE_COMPONENT(LensFlare) {
    FIELDS(brightness, color, size, fadeSpeed, hiddenBy);
    type.Property("visibility", &LensFlare::Visibility);
}

}  // namespace marvek
