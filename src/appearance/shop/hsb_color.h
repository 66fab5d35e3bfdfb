#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace marvek {

/// Hue, saturation, brightness and alpha, each 0..1.
struct HSBColor {
    float h = 0, s = 0, b = 0, a = 1;

    static HSBColor FromColor(const Color& color);

    /// Channels are clamped, and a hue above 1 is black.
    static Color ToColor(const HSBColor& hsb);
    Color ToColor() const { return ToColor(*this); }
    std::string ToString() const;

    static void Describe(Description<HSBColor>& type);
};

inline Color PureHue(float hue) {
    return HSBColor{hue, 1, 1}.ToColor();
}

}  // namespace marvek
