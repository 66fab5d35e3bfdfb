/*
 * Plays a sprite sheet by sliding the texture offset over it one cell at a time. `OnCreate` checks
 * the sheet and works out the cell, the limits and the first offset. Until `StartAnimation` is
 * called the sprite merely turns with the camera; from then on `OnFrame` steps it up to the last
 * frame, and `Finish` stops it.
 */
#include "world/scenery/animated_sprite.h"

#include "engine/core/clock.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "world/scenery/facing.h"

namespace marvek {

namespace {
constexpr std::string_view kMainTexture = "_MainTex";
}

void QorAnimatedSprite::OnCreate() {
    // A sheet needs a frame at least each way, and time to show them in.
    if (!(Xframes >= 1 && Yframes >= 1 && FPS > 0)) {
        LogError("{}: a sprite sheet of {} x {} frames at {} a second cannot play", Owner().Path(), Xframes, Yframes,
                 FPS);
        return;
    }
    playable_ = true;
    if (const auto renderer = Get<Renderer>()) material_ = renderer->OwnMaterial();
    if (!cam) cam = MainCameraObject();
    cell_ = {1 / Xframes, 1 / Yframes};
    columnLimit_ = RoundToInt(Xframes - 1);
    // Offsets count from the bottom, so the top row has the highest number. A sheet of 4 x 2 has
    // cells of 0.25 x 0.5, starts at (0, 0.5) and ends with frame 7.
    row_ = RoundToInt(Yframes - 1);
    offset_ = {0, cell_.y * static_cast<float>(row_)};
    if (material_) material_->SetTextureScale(kMainTexture, cell_);
    frameLength_ = 1 / FPS;
    lastFrame_ = RoundToInt(Xframes * Yframes - 1);
}

void QorAnimatedSprite::StartAnimation() {
    if (!playable_) return;
    startTime_ = Time::SinceSceneLoad();
    started_ = true;
}

void QorAnimatedSprite::OnFrame() {
    FaceScreen();
    if (started_) Step();
}

void QorAnimatedSprite::FaceScreen() {
    if (!cam) cam = MainCameraObject();
    if (!cam) return;
    const Quat turn = cam->Rotation();
    // Aims against the camera's line of sight, not at its place, so the sprite does not slant near
    // the edge of the picture. The camera's up makes it roll along.
    Owner().LookAt(Owner().Position() + turn * -kForward, turn * kUp);
}

void QorAnimatedSprite::Step() {
    if (frame_ >= lastFrame_) return Finish();
    const float now = Time::SinceSceneLoad();
    // At most one step is made per call and lost time is not caught up: at 20 game frames a
    // second, an `FPS` of 60 still shows only 20.
    if (now - lastStepTime_ <= frameLength_) return;
    ++frame_;
    if (column_ < columnLimit_) {
        offset_.x += cell_.x;
        ++column_;
    } else {
        // The row is done: on a 4 x 2 sheet, frame 3 at (0.75, 0.5) gives way to frame 4 at (0,
        // 0).
        offset_.x = 0;
        --row_;
        offset_.y -= cell_.y;
        column_ = 0;
    }
    lastStepTime_ = now;
    if (material_) material_->SetTextureOffset(kMainTexture, offset_);
}

void QorAnimatedSprite::Finish() {
    started_ = false;
    if (destroy_) Destroy(Owner());
    if (destroy_root) Destroy(Owner().Root());
}

COMPONENT(QorAnimatedSprite) {
    FIELDS(Xframes, Yframes, FPS, cam, destroy_, destroy_root);
    METHODS(StartAnimation);
}

}  // namespace marvek
