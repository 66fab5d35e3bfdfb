#pragma once

#include <array>
#include <string_view>

namespace marvek {

enum class PaintType { Metallic, Candy, ColorShift, Matte, Duo, ShiftMatte, Glass, GlassMatte, Neon, RacerSuit };

/// In the order in which they are stored and sent.
inline constexpr std::array<std::string_view, 6> kPaintColors = {
    "_Color", "_SpecColor", "_ReflectionColor", "_HighlightColor", "_HighlightColor2", "_HighlightColor3"};

/// What a type of paint is made of.
struct PaintFinish {
    enum class Cube { Scene, Blurred, Duo, Unchanged };
    enum class Properties { Plain, Shifting, ColorOnly, All };

    std::string_view word;  ///< as it is stored and sent
    std::string_view shaderName;
    Cube cube;
    std::string_view activeColor;
    Properties properties;
    bool dull = false;

    bool Has(std::string_view property) const;
};

const PaintFinish& FinishOf(PaintType type);

/// `Metallic` for an unknown word.
PaintType PaintTypeOfWord(std::string_view word);

/// A material's name says what it is: "CandyRed", "GlassMatte".
PaintType PaintTypeOfMaterial(std::string_view name);

}  // namespace marvek
