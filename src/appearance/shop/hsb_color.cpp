/*
 * Converts between engine colours and hue, saturation and brightness, and carries alpha through
 * unchanged both ways.
 */
#include "appearance/shop/hsb_color.h"

#include "engine/core/numbers.h"
#include "engine/scene/describe.h"

namespace marvek {

HSBColor HSBColor::FromColor(const Color& color) {
    const Hsv hsv = ToHsv(color);
    return {hsv.hue, hsv.saturation, std::max(hsv.value, 0.0f), color.a};
}

Color HSBColor::ToColor(const HSBColor& hsb) {
    // With saturation 0 the hue does not matter, so h 1.5 with s 0 still goes on to the
    // conversion, while h 1.5 with s 0.2 gives black.
    if (hsb.h > 1 && hsb.s != 0) return kBlack.WithAlpha(hsb.a);
    const Color color = marvek::ToColor(Hsv{hsb.h, hsb.s, hsb.b});
    return {Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), hsb.a};
}

std::string HSBColor::ToString() const {
    return fmt::format("H:{} S:{} B:{}", FormatFloat(h), FormatFloat(s), FormatFloat(b));
}

RECORD(HSBColor) {
    FIELDS(h, s, b, a);
}

}  // namespace marvek
