/*
 * Turns the names used in the car tables into finishes. ReadFinish tries "gloss " with a colour,
 * then a colour by itself, then the fixed names, and fails on anything else.
 */
#include "bake/cars/finishes.h"

namespace marvek::cars {

Finish ReadFinish(const Json& name) {
    static const std::pair<std::string_view, Finish> kNamed[] = {
        {"paint", kPaint},
        {"chrome", kChrome},
        {"plastic", kPlastic},
        {"rubber", kRubber},
        {"void", kVoid},
        {"chassis", kChassis},
        {"steel", kSteel},
        {"black", kBlackGloss},
        {"smoke", kGloss.Tinted({0.2f, 0.22f, 0.25f})},
        {"silver", kGloss.Tinted({0.62f, 0.64f, 0.67f})},
        {"headlamp", kHeadLens},
        {"taillamp", kTailLens},
        {"amber", kPlainLens.Tinted({1, 0.56f, 0.06f})},
        {"clear", kPlainLens.Tinted(Grey(0.92f))},
        {"reflector", kPlainLens.Tinted({0.7f, 0.05f, 0.04f})},
        {"ruby", kPlainLens.Tinted({0.36f, 0.02f, 0.03f})},
    };
    constexpr std::string_view kGlossy = "gloss ";
    // The rest after the prefix is wrapped as Json again, to be read by the same colour parser:
    // "gloss #203040" passes on "#203040".
    if (name.AsString().starts_with(kGlossy))
        return kGloss.Tinted(Json(name.AsString().substr(kGlossy.size())).AsColor());
    if (name.AsString().starts_with('#')) return kMatt.Tinted(name.AsColor());
    for (const auto& [known, finish] : kNamed) {
        if (known == name.AsString()) return finish;
    }
    name.Fail("there is no finish " + name.Dump());
}

// Scales the colour that the finish already has and keeps its material: plastic at 0.17, by 1.7,
// becomes 0.289.
Finish Shaded(const Finish& finish, float factor) {
    return finish.Tinted(finish.color * Grey(factor));
}

}  // namespace marvek::cars
