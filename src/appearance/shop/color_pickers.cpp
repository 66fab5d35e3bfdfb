/*
 * Turns touches and slider moves on the paint page into calls on the tuning object. The image
 * handlers write their share of its working colour and then have that colour painted and saved,
 * while the sliders pass on a single alpha and leave the working colour alone. The option mark
 * reads the tuning object every frame, so nothing has to notify it of a change.
 */
#include "appearance/shop/color_pickers.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/widgets/slider.h"

namespace marvek {
namespace {

constexpr float kLackingAlpha = 0.35f;

}  // namespace

void ImagePicker::OnCreate() {
    t = Find<QorTuning>("Tuning");
}

std::optional<Vec2> ImagePicker::GetPositionOnImage01(const UiImage& image, const Vec2& pixel) {
    return image.PositionOnImage(pixel);
}

void HSBImageEventHandler::OnDrag(const PointerEvent& event) {
    const std::optional<Vec2> place = GetPositionOnImage01(*t->HSBImage, event.position);
    if (!place) return;
    // Clamping covers a finger that has slid past the edge: 1.2 across is stored as saturation 1.
    // Hue and alpha keep their earlier values.
    t->color.s = Clamp01(place->x);
    t->color.b = Clamp01(place->y);
    t->SetAndSaveCarColor();
}

void HueImageEventHandler::OnDrag(const PointerEvent& event) {
    const std::optional<Vec2> place = GetPositionOnImage01(*t->HueImage, event.position);
    if (!place) return;
    t->color.h = Clamp01(place->x);
    t->SetAndSaveCarColor();
}

void AlphaColorSlider::ValueChangeCheck() {
    val == 1 ? tuning->SetAlpha1(s->Value()) : tuning->SetAlpha2(s->Value());
}

void TransparencySlider::ValueChangeCheck() {
    head ? tuning->SetTransparency(s->Value()) : tuning->SetTransparency2(s->Value());
}

void ColorOptionMark::OnFrame() {
    QorTuning::UpdateBtnColor(Owner(), tuning->ShaderParameter == property);
    Get<UiGroup>()->alpha = tuning->PartHas(property) ? 1 : kLackingAlpha;
}

COMPONENT(HSBImageEventHandler) {}

COMPONENT(HueImageEventHandler) {}

COMPONENT(AlphaColorSlider) {
    FIELDS(val, tuning, s);
    METHODS(ValueChangeCheck);
}

COMPONENT(TransparencySlider) {
    FIELDS(head, tuning, s);
    METHODS(ValueChangeCheck);
}

COMPONENT(DriverColorMark) {
    FIELDS(tuning, field);
}

COMPONENT(ColorOptionMark) {
    FIELDS(tuning, property);
}

}  // namespace marvek
