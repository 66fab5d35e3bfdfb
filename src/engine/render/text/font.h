#pragma once

#include "engine/assets/resources.h"

namespace marvek {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

/// A shape in one font file.
struct Glyph {
    class Typeface* typeface = nullptr;
    unsigned index = 0;
    bool slanted = false;

    bool operator==(const Glyph&) const = default;
};

/// A family of letters: a regular and a bold face, each with the faces that stand in for characters it lacks.
/// All measures are in ems: multiply them by the size of the text.
class Font final : public Resource {
public:
    static constexpr std::string_view kSuffix = ".font.json";
    static Asset<Font> FromFile(const ResourceFile& file);

    /// "Fonts/Regular". There are also "Fonts/Medium" and "Fonts/Bold".
    static Asset<Font> Default();

    /// The mark for a missing character when no face has it.
    Glyph Find(char32_t character, FontStyle style = FontStyle::Normal) const;

    /// How far the character moves the pen.
    float Advance(char32_t character, FontStyle style = FontStyle::Normal) const;

    /// From the baseline to the top and to the bottom of a line; both are positive.
    float Ascent() const;
    float Descent() const;

private:
    std::vector<Asset<Typeface>> regular_;
    std::vector<Asset<Typeface>> bold_;
};

}  // namespace marvek
