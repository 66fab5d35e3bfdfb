/*
 * Scrolls textures by adding to an offset each frame and writing it to the materials, and sets the
 * drawing order of a material. `MovingTexture` takes its material in `OnStart()` and stands still
 * without one.
 */
#include "world/scenery/moving_textures.h"

#include "engine/core/clock.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"

namespace marvek {

namespace {
constexpr std::string_view kMainTexture = "_MainTex";
constexpr std::string_view kBumpTexture = "_BumpMap";
}  // namespace

void QorAnimateMaterial::OnFrame() {
    const std::array groups{&materialsGroup1, &materialsGroup2, &materialsGroup3};
    const std::array directions{Group1_AnimationDirection, Group2_AnimationDirection, Group3_AnimationDirection};
    for (std::size_t group = 0; group < groups.size(); ++group) {
        // Advances once per group, outside the loop over materials, so that all materials of a
        // group stay in step.
        offsets_[group] += directions[group] * Time::Delta();
        for (const auto& material : *groups[group]) {
            if (material) material->SetTextureOffset(kMainTexture, offsets_[group]);
        }
    }
}

COMPONENT(QorAnimateMaterial) {
    FIELDS(materialsGroup1, materialsGroup2, materialsGroup3, Group1_AnimationDirection, Group2_AnimationDirection,
           Group3_AnimationDirection);
}

void QorMoveTexture::OnFrame() {
    for (const auto& material : moveTextureMaterials) {
        // Steps for an empty entry too. With three materials the shared offset moves 3 × 1/3 = 1
        // unit a second and starts again after about 5 s.
        offset -= Time::Delta() * kRate;
        // -5 is a whole number of widths, so on a repeating texture the return to 0 shows the same
        // picture, but for the small overshoot.
        if (offset <= kWrap) offset = 0;
        if (material) material->SetTextureOffset(kMainTexture, {offset, 0});
    }
}

COMPONENT(QorMoveTexture) {
    FIELDS(moveTextureMaterials, offset);
}

void QorMoveTexture2D::OnFrame() {
    for (const auto& material : materials) {
        offset += speed * Time::Delta();
        // x alone decides, and y starts again with it.
        if (offset.x >= kWrap) offset = {0, 0};
        if (material) material->SetTextureOffset(texture, offset);
    }
}

COMPONENT(QorMoveTexture2D) {
    FIELDS(materials, texture, speed, offset);
}

void MovingTexture::OnStart() {
    if (const auto renderer = Get<Renderer>()) material_ = renderer->SharedMaterial();
}

void MovingTexture::OnFrame() {
    if (!material_) return;
    // The divisor is negative, so a positive `speed` runs the offset down towards `kWrap`: at 1 it
    // loses 0.02 a second and gets from 0 to -5 in 250 s.
    offset += speed * Time::Delta() / kSlowdown;
    if (offset <= kWrap) offset = 0;
    material_->SetTextureOffset(kMainTexture, {offset, 0});
    material_->SetTextureOffset(kBumpTexture, {offset, 0});
}

COMPONENT(MovingTexture) {
    FIELDS(speed, offset);
}

void RenderQ::OnCreate() {
    // Applied once, on creation; a later change of `Queue` does not reach the material by itself.
    if (mat) mat->SetQueue(Queue);
}

COMPONENT(RenderQ) {
    FIELDS(mat, Queue);
}

}  // namespace marvek
