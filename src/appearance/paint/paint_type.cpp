/*
 * Holds what each paint type means for a material: its word, shader label, cubemap, main colour
 * and the properties it has. `FinishOf` looks a type up by its index, and `PaintTypeOfWord` goes
 * back from the stored word. `PaintTypeOfMaterial` guesses the type from a material's name when no
 * word was kept.
 */
#include "appearance/paint/paint_type.h"

#include "engine/core/text.h"

namespace marvek {
namespace {

using Cube = PaintFinish::Cube;
using enum PaintFinish::Properties;

constexpr std::string_view kPlainShader = "Quorlane/Racer";

// In the order of `PaintType`.
constexpr PaintFinish kFinishes[] = {
    {"ctMetallic", "Car/Metallic", Cube::Scene, "_Color", Plain},
    {"ctCandy", "Car/Candy", Cube::Scene, "_SpecColor", Plain},
    {"ctColorShift", "Car/Colorshift", Cube::Scene, "_HighlightColor", Shifting},
    {"ctMatte", "Car/Metallic", Cube::Blurred, "_Color", Plain, true},
    {"ctDuo", "Car/Metallic", Cube::Duo, "_Color", Plain},
    {"ctShiftMatte", "Car/Colorshift", Cube::Blurred, "_Color", Shifting, true},
    {"ctGlass", kPlainShader, Cube::Unchanged, "_Color", All},
    {"ctGlassMatte", kPlainShader, Cube::Unchanged, "_Color", All, true},
    {"ctNeon", "Car/Neon", Cube::Unchanged, "_Color", ColorOnly},
    {"ctRacer", kPlainShader, Cube::Unchanged, "_Color", ColorOnly},
};

// For a type outside the table: it has every property and leaves the cubemap alone.
constexpr PaintFinish kUnknownFinish{"ctMetallic", kPlainShader, Cube::Unchanged, "_Color", All};

// Of those that a name holds, the last one counts.
constexpr std::pair<std::string_view, PaintType> kNameClues[] = {
    {"racer", PaintType::RacerSuit},   {"metallic", PaintType::Metallic}, {"shift", PaintType::ColorShift},
    {"specular", PaintType::Metallic}, {"candy", PaintType::Candy},       {"matte", PaintType::Matte},
    {"duo", PaintType::Duo},           {"shmat", PaintType::ShiftMatte},  {"neon", PaintType::Neon},
    {"glass", PaintType::Glass},
};

}  // namespace

// Works by exclusion, so a name not mentioned here counts as present. `_Decal`, for instance, is
// missing only under `ColorOnly`.
bool PaintFinish::Has(std::string_view property) const {
    const bool highlight =
        property == "_HighlightColor" || property == "_HighlightColor2" || property == "_HighlightColor3";
    switch (properties) {
        case Plain:
            return !highlight;
        case Shifting:
            return property != "_Color" && property != "_SpecColor";
        case ColorOnly:
            return !highlight && property != "_SpecColor" && property != "_ReflectionColor" && property != "_Decal";
        case All:
            break;
    }
    return true;
}

const PaintFinish& FinishOf(PaintType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kFinishes) ? kFinishes[index] : kUnknownFinish;
}

// The index found is the enum's value: "ctCandy" in row 1 gives 1. Case matters, and an unknown
// word counts as metallic.
PaintType PaintTypeOfWord(std::string_view word) {
    for (std::size_t index = 0; index < std::size(kFinishes); ++index) {
        if (kFinishes[index].word == word) return static_cast<PaintType>(index);
    }
    return PaintType::Metallic;
}

// No early exit, because later clues must override earlier ones: "shmatte" matches "matte" and
// then "shmat", and ends as `ShiftMatte`. A name without a clue is metallic.
PaintType PaintTypeOfMaterial(std::string_view name) {
    const std::string lowered = ToLower(name);
    PaintType type = PaintType::Metallic;
    for (const auto& [clue, meaning] : kNameClues) {
        if (Contains(lowered, clue)) type = meaning;
    }
    // "glass" comes last among the clues and hides an earlier "matte", so that pair is checked
    // again here.
    return type == PaintType::Glass && Contains(lowered, "matte") ? PaintType::GlassMatte : type;
}

}  // namespace marvek
