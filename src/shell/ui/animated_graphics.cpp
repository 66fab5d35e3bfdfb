/*
 * Animates labels and images by position, alpha or sprite, going by elapsed time rather than by
 * counted frames. The fading and blinking components paint in white, replacing the colour that the
 * graphic had.
 */
#include "shell/ui/animated_graphics.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "engine/ui/graphics/label.h"

namespace marvek {
namespace {

constexpr float kRiseSpeed = 15;     // units/s
constexpr float kFadeDistance = 30;  // units
constexpr float kBlinkRate = 8;      // rad/s

void PaintWhite(const Object& object, float alpha) {
    if (const auto label = object.Get<Label>()) label->color = kWhite.WithAlpha(alpha);
    if (const auto image = object.Get<UiImage>()) image->color = kWhite.WithAlpha(alpha);
}

}  // namespace

void TitleLabel::OnFrame() {
    Owner().SetLocalPosition(Owner().LocalPosition() + kUp * (kRiseSpeed * Time::Delta()));
    const float beyond = Owner().LocalPosition().y + border;
    // With a border of 150, y = -135 is 15 past it and gives alpha 0.5; from y = -120 on it is 0.
    if (beyond > 0) PaintWhite(Owner(), Clamp01(1 - beyond / kFadeDistance));
}

void SinusAlphaLabel::OnFrame() {
    // The absolute value halves the period of the sine: one blink lasts pi / 8, about 0.39 s.
    PaintWhite(Owner(), std::abs(std::sin(kBlinkRate * Time::SinceSceneLoad())));
}

void AnimatedSprite::OnStart() {
    image_ = Get<UiImage>();
    sprites_ = LoadAll<Sprite>(location);
}

void AnimatedSprite::OnFrame() {
    if (sprites_.empty() || frameSeconds <= 0) return;
    deltaTime += Time::Delta();
    const int count = static_cast<int>(sprites_.size());
    // With 0.1 s per sprite and 0.25 s banked, two steps are taken and 0.05 s stays. The sum is
    // 64-bit so that adding the steps to `frame` cannot overflow.
    const std::int64_t reached = std::int64_t{frame} + FloorToInt(deltaTime / frameSeconds);
    deltaTime = Repeat(deltaTime, frameSeconds);
    // From frame 3 of 4 sprites, two steps reach 5: looping gives 1, otherwise the last sprite, 3,
    // stays.
    frame = static_cast<int>(loop ? reached % count : std::min<std::int64_t>(reached, count - 1));
    image_->sprite = sprites_.at(frame);
}

COMPONENT(TitleLabel) {
    FIELDS(border);
}

COMPONENT(SinusAlphaLabel) {}

COMPONENT(AnimatedSprite) {
    FIELDS(location, frameSeconds, loop, frame, deltaTime);
}

}  // namespace marvek
