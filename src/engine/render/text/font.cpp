/*
 * Picks the glyph and advance of a character from ordered lists of typefaces, one list for regular
 * and one for bold styles, where the first face that has the character wins.
 */
#include "engine/render/text/font.h"

#include "engine/render/text/typeface.h"

namespace marvek {
namespace {

std::vector<Asset<Typeface>> ReadFaces(const Json& paths) {
    std::vector<Asset<Typeface>> faces;
    ReadValue(faces, paths);
    // At least one face is required, because `Find`, `Ascent` and `Descent` take the first without
    // asking.
    if (faces.empty() || std::ranges::count(faces, nullptr) > 0) paths.Fail("expected a list of font files");
    return faces;
}

}  // namespace

Asset<Font> Font::FromFile(const ResourceFile& file) {
    const Json json = file.ParseJson();
    json.AllowOnly({"regular", "bold"});
    auto font = std::make_shared<Font>();
    font->regular_ = ReadFaces(json.At("regular"));
    font->bold_ = json.Find("bold") ? ReadFaces(json.At("bold")) : font->regular_;
    return font;
}

Asset<Font> Font::Default() {
    return Load<Font>("Fonts/Regular");
}

Glyph Font::Find(char32_t character, FontStyle style) const {
    const auto& faces = style == FontStyle::Bold || style == FontStyle::BoldItalic ? bold_ : regular_;
    // There are no italic faces: the glyph is upright and carries a flag.
    const bool slanted = style == FontStyle::Italic || style == FontStyle::BoldItalic;
    for (const Asset<Typeface>& face : faces) {
        if (const unsigned index = face->IndexOf(character)) return {face.get(), index, slanted};
    }
    // Index 0 means that a face lacks the character, and here it selects the first face's mark for
    // that.
    return {faces.front().get(), 0, slanted};
}

float Font::Advance(char32_t character, FontStyle style) const {
    constexpr float kSpacesToTab = 4;
    if (character == U'\t') return kSpacesToTab * Advance(U' ', style);
    // Line ends and other control characters take no width.
    if (character < U' ') return 0;
    const Glyph glyph = Find(character, style);
    return glyph.typeface->Advance(glyph.index);
}

float Font::Ascent() const {
    // The first regular face sets the line height for bold text too.
    return regular_.front()->Ascent();
}

float Font::Descent() const {
    return regular_.front()->Descent();
}

}  // namespace marvek
